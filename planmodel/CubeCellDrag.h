// The cube cells a view drags or copies, offered on an OLE data source in the system's cell
// format (CUBECELL_FORMAT_NAME, common/CubeCellTransfer.h): each cell's key and this process's
// id, never an address.
#pragma once

#include "CubeCellTransfer.h"

#include <cstdint>
#include <vector>

class CCubeCell;
class CCubeDoc;
class CFactCell;
class COleDataSource;
class CPlanContainer;

// The key a receiver finds the cell by: its level, primary entity and record id (application
// field 1 of the level, or for a record without one, a master without a position, its first
// primary key).
CubeCellKey CubeCellKeyOf(const CCubeCell& cell);
// The keys of the cells cached on the source under the cell format.
void CacheCubeCellKeys(COleDataSource* pSource, const std::vector<CubeCellKey>& keys);
// The cells of the keys in the document's cubes, in the keys' order; false (cells empty) when
// a key names a cell the document does not hold.
bool CubeCellsOfKeys(const CCubeDoc& doc, const std::vector<CubeCellKey>& keys, std::vector<CCubeCell*>& cells);
// The keys of a block of the cell format that this process sent; false for another process's
// data, other data or none.
bool OwnCubeCellKeys(void* hBlock, std::vector<CubeCellKey>& keys);
// The merchandise members of a layout view's window (format "Tessary Cubecell 3") on the
// source, with the view's id.
void CacheMerchCellKeys(COleDataSource* pSource, std::uint32_t viewId, const std::vector<CubeCellKey>& keys);
// The keys and the view's id of such a block of this process; false otherwise.
bool OwnMerchCellKeys(void* hBlock, std::uint32_t& viewId, std::vector<CubeCellKey>& keys);

// Plan cells with their plan containers (format "Tessary Cubecell 2"): the record of a fact
// cell of the container (its row id as the key's id).
PlanCellRecord PlanCellRecordOf(const CPlanContainer& container, const CFactCell& fact);
void CachePlanCellRecords(COleDataSource* pSource, const std::vector<PlanCellRecord>& records);
// The records of such a block of this process; false otherwise.
bool OwnPlanCellRecords(void* hBlock, std::vector<PlanCellRecord>& records);
// The fact cells of the records and the open containers holding them, in the records' order;
// false (both empty) when a container has gone or no longer holds the cell.
bool PlanCellsOfRecords(const std::vector<PlanCellRecord>& records, std::vector<CFactCell*>& facts,
                        std::vector<CPlanContainer*>& containers);
