// The cube document on a database the tests fill: cubes limited to the user's initial
// location, the start planes with the merchandise root, planes and child planes by plane
// type, the planogram chosen on the way to a live section's fixtures (the dialog, Cancel,
// silent mode) and the order in which a request is approved, applied and announced.
#include "RivletFixture.h"

#include "Cube.h"
#include "CubeCell.h"
#include "DataTree.h"
#include "DrillPogSelect.h"
#include "FilterExp.h"
#include "Plane.h"
#include "Planes.h"
#include "CellCursor.h"
#include "PlaneSel.h"
#include "PlanmodelModule.h"
#include "Request.h"
#include "StoredCellList.h"
#include "StoredDataList.h"
#include "ViewCfg.h"

#include "BoxRecorder.h"
#include "SqlTrace.h"

#include "shell/GlobalDoc.h"

#include "AuPlgmHelper.h"

#include "EntityBits.h"

#include "Data.h"
#include "FldList.h"
#include "DV.h"
#include "FieldIdConv.h"

#include "AppOptions.h"
#include "TsyLogon.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "GXInit.h"

#include "afxext.h"
#include "core/DumpContext.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Every location has its master row, as the schema joins them. Chain 1001; store 4001 with aisle 6001 and its live sections 9001 and 9002; fixtures 8101
// and 8102 on 9001 and 8201 on 9002; 9002 is a version of 9001. Divisions 11 and 12.
const char* const kCubeDocRows =
    "INSERT INTO tsydata.lv1mast (lv1mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv4mast (lv4mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv5mast (lv5mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv6mast (lv6mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (1, 'Dairy');"
    "INSERT INTO tsydata.lv8mast (lv8mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1mast_id) VALUES (1001, 1);"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id) VALUES (4001, 'S1', 1), (4002, 'S2', 1);"
    "INSERT INTO tsydata.lv5loc (lv5loc_id, lv4loc_id, lv5loc_userid, lv5mast_id) VALUES (5001, 4001, 'D1', 1);"
    "INSERT INTO tsydata.lv6loc (lv6loc_id, lv5loc_id, lv4loc_id, lv6loc_userid, lv6mast_id) VALUES"
    "  (6001, 5001, 4001, 'A1', 1);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id, lv5loc_id, lv6loc_id, lv7mast_id) VALUES"
    "  (9001, 'SEC1', 4001, 5001, 6001, 1), (9002, 'SEC2', 4001, 5001, 6001, 1);"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, userid, lv8mast_id) VALUES (8101, 9001, 'F1', 1),"
    "  (8102, 9001, 'F2', 1), (8201, 9002, 'G1', 1);"
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id)"
    "  VALUES (71501, 9002, 'SEC', 2, 9001);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (11, 'Food'), (12, 'Non-Food');";

// Builds the packed field number that views, requests and GetValue take. The level is a plain int
// so that a caller can write HL_SECTION or a bare 1, as in A(958, 1, ENTITY_HISTORY); the cast
// turns either into HL_TYPE.
WORD A(int appField, int level, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(appField, static_cast<HL_TYPE>(level), entity);
}

// The global document, with the steps of its requests recorded.
class RecordingDoc : public CGlobalDoc {
public:
    // Each entry is the name of a step and the number of items the request held at that moment, so
    // comparing the vector checks the order of the steps and also that the request was still full
    // when each one ran.
    std::vector<std::string> steps;
    // The answers the two overrides give to RequestApply. 1 lets the request go on to the next
    // step; a test sets one of them to 0 to cut the sequence short at that step.
    int approve = 1, process = 1;

protected:
    // Neither this override nor the two below calls its base class, so a request sent to this
    // document is recorded but changes no cell. A test that needs a real change must use a plain
    // CGlobalDoc.
    int ApproveRequest(CRequest& request) override
    {
        steps.push_back("approve " + std::to_string(request.GetCount()));
        return approve;
    }
    int ProcessRequest(CRequest& request) override
    {
        steps.push_back("process " + std::to_string(request.GetCount()));
        return process;
    }
    void NotifyChanges(CRequest& request) override { steps.push_back("notify " + std::to_string(request.GetCount())); }
};

// Base of all the suites here. SetUp fills the database, but opening m_doc is left to each test or
// derived fixture, because the user's initial location and extra rows have to be in place before
// the document reads them.
class CubeDocument : public RivletFixture {
protected:
    // Googletest runs this once for each suite, and the derived fixtures inherit it, so these
    // calls are made several times in one process and have to bear being repeated.
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        GXInit();
        CTessGridWnd::RegisterClass();
        ASSERT_NE(__InitPlanmodelDll(), nullptr);
    }
    void SetUp() override { OpenApp(kCubeDocRows); }
    // The order matters: the document is emptied while the application and database of the base
    // fixture are still there, and the base is torn down last. m_doc itself is destroyed only
    // after this method, with the fixture object.
    void TearDown() override
    {
        m_doc.DeleteContents();
        // The initial location is static state of CTsyLogon. Left set, it would limit the
        // documents of later tests to store 4001.
        CTsyLogon::ClearInitialLocation();
        RivletFixture::TearDown();
    }

    // Finds a location cell by its id, passed as decimal text, for example "4001". The result can
    // be null, so tests that go on to use the cell assert on it first.
    const CCubeCell* Cell(HL_TYPE level, long id)
    {
        return m_doc.GetCell(level, ENTITY_LOCATION, std::to_string(id).c_str(), 1);
    }
    // Collects field 1 of the given level from every cell of a plane. A null plane gives an empty
    // set, so a comparison with expected ids fails instead of crashing. Being a set, it hides an
    // id that occurs twice.
    static std::set<long> Ids(const CPlane* pPlane, HL_TYPE level)
    {
        std::set<long> ids;
        // The loop header has no step of its own: GetNext in the body moves pos on and makes it
        // null after the last cell.
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            CDV value;
            long id = 0;
            if (pPlane->GetNext(pos)->GetValue(A(1, level, 0), &value) && value.GetNum(&id))
                ids.insert(id);
        }
        return ids;
    }
    // The logged-on user's initial location becomes store 4001.
    bool StartAtStore4001()
    {
        // Inserts the user's row or updates the one already there, so it works whether or not the
        // base fixture made a row for this user. Level 4 is the level of a store, the same 4 that
        // the category expressions show for store 4001.
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, init_loc_level, init_loc_id) VALUES (" +
            std::to_string(CAppOptions::GetUser()) + ", 'planner', 4, 4001) ON CONFLICT (tsy_user_id) DO UPDATE SET "
            "init_loc_level = 4, init_loc_id = 4001");
        // Writing the row is not enough: this call reads it into CTsyLogon. Call the helper before
        // OnOpenGlobalDocument, as the cubes take their limit when the document opens.
        return CTsyLogon::ReadInitialLocation(m_pDb, CAppOptions::GetUser());
    }
    // A section of aisle 6001 read with its record type, as a view of the aisle reads it.
    const CCubeCell* Section(long id)
    {
        // The aisle is the selected parent and its sections are read as a child plane; the wanted
        // one is then picked by its id. Aisle 6001 must be loadable, so the document has to be
        // open.
        CPlaneSel aisle;
        aisle.AddSelection(Cell(HL_LOCATION6, 6001));
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_LOCATION);
        cfg.AddField(A(903, HL_SECTION, ENTITY_LOCATION));
        CFilterExp filter;
        const CPlane* pPlane = m_doc.GetChildPlane(&aisle, &cfg, &filter, HL_SECTION, 0, nullptr);
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            const CCubeCell* pCell = pPlane->GetNext(pos);
            CDV value;
            long cellId = 0;
            if (pCell->GetValue(A(1, HL_SECTION, 0), &value) && value.GetNum(&cellId) && cellId == id)
                return pCell;
        }
        // ASSERT macros can only be used in functions returning void, so the failure is added by
        // hand and null is returned to the caller.
        ADD_FAILURE() << "no section " << id;
        return nullptr;
    }
    // The fixtures of a section reached through the planogram choice.
    const CPlane* Fixtures(long sectionId)
    {
        // This call can open the planogram dialog. Set up a DialogScript or silent mode before
        // calling it, since the dialog runs inside GetChildPlane. The result is null when the
        // choice is cancelled.
        CPlaneSel sel;
        sel.AddSelection(Section(sectionId));
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_LOCATION);
        CFilterExp filter;
        return m_doc.GetChildPlane(&sel, &cfg, &filter, HL_FIXTURE, 1, nullptr);
    }

    RecordingDoc m_doc;
};

