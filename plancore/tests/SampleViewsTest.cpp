// Every database and global view type opened on the sample data set, as a planner opens them
// from the main window: each on its template's resource, with its view class and the levels
// its frame hands over; the drill plane a frame makes for its opener; and the merchandise
// layout plan requests that go to the money-plan library's entry points.
#include "shell/DbMultiDocTemplate.h"
#include "DrillPlane.h"
#include "shell/GlobalMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/SPXMultiDocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "BPTLayout.h"
#include "FixtAssembLayout.h"
#include "LEGridView.h"
#include "Layout.h"

#include "HomePageView.h"
#include "QAGraphView.h"
#include "QEGridView.h"
#include "StoreDirView.h"
#include "TabgridView.h"

#include "autofront/AutomationViews.h"
#include "autofront/BPTView.h"
#include "dbviews/AssortmentGridViews.h"
#include "dbviews/DbCatGridView.h"
#include "dbviews/DbGridView.h"
#include "dbviews/NotificationGridView.h"
#include "dbviews/SLGridView.h"
#include "lifecycle/PogMaintenanceView.h"
#include "managers/MyGridCtrl.h"
#include "managers/POGView.h"
#include "managers/PogAssignView.h"

#include "SkuReviewGridView.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "finplan/PlanContainer.h"

#include "BoxRecorder.h"
#include "QtApp.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test logs on and opens its own application, but the tests of a suite share one sample
// database, so a change to its records would be seen by the tests that run later.
class SampleViews : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // SampleViewsOfAdmin inherits this pair but is a suite of its own to the test framework. The
    // static pointer is filled and released once for each suite, and never holds two databases at
    // a time.
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }

    // The planner of the sample data (user 2, group 2).
    void SetUp() override { OpenApp(*s_sample, "oxel_sampleviews", "PLANNER pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    // Gives null when no child window is open. The tests call it straight after opening something,
    // when the newest frame is the active one.
    CView* ActiveView() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? pChild->GetActiveView() : nullptr;
    }
    // Finds a location record by its id, written as text. The callers check for null before using
    // a cell the test depends on. The const is cast away because the calls that open views take a
    // plain pointer.
    CCubeCell* Cell(HL_TYPE level, const char* key) const
    {
        return const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(level, ENTITY_LOCATION, key, 1));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

// The administrator of the sample data (user 1, group 1), as scripts/run logs on.
class SampleViewsOfAdmin : public SampleViews {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_sampleadmin", "ADMIN pw 1 1 dsn u p"); }
};

}  // namespace

TEST_F(SampleViews, EachDatabaseViewTypeOpensOnItsResourceWithItsClassAndLevel)
{
    // Four of these types share resource 463 and two each share 102 and 470, so the resource alone
    // does not tell them apart; the view class and the level complete the check.
    struct Case {
        DBDOC_VIEW_TYPE type;
        UINT resource;
        CRuntimeClass* pViewClass;
        HL_TYPE level;  // of the frame, the level given being 0
    } cases[] = {
        {DBDOC_CATALOG, 101, RUNTIME_CLASS(CDbCatGridView), HL_PRODUCT},  // the list level
        {DBDOC_EDITOR, 102, RUNTIME_CLASS(CDbGridView), HL_PRODUCT},      // the edit level
        {DBDOC_MODEL_PRODUCTS, 102, RUNTIME_CLASS(CSLGridView), HL_PRODUCT},
        {DBDOC_POG_MANAGER, 463, RUNTIME_CLASS(CPOGView), HL_SECTION},
        {DBDOC_POG_ASSIGN, 463, RUNTIME_CLASS(CPogAssignView), HL_SECTION},
        {DBDOC_ITEM_ANALYSIS, 469, RUNTIME_CLASS(CSkuReviewGridView), HL_NONE},  // the argument
        {DBDOC_SUB_ASSORTMENT, 470, RUNTIME_CLASS(CSubAssortmentGridView), HL_PRODUCT},
        {DBDOC_BPT_MANAGER, 463, RUNTIME_CLASS(CBPTView), HL_SECTION},
        {DBDOC_FIXT_ASSEMB, 463, RUNTIME_CLASS(CFixtAssembView), HL_SECTION},
        {DBDOC_BPT_ASSORTMENT, 470, RUNTIME_CLASS(CBptAssortmentGridView), HL_PRODUCT},
        {DBDOC_AUTO_OUTCOME, 471, RUNTIME_CLASS(CAutoOutcomeView), HL_STORE},
        {DBDOC_AUTO_MODELING, 473, RUNTIME_CLASS(CAutoModelingView), HL_STORE},
        {DBDOC_LAYOUT_RESULTS, 472, RUNTIME_CLASS(CLayoutResultsView), HL_STORE},
        {DBDOC_POG_MAINTENANCE, 474, RUNTIME_CLASS(CPogMaintenanceView), HL_SECTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pViewClass->m_lpszClassName);
        // No level is given, so each type has to come up with its own. The frames stay open
        // through the loop, which the count at the end relies on: 14 cases, 14 frames.
        ASSERT_TRUE(OpenListSilently(c.type, HL_NONE));
        // One template serves all these types and carries the resource of the last opening, so
        // this must be read before the next case opens.
        EXPECT_EQ(m_app->m_pDbTemplate->m_nIDResource, c.resource);
        CView* pView = ActiveView();
        ASSERT_NE(pView, nullptr);
        // Comparing runtime classes demands the exact class; a cast would also accept a class
        // derived from it.
        EXPECT_EQ(pView->GetRuntimeClass(), c.pViewClass);
        auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pView->GetParentFrame());
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->m_nLevel, c.level);
    }
    // The clustering and assortment types open the assortment library's own templates: its
    // tests show them (assortplan/tests/AssortmentViewTypesTest.cpp).
    EXPECT_EQ(Frames().size(), std::size(cases));
}

