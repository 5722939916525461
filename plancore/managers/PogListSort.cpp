// Sorting of the planogram lists: the quick sort by selected columns and the Sort dialog, the
// selection in the layout's key order, and the load with a subtotal line after each group of
// the first key.
#include "managers/PogBaseView.h"

#include "dbviews/DatabaseDoc.h"
#include "GridSummaryData.h"
#include "shell/DbWinApp.h"
#include "viewcfg/QuickSort.h"
#include "viewcfg/SortDlg.h"

#include "CubeCell.h"
#include "ViewCfg.h"

#include "DV.h"
#include "MapField.h"

#include "GridCfg.h"
#include "SortDef.h"

#include "GXControl.h"
#include "GXRange.h"

#include <cstdlib>
#include <vector>

namespace {

// Null when the application is of another class or gives no such field; callers need a fallback.
const CMapField* MapFieldOf(WORD fieldId)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetMapField(fieldId) : nullptr;
}

}  // namespace

// Picks the Select call by the number of sort keys. None passes field 0, one passes its field with
// 1 for ascending or 0 for descending, and two or more pass the whole array, whose order gives the
// priority.
int CPogBaseView::SelectSorted(CViewCfg& cfg, CGridCfg& layout)
{
    if (!m_pDoc)
        return 0;
    CObArray& defs = layout.GetSortDefs();
    if (defs.GetSize() == 0)
        return m_pDoc->Select(cfg, 0, 1);
    if (defs.GetSize() == 1) {
        const auto* pDef = static_cast<const CSortDef*>(defs.GetAt(0));
        return m_pDoc->Select(cfg, pDef->m_wFieldId, pDef->m_nDescending ? 0 : 1);
    }
    return m_pDoc->Select(cfg, defs);
}

// Selected field lines become the sort keys at once; without a selection the dialog asks for them.
// Either way the keys are held in the layout, and the refresh reads the records again in the new
// order.
void CPogBaseView::OnSort()
{
    if (!m_pGrid || !m_pGridCfg)
        return;
    const std::vector<ROWCOL> selected =
        SelectedFieldLines(*m_pGrid, m_bFieldsAcross, m_pGridCfg->GetFieldCount());
    const bool quick = !selected.empty();
    if (quick) {
        QuickSortKeys(*m_pGridCfg, selected);
    } else {
        CSortDlg dialog(m_pGridCfg, this);
        if (dialog.DoModal() != IDOK)
            return;
    }
    // The refresh reloads the grid, so a value still being typed has to be stored before it.
    CommitCurrentCell();
    OnViewRefresh();
    if (quick) {
        // Reloading loses the selection. It is set again so that the user can repeat the quick
        // sort on the same fields.
        ReselectFieldLines(*m_pGrid, m_bFieldsAcross, selected);
        m_pGrid->Redraw();
    }
}

// Stores the text of the cell being edited as if the user had left it. Headings, a grid without a
// current cell and an inactive control have nothing to store.
void CPogBaseView::CommitCurrentCell()
{
    if (!m_pGrid)
        return;
    ROWCOL row = 0, col = 0;
    if (!m_pGrid->GetCurrentCell(row, col) || row == 0 || col == 0)
        return;
    CGXControl* pControl = m_pGrid->GetCurrentCellControl();
    if (!pControl || !pControl->IsActive())
        return;
    CString text;
    pControl->GetCurrentText(text);
    // An unchanged text skips OnEndEditing, so no change is recorded for it. m_bCommitting is set
    // only around that call.
    if (text != m_pGrid->GetValueRowCol(row, col)) {
        const BOOL lock = m_pGrid->LockReadOnly(FALSE);
        m_pGrid->SetValueRange(CGXRange(row, col), text);
        m_pGrid->LockReadOnly(lock);
        m_bCommitting = TRUE;
        OnEndEditing(row, col);
        m_bCommitting = FALSE;
    }
    // Set for unchanged text as well. Together with the cleared modify flag it marks this edit as
    // already dealt with.
    m_bSkipEndEditing = TRUE;
    pControl->SetModify(FALSE);
}

