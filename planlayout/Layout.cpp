#include "Layout.h"

#include "shell/DrillPlane.h"

#include "CubeCell.h"

#include "TSAccess.h"

#include "shell/MainFrame.h"

IMPLEMENT_DYNCREATE(CLayout, CView)

CLayout::CLayout() = default;

CLayout::~CLayout() = default;

// The layout's objects are drawn by the view engine, which the view gets with its viewport.
void CLayout::OnDraw(CDC*) {}

void CLayout::OnInitialUpdate()
{
    if (CMDILayoutWnd::ReadParams(this, m_frame)) {
        m_pPlanogramCell = m_frame.pPlanogramCell;
        m_pContextCell = m_frame.pPlanogramCell;
    }
    CView::OnInitialUpdate();
}

void CLayout::SetTitle(const CCubeCell* pCell)
{
    if (!pCell)
        return;
    CString title = pCell->GetStringValue(73);
    if (title.IsEmpty())
        title = pCell->GetStringValue(67);
    if (title.IsEmpty())
        title = pCell->GetStringValue(1);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText(title);
}

void CLayout::SetToBeReadOnlyLevel()
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    m_bReadOnlyLevel = pMain ? pMain->GetAccess()->GetModuleRights(GetCurrentLevel(), CTSAccess::RIGHT_EDIT) : 1;
}
