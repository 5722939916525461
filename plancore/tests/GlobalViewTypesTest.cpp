// The views by type on a real database under the offscreen platform: of the global document
// the BPT and fixture-assembly layouts of a planogram, the home page and the notification log
// (its rows read back from the database); of the database template the editors, managers and
// result views; each with its resource, class and levels, and the list views' closing.
#include "DrillPlane.h"
#include "shell/GlobalMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "BPTLayout.h"
#include "FixtAssembLayout.h"
#include "Layout.h"

#include "HomePageView.h"
#include "MFGridView.h"
#include "QAGraphView.h"
#include "QEGridView.h"
#include "TabgridView.h"

#include "autofront/AutomationViews.h"
#include "autofront/BPTView.h"
#include "dbviews/AssortmentGridViews.h"
#include "dbviews/DatabaseDoc.h"
#include "dbviews/NotificationGridView.h"
#include "dbviews/SLGridView.h"
#include "lifecycle/PogMaintenanceView.h"
#include "managers/FormatGridDlg.h"
#include "managers/POGView.h"
#include "managers/PogAssignView.h"
#include "reportpages/MultiPaneView.h"
#include "shell/DbMultiDocTemplate.h"

#include "SkuReviewGridView.h"

#include "CubeCell.h"
#include "CubeDoc.h"

#include "GXStyle.h"

#include "EntityBits.h"

#include "TsyViewGrid.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "afxwin.h"
#include "window/CmdUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The scripted message boxes below wait for this question. A Yes brings the open view back and a
// No opens another, so tests tell the two apart by counting views afterwards.
const char* const kSameView = "There is already an open view for that selection.";

// The database is created once for the whole suite while the application is opened and closed
// around each test. Rows a test writes therefore stay for the tests after it, and a test that
// changes the tables has to put them back.
class GlobalViewTypes : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // The main window at the size, no child window maximized (a maximized one would make the
    // next one maximized too); its MDI client and the client's room.
    CWnd* SizeMainWindow(int width, int height, CRect& room)
    {
        m_pMain->MoveWindow(0, 0, width, height);
        for (CFrameWnd* pOpen : Frames())
            if (pOpen && pOpen->IsZoomed())
                m_pMain->MDIRestore(pOpen);
        // The resize and the restores are processed before measuring, so the client rectangle is
        // that of the main window at its new size.
        testsupport::ProcessPendingEvents();
        CWnd* pClient = CWnd::FromHandle(m_pMain->m_hWndMDIClient);
        pClient->GetClientRect(&room);
        return pClient;
    }
    // Runs once before the first test. The ids inserted here are the ones the tests below name, so
    // changing a row means changing the expectations that rest on it.
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // BPT 9201 has no bpt_mast row while 9202 has one with active_status 0, which gives both
        // outcomes of the active check. Of the four notifications, jobs 61 and 62 belong to user
        // 1042, job 63 to user 1043, and job 64 names request 599, which has no request row. Only
        // the first two can appear in the log of user 1042.
        s_database->Execute(
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type) "
            "VALUES (9201, 1, 'BPT-A', 'Cereal BPT', 1, 'T'), (9202, 1, 'BPT-B', 'Tea BPT', 1, 'T'),"
            " (9203, 1, 'FA-1', 'Gondola', 1, 'F');"
            "INSERT INTO tsydata.lv4loc (lv4loc_id) VALUES (4901), (4902);"
            "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id, active_status) VALUES (9202, 5, 0);"
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (42, 'Planners'), (43, 'Buyers');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, fname, lname, tsy_group_id) VALUES "
            "(1042, 'PLANNER42', 'Ann', 'Lee', 42), (1043, 'BUYER43', 'Bob', 'Roe', 43);"
            "INSERT INTO tsyapp.req_status_lkup (req_status_id, name) VALUES (1, 'Done'), (2, 'Failed');"
            "INSERT INTO tsyapp.req_code_lkup (req_code_id, name) VALUES (7, 'Auto Planogram');"
            "INSERT INTO tsydata.request (request_id, job_id, bigchar_parm9) VALUES (501, 61, 'REF-1'), "
            "(502, 62, 'REF-2'), (503, 63, 'REF-3');"
            "INSERT INTO tsydata.notify_log (job_id, request_id, notify_date, description, tsy_user_id, tsy_group_id, "
            "status, code) VALUES "
            "(61, 501, '2026-03-02 09:00:00', 'Morning run', 1042, 42, 1, 7),"
            "(62, 502, '2026-03-02 10:00:00', 'Late run', 1042, 42, 2, 7),"
            "(63, 503, '2026-03-02 11:00:00', 'Not mine', 1043, 43, 1, 7),"
            "(64, 599, '2026-03-02 12:00:00', 'No request row', 1042, 42, 1, 7)");
    }
    // The static pointer would otherwise hold the database until the process ends. By now TearDown
    // has closed the application of the last test, so nothing opened by the fixture still uses it.
    static void TearDownTestSuite() { s_database.reset(); }

    // The 1042 and 42 in the argument string match the seeded user Ann Lee and the group Planners.
    // The notification tests depend on this match, since the log is filtered to the user who is
    // signed in.
    void SetUp() override { OpenApp(*s_database, "oxel_globalviewtypes", "planner pw 1042 42 dsn u p"); }
    void TearDown() override { CloseApp(); }

    // Gives null when no child window is open, so callers assert the result before using it.
    CView* ActiveView() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? pChild->GetActiveView() : nullptr;
    }
    // Copies into a std::string so that the test macros compare the characters and print them on
    // failure.
    static std::string Text(const CString& text) { return std::string(static_cast<LPCTSTR>(text)); }

    // Static because the suite's setup and teardown are static and share it with every test of the
    // fixture.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

