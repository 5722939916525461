/*
 * Keeps the application's registered services in one process-wide pointer and runs the grid view's
 * Find window through them. OnGoto opens the window or gives it the focus; its messages come back
 * to GoToData, which searches the grid, and to NullifyGoTo, which clears the pointer so that the
 * next Find opens a new window.
 */
#include "TabgridView.h"
#include "TabgridServices.h"

#include "GridCfg.h"
#include "GridFind.h"

#include "afxwin.h"

namespace {
CTabgridServices* g_pTabgridServices = nullptr;
}  // namespace

void CTabgridServices::Register(CTabgridServices* pServices) { g_pTabgridServices = pServices; }

CTabgridServices* CTabgridServices::Get() { return g_pTabgridServices; }

IMPLEMENT_DYNCREATE(CTabgridView, CGXGridView)

BEGIN_MESSAGE_MAP(CTabgridView, CGXGridView)
    ON_COMMAND(32798, OnGoto)
    ON_MESSAGE(WM_USER + 35, GoToData)
    ON_MESSAGE(WM_USER + 36, NullifyGoTo)
END_MESSAGE_MAP()

CTabgridView::CTabgridView() = default;

CTabgridView::~CTabgridView()
{
    // The window goes with the view, without telling it.
    if (m_pGoToDlg && ::IsWindow(m_pGoToDlg->GetSafeHwnd()))
        m_pGoToDlg->DestroyWindow();
}

void CTabgridView::OnInitialUpdate()
{
    // Read before the base class runs, so whatever its OnInitialUpdate reaches finds m_frame
    // filled.
    CMDILayoutWnd::ReadParams(this, m_frame);
    CGXGridView::OnInitialUpdate();
}

void CTabgridView::SetLayout(std::unique_ptr<CGridCfg> pLayout) { m_pLayout = std::move(pLayout); }

void CTabgridView::OnGoto()
{
    if (m_pGoToDlg) {
        m_pGoToDlg->SetFocus();
        return;
    }
    if (CTabgridServices* pServices = CTabgridServices::Get())
        m_pGoToDlg = pServices->OpenTabgridFind(this, GetCurrentLevel());
    if (m_pGoToDlg)
        m_pGoToDlg->ShowWindow(SW_SHOW);
}

LRESULT CTabgridView::GoToData(WPARAM, LPARAM)
{
    const auto* pSource = dynamic_cast<const CGridFindSource*>(m_pGoToDlg);
    if (!pSource)
        return 0;
    const CGridFindChoice choice = pSource->GetFindChoice();
    // The choice counts shown fields, so the layout translates it; without a layout the field is
    // 0.
    const int field = m_pLayout ? m_pLayout->GetShownFieldIndex(choice.fieldPos) : 0;
    FindInGridRecords(*this, TRUE, static_cast<ROWCOL>(field), choice);
    return 0;
}

LRESULT CTabgridView::NullifyGoTo(WPARAM, LPARAM)
{
    m_pGoToDlg = nullptr;
    return 0;
}
