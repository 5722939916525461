// Loading cells into a cube: planes of a level and of children, cells by key, children on
// demand, and the market history and plan planes merged into one.
#include "Cube.h"

#include "CellBuilder.h"
#include "CellCursor.h"
#include "CubeCell.h"
#include "DlgLoad.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "PlaneView.h"
#include "PlanmodelModule.h"
#include "StoredCellList.h"
#include "StoredDataList.h"
#include "ViewCfg.h"

#include "finplan/SubcubeBoundary.h"

#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "afxdb.h"
#include "afxwin.h"

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

// A loaded row keeps its values, but takes those of the fields it was read without, so that
// a later load asking for more fields of the same rows finds them.
void TakeMissingFields(CData& loaded, CData& reread)
{
    // The walk with GetFirstFieldId and GetNextFieldId passes no position, so the row itself keeps
    // it. The ids are gathered first so that the reads of the same row in the second loop cannot
    // disturb the walk.
    std::vector<WORD> fields;
    for (WORD field = reread.GetFirstFieldId(); field; field = reread.GetNextFieldId())
        fields.push_back(field);
    for (WORD field : fields) {
        // The return value of IsNull tells whether a row has the field at all, and isNull is not
        // looked at. A field the loaded row holds as null therefore counts as present and stays
        // null; only a field it lacks, and the reread row can supply, is copied.
        int isNull = 0;
        CDV value;
        if (loaded.IsNull(field, isNull) || !reread.IsNull(field, isNull) || !reread.GetValue(field, &value))
            continue;
        if (loaded.AddField(field))
            loaded.SetValue(field, &value, nullptr, 1);
    }
}


// Translates an application field number into the map field of one level and entity. Callers pass
// entity 0 where they name none. A result of 0 stands for no field, which AddPeriodFields tests
// before adding.
WORD LoadFieldId(int appField, int level, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(appField, static_cast<HL_TYPE>(level), entity);
}

void AddLoadField(CViewCfg& cfg, int appField, int level, DWORD entity)
{
    cfg.AddField(LoadFieldId(appField, level, entity));
}

// A period is read with its year and number (its children are sorted by them) and with its
// dates, which give a plan period its number of days.
void AddPeriodFields(CViewCfg& cfg, int level)
{
    for (int appField : {960, 968, 967, 996, 997})
        if (const WORD field = LoadFieldId(appField, level, 0))
            cfg.AddField(field);
}

// Adds the primary, secondary and foreign key fields of one definition. A null definition adds
// nothing, so callers pass on what GetDataDef gives them without a check.
void AddKeyFields(CViewCfg& cfg, const CDataDef* pDef)
{
    if (!pDef)
        return;
    for (const CWordArray* pKeys : {&pDef->PrimaryKeys(), &pDef->SecondaryKeys(), &pDef->ForeignKeys()}) {
        for (INT_PTR i = 0; i < pKeys->GetSize(); ++i)
            cfg.AddField((*pKeys)[i]);
    }
}

// The fields a load of a plane type on one level adds to the configuration.
struct LevelFields {
    PLANE_TYPE type;
    // Pairs of application field and entity. Slots an entry does not fill are zero, and
    // LoadPlaneCells skips a pair whose field is 0.
    std::pair<int, DWORD> fields[4];
};

// An entry with no fields still counts: finding it makes LoadPlaneCells add the level, so
// PLANE_FINANCIAL loads with only the requested and default fields. A type that is neither here
// nor in that method's switch, such as PLANE_AUTOMODELING, leaves the level list empty and nothing
// is read.
const LevelFields kLevelFields[] = {
    {PLANE_FINANCIAL, {}},
    {PLANE_PLAN_HISTORY, {}},
    {PLANE_ASSORTMENT, {{938, ENTITY_ASSORTMENT}}},
    {PLANE_SUBASSORTMENT, {{958, ENTITY_MASTER_ASSORTMENT}, {958, ENTITY_SUBASSORTMENT}, {3, ENTITY_MASTER}}},
    {PLANE_SUBASSORTMENT_PERIOD,
     {{958, ENTITY_SUBASSORTMENT_PERIOD}, {958, ENTITY_MASTER_ASSORTMENT}, {958, ENTITY_SUBASSORTMENT}, {3, ENTITY_MASTER}}},
    {PLANE_ASSORTMENT_PERIOD, {{958, ENTITY_ASSORTMENT_PERIOD}}},
    {PLANE_MASTER_ASSORTMENT, {{958, ENTITY_MASTER_ASSORTMENT}, {3, ENTITY_MASTER}}},
    {PLANE_TIME, {{960, 0}}},
    {PLANE_ADJUSTMENT, {{943, ENTITY_ADJUSTMENT}}},
};

// Linear search by plane type; null tells LoadPlaneCells that the type has no single-level load.
const LevelFields* SingleLevelFields(PLANE_TYPE type)
{
    for (const LevelFields& entry : kLevelFields) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

// The one progress window of the process and the loads holding it.
struct LoadingWindow {
    // Set from the first ShowLoadingWindow until the last holder leaves, and null in silent mode.
    // Stopped and ShowCount test it, so loads run the same way without a window.
    DlgLoad* pDialog = nullptr;
    WORD count = 0;
};
LoadingWindow g_loading;

// Stop pressed in the progress window: it says so and the load ends.
bool Stopped()
{
    // Without a window there is nothing to press, so a load without one never ends here.
    if (!g_loading.pDialog || !g_loading.pDialog->CheckStop())
        return false;
    g_loading.pDialog->SetMessage("Load Stopped.");
    return true;
}

void ShowCount(long count)
{
    if (g_loading.pDialog)
        g_loading.pDialog->SetCellCount(static_cast<WORD>(count));
}

// Each Stop check pumps the progress window's messages and each count repaints it: after the
// first record of a load they come at most every kProgressInterval, often enough for the
// count to move and for Stop to answer without a wait the planner would notice.
constexpr std::chrono::milliseconds kProgressInterval{100};

// Limits how often a load touches the progress window. With records finished at 0, 40, 90 and 110
// ms, Due answers true at 0 and at 110, and then not before 210. Each load makes its own pace, so
// its first record is always due.
class ProgressPace {
public:
    // True for the first record, then once the interval has passed since the last true.
    bool Due()
    {
        // The steady clock never runs backwards, so a change of the system time can neither
        // silence the window nor flood it.
        const auto now = std::chrono::steady_clock::now();
        if (m_started && now - m_last < kProgressInterval)
            return false;
        m_started = true;
        m_last = now;
        return true;
    }

private:
    bool m_started = false;
    std::chrono::steady_clock::time_point m_last;
};

// After a record: Stop checked and the count shown when the pace says so, and the record
// counted unless the load stops there.
bool StoppedAfterRecord(ProgressPace& pace, long& count)
{
    // The count shown is one ahead because the record is added only afterwards: with 41 counted,
    // the window shows 42 and count then becomes 42. On Stop it remains 41, although that record
    // has already gone into the cube.
    if (pace.Due()) {
        if (Stopped())
            return true;
        ShowCount(count + 1);
    }
    ++count;
    return false;
}

bool SilentMode()
{
    return CModelServices::Context().silentMode != 0;
}

// A deadlock or a statement time-out: worth another attempt. The drivers' texts, and the
// SQL states PostgreSQL gives them (a cancel the user asked for is not a time-out).
bool Retryable(const CDBException* e)
{
    // Find returns -1 when the text is absent and 0 for a match at the very start, hence the
    // comparison with 0 rather than a plain truth test.
    if (e->m_strError.Find("deadlocked") >= 0 || e->m_strError.Find("Timeout expired") >= 0)
        return true;
    const CString& states = e->m_strStateNativeOrigin;
    if (states.Find("State:40P01") >= 0 || states.Find("State:HYT00") >= 0)
        return true;
    // PostgreSQL reports state 57014 for every cancelled statement, so the state alone cannot tell
    // a time-out from a user's cancel; the message decides. It is lowered in a copy, leaving the
    // exception's own text as it was for display.
    CString text = e->m_strError;
    text.MakeLower();
    return states.Find("State:57014") >= 0 && text.Find("statement timeout") >= 0;
}

// The scratch map owns its rows. Rows the cube has taken were already replaced in LoadRecord, so
// those deleted here belong to no list. The map ends empty, so a second call does nothing and
// MakeScratch can fill it again.
void FreeScratch(CMapDWordToPtr& scratch)
{
    POSITION pos = scratch.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pRow = nullptr;
        scratch.GetNextAssoc(pos, entity, pRow);
        delete static_cast<CData*>(pRow);
    }
    scratch.RemoveAll();
}

