/*
 * Loads the plan rows inside a boundary as fact cells, creates them when the plan has none, and
 * ties them to member cells, history rows and parents along three dimensions. The constructor runs
 * this through BuildSubcube: LoadSubcube fetches the plan and history planes and sets the sideways
 * and history links, then the plan cells are indexed and joined to their parents. The map m_keys
 * serves history lookups first and plan lookups afterwards, so the order of these steps matters.
 * Merchandise levels come in two numberings, the tree's and the stored one, 10 apart except at the
 * root.
 */
#include "finplan/Subcube.h"

#include "finplan/CalcEngine.h"
#include "finplan/GlobalPlanDef.h"
#include "finplan/PlanContainer.h"
#include "finplan/PlanCursor.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/SubcubeRange.h"
#include "finplan/WorkingPlanDef.h"

#include "Cube.h"
#include "FactCell.h"
#include "FilterExp.h"
#include "Plane.h"
#include "QueryRows.h"
#include "Request.h"
#include "ViewCfg.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdio>
#include <set>
#include <cstdlib>
#include <vector>

namespace {

// Id kinds of the id generator: history rows and plan rows of level 1.
constexpr int kHistoryIds = 11;
constexpr int kPlanIds = 12;

WORD MemberField(int appField, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(appField, level, 0);
}

// A null cell and a field without a value give 0, so callers cannot tell a stored 0 from a missing
// number.
long CellLong(const CCubeCell* pCell, WORD field)
{
    CDV value;
    long number = 0;
    if (pCell && pCell->GetValue(field, &value))
        value.GetNum(&number);
    return number;
}

// Levels are stored as numbers but some are read as text first; both forms come to the
// same number.
long CellLevel(const CCubeCell* pCell, WORD field)
{
    CDV value;
    if (!pCell || !pCell->GetValue(field, &value))
        return 0;
    // atol gives 0 for text that does not begin with a number, so an unreadable level comes out
    // like a missing one.
    return std::atol(value.GetString());
}

// Rows and keys hold the stored level, links and boundaries the tree level: tree level 11 is
// stored as 1, and the root keeps its number. Converting twice takes 10 off twice, so a caller
// must know which form it holds.
int StoredMerchLevel(HL_TYPE treeLevel)
{
    return treeLevel == HL_MERCH_ROOT ? HL_MERCH_ROOT : treeLevel - 10;
}

// The inverse of StoredMerchLevel: a stored 2 becomes tree level 12, and the root stays as it is.
HL_TYPE TreeMerchLevel(long storedLevel)
{
    return static_cast<HL_TYPE>(storedLevel == HL_MERCH_ROOT ? static_cast<long>(HL_MERCH_ROOT) : storedLevel + 10);
}

// The root and level 11 are linked under another entity than the levels below them. Setting a link
// and reading it back must both choose the entity here, or the link is not found.
DWORD MerchLinkEntity(HL_TYPE treeLevel)
{
    return treeLevel == HL_MERCH1 || treeLevel == HL_MERCH_ROOT ? ENTITY_TREE_NODE : ENTITY_MERCH_TREE;
}

// A merchandise cell's member: 0 for the root, the member id at level 11, the tree id below.
long MerchMember(const CCubeCell* pMerch)
{
    // The level is read before any check, so pMerch must not be null.
    const HL_TYPE level = pMerch->GetHierarchyLevel();
    if (level == HL_MERCH_ROOT)
        return 0;
    return CellLong(pMerch, MemberField(level == HL_MERCH1 ? 200 : 202, level));
}


CDV Number(long value)
{
    CDV number;
    number.SetNum(value);
    return number;
}

// A null row or a field id of 0 is passed over silently, so the row builders below can write field
// after field without checking.
void SetRowValue(CData* pRow, WORD field, const CDV& value)
{
    if (pRow && field)
        pRow->SetValue(field, &value, nullptr);
}

// Whole days from the period's start (field 996) to its end (997), plus one; a date
// missing counts as 0.
long DaysInPeriod(const CCubeCell* pTime)
{
    const HL_TYPE level = pTime->GetHierarchyLevel();
    auto date = [&](int appField) {
        CDV value;
        COleDateTime when;
        if (pTime->GetValue(MemberField(appField, level), &value) && !value.IsNull() && value.GetDate(when))
            return static_cast<double>(when);
        return 0.0;
    };
    // Both end days count: a week from 1 March to 7 March differs by 6 days and gives 7. With
    // neither date present the result is 0 - 0 + 1 = 1.
    return static_cast<long>(COleDateTimeSpan(date(997) - date(996)).GetDays()) + 1;
}

// Each child ordered by 100 x year (968) + period (967), smallest first.
std::vector<const CCubeCell*> InTimeOrder(const CCubeCell* pTime)
{
    std::vector<const CCubeCell*> children;
    POSITION pos = nullptr;
    for (CRelative* pChild = pTime->GetFirstChild(pos); pChild; pChild = pTime->GetNextChild(pos))
        children.push_back(static_cast<const CCubeCell*>(pChild));
    // The factor 100 keeps years apart while periods stay below 100: period 52 of 2023 gives
    // 202352 and sorts before period 1 of 2024 with 202401. A missing year or period counts as 0.
    auto order = [](const CCubeCell* pCell) {
        const HL_TYPE level = pCell->GetHierarchyLevel();
        return 100 * CellLong(pCell, MemberField(968, level)) + CellLong(pCell, MemberField(967, level));
    };
    // Exchange sort: after round i the smallest remaining child stands at place i. The order
    // values are read from the cells again at each comparison, and children with equal values may
    // change places.
    for (size_t i = 0; i < children.size(); ++i)
        for (size_t j = i + 1; j < children.size(); ++j)
            if (order(children[j]) < order(children[i]))
                std::swap(children[i], children[j]);
    return children;
}

// Null for a null cell, for a member without a parent and for a parent that is not a cube cell.
const CCubeCell* ParentCell(const CCubeCell* pCell)
{
    return pCell ? dynamic_cast<const CCubeCell*>(pCell->GetParent()) : nullptr;
}

// The model keeps member cells for the years and seasons only: the members of the levels below
// (quarters, months, weeks, days) name their parents in their own time tables, each level's
// table holding its parent's lookup id. By (level, member), the parent member one level up.
std::map<std::pair<long, long>, long> ReadTimeParents(CLorvantiDb* pDb, const std::map<long, std::set<long>>& members)
{
    std::map<std::pair<long, long>, long> parents;
    // Without an open database the map stays empty, and the periods concerned simply get no
    // parent.
    if (!pDb || !pDb->IsOpen())
        return parents;
    for (const auto& [timeLevel, ids] : members) {
        const long level = timeLevel;  // CI's compiler lets no lambda capture a structured binding
        const int table = static_cast<int>(level) - 46;  // time level 50 is the table lv4time
        // The first two time levels are left out because their member cells already know their
        // parents; a level without ids has nothing to ask for.
        if (level <= HL_TIME1 + 1 || level > HL_TIME6 || ids.empty())
            continue;
        const CString list = NumberList(ids);
        CString sql;
        // For level 50, table is 4: the query reads lv4time_lkup_id and lv3time_lkup_id from
        // tsyapp.lv4time, that is, the period and its parent one level up.
        sql.Format("select lv%dtime_lkup_id, lv%dtime_lkup_id from tsyapp.lv%dtime where lv%dtime_lkup_id in (%s)", table,
                   table - 1, table, table, static_cast<LPCTSTR>(list));
        try {
            ForEachQueryRow(pDb, sql, 2, [&](const CStringArray& row) {
                // A period whose parent column is empty gets no entry, so the later lookup misses
                // instead of finding a parent 0.
                if (!row[1].IsEmpty())
                    parents[{level, std::atol(row[0])}] = std::atol(row[1]);
            });
        } catch (CDBException* e) {
            // The periods of that level stay without parents: the plan still opens.
            AfxMessageBox(e->m_strError, MB_OK);
            // An MFC exception caught by pointer is released with Delete by its handler. The loop
            // then goes on with the next level, and parents read before the failure are kept.
            e->Delete();
        }
    }
    return parents;
}

}  // namespace

