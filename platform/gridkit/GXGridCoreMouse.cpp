// Mouse and keys of a grid window: clicks on cells and headers, selecting by dragging,
// tracking column widths and row heights, moving the current cell with the keys and
// starting edits by typing.
#include "GXGridCore.h"

#include "GXControl.h"
#include "GXUserSelectRangeImp.h"
#include "afxwin.h"
#include "window/WindowRecord.h"

#include <algorithm>

namespace {

// The high bit of GetKeyState tells that the key is down; the low bit is only the toggle state,
// hence the mask.
bool ShiftDown() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }

bool ControlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

// --- Left button ------------------------------------------------------------------------

BOOL CGXGridCore::DoLButtonDown(UINT flags, CPoint point)
{
    if (m_pGridWnd == nullptr)
        return FALSE;
    if (CWnd::GetFocus() != m_pGridWnd)
        m_pGridWnd->SetFocus();
    ROWCOL row = 0, col = 0;
    int hit = HitTest(point, &row, &col);
    CGXGridParam* param = Param();

    // Sizing by the header edges.
    if (hit == GX_VERTLINE && (param->GetTrackColWidth() & (GX_TRACK_INDIVIDUAL | GX_TRACK_ALL)) &&
        OnTrackColWidth(col) && OnStartTracking(row, col, GX_TRACKWIDTH)) {
        // The hooks are asked last, once the parameters allow tracking. The capture keeps mouse
        // moves coming when the pointer leaves the window, and DoMouseMove works from the line,
        // start position and size stored here.
        m_mouseMode = MouseMode::tracking;
        m_nTrackingMode = GX_TRACKWIDTH;
        m_nTrackLine = col;
        m_nTrackStart = point.x;
        m_nTrackSize = GetColWidth(col);
        m_pGridWnd->SetCapture();
        return TRUE;
    }
    if (hit == GX_HORZLINE && (param->GetTrackRowHeight() & (GX_TRACK_INDIVIDUAL | GX_TRACK_ALL)) &&
        OnTrackRowHeight(row) && OnStartTracking(row, col, GX_TRACKHEIGHT)) {
        m_mouseMode = MouseMode::tracking;
        m_nTrackingMode = GX_TRACKHEIGHT;
        m_nTrackLine = row;
        m_nTrackStart = point.y;
        m_nTrackSize = GetRowHeight(row);
        m_pGridWnd->SetCapture();
        return TRUE;
    }
    // An edge that may not be sized, by the parameters or by a hook, counts as a press on the
    // header it belongs to.
    if (hit == GX_VERTLINE || hit == GX_HORZLINE)
        hit = GX_HEADERHIT;
    if (hit == GX_NOHIT)
        return FALSE;
    CGXRange covered;
    // A press anywhere in a covered range is taken as a press on its top left cell, so everything
    // below deals with that one cell.
    if (GetCoveredCellsRowCol(row, col, covered) != nullptr) {
        row = covered.top;
        col = covered.left;
    }
    // DoLButtonUp compares the cell under the release with this one to tell a click from a drag.
    // The hit cell, mode and capture are set before the hook runs, so a hook that returns TRUE
    // still gets its GX_HITEND.
    m_nHitRow = row;
    m_nHitCol = col;
    m_mouseMode = MouseMode::pressed;
    m_pGridWnd->SetCapture();
    if (OnLButtonHitRowCol(row, col, row, col, point, flags, GX_HITSTART))
        return TRUE;

    // Dragging is tried first: selecting at once would replace the very block of rows the user
    // wants to move. If the press turns out to be a plain click, DropDraggedRows does the
    // selecting at release.
    if (hit == GX_HEADERHIT) {
        if (!StartRowsDrag(row, col, flags, point))
            SelectHeaderLines(row, col, flags, point);
        return TRUE;
    }

    // Must be read before SetCurrentCell, which makes the cell current. DoLButtonUp uses it to
    // open an edit on the second click rather than on the one that merely moved the current cell.
    m_bWasCurrent = IsCurrentCell(row, col);
    if (!m_bWasCurrent && !SetCurrentCell(row, col))
        return TRUE;  // the old cell's edit did not validate: it stays current
    if (!param->IsSpecialMode(GX_MODELBOX_NONE)) {
        // List-box grids select whole rows.
        bool extend = param->IsSpecialMode(GX_MODELBOX_MS) ||
                      (param->IsSpecialMode(GX_MODELBOX_ES) && (flags & MK_CONTROL));
        if (!extend)
            SetSelection(nullptr);
        SelectRange(CGXRange().SetRows(row, row), TRUE, TRUE);
        return TRUE;
    }
    CGXControl* control = GetControl(row, col);
    // The cell's control has the first claim on the press. In control mode DoLButtonUp hands it
    // the release too and does not start an edit itself.
    if (control != nullptr && control->LButtonDown(flags, point, GX_HITSTART)) {
        m_mouseMode = MouseMode::control;
        return TRUE;
    }
    if (param->IsEnableSelection(GX_SELCELL) && OnStartSelection(row, col, flags, point)) {
        // Older ranges survive only when Ctrl is held and the grid allows several ranges.
        if (!(flags & MK_CONTROL) || !param->IsEnableSelection(GX_SELMULTIPLE))
            SetSelection(nullptr);
        m_mouseMode = MouseMode::selecting;
        m_nSelectKind = 0;
        m_nAnchorRow = row;
        m_nAnchorCol = col;
        // Null means that this drag has no range in the list yet. ExtendSelectionTo adds one when
        // the mouse reaches another cell, so that a plain click selects nothing.
        m_posDragRange = nullptr;
        if ((flags & MK_SHIFT) && param->IsEnableSelection(GX_SELSHIFT))
            ExtendSelectionTo(row, col);
    }
    return TRUE;
}

