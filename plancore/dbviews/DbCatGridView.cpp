#include "dbviews/DbCatGridView.h"

#include "shell/MDILayoutWnd.h"

IMPLEMENT_DYNCREATE(CDbCatGridView, CView)

CDbCatGridView::CDbCatGridView() : m_nLevel(HL_LOCATION1) {}

CDbCatGridView::~CDbCatGridView() = default;

void CDbCatGridView::OnInitialUpdate()
{
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame())) {
        m_nLevel = pFrame->m_nLevel;
        m_bHasDrillPlane = pFrame->m_pDrillPlanes && pFrame->m_pDrillPlanes->GetSize() > 0;
        m_pSavedFilter = pFrame->m_pSavedFilter;
        m_nOpenValue = pFrame->m_nOpenValue;
    }
    CView::OnInitialUpdate();
}

void CDbCatGridView::OnDraw(CDC*) {}