// Makes one reusable row for each data list of the definition, under the same key, so that
// LoadRecord can find the list belonging to a row. The map must be empty on entry: SetAt over an
// old entry would lose the row it pointed to. A definition that gives no row is left out and its
// data is not read.
void MakeScratch(const CCursorDef& def, CMapDWordToPtr& scratch)
{
    POSITION pos = def.dataLists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        def.dataLists.GetNextAssoc(pos, entity, pList);
        if (CData* pRow = static_cast<CStoredDataList*>(pList)->GetDataDef()->NewData())
            scratch.SetAt(entity, pRow);
    }
}

// The row cap of market-roll loads from the application profile; -1 for none.
long MarketRollCap()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    const CString text = pApp->GetProfileString("MAX_QUAD_BUBBLES", "");
    if (text.IsEmpty())
        return -1;
    // The cast keeps the cap between 0 and 65535, so a configured value can never be taken for the
    // -1 that means no cap. A cap of 0 loads no record.
    return static_cast<WORD>(std::atoi(text));
}

// Ends the rollup pause of a load, leaving the switch as the load found it.
class RollupPause {
public:
    // Construction only remembers the switch; Begin turns rollups off. The destructor puts the
    // remembered value back on every way out of the load, including an exception, and does no harm
    // when Begin was never called.
    RollupPause() : m_previous(CCubeCell::m_enablerollups) {}
    ~RollupPause() { CCubeCell::EnableRollups(m_previous); }
    void Begin() { CCubeCell::EnableRollups(0); }
    RollupPause(const RollupPause&) = delete;
    RollupPause& operator=(const RollupPause&) = delete;

private:
    int m_previous;
};

}  // namespace

// The definition owns the level sets that GetEntities put into it, and nothing else. The lists in
// dataLists and cellLists are borrowed from the cubes and must outlive the definition.
CCursorDef::~CCursorDef()
{
    POSITION pos = levelSets.GetStartPosition();
    while (pos) {
        DWORD level = 0;
        void* pSet = nullptr;
        levelSets.GetNextAssoc(pos, level, pSet);
        delete static_cast<CLevelEntities*>(pSet);
    }
    levelSets.RemoveAll();
}

// Loading window.

void CCube::ShowLoadingWindow()
{
    // HideLoadingWindow makes the same test, so in silent mode neither call changes the count.
    if (SilentMode())
        return;
    if (!g_loading.pDialog) {
        g_loading.pDialog = new DlgLoad(nullptr);
        g_loading.pDialog->ResetStartTime();
        if (CWinApp* pApp = AfxGetApp())
            pApp->DoWaitCursor(1);
        g_loading.count = 0;
    }
    // Every holder adds one, whether or not it created the window. Nested loads share it and the
    // last one to leave closes it.
    ++g_loading.count;
}

void CCube::HideLoadingWindow()
{
    // The test for 0 also keeps the unsigned count from wrapping round to 65535.
    if (SilentMode() || g_loading.count == 0)
        return;
    // The value before the decrement is kept: 1 means the last holder has just left, while a count
    // going from 2 to 1 leaves the window open.
    const WORD before = g_loading.count--;
    if (!g_loading.pDialog || before != 1)
        return;
    // The window deletes its object when it goes.
    DlgLoad* pDialog = g_loading.pDialog;
    // Cleared before the window is destroyed, because its object is gone afterwards and Stopped,
    // ShowCount or GetLoadingWindow must not meet a dangling pointer.
    g_loading.pDialog = nullptr;
    pDialog->DestroyWindow();
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}

DlgLoad* CCube::GetLoadingWindow()
{
    return g_loading.pDialog;
}

// Cursor definition and cursor.

void CCube::BuildCursorDef(CCursorDef& def, const CViewCfg* pCfg) const
{
    // GetEntities fills the definition with one entity set for each level. The caller must already
    // have put the wanted levels into def.levels, because the loop joins the two: a level without
    // a cube or without a set contributes no lists.
    GetEntities(pCfg, def.levelSets);
    for (INT_PTR i = 0; i < def.levels.GetSize(); ++i) {
        const auto level = static_cast<HL_TYPE>(def.levels[i]);
        const CCube* pCube = GetCubeOfLevel(level);
        void* pSet = nullptr;
        if (!pCube || !def.levelSets.Lookup(static_cast<DWORD>(level), pSet))
            continue;
        // Entities are bits, so one mask selects several lists at once. A cube's list takes part
        // when its entity shares a bit with the mask of its level.
        const DWORD mask = static_cast<CLevelEntities*>(pSet)->mask;
        POSITION pos = pCube->m_dataLists.GetStartPosition();
        while (pos) {
            DWORD entity = 0;
            void* pList = nullptr;
            pCube->m_dataLists.GetNextAssoc(pos, entity, pList);
            if (entity & mask)
                def.dataLists.SetAt(static_cast<CStoredDataList*>(pList)->GetDataDef()->GetEntity(), pList);
        }
        pos = pCube->m_cellLists.GetStartPosition();
        while (pos) {
            DWORD entity = 0;
            void* pList = nullptr;
            pCube->m_cellLists.GetNextAssoc(pos, entity, pList);
            if (entity & mask)
                def.cellLists.SetAt(entity, pList);
        }
    }
}

// Fills the definition and returns a new cursor that the caller must hand to DestroyCursor. Null
// means there is no database. The definition has to live as long as the load, since LoadRecord
// finds the lists through it.
CCellCursor* CCube::BuildCursor(CCursorDef& def, const CViewCfg* pCfg, int countOnly) const
{
    if (!m_pDb)
        return nullptr;
    BuildCursorDef(def, pCfg);
    auto* pCursor = new CCellCursor(m_pDb, m_level, 0);
    // A counting cursor reads no columns, so it is returned before any field is chosen.
    if (countOnly) {
        pCursor->SetCountOnly(1);
        return pCursor;
    }
    // Every row read needs its keys: to be stored, linked and placed under its parent.
    CViewCfg cfg;
    // The caller's configuration is copied, so the keys added below stay out of it.
    if (pCfg)
        cfg = *pCfg;
    // Two passes are needed. The first gathers the keys of all definitions in the configuration,
    // the second gives each definition its fields from the finished result. In a single pass, the
    // definitions handled first would be set up without the keys of the later ones.
    POSITION pos = def.dataLists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        def.dataLists.GetNextAssoc(pos, entity, pList);
        AddKeyFields(cfg, static_cast<CStoredDataList*>(pList)->GetDataDef());
    }
    pos = def.dataLists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        def.dataLists.GetNextAssoc(pos, entity, pList);
        const CDataDef* pDataDef = static_cast<CStoredDataList*>(pList)->GetDataDef();
        // Only definitions whose level was asked for get their fields set, and the break sets each
        // of them once even if a level is listed twice, as when the merchandise and location
        // levels coincide.
        for (INT_PTR i = 0; i < def.levels.GetSize(); ++i) {
            if (def.levels[i] == static_cast<WORD>(pDataDef->GetLevel())) {
                pCursor->SetSQLFieldsUsingConfig(&cfg, pDataDef->GetLevel(), pDataDef->GetEntity());
                break;
            }
        }
    }
    return pCursor;
}

void CCube::DestroyCursor(CCellCursor* pCursor)
{
    if (!pCursor)
        return;
    pCursor->Close();
    delete pCursor;
}

int CCube::CursorHasRows(CCellCursor* pCursor)
{
    if (!pCursor)
        return 0;
    // Answers whether the query returns a row without storing anything. A failed open and a
    // database error both give 0, so a caller cannot tell them from an empty result; the error is
    // shown to the user here.
    try {
        if (!pCursor->Open(CLorvantiDb::m_CursorType, nullptr, CRecordset::readOnly))
            return 0;
        pCursor->SaveSQL();
        return pCursor->IsEOF() ? 0 : 1;
    } catch (CDBException* e) {
        ShowTableMessage(0xCEE40001, e->m_strError);
        pCursor->SaveSQL();
        e->Delete();
        return 0;
    }
}

// Loading by cursor.