// Covers both BPTs of the seed data, then asks for the first one again while the second is in
// front.
TEST_F(GlobalViewTypes, ABptOpensInItsOwnLayoutViewWhichReadsItsActiveStatus)
{
    CLayout* pLayout = m_app->LoadPlanogramAuto(9201, 0, TSWA_BPT_LAYOUT);
    ASSERT_NE(pLayout, nullptr);
    // LoadPlanogramAuto returns the base type, so the cast is what proves that the BPT class was
    // created and not a plain layout.
    auto* pBpt = dynamic_cast<CBPTLayout*>(pLayout);
    ASSERT_NE(pBpt, nullptr);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 3u);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_pNewViewClass, RUNTIME_CLASS(CBPTLayout));
    EXPECT_EQ(pBpt->m_bBPTLayout, 1);
    EXPECT_EQ(pBpt->m_bSinglePlanogram, 1);
    EXPECT_EQ(pBpt->m_bBPTActive, 1) << "a BPT without its master row counts as active";
    ASSERT_NE(pBpt->GetRootCell(), nullptr);
    EXPECT_EQ(pBpt->GetRootCell()->GetHierarchyLevel(), HL_SECTION);
    EXPECT_EQ(pBpt->GetCurrentLevel(), HL_PRODUCT) << "a planogram shows its products";
    EXPECT_EQ(pBpt->m_pPlanogramCell, pBpt->GetRootCell());

    // This is the counterpart of 9201: the seeded master row carries active_status 0, so the flag
    // has to come from the database and not from a default.
    auto* pInactive = dynamic_cast<CBPTLayout*>(m_app->LoadPlanogramAuto(9202, 0, TSWA_BPT_LAYOUT));
    ASSERT_NE(pInactive, nullptr);
    EXPECT_EQ(pInactive->m_bBPTActive, 0) << "its master row says inactive";
    {
        // The same BPT again: the open view is offered.
        testsupport::MessageBoxScript boxes;
        // The scope of the script covers just this one load. Loading 9201 must ask once, and the
        // Yes must lead back to the view opened first.
        boxes.Expect(kSameView, IDYES);
        m_app->LoadPlanogram(9201, 0, TSWA_BPT_LAYOUT);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    testsupport::ProcessPendingEvents();
    // Three loads leave two views, because the third one was answered with Yes. The first view is
    // active again although 9202 was opened after it.
    EXPECT_EQ(ViewsOf<CBPTLayout>().size(), 2u);
    EXPECT_EQ(ActiveView(), pBpt);
}

// Opens section 9203 first as a fixture assembly and then as a plain layout, to show in which
// direction an open view counts as a match.
TEST_F(GlobalViewTypes, AFixtureAssemblyOpensInItsOwnLayoutViewAndAPlainLayoutIsAnotherView)
{
    auto* pAssembly = dynamic_cast<CFixtAssembLayout*>(m_app->LoadPlanogramAuto(9203, 1, TSWA_FIXT_ASSEMB_LAYOUT));
    ASSERT_NE(pAssembly, nullptr);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 3u);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_pNewViewClass, RUNTIME_CLASS(CFixtAssembLayout));
    EXPECT_EQ(pAssembly->m_bFixtureAssembly, 1);
    EXPECT_EQ(pAssembly->m_bBPTLayout, 0);
    EXPECT_EQ(pAssembly->m_bReadOnlyPlanogram, 1);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pAssembly->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    // The frame's root and its shown level differ here: the section is the root while the fixtures
    // are what is displayed.
    EXPECT_EQ(pFrame->m_nRootLevel, HL_SECTION);
    EXPECT_EQ(pFrame->m_nLevel, HL_FIXTURE);
    EXPECT_EQ(pFrame->m_pMainLayout, pAssembly);
    {
        // A plain layout of the section is a layout view too: it is offered; No opens one.
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kSameView, IDNO);
        m_app->LoadPlanogram(9203, 0, TSWA_LAYOUT);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    // The count of layouts includes the assembly view, because ViewsOf also finds derived classes.
    // One assembly and one plain layout make 2, while the count of assemblies stays at 1.
    ASSERT_EQ(ViewsOf<CLayout>().size(), 2u);
    EXPECT_EQ(ViewsOf<CFixtAssembLayout>().size(), 1u);
    // The template remembers the class of the view it made last, so after the plain layout it no
    // longer names the assembly class.
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_pNewViewClass, RUNTIME_CLASS(CLayout));
    {
        // A plain layout is no fixture assembly: nothing to offer.
        testsupport::MessageBoxScript none;
        m_app->LoadPlanogram(9201, 0, TSWA_FIXT_ASSEMB_LAYOUT);
        EXPECT_TRUE(none.Seen().empty());
    }
    // The load raised the assembly count from 1 to 2 without a question.
    EXPECT_EQ(ViewsOf<CFixtAssembLayout>().size(), 2u);
}

TEST_F(GlobalViewTypes, TheHomePageAndTheNotificationLogOpenOnceUnlessAnotherIsAskedFor)
{
    // The views are opened through the main window's commands here, so the command routing is
    // tested along with the opening. 33142 opens the home page and 33149 the notification log.
    m_pMain->SendMessage(WM_COMMAND, 33142);
    ASSERT_EQ(ViewsOf<CHomePageView>().size(), 1u);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 11u);
    EXPECT_TRUE(m_pMain->m_bMetricsRestored);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kSameView, IDYES);
        m_pMain->SendMessage(WM_COMMAND, 33142);
    }
    // Yes reactivates the open page, so the count stays at 1. The log below gets No and goes to 2.
    EXPECT_EQ(ViewsOf<CHomePageView>().size(), 1u);

    m_pMain->SendMessage(WM_COMMAND, 33149);
    ASSERT_EQ(ViewsOf<CNotificationGridView>().size(), 1u);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 12u);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_pNewViewClass, RUNTIME_CLASS(CNotificationGridView));
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kSameView, IDNO);
        m_pMain->SendMessage(WM_COMMAND, 33149);
    }
    EXPECT_EQ(ViewsOf<CNotificationGridView>().size(), 2u);
    {
        // Silent mode opens another without asking.
        m_app->m_bSilentMode = 1;
        testsupport::MessageBoxScript none;
        m_pMain->SendMessage(WM_COMMAND, 33142);
        EXPECT_TRUE(none.Seen().empty());
        m_app->m_bSilentMode = 0;
    }
    // The two earlier requests left one home page, so the silent one makes 2.
    EXPECT_EQ(ViewsOf<CHomePageView>().size(), 2u);
}