TEST_F(CubeDocument, CubesLoadOnlyTheBranchOfTheUsersInitialLocation)
{
    // Has to come before the document is opened; a location set afterwards would miss the load.
    ASSERT_TRUE(StartAtStore4001());
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    // Just the cube of the location's own level carries the id. The department and section cubes
    // below it report 0, which stands for no limit of their own.
    EXPECT_EQ(m_doc.GetCube(HL_STORE)->GetLocationID(), 4001);
    EXPECT_EQ(m_doc.GetCube(HL_LOCATION5)->GetLocationID(), 0);
    EXPECT_EQ(m_doc.GetCube(HL_SECTION)->GetLocationID(), 0);
    CViewCfg cfg;
    cfg.SetPlaneType(PLANE_LOCATION);
    cfg.AddField(A(1, HL_STORE, ENTITY_LOCATION));
    CFilterExp filter;
    // The rows also hold store 4002, so a set with 4001 alone proves the limit and not merely a
    // small database.
    EXPECT_EQ(Ids(m_doc.GetPlane(&cfg, &filter, HL_STORE, 0, 0), HL_STORE), (std::set<long>{4001}));
}

TEST_F(CubeDocument, TheStartPlanesHoldTheTopLevelsUnderTheMerchandiseRoot)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    // The counts below are taken after this load: one root with divisions 11 and 12 as its
    // children, and the single chain 1001.
    m_doc.Load(0);
    CCube* pRootCube = m_doc.GetCube(HL_MERCH_ROOT);
    ASSERT_EQ(pRootCube->GetMasterCellList(ENTITY_TREE_NODE)->GetCount(), 1);
    // GetNext changes the position it is given, so it has to be a named variable and cannot be
    // passed straight from GetStartPosition.
    POSITION pos = pRootCube->GetMasterCellList(ENTITY_TREE_NODE)->GetStartPosition();
    const CCubeCell* pRoot = pRootCube->GetMasterCellList(ENTITY_TREE_NODE)->GetNext(pos);
    EXPECT_EQ(pRoot->GetNumChildren(), 2);
    EXPECT_TRUE(pRoot->IsDirectChildrenLoaded());
    EXPECT_EQ(m_doc.GetCube(HL_LOCATION1)->GetMasterCellList(ENTITY_LOCATION)->GetCount(), 1);
    EXPECT_EQ(m_doc.GetCube(HL_MERCH1)->GetMasterCellList(ENTITY_TREE_NODE)->GetCount(), 2);
}

// The document's field lists are the database's, sorted by name: of a level by flag, of two
// levels, and of a level by entities.
TEST_F(CubeDocument, FieldListsOfOneAndOfTwoLevelsAreSortedByName)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    // Gives the field names in list order. A null list gives an empty vector, which would count as
    // sorted, so the sort check alone does not prove that a list was made.
    auto names = [](const CFldList* pList) {
        std::vector<std::string> out;
        for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
            // Case-blind as the list sorts: in lower case.
            CString name = static_cast<const CMapField*>(pList->GetNext(pos))->GetName();
            out.emplace_back(name.MakeLower().GetString());
        }
        return out;
    };
    // A set of levels shows which levels occur in the list, not how often; the counts are checked
    // separately.
    auto levels = [](const CFldList* pList) {
        std::set<int> out;
        for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
            out.insert(static_cast<const CMapField*>(pList->GetNext(pos))->GetLevel());
        return out;
    };
    // The lists made by FieldList belong to the caller and are given back through DeleteFieldList
    // at the end of the test.
    CFldList* pAll = m_doc.FieldList(HL_SECTION, 0);
    CFldList* pShown = m_doc.FieldList(HL_SECTION, int(CFldList::withoutHidden));
    // A level as the second argument asks for the fields of both levels in one list. Its count
    // must be the sum of the two single lists, so no field is dropped or listed twice.
    CFldList* pBoth = m_doc.FieldList(HL_SECTION, HL_FIXTURE, 0);
    CFldList* pFixtures = m_doc.FieldList(HL_FIXTURE, 0);
    ASSERT_NE(pAll, nullptr);
    ASSERT_NE(pBoth, nullptr);
    // Read straight from the database without the document, this list is the yardstick: sorting
    // must neither lose nor add a field.
    CFldList unsorted(m_pDb, HL_SECTION, 0);
    EXPECT_EQ(pAll->GetCount(), unsorted.GetCount());
    EXPECT_GT(pAll->GetCount(), 10);
    // The flag leaves out exactly the level's hidden fields.
    int hidden = 0;
    for (POSITION pos = pAll->GetHeadPosition(); pos;)
        hidden += static_cast<const CMapField*>(pAll->GetNext(pos))->IsHidden() ? 1 : 0;
    for (POSITION pos = pShown->GetHeadPosition(); pos;)
        EXPECT_FALSE(static_cast<const CMapField*>(pShown->GetNext(pos))->IsHidden());
    // With 40 fields of which 3 are hidden, for example, the filtered list must hold 37. Together
    // with the loop above this shows that hidden fields go and that nothing else does.
    EXPECT_EQ(pShown->GetCount(), pAll->GetCount() - hidden);
    for (const auto* pList : {pAll, pShown, pBoth}) {
        const std::vector<std::string> listed = names(pList);
        // Equal neighbours pass as sorted, so two fields that share a name are no failure.
        EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    }
    EXPECT_EQ(levels(pAll), (std::set<int>{HL_SECTION}));
    EXPECT_EQ(levels(pBoth), (std::set<int>{HL_SECTION, HL_FIXTURE}));
    EXPECT_EQ(pBoth->GetCount(), pAll->GetCount() + pFixtures->GetCount());
    for (CFldList* pList : {pAll, pShown, pBoth, pFixtures})
        CCubeDoc::DeleteFieldList(pList);
    // Null must be accepted, so that callers can pass on a list they never got.
    CCubeDoc::DeleteFieldList(nullptr);
}

