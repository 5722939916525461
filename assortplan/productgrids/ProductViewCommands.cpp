// The master assortment grid's commands: moving SKUs between the buckets and bringing the
// clearance back, the category box, forecasting, sales by period and its context menu,
// pasting, sorting, filtering, field selection, grid format, units and highlighting, and the
// refresh after a SKU replacement.
#include "productgrids/ProductViewGrid.h"
#include "productgrids/ProductGridSupport.h"

#include "ClusterSplitterFrame.h"
#include "productgrids/AssortmentForecast.h"
#include "productgrids/ForecastItem.h"
#include "flowmix/SpxMvmtDlg.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "FldList.h"
#include "FilterExp.h"
#include "Plane.h"
#include "SortDef.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXRangeList.h"
#include "GridSummaryData.h"

#include "cluster/FieldSelection.h"
#include "dbviews/FilterDlg.h"
#include "managers/FormatGridDlg.h"
#include "shell/RivletApp.h"

#include "window/Menu.h"

#include <algorithm>

using productgrids::App;
using productgrids::MapFieldOf;

namespace {


}  // namespace

// --- Buckets ------------------------------------------------------------------------------------

void CProductViewGrid::OnAssortment() { MoveToBucket(0); }

// Bucket 1 is the clearance and bucket 0 the assortment; the same numbers are stored in the SKU's
// field 992, which ClearanceOf reads back.
void CProductViewGrid::OnClearance() { MoveToBucket(1); }

// With rows selected this moves them to the target bucket; with none selected it changes which
// bucket is shown. The second use has no access check, so a read-only plan can still be viewed
// bucket by bucket. The update lock taken here has to be given back on every later exit, as the
// two early returns do.
void CProductViewGrid::MoveToBucket(int target)
{
    if (!m_pPlanDoc || !m_pGridCfg)
        return;
    CWaitCursor wait;
    m_bHighlightApplied = FALSE;
    const BOOL wasLocked = LockUpdate(TRUE);
    CRowColArray rows;
    int next = -1;
    if (SelectedRows(rows) > 0) {
        // A read-only plan keeps its buckets, also when the frame calls.
        if (m_pPlanDoc->GetAccessFlag()) {
            LockUpdate(wasLocked);
            return;
        }
        // -1 means the move was refused; any other result is the row to make current afterwards.
        // It is kept in a variable because SetSelection and ResetCurrentCell below wipe the place
        // in the grid.
        next = MoveSelectionToBucket(target);
        // A subtotal row alone is refused: nothing changes.
        if (next < 0) {
            LockUpdate(wasLocked);
            Redraw();
            return;
        }
        // Has to run after the clearance flags have changed: it hides the moved rows, and with
        // FALSE it zeroes the totals and sums the shown bucket again.
        ApplyRowFilter(FALSE);
        PostGoalRefresh();
        DropLaterSteps();
        m_bModified = TRUE;
        m_pPlanDoc->m_bMasterChanged = 1;
    } else {
        // The frame holds 1 for the assortment and 0 for the clearance, the reverse of target, and
        // has to agree with m_bAssortmentBucket.
        m_bAssortmentBucket = target == 0;
        if (CClusterSplitterFrame* pFrame = PlanFrame())
            pFrame->m_bBucket = target == 0 ? 1 : 0;
        ApplyRowFilter(FALSE);
    }
    SetSelection(nullptr);
    ResetCurrentCell();
    // next is still -1 when only the shown bucket was changed, and the grid is then left without a
    // current cell.
    if (next > 0 && static_cast<ROWCOL>(next) <= GetRowCount()) {
        ScrollCellInView(static_cast<ROWCOL>(next), 1);
        SetCurrentCell(static_cast<ROWCOL>(next), 1, 10);
    }
    m_pPlanDoc->SetDocModifiedFlag(TRUE);
    LockUpdate(wasLocked);
    Redraw();
}

