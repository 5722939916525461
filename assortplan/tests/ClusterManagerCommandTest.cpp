// The main frame's Cluster Manager command on the sample database: the assortment library's
// cluster manager opens modally on the application's connection.
#include "shell/MainFrame.h"

#include "cluster/Clustman.h"

#include "DialogHooks.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

namespace {

class ClusterManagerCommand : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_database = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override { OpenApp(*s_database, "oxel_clustercommand", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(ClusterManagerCommand, OpensTheClusterManagerOnTheSampleClusters)
{
    testsupport::DialogScript script;
    int members = -1;
    script.OnDialog(CClustman::IDD, [&](CDialog& d) {
        auto& dialog = dynamic_cast<CClustman&>(d);
        ASSERT_EQ(dialog.m_clusterBox.GetCount(), 1);
        CString text;
        dialog.m_clusterBox.GetLBText(0, text);
        EXPECT_EQ(text, "LARGE - Large Stores");
        EXPECT_GT(dialog.m_storeList.GetCount(), 4);
        testsupport::ChooseEntry(dialog, 20810, 0);
        members = dialog.m_selectedList.GetCount();
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    m_pMain->SendMessage(WM_COMMAND, 114);
    EXPECT_EQ(script.Seen(), (std::vector<unsigned>{CClustman::IDD}));
    EXPECT_EQ(members, 4);
}
