// A worksheet opened through the application's plan template: the document with its open
// mode, the plan frame linked to the layout view in mode 0, the frame shown only when the
// worksheet could be initialised (and destroyed with its document when it could not), and
// the framework's cannot-create message when the template cannot make the document or its
// frame.
#include "shell/MainFrame.h"
#include "shell/PlanMultiDocTemplate.h"
#include "shell/RivletApp.h"

#include "finplan/PlanContainer.h"
#include "finplan/PlanCursor.h"
#include "finplan/Subcube.h"
#include "finplan/WorkingPlanDef.h"

#include "Plane.h"
#include "PlanmodelModule.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "FPGridFrameWnd.h"
#include "FPTabgridView.h"
#include "Layout.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"

#include "helpers/ShellTestApp.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CPlanApp : public CRivletApp {
public:
    CPlanApp()
    {
        // A function-local static initialises the planning module once per process, although each
        // test makes a new application object. The module comes before the template that is
        // created next.
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreatePlanDocumentTemplate(101, RUNTIME_CLASS(CFPGridFrameWnd), RUNTIME_CLASS(CFPTabgridView));
    }
};

// Chain 1 over region 21, division 101; global plan 3 over the year 2009 and its worksheet 22.
const char* const kPlan =
    "INSERT INTO tsydata.lv1mast (lv1mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv2mast (lv2mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1mast_id) VALUES (1, 1);"
    "INSERT INTO tsydata.lv2loc (lv2loc_id, lv1loc_id, lv2mast_id) VALUES (21, 1, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (101, 'Food');"
    "INSERT INTO tsyapp.lv4time (lv4time_lkup_id, lv4time_id, time_name) VALUES (2008, 2008, 'Last'),"
    "  (2009, 2009, 'This');"
    "INSERT INTO tsydata.globalplan (globalplan_id, globalplan_name, from_loc_level, from_loc_id, to_loc_level,"
    "  from_merch_level, from_merch_id, to_merch_level, from_time_level, from_time_id, to_time_level, tolerance)"
    "  VALUES (3, 'Year', 1, 1, 2, 11, 101, 11, 50, 2009, 50, 10);"
    "INSERT INTO tsydata.workingplan (workplan_id, globalplan_id, workplan_name, workplan_status, from_loc_level,"
    "  from_loc_id, to_loc_level, from_merch_level, from_merch_id, to_merch_level, from_hist_level, from_hist_id,"
    "  plan_type) VALUES (22, 3, 'Region', 0, 2, 21, 2, 11, 101, 11, 50, 2008, 'Standard');";

// SetUp reaches the database and the login through virtual functions, so a derived fixture can run
// the same steps on other data.
class PlanOpening : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(kPlan);
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        testsupport::QtApp();
        // GetModuleHandle finds a module that is already loaded and takes no reference, so there
        // is nothing to free. The same handle is passed again when TearDown removes the resource
        // module.
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        testsupport::LogOnTo(Database(), Login());
        m_app = std::make_unique<CPlanApp>();
        testsupport::LoadMap(*m_app, m_map);
        // The frame is not deleted here: an MFC frame window deletes itself when its window is
        // destroyed, which TearDown brings about through m_pMainWnd.
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app->m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The main window is unset when SetUp stopped at a failed Create, because TearDown runs in
        // that case too.
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        // Pending events are handled while the application object still exists, and the logoff
        // waits until that object and the preferences are gone.
        testsupport::ProcessPendingEvents();
        m_app.reset();
        CPreference::Cleanup();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_strings, m_strings);
    }

    virtual testsupport::PgTestDatabase& Database() { return *s_database; }
    virtual const char* Login() const { return "oxel_planopening"; }

    std::vector<CFrameWnd*> Frames() const
    {
        std::vector<CFrameWnd*> frames;
        // Walks the child windows of the MDI client. A child that is not a frame enters the list
        // as null, so the size counts it as well.
        for (CWnd* p = CWnd::FromHandle(m_pMain->m_hWndMDIClient)->GetWindow(GW_CHILD); p; p = p->GetNextWindow())
            frames.push_back(dynamic_cast<CFrameWnd*>(p));
        return frames;
    }
    CWorkingPlanDef Worksheet() const
    {
        CGlbPlanCursor global;
        CGlobalPlanList globals;
        // These checks are EXPECT because a gtest ASSERT cannot be used in a function that returns
        // a value; a failed read still reaches the cleanup.
        EXPECT_EQ(global.ReadGlobalPlans(globals), 1);
        CWorkingPlanList plans;
        CWrkPlanCursor cursor;
        EXPECT_EQ(cursor.ReadWorkingPlans(plans, 3, *globals.GetHead(), 0), 1);
        global.cleanup(globals);
        // The definition is copied out before the list is cleaned up, and an empty list yields a
        // default one. The global plan list can go earlier, as its head is needed just for the
        // read above.
        CWorkingPlanDef plan = plans.IsEmpty() ? CWorkingPlanDef() : *plans.GetHead();
        cursor.cleanup(plans);
        return plan;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    HINSTANCE m_strings = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<CPlanApp> m_app;
    CMainFrame* m_pMain = nullptr;
};

