// Grid sets read with their layouts from a real database: definitions by level in column
// order, their field's name, type and format from the schema map, and the edge cases.
#include "CfgMgr.h"
#include "GridCfg.h"

#include "MapField.h"
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The fixture stores three sets and their columns by SQL, and the tests read them back through
// CCfgMgr, which hands each set to the caller to own. The stored rows give order, titles, widths
// and flags, while the schema map adds a field's name and data type. Between them the rows cover a
// missing title, a hidden column, an unknown field and a set with no columns.
class GridSets : public SchemaFixture {
protected:
    void SetUp() override
    {
        m_name = Fid(67, 7, 0x2);
        m_version = Fid(2, 7, 0x2);
        m_type = Fid(903, 7, 0x2);
        // Default sets of types 20 (with layouts of levels 7 and 10) and 21 (none); a second,
        // not default set of type 20 whose rows must not mix in.
        Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
                "(901, 'Add Planogram', 20, 1), (902, 'Other', 20, 0), (903, 'Scanned', 21, 1)");
        // Position 3 is inserted before 1 and 2, so a reader that relied on insertion order would
        // fail. The version row has a NULL title, and 64999 is an id the map does not know.
        Execute("INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, "
                "field_width, shown, frozen, summary_kind) VALUES "
                "(901, 7, 3, " + std::to_string(m_type) + ", 'Kind', 4, 0, 0, 0), "
                "(901, 7, 1, " + std::to_string(m_name) + ", 'POG Code', 20, 1, 1, 0), "
                "(901, 7, 2, " + std::to_string(m_version) + ", NULL, 6, 1, 0, 2), "
                "(901, 7, 4, 64999, 'Gone', 5, 1, 0, 0), "
                "(901, 10, 1, " + std::to_string(Fid(438, 10, 0x1)) + ", 'UPC', 12, 1, 0, 1), "
                "(902, 7, 1, " + std::to_string(m_version) + ", 'Other', 9, 1, 0, 0)");
    }
    void TearDown() override
    {
        Execute("DELETE FROM tsyapp.cfg_grid_fields");
        Execute("DELETE FROM tsyapp.cfg_sets");
    }

    WORD m_name = 0;
    WORD m_version = 0;
    WORD m_type = 0;
};

TEST_F(GridSets, TheDefaultSetHoldsItsLayoutsByLevelInColumnOrder)
{
    CCfgMgr mgr(s_db.get());
    // Sets 901 and 902 are both of type 20; only the default flag picks 901.
    std::unique_ptr<CGridSet> pSet(mgr.GetDefaultGridSet(20));
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->GetId(), 901);
    EXPECT_EQ(AsText(pSet->GetName()), "Add Planogram");

    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
    EXPECT_EQ(pCfg->GetLevel(), 7);
    EXPECT_EQ(pCfg->GetCfgMgrType(), 20u);
    // The header and three fields: the one the map does not know is dropped.
    ASSERT_EQ(pCfg->GetFieldCount(), 4);
    // With a count of 4 the valid indexes are 0 to 3, and asking for the one behind them gives
    // null.
    EXPECT_EQ(pCfg->GetFieldDef(4), nullptr);

    const CFieldDef* pName = pCfg->GetFieldDef(1);
    EXPECT_EQ(pName->GetFieldId(), m_name);
    EXPECT_EQ(AsText(pName->GetFieldTitle()), "POG Code");
    // The name comes from the map and the title from the row, so the two may differ for one field.
    EXPECT_EQ(AsText(pName->GetFieldName()), "Section Code");
    EXPECT_EQ(pName->GetFieldWidth(), 20);
    EXPECT_EQ(pName->GetFieldDataType(), DV_TEXT);
    EXPECT_EQ(pName->GetFieldShow(), 1);
    EXPECT_EQ(pName->GetFreezeField(), 1);

    // Without a stored title the field's own name is the title.
    const CFieldDef* pVersion = pCfg->GetFieldDef(2);
    EXPECT_EQ(pVersion->GetFieldId(), m_version);
    EXPECT_EQ(AsText(pVersion->GetFieldTitle()), "Version");
    EXPECT_EQ(pVersion->GetFieldDataType(), DV_LONG);
    EXPECT_EQ(pVersion->GetFieldShowSummary(), 2);

    // A column stored with shown 0 stays in the layout and is merely flagged, so it keeps its
    // place and counts as a field.
    const CFieldDef* pKind = pCfg->GetFieldDef(3);
    EXPECT_EQ(pKind->GetFieldId(), m_type);
    EXPECT_EQ(pKind->GetFieldShow(), 0);

    ASSERT_TRUE(pSet->GetGridCfg(10, pCfg));
    ASSERT_EQ(pCfg->GetFieldCount(), 2);
    EXPECT_EQ(AsText(pCfg->GetFieldDef(1)->GetFieldTitle()), "UPC");

    // pCfg still points to the layout of level 10 here, so the null check proves that a failed
    // lookup resets the pointer instead of leaving the old one.
    EXPECT_FALSE(pSet->GetGridCfg(5, pCfg));
    EXPECT_EQ(pCfg, nullptr);
}

