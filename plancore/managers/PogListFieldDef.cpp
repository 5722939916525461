/*
 * Lets the user edit the definition of one field line in a dialog, then puts the edited copy into
 * the grid configuration, adjusts the line's size and reloads the list.
 */
#include "managers/PogBaseView.h"

#include "dbviews/DatabaseDoc.h"
#include "viewcfg/EditFieldsDlg.h"

#include "FldList.h"
#include "GridCfg.h"

#include "afxwin.h"

void CPogBaseView::EditFieldDef(ROWCOL row, ROWCOL col)
{
    const int line = static_cast<int>(FieldLineOf(row, col));
    CFieldDef* pDef = m_pGridCfg && line > 0 ? m_pGridCfg->GetFieldDef(line) : nullptr;
    if (!pDef || !m_pGrid)
        return;
    std::unique_ptr<CFldList> pFieldList;
    {
        CWaitCursor wait;
        if (m_pDoc)
            pFieldList.reset(m_pDoc->FieldList(m_level, GetFieldListEntities()));
    }
    // The dialog edits a copy, so Cancel leaves the definition in use unchanged.
    auto pCopy = std::make_unique<CFieldDef>(*pDef);
    const CString oldTitle = pDef->GetFieldTitle();
    CClientDC dc(this);
    CEditFieldsDlg dialog(&dc, pCopy.get(), pFieldList.get(), this);
    if (dialog.DoModal() != IDOK)
        return;
    // Read-only protection is lifted while the grid is resized and loaded; the former state is put
    // back at the end.
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    // A definition naming a field the records were read without has them read again by the
    // load.
    m_pGridCfg->ReplaceFieldDef(line, std::move(pCopy));
    const CFieldDef* pEdited = m_pGridCfg->GetFieldDef(line);
    if (!pEdited->GetFieldShow()) {
        if (m_bFieldsAcross)
            ShowField(line, 0);
        else
            m_pGrid->SetRowHeight(static_cast<ROWCOL>(line), static_cast<ROWCOL>(line), 0);
    } else if (m_bFieldsAcross) {
        ShowField(line, GetTextWidth(&dc, pEdited->GetFieldWidth()));
    }
    m_bTitleChanged = pEdited->GetFieldTitle() != oldTitle;
    // Set only around LoadData, so the flag marks just this reload.
    m_bFieldEditReload = TRUE;
    LoadData();
    m_bFieldEditReload = FALSE;
    m_pGrid->Redraw();
    m_pGrid->LockReadOnly(lock);
}