// The id depends on the entity, so it fits plan rows only; history rows are read and written
// through HistoryField.
WORD CSubcube::PlanField(int appField)
{
    return CFieldIdConv::AppField2MapField(appField, HL_LOCATION1, ENTITY_PLAN);
}

WORD CSubcube::HistoryField(int appField)
{
    return CFieldIdConv::AppField2MapField(appField, HL_LOCATION1, ENTITY_HISTORY);
}

// Sets neither container nor boundary and loads nothing; the other constructor does the building.
CSubcube::CSubcube()
{
    SetJoinLevels();
}

// The row id first, then every stored field of the fact or history rows: the plan's cells
// carry their coordinates and measures.
void CSubcube::AddRowFields(CViewCfg& cfg, CLorvantiDb* pDb, DWORD entity, WORD idField)
{
    cfg.AddField(idField);
    // Without a database or a schema mapping the configuration holds the row id alone.
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap)
        return;
    CObList fields;
    pMap->GetPlaneFields(HL_LOCATION1, entity, fields);
    for (POSITION pos = fields.GetHeadPosition(); pos;) {
        const auto* pField = static_cast<const CMapField*>(fields.GetNext(pos));
        // The id field went in first, so it is passed over here rather than added twice.
        if (pField->GetColumnType() == 1 && pField->GetId() != idField)
            cfg.AddField(pField->GetId());
    }
}

int CSubcube::HandleRequest(CRequest* pRequest)
{
    if (!pRequest)
        return 0;
    if (m_pEngine && m_pEngine->HandleRequest(pRequest))
        return 1;
    // A request the engine does not take has its items cleared before it goes back, because
    // DeleteFactCell passes the request on to the container whatever the result.
    pRequest->ClearItems();
    return 0;
}

// Runs the removal as a change request first, while the cell still has its parents, key and place
// in the plane, and takes it out of those three structures afterwards. A null cell is ignored.
void CSubcube::DeleteFactCell(CFactCell* pCell)
{
    if (!pCell)
        return;
    // A flag counts as set when its value is present, not null and not 0.
    auto flagSet = [pCell](WORD flag) {
        CDV value;
        double number = 0;
        return pCell->GetValue(flag, &value) && !value.IsNull() && value.GetNum(&number) && number != 0;
    };
    // The subcube owns the request through the pending pointer; pRequest below only borrows it and
    // is valid until the pending request is replaced.
    SetPendingRequest(std::make_unique<CRequest>(m_pContainer));
    CRequest* pRequest = GetPendingRequest();
    const int index = pRequest->AppendChangeItem(pCell);
    // Each pair is a flag field and the field it governs. Where the flag is set, the request
    // carries a null double for the second field; otherwise that field is left out of the request.
    for (const auto& [flag, space] : {std::pair<WORD, WORD>{25334, 25337}, {25335, 25338}})
        if (flagSet(flag)) {
            CDV empty(DV_DOUBLE);
            empty.SetNull();
            pRequest->SetNewValue(index, space, &empty);
        }
    HandleRequest(pRequest);
    if (m_pContainer)
        m_pContainer->RequestApply(*pRequest);
    // The engine has to let go of the request before the next statement destroys it, or it would
    // keep a pointer to a deleted object.
    if (m_pEngine)
        m_pEngine->SetRequest(nullptr);
    SetPendingRequest(nullptr);

    // Each dimension has its own parent, so the cell must leave up to three lists of children.
    // Otherwise a later walk from a parent would still reach it.
    for (Dimension dimension : {DIM_MERCHANDISE, DIM_LOCATION, DIM_TIME})
        if (CFactCell* pParent = pCell->GetDimenParent(dimension))
            pParent->RemoveDimenChild(dimension, pCell);
    CSubcubeCoordinateSet set;
    GetCoordinates(pCell, set);
    // The keys were built with the stored merchandise level while the coordinate set holds the
    // tree level, hence the conversion: tree level 12 is looked up as 2.
    const auto found = m_keys.find(Key(set.m_locLevel, set.m_locMember, StoredMerchLevel(set.m_merchLevel),
                                       set.m_merchMember, set.m_timeLevel, set.m_timeMember));
    // Only the cell's own entry: another cell at the same coordinates keeps its key.
    if (found != m_keys.end() && found->second == pCell)
        m_keys.erase(found);
    // The cell is read once more just below for its time level, so it has to outlive its removal
    // from the plane.
    if (m_pFactPlane)
        const_cast<CPlane*>(m_pFactPlane)->RemoveCell(pCell);

    if (m_pEngine) {
        // The flush level is set for this one flush, to the deleted cell's time level, and put
        // back to 0 so that it does not affect later flushes.
        m_pEngine->SetFlushTimeLevel(static_cast<int>(CellLevel(pCell, PlanField(362))));
        m_pEngine->FlushPendingMlpValues();
        m_pEngine->SetFlushTimeLevel(0);
    }
}

// Failure raises nothing here: m_bInitialized is 1 when the planes were loaded and linked and 0
// otherwise, so a caller has to look at it before using the subcube.
CSubcube::CSubcube(CPlanContainer* pContainer, const CSubcubeBoundary& boundary) : m_pContainer(pContainer)
{
    SetJoinLevels();
    // The subcube works on a copy of its own, so ResetCubeTimeBoundary does not touch the caller's
    // boundary.
    m_pBoundary = new CSubcubeBoundary(boundary);
    m_bInitialized = BuildSubcube() ? 1 : 0;
}

// The engine was built with a pointer to this subcube, so it goes first, while the rest still
// stands. The planes are not deleted here.
CSubcube::~CSubcube()
{
    delete m_pEngine;
    delete m_pBoundary;
    delete m_pViewCfg;
    delete m_pRowDef;
}

