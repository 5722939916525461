// The global layout document on a real database: its first load on opening, the placement
// rules that judge a request while the physical option is on, the cache of lookup texts, the
// text replacement of its SQL templates, its views' hints and level answers, and its closing
// while financial-plan grids are open or the main window is hidden.
#include "shell/DbWinApp.h"
#include "shell/GlobalDoc.h"

#include "CellBuilder.h"
#include "Cube.h"
#include "CubeCell.h"
#include "Request.h"

#include "EntityBits.h"

#include "AppOptions.h"
#include "Data.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "SchemaMapping.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {


// The approval and notification steps of the global document, open to the test.
class ApprovingDoc : public CGlobalDoc {
public:
    // Both wrappers only forward, so a test can run one step on a request it built itself and see
    // the unchanged result. The tests below read 1 as approved and 0 as refused.
    int Approve(CRequest& request) { return ApproveRequest(request); }
    void Notify(CRequest& request) { NotifyChanges(request); }
};

// A view that notes the hints of its document's updates.
class CHintView : public CView {
public:
    void OnDraw(CDC*) override {}
    // The base version is not called: MFC's would invalidate the window, and this view never gets
    // one in the test that uses it. The hint object is kept as a bare pointer, good for comparing
    // identity only.
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override { hints.emplace_back(lHint, pHint); }
    std::vector<std::pair<LPARAM, CObject*>> hints;
};

// Stands for the money-plan library's tab grid view: the document finds those by class name,
// ignoring case.
class CFpTabGridView : public CView {
    // The run-time class serves two ends: the frame creates the view from it through the create
    // context, and it carries the class name that the document looks for.
    DECLARE_DYNCREATE(CFpTabGridView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CFpTabGridView, CView)

class COtherView : public CView {
    DECLARE_DYNCREATE(COtherView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(COtherView, CView)

// A document frame that refuses to close while told to.
bool g_refuseClose = false;
class CStubbornFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CStubbornFrame)
protected:
    afx_msg void OnClose()
    {
        // Swallowing WM_CLOSE here leaves the frame alive. The flag is read at each close, so one
        // frame can refuse now and close later. DestroyWindow does not send WM_CLOSE, so teardown
        // gets past it.
        if (!g_refuseClose)
            CMDIChildWnd::OnClose();
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CStubbornFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CStubbornFrame, CMDIChildWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

using testsupport::TestApp;

// The database is shared by the whole suite, while the application object and logon are made anew
// for each test. Rows changed by one test therefore stay changed for the tests that run after it.
class GlobalDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Location 71 refers to master row 7. Layer 2 has a null name on purpose, for the lookup
        // test. The validation text is built from the row's own field_id: an id of 12 would give
        // '{12} <= 100'.
        s_database->Execute("INSERT INTO tsydata.lv1mast (lv1mast_id) VALUES (7);"
                            "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid, lv1mast_id) VALUES (71, 'CH71', 7);"
                            "INSERT INTO tsyapp.layer_lkup (layer_id, layer_name) VALUES (1, 'Base'), (2, NULL);"
                            "UPDATE tsyapp.map_fields SET validation = '{' || field_id || '} <= 100', "
                            "validation_error = 'A fixture is at most 100 wide' WHERE table_no = 16 AND column_name = 'width';");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        testsupport::QtApp();
        // GetModuleHandle only finds a library that is already loaded and takes no reference, so
        // there is nothing to free. The handle is kept because TearDown must remove the same
        // module.
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        testsupport::LogOnTo(*s_database, "oxel_globaldoc");
        m_app = std::make_unique<TestApp>();
        testsupport::LoadMap(*m_app, m_map);
    }
    void TearDown() override
    {
        // The flag and the physical option are global and would leak into the next test, so they
        // are put back even if a test stopped early at a failed ASSERT.
        g_refuseClose = false;
        CAppOptions::SetPhysical(FALSE);
        // GoogleTest runs TearDown even after SetUp failed, hence the check of m_app. A frame
        // window deletes its own object once destroyed, so no delete follows.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        // Events left over from destroying the windows are handled while the application object
        // still exists; only then is it released, and the logoff comes last.
        testsupport::ProcessPendingEvents();
        m_app.reset();
        AfxRemoveResourceModule(m_strings, m_strings);
        testsupport::LogOff();
    }

