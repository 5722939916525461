/*
 * Adapts the grid kit's window to the automation dialogs: it registers cell controls at the
 * initial update and turns mouse actions into messages posted to the parent. The click,
 * double-click and button-up handlers ask WholeRowsSelected about the current selection, and
 * m_bRowsSelected carries the answer over to later clicks, so that the end of a row selection is
 * reported once.
 */
#include "AutoSetGrid.h"

#include "ColorCellControl.h"
#include "NumericEditControl.h"

#include "GXCheckBox.h"
#include "GXGridParam.h"
#include "GXStylesMap.h"

#include "window/PaintDC.h"

namespace {

const WORD kAutoSetGridCheckBox = 1;       // the kit's check box, drawn three-dimensional
const WORD kAutoSetTooltipAttribute = 51022;

}  // namespace

BEGIN_MESSAGE_MAP(CAutoSetGrid, CGXGridWnd)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CAutoSetGrid::CAutoSetGrid() = default;

CAutoSetGrid::~CAutoSetGrid() = default;

void CAutoSetGrid::OnGridInitialUpdate()
{
    CGXGridWnd::OnGridInitialUpdate();
    RegisterControl(kAutoSetGridCheckBox, new CGXCheckBox(this, TRUE));
    RegisterControl(GX_IDS_CTRL_NUMERICEDIT, new CNumericEditControl(this, GX_IDS_CTRL_NUMERICEDIT));
    // The colours of the set-up rows show as swatches.
    RegisterControl(IDS_CTRL_COLORCELL, new CColorCellControl(this));
    // Without a parameter object or a styles map the attributes are not registered; the controls
    // above are.
    if (CGXStylesMap* pStyles = GetParam() ? GetParam()->GetStylesMap() : nullptr)
        for (WORD attribute : {kAutoSetTooltipAttribute, static_cast<WORD>(GX_IDS_CTRL_NUMERICEDIT),
                               static_cast<WORD>(IDS_UA_NUMFORMAT), static_cast<WORD>(IDS_UA_FIELDLENGTH),
                               static_cast<WORD>(IDS_UA_DECIMALS)})
            pStyles->AddUserAttribute(attribute);
}

BOOL CAutoSetGrid::GetInvertStateRowCol(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pSelList)
{
    if (nCol == 2 || nRow == 0)
        return FALSE;
    return CGXGridWnd::GetInvertStateRowCol(nRow, nCol, pSelList);
}

BOOL CAutoSetGrid::OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point)
{
    PostToParent(WM_DLGGRID_SELSTART, nRow, nCol);
    return CGXGridWnd::OnStartSelection(nRow, nCol, flags, point);
}

BOOL CAutoSetGrid::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    // Only a Shift or Ctrl click goes on to the kit's handler, and it does so before the selection
    // is read below.
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
    if (WholeRowsSelected()) {
        m_bRowsSelected = TRUE;
        PostToParent(WM_AUTOSETGRID_ROWSELECT, nRow, nCol);
        return TRUE;
    }
    // The first click after whole rows were selected finds the flag still set and reports the end
    // once; the next plain click finds it cleared and returns FALSE.
    if (m_bRowsSelected) {
        PostToParent(WM_AUTOSETGRID_ROWUNSELECT, nRow, nCol);
        m_bRowsSelected = FALSE;
        return TRUE;
    }
    return FALSE;
}

BOOL CAutoSetGrid::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint)
{
    if (WholeRowsSelected() || nRow == 0 || nCol != 2)
        return FALSE;
    PostToParent(WM_AUTOSETGRID_COL2CLICKED, nRow, 2);
    return TRUE;
}

void CAutoSetGrid::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The selection is read before the kit's handler runs. The message names no cell, so row and
    // column are 0.
    if (WholeRowsSelected()) {
        m_bRowsSelected = TRUE;
        PostToParent(WM_AUTOSETGRID_LBUTTONUP, 0, 0);
    }
    CGXGridWnd::OnLButtonUp(nFlags, point);
    Redraw();
}

int CAutoSetGrid::AverageCharWidth()
{
    int average = 8;
    CClientDC dc(this);
    CFont* pOld = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    TEXTMETRIC metrics = {};
    if (dc.GetTextMetrics(&metrics) && metrics.tmAveCharWidth > 0)
        average = metrics.tmAveCharWidth;
    // The grid's font must be out of the context again before the context is released.
    if (pOld)
        dc.SelectObject(pOld);
    return average;
}

BOOL CAutoSetGrid::WholeRowsSelected()
{
    CRowColArray rows;
    return GetSelectedRows(rows, TRUE, FALSE) > 0;
}

void CAutoSetGrid::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Posted, not sent: the parent acts after the grid's mouse handler has returned.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(message, wParam, lParam);
}
