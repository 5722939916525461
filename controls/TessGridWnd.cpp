#include "TessGridWnd.h"

#include "NumericEditControl.h"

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
    if (CGXGridWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    Initialize();
    return 0;
}

void CTessGridWnd::PostNcDestroy()
{
    if (GXGetSelfDeletingGrids().Remove(this))
        delete this;
}

void CTessGridWnd::OnGridInitialUpdate()
{
    if (m_bGridInitialized) {
        CGXGridWnd::OnGridInitialUpdate();
        return;
    }
    m_bGridInitialized = 1;
    EnableIntelliMouse(TRUE);
    CGXGridWnd::OnGridInitialUpdate();
    CGXGridParam* pParam = GetParam();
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
    for (INT_PTR i = 0; i < captions.GetSize(); ++i)
        SetValueRange(CGXRange(0, static_cast<ROWCOL>(i + 1)), captions[i]);
}

BOOL CTessGridWnd::SetItemDataPtr(ROWCOL nRow, void* pData)
{
    return SetStyleRange(CGXRange().SetRows(nRow), CGXStyle().SetItemDataPtr(pData));
}

void* CTessGridWnd::GetItemDataPtr(ROWCOL nRow)
{
    CGXStyle style;
    ComposeStyleRowCol(nRow, 0, &style, FALSE);
    return style.GetIncludeItemDataPtr() ? style.GetItemDataPtr() : nullptr;
}

BOOL CTessGridWnd::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    if (nRow != GX_INVALID)
        m_nMaxRow = std::max<unsigned long>(m_nMaxRow, nRow);
    return CGXGridWnd::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
}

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
    if (nCol == 0 || nCol != GetColCount() || width == 0)
        return width;
    // The last column takes the rest of the client area.
    CRect rect = GetGridRect();
    int before = 0;
    for (ROWCOL col = 0; col < nCol; ++col)
        before += CGXGridWnd::GetColWidth(col);
    return std::max<int>(width, static_cast<int>(rect.right - rect.left) - before - 1);
}

void CTessGridWnd::Notify(UINT message, ROWCOL nRow, ROWCOL nCol) const
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->PostMessage(message, static_cast<WPARAM>(nRow), static_cast<LPARAM>(nCol));
}

BOOL CTessGridWnd::OnValidateCell(ROWCOL nRow, ROWCOL nCol)
{
    Notify(WM_DLGGRID_VALIDATE, nRow, nCol);
    return TRUE;
}

BOOL CTessGridWnd::OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point)
{
    if (!IsFilledRow(nRow))
        return FALSE;
    if (!CGXGridWnd::OnStartSelection(nRow, nCol, flags, point))
        return FALSE;
    Notify(WM_DLGGRID_SELSTART, nRow, nCol);
    return TRUE;
}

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
    if (nRow == 0 && IsGridSortImplemented() && pParam && pParam->GetSortRowsOnDblClk()) {
        // Sort the rows that have a value in the column; the empty ones below stay where they are.
        ROWCOL nLast = 0;
        for (ROWCOL row = 1; row <= GetRowCount(); ++row)
            if (!GetValueRowCol(row, nCol).IsEmpty())
                nLast = row;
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

void CTessGridWnd::OnModifyCell(ROWCOL, ROWCOL) {}

BOOL CTessGridWnd::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB && m_bParentTabbing) {
        Notify(WM_DLGGRID_TABKEY, (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return TRUE;
    }
    return CGXGridWnd::OnGridKeyDown(nChar, nRepCnt, nFlags);
}

void CTessGridWnd::OnSetFocus(CWnd* pOldWnd)
{
    CGXGridWnd::OnSetFocus(pOldWnd);
    const BOOL bSelect = m_bSelectOnFocus;
    m_bSelectOnFocus = 0;
    ROWCOL row = 0;
    ROWCOL col = 0;
    if (!bSelect || m_nMaxRow == 0 || GetCurrentCell(row, col))
        return;
    CRowColArray selected;
    if (GetSelectedRows(selected, FALSE, FALSE) > 0)
        return;
    SelectRange(CGXRange().SetRows(1));
    SetCurrentCell(1, 1);
}