void CGXGridCore::SelectHeaderLines(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
{
    CGXGridParam* param = Param();
    bool colHeader = row <= GetHeaderRows();
    bool rowHeader = col <= GetHeaderCols();
    CGXRange range;
    // Kept in m_nSelectKind, which tells ExtendSelectionTo what a drag grows: 0 cells, 1 whole
    // rows, 2 whole columns, 3 the whole table.
    int kind;
    if (colHeader && rowHeader) {
        if (!param->IsEnableSelection(GX_SELTABLE))
            return;
        range.SetTable();
        kind = 3;
    } else if (colHeader) {
        if (!param->IsEnableSelection(GX_SELCOL))
            return;
        range.SetCols(col, col);
        kind = 2;
    } else {
        if (!param->IsEnableSelection(GX_SELROW))
            return;
        range.SetRows(row, row);
        kind = 1;
    }
    if (!OnStartSelection(row, col, flags, point))
        return;
    if (!(flags & MK_CONTROL) || !param->IsEnableSelection(GX_SELMULTIPLE))
        SetSelection(nullptr);
    SelectRange(range, TRUE, TRUE);
    m_mouseMode = MouseMode::selecting;
    m_nSelectKind = kind;
    m_nAnchorRow = row;
    m_nAnchorCol = col;
    // SelectRangeImp adds new ranges at the tail, so this is the range just selected. A drag from
    // here changes that range in place instead of adding more.
    m_posDragRange = Param()->GetRangeList()->GetTailPosition();
}

// Returns false whenever the press is not the start of a row move, and the caller then selects the
// header's lines. Only a press without Shift or Ctrl on a row header of an already selected block
// qualifies.
bool CGXGridCore::StartRowsDrag(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
{
    if (row <= GetHeaderRows() || col > GetHeaderCols() || (flags & (MK_SHIFT | MK_CONTROL)) ||
        !Param()->IsEnableMoveRows() || IsReadOnly())
        return false;
    // The whole selected rows around the press, as one block.
    CGXRangeList* selection = Param()->GetRangeList();
    // The search does not stop at the first match, so where several whole-row ranges hold the row,
    // the last one in the list is the block.
    const CGXRange* block = nullptr;
    for (POSITION pos = selection->GetHeadPosition(); pos != nullptr;) {
        const CGXRange* range = selection->GetNext(pos);
        if (range->IsRows() && range->top <= row && row <= range->bottom)
            block = range;
    }
    if (block == nullptr || !OnSelDragStart(row, col) || !OnStartSelection(row, col, flags, point))
        return false;
    // The row numbers are copied, so the drop does not depend on the range object still being in
    // the selection. The end is cut to the last existing row.
    m_nDragFirstRow = block->top;
    m_nDragLastRow = std::min(block->bottom, GetRowCount());
    m_mouseMode = MouseMode::movingRows;
    return true;
}

void CGXGridCore::DropDraggedRows(CPoint point)
{
    const ROWCOL rows = GetRowCount();
    CRect client = GetGridRect();
    // Only x is pulled into the window: a release beside the grid still finds its row, while y
    // must stay as it is to tell a drop above or below the rows.
    CPoint inside(std::clamp<LONG>(point.x, 0, std::max<LONG>(client.right - 1, 0)), point.y);
    ROWCOL target = 0, col = 0;
    if (point.y < 0)
        target = GetTopRow();
    else if (HitTest(inside, &target, &col) == GX_NOHIT)
        target = rows;  // below the last row: to the end
    // Header rows are no place for a drop; the first row below them is the highest target.
    target = std::clamp<ROWCOL>(target, GetHeaderRows() + 1, rows);
    const ROWCOL first = m_nDragFirstRow, last = m_nDragLastRow;
    // A drop within the block itself moves nothing: it was a click, which selects the row
    // alone. Upwards the block starts at the target row, downwards it ends there.
    if (target >= first && target <= last) {
        SelectHeaderLines(m_nHitRow, m_nHitCol, 0, point);
        // DoLButtonUp has ended the mouse mode already, but SelectHeaderLines can set it to
        // selecting again. With the button up, the next mouse move would then extend the
        // selection, so the mode is ended once more.
        EndMouseMode();
        return;
    }
    // For a block of rows 3 to 5, a drop on row 8 gives 8 - (5 - 3) = 6, so the block ends up in
    // rows 6 to 8. A drop on row 2 gives 2, and the block takes rows 2 to 4.
    const ROWCOL dest = target < first ? target : target - (last - first);
    OnSelDragRowsDrop(first, last, dest);
}

// Makes the dragged range span from the anchor to the given cell, in either direction. Mouse drags
// and Shift with the movement keys both come here, and both rely on the anchor, m_nSelectKind and
// m_posDragRange being set beforehand.
void CGXGridCore::ExtendSelectionTo(ROWCOL row, ROWCOL col)
{
    CGXRangeList* selection = Param()->GetRangeList();
    ROWCOL anchorRow = m_nAnchorRow, anchorCol = m_nAnchorCol;
    ROWCOL top = std::min(anchorRow, row), bottom = std::max(anchorRow, row);
    ROWCOL left = std::min(anchorCol, col), right = std::max(anchorCol, col);
    CGXRange range;
    switch (m_nSelectKind) {
    case 1:
        // A drag into the headers stops at the first row below them: with GetHeaderRows() 0, going
        // from anchor row 5 to row 0 selects rows 1 to 5.
        range.SetRows(std::max<ROWCOL>(top, GetHeaderRows() + 1), bottom);
        break;
    case 2:
        range.SetCols(std::max<ROWCOL>(left, GetHeaderCols() + 1), right);
        break;
    case 3:
        // The whole table is selected already and cannot grow.
        return;
    default:
        range.SetCells(std::max<ROWCOL>(top, GetHeaderRows() + 1), std::max<ROWCOL>(left, GetHeaderCols() + 1),
                       bottom, right);
        break;
    }
    if (m_posDragRange == nullptr) {
        if (m_nSelectKind == 0 && row == anchorRow && col == anchorCol)
            return;  // a click on one cell selects nothing but makes it current
        SelectRange(range, TRUE, TRUE);
        m_posDragRange = selection->GetTailPosition();
        return;
    }
    // The range in the list is rewritten rather than joined by another, which lets the selection
    // shrink when the mouse comes back towards the anchor.
    CGXRange* dragged = selection->GetAt(m_posDragRange);
    // Many mouse moves stay within one cell; they cause neither a notification nor a redraw.
    if (dragged->top == range.top && dragged->left == range.left && dragged->bottom == range.bottom &&
        dragged->right == range.right)
        return;
    // The old extent is needed after the range is overwritten: cells that left the selection must
    // be redrawn as well as those that joined it.
    CGXRange old = *dragged;
    *dragged = range;
    OnChangedSelection(dragged, TRUE, FALSE);
    RedrawRowCol(old, GX_INVALIDATE);
    RedrawRowCol(range, GX_INVALIDATE);
}

BOOL CGXGridCore::DoMouseMove(UINT flags, CPoint point)
{
    switch (m_mouseMode) {
    case MouseMode::tracking: {
        int delta = (m_nTrackingMode == GX_TRACKWIDTH ? point.x : point.y) - m_nTrackStart;
        // Pixels are turned into unzoomed size: at a zoom of 200, a move of 10 pixels changes the
        // size by 5. The lower limits of 1 keep the line from vanishing and the division from
        // having a zero divisor.
        int size = std::max(1, m_nTrackSize + delta * 100 / std::max(m_nZoom, 1));
        // The drag goes on from here: the size reached is kept for the end of the drag.
        m_nTrackSize = size;
        m_nTrackStart += delta;
        if (m_nTrackingMode == GX_TRACKWIDTH)
            SetColWidth(m_nTrackLine, m_nTrackLine, size, nullptr, GX_INVALIDATE);
        else
            SetRowHeight(m_nTrackLine, m_nTrackLine, size, nullptr, GX_INVALIDATE);
        return TRUE;
    }
    case MouseMode::selecting: {
        CRect client = GetGridRect();
        // Beyond the window's edges the grid scrolls towards the mouse.
        if (point.y >= client.bottom && GetLastVisibleRow() < GetRowCount())
            SetTopRow(GetTopRow() + 1, GX_INVALIDATE);
        else if (point.y < 0 && GetTopRow() > GetFrozenRows() + 1)
            SetTopRow(GetTopRow() - 1, GX_INVALIDATE);
        if (point.x >= client.right && GetLastVisibleCol() < GetColCount())
            SetLeftCol(GetLeftCol() + 1, GX_INVALIDATE);
        else if (point.x < 0 && GetLeftCol() > GetFrozenCols() + 1)
            SetLeftCol(GetLeftCol() - 1, GX_INVALIDATE);
        // The point is brought back to the window's edge, so that the hit test finds the cell
        // there, including one just scrolled in.
        CPoint inside(std::clamp<LONG>(point.x, 0, std::max<LONG>(client.right - 1, 0)),
                      std::clamp<LONG>(point.y, 0, std::max<LONG>(client.bottom - 1, 0)));
        ROWCOL row = 0, col = 0;
        if (HitTest(inside, &row, &col) == GX_NOHIT)
            return TRUE;
        if (Param()->IsEnableSelection(GX_SELMULTIPLE | GX_SELCELL | GX_SELROW | GX_SELCOL))
            ExtendSelectionTo(row, col);
        return TRUE;
    }
    case MouseMode::control:
    case MouseMode::pressed:
    case MouseMode::movingRows:
        return TRUE;
    case MouseMode::none:
        break;
    }
    (void)flags;
    // Tips are looked up only while no button action is going on, as the other modes have returned
    // by now.
    if (m_bToolTips)
        UpdateToolTip(point);
    return FALSE;
}

void CGXGridCore::UpdateToolTip(CPoint point)
{
    ROWCOL row = 0, col = 0;
    CString tip;
    if (HitTest(point, &row, &col) != GX_NOHIT) {
        CGXRange covered;
        if (GetCoveredCellsRowCol(row, col, covered) != nullptr) {
            row = covered.top;
            col = covered.left;
        }
        // Where the pointer hits no cell, tip stays empty, which takes the last cell's tip away.
        tip = LookupStyleRowCol(row, col).GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT).GetValue();
    }
    // The widget is touched only when the text changes, not on every mouse move.
    if (tip == m_strToolTip)
        return;
    m_strToolTip = tip;
    if (QWidget* widget = AfxGetClientWidget(m_pGridWnd->m_hWnd))
        widget->setToolTip(QString::fromUtf8(static_cast<LPCTSTR>(tip)));
}

BOOL CGXGridCore::DoLButtonUp(UINT flags, CPoint point)
{
    // EndMouseMode resets the mode, so it is saved first. Ending it before anything else means
    // that the hooks and controls called below run with the grid's capture released.
    MouseMode mode = m_mouseMode;
    EndMouseMode();
    if (mode == MouseMode::none)
        return FALSE;
    if (mode == MouseMode::tracking) {
        // The size the drag reached, which a grid that computes its sizes may not show.
        CSize size(m_nTrackingMode == GX_TRACKWIDTH ? m_nTrackSize : 0,
                   m_nTrackingMode == GX_TRACKHEIGHT ? m_nTrackSize : 0);
        // The direction that was not tracked is reported as 0, both in the line number and in the
        // size. For column 4 dragged to 80 the hook gets row 0, column 4 and the size 80 by 0.
        ROWCOL row = m_nTrackingMode == GX_TRACKHEIGHT ? m_nTrackLine : 0;
        ROWCOL col = m_nTrackingMode == GX_TRACKWIDTH ? m_nTrackLine : 0;
        OnEndTracking(row, col, m_nTrackingMode, size);
        Redraw(GX_INVALIDATE);
        return TRUE;
    }
    if (mode == MouseMode::movingRows) {
        DropDraggedRows(point);
        return TRUE;
    }
    ROWCOL row = 0, col = 0;
    HitTest(point, &row, &col);
    CGXRange covered;
    if (GetCoveredCellsRowCol(row, col, covered) != nullptr) {
        row = covered.top;
        col = covered.left;
    }
    bool sameCell = row == m_nHitRow && col == m_nHitCol;
    OnLButtonHitRowCol(m_nHitRow, m_nHitCol, row, col, point, flags, GX_HITEND);
    if (mode == MouseMode::control) {
        // The release goes to the control that took the press, even if the mouse is over another
        // cell by now.
        if (CGXControl* control = GetControl(m_nHitRow, m_nHitCol))
            control->LButtonUp(flags, point, GX_HITEND);
    }
    // Press and release on different cells are a drag, not a click.
    if (!sameCell)
        return TRUE;
    if (m_pUserSelectRangeImp->OnLButtonClickedRowCol(this, row, col, flags, point))
        return TRUE;
    // A second click on the current cell (or the activation flags' first one) edits it.
    UINT activate = Param()->GetActivateCellFlags();
    if (mode != MouseMode::control && !IsHeaderCell(row, col) && IsCurrentCell(row, col) &&
        (m_bWasCurrent || (activate & (GX_CAFOCUS_CLICKONCELL | GX_CAFOCUS_CLICKINTEXT))))
        StartEditing();
    return TRUE;
}

void CGXGridCore::EndMouseMode()
{
    // Only a capture held by the grid itself is released; one that another window has taken since
    // is left alone.
    if (m_mouseMode != MouseMode::none && CWnd::GetCapture() == m_pGridWnd)
        ::ReleaseCapture();
    m_mouseMode = MouseMode::none;
}

BOOL CGXGridCore::DoLButtonDblClk(UINT flags, CPoint point)
{
    ROWCOL row = 0, col = 0;
    int hit = HitTest(point, &row, &col);
    if (hit == GX_NOHIT)
        return FALSE;
    CGXRange covered;
    if (GetCoveredCellsRowCol(row, col, covered) != nullptr) {
        row = covered.top;
        col = covered.left;
    }
    // The hook comes first, then the cell's control, then editing. Headers get no further than the
    // hook.
    if (m_pUserSelectRangeImp->OnLButtonDblClkRowCol(this, row, col, flags, point))
        return TRUE;
    if (hit == GX_CELLHIT) {
        if (CGXControl* control = GetControl(row, col); control && control->LButtonDblClk(flags, point))
            return TRUE;
        if (IsCurrentCell(row, col))
            StartEditing();
    }
    return TRUE;
}

BOOL CGXGridCore::DoRButtonDown(UINT flags, CPoint point)
{
    ROWCOL row = 0, col = 0;
    if (HitTest(point, &row, &col) == GX_NOHIT)
        return FALSE;
    // The cell is reported as hit; unlike the left button, the right one does not step to the top
    // left of a covered range.
    return OnRButtonClickedRowCol(row, col, flags, point);
}

// --- Keys -------------------------------------------------------------------------------

BOOL CGXGridCore::DoKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The hook sees each key before the current cell's control does.
    if (OnGridKeyDown(nChar, nRepCnt, nFlags))
        return TRUE;
    return ProcessKeys(m_pGridWnd, WM_KEYDOWN, nChar, nRepCnt, nFlags);
}

