// The Field Selection dialog of the clustering views on a copy of a grid set.
#pragma once

#include "HierarchyLevel.h"

class CFldList;
class CGridSet;
class CWnd;

namespace clusterfields {

// The dialog on a copy of the set at the level with the fields offered: the edited set (its
// caller makes it the original's copy), or null when cancelled (every copy discarded).
CGridSet* RunFieldSelection(CGridSet& set, HL_TYPE level, CWnd* pOwner, CFldList* pFields);

}  // namespace clusterfields
