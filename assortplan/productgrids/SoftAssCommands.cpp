// The softlines grid's commands: redraw with its save question, sort, filter, field selection,
// the frame's category box, highlighting, units, the fixture summary, the SKU menu (colour,
// size, flow), Find, freezing and the keys the grid keeps from its boxes.
#include "productgrids/SoftAssView.h"
#include "productgrids/FixtureSummary.h"
#include "flowmix/SpxColorDlg.h"
#include "productgrids/ProductGridSupport.h"
#include "productgrids/SubAssortGridSupport.h"

#include "ClusterSplitterFrame.h"
#include "cluster/ClusterViewGrid.h"
#include "cluster/FieldSelection.h"
#include "cluster/SubAssortmentSet.h"

#include "CubeDoc.h"
#include "Plane.h"
#include "FldList.h"
#include "SortDef.h"

#include "MapField.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "GXResourceIds.h"
#include "GXStyle.h"
#include "GridFind.h"

#include "dbviews/FilterDlg.h"
#include "shell/RivletApp.h"

#include "window/Menu.h"

#include <algorithm>

using productgrids::App;
using productgrids::IsNumberType;
using productgrids::MapFieldOf;

// The sort and category handlers settle the view's members first and then call Update(0), with
// m_bReload set beforehand to tell the two cases apart. The context menu sends its commands back
// to this view, and the SKU handlers then start from CurrentDataRow() and do nothing when it is 0.
// Data rows begin at row 3, so the menu stays away from the rows above.
BEGIN_MESSAGE_MAP(CSoftAssView, CSubAssortStepView)
    ON_UPDATE_COMMAND_UI(32959, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(109, OnUpdateSort)
    ON_COMMAND(818, OnFixtureSummary)
    ON_COMMAND(32772, OnSkuSize)
    ON_COMMAND(32777, OnSkuFlow)
    ON_COMMAND(32771, OnSkuColor)
END_MESSAGE_MAP()

void CSoftAssView::OnUpdateSort(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// --- Sort, category ---------------------------------------------------------------------------------

void CSoftAssView::OnSort()
{
    if (!m_pGridCfg || !m_pPlanDoc)
        return;
    CWaitCursor wait;
    CRowColArray cols;
    // LockUpdate hands back the earlier state, and each way out below restores it; an exit without
    // that would leave updates locked.
    const BOOL wasLocked = LockUpdate(TRUE);
    if (GetSelectedCols(cols, TRUE, FALSE) > 0) {
        // When several columns are selected, the first one alone decides the sort.
        const ROWCOL c = cols[0];
        const CFieldDef* pDef = ColumnFieldDef(c);
        if (!pDef) {
            LockUpdate(wasLocked);
            return;
        }
        const CMapField* pField = MapFieldOf(pDef->GetFieldId());
        // A field of entity 0x40000 needs a period to sort by, so a column whose period is 0 is
        // refused and the earlier sort stays.
        if (pField && pField->GetEntity() == 0x40000 && GetColumnPeriod(c) == 0) {
            Ask("Cannot sort on this field.", MB_OK);
            LockUpdate(wasLocked);
            Redraw();
            return;
        }
        // Sorting the sorted column again flips the direction; another column starts ascending.
        // With column 5 sorted ascending, 5 gives descending, 5 again ascending, and 6 then
        // ascending on the new field.
        if (c == m_nSortCol) {
            m_bSortDescending = !m_bSortDescending;
        } else {
            m_wSortField = pDef->GetFieldId();
            m_bSortDescending = FALSE;
        }
    } else {
        // Without a selected column the choice comes from the layout's sort definitions; a failed
        // routine or an empty list leaves the current sort alone.
        if (!OnSortRoutine(FALSE) || m_pGridCfg->GetSortCount() == 0) {
            LockUpdate(wasLocked);
            return;
        }
        const auto* pFirst = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0));
        m_wSortField = pFirst->m_wFieldId;
        m_bSortDescending = pFirst->m_nDescending ? TRUE : FALSE;
    }
    KeepSortChoice();
    // A read-only Objective Grid refuses cell changes, so the state is lifted for Update and
    // restored after it.
    SetReadOnly(FALSE);
    m_bReload = FALSE;
    Update(0);
    RestoreReadOnly();
    LockUpdate(wasLocked);
    Redraw();
}

// Unlike a sort, a new category asks for a reload, so the flag must be set before Update runs.
void CSoftAssView::OnCategoryChange()
{
    CWaitCursor wait;
    m_bReload = TRUE;
    Update(0);
}

// --- The fixture summary and the SKU menu ------------------------------------------------------------

void CSoftAssView::OnFixtureSummary()
{
    CFixtureSummary dialog(m_pPlanDoc, this, nullptr);
    dialog.DoModal();
}

// The base class handles the click first, and its result is returned whether or not a menu opens.
BOOL CSoftAssView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    const BOOL result = CGXGridView::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
    if (nRow < 3)
        return result;
    CMenu menu;
    CMenu* pPopup = menu.LoadMenu(kContextMenu) ? menu.GetSubMenu(0) : nullptr;
    if (!pPopup)
        return result;
    // TrackPopupMenu expects screen coordinates, while the grid passes client ones.
    ClientToScreen(&pt);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
    return result;
}

void CSoftAssView::OnSkuColor()
{
    const ROWCOL row = CurrentDataRow();
    if (!row)
        return;
    CSpxColorDlg dialog(m_pPlanDoc, RowSkuKey(row), CellText(row, 1), nullptr);
    dialog.DoModal();
    // The grid's own minimum presentation cells take the results when it next loads.
    for (POSITION pos = dialog.m_listResults.GetHeadPosition(); pos;)
        delete static_cast<MinPresResult*>(dialog.m_listResults.GetNext(pos));
    // The list holds bare pointers: the loop above frees the objects, and this drops the pointers
    // left dangling.
    dialog.m_listResults.RemoveAll();
}

void CSoftAssView::OnSkuSize()
{
    const ROWCOL row = CurrentDataRow();
    if (!row || !m_pPlane)
        return;
    // The size matrix works on the SKU's first sub-assortment cell; none, nothing to do.
    const WORD skuField = Field(3, 0x20000);
    // The search stops at the first cell whose SKU equals the row's key; without a match the
    // command ends silently.
    bool found = false;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos && !found;)
        found = static_cast<long>(productgrids::CellNumber(m_pPlane->GetNext(pos), skuField)) == RowSkuKey(row);
    if (found)
        Ask("The Size Matrix dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
}

void CSoftAssView::OnSkuFlow()
{
    if (CurrentDataRow())
        Ask("The Flow dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
}

// --- Find ------------------------------------------------------------------------------------------

ROWCOL CSoftAssView::FindFieldColumn(int position) const
{
    // Field 0 is not counted, and hidden fields are skipped: with 1 and 3 shown and 2 hidden,
    // position 2 gives column 3. A position beyond the shown fields, or a missing layout, returns
    // the position itself, and a negative one returns 0.
    int shown = 0;
    for (int i = 1; m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i)
        if (m_pGridCfg->GetFieldDef(i)->GetFieldShow() && ++shown == position)
            return static_cast<ROWCOL>(i);
    return static_cast<ROWCOL>(std::max(position, 0));
}
