// The main frame's Cluster Manager command on the sample database: the assortment library's
// cluster manager opens modally on the application's connection.
#include "shell/MainFrame.h"

#include "cluster/Clustman.h"

#include "DialogHooks.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Sends the main frame the menu command and inspects the modal dialog it opens, using a script
// that is set up beforehand. The sample database is made once for the suite, while the application
// is opened and closed around each test.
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
    // The script must exist before the command is sent, because SendMessage returns only after the
    // dialog has closed.
    testsupport::DialogScript script;
    std::vector<int> members;
    script.OnDialog(CClustman::IDD, [&](CDialog& d) {
        auto& dialog = dynamic_cast<CClustman&>(d);
        // The sample's four clusters, which share stores.
        std::vector<std::string> clusters;
        for (int i = 0; i < dialog.m_clusterBox.GetCount(); ++i) {
            CString text;
            dialog.m_clusterBox.GetLBText(i, text);
            clusters.emplace_back(static_cast<LPCTSTR>(text));
        }
        // Sorted here, so the check does not depend on the order in the box.
        std::sort(clusters.begin(), clusters.end());
        EXPECT_EQ(clusters, (std::vector<std::string>{"COMMUTER - Commuter Stores", "FAMILY - Family Shoppers",
                                                      "LARGE - Large Stores", "REMODEL - Remodelled 2026"}));
        EXPECT_GT(dialog.m_storeList.GetCount(), 4);
        for (const char* cluster : {"LARGE - Large Stores", "REMODEL - Remodelled 2026"}) {
            testsupport::ChooseEntry(dialog, 20810, dialog.m_clusterBox.FindStringExact(-1, cluster));
            // Counted after each choice and compared at the end, once the dialog is gone.
            members.push_back(dialog.m_selectedList.GetCount());
        }
        // Ends the modal loop; Cancel leaves the sample unchanged.
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    m_pMain->SendMessage(WM_COMMAND, 114);
    // Shows that the dialog did open; without it none of the checks inside would have run.
    EXPECT_EQ(script.Seen(), (std::vector<unsigned>{CClustman::IDD}));
    EXPECT_EQ(members, (std::vector<int>{4, 3}));
}
