/*
 * Builds and tears down the cubes of a planning document and routes each cell, row and plane call
 * to the cube registered for its level. CreateCubes fills the level map that GetCube reads, so
 * until it has run, and again after DestroyCubes, lookups answer null and changes do nothing. The
 * cubes take the database connection when they are built, so SetDb has to come before CreateCubes.
 * Planes that the document merged itself sit in a list of their own, which the release and sort
 * calls search before they turn to a cube.
 */
#include "CubeDoc.h"

#include "CommandHistory.h"
#include "Cube.h"
#include "CubeCell.h"
#include "FixtureCube.h"
#include "LocationCube.h"
#include "Plane.h"
#include "ProductCube.h"
#include "TimeCube.h"
#include "TreeCube.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "MapField.h"
#include "SchemaMapping.h"

#include "TsyLogon.h"

#include "Preference.h"

#include <memory>

// Gives the class run-time type information without dynamic creation, which suits a class that has
// pure virtual methods.
IMPLEMENT_DYNAMIC(CCubeDoc, COleLinkingDoc)

namespace {
const char* const kMerchRootName = "Total Merchandise";
}

namespace {
const int kDefaultHistoryDepth = 100;
}

CCubeDoc::CCubeDoc()
{
    // A depth below 1 would drop each command while its view still fills it.
    int depth = CPreference::GetSetting("HISTORY_DEPTH", kDefaultHistoryDepth);
    // Zero or a negative setting falls back to the full default, not to the nearest legal depth:
    // -5 gives 100, not 1.
    if (depth < 1)
        depth = kDefaultHistoryDepth;
    m_pHistory = new CCommandHistory(this, depth);
}

CCubeDoc::~CCubeDoc()
{
    // The history's copies hold rows on the cubes' definitions: they go first.
    delete m_pHistory;
    DestroyCubes();
}

CCube* CCubeDoc::CreateCube(CLorvantiDb* pDb, HL_TYPE level, CString& name)
{
    // The range tests depend on the order of the HL_TYPE values: a level inserted between two
    // bounds is served by that range's class without any change here. The merchandise root is
    // tested by itself beside the HL_MERCH1 to HL_MERCH10 range.
    if (level >= HL_LOCATION1 && level <= HL_SECTION)
        return new CLocationCube(pDb, level, name);
    if (level == HL_FIXTURE || level == HL_SUBFIXTURE)
        return new CFixtureCube(pDb, level, name);
    if (level == HL_PRODUCT)
        return new CProductCube(pDb, level, name);
    if ((level >= HL_MERCH1 && level <= HL_MERCH10) || level == HL_MERCH_ROOT)
        return new CTreeCube(pDb, level, name);
    if (level >= HL_TIME1 && level <= HL_TIME6)
        return new CTimeCube(pDb, level, name);
    return nullptr;
}

int CCubeDoc::ApproveRequest(CRequest&)
{
    return 1;
}

void CCubeDoc::NotifyChanges(CRequest&) {}

void CCubeDoc::SetDb(CLorvantiDb* pDb)
{
    // Null is accepted and leaves the document without a connection. Cubes that already exist keep
    // the pointer they were constructed with.
    m_pDb = pDb;
    if (m_pDb)
        m_pDb->Connect();
}

CHierarchy* CCubeDoc::NewHierarchy(HIERARCHY_TYPE type)
{
    // Each call allocates a new hierarchy, which the callers here hold in a unique_ptr. The level
    // queries below turn the null of the default case into HL_NONE.
    switch (type) {
    case HT_LOCATION:
        return new CLocationHierarchy;
    case HT_PRODUCT:
        return new CProductHierarchy;
    case HT_TIME:
        return new CTimeHierarchy;
    default:
        return nullptr;
    }
}

// The cubes of a hierarchy from its top down, each under the one above it.
void CCubeDoc::CreateHierarchyCubes(HIERARCHY_TYPE type, CCube*& pFirst)
{
    // Expects one of the three types NewHierarchy knows. pFirst receives the topmost cube made, or
    // stays null when no level yields one.
    pFirst = nullptr;
    std::unique_ptr<CHierarchy> hierarchy(NewHierarchy(type));
    HL_TYPE level = HL_NONE;
    CString name;
    CCube* pPrevious = nullptr;
    // level and name are both position and result: GetNext moves on from the level that the
    // previous call left in them.
    for (int more = hierarchy->GetTop(level, name); more; more = hierarchy->GetNext(level, name)) {
        CCube* pCube = CreateCube(m_pDb, level, name);
        // Skipping leaves pPrevious alone, so the next cube made hangs under the last one that
        // exists and the parent chain has no gap.
        if (!pCube)
            continue;
        // A user with an initial location loads only that location's branch.
        if (type == HT_LOCATION && CTsyLogon::m_locationLevel != 0 && level <= CTsyLogon::m_locationLevel)
            pCube->SetLocationID(CTsyLogon::GetInitialLocationID(level));
        if (pPrevious)
            pCube->SetParent(pPrevious);
        else
            pFirst = pCube;
        // The level is the map key, so a cube can be found only under the exact level it was
        // created for.
        m_cubes.SetAt(static_cast<DWORD>(level), pCube);
        pPrevious = pCube;
    }
}

