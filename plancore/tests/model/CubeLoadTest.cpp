// Loading cells into cubes on a database the tests fill: the conditions each question puts on
// its cursor, the planes and cells a load makes (classes, links, parents), loaded cells
// winning over re-read copies, deadlocks and statement time-outs retried on the real server,
// and cells read by key and children read on demand.
#include "RivletFixture.h"

#include "BoxRecorder.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "DlgLoad.h"
#include "FilterExp.h"
#include "FixtureCube.h"
#include "PlanmodelModule.h"
#include "LocLocCell.h"
#include "LocationCube.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "PlaneView.h"
#include "ProductCube.h"
#include "StoredCellList.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "DV.h"
#include "FieldIdConv.h"

#include "QtApp.h"
#include "WindowPictures.h"
#include "SchemaDatabase.h"

#include "afxdb.h"
#include "afxwin.h"

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

// Store 4001 holds department 5001 with aisle 6001 and its sections 9001 and 9002, and
// section 9003 directly; store 4002 holds section 9004; store 4003 holds nothing.
const char* const kCubeLoadRows =
    "TRUNCATE tsydata.lv4mast, tsydata.lv4loc, tsydata.lv5loc, tsydata.lv6loc, tsydata.lv7mast, tsydata.lv7loc,"
    "  tsydata.lv8loc;"
    "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (1, 'Store Master');"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id) VALUES (4001, 'S1', 1), (4002, 'S2', 1),"
    "  (4003, 'S3', 1);"
    "INSERT INTO tsydata.lv5loc (lv5loc_id, lv4loc_id) VALUES (5001, 4001);"
    "INSERT INTO tsydata.lv6loc (lv6loc_id, lv5loc_id, lv4loc_id) VALUES (6001, 5001, 4001);"
    "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (9001, 'Dairy Master'), (9002, 'Bakery Master');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id, lv5loc_id, lv6loc_id, lv7mast_id) VALUES"
    "  (9001, 'SEC1', 4001, 5001, 6001, 9001), (9002, 'SEC2', 4001, 5001, 6001, 9002),"
    "  (9003, 'SEC3', 4001, NULL, NULL, 9001), (9004, 'SEC4', 4002, NULL, NULL, 9001);"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, userid) VALUES (8101, 9001, 'F1'), (8102, 9001, 'F2');";

class CubeLoad : public RivletFixture {
protected:
    void SetUp() override
    {
        OpenApp(kCubeLoadRows);
        for (HL_TYPE level : {HL_STORE, HL_LOCATION5, HL_LOCATION6, HL_SECTION}) {
            m_cubes.push_back(std::make_unique<CLocationCube>(m_pDb, level, "Location"));
            m_map.SetAt(level, m_cubes.back().get());
        }
        m_cubes.push_back(std::make_unique<CFixtureCube>(m_pDb, HL_FIXTURE, "Fixture"));
        m_map.SetAt(HL_FIXTURE, m_cubes.back().get());
        for (auto& cube : m_cubes)
            cube->SetCubeList(m_map);
    }
    void TearDown() override
    {
        for (auto it = m_cubes.rbegin(); it != m_cubes.rend(); ++it)
            it->reset();
        m_cubes.clear();
        RivletFixture::TearDown();
    }

    CCube* Cube(HL_TYPE level) const
    {
        CObject* pCube = nullptr;
        m_map.Lookup(level, pCube);
        return static_cast<CCube*>(pCube);
    }
    // The location cell of a level by its id, read when not in memory.
    const CCubeCell* Cell(HL_TYPE level, long id)
    {
        return Cube(level)->LoadMasterCell(ENTITY_LOCATION, std::to_string(id).c_str(), KEYSEARCH_PRIMARY);
    }

    static long Number(const CCubeCell* pCell, WORD field)
    {
        CDV value;
        long number = -1;
        if (pCell && pCell->GetValue(field, &value) && !value.IsNull())
            value.GetNum(&number);
        return number;
    }

