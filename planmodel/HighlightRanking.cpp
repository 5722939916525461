/*
 * Fills a ranked highlight's sorted list from the cells of several planes, in one pass over each
 * plane, and then lets a Percent highlight work out its shares. Null planes are passed over.
 */
#include "HighlightRanking.h"

#include "CubeCell.h"
#include "Plane.h"

#include "GenericData.h"
#include "Highlight.h"

#include "DV.h"

bool RankHighlightCells(FHighlight& highlight, const std::vector<const CPlane*>& planes, CSectionContext* pGrid,
                        CSectionContext* pLayout)
{
    const FHltMode mode = highlight.GetMode();
    if (mode != HLT_PERCENT && mode != HLT_LOWEST_N && mode != HLT_HIGHEST_N)
        return true;
    FSortCubeList& list = highlight.GetSortList();
    bool first = true;
    for (const CPlane* pPlane : planes) {
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            const CCubeCell* pCell = pPlane->GetNext(pos);
            // Stops at once: cells inserted so far stay in the list and no percentages are
            // calculated.
            if (!pCell)
                return false;
            CDV value;
            if (!pCell->GetValue(highlight.GetField(), &value, 0, HL_NONE, nullptr, pGrid, pLayout))
                continue;
            // Emptying waits for the first value found, so when no cell has one the list keeps its
            // earlier contents.
            if (first)
                list.RemoveAll();
            first = false;
            list.InsertSort(FSortCubeItem(pCell, CGenericData(value)));
        }
    }
    if (mode == HLT_PERCENT)
        highlight.CalculatePercentOfTotal();
    return true;
}