void CCube::LoadRecord(CCursorDef& def, CCellCursor* pCursor, CMapDWordToPtr& scratch, CPlane* pSortedPlane,
                       PLANE_TYPE sortedType)
{
    // One record can feed several cells and rows. Blank cells are made first, so that each row
    // read below can be offered to all of them. After that they are stored or dropped, linked to
    // each other, and finally linked to the rest of the cube.
    std::vector<CCubeCell*> made;
    POSITION pos = def.cellLists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        def.cellLists.GetNextAssoc(pos, entity, pList);
        const auto* pCells = static_cast<CStoredCellList*>(pList);
        if (!GetCubeOfLevel(pCells->GetLevel()))
            continue;
        if (CCubeCell* pCell = CCellBuilder::CreateCell(pCells->GetLevel(), pCells->GetEntity(), pCursor->m_PlaneType))
            made.push_back(pCell);
    }

    pos = scratch.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pRow = nullptr;
        scratch.GetNextAssoc(pos, entity, pRow);
        auto* pScratch = static_cast<CData*>(pRow);
        void* pList = nullptr;
        def.dataLists.Lookup(entity, pList);
        auto* pRows = static_cast<CStoredDataList*>(pList);
        pCursor->FillData(pScratch);
        CData* pUsed = nullptr;
        // For the sorted planes, history and plan rows are stored through AddData of the cube of
        // the row's own level, or of this cube when that level has none. All other rows go
        // straight to the list the definition names.
        if (pSortedPlane && (entity == ENTITY_HISTORY || entity == ENTITY_PLAN)) {
            CCube* pCube = GetCubeOfLevel(pScratch->GetLevel());
            pUsed = (pCube ? pCube : this)->AddData(pScratch);
        } else {
            pUsed = AddDataToMasterDataList(pRows, pScratch, 0);
        }
        // When the cube keeps the scratch row itself, it owns that row from now on, and a fresh
        // one takes its place; without this the next record would overwrite stored data and
        // FreeScratch would delete it. Replacing the value of an existing key does not disturb the
        // walk over the map.
        if (pUsed == pScratch)
            scratch.SetAt(entity, pRows->GetDataDef()->NewData());
        if (!pUsed)
            continue;
        // Another row came back, so the cube already held these keys. The stored row stays in use,
        // because cells may refer to it, and the scratch row is free for the next record.
        if (pUsed != pScratch)
            TakeMissingFields(*pUsed, *pScratch);
        for (CCubeCell* pCell : made)
            pCell->AddData(pUsed);
    }

    std::vector<CCubeCell*> record;
    for (CCubeCell* pCell : made) {
        // A cell still in this state once all rows were offered is dropped before anything links
        // to it.
        if (pCell->GetCellState() == CELL_DELETED) {
            delete pCell;
            continue;
        }
        // A cell of the sorted type goes directly into the given plane and bypasses the master
        // cell lists. Cells of other types made from the same record are stored as usual.
        if (pSortedPlane && pCell->GetPlaneType() == sortedType) {
            pSortedPlane->AddCell(pCell);
            record.push_back(pCell);
            continue;
        }
        void* pList = nullptr;
        def.cellLists.Lookup(pCell->GetPrimaryEntity(), pList);
        // Returns the cell the cube holds for this key. If that is an earlier one, or none, the
        // new cell is deleted here and the links below are made to the held cell instead.
        CCubeCell* pHeld = AddCellToMasterCellList(static_cast<CStoredCellList*>(pList), pCell, 0);
        if (pHeld != pCell)
            delete pCell;
        if (pHeld)
            record.push_back(pHeld);
    }

    // Each cell of the record is linked to each other one, in both directions: three cells make
    // six calls.
    for (CCubeCell* pCell : record) {
        for (CCubeCell* pOther : record) {
            if (pOther != pCell)
                pCell->UpdateLinkTo(pOther, 0, 0);
        }
    }
    // Runs as a second loop so that all cells of the record know each other before parents are
    // sought and values refreshed.
    for (CCubeCell* pCell : record) {
        const int state = pCell->GetCellState();
        UpdateLinksToExistingCells(pCell);
        CCubeCell* pParent = GetParentCell(pCell);
        pCell->SetParent(pParent, 0);
        pCell->Refresh();
        // Linking, setting the parent and refreshing may alter the state. A cell that was
        // unchanged before is set back, so that merely loading it does not mark it as edited; any
        // other state is left as the calls above made it.
        if (state == CELL_UNCHANGED)
            pCell->SetCellState(CELL_UNCHANGED);
    }
}

int CCube::LoadCellsUsingCursor(PLANE_TYPE type, CCursorDef& def, CCellCursor* pCursor)
{
    if (!pCursor)
        return 0;
    // The type decides nothing here but the cap; the kind of cell made comes from the cursor's own
    // m_PlaneType.
    const long cap = type == PLANE_MARKET_ROLL ? MarketRollCap() : -1;
    // Even no retries at all make the one attempt a load needs.
    int attempts = CPreference::GetSetting("DEADLOCK_RETRIES", 5);
    if (attempts < 1)
        attempts = 1;
    // Sleep takes milliseconds, so the default waits five seconds between attempts.
    const int sleep = CPreference::GetSetting("DEADLOCK_SLEEP_INTERVAL", 5000);
    RollupPause rollups;
    CMapDWordToPtr scratch;
    int result = 1;
    long count = 0;
    // Inside the body, attempts is the number still left. With the setting at 5 it reads 4, 3, 2,
    // 1 and 0, and an error at 0 is reported instead of retried. Stop is checked at the start of
    // each attempt, so the planner can also end a series of retries.
    while (attempts-- > 0) {
        if (Stopped()) {
            result = 0;
            break;
        }
        ShowCount(count);
        try {
            if (!pCursor->Open(CLorvantiDb::m_CursorType, nullptr, CRecordset::readOnly)) {
                result = 0;
                break;
            }
        } catch (CDBException* e) {
            pCursor->SaveSQL();
            // Reported only when no attempt is left or when waiting cannot help. Otherwise the
            // load sleeps and opens the cursor again.
            if (attempts == 0 || !Retryable(e)) {
                ShowTableMessage(0xCEE40001, e->m_strError);
                e->Delete();
                result = 0;
                break;
            }
            e->Delete();
            Sleep(static_cast<DWORD>(sleep));
            continue;
        }
        pCursor->SaveSQL();
        // An empty result is a success: the load returns 1, and rollups were never paused.
        if (pCursor->IsEOF())
            break;
        MakeScratch(def, scratch);
        rollups.Begin();
        bool retry = false;
        ProgressPace pace;
        try {
            // With a cap of 200 the loop ends after the record that brings count to 200. The
            // result stays 1, since reaching the cap is not a failure.
            while (!pCursor->IsEOF() && (cap < 0 || count < cap)) {
                LoadRecord(def, pCursor, scratch, nullptr, PLANE_NONE);
                if (StoppedAfterRecord(pace, count)) {
                    result = 0;
                    break;
                }
                pCursor->Move(1, SQL_FETCH_NEXT);
            }
        } catch (CDBException* e) {
            pCursor->SaveSQL();
            // The query starts again from its first row. Records already loaded stay in the cube,
            // and LoadRecord meets them again as held rows and cells, so only the count and the
            // scratch rows are reset. The cursor is closed because the next attempt opens it anew.
            if (attempts > 0 && Retryable(e)) {
                retry = true;
                Sleep(static_cast<DWORD>(sleep));
                FreeScratch(scratch);
                count = 0;
                pCursor->Close();
            } else {
                ShowTableMessage(0xCEE40001, e->m_strError);
                result = 0;
            }
            e->Delete();
        }
        // Reached after a finished, capped, stopped or finally failed read; only a retry goes
        // round again.
        if (!retry)
            break;
    }
    // Shown once more outside the pace, because the last records may have fallen inside the
    // interval and left an older number in the window.
    ShowCount(count);
    FreeScratch(scratch);
    return result;
}

int CCube::LoadSortedCells(PLANE_TYPE type, CCursorDef& def, CCellCursor* pCursor, CPlane* pPlane)
{
    // Serves only the two plane types that MergePlanes brings together, and needs a plane to fill.
    if (!pCursor || !pPlane || (type != PLANE_MARKET_HISTORY && type != PLANE_MARKET_PLAN))
        return 0;
    // There is a single attempt. The cells go straight into the plane, so reading from the start
    // again would hand it cells for the same records a second time.
    try {
        if (!pCursor->Open(CLorvantiDb::m_CursorType, nullptr, CRecordset::readOnly))
            return 0;
    } catch (CDBException* e) {
        pCursor->SaveSQL();
        ShowTableMessage(0xCEE40001, e->m_strError);
        e->Delete();
        return 0;
    }
    pCursor->SaveSQL();
    CMapDWordToPtr scratch;
    MakeScratch(def, scratch);
    int result = 1;
    long count = 0;
    ProgressPace pace;
    try {
        for (; !pCursor->IsEOF(); pCursor->Move(1, SQL_FETCH_NEXT)) {
            LoadRecord(def, pCursor, scratch, pPlane, type);
            if (StoppedAfterRecord(pace, count)) {
                result = 0;
                break;
            }
        }
    } catch (CDBException* e) {
        pCursor->SaveSQL();
        ShowTableMessage(0xCEE40001, e->m_strError);
        e->Delete();
        result = 0;
    }
    ShowCount(count);
    FreeScratch(scratch);
    return result;
}