TEST_F(SampleViews, EachGlobalViewTypeOpensOnItsResourceWithItsClassAndLevels)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    CCubeCell* pFirstStore = Cell(HL_STORE, "1");
    CCubeCell* pSecondStore = Cell(HL_STORE, "2");
    ASSERT_NE(pSection, nullptr);
    ASSERT_NE(pFirstStore, nullptr);
    ASSERT_NE(pSecondStore, nullptr);
    // The graph, the QE grid and the tab grid are given stores and still expect HL_MERCH1 for both
    // levels, so the level follows from the view type and not from the cells handed over.
    struct Case {
        TSWA_VIEW_TYPE type;
        std::vector<CCubeCell*> cells;
        UINT resource;
        CRuntimeClass* pViewClass;
        HL_TYPE rootLevel, level;  // HL_NONE: not checked
    } cases[] = {
        {TSWA_LAYOUT, {pSection}, 3, RUNTIME_CLASS(CLayout), HL_SECTION, HL_FIXTURE},
        {TSWA_LAYOUT_GRID, {pSection}, 4, RUNTIME_CLASS(CLEGridView), HL_SECTION, HL_FIXTURE},
        {TSWA_QA_GRAPH, {pFirstStore, pSecondStore}, 6, RUNTIME_CLASS(CQAGraphView), HL_MERCH1, HL_MERCH1},
        {TSWA_QE_GRID, {pFirstStore, pSecondStore}, 7, RUNTIME_CLASS(CQEGridView), HL_MERCH1, HL_MERCH1},
        {TSWA_STORE_DIRECTORY, {}, 8, RUNTIME_CLASS(CStoreDirView), HL_NONE, HL_NONE},
        {TSWA_TAB_GRID, {pFirstStore}, 107, RUNTIME_CLASS(CTabgridView), HL_MERCH1, HL_MERCH1},
        {TSWA_HOME_PAGE, {}, 11, RUNTIME_CLASS(CHomePageView), HL_NONE, HL_NONE},
        {TSWA_NOTIFICATION, {}, 12, RUNTIME_CLASS(CNotificationGridView), HL_NONE, HL_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pViewClass->m_lpszClassName);
        // The list holds plain pointers and does not delete the cells when it goes out of scope at
        // the end of the round.
        CObList cells;
        for (CCubeCell* pCell : c.cells)
            cells.AddTail(pCell);
        // The layout editor on the live section chooses its planogram silently.
        const auto wasSilent = m_app->m_bSilentMode;
        if (c.type == TSWA_LAYOUT_GRID)
            m_app->m_bSilentMode = 1;
        // Only the layout and the layout grid get the section as their last argument. The
        // comparison leans on the order of the enumeration: a type numbered after TSWA_LAYOUT_GRID
        // gets null.
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, c.type, 0, 0, c.type <= TSWA_LAYOUT_GRID ? pSection : nullptr);
        // Put back before the checks, because a failing ASSERT returns from the test at once and
        // would leave the silent mode changed.
        m_app->m_bSilentMode = wasSilent;
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, c.resource);
        ASSERT_NE(pFrame->GetActiveView(), nullptr);
        EXPECT_EQ(pFrame->GetActiveView()->GetRuntimeClass(), c.pViewClass);
        auto* pLayoutFrame = dynamic_cast<CMDILayoutWnd*>(pFrame);
        ASSERT_NE(pLayoutFrame, nullptr);
        if (c.level != HL_NONE) {
            EXPECT_EQ(pLayoutFrame->m_nRootLevel, c.rootLevel);
            EXPECT_EQ(pLayoutFrame->m_nLevel, c.level);
        }
    }
    // The BPT and fixture assembly planograms of the library open in their own layouts.
    for (auto [id, pClass] : {std::pair<long, CRuntimeClass*>{92001, RUNTIME_CLASS(CBPTLayout)},
                              std::pair<long, CRuntimeClass*>{91001, RUNTIME_CLASS(CFixtAssembLayout)}}) {
        SCOPED_TRACE(pClass->m_lpszClassName);
        // Both kinds open on resource 3, the same as the ordinary layout, so it is the view class
        // that shows which layout was chosen. The fixture assembly planogram comes last in the
        // list because the check after the loop expects its class to be the one showing.
        m_app->LoadPlanogram(id, 1, pClass == RUNTIME_CLASS(CBPTLayout) ? TSWA_BPT_LAYOUT : TSWA_FIXT_ASSEMB_LAYOUT);
        EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 3u);
        ASSERT_NE(ActiveView(), nullptr);
        EXPECT_EQ(ActiveView()->GetRuntimeClass(), pClass);
    }
    // Type 10 opens one more view of the class the template shows, without asking.
    const size_t frames = Frames().size();
    // The section is passed again, yet the new view is a CFixtAssembLayout: this type takes the
    // class from what the template showed last and not from the cell. Changing the order of the
    // loop above would change the class expected here.
    CObList section;
    section.AddTail(pSection);
    ASSERT_NE(m_app->OnGlobalViewOpen(&section, TSWA_ALWAYS_NEW, 0, 0, pSection), nullptr);
    EXPECT_EQ(Frames().size(), frames + 1);
    EXPECT_EQ(ActiveView()->GetRuntimeClass(), RUNTIME_CLASS(CFixtAssembLayout));
}

