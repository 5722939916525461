// Closing a layout's frame on a real database under the offscreen platform: the layout view
// has its say before the frame goes.
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "Layout.h"

#include "SchemaDatabase.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

namespace {

const char* const kBarSummary = "LayoutWindowToolbars-Summary";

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

}  // namespace

TEST_F(LayoutClosing, TheLayoutsFrameSavesItsBarStateAsItCloses)
{
    const int before = m_app->GetProfileInt(kBarSummary, "Bars", -1);
    m_app->WriteProfileInt(kBarSummary, "Bars", 99);
    CLayout* pLayout = m_app->LoadPlanogramAuto(9301, 0, TSWA_LAYOUT);
    ASSERT_NE(pLayout, nullptr);
    CFrameWnd* pFrame = pLayout->GetParentFrame();
    EXPECT_EQ(m_app->GetProfileInt(kBarSummary, "Bars", -1), 99) << "nothing is saved while the layout is open";
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(m_app->GetProfileInt(kBarSummary, "Bars", -1), 0) << "the layout's frame has no bars of its own yet";
    m_app->WriteProfileInt(kBarSummary, "Bars", before);
}