TEST_F(CubeDocument, ItsDumpCountsItsCubesAndDumpsEachOfThem)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    std::string text;
    CDumpContext dc(&text);
    m_doc.Dump(dc);
    int cubes = 0;
    // Counts how many of seven known levels have a cube. The document may hold cubes of other
    // levels too, which is why the dumped number is compared with "at least" below.
    for (HL_TYPE level : {HL_LOCATION1, HL_STORE, HL_SECTION, HL_FIXTURE, HL_PRODUCT, HL_MERCH1, HL_MERCH_ROOT})
        cubes += m_doc.GetCube(level) != nullptr;
    ASSERT_EQ(cubes, 7);
    const std::string head = " Number of Cubes: ";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    ASSERT_EQ(text.rfind(head, 0), 0u) << text.substr(0, 80);
    // stoi reads the digits that follow the heading and stops at the first character that is not
    // one, so the rest of the dump does no harm.
    const int count = std::stoi(text.substr(head.size()));
    EXPECT_GE(count, cubes);
    size_t dumped = 0;
    // Starting again one character after each hit finds every heading once. The total must equal
    // the number the dump itself announced.
    for (size_t at = text.find("CUBE DIAGNOSTICS"); at != std::string::npos; at = text.find("CUBE DIAGNOSTICS", at + 1))
        ++dumped;
    EXPECT_EQ(dumped, size_t(count));
    EXPECT_NE(text.find(" Section cube : level = 7"), std::string::npos) << text.substr(0, 400);
}

// The merchandise members of a cell's children become conditions on member field 35 at the
// level of the filter's first location; nothing without a location or children, or for a
// level above the cell's.
TEST_F(CubeDocument, CategoryExpressionsNameTheChildrensMembers)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    m_doc.Load(0);
    std::vector<CCubeCell*> divisions;
    CStoredCellList* pDivisions = m_doc.GetCube(HL_MERCH1)->GetMasterCellList(ENTITY_TREE_NODE);
    ASSERT_NE(pDivisions, nullptr);
    for (POSITION pos = pDivisions->GetStartPosition(); pos;)
        divisions.push_back(pDivisions->GetNext(pos));
    ASSERT_EQ(divisions.size(), 2u);
    // The real parent is kept so that it can be restored at the end. The divisions live in the
    // document's cube, while group is a local object that is gone before TearDown empties the
    // document.
    CRelative* pRoot = divisions[0]->GetParent();
    CCubeCell group;  // of no level: every level is at or below it
    // This makes the two divisions the children of group, the cell whose children the expressions
    // are taken from.
    for (CCubeCell* pDivision : divisions)
        pDivision->SetParent(&group, 0);
    // Writes each field condition of a filter as field@level, value, a bar and the operator name.
    // The set makes the comparison independent of the order in which conditions were added.
    auto expressions = [](const CFilterExp& filter) {
        std::set<std::string> out;
        POSITION pos = nullptr;
        WORD field = 0;
        HL_TYPE level = HL_NONE;
        CString value, operatorName;
        // Both calls refill the same variables and return false when no condition is left, so a
        // filter without any gives an empty set.
        for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, operatorName); more;
             more = filter.GetNextFieldExp(pos, field, level, value, operatorName))
            out.insert(std::to_string(field) + "@" + std::to_string(level) + value.GetString() + "|" +
                       operatorName.GetString());
        return out;
    };
    const CCubeCell* pStore = Cell(HL_STORE, 4001);
    ASSERT_NE(pStore, nullptr);
    CFilterExp atStore;
    atStore.AddLocationExpression(pStore);
    GetCategoryExpressionsAt(HL_MERCH1, &group, &atStore);
    // "35@4 = 11.000000|" reads as member field 35, at level 4 because the location is a store,
    // with the value text " = 11.000000". Nothing follows the bar, since the comparison is part of
    // the value and the operator name is empty.
    EXPECT_EQ(expressions(atStore), (std::set<std::string>{"35@4 = 11.000000|", "35@4 = 12.000000|"}));
    CFilterExp noLocation;
    GetCategoryExpressionsAt(HL_MERCH1, &group, &noLocation);
    EXPECT_TRUE(expressions(noLocation).empty());
    // Both calls work on one filter, so the single check after them shows that neither added a
    // condition. The filter has a location, so that cannot be the reason.
    CFilterExp above;
    above.AddLocationExpression(pStore);
    GetCategoryExpressionsAt(HL_MERCH1, divisions[0], &above);  // a division has no children
    GetCategoryExpressionsAt(HL_STORE, divisions[1], &above);    // the store level is above it
    EXPECT_TRUE(expressions(above).empty());
    // Must run before group goes out of scope, or the divisions would keep a pointer to a
    // destroyed parent.
    for (CCubeCell* pDivision : divisions)
        pDivision->SetParent(pRoot, 0);
}

TEST_F(CubeDocument, PlanesAreServedByPlaneType)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    CViewCfg cfg;
    CFilterExp filter;
    cfg.SetPlaneType(PLANE_MASTER);
    // Null here comes from the plane type alone: the same view and filter give both stores once
    // the type is changed to PLANE_LOCATION below.
    EXPECT_EQ(m_doc.GetPlane(&cfg, &filter, HL_STORE, 0, 0), nullptr) << "master planes are not served";
    cfg.SetPlaneType(PLANE_FINANCIAL);
    EXPECT_EQ(m_doc.GetPlane(&cfg, &filter, HL_STORE, 0, 0), nullptr) << "financials need a location";
    cfg.SetPlaneType(PLANE_LOCATION);
    // No initial location is set in this test, so both stores are listed.
    EXPECT_EQ(Ids(m_doc.GetPlane(&cfg, &filter, HL_STORE, 0, 0), HL_STORE), (std::set<long>{4001, 4002}));

    CPlaneSel sel;
    sel.AddSelection(Cell(HL_LOCATION6, 6001));
    // As child planes the two master types are served as well, and give the same sections as the
    // location type. This differs from GetPlane, which gives nothing for PLANE_MASTER.
    for (PLANE_TYPE type : {PLANE_LOCATION, PLANE_MASTER, PLANE_MERCH_MASTER}) {
        CViewCfg child;
        child.SetPlaneType(type);
        EXPECT_EQ(Ids(m_doc.GetChildPlane(&sel, &child, &filter, HL_SECTION, 0, nullptr), HL_SECTION),
                  (std::set<long>{9001, 9002}))
            << type;
    }
    // The type in cfg is PLANE_LOCATION by now, which works with a selection, so the missing
    // selection is what gives null.
    EXPECT_EQ(m_doc.GetChildPlane(nullptr, &cfg, &filter, HL_SECTION, 0, nullptr), nullptr);
}