// Finds the shown field that carries the first sort key. 0 means no sort key or a key field that
// is not shown; shown fields start at 1, so 0 is never a real result.
int CPogBaseView::GroupFieldLine() const
{
    if (!m_pGridCfg || m_pGridCfg->GetSortCount() == 0)
        return 0;
    const WORD fieldId = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0))->m_wFieldId;
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        if (m_pGridCfg->GetFieldDef(i)->GetFieldId() == fieldId)
            return i;
    return 0;
}

// Gives the group name as the column would show it. Example: for code 2 with the lookup text "2 -
// Dairy", the leading characters that are not letters are trimmed and "Dairy" is returned. A code
// without a lookup entry falls through to the formatted value.
CString CPogBaseView::GetGroupText(const CCubeCell* pCell) const
{
    if (!pCell || !m_pGridCfg || m_pGridCfg->GetSortCount() == 0)
        return CString();
    const WORD fieldId = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0))->m_wFieldId;
    CDV value;
    if (!pCell->GetValue(fieldId, &value) || value.IsNull())
        return CString();
    const CMapField* pField = MapFieldOf(fieldId);
    if (!pField)
        return value.GetFormatedText(FMT_GENERAL, 0);
    // A coded field shows its lookup text, as its column does.
    const int line = GroupFieldLine();
    long code = 0;
    if (pField->GetLookupFieldId() != 0 && line > 0 && value.GetNum(&code)) {
        const auto& lookup = m_pGridCfg->GetFieldDef(line)->GetLookupMap();
        if (auto it = lookup.find(code); it != lookup.end()) {
            CString text = it->second;
            CGridCfg::TrimLeftNonAlpha(text);
            return text;
        }
    }
    return value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
}

void CPogBaseView::LoadDataWithSubTotals(int fieldCount)
{
    if (!m_pGrid || !m_pGridCfg || !m_pDoc || !m_pDoc->GetCurrentCell() || !m_pDoc->GoTop())
        return;
    bool atTop = true;
    int record = 0;
    CGridSubTotals::CLoad load;
    load.next = [&]() -> const CCubeCell* {
        // GoTop already stands on the first record, so the first call must not advance or that
        // record would be lost.
        if (!atTop && !m_pDoc->GoNext())
            return nullptr;
        atTop = false;
        return m_pDoc->GetCurrentCell();
    };
    // The document list's records group by the text their grouping field shows.
    load.keyOf = [&](const CCubeCell& cell, CDV& key) {
        // Grouping by text means that two codes with the same lookup text give the same key.
        key = CDV(DV_TEXT);
        key.SetString(GetGroupText(&cell));
    };
    load.loadRecord = [&](ROWCOL line, const CCubeCell& cell) {
        // Counts records from 0 without the subtotal lines, and goes back to -1 when the load is
        // finished.
        m_nLoadingRecord = record++;
        for (int i = 1; i < fieldCount; ++i) {
            const ROWCOL row = m_bFieldsAcross ? line : static_cast<ROWCOL>(i);
            const ROWCOL col = m_bFieldsAcross ? static_cast<ROWCOL>(i) : line;
            EnsureGridSize(row, col);
            LoadCell(i, row, col, &cell);
        }
    };
    load.addSubTotal = [&](const SummaryArray& sums, const CDV& key, ROWCOL) {
        AddSummaryLine(sums, 0, key.GetString());
        // AddSummaryLine appends at the end, so the count after it is the number of the new line.
        return m_bFieldsAcross ? m_pGrid->GetRowCount() : m_pGrid->GetColCount();
    };
    load.newSums = [&]() { return NewGridSummaryArray(*m_pGridCfg); };
    load.addValues = [&](SummaryArray& sums, const CCubeCell& cell) {
        AddGridSummaryRecord(sums, [&](WORD fieldId, CDV& value) { return cell.GetValue(fieldId, &value); });
    };
    m_subTotals.Load(load);
    m_nLoadingRecord = -1;
}