BOOL CGXGridCore::ProcessKeys(CWnd*, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    if (nMessage == WM_CHAR)
        return DoChar(nChar, nRepCnt, flags);
    if (nMessage != WM_KEYDOWN)
        return FALSE;
    // The control comes first, so that an open editor can keep keys such as the arrows for itself.
    if (CGXControl* control = GetCurrentCellControl(); control && control->KeyPressed(WM_KEYDOWN, nChar, nRepCnt, flags))
        return TRUE;
    int direction = -1;
    UINT count = std::max<UINT>(nRepCnt, 1);
    switch (nChar) {
    case VK_UP:
        direction = GX_UP;
        break;
    case VK_DOWN:
        direction = GX_DOWN;
        break;
    case VK_LEFT:
        direction = GX_LEFT;
        break;
    case VK_RIGHT:
        direction = GX_RIGHT;
        break;
    case VK_TAB:
        direction = ShiftDown() ? GX_LEFT : GX_RIGHT;
        break;
    case VK_PRIOR:
        direction = GX_PGUP;
        // The repeat count is replaced by the number of rows in view, the distance of one page.
        count = GetVisibleScrollRows();
        break;
    case VK_NEXT:
        direction = GX_PGDOWN;
        count = GetVisibleScrollRows();
        break;
    case VK_HOME:
        direction = ControlDown() ? GX_TOP : GX_MOSTLEFT;
        break;
    case VK_END:
        direction = ControlDown() ? GX_BOTTOM : GX_MOSTRIGHT;
        break;
    case VK_F2:
        return StartEditing();
    case VK_RETURN:
    case VK_ESCAPE: {
        // Fetched before the transfer, for hiding its editor afterwards. Return passes TRUE to
        // TransferCurrentCell and Escape FALSE; after either, the focus goes back to the grid so
        // that the movement keys work again.
        CGXControl* control = GetCurrentCellControl();
        if (!TransferCurrentCell(nChar == VK_RETURN))
            return TRUE;  // refused: the edit stays open
        if (control != nullptr)
            control->HideEditor();
        if (m_pGridWnd != nullptr)
            m_pGridWnd->SetFocus();
        return TRUE;
    }
    case VK_DELETE: {
        // Works on copies of the ranges, or on the current cell when nothing is selected, so the
        // selection itself is not what ClearCells is given.
        CGXRangeList ranges;
        if (IsReadOnly() || !CopyRangeList(ranges, TRUE))
            return FALSE;
        return ClearCells(ranges, FALSE);
    }
    default:
        return FALSE;
    }
    // The old position must be read before the move below, since it becomes the anchor of a new
    // Shift selection.
    ROWCOL oldRow = 0, oldCol = 0;
    BOOL hadCurrent = GetCurrentCell(oldRow, oldCol);
    bool extend = ShiftDown() && nChar != VK_TAB && Param()->IsEnableSelection(GX_SELSHIFT | GX_SELKEYBOARD) &&
                  Param()->IsSpecialMode(GX_MODELBOX_NONE);
    // The anchor is set only when no range is being extended. From row 3, Shift+Down twice keeps
    // the anchor at 3 and selects rows 3 to 4, then 3 to 5.
    if (extend && hadCurrent && m_mouseMode == MouseMode::none && m_posDragRange == nullptr) {
        m_nAnchorRow = oldRow;
        m_nAnchorCol = oldCol;
        m_nSelectKind = 0;
    }
    // Clearing the selection deletes the range m_posDragRange refers to, so the position has to be
    // dropped with it.
    if (!extend) {
        SetSelection(nullptr);
        m_posDragRange = nullptr;
    }
    // A move that fails, at the grid's edge for example, still counts as a handled key.
    if (!MoveCurrentCellEx(direction, count))
        return TRUE;
    ROWCOL row, col;
    if (GetCurrentCell(row, col)) {
        ScrollCellInView(row, col, GX_INVALIDATE);
        if (extend)
            ExtendSelectionTo(row, col);
        // In list-box modes the selected row follows the current cell.
        if (!Param()->IsSpecialMode(GX_MODELBOX_NONE)) {
            SetSelection(nullptr);
            SelectRange(CGXRange().SetRows(row, row), TRUE, TRUE);
        }
    }
    return TRUE;
}

