// The entities and fields of view configurations as the cube groups and completes them.
#include "Cube.h"

#include "CubeCell.h"
#include "StoredDataList.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "MapField.h"
#include "SchemaMapping.h"

#include <cstdint>
#include <utility>

namespace {

// Works out which entities and levels the fields of a view configuration touch, and uses that to
// choose plane types, complete configurations and build new cells. Entities are single bits joined
// into masks, so a field list shrinks to one number, or to one mask per level. The per-level sets
// are allocated here and handed out in a plain pointer map, which the methods using it empty again
// with FreeLevelSets. Without a schema map the methods that look up fields add and drop nothing.
const CSchemaMapping* ConnectionMap(CLorvantiDb* pDb)
{
    return pDb && pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
}

// The map stores untyped pointers and frees nothing itself, so each set is cast back to its real
// type and deleted before the entries are dropped.
void FreeLevelSets(CMapDWordToPtr& levels)
{
    POSITION pos = levels.GetStartPosition();
    while (pos) {
        DWORD level = 0;
        void* pSet = nullptr;
        levels.GetNextAssoc(pos, level, pSet);
        delete static_cast<CLevelEntities*>(pSet);
    }
    levels.RemoveAll();
}

// The entity whose cells a plane type of the entities holds: the highest of the bits that
// names the type, as the plane type itself is chosen.
DWORD PlaneEntity(DWORD entities, PLANE_TYPE type)
{
    // Goes from the highest bit down and ends when the shift reaches 0. If bits 0x4 and 0x2 are
    // both set and both name the type, the result is 0x4.
    for (DWORD bit = 0x80000000; bit; bit >>= 1) {
        if ((entities & bit) && CSchemaMapping::PlaneType(bit) == type)
            return bit;
    }
    return 0;
}

// The fields the plan loads always read.
const WORD kPlanLoadFields[] = {19101, 19166, 19104, 19105};

}  // namespace

// Joins the entity bits of all fields: entities 0x2 and 0x8 give 0xA. Fields the map does not know
// add nothing, and an id of 0 ends the walk.
DWORD CCube::GetEntities(const CViewCfg* pCfg) const
{
    const CSchemaMapping* pMap = ConnectionMap(m_pDb);
    if (!pCfg || !pMap)
        return 0;
    DWORD entities = 0;
    POSITION pos = nullptr;
    for (WORD id = pCfg->FirstFieldId(pos); id; id = pCfg->NextFieldId(pos)) {
        CMapField* pField = nullptr;
        if (pMap->GetField(id, pField))
            entities |= pField->GetEntity();
    }
    return entities;
}

// Adds one set per level to the caller's map, and the caller has to free them. A level that is
// already in the map is extended, not replaced.
void CCube::GetEntities(const CViewCfg* pCfg, CMapDWordToPtr& levels) const
{
    const CSchemaMapping* pMap = ConnectionMap(m_pDb);
    if (!pCfg || !pMap)
        return;
    POSITION pos = nullptr;
    for (WORD id = pCfg->FirstFieldId(pos); id; id = pCfg->NextFieldId(pos)) {
        CMapField* pField = nullptr;
        if (!pMap->GetField(id, pField))
            continue;
        void* pSet = nullptr;
        if (!levels.Lookup(static_cast<DWORD>(pField->GetLevel()), pSet)) {
            auto* pNew = new CLevelEntities;
            pNew->level = pField->GetLevel();
            pSet = pNew;
            levels.SetAt(static_cast<DWORD>(pField->GetLevel()), pSet);
        }
        auto* pLevelSet = static_cast<CLevelEntities*>(pSet);
        DWORD entity = pField->GetEntity();
        pLevelSet->mask |= entity;
        // The bit serves as both key and value, so a repeated entity leaves a single entry. Fields
        // without an entity still create the level's set but add no bit.
        if (entity)
            pLevelSet->entities.SetAt(entity, reinterpret_cast<void*>(static_cast<uintptr_t>(entity)));
    }
}

PLANE_TYPE CCube::PlaneType(const CViewCfg* pCfg) const
{
    return CSchemaMapping::PlaneType(GetEntities(pCfg));
}

// Appends to the array without emptying it, in the fixed order of the table and not in the order
// of the bits.
void CCube::PossiblePlaneTypes(DWORD entities, CWordArray& types)
{
    const std::pair<DWORD, WORD> order[] = {
        {ENTITY_LOCATION, PLANE_LOCATION},     {ENTITY_MARKET_ROLL, PLANE_MARKET_ROLL},
        {ENTITY_FINANCIAL, PLANE_FINANCIAL},   {ENTITY_MASTER, PLANE_MASTER},
        {ENTITY_PRODUCT_MERCH, PLANE_MERCH_MASTER}, {ENTITY_MERCH_TREE, PLANE_TREE},
        {ENTITY_TREE_NODE, PLANE_TREE},        {ENTITY_TIME, PLANE_TIME},
    };
    for (auto [bit, type] : order) {
        if (entities & bit)
            types.Add(type);
    }
}

// Sharing one bit with the mask is enough. The result is keyed by the entity of the data
// definition, and its pointers still belong to the cube, so callers must not delete them.
void CCube::GetMasterDataForEntities(DWORD entities, CMapDWordToPtr& lists) const
{
    POSITION pos = m_dataLists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        m_dataLists.GetNextAssoc(pos, entity, pList);
        DWORD defined = static_cast<CStoredDataList*>(pList)->GetDataDef()->GetEntity();
        if (defined & entities)
            lists.SetAt(defined, pList);
    }
}