TEST_F(GlobalViewTypes, TheNotificationLogListsTheUsersNotificationsNewestFirstAndRedrawReadsItAgain)
{
    m_pMain->SendMessage(WM_COMMAND, 33149);
    auto views = ViewsOf<CNotificationGridView>();
    ASSERT_EQ(views.size(), 1u);
    CNotificationGridView* pLog = views[0];
    // The log reads through the global document's own connection, not one it opened for itself.
    EXPECT_EQ(pLog->m_pLogDb, m_app->GetGlobalDocument()->GetDb());
    ASSERT_EQ(pLog->GetColCount(), 9u);
    const char* const captions[] = {"Job ID",      "Request ID", "User ID", "Group ID",   "Reference No",
                                    "Notify Date", "Status",     "Code",    "Description"};
    // Row 0 holds the headings and columns count from 1, while the array counts from 0. Column 9
    // is therefore compared with captions[8], "Description".
    for (ROWCOL col = 1; col <= 9; ++col)
        EXPECT_EQ(Text(pLog->GetValueRowCol(0, col)), captions[col - 1]) << "column " << col;
    // The other user's entry and the one without its request are not listed.
    ASSERT_EQ(pLog->GetRowCount(), 2u);
    // Job 62 comes first because its 10:00 is later than the 09:00 of job 61. The ids are shown as
    // looked-up names: user 1042 as "Ann Lee", group 42 as "Planners", status 2 as "Failed" and
    // code 7 as "Auto Planogram". The reference number REF-2 comes from bigchar_parm9 of request
    // 502.
    const std::vector<std::string> late = {"62", "502", "Ann Lee", "Planners", "REF-2", "Mar-02-2026 10:00:00",
                                           "Failed", "Auto Planogram", "Late run"};
    for (ROWCOL col = 1; col <= 9; ++col)
        EXPECT_EQ(Text(pLog->GetValueRowCol(1, col)), late[col - 1]) << "column " << col;
    EXPECT_EQ(Text(pLog->GetValueRowCol(2, 9)), "Morning run");
    CGXStyle style;
    ASSERT_TRUE(pLog->GetStyleRowCol(1, 1, style));
    EXPECT_EQ(style.GetInterior().GetColor(), RGB(192, 192, 192));
    EXPECT_TRUE(pLog->IsReadOnly());

    // DoUpdate with FALSE does not disable a command that lacks a handler, so the state seen
    // afterwards is what the view's own handlers decided.
    CTestCmdUI copy;
    copy.m_nID = 57634;
    copy.DoUpdate(pLog, FALSE);
    EXPECT_TRUE(copy.m_bEnabled);
    CTestCmdUI html;
    html.m_nID = 33130;
    // Set to TRUE first, so that finding it FALSE after the update shows that the view switched
    // the command off.
    html.m_bEnabled = TRUE;
    html.DoUpdate(pLog, FALSE);
    EXPECT_FALSE(html.m_bEnabled);
    testsupport::SaveScreenshot(*m_pMain, "main-frame-with-notification-log");

    // Written behind the open log's back. The row belongs to user 1042 and points at the existing
    // request 501, so it passes the same filter as the others, and its date puts it on top.
    s_database->Execute("INSERT INTO tsydata.notify_log (job_id, request_id, notify_date, description, tsy_user_id, "
                        "tsy_group_id, status, code) VALUES (61, 501, '2026-03-03 08:00:00', 'Next day', 1042, 42, 1, 7)");
    pLog->SendMessage(WM_COMMAND, 32940);
    // Two old rows and the new one make 3. The stored row array must also hold 3 and not 5, which
    // shows that the second read replaces the first instead of adding to it.
    ASSERT_EQ(pLog->GetRowCount(), 3u);
    EXPECT_EQ(Text(pLog->GetValueRowCol(1, 9)), "Next day");
    EXPECT_EQ(pLog->m_arrRows.GetSize(), 3);
    // The other tests share this database, so the extra row is removed again.
    s_database->Execute("DELETE FROM tsydata.notify_log WHERE description = 'Next day'");
}

TEST_F(GlobalViewTypes, TheNotificationLogHasItsToolBarOfSixButtonsAndItsStatusBar)
{
    m_pMain->SendMessage(WM_COMMAND, 33149);
    auto views = ViewsOf<CNotificationGridView>();
    ASSERT_EQ(views.size(), 1u);
    CNotificationGridView* pLog = views[0];
    ASSERT_NE(pLog->m_pToolBar, nullptr);
    ASSERT_NE(pLog->m_pStatusBar, nullptr);
    CToolBar& bar = *pLog->m_pToolBar;
    // Separators count as items: four commands and two separators make the 6.
    ASSERT_EQ(bar.GetCount(), 6);
    const UINT ids[] = {32940, ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]) << "button " << i;
    CString text;
    bar.GetWindowText(text);
    EXPECT_EQ(Text(text), "Notification Log");
    // The parent is compared with the frame's top dock bar, which tells docking at the top from
    // docking at another side.
    EXPECT_EQ(bar.GetParent(), pLog->GetParentFrame()->GetControlBar(AFX_IDW_DOCKBAR_TOP)) << "docked at the top";
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(pLog->m_pStatusBar->GetCount(), 4);
    // A moved cell and a dragged width write nothing of the editor's into the bars.
    pLog->SetCurrentCell(1, 2);
    EXPECT_EQ(Text(pLog->m_pStatusBar->GetPaneText(0)), "");
    testsupport::SaveScreenshot(*pLog->GetParentFrame(), "notification-log-bars");
}

// The width is that of the view itself and not of its frame, which has borders around it.
TEST_F(GlobalViewTypes, TheNotificationLogOpensNineHundredPixelsWide)
{
    CRect room;
    CWnd* pClient = SizeMainWindow(1280, 800, room);
    // Checked first because the log takes the width of its room when that is smaller. Without
    // enough room the 900 below would fail for a reason that has nothing to do with the log.
    ASSERT_GT(room.Width(), 1000) << "the main window leaves room for the log";
    m_pMain->SendMessage(WM_COMMAND, 33149);
    testsupport::PumpMessages();  // the log sizes its frame once it is shown
    auto views = ViewsOf<CNotificationGridView>();
    ASSERT_EQ(views.size(), 1u);
    CRect view;
    views[0]->GetWindowRect(&view);
    EXPECT_EQ(view.Width(), 900);
    CFrameWnd* pFrame = views[0]->GetParentFrame();
    CRect frame;
    pFrame->GetWindowRect(&frame);
    // GetWindowRect gives screen coordinates, so the rectangle is converted to those of the MDI
    // client.
    pClient->ScreenToClient(&frame);
    EXPECT_GT(frame.Height(), 0);
    testsupport::SaveScreenshot(*m_pMain, "notification-log-nine-hundred-wide");
}

