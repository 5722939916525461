// The current cell, cell controls and editing of CGXGridCore.
#include "GXGridCore.h"

#include "GXControl.h"
#include "GXUserSelectRangeImp.h"

#include <algorithm>

// Keeps the grid's single current cell and carries edits from its control into the grid.
// m_nCurrentRow and m_nCurrentCol hold the cell, with GX_INVALID in the row meaning none, and
// m_controls maps the control id of a style to the control that serves it. MoveCurrentCell works
// out a target and hands it to SetCurrentCell; SetCurrentCellImp first ends the edit through
// TransferCurrentCell, asks the hooks, releases the old control, and only then stores the new
// position and initialises the new control. A refusal before that point leaves the current cell
// where it was.
void CGXGridCore::RegisterControl(WORD nID, CGXControl* pControl, BOOL bDefault, BOOL bAutoDelete)
{
    auto found = m_controls.find(nID);
    // Registering the same control again under its id must not delete it. A different one replaces
    // the old, which is deleted only if it was registered with bAutoDelete.
    if (found != m_controls.end() && found->second.pControl != pControl) {
        // The default pointer is cleared before the delete, so it can't be left pointing at a dead
        // control. The new control becomes the default only when bDefault asks for it.
        if (m_pDefaultControl == found->second.pControl)
            m_pDefaultControl = nullptr;
        if (found->second.bAutoDelete)
            delete found->second.pControl;
    }
    m_controls[nID] = RegisteredControl{pControl, bAutoDelete};
    if (bDefault)
        m_pDefaultControl = pControl;
}

CGXControl* CGXGridCore::GetRegisteredControl(WORD nID)
{
    auto found = m_controls.find(nID);
    return found == m_controls.end() ? nullptr : found->second.pControl;
}

// Takes the control named by the cell's style, or the default one if that id isn't registered. The
// result is null when there is no default either, so callers check it.
CGXControl* CGXGridCore::GetControl(ROWCOL nRow, ROWCOL nCol)
{
    CGXControl* control = GetRegisteredControl(LookupStyleRowCol(nRow, nCol).GetControl());
    return control ? control : m_pDefaultControl;
}

CGXControl* CGXGridCore::GetCurrentCellControl()
{
    if (m_nCurrentRow == GX_INVALID)
        return nullptr;
    return GetControl(m_nCurrentRow, m_nCurrentCol);
}

BOOL CGXGridCore::IsActiveCurrentCell()
{
    CGXControl* control = GetCurrentCellControl();
    return control != nullptr && control->IsActive();
}

// Leaves both arguments untouched when there is no current cell; MoveCurrentCell relies on this to
// keep its starting values.
BOOL CGXGridCore::GetCurrentCell(ROWCOL& nRow, ROWCOL& nCol)
{
    if (m_nCurrentRow == GX_INVALID)
        return FALSE;
    nRow = m_nCurrentRow;
    nCol = m_nCurrentCol;
    return TRUE;
}

// Either pointer may be null when the caller needs just one of the two.
BOOL CGXGridCore::GetCurrentCell(ROWCOL* pnRow, ROWCOL* pnCol)
{
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col))
        return FALSE;
    if (pnRow)
        *pnRow = row;
    if (pnCol)
        *pnCol = col;
    return TRUE;
}

// GX_INVALID stands for any row or column: with cell (5, 2) current, asking for row 5 and column
// GX_INVALID gives TRUE.
BOOL CGXGridCore::IsCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    if (m_nCurrentRow == GX_INVALID)
        return FALSE;
    return (nRow == GX_INVALID || nRow == m_nCurrentRow) && (nCol == GX_INVALID || nCol == m_nCurrentCol);
}

// Ends a pending edit, storing or discarding it. TRUE means the cell may be left, which includes
// having nothing modified; FALSE means it must stay current.
BOOL CGXGridCore::TransferCurrentCell(BOOL bSaveAndValidate, UINT)
{
    CGXControl* control = GetCurrentCellControl();
    if (control == nullptr || !control->GetModify())
        return TRUE;
    // Copied first, so the hooks name the edited cell even if a call on the control changes the
    // current one.
    ROWCOL row = m_nCurrentRow, col = m_nCurrentCol;
    if (!bSaveAndValidate) {
        control->Reset();
        OnCanceledEditing(row, col);
        return TRUE;
    }
    // A value that fails validation stays in the control, still modified.
    if (!control->OnValidate())
        return FALSE;
    if (!control->Store()) {
        // The cell refuses any value (it became read-only meanwhile): the edit is dropped
        // rather than keeping the user in a cell that can never be left.
        control->Reset();
        OnCanceledEditing(row, col);
        return TRUE;
    }
    // The value is already stored here; a FALSE from the hook still tells the caller not to leave.
    return OnEndEditing(row, col);
}

