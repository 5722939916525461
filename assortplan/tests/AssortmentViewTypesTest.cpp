// The shell's assortment view types, with this library linked as the program links it: the
// clustering and assortment planning types open new documents of the assortment document
// class through their own templates, on a database of the schema and on the sample data.
#include "shell/RivletApp.h"
#include "shell/SPXMultiDocTemplate.h"

#include "SchemaDatabase.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

// The database is made once for the suite and shared by its tests, while the application is opened
// and closed around each test. Frames left by one test are therefore not counted in the next.
class AssortmentViewTypes : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    // Dropped at the end of the suite rather than left to the destruction of static objects, when
    // other statics it may need could already be gone.
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override { OpenApp(*s_database, "oxel_assortviewtypes", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

// The same on the sample data, for its planner (user 2, group 2).
class SampleAssortmentViewTypes : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // The sample data takes the place of the bare schema here; the rest of the fixture follows the
    // same pattern.
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }

    void SetUp() override { OpenApp(*s_sample, "oxel_sampleassorttypes", "PLANNER pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(AssortmentViewTypes, TheClusteringAndAssortmentTypesOpenTheirTemplates)
{
    CDocument* pCluster = m_app->OnDbDocOpen(nullptr, DBDOC_CLUSTER, HL_NONE, 0, nullptr);
    ASSERT_NE(pCluster, nullptr);
    EXPECT_STREQ(pCluster->GetRuntimeClass()->m_lpszClassName, "CAssortmentDoc");
    // Both types give the same document class, so the template is what tells them apart. The
    // resource number is checked too, which would show two template pointers set the wrong way
    // round.
    EXPECT_EQ(pCluster->GetDocTemplate(), static_cast<CDocTemplate*>(m_app->m_pClusterTemplate));
    EXPECT_EQ(m_app->m_pClusterTemplate->m_nIDResource, 458u);
    CDocument* pAssortment = m_app->OnDbDocOpen(nullptr, DBDOC_ASSORTMENT, HL_NONE, 0, nullptr);
    ASSERT_NE(pAssortment, nullptr);
    EXPECT_EQ(pAssortment->GetDocTemplate(), static_cast<CDocTemplate*>(m_app->m_pSPXTemplate));
    EXPECT_EQ(m_app->m_pSPXTemplate->m_nIDResource, 113u);
    // Opening the second type must add a frame and leave the first document's open, hence 2.
    EXPECT_EQ(Frames().size(), 2u);
}

TEST_F(SampleAssortmentViewTypes, TheClusteringAndAssortmentTypesOpenNewDocumentsOfTheirOwnTemplates)
{
    // The templates belong to the running application, so the table is built inside the test,
    // after SetUp has opened it.
    struct Own {
        DBDOC_VIEW_TYPE type;
        CDocTemplate* pTemplate;
        UINT resource;
    } own[] = {{DBDOC_CLUSTER, m_app->m_pClusterTemplate, 458}, {DBDOC_ASSORTMENT, m_app->m_pSPXTemplate, 113}};
    for (const Own& o : own) {
        // The resource number is added to failure messages, as the same assertions run for both
        // types.
        SCOPED_TRACE(o.resource);
        CDocument* pDoc = m_app->OnDbDocOpen(nullptr, o.type, HL_NONE, 0, nullptr);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_EQ(pDoc->GetDocTemplate(), o.pTemplate);
        EXPECT_EQ(o.pTemplate->m_nIDResource, o.resource);
    }
    // Each pass has to open one new frame: two table entries, two frames.
    EXPECT_EQ(Frames().size(), std::size(own));
}
