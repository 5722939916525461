#include "dbviews/DbCatGridView.h"

#include "dbviews/DbViewFrame.h"

IMPLEMENT_DYNCREATE(CDbCatGridView, CTsyViewGrid)

CDbCatGridView::CDbCatGridView() { m_nLevel = HL_LOCATION1; }

CDbCatGridView::~CDbCatGridView() = default;

void CDbCatGridView::OnInitialUpdate()
{
    CDbViewOpening opening;
    if (ReadDbViewFrame(this, opening)) {
        m_nLevel = opening.level;
        m_bHasDrillPlane = opening.bHasDrillPlane;
        m_pSavedFilter = opening.pSavedFilter;
        m_nOpenValue = opening.openValue;
    }
    CTsyViewGrid::OnInitialUpdate();
}
