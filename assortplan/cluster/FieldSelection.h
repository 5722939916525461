// The Field Selection dialog of the clustering views on a copy of a grid set.
#pragma once

#include "HierarchyLevel.h"

class CFldList;
class CGridCfg;
class CGridSet;
class CWnd;
struct tagLOGFONTA;

namespace clusterfields {

// The dialog on a copy of the set at the level with the fields offered: the edited set (its
// caller makes it the original's copy), or null when cancelled (every copy discarded).
CGridSet* RunFieldSelection(CGridSet& set, HL_TYPE level, CWnd* pOwner, CFldList* pFields);
// A grid view's set, layout and font after the dialog: the edited set becomes the view's (the
// former one its original's copy), with its layout of the level and that layout's font.
void AdoptEditedSet(CGridSet*& pSet, CGridCfg*& pCfg, tagLOGFONTA& font, CGridSet* pEdited, HL_TYPE level);

}  // namespace clusterfields
