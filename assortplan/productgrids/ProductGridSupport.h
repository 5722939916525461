// What the product grids' files share: the catalogue's field of an id, the number types, the
// entity bit of a SKU, the goal notice and the highlight ranking.
#pragma once

#include "core/Types.h"

#include <vector>

class CAssortmentDoc;
class CCubeCell;
class CWnd;
class FHighlight;
class CLorvantiDb;
class CMapField;
class CRivletApp;

namespace productgrids {

inline constexpr DWORD kSkuEntity = 0x10000;

CRivletApp* App();
// The catalogue's field of an id; none for 0 or without the application.
const CMapField* MapFieldOf(WORD fieldId);
bool IsNumberType(int type);
// The global document's connection; the plan's own when there is none.
CLorvantiDb* GlobalDb(CAssortmentDoc* pDoc);
// Tells the Plan vs Goal dialog of the view's plan frame, when it has one, that SKU figures
// changed (WM_PLANGOAL_REFRESH, 2).
void PostGoalRefresh(CWnd& view);
// The ranking highlights (percent of total, lowest and highest n): the cells that have a value
// of the highlight's field, in the given order, become its sorted list (emptied at the first
// such cell), and percent of total is computed. FALSE when the highlight has no field.
BOOL RankHighlight(FHighlight& highlight, const std::vector<CCubeCell*>& cells);

}  // namespace productgrids