// Sets the clearance flag of the selected SKUs and returns the row after the last one looked at,
// capped at the row count. In a grid of 40 rows, a selection of rows 5 and 6 returns 7, and one
// that ends at row 40 returns 40. It returns -1 only when the single selected row has no SKU cell.
int CProductViewGrid::MoveSelectionToBucket(int target)
{
    CRowColArray rows;
    const ROWCOL count = SelectedRows(rows);
    const WORD clearance = MasterField(992);
    ROWCOL last = 0;
    for (ROWCOL i = 0; i < count; ++i) {
        const ROWCOL row = rows[i];
        if (row >= m_aRowCells.size())
            break;
        last = row;
        CCubeCell* pCell = RowCell(row);
        // Subtotal rows and the total row have no cell. In a larger selection they are passed
        // over, so a selection across a whole group moves its SKUs without a message.
        if (!pCell) {
            if (count == 1) {
                Ask(target == 0 ? "You cannot move a subtotal row to the Master Assortment bucket."
                                : "You cannot move a subtotal row to the Clearance bucket.",
                    MB_OK | MB_ICONEXCLAMATION);
                return -1;
            }
            continue;
        }
        // A selection can span hidden rows, so those are left alone, as are SKUs of another
        // category. SKUs already in the target bucket must be skipped too, or their figures would
        // be shifted between the subtotals a second time.
        if (IsRowHidden(row) || !MatchesCategory(pCell) || ClearanceOf(pCell) == target)
            continue;
        SetNumber(pCell, clearance, target);
        // The grand totals cover the shown bucket alone. With the assortment shown, target 1 gives
        // 1 != 0, so the SKU is taken out; with the clearance shown, target 1 gives 1 != 1, so it
        // is added.
        AdjustGrandTotals(target != (m_bAssortmentBucket ? 0 : 1) ? TRUE : FALSE, pCell);
        ShiftSubtotals(row, target == 1, pCell);
    }
    const ROWCOL next = last + 1;
    return static_cast<int>(std::min(next, GetRowCount()));
}

// Brings back every clearance SKU among the built rows, including those the category box hides,
// and then shows the assortment bucket.
void CProductViewGrid::OnUndelete()
{
    if (!m_pPlanDoc || m_pPlanDoc->GetAccessFlag())
        return;
    CWaitCursor wait;
    if (Ask("You are about to bring all clearance items back to the assortment.  Are you sure you want to do this?",
            MB_YESNO | MB_ICONSTOP) != IDYES)
        return;
    const BOOL wasLocked = LockUpdate(TRUE);
    // Rows 0 and 1 never hold a SKU, so the walk starts at 2. Null entries are subtotal rows or
    // the total row.
    for (ROWCOL row = 2; row < m_aRowCells.size(); ++row) {
        CCubeCell* pCell = m_aRowCells[row];
        if (!pCell || !ClearanceOf(pCell))
            continue;
        SetNumber(pCell, MasterField(992), 0);
        m_pPlanDoc->SetDocModifiedFlag(TRUE);
        // Only the subtotals are shifted here. The grand totals are summed anew by
        // ApplyRowFilter(FALSE) below, and m_bAssortmentBucket has to be set before that call so
        // that the right bucket is summed.
        ShiftSubtotals(row, FALSE, pCell);
    }
    SetSelection(nullptr);
    ResetCurrentCell();
    m_bAssortmentBucket = TRUE;
    ApplyRowFilter(FALSE);
    PostGoalRefresh();
    DropLaterSteps();
    m_bModified = TRUE;
    m_pPlanDoc->m_bMasterChanged = 1;
    if (CClusterSplitterFrame* pFrame = PlanFrame())
        pFrame->m_bBucket = 1;
    LockUpdate(wasLocked);
    Redraw();
}

void CProductViewGrid::OnUpdateChart(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// Serves the four commands 802 to 805. OnUndelete and OnForecast test the access flag again
// themselves, so a call that does not come through the menu is held back as well.
void CProductViewGrid::OnUpdateAssortmentCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPlanDoc && !m_pPlanDoc->GetAccessFlag() && m_pGridCfg);
}

// --- The category box ------------------------------------------------------------------------------