void CCubeDoc::CreateCubes()
{
    CCube* pFirst = nullptr;
    CreateHierarchyCubes(HT_LOCATION, pFirst);
    CreateHierarchyCubes(HT_PRODUCT, pFirst);
    // CreateCube takes the name by non-const reference, so the constant needs a CString variable.
    CString rootName = kMerchRootName;
    if (CCube* pRoot = CreateCube(m_pDb, HL_MERCH_ROOT, rootName)) {
        m_cubes.SetAt(HL_MERCH_ROOT, pRoot);
        // The product cubes must exist by now, because the root goes above the HL_MERCH1 cube
        // found in the map.
        if (CCube* pTop = GetCube(HL_MERCH1))
            pTop->SetParent(pRoot);
    }
    CreateHierarchyCubes(HT_TIME, pFirst);

    // A separate pass after the last SetAt, so that each cube is handed the complete map,
    // including the levels created after it.
    POSITION pos = m_cubes.GetStartPosition();
    while (pos) {
        DWORD level = 0;
        CObject* pCube = nullptr;
        m_cubes.GetNextAssoc(pos, level, pCube);
        static_cast<CCube*>(pCube)->SetCubeList(m_cubes);
    }
}

void CCubeDoc::DestroyCubes()
{
    if (m_pRootData) {
        // The definition is fetched while the row still exists and deleted after it, since the row
        // refers to it.
        CDataDef* pDef = m_pRootData->GetDataDef();
        delete m_pRootData;
        delete pDef;
        m_pRootData = nullptr;
    }
    while (!m_mergedPlanes.IsEmpty()) {
        // RemoveHead shortens the list on each turn, which ends the loop. The planes go before the
        // cubes because their cells belong to those cubes.
        auto* pMerged = static_cast<CPlane*>(m_mergedPlanes.RemoveHead());
        pMerged->Clear(0);
        delete pMerged;
    }
    // The views first, while every cell they may hold links to is still there.
    POSITION pos = m_cubes.GetStartPosition();
    while (pos) {
        DWORD level = 0;
        CObject* pCube = nullptr;
        m_cubes.GetNextAssoc(pos, level, pCube);
        static_cast<CCube*>(pCube)->FreePlaneViews();
    }
    pos = m_cubes.GetStartPosition();
    while (pos) {
        DWORD level = 0;
        CObject* pCube = nullptr;
        m_cubes.GetNextAssoc(pos, level, pCube);
        delete pCube;
    }
    // Drops the pointers to the deleted cubes, so GetCube answers null from here on and a second
    // call finds nothing to delete.
    m_cubes.RemoveAll();
}

CCube* CCubeDoc::GetCube(HL_TYPE level) const
{
    CObject* pCube = nullptr;
    return m_cubes.Lookup(static_cast<DWORD>(level), pCube) ? static_cast<CCube*>(pCube) : nullptr;
}

void CCubeDoc::SetLevels(HIERARCHY_TYPE type)
{
    // These calls are virtual, so the four fields take the answers of the subclass, not
    // necessarily the defaults below.
    m_autoLoadTop = GetAutoLoadTop(type);
    m_autoLoadBottom = GetAutoLoadBottom(type);
    m_highestLevel = GetHighestLevel(type);
    m_lowestLevel = GetLowestLevel(type);
}

HL_TYPE CCubeDoc::GetAutoLoadTop(HIERARCHY_TYPE type) const
{
    std::unique_ptr<CHierarchy> hierarchy(NewHierarchy(type));
    HL_TYPE level = HL_NONE;
    CString name;
    return hierarchy && hierarchy->GetTop(level, name) ? level : HL_NONE;
}

