/*
 * Makes a grid behave as a dialog's list: rows count as filled up to the highest one stored, and
 * mouse, keys and selection are held to them. StoreStyleRowCol raises that mark and RemoveRows
 * lowers it; the handlers consult it directly, through IsFilledRow or through the searches for
 * visible rows. OnGridInitialUpdate does the set-up once, with the read-only lock lifted. The
 * parent learns of events through Notify, whose posted messages are handled after the grid's own
 * work. Tab leaves the grid at either end of the filled rows and enters it at the first or last of
 * them.
 */
#include "TessGridWnd.h"

#include "NumericEditControl.h"
#include "GXEditControl.h"
#include "GXResourceIds.h"

#include "GXProperties.h"
#include "GXSelfDeletingGrids.h"
#include "afxwin.h"
#include "resources/Resource.h"
#include "window/WindowRecord.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTessGridWnd, CGXGridWnd)

BEGIN_MESSAGE_MAP(CTessGridWnd, CGXGridWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// The grid's rows: 256, each 20 pixels high with the header.
constexpr ROWCOL kRows = 256;

}  // namespace

CTessGridWnd::CTessGridWnd() = default;

CTessGridWnd::~CTessGridWnd() = default;

LPCTSTR CTessGridWnd::RegisterClass() { return RegisterClass(AfxGetInstanceHandle()); }

LPCTSTR CTessGridWnd::RegisterClass(HINSTANCE hInstance)
{
    return GXRegisterGridClass(TESSGRID_WNDCLASS, hInstance, WndProcHook);
}

void CTessGridWnd::UnregisterClass() { UnregisterClass(AfxGetInstanceHandle()); }

void CTessGridWnd::UnregisterClass(HINSTANCE hInstance) { ::UnregisterClass(TESSGRID_WNDCLASS, hInstance); }

LRESULT CALLBACK CTessGridWnd::WndProcHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GXSelfCreatingGridProc<CTessGridWnd>(hWnd, message, wParam, lParam);
}

int CTessGridWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // -1 makes Windows give up creating the window, so the grid is not initialized in that case.
    if (CGXGridWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    Initialize();
    return 0;
}

// Only a grid found in the self-deleting list is freed here; one that is a member of a dialog must
// survive its window. Nothing may touch the object after the delete.
void CTessGridWnd::PostNcDestroy()
{
    if (GXGetSelfDeletingGrids().Remove(this))
        delete this;
}

void CTessGridWnd::OnGridInitialUpdate()
{
    // Later calls reach only the base class: a second set-up would register the controls again and
    // undo the column widths the dialog has set since.
    if (m_bGridInitialized) {
        CGXGridWnd::OnGridInitialUpdate();
        return;
    }
    m_bGridInitialized = 1;
    EnableIntelliMouse(TRUE);
    CGXGridWnd::OnGridInitialUpdate();
    CGXGridParam* pParam = GetParam();
    // A read-only grid refuses changes to its cells, so the lock is lifted for the set-up and its
    // former state put back at the end.
    BOOL bLock = pParam->IsLockReadOnly();
    pParam->SetLockReadOnly(FALSE);
    SetUpDialogCells();
    // Columns 1 to 4 (and any later ones) are 60 wide until the dialog sizes them.
    SetDefaultColWidth(60);
    SetColWidth(0, 0, 20);
    SetScrollBarMode(SB_BOTH, GX_SCROLLBAR_AUTOMATIC, FALSE);
    if (CGXProperties* pProperties = pParam->GetProperties()) {
        pProperties->SetDisplayHorzLines(FALSE);
        pProperties->SetDisplayVertLines(FALSE);
    }
    pParam->EnableSelection(GX_SELFULL);
    pParam->SetSpecialMode(GX_MODELBOX_SS);
    SetSelection(nullptr);
    pParam->SetLockReadOnly(bLock);
}

void CTessGridWnd::SetUpDialogCells()
{
    SetRowCount(kRows, GX_UPDATENOW);
    SetRowHeight(0, kRows, 20);
    // The dialogs' grids mask their date and code cells and edit their numbers.
    RegisterControl(GX_IDS_CTRL_MASKEDIT, new CGXMaskControl(this, GX_IDS_CTRL_MASKEDIT));
    // Made without a CNumericEditFields, so these grids show their numbers ungrouped.
    RegisterControl(GX_IDS_CTRL_NUMERICEDIT, new CNumericEditControl(this, GX_IDS_CTRL_NUMERICEDIT));
    CGXGridParam* pParam = GetParam();
    if (CGXStylesMap* pStyles = pParam->GetStylesMap()) {
        pStyles->AddUserAttribute(IDS_UA_NUMFORMAT);
        pStyles->AddUserAttribute(IDS_UA_FIELDLENGTH);
        pStyles->AddUserAttribute(IDS_UA_DECIMALS);
    }
    pParam->EnableMoveCols(FALSE);
    ChangeStandardStyle(CGXStyle().SetInterior(RGB(255, 255, 255)), gxOverride, GX_UPDATENOW);
}