BOOL CGXGridCore::DoChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Control characters and DEL do not start an edit; Return, Escape and Delete are dealt with as
    // key presses in ProcessKeys.
    if (nChar < 0x20 || nChar == 0x7F)
        return FALSE;
    CGXControl* control = GetCurrentCellControl();
    if (control == nullptr)
        return FALSE;
    if (control->KeyPressed(WM_CHAR, nChar, nRepCnt, nFlags))
        return TRUE;
    // Room for the longest UTF-8 sequence, four bytes, and the closing zero.
    char typed[5] = {};
    // The character as UTF-8 text.
    if (nChar < 0x80) {
        typed[0] = static_cast<char>(nChar);
    } else if (nChar < 0x800) {
        // For 0xE9 the lead byte is 0xC0 | 3 = 0xC3 and the second 0x80 | 0x29 = 0xA9. The longer
        // forms below split off six bits per following byte in the same way.
        typed[0] = static_cast<char>(0xC0 | (nChar >> 6));
        typed[1] = static_cast<char>(0x80 | (nChar & 0x3F));
    } else if (nChar < 0x10000) {
        typed[0] = static_cast<char>(0xE0 | (nChar >> 12));
        typed[1] = static_cast<char>(0x80 | ((nChar >> 6) & 0x3F));
        typed[2] = static_cast<char>(0x80 | (nChar & 0x3F));
    } else {
        typed[0] = static_cast<char>(0xF0 | (nChar >> 18));
        typed[1] = static_cast<char>(0x80 | ((nChar >> 12) & 0x3F));
        typed[2] = static_cast<char>(0x80 | ((nChar >> 6) & 0x3F));
        typed[3] = static_cast<char>(0x80 | (nChar & 0x3F));
    }
    return StartEditing(typed);
}