void CCube::AddDefaultFields(HL_TYPE level, PLANE_TYPE type, CViewCfg& cfg) const
{
    const CSchemaMapping* pMap = ConnectionMap(m_pDb);
    if (!m_pDb || !pMap)
        return;
    CObList fields;
    pMap->GetPlaneFields(level, CSchemaMapping::GetEntities(type), fields);
    for (POSITION pos = fields.GetHeadPosition(); pos;) {
        auto* pField = static_cast<const CMapField*>(fields.GetNext(pos));
        if (pField->IsDefaultField())
            cfg.AddField(pField->GetId());
    }
}

void CCube::AddDefaultFields(CViewCfg& cfg) const
{
    const CSchemaMapping* pMap = ConnectionMap(m_pDb);
    if (!m_pDb || !pMap)
        return;
    CMapDWordToPtr levels;
    // The levels are gathered before any field is added, so the configuration is not walked while
    // it grows.
    GetEntities(&cfg, levels);
    POSITION pos = levels.GetStartPosition();
    while (pos) {
        DWORD level = 0;
        void* pSet = nullptr;
        levels.GetNextAssoc(pos, level, pSet);
        CObList fields;
        pMap->GetPlaneFields(static_cast<HL_TYPE>(level), static_cast<CLevelEntities*>(pSet)->mask, fields);
        for (POSITION at = fields.GetHeadPosition(); at;) {
            auto* pField = static_cast<const CMapField*>(fields.GetNext(at));
            if (pField->IsDefaultField())
                cfg.AddField(pField->GetId());
        }
    }
    // The sets are needed until the loop above is done. The early return comes before they are
    // allocated, so it has nothing to free.
    FreeLevelSets(levels);
}

// Reads the plan fields at HL_LOCATION1 whatever the cube's own level is.
void CCube::AddPlanFields(CViewCfg& cfg) const
{
    const CSchemaMapping* pMap = ConnectionMap(m_pDb);
    if (!m_pDb || !pMap)
        return;
    CObList fields;
    pMap->GetPlaneFields(HL_LOCATION1, ENTITY_PLAN, fields);
    for (POSITION pos = fields.GetHeadPosition(); pos;) {
        auto* pField = static_cast<const CMapField*>(fields.GetNext(pos));
        if (pField->IsDefaultField())
            cfg.AddField(pField->GetId());
    }
}

// Builds a cell for the cube's level with an empty data row for each matching data list. Null
// comes back when the configuration has no field at that level.
CCubeCell* CCube::CreateNewCell(const CViewCfg* pCfg) const
{
    CMapDWordToPtr levels;
    GetEntities(pCfg, levels);
    void* pSet = nullptr;
    CCube* pCube = GetCubeOfLevel(m_level);
    if (!levels.Lookup(static_cast<DWORD>(m_level), pSet) || !pCube) {
        FreeLevelSets(levels);
        return nullptr;
    }
    // Copied out because the next line frees the set it comes from.
    const DWORD entities = static_cast<CLevelEntities*>(pSet)->mask;
    FreeLevelSets(levels);
    const PLANE_TYPE type = CSchemaMapping::PlaneType(entities);
    CCubeCell* pCell = pCube->CreateNewCell(PlaneEntity(entities, type), type);
    if (!pCell)
        return nullptr;
    CMapDWordToPtr lists;
    pCube->GetMasterDataForEntities(entities, lists);
    POSITION pos = lists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        // A list may match the mask and still not concern this cell, so the cell decides which
        // rows it takes.
        lists.GetNextAssoc(pos, entity, pList);
        if (pCell->UseEntity(entity))
            pCell->AddData(static_cast<CStoredDataList*>(pList)->GetDataDef()->NewData());
    }
    return pCell;
}

void CCube::CleanNonPlanFields(CViewCfg* pCfg, const CCubeCell* pCell) const
{
    const CSchemaMapping* pMap = ConnectionMap(m_pDb);
    if (!pCfg || !pMap)
        return;
    DWORD planEntity = pCell ? pCell->GetPrimaryEntity() : ENTITY_PLAN;
    // With a cell, its primary entity decides: a history cell keeps history fields only, a plan
    // cell keeps plan and tree fields, and any other cell keeps everything. Without a cell, the
    // configuration itself decides.
    auto keeps = [&](DWORD e) {
        if (pCell) {
            if (planEntity == ENTITY_HISTORY)
                return e == ENTITY_HISTORY;
            if (planEntity == ENTITY_PLAN)
                return e == ENTITY_PLAN || e == ENTITY_MERCH_TREE || e == ENTITY_TREE_NODE;
            return true;
        }
        // Holds only when history is the sole entity of the configuration; one further entity
        // leads to the wider rule below. The answer cannot shift during the walk, because no field
        // is removed until all are judged.
        if (pCfg->GetEntities() == ENTITY_HISTORY)
            return e == ENTITY_HISTORY || e == ENTITY_MERCH_TREE || e == ENTITY_TREE_NODE;
        return e == ENTITY_PLAN || e == ENTITY_HISTORY || e == ENTITY_MERCH_TREE || e == ENTITY_TREE_NODE;
    };
    // Collected first, since deleting a field would disturb the walk over the same list. Fields
    // unknown to the map are kept.
    CWordArray dropped;
    POSITION pos = nullptr;
    for (WORD id = pCfg->FirstFieldId(pos); id; id = pCfg->NextFieldId(pos)) {
        CMapField* pField = nullptr;
        if (pMap->GetField(id, pField) && !keeps(pField->GetEntity()))
            dropped.Add(id);
    }
    for (INT_PTR i = 0; i < dropped.GetSize(); ++i)
        pCfg->DelField(dropped[i]);
    // Added after the removal, so the fields every load needs are present even if the filter has
    // just dropped them.
    for (WORD id : kPlanLoadFields)
        pCfg->AddField(id);
}
