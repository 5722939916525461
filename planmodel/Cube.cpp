/*
 * Keeps the rows and cells of one hierarchy level in per-entity master lists and makes sure that
 * one object stands for each key. Adding builds the object's primary key, looks it up and hands
 * back whichever object is stored, so callers must go on with the returned pointer. Lookups turn a
 * row or cell into its key and then search the list of its entity. The maps hold untyped pointers,
 * so each reader casts them back to the list type that was put in. Objects taken out while others
 * may still point at them move to the retired lists, which the destructor empties.
 */
#include "Cube.h"

#include "CellBuilder.h"
#include "CubeCell.h"
#include "PlaneView.h"
#include "Planes.h"
#include "StoredCellList.h"
#include "StoredDataList.h"

#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"

IMPLEMENT_DYNAMIC(CCube, CRelative)

namespace {

// The key under which every root cell of the merchandise tree is stored.
const char* const kRootKey = "0";

// Whether a new cell of the primary entity writes its rows when it is registered.
bool SavesWhenRegistered(DWORD entity)
{
    return entity == ENTITY_MASTER || entity == ENTITY_MARKETING || entity == ENTITY_PRODUCT_MERCH;
}

}  // namespace

CCube::CCube()
{
    SetParent(nullptr);
}

CCube::CCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name) : m_level(level), m_strName(name), m_pDb(pDb)
{
    SetParent(nullptr);
}

// The pointer maps and lists don't delete what they point to, so each element is cast to its real
// type and deleted by hand. The views go first, while the cells their planes show still exist.
CCube::~CCube()
{
    FreePlaneViews();
    while (!m_retiredCells.IsEmpty())
        delete static_cast<CCubeCell*>(m_retiredCells.RemoveHead());
    while (!m_retiredRows.IsEmpty())
        delete static_cast<CData*>(m_retiredRows.RemoveHead());
    POSITION pos = m_dataLists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        m_dataLists.GetNextAssoc(pos, entity, pList);
        delete static_cast<CStoredDataList*>(pList);
    }
    m_dataLists.RemoveAll();
    pos = m_cellLists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        m_cellLists.GetNextAssoc(pos, entity, pList);
        delete static_cast<CStoredCellList*>(pList);
    }
    m_cellLists.RemoveAll();
    // Drops borrowed pointers; the other cubes stay alive.
    m_cubeList.RemoveAll();
}

// The map is emptied at the end, so a second call, such as the destructor's after an earlier
// explicit one, finds nothing to free.
void CCube::FreePlaneViews()
{
    POSITION pos = m_planeViews.GetStartPosition();
    while (pos) {
        DWORD type = 0;
        void* pList = nullptr;
        m_planeViews.GetNextAssoc(pos, type, pList);
        auto* pViews = static_cast<CPtrList*>(pList);
        while (!pViews->IsEmpty())
            delete static_cast<CPlaneView*>(pViews->RemoveHead());
        delete pViews;
    }
    m_planeViews.RemoveAll();
}

// Pairs are merged into the existing map: a level already present gets the new cube, and levels
// absent from the argument keep theirs.
void CCube::SetCubeList(const CMapDWordToOb& cubes)
{
    POSITION pos = cubes.GetStartPosition();
    while (pos) {
        DWORD level = 0;
        CObject* pCube = nullptr;
        cubes.GetNextAssoc(pos, level, pCube);
        m_cubeList.SetAt(level, pCube);
    }
}

// The cast is unchecked, so the map given to SetCubeList must hold nothing but CCube objects.
CCube* CCube::GetCubeOfLevel(HL_TYPE level) const
{
    CObject* pCube = nullptr;
    return m_cubeList.Lookup(static_cast<DWORD>(level), pCube) ? static_cast<CCube*>(pCube) : nullptr;
}

void CCube::AddEntity(DWORD entity)
{
    CreateMasterDataList(entity);
    CreateMasterCellList(entity);
}

// An existing list is kept, which makes repeated calls harmless: replacing the map entry would
// leak the old list and lose track of its rows.
void CCube::CreateMasterDataList(DWORD entity)
{
    if (GetMasterDataList(entity))
        return;
    m_dataLists.SetAt(entity, new CStoredDataList(new CDataDef(m_pDb, m_level, entity)));
}

void CCube::CreateMasterCellList(DWORD entity)
{
    if (GetMasterCellList(entity))
        return;
    m_cellLists.SetAt(entity, new CStoredCellList(m_level, entity));
}