// Needs a current cell with a control, and neither the grid nor the cell's style may be read-only.
// Typed text is passed on to the editor; the calls for F2 and for clicks give none.
BOOL CGXGridCore::StartEditing(LPCTSTR pszTyped)
{
    ROWCOL row, col;
    if (!GetCurrentCell(row, col))
        return FALSE;
    CGXControl* control = GetControl(row, col);
    if (control == nullptr || IsReadOnly() || LookupStyleRowCol(row, col).GetReadOnly())
        return FALSE;
    // A control that is already active is not initialised again, which could disturb the edit in
    // progress.
    if (!control->IsActive())
        control->Init(row, col);
    // Scrolling comes before ShowEditor, so that the editor opens where the cell finally stands.
    ScrollCellInView(row, col, GX_UPDATENOW);
    return control->ShowEditor(pszTyped);
}

BOOL CGXGridCore::DoCommand(WPARAM wParam, LPARAM lParam)
{
    CGXControl* control = GetCurrentCellControl();
    if (control == nullptr || control->GetWndPtr() == nullptr)
        return FALSE;
    // For a notification from a child window lParam holds that window's handle. Only those from
    // the current cell's control are passed on.
    if (reinterpret_cast<HWND>(lParam) != control->GetWndPtr()->m_hWnd)
        return FALSE;
    return control->OnCommand(wParam, lParam);
}