// These getters answer HL_NONE or 0 when there is no boundary. Level numbers grow downwards, so
// the From level is the top of the range and the To level its deepest.
HL_TYPE CSubcube::GetFromLocationLevel() const { return m_pBoundary ? m_pBoundary->GetFromLocationLevel() : HL_NONE; }
long CSubcube::GetFromLocationMember() const { return m_pBoundary ? m_pBoundary->GetFromLocationMember() : 0; }
HL_TYPE CSubcube::GetToLocationLevel() const { return m_pBoundary ? m_pBoundary->GetToLocationLevel() : HL_NONE; }
HL_TYPE CSubcube::GetFromMerchLevel() const { return m_pBoundary ? m_pBoundary->GetFromMerchLevel() : HL_NONE; }
long CSubcube::GetFromMerchMember() const { return m_pBoundary ? m_pBoundary->GetFromMerchMember() : 0; }
HL_TYPE CSubcube::GetToMerchLevel() const { return m_pBoundary ? m_pBoundary->GetToMerchLevel() : HL_NONE; }
HL_TYPE CSubcube::GetFromTimeLevel() const { return m_pBoundary ? m_pBoundary->GetFromTimeLevel() : HL_NONE; }
long CSubcube::GetFromTimeMember() const { return m_pBoundary ? m_pBoundary->GetFromTimeMember() : 0; }
HL_TYPE CSubcube::GetToTimeLevel() const { return m_pBoundary ? m_pBoundary->GetToTimeLevel() : HL_NONE; }

const CCubeCell* CSubcube::GetFromMemLocationCells() const
{
    return m_pBoundary ? m_pBoundary->GetFromMemLocationCell() : nullptr;
}

// The previous request is destroyed by the move, so raw pointers to it end here; passing null just
// drops it.
void CSubcube::SetPendingRequest(std::unique_ptr<CRequest> pRequest)
{
    m_pPendingRequest = std::move(pRequest);
}

// Returns FALSE without a container or boundary, or when a plane cannot be had. The engine exists
// from early on and stays in place after a failure, to be deleted by the destructor.
BOOL CSubcube::BuildSubcube()
{
    CWaitCursor wait;
    if (!m_pContainer || !m_pBoundary)
        return FALSE;
    m_pEngine = new CCalcEngine(this);
    const CWorkingPlanDef* pPlan = m_pContainer->GetWorkngPlanDef();
    const CGlobalPlanDef* pGlobal = pPlan ? pPlan->GetGlobalPlan() : nullptr;
    // Without a working or global plan the dimension order is that of plan type 0.
    m_pEngine->SetDimensionOrder(pGlobal ? pGlobal->m_nPlanType : 0);

    // The expected number of cells is the product of the member counts: 3 locations, 10
    // merchandise members and 14 periods give 420. The creation of plan and history rows reserves
    // id blocks of this size, so it must be known before LoadSubcube runs.
    CCubeCellList members;
    m_pBoundary->GetMembers(HT_LOCATION, members, HL_NONE, 0);
    long count = static_cast<long>(members.GetCount());
    m_pBoundary->GetMembers(HT_PRODUCT, members, HL_NONE, 0);
    count *= static_cast<long>(members.GetCount());
    m_pBoundary->GetMembers(HT_TIME, members, HL_NONE, 0);
    count *= static_cast<long>(members.GetCount());
    m_lExpectedCells = count;

    if (!LoadSubcube())
        return FALSE;
    // The index has to wait until LoadSubcube has created any missing cells, and
    // BuildParentChildLinks has to follow, because it finds parents through this index and through
    // the member links set during loading.
    CopyIntoHashTable(m_pFactPlane, ENTITY_PLAN);
    BuildParentChildLinks();
    return TRUE;
}

// Returns the plan plane, or null when the cube, the plan plane or the history plane is not
// available. An empty plane is no failure: its cells are created in memory.
const CPlane* CSubcube::LoadSubcube()
{
    CCube* pCube = m_pContainer->GetCube(HL_LOCATION1);
    if (!pCube)
        return nullptr;
    delete m_pViewCfg;
    m_pViewCfg = new CViewCfg;
    AddRowFields(*m_pViewCfg, m_pContainer->GetDb(), ENTITY_PLAN, PlanField(959));
    m_pViewCfg->SetPlaneType(PLANE_FINANCIAL_PLAN);
    CFilterExp filter;
    CString plan;
    // Restricts the rows to one working plan: for plan 42 the text is " =  42".
    plan.Format(" =  %ld", m_pBoundary->GetWorkingPlanId());
    filter.AddFieldExpression(363, HL_LOCATION1, plan, "");

    m_pFactPlane = pCube->GetMultiLevelPlane(PLANE_FINANCIAL_PLAN, m_pViewCfg, &filter, m_pBoundary);
    if (!m_pFactPlane)
        return nullptr;
    // 0 makes NextRowId reserve a new block. It is reset again before the history links because
    // plan and history rows draw on different id kinds.
    m_lNextRowId = 0;
    // Cells are created only for a plan without a single row; a plan that has some rows is taken
    // as it is.
    if (m_pFactPlane->IsEmpty())
        CreateMissingPlanCells();
    // Runs after the creation so that new cells get their member links as well.
    SetSideWaysLinks(m_pFactPlane);

    delete m_pViewCfg;
    m_pViewCfg = new CViewCfg;
    AddRowFields(*m_pViewCfg, m_pContainer->GetDb(), ENTITY_HISTORY, HistoryField(958));
    m_pViewCfg->SetPlaneType(PLANE_MULTI_HISTORY);
    // The plan id condition belongs to plan rows; history is limited by the boundary alone.
    filter.RemoveAll();
    m_pHistoryPlane = pCube->GetMultiLevelPlane(PLANE_MULTI_HISTORY, m_pViewCfg, &filter, m_pBoundary);
    if (!m_pHistoryPlane)
        return nullptr;
    // The history cells must be in the index before SetHistoryLinks looks them up. With no history
    // at all the flag spares those lookups, and a row is made for each plan cell whose history
    // period is known.
    if (!m_pHistoryPlane->IsEmpty())
        CopyIntoHashTable(m_pHistoryPlane, ENTITY_HISTORY);
    else
        m_bHistoryMissing = TRUE;
    m_lNextRowId = 0;
    SetHistoryLinks();
    return m_pFactPlane;
}

// Key(30, 5, 2, 77, 48, 9) gives "(30,5,2,77,48,9)"; the third number is the stored merchandise
// level. Six 32-bit longs need at most 66 characters, plus 7 for commas and brackets and 1 for the
// end, so 96 is enough.
std::string CSubcube::Key(long locLevel, long locMember, long storedMerchLevel, long merchMember, long timeLevel,
                          long timeMember)
{
    char key[96];
    std::snprintf(key, sizeof key, "(%ld,%ld,%ld,%ld,%ld,%ld)", locLevel, locMember, storedMerchLevel, merchMember,
                  timeLevel, timeMember);
    return key;
}

