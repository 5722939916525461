// Closing a layout's frame on a real database under the offscreen platform: the layout view
// has its say before the frame goes. The layout frame hands its sizing and its closing to the
// views it carries that have their own: the store directory and the comparative analysis
// graph.
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "Layout.h"
#include "QAGraphView.h"
#include "StoreDirView.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

namespace {

// The profile section in which the bar state of the layout's frame is looked for after closing.
const char* const kBarSummary = "LayoutWindowToolbars-Summary";

// The database is built once for the suite from the schema template and gets one planogram, 9301.
// The application is opened and closed around each test.
class LayoutClosing : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute("INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
                            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, version_id, record_type) "
                            "VALUES (9301, 1, 'POG-A', 1, 'M')");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override { OpenApp(*s_database, "oxel_layoutclosing", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

// How often the views below were told their frame closes.
int g_directoryCloses = 0;
// Counted outside the views, because the framework creates them from their runtime class and the
// test has no way to hand them a counter.
int g_graphCloses = 0;

// Stands in for the directory view to count the calls, then lets the base class do its real
// closing.
class CClosingDirView : public CStoreDirView {
    DECLARE_DYNCREATE(CClosingDirView)
public:
    void OnClose() override
    {
        ++g_directoryCloses;
        CStoreDirView::OnClose();
    }
};
// Gives the class the CreateObject through which a frame makes a view from a CRuntimeClass.
IMPLEMENT_DYNCREATE(CClosingDirView, CStoreDirView)

class CClosingGraphView : public CQAGraphView {
    DECLARE_DYNCREATE(CClosingGraphView)
public:
    void OnClose() override
    {
        ++g_graphCloses;
        CQAGraphView::OnClose();
        // Checked after the base class has closed: the one drill plane the test saw while the
        // window was open must be gone.
        EXPECT_EQ(GetDrillPlaneArray()->GetSize(), 0) << "the closing graph keeps its stores";
    }
};
IMPLEMENT_DYNCREATE(CClosingGraphView, CQAGraphView)

}  // namespace

TEST_F(LayoutClosing, TheFrameHandsItsSizeAndItsCloseToTheDirectoryAndTheGraph)
{
    const struct {
        CRuntimeClass* view;
        UINT resource;
        int* closes;
    } cases[] = {
        {RUNTIME_CLASS(CClosingDirView), 8, &g_directoryCloses},
        {RUNTIME_CLASS(CClosingGraphView), 6, &g_graphCloses},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view->m_lpszClassName);
        // Not deleted here: a frame window deletes itself once its window is destroyed, which the
        // WM_CLOSE below brings about.
        auto* pFrame = new CMDILayoutWnd;
        // Comes before LoadFrame, which already creates the view named in the context.
        pFrame->InitDrillPlanes(nullptr, HL_MERCH1);
        CCreateContext context;
        context.m_pNewViewClass = c.view;
        ASSERT_TRUE(pFrame->LoadFrame(c.resource, WS_OVERLAPPEDWINDOW, m_pMain, &context));
        pFrame->InitialUpdateFrame(nullptr, TRUE);
        CView* pView = pFrame->GetActiveView();
        ASSERT_NE(pView, nullptr);
        CString title;
        pFrame->GetWindowText(title);
        EXPECT_EQ(testsupport::Str(title), c.resource == 8 ? "Store Directory" : "Comparative Analysis")
            << "the window says what it is";
        auto area = [&] {
            if (auto* pDirectory = dynamic_cast<CStoreDirView*>(pView))
                return pDirectory->GetListArea();
            return static_cast<CQAGraphView*>(pView)->GetGraphArea();
        };
        // Two sizes, so that an area which merely fitted at the start is not enough. It has to
        // follow the frame both times.
        for (const CSize size : {CSize(420, 300), CSize(610, 380)}) {
            pFrame->MoveWindow(0, 0, size.cx, size.cy);
            testsupport::ProcessPendingEvents();
            CRect client;
            pView->GetClientRect(&client);
            EXPECT_FALSE(client.IsRectEmpty());
            EXPECT_EQ(area(), client) << size.cx << " by " << size.cy;
        }
        if (auto* pGraph = dynamic_cast<CQAGraphView*>(pView)) {
            EXPECT_EQ(pGraph->GetDrillPlaneArray()->GetSize(), 1);
        }
        // The counters last for the whole run, so the call is measured as a difference.
        const int before = *c.closes;
        pFrame->SendMessage(WM_CLOSE);
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(*c.closes, before + 1);
        EXPECT_TRUE(Frames().empty());
    }
}

TEST_F(LayoutClosing, TheLayoutsFrameSavesItsBarStateAsItCloses)
{
    // Kept to be written back at the end. A value that was not there reads as -1, and writing -1
    // back reads the same.
    const int before = m_app->GetProfileInt(kBarSummary, "Bars", -1);
    // A marker no closing frame would write here: while it is still 99, nothing has been saved.
    m_app->WriteProfileInt(kBarSummary, "Bars", 99);
    CLayout* pLayout = m_app->LoadPlanogramAuto(9301, 0, TSWA_LAYOUT);
    ASSERT_NE(pLayout, nullptr);
    CFrameWnd* pFrame = pLayout->GetParentFrame();
    EXPECT_EQ(m_app->GetProfileInt(kBarSummary, "Bars", -1), 99) << "nothing is saved while the layout is open";
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(m_app->GetProfileInt(kBarSummary, "Bars", -1), 3) << "the tool bar, the palette and the status bar";
    m_app->WriteProfileInt(kBarSummary, "Bars", before);
}
