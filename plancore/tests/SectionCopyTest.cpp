// Copying a planogram section of the sample database from the main frame: the copy with its
// fixtures and products, linked peg bars pointing at the copy of their group's head, saved
// through the global document and read back from the tables.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "ViewCfg.h"

#include "DataDef.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "helpers/LibrarySections.h"
#include "helpers/ShellTestApp.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;

const unsigned kCopyQuestion = 713;
const int kNewVersion = 7018;

class SectionCopy : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        // The pegboard and its five peg bars of the battery model form one link group headed
        // by the first peg bar.
        s_sample->Execute("UPDATE tsydata.lv9loc SET head_peg_id = 9000502 WHERE lv7loc_id = 90005");
    }
    static void TearDownTestSuite() { s_sample.reset(); }

    void SetUp() override
    {
        testsupport::QtApp();
        testsupport::LogOnTo(*s_sample, "oxel_sectioncopy");
        m_app = std::make_unique<CShellTestApp>();
        testsupport::LoadMap(*m_app, m_map);
        m_doc = m_app->GetGlobalDocument();
        ASSERT_NE(m_doc, nullptr);
    }
    void TearDown() override
    {
        m_app.reset();
        testsupport::LogOff();
    }

    // A model section of the planogram library with its whole row, as a planogram list
    // shows it.
    const CCubeCell* Section(long id)
    {
        CViewCfg cfg;
        CDataDef def(m_doc->GetDb(), HL_SECTION, ENTITY_LOCATION);
        for (WORD field : def.GetFieldIds())
            cfg.AddField(field);
        return LibrarySection(m_doc, id, cfg);
    }
    // The copy of a section, the copy question answered with a new version.
    CCubeCell* Copy(long id, int withProducts)
    {
        const CCubeCell* pSource = Section(id);
        EXPECT_NE(pSource, nullptr);
        DialogScript script;
        script.OnDialog(kCopyQuestion, [](CDialog& d) { ClickButton(d, kNewVersion); });
        return CMainFrame::AddObject(pSource, withProducts);
    }
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    static std::string Id(const CCubeCell* pCell) { return std::to_string(pCell->GetLongValue(1)); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
    CSchemaMapping m_map;
    std::unique_ptr<CShellTestApp> m_app;
    CCubeDoc* m_doc = nullptr;
};

}  // namespace

TEST_F(SectionCopy, ASectionIsCopiedWithItsFixturesProductsAndLinkGroups)
{
    CCubeCell* pCopy = Copy(90005, 1);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(m_doc->Save(0), 1);
    const std::string id = Id(pCopy);
    ASSERT_NE(id, "90005");
    EXPECT_EQ(Query("SELECT concat_ws('|', lv7loc_userid, version_id, record_type, lv4loc_id) FROM tsydata.lv7loc"
                    " WHERE lv7loc_id = " + id),
              Query("SELECT concat_ws('|', lv7loc_userid, version_id + 1, 'M', -1) FROM tsydata.lv7loc"
                    " WHERE lv7loc_id = 90005"));
    // The same fixtures, sub-fixtures and products with their values, under the copy.
    for (const char* table : {"lv8loc", "lv9loc"}) {
        SCOPED_TRACE(table);
        const std::string rows = std::string("SELECT string_agg(concat_ws(':', userid, phys_type, x_coord, y_coord, width,"
                                             " height), ',' ORDER BY userid) FROM tsydata.") + table +
                                 " WHERE lv7loc_id = ";
        EXPECT_EQ(Query(rows + id), Query(rows + "90005"));
    }
    const std::string products = "SELECT string_agg(concat_ws(':', lv10mast_id, x_coord, y_coord, facings_deep), ','"
                                 " ORDER BY lv10mast_id) FROM tsydata.lv10loc WHERE lv7loc_id = ";
    EXPECT_EQ(Query(products + id), Query(products + "90005"));
    // Each copy hangs under the copy of its source's parent.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv9loc s JOIN tsydata.lv8loc f ON f.lv8loc_id = s.lv8loc_id"
                    " WHERE s.lv7loc_id = " + id + " AND f.lv7loc_id = " + id),
              "6");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10loc p JOIN tsydata.lv9loc s ON s.lv9loc_id = p.lv9loc_id"
                    " WHERE p.lv7loc_id = " + id + " AND s.lv7loc_id = " + id),
              "5");
    // Every copied group member points at the copy of the head peg bar, none at the source.
    const std::string head = Query("SELECT lv9loc_id FROM tsydata.lv9loc WHERE lv7loc_id = " + id +
                                   " AND userid = (SELECT userid FROM tsydata.lv9loc WHERE lv9loc_id = 9000502)");
    ASSERT_FALSE(head.empty());
    EXPECT_NE(head, "9000502");
    EXPECT_EQ(Query("SELECT string_agg(DISTINCT coalesce(head_peg_id::text, 'null'), ',') FROM tsydata.lv9loc"
                    " WHERE lv7loc_id = " + id),
              head);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv9loc WHERE lv7loc_id = " + id), "6");
    // The source keeps its own.
    EXPECT_EQ(Query("SELECT string_agg(DISTINCT head_peg_id::text, ',') FROM tsydata.lv9loc WHERE lv7loc_id = 90005"),
              "9000502");
}

TEST_F(SectionCopy, ProductsAreCopiedOnlyWithTheFlagAndNeverUnplacedOnes)
{
    // The snacks model keeps one product unplaced (status 5).
    ASSERT_EQ(Query("SELECT count(*) FROM tsydata.lv10loc WHERE lv7loc_id = 90002 AND status = 5"), "1");
    const std::string placed =
        Query("SELECT string_agg(lv10mast_id::text, ',' ORDER BY lv10mast_id) FROM tsydata.lv10loc"
              " WHERE lv7loc_id = 90002 AND status <> 5");
    const struct {
        int withProducts;
        std::string products;
    } cases[] = {{1, placed}, {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withProducts);
        CCubeCell* pCopy = Copy(90002, c.withProducts);
        ASSERT_NE(pCopy, nullptr);
        ASSERT_EQ(m_doc->Save(0), 1);
        const std::string id = Id(pCopy);
        EXPECT_EQ(Query("SELECT coalesce(string_agg(lv10mast_id::text, ',' ORDER BY lv10mast_id), '')"
                        " FROM tsydata.lv10loc WHERE lv7loc_id = " + id),
                  c.products);
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv9loc WHERE lv7loc_id = " + id),
                  Query("SELECT count(*) FROM tsydata.lv9loc WHERE lv7loc_id = 90002"));
    }
}

TEST_F(SectionCopy, ACancelledCopyAddsNothing)
{
    const std::string before = Query("SELECT count(*) FROM tsydata.lv7loc");
    const CCubeCell* pSource = Section(90005);
    ASSERT_NE(pSource, nullptr);
    DialogScript script;
    script.OnDialog(kCopyQuestion, [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(CMainFrame::AddObject(pSource, 1), nullptr);
    m_doc->Save(0);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc"), before);
}
