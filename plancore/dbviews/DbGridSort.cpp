// The database editor's sort: the quick sort by selected columns, the Sort dialog, and the
// selection of the records in the layout's key order.
#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"
#include "viewcfg/QuickSort.h"
#include "viewcfg/SortDlg.h"

#include "ViewCfg.h"

#include "GridCfg.h"
#include "SortDef.h"

#include <vector>

int CDbGridView::SelectSorted(CViewCfg& cfg)
{
    if (!GetDocument())
        return 0;
    // Records are addressed by position: the record id orders what the keys leave equal, so
    // that reading the list again keeps each record where it was.
    const WORD idField = RecordIdField();
    if (!m_pGridCfg || m_pGridCfg->GetSortCount() == 0)
        return GetDocument()->Select(cfg, idField, 1);
    CObArray keys;
    const CObArray& defs = m_pGridCfg->GetSortDefs();
    bool hasId = false;
    const INT_PTR used = m_bFirstSortOnly ? 1 : defs.GetSize();
    for (INT_PTR i = 0; i < used; ++i) {
        const auto* pDef = static_cast<const CSortDef*>(defs.GetAt(i));
        hasId = hasId || pDef->m_wFieldId == idField;
        keys.Add(new CSortDef(*pDef));
    }
    if (!hasId)
        keys.Add(new CSortDef(idField, 0));
    const int found = GetDocument()->Select(cfg, keys);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        delete keys.GetAt(i);
    return found;
}

void CDbGridView::OnSort()
{
    if (!m_pGridCfg)
        return;
    const std::vector<ROWCOL> selected = SelectedFieldLines(*this, m_bRecordsInRows, m_pGridCfg->GetFieldCount());
    const bool quick = !selected.empty();
    if (quick) {
        QuickSortKeys(*m_pGridCfg, selected);
    } else {
        CSortDlg dialog(m_pGridCfg);
        if (dialog.DoModal() != IDOK) {
            Redraw();
            return;
        }
    }
    CommitPendingEdit();
    {
        CWaitCursor wait;
        Reselect();
    }
    if (GetDocument())
        GetDocument()->m_bOpenCancelled = 0;
    LoadData();
    if (quick)
        ReselectFieldLines(*this, m_bRecordsInRows, selected);
    Redraw();
}
