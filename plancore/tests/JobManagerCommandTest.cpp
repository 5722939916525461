// The main frame's job manager commands on the sample database: planogram jobs open with
// planogram automation only, layout jobs never while layout automation is not offered.
#include "shell/MainFrame.h"

#include "jobs/JobManager.h"

#include "GXInit.h"

#include "DialogHooks.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CJobCommandsApp : public shelltest::CGlobalViewsApp {
public:
    void AllowPlanogramAutomation(int allowed) { m_bPOGAutomation = allowed; }
};

class JobManagerCommands : public shelltest::GlobalViewsTest<CJobCommandsApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override
    {
        GXInit();
        OpenApp(*s_sample, "oxel_jobcommands", "planner pw 2 2 dsn u p");
    }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(JobManagerCommands, PlanogramJobsOpenOnTheApplicationsConnectionWithPlanogramAutomation)
{
    m_app->AllowPlanogramAutomation(1);
    CTestCmdUI update;
    update.m_nID = 33099;
    update.DoUpdate(m_pMain, TRUE);
    EXPECT_TRUE(update.m_bEnabled);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CJobManager::IDD, [](CDialog& shown) {
            auto& dlg = dynamic_cast<CJobManager&>(shown);
            CString caption;
            dlg.GetWindowText(caption);
            EXPECT_EQ(std::string(caption), "Planogram Job Manager");
            EXPECT_EQ(std::string(dlg.m_strJobName), "Weekly Cereal");
            EXPECT_EQ(dlg.m_lCurrentJobId, 1);
            EXPECT_FALSE(dlg.m_bLocked) << "its submission is done";
            dlg.EndDialog(IDCANCEL);
        });
        m_pMain->SendMessage(WM_COMMAND, 33099);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    m_app->AllowPlanogramAutomation(0);
    testsupport::DialogScript none;
    m_pMain->SendMessage(WM_COMMAND, 33099);
    EXPECT_TRUE(none.Seen().empty()) << "without planogram automation the command does nothing";
}

TEST_F(JobManagerCommands, LayoutJobsStayClosedWhileLayoutAutomationIsNotOffered)
{
    CTestCmdUI update;
    update.m_nID = 33196;
    update.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(update.m_bEnabled);
    testsupport::DialogScript none;
    m_pMain->SendMessage(WM_COMMAND, 33196);
    EXPECT_TRUE(none.Seen().empty()) << "the handler asks again";
}