// Planes of views.

const CPlane* CCube::GetPlane(PLANE_TYPE type, const CViewCfg* pCfg, const CFilterExp* pFilter, HL_TYPE level,
                              int showWindow)
{
    if (type == PLANE_NONE)
        return nullptr;
    // No filter is the empty filter: a view loaded with conditions does not answer it.
    CFilterExp noFilter;
    pFilter = pFilter ? pFilter : &noFilter;
    CPlaneSel none;
    // A view is found by type, selection, filter and level. A missing one is created and loaded;
    // one that lacks requested fields is loaded again in place, which adds the fields to the rows
    // already held; one that has them costs no query.
    CPlaneView* pView = GetPlaneView(type, &none, pFilter, level);
    if (!pView) {
        pView = CreatePlaneView(type, &none, pCfg, pFilter, level);
        LoadPlaneCells(pView, &none, pCfg, pFilter, level, showWindow);
    } else if (!pView->HasFields(pCfg)) {
        LoadPlaneCells(pView, &none, pCfg, pFilter, level, showWindow);
    }
    // Filling happens on every call, not only after a load, so cells that have entered the cube
    // since the last request join the view too.
    PopulatePlane(type, pView);
    pView->IncrementAccess();
    return pView->GetPlane();
}

const CPlane* CCube::GetChildPlaneOf(PLANE_TYPE type, const CPlaneSel* pSel, const CViewCfg* pCfg,
                                     const CFilterExp* pFilter, HL_TYPE level, int showWindow, int reload)
{
    // An empty selection is refused here, which AncestorsHoldChildren relies on: it would answer
    // true for one.
    if (type == PLANE_NONE || !pSel || pSel->IsEmpty())
        return nullptr;
    CFilterExp noFilter;
    pFilter = pFilter ? pFilter : &noFilter;
    CPlaneView* pView = GetPlaneView(type, pSel, pFilter, level);
    if (!pView || reload) {
        // For locations the query is skipped when views of the ancestors have already read the
        // children. PopulateChildPlane then collects them from the cells in memory.
        const bool loaded = type == PLANE_LOCATION && AncestorsHoldChildren(*pSel, pCfg, pFilter, level);
        pView = CreatePlaneView(type, pSel, pCfg, pFilter, level);
        if (!loaded)
            LoadPlaneCells(pView, pSel, pCfg, pFilter, level, showWindow);
    } else if (!pView->HasFields(pCfg)) {
        LoadPlaneCells(pView, pSel, pCfg, pFilter, level, showWindow);
    }
    PopulateChildPlane(type, pView, pSel, level);
    pView->IncrementAccess();
    return pView->GetPlane();
}

bool CCube::AncestorsHoldChildren(const CPlaneSel& sel, const CViewCfg* pCfg, const CFilterExp* pFilter,
                                  HL_TYPE level) const
{
    // Every selected cell must be covered by some ancestor, and a single uncovered one makes the
    // whole selection load. A null cell has no ancestors and so counts as uncovered.
    POSITION pos = nullptr;
    const CCubeCell* pCell = nullptr;
    for (BOOL more = sel.GetFirst(pos, pCell); more; more = sel.GetNext(pos, pCell)) {
        bool found = false;
        // Climbs from the direct parent to the top and stops at the first ancestor whose view of
        // the same filter and level has all the requested fields.
        for (const CRelative* pAncestor = pCell ? pCell->GetParent() : nullptr; pAncestor && !found;
             pAncestor = pAncestor->GetParent()) {
            CPlaneSel just;
            just.AddSelection(static_cast<const CCubeCell*>(pAncestor));
            // Only a view of all an ancestor's descendants holds this cell's children: a view of
            // its direct children holds those that stand under no location between them.
            const CPlaneView* pView = GetPlaneView(PLANE_LOCATION, &just, pFilter, level);
            found = pView && pView->IsAllChildren() && pView->HasFields(pCfg);
        }
        if (!found)
            return false;
    }
    return true;
}

int CCube::LoadPlaneCells(CPlaneView* pView, const CPlaneSel* pSel, const CViewCfg* pCfg, const CFilterExp* pFilter,
                          HL_TYPE level, int showWindow)
{
    // Turns a view's type into the levels and fields to read and hands them to LoadDefinedPlane.
    // Returns 0 when nothing was to be read as well as when the load failed or was stopped.
    if (!pView)
        return 0;
    CViewCfg cfg;
    if (pCfg)
        cfg = *pCfg;
    if (showWindow == 1)
        ShowLoadingWindow();
    const PLANE_TYPE type = pView->GetPlaneType();
    CFilterExp noFilter;
    const CFilterExp& filter = pFilter ? *pFilter : noFilter;
    // Only the first location expression of the filter counts. Its cell gives the second level
    // that the market and plan planes are read on.
    const CCubeCell* pLoc = filter.GetNumLocationExpressions() > 0 ? filter.GetLocationExpression(0) : nullptr;
    const HL_TYPE locLevel = pLoc ? pLoc->GetHierarchyLevel() : HL_NONE;
    const HL_TYPE ch = level;
    CCursorDef def;
    auto needsLocation = [&] { return pLoc != nullptr; };
    bool proceed = true;
    switch (type) {
    case PLANE_LOCATION:
    case PLANE_BPT:
        def.levels.Add(static_cast<WORD>(ch));
        AddLoadField(cfg, 1, ch, ENTITY_LOCATION);
        AddLoadField(cfg, 3, ch, ENTITY_MASTER);
        if (ch == HL_PRODUCT)
            AddLoadField(cfg, 454, HL_PRODUCT, ENTITY_PRODUCT_MERCH);
        if (type == PLANE_LOCATION)
            AddLoadField(cfg, 68, ch, ENTITY_LOCATION_ROLL);
        break;
    case PLANE_MARKET_ROLL:
    case PLANE_FINANCIAL_PLAN:
        // The assignment inside the test is intended: without a location these planes cannot be
        // loaded, proceed becomes false, and the code after the switch skips both the message and
        // the load.
        if (!(proceed = needsLocation()))
            break;
        def.levels.Add(static_cast<WORD>(ch));
        def.levels.Add(static_cast<WORD>(locLevel));
        if (type == PLANE_MARKET_ROLL)
            AddLoadField(cfg, 36, locLevel, 0);
        else
            AddLoadField(cfg, 959, locLevel, ENTITY_PLAN);
        AddLoadField(cfg, 200, ch, 0);
        if (ch != HL_MERCH1)
            AddLoadField(cfg, 202, ch, 0);
        break;
    case PLANE_MARKET_HISTORY:
    case PLANE_MARKET_PLAN: {
        if (!(proceed = needsLocation()))
            break;
        const DWORD e = type == PLANE_MARKET_HISTORY ? ENTITY_HISTORY : ENTITY_PLAN;
        def.levels.Add(static_cast<WORD>(ch));
        def.levels.Add(static_cast<WORD>(locLevel));
        AddLoadField(cfg, 200, ch, 0);
        if (ch != HL_MERCH1)
            AddLoadField(cfg, 202, ch, 0);
        AddLoadField(cfg, type == PLANE_MARKET_HISTORY ? 958 : 959, 1, e);
        AddLoadField(cfg, 1, locLevel, ENTITY_LOCATION);
        AddLoadField(cfg, 3, locLevel, ENTITY_MASTER);
        // The sort fields are read like any other, since a query can sort only by what it reads
        // here.
        for (int i = 0; i < filter.GetNumSortFields(); ++i)
            AddLoadField(cfg, filter.GetSortFieldIdAt(i), 1, e);
        break;
    }
    case PLANE_SUBASSORTMENT_MERCH:
        def.levels.Add(static_cast<WORD>(ch));
        def.levels.Add(static_cast<WORD>(HL_MERCH1));
        // Only HL_MERCH10 reaches down to products, so the product level and its field are added
        // for that level alone.
        if (ch == HL_MERCH10)
            def.levels.Add(static_cast<WORD>(HL_PRODUCT));
        AddLoadField(cfg, 200, ch, 0);
        if (ch != HL_MERCH1)
            AddLoadField(cfg, 202, ch, 0);
        if (ch == HL_MERCH10)
            AddLoadField(cfg, 3, HL_PRODUCT, ENTITY_MASTER);
        // This is already a map field id and is therefore added without LoadFieldId.
        cfg.AddField(28303);
        break;
    case PLANE_TREE:
        // The top merchandise level has no parent id: its table joins no tree table.
        def.levels.Add(static_cast<WORD>(ch));
        AddLoadField(cfg, 200, ch, 0);
        if (ch != HL_MERCH1)
            AddLoadField(cfg, 202, ch, 0);
        break;
    default:
        if (const LevelFields* pFields = SingleLevelFields(type)) {
            def.levels.Add(static_cast<WORD>(ch));
            for (const auto& [appField, entity] : pFields->fields) {
                if (appField)
                    AddLoadField(cfg, appField, ch, entity);
            }
        }
        break;
    }
    if (proceed)
        ShowWhatLoads(type, pSel, pLoc, ch);
    int result = 0;
    if (proceed && def.levels.GetSize() > 0)
        result = LoadDefinedPlane(pView, def, cfg, pSel, filter, type, ch, locLevel);
    HideLoadingWindow();
    return result;
}