// The counterpart of the wide case: the width is limited by the room, and that adjustment may
// change neither the position nor the height.
TEST_F(GlobalViewTypes, InANarrowMainWindowTheNotificationLogIsNoWiderThanItsRoomAndKeepsPlaceAndHeight)
{
    CRect room;
    CWnd* pClient = SizeMainWindow(700, 600, room);
    ASSERT_LT(room.Width(), 900) << "the main window leaves less room than the log's width";
    m_pMain->SendMessage(WM_COMMAND, 33149);
    // Its frame as it was shown, before the log sized it.
    auto views = ViewsOf<CNotificationGridView>();
    ASSERT_EQ(views.size(), 1u);
    CFrameWnd* pFrame = views[0]->GetParentFrame();
    // The log sizes its frame only when messages are pumped, so this rectangle has to be taken
    // before PumpMessages. Taken later, it would be compared with itself.
    CRect before;
    pFrame->GetWindowRect(&before);
    pClient->ScreenToClient(&before);
    testsupport::PumpMessages();
    CRect frame;
    pFrame->GetWindowRect(&frame);
    pClient->ScreenToClient(&frame);
    // The frame fills the room exactly, so the view inside it ends up below 900 pixels.
    EXPECT_EQ(frame.Width(), room.Width()) << "as wide as the room, not 900 pixels";
    EXPECT_EQ(frame.TopLeft(), before.TopLeft());
    EXPECT_EQ(frame.Height(), before.Height());
    CRect view;
    views[0]->GetWindowRect(&view);
    EXPECT_LT(view.Width(), 900);
    EXPECT_GT(view.Width(), 0);
}

TEST_F(GlobalViewTypes, ALogThatCannotBeReadIsReportedAndLeavesTheGridEmpty)
{
    // Renaming the table makes the log's query fail while the connection itself keeps working.
    s_database->Execute("ALTER TABLE tsydata.notify_log RENAME TO notify_log_away");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("notify_log", IDOK);
        m_pMain->SendMessage(WM_COMMAND, 33149);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    // The table gets its name back before the assertions that follow. A failing ASSERT leaves the
    // test at once, and the later tests would then find no table.
    s_database->Execute("ALTER TABLE tsydata.notify_log_away RENAME TO notify_log");
    auto views = ViewsOf<CNotificationGridView>();
    ASSERT_EQ(views.size(), 1u);
    // The failed read still leaves a usable view: no rows, but the nine columns are set up and the
    // grid is read-only.
    EXPECT_EQ(views[0]->GetRowCount(), 0u);
    EXPECT_EQ(views[0]->GetColCount(), 9u);
    EXPECT_TRUE(views[0]->IsReadOnly());
}

// Opens all twelve types one after another without closing them, so each check also runs with the
// windows of the earlier types still open.
TEST_F(GlobalViewTypes, EachDatabaseViewTypeOpensItsViewClassOnItsResourceAtItsLevel)
{
    // The resource alone does not identify a type: 463 serves four of the managers and 470 both
    // assortment grids. That is why resource and view class are checked together.
    struct Case {
        DBDOC_VIEW_TYPE type;
        UINT resource;
        CRuntimeClass* pViewClass;
        HL_TYPE level;
        const char* title;  // the frame's caption; null: not checked
    } cases[] = {
        {DBDOC_MODEL_PRODUCTS, 102, RUNTIME_CLASS(CSLGridView), HL_PRODUCT, "Model Products Editor"},
        {DBDOC_POG_MANAGER, 463, RUNTIME_CLASS(CPOGView), HL_SECTION, "Planogram Manager"},
        {DBDOC_POG_ASSIGN, 463, RUNTIME_CLASS(CPogAssignView), HL_SECTION, "Planogram Assignment Manager"},
        {DBDOC_ITEM_ANALYSIS, 469, RUNTIME_CLASS(CSkuReviewGridView), HL_FIXTURE, nullptr},
        {DBDOC_SUB_ASSORTMENT, 470, RUNTIME_CLASS(CSubAssortmentGridView), HL_PRODUCT, nullptr},
        {DBDOC_BPT_MANAGER, 463, RUNTIME_CLASS(CBPTView), HL_SECTION, "BPT Manager"},
        {DBDOC_FIXT_ASSEMB, 463, RUNTIME_CLASS(CFixtAssembView), HL_SECTION, "Fixture Assembly Manager"},
        {DBDOC_BPT_ASSORTMENT, 470, RUNTIME_CLASS(CBptAssortmentGridView), HL_PRODUCT, nullptr},
        {DBDOC_AUTO_OUTCOME, 471, RUNTIME_CLASS(CAutoOutcomeView), HL_STORE, "Planogram Automation Results Viewer"},
        {DBDOC_AUTO_MODELING, 473, RUNTIME_CLASS(CAutoModelingView), HL_STORE, "Modeling Manager"},
        {DBDOC_LAYOUT_RESULTS, 472, RUNTIME_CLASS(CLayoutResultsView), HL_STORE, "Layout Automation Results Viewer"},
        {DBDOC_POG_MAINTENANCE, 474, RUNTIME_CLASS(CPogMaintenanceView), HL_SECTION, "Planogram Maintenance Manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pViewClass->m_lpszClassName);
        // The level given is the fixtures'; only the item analysis grid keeps it.
        CDocument* pDoc = m_app->OnDbDocOpen(nullptr, c.type, HL_FIXTURE, 3, nullptr);
        // HL_FIXTURE is passed for all the types, so an expected level other than that one was set
        // by the type itself. For example, the planogram manager turns it into HL_SECTION and the
        // results viewers into HL_STORE.
        ASSERT_NE(pDoc, nullptr);
        EXPECT_NE(dynamic_cast<CDatabaseDoc*>(pDoc), nullptr);
        EXPECT_EQ(m_app->m_pDbTemplate->m_nIDResource, c.resource);
        EXPECT_EQ(m_app->m_pDbTemplate->m_pNewViewClass, c.pViewClass);
        CView* pView = ActiveView();
        ASSERT_NE(pView, nullptr);
        // Compares the exact runtime class. A dynamic_cast would also accept a class derived from
        // the expected one.
        EXPECT_EQ(pView->GetRuntimeClass(), c.pViewClass);
        EXPECT_EQ(pView->GetDocument(), pDoc);
        auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pView->GetParentFrame());
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->m_nLevel, c.level);
        // The 3 handed to OnDbDocOpen must arrive in the frame unchanged.
        EXPECT_EQ(pFrame->m_nOpenValue, 3);
        // The views come in two kinds. The list views hold a separate grid as a member and keep
        // their own level, document and connection, while the others are grids themselves and are
        // checked in the branch below.
        if (auto* pList = dynamic_cast<CPogBaseView*>(pView)) {
            EXPECT_EQ(pList->m_level, c.level);
            EXPECT_EQ(pList->m_pDoc, pDoc);
            EXPECT_EQ(pList->m_pDb, m_app->GetLorvantiDb());
            ASSERT_NE(pList->m_pGrid, nullptr);
            EXPECT_TRUE(pList->m_pGrid->IsInitialized()) << "the grid took control 202's place";
            EXPECT_FALSE(pList->m_bFilterGiven);
        } else if (auto* pGrid = dynamic_cast<CTsyViewGrid*>(pView)) {
            EXPECT_EQ(pGrid->m_nLevel, c.level);
        }
        if (c.title) {
            CString caption;
            pFrame->GetWindowText(caption);
            EXPECT_EQ(Text(caption), c.title);
        }
    }
    // One frame for each case shows that no type took over the window of another.
    EXPECT_EQ(Frames().size(), std::size(cases));
}