    // A fixture of the document's fixture cube, which owns it.
    static const CCubeCell* Fixture(CCubeDoc& doc, long id)
    {
        CCube* pFixtures = doc.GetCube(HL_FIXTURE);
        CData* pRow = pFixtures->NewData(ENTITY_LOCATION);
        CDV key(DV_LONG);
        key.SetNum(id);
        // The id goes into the mapped key field of the row, which is what tells this fixture apart
        // in the cube.
        pRow->SetValue(CFieldIdConv::AppField2MapField(1, HL_FIXTURE, ENTITY_LOCATION), &key, nullptr, 1);
        // Getting the same pointer back shows that the cube took this very row, which the cell
        // below then refers to. The same check is made for the cell in the master list.
        EXPECT_EQ(pFixtures->AddData(pRow), pRow);
        CCubeCell* pCell = CCellBuilder::CreateCell(HL_FIXTURE, ENTITY_LOCATION, PLANE_LOCATION);
        pCell->AddData(pRow);
        EXPECT_EQ(pFixtures->AddCellToMasterCellList(pFixtures->GetMasterCellList(ENTITY_LOCATION), pCell, 0), pCell);
        return pCell;
    }

    // The main frame shown, with a document frame of the view class per entry.
    CMDIFrameWnd* ShowMainFrame(CDocument& doc, const std::vector<CRuntimeClass*>& views)
    {
        // Frames are created with new and never deleted here, because MFC frame windows free
        // themselves when their window is destroyed.
        auto* pMain = new CMDIFrameWnd;
        EXPECT_TRUE(pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app->m_pMainWnd = pMain;
        pMain->ShowWindow(SW_SHOW);
        for (CRuntimeClass* pView : views) {
            CCreateContext context;
            // The frame builds its view from this context while it is being created and attaches
            // it to the document, so the document knows the view before the initial update runs.
            context.m_pNewViewClass = pView;
            context.m_pCurrentDoc = &doc;
            auto* pFrame = new CStubbornFrame;
            EXPECT_TRUE(pFrame->Create(nullptr, "View", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                       CFrameWnd::rectDefault, pMain, &context));
            pFrame->InitialUpdateFrame(&doc, TRUE);
        }
        testsupport::ProcessPendingEvents();
        return pMain;
    }

    // Counts the direct children of the MDI client window, which are the document frames, by
    // walking the sibling chain. An empty client gives 0.
    static int ChildFrames(CMDIFrameWnd* pMain)
    {
        int count = 0;
        for (CWnd* p = CWnd::FromHandle(pMain->m_hWndMDIClient)->GetWindow(GW_CHILD); p; p = p->GetNextWindow())
            ++count;
        return count;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    HINSTANCE m_strings = nullptr;
    std::unique_ptr<TestApp> m_app;
    CSchemaMapping m_map;
};

}  // namespace

TEST_F(GlobalDocument, OpeningLoadsTheTopLocationLevel)
{
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    // The test itself asks for no load: the cell with key "71" comes from the row seeded for the
    // suite, so finding it proves that opening the document read the level.
    EXPECT_NE(pDoc->GetCell(HL_LOCATION1, ENTITY_LOCATION, "71", 0), nullptr);
    EXPECT_NE(pDoc->GetDirectoryTree(), nullptr);
    EXPECT_NE(pDoc->GetCategoryTree(), nullptr);
}

TEST_F(GlobalDocument, PlacementRulesRefuseANegativeExtentWhileThePhysicalOptionIsOnAndValidationsAlways)
{
    const WORD width = CFieldIdConv::AppField2MapField(17, HL_FIXTURE, 0);
    ASSERT_NE(width, 0);
    struct Case {
        BOOL physical;
        double width;
        int approved;
    };
    // A width over 100 breaks the field's validation, whatever the physical option.
    const Case cases[] = {{TRUE, -0.5, 0}, {TRUE, 1.2, 1}, {TRUE, 0, 1}, {FALSE, -0.5, 1}, {TRUE, 120, 0}, {FALSE, 120, 0}};
    // Traced: -0.5 is refused only with the option on, as it still satisfies <= 100; 0 and 1.2
    // pass; 120 is refused either way. A message box is scripted for 120 alone, so the negative
    // width is refused without one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.physical) + " " + std::to_string(c.width));
        testsupport::MessageBoxScript boxes;
        if (c.width > 100)
            boxes.Expect("A fixture is at most 100 wide", IDOK);
        CAppOptions::SetPhysical(c.physical);
        ApprovingDoc doc;
        // The document lives on the stack, so MFC must not delete it when it closes.
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnNewDocument());
        CRequest request(&doc);
        CDV value(DV_DOUBLE);
        value.SetNum(c.width);
        ASSERT_TRUE(request.SetNewValue(request.AppendChangeItem(Fixture(doc, 801)), width, &value));
        EXPECT_EQ(doc.Approve(request), c.approved);
        EXPECT_EQ(doc.m_pPSystem, nullptr);
    }
    CAppOptions::SetPhysical(TRUE);
    ApprovingDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnNewDocument());
    // A request without any change item is approved even with the placement rules switched on.
    CRequest empty(&doc);
    EXPECT_EQ(doc.Approve(empty), 1);
}