TEST_F(PlanOpening, AnInitialisedWorksheetShowsItsFrameLinkedToTheLayoutView)
{
    CLayout layout;
    CPlanContainer* pPlan = m_app->OnPlanDocOpen(Worksheet(), &layout, MLP_GRIDVIEW_LINKED);
    ASSERT_NE(pPlan, nullptr);
    EXPECT_EQ(pPlan->GetGridViewType(), MLP_GRIDVIEW_LINKED);
    ASSERT_NE(pPlan->GetSubcube(), nullptr);
    // The worksheet covers one level in each direction: region to region, division to division and
    // year to year, so 1 * 1 * 1 = 1 fact.
    EXPECT_EQ(pPlan->GetSubcube()->GetFactPlane()->GetCount(), 1);
    EXPECT_EQ(pPlan->GetWorkngPlanDef()->m_nStatus, WorkPlanInWork);
    const std::vector<CFrameWnd*> frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    auto* pFrame = dynamic_cast<CFPGridFrameWnd*>(frames[0]);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    // The frame holds the address of the caller's view and no copy of it.
    EXPECT_EQ(pFrame->GetLayoutView(), &layout);
    EXPECT_EQ(pFrame->GetActiveDocument(), pPlan);
    testsupport::SaveScreenshot(*m_pMain, "plan-opened");
}

TEST_F(PlanOpening, OnlyALayoutViewIsHandedToTheFrameAndOnlyInTheLinkedMode)
{
    CLayout layout;
    CFPTabgridView grid;
    // The last case is the one that links. The others lack one condition each: a view of another
    // class, the standalone mode, or no view at all.
    const struct {
        const CView* view;
        MLP_GRIDVIEW_TYPE mode;
        bool linked;
    } cases[] = {
        {&grid, MLP_GRIDVIEW_LINKED, false},
        {&layout, MLP_GRIDVIEW_STANDALONE, false},
        {nullptr, MLP_GRIDVIEW_LINKED, false},
        {&layout, MLP_GRIDVIEW_LINKED, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + (c.view == &layout ? " layout" : c.view ? " grid" : " none"));
        CPlanContainer* pPlan = m_app->OnPlanDocOpen(Worksheet(), c.view, c.mode);
        ASSERT_NE(pPlan, nullptr);
        auto* pFrame = dynamic_cast<CFPGridFrameWnd*>(Frames().back());
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->GetActiveDocument(), pPlan);
        EXPECT_EQ(pFrame->GetLayoutView(), c.linked ? static_cast<CView*>(&layout) : nullptr);
        // An open plan grid would refuse the next case its plan, so the frame is destroyed and its
        // events handled within the pass. It also leaves Frames() with a single entry for the next
        // one.
        pFrame->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}

