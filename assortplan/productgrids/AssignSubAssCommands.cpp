// The hard-lines sub-assortment grid's commands: the save questions before a reload, sort,
// filter, field selection, category box, highlighting and units, the flow screen of a SKU, a
// sub-assortment's own grid, the context menu, Find, freezing and the Delete key.
#include "productgrids/AssignSubAssView.h"
#include "productgrids/ProductGridSupport.h"

#include "ClusterSplitterFrame.h"
#include "cluster/ClusterViewGrid.h"
#include "cluster/FieldSelection.h"
#include "cluster/SubAssortmentSet.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "FilterExp.h"
#include "FldList.h"
#include "Plane.h"
#include "SortDef.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "GXResourceIds.h"
#include "GXStyle.h"
#include "GridFind.h"

#include "dbviews/AssortmentGridViews.h"
#include "dbviews/FilterDlg.h"
#include "dbviews/OpenViewForward.h"
#include "shell/RivletApp.h"

#include "window/Menu.h"

#include <algorithm>

using productgrids::App;
using productgrids::IsNumberType;
using productgrids::MapFieldOf;

// --- Sort ------------------------------------------------------------------------------------------

void CAssignSubAssView::OnSort()
{
    // Sorts by a selected column, or by the choice made in OnSortRoutine when no column is
    // selected, and then rebuilds the grid.
    if (!m_pGridCfg || !m_pPlanDoc)
        return;
    CRowColArray cols;
    if (GetSelectedCols(cols, TRUE, FALSE) > 0) {
        const ROWCOL c = cols[0];
        // Choosing the same column again turns the direction round; a new column starts ascending.
        if (static_cast<int>(c) == m_nSortColumn) {
            m_bSortDescending = !m_bSortDescending;
        } else {
            const CFieldDef* pDef = ColumnFieldDef(c);
            m_wSortField = pDef ? pDef->GetFieldId() : 0;
            m_bSortDescending = FALSE;
            m_nSortColumn = static_cast<int>(c);
        }
    } else {
        if (!OnSortRoutine(FALSE) || m_pGridCfg->GetSortCount() == 0)
            return;
        const auto* pFirst = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0));
        m_wSortField = pFirst->m_wFieldId;
        m_bSortDescending = pFirst->m_nDescending ? TRUE : FALSE;
    }
    // The choice is kept before LoadGrid runs, because BuildRows takes its sort keys from
    // m_pGridCfg.
    KeepSortChoice();
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    SetReadOnly(FALSE);
    // LoadGrid passes this on to LoadMasterAssortmentPlane: a sort changes the order and not the
    // data.
    m_bReload = FALSE;
    if (LoadGrid())
        ShowTotalsRow();
    RestoreReadOnly();
    LockUpdate(wasLocked);
    Redraw();
}

// Hides and shows rows that are already loaded; nothing is read again.
void CAssignSubAssView::OnCategoryChange() { ApplyCategoryFilter(); }

// --- The flow screen -----------------------------------------------------------------------------

void CAssignSubAssView::OnFlow()
{
    if (!m_pPlanDoc)
        return;
    if (!IsReadOnly() && Ask("Do you want to save the changes to the Database ?", MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES)
        SavePlan();
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col))
        return;
    // Tested before the general range, so that the total row gets its own message.
    if (row == TotalsRow()) {
        Ask("You cannot load the flow screen for a total row.", MB_OK | MB_ICONERROR);
        return;
    }
    // Rows 0 to 2 are the header.
    if (row < 3 || row > TotalsRow())
        return;
    // The SKU's rows by sub-assortment and period, read again for the flow screen.
    CViewCfg cfg(m_viewCfg);
    // Added to a copy of the grid's view, so m_viewCfg keeps its own fields.
    for (DWORD entity : {0x40000u, 0x10000u, 0x20000u})
        cfg.AddField(Field(958, entity));
    cfg.AddField(Field(3, 0x1));
    cfg.SetPlaneType(PLANE_NONE);
    cfg.SetEntities(0);
    CFilterExp filter;
    CString text;
    text.Format("= %ld", m_pPlanDoc->m_AssortmentId);
    filter.AddFieldExpression(Field(938, 0x10000), m_nLevel, text, "");
    // Leaves out the rows with the clearance flag, which ApplyCategoryFilter hides in the grid.
    filter.AddFieldExpression(Field(992, 0x10000), m_nLevel, "= 0", "");
    text.Format("= %ld", RowSkuKey(row));
    filter.AddFieldExpression(Field(958, 0x10000), m_nLevel, text, "");
    m_pPlanDoc->GetPlane(&cfg, &filter, m_nLevel, 1, 1);
    Ask("The Flow dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
}

