// The cube cells a view drags or copies, offered on an OLE data source in the system's cell
// format (CUBECELL_FORMAT_NAME, common/CubeCellTransfer.h): each cell's key and this process's
// id, never an address.
#pragma once

#include "CubeCellTransfer.h"

#include <vector>

class CCubeCell;
class COleDataSource;

// The key a receiver finds the cell by: its level, primary entity and record id (application
// field 1 of the level, or for a record without one, a master without a position, its first
// primary key).
CubeCellKey CubeCellKeyOf(const CCubeCell& cell);
// The keys of the cells cached on the source under the cell format.
void CacheCubeCellKeys(COleDataSource* pSource, const std::vector<CubeCellKey>& keys);