TEST_F(PlanOpening, AWorksheetThatCannotBeInitialisedLeavesNoFrame)
{
    // Renaming the table makes the initialisation fail, while the worksheet definition can still
    // be read, since Worksheet() runs after the rename.
    s_database->Execute("ALTER TABLE tsydata.mplan RENAME TO mplan_gone");
    CPlanContainer* pPlan = nullptr;
    CString cannotCreate;
    cannotCreate.LoadString(61700);
    BoxRecorder boxes;
    pPlan = m_app->OnPlanDocOpen(Worksheet(), nullptr, MLP_GRIDVIEW_STANDALONE);
    // The name is restored before the first check, because later tests use the same database.
    s_database->Execute("ALTER TABLE tsydata.mplan_gone RENAME TO mplan");
    EXPECT_EQ(pPlan, nullptr);
    testsupport::ProcessPendingEvents();
    // Other messages may appear here. The cannot-create text would mean that the template had
    // failed earlier, and the initialisation would not have been tested.
    for (const auto& box : boxes.boxes)
        EXPECT_NE(box.text, cannotCreate) << "the document and its frame were made";
    // A frame kept for it would count as an open plan grid and refuse every later plan.
    EXPECT_TRUE(Frames().empty());
    // The document has to be gone from the template's list too, not just its frame from the main
    // window.
    EXPECT_EQ(m_app->m_pPlanTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_FALSE(m_app->IsMLPGridOpened(MLP_GRIDVIEW_LINKED));
}

// A template that cannot make its document, or its frame: the framework's cannot-create
// message, no frame and no document left behind.
TEST_F(PlanOpening, ATemplateThatCannotMakeTheDocumentOrTheFrameSaysSo)
{
    CString cannotCreate;
    ASSERT_TRUE(cannotCreate.LoadString(61700));
    const struct {
        const char* what;
        CRuntimeClass* document;
        CRuntimeClass* frame;
    } cases[] = {
        {"no document", RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFPGridFrameWnd)},
        {"no frame", RUNTIME_CLASS(CPlanContainer), RUNTIME_CLASS(CView)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The template is built directly with the classes of the case, apart from the one the
        // application registered, and the recorder is new in each pass, so exactly one message
        // belongs to it.
        CPlanMultiDocTemplate plans(101, c.document, c.frame, RUNTIME_CLASS(CFPTabgridView));
        BoxRecorder boxes;
        EXPECT_EQ(plans.OpenPlanDocument(Worksheet(), nullptr, MLP_GRIDVIEW_STANDALONE), nullptr);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, cannotCreate);
        EXPECT_EQ(plans.GetFirstDocPosition(), nullptr);
        EXPECT_TRUE(Frames().empty());
    }
}

// The sample database's regional worksheet in work, opened as a planner opens it.
class SamplePlanOpening : public PlanOpening {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    testsupport::PgTestDatabase& Database() override { return *s_sample; }
    const char* Login() const override { return "oxel_sampleplan"; }
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

TEST_F(SamplePlanOpening, TheSouthRegionWorksheetOpensWithItsStoresCategoriesAndMonths)
{
    CGlbPlanCursor global;
    CGlobalPlanList globals;
    ASSERT_EQ(global.ReadGlobalPlans(globals), 1);
    CWorkingPlanList plans;
    CWrkPlanCursor cursor;
    ASSERT_EQ(cursor.ReadWorkingPlans(plans, 1, *globals.GetHead(), 0), 1);
    const CWorkingPlanDef* pSouth = nullptr;
    // The worksheet is picked by name, so the test does not depend on its position in the list.
    for (POSITION pos = plans.GetHeadPosition(); pos;) {
        const CWorkingPlanDef* p = plans.GetNext(pos);
        if (p->m_strName == "South Region")
            pSouth = p;
    }
    ASSERT_NE(pSouth, nullptr);
    // pSouth points into the list, so the definition is copied before cleanup and the copy is used
    // from here on.
    const CWorkingPlanDef south = *pSouth;
    cursor.cleanup(plans);
    global.cleanup(globals);
    EXPECT_EQ(south.m_nStatus, WorkPlanInWork);

    // The recorder starts before the opening, so if no document comes back, the first message it
    // caught goes into the failure text.
    BoxRecorder boxes;
    CPlanContainer* pPlan = m_app->OnPlanDocOpen(south, nullptr, MLP_GRIDVIEW_STANDALONE);
    ASSERT_NE(pPlan, nullptr) << (boxes.boxes.empty() ? "" : boxes.boxes.front().text.GetString());
    ASSERT_NE(pPlan->GetSubcube(), nullptr);
    // A worksheet in work opens from its stored rows: the region, its two districts and four
    // stores; the division, its group, two departments and two categories; the year, its two
    // seasons, four quarters and twelve months.
    EXPECT_EQ(pPlan->GetSubcube()->GetFactPlane()->GetCount(), 7 * 6 * 19);
    EXPECT_TRUE(boxes.boxes.empty());
    // Loading the stored rows does not count as an edit, so the document must not be marked as
    // changed.
    EXPECT_FALSE(pPlan->IsModified());
    const std::vector<CFrameWnd*> frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0]->IsWindowVisible());
    EXPECT_EQ(frames[0]->GetActiveDocument(), pPlan);
}

}  // namespace
