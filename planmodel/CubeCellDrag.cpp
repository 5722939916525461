/*
 * Puts cells on an OLE data source and turns a received block back into live cells. On the way out
 * each cell is reduced to a small record of ids, the records are encoded together with the process
 * id, and the bytes go into a global memory block under a registered clipboard format. On the way
 * in the block is decoded first, and the ids are then looked up in the document's cubes or in the
 * open plan containers. The lookup is all or nothing: one id that cannot be found empties the
 * result.
 */
#include "CubeCellDrag.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "FactCell.h"
#include "Plane.h"
#include "StoredCellList.h"

#include "finplan/PlanContainer.h"
#include "finplan/PlanMeasures.h"
#include "finplan/Subcube.h"

#include "afxole.h"
#include "afxwin.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <unistd.h>

CubeCellKey CubeCellKeyOf(const CCubeCell& cell)
{
    CubeCellKey key;
    key.level = static_cast<std::int32_t>(cell.GetHierarchyLevel());
    key.entity = cell.GetPrimaryEntity();
    key.id = static_cast<std::int32_t>(cell.GetLongValue(1, 0, cell.GetHierarchyLevel()));
    // Zero counts as no id. A first primary key that does not convert to a number leaves the id at
    // 0.
    if (key.id == 0 && cell.GetNumPrimaryKeys() > 0) {
        CDV value;
        long id = 0;
        if (cell.GetFieldValue(cell.GetPrimaryKeyAt(0), value, 0) && value.GetNum(&id))
            key.id = static_cast<std::int32_t>(id);
    }
    return key;
}

namespace {

void CacheBytes(COleDataSource* pSource, const char* formatName, const std::vector<unsigned char>& bytes)
{
    // GlobalAlloc may round the size up, so the GlobalSize a receiver decodes with can exceed the
    // encoded length; the zero fill gives those extra bytes a fixed value.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, bytes.size());
    if (!block)
        return;
    if (void* p = GlobalLock(block)) {
        std::copy(bytes.begin(), bytes.end(), static_cast<unsigned char*>(p));
        GlobalUnlock(block);
    }
    // The data source takes over the block, which is why nothing here frees it. Registering the
    // same name again returns the same format id, so sender and receiver agree on it.
    pSource->CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(formatName)), block);
}

}  // namespace

void CacheCubeCellKeys(COleDataSource* pSource, const std::vector<CubeCellKey>& keys)
{
    if (pSource)
        CacheBytes(pSource, CUBECELL_FORMAT_NAME, EncodeCubeCellKeys(static_cast<std::uint32_t>(::getpid()), keys));
}

void CacheMerchCellKeys(COleDataSource* pSource, std::uint32_t viewId, const std::vector<CubeCellKey>& keys)
{
    if (pSource)
        CacheBytes(pSource, CUBECELL3_FORMAT_NAME,
                   EncodeMerchCellKeys(static_cast<std::uint32_t>(::getpid()), viewId, keys));
}

bool CubeCellsOfKeys(const CCubeDoc& doc, const std::vector<CubeCellKey>& keys, std::vector<CCubeCell*>& cells)
{
    cells.clear();
    // The cells of one level and entity by their key id, made once for the keys of a list.
    std::map<std::pair<std::int32_t, std::uint32_t>, std::unordered_map<std::int32_t, CCubeCell*>> byId;
    for (const CubeCellKey& key : keys) {
        CCube* pCube = doc.GetCube(static_cast<HL_TYPE>(key.level));
        CStoredCellList* pList = pCube ? pCube->GetMasterCellList(key.entity) : nullptr;
        if (!pList) {
            cells.clear();
            return false;
        }
        CString text;
        text.Format("%d", key.id);
        // The primary key text is a quick first try, but it can hit another record: for id 7 the
        // list may return a cell whose primary key is 7 and whose own key id is 12. The hit
        // therefore counts only if its recomputed key equals the wanted one.
        CCubeCell* pCell = pList->FindCell(text, KEYSEARCH_PRIMARY);
        if (!pCell || !(CubeCellKeyOf(*pCell) == key)) {
            // The first miss for a level and entity indexes the whole list, and later misses reuse
            // that index instead of walking the list again. When two cells share an id, emplace
            // keeps the one listed first.
            auto [it, made] = byId.try_emplace({key.level, key.entity});
            if (made)
                for (POSITION pos = pList->GetStartPosition(); pos;)
                    if (CCubeCell* pListed = pList->GetNext(pos))
                        it->second.emplace(CubeCellKeyOf(*pListed).id, pListed);
            auto found = it->second.find(key.id);
            pCell = found != it->second.end() ? found->second : nullptr;
        }
        if (!pCell) {
            cells.clear();
            return false;
        }
        cells.push_back(pCell);
    }
    return true;
}