void CGXGridCore::DoFocusChange(BOOL bFocus)
{
    // Stored before the redraw, so that the current cell is painted for the new focus state.
    m_bHasFocus = bFocus;
    ROWCOL row, col;
    if (GetCurrentCell(row, col))
        RedrawRowCol(CGXRange(row, col), GX_INVALIDATE);
}

// Compares window handles, not CWnd pointers, because two CWnd objects can stand for one window. A
// missing window or handle counts as outside the grid.
BOOL CGXGridCore::IsGridWindowOrChild(CWnd* pWnd) const
{
    if (pWnd == nullptr || m_pGridWnd == nullptr || m_pGridWnd->m_hWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    return pWnd->m_hWnd == m_pGridWnd->m_hWnd || ::IsChild(m_pGridWnd->m_hWnd, pWnd->m_hWnd);
}

void CGXGridCore::DoFocusEntered(CWnd* pOldWnd)
{
    // Focus that comes back from a child, such as a cell's editor, stays within the grid and is no
    // activation. DoFocusLeft applies the same test to the window that gets the focus.
    if (!IsGridWindowOrChild(pOldWnd))
        OnActivateGrid(TRUE);
}

void CGXGridCore::DoFocusLeft(CWnd* pNewWnd)
{
    if (!IsGridWindowOrChild(pNewWnd))
        OnActivateGrid(FALSE);
}

BOOL CGXGridCore::OnActivateGrid(BOOL) { return TRUE; }