void CCube::ShowWhatLoads(PLANE_TYPE type, const CPlaneSel* pSel, const CCubeCell* pLoc, HL_TYPE level)
{
    // Loads without a window say nothing.
    DlgLoad* pDialog = g_loading.pDialog;
    if (!pDialog)
        return;
    switch (type) {
    case PLANE_LOCATION:
    case PLANE_BPT:
        pDialog->ShowLocationLevel(level);
        return;
    case PLANE_FINANCIAL: {
        POSITION pos = nullptr;
        const CCubeCell* pFirst = nullptr;
        if (pSel && pSel->GetFirst(pos, pFirst) && pFirst)
            pDialog->ShowFinancials(const_cast<CCubeCell*>(pFirst), "");
        return;
    }
    case PLANE_MARKET_ROLL:
    case PLANE_FINANCIAL_PLAN:
    case PLANE_MARKET_HISTORY:
    case PLANE_MARKET_PLAN:
        // The location is never null for these four types, because LoadPlaneCells calls this only
        // when their filter names one. The cast is needed as the window takes a non-const cell.
        pDialog->ShowProductLevelFor(const_cast<CCubeCell*>(pLoc), level);
        return;
    case PLANE_TREE:
    case PLANE_TIME:
        pDialog->ShowProductLevel(level);
        return;
    default:
        return;
    }
}

int CCube::LoadDefinedPlane(CPlaneView* pView, CCursorDef& def, CViewCfg& cfg, const CPlaneSel* pSel,
                            const CFilterExp& filter, PLANE_TYPE type, HL_TYPE ch, HL_TYPE locLevel)
{
    // The view decides membership by the filter's conditions: their fields must be read.
    POSITION at = nullptr;
    for (WORD fieldId = filter.GetFirstFieldId(at); fieldId; fieldId = filter.GetNextFieldId(at))
        cfg.AddField(fieldId);
    AddDefaultFields(cfg);
    // Comes after the default fields, so that those are cleaned as well.
    if (type == PLANE_FINANCIAL_PLAN)
        CleanNonPlanFields(&cfg, nullptr);
    CCellCursor* pCursor = BuildCursor(def, &cfg, 0);
    if (!pCursor)
        return 0;
    // LoadRecord passes this type on when it creates the cells. It must therefore be set before
    // the load starts.
    if (type == PLANE_FINANCIAL_PLAN)
        pCursor->m_PlaneType = PLANE_FINANCIAL_PLAN;
    AddFilterToCursor(pCursor, type, pSel, &filter, ch, pView->IsAllChildren());
    pCursor->m_nLevel = ch;
    int result = 0;
    // These planes are read at the location's level and fill the view's loaded plane directly.
    // Their load does not record the fields with the view.
    if (type == PLANE_MARKET_HISTORY || type == PLANE_MARKET_PLAN) {
        pCursor->m_nLevel = locLevel;
        result = LoadSortedCells(type, def, pCursor, pView->GetLoadedPlane());
    } else {
        // The roll location applies only to levels whose value is greater than HL_SECTION, and
        // only when one is set. LoadImmediateChildren follows the same rule, so both ways of
        // loading a level give the same figures.
        if (!m_strRollLoc.IsEmpty() && ch > HL_SECTION) {
            pCursor->m_strRollLoc = m_strRollLoc;
            pCursor->m_bUseRollLoc = 1;
        }
        result = LoadCellsUsingCursor(type, def, pCursor);
        // Only a complete load records its fields. HasFields decides in GetPlane and
        // GetChildPlaneOf whether to load again, so a stopped load must not pass for a finished
        // one.
        if (result)
            pView->UpdateFields(&cfg);
    }
    DestroyCursor(pCursor);
    return result;
}

// Planes bounded by a plan subcube.

const CPlane* CCube::GetMultiLevelPlane(PLANE_TYPE type, const CViewCfg* pCfg, const CFilterExp* pFilter,
                                        const CSubcubeBoundary* pBoundary)
{
    if (type == PLANE_NONE)
        return nullptr;
    CFilterExp noFilter;
    pFilter = pFilter ? pFilter : &noFilter;
    CPlaneSel none;
    // A new view is made on each call, without looking for an existing one: the boundary is not
    // part of what a view is found by. Unlike in GetPlane, a load that fails or is stopped gives
    // no plane at all.
    CPlaneView* pView = CreatePlaneView(type, &none, pCfg, pFilter, HL_LOCATION1);
    if (!LoadMultiPlaneCells(pView, pCfg, pFilter, pBoundary))
        return nullptr;
    PopulatePlane(type, pView);
    pView->IncrementAccess();
    return pView->GetPlane();
}

int CCube::LoadMultiPlaneCells(CPlaneView* pView, const CViewCfg* pCfg, const CFilterExp* pFilter,
                               const CSubcubeBoundary* pBoundary)
{
    if (!pView)
        return 0;
    const PLANE_TYPE type = pView->GetPlaneType();
    CViewCfg cfg;
    if (pCfg)
        cfg = *pCfg;
    CFilterExp noFilter;
    const CFilterExp& filter = pFilter ? *pFilter : noFilter;
    POSITION at = nullptr;
    for (WORD fieldId = filter.GetFirstFieldId(at); fieldId; fieldId = filter.GetNextFieldId(at))
        cfg.AddField(fieldId);
    CCursorDef def;
    def.levels.Add(static_cast<WORD>(HL_LOCATION1));
    AddDefaultFields(cfg);
    CCellCursor* pCursor = BuildCursor(def, &cfg, 0);
    if (!pCursor)
        return 0;
    if (type == PLANE_FINANCIAL_PLAN)
        pCursor->m_PlaneType = PLANE_FINANCIAL_PLAN;
    // The history plane is always limited by a given boundary, the other types only when the
    // boundary asks for it. The limits of the three dimensions are added to the cursor one by one,
    // next to the view's own filter.
    if (pBoundary && (type == PLANE_MULTI_HISTORY || pBoundary->UseFilter())) {
        for (Dimension dimension : {DIM_MERCHANDISE, DIM_LOCATION, DIM_TIME})
            SetFilter(pCursor, type, dimension, pBoundary);
    }
    pCursor->AddWhere(&filter);
    const int result = LoadCellsUsingCursor(type, def, pCursor);
    if (result)
        pView->UpdateFields(&cfg);
    DestroyCursor(pCursor);
    return result;
}

// Cells by key.

const CCubeCell* CCube::LoadMasterCell(DWORD entity, const CString& key, KEYSEARCH search)
{
    if (key.IsEmpty())
        return nullptr;
    // A held cell answers without the database. After a load the same search runs again, because
    // loading stores cells in the cube and does not return them.
    if (const CCubeCell* pHeld = FindMasterCell(entity, key, search))
        return pHeld;
    // Only these two searches can be turned into a condition on key fields; any other is answered
    // from memory alone.
    if (search != KEYSEARCH_PRIMARY && search != KEYSEARCH_SECONDARY)
        return nullptr;
    CCursorDef def;
    def.levels.Add(static_cast<WORD>(m_level));
    const PLANE_TYPE type = CSchemaMapping::PlaneType(entity);
    CViewCfg cfg;
    AddDefaultFields(m_level, type, cfg);
    if (type == PLANE_TIME)
        AddPeriodFields(cfg, m_level);
    if (const CStoredDataList* pList = GetMasterDataList(entity))
        AddKeyFields(cfg, pList->GetDataDef());
    CCellCursor* pCursor = BuildCursor(def, &cfg, 0);
    if (!pCursor) {
        HideLoadingWindow();
        return nullptr;
    }
    AddFilterToCursor(pCursor, m_level, entity, key, search);
    const int loaded = LoadCellsUsingCursor(type, def, pCursor);
    DestroyCursor(pCursor);
    return loaded ? FindMasterCell(entity, key, search) : nullptr;
}