bool OwnCubeCellKeys(void* hBlock, std::vector<CubeCellKey>& keys)
{
    keys.clear();
    if (!hBlock)
        return false;
    const void* data = GlobalLock(hBlock);
    // A failed lock gives false without decoding, and only a locked block is unlocked. The block
    // stays the caller's; it is not freed here.
    const bool own = data && DecodeCubeCellKeys(data, GlobalSize(hBlock), static_cast<std::uint32_t>(::getpid()), keys);
    if (data)
        GlobalUnlock(hBlock);
    return own;
}

bool OwnMerchCellKeys(void* hBlock, std::uint32_t& viewId, std::vector<CubeCellKey>& keys)
{
    keys.clear();
    viewId = 0;
    if (!hBlock)
        return false;
    const void* data = GlobalLock(hBlock);
    const bool own =
        data && DecodeMerchCellKeys(data, GlobalSize(hBlock), static_cast<std::uint32_t>(::getpid()), viewId, keys);
    if (data)
        GlobalUnlock(hBlock);
    return own;
}

PlanCellRecord PlanCellRecordOf(const CPlanContainer& container, const CFactCell& fact)
{
    PlanCellRecord record;
    record.container = container.GetDragId();
    record.fact.level = static_cast<std::int32_t>(fact.GetHierarchyLevel());
    record.fact.entity = fact.GetPrimaryEntity();
    record.fact.id = static_cast<std::int32_t>(PlanMeasures::Number(&fact, CSubcube::PlanField(959)));
    return record;
}

void CachePlanCellRecords(COleDataSource* pSource, const std::vector<PlanCellRecord>& records)
{
    if (pSource)
        CacheBytes(pSource, CUBECELL2_FORMAT_NAME,
                   EncodePlanCellRecords(static_cast<std::uint32_t>(::getpid()), records));
}

bool OwnPlanCellRecords(void* hBlock, std::vector<PlanCellRecord>& records)
{
    records.clear();
    if (!hBlock)
        return false;
    const void* data = GlobalLock(hBlock);
    const bool own =
        data && DecodePlanCellRecords(data, GlobalSize(hBlock), static_cast<std::uint32_t>(::getpid()), records);
    if (data)
        GlobalUnlock(hBlock);
    return own;
}

bool PlanCellsOfRecords(const std::vector<PlanCellRecord>& records, std::vector<CFactCell*>& facts,
                        std::vector<CPlanContainer*>& containers)
{
    facts.clear();
    containers.clear();
    // The fact cells of each container by their record, found once for the records of a list.
    std::map<const CPlanContainer*, std::map<std::pair<std::uint32_t, std::int32_t>, CFactCell*>> byId;
    for (const PlanCellRecord& record : records) {
        CPlanContainer* pContainer = CPlanContainer::FromDragId(record.container);
        // An id that no longer leads to a container, or a container without a subcube, gives no
        // plane, and the record then fails below.
        const CPlane* pPlane = pContainer && pContainer->GetSubcube() ? pContainer->GetSubcube()->GetFactPlane() : nullptr;
        CFactCell* pFact = nullptr;
        if (pPlane) {
            auto [it, made] = byId.try_emplace(pContainer);
            if (made)
                for (POSITION pos = pPlane->GetHeadPosition(); pos;)
                    if (auto* pCell = dynamic_cast<CFactCell*>(pPlane->GetNext(pos))) {
                        const PlanCellRecord listed = PlanCellRecordOf(*pContainer, *pCell);
                        it->second.emplace(std::make_pair(listed.fact.entity, listed.fact.id), pCell);
                    }
            auto found = it->second.find({record.fact.entity, record.fact.id});
            // The index holds entity and id only, so the level is compared here: a record of level
            // 3 does not match a fact of level 4 with the same entity and id.
            if (found != it->second.end() && found->second->GetHierarchyLevel() == record.fact.level)
                pFact = found->second;
        }
        if (!pFact) {
            facts.clear();
            containers.clear();
            return false;
        }
        facts.push_back(pFact);
        containers.push_back(pContainer);
    }
    return true;
}