    // The conditions a cube puts on a cursor for a question.
    std::string Where(HL_TYPE level, PLANE_TYPE type, const CPlaneSel* pSel, const CFilterExp* pFilter, int allChildren)
    {
        CCellCursor cursor(m_pDb, level);
        Cube(level)->AddFilterToCursor(&cursor, type, pSel, pFilter, level, allChildren);
        return static_cast<LPCTSTR>(cursor.GetWhereClause());
    }

    std::vector<std::unique_ptr<CCube>> m_cubes;
    CMapDWordToOb m_map;
};

// A key text becomes one condition per key field; a cell gives the key values it has.
TEST_F(CubeLoad, KeysBecomeConditionsOfTheirFields)
{
    CCellCursor byText(m_pDb, HL_SECTION);
    Cube(HL_SECTION)->AddFilterToCursor(&byText, HL_SECTION, ENTITY_LOCATION, "9001", KEYSEARCH_PRIMARY);
    EXPECT_STREQ(byText.GetWhereClause(), "TSYDATA.LV7LOC.lv7loc_id = 9001");
    CCellCursor quoted(m_pDb, HL_SECTION);
    Cube(HL_SECTION)->AddFilterToCursor(&quoted, HL_SECTION, ENTITY_LOCATION, "1|2", KEYSEARCH_PRIMARY);
    EXPECT_STREQ(quoted.GetWhereClause(), "1 = 0") << "a text of two fields is no key of one";
    CCellCursor other(m_pDb, HL_SECTION);
    Cube(HL_SECTION)->AddFilterToCursor(&other, HL_SECTION, ENTITY_LOCATION, "9001", static_cast<KEYSEARCH>(2));
    EXPECT_STREQ(other.GetWhereClause(), "");

    const CCubeCell* pSection = Cell(HL_SECTION, 9001);
    ASSERT_NE(pSection, nullptr);
    CCellCursor byCell(m_pDb, HL_SECTION);
    Cube(HL_SECTION)->AddFilterToCursor(&byCell, pSection, KEYSEARCH_PRIMARY);
    EXPECT_STREQ(byCell.GetWhereClause(), "TSYDATA.LV7LOC.lv7loc_id = 9001");
}

// A cell not in memory is read by its key with its parents, once; an unknown or empty key
// gives none.
TEST_F(CubeLoad, AMasterCellIsReadByKeyWithItsAncestors)
{
    const CCubeCell* pSection = Cell(HL_SECTION, 9001);
    ASSERT_NE(pSection, nullptr);
    EXPECT_TRUE(pSection->IsKindOf(RUNTIME_CLASS(CLocLocCell)));
    EXPECT_EQ(Number(pSection, 1), 9001);
    const CCubeCell* pAisle = static_cast<const CCubeCell*>(pSection->GetParent());
    ASSERT_NE(pAisle, nullptr);
    EXPECT_EQ(Number(pAisle, 1), 6001);
    ASSERT_NE(pAisle->GetParent(), nullptr);
    EXPECT_EQ(Number(static_cast<const CCubeCell*>(pAisle->GetParent()), 1), 5001);
    EXPECT_EQ(Cell(HL_SECTION, 9001), pSection);
    EXPECT_EQ(Cube(HL_SECTION)->LoadMasterCell(pSection, KEYSEARCH_PRIMARY, PLANE_NONE), pSection);
    EXPECT_EQ(Cell(HL_SECTION, 9999), nullptr);
    EXPECT_EQ(Cube(HL_SECTION)->LoadMasterCell(ENTITY_LOCATION, "", KEYSEARCH_PRIMARY), nullptr);
}

