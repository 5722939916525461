// Reading the location rows of a cell's descendants, down to a level, for the work that reads
// more of them than a plane of the default fields holds: whole rows for a copy of a section,
// which takes every stored value; for a maintenance run only the fields it reads and writes,
// which keeps the rows it reads to the columns it needs.
#pragma once

#include "HierarchyLevel.h"

#include <vector>

class CCubeCell;
class CCubeDoc;

// Every stored field of each level's rows.
void LoadDescendants(CCubeDoc* pDoc, const CCubeCell* pSource, HL_TYPE deepest);
// The keys of each level's rows and those of the application fields that the level has.
void LoadDescendantFields(CCubeDoc* pDoc, const CCubeCell* pSource, HL_TYPE deepest, const std::vector<int>& appFields);