TEST_F(CubeDocument, TheChosenVersionsFixturesLoad)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    testsupport::DialogScript script;
    // The handler is registered before Fixtures is called because the dialog is opened and closed
    // inside that call. The cast relies on the dialog id, which picks the handler.
    script.OnDialog(cDrillPogSelect::IDD, [](CDialog& d) {
        auto& drill = static_cast<cDrillPogSelect&>(d);
        // One row is offered: planogram 71501, the only one whose live section is 9001.
        EXPECT_EQ(drill.m_grid.GetCount(), 1u);
        // The row is chosen by sending the message of a selection change to the dialog. This has
        // to come before OK, which takes the current choice.
        EXPECT_EQ(d.SendMessage(WM_DLGGRID_SELCHANGE, 1, 1), 1);
        testsupport::ClickButton(d, IDOK);
    });
    // 8201 lies on section 9002, the chosen version. The live section's own fixtures 8101 and 8102
    // must not appear.
    EXPECT_EQ(Ids(Fixtures(9001), HL_FIXTURE), (std::set<long>{8201}));
    // Although the fixtures come from version 9002, the current key stays that of the live section
    // 9001, and the planogram is known by its master id 71501.
    EXPECT_STREQ(m_doc.GetCurrentPogKey(), "9001");
    EXPECT_EQ(m_doc.GetPogMasterId(), 71501);
}

TEST_F(CubeDocument, CancellingTheChoiceEndsTheRequest)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    testsupport::DialogScript script;
    script.OnDialog(cDrillPogSelect::IDD, [](CDialog& d) { testsupport::ClickButton(d, IDCANCEL); });
    // A cancelled choice gives null, not a plane without cells, so callers can tell it from a
    // section that has no fixtures.
    EXPECT_EQ(Fixtures(9001), nullptr);
}

TEST_F(CubeDocument, SilentModeTakesTheSilentSelection)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    m_app->m_bSilentMode = 1;
    // The selection names the version by its section id, 9002, the model id of planogram 71501.
    // The result is then the same as choosing that row in the dialog.
    m_app->m_strSilentSelection = "9002";
    testsupport::DialogScript script;  // no dialog may open
    EXPECT_EQ(Ids(Fixtures(9001), HL_FIXTURE), (std::set<long>{8201}));
    // The check above is an EXPECT, so this line is reached even when it fails and silent mode is
    // not left on.
    m_app->m_bSilentMode = 0;
}

// A run through many planograms takes each saved one out of its document: the section and
// its fixtures leave the cubes with their rows, a change not saved keeps them all, and the
// section read again brings the saved values.
TEST_F(CubeDocument, ASavedSectionLeavesTheDocumentWithItsFixturesAndIsReadAgainWhenAskedFor)
{
    // A plain document is needed here: RecordingDoc records a request without carrying it out, so
    // nothing would be changed or saved.
    CGlobalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CCube* pSections = doc.GetCube(HL_SECTION);
    CCube* pFixtures = doc.GetCube(HL_FIXTURE);
    CCube* pStores = doc.GetCube(HL_STORE);
    ASSERT_TRUE(pSections && pFixtures && pStores);
    // LoadMasterCell goes to the database for a cell the cube lacks, while FindMasterCell looks
    // only at what is already loaded. The test rests on this difference: after retiring, Find must
    // give null and Load must bring the cell back.
    const CCubeCell* pSection = pSections->LoadMasterCell(ENTITY_LOCATION, "9001", KEYSEARCH_PRIMARY);
    ASSERT_NE(pSection, nullptr);
    doc.LoadImmediateChildren(pSection, HT_LOCATION, true);
    const CCubeCell* pFixture = pFixtures->FindMasterCell(ENTITY_LOCATION, "8101", KEYSEARCH_PRIMARY);
    ASSERT_NE(pFixture, nullptr);
    ASSERT_NE(pFixtures->FindMasterCell(ENTITY_LOCATION, "8102", KEYSEARCH_PRIMARY), nullptr);
    // Field 14 of a fixture is stored in the column x_coord, as the query after the save shows.
    const WORD x = A(14, HL_FIXTURE, ENTITY_LOCATION);

    CRequest request(&doc);
    const int item = request.AppendChangeItem(pFixture);
    CDV value(DV_DOUBLE);
    value.SetNum(0.75);
    request.SetNewValue(item, x, &value);
    // Applying changes the loaded cells only; the database gets the value with Save below. Between
    // the two the section counts as changed.
    ASSERT_EQ(doc.RequestApply(request), 1);
    // The refusal must leave everything as it was, so the checks that follow compare the very same
    // cell pointers and not just their ids.
    EXPECT_EQ(doc.RetireSaved(pSection), 0) << "a change not saved";
    EXPECT_EQ(pFixtures->FindMasterCell(ENTITY_LOCATION, "8101", KEYSEARCH_PRIMARY), pFixture);
    EXPECT_EQ(pSections->FindMasterCell(ENTITY_LOCATION, "9001", KEYSEARCH_PRIMARY), pSection);

    ASSERT_EQ(doc.Save(0), 1);
    // Read with a query of the tests' own, not through the document, so it proves that the row was
    // written. 0.75 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(std::stod(testsupport::SchemaDatabase().QueryValue("SELECT x_coord FROM tsydata.lv8loc WHERE lv8loc_id = 8101")),
              0.75);
    const int storesBefore = pStores->GetMasterCellList(ENTITY_LOCATION)->GetCount();
    // From here on pSection and pFixture must not be used: their cells have left the cubes. The
    // code below looks everything up again by key.
    EXPECT_EQ(doc.RetireSaved(pSection), 1);
    // Fixture 8102 was never changed, yet it has to go too, since the whole section leaves. Cells
    // and data rows are held in separate lists, and both are checked.
    for (const char* key : {"8101", "8102"}) {
        EXPECT_EQ(pFixtures->FindMasterCell(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY), nullptr) << key;
        EXPECT_EQ(pFixtures->FindMasterData(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY), nullptr) << key;
    }
    EXPECT_EQ(pSections->FindMasterCell(ENTITY_LOCATION, "9001", KEYSEARCH_PRIMARY), nullptr);
    EXPECT_EQ(pSections->FindMasterData(ENTITY_LOCATION, "9001", KEYSEARCH_PRIMARY), nullptr);
    EXPECT_EQ(pStores->GetMasterCellList(ENTITY_LOCATION)->GetCount(), storesBefore) << "the store above stays";

    const CCubeCell* pAgain = pSections->LoadMasterCell(ENTITY_LOCATION, "9001", KEYSEARCH_PRIMARY);
    ASSERT_NE(pAgain, nullptr);
    doc.LoadImmediateChildren(pAgain, HT_LOCATION, true);
    const CCubeCell* pRead = pFixtures->FindMasterCell(ENTITY_LOCATION, "8101", KEYSEARCH_PRIMARY);
    ASSERT_NE(pRead, nullptr);
    // The fixture read again must hang under the new section cell, not under the one that was
    // retired.
    EXPECT_EQ(pRead->GetParent(), pAgain);
    EXPECT_NE(pFixtures->FindMasterCell(ENTITY_LOCATION, "8102", KEYSEARCH_PRIMARY), nullptr);
    // TearDown empties m_doc only, so this local document is emptied here while the database is
    // still open.
    doc.DeleteContents();
}