BOOL CGXGridCore::SetCurrentCell(ROWCOL nRow, ROWCOL nCol, UINT flags) { return SetCurrentCellImp(nRow, nCol, flags); }

// Moves the current cell, or returns FALSE without moving it if the target lies outside the grid,
// the edit can't be ended or a hook refuses.
BOOL CGXGridCore::SetCurrentCellImp(ROWCOL nRow, ROWCOL nCol, UINT flags)
{
    if (nRow > GetRowCount() || nCol > GetColCount())
        return FALSE;
    CGXRange covered;
    // A covered cell stands for its whole range, so the top left cell becomes current. With rows 4
    // to 6 covered, asking for row 5 gives row 4.
    if (GetCoveredCellsRowCol(nRow, nCol, covered) != nullptr) {
        nRow = covered.top;
        nCol = covered.left;
    }
    // Staying on the same cell succeeds at once: the edit goes on and no hook is called.
    if (IsCurrentCell(nRow, nCol))
        return TRUE;
    ROWCOL oldRow = m_nCurrentRow, oldCol = m_nCurrentCol;
    if (oldRow != GX_INVALID) {
        if (!TransferCurrentCell(TRUE))
            return FALSE;
        if (!OnLeftCell(oldRow, oldCol, nRow, nCol))
            return FALSE;
    }
    // Asked even when there was no current cell, in which case oldRow is GX_INVALID. By now an
    // edit of the old cell has already been stored or dropped.
    if (!CanSelectCurrentCell(TRUE, nRow, nCol, oldRow, oldCol))
        return FALSE;
    // Has to come before the position changes, because GetCurrentCellControl finds the old control
    // through it.
    if (CGXControl* old = GetCurrentCellControl()) {
        old->HideEditor();
        old->SetActive(FALSE);
    }
    m_nCurrentRow = nRow;
    m_nCurrentCol = nCol;
    OnInitCurrentCell(nRow, nCol);
    if (m_pGridWnd != nullptr) {
        // Scrolling with GX_INVALIDATE leaves the painting for later, so the scroll and the moved
        // frame can appear together.
        if (flags & GX_SCROLLINVIEW)
            ScrollCellInView(nRow, nCol, GX_INVALIDATE);
        // The frame and the marked headers move with the cell.
        Redraw(GX_INVALIDATE);
    }
    OnMovedCurrentCell(nRow, nCol);
    return TRUE;
}

void CGXGridCore::ResetCurrentCell(BOOL bStoreIfModified)
{
    if (m_nCurrentRow == GX_INVALID)
        return;
    // The result isn't looked at: unlike a move, a reset gives up the current cell even if
    // validation refuses. Nothing is redrawn here.
    TransferCurrentCell(bStoreIfModified);
    if (CGXControl* control = GetCurrentCellControl()) {
        control->HideEditor();
        control->SetActive(FALSE);
    }
    m_nCurrentRow = m_nCurrentCol = GX_INVALID;
}

void CGXGridCore::OnInitCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    if (CGXControl* control = GetControl(nRow, nCol))
        control->Init(nRow, nCol);
}

