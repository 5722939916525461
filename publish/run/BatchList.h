// The batch list of a distribution run: for every store under the request's location, one
// entry per package view of every location of the store, in a depth-first walk of the
// location hierarchy in name order, with header entries that open each store group or stand
// for locations without views, and the store's floor plan entries.
#pragma once

#include "afx.h"

class CDatabase;
class CLocationStack;
class CRequestSet;

// Appends the package's location levels that have views, ascending.
void ReadPackageLevels(CDatabase& db, long lPackageId, CDWordArray& levels);

// Pushes the stores of the request's location (its level 1 to 7) in store name order: the
// first to come off is the first by name.
void ReadStores(CDatabase& db, CLocationStack& stores, int nLevel, long lLocationId);

// Appends the entries of every store on the stack. The request's values are read from the
// recordset's fields (it need not be open). Missing package level rows end the building with
// message 10003 (FALSE); a store without its own destination set (request set -1) is passed
// over with message 10006.
BOOL BuildBatchList(CLocationStack& stores, CDatabase& db, CObList& batchList, CRequestSet& request,
                    const CDWordArray& levels, long lRequestId, long lPackageId, int nDestinationType);

// The first package level deeper than the level when it has locations under the location,
// else 0.
int FindDeeperPackageLevel(CDatabase& db, const CDWordArray& levels, int nLevel, long lLocationId);

// Appends the header entries of the ancestors (store down to the level above) of a location
// below store level.
void AddAncestorHeaders(CDatabase& db, CObList& batchList, int nLevel, long lLocationId, long lDestinationSetId);

// Pushes the children the query returns; when it returns none, those of the first deeper
// level (up to sections) that has locations under the parent.
void PushChildLocations(CDatabase& db, int nParentLevel, const CString& childQuery, CLocationStack& stack,
                        long lParentId);

// Whether the name is that of an existing ".dwg" or ".dxf" drawing.
bool IsFloorPlanDrawing(const CString& fileName);