// The sections of an aisle: one cell per row, under the aisle, linked to their masters.
TEST_F(CubeLoad, TheLocationPlaneOfAnAisleHoldsItsSections)
{
    const CCubeCell* pAisle = Cell(HL_LOCATION6, 6001);
    ASSERT_NE(pAisle, nullptr);
    CPlaneSel sel;
    sel.AddSelection(pAisle);
    CViewCfg cfg;
    const CPlane* pPlane = Cube(HL_SECTION)->GetChildPlaneOf(PLANE_LOCATION, &sel, &cfg, nullptr, HL_SECTION, 0, 0);
    ASSERT_NE(pPlane, nullptr);
    std::set<long> ids, masters;
    for (POSITION pos = pPlane->GetHeadPosition(); pos;) {
        const CCubeCell* pCell = pPlane->GetNext(pos);
        ids.insert(Number(pCell, 1));
        EXPECT_EQ(pCell->GetParent(), pAisle);
        EXPECT_TRUE(pCell->IsKindOf(RUNTIME_CLASS(CLocLocCell)));
        EXPECT_EQ(pCell->GetCellState(), CELL_UNCHANGED);
        masters.insert(Number(pCell->GetSingleLink(ENTITY_MASTER), CFieldIdConv::AppField2MapField(1, HL_SECTION, ENTITY_MASTER)));
    }
    EXPECT_EQ(ids, (std::set<long>{9001, 9002}));
    EXPECT_EQ(masters, (std::set<long>{9001, 9002}));
    EXPECT_EQ(CCubeCell::m_enablerollups, 1);
    Cube(HL_SECTION)->ReleasePlane(pPlane);
}

// A cell already loaded wins over its re-read copy and keeps its state.
TEST_F(CubeLoad, ALoadedCellWinsAndKeepsItsState)
{
    auto* pSection = const_cast<CCubeCell*>(Cell(HL_SECTION, 9001));
    ASSERT_NE(pSection, nullptr);
    pSection->SetCellState(CELL_CHANGED);
    const CCubeCell* pAisle = static_cast<const CCubeCell*>(pSection->GetParent());
    CPlaneSel sel;
    sel.AddSelection(pAisle);
    const CPlane* pPlane = Cube(HL_SECTION)->GetChildPlaneOf(PLANE_LOCATION, &sel, nullptr, nullptr, HL_SECTION, 0, 0);
    ASSERT_NE(pPlane, nullptr);
    EXPECT_EQ(pPlane->GetNumRows(), 2);
    EXPECT_NE(pPlane->Find(pSection), nullptr);
    EXPECT_EQ(pSection->GetCellState(), CELL_CHANGED);
    EXPECT_EQ(Cube(HL_SECTION)->GetMasterCellList(ENTITY_LOCATION)->GetCount(), 2);
}

// Direct children only: the rows may name no ancestor between the selection and their own
// level; all children: no such condition.
TEST_F(CubeLoad, DirectChildrenNameNoAncestorBetween)
{
    const CCubeCell* pStore = Cell(HL_STORE, 4001);
    ASSERT_NE(pStore, nullptr);
    CPlaneSel sel;
    sel.AddSelection(pStore);
    EXPECT_EQ(Where(HL_SECTION, PLANE_LOCATION, &sel, nullptr, 0),
              "(TSYDATA.LV7LOC.lv4loc_id = 4001) AND TSYDATA.LV7LOC.lv5loc_id IS NULL AND TSYDATA.LV7LOC.lv6loc_id IS NULL");
    EXPECT_EQ(Where(HL_SECTION, PLANE_LOCATION, &sel, nullptr, 1), "(TSYDATA.LV7LOC.lv4loc_id = 4001)");
    EXPECT_EQ(Cube(HL_SECTION)->HasImmediateChildren(pStore), 1);
    EXPECT_EQ(Cube(HL_SECTION)->HasImmediateChildren(Cell(HL_STORE, 4003)), 0);
    CViewCfg cfg;
    cfg.AddField(CFieldIdConv::AppField2MapField(1, HL_SECTION, ENTITY_LOCATION));
    EXPECT_EQ(Cube(HL_SECTION)->CountDirectChildrenOf(pStore, &cfg), 1);
    EXPECT_EQ(Cube(HL_SECTION)->CountDirectChildrenOf(Cell(HL_STORE, 4002), &cfg), 1);
    EXPECT_EQ(Cube(HL_SECTION)->CountDirectChildrenOf(Cell(HL_STORE, 4003), &cfg), 0);
}

