// The main frame's assortment commands on a real database under the offscreen platform: each
// opens a new plan window of the assortment library through the entry the library registers.
#include "shell/AssortEntry.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/SPXMultiDocTemplate.h"

#include "AssortWrapper.h"
#include "AssortmentDoc.h"

#include "SchemaDatabase.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

namespace {

// The application with its templates, as the program makes it.
class CAssortApp : public CRivletApp {
public:
    CAssortApp()
    {
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateTemplates();
    }
};

class AssortCommands : public shelltest::GlobalViewsTest<CAssortApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override { OpenApp(*s_database, "oxel_assortcommands", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    // The document of the newest frame.
    CAssortmentDoc* NewestDocument() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CAssortmentDoc*>(pChild->GetActiveDocument()) : nullptr;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(AssortCommands, AssortmentPlanningAndStoreClusteringOpenNewPlanWindows)
{
    ASSERT_NE(CAssortEntry::Get(), nullptr) << "the library registers its entry when it is linked";
    m_pMain->SendMessage(WM_COMMAND, 118);
    CAssortmentDoc* pPlan = NewestDocument();
    ASSERT_NE(pPlan, nullptr);
    EXPECT_EQ(pPlan->GetDocTemplate(), static_cast<CDocTemplate*>(m_app->m_pSPXTemplate));
    EXPECT_EQ(pPlan->m_bCluster, 0);

    m_pMain->SendMessage(WM_COMMAND, 135);
    CAssortmentDoc* pCluster = NewestDocument();
    ASSERT_NE(pCluster, nullptr);
    EXPECT_NE(pCluster, pPlan);
    EXPECT_EQ(pCluster->GetDocTemplate(), static_cast<CDocTemplate*>(m_app->m_pClusterTemplate));
    EXPECT_EQ(pCluster->m_bCluster, 1);
    EXPECT_EQ(Frames().size(), 2u);

    CAssortWrapper().AssortmentManager();
    EXPECT_EQ(Frames().size(), 3u) << "a wrapper of the caller's own does the same";
}
