#include "Layout.h"

#include "shell/DrillPlane.h"

#include "CubeCell.h"

#include "TSAccess.h"

#include "shell/MainFrame.h"

IMPLEMENT_DYNCREATE(CLayout, CView)

BEGIN_MESSAGE_MAP(CLayout, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(32961, OnPrintSegments)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

const char* const kLayoutBarState = "LayoutWindowToolbars";

}  // namespace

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
    if (m_nSideView == 0)
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->LoadBarState(kLayoutBarState);
    // The window is titled after the root it shows.
    SetTitle(GetRootCell());
    CView::OnInitialUpdate();
}

void CLayout::OnClose()
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SaveBarState(kLayoutBarState);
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

void CLayout::ResizeLayouts(long right, long bottom)
{
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    if (!pFrame)
        return;
    CRect area(0, 0, static_cast<int>(right), static_cast<int>(bottom));
    if (right == 0 && bottom == 0)
        pFrame->GetClientRect(&area);
    const int quarter = area.Width() / 4;
    int x = area.left;
    int width = area.Width();
    if (CLayout* pLeft = pFrame->m_pSideView2) {
        x += quarter;
        width -= quarter;
        pLeft->MoveWindow(area.left, area.top, quarter, area.Height());
    }
    if (CLayout* pRight = pFrame->m_pSideView1) {
        const int rightX = area.left + 3 * quarter;
        pRight->MoveWindow(rightX, area.top, area.right - rightX, area.Height());
        width -= quarter;
    }
    MoveWindow(x, area.top, width, area.Height());
}