TEST_F(CubeDocument, ARequestIsApprovedAppliedAnnouncedAndEmptied)
{
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    const CCubeCell* pStore = Cell(HL_STORE, 4001);
    ASSERT_NE(pStore, nullptr);
    CRequest request(&m_doc);
    request.AppendChangeItem(pStore);
    EXPECT_EQ(m_doc.RequestApply(request), 1);
    // "notify 1" shows that the changes are announced while the request still holds its item; it
    // is emptied only afterwards, as the count of 0 on the next line shows.
    EXPECT_EQ(m_doc.steps, (std::vector<std::string>{"approve 1", "process 1", "notify 1"}));
    EXPECT_EQ(request.GetCount(), 0);

    // The recorder keeps adding to its list, so it is cleared before each of the cases.
    m_doc.steps.clear();
    request.AppendChangeItem(pStore);
    request.m_nType = 1;
    EXPECT_EQ(m_doc.RequestApply(request), 1);
    EXPECT_EQ(m_doc.steps, (std::vector<std::string>{"process 1", "notify 1"})) << "type 1 needs no approval";

    m_doc.steps.clear();
    // The same request object is used again, so its type is put back to 0 to bring the approval
    // step back.
    request.m_nType = 0;
    request.AppendChangeItem(pStore);
    m_doc.approve = 0;
    EXPECT_EQ(m_doc.RequestApply(request), 0);
    // A refusal ends the sequence at once: nothing is processed and nobody is notified.
    EXPECT_EQ(m_doc.steps, (std::vector<std::string>{"approve 1"}));
    EXPECT_EQ(request.GetCount(), 0) << "a refused request is emptied";

    m_doc.steps.clear();
    request.AppendChangeItem(pStore);
    m_doc.approve = 1;
    m_doc.process = 0;
    EXPECT_EQ(m_doc.RequestApply(request), 0);
    EXPECT_EQ(m_doc.steps, (std::vector<std::string>{"approve 1", "process 1"}));
    // Unlike a refused request, one that fails in processing keeps its item, so the caller can
    // still see what was asked or try again. No change is announced either.
    EXPECT_EQ(request.GetCount(), 1) << "a request that failed stays as it was";
}

}  // namespace

namespace {

// The auto-planogramming component's reports and the end of its connection.
class DataApi : public CubeDocument {
protected:
    // The helper's members are static and outlive the test. They are reset here so that a
    // connection set up by one test does not look open to the next.
    void TearDown() override
    {
        CAuPlgmHelper::SetFree();
        CAuPlgmHelper::m_hDLL = nullptr;
        CAuPlgmHelper::hDllExit = nullptr;
        CubeDocument::TearDown();
    }
    // Stands in for the component's release function: it signals the event it is handed and
    // answers 1 for success. The test later looks for that signal on hDllExit.
    static int Accept(HANDLE exitEvent)
    {
        ::SetEvent(exitEvent);
        return 1;
    }
    // The release that fails: it answers 0 and leaves the event unsignalled.
    static int Refuse(HANDLE) { return 0; }
};

TEST_F(DataApi, AReportedDocumentBringsThePhysicalPlacementBack)
{
    CAuPlgmHelper::m_bPhysSystem = 1;
    // Physical placement is switched off before each report, so finding it on afterwards can only
    // be the work of the report.
    CAppOptions::SetPhysical(FALSE);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("COM DATA API Client has reported about the successful completion of the current document", IDOK);
    m_doc.DocDescAPIClientDone(0);
    EXPECT_TRUE(CAppOptions::PhysicalOn());

    CAppOptions::SetPhysical(FALSE);
    // A code other than 0 is put into the text as an error number, and the user is asked whether
    // to go on. With Yes the placement comes back just as after a success.
    boxes.Expect("COM DATA API Client has reported about the error #  7\n Are you going to continue the current session?",
                 IDYES);
    m_doc.DocDescAPIClientDone(7);
    EXPECT_TRUE(CAppOptions::PhysicalOn());
}

TEST_F(DataApi, EndingTheConnectionReleasesTheComponentOrSaysItRefused)
{
    EXPECT_EQ(m_doc.FreeDataAPI(), 1) << "no connection: nothing to end";
    // Any count above zero would do. 2 shows that a refused release leaves the count alone, and
    // that a successful one sets it straight to 0 instead of taking one off.
    CAuPlgmHelper::m_times = 2;
    CAuPlgmHelper::m_hDLL = ::LoadLibrary("oxel.DLL");
    ASSERT_NE(CAuPlgmHelper::m_hDLL, nullptr);
    CAuPlgmHelper::pFuncRelease = &DataApi::Refuse;
    {
        // The inner block ends this script before the next one is created, so the expected box
        // belongs to the refused release alone.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Can not terminate Data API. Please exit the application.", IDOK);
        EXPECT_EQ(m_doc.FreeDataAPI(), 0);
    }
    // After a refusal the connection must still be usable: the count is unchanged, the component
    // still counts as present, and the exit event exists although the test never made one.
    EXPECT_EQ(CAuPlgmHelper::m_times, 2);
    EXPECT_EQ(CAuPlgmHelper::IsDataAPI(), 1);
    ASSERT_NE(CAuPlgmHelper::hDllExit, nullptr);

    CAuPlgmHelper::pFuncRelease = &DataApi::Accept;
    CAuPlgmHelper::m_bPhysSystem = 1;
    CAppOptions::SetPhysical(FALSE);
    // A script without expectations: the successful release must show no message box.
    testsupport::MessageBoxScript none;
    EXPECT_EQ(m_doc.FreeDataAPI(), 1);
    EXPECT_EQ(CAuPlgmHelper::m_times, 0);
    EXPECT_EQ(CAuPlgmHelper::pFuncRelease, nullptr);
    EXPECT_TRUE(CAppOptions::PhysicalOn());
    // A timeout of 0 only tests the event and does not wait. Accept was called inside FreeDataAPI,
    // so the signal must already be there when that returns.
    EXPECT_EQ(::WaitForSingleObject(CAuPlgmHelper::hDllExit, 0), WAIT_OBJECT_0) << "the component signals its end";
}

}  // namespace

namespace {

// The document's trees: roots when first asked for, sorted; children on demand; no children
// at or below the tree's lowest level.
TEST_F(CubeDocument, TheTreesFillThemselvesOnDemand)
{
    // The names are chosen against the order of the ids: division 12 becomes Apples and 11 Zinc. A
    // tree sorted by id would start with Zinc, so the check on the first root tells the two orders
    // apart.
    testsupport::SchemaDatabase().Execute("UPDATE tsydata.lv1cmast SET name = 'Zinc' WHERE lv1cmast_id = 11;"
                                          "UPDATE tsydata.lv1cmast SET name = 'Apples' WHERE lv1cmast_id = 12;");
    ASSERT_TRUE(StartAtStore4001());
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());