void CSubcube::CopyIntoHashTable(const CPlane* pPlane, DWORD entity)
{
    // Indexing the plan empties the whole map, history entries included, so FindHistoryCell finds
    // cells only between the history copy and this point. SetHistoryLinks runs in that span.
    if (entity == ENTITY_PLAN)
        m_keys.clear();
    auto field = [entity](int appField) { return CFieldIdConv::AppField2MapField(appField, HL_LOCATION1, entity); };
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
        CCubeCell* pCell = pPlane->GetNext(pos);
        // History rows sit under keys of their own, apart from the plan cells.
        std::string key = Key(CellLevel(pCell, field(360)), CellLong(pCell, field(999)), CellLevel(pCell, field(933)),
                              CellLong(pCell, field(202)), CellLevel(pCell, field(362)), CellLong(pCell, field(960)));
        if (entity != ENTITY_PLAN)
            key.insert(0, "H");
        // When two cells have the same coordinates, the later one in the plane takes the entry.
        m_keys[key] = pCell;
    }
}

// Expects the tree merchandise level and turns it into the stored one inside the caller's set. A
// set must not be used for a second lookup: level 12 becomes 2 the first time and -8 the second.
// Returns null when nothing is indexed there or the cell is no fact cell.
CFactCell* CSubcube::ApplyFilter(CSubcubeCoordinateSet& set)
{
    set.m_merchLevel = static_cast<HL_TYPE>(StoredMerchLevel(set.m_merchLevel));
    auto found = m_keys.find(Key(set.m_locLevel, set.m_locMember, set.m_merchLevel, set.m_merchMember, set.m_timeLevel,
                                 set.m_timeMember));
    return found == m_keys.end() ? nullptr : dynamic_cast<CFactCell*>(found->second);
}

CFactCell* CSubcube::GetFactCell(const CSubcubeCoordinate& location, const CSubcubeCoordinate& merchandise,
                                 const CSubcubeCoordinate& time)
{
    // The set is a local copy, so the level change made by ApplyFilter does not reach the caller's
    // coordinates, which carry tree levels.
    CSubcubeCoordinateSet set(location.m_member, location.m_level, merchandise.m_member, merchandise.m_level,
                              time.m_member, time.m_level);
    return ApplyFilter(set);
}

// Takes the merchandise level in its stored form, unlike GetFactCell, because SetHistoryLinks
// hands over the number as read from the plan row.
CCubeCell* CSubcube::FindHistoryCell(long locMember, HL_TYPE locLevel, long merchMember, int storedMerchLevel,
                                     long timeMember, HL_TYPE timeLevel) const
{
    auto found = m_keys.find("H" + Key(locLevel, locMember, storedMerchLevel, merchMember, timeLevel, timeMember));
    return found == m_keys.end() ? nullptr : found->second;
}

// The container finds member cells by the member id written as decimal text. The container itself
// is not checked and must be there.
const CCubeCell* CSubcube::MemberCell(HL_TYPE level, DWORD entity, long member) const
{
    CString key;
    key.Format("%ld", member);
    return m_pContainer->GetCell(level, entity, key, 1);
}

// Links each plan cell to the member cells its row names, so that later code can climb the
// hierarchies from the cell.
void CSubcube::SetSideWaysLinks(const CPlane* pPlane)
{
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
        CCubeCell* pCell = pPlane->GetNext(pos);
        // A location that cannot be found leaves only this cell unlinked.
        const CCubeCell* pLocation = MemberCell(static_cast<HL_TYPE>(CellLevel(pCell, PlanField(360))), ENTITY_LOCATION,
                                                CellLong(pCell, PlanField(999)));
        if (!pLocation)
            continue;
        // The row holds the stored level, but member cells are found by tree level, which also
        // decides the entity of the link.
        const HL_TYPE merchLevel = TreeMerchLevel(CellLevel(pCell, PlanField(933)));
        const CCubeCell* pMerch = MemberCell(merchLevel, MerchLinkEntity(merchLevel), CellLong(pCell, PlanField(202)));
        pCell->UpdateLinkTo(const_cast<CCubeCell*>(pMerch), 1, 0);
        pCell->UpdateLinkTo(const_cast<CCubeCell*>(pLocation), 1, 0);
        const CCubeCell* pTime = MemberCell(static_cast<HL_TYPE>(CellLevel(pCell, PlanField(362))), ENTITY_TIME,
                                            CellLong(pCell, PlanField(960)));
        pCell->UpdateLinkTo(const_cast<CCubeCell*>(pTime), 1, 0);
    }
}

// Finds a cell's parent in a dimension by replacing that dimension's coordinate with the parent
// member's and looking the result up. Where no such cell is indexed, as at the top of the
// boundary, the cell stays without a parent in that dimension.
void CSubcube::BuildParentChildLinks()
{
    // A first pass collects the periods without a member cell, so that their parents are read with
    // one query per time level instead of one per cell.
    std::map<long, std::set<long>> unlinkedTimes;
    for (POSITION pos = m_pFactPlane ? m_pFactPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pCell = m_pFactPlane->GetNext(pos);
        if (pCell && !pCell->GetSingleLink(ENTITY_TIME))
            unlinkedTimes[CellLevel(pCell, PlanField(362))].insert(CellLong(pCell, PlanField(960)));
    }
    const std::map<std::pair<long, long>, long> timeParents =
        ReadTimeParents(m_pContainer ? m_pContainer->GetDb() : nullptr, unlinkedTimes);
    for (POSITION pos = m_pFactPlane ? m_pFactPlane->GetHeadPosition() : nullptr; pos;) {
        auto* pCell = dynamic_cast<CFactCell*>(m_pFactPlane->GetNext(pos));
        if (!pCell)
            continue;
        CSubcubeCoordinateSet own;
        // The row, not the links, gives the coordinates here, so they are complete even for
        // periods that have no member cell.
        GetPlanCoordinates(pCell, own);
        const CCubeCell* pLocation = pCell->GetSingleLink(ENTITY_LOCATION);
        const CCubeCell* pMerch = pCell->GetSingleLink(MerchLinkEntity(own.m_merchLevel));
        const CCubeCell* pTime = pCell->GetSingleLink(ENTITY_TIME);
        if (const CCubeCell* pParent = ParentCell(pLocation)) {
            // A new set is made for each lookup because ApplyFilter alters the one it gets; own
            // must keep its tree level for the next dimension.
            CSubcubeCoordinateSet at(CellLong(pParent, MemberField(1, pParent->GetHierarchyLevel())),
                                     pParent->GetHierarchyLevel(), own.m_merchMember, own.m_merchLevel,
                                     own.m_timeMember, own.m_timeLevel);
            if (CFactCell* pFact = ApplyFilter(at))
                pCell->SetDimenParent(DIM_LOCATION, pFact);
        }
        if (const CCubeCell* pParent = ParentCell(pMerch)) {
            // MerchMember gives 0 for a root parent, which is the member number a root row is
            // stored with.
            CSubcubeCoordinateSet at(own.m_locMember, own.m_locLevel, MerchMember(pParent), pParent->GetHierarchyLevel(),
                                     own.m_timeMember, own.m_timeLevel);
            if (CFactCell* pFact = ApplyFilter(at))
                pCell->SetDimenParent(DIM_MERCHANDISE, pFact);
        }
        if (const CCubeCell* pParent = ParentCell(pTime)) {
            CSubcubeCoordinateSet at(own.m_locMember, own.m_locLevel, own.m_merchMember, own.m_merchLevel,
                                     CellLong(pParent, MemberField(960, pParent->GetHierarchyLevel())),
                                     pParent->GetHierarchyLevel());
            if (CFactCell* pFact = ApplyFilter(at))
                pCell->SetDimenParent(DIM_TIME, pFact);
        } else if (!pTime) {
            // A period without a member cell takes its parent from the time tables: if level 50,
            // member 812 has parent 203, the fact cell is sought at level 49, member 203. A linked
            // period without a parent does not come here and stays at the top.
            const auto found = timeParents.find({static_cast<long>(own.m_timeLevel), own.m_timeMember});
            if (found != timeParents.end()) {
                CSubcubeCoordinateSet at(own.m_locMember, own.m_locLevel, own.m_merchMember, own.m_merchLevel,
                                         found->second, static_cast<HL_TYPE>(own.m_timeLevel - 1));
                if (CFactCell* pFact = ApplyFilter(at))
                    pCell->SetDimenParent(DIM_TIME, pFact);
            }
        }
    }
}