// Several selected cells of one level are one OR group; the cube's location joins with AND.
TEST_F(CubeLoad, SelectedCellsFormOneGroupAndTheCubesLocationJoins)
{
    CPlaneSel sel;
    sel.AddSelection(Cell(HL_STORE, 4001));
    sel.AddSelection(Cell(HL_STORE, 4002));
    EXPECT_EQ(Where(HL_SECTION, PLANE_LOCATION, &sel, nullptr, 1),
              "(TSYDATA.LV7LOC.lv4loc_id = 4001 OR TSYDATA.LV7LOC.lv4loc_id = 4002)");
    Cube(HL_SECTION)->SetLocationID(17);
    EXPECT_EQ(Where(HL_SECTION, PLANE_FINANCIAL, &sel, nullptr, 1),
              "(TSYDATA.LV7LOC.lv4loc_id = 4001 OR TSYDATA.LV7LOC.lv4loc_id = 4002) AND TSYDATA.LV7LOC.lv7loc_id = 17");
    EXPECT_EQ(Where(HL_SECTION, PLANE_TIME, &sel, nullptr, 1),
              "(TSYDATA.LV7LOC.lv4loc_id = 4001 OR TSYDATA.LV7LOC.lv4loc_id = 4002)");
}

// The children of a cell read on demand, once they are asked for through the child list.
TEST_F(CubeLoad, ChildrenAreReadWhenTheChildListAsksForThem)
{
    const CCubeCell* pAisle = Cell(HL_LOCATION6, 6001);
    ASSERT_NE(pAisle, nullptr);
    EXPECT_EQ(pAisle->GetNumChildren(), 0);
    CList<const CCubeCell*, const CCubeCell*> parents, children;
    parents.AddTail(pAisle);
    Cube(HL_LOCATION6)->GetChildList(parents, children, DIM_LOCATION);
    EXPECT_EQ(children.GetCount(), 2);
    EXPECT_EQ(pAisle->GetNumChildren(), 2);
}

// A view is reused for the same question only; a filter with other conditions or another
// version flag gets a view of its own.
TEST_F(CubeLoad, PlaneViewsAreReusedOnlyForEqualFilters)
{
    CPlaneSel sel;
    sel.AddSelection(Cell(HL_LOCATION6, 6001));
    CFilterExp latest;
    latest.SetLatestPOGVersion(1);
    CCube* pSections = Cube(HL_SECTION);
    const CPlane* pFirst = pSections->GetChildPlaneOf(PLANE_LOCATION, &sel, nullptr, nullptr, HL_SECTION, 0, 0);
    const CPlane* pAgain = pSections->GetChildPlaneOf(PLANE_LOCATION, &sel, nullptr, nullptr, HL_SECTION, 0, 0);
    const CPlane* pOther = pSections->GetChildPlaneOf(PLANE_LOCATION, &sel, nullptr, &latest, HL_SECTION, 0, 0);
    EXPECT_EQ(pFirst, pAgain);
    EXPECT_NE(pOther, pFirst);
    CFilterExp empty;
    EXPECT_EQ(pSections->GetPlaneView(PLANE_LOCATION, &sel, &empty, HL_SECTION)->GetPlane(), pFirst);
    EXPECT_EQ(pSections->GetPlaneView(PLANE_LOCATION, &sel, &latest, HL_SECTION)->GetPlane(), pOther);
}