    // The document hands out its trees as const, but asking a tree for nodes fills it, so the test
    // needs one it can change.
    auto* pCategories = const_cast<CDataTree*>(m_doc.GetCategoryTree());
    ASSERT_NE(pCategories, nullptr);
    POSITION pos = nullptr;
    CCubeCell* pFirst = pCategories->GetFirstRootNode(pos);
    ASSERT_NE(pFirst, nullptr);
    CDV name;
    ASSERT_TRUE(pFirst->GetValue(A(201, HL_MERCH1, 0), &name));
    EXPECT_STREQ(name.GetString(), "Apples");
    // Both divisions are there although the user starts at store 4001; the initial location limits
    // locations, not merchandise.
    EXPECT_EQ(pCategories->GetNumRootNodes(), 2);

    auto* pDirectory = const_cast<CDataTree*>(m_doc.GetDirectoryTree());
    CCubeCell* pStore = pDirectory->GetFirstRootNode(pos);
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(pStore->GetHierarchyLevel(), HL_STORE);
    EXPECT_EQ(pDirectory->GetNextRootNode(pos), nullptr) << "only the user's store";
    EXPECT_FALSE(pStore->IsDirectChildrenLoaded());
    // HasChildren answers without loading the children. It is GetNumChildren on the next line that
    // loads them, after which the store is marked as loaded.
    EXPECT_EQ(pDirectory->HasChildren(pStore), 1);
    EXPECT_EQ(pDirectory->GetNumChildren(pStore), 1);
    EXPECT_TRUE(pStore->IsDirectChildrenLoaded());
    // The walk down reuses pos at every level. That is fine because only the first child is wanted
    // each time, but a walk over siblings would need a position of its own.
    CCubeCell* pDepartment = pDirectory->GetFirstChild(pStore, pos);
    ASSERT_NE(pDepartment, nullptr);
    EXPECT_EQ(pDepartment->GetHierarchyLevel(), HL_LOCATION5);
    CCubeCell* pAisle = pDirectory->GetFirstChild(pDepartment, pos);
    ASSERT_NE(pAisle, nullptr);
    CCubeCell* pSection = pDirectory->GetFirstChild(pAisle, pos);
    ASSERT_NE(pSection, nullptr);
    EXPECT_EQ(pSection->GetHierarchyLevel(), HL_SECTION);
    // Both sections in the rows have fixtures, so 0 comes from the tree's lowest level and not
    // from a lack of data.
    EXPECT_EQ(pDirectory->HasChildren(pSection), 0) << "sections end the directory, fixtures or not";
    EXPECT_EQ(pDirectory->GetNumChildren(pSection), 0);

    pDirectory->ResetTree();
    // After the reset no root is asked for by hand: counting the roots fills the tree again, still
    // with the user's one store.
    EXPECT_EQ(pDirectory->GetNumRootNodes(), 1);
}

}  // namespace

namespace {

// The market financials of chain 1001's divisions: history rows 501 (division 11, 2009) and
// 502 (division 12, 2009), plan rows 601 (division 11, 2009) and 603 (division 12, 2010),
// merged on location, merchandise, merchandise level and time.
const char* const kMarketRows =
    "INSERT INTO tsydata.mfinc (mfinc_id, loc_id, loc_level, merch_id, merch_level, time_id, measure1) VALUES"
    "  (501, 1001, 1, 11, 1, 2009, 10), (502, 1001, 1, 12, 1, 2009, 20);"
    "INSERT INTO tsydata.mplan (mplan_id, loc_id, loc_level, merch_id, merch_level, time_id, measure1) VALUES"
    "  (601, 1001, 1, 11, 1, 2009, 11), (603, 1001, 1, 12, 1, 2010, 33);";

// Prepares one view and one filter for chain 1001 that its tests share. GetPlane writes sort
// fields into the filter, so a test that needs a filter without them or without the location makes
// its own.
class MarketFinancials : public CubeDocument {
protected:
    void SetUp() override
    {
        // The base set-up creates the database and its rows, so it must come first; the market
        // rows have to be in before the document is opened. A fatal failure in SetUp makes
        // Googletest skip the test body.
        CubeDocument::SetUp();
        testsupport::SchemaDatabase().Execute(kMarketRows);
        ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
        m_pChain = Cell(HL_LOCATION1, 1001);
        ASSERT_NE(m_pChain, nullptr);
        m_filter.AddLocationExpression(m_pChain);
        m_cfg.SetPlaneType(PLANE_MARKET_FINANCIALS);
        m_cfg.AddField(A(1, HL_MERCH1, 0));
        // 958 is the id of a history row and 959, in the loop below, that of a plan row. 999, 202,
        // 933 and 960 are the four merge keys: location, merchandise, merchandise level and time.
        for (int field : {958, 999, 202, 933, 960, 2})
            m_cfg.AddField(A(field, 1, ENTITY_HISTORY));
        for (int field : {959, 999, 202, 933, 960, 2})
            m_cfg.AddField(A(field, 1, ENTITY_PLAN));
    }
    // Each merged cell as its history row and plan row ids; 0 for a blank partner (a new row
    // with a new id).
    static std::multiset<std::pair<long, long>> Pairs(const CPlane* pPlane)
    {
        // A multiset, so that a row merged twice shows up as two equal pairs instead of being
        // swallowed.
        std::multiset<std::pair<long, long>> pairs;
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            const CCubeCell* pCell = pPlane->GetNext(pos);
            long history = 0, plan = 0;
            CDV value;
            if (pCell->GetValue(A(958, 1, ENTITY_HISTORY), &value) && !value.IsNull())
                value.GetNum(&history);
            if (pCell->GetValue(A(959, 1, ENTITY_PLAN), &value) && !value.IsNull())
                value.GetNum(&plan);
            // A blank partner carries an id that is not known beforehand. Every id that was not
            // inserted by this fixture is turned into 0, so the expected pairs do not depend on
            // how new ids are given out.
            if (history != 501 && history != 502)
                history = 0;
            if (plan != 601 && plan != 603)
                plan = 0;
            pairs.insert({history, plan});
        }
        return pairs;
    }

    const CCubeCell* m_pChain = nullptr;
    CFilterExp m_filter;
    CViewCfg m_cfg;
};

