// The ranked highlights (Percent, Lowest N, Highest N) colour a cell by its place among the
// values shown: the views list their planes' cells in the highlight's sorted list first.
#pragma once

#include <vector>

class CPlane;
class CSectionContext;
class FHighlight;

// Every cell of the planes that has a value of a ranked highlight's field goes into the
// highlight's sorted list, emptied before the first; a Percent highlight then has each cell's
// share of the total. The values are read in the contexts given (the grid's and the layout's
// section). A highlight of another mode lists nothing. False when a plane holds a null cell.
bool RankHighlightCells(FHighlight& highlight, const std::vector<const CPlane*>& planes, CSectionContext* pGrid,
                        CSectionContext* pLayout);
inline bool RankHighlightCells(FHighlight& highlight, const CPlane& plane, CSectionContext* pGrid,
                               CSectionContext* pLayout)
{
    return RankHighlightCells(highlight, std::vector<const CPlane*>{&plane}, pGrid, pLayout);
}
