/*
 * Turns whole-line selections of a grid into sort keys and back into a selection. A line number
 * doubles as the index of the field in the layout, so the vector that SelectedFieldLines returns
 * can feed both QuickSortKeys and ReselectFieldLines. Its order sets the rank of the keys.
 */
#include "viewcfg/QuickSort.h"

#include "GridCfg.h"
#include "SortDef.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXRangeList.h"

#include <algorithm>
#include <utility>

std::vector<ROWCOL> SelectedFieldLines(CGXGridCore& grid, BOOL bColumns, int fieldCount)
{
    std::vector<ROWCOL> lines;
    const CGXGridParam* pParam = grid.GetParam();
    if (!pParam)
        return lines;
    const CGXRangeList* pList = pParam->GetRangeList();
    // With a count of 0 or 1 the limit is 0, so no line passes; a plain subtraction would wrap to
    // a huge unsigned number for 0.
    const ROWCOL last = fieldCount > 1 ? static_cast<ROWCOL>(fieldCount - 1) : 0;
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
        const CGXRange* pRange = pList->GetNext(pos);
        if (!pRange->IsValid() || !(pRange->IsTable() || (bColumns ? pRange->IsCols() : pRange->IsRows())))
            continue;
        const ROWCOL first = std::max<ROWCOL>(bColumns ? pRange->left : pRange->top, 1);
        const ROWCOL end = std::min(bColumns ? pRange->right : pRange->bottom, last);
        for (ROWCOL line = first; line <= end && line != 0; ++line)
            if (std::find(lines.begin(), lines.end(), line) == lines.end())
                lines.push_back(line);
    }
    return lines;
}

void QuickSortKeys(CGridCfg& cfg, const std::vector<ROWCOL>& lines)
{
    CObArray& defs = cfg.GetSortDefs();
    // The old keys are copied before the removal because defs refers to the layout's own array.
    std::vector<std::pair<WORD, int>> old;
    for (INT_PTR i = 0; i < defs.GetSize(); ++i) {
        const auto* pDef = static_cast<const CSortDef*>(defs.GetAt(i));
        old.emplace_back(pDef->m_wFieldId, pDef->m_nDescending);
    }
    cfg.RemoveAllSortDefs();
    for (ROWCOL line : lines) {
        const CFieldDef* pField = cfg.GetFieldDef(static_cast<int>(line));
        if (!pField || !pField->GetFieldShow())
            continue;
        bool taken = false;
        for (INT_PTR i = 0; i < defs.GetSize() && !taken; ++i)
            taken = static_cast<const CSortDef*>(defs.GetAt(i))->m_wFieldId == pField->GetFieldId();
        if (!taken)
            defs.Add(new CSortDef(pField->GetFieldId(), 0));
    }
    bool same = !old.empty() && defs.GetSize() == static_cast<INT_PTR>(old.size());
    for (INT_PTR i = 0; same && i < defs.GetSize(); ++i)
        same = static_cast<const CSortDef*>(defs.GetAt(i))->m_wFieldId == old[static_cast<size_t>(i)].first;
    // New keys start ascending, so the direction comes from the copy: old keys 7 ascending and 9
    // descending become 7 descending and 9 ascending.
    for (INT_PTR i = 0; same && i < defs.GetSize(); ++i)
        static_cast<CSortDef*>(defs.GetAt(i))->m_nDescending = old[static_cast<size_t>(i)].second ? 0 : 1;
}

void ReselectFieldLines(CGXGridCore& grid, BOOL bColumns, const std::vector<ROWCOL>& lines)
{
    grid.SetSelection(nullptr);
    for (ROWCOL line : lines)
        grid.SelectRange(bColumns ? CGXRange().SetCols(line) : CGXRange().SetRows(line), TRUE, FALSE);
}
