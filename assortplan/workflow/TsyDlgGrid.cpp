/*
 * Runs a dialog grid whose column widths come from a table counted in average characters instead
 * of the kit's own pixel widths. GetColWidth turns an entry into pixels when the kit asks. While a
 * column edge is dragged the kit's width rules, until OnEndTracking converts the result back into
 * the table. Mouse and button events become notifications to the parent, with selection and double
 * click reported for filled rows only.
 */
#include "workflow/TsyDlgGrid.h"

#include "GXProperties.h"
#include "GXResourceIds.h"
#include "GXSelfDeletingGrids.h"
#include "afxwin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTsyDlgGrid, CTessGridWnd)

CTsyDlgGrid::CTsyDlgGrid() = default;

CTsyDlgGrid::~CTsyDlgGrid() = default;

LPCTSTR CTsyDlgGrid::RegisterClassA(HINSTANCE hInstance)
{
    return GXRegisterGridClass(TSYDLGGRID_WNDCLASS, hInstance ? hInstance : AfxGetInstanceHandle(), WndProcHook);
}

void CTsyDlgGrid::UnregisterClassA(HINSTANCE hInstance)
{
    ::UnregisterClass(TSYDLGGRID_WNDCLASS, hInstance ? hInstance : AfxGetInstanceHandle());
}

LRESULT CALLBACK CTsyDlgGrid::WndProcHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GXSelfCreatingGridProc<CTsyDlgGrid>(hWnd, message, wParam, lParam);
}

// Kept at 1 or more because OnEndTracking divides by it.
int CTsyDlgGrid::WidthUnit() { return std::max<int>(1, LOWORD(::GetDialogBaseUnits())); }

void CTsyDlgGrid::OnGridInitialUpdate()
{
    // The cell set-up below runs once per window; a repeated call goes straight to the kit.
    if (m_bGridInitialized) {
        CGXGridWnd::OnGridInitialUpdate();
        return;
    }
    m_bGridInitialized = 1;
    CGXGridWnd::OnGridInitialUpdate();
    CGXGridParam* pParam = GetParam();
    // The read-only lock is lifted so that the set-up can also change read-only cells, then put
    // back as it was found.
    BOOL bLock = pParam->IsLockReadOnly();
    pParam->SetLockReadOnly(FALSE);
    SetUpDialogCells();
    SetScrollBarMode(SB_BOTH, GX_SCROLLBAR_AUTOMATIC, TRUE);
    if (CGXProperties* pProperties = pParam->GetProperties())
        pProperties->SetMarkColHeader(FALSE);
    pParam->SetActivateCellFlags(GX_CAFOCUS_CLICKONCELL);
    pParam->SetLockReadOnly(bLock);
}

void CTsyDlgGrid::SetColumnWidths(const CWordArray& widths)
{
    m_widths.assign(static_cast<size_t>(widths.GetSize()), 0);
    for (INT_PTR i = 0; i < widths.GetSize(); ++i)
        m_widths[static_cast<size_t>(i)] = widths[i];
    if (m_hWnd)
        Redraw(GX_INVALIDATE);
}

void CTsyDlgGrid::SetColumnWidth(ROWCOL nCol, int nWidth)
{
    // A negative width is stored as 0 and so hides the column. Nothing is repainted here; that is
    // left to the caller.
    if (nCol < m_widths.size())
        m_widths[nCol] = std::max(nWidth, 0);
}

int CTsyDlgGrid::GetColumnWidth(ROWCOL nCol) const { return nCol < m_widths.size() ? m_widths[nCol] : 0; }

int CTsyDlgGrid::GetColWidth(ROWCOL nCol)
{
    // While the mouse drags a column's edge the kit's own width follows the mouse.
    if (nCol == m_nTrackedCol)
        return CGXGridWnd::GetColWidth(nCol);
    // With a unit of 8 pixels an entry of 12 gives 96 pixels; a column beyond the table gives 0.
    return GetColumnWidth(nCol) * WidthUnit();
}

BOOL CTsyDlgGrid::OnStartTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode)
{
    if (nTrackingMode == GX_TRACKWIDTH) {
        // A hidden column has no edge to drag, so the mouse cannot bring it back.
        if (GetColumnWidth(nCol) == 0)
            return FALSE;
        if (!CGXGridWnd::OnStartTracking(nRow, nCol, nTrackingMode))
            return FALSE;
        // Seeds the kit's width from the table. This must come before m_nTrackedCol is set,
        // because from then on GetColWidth answers with the kit's value.
        StoreColWidth(nCol, GetColWidth(nCol));
        m_nTrackedCol = nCol;
        return TRUE;
    }
    if (GetRowHeight(nRow) == 0)
        return FALSE;
    return CGXGridWnd::OnStartTracking(nRow, nCol, nTrackingMode);
}

void CTsyDlgGrid::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    BOOL bLocked = LockUpdate(TRUE);
    if (nTrackingMode == GX_TRACKWIDTH) {
        const int old = GetColumnWidth(nCol);
        CGXGridWnd::OnEndTracking(nRow, nCol, nTrackingMode, size);
        m_nTrackedCol = GX_INVALID;
        // Whole units only: 100 pixels at 8 per unit become 12, and the column settles at 96.
        int width = static_cast<int>(size.cx) / WidthUnit();
        // A drag to less than one unit would round to 0 and hide the column for good, so a visible
        // one keeps at least 1.
        if (width < 1 && old > 0)
            width = 1;
        if (old == 0)
            width = 0;
        else if (IsColHidden(nCol))
            HideCols(nCol, nCol, FALSE, nullptr, GX_NOREDRAW);
        SetColumnWidth(nCol, width);
    } else {
        CGXGridWnd::OnEndTracking(nRow, nCol, nTrackingMode, size);
    }
    LockUpdate(bLocked);
    Redraw(GX_INVALIDATE);
}

BOOL CTsyDlgGrid::OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT, CPoint)
{
    if (!IsFilledRow(nRow))
        return FALSE;
    Notify(WM_DLGGRID_SELSTART, nRow, nCol);
    return TRUE;
}

BOOL CTsyDlgGrid::OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point,
                                     UINT flags, WORD nHitState)
{
    BOOL bResult = CGXGridWnd::OnLButtonHitRowCol(nHitRow, nHitCol, nDragRow, nDragCol, point, flags, nHitState);
    // The base handles every phase of the click, but the parent hears only of the release.
    if (nHitState & GX_HITEND) {
        if (!IsFilledRow(nHitRow))
            return FALSE;
        Notify(WM_DLGGRID_SELCHANGE, nHitRow, nHitCol);
    }
    return bResult;
}

// The list grid's own notices of a current cell and a click are the release's here.
void CTsyDlgGrid::OnInitCurrentCell(ROWCOL nRow, ROWCOL nCol) { CGXGridWnd::OnInitCurrentCell(nRow, nCol); }

BOOL CTsyDlgGrid::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    return CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

BOOL CTsyDlgGrid::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint)
{
    if (!IsFilledRow(nRow))
        return FALSE;
    Notify(WM_DLGGRID_DBLCLK, nRow, nCol);
    return TRUE;
}

void CTsyDlgGrid::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridWnd::OnClickedButtonRowCol(nRow, nCol);
    Notify(WM_DLGGRID_BUTTON, nRow, nCol);
}
