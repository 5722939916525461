// The keys of the planogram manager's list: moving the record selection from the headers,
// Enter and Tab through the cells, and Delete, which removes whole selected planograms or
// clears the selected cells; and "Define as Fixture Type" on the selected planograms.
#include "managers/POGView.h"
#include "managers/PogListGrid.h"

#include "PlancoreModule.h"

#include "CubeCell.h"
#include "CubeDoc.h"

#include "EntityBits.h"
#include "FieldIdConv.h"

#include "dbviews/DatabaseDoc.h"
#include "GridCommands.h"
#include "GXRange.h"
#include "GXRangeList.h"

#include <vector>

namespace {

constexpr UINT kDeleteBpts = 51814;
constexpr UINT kDeleteAssemblies = 52032;
constexpr UINT kDeletePlanograms = 55109;
constexpr UINT kDeleteFixtureType = 4021;
constexpr UINT kVkDelete = 46;

bool KeyDown(UINT message) { return message == WM_KEYDOWN; }

}  // namespace

// Passes message 0 instead of a key press, so ProcessKeys deletes whole selected records but hands
// a mere cell selection to the base class.
BOOL CPOGView::OnDelete() { return ProcessKeys(nullptr, 0, kVkDelete, 1, 0); }

void CPOGView::OnDeleteCommand() { OnDelete(); }

// Handles arrows on the headers first, then Enter and Tab, then Delete; what it does not handle
// goes to CPogBaseView::ProcessKeys. The order matters, since the header steps may change the
// selection and still let the key run on.
BOOL CPOGView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    if (!m_pGrid || !m_pGrid->m_hWnd)
        return FALSE;
    ROWCOL row = 0;
    ROWCOL col = 0;
    m_pGrid->GetCurrentCell(row, col);
    const ROWCOL rows = m_pGrid->GetRowCount();
    const ROWCOL cols = m_pGrid->GetColCount();
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;

    if (KeyDown(nMessage) && nChar != kVkDelete && col == 0 && row != GX_INVALID) {
        CRowColArray selectedRows;
        m_pGrid->GetSelectedRows(selectedRows, FALSE, FALSE);
        // With rows selected, Left and Right are swallowed, so the current cell stays in the
        // header column.
        if (selectedRows.GetSize() > 0 && row != 0 && (nChar == VK_LEFT || nChar == VK_RIGHT))
            return TRUE;
        if (!shift && SelectGridLineByArrow(*m_pGrid, TRUE, nChar, ctrl)) {
            UpdateCommandButtons();
            // row still holds the position before the arrow. Starting from the corner, the current
            // cell is also moved down and the key ends here; from other rows it continues below.
            if (row == 0) {
                m_pGrid->MoveCurrentCell(GX_DOWN);
                return TRUE;
            }
        }
    } else if (KeyDown(nMessage) && nChar != kVkDelete && row == 0 && col != GX_INVALID) {
        CRowColArray selectedCols;
        m_pGrid->GetSelectedCols(selectedCols, FALSE, FALSE);
        if (selectedCols.GetSize() > 0 && (nChar == VK_UP || nChar == VK_DOWN))
            return TRUE;
        if (!shift && SelectGridLineByArrow(*m_pGrid, FALSE, nChar, ctrl))
            UpdateCommandButtons();
    }

    if (nChar != kVkDelete) {
        if (!KeyDown(nMessage) || (nChar != VK_RETURN && nChar != VK_TAB)) {
            const BOOL handled = CPogBaseView::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
            // The buttons are updated after the base class has handled Escape, so they reflect the
            // state it leaves.
            if (KeyDown(nMessage) && nChar == VK_ESCAPE)
                UpdateCommandButtons();
            return handled;
        }
        // Only Shift+Tab passes true; Shift+Enter moves the same way as Enter.
        MoveGridCellByTab(*m_pGrid, shift && nChar == VK_TAB);
        return TRUE;
    }

    // Delete.
    const std::vector<ROWCOL> records = GetSelectedRecords();
    // Subtotal lines exist only under a sort key.
    if (m_bShowSubTotals && !m_subTotals.IsEmpty() && !records.empty() && IsSummaryLine(records.front()))
        return FALSE;
    // Whole records take precedence over cell ranges: they are deleted, not blanked.
    if (!records.empty())
        return DeleteSelectedPlanograms(records);
    // FALSE leaves the current cell out, so Delete on a cell without a selection goes to the base
    // class.
    CGXRangeList selection;
    const bool anySelected = m_pGrid->CopyRangeList(selection, FALSE) && !selection.IsEmpty();
    if (!anySelected || !KeyDown(nMessage))
        return CPogBaseView::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
    if (m_pGrid->IsReadOnly())
        return FALSE;
    CRowColArray wholeFields;
    if (m_bFieldsAcross)
        m_pGrid->GetSelectedCols(wholeFields, TRUE, FALSE);
    else
        m_pGrid->GetSelectedRows(wholeFields, TRUE, FALSE);
    // A wholly selected field is refused; otherwise one key press would blank that field in every
    // record.
    if (wholeFields.GetSize() > 0)
        return FALSE;
    CGXRangeList ranges;
    if (!m_pGrid->CopyRangeList(ranges, TRUE))
        return FALSE;
    for (POSITION pos = ranges.GetHeadPosition(); pos;) {
        CGXRange range = *ranges.GetNext(pos);
        // Whole-row and whole-column ranges carry no usable limits for the loops below, so they
        // are cut to cells 1 to rows and 1 to cols.
        range.ExpandRange(1, 1, rows, cols);
        m_pGrid->SetValueRange(range, "");
        // The range is blanked in one call, but marking goes cell by cell, as OnCellModified
        // decides for each one whether it is recorded.
        for (ROWCOL r = range.top; r <= range.bottom; ++r)
            for (ROWCOL c = range.left; c <= range.right; ++c)
                OnCellModified(r, c);
        OnAfterPaste();
    }
    OnAfterPasteRefresh();
    return TRUE;
}