TEST_F(SampleViewsOfAdmin, TheCatalogueAndEditorOfEveryLevelShowTheSampleColumnsAndRecords)
{
    // Levels 11 and 14 have no catalogue, so only their editors are opened. That makes 10
    // catalogues and 12 editors in all.
    struct Case {
        int level;
        const char* firstTitle;
        int catalogueRows, editorRows;  // catalogue 0: not offered; -1: not counted
    } cases[] = {
        {1, "Chain Id", 1, 1},         {2, "Region Id", 3, 3},       {3, "District Id", 4, 4},
        {4, "Store Id", 9, 9},         {5, "Department Id", 17, 17},
        // Both leave out the planogram library's aisle (the editor's aisle ids are at least 0);
        // the catalogue also the sections that are not live.
        {6, "Aisle Id", 33, 33},       {7, "Section Id", 73, 84},    {8, "Fixture Id", 3, 3},
        {9, "Sub-Fixture Id", 4, 4},
        // Each product once, with its merchandise row.
        {10, "Product Id", 27, 27},    {11, "Member Id", 0, 3},      {14, "Member Id", 0, 6},
    };
    for (const Case& c : cases) {
        for (bool catalogue : {true, false}) {
            if (catalogue && c.catalogueRows == 0)
                continue;
            SCOPED_TRACE(std::string(catalogue ? "catalogue" : "editor") + " level " + std::to_string(c.level));
            // The command ids run on from the first one in the order of the levels, starting at 1.
            // Level 10 in the editor is therefore kDbEditFirst + 9.
            SendCommandSilently((catalogue ? CMainFrame::kDbListFirst : CMainFrame::kDbEditFirst) +
                                static_cast<UINT>(c.level) - 1);
            // The cast to CDbGridView succeeds for the editor and the catalogue alike, as the
            // catalogue's class derives from it. The second cast below is what tells which of the
            // two came up.
            auto* pGrid = dynamic_cast<CDbGridView*>(ActiveView());
            ASSERT_NE(pGrid, nullptr);
            EXPECT_EQ(dynamic_cast<CDbCatGridView*>(pGrid) != nullptr, catalogue);
            EXPECT_EQ(pGrid->m_nLevel, static_cast<HL_TYPE>(c.level));
            EXPECT_GE(pGrid->GetColCount(), 4u);
            // Row 0 holds the column titles and the records start at row 1.
            EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 1)), c.firstTitle);
            // For level 7 this gives 73 records and so 74 rows in the catalogue, but 84 rows in
            // the editor, which has no totals line.
            const int rows = catalogue ? c.catalogueRows : c.editorRows;
            if (rows > 0) {
                // The catalogue's totals line under its records.
                EXPECT_EQ(pGrid->GetRowCount(), static_cast<ROWCOL>(rows + (catalogue ? 1 : 0)));
            }
            ASSERT_GE(pGrid->GetRowCount(), 1u);
            EXPECT_FALSE(std::string(pGrid->GetValueRowCol(1, 1)).empty());
            if (c.level == 10) {
                EXPECT_EQ(std::string(pGrid->GetValueRowCol(1, 4)), "Corn Flakes 500g");
            }
            // The frame is closed in every round, so the next command cannot be answered by a grid
            // that is already open. Pumping the events lets what the closing posted be finished
            // first.
            pGrid->GetParentFrame()->DestroyWindow();
            testsupport::ProcessPendingEvents();
        }
    }
}

