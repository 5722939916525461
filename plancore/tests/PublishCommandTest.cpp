// The distribute command on the sample database: from the main frame, from the application's
// own map and from the module launcher's code 1, the Distribute Package dialog opens without
// a location, always enabled, and runs nothing when cancelled.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "dialogs/PublishDlg.h"

#include "DialogHooks.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class PublishCommand : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_publishcommand", "planner pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    // The dialog the command shows: its location box and package list, after which it is
    // cancelled.
    void ExpectDialogFrom(const std::function<void()>& send)
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(1001, [](CDialog& shown) {
            auto& dlg = dynamic_cast<CPublishDlg&>(shown);
            EXPECT_EQ(dlg.m_nLevel, -1);
            CString location, package;
            dlg.GetDlgItemText(1064, location);
            dlg.GetDlgItemText(1000, package);
            EXPECT_EQ(std::string(location.GetString()), "");
            EXPECT_EQ(std::string(package.GetString()), "Global Store Package");
            testsupport::ClickButton(dlg, IDCANCEL);
        });
        send();
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    bool Enabled(CCmdTarget* pTarget)
    {
        CTestCmdUI state;
        state.m_nID = 33161;
        state.DoUpdate(pTarget, TRUE);
        return state.m_bEnabled != FALSE;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

TEST_F(PublishCommand, TheFrameTheApplicationAndTheLauncherOpenTheDistributeDialog)
{
    ExpectDialogFrom([this] { m_pMain->SendMessage(WM_COMMAND, 33161); });
    ExpectDialogFrom([this] { m_app->OnCmdMsg(33161, CN_COMMAND, nullptr, nullptr); });
    ExpectDialogFrom([] { InvokeModule("1"); });
    EXPECT_EQ(s_sample->QueryValue("SELECT count(*) FROM tsydata.request WHERE code IN (500, 501)"), "0");
}

TEST_F(PublishCommand, TheCommandIsAlwaysEnabled)
{
    EXPECT_TRUE(Enabled(m_pMain));
    EXPECT_TRUE(Enabled(m_app.get()));
}

}  // namespace
