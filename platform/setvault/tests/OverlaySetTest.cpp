// Header/footer sets on a real database: a set read by id with its texts and their field
// runs, one level written back in place of the stored one, a copy that keeps texts of its own,
// and a deleted set taking its texts with it.
#include "CfgMgr.h"
#include "OverlaySet.h"

#include "ConfigRights.h"
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class OverlaySets : public SchemaFixture {
protected:
    void SetUp() override
    {
        // The sets stored here are everybody's: changing them takes the right.
        setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
        Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
                "(711, 'Pages', 78, 1)");
        Execute("INSERT INTO tsyapp.cfg_overlay_items (cfg_set_id, level_id, item_pos, h_place, v_place, item_text, "
                "font_face, font_height, font_weight, font_italic) VALUES "
                "(711, 7, 2, 2, 2, 'Page $P', 'Arial', -10, 400, 0), "
                "(711, 7, 1, 1, 0, 'Store $#Sections:Name#$', 'Arial', -14, 700, 1), "
                "(711, 4, 3, 0, 0, 'District', 'Arial', -12, 400, 0)");
        Execute("INSERT INTO tsyapp.cfg_overlay_fields (cfg_set_id, level_id, item_pos, field_pos, field_id, "
                "encoded_text, start_pos, end_pos) VALUES (711, 7, 1, 1, 7003, '$#Sections:Name#$', 6, 22)");
    }
    void TearDown() override
    {
        setvaulttest::RevokeConfigRights(*s_database);
        Execute("DELETE FROM tsyapp.cfg_overlay_fields; DELETE FROM tsyapp.cfg_overlay_items; "
                "DELETE FROM tsyapp.cfg_sets");
    }
    static const CSavedOverlayItemInfo& Item(const COverlaySet& set, int i)
    {
        return *static_cast<const CSavedOverlayItemInfo*>(set.m_aItems.GetAt(i));
    }
};

}  // namespace

TEST_F(OverlaySets, ASetIsReadWithItsTextsAndRunsAndALevelIsWrittenInPlace)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<COverlaySet> pSet(mgr.GetOverlaySet(711));
    ASSERT_NE(pSet, nullptr);
    ASSERT_EQ(pSet->m_aItems.GetSize(), 3);
    const CSavedOverlayItemInfo& first = Item(*pSet, 0);
    EXPECT_STREQ(first.m_strText, "Store $#Sections:Name#$");
    EXPECT_EQ(first.m_nHorzPlacement, 1);
    EXPECT_EQ(first.m_lWeight, 700);
    EXPECT_EQ(first.m_bItalic, 1);
    ASSERT_EQ(first.GetEncodedFieldCount(), 1);
    EXPECT_EQ(first.m_aEncodedFields[0].m_nFieldId, 7003);
    EXPECT_EQ(first.m_aEncodedFields[0].m_nEnd, 22);
    CPtrArray section;
    EXPECT_EQ(pSet->GetOverlayCfg(7, section), 2);

    // A copy holds texts of its own: changing it leaves the set as it was.
    COverlaySet copy(*pSet);
    static_cast<CSavedOverlayItemInfo*>(copy.m_aItems.GetAt(1))->m_strText = "Page $P of $N";
    EXPECT_STREQ(Item(*pSet, 1).m_strText, "Page $P");
    ASSERT_TRUE(copy.SaveLevel(7, 1));
    EXPECT_EQ(Query("SELECT string_agg(item_text, '|' ORDER BY item_pos) FROM tsyapp.cfg_overlay_items"),
              "Store $#Sections:Name#$|Page $P of $N|District");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_overlay_fields"), "1");

    mgr.DeleteSet(4, "Pages");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_overlay_items"), "0");
    EXPECT_EQ(mgr.GetOverlaySet(711), nullptr);
}