TEST_F(MarketFinancials, HistoryAndPlanRowsAreMergedByTheirKeysAndEachSideGetsAPartner)
{
    const CPlane* pPlane = m_doc.GetPlane(&m_cfg, &m_filter, HL_MERCH1, 0, 0);
    ASSERT_NE(pPlane, nullptr);
    EXPECT_EQ(pPlane->GetPlaneType(), PLANE_MARKET_FINANCIALS);
    // 501 and 601 agree on all four keys (1001, 11, 1, 2009) and share a cell. 502 and 603 are
    // both for division 12 but differ in time, 2009 against 2010, so each gets a cell with a blank
    // partner.
    EXPECT_EQ(Pairs(pPlane), (std::multiset<std::pair<long, long>>{{501, 601}, {502, 0}, {0, 603}}));
    EXPECT_EQ(m_filter.GetNumSortFields(), 4) << "sorted on the merge's keys";
    // The history and plan views went with the merge; the merged plane is the document's.
    CCube* pCube = m_doc.GetCube(HL_LOCATION1);
    // Copied after GetPlane, so it includes the sort fields added there and matches the filter the
    // history view was read with.
    CFilterExp same(m_filter);
    EXPECT_EQ(pCube->GetPlaneView(PLANE_MARKET_HISTORY, nullptr, &same, HL_MERCH1), nullptr);
    // The cube does not hold the merged plane, so it has to be released through the document, not
    // through the cube.
    EXPECT_FALSE(pCube->HasView(pPlane));
    m_doc.ReleasePlane(pPlane);

    // Taken after the first merge, so the blank partners it made are already counted. The second
    // merge must leave both numbers as they are.
    const long historyRows = pCube->GetMasterDataList(ENTITY_HISTORY)->GetCount();
    const long planRows = pCube->GetMasterDataList(ENTITY_PLAN)->GetCount();

    // Asked again, the rows merge the same way, and the blank partners made before are reused:
    // each would otherwise be saved as a row of its own.
    const CPlane* pAgain = m_doc.GetPlane(&m_cfg, &m_filter, HL_MERCH1, 0, 0);
    EXPECT_EQ(Pairs(pAgain), (std::multiset<std::pair<long, long>>{{501, 601}, {502, 0}, {0, 603}}));
    EXPECT_EQ(pCube->GetMasterDataList(ENTITY_HISTORY)->GetCount(), historyRows);
    EXPECT_EQ(pCube->GetMasterDataList(ENTITY_PLAN)->GetCount(), planRows);
    m_doc.ReleasePlane(pAgain);
}

// Rows whose keys cannot be compared end the merge; only market history and plan planes are
// read sorted.
TEST_F(MarketFinancials, AMergeFailsOnAMissingKeyAndOnlyHistoryAndPlanLoadSorted)
{
    CCube* pCube = m_doc.GetCube(HL_LOCATION1);
    // Builds a cell with one row by hand, without the database, so that a key can be left out.
    // Without withTime field 960 is never set and the row has no time to compare.
    auto cellOf = [&](DWORD entity, PLANE_TYPE type, int keyField, long id, bool withTime) {
        CData* pRow = pCube->NewData(entity);
        // All the pairs must have one type for the loop's list to be deduced. The id is a long,
        // hence the L on each value.
        for (const auto& [appField, value] : {std::pair{keyField, id}, std::pair{999, 1001L}, std::pair{202, 11L},
                                             std::pair{933, 1L}, std::pair{960, 2009L}}) {
            if (appField == 960 && !withTime)
                continue;
            CDV v(DV_LONG);
            v.SetNum(value);
            pRow->SetValue(A(appField, 1, entity), &v, nullptr, 1);
        }
        CCubeCell* pCell = pCube->CreateNewCell(entity, type);
        pCell->AddData(pCube->AddData(pRow));
        return pCell;
    };
    CMktFCHistPlane history(HL_MERCH1);
    CMktFCPlanPlane plan(HL_MERCH1);
    history.AddCell(cellOf(ENTITY_HISTORY, PLANE_MARKET_HISTORY, 958, 801, true));
    plan.AddCell(cellOf(ENTITY_PLAN, PLANE_MARKET_PLAN, 959, 901, false));
    // The merge compares the first nKeys entries, so time stands last: lowering the count to 3
    // drops just the key that the plan row lacks.
    const int keys[] = {999, 202, 933, 960};
    MergeStruct merge;
    merge.nKeys = 4;
    merge.pKeys = keys;
    CMarketFincPlane merged(HL_MERCH1);
    EXPECT_EQ(pCube->MergePlanes(&merged, &history, &plan, merge), 0) << "the plan row has no time";
    merge.nKeys = 3;
    // On the three keys left both rows read 1001, 11 and 1, so they fall into one merged row.
    EXPECT_EQ(pCube->MergePlanes(&merged, &history, &plan, merge), 1) << "equal on the other keys";
    EXPECT_EQ(merged.GetNumRows(), 1);
    // The array has only four entries. The merge must turn down the count itself before it reads
    // any key through the pointer.
    merge.nKeys = 9;
    EXPECT_EQ(pCube->MergePlanes(&merged, &history, &plan, merge), 0) << "at most eight keys";
    merged.Clear(1);
    history.Clear(1);
    plan.Clear(1);

    CCursorDef def;
    CCellCursor cursor(m_pDb, HL_LOCATION1);
    CMarketRollPlane roll(HL_MERCH1);
    // A return of 0 with the cursor still closed shows that the plane type is turned down before
    // any statement is opened.
    EXPECT_EQ(pCube->LoadSortedCells(PLANE_MARKET_ROLL, def, &cursor, &roll), 0);
    EXPECT_FALSE(cursor.IsOpen()) << "nothing is read";
}

TEST_F(MarketFinancials, WithoutALocationThereIsNoMarketFinancialsPlane)
{
    CFilterExp none;
    // The view is the one that works in the merge test, so the missing location in the filter is
    // the only difference.
    EXPECT_EQ(m_doc.GetPlane(&m_cfg, &none, HL_MERCH1, 0, 0), nullptr);
    CPlaneSel sel;
    sel.AddSelection(m_pChain);
    // Selecting the chain does not make up for it: the location has to be an expression in the
    // filter.
    EXPECT_EQ(m_doc.GetChildPlane(&sel, &m_cfg, &none, HL_MERCH1, 0, nullptr), nullptr);
}

}  // namespace

