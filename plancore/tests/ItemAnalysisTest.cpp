// The item analysis grid opened by the main frame's command on the database template: its
// resource, view class and level, and the request each view keeps.
#include "shell/DbMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"

#include "SkuReviewGridView.h"

#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CItemAnalysisApp : public CRivletApp {
public:
    CItemAnalysisApp()
    {
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateTemplates();
    }
};

class ItemAnalysis : public shelltest::GlobalViewsTest<CItemAnalysisApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override { OpenApp(*s_database, "oxel_itemanalysis", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(ItemAnalysis, TheCommandOpensTheGridOfTheHandedOverRequestAtTheSectionLevel)
{
    CSkuReviewGridView::SetRequestID("4711");
    CSkuReviewGridView::SetApprovalAllowed(true);
    m_pMain->SendMessage(WM_COMMAND, 33062);
    CSkuReviewGridView::SetRequestID("4712");
    CSkuReviewGridView::SetApprovalAllowed(false);
    m_pMain->SendMessage(WM_COMMAND, 33062);
    testsupport::ProcessPendingEvents();

    std::vector<CSkuReviewGridView*> views;
    for (CFrameWnd* pFrame : Frames()) {
        auto* pView = dynamic_cast<CSkuReviewGridView*>(pFrame ? pFrame->GetActiveView() : nullptr);
        ASSERT_NE(pView, nullptr);
        auto* pLayoutFrame = dynamic_cast<CMDILayoutWnd*>(pFrame);
        ASSERT_NE(pLayoutFrame, nullptr);
        EXPECT_EQ(pLayoutFrame->m_nLevel, HL_SECTION);
        views.push_back(pView);
    }
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(m_app->m_pDbTemplate->m_nIDResource, 469u);
    // Each view keeps the request it opened on.
    int allowed = 0;
    for (CSkuReviewGridView* pView : views) {
        const bool first = pView->GetRequestID() == "4711";
        EXPECT_TRUE(first || pView->GetRequestID() == "4712");
        EXPECT_EQ(pView->IsApprovalAllowed(), first);
        EXPECT_STREQ(pView->GetValueRowCol(1, 1), pView->GetRequestID());
        EXPECT_STREQ(pView->GetValueRowCol(1, 2), first ? "Allowed" : "Not allowed");
        allowed += pView->IsApprovalAllowed() ? 1 : 0;
    }
    EXPECT_EQ(allowed, 1);
    testsupport::SaveScreenshot(*m_pMain, "item-analysis");
}