// The answers come from the class and not from a document, so the objects are created without a
// window or an open view.
TEST_F(GlobalViewTypes, EachPlanogramListAnswersItsTypeEntitiesAndHighlightViewType)
{
    struct Case {
        CRuntimeClass* pViewClass;
        const char* typeCondition;
        DWORD entities;
        int cfgType;
    } cases[] = {
        {RUNTIME_CLASS(CPogBaseView), "='M'", 35, 52},
        {RUNTIME_CLASS(CPOGView), "='M'", 35, 52},
        {RUNTIME_CLASS(CBPTView), "='T'", 0x4000003, 67},
        {RUNTIME_CLASS(CFixtAssembView), "='F'", 3, 77},
        {RUNTIME_CLASS(CPogMaintenanceView), "='M'", 0x20000003, 80},
        {RUNTIME_CLASS(CPogAssignView), "='L'", 0x1023, 55},
        {RUNTIME_CLASS(CAutoModelingView), "='M'", 0x10000003, 69},
        {RUNTIME_CLASS(CAutoOutcomeView), "='M'", 0x8000003, 69},
        {RUNTIME_CLASS(CLayoutResultsView), "='M'", 0x8000083, 73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pViewClass->m_lpszClassName);
        // CreateObject hands over ownership. The unique_ptr deletes the object at the end of the
        // pass, and pView only borrows it.
        std::unique_ptr<CObject> object(c.pViewClass->CreateObject());
        auto* pView = dynamic_cast<CPogBaseView*>(object.get());
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(Text(pView->GetPogTypeCondition()), c.typeCondition);
        // The value is a set of bits. All the rows contain the lowest two, and most add others: 35
        // is 0x23, which is 3 plus 0x20.
        EXPECT_EQ(pView->GetFieldListEntities(), c.entities);
        EXPECT_EQ(pView->GetCfgMgrViewType(), c.cfgType);
        EXPECT_LE(pView->m_bBptMode + pView->m_bFixtureTypeMode, 1) << "the two modes are never both set";
    }
    // Both result views answer the same type condition, so the plan type is what separates them: 1
    // for layout results and 0 for planogram results.
    CLayoutResultsView layoutResults;
    EXPECT_EQ(layoutResults.m_nPlanType, 1);
    CAutoOutcomeView results;
    EXPECT_EQ(results.m_nPlanType, 0);
}

