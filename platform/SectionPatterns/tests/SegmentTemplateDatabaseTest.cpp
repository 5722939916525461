// The templates a manager on a connection reads from the database: one a template row, its
// ratios in sequence order, serving every shelf count and width with its members side by side;
// while such a manager lives with templates read, plans use them.
#include "SegmentTemplateMgr.h"

#include "afxdb.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ratios = CSegmentTemplateMgr::Ratios;

// Execute and m_db reach the same database, as both take it from SchemaDatabase, so rows a test
// writes through Execute are the ones a manager on m_db reads.
class DatabaseTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::EmptySchemaTables();
        // The switch is static and outlives any one test, so it is cleared here as well as in
        // TearDown; a manager that reads templates turns it on by itself.
        CSegmentTemplateMgr::SetEnabled(false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // connection that did not open.
        ASSERT_TRUE(m_db.OpenEx(("ODBC;" + testsupport::SchemaDatabase().ConnectString()).c_str(),
                                CDatabase::noOdbcDialog));
    }
    void TearDown() override { CSegmentTemplateMgr::SetEnabled(false); }
    void Execute(const std::string& sql) { testsupport::SchemaDatabase().Execute(sql); }
    // Call this before constructing the manager, or call LoadTemplates afterwards, because the
    // constructor is what reads the tables.
    void AddSampleTemplates()
    {
        // Sequences written out of order, and a template without elements.
        Execute("INSERT INTO tsydata.seg_temp_mast (seg_mast_id, seg_temp_desc) VALUES (3, 'Sixty Forty'),"
                " (7, 'Three Parts'), (9, 'Nothing Yet')");
        Execute("INSERT INTO tsydata.seg_temp_elem (seg_mast_id, seg_elem_sequence, seg_elem_ratio) VALUES"
                " (3, 2, 0.4), (3, 1, 0.6), (7, 3, 0.2), (7, 1, 0.5), (7, 2, 0.3)");
    }
    CDatabase m_db;
};

}  // namespace

TEST_F(DatabaseTemplates, TheTemplatesAreReadWithTheirRatiosInSequenceOrder)
{
    AddSampleTemplates();
    CSegmentTemplateMgr mgr(&m_db, 0);
    EXPECT_EQ(CSegmentTemplateMgr::GetSTMgr(), &mgr);
    Ratios ratios;
    ASSERT_TRUE(mgr.GetRatios(3, ratios));
    // Sequence 2 (0.4) was inserted before sequence 1 (0.6), so insertion order would give 0.4,
    // 0.6 and fail this exact comparison.
    EXPECT_EQ(ratios, (Ratios{0.6, 0.4}));
    ASSERT_TRUE(mgr.GetRatios(7, ratios));
    EXPECT_EQ(ratios, (Ratios{0.5, 0.3, 0.2}));
    EXPECT_FALSE(mgr.GetRatios(9, ratios)) << "a template without elements divides nothing";
    EXPECT_EQ(mgr.GetOrientation(3), AUTO_ORIENT_VERTICAL);
    EXPECT_FALSE(mgr.IsSoftSegmentTemplate(3));
}

TEST_F(DatabaseTemplates, ATemplateOfTheDatabaseServesEveryShelfCountAndWidthOfItsMembers)
{
    AddSampleTemplates();
    CSegmentTemplateMgr mgr(&m_db, 0);
    struct Case {
        const char* name;
        int shelves;
        Ratios ratios;
        double width;
        std::vector<long> matching;
        long optimal;   // for a vertical plan
    } cases[] = {
        {"its own ratios", 4, {0.6, 0.4}, 1.2, {3}, 3},
        {"another shelf count and width", 9, {0.6, 0.4}, 12.0, {3}, 3},
        {"other ratios of two members", 4, {0.5, 0.5}, 1.2, {}, 3},
        {"three members", 4, {0.5, 0.3, 0.2}, 2.4, {7}, 7},
        {"four members", 4, {0.25, 0.25, 0.25, 0.25}, 2.4, {}, 0},
    };
    // A plan can have an optimal template without a matching one: 0.5/0.5 differs from template
    // 3's 0.6/0.4 by 0.1 + 0.1 = 0.2, which rules out a match but leaves 3 the only two-member
    // candidate. Four members suit neither 3 nor 7, hence 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long> ids;
        EXPECT_EQ(mgr.FindMatchingTemplates(c.shelves, c.ratios, ids, c.width), !c.matching.empty());
        EXPECT_EQ(ids, c.matching);
        EXPECT_EQ(mgr.FindOptimalSegmentTemplate(c.shelves, c.ratios, AUTO_ORIENT_VERTICAL, c.width), c.optimal);
        // Templates read from the tables are vertical, so a horizontal plan finds none even where
        // the ratios are equal.
        EXPECT_EQ(mgr.FindOptimalSegmentTemplate(c.shelves, c.ratios, AUTO_ORIENT_HORIZONTAL, c.width), 0);
    }
    // Side by side across the section.
    std::vector<CRectangleElement*> elements;
    // Side-by-side members are not split into parts, so both rectangles stay the manager's and
    // nothing is deleted here.
    ASSERT_TRUE(mgr.GetSegmentTemplateRects(3, elements));
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_DOUBLE_EQ(elements[0]->right, 0.6);
    EXPECT_DOUBLE_EQ(elements[1]->left, 0.6);
    EXPECT_DOUBLE_EQ(elements[1]->bottom, 1.0);
}

TEST_F(DatabaseTemplates, PlansUseTemplatesWhileAManagerThatReadSomeLives)
{
    {
        // Each manager has a block of its own so that its destructor has run before the next
        // check; the tables are still empty for this one.
        CSegmentTemplateMgr none(&m_db, 0);
        EXPECT_FALSE(CSegmentTemplateMgr::IsEnabled()) << "a database without templates";
    }
    AddSampleTemplates();
    {
        CSegmentTemplateMgr mgr(&m_db, 0);
        EXPECT_TRUE(CSegmentTemplateMgr::IsEnabled());
    }
    EXPECT_FALSE(CSegmentTemplateMgr::IsEnabled());
    // The manager is already gone, so the check goes through the connection it was made on.
    EXPECT_NE(CSegmentTemplateMgr::GetSTMgr()->GetDatabase(), &m_db);
}

TEST_F(DatabaseTemplates, TablesThatCannotBeReadKeepWhatWasRead)
{
    AddSampleTemplates();
    CSegmentTemplateMgr mgr(&m_db, 0);
    // Template 9 gains its first ratio while the manager is alive, which makes it the marker: it
    // may show up only after a load that succeeds.
    Execute("INSERT INTO tsydata.seg_temp_elem (seg_mast_id, seg_elem_sequence, seg_elem_ratio) VALUES (9, 1, 1.0)");
    Execute("ALTER TABLE tsydata.seg_temp_elem RENAME TO seg_temp_elem_gone");
    // The result is held back until the table has its name again, so the schema is restored
    // whatever the load returned.
    const bool read = mgr.LoadTemplates();
    Execute("ALTER TABLE tsydata.seg_temp_elem_gone RENAME TO seg_temp_elem");
    EXPECT_FALSE(read);
    Ratios ratios;
    EXPECT_TRUE(mgr.GetRatios(3, ratios));
    EXPECT_FALSE(mgr.GetRatios(9, ratios));
    // Read again, the new template is there.
    EXPECT_TRUE(mgr.LoadTemplates());
    EXPECT_TRUE(mgr.GetRatios(9, ratios));

    CDatabase closed;
    CSegmentTemplateMgr unconnected(&closed, 0);
    EXPECT_FALSE(unconnected.LoadTemplates());
}
