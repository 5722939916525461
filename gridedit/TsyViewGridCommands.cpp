// The commands and mouse handling every grid view inherits: clipboard, sort, filter, Find,
// units, currency display, highlighting, freezing, sizing and moving lines, the swap.
#include "TsyViewGrid.h"

#include "GridCommands.h"

#include "GridServices.h"

#include "GridCfg.h"
#include "HighlightSet.h"
#include "SavedFilter.h"
#include "SmartChart.h"

#include "AppOptions.h"

#include "GXGridParam.h"
#include "GXRange.h"

#include "afxwin.h"
#include "dialog/Dialog.h"
#include "win32/Clipboard.h"

#include <memory>

namespace {
const UINT kColumnDragCursor = 140;
const LPARAM kCurrencyDisplayHint = 1017;
}  // namespace

// --- What subclasses supply -------------------------------------------------------------

void CTsyViewGrid::OnSort() { OnSortRoutine(0); }

void CTsyViewGrid::OnFilter() { OnFilterRoutine(TRUE); }

// --- Clipboard --------------------------------------------------------------------------

void CTsyViewGrid::OnEditCut()
{
    // The kit's CanCopy gates the cut; when it refuses, the command does nothing.
    if (CanCopy())
        Cut();
}

void CTsyViewGrid::OnEditCopy() { CopyGridSelection(*this); }

void CTsyViewGrid::OnEditPaste()
{
    // MayPasteIntoGrid gets the orientation because it decides whether the cells' fields run along
    // columns or rows.
    if (MayPasteIntoGrid(*this, m_bRecordsInRows))
        Paste();
}

void CTsyViewGrid::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // This only asks whether text is on the clipboard, without opening it, so it is cheap enough
    // for a handler that runs at every command update.
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_TEXT) && !m_bReadOnlyGrid);
}

BOOL CTsyViewGrid::PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range)
{
    CGridPasteHooks hooks;
    // The base class is named explicitly: an unqualified call would come back into this override
    // and recurse without end.
    hooks.kitPaste = [this](LPCTSTR text, DWORD length, const CGXRange& target) {
        return CGXGridView::PasteTextFromBuffer(text, length, target);
    };
    hooks.cellPasted = [this](ROWCOL row, ROWCOL col) { DoPaste(row, col); };
    return PasteGridText(*this, psz, size, range, hooks);
}

// --- Sort, filter, Find -----------------------------------------------------------------

void CTsyViewGrid::OnSortCommand() { OnSort(); }

int CTsyViewGrid::OnSortRoutine(int)
{
    CGridServices* pServices = CGridServices::Get();
    // The whole && chain is the condition, so without services or a configuration no dialog opens
    // and the result is 0, the same as after Cancel.
    return pServices && m_pGridCfg && pServices->RunSortDialog(m_pGridCfg) == IDOK ? 1 : 0;
}

void CTsyViewGrid::OnFilterRoutine(BOOL bRedraw)
{
    // The returned expression is dropped; the call is made for the filter it creates. The test
    // below still ends the command if m_pSavedFilter stays null.
    if (!m_pSavedFilter)
        GetFilterForLevel(m_nLevel);
    CGridServices* pServices = CGridServices::Get();
    if (!pServices || !m_pSavedFilter)
        return;
    CSavedFilter* pFilter = new CSavedFilter(*m_pSavedFilter);
    m_nFilterResult = pServices->RunFilterDialog(pFilter, m_nLevel, this);
    // Ownership is taken only after the dialog returns, so whatever pFilter holds then is adopted,
    // and freed on any result but OK. A null pointer leaves the level's filter alone.
    std::unique_ptr<CSavedFilter> pChosen(pFilter);
    if (m_nFilterResult != IDOK || !pChosen)
        return;
    CWaitCursor wait;
    // The previous lock state is kept and put back instead of a plain FALSE, so a caller that
    // already locked the grid stays locked.
    const BOOL wasLocked = LockUpdate(TRUE);
    // The pointer is read before the move, which empties pChosen. Storing into the map then
    // destroys the level's former filter, so m_pSavedFilter must already point at the new one, and
    // no reference into the old filter may be used afterwards.
    m_pSavedFilter = pChosen.get();
    m_mapLevelFilters[m_nLevel] = std::move(pChosen);
    LockUpdate(wasLocked);
    if (bRedraw)
        Redraw();
}

