// The views of the global document beyond the layout, its grid and the store directory, on a
// real database under the offscreen platform: BPT and fixture-assembly layouts of a planogram,
// the home page and the notification log, each with its resource, class and levels, and the
// notification log's rows read back from the database.
#include "shell/GlobalMultiDocTemplate.h"
#include "shell/MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "BPTLayout.h"
#include "FixtAssembLayout.h"
#include "Layout.h"

#include "HomePageView.h"

#include "dbviews/NotificationGridView.h"

#include "CubeCell.h"
#include "CubeDoc.h"

#include "GXStyle.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kSameView = "There is already an open view for that selection.";

class GlobalViewTypes : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type) "
            "VALUES (9201, 1, 'BPT-A', 'Cereal BPT', 1, 'T'), (9202, 1, 'BPT-B', 'Tea BPT', 1, 'T'),"
            " (9203, 1, 'FA-1', 'Gondola', 1, 'F');"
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
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override { OpenApp(*s_database, "oxel_globalviewtypes", "planner pw 1042 42 dsn u p"); }
    void TearDown() override { CloseApp(); }

    CView* ActiveView() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? pChild->GetActiveView() : nullptr;
    }
    static std::string Text(const CString& text) { return std::string(static_cast<LPCTSTR>(text)); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(GlobalViewTypes, ABptOpensInItsOwnLayoutViewWhichReadsItsActiveStatus)
{
    CLayout* pLayout = m_app->LoadPlanogramAuto(9201, 0, TSWA_BPT_LAYOUT);
    ASSERT_NE(pLayout, nullptr);
    auto* pBpt = dynamic_cast<CBPTLayout*>(pLayout);
    ASSERT_NE(pBpt, nullptr);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 3u);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_pNewViewClass, RUNTIME_CLASS(CBPTLayout));
    EXPECT_EQ(pBpt->m_bBPTLayout, 1);
    EXPECT_EQ(pBpt->m_bPlanogram, 1);
    EXPECT_EQ(pBpt->m_bBPTActive, 1) << "a BPT without its master row counts as active";
    ASSERT_NE(pBpt->GetRootCell(), nullptr);
    EXPECT_EQ(pBpt->GetRootCell()->GetHierarchyLevel(), HL_SECTION);
    EXPECT_EQ(pBpt->GetCurrentLevel(), HL_FIXTURE);
    EXPECT_EQ(pBpt->m_pPlanogramCell, pBpt->GetRootCell());

    auto* pInactive = dynamic_cast<CBPTLayout*>(m_app->LoadPlanogramAuto(9202, 0, TSWA_BPT_LAYOUT));
    ASSERT_NE(pInactive, nullptr);
    EXPECT_EQ(pInactive->m_bBPTActive, 0) << "its master row says inactive";
    {
        // The same BPT again: the open view is offered.
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kSameView, IDYES);
        m_app->LoadPlanogram(9201, 0, TSWA_BPT_LAYOUT);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(ViewsOf<CBPTLayout>().size(), 2u);
    EXPECT_EQ(ActiveView(), pBpt);
}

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
    ASSERT_EQ(ViewsOf<CLayout>().size(), 2u);
    EXPECT_EQ(ViewsOf<CFixtAssembLayout>().size(), 1u);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_pNewViewClass, RUNTIME_CLASS(CLayout));
    {
        // A plain layout is no fixture assembly: nothing to offer.
        testsupport::MessageBoxScript none;
        m_app->LoadPlanogram(9201, 0, TSWA_FIXT_ASSEMB_LAYOUT);
        EXPECT_TRUE(none.Seen().empty());
    }
    EXPECT_EQ(ViewsOf<CFixtAssembLayout>().size(), 2u);
}