// Reads all three coordinates from the plan row itself, whereas GetCoordinates goes by the links
// and uses the row only for merchandise. The merchandise level comes out in tree form, ready for
// ApplyFilter.
void CSubcube::GetPlanCoordinates(const CCubeCell* pCell, CSubcubeCoordinateSet& set) const
{
    set.SetCoordinates(CellLong(pCell, PlanField(999)), static_cast<HL_TYPE>(CellLevel(pCell, PlanField(360))),
                       CellLong(pCell, PlanField(202)), TreeMerchLevel(CellLevel(pCell, PlanField(933))),
                       CellLong(pCell, PlanField(960)), static_cast<HL_TYPE>(CellLevel(pCell, PlanField(362))));
}

// The result is 1 in all cases; a dimension that could not be determined shows as a default
// coordinate in the set.
int CSubcube::GetCoordinates(const CCubeCell* pCell, CSubcubeCoordinateSet& set) const
{
    CSubcubeCoordinate location, merchandise, time;
    GetDimCoordinates(pCell, location, DIM_LOCATION);
    GetDimCoordinates(pCell, merchandise, DIM_MERCHANDISE);
    GetDimCoordinates(pCell, time, DIM_TIME);
    set.SetCoordinates(location.m_member, location.m_level, merchandise.m_member, merchandise.m_level, time.m_member,
                       time.m_level);
    return 1;
}

int CSubcube::GetDimCoordinates(const CCubeCell* pCell, CSubcubeCoordinate& coordinate, Dimension dimension) const
{
    // Starting from a default coordinate means a null cell, or a location or time without a link,
    // leaves no values of an earlier use behind.
    coordinate = CSubcubeCoordinate();
    if (!pCell)
        return 1;
    if (dimension == DIM_MERCHANDISE) {
        const HL_TYPE level = TreeMerchLevel(CellLevel(pCell, PlanField(933)));
        // The linked member decides when there is one, which makes a root count as member 0;
        // otherwise the row's own member and level are used.
        if (const CCubeCell* pMerch = pCell->GetSingleLink(MerchLinkEntity(level)))
            coordinate = CSubcubeCoordinate(MerchMember(pMerch), pMerch->GetHierarchyLevel());
        else
            coordinate = CSubcubeCoordinate(CellLong(pCell, PlanField(202)), level);
    } else if (const CCubeCell* pLink = pCell->GetSingleLink(dimension == DIM_LOCATION ? ENTITY_LOCATION : ENTITY_TIME)) {
        const HL_TYPE level = pLink->GetHierarchyLevel();
        coordinate = CSubcubeCoordinate(CellLong(pLink, MemberField(dimension == DIM_LOCATION ? 1 : 960, level)), level);
    }
    return 1;
}

// The merchandise level comes from the row and the other two from the links, so a location that
// was not linked gives HL_NONE.
HL_TYPE CSubcube::GetHierarchyLevel(const CCubeCell* pCell, Dimension dimension) const
{
    if (!pCell)
        return HL_NONE;
    if (dimension == DIM_MERCHANDISE)
        return TreeMerchLevel(CellLevel(pCell, PlanField(933)));
    const CCubeCell* pLink = pCell->GetSingleLink(dimension == DIM_LOCATION ? ENTITY_LOCATION : ENTITY_TIME);
    if (pLink)
        return pLink->GetHierarchyLevel();
    // A period below the levels that have member cells: its row tells its level.
    if (dimension == DIM_TIME && pCell->IsKindOf(RUNTIME_CLASS(CFactCell)))
        return static_cast<HL_TYPE>(CellLevel(pCell, PlanField(362)));
    return HL_NONE;
}

CFactCell* CSubcube::GetDimenParent(const CFactCell* pCell, Dimension dimension) const
{
    return pCell ? pCell->GetDimenParent(dimension) : nullptr;
}

CFactCell* CSubcube::GetDimenFirstChild(const CFactCell* pCell, Dimension dimension, POSITION& pos) const
{
    // Resetting the position starts a new walk; the same pos must then be handed to
    // GetDimenNextChild.
    pos = nullptr;
    return pCell ? pCell->GetDimenFirstChild(dimension, pos) : nullptr;
}

CFactCell* CSubcube::GetDimenNextChild(const CFactCell* pCell, Dimension dimension, POSITION& pos) const
{
    return pCell ? pCell->GetDimenNextChild(dimension, pos) : nullptr;
}

int CSubcube::GetNumDimenChildren(const CFactCell* pCell, Dimension dimension) const
{
    return pCell ? pCell->GetNumDimenChildren(dimension) : 0;
}

// The first cell in plane order without a parent in any dimension. It means something only after
// BuildParentChildLinks, since before that no cell has been given a parent.
CFactCell* CSubcube::GetRootCell() const
{
    for (POSITION pos = m_pFactPlane ? m_pFactPlane->GetHeadPosition() : nullptr; pos;) {
        auto* pCell = dynamic_cast<CFactCell*>(m_pFactPlane->GetNext(pos));
        if (pCell && !pCell->GetDimenParent(DIM_MERCHANDISE) && !pCell->GetDimenParent(DIM_LOCATION) &&
            !pCell->GetDimenParent(DIM_TIME))
            return pCell;
    }
    return nullptr;
}

// The caller takes over the new plane, while its cell still belongs to the subcube. The dimension
// plays no part in the result.
CPlane* CSubcube::GetPlane(CFactCell* pCell, Dimension) const
{
    if (!pCell)
        return nullptr;
    auto* pPlane = new CPlane(HL_LOCATION1);
    pPlane->AddCell(pCell);
    return pPlane;
}