HL_TYPE CCubeDoc::GetAutoLoadBottom(HIERARCHY_TYPE type) const
{
    std::unique_ptr<CHierarchy> hierarchy(NewHierarchy(type));
    HL_TYPE level = HL_NONE;
    CString name;
    // The bottom is the second level from the top, so by default two levels load first. A
    // hierarchy with a single level gives HL_NONE.
    if (!hierarchy || !hierarchy->GetTop(level, name) || !hierarchy->GetNext(level, name))
        return HL_NONE;
    return level;
}

HL_TYPE CCubeDoc::GetHighestLevel(HIERARCHY_TYPE type) const
{
    // The qualified name bypasses virtual dispatch: a subclass that starts loading further down
    // does not move the highest level with it.
    return CCubeDoc::GetAutoLoadTop(type);
}

HL_TYPE CCubeDoc::GetLowestLevel(HIERARCHY_TYPE type) const
{
    std::unique_ptr<CHierarchy> hierarchy(NewHierarchy(type));
    HL_TYPE level = HL_NONE;
    CString name;
    return hierarchy && hierarchy->GetBottom(level, name) ? level : HL_NONE;
}

const CCubeCell* CCubeDoc::GetCell(const CCubeCell* pCell, int load)
{
    if (load)
        return LoadCell(pCell, KEYSEARCH_PRIMARY, PLANE_NONE);
    return LookupCell(pCell, KEYSEARCH_PRIMARY);
}

const CCubeCell* CCubeDoc::GetCell(HL_TYPE level, DWORD entity, const CString& key, int load)
{
    // Switches MFC to the application's module state until the method returns, whichever module
    // the call came from.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    if (load)
        return LoadCell(level, entity, key, KEYSEARCH_PRIMARY);
    return LookupCell(level, entity, key, KEYSEARCH_PRIMARY);
}

const CCubeCell* CCubeDoc::LookupCell(const CCubeCell* pCell, KEYSEARCH search) const
{
    CCube* pCube = pCell ? GetCube(pCell->GetHierarchyLevel()) : nullptr;
    return pCube ? pCube->FindMasterCell(pCell, search) : nullptr;
}

const CCubeCell* CCubeDoc::LookupCell(HL_TYPE level, DWORD entity, const CString& key, KEYSEARCH search) const
{
    CCube* pCube = GetCube(level);
    return pCube ? pCube->FindMasterCell(entity, key, search) : nullptr;
}

const CCubeCell* CCubeDoc::LoadCell(const CCubeCell* pCell, KEYSEARCH search, PLANE_TYPE type)
{
    CCube* pCube = pCell ? GetCube(pCell->GetHierarchyLevel()) : nullptr;
    return pCube ? pCube->LoadMasterCell(pCell, search, type) : nullptr;
}

const CCubeCell* CCubeDoc::LoadCell(HL_TYPE level, DWORD entity, const CString& key, KEYSEARCH search)
{
    CCube* pCube = GetCube(level);
    return pCube ? pCube->LoadMasterCell(entity, key, search) : nullptr;
}

const CData* CCubeDoc::LookupData(CData* pData, KEYSEARCH search) const
{
    CCube* pCube = pData ? GetCube(pData->GetLevel()) : nullptr;
    return pCube ? pCube->FindMasterData(pData, search) : nullptr;
}

CCubeCell* CCubeDoc::AddCell(const CCubeCell* pCell)
{
    CCube* pCube = pCell ? GetCube(pCell->GetHierarchyLevel()) : nullptr;
    // The cube works on the caller's own cell despite the const parameter. Go on with the returned
    // pointer, which need not be the cell passed in.
    return pCube ? pCube->AddCell(const_cast<CCubeCell*>(pCell)) : nullptr;
}

CCubeCell* CCubeDoc::AddCell(const CCubeCell* pCell, const CCubeCell* pParent)
{
    CCube* pCube = pCell ? GetCube(pCell->GetHierarchyLevel()) : nullptr;
    return pCube ? pCube->AddCell(const_cast<CCubeCell*>(pCell), const_cast<CCubeCell*>(pParent)) : nullptr;
}

void CCubeDoc::DeleteCell(const CCubeCell* pCell)
{
    if (CCube* pCube = pCell ? GetCube(pCell->GetHierarchyLevel()) : nullptr)
        pCube->DeleteCell(const_cast<CCubeCell*>(pCell));
}

void CCubeDoc::UnDeleteCell(const CCubeCell* pCell)
{
    if (CCube* pCube = pCell ? GetCube(pCell->GetHierarchyLevel()) : nullptr)
        pCube->UnDeleteCell(const_cast<CCubeCell*>(pCell));
}