void CTsyViewGrid::OnGoto()
{
    // One Find dialog per view: while the pointer is set, the command only brings that dialog to
    // the focus. NullifyGoTo has to clear it before another can open.
    if (m_pGoToDlg) {
        m_pGoToDlg->SetFocus();
        return;
    }
    if (CGridServices* pServices = CGridServices::Get())
        m_pGoToDlg = pServices->OpenFindDialog(this, m_nLevel);
    if (m_pGoToDlg)
        m_pGoToDlg->ShowWindow(SW_SHOW);
}

LRESULT CTsyViewGrid::GoToData(WPARAM, LPARAM)
{
    // The cast gives null both when no dialog is open and when the dialog offers no find choice;
    // either way the message is answered with 0 and nothing is searched.
    const auto* pSource = dynamic_cast<const CGridFindSource*>(m_pGoToDlg);
    return pSource ? GoToChoice(pSource->GetFindChoice()) : 0;
}

LRESULT CTsyViewGrid::GoToChoice(const CGridFindChoice& choice)
{
    FindInGrid(Layout(), choice);
    return 0;
}

LRESULT CTsyViewGrid::NullifyGoTo(WPARAM, LPARAM)
{
    // Only the pointer is forgotten here; the dialog object is not deleted.
    m_pGoToDlg = nullptr;
    return 0;
}

// --- Units, currency, highlighting --------------------------------------------------------

void CTsyViewGrid::OnOptionsMetric() { OnOptionsMetricRoutine(1); }

void CTsyViewGrid::OnOptionsUs() { OnOptionsUsRoutine(1); }

void CTsyViewGrid::OnOptionsMetricRoutine(BOOL bRedraw)
{
    CWaitCursor wait;
    // The unit is an application setting, not one of this view; only this view is redrawn here. A
    // caller with more changes to make passes FALSE and redraws once itself.
    CAppOptions::SetMeasureToMetric(1);
    if (bRedraw)
        Redraw();
}

void CTsyViewGrid::OnOptionsUsRoutine(BOOL bRedraw)
{
    CWaitCursor wait;
    CAppOptions::SetMeasureToMetric(0);
    if (bRedraw)
        Redraw();
}

void CTsyViewGrid::OnChart()
{
    // The totals line is no record of the chart.
    const ROWCOL records = m_bRecordsInRows ? GetRowCount() : GetColCount();
    const DWORD totals = m_bRecordsInRows ? m_nTotalRows : m_nTotalCols;
    // The last line is dropped only when the totals line really is the last one: 11 rows with
    // m_nTotalRows 11 chart records 1 to 10, while m_nTotalRows 0 charts all 11. The records > 0
    // test matters because ROWCOL is unsigned: in an empty grid 0 equals 0, and 0 - 1 would wrap
    // to a huge record number.
    const ROWCOL last = m_bShowTotals && records > 0 && totals == records ? records - 1 : records;
    CSmartChart chart(*this, m_bRecordsInRows, last, this);
    chart.DoModal();
}

void CTsyViewGrid::OnCurrencyFormat()
{
    if (CGridServices* pServices = CGridServices::Get())
        pServices->SetCurrencyDisplay(!pServices->GetCurrencyDisplay());
    // The switch is toggled before the hint and the refresh, so both already see the new setting.
    OnUpdate(nullptr, kCurrencyDisplayHint, nullptr);
    OnViewRefresh();
}

void CTsyViewGrid::OnUpdateCurrencyFormat(CCmdUI* pCmdUI)
{
    const CGridServices* pServices = CGridServices::Get();
    pCmdUI->SetCheck(pServices && pServices->GetCurrencyDisplay() ? 1 : 0);
}