namespace {

// The statement each plane type of a level reads, in the SQL trace, and the market-roll cap.
class PlaneStatements : public CubeDocument {
protected:
    void SetUp() override
    {
        CubeDocument::SetUp();
        // With divisions 11 and 12 this makes five, so a cap of 3 records can be told from a full
        // load.
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (13, 'Garden'), (14, 'Toys'), (15, 'Books');");
        // Empty cubes on the application's connection: opening would load the top levels first.
        ASSERT_TRUE(m_doc.OnNewDocument());
    }
    void TearDown() override
    {
        // Later loads of the process read every record.
        AfxGetApp()->WriteProfileString("MAX_QUAD_BUBBLES", "", "");
        CubeDocument::TearDown();
    }
    // The statements of one plane of the cube of the level, and the boxes it showed.
    std::string Statement(PLANE_TYPE type, HL_TYPE level, const CFilterExp& filter, int& boxes)
    {
        // The trace and the recorder must both exist before the plane is asked for, or its
        // statement and any message box would be missed.
        SqlTrace trace;
        trace.CreateFile();
        BoxRecorder recorder;
        CViewCfg cfg;
        CCube* pCube = m_doc.GetCube(level);
        const CCubeCell* pLoc = filter.GetNumLocationExpressions() ? filter.GetLocationExpression(0) : nullptr;
        // With a location in the filter, the cube of that location's level is asked instead of the
        // cube of the plane's level. For store 4001 and HL_MERCH1, the store cube is asked for a
        // plane of divisions.
        if (pLoc)
            pCube = m_doc.GetCube(pLoc->GetHierarchyLevel());
        const CPlane* pPlane = pCube ? pCube->GetPlane(type, &cfg, &filter, level, 0) : nullptr;
        // Released to the cube that served it, which need not be the cube of the level passed in.
        if (pPlane)
            pCube->ReleasePlane(pPlane);
        boxes = static_cast<int>(recorder.boxes.size());
        return trace.Text();
    }
};

TEST_F(PlaneStatements, EachPlaneTypeReadsTheTablesOfItsEntities)
{
    // The levels are plain numbers here and are cast to HL_TYPE in the loop. The table names must
    // be in capitals, as the search in the trace minds case.
    const struct {
        PLANE_TYPE type;
        int level;
        std::vector<std::string> tables;
    } cases[] = {
        {PLANE_TREE, 11, {"TSYDATA.LV1CMAST"}},
        {PLANE_TREE, 12, {"TSYDATA.LV2CTREE", "TSYDATA.LV2CMAST"}},
        {PLANE_ASSORTMENT, 10, {"TSYDATA.LV9SPX_MAST"}},
        {PLANE_SUBASSORTMENT, 10, {"TSYDATA.LV10SPX_SKU", "TSYDATA.LV10SPX_SUBSKU", "TSYDATA.LV10MAST"}},
        {PLANE_SUBASSORTMENT_PERIOD, 10, {"TSYDATA.LV10SUBASST_BY_PD", "TSYDATA.LV10SPX_SUBSKU"}},
        {PLANE_ASSORTMENT_PERIOD, 10, {"TSYDATA.LV10SPX_SKU_BY_PD"}},
        {PLANE_MASTER_ASSORTMENT, 10, {"TSYDATA.LV10SPX_SKU", "TSYDATA.LV10MAST"}},
        {PLANE_TIME, 51, {"TSYAPP.LV5TIME"}},
        {PLANE_ADJUSTMENT, 1, {"TSYDATA.SPX_CAT"}},
        {PLANE_BPT, 7, {"TSYDATA.LV7LOC", "TSYDATA.LV7MAST"}},  // the locations the caller's BPT fields join
    };
    for (const auto& c : cases) {
        int boxes = 0;
        CFilterExp filter;
        const std::string sql = Statement(c.type, static_cast<HL_TYPE>(c.level), filter, boxes);
        EXPECT_EQ(boxes, 0) << c.type << ": " << sql;
        // Looks only for the presence of each table; a statement may read further tables without
        // failing the test.
        for (const std::string& table : c.tables)
            EXPECT_NE(sql.find(table), std::string::npos) << c.type << " at " << c.level << ": " << sql;
    }
    // A plane type without fields of its own reads nothing.
    int boxes = 0;
    CFilterExp filter;
    EXPECT_EQ(Statement(PLANE_POGMASTER, HL_SECTION, filter, boxes), "");
}

TEST_F(PlaneStatements, MarketRollLoadsReadNoMoreRecordsThanTheProfileAllows)
{
    CFilterExp filter;
    filter.AddLocationExpression(Cell(HL_STORE, 4001));
    CCube* pDivisions = m_doc.GetCube(HL_MERCH1);
    int boxes = 0;
    // The cap must be written before the load that it is to limit.
    ASSERT_TRUE(AfxGetApp()->WriteProfileString("MAX_QUAD_BUBBLES", "", "3"));
    Statement(PLANE_MARKET_ROLL, HL_MERCH1, filter, boxes);
    // The document started with empty cubes, so every division now in the cube came from this one
    // load: 3 of the 5 rows.
    EXPECT_EQ(pDivisions->GetMasterCellList(ENTITY_TREE_NODE)->GetCount(), 3);
    // Without the value every record is read.
    ASSERT_TRUE(AfxGetApp()->WriteProfileString("MAX_QUAD_BUBBLES", "", ""));
    // Another store makes this a new request and not a repeat of the first one.
    CFilterExp other;
    other.AddLocationExpression(Cell(HL_STORE, 4002));
    Statement(PLANE_MARKET_ROLL, HL_MERCH1, other, boxes);
    // 5 and not 8: the three divisions already loaded are met again and only the two missing ones
    // are added.
    EXPECT_EQ(pDivisions->GetMasterCellList(ENTITY_TREE_NODE)->GetCount(), 5);
    EXPECT_EQ(boxes, 0);
}

}  // namespace

namespace {

// A status bar keeping every text its message pane was given.
class CTextsBar : public CStatusBar {
public:
    std::vector<std::string> texts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The low byte of wParam is the pane and the bits above it the drawing style, so pane 0 is
        // recognised in any style. The text is copied because the pointer is only good during the
        // message, which is then passed on so that the bar works as usual.
        if (message == SB_SETTEXT && (wParam & 0xFF) == 0)
            texts.push_back(reinterpret_cast<LPCTSTR>(lParam));
        return CStatusBar::WindowProc(message, wParam, lParam);
    }
};

TEST_F(CubeDocument, TheTreesSayOnTheStatusBarWhenTheyAskTheDatabase)
{
    ASSERT_TRUE(StartAtStore4001());
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                               nullptr));
    CTextsBar bar;
    // One separator pane, which therefore has index 0, the pane that CTextsBar records.
    static const UINT panes[] = {ID_SEPARATOR};
    ASSERT_TRUE(bar.Create(&frame));
    ASSERT_TRUE(bar.SetIndicators(panes, 1));
    auto* pDirectory = const_cast<CDataTree*>(m_doc.GetDirectoryTree());
    pDirectory->SetStatusBar(&bar);
    POSITION pos = nullptr;
    CCubeCell* pStore = pDirectory->GetFirstRootNode(pos);
    ASSERT_NE(pStore, nullptr);
    // Drops the texts set while the bar was created and the roots were read, so that the next
    // check sees those of a single call.
    bar.texts.clear();
    EXPECT_EQ(pDirectory->HasChildren(pStore), 1);
    // Two texts in this order: the search is announced before the database is asked, and the pane
    // is put back to "Ready" afterwards.
    EXPECT_EQ(bar.texts, (std::vector<std::string>{"Searching for child records in the database", "Ready"}));
    bar.texts.clear();
    EXPECT_EQ(pDirectory->GetNumChildren(pStore), 1);
    // The loading text appears although HasChildren has already been asked, which shows that the
    // earlier search loaded no children.
    EXPECT_EQ(bar.texts, (std::vector<std::string>{"Loading immediate children from database", "Ready"}));
    // Loaded children are counted from memory: nothing is said.
    bar.texts.clear();
    EXPECT_EQ(pDirectory->HasChildren(pStore), 1);
    EXPECT_TRUE(bar.texts.empty());
    // The tree belongs to m_doc and outlives this local bar, so it has to let go of the pointer
    // before the bar is destroyed.
    pDirectory->SetStatusBar(nullptr);
    bar.DestroyWindow();
    frame.DestroyWindow();
}

}  // namespace