CPlane* CCubeDoc::MergedPlane(const CPlane* pPlane) const
{
    // Only addresses are compared and pPlane is never dereferenced, so any pointer may be asked
    // about, null included.
    for (POSITION pos = m_mergedPlanes.GetHeadPosition(); pos;) {
        auto* pMerged = static_cast<CPlane*>(m_mergedPlanes.GetNext(pos));
        if (pMerged == pPlane)
            return pMerged;
    }
    return nullptr;
}

void CCubeDoc::ReleasePlane(const CPlane* pPlane)
{
    if (CPlane* pMerged = MergedPlane(pPlane)) {
        // Taken off the list before it is deleted, otherwise DestroyCubes would delete it a second
        // time.
        m_mergedPlanes.RemoveAt(m_mergedPlanes.Find(pMerged));
        pMerged->Clear(0);
        delete pMerged;
        return;
    }
    if (CCube* pCube = pPlane ? GetCube(pPlane->HierarchyLevel()) : nullptr)
        pCube->ReleasePlane(pPlane);
}

const CPlane* CCubeDoc::PlaneSort(const CPlane* pPlane, WORD field, SORT_TYPE type)
{
    // The merged list is asked first because a merged plane is the document's own, not one lent by
    // the cube of its level. A plane with neither a list entry nor a cube comes back unsorted.
    if (CPlane* pMerged = MergedPlane(pPlane))
        pMerged->Sort(field, type);
    else if (CCube* pCube = pPlane ? GetCube(pPlane->HierarchyLevel()) : nullptr)
        pCube->PlaneSort(pPlane, field, type);
    return pPlane;
}

const CPlane* CCubeDoc::PlaneMultiKeySort(const CPlane* pPlane, CSortCols& cols)
{
    if (CPlane* pMerged = MergedPlane(pPlane))
        pMerged->MultiKeySort(cols);
    else if (CCube* pCube = pPlane ? GetCube(pPlane->HierarchyLevel()) : nullptr)
        pCube->PlaneMultiKeySort(pPlane, cols);
    return pPlane;
}

CData* CCubeDoc::AddData(CData* pData)
{
    CCube* pCube = pData ? GetCube(pData->GetLevel()) : nullptr;
    return pCube ? pCube->AddData(pData) : nullptr;
}

CCubeCell* CCubeDoc::CreateNewCell(HL_TYPE level, DWORD entity, PLANE_TYPE type)
{
    CCube* pCube = GetCube(level);
    return pCube ? pCube->CreateNewCell(entity, type) : nullptr;
}

CCubeCell* CCubeDoc::CreateNewCell(HL_TYPE level, CViewCfg* pCfg, const CCubeCell* pModel)
{
    CCube* pCube = GetCube(level);
    CCubeCell* pCell = pCube ? pCube->CreateNewCell(pCfg) : nullptr;
    // Without a model the cell is returned just as the cube made it.
    if (!pCell || !pModel)
        return pCell;
    *pCell += *pModel;
    // Done after the model's values are taken over, so the new cell ends without a parent whatever
    // that step set.
    pCell->SetParent(nullptr, 1);
    return pCell;
}

const CCubeCell* CCubeDoc::GetParentCell(CCubeCell* pCell)
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    CCube* pCube = pCell ? GetCube(pCell->GetHierarchyLevel()) : nullptr;
    return pCube ? pCube->GetParentCell(pCell) : nullptr;
}

const CMapField* CCubeDoc::GetMapField(WORD fieldId) const
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    CMapField* pField = nullptr;
    // The field pointer counts only when GetField reports success; an unknown id or a missing
    // connection or map gives null.
    return pMap && pMap->GetField(fieldId, pField) ? pField : nullptr;
}

BOOL CCubeDoc::SaveMapFile() { return m_pDb ? SaveMapToArchive(m_pDb->GetMap()) : FALSE; }

bool CCubeDoc::PreviouslyChecked(long planogramId) const
{
    for (INT_PTR i = 0; i < m_checkedPogs.GetSize(); ++i) {
        // Ids are stored as DWORD and cast back before comparing, so a negative id matches too: -1
        // is held as 4294967295 and reads as -1 again.
        if (static_cast<long>(m_checkedPogs[i]) == planogramId)
            return true;
    }
    return false;
}

void CCubeDoc::AddCheckedPOG(long planogramId)
{
    // Duplicates are not filtered: a repeated id only lengthens the list until ClearCheckedPOGs
    // empties it, and PreviouslyChecked stops at the first match.
    m_checkedPogs.Add(static_cast<DWORD>(planogramId));
}