TEST_F(SampleViewsOfAdmin, TheMainFrameShowsTheCatalogueOfTheStores)
{
    m_pMain->SendMessage(WM_COMMAND, 33142);  // the home page, and the placement once
    // HL_STORE is level 4, so this is the fourth command of the catalogue's range.
    SendCommandSilently(CMainFrame::kDbListFirst + HL_STORE - 1);
    auto* pCatalogue = dynamic_cast<CDbCatGridView*>(ActiveView());
    ASSERT_NE(pCatalogue, nullptr);
    EXPECT_EQ(std::string(pCatalogue->GetValueRowCol(0, 3)), "Store");
    EXPECT_EQ(std::string(pCatalogue->GetValueRowCol(1, 3)), "Ashby Store");
    m_pMain->MDIMaximize(pCatalogue->GetParentFrame());
    // Toolbar and menu states are normally refreshed when the message loop falls idle. No idle
    // pass is awaited here, so the update is sent by hand for the picture to show the current
    // states.
    m_pMain->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);  // what the idle pass does
    testsupport::SaveScreenshot(*m_pMain, "main-frame-with-store-catalogue");
}

TEST_F(SampleViews, TheMainFrameShowsTheEditorOfAStoresSections)
{
    m_pMain->SendMessage(WM_COMMAND, 33142);  // the home page, and the placement once
    // This call opens the document directly and not through the fixture's silent helpers, so the
    // mode is switched on around it by hand.
    m_app->m_bSilentMode = 1;
    // The store is the opener and the level is given, so the editor shows sections. Without a
    // level it would come up on products, as the first test of this suite shows.
    ASSERT_NE(m_app->OnDbDocOpen(Cell(HL_STORE, "1"), DBDOC_EDITOR, HL_SECTION, 0, nullptr), nullptr);
    m_app->m_bSilentMode = 0;
    auto* pEditor = dynamic_cast<CDbGridView*>(ActiveView());
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->m_nLevel, HL_SECTION);
    EXPECT_EQ(std::string(pEditor->GetValueRowCol(0, 3)), "Section");
    EXPECT_GT(pEditor->GetRowCount(), 0u);
    m_pMain->MDIMaximize(pEditor->GetParentFrame());
    m_pMain->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);  // what the idle pass does
    testsupport::SaveScreenshot(*m_pMain, "main-frame-with-section-editor");
}

TEST_F(SampleViews, ThePlanogramAndAssignmentManagersShowTheSampleColumnsAndRecords)
{
    // Column 1 is "Code" in both lists and both start with the same planogram, so the second title
    // and the number of records are what tell them apart.
    struct Case {
        DBDOC_VIEW_TYPE type;
        const char* secondTitle;
        const char* firstCode;
        ROWCOL records;
    } cases[] = {{DBDOC_POG_MANAGER, "Name", "POG-CER-4", 6}, {DBDOC_POG_ASSIGN, "Planogram", "POG-CER-4", 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondTitle);
        ASSERT_TRUE(OpenListSilently(c.type));
        // Both managers share this base class and keep their grid as a member, unlike the
        // catalogue and editor views, which are grids themselves.
        auto* pList = dynamic_cast<CPogBaseView*>(ActiveView());
        ASSERT_NE(pList, nullptr);
        ASSERT_NE(pList->m_pGrid, nullptr);
        EXPECT_GE(pList->m_pGrid->GetColCount(), 5u);
        EXPECT_EQ(std::string(pList->m_pGrid->GetValueRowCol(0, 1)), "Code");
        EXPECT_EQ(std::string(pList->m_pGrid->GetValueRowCol(0, 2)), c.secondTitle);
        EXPECT_EQ(std::string(pList->m_pGrid->GetValueRowCol(1, 1)), c.firstCode);
        // One row is added for the totals: 6 planograms make 7 rows and 65 assignments make 66.
        EXPECT_EQ(pList->m_pGrid->GetRowCount(), c.records + 1) << "the records and their totals line";
    }
}

