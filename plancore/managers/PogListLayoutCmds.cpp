// The planogram lists' commands that change how the records are shown: the Format Spreadsheet
// dialog, swapping rows and columns, and the measurement units, each reloading the grid; and
// freezing, whose mark the layout keeps.
#include "managers/FormatGridDlg.h"
#include "managers/PogBaseView.h"

#include "AppOptions.h"

#include "CfgSet.h"
#include "GridCfg.h"

// Each reloading command sets the view's state first and then calls LoadData, which rebuilds the
// grid from it. They share m_bFieldsAcross: when set, fields are columns and records are rows,
// otherwise the reverse. Repainting stays locked from before the reload until the earlier lock
// state is put back, and Redraw follows. Freezing skips LoadData and works on the grid directly,
// reading the same flag to choose between columns and rows.
void CPogBaseView::OnFormatGrid()
{
    CFormatGridDlg dialog(this);
    dialog.m_bAcrossColumns = m_bFieldsAcross ? 1 : 0;
    dialog.m_bGridLines = m_bGridLines ? 1 : 0;
    dialog.m_bShowTotals = m_bShowTotals ? 1 : 0;
    dialog.m_bShowSubTotals = m_bShowSubTotals ? 1 : 0;
    dialog.m_bSummary = m_bSummaryOnly ? 1 : 0;
    dialog.m_bAutosizeHeaders = m_bAutosizeHeaders ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    bool reload = false;
    // Both sides are reduced to true or false, so different nonzero values don't count as a
    // change.
    if ((dialog.m_bGridLines != 0) != (m_bGridLines != FALSE)) {
        m_bGridLines = dialog.m_bGridLines != 0;
        if (m_pGrid) {
            m_pGrid->GetParam()->GetProperties()->SetDisplayVertLines(m_bGridLines);
            m_pGrid->GetParam()->GetProperties()->SetDisplayHorzLines(m_bGridLines);
        }
        reload = true;
    }
    if ((dialog.m_bAutosizeHeaders != 0) != (m_bAutosizeHeaders != FALSE)) {
        m_bAutosizeHeaders = dialog.m_bAutosizeHeaders != 0;
        reload = true;
    }
    if ((dialog.m_bShowTotals != 0) != (m_bShowTotals != FALSE)) {
        m_bShowTotals = dialog.m_bShowTotals != 0;
        reload = true;
    }
    if ((dialog.m_bShowSubTotals != 0) != (m_bShowSubTotals != FALSE)) {
        m_bShowSubTotals = dialog.m_bShowSubTotals != 0;
        reload = true;
    }
    // Compared before the next assignment overwrites the old value.
    const bool summaryChanged = (dialog.m_bSummary != 0) != (m_bSummaryOnly != FALSE);
    m_bSummaryOnly = dialog.m_bSummary != 0;
    if (m_bSummaryOnly)
        ShowSummaryOnly(1);
    if ((dialog.m_bAcrossColumns != 0) != (m_bFieldsAcross != FALSE)) {
        m_bFieldsAcross = dialog.m_bAcrossColumns != 0;
        reload = true;
    }
    if (reload) {
        CWaitCursor wait;
        const BOOL locked = m_pGrid ? m_pGrid->LockUpdate(TRUE) : FALSE;
        LoadData();
        if (m_pGrid) {
            m_pGrid->LockUpdate(locked);
            m_pGrid->Redraw();
        }
    } else if (summaryChanged) {
        // Needed only when nothing else changed, because LoadData itself ends with
        // ShowSummaryOnly(0).
        ShowSummaryOnly(0);
    }
}

void CPogBaseView::OnSwapRowsCols()
{
    CWaitCursor wait;
    const BOOL locked = m_pGrid ? m_pGrid->LockUpdate(TRUE) : FALSE;
    // A value typed into the current cell is saved before the grid turns.
    if (m_pGrid) {
        m_bCommitting = TRUE;
        m_pGrid->TransferCurrentCell();
        m_bCommitting = FALSE;
    }
    // Flipped only after the transfer, while the cell's row and column still match the old
    // orientation.
    m_bFieldsAcross = !m_bFieldsAcross;
    LoadData();
    if (m_pGrid) {
        m_pGrid->LockUpdate(locked);
        m_pGrid->Redraw();
    }
}

void CPogBaseView::ReloadInUnits(BOOL bMetric)
{
    CWaitCursor wait;
    const BOOL locked = m_pGrid ? m_pGrid->LockUpdate(TRUE) : FALSE;
    // Must come before LoadData, which formats the cell texts anew.
    CAppOptions::SetMeasureToMetric(bMetric);
    LoadData();
    if (m_pGrid) {
        m_pGrid->LockUpdate(locked);
        m_pGrid->Redraw();
    }
}

void CPogBaseView::OnMetric() { ReloadInUnits(TRUE); }

void CPogBaseView::OnUSUnits() { ReloadInUnits(FALSE); }

// A toggle: the first call freezes up to the current cell's field line, the next one releases it
// and restores the scroll position saved at freezing.
void CPogBaseView::OnFreeze()
{
    if (!m_pGrid || !m_pGrid->m_hWnd)
        return;
    m_bFrozen = !m_bFrozen;
    ROWCOL row = 0;
    ROWCOL col = 0;
    m_pGrid->GetCurrentCell(row, col);
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    // The field line, not the record line: at row 7, column 3, fields across give 3, otherwise 7.
    const ROWCOL line = m_bFieldsAcross ? col : row;
    if (m_bFrozen) {
        if (m_bFieldsAcross) {
            m_nFrozenLeftCol = m_pGrid->GetLeftCol();
            m_pGrid->SetFrozenCols(line, 0);
        } else {
            m_nFrozenTopRow = m_pGrid->GetTopRow();
            m_pGrid->SetFrozenRows(line, 0);
        }
        if (CFieldDef* pDef = line > 0 ? GetFieldDef(static_cast<int>(line)) : nullptr) {
            pDef->SetFreezeField(1);
            if (m_pGridSet)
                m_pGridSet->SetDirty(TRUE);
        }
    } else {
        if (m_bFieldsAcross)
            m_pGrid->SetFrozenCols(0, 0);
        else
            m_pGrid->SetFrozenRows(0, 0);
        ClearFrozenFields();
        if (m_bFieldsAcross)
            m_pGrid->SetLeftCol(m_nFrozenLeftCol);
        else
            m_pGrid->SetTopRow(m_nFrozenTopRow);
    }
    m_pGrid->LockReadOnly(lock);
    m_pGrid->Redraw();
}

// Clears the mark on every field, not just the current one, as the current cell may have moved
// since freezing. The layout set becomes dirty only if a mark was really removed.
void CPogBaseView::ClearFrozenFields()
{
    if (!m_pGridCfg)
        return;
    bool cleared = false;
    // Entry 0 is skipped because field lines start at 1.
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i) {
        CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        if (pDef && pDef->GetFreezeField()) {
            pDef->SetFreezeField(0);
            cleared = true;
        }
    }
    if (cleared && m_pGridSet)
        m_pGridSet->SetDirty(TRUE);
}