TEST_F(GlobalDocument, ViewsHearOfAnAppliedRequestWithTheHintOfThePhysicalOption)
{
    ApprovingDoc doc;
    // Besides the stack lifetime, this matters at the end of the test: MFC closes a document when
    // its last view is removed, unless automatic deletion is off.
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnNewDocument());
    CHintView view;
    doc.AddView(&view);
    CRequest request(&doc);
    for (BOOL physical : {TRUE, FALSE}) {
        CAppOptions::SetPhysical(physical);
        view.hints.clear();
        // The flag is cleared on each pass, so that the check after Notify proves this call set it
        // and not the pass before.
        doc.SetModifiedFlag(FALSE);
        doc.Notify(request);
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(view.hints.size(), 1u);
        // With the physical option on the views get hint 0, otherwise 256. The request itself
        // travels as the hint object in both cases.
        EXPECT_EQ(view.hints[0].first, physical ? 0 : 256);
        EXPECT_EQ(view.hints[0].second, &request);
    }
    doc.RemoveView(&view);
}

TEST_F(GlobalDocument, OnlyTheTopLevelOfEachHierarchyLoadsByItself)
{
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    HL_TYPE top = HL_NONE, bottom = HL_NONE;
    CString name;
    // The expected levels are asked of the location hierarchy rather than written as constants, so
    // the test follows a change of its levels.
    ASSERT_TRUE(CLocationHierarchy().GetTop(top, name));
    ASSERT_TRUE(CLocationHierarchy().GetBottom(bottom, name));
    EXPECT_EQ(pDoc->GetAutoLoadTop(HT_LOCATION), top);
    EXPECT_EQ(pDoc->GetAutoLoadBottom(HT_LOCATION), top) << "the top, not the level below";
    EXPECT_EQ(pDoc->GetHighestLevel(HT_LOCATION), top);
    EXPECT_EQ(pDoc->GetLowestLevel(HT_LOCATION), bottom);
    EXPECT_NE(pDoc->GetAutoLoadTop(HT_PRODUCT), HL_NONE);
    EXPECT_NE(pDoc->GetAutoLoadTop(HT_TIME), HL_NONE);
    // These two hierarchy types have no levels here, and all four questions must answer HL_NONE
    // for them.
    for (HIERARCHY_TYPE none : {HT_CLUSTER_PLAN, HT_OTHER}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(pDoc->GetAutoLoadTop(none), HL_NONE);
        EXPECT_EQ(pDoc->GetAutoLoadBottom(none), HL_NONE);
        EXPECT_EQ(pDoc->GetHighestLevel(none), HL_NONE);
        EXPECT_EQ(pDoc->GetLowestLevel(none), HL_NONE);
    }
}

TEST_F(GlobalDocument, LookupTextsAreReadOnceAndEmptyTablesReadAgain)
{
    auto* pDoc = dynamic_cast<CGlobalDoc*>(m_app->GetGlobalDocument());
    ASSERT_NE(pDoc, nullptr);
    const WORD layer = CFieldIdConv::AppField2MapField(79, HL_SECTION, ENTITY_LOCATION);
    const WORD fixtureType = CFieldIdConv::AppField2MapField(101, HL_SECTION, ENTITY_LOCATION);
    ASSERT_NE(layer, 0);
    ASSERT_NE(fixtureType, 0);

    EXPECT_EQ(testsupport::Str(pDoc->GetLookupReturnValue(layer, 1)), "Base");
    EXPECT_EQ(testsupport::Str(pDoc->GetLookupReturnValue(layer, 2)), "<NULL>");  // a null text is not kept
    EXPECT_EQ(testsupport::Str(pDoc->GetLookupReturnValue(layer, 9)), "<NULL>");
    // The row is changed behind the document's back, so the old text in the next check can only
    // come from the cache. The new name stays in the suite's database.
    s_database->Execute("UPDATE tsyapp.layer_lkup SET layer_name = 'Renamed' WHERE layer_id = 1");
    EXPECT_EQ(testsupport::Str(pDoc->GetLookupReturnValue(layer, 1)), "Base");  // from the cache
    pDoc->ClearLookupTableMaps();
    EXPECT_EQ(testsupport::Str(pDoc->GetLookupReturnValue(layer, 1)), "Renamed");

    // An empty table answers with an empty text, unlike a missing id in a filled table, which
    // gives "<NULL>" above. Since the empty result is not kept, the row inserted next is found
    // without clearing the maps.
    EXPECT_EQ(testsupport::Str(pDoc->GetLookupReturnValue(fixtureType, 5)), "");
    s_database->Execute("INSERT INTO tsydata.fixture_type_lkup (fixture_type_id, fixture_type_name) VALUES (5, 'Gondola')");
    EXPECT_EQ(testsupport::Str(pDoc->GetLookupReturnValue(fixtureType, 5)), "Gondola");
    EXPECT_EQ(testsupport::Str(pDoc->GetLookupReturnValue(65000, 1)), "");  // no such field
}

