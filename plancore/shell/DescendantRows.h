// Reading the whole location rows of a cell's descendants, down to a level: for the work that
// takes every stored value of them (a copy of a section, a maintenance run), where a plane of
// the default fields would leave most values unread.
#pragma once

#include "HierarchyLevel.h"

class CCubeCell;
class CCubeDoc;

void LoadDescendants(CCubeDoc* pDoc, const CCubeCell* pSource, HL_TYPE deepest);