// Two kinds of nothing are kept apart: type 19 has no default set and gives null, while type 21
// has a set without columns and gives an object whose level lookups fail.
TEST_F(GridSets, ATypeWithoutDefaultHasNoSetAndASetWithoutRowsNoLayouts)
{
    CCfgMgr mgr(s_db.get());
    EXPECT_EQ(mgr.GetDefaultGridSet(19), nullptr);
    std::unique_ptr<CGridSet> pSet(mgr.GetDefaultGridSet(21));
    ASSERT_NE(pSet, nullptr);
    CGridCfg* pCfg = nullptr;
    EXPECT_FALSE(pSet->GetGridCfg(10, pCfg));
}

TEST_F(GridSets, AFailedLayoutReadGivesNoSet)
{
    // Renaming the table makes the read of the columns fail while the set's own row can still be
    // found. The result must be null and not a set without layouts, which would look like the
    // valid type 21 case. The name is restored before the check, as TearDown needs the table.
    Execute("ALTER TABLE tsyapp.cfg_grid_fields RENAME TO cfg_grid_fields_away");
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CCfgSet> pSet(mgr.GetDefaultSet(20, 0));
    Execute("ALTER TABLE tsyapp.cfg_grid_fields_away RENAME TO cfg_grid_fields");
    EXPECT_EQ(pSet, nullptr);
}

TEST_F(GridSets, ACopiedLayoutOwnsItsDefinitions)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet(mgr.GetDefaultGridSet(20));
    ASSERT_NE(pSet, nullptr);
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
    // Copy and original are both destroyed at the end of the test, so definitions shared between
    // them would be deleted twice. Changing a title in the copy shows that they are separate
    // objects.
    CGridCfg copy(*pCfg);
    copy.GetFieldDef(1)->SetFieldTitle("Changed");
    EXPECT_EQ(copy.GetFieldCount(), pCfg->GetFieldCount());
    EXPECT_EQ(AsText(pCfg->GetFieldDef(1)->GetFieldTitle()), "POG Code");
    EXPECT_STREQ(copy.GetFont().lfFaceName, pCfg->GetFont().lfFaceName);
}

// The text is changed in place. From " - 3 Bins" the blanks, the dash and the digit go until the B
// is met; "123" has no letter and ends up empty. No database is needed, hence TEST and not TEST_F.
TEST(GridCfgText, TrimLeftNonAlphaDropsWhatPrecedesTheFirstLetter)
{
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {{"01 Hardlines", "Hardlines"}, {"Display", "Display"}, {" - 3 Bins", "Bins"}, {"123", ""}, {"", ""}};
    for (const auto& c : cases) {
        CString text(c.text);
        CGridCfg::TrimLeftNonAlpha(text);
        EXPECT_EQ(AsText(text), c.trimmed) << c.text;
    }
}

}  // namespace
