// The grid form view's Find: the modeless Find dialog asks, the view searches its grid.
#include "managers/GridFormView.h"

#include "viewcfg/GoToDlg.h"

#include "GridCfg.h"

#include <algorithm>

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
    const CGoToDlg& find = *m_pFindDlg;
    ROWCOL row = 0, col = 0;
    m_pGrid->GetCurrentCell(row, col);
    const ROWCOL records = m_bFieldsAcross ? m_pGrid->GetRowCount() : m_pGrid->GetColCount();
    ROWCOL record = std::max<ROWCOL>(1, m_bFieldsAcross ? row : col);
    ROWCOL field = std::max<ROWCOL>(1, m_bFieldsAcross ? col : row);

    if (find.m_strFindWhat == "Record") {
        if (m_pGrid->GetRowCount() == 0) {
            AfxMessageBox("There are no records", MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        if (find.m_nRecord < 0) {
            AfxMessageBox("Invalid Record Number", MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        record = std::clamp<ROWCOL>(static_cast<ROWCOL>(find.m_nRecord), 1, std::max<ROWCOL>(1, records));
    } else {
        // The dialog counts the shown fields only.
        int shown = 0;
        if (m_pGridCfg)
            for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
                if (IsFieldShown(i) && ++shown == find.m_nFieldPos) {
                    field = static_cast<ROWCOL>(i);
                    break;
                }
        if (!find.m_strValue.IsEmpty() && records > 0) {
            CString wanted = find.m_strValue;
            if (!find.m_bCaseSensitive)
                wanted.MakeUpper();
            ROWCOL candidate = record >= records ? 1 : record + 1;
            bool found = false;
            for (ROWCOL visited = 0; visited < records; ++visited) {
                CString text = m_bFieldsAcross ? m_pGrid->GetValueRowCol(candidate, field)
                                               : m_pGrid->GetValueRowCol(field, candidate);
                if (!find.m_bCaseSensitive)
                    text.MakeUpper();
                if (text.Find(wanted) >= 0) {
                    found = true;
                    break;
                }
                candidate = candidate >= records ? 1 : candidate + 1;
            }
            if (!found) {
                AfxMessageBox(find.m_strValue + "   Not Found", MB_OK | MB_ICONEXCLAMATION);
                return 0;
            }
            record = candidate;
        }
    }
    if (m_bFieldsAcross)
        m_pGrid->SetCurrentCell(record, field);
    else
        m_pGrid->SetCurrentCell(field, record);
    SetFocus();
    return 0;
}
