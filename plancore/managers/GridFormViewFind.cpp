// The grid form view's Find: the modeless Find dialog asks, the view searches its grid.
#include "managers/GridFormView.h"

#include "viewcfg/GoToDlg.h"

#include "GridCommands.h"

void CGridFormView::OnFind()
{
    if (m_pFindDlg) {
        m_pFindDlg->SetFocus();
        return;
    }
    m_pFindDlg = new CGoToDlg(this, m_level);
    m_pFindDlg->ShowWindow(SW_SHOW);
}

LRESULT CGridFormView::OnFindClosed(WPARAM, LPARAM)
{
    m_pFindDlg = nullptr;
    return 0;
}

void CGridFormView::CloseFindDialog()
{
    if (!m_pFindDlg)
        return;
    CGoToDlg* pDialog = m_pFindDlg;
    m_pFindDlg = nullptr;
    // The dialog must not call back into a view that is going away.
    pDialog->m_pGridFormView = nullptr;
    pDialog->DestroyWindow();
}

LRESULT CGridFormView::OnFindRequest(WPARAM, LPARAM)
{
    if (!m_pFindDlg || !m_pGrid)
        return 0;
    FindInGrid(Layout(), m_pFindDlg->GetFindChoice());
    SetFocus();
    return 0;
}