// Opens two managers from the same store cell, first with the open value 0 and then with 1, to
// show what that value changes.
TEST_F(GlobalViewTypes, APlanogramListOpenedFromACellShowsItsPlanesLevelAndItsFilterComesFromTheFrame)
{
    // Store 4901 comes from the seeded lv4loc rows. The document hands out a const cell, which
    // OnDbDocOpen accepts as it is.
    const CCubeCell* pStore = m_app->GetGlobalDocument()->GetCell(HL_STORE, ENTITY_LOCATION, "4901", 1);
    ASSERT_NE(pStore, nullptr);
    ASSERT_EQ(pStore->GetHierarchyLevel(), HL_STORE);
    // Without the open flag: the first drill plane's level.
    ASSERT_NE(m_app->OnDbDocOpen(pStore, DBDOC_POG_MANAGER, HL_NONE, 0, nullptr), nullptr);
    auto* pManager = dynamic_cast<CPOGView*>(ActiveView());
    ASSERT_NE(pManager, nullptr);
    // HL_NONE was passed as the level, so the section level was worked out from the cell's drill
    // plane.
    EXPECT_EQ(pManager->m_level, HL_SECTION);
    EXPECT_TRUE(pManager->m_bFilterGiven) << "no filter dialog first";
    EXPECT_EQ(pManager->m_lDrillCellId, 4901);
    // The manager's ten buttons, laid out in rows above the grid.
    EXPECT_EQ(pManager->m_nButtons, 10);
    CString caption;
    pManager->GetCommandButton(0)->GetWindowText(caption);
    EXPECT_EQ(Text(caption), "New");
    pManager->GetCommandButton(9)->GetWindowText(caption);
    EXPECT_EQ(Text(caption), "Distribute...");
    CRect button;
    CRect grid;
    pManager->GetCommandButton(0)->GetWindowRect(&button);
    pManager->m_pGrid->GetWindowRect(&grid);
    // Both rectangles are in screen coordinates and can be compared directly: the button has to
    // end above the first line of the grid.
    EXPECT_LT(button.bottom, grid.top);
    testsupport::SaveScreenshot(*m_pMain, "main-frame-with-planogram-manager");
    pManager->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();

    // With the open flag: the cell's store is the location asked about; the records are the
    // master rows of the sections.
    testsupport::DialogScript dialogs;
    // The handler is registered before the view is opened, because the dialog appears while
    // OnDbDocOpen is still running.
    dialogs.OnDialog(473, [](CDialog& dialog) { testsupport::CancelDialog(dialog); });
    ASSERT_NE(m_app->OnDbDocOpen(pStore, DBDOC_POG_ASSIGN, HL_NONE, 1, nullptr), nullptr);
    // Cancelling the dialog does not cancel the opening: the call returned a document and the
    // assignment view is there.
    EXPECT_EQ(dialogs.Seen().size(), 1u);
    auto* pAssign = dynamic_cast<CPogAssignView*>(ActiveView());
    ASSERT_NE(pAssign, nullptr);
    EXPECT_EQ(pAssign->m_level, HL_SECTION);
    EXPECT_EQ(pAssign->m_nButtons, 5);
    pAssign->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

// Follows each view through opening and closing, and checks two things it leaves behind: the saved
// bar state and its entry in the application's window list.
TEST_F(GlobalViewTypes, AClosingListFrameLetsItsViewKeepItsBarsAndLeaveTheGridViewList)
{
    struct Case {
        DBDOC_VIEW_TYPE type;
        const char* barState;
        bool listed;  // listed with the grid views while open
        int bars = 0;  // the bars the view makes in its frame
    } cases[] = {
        {DBDOC_POG_MAINTENANCE, "PogMaintenanceToolbars", true, 2},  // its tool bar and status bar
        {DBDOC_AUTO_MODELING, "ModelingToolbars", true, 2},     // tool bar 473 and status bar
        {DBDOC_POG_MANAGER, "PogViewToolbars", false, 2},
        {DBDOC_BPT_MANAGER, "BptViewToolbars", false, 2},
        {DBDOC_FIXT_ASSEMB, "FAviewToolbars", false, 2},
        {DBDOC_POG_ASSIGN, "PogAssignToolbars", false, 2},
        {DBDOC_AUTO_OUTCOME, "AutoOutcomeToolbars", true, 2},      // tool bar 471 and status bar
        {DBDOC_LAYOUT_RESULTS, "LayoutResultsToolbars", false, 2},  // tool bar 472 and status bar
        {DBDOC_MODEL_PRODUCTS, "SLToolbars", false, 2},  // the editor's tool bar and status bar
        {DBDOC_SUB_ASSORTMENT, "SubAssortmentToolbars", false, 2},  // tool bar 470 and status bar
        {DBDOC_BPT_ASSORTMENT, "BptAssortmentToolbars", false, 2},  // tool bar 492 and status bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barState);
        const CString summary = CString(c.barState) + "-Summary";
        // Stores -1 first, so a number left by an earlier run cannot pass for one written by this
        // close.
        m_app->WriteProfileInt(summary, "Bars", -1);
        ASSERT_NE(m_app->OnDbDocOpen(nullptr, c.type, HL_NONE, 0, nullptr), nullptr);
        CView* pView = ActiveView();
        ASSERT_NE(pView, nullptr);
        // The handles are kept because closing the frame destroys the view object. After that only
        // the handle values may be compared, not pView.
        const HWND view = pView->m_hWnd;
        bool listed = false;
        for (INT_PTR i = 0; i < m_app->m_GridViewWindows.GetSize(); ++i)
            listed = listed || m_app->m_GridViewWindows[i] == view;
        EXPECT_EQ(listed, c.listed);
        CFrameWnd* pFrame = pView->GetParentFrame();
        const HWND frame = pFrame->m_hWnd;
        // Sends WM_CLOSE rather than calling DestroyWindow, so that the frame's close handling
        // runs and can write the bar state.
        pFrame->SendMessage(WM_CLOSE);
        testsupport::ProcessPendingEvents();
        EXPECT_FALSE(::IsWindow(frame)) << "the framework's close follows";
        EXPECT_EQ(m_app->GetProfileInt(summary, "Bars", -1), c.bars) << "the frame's bar state was written";
        // Holds for the listed and the unlisted views alike: a handle that stayed in the list
        // would name a window that no longer exists.
        for (INT_PTR i = 0; i < m_app->m_GridViewWindows.GetSize(); ++i)
            EXPECT_NE(m_app->m_GridViewWindows[i], view);
    }
}

// Asks for the kind in three situations: nothing open, only planogram results open, and then
// layout results open as well.
TEST_F(GlobalViewTypes, ALayoutResultsViewIsFoundByItsKind)
{
    EXPECT_EQ(m_app->GetView(VIEWTYPE_LAYOUT_RESULTS, nullptr), nullptr);
    ASSERT_NE(m_app->OnDbDocOpen(nullptr, DBDOC_AUTO_OUTCOME, HL_NONE, 0, nullptr), nullptr);
    EXPECT_EQ(m_app->GetView(VIEWTYPE_LAYOUT_RESULTS, nullptr), nullptr) << "planogram results are another kind";
    ASSERT_NE(m_app->OnDbDocOpen(nullptr, DBDOC_LAYOUT_RESULTS, HL_NONE, 0, nullptr), nullptr);
    CView* pResults = ActiveView();
    EXPECT_EQ(m_app->GetView(VIEWTYPE_LAYOUT_RESULTS, nullptr), pResults);
    // With the found view passed as the second argument the search returns no view, because it is
    // the only one of its kind. Null as the second argument finds it.
    EXPECT_EQ(m_app->GetView(VIEWTYPE_LAYOUT_RESULTS, pResults), nullptr);
    EXPECT_EQ(m_app->GetView(VIEWTYPE_LAYOUT, nullptr), nullptr);
}

TEST_F(GlobalViewTypes, AMultiPanePageOpensUnshownOnTheDatabaseTemplateAtTheSectionLevel)
{
    CDocument* pDoc = m_app->OnMultiPaneDocOpen();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_app->m_pDbTemplate->m_nIDResource, 463u);
    EXPECT_EQ(m_app->m_pDbTemplate->m_pNewViewClass, RUNTIME_CLASS(CMultiPaneView));
    // The page is reached through its document and not through ActiveView, because its frame is
    // not shown. A document without a view gives a null position, which ends in the ASSERT below.
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pView = dynamic_cast<CMultiPaneView*>(pos ? pDoc->GetNextView(pos) : nullptr);
    ASSERT_NE(pView, nullptr);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_nLevel, HL_SECTION);
    EXPECT_FALSE(pFrame->IsWindowVisible()) << "the page is printed, never shown";
    EXPECT_EQ(pView->GetOpenViews(), 0);
    EXPECT_EQ(pView->GetPaneCount(), 0);
    pFrame->DestroyWindow();
}