void CTsyViewGrid::OnToolsHighlighting(CFGMGR_TYPES type)
{
    CGridServices* pServices = CGridServices::Get();
    if (!pServices)
        return;
    // bShow goes in as 1 while a highlight is active and is tested again after the editor returns,
    // to learn whether highlighting stays on.
    int bShow = m_pHighlight != nullptr ? 1 : 0;
    std::unique_ptr<CHighlightSet> pEdited(pServices->EditHighlightSet(m_pHighlightSet, m_nLevel, type, bShow));
    if (!pEdited)
        return;
    // With highlighting off the view keeps its present set, and the edited one is freed on return.
    if (!bShow) {
        m_pHighlight = nullptr;
        return;
    }
    delete m_pHighlightSet;
    m_pHighlightSet = pEdited.release();
    // The old highlight came from the set just deleted. Clearing it first means that a level
    // without a highlight in the new set leaves null, not a dangling pointer.
    m_pHighlight = nullptr;
    m_pHighlightSet->GetHighlight(m_nLevel, m_pHighlight);
}

// --- Freezing, swapping ------------------------------------------------------------------

void CTsyViewGrid::FreezeCol() { FreezeGridMarkedField(Layout()); }

void CTsyViewGrid::UnFreezeColumn()
{
    // Fields count from 1, so with GetFieldCount() at 6 definitions 1 to 5 are cleared. The
    // configuration is tested in the loop condition, which makes a missing one a no-op.
    for (int i = 1; m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i)
        m_pGridCfg->GetFieldDef(i)->SetFreezeField(0);
}

void CTsyViewGrid::ToggleFreezeAtCurrentCell()
{
    m_bFrozen = !m_bFrozen;
    // The kit's read-only lock is lifted while the freeze changes, then returned to its former
    // state at the end.
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    if (m_bRecordsInRows) {
        if (m_bFrozen) {
            // The left column is noted before freezing, since freezing may scroll the grid. The
            // column then freezes even if it has no field: with a field count of 6, column 6
            // freezes columns 1 to 6 but marks nothing, and column 0 neither freezes nor marks.
            m_nSavedLeftCol = GetLeftCol();
            SetFrozenCols(col, 0);
            if (CFieldDef* pDef = m_pGridCfg && col > 0 && static_cast<int>(col) < m_pGridCfg->GetFieldCount()
                                     ? m_pGridCfg->GetFieldDef(static_cast<int>(col))
                                     : nullptr)
                pDef->SetFreezeField(1);
        } else {
            SetFrozenCols(0, 0);
            // Every field's mark is cleared, not just the one set by this toggle, so a later
            // freeze from the configuration finds none.
            UnFreezeColumn();
            SetLeftCol(m_nSavedLeftCol);
        }
    } else if (m_bFrozen) {
        // Here the fields lie along the rows, so the row number is the field index and is held to
        // the same bounds.
        m_nSavedTopRow = GetTopRow();
        SetFrozenRows(row, 0);
        if (CFieldDef* pDef = m_pGridCfg && row > 0 && static_cast<int>(row) < m_pGridCfg->GetFieldCount()
                                 ? m_pGridCfg->GetFieldDef(static_cast<int>(row))
                                 : nullptr)
            pDef->SetFreezeField(1);
    } else {
        SetFrozenRows(0, 0);
        UnFreezeColumn();
        SetTopRow(m_nSavedTopRow);
    }
    LockReadOnly(wasReadOnly);
    Redraw();
}

// Swap and Format are the derived views' commands (their own message maps); the base's do nothing.
void CTsyViewGrid::OnSwapGrid() {}

void CTsyViewGrid::OnFormatGrid() {}