CPlane* CSubcube::GetChildPlane(CFactCell* pCell, Dimension dimension) const
{
    // A cell without children gives null, not an empty plane. PlanesAtLevel relies on this when it
    // looks at the first child without checking for one.
    if (!pCell || pCell->GetNumDimenChildren(dimension) == 0)
        return nullptr;
    auto* pPlane = new CPlane(HL_LOCATION1);
    POSITION pos = nullptr;
    for (CFactCell* pChild = pCell->GetDimenFirstChild(dimension, pos); pChild;
         pChild = pCell->GetDimenNextChild(dimension, pos))
        pPlane->AddCell(pChild);
    return pPlane;
}

CPlane* CSubcube::GetChildPlaneForLevel(CFactCell* pCell, Dimension dimension, HL_TYPE level) const
{
    return PlanesAtLevel(pCell, dimension, level, true);
}

CPlane* CSubcube::GetPlaneForLevel(CFactCell* pCell, Dimension dimension, HL_TYPE level) const
{
    return PlanesAtLevel(pCell, dimension, level, false);
}

// The result is a plane whose elements are themselves planes, not cells. With childPlanes an
// element holds all children of one parent at the level; without it, an element holds one cell of
// that level. The caller takes over the outer plane and those in it. No match gives an empty
// plane, a null cell gives null.
CPlane* CSubcube::PlanesAtLevel(CFactCell* pCell, Dimension dimension, HL_TYPE level, bool childPlanes) const
{
    if (!pCell)
        return nullptr;
    auto* pPlanes = new CPlane(HL_LOCATION1);
    // Depth first, in the children's order.
    std::vector<CFactCell*> todo{pCell};
    while (!todo.empty()) {
        CFactCell* pNext = todo.back();
        todo.pop_back();
        // A match ends the descent on this branch, so nothing below a cell of the wanted level is
        // looked at.
        if (!childPlanes && GetHierarchyLevel(pNext, dimension) == level) {
            pPlanes->AddTail(static_cast<CObject*>(GetPlane(pNext, dimension)));
            continue;
        }
        std::unique_ptr<CPlane> pChildren(GetChildPlane(pNext, dimension));
        if (!pChildren)
            continue;
        POSITION pos = pChildren->GetHeadPosition();
        // The first child speaks for the whole group, which rests on the children of a cell in one
        // dimension sharing a level.
        if (childPlanes && GetHierarchyLevel(pChildren->GetCell(pos), dimension) == level) {
            // Releasing the pointer hands the plane to the result; otherwise it would be deleted
            // at the end of this round.
            pPlanes->AddTail(static_cast<CObject*>(pChildren.release()));
            continue;
        }
        std::vector<CFactCell*> below;
        while (pos)
            below.push_back(static_cast<CFactCell*>(pChildren->GetNext(pos)));
        // The last element is taken next, so children go in backwards: A and B are pushed as B, A,
        // and A with everything below it is finished before B.
        todo.insert(todo.end(), below.rbegin(), below.rend());
    }
    return pPlanes;
}

// Gathers the cells at the deepest merchandise level that stand at the top of the location and
// time ranges. They are appended; cells already in the list stay.
void CSubcube::GetBottomMerchCells(CCubeCellList& cells) const
{
    for (POSITION pos = m_pFactPlane ? m_pFactPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pCell = m_pFactPlane->GetNext(pos);
        if (GetHierarchyLevel(pCell, DIM_LOCATION) == GetFromLocationLevel() &&
            GetHierarchyLevel(pCell, DIM_TIME) == GetFromTimeLevel() &&
            GetHierarchyLevel(pCell, DIM_MERCHANDISE) == GetToMerchLevel())
            cells.AddTail(pCell);
    }
}

// The counterpart for locations: the deepest location level, with merchandise and time at the top
// of their ranges.
void CSubcube::GetBottomLocationCells(CCubeCellList& cells) const
{
    for (POSITION pos = m_pFactPlane ? m_pFactPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pCell = m_pFactPlane->GetNext(pos);
        if (GetHierarchyLevel(pCell, DIM_MERCHANDISE) == GetFromMerchLevel() &&
            GetHierarchyLevel(pCell, DIM_TIME) == GetFromTimeLevel() &&
            GetHierarchyLevel(pCell, DIM_LOCATION) == GetToLocationLevel())
            cells.AddTail(pCell);
    }
}

// Changes the start of the time range in the subcube's own boundary only; planes, index and links
// stay as they were loaded.
void CSubcube::ResetCubeTimeBoundary(const CSubcubeRange& range)
{
    if (!m_pBoundary)
        return;
    m_pBoundary->m_timeFromLevel = range.m_fromLevel;
    m_pBoundary->m_timeFromMember = range.m_fromMember;
}

// Puts 1 into field 19133 of history cells where it is missing, null or 0; other values stay.
void CSubcube::SetValidHistoryData()
{
    for (POSITION pos = m_pHistoryPlane ? m_pHistoryPlane->GetHeadPosition() : nullptr; pos;) {
        CCubeCell* pCell = m_pHistoryPlane->GetNext(pos);
        CDV sales;
        double value = 0;
        if (pCell->GetValue(19133, &sales) && !sales.IsNull() && sales.GetNum(&value) && value != 0)
            continue;
        CDV one;
        one.SetNum(1.0);
        pCell->SetValue(19133, &one);
        // Setting the state back keeps the filled-in value from counting as a change to the
        // history cell.
        pCell->SetCellState(CELL_UNCHANGED);
    }
}

// Plan cell generation.

void CSubcube::CreateMissingPlanCells()
{
    // The three dimensions nest: each location goes through the merchandise tree, and each
    // merchandise member through the periods, so every combination met gets its cell. Without a
    // starting location nothing is created.
    if (const CCubeCell* pLocation = m_pBoundary->GetFromLocationCell())
        CreateForLocationChildren(pLocation);
    // NewRow keeps the plan's row definition from one cell to the next; it is dropped once the
    // last cell is made.
    delete m_pRowDef;
    m_pRowDef = nullptr;
}

void CSubcube::CreateForLocationChildren(const CCubeCell* pLocation)
{
    GenerateMerchCells(pLocation);
    // The variable goes into GetNext as the current level and comes out as the one below it. The
    // descent ends when there is none or it lies beyond the boundary.
    HL_TYPE next = pLocation->GetHierarchyLevel();
    CString name;
    if (!CHierarchy(HT_LOCATION).GetNext(next, name) || GetToLocationLevel() < next)
        return;
    // Children are loaded on demand; without this the walk below would find none for a member not
    // yet opened.
    if (!pLocation->IsDirectChildrenLoaded())
        m_pContainer->LoadImmediateChildren(pLocation, HT_LOCATION, false);
    POSITION pos = nullptr;
    for (CRelative* pChild = pLocation->GetFirstChild(pos); pChild; pChild = pLocation->GetNextChild(pos))
        CreateForLocationChildren(static_cast<const CCubeCell*>(pChild));
}

