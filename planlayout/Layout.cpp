#include "Layout.h"

#include "shell/DrillPlane.h"

#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "LorvantiDb.h"

#include "shell/RivletApp.h"

#include "afxdb.h"

#include <cstdlib>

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


// The layout's objects are drawn by the view engine, which the view gets with its viewport.
void CLayout::OnDraw(CDC*) {}

void CLayout::OnInitialUpdate()
{
    if (CMDILayoutWnd::ReadParams(this, m_frame)) {
        m_pPlanogramCell = m_frame.pPlanogramCell;
        m_pContextCell = m_frame.pPlanogramCell;
    }
    if (m_bBPTLayout)
        m_bBPTActive = ReadBPTActive();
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

int CLayout::ReadBPTActive() const
{
    const CCubeCell* pRoot = GetRootCell();
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pRoot || !pDb)
        return 0;
    CString sql;
    sql.Format("select active_status from tsydata.BPT_mast where lv7loc_id = %ld", pRoot->GetLongValue(1));
    try {
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        CString status = "1";  // a BPT without its row counts as active
        if (!rs.IsEOF())
            rs.GetFieldValue(short(0), status);
        rs.Close();
        return std::atoi(status) == 1;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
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
