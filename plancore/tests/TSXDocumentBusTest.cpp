// "Tessary.Document" driven by a program of its own over the bus, as an outside program does:
// the id array and the id walk, layout and grid views opened by object id, a planogram loaded,
// and no answer before a user has logged on.
#include "shell/GlobalMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/TSXDocument.h"

#include "AppOptions.h"

#include "CubeCell.h"

#include "SchemaMapping.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "LEGridView.h"
#include "Layout.h"

#include "AppLogon.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "SessionBus.h"
#include "WindowPictures.h"

#include "afxdisp.h"
#include "afxwin.h"

#include "helpers/GlobalViews.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TSXDocumentOnTheBus : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(
            // The layout editor is made with the everybody's grid set of its type.
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
            "VALUES (1, 'Layout Editor', 1, 3, 0, 1);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type) "
            "VALUES (9101, 1, 'POG-A', 'Cereal', 1, 'M'), (9102, 1, 'POG-B', 'Soup', 1, 'M'), "
            "(9103, 1, 'POG-C', 'Tea', 1, 'M')");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(testsupport::UsePrivateSessionBus());
        OpenApp(*s_database, "oxel_tsxbus", "planner pw 1 1 dsn u p");
        CAppOptions::SetUser(1);
        COleObjectFactory::UpdateRegistryAll(TRUE);
        ASSERT_TRUE(CTSXDocument::factory.Register());
    }
    void TearDown() override
    {
        CTSXDocument::factory.Revoke();
        CTSXDocument::DeleteSharedCursor();
        CAppOptions::SetUser(0);
        CloseApp();
    }

    // Runs the client with the calls while this process serves the bus; its output lines.
    static std::vector<std::string> RunClient(const QStringList& calls)
    {
        QProcess client;
        client.start(QString::fromUtf8(PLANCORE_DOCUMENT_CLIENT), calls);
        EXPECT_TRUE(client.waitForStarted(5000));
        EXPECT_TRUE(testsupport::ProcessEventsUntil([&] { return client.state() == QProcess::NotRunning; }, 60000));
        std::vector<std::string> lines;
        for (const QByteArray& line : client.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                lines.push_back(line.toStdString());
        return lines;
    }

    // The ids of the sections as the table gives them.
    static std::string SectionIds()
    {
        return s_database->QueryValue("select string_agg(lv7loc_id::text, ' ') from (select lv7loc_id from "
                                      "tsydata.lv7loc) ids");
    }

    // The view of class View whose root is the section of the key.
    template <class View>
    View* ViewOf(const char* key) const
    {
        for (CFrameWnd* pFrame : Frames()) {
            auto* pView = dynamic_cast<View*>(pFrame->GetActiveView());
            CString root;
            if (pView && pView->GetRootCell() && pView->GetRootCell()->CreatePrimaryKey(root) && root == key)
                return pView;
        }
        return nullptr;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(TSXDocumentOnTheBus, AnotherProgramReadsTheIdArrayAndWalksTheIds)
{
    const std::string ids = SectionIds();
    ASSERT_EQ(ids.size(), std::string("9101 9102 9103").size());
    std::string walk = "walk:";
    for (std::size_t at = 0; at < ids.size(); at += 5)
        walk += " " + ids.substr(at, 4) + "/1";
    walk += " 0/-1 -1/-1";
    // A query that fails (an entity without a table) reaches the other program as an
    // automation error with the database's text, not as an empty list.
    const std::vector<std::string> lines =
        RunClient({"ids", "7", "2", "walk", "7", "2", "ids", "7", "3", "walk", "7", "3"});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ids 0: " + ids);
    EXPECT_EQ(lines[1], walk);
    EXPECT_EQ(lines[2].rfind("error: The ids cannot be read: ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "walk: 0/0 -1/0");
}

TEST_F(TSXDocumentOnTheBus, AnotherProgramOpensLayoutAndGridViewsAndLoadsAPlanogram)
{
    EXPECT_EQ(RunClient({"layout", "7", "9101", "grid", "9103", "7", "1", "pog", "9102", "layout", "7", "9999"}),
              (std::vector<std::string>{"layout: 0", "grid: 0", "pog: 0", "layout: 0"}));
    testsupport::ProcessPendingEvents();
    ASSERT_EQ(Frames().size(), 3u) << "an unknown section opens nothing";
    auto* pLayout = ViewOf<CLayout>("9101");
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetRootCell()->GetHierarchyLevel(), HL_SECTION);
    EXPECT_EQ(pLayout->m_pPlanogramCell, pLayout->GetRootCell());
    EXPECT_EQ(pLayout->m_bReadOnlyPlanogram, 0);
    auto* pPlanogram = ViewOf<CLayout>("9102");
    ASSERT_NE(pPlanogram, nullptr);
    EXPECT_EQ(pPlanogram->m_bSinglePlanogram, 1);
    EXPECT_EQ(pPlanogram->m_bReadOnlyPlanogram, 1) << "a loaded planogram opens read-only";
    auto* pGrid = ViewOf<CLEGridView>("9103");
    ASSERT_NE(pGrid, nullptr) << "grid type 1 is the layout grid";
    EXPECT_EQ(pGrid->m_pPogCell, pGrid->GetRootCell());
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 3u) << "the planogram was the last view";
    testsupport::SaveScreenshot(*m_pMain, "main-frame-views-opened-over-the-bus");
}

TEST_F(TSXDocumentOnTheBus, AnotherProgramGetsNoAnswerBeforeAUserHasLoggedOn)
{
    CAppOptions::SetUser(0);
    EXPECT_EQ(RunClient({"ids", "7", "2", "layout", "7", "9101"}),
              (std::vector<std::string>{"error: No user is logged on to Oxel.", "error: No user is logged on to Oxel."}));
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(Frames().empty());
}