// Finds the target by counting rows or columns that aren't hidden, within the area past the
// headers. A step that meets the edge stays at the last line reached; if that is the current cell,
// SetCurrentCell returns TRUE without moving.
BOOL CGXGridCore::MoveCurrentCell(int direction, UINT nCell, BOOL)
{
    ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    ROWCOL firstRow = GetHeaderRows() + 1, firstCol = GetHeaderCols() + 1;
    if (nRows < firstRow || nCols < firstCol)
        return FALSE;
    // Starting point when no cell is current.
    ROWCOL row = firstRow, col = firstCol;
    ROWCOL bottom = row, right = col;
    if (GetCurrentCell(row, col)) {
        CGXRange covered;
        bottom = row;
        right = col;
        // Down and right start from the far edge of a covering range. With rows 4 to 6 covered,
        // one step down gives 7; counted from 4 it would give 5, which SetCurrentCellImp turns
        // back into 4.
        if (GetCoveredCellsRowCol(row, col, covered) != nullptr) {
            bottom = covered.bottom;
            right = covered.right;
        }
    }
    // Hidden rows aren't counted: with row 6 hidden, two steps down from 5 end at 8. If no further
    // row shows, the last one reached is returned.
    auto stepRows = [&](ROWCOL from, int step, UINT count) {
        ROWCOL at = from;
        for (UINT i = 0; i < count; ++i) {
            ROWCOL next = at;
            do {
                next = step > 0 ? next + 1 : next - 1;
            } while (next >= firstRow && next <= nRows && IsRowHidden(next));
            if (next < firstRow || next > nRows)
                break;
            at = next;
        }
        return at;
    };
    auto stepCols = [&](ROWCOL from, int step, UINT count) {
        ROWCOL at = from;
        for (UINT i = 0; i < count; ++i) {
            ROWCOL next = at;
            do {
                next = step > 0 ? next + 1 : next - 1;
            } while (next >= firstCol && next <= nCols && IsColHidden(next));
            if (next < firstCol || next > nCols)
                break;
            at = next;
        }
        return at;
    };
    switch (direction) {
    case GX_UP:
    case GX_PGUP:
        row = stepRows(row, -1, nCell);
        break;
    case GX_DOWN:
    case GX_PGDOWN:
        row = stepRows(bottom, 1, nCell);
        break;
    case GX_LEFT:
        col = stepCols(col, -1, nCell);
        break;
    case GX_RIGHT:
        col = stepCols(right, 1, nCell);
        break;
    case GX_TOP:
        // Starts one row before the first, so that the first row itself is tested and skipped if
        // hidden; GX_BOTTOM does the same from one past the last.
        row = stepRows(firstRow - 1, 1, 1);
        break;
    case GX_BOTTOM:
        row = stepRows(nRows + 1, -1, 1);
        break;
    case GX_MOSTLEFT:
        col = stepCols(firstCol - 1, 1, 1);
        break;
    case GX_MOSTRIGHT:
        col = stepCols(nCols + 1, -1, 1);
        break;
    default:
        return FALSE;
    }
    // Catches GX_TOP and its like when every line is hidden: the helper then returns its start,
    // which lies outside the range.
    if (row < firstRow || row > nRows || col < firstCol || col > nCols)
        return FALSE;
    return SetCurrentCell(row, col);
}

BOOL CGXGridCore::MoveCurrentCellEx(int direction, UINT nCell)
{
    return m_pUserSelectRangeImp->MoveCurrentCellEx(this, direction, nCell);
}

BOOL CGXGridCore::MoveCurrentCellExImp(int direction, UINT nCell) { return MoveCurrentCell(direction, nCell, TRUE); }

// FALSE keeps the old cell current, although its edit has been transferred by then.
BOOL CGXGridCore::OnLeftCell(ROWCOL, ROWCOL, ROWCOL, ROWCOL) { return TRUE; }

// Called last in a move, when the new position is stored and its control initialised.
void CGXGridCore::OnMovedCurrentCell(ROWCOL, ROWCOL) {}

BOOL CGXGridCore::CanSelectCurrentCell(BOOL, ROWCOL, ROWCOL, ROWCOL, ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnValidateCell(ROWCOL, ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnStartEditing(ROWCOL, ROWCOL) { return TRUE; }

// Called after the control has stored the value; FALSE holds the user in the cell.
BOOL CGXGridCore::OnEndEditing(ROWCOL, ROWCOL) { return TRUE; }

void CGXGridCore::OnModifyCell(ROWCOL, ROWCOL) {}

// Called after the control was reset, both when an edit is discarded and when the cell refused to
// store it.
void CGXGridCore::OnCanceledEditing(ROWCOL, ROWCOL) {}

// A control, where there is one, decides how the text becomes a value; the read-only test here
// covers just the cells without one.
BOOL CGXGridCore::SetControlTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags,
                                       const CGXStyle* pOldStyle)
{
    if (CGXControl* control = GetControl(nRow, nCol))
        return control->SetControlText(nRow, nCol, str, nFlags, pOldStyle);
    // A cell without a control takes the text as its value, unless it is read-only.
    if (IsReadOnly() || LookupStyleRowCol(nRow, nCol).GetReadOnly())
        return FALSE;
    return SetValueRange(CGXRange(nRow, nCol), str, gxOverride, 0, nFlags);
}

CString CGXGridCore::GetControlTextRowCol(ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    ComposeStyleRowCol(nRow, nCol, &style);
    // Preset with the plain value, which is the result if there is no control to format it.
    CString text = style.GetValue();
    if (CGXControl* control = GetControl(nRow, nCol))
        control->GetControlText(text, nRow, nCol, style.GetValue(), style);
    return text;
}