TEST_F(GlobalViewTypes, TheItemAnalysisGridTakesTheRequestItsOpenerSet)
{
    // The request and the approval flag are static and are set before the grid exists. The grid
    // opened next is expected to report both.
    CSkuReviewGridView::SetRequestID("4711");
    CSkuReviewGridView::SetApprovalAllowed(true);
    ASSERT_NE(m_app->OnDbDocOpen(nullptr, DBDOC_ITEM_ANALYSIS, HL_STORE, 0, nullptr), nullptr);
    auto* pGrid = dynamic_cast<CSkuReviewGridView*>(ActiveView());
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(Text(pGrid->GetRequestID()), "4711");
    EXPECT_TRUE(pGrid->IsApprovalAllowed());
    EXPECT_EQ(dynamic_cast<CMDILayoutWnd*>(pGrid->GetParentFrame())->m_nLevel, HL_STORE);
    // Static values outlive the grid and the test, so they are set again here to keep them from
    // reaching a grid opened later.
    CSkuReviewGridView::SetRequestID("");
    CSkuReviewGridView::SetApprovalAllowed(false);
}

// Runs the same steps for the graph and the grid. Stores are compared as a set, so their order
// does not matter, but their number and the level do.
TEST_F(GlobalViewTypes, TheComparativeViewsCompareTheirStoresAndOfferAViewOfTheSameOnes)
{
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    // The list holds non-const pointers while the document returns const cells, hence the cast.
    auto* pFirst = const_cast<CCubeCell*>(pDoc->GetCell(HL_STORE, ENTITY_LOCATION, "4901", 1));
    auto* pSecond = const_cast<CCubeCell*>(pDoc->GetCell(HL_STORE, ENTITY_LOCATION, "4902", 1));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    struct Case {
        TSWA_VIEW_TYPE type;
        UINT resource;
        CRuntimeClass* pViewClass;
    } cases[] = {
        {TSWA_QA_GRAPH, 6, RUNTIME_CLASS(CQAGraphView)},
        {TSWA_QE_GRID, 7, RUNTIME_CLASS(CQEGridView)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pViewClass->m_lpszClassName);
        CObList both;
        both.AddTail(pFirst);
        both.AddTail(pSecond);
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&both, c.type, 0, 0, nullptr);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, c.resource);
        CView* pView = pFrame->GetActiveView();
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->GetRuntimeClass(), c.pViewClass);
        auto* pLayoutFrame = dynamic_cast<CMDILayoutWnd*>(pFrame);
        ASSERT_NE(pLayoutFrame, nullptr);
        EXPECT_EQ(pLayoutFrame->m_nRootLevel, static_cast<HL_TYPE>(11));
        EXPECT_EQ(pLayoutFrame->m_nLevel, static_cast<HL_TYPE>(11));
        EXPECT_EQ(pLayoutFrame->m_pDrillPlanes, nullptr) << "the view keeps its own copies";
        // The two classes are cast separately to reach their drill planes. The static casts rest
        // on the runtime class check above.
        const CArray<CDrillPlane*, CDrillPlane*>* pPlanes =
            c.type == TSWA_QA_GRAPH ? static_cast<CQAGraphView*>(pView)->GetDrillPlaneArray()
                                    : static_cast<CQEGridView*>(pView)->GetDrillPlaneArray();
        ASSERT_EQ(pPlanes->GetSize(), 1);
        const CDrillPlane& plane = *pPlanes->GetAt(0);
        // A comparison has no single cell of its own. The plane's cell is null and the stores
        // stand in the filter, in the order in which the list gave them.
        EXPECT_EQ(plane.m_pCell, nullptr);
        EXPECT_EQ(plane.m_Level, static_cast<HL_TYPE>(11));
        ASSERT_EQ(plane.m_Filter.GetNumLocationExpressions(), 2);
        EXPECT_EQ(plane.m_Filter.GetLocationExpression(0), pFirst);
        EXPECT_EQ(plane.m_Filter.GetLocationExpression(1), pSecond);
        {
            // The same stores in another order: the open view is offered; Yes brings it back.
            CObList again;
            again.AddTail(pSecond);
            again.AddTail(pFirst);
            testsupport::MessageBoxScript boxes;
            boxes.Expect(kSameView, IDYES);
            EXPECT_EQ(m_app->OnGlobalViewOpen(&again, c.type, 0, 0, nullptr), pFrame);
        }
        {
            // At another level, or for other stores, it is another view.
            testsupport::MessageBoxScript none;
            // Level 12 differs from the 11 of the open view, and the single store differs from the
            // pair. Either difference is enough to get a new frame without a question.
            EXPECT_NE(m_app->OpenDocumentGlobal(&both, c.type, nullptr, static_cast<HL_TYPE>(12), HL_NONE, nullptr),
                      pFrame);
            CObList one;
            one.AddTail(pFirst);
            EXPECT_NE(m_app->OnGlobalViewOpen(&one, c.type, 0, 0, nullptr), pFrame);
            EXPECT_TRUE(none.Seen().empty());
        }
    }
    // For each class the first opening, the one at level 12 and the one for a single store make 3.
    // The request answered with Yes added none.
    EXPECT_EQ(ViewsOf<CQAGraphView>().size(), 3u);
    EXPECT_EQ(ViewsOf<CQEGridView>().size(), 3u);
    // The views copied the cells' planes; they go before the cells.
    for (CFrameWnd* pFrame : Frames())
        pFrame->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