void CProductViewGrid::OnCategoryChange()
{
    CClusterSplitterFrame* pFrame = PlanFrame();
    CComboBox* pBox = pFrame ? pFrame->GetComboPtr() : nullptr;
    // The flag goes back to TRUE on this exit too. OnUpdate clears it just before calling this
    // method, for that one call; left FALSE, the user's next choice would not reach the other
    // views.
    if (!pBox || !m_pPlanDoc) {
        m_bBroadcastCategory = TRUE;
        return;
    }
    const BOOL wasLocked = LockUpdate(TRUE);
    const int selected = pBox->GetCurSel();
    // No selection in the box counts as category 0, which MatchesCategory takes as every category.
    const long category = selected >= 0 ? static_cast<long>(pBox->GetItemData(selected)) : 0;
    if (category != m_nCategoryId) {
        m_nCategoryId = category;
        SetSelection(nullptr);
        ApplyRowFilter(FALSE);
        // When the change came in as hint 1011 the flag is FALSE and nothing is sent on, so two
        // views cannot keep passing the same choice back and forth.
        if (m_bBroadcastCategory)
            m_pPlanDoc->UpdateAllViews(this, 1011, nullptr);
    }
    m_bBroadcastCategory = TRUE;
    LockUpdate(wasLocked);
    Redraw();
}

// --- Forecast --------------------------------------------------------------------------------------

void CProductViewGrid::OnForecastCommand() { OnForecast(); }

// Checks the whole selection first, then runs the dialog, then applies the plan's forecast list to
// each selected row that is not hidden. A single total or subtotal row refuses the whole
// selection, so no SKU is changed before all rows have passed.
void CProductViewGrid::OnForecast()
{
    if (!m_pPlanDoc || !m_pGridCfg || !MasterField(942))
        return;
    if (m_pPlanDoc->GetAccessFlag())
        return;
    CWaitCursor wait;
    CRowColArray rows;
    const ROWCOL count = SelectedRows(rows);
    if (count == 0) {
        Ask("You must select at least one row to be forecasted.", MB_OK);
        return;
    }
    int level = 0;
    for (ROWCOL i = 0; i < count; ++i) {
        // The total row has no cell either, so it is tested first; otherwise it would get the
        // message meant for subtotal rows.
        if (IsTotalRow(rows[i])) {
            Ask("You cannot select the Total or Average row for forecasting.", MB_OK);
            return;
        }
        CCubeCell* pCell = RowCell(rows[i]);
        if (!pCell) {
            Ask("You cannot select a Subtotal row for forecasting.", MB_OK);
            return;
        }
        // The dialog is given the highest control level of the selection: rows with levels 1, 3
        // and 2 pass 3.
        level = std::max(level, ControlLevelOf(pCell));
    }
    auto* pDialog = new CAssortmentForecast(m_pPlanDoc, level, nullptr);
    const INT_PTR answer = pDialog->DoModal();
    const BOOL wasLocked = LockUpdate(TRUE);
    if (answer != 0) {
        const WORD controlLevel = MasterField(942);
        for (ROWCOL i = 0; i < count; ++i) {
            CCubeCell* pCell = RowCell(rows[i]);
            if (!pCell || IsRowHidden(rows[i]))
                continue;
            // The lines run in list order on the same cell, so a line whose base field was set by
            // an earlier line starts from the new value.
            for (POSITION pos = m_pPlanDoc->m_ForecastList.GetHeadPosition(); pos;) {
                const auto* pLine = static_cast<const CForecastItem*>(m_pPlanDoc->m_ForecastList.GetNext(pos));
                const CMapField* pField = MapFieldOf(pLine->m_nFieldId);
                // A line that forecasts a movement field puts the SKU at control level 1; a list
                // without such a line leaves the level as it was.
                if (pField && pField->GetMovementField())
                    SetNumber(pCell, controlLevel, 1);
                // Read directly and not through NumberOf, which turns a missing value into 0: a
                // SKU without a base figure has to be skipped, not forecast from zero.
                CDV base;
                base.SetNull();
                pCell->GetValue(pLine->m_nBaseFieldId, &base);
                double number = 0;
                if (base.IsNull() || !base.GetNum(&number))
                    continue;
                SetNumber(pCell, pLine->m_nFieldId, pLine->Apply(number));
            }
            // Done once per SKU, after all lines have written their fields, so the calculated
            // fields start from the final figures.
            pCell->UpdateCalculatedValues();
        }
        PostGoalRefresh();
        m_bModified = TRUE;
    }
    // The list belongs to the plan document and outlives the dialog, so it is emptied whatever the
    // answer was. Lines left behind would still be there at the next forecast.
    m_pPlanDoc->ClearForecastList();
    delete pDialog;
    ApplyRowFilter(FALSE);
    m_pPlanDoc->SetDocModifiedFlag(TRUE);
    LockUpdate(wasLocked);
    Redraw();
}