const CCubeCell* CCube::LoadMasterCell(const CCubeCell* pCell, KEYSEARCH search, PLANE_TYPE type)
{
    if (!pCell)
        return nullptr;
    // Only a primary search is answered from memory. A secondary one always reads the database
    // first, and looks for the cell afterwards.
    if (search == KEYSEARCH_PRIMARY) {
        if (const CCubeCell* pHeld = FindMasterCell(pCell, search))
            return pHeld;
    }
    CString key;
    const BOOL made = search == KEYSEARCH_PRIMARY     ? pCell->CreatePrimaryKey(key)
                      : search == KEYSEARCH_SECONDARY ? pCell->CreateSecondaryKey(key)
                                                      : FALSE;
    // Stops both a search that is neither primary nor secondary and a cell that cannot make the
    // key.
    if (!made || key.IsEmpty())
        return nullptr;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    CCursorDef def;
    def.levels.Add(static_cast<WORD>(level));
    CViewCfg cfg;
    CWordArray ids;
    // The cell's own fields are requested, so the loaded one can give a value for everything the
    // given cell carries.
    pCell->GetFieldIds(ids);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        cfg.AddField(ids[i]);
    AddDefaultFields(cfg);
    if (level == HL_PRODUCT && pCell->GetPrimaryEntity() == ENTITY_MASTER)
        AddLoadField(cfg, 958, HL_PRODUCT, ENTITY_MARKETING);
    const PLANE_TYPE own = pCell->GetPlaneType();
    if (own == PLANE_FINANCIAL_PLAN)
        CleanNonPlanFields(&cfg, pCell);
    CCellCursor* pCursor = BuildCursor(def, &cfg, 0);
    if (!pCursor)
        return nullptr;
    if (own == PLANE_FINANCIAL_PLAN)
        pCursor->m_PlaneType = PLANE_FINANCIAL_PLAN;
    AddFilterToCursor(pCursor, pCell, search);
    // A given type only replaces the cell's own for the row cap. The cells created follow the
    // cursor's type.
    const int loaded = LoadCellsUsingCursor(type != PLANE_NONE ? type : own, def, pCursor);
    DestroyCursor(pCursor);
    return loaded ? FindMasterCell(pCell, search) : nullptr;
}

// Children.

bool CCube::ChildrenConfiguration(const CCubeCell* pCell, CViewCfg& cfg) const
{
    // Called on the cube of the children's level, so m_level is their level and not the cell's.
    // False means this kind of cell has no children to read this way; LoadImmediateChildren treats
    // periods before asking, while HasImmediateChildren answers 0 for them.
    switch (pCell->GetPlaneType()) {
    case PLANE_LOCATION:
        AddLoadField(cfg, 3, m_level, ENTITY_MASTER);
        AddLoadField(cfg, 1, m_level, ENTITY_LOCATION);
        if (m_level == HL_PRODUCT)
            AddLoadField(cfg, 454, HL_PRODUCT, ENTITY_PRODUCT_MERCH);
        AddLoadField(cfg, 68, m_level, ENTITY_LOCATION_ROLL);
        return true;
    case PLANE_TREE:
        AddLoadField(cfg, 202, m_level, 0);
        AddLoadField(cfg, 200, m_level, 0);
        return true;
    default:
        return false;
    }
}

int CCube::LoadImmediateChildren(const CCubeCell* pCell)
{
    if (!pCell)
        return 0;
    CViewCfg cfg;
    const PLANE_TYPE type = pCell->GetPlaneType();
    if (type == PLANE_TIME) {
        // A sort takes only fields it reads.
        AddPeriodFields(cfg, m_level);
    } else if (!ChildrenConfiguration(pCell, cfg))
        return 0;
    CCursorDef def;
    def.levels.Add(static_cast<WORD>(m_level));
    AddDefaultFields(cfg);
    CCellCursor* pCursor = BuildCursor(def, &cfg, 0);
    if (!pCursor)
        return 0;
    CPlaneSel sel;
    // The parent is passed as a selection of one with an empty filter, so the cursor is limited by
    // the parent alone.
    sel.AddSelection(pCell);
    CFilterExp none;
    AddFilterToCursor(pCursor, type, &sel, &none, m_level, 1);
    if (type == PLANE_TIME) {
        // Both sort fields are among those AddPeriodFields has put into the configuration.
        pCursor->SetSort(LoadFieldId(968, m_level, 0), 1);
        pCursor->SetSort(LoadFieldId(967, m_level, 0), 1);
    }
    if (!m_strRollLoc.IsEmpty() && m_level > HL_SECTION) {
        pCursor->m_strRollLoc = m_strRollLoc;
        pCursor->m_bUseRollLoc = 1;
    }
    const int result = LoadCellsUsingCursor(type, def, pCursor);
    DestroyCursor(pCursor);
    return result;
}

int CCube::HasImmediateChildren(const CCubeCell* pCell)
{
    if (!pCell)
        return 0;
    CViewCfg cfg;
    if (!ChildrenConfiguration(pCell, cfg))
        return 0;
    CCursorDef def;
    def.levels.Add(static_cast<WORD>(m_level));
    AddDefaultFields(cfg);
    CCellCursor* pCursor = BuildCursor(def, &cfg, 0);
    if (!pCursor)
        return 0;
    CPlaneSel sel;
    sel.AddSelection(pCell);
    CFilterExp none;
    AddFilterToCursor(pCursor, pCell->GetPlaneType(), &sel, &none, m_level, 0);
    // One row is enough to answer the question, so no more are fetched, and none is stored in the
    // cube.
    pCursor->SetMaxRows(1);
    const int result = CursorHasRows(pCursor);
    DestroyCursor(pCursor);
    return result;
}

// Counts in the database and leaves the cube unchanged. Returns 0 also when there is no database,
// when the hierarchy is neither location nor product, and when the query fails.
long CCube::CountDirectChildrenOf(const CCubeCell* pCell, const CViewCfg* pCfg)
{
    if (!pCell || !m_pDb)
        return 0;
    const HIERARCHY_TYPE hierarchyType = GetDefaultHierarchyType();
    if (hierarchyType != HT_LOCATION && hierarchyType != HT_PRODUCT)
        return 0;
    CCursorDef def;
    GetEntities(pCfg, def.levelSets);
    // This cursor lives on the stack and is closed by the method itself, so DestroyCursor must not
    // be used on it.
    CCellCursor cursor(m_pDb, m_level, 0);
    cursor.SetCountOnly(1);
    POSITION pos = def.levelSets.GetStartPosition();
    while (pos) {
        DWORD level = 0;
        void* pSet = nullptr;
        def.levelSets.GetNextAssoc(pos, level, pSet);
        const CCube* pCube = GetCubeOfLevel(static_cast<HL_TYPE>(level));
        if (!pCube)
            continue;
        CMapDWordToPtr lists;
        pCube->GetMasterDataForEntities(static_cast<CLevelEntities*>(pSet)->mask, lists);
        POSITION at = lists.GetStartPosition();
        while (at) {
            DWORD entity = 0;
            void* pList = nullptr;
            lists.GetNextAssoc(at, entity, pList);
            cursor.SetSQLFields(static_cast<CStoredDataList*>(pList)->GetDataDef(), 0, 0, 0);
        }
    }
    CHierarchy hierarchy(hierarchyType);
    HL_TYPE top = HL_NONE;
    CString name;
    hierarchy.GetTop(top, name);
    CDV id;
    if (!pCell->GetValue(1, &id) || id.IsNull())
        return 0;
    if (top == m_level) {
        cursor.AddWhere(LoadFieldId(1, top, 0), &id, 1, 0, 0, 0);
    } else {
        // Field 4 holds the id at the top level and each level below it uses the next number. With
        // levels A, B, C, D, a cell on B and this cube on D, steps is 1, so field 5 must equal the
        // cell's id.
        int steps = 0;
        for (HL_TYPE at = top; at != pCell->GetHierarchyLevel() && hierarchy.GetNext(at, name);)
            ++steps;
        cursor.AddWhere(LoadFieldId(4 + steps, m_level, 0), &id, 1, 0, 0, 0);
        // Every level between the cell and this cube must be empty in a direct child. In the
        // example field 6, for C, must be null; the loop then reaches D and stops. A cell on A
        // counted from B needs only field 4 and no null condition.
        CDV null;
        null.SetNull();
        HL_TYPE at = pCell->GetHierarchyLevel();
        for (int k = 1; hierarchy.GetNext(at, name) && at != m_level; ++k)
            cursor.AddWhere(LoadFieldId(4 + steps + k, m_level, 0), &null, 1, 0, 0, 0);
    }
    try {
        if (!cursor.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly))
            return 0;
        cursor.SaveSQL();
        const long count = cursor.GetCount();
        cursor.Close();
        return count;
    } catch (CDBException* e) {
        ShowTableMessage(0xCEE40001, e->m_strError);
        cursor.SaveSQL();
        e->Delete();
        return 0;
    }
}