void CSubcube::GenerateMerchCells(const CCubeCell* pLocation)
{
    if (const CCubeCell* pMerch = m_pBoundary->GetFromMerchCell())
        CreateForMerchChildren(pLocation, pMerch);
}

void CSubcube::CreateForMerchChildren(const CCubeCell* pLocation, const CCubeCell* pMerch)
{
    GenerateTimeCells(pLocation, pMerch);
    const HL_TYPE level = pMerch->GetHierarchyLevel();
    // Below the root comes level 11, set here directly; for the other levels the hierarchy is
    // asked.
    HL_TYPE next = HL_MERCH1;
    CString name;
    if (level != HL_MERCH_ROOT) {
        next = level;
        if (!CHierarchy(HT_PRODUCT).GetNext(next, name))
            return;
    }
    // A range ending at the root is tested by name, so that no level below it is created whatever
    // number the root has.
    if (GetToMerchLevel() < next || GetToMerchLevel() == HL_MERCH_ROOT)
        return;
    if (!pMerch->IsDirectChildrenLoaded())
        m_pContainer->LoadImmediateChildren(pMerch, HT_PRODUCT, false);
    POSITION pos = nullptr;
    for (CRelative* pChild = pMerch->GetFirstChild(pos); pChild; pChild = pMerch->GetNextChild(pos))
        CreateForMerchChildren(pLocation, static_cast<const CCubeCell*>(pChild));
}

void CSubcube::GenerateTimeCells(const CCubeCell* pLocation, const CCubeCell* pMerch)
{
    if (const CCubeCell* pTime = m_pBoundary->GetFromTimeCell())
        CreateForTimeChildren(pLocation, pMerch, pTime);
}

void CSubcube::CreateForTimeChildren(const CCubeCell* pLocation, const CCubeCell* pMerch, const CCubeCell* pTime)
{
    const HL_TYPE locLevel = pLocation->GetHierarchyLevel();
    const long locMember = CellLong(pLocation, MemberField(1, locLevel));
    const HL_TYPE merchLevel = pMerch->GetHierarchyLevel();
    const long merchMember = MerchMember(pMerch);
    const HL_TYPE timeLevel = pTime->GetHierarchyLevel();
    auto create = [&](const CCubeCell* pPeriod) {
        const HL_TYPE level = pPeriod->GetHierarchyLevel();
        CreateNewFactCell(locMember, locLevel, merchMember, merchLevel, CellLong(pPeriod, MemberField(960, level)), level,
                          pPeriod);
    };
    // Only the top period creates its own cell. Deeper periods are created by the loop over their
    // parent's children, so doing it here too would make them twice.
    if (timeLevel == GetFromTimeLevel())
        create(pTime);
    // Tested before loading, so that periods below the range are not fetched needlessly.
    if (GetToTimeLevel() < timeLevel + 1)
        return;
    if (!pTime->IsDirectChildrenLoaded())
        m_pContainer->LoadImmediateChildren(pTime, HT_TIME, false);
    // The time order matters beyond looks: GetNextHistCell hands out history periods one after
    // another, so the order of creation decides which history period each plan period gets.
    const std::vector<const CCubeCell*> children = InTimeOrder(pTime);
    // A hierarchy may skip a level, so the level of the children themselves is compared with the
    // boundary as well.
    if (children.empty() || children.front()->GetHierarchyLevel() > GetToTimeLevel())
        return;
    for (const CCubeCell* pChild : children) {
        create(pChild);
        CreateForTimeChildren(pLocation, pMerch, pChild);
    }
}

// The counter at 0 means no block is reserved yet. The first call fetches one and later calls
// count on in memory: a block starting at 5000 for 420 rows yields 5000 to 5419. The count has to
// cover all rows made before the next reset.
long CSubcube::NextRowId(int idKind, long count)
{
    if (m_lNextRowId == 0) {
        CIdGen ids(m_pContainer->GetDb());
        m_lNextRowId = count > 0 ? ids.GetNextId(HL_LOCATION1, idKind, count)
                                 : std::atol(ids.GetNextId(HL_LOCATION1, static_cast<DWORD>(idKind)));
    }
    return m_lNextRowId++;
}

CData* CSubcube::NewRow(DWORD entity)
{
    // The definition is kept for rows of one entity and replaced when the entity changes, so a
    // long run of rows builds it once.
    if (m_pRowDef && m_pRowDef->GetEntity() != entity) {
        delete m_pRowDef;
        m_pRowDef = nullptr;
    }
    if (!m_pRowDef)
        m_pRowDef = new CDataDef(m_pContainer->GetDb(), HL_LOCATION1, entity);
    CData* pRow = m_pRowDef->NewData();
    pRow->AddDefaultValues();
    pRow->SetDataState(CData::dataNew);
    return pRow;
}

CFactCell* CSubcube::CreateNewFactCell(long locMember, HL_TYPE locLevel, long merchMember, HL_TYPE merchLevel,
                                       long timeMember, HL_TYPE timeLevel, const CCubeCell* pTime)
{
    // The whole plan takes its ids from one block.
    const long id = NextRowId(kPlanIds, m_lExpectedCells > 0 ? m_lExpectedCells : 1);
    CData* pRow = NewRow(ENTITY_PLAN);
    SetRowValue(pRow, PlanField(959), Number(id));
    SetRowValue(pRow, PlanField(202), Number(merchMember));
    SetRowValue(pRow, PlanField(960), Number(timeMember));
    SetRowValue(pRow, PlanField(362), Number(timeLevel));
    if (pTime) {
        // The history period is fixed when the plan cell is made and its member id kept in field
        // 15210, from which SetHistoryLinks reads it later. 0 stands for no history period.
        const CCubeCell* pHistory = GetNextHistCell(pTime);
        const HL_TYPE level = pTime->GetHierarchyLevel();
        SetRowValue(pRow, 15210,
                    Number(pHistory ? CellLong(pHistory, MemberField(960, pHistory->GetHierarchyLevel())) : 0));
        SetRowValue(pRow, PlanField(967), Number(CellLong(pTime, MemberField(967, level))));
        SetRowValue(pRow, PlanField(968), Number(CellLong(pTime, MemberField(968, level))));
        SetRowValue(pRow, 15111, Number(DaysInPeriod(pTime)));
        SetRowValue(pRow, 15102, PlanToday());
    }
    SetRowValue(pRow, PlanField(933), Number(StoredMerchLevel(merchLevel)));
    SetRowValue(pRow, PlanField(999), Number(locMember));
    SetRowValue(pRow, PlanField(360), Number(locLevel));
    SetRowValue(pRow, PlanField(363), Number(m_pBoundary->GetWorkingPlanId()));
    SetRowValue(pRow, 15191, Number(m_pBoundary->m_lGlobalPlanId));

    CData* pStored = m_pContainer->AddData(pRow);
    // The container may answer with a row other than the one given. The new row is then deleted
    // and the container's used, so that there is one row object and nothing leaks.
    if (pStored != pRow) {
        delete pRow;
        pRow = pStored;
    }
    auto* pCell = dynamic_cast<CFactCell*>(m_pContainer->CreateNewCell(HL_LOCATION1, ENTITY_PLAN, PLANE_FINANCIAL_PLAN));
    if (!pCell)
        return nullptr;
    pCell->SetCellState(CELL_NEW);
    if (pRow)
        pCell->AddData(pRow);
    CCubeCell* pHeld = m_pContainer->AddCell(pCell);
    // The same rule holds for cells: if the container already keeps another, the new one is
    // discarded. The result is null when the kept cell is not a fact cell.
    if (pHeld != pCell) {
        delete pCell;
        pCell = dynamic_cast<CFactCell*>(pHeld);
    }
    // Adding the cell to the plan plane is what makes it visible to the later steps, which all
    // walk that plane.
    if (pCell)
        const_cast<CPlane*>(m_pFactPlane)->AddCell(pCell);
    return pCell;
}