TEST(GlobalDocText, ReplaceCharWithTextReplacesTheFirstOccurrenceOnly)
{
    struct Case {
        const char* text;
        const char* replacement;
        const char* result;
    };
    // One call fills one mark, so a template with two needs a second call: the first case still
    // holds "b = ?". An empty replacement becomes the word NULL, which keeps the SQL complete.
    const Case cases[] = {{"a = ? AND b = ?", "7", "a = 7 AND b = ?"},
                          {"a = ?", "", "a = NULL"},
                          {"id = ?", "'x'", "id = 'x'"},
                          {"no mark", "7", "no mark"},
                          {"?", "1", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(testsupport::Str(CGlobalDoc::ReplaceCharWithText(c.text, '?', c.replacement)), c.result);
    }
}

TEST_F(GlobalDocument, ClosingWithPlanGridsOpenAsksAndClosesThemFirst)
{
    struct Case {
        const char* what;
        int answer;
        bool refuse;
        bool closed;
    };
    const Case cases[] = {{"No", IDNO, false, false}, {"Yes", IDYES, false, true}, {"Yes, a grid refuses", IDYES, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fetched anew on each pass, since the pass that answers Yes closes the document and the
        // pointer from that pass must not be used again.
        auto* pDoc = dynamic_cast<CGlobalDoc*>(m_app->GetGlobalDocument());
        ASSERT_NE(pDoc, nullptr);
        // The unrelated view sits between two plan grids to show that a Yes closes its frame too,
        // bringing the count from 3 to 0.
        CMDIFrameWnd* pMain = ShowMainFrame(
            *pDoc, {RUNTIME_CLASS(CFpTabGridView), RUNTIME_CLASS(COtherView), RUNTIME_CLASS(CFpTabGridView)});
        ASSERT_EQ(ChildFrames(pMain), 3);
        g_refuseClose = c.refuse;
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Closing this window will close all open windows.", c.answer);
            pDoc->Release();
        }
        testsupport::ProcessPendingEvents();
        // GetCurrentGlobalDoc gives null once the document is closed, whereas GetGlobalDocument
        // would supply one and hide the result.
        EXPECT_EQ(m_app->GetCurrentGlobalDoc() == nullptr, c.closed);
        EXPECT_EQ(ChildFrames(pMain), c.closed ? 0 : 3);
        g_refuseClose = false;
        pMain->DestroyWindow();
        // The frame object is gone after DestroyWindow, and TearDown would otherwise use the stale
        // pointer.
        m_app->m_pMainWnd = nullptr;
        testsupport::ProcessPendingEvents();
    }
}

TEST_F(GlobalDocument, ClosingWithoutPlanGridsAsksNothing)
{
    auto* pDoc = dynamic_cast<CGlobalDoc*>(m_app->GetGlobalDocument());
    ASSERT_NE(pDoc, nullptr);
    // The main window is visible as in the test above, so the missing question is due only to
    // there being no plan grid.
    CMDIFrameWnd* pMain = ShowMainFrame(*pDoc, {RUNTIME_CLASS(COtherView)});
    testsupport::MessageBoxScript boxes;
    pDoc->Release();
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(m_app->GetCurrentGlobalDoc(), nullptr);
    EXPECT_EQ(ChildFrames(pMain), 0);
}

TEST_F(GlobalDocument, ClosingBehindAHiddenMainWindowAsksNothing)
{
    auto* pDoc = dynamic_cast<CGlobalDoc*>(m_app->GetGlobalDocument());
    ASSERT_NE(pDoc, nullptr);
    CMDIFrameWnd* pMain = ShowMainFrame(*pDoc, {RUNTIME_CLASS(CFpTabGridView)});
    // A plan grid is open, which would bring up the question behind a visible window. Hidden, the
    // document closes at once and takes the grid's frame with it.
    pMain->ShowWindow(SW_HIDE);
    testsupport::MessageBoxScript boxes;
    pDoc->Release();
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(m_app->GetCurrentGlobalDoc(), nullptr);
    EXPECT_EQ(ChildFrames(pMain), 0);
}