void CCube::GetChildList(const CList<const CCubeCell*, const CCubeCell*>& parents,
                         CList<const CCubeCell*, const CCubeCell*>& children, Dimension dimension)
{
    // Any dimension other than merchandise and location is treated as time.
    const int type = dimension == DIM_MERCHANDISE ? CHierarchy::Product
                     : dimension == DIM_LOCATION  ? CHierarchy::Location
                                                  : CHierarchy::Time;
    CHierarchy hierarchy(type);
    for (POSITION pos = parents.GetHeadPosition(); pos;) {
        const CCubeCell* pParent = parents.GetNext(pos);
        if (!pParent)
            continue;
        HL_TYPE next = pParent->GetHierarchyLevel();
        CString name;
        // The root is not stepped down from: next keeps its value, and the cube of that same level
        // supplies the children.
        const bool hasNext = next == HL_MERCH_ROOT ? true : hierarchy.GetNext(next, name) != 0;
        CCube* pCube = hasNext ? GetCubeOfLevel(next) : nullptr;
        // The load runs on the cube of the children's level and only when the parent has not had
        // its children loaded, so repeated calls cost no query.
        if (pCube && !pParent->IsDirectChildrenLoaded())
            pCube->LoadImmediateChildren(pParent);
        POSITION at = nullptr;
        // Children are appended in the order of the parents, after whatever the list already
        // holds. A parent listed twice gives its children twice.
        for (CRelative* pChild = pParent->GetFirstChild(at); pChild; pChild = pParent->GetNextChild(at))
            children.AddTail(static_cast<const CCubeCell*>(pChild));
    }
}

// Filling plane views.

namespace {

// Names the one entity whose cells fill a plane of this type, or 0 when there is none.
// PLANE_PLAN_HISTORY needs two and is handled by PopulatePlane before this is asked.
DWORD PopulatedEntity(PLANE_TYPE type, HL_TYPE level)
{
    if (type == PLANE_MULTI_HISTORY)
        return ENTITY_HISTORY;
    switch (type) {
    case PLANE_LOCATION: return ENTITY_LOCATION;
    case PLANE_FINANCIAL: return ENTITY_FINANCIAL;
    case PLANE_MARKET_ROLL: return ENTITY_MARKET_ROLL;
    case PLANE_TREE: return level == HL_MERCH1 ? ENTITY_TREE_NODE : ENTITY_MERCH_TREE;
    case PLANE_ASSORTMENT: return ENTITY_ASSORTMENT;
    case PLANE_SUBASSORTMENT: return ENTITY_SUBASSORTMENT;
    case PLANE_SUBASSORTMENT_PERIOD: return ENTITY_SUBASSORTMENT_PERIOD;
    case PLANE_ASSORTMENT_PERIOD: return ENTITY_ASSORTMENT_PERIOD;
    case PLANE_MARKET_FINANCIALS: return ENTITY_HISTORY;
    case PLANE_FINANCIAL_PLAN: return ENTITY_PLAN;
    case PLANE_MASTER_ASSORTMENT: return ENTITY_MASTER_ASSORTMENT;
    case PLANE_TIME: return ENTITY_TIME;
    case PLANE_ADJUSTMENT: return ENTITY_ADJUSTMENT;
    case PLANE_BPT: return ENTITY_BPT;
    case PLANE_AUTOMATION_RESULTS: return ENTITY_AUTOMATION_RESULTS;
    case PLANE_AUTOMODELING: return ENTITY_AUTOMODELING;
    default: return 0;
    }
}

}  // namespace

void CCube::PopulatePlane(PLANE_TYPE type, CPlaneView* pView)
{
    if (!pView)
        return;
    // The cells join in one batch: a view of many cells would otherwise be searched once for
    // each of them.
    std::vector<CCubeCell*> cells;
    // A missing master list adds nothing. With onlyUnviewed set, as for the financial plan, cells
    // that already belong to another view are left out.
    auto addAll = [&](DWORD entity, bool onlyUnviewed) {
        CStoredCellList* pList = GetMasterCellList(entity);
        for (POSITION pos = pList ? pList->GetStartPosition() : nullptr; pos;) {
            CCubeCell* pCell = pList->GetNext(pos);
            if (pCell && (!onlyUnviewed || !IsInOtherPlaneViews(pCell)))
                cells.push_back(pCell);
        }
    };
    if (type == PLANE_PLAN_HISTORY) {
        addAll(ENTITY_PLAN, false);
        addAll(ENTITY_HISTORY, false);
    } else if (DWORD entity = PopulatedEntity(type, m_level)) {
        addAll(entity, type == PLANE_FINANCIAL_PLAN);
    }
    pView->AddToView(cells);
}

void CCube::PopulateChildPlane(PLANE_TYPE type, CPlaneView* pView, const CPlaneSel* pSel, HL_TYPE level)
{
    if (!pView)
        return;
    // The first four types gather cells by walking down from the selection. The remaining ones
    // offer the view the whole master list of one entity, and the selection is not consulted here.
    DWORD entity = 0;
    switch (type) {
    case PLANE_MASTER:
    case PLANE_LOCATION:
    case PLANE_FINANCIAL:
    case PLANE_MOVEMENT: {
        // One batch: a view of many cells would otherwise be searched once for each of them.
        std::vector<CCubeCell*> cells;
        POSITION pos = nullptr;
        const CCubeCell* pCell = nullptr;
        for (BOOL more = pSel ? pSel->GetFirst(pos, pCell) : FALSE; more; more = pSel->GetNext(pos, pCell))
            AddChildCells(*pView, pCell, level, cells);
        pView->AddToView(cells);
        return;
    }
    case PLANE_MARKET_ROLL: entity = ENTITY_MARKET_ROLL; break;
    case PLANE_MARKET_FINANCIALS: entity = ENTITY_HISTORY; break;
    case PLANE_FINANCIAL_PLAN: entity = ENTITY_PLAN; break;
    case PLANE_TIME: entity = ENTITY_TIME; break;
    case PLANE_SUBASSORTMENT_MERCH: entity = ENTITY_ASSORTMENT; break;
    default: return;
    }
    CStoredCellList* pList = GetMasterCellList(entity);
    std::vector<CCubeCell*> cells;
    for (POSITION pos = pList ? pList->GetStartPosition() : nullptr; pos;) {
        if (CCubeCell* pCell = pList->GetNext(pos))
            cells.push_back(pCell);
    }
    pView->AddToView(cells);
}

void CCube::AddChildCells(const CPlaneView& view, const CCubeCell* pParent, HL_TYPE level,
                          std::vector<CCubeCell*>& cells)
{
    // Walks down the loaded children until the wanted level and collects the cells found there.
    // Only relations in memory are followed, so the children must have been loaded before.
    if (!pParent)
        return;
    CLocationHierarchy locations;
    POSITION pos = nullptr;
    for (CRelative* pRelative = pParent->GetFirstChild(pos); pRelative; pRelative = pParent->GetNextChild(pos)) {
        auto* pChild = static_cast<CCubeCell*>(pRelative);
        const HL_TYPE childLevel = pChild->GetHierarchyLevel();
        if (childLevel == level) {
            AddChildOfLevel(view, pChild, cells);
            continue;
        }
        // A child above the wanted level is searched in turn, which finds cells even where
        // intermediate levels are skipped. A child already below it is ignored. GetNext only
        // confirms that the location hierarchy continues; the level it gives is not used.
        HL_TYPE next = childLevel;
        CString name;
        if (childLevel < level && locations.GetNext(next, name))
            AddChildCells(view, pChild, level, cells);
    }
}

void CCube::AddChildOfLevel(const CPlaneView& view, CCubeCell* pChild, std::vector<CCubeCell*>& cells)
{
    switch (view.GetPlaneType()) {
    case PLANE_MASTER:
    case PLANE_LOCATION:
        cells.push_back(pChild);
        return;
    case PLANE_FINANCIAL:
    case PLANE_MOVEMENT: {
        // A financial view receives the linked financial cells, whereas a movement view receives
        // the location itself when it has a movement link.
        const DWORD wanted = view.GetPlaneType() == PLANE_FINANCIAL ? ENTITY_FINANCIAL : ENTITY_MOVEMENT;
        POSITION at = nullptr;
        for (CCubeCell* pLink = pChild->GetFirstManyLink(at); pLink; pLink = pChild->GetNextManyLink(at)) {
            if (pLink->GetPrimaryEntity() == wanted)
                cells.push_back(view.GetPlaneType() == PLANE_FINANCIAL ? pLink : pChild);
        }
        return;
    }
    default:
        return;
    }
}