// Pairs plan and history periods by position: the third period asked for at a level gets the third
// history member of that level. Null when the level has no more members.
const CCubeCell* CSubcube::GetNextHistCell(const CCubeCell* pTime)
{
    const HL_TYPE level = pTime->GetHierarchyLevel();
    if (level == GetFromTimeLevel()) {
        // Each combination of location and merchandise starts with its top period, so forgetting
        // the earlier pairs here lets every combination go through the same history periods again.
        m_handedOutHistory.clear();
        return m_pBoundary->GetFromHistoryCell();
    }
    CCubeCellList members;
    m_pBoundary->GetMembers(HT_TIME, members, level, 1);
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        const CCubeCell* pMember = members.GetNext(pos);
        // Members of other levels and those already given out are passed over; the map's keys
        // serve as the record of what was used.
        if (pMember->GetHierarchyLevel() != level || m_handedOutHistory.count(pMember))
            continue;
        m_handedOutHistory[pMember] = pTime;
        return pMember;
    }
    return nullptr;
}

const CCubeCell* CSubcube::GetHistoryCell(HL_TYPE timeLevel, const CString& member) const
{
    // At the top level the boundary's own history period is the answer, whatever member is asked
    // for.
    if (timeLevel == GetFromTimeLevel())
        return m_pBoundary->GetFromHistoryCell();
    const long id = std::atol(member);
    CCubeCellList members;
    m_pBoundary->GetMembers(HT_TIME, members, timeLevel, 1);
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        const CCubeCell* pMember = members.GetNext(pos);
        if (pMember->GetHierarchyLevel() == timeLevel && CellLong(pMember, MemberField(960, timeLevel)) == id)
            return pMember;
    }
    return nullptr;
}

// Links each plan cell to the history cell with the same location and merchandise and the history
// period from field 15210. Where there is none, a history cell is made, provided its period is
// found in the boundary; otherwise the plan cell stays without history.
void CSubcube::SetHistoryLinks()
{
    for (POSITION pos = m_pFactPlane ? m_pFactPlane->GetHeadPosition() : nullptr; pos;) {
        CCubeCell* pCell = m_pFactPlane->GetNext(pos);
        const long locMember = CellLong(pCell, PlanField(999));
        const auto locLevel = static_cast<HL_TYPE>(CellLevel(pCell, PlanField(360)));
        const long merchMember = CellLong(pCell, PlanField(202));
        const int storedMerch = static_cast<int>(CellLevel(pCell, PlanField(933)));
        CDV historyTime;
        CString timeText;
        // Without a value the text stays empty and the member number below becomes 0.
        if (pCell->GetValue(15210, &historyTime))
            timeText = historyTime.GetString();
        const long timeMember = std::atol(timeText);
        const auto timeLevel = static_cast<HL_TYPE>(CellLevel(pCell, PlanField(362)));
        if (!m_bHistoryMissing) {
            if (CCubeCell* pHistory = FindHistoryCell(locMember, locLevel, merchMember, storedMerch, timeMember, timeLevel)) {
                pCell->UpdateLinkTo(pHistory, 1, 0);
                continue;
            }
        }
        if (const CCubeCell* pHistTime = GetHistoryCell(timeLevel, timeText))
            if (CCubeCell* pHistory =
                    CreateNewHistCell(locMember, locLevel, merchMember, storedMerch, timeMember, timeLevel, pHistTime))
                pCell->UpdateLinkTo(pHistory, 1, 0);
    }
    // The definition now describes history rows, made by the loop above, and is not needed any
    // longer.
    delete m_pRowDef;
    m_pRowDef = nullptr;
}

CCubeCell* CSubcube::CreateNewHistCell(long locMember, HL_TYPE locLevel, long merchMember, int storedMerchLevel,
                                       long timeMember, HL_TYPE timeLevel, const CCubeCell* pHistTime)
{
    // History rows made in memory share one reserved block too.
    const long id = NextRowId(kHistoryIds, m_lExpectedCells > 0 ? m_lExpectedCells : 1);
    CData* pRow = NewRow(ENTITY_HISTORY);
    const HL_TYPE level = pHistTime->GetHierarchyLevel();
    SetRowValue(pRow, HistoryField(958), Number(id));
    // Year and period come from the history period's cell, while member and level are those the
    // plan cell asked for, so the new row matches the lookup key.
    SetRowValue(pRow, HistoryField(967), Number(CellLong(pHistTime, MemberField(967, level))));
    SetRowValue(pRow, HistoryField(968), Number(CellLong(pHistTime, MemberField(968, level))));
    SetRowValue(pRow, HistoryField(960), Number(timeMember));
    SetRowValue(pRow, HistoryField(362), Number(timeLevel));
    SetRowValue(pRow, 19102, PlanToday());
    SetRowValue(pRow, HistoryField(933), Number(storedMerchLevel));
    SetRowValue(pRow, HistoryField(202), Number(merchMember));
    SetRowValue(pRow, HistoryField(999), Number(locMember));
    SetRowValue(pRow, HistoryField(360), Number(locLevel));
    // Made for this session only: never saved.
    pRow->SetDataState(CData::dataUnchanged);
    CData* pStored = m_pContainer->AddData(pRow);
    // As with plan rows, the container's row replaces the new one if it returns another, and the
    // new one is deleted.
    if (pStored != pRow) {
        delete pRow;
        pRow = pStored;
    }
    CCubeCell* pCell = m_pContainer->CreateNewCell(HL_LOCATION1, ENTITY_HISTORY, PLANE_NONE);
    if (!pCell)
        return nullptr;
    if (pRow)
        pCell->AddData(pRow);
    CCubeCell* pHeld = m_pContainer->AddCell(pCell);
    if (pHeld != pCell) {
        delete pCell;
        pCell = pHeld;
    }
    if (!pCell)
        return nullptr;
    // The cell is created without a plane type and is put into the history plane by hand, where
    // SetValidHistoryData finds it.
    const_cast<CPlane*>(m_pHistoryPlane)->AddCell(pCell);
    pCell->SetCellState(CELL_UNCHANGED);
    return pCell;
}