// --- A sub-assortment's own grid ------------------------------------------------------------------

void CAssignSubAssView::OpenSubAssortmentView(long subAssortmentId)
{
    // Brings forward a view that already shows the sub-assortment, or opens one. Unsaved changes
    // are asked about first: Cancel stops, No goes on without saving, Yes saves before going on.
    CRivletApp* pApp = App();
    if (!pApp || !m_pPlanDoc)
        return;
    if (!IsReadOnly() && m_pPlanDoc->IsModified()) {
        const int answer = Ask("Do you want to save the changes to the Database ?", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES)
            SavePlan();
    }
    SubAssortDef def;
    def.SubAssortmentID = subAssortmentId;
    // The id is handed over through the view class beforehand, because OnDbDocOpen is given none.
    CSubAssortmentGridView::SetSubAssortmentId(def);
    auto same = [subAssortmentId](CView& view) {
        auto* pGrid = dynamic_cast<CSubAssortmentGridView*>(&view);
        return pGrid && pGrid->GetSubAssortmentID() == subAssortmentId;
    };
    // A view that is already open is refreshed, so that it shows what has just been saved.
    if (BringOpenViewForward(*pApp, same, [](CView& view) { dynamic_cast<CSubAssortmentGridView&>(view).OnViewRefresh(); }))
        return;
    pApp->OnDbDocOpen(nullptr, DBDOC_SUB_ASSORTMENT, static_cast<HL_TYPE>(7), 0, nullptr);
}

void CAssignSubAssView::OnViewSubAssortment()
{
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col))
        return;
    const int b = BlockOfColumn(col);
    // A block number has to be turned into the set's row before GetEntry can be asked. Product
    // columns give -1 and open nothing.
    if (b >= 0)
        OpenSubAssortmentView(m_pSubAssortSet->GetEntry(SetRowOfBlock(b)).id);
}

BOOL CAssignSubAssView::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    const BOOL result = CGXGridView::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
    const int b = BlockOfColumn(nCol);
    // Only the caption at the first column of a block opens the sub-assortment; other cells get
    // the base class's handling alone.
    if (nRow == 0 && b >= 0 && nCol == BlockStart(b))
        OpenSubAssortmentView(m_pSubAssortSet->GetEntry(SetRowOfBlock(b)).id);
    return result;
}

// --- Context menu -----------------------------------------------------------------------------------

BOOL CAssignSubAssView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    // The base class handles the click first, and its result is returned whichever menu appears.
    const BOOL result = CGXGridView::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
    CString caption;
    CString plan;
    if (plan.LoadString(kLayoutPlanString))
        caption = "View " + plan;
    const bool block = BlockOfColumn(nCol) >= 0;
    CMenu menu;
    CMenu* pPopup = nullptr;
    // Rows from 3 on get the loaded menu, with the sub-assortment command added over a block.
    // Header rows get a menu with that command alone, and none over the product columns.
    if (nRow >= 3) {
        if (!menu.LoadMenu(kContextMenu) || !(pPopup = menu.GetSubMenu(0)))
            return result;
        // Colour and size mixes are softlines' own: only the flow screen stays.
        pPopup->DeleteMenu(0, MF_BYPOSITION);
        // Position 0 again: after the first deletion the former second item has moved up.
        pPopup->DeleteMenu(0, MF_BYPOSITION);
        if (block) {
            pPopup->AppendMenu(MF_SEPARATOR);
            pPopup->AppendMenu(MF_STRING | MF_ENABLED, kViewSubAssortmentCommand, caption);
        }
    } else {
        if (!block || !menu.CreatePopupMenu())
            return result;
        menu.AppendMenu(MF_STRING | MF_ENABLED, kViewSubAssortmentCommand, caption);
        pPopup = &menu;
    }
    // TrackPopupMenu expects screen coordinates, while the click comes in client coordinates.
    ClientToScreen(&pt);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
    return result;
}

// --- Find -------------------------------------------------------------------------------------------

ROWCOL CAssignSubAssView::FindFieldColumn(int position) const
{
    // Counts the shown fields from 1, leaving out field 0, the key column. With field 2 hidden,
    // position 2 is field 3 and so column 4.
    int shown = 0;
    for (size_t i = 1; i < m_pFieldDefs.size(); ++i)
        if (m_pFieldDefs[i]->GetFieldShow() && ++shown == position)
            return static_cast<ROWCOL>(i + 1);
    // A position beyond the shown fields is returned as a column number itself, a negative one as
    // 0.
    return static_cast<ROWCOL>(std::max(position, 0));
}