// Returns FALSE when the grid is read-only or the question is declined, and TRUE otherwise, even
// if no record qualified.
BOOL CPOGView::DeleteSelectedPlanograms(const std::vector<ROWCOL>& records)
{
    if (m_pGrid->IsReadOnly())
        return FALSE;
    // BPT mode is tested first and wins if both modes are set.
    const UINT question = m_bBptMode ? kDeleteBpts : m_bFixtureTypeMode ? kDeleteAssemblies : kDeletePlanograms;
    if (AfxMessageBox(ResourceText(question), MB_YESNO) != IDYES)
        return FALSE;
    std::vector<long> ids;
    {
        CWaitCursor wait;
        const WORD fixtureTypeField = CFieldIdConv::AppField2MapField(101, HL_SECTION, ENTITY_LOCATION);
        for (ROWCOL line : records) {
            const CCubeCell* pCell = GetCubeCell(line);
            if (!pCell)
                continue;
            const int id = GetPogId(line);
            if (id == -1 || !CanDeletePog(id))
                continue;
            // Asked separately for each record marked -1, and No skips only that one: with three
            // deletable records and one declined, two ids are deleted.
            if (pCell->GetLongValue(fixtureTypeField) == -1 &&
                AfxMessageBox(ResourceText(kDeleteFixtureType), MB_YESNO) != IDYES)
                continue;
            ids.push_back(id);
        }
    }
    if (ids.empty())
        return TRUE;
    DeletePogRows(ids);
    // The records are gone: the list is read again (also after a failed statement).
    m_pGrid->LockUpdate(TRUE);
    const BOOL locked = m_pGrid->IsLockReadOnly();
    // The row and column counts are reset with read-only protection off, and the former state
    // returns before the reload.
    m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetRowCount(0);
    m_pGrid->SetColCount(0);
    m_pGrid->LockReadOnly(locked);
    Requery();
    LoadData();
    m_pGrid->LockUpdate(FALSE);
    m_pGrid->Redraw();
    UpdateCommandButtons();
    return TRUE;
}

void CPOGView::OnDefineFixtureType()
{
    if (m_bReadOnly || !m_pDoc)
        return;
    // These pointers belong to the list's current records, so they are used before OnViewRefresh,
    // not after it.
    std::vector<const CCubeCell*> cells;
    for (ROWCOL line : GetSelectedRecords())
        if (const CCubeCell* pCell = GetCubeCell(line))
            cells.push_back(pCell);
    // Without a usable cell, or when DefineFixtureTypes returns false, the list is not refreshed.
    if (cells.empty() || !DefineFixtureTypes(m_pDoc, cells))
        return;
    OnViewRefresh();
    UpdateCommandButtons();
}