TEST_F(SampleViews, AFrameOwnsTheDrillPlaneItMakesForItsOpenerAndFreesItAsItGoes)
{
    CCubeCell* pStore = Cell(HL_STORE, "1");
    ASSERT_NE(pStore, nullptr);
    m_app->m_bSilentMode = 1;
    // Opening the sections from a store makes the frame record where it was opened from, as a
    // single drill plane with the store's cell and the level shown.
    ASSERT_NE(m_app->OnDbDocOpen(pStore, DBDOC_CATALOG, HL_SECTION, 0, nullptr), nullptr);
    m_app->m_bSilentMode = 0;
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(ActiveView()->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->m_pDrillPlanes, nullptr);
    ASSERT_EQ(pFrame->m_pDrillPlanes->GetSize(), 1);
    EXPECT_EQ(pFrame->m_pDrillPlanes->GetAt(0)->m_pCell, pStore);
    EXPECT_EQ(pFrame->m_pDrillPlanes->GetAt(0)->m_Level, HL_SECTION);
    // A second one replaces the first, which goes (the sanitizer build's leak check sees it).
    pFrame->InitDrillPlanes(pStore, HL_FIXTURE);
    // The size stays at 1, so the call replaces the plane and does not append to the list.
    ASSERT_EQ(pFrame->m_pDrillPlanes->GetSize(), 1);
    EXPECT_EQ(pFrame->m_pDrillPlanes->GetAt(0)->m_Level, HL_FIXTURE);
    // An MFC frame deletes itself once its window is destroyed, and its drill plane has to go with
    // it. pFrame must not be used after this line.
    pFrame->DestroyWindow();
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(Frames().empty());
}

TEST_F(SampleViews, MerchandiseLayoutPlansGoToTheMoneyPlanLibrarysEntryPoints)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    // The planogram is opened first because the second request below needs a layout to work on.
    CLayout* pLayout = m_app->LoadPlanogramAuto(1011, 1, TSWA_LAYOUT);
    ASSERT_NE(pLayout, nullptr);
    // The library's entries answer for a store no merchandise layout worksheet covers.
    {
        BoxRecorder boxes;
        // The two requests take different entry points, one with a layout and one without. Store 2
        // is not covered by a worksheet, so the same message from both shows that each call
        // reached the library and came back.
        m_app->CreateMerLayoutPlan(Cell(HL_STORE, "2"));
        m_app->CreateMLPLayoutPlan(Cell(HL_STORE, "2"), 0, pLayout);
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[0].text, "No merchandise layout plan covers this store.");
        EXPECT_EQ(boxes.boxes[1].text, "No merchandise layout plan covers this store.");
    }
    // The module can still be found after both calls have returned, so later requests find it in
    // place.
    EXPECT_NE(GetModuleHandle("moneyplan.dll"), nullptr) << "the library stays loaded";

    // Its tab grid views: any one for type 0, one in its normal state for the others.
    EXPECT_FALSE(m_app->IsMLPGridOpened(MLP_GRIDVIEW_LINKED));
    CObList store;
    store.AddTail(Cell(HL_STORE, "1"));
    CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&store, TSWA_TAB_GRID, 0, 0, nullptr);
    ASSERT_NE(pFrame, nullptr);
    auto* pGrid = dynamic_cast<CTabgridView*>(pFrame->GetActiveView());
    ASSERT_NE(pGrid, nullptr);
    // The application finds the view by its type alone, with no document or cell given.
    EXPECT_EQ(m_app->GetView(VIEWTYPE_TAB_GRID, nullptr), pGrid);
    EXPECT_TRUE(m_app->IsMLPGridOpened(MLP_GRIDVIEW_LINKED));
    EXPECT_TRUE(m_app->IsMLPGridOpened(MLP_GRIDVIEW_STANDALONE));
    // The grid opened in its normal state and so counted for both types. With the state at 1 the
    // linked question still accepts it, while the standalone one no longer does.
    pGrid->m_nPlanState = 1;
    EXPECT_TRUE(m_app->IsMLPGridOpened(MLP_GRIDVIEW_LINKED));
    EXPECT_FALSE(m_app->IsMLPGridOpened(MLP_GRIDVIEW_STANDALONE));
}