void CTsyViewGrid::OnSwapGridRoutine(BOOL bRedraw)
{
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    // The flag flips before anything else because loading and titling the grid depend on the
    // orientation.
    m_bRecordsInRows = !m_bRecordsInRows;
    InitializeGrid();
    LoadData(1);
    // Titles start beside the corner cell: along row 0 from column 1 when records are rows, down
    // column 0 from row 1 when they are columns.
    if (m_bRecordsInRows)
        SetColumnHeadings(0, 1, TRUE);
    else
        SetColumnHeadings(1, 0, TRUE);
    LockUpdate(wasLocked);
    if (bRedraw)
        Redraw();
}

// --- Sizing and moving lines --------------------------------------------------------------

BOOL CTsyViewGrid::OnStartTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode)
{
    // The conditional as a whole is the test: a width drag checks the column, any other mode the
    // row.
    if (nTrackingMode == GX_TRACKWIDTH ? IsColHidden(nCol) : IsRowHidden(nRow))
        return FALSE;
    return CGXGridView::OnStartTracking(nRow, nCol, nTrackingMode);
}

void CTsyViewGrid::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    const BOOL wasLocked = LockUpdate(TRUE);
    // Visibility is read before the kit ends the drag, because a drag down to nothing can hide the
    // column and EndGridTracking needs to know how it was.
    const BOOL wasVisible = !IsColHidden(nCol);
    // A width the planner gives a column holds, even below what its values need.
    if (nTrackingMode == GX_TRACKWIDTH)
        m_screenColWidths.erase(nCol);
    CGXGridView::OnEndTracking(nRow, nCol, nTrackingMode, size);
    if (EndGridTracking(Layout(), nRow, nCol, nTrackingMode, size, wasVisible))
        AutoSetRowHeight();
    LockUpdate(wasLocked);
    Redraw();
}

BOOL CTsyViewGrid::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    if (nRow == 0) {
        FitGridColumnToText(Layout(), nCol);
        return TRUE;
    }
    return CGXGridView::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
}

BOOL CTsyViewGrid::OnSelDragColsMove(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    CGXGridView::OnSelDragColsMove(nFirstCol, nLastCol, nDestCol);
    // The cursor is set after the kit's own handling, so that the kit cannot replace it.
    if (CWinApp* pApp = AfxGetApp())
        ::SetCursor(pApp->LoadCursor(kColumnDragCursor));
    return TRUE;
}

BOOL CTsyViewGrid::OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    const BOOL result = DropGridFields(Layout(), TRUE, nFirstCol, nLastCol, nDestCol,
                                       [this](ROWCOL first, ROWCOL last, ROWCOL dest) {
                                           return CGXGridView::OnSelDragColsDrop(first, last, dest);
                                       });
    // The fitted widths follow their columns to their new places.
    if (!m_screenColWidths.empty())
        FitColumnsToScreen();
    // When records are columns, the drop touched no field order and the field maps below still
    // hold.
    if (!m_bRecordsInRows || !m_pGridCfg)
        return result;
    // The lookup maps are keyed by field index. If field 5 moves in front of field 2, it becomes 2
    // and the old 2 to 4 become 3 to 5, so the old keys would serve the wrong lists; the maps are
    // rebuilt from the new order.
    DestroyAllLookupMaps();
    SetupLookupFieldsMap(m_pGridCfg->GetFieldCount());
    // Freezing counts lines from the left, so it is applied again now that the marked fields may
    // stand elsewhere.
    DoFreezingFromConfig();
    FreezeCol();
    return result;
}

BOOL CTsyViewGrid::OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow)
{
    const BOOL result = DropGridFields(Layout(), FALSE, nFirstRow, nLastRow, nDestRow,
                                       [this](ROWCOL first, ROWCOL last, ROWCOL dest) {
                                           return CGXGridView::OnSelDragRowsDrop(first, last, dest);
                                       });
    // Rows are fields only in the swapped orientation; otherwise there are no field indexes to
    // renew.
    if (m_bRecordsInRows || !m_pGridCfg)
        return result;
    DestroyAllLookupMaps();
    SetupLookupFieldsMap(m_pGridCfg->GetFieldCount());
    return result;
}

// --- The highlight legend and a field's attributes --------------------------------------------