CStoredDataList* CCube::GetMasterDataList(DWORD entity) const
{
    void* pList = nullptr;
    return m_dataLists.Lookup(entity, pList) ? static_cast<CStoredDataList*>(pList) : nullptr;
}

CStoredCellList* CCube::GetMasterCellList(DWORD entity) const
{
    void* pList = nullptr;
    return m_cellLists.Lookup(entity, pList) ? static_cast<CStoredCellList*>(pList) : nullptr;
}

// If row A is stored under a key and row B makes the same key, A comes back and B stays with the
// caller. Comparing the result with the argument tells whether the row was taken.
CData* CCube::AddDataToMasterDataList(CStoredDataList* pList, CData* pData, int generateKeys)
{
    if (!pList || !pData)
        return nullptr;
    CString key;
    BOOL made = pData->CreatePrimaryKey(key);
    if (!made && generateKeys) {
        if (pData->GeneratePrimaryKeys())
            made = pData->CreatePrimaryKey(key);
        if (!made)
            return nullptr;
    }
    // This lookup also covers a key that was generated just above.
    if (CData* pStored = pList->FindData(key, KEYSEARCH_PRIMARY))
        return pStored;
    pList->SetData(key, pData);
    return pData;
}

CCubeCell* CCube::AddCellToMasterCellList(CStoredCellList* pList, CCubeCell* pCell, int saveNew)
{
    if (!pList || !pCell)
        return nullptr;
    // A root skips the key, the duplicate lookup and the write, so saveNew has no effect on it.
    if (pCell->GetHierarchyLevel() == HL_MERCH_ROOT) {
        pList->SetCell(kRootKey, pCell);
        return pCell;
    }
    CString key;
    if (!pCell->CreatePrimaryKey(key))
        return nullptr;
    if (CCubeCell* pStored = pList->FindCell(key, KEYSEARCH_PRIMARY))
        return pStored;
    pList->SetCell(key, pCell);
    // The cell is already registered while it saves, so a failed write has to undo the
    // registration.
    if (saveNew && SavesWhenRegistered(pCell->GetPrimaryEntity()) && !pCell->Save()) {
        pList->RemoveCell(key);
        return nullptr;
    }
    return pCell;
}

CData* CCube::AddData(CData* pData)
{
    if (!pData)
        return nullptr;
    DWORD entity = pData->GetEntity();
    CreateMasterDataList(entity);
    CStoredDataList* pList = GetMasterDataList(entity);
    // History and plan rows take their own path: a key they already have is looked up for a
    // duplicate, while a freshly generated one is stored without a lookup.
    if (entity != ENTITY_HISTORY && entity != ENTITY_PLAN)
        return AddDataToMasterDataList(pList, pData, 1);
    CString key;
    if (pData->CreatePrimaryKey(key)) {
        if (CData* pStored = pList->FindData(key, KEYSEARCH_PRIMARY))
            return pStored;
    } else if (!pData->GeneratePrimaryKeys() || !pData->CreatePrimaryKey(key)) {
        return nullptr;
    }
    pList->SetData(key, pData);
    return pData;
}

// The row is not in the list yet; it gets there through AddData once its key values are set.
CData* CCube::NewData(DWORD entity) const
{
    CStoredDataList* pList = GetMasterDataList(entity);
    return pList ? pList->GetDataDef()->NewData() : nullptr;
}

CCubeCell* CCube::FindMasterCell(const CCubeCell* pCell, KEYSEARCH search) const
{
    if (!pCell)
        return nullptr;
    CString key;
    BOOL made = FALSE;
    if (search == KEYSEARCH_PRIMARY)
        made = pCell->CreatePrimaryKey(key);
    else if (search == KEYSEARCH_SECONDARY)
        made = pCell->CreateSecondaryKey(key);
    // An empty key counts as no key, even when the cell reported success in making it.
    if (!made || key.IsEmpty())
        return nullptr;
    return FindMasterCell(pCell->GetPrimaryEntity(), key, search);
}

CCubeCell* CCube::FindMasterCell(DWORD entity, const CString& key, KEYSEARCH search) const
{
    if (search != KEYSEARCH_PRIMARY && search != KEYSEARCH_SECONDARY)
        return nullptr;
    CStoredCellList* pList = GetMasterCellList(entity);
    return pList ? pList->FindCell(key, search) : nullptr;
}