// --- Sales by period and the context menu ----------------------------------------------------------

void CProductViewGrid::OnSalesByPeriod()
{
    // The selection is counted only to refuse two or more rows; the record used is the one of the
    // current cell. The total row is tested before RowCell, because it has no cell either and
    // would get the subtotal message.
    CRowColArray rows;
    if (SelectedRows(rows) >= 2) {
        Ask("You can only select one record for Sales by Period.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col))
        return;
    if (IsTotalRow(row)) {
        Ask("You cannot select the Total or Average row for Sales By Period.", MB_OK);
        return;
    }
    if (!RowCell(row)) {
        Ask("You cannot select a Subtotal row for Movement by Period.", MB_OK);
        return;
    }
    CSpxMvmtDlg dialog(m_pPlanDoc, RowCell(row), GetParentFrame());
    if (dialog.DoModal() != IDOK)
        return;
    const BOOL wasLocked = LockUpdate(TRUE);
    PostGoalRefresh();
    m_bModified = TRUE;
    SetCurrentCell(row, col, 10);
    // The totals summed again with the SKU's new figures.
    ApplyRowFilter(FALSE);
    LockUpdate(wasLocked);
    Redraw();
}

// Makes the clicked cell current before the menu opens, because OnSalesByPeriod works on the
// current cell. The two top rows and the total row open no menu, and a click in column 0 leaves
// the current cell where it was.
BOOL CProductViewGrid::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint pt)
{
    if (nRow <= 1 || IsTotalRow(nRow))
        return TRUE;
    if (nCol > 0 && (GetCurrentCell(nullptr, nullptr) || TRUE))
        SetCurrentCell(nRow, nCol, 10);
    CMenu menu;
    if (!menu.LoadMenu(kContextMenu))
        return TRUE;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return TRUE;
    // TrackPopupMenu takes screen coordinates, while pt is relative to the view.
    ClientToScreen(&pt);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
    return TRUE;
}

// --- Paste -----------------------------------------------------------------------------------------

void CProductViewGrid::OnEditPasteCommand()
{
    // Walks the target ranges and asks its questions before anything is pasted; the paste itself
    // is the base class's OnEditPaste near the end. If either question is refused the method
    // returns before reaching it.
    if (!m_pPlanDoc || !MasterField(942) || m_pPlanDoc->GetAccessFlag())
        return;
    CGXRangeList ranges;
    if (!CopyRangeList(ranges, TRUE))
        return;
    BOOL askedMaster = FALSE;
    BOOL askedLevel = FALSE;
    for (POSITION pos = ranges.GetHeadPosition(); pos;) {
        const CGXRange* pRange = ranges.GetNext(pos);
        // A range can begin in the header rows or the row header, so the walk is held to row 2 and
        // column 1 onwards. A range from row 0 to row 6 is checked from 2 to 6.
        const ROWCOL top = std::max<ROWCOL>(pRange->top, 2);
        for (ROWCOL row = top; row <= pRange->bottom; ++row) {
            bool endRange = false;
            for (ROWCOL col = std::max<ROWCOL>(pRange->left, 1); col <= pRange->right; ++col) {
                const CMapField* pField = FieldOfColumn(static_cast<int>(col));
                if (!pField)
                    continue;
                if (pField->GetEntity() == 1 && pField->IsEditable() && !askedMaster) {
                    askedMaster = TRUE;
                    if (!Confirm(row, col, CString("You are about to change a master record.  ") +
                                               "Are you sure you want to make this change?")) {
                        TransferCurrentCell(FALSE);
                        return;
                    }
                }
                if (!pField->GetMovementField() || IsRowHidden(row) || askedLevel)
                    continue;
                // Beyond the last built row nothing more of this range can hold a SKU, so it is
                // left and the next range is tried.
                if (row >= m_aRowCells.size()) {
                    endRange = true;
                    break;
                }
                CCubeCell* pCell = RowCell(row);
                if (!pCell)
                    return;
                const int level = ControlLevelOf(pCell);
                if (level > 1) {
                    askedLevel = TRUE;
                    CString question;
                    if (Ask(BuildFlowLevelMessage(level, question), MB_YESNO) != IDYES)
                        return;
                    SetNumber(pCell, MasterField(942), 1);
                }
            }
            if (endRange)
                break;
        }
    }
    const BOOL wasLocked = LockUpdate(TRUE);
    CTsyViewGrid::OnEditPaste();
    // The base class changes the cells but not this grid's sums, so FALSE is passed to add up
    // subtotals and grand totals again.
    ApplyRowFilter(FALSE);
    LockUpdate(wasLocked);
    Redraw();
}

// --- Sort and filter ---------------------------------------------------------------------------------

void CProductViewGrid::OnSort()
{
    if (!m_pGridCfg)
        return;
    // One selected column sorts at once by that column, none opens the sort dialog, and two or
    // more are refused. The read-only state is lifted meanwhile, so each exit below has to put it
    // back.
    const BOOL wasReadOnly = IsReadOnly();
    SetReadOnly(FALSE);
    CRowColArray cols;
    const ROWCOL selected = GetSelectedCols(cols, TRUE, FALSE);
    if (selected >= 2) {
        Ask("You can only select one column.", MB_OK | MB_ICONEXCLAMATION);
        SetReadOnly(wasReadOnly);
        return;
    }
    CObArray& sorts = m_pGridCfg->GetSortDefs();
    if (selected == 1) {
        // The column number doubles as the field index. A column beyond the configured fields
        // gives field 0, which means no sort key.
        const WORD field = static_cast<int>(cols[0]) < FieldCount() ? m_pGridCfg->GetFieldDef(static_cast<int>(cols[0]))->GetFieldId() : 0;
        if (sorts.GetSize() == 0)
            sorts.Add(new CSortDef(0, 0));
        auto* pFirst = static_cast<CSortDef*>(sorts.GetAt(0));
        // Has to be read before ClearSortKeys wipes the first key. A column newly chosen sorts
        // descending; chosen again while it is the first key and descending, it turns ascending,
        // and a third time descending.
        const BOOL again = pFirst->m_wFieldId == field && pFirst->m_nDescending == 1;
        // Zeroes the other keys as well, so the chosen column becomes the only one; SortPlane then
        // reads it from entry 0.
        ClearSortKeys();
        pFirst->m_wFieldId = field;
        pFirst->m_nDescending = again ? 0 : 1;
    } else {
        const int answer = OnSortRoutine(0);
        if (m_pGridCfg->GetSortCount() == 0 || !answer) {
            SetReadOnly(wasReadOnly);
            return;
        }
    }
    // Sorts the plane already loaded and rebuilds the rows, without asking the plan for its SKUs
    // again.
    Resort();
    SetReadOnly(wasReadOnly);
}

void CProductViewGrid::OnFilter()
{
    if (!m_pPlanDoc || !m_pGridCfg)
        return;
    GetFilterForLevel(m_nLevel);
    if (!m_pSavedFilter)
        return;
    const BOOL wasReadOnly = IsReadOnly();
    SetReadOnly(FALSE);
    // The dialog works on a copy, so a cancel leaves the grid's filter untouched. release() gives
    // the copy to the dialog; pChosen takes over what the dialog holds afterwards and frees it
    // unless it is moved into the map.
    auto pCopy = std::make_unique<CSavedFilter>(*m_pSavedFilter);
    CFilterDlg dialog(pCopy.release(), nullptr, nullptr, m_nLevel, this);
    dialog.m_bUseEntityMask = 1;
    dialog.m_dwEntityMask = 0x10005;
    const INT_PTR answer = dialog.DoModal();
    std::unique_ptr<CSavedFilter> pChosen(dialog.m_pSavedFilter);
    if (answer == IDOK && pChosen && !(pChosen->GetFilter() == m_pSavedFilter->GetFilter())) {
        // The map owns the filter and m_pSavedFilter only points at it, so the pointer has to be
        // fetched again once the old entry is replaced. BuildPlanFilter reads it during the
        // Reload.
        m_mapLevelFilters[m_nLevel] = std::move(pChosen);
        m_pSavedFilter = m_mapLevelFilters[m_nLevel].get();
        Reload();
    }
    SetReadOnly(wasReadOnly);
}

// --- Field selection, format, units, highlighting ---------------------------------------------------------

void CProductViewGrid::OnFieldSelection()
{
    CRivletApp* pApp = App();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pGlobal || !m_pGridSet || !m_pGridCfg)
        return;
    const BOOL wasReadOnly = IsReadOnly();
    SetReadOnly(FALSE);
    CFldList* pFields = pGlobal->FieldList(m_nLevel, static_cast<DWORD>(0x810005));
    // Null means there is no edited set to take over, and the grid stays as it is.
    CGridSet* pEdited = clusterfields::RunFieldSelection(*m_pGridSet, m_nLevel, this, pFields);
    if (pEdited) {
        CWaitCursor wait;
        const BOOL wasLocked = LockUpdate(TRUE);
        // Replaces both the set and its configuration, so whatever is sized or indexed by field is
        // rebuilt after it: grand totals, lookup maps, rows with their subtotals, then the
        // columns. BuildRows comes before LayoutGrid because it works out the row count.
        clusterfields::AdoptEditedSet(m_pGridSet, m_pGridCfg, m_logFont, pEdited, m_nLevel);
        ClearSummaryData();
        m_arrSummary.SetSize(FieldCount() + 1);
        DestroyAllLookupMaps();
        SetupLookupFieldsMap(FieldCount());
        DoFreezingFromConfig();
        // A new field is read with the SKUs the next time they load; the rows stay.
        BuildRows();
        LayoutGrid();
        ApplyRowFilter(FALSE);
        LockUpdate(wasLocked);
        Redraw();
    }
    SetReadOnly(wasReadOnly);
}