void CTessGridWnd::SetColCaption(CStringArray& captions)
{
    // Column 0 holds the row headers, so caption 0 goes to column 1.
    for (INT_PTR i = 0; i < captions.GetSize(); ++i)
        SetValueRange(CGXRange(0, static_cast<ROWCOL>(i + 1)), captions[i]);
}

// The grid only keeps the pointer. Nothing here frees it when the row is removed or the grid goes,
// so what it points to stays the caller's to delete.
BOOL CTessGridWnd::SetItemDataPtr(ROWCOL nRow, void* pData)
{
    return SetStyleRange(CGXRange().SetRows(nRow), CGXStyle().SetItemDataPtr(pData));
}

// Null when the composed style carries no pointer; a caller cannot tell that from a stored null.
void* CTessGridWnd::GetItemDataPtr(ROWCOL nRow)
{
    CGXStyle style;
    ComposeStyleRowCol(nRow, 0, &style, FALSE);
    return style.GetIncludeItemDataPtr() ? style.GetItemDataPtr() : nullptr;
}

// A style stored here moves the filled-row mark whatever it holds: writing to row 5 of an empty
// grid makes five filled rows, even if 1 to 4 are blank. The mark never falls here.
BOOL CTessGridWnd::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    if (nRow != GX_INVALID)
        m_nMaxRow = std::max<unsigned long>(m_nMaxRow, nRow);
    return CGXGridWnd::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
}

// With 10 filled rows, removing 3 to 5 leaves 10 + 3 - 5 - 1 = 7. Removing 8 to 20 also leaves 7,
// because the upper end is cut to the mark, and removing from row 11 on changes nothing. nFromRow
// must be at least 1 and not above nToRow, or the unsigned sum goes wrong.
BOOL CTessGridWnd::RemoveRows(ROWCOL nFromRow, ROWCOL nToRow, UINT flags)
{
    // Only the removed rows that were filled leave the count.
    if (m_nMaxRow >= nFromRow)
        m_nMaxRow = m_nMaxRow + nFromRow - std::min<unsigned long>(m_nMaxRow, nToRow) - 1;
    return CGXGridWnd::RemoveRows(nFromRow, nToRow, flags);
}

int CTessGridWnd::GetColWidth(ROWCOL nCol)
{
    int width = CGXGridWnd::GetColWidth(nCol);
    // A hidden last column (width 0) stays hidden, and the row header column is never stretched.
    if (nCol == 0 || nCol != GetColCount() || width == 0)
        return width;
    // The last column takes the rest of the client area.
    CRect rect = GetGridRect();
    int before = 0;
    for (ROWCOL col = 0; col < nCol; ++col)
        before += CGXGridWnd::GetColWidth(col);
    // In a grid 400 wide with a header column of 20 and four columns of 60, before is 200 and the
    // last column gets 400 - 200 - 1 = 199. Where less room is left than its own 60, it keeps the
    // 60.
    return std::max<int>(width, static_cast<int>(rect.right - rect.left) - before - 1);
}

// Posted, not sent: the parent handles the message after the current event, when the row may
// already have changed or gone. Without a parent the message is dropped.
void CTessGridWnd::Notify(UINT message, ROWCOL nRow, ROWCOL nCol) const
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->PostMessage(message, static_cast<WPARAM>(nRow), static_cast<LPARAM>(nCol));
}

// Accepts the entry whatever it is. The parent hears of it afterwards and cannot refuse it through
// this message.
BOOL CTessGridWnd::OnValidateCell(ROWCOL nRow, ROWCOL nCol)
{
    Notify(WM_DLGGRID_VALIDATE, nRow, nCol);
    return TRUE;
}

BOOL CTessGridWnd::OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point)
{
    // Row 0 always counts as filled, so the header passes this test even in an empty list.
    if (!IsFilledRow(nRow))
        return FALSE;
    if (!CGXGridWnd::OnStartSelection(nRow, nCol, flags, point))
        return FALSE;
    Notify(WM_DLGGRID_SELSTART, nRow, nCol);
    return TRUE;
}