void CTsyViewGrid::ToggleLegendBox(CHighlightSet* pSet, HL_TYPE level)
{
    if (m_pLegendBox) {
        DeleteLegendBox();
        return;
    }
    // The name is that of the view's actual class, since GetRuntimeClass is virtual. If no box is
    // opened the pointer stays null, and the next toggle tries again.
    if (CGridServices* pServices = CGridServices::Get())
        m_pLegendBox = pServices->OpenLegendBox(this, pSet, level, GetRuntimeClass()->m_lpszClassName);
}

void CTsyViewGrid::DeleteLegendBox()
{
    if (!m_pLegendBox)
        return;
    // The window goes before the object, while its class's handlers can still run; the handle test
    // covers a box whose window is already gone. As the view deletes the object, the dialog class
    // must not delete itself.
    if (m_pLegendBox->GetSafeHwnd())
        m_pLegendBox->DestroyWindow();
    delete m_pLegendBox;
    m_pLegendBox = nullptr;
}

void CTsyViewGrid::ReopenLegendBox(BOOL bHighlighting, CHighlightSet* pSet, HL_TYPE level)
{
    // Closing first also guarantees that ToggleLegendBox below finds no box and opens one; with a
    // box still open it would close it instead.
    DeleteLegendBox();
    int show = 0;
    if (pSet)
        pSet->GetShowLegend(show);
    if (!bHighlighting || !show)
        return;
    ToggleLegendBox(pSet, level);
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetActiveWindow();
}

void CTsyViewGrid::OnFieldDefFieldChanged(WORD, WORD) {}

BOOL CTsyViewGrid::EditFieldDefFrom(ROWCOL row, ROWCOL col, CFldList* pFieldList)
{
    // The header cell (0, 4) with records as rows and (4, 0) with records as columns both give
    // field 4. The corner gives 0 and is refused.
    const int field = static_cast<int>(GetFieldNo(row, col));
    CFieldDef* pDef = m_pGridCfg && field > 0 ? m_pGridCfg->GetFieldDef(field) : nullptr;
    CGridServices* pServices = CGridServices::Get();
    if (!pDef || !pServices)
        return FALSE;
    // The dialog works on a copy, so Cancel leaves the configuration untouched.
    auto pCopy = std::make_unique<CFieldDef>(*pDef);
    // Title and id are copied out now because pDef must not be used once ReplaceFieldDef has put
    // another definition in its place.
    const CString oldTitle = pDef->GetFieldTitle();
    const WORD oldId = pDef->GetFieldId();
    CClientDC dc(this);
    if (pServices->RunFieldDefDialog(&dc, pCopy.get(), pFieldList, this) != IDOK)
        return FALSE;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    // The id is read before the move, which leaves pCopy null.
    const WORD newId = pCopy->GetFieldId();
    m_pGridCfg->ReplaceFieldDef(field, std::move(pCopy));
    if (newId != oldId)
        OnFieldDefFieldChanged(oldId, newId);
    const CFieldDef* pEdited = m_pGridCfg->GetFieldDef(field);
    const auto line = static_cast<ROWCOL>(field);
    if (!pEdited->GetFieldShow()) {
        if (m_bRecordsInRows)
            SetColWidth(line, line, 0);
        else
            SetRowHeight(line, line, 0);
    } else if (m_bRecordsInRows) {
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // The column is shown again first, as the field may have been hidden until this edit. Its
        // width is in characters: 12 at an average of 7 pixels gives 84.
        HideCols(line, line, FALSE);
        SetColWidth(line, line, pEdited->GetFieldWidth() * tm.tmAveCharWidth);
    }
    m_bTitleChanged = pEdited->GetFieldTitle() != oldTitle;
    // Both flags must be set before LoadData, which lays out the titles by them. The relayout flag
    // is dropped straight after, so ordinary loads are unaffected.
    m_bRelayoutAfterFieldEdit = TRUE;
    LoadData(0);
    m_bRelayoutAfterFieldEdit = FALSE;
    Redraw();
    LockReadOnly(wasReadOnly);
    return TRUE;
}