// Statement time-outs on the real server: retried after the sleep until the table is free;
// with one attempt shown at once; every attempt used before the error is shown.
class CubeLoadRetry : public CubeLoad {
protected:
    void SetUp() override
    {
        CubeLoad::SetUp();
        m_pAisle = Cell(HL_LOCATION6, 6001);
        ASSERT_NE(m_pAisle, nullptr);
    }
    void TearDown() override
    {
        if (m_holder.joinable())
            m_holder.join();
        CubeLoad::TearDown();
    }
    // Another session locks the sections for the given seconds.
    void LockSections(double seconds)
    {
        const std::string sql = "BEGIN; LOCK TABLE tsydata.lv7loc IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(" +
                                std::to_string(seconds) + "); COMMIT;";
        m_holder = std::thread([sql] { testsupport::SchemaDatabase().Execute(sql); });
        const std::string granted = "SELECT count(*) FROM pg_locks WHERE relation = 'tsydata.lv7loc'::regclass"
                                    " AND mode = 'AccessExclusiveLock' AND granted"
                                    " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())";
        for (int i = 0; i < 500 && testsupport::SchemaDatabase().QueryValue(granted) != "1"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Loads the aisle's sections; the result and the seconds it took.
    std::pair<int, double> LoadSections()
    {
        // The server's statement time-out; the driver's own query time-out would replace it.
        m_pDb->SetQueryTimeout(0);
        m_pDb->ExecuteSQL("SET statement_timeout = 300");
        const auto start = std::chrono::steady_clock::now();
        const int result = Cube(HL_SECTION)->LoadImmediateChildren(m_pAisle);
        return {result, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    }

    const CCubeCell* m_pAisle = nullptr;
    std::thread m_holder;
};

TEST_F(CubeLoadRetry, ATimedOutLoadIsRetriedUntilTheTableIsFree)
{
    CPreference::WriteSetting("DEADLOCK_RETRIES", 10);
    CPreference::WriteSetting("DEADLOCK_SLEEP_INTERVAL", 100);
    LockSections(1.5);
    BoxRecorder boxes;
    const auto [result, seconds] = LoadSections();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_GE(seconds, 1.2);
    EXPECT_EQ(m_pAisle->GetNumChildren(), 2);
}

TEST_F(CubeLoadRetry, OneAttemptShowsTheTimeOutAtOnce)
{
    CPreference::WriteSetting("DEADLOCK_RETRIES", 1);
    CPreference::WriteSetting("DEADLOCK_SLEEP_INTERVAL", 2000);
    LockSections(3);
    BoxRecorder boxes;
    const auto [result, seconds] = LoadSections();
    EXPECT_EQ(result, 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.Find("statement timeout"), -1) << static_cast<LPCTSTR>(boxes.boxes[0].text);
    EXPECT_LT(seconds, 2.0) << "no sleep before the error";
    EXPECT_EQ(m_pAisle->GetNumChildren(), 0);
}

TEST_F(CubeLoadRetry, EveryAttemptAndItsSleepComeBeforeTheError)
{
    CPreference::WriteSetting("DEADLOCK_RETRIES", 3);
    CPreference::WriteSetting("DEADLOCK_SLEEP_INTERVAL", 150);
    LockSections(3);
    BoxRecorder boxes;
    const auto [result, seconds] = LoadSections();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_GE(seconds, 3 * 0.3 + 2 * 0.15);
    EXPECT_LT(seconds, 2.5);
}

TEST_F(CubeLoadRetry, NoRetriesStillMakeOneAttempt)
{
    CPreference::WriteSetting("DEADLOCK_RETRIES", 0);
    BoxRecorder boxes;
    EXPECT_EQ(LoadSections().first, 1);
    EXPECT_EQ(m_pAisle->GetNumChildren(), 2);
}

TEST_F(CubeLoadRetry, OtherErrorsAreShownAtOnce)
{
    CPreference::WriteSetting("DEADLOCK_RETRIES", 5);
    CPreference::WriteSetting("DEADLOCK_SLEEP_INTERVAL", 2000);
    testsupport::SchemaDatabase().Execute("ALTER TABLE tsydata.lv7loc RENAME COLUMN lv6loc_id TO gone");
    BoxRecorder boxes;
    const auto [result, seconds] = LoadSections();
    // The rest of the test program runs on the same database.
    testsupport::SchemaDatabase().Execute("ALTER TABLE tsydata.lv7loc RENAME COLUMN gone TO lv6loc_id");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_LT(seconds, 1.5);
}

// The progress window: nested loads share it, Stop between records keeps what was read, a
// command posted meanwhile runs after the load, silent mode shows nothing.
class CubeLoadWindow : public CubeLoad {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        ASSERT_NE(__InitPlanmodelDll(), nullptr);
    }
};

// A window that counts the commands reaching it.
class CCommandCounter : public CWnd {
public:
    int commands = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            ++commands;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(CubeLoadWindow, NestedLoadsShareOneWindow)
{
    CCube::ShowLoadingWindow();
    DlgLoad* pDialog = CCube::GetLoadingWindow();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(::IsWindow(pDialog->m_hWnd));
    CCube::ShowLoadingWindow();
    EXPECT_EQ(CCube::GetLoadingWindow(), pDialog);
    CCube::HideLoadingWindow();
    EXPECT_EQ(CCube::GetLoadingWindow(), pDialog);
    CCube::HideLoadingWindow();
    EXPECT_EQ(CCube::GetLoadingWindow(), nullptr);
    CCube::HideLoadingWindow();  // one too many changes nothing
    EXPECT_EQ(CCube::GetLoadingWindow(), nullptr);

    m_app->m_bSilentMode = 1;
    CCube::ShowLoadingWindow();
    EXPECT_EQ(CCube::GetLoadingWindow(), nullptr);
    CCube::HideLoadingWindow();
    m_app->m_bSilentMode = 0;
}

TEST_F(CubeLoadWindow, StopBetweenRecordsKeepsWhatWasRead)
{
    const CCubeCell* pAisle = Cell(HL_LOCATION6, 6001);
    ASSERT_NE(pAisle, nullptr);
    CCommandCounter window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "Document", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr));
    CCube::ShowLoadingWindow();
    DlgLoad* pDialog = CCube::GetLoadingWindow();
    ASSERT_NE(pDialog, nullptr);
    testsupport::PumpMessages();
    // The check before the first attempt takes the first message, the one after the first
    // record the Stop.
    pDialog->PostMessage(WM_NULL);
    pDialog->PostMessage(WM_COMMAND, IDCANCEL);
    window.PostMessage(WM_COMMAND, 57602);
    CPlaneSel sel;
    sel.AddSelection(pAisle);
    const CPlane* pPlane = Cube(HL_SECTION)->GetChildPlaneOf(PLANE_LOCATION, &sel, nullptr, nullptr, HL_SECTION, 1, 0);
    ASSERT_NE(pPlane, nullptr);
    EXPECT_EQ(pPlane->GetNumRows(), 1);
    EXPECT_EQ(Cube(HL_SECTION)->GetMasterCellList(ENTITY_LOCATION)->GetCount(), 1);
    EXPECT_STREQ(pDialog->m_strMessage, "Load Stopped.");
    EXPECT_EQ(CCubeCell::m_enablerollups, 1);
    EXPECT_EQ(window.commands, 0);
    CCube::HideLoadingWindow();
    testsupport::PumpMessages();
    EXPECT_EQ(window.commands, 1);
    window.DestroyWindow();
}

// The window is updated only now and then in a long load, but it ends showing the number of
// records read, and a Stop waiting before the load is still taken at the first record.
TEST_F(CubeLoadWindow, LongLoadEndsShowingItsCount)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id, lv7mast_id) SELECT 20000 + i, 'L' || i, 4003,"
        " 9001 FROM generate_series(1, 3000) AS i");
    CCube::ShowLoadingWindow();
    DlgLoad* pDialog = CCube::GetLoadingWindow();
    ASSERT_NE(pDialog, nullptr);
    testsupport::PumpMessages();
    const CPlane* pPlane = Cube(HL_SECTION)->GetPlane(PLANE_LOCATION, nullptr, nullptr, HL_SECTION, 1);
    ASSERT_NE(pPlane, nullptr);
    EXPECT_EQ(pPlane->GetNumRows(), 3004);
    EXPECT_STREQ(pDialog->m_strCount, "3004");
    EXPECT_STRNE(pDialog->m_strMessage, "Load Stopped.");

    const CCubeCell* pOther = Cell(HL_STORE, 4002);
    ASSERT_NE(pOther, nullptr);
    pDialog->PostMessage(WM_NULL);
    pDialog->PostMessage(WM_COMMAND, IDCANCEL);
    CPlaneSel other;
    other.AddSelection(pOther);
    Cube(HL_SECTION)->GetChildPlaneOf(PLANE_LOCATION, &other, nullptr, nullptr, HL_SECTION, 1, 0);
    EXPECT_STREQ(pDialog->m_strMessage, "Load Stopped.");
    EXPECT_STREQ(pDialog->m_strCount, "0");
    CCube::HideLoadingWindow();
}

}  // namespace