// TRUE marks a press below the filled rows as handled, so the base class does not see it. The
// other phases of a hit are passed on unfiltered.
BOOL CTessGridWnd::OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point,
                                      UINT flags, WORD nHitState)
{
    // A list grid selects rows as the mouse goes down: not the rows past the filled ones.
    if ((nHitState & GX_HITSTART) && !IsFilledRow(nHitRow))
        return TRUE;
    return CGXGridWnd::OnLButtonHitRowCol(nHitRow, nHitCol, nDragRow, nDragCol, point, flags, nHitState);
}

void CTessGridWnd::OnInitCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridWnd::OnInitCurrentCell(nRow, nCol);
    // Row 0 is left out here but not in OnLButtonClickedRowCol, so a click on a header is still
    // reported. Both post the same message, so the parent has to bear getting it twice for one
    // click.
    if (nRow >= 1 && IsFilledRow(nRow))
        Notify(WM_DLGGRID_SELCHANGE, nRow, nCol);
}

BOOL CTessGridWnd::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    BOOL bHandled = CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
    if (IsFilledRow(nRow))
        Notify(WM_DLGGRID_SELCHANGE, nRow, nCol);
    return bHandled;
}

BOOL CTessGridWnd::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint)
{
    if (!IsFilledRow(nRow) || nCol == 0)
        return FALSE;
    CGXGridParam* pParam = GetParam();
    // A header sorts only when the grid can sort and is set to do so on a double click; otherwise
    // the double click is posted like one on a cell, with row 0.
    if (nRow == 0 && IsGridSortImplemented() && pParam && pParam->GetSortRowsOnDblClk()) {
        // Sort the rows that have a value in the column; the empty ones below stay where they are.
        ROWCOL nLast = 0;
        // Goes through all rows because the last value found sets the end of the sort; blank cells
        // above it are sorted along with the rest.
        for (ROWCOL row = 1; row <= GetRowCount(); ++row)
            if (!GetValueRowCol(row, nCol).IsEmpty())
                nLast = row;
        // Sorting rewrites cells, which the read-only lock would refuse. The former state returns
        // once the current cell has moved to the header.
        BOOL bLock = LockReadOnly(FALSE);
        if (nLast > 1)
            SortRows(1, nLast, nCol);
        SetSelection(nullptr);
        SetCurrentCell(0, nCol);
        LockReadOnly(bLock);
        return TRUE;
    }
    Notify(WM_DLGGRID_DBLCLK, nRow, nCol);
    return TRUE;
}

void CTessGridWnd::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridWnd::OnClickedButtonRowCol(nRow, nCol);
    if (IsFilledRow(nRow))
        Notify(WM_DLGGRID_BUTTON, nRow, nCol);
}

// Does nothing, so the base class's own reaction to a changed cell does not run.
void CTessGridWnd::OnModifyCell(ROWCOL, ROWCOL) {}

BOOL CTessGridWnd::HandsFocusOn()
{
    CGXGridParam* pParam = GetParam();
    return pParam && !pParam->IsSpecialMode(GX_MODELBOX_ES) && pParam->GetActivateCellFlags() == GX_CAFOCUS_SETCURRENT;
}

ROWCOL CTessGridWnd::FirstVisibleRow()
{
    for (ROWCOL row = 1; row <= std::min<ROWCOL>(m_nMaxRow, GetRowCount()); ++row)
        if (!IsRowHidden(row))
            return row;
    return 0;
}

ROWCOL CTessGridWnd::LastVisibleRow()
{
    // ROWCOL is unsigned; testing row >= 1 ends the loop at 0, before it could wrap round.
    for (ROWCOL row = std::min<ROWCOL>(m_nMaxRow, GetRowCount()); row >= 1; --row)
        if (!IsRowHidden(row))
            return row;
    return 0;
}

void CTessGridWnd::NextDialogControl(BOOL bPrevious)
{
    // lParam 0 makes wParam a direction and not a window handle. Posting lets the focus move once
    // the current key or focus message is finished.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_NEXTDLGCTL, bPrevious ? 1 : 0, 0);
}

// With four columns, Tab goes from (2, 4) to (3, 1) and Shift+Tab from (3, 1) back to (2, 4).
// FALSE, with nothing moved, when there is no current cell or when Tab finds no visible filled row
// further down.
BOOL CTessGridWnd::TabMove(BOOL bBack)
{
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col))
        return FALSE;
    const ROWCOL lastCol = GetColCount();
    if (!bBack) {
        if (col < lastCol)
            ++col;
        else if (row < LastVisibleRow())
            ++row, col = 1;
        else
            return FALSE;
    } else if (col > 1 && col <= lastCol) {
        --col;
    } else if (row > 1) {
        --row;
        col = lastCol;
    } else {
        col = 1;  // stays on row 1
    }
    // Steps over hidden rows in the direction of travel. On the way down to a new row, the test
    // against LastVisibleRow has made sure that a visible one follows.
    while (row > 1 && IsRowHidden(row))
        row += bBack ? -1 : 1;
    SetCurrentCell(row, col);
    ScrollCellInView(row, col);
    return TRUE;
}