void CProductViewGrid::OnFormatGridCommand()
{
    CFormatGridDlg dialog(this);
    dialog.m_bGridLines = m_bGridLines;
    dialog.m_bShowTotals = m_bShowTotals;
    dialog.m_bShowSubTotals = m_bShowSubTotals;
    dialog.m_bSummary = m_bSummaryOnly;
    dialog.m_bAcrossColumns = 1;
    dialog.m_bAutosizeHeaders = m_bAutoSizeHeaders;
    dialog.m_bAllowAcross = 1;
    dialog.m_bAllowDown = 0;
    if (dialog.DoModal() == IDOK) {
        m_bGridLines = dialog.m_bGridLines;
        m_bShowTotals = dialog.m_bShowTotals;
        m_bShowSubTotals = dialog.m_bShowSubTotals;
        m_bSummaryOnly = dialog.m_bSummary;
        m_bRecordsInRows = TRUE;
        if (dialog.m_bAutosizeHeaders != m_bAutoSizeHeaders)
            m_bAutoSizeHeaders = dialog.m_bAutosizeHeaders;
    }
    GetParam()->GetProperties()->SetDisplayVertLines(m_bGridLines);
    GetParam()->GetProperties()->SetDisplayHorzLines(m_bGridLines);
    // Switching subtotals or totals changes the row numbering, so the rows are built again, but
    // the loaded SKUs and their order still hold. That is why neither a load nor a sort is needed.
    Rebuild(FALSE);
}