// The market grid is opened first and stays open, because the tab grid's search further down has
// to find it.
TEST_F(GlobalViewTypes, TheMarketGridAsksItsLevelFirstAndATabGridIsOfferedAnOpenMarketGridOfTheStore)
{
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    auto* pStore = const_cast<CCubeCell*>(pDoc->GetCell(HL_STORE, ENTITY_LOCATION, "4901", 1));
    ASSERT_NE(pStore, nullptr);
    CObList cells;
    cells.AddTail(pStore);
    {
        // Cancel in the period dialog opens nothing.
        testsupport::DialogScript script;
        // The dialog runs inside OnGlobalViewOpen, so its handler must be in place before the
        // call. Cancelling gives a null frame and leaves no view behind.
        script.OnDialog(29400, [](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
        EXPECT_EQ(m_app->OnGlobalViewOpen(&cells, TSWA_MF_GRID, 0, 0, nullptr), nullptr);
        EXPECT_TRUE(ViewsOf<CMFGridView>().empty());
    }
    // Filled by the dialog handler through a reference. It is valid once OnGlobalViewOpen returns,
    // and the frame and the planes are compared with it.
    HL_TYPE chosen = HL_NONE;
    CFrameWnd* pMarketFrame = nullptr;
    {
        testsupport::DialogScript script;
        script.OnDialog(29400, [&chosen](CDialog& dialog) {
            auto* pLevels = static_cast<CComboBox*>(dialog.GetDlgItem(29401));
            ASSERT_GE(pLevels->GetCount(), 2);
            EXPECT_EQ(pLevels->GetItemData(pLevels->GetCurSel()), static_cast<DWORD_PTR>(HL_MERCH1))
                << "the dialog starts at the default level";
            // Picks the second entry instead of the preselected one, so the level found in the
            // frame must come from the choice and not from the default. The level itself is read
            // from the entry's item data.
            pLevels->SetCurSel(1);
            chosen = static_cast<HL_TYPE>(pLevels->GetItemData(1));
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        pMarketFrame = m_app->OnGlobalViewOpen(&cells, TSWA_MF_GRID, 0, 0, nullptr);
    }
    ASSERT_NE(pMarketFrame, nullptr);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 107u);
    auto* pMarket = dynamic_cast<CMFGridView*>(pMarketFrame->GetActiveView());
    ASSERT_NE(pMarket, nullptr);
    auto* pMarketLayoutFrame = dynamic_cast<CMDILayoutWnd*>(pMarketFrame);
    ASSERT_NE(pMarketLayoutFrame, nullptr);
    EXPECT_EQ(pMarketLayoutFrame->m_nRootLevel, chosen);
    EXPECT_EQ(pMarketLayoutFrame->m_nLevel, chosen);
    const CArray<CDrillPlane*, CDrillPlane*>& planes = *pMarket->GetDrillPlaneArray();
    ASSERT_EQ(planes.GetSize(), 3) << "periods, markets and merchandise";
    // All three planes carry the chosen level and the same one-store filter, and none has a cell
    // of its own.
    for (INT_PTR i = 0; i < planes.GetSize(); ++i) {
        EXPECT_EQ(planes[i]->m_pCell, nullptr);
        EXPECT_EQ(planes[i]->m_Level, chosen);
        ASSERT_EQ(planes[i]->m_Filter.GetNumLocationExpressions(), 1);
        EXPECT_EQ(planes[i]->m_Filter.GetLocationExpression(0), pStore);
    }
    {
        // A tab grid for the store is searched among the market grids: Yes brings that one back.
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kSameView, IDYES);
        EXPECT_EQ(m_app->OnGlobalViewOpen(&cells, TSWA_TAB_GRID, 0, 0, nullptr), pMarketFrame);
    }
    CFrameWnd* pTabFrame = nullptr;
    {
        testsupport::MessageBoxScript boxes;
        // No to the offer opens a tab grid of its own next to the market grid, and the checks
        // below work on that one.
        boxes.Expect(kSameView, IDNO);
        pTabFrame = m_app->OpenDocumentGlobal(&cells, TSWA_TAB_GRID, nullptr, HL_NONE, HL_NONE, pStore);
    }
    ASSERT_NE(pTabFrame, nullptr);
    EXPECT_NE(pTabFrame, pMarketFrame);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 107u);
    auto* pTab = dynamic_cast<CTabgridView*>(pTabFrame->GetActiveView());
    ASSERT_NE(pTab, nullptr);
    // The level was passed as HL_NONE, so 11 is what the view settled on. The store given as the
    // last argument became its planogram cell.
    EXPECT_EQ(pTab->GetCurrentLevel(), static_cast<HL_TYPE>(11));
    EXPECT_EQ(pTab->GetPlanogramCell(), pStore);
    ASSERT_EQ(pTab->GetDrillPlaneArray()->GetSize(), 1);
    EXPECT_EQ(pTab->GetDrillPlaneArray()->GetAt(0)->m_Filter.GetLocationExpression(0), pStore);

    // Freeze columns follows the active tab grid's flag.
    m_pMain->MDIActivate(pTabFrame);
    pTab->m_bFrozen = TRUE;
    CTestCmdUI state;
    state.m_nID = 33042;
    // Starts as disabled, so finding it enabled shows that a handler acted. The update is sent to
    // the main window, and the check mark shows that the answer came from the active tab grid's
    // flag.
    state.m_bEnabled = FALSE;
    state.DoUpdate(m_pMain, FALSE);
    EXPECT_TRUE(state.m_bEnabled);
    EXPECT_EQ(state.m_nCheck, 1);

    // A locked tab grid's format dialog keeps its orientation and totals.
    pTab->m_bLocked = TRUE;
    {
        // The lock is set before the dialog is created. The handler checks the controls while the
        // dialog is open and then cancels, so no format is applied.
        testsupport::DialogScript script;
        script.OnDialog(283, [](CDialog& dialog) {
            for (int id : {265, 266, 28024, 28025, 389})
                EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
            EXPECT_TRUE(dialog.GetDlgItem(1016)->IsWindowEnabled()) << "grid lines stay free";
            dialog.EndDialog(IDCANCEL);
        });
        CFormatGridDlg format(pTab);
        EXPECT_EQ(format.m_pTabGridView, pTab);
        format.DoModal();
    }
    // Given the main window instead of a tab grid, the dialog keeps no grid pointer.
    EXPECT_EQ(CFormatGridDlg(m_pMain).m_pTabGridView, nullptr);

    // The drill planes' filters point at the store cell, so the views are destroyed here, before
    // TearDown closes the application.
    for (CFrameWnd* pFrame : Frames())
        pFrame->DestroyWindow();
    testsupport::ProcessPendingEvents();
}