BOOL CTessGridWnd::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (nChar == VK_DELETE) {
        // Reported as handled, so the base class clears no cell; whether anything is deleted is up
        // to the parent.
        Notify(WM_DLGGRID_DELETEKEY, 0, 0);
        return TRUE;
    }
    if (nChar != VK_TAB)
        return FilledRowKey(nChar, nRepCnt, nFlags);
    // The parent is told first, hence also when the focus then leaves the grid. The row argument
    // carries the Shift state here.
    Notify(WM_DLGGRID_TABKEY, shift ? 1 : 0, 0);
    if (m_bTabNotifyOnly)
        return TRUE;
    if (!HandsFocusOn())
        return TabMove(shift);
    const ROWCOL first = FirstVisibleRow();
    const ROWCOL last = LastVisibleRow();
    if (first == 0) {
        NextDialogControl(shift);
        return TRUE;
    }
    // Both stay 0 without a current cell; then neither end test matches and TabMove returns FALSE.
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    if (!shift && row == last && col == GetColCount()) {
        NextDialogControl(FALSE);
        return TRUE;
    }
    if (shift && row == first && col == 1) {
        NextDialogControl(TRUE);
        return TRUE;
    }
    return TabMove(shift);
}

BOOL CTessGridWnd::FilledRowKey(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Nothing to move over; a grid filled to the last row behaves as the kit's.
    if (m_nMaxRow == 0)
        return TRUE;
    if (m_nMaxRow >= GetRowCount())
        return CGXGridWnd::OnGridKeyDown(nChar, nRepCnt, nFlags);
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col))
        return CGXGridWnd::OnGridKeyDown(nChar, nRepCnt, nFlags);
    const BOOL control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const ROWCOL lastRow = static_cast<ROWCOL>(m_nMaxRow);
    auto moveTo = [&](ROWCOL newRow, ROWCOL newCol) {
        SetCurrentCell(newRow, newCol);
        ScrollCellInView(newRow, newCol);
        // In the list box modes the old selection is dropped and the new row selected, so that the
        // highlight and the current cell stay on one row.
        if (!GetParam()->IsSpecialMode(GX_MODELBOX_NONE)) {
            SetSelection(nullptr);
            SelectRange(CGXRange().SetRows(newRow));
        }
        return TRUE;
    };
    // row > lastRow is tested first because lastRow - row is unsigned and would wrap. With 20
    // filled rows, Page Down jumps from row 14 to 20 (6 left), while from row 13 (7 left) the kit
    // pages.
    if (nChar == VK_NEXT && (row > lastRow || lastRow - row < 7))
        return moveTo(lastRow, col);
    // Swallowed, or the current cell would step onto the first empty row.
    if (nChar == VK_DOWN && !control && row == lastRow)
        return TRUE;
    if (nChar == VK_DOWN && control)
        return moveTo(lastRow, col);
    if (nChar == VK_END && control)
        return moveTo(lastRow, GetColCount());
    // The kit moves; a move past the filled rows comes back to the last of them.
    ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
    if (GetCurrentCell(row, col) && row > lastRow)
        moveTo(lastRow, col);
    return TRUE;
}

void CTessGridWnd::OnSetFocus(CWnd* pOldWnd)
{
    CGXGridWnd::OnSetFocus(pOldWnd);
    // Read and cleared before any return, so that an unused flag cannot act on a later arrival.
    const BOOL byTab = m_bFocusByTab;
    m_bFocusByTab = 0;
    // Arriving by Tab or Shift+Tab: the first (last) filled cell, or on to the next control.
    if ((::GetKeyState(VK_TAB) & 0x8000) && HandsFocusOn()) {
        const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const ROWCOL row = shift ? LastVisibleRow() : FirstVisibleRow();
        if (row == 0) {
            // With no row to stop at, the focus travels on in the direction it came.
            NextDialogControl(shift);
            return;
        }
        SetCurrentCell(row, shift ? GetColCount() : 1);
        return;
    }
    ROWCOL row = 0;
    ROWCOL col = 0;
    // A current cell or selected row from an earlier visit is kept; row 1 is chosen only when
    // there is neither.
    if (!byTab || m_nMaxRow == 0 || GetCurrentCell(row, col))
        return;
    CRowColArray selected;
    if (GetSelectedRows(selected, FALSE, FALSE) > 0)
        return;
    SelectRange(CGXRange().SetRows(1));
    SetCurrentCell(1, 0);
}