TEST_F(GlobalViewTypes, TheHomePageAndTheNotificationLogOpenOnceUnlessAnotherIsAskedFor)
{
    m_pMain->SendMessage(WM_COMMAND, 33142);
    ASSERT_EQ(ViewsOf<CHomePageView>().size(), 1u);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 11u);
    EXPECT_TRUE(m_pMain->m_bMetricsRestored);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kSameView, IDYES);
        m_pMain->SendMessage(WM_COMMAND, 33142);
    }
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
    EXPECT_EQ(ViewsOf<CHomePageView>().size(), 2u);
}

TEST_F(GlobalViewTypes, TheNotificationLogListsTheUsersNotificationsNewestFirstAndRedrawReadsItAgain)
{
    m_pMain->SendMessage(WM_COMMAND, 33149);
    auto views = ViewsOf<CNotificationGridView>();
    ASSERT_EQ(views.size(), 1u);
    CNotificationGridView* pLog = views[0];
    EXPECT_EQ(pLog->m_pLogDb, m_app->GetGlobalDocument()->GetDb());
    ASSERT_EQ(pLog->GetColCount(), 9u);
    const char* const captions[] = {"Job ID",      "Request ID", "User ID", "Group ID",   "Reference No",
                                    "Notify Date", "Status",     "Code",    "Description"};
    for (ROWCOL col = 1; col <= 9; ++col)
        EXPECT_EQ(Text(pLog->GetValueRowCol(0, col)), captions[col - 1]) << "column " << col;
    // The other user's entry and the one without its request are not listed.
    ASSERT_EQ(pLog->GetRowCount(), 2u);
    const std::vector<std::string> late = {"62", "502", "Ann Lee", "Planners", "REF-2", "Mar-02-2026 10:00:00",
                                           "Failed", "Auto Planogram", "Late run"};
    for (ROWCOL col = 1; col <= 9; ++col)
        EXPECT_EQ(Text(pLog->GetValueRowCol(1, col)), late[col - 1]) << "column " << col;
    EXPECT_EQ(Text(pLog->GetValueRowCol(2, 9)), "Morning run");
    CGXStyle style;
    ASSERT_TRUE(pLog->GetStyleRowCol(1, 1, style));
    EXPECT_EQ(style.GetInterior().GetColor(), RGB(192, 192, 192));
    EXPECT_TRUE(pLog->IsReadOnly());

    CTestCmdUI copy;
    copy.m_nID = 57634;
    copy.DoUpdate(pLog, FALSE);
    EXPECT_TRUE(copy.m_bEnabled);
    CTestCmdUI html;
    html.m_nID = 33130;
    html.m_bEnabled = TRUE;
    html.DoUpdate(pLog, FALSE);
    EXPECT_FALSE(html.m_bEnabled);
    testsupport::SaveScreenshot(*m_pMain, "main-frame-with-notification-log");

    s_database->Execute("INSERT INTO tsydata.notify_log (job_id, request_id, notify_date, description, tsy_user_id, "
                        "tsy_group_id, status, code) VALUES (61, 501, '2026-03-03 08:00:00', 'Next day', 1042, 42, 1, 7)");
    pLog->SendMessage(WM_COMMAND, 32940);
    ASSERT_EQ(pLog->GetRowCount(), 3u);
    EXPECT_EQ(Text(pLog->GetValueRowCol(1, 9)), "Next day");
    EXPECT_EQ(pLog->m_arrRows.GetSize(), 3);
    s_database->Execute("DELETE FROM tsydata.notify_log WHERE description = 'Next day'");
}

TEST_F(GlobalViewTypes, ALogThatCannotBeReadIsReportedAndLeavesTheGridEmpty)
{
    s_database->Execute("ALTER TABLE tsydata.notify_log RENAME TO notify_log_away");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("notify_log", IDOK);
        m_pMain->SendMessage(WM_COMMAND, 33149);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    s_database->Execute("ALTER TABLE tsydata.notify_log_away RENAME TO notify_log");
    auto views = ViewsOf<CNotificationGridView>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->GetRowCount(), 0u);
    EXPECT_EQ(views[0]->GetColCount(), 9u);
    EXPECT_TRUE(views[0]->IsReadOnly());
}