// Merging the market history and plan planes.

namespace {

// Equal 0, less -1, greater 1; -2 when a value is missing or neither comparison holds.
int CompareValues(const CCubeCell* pLeft, WORD leftField, const CCubeCell* pRight, WORD rightField)
{
    // A missing or null value gives -2, which the merge treats as a failure and not as an order,
    // because a blank key has no place in the sequence.
    CDV left, right;
    if (!pLeft->GetValue(leftField, &left) || !pRight->GetValue(rightField, &right) || left.IsNull() || right.IsNull())
        return -2;
    if (left == right)
        return 0;
    if (left < right)
        return -1;
    if (right < left)
        return 1;
    return -2;
}

// A blank partner row an earlier merge made for the same keys and nothing has saved yet.
CData* UnsavedPartnerRow(const CStoredDataList* pRows, const CCubeCell* pCell, const MergeStruct& merge, HL_TYPE level,
                         DWORD ownEntity, DWORD partnerEntity)
{
    for (POSITION pos = pRows ? pRows->GetStartPosition() : nullptr; pos;) {
        CData* pRow = pRows->GetNext(pos);
        // Only rows still marked new are candidates, so a stored row with the same keys is never
        // taken for a blank one.
        if (!pRow || pRow->GetDataState() != CData::dataNew)
            continue;
        bool same = true;
        for (int i = 0; i < merge.nKeys && same; ++i) {
            // Only the low 16 bits of a key entry are the application field. The same field is
            // translated once for each entity, since the two rows keep it under different map ids.
            const int key = merge.pKeys[i] & 0xFFFF;
            CDV own, partner;
            same = pCell->GetValue(LoadFieldId(key, level, ownEntity), &own) &&
                   pRow->GetValue(LoadFieldId(key, level, partnerEntity), &partner) && !own.IsNull() &&
                   !partner.IsNull() && own == partner;
        }
        if (same)
            return pRow;
    }
    return nullptr;
}

}  // namespace

// Creates the result cell and adds both sources to it. A null second cell is allowed, and 0 means
// no cell could be created. The plane receives the merged cell; the sources remain with the
// caller.
int CCube::MergeCells(CPlane* pPlane, const CCubeCell* pFirst, const CCubeCell* pSecond) const
{
    CCubeCell* pMerged = CreateNewCell(pPlane->GetBaseEntity(), pPlane->GetPlaneType());
    if (!pMerged)
        return 0;
    pMerged->Add(pFirst);
    if (pSecond)
        pMerged->Add(pSecond);
    pPlane->AddCell(pMerged);
    return 1;
}

// Builds the counterpart for a cell that has none on the other side, so that the merged cell still
// has a row to plan on. The returned cell belongs to the caller; its row belongs to the cube or,
// when registerRow is 0, to newRows.
CCubeCell* CCube::PartnerCell(const CPlane* pPartnerPlane, const CCubeCell* pCell, const MergeStruct& merge,
                              DWORD ownEntity, DWORD partnerEntity, int registerRow, CObList& newRows)
{
    CCubeCell* pPartner = CreateNewCell(partnerEntity, pPartnerPlane->GetPlaneType());
    if (!pPartner)
        return nullptr;
    // Asked again, the merge reuses its unsaved blank row: a second one would be saved twice.
    if (CData* pUnsaved = UnsavedPartnerRow(GetMasterDataList(partnerEntity), pCell, merge, m_level, ownEntity,
                                            partnerEntity)) {
        pPartner->AddData(pUnsaved);
        return pPartner;
    }
    CData* pRow = NewData(partnerEntity);
    if (!pRow)
        return pPartner;
    pRow->SetDataState(CData::dataNew);
    // Only the merge keys are copied, so the blank row stands for the same item as the cell but
    // carries none of its figures.
    for (int i = 0; i < merge.nKeys; ++i) {
        const int key = merge.pKeys[i] & 0xFFFF;
        CDV value;
        if (pCell->GetValue(LoadFieldId(key, m_level, ownEntity), &value))
            pRow->SetValue(LoadFieldId(key, m_level, partnerEntity), &value, nullptr, 1);
    }
    if (registerRow) {
        pRow->AddDefaultValues();
        // AddData may return a row the cube already holds for these keys. The new one is then
        // surplus and is deleted, and the partner uses the held row.
        CData* pStored = AddData(pRow);
        if (pStored != pRow) {
            delete pRow;
            pRow = pStored;
        }
    } else {
        newRows.AddTail(pRow);
    }
    if (pRow)
        pPartner->AddData(pRow);
    return pPartner;
}

// Walks two planes in step, like the merge of two sorted lists, so both must be in ascending order
// of the merge keys. Left keys 1, 2, 4 and right keys 2, 3 give four cells: 1 with a blank
// partner, 2 with 2, 3 with a blank partner and 4 with a blank partner.
int CCube::MergePlanes(CPlane* pResult, const CPlane* pLeft, const CPlane* pRight, MergeStruct merge)
{
    if (!pResult || !pLeft || !pRight || merge.nKeys < 0 || merge.nKeys > 8 || (merge.nKeys && !merge.pKeys))
        return 0;
    CWaitCursor wait;
    // Without a list for the blank rows, each is stored in the master list at once, so that
    // a row the merged cells use always has an owner.
    CObList ownRows;
    CObList& newRows = merge.pNewRows ? *merge.pNewRows : ownRows;
    const int registerNew = merge.pNewRows ? 0 : 1;
    const DWORD leftEntity = pLeft->GetBaseEntity();
    const DWORD rightEntity = pRight->GetBaseEntity();
    // The first key that differs decides, so the order of pKeys matters: (5, 2) against (5, 7) is
    // equal on the first key and less on the second, and the left side advances. With no keys at
    // all, every pair counts as equal.
    auto compare = [&](const CCubeCell* a, const CCubeCell* b) {
        for (int i = 0; i < merge.nKeys; ++i) {
            const int key = merge.pKeys[i] & 0xFFFF;
            const int order = CompareValues(a, LoadFieldId(key, m_level, leftEntity), b, LoadFieldId(key, m_level, rightEntity));
            if (order != 0)
                return order;
        }
        return 0;
    };
    // Each temporary partner leaves its links once merged.
    auto mergeWithPartner = [&](const CCubeCell* pCell, const CPlane* pPartnerPlane, DWORD own, DWORD partner,
                                int registerRow) {
        CCubeCell* pTemp = PartnerCell(pPartnerPlane, pCell, merge, own, partner, registerRow, newRows);
        if (!pTemp)
            return 0;
        // The cell of the side that advances comes first, its partner second.
        const int merged = MergeCells(pResult, pCell, pTemp);
        pTemp->BreakLinks();
        delete pTemp;
        return merged;
    };
    POSITION left = pLeft->GetHeadPosition();
    POSITION right = pRight->GetHeadPosition();
    while (left && right) {
        const CCubeCell* pA = pLeft->GetCell(left);
        const CCubeCell* pB = pRight->GetCell(right);
        const int order = compare(pA, pB);
        // Keys that cannot be compared end the merge with 0. Cells merged up to then stay in the
        // result plane, so the caller must not use it as complete.
        if (order == -2)
            return 0;
        if (order == 0) {
            if (!MergeCells(pResult, pA, pB))
                return 0;
            pLeft->GetNext(left);
            pRight->GetNext(right);
        } else if (order < 0) {
            if (!mergeWithPartner(pA, pRight, leftEntity, rightEntity, registerNew))
                return 0;
            pLeft->GetNext(left);
        } else {
            if (!mergeWithPartner(pB, pLeft, rightEntity, leftEntity, registerNew))
                return 0;
            pRight->GetNext(right);
        }
    }
    // At most one of the two closing loops runs, since the main loop ends when either side is used
    // up. Each cell left over gets a blank partner.
    for (; left; pLeft->GetNext(left)) {
        if (!mergeWithPartner(pLeft->GetCell(left), pRight, leftEntity, rightEntity, 1))
            return 0;
    }
    for (; right; pRight->GetNext(right)) {
        if (!mergeWithPartner(pRight->GetCell(right), pLeft, rightEntity, leftEntity, 1))
            return 0;
    }
    return 1;
}