CData* CCube::FindMasterData(const CData* pData, KEYSEARCH search) const
{
    if (!pData)
        return nullptr;
    CString key;
    BOOL made = FALSE;
    if (search == KEYSEARCH_PRIMARY)
        made = pData->CreatePrimaryKey(key);
    else if (search == KEYSEARCH_SECONDARY)
        made = pData->CreateSecondaryKey(key);
    if (!made || key.IsEmpty())
        return nullptr;
    return FindMasterData(pData->GetEntity(), key, search);
}

CData* CCube::FindMasterData(DWORD entity, const CString& key, KEYSEARCH search) const
{
    if (search != KEYSEARCH_PRIMARY && search != KEYSEARCH_SECONDARY)
        return nullptr;
    CStoredDataList* pList = GetMasterDataList(entity);
    return pList ? pList->FindData(key, search) : nullptr;
}

// The stored cell is compared by address, not just by key. If cell A is registered and a copy B
// with the same key is passed, A stays in the list.
void CCube::TakeCellOff(CCubeCell* pCell)
{
    if (!pCell)
        return;
    // The cell may be freed by whoever takes it: nothing of it is kept for an undelete.
    ForgetMovedChildren(pCell);
    CStoredCellList* pList = GetMasterCellList(pCell->GetEntities());
    CString key;
    if (!pList || !pCell->CreatePrimaryKey(key))
        return;
    if (pList->FindCell(key, KEYSEARCH_PRIMARY) == pCell)
        pList->RemoveCell(key);
}

void CCube::RetireCell(CCubeCell* pCell)
{
    if (!pCell)
        return;
    // Must come before BreakLinks: the cell's key and entities are read here to find its list
    // entry.
    TakeCellOff(pCell);
    // Only the cell's own row: the rows of its linked entities (its product's) stay with
    // the cells that share them.
    const DWORD primary = pCell->GetPrimaryEntity();
    // A primary entity of 0 gives a null start position, so no row is looked at. Otherwise the
    // first row sharing a bit with the primary entity is handled and the loop ends.
    const CList<CData*, CData*>& rows = pCell->GetDataList();
    for (POSITION pos = primary ? rows.GetHeadPosition() : nullptr; pos;) {
        CData* pRow = rows.GetNext(pos);
        if (!(pRow->GetEntity() & primary))
            continue;
        CString key;
        CStoredDataList* pRows = GetMasterDataList(primary);
        // The row is retired only if it is the very one stored under its key. Ownership then
        // passes from the data list to the retired list, so the destructor frees it once.
        if (pRows && pRow->CreatePrimaryKey(key) && pRows->FindData(key, KEYSEARCH_PRIMARY) == pRow) {
            pRows->RemoveData(key);
            m_retiredRows.AddTail(pRow);
        }
        break;
    }
    pCell->BreakLinks();
    m_retiredCells.AddTail(pCell);
}

CCubeCell* CCube::GetParentCell(const CCubeCell* pCell)
{
    if (!pCell)
        return nullptr;
    HL_TYPE parentLevel = HL_NONE;
    CString parentKey;
    if (!pCell->CreateParentKey(parentLevel, parentKey))
        return nullptr;
    // Parents are searched under the child's own primary entity, except that a merchandise tree
    // cell whose parent is at HL_MERCH1 finds it among the ENTITY_TREE_NODE cells.
    DWORD entity = pCell->GetPrimaryEntity();
    if (entity == ENTITY_MERCH_TREE && parentLevel == HL_MERCH1)
        entity = ENTITY_TREE_NODE;
    CCube* pCube = GetCubeOfLevel(parentLevel);
    // The parent's cube must already have a cell list for the entity; without one the answer is
    // null and no load is tried.
    if (!pCube || !pCube->GetMasterCellList(entity))
        return nullptr;
    return const_cast<CCubeCell*>(pCube->LoadMasterCell(entity, parentKey, KEYSEARCH_PRIMARY));
}

// The cell is built for this cube's level but not registered; AddCellToMasterCellList does that.
CCubeCell* CCube::CreateNewCell(DWORD entity, PLANE_TYPE type) const
{
    return CCellBuilder::CreateCell(m_level, entity, type);
}

CPlane* CCube::CreatePlane(PLANE_TYPE type) const
{
    return NewPlaneAmong(type, m_level, {PLANE_MASTER, PLANE_LOCATION, PLANE_FINANCIAL, PLANE_TREE, PLANE_MARKET_FINANCIALS,
                                         PLANE_MARKET_HISTORY, PLANE_MARKET_PLAN, PLANE_TIME});
}
