// The main frame's automation settings command on the sample database: the optimisation
// profiles open on the application's connection while planogram automation is on, and the
// command does nothing without it (it stays enabled, as a message can bring it any time).
#include "shell/MainFrame.h"

#include "AutoProfilesDlg.h"

#include "DialogHooks.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxcmn.h"
#include "window/CmdUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class AutomationSettings : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_autosettings", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    bool CommandEnabled()
    {
        CTestCmdUI state;
        state.m_nID = 33067;
        state.DoUpdate(m_pMain, TRUE);
        return state.m_bEnabled != FALSE;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

std::vector<std::string> ProfileRows(CDialog& dlg)
{
    auto* pList = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, 1021)));
    std::vector<std::string> rows;
    for (int row = 0; pList && row < pList->GetItemCount(); ++row)
        rows.push_back(std::string(pList->GetItemText(row, 0)) + "|" + std::string(pList->GetItemText(row, 1)));
    return rows;
}

}  // namespace

TEST_F(AutomationSettings, TheCommandOpensTheProfilesOnlyWithPlanogramAutomation)
{
    m_app->m_bPOGAutomation = 1;
    EXPECT_TRUE(CommandEnabled());
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2082, [](CDialog& dlg) {
            EXPECT_NE(dynamic_cast<CAutoProfilesDlg*>(&dlg), nullptr);
            EXPECT_EQ(ProfileRows(dlg), std::vector<std::string>{"Default Profile|Balanced sales and space"});
            dlg.EndDialog(IDCANCEL);
        });
        m_pMain->SendMessage(WM_COMMAND, 33067);
        EXPECT_EQ(dialogs.Seen(), std::vector<unsigned>{2082});
    }

    m_app->m_bPOGAutomation = 0;
    EXPECT_TRUE(CommandEnabled());
    testsupport::DialogScript none;
    m_pMain->SendMessage(WM_COMMAND, 33067);
    EXPECT_TRUE(none.Seen().empty()) << "the handler asks again";
}