void CProductViewGrid::OnOptionsMetricCommand()
{
    OnOptionsMetricRoutine(0);
    Redraw();
}

void CProductViewGrid::OnOptionsUsCommand()
{
    OnOptionsUsRoutine(0);
    Redraw();
}

void CProductViewGrid::OnHighlighting()
{
    const BOOL wasReadOnly = IsReadOnly();
    SetReadOnly(FALSE);
    OnToolsHighlighting(static_cast<CFGMGR_TYPES>(kHighlightType));
    PrepareHighlight();
    Redraw();
    SetReadOnly(wasReadOnly);
}

// --- After a SKU replacement -------------------------------------------------------------------------

void CProductViewGrid::RefreshAfterSkuReplacement(CString, int, int)
{
    const BOOL wasLocked = LockUpdate(TRUE);
    // The step is saved before the Reload at the end replaces the plane that holds the changed
    // cells. A successful save sets m_bModified to FALSE, so the flag is set to TRUE after this
    // call and not before.
    SaveStep();
    PostGoalRefresh();
    DropLaterSteps();
    CClusterSplitterFrame* pFrame = PlanFrame();
    if (pFrame)
        pFrame->FillComboBox();
    // The refilled box shows every category: so does the grid.
    m_nCategoryId = 0;
    m_bModified = TRUE;
    DropLaterSteps();
    LockUpdate(wasLocked);
    Reload(TRUE);
}
