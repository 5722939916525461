// The passes that prepare a batch list for file (1) and web layout (3) destinations: entries
// that produce no output are dropped, the others of each store numbered and given their
// relative output path; each location group's last entry learns how many entries belong to
// it; and, for files split below store level, the contents page numbers.
#pragma once

#include "afx.h"

class CBatchData;

// Destination types 1 and 3 only: drops the entries of DEFAULT locations and the numberless
// ones, numbers the rest per store, sets their paths ("lv4_<user id>_<id>" for the store, then
// "lv<level>_<id>" per location, joined by "\"), and counts the groups' entries.
void AssignOutputPaths(CObList& batchList, int nDestinationType);

// Stores in the entry at pos the number of entries counted for its location group; next is
// the entry that follows the group, or null for the last.
void CountGroupViews(POSITION pos, CBatchData* pNext, CObList& batchList);

// Destination type 1 only, with DISTRIB_FILE_LOC_LEVEL 5, 6 or 7: numbers the entries shown
// on the contents page by the package's view order, read on the application's connection.
void NumberFileGroups(CObList& batchList, int nDestinationType, long lPackageId);
