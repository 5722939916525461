// Label sets on a real database: a set read by id with its labels by level (appearance and
// items in order), a level written back and read again, a copy that keeps its own labels,
// and the cases without a set, without a label and with stray items.
#include "CfgMgr.h"
#include "LabelSet.h"

#include "Label.h"

#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class LabelSets : public SchemaFixture {
protected:
    void SetUp() override
    {
        Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
                "(701, 'Shelf Labels', 10, 1), (702, 'Empty', 10, 0)");
        Execute("INSERT INTO tsyapp.cfg_labels (cfg_set_id, level_id, orientation, horz_justify, vert_justify, "
                "text_color, back_color, back_visible, scale_to_fit, min_font_size, font_face, font_height, "
                "font_weight, font_italic, font_underline, font_pitch) VALUES "
                "(701, 10, 1, 2, 0, 255, 65280, 1, 0, 6, 'Courier New', -14, 700, 1, 0, 49), "
                "(701, 8, 0, 0, 2, 0, 16777215, 0, 1, 4, 'Arial', -12, 400, 0, 0, 0)");
        // Items stored out of order, and one of a level that has no label row.
        Execute("INSERT INTO tsyapp.cfg_label_items (cfg_set_id, level_id, item_pos, item_type, item_text, field_id, "
                "item_count, hidden) VALUES "
                "(701, 10, 3, 3, NULL, 0, 2, 0), (701, 10, 1, 2, 'UPC: ', 0, 0, 0), (701, 10, 2, 1, NULL, 438, 0, 0), "
                "(701, 10, 4, 4, NULL, 0, 0, 0), (701, 10, 5, 1, NULL, 437, 0, 1), (701, 9, 1, 2, 'stray', 0, 0, 0)");
    }
    void TearDown() override
    {
        Execute("DELETE FROM tsyapp.cfg_label_items");
        Execute("DELETE FROM tsyapp.cfg_labels");
        Execute("DELETE FROM tsyapp.cfg_sets");
    }

    // The label's items as "type:text:field:count:hidden".
    static std::vector<std::string> Items(const FLabel& label)
    {
        std::vector<std::string> items;
        for (int i = 0; i < label.GetNumItems(); ++i) {
            FTextItemDefinition item;
            EXPECT_TRUE(label.GetItemDefinition(i, item));
            items.push_back(std::to_string(item.m_type) + ":" + item.m_text.GetString() + ":" +
                            std::to_string(item.m_field) + ":" + std::to_string(item.m_count) + ":" +
                            std::to_string(item.m_bHidden));
        }
        return items;
    }
};

TEST_F(LabelSets, ASetIsReadWithItsLabelsByLevel)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CLabelSet> pSet(mgr.GetLabelSet(701));
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(AsText(pSet->GetName()), "Shelf Labels");
    EXPECT_EQ(pSet->GetCfgMgrType(), 10u);
    CDWordArray levels;
    pSet->GetLevels(levels);
    ASSERT_EQ(levels.GetSize(), 2);
    EXPECT_EQ(levels[0], 8u);
    EXPECT_EQ(levels[1], 10u);
    EXPECT_FALSE(pSet->HasLabel(9));

    const FLabel* pLabel = pSet->GetLabel(10);
    EXPECT_EQ(pLabel->GetOrientation(), TEXT_VERTICAL);
    EXPECT_EQ(pLabel->GetHorizontalJustification(), JUSTIFY_HCENTER);
    EXPECT_EQ(pLabel->GetVerticalJustification(), JUSTIFY_TOP);
    EXPECT_EQ(pLabel->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(pLabel->GetBackgroundColor(), RGB(0, 255, 0));
    EXPECT_TRUE(pLabel->GetBackgroundVisible());
    EXPECT_FALSE(pLabel->GetScaleToFit());
    EXPECT_EQ(pLabel->GetMinFontSize(), 6);
    EXPECT_STREQ(pLabel->GetLogicalFont().lfFaceName, "Courier New");
    EXPECT_EQ(pLabel->GetLogicalFont().lfHeight, -14);
    EXPECT_EQ(pLabel->GetLogicalFont().lfWeight, 700);
    EXPECT_EQ(pLabel->GetLogicalFont().lfItalic, 1);
    EXPECT_EQ(pLabel->GetLogicalFont().lfPitchAndFamily, 49);
    EXPECT_EQ(Items(*pLabel), (std::vector<std::string>{"2:UPC: :0:0:0", "1::438:0:0", "3::0:2:0", "4::0:0:0",
                                                          "1::437:0:1"}));
    EXPECT_TRUE(Items(*pSet->GetLabel(8)).empty());
}

TEST_F(LabelSets, ASavedLevelReadsBackAsItWasWritten)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CLabelSet> pSet(mgr.GetLabelSet(702));
    ASSERT_NE(pSet, nullptr);
    FLabel* pLabel = pSet->GetLabel(10);
    pLabel->Erase();
    pLabel->SetOrientation(TEXT_BEST_FIT);
    pLabel->SetHorizontalJustification(JUSTIFY_RIGHT);
    pLabel->SetVerticalJustification(JUSTIFY_VCENTER);
    pLabel->SetColor(RGB(0, 0, 128));
    pLabel->SetBackgroundColor(RGB(255, 255, 0));
    pLabel->SetBackgroundVisible(TRUE);
    pLabel->SetMinFontSize(3);
    LOGFONT font{};
    std::strcpy(font.lfFaceName, "Times New Roman");
    font.lfHeight = -20;
    font.lfWeight = 400;
    font.lfUnderline = 1;
    pLabel->SetLogicalFont(font);
    pLabel->AddString("Store's: ", TRUE);
    pLabel->AddValue(67, TRUE);
    pLabel->AddReturn(5, TRUE);
    pLabel->AddReserved1(TRUE, TRUE);
    pSet->MarkLevelAsDirty(10);
    EXPECT_TRUE(pSet->IsLevelDirty(10));
    ASSERT_TRUE(pSet->SaveLevel(10));
    EXPECT_FALSE(pSet->IsLevelDirty(10));
    // Saving again replaces the level's rows instead of adding to them.
    ASSERT_TRUE(pSet->SaveLevel(10));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_label_items WHERE cfg_set_id = 702"), "4");

    std::unique_ptr<CLabelSet> pRead(mgr.GetLabelSet(702));
    ASSERT_NE(pRead, nullptr);
    ASSERT_TRUE(pRead->HasLabel(10));
    const FLabel* pBack = pRead->GetLabel(10);
    EXPECT_EQ(pBack->GetOrientation(), TEXT_BEST_FIT);
    EXPECT_EQ(pBack->GetHorizontalJustification(), JUSTIFY_RIGHT);
    EXPECT_EQ(pBack->GetVerticalJustification(), JUSTIFY_VCENTER);
    EXPECT_EQ(pBack->GetColor(), RGB(0, 0, 128));
    EXPECT_EQ(pBack->GetBackgroundColor(), RGB(255, 255, 0));
    EXPECT_TRUE(pBack->GetBackgroundVisible());
    EXPECT_TRUE(pBack->GetScaleToFit());
    EXPECT_EQ(pBack->GetMinFontSize(), 3);
    EXPECT_STREQ(pBack->GetLogicalFont().lfFaceName, "Times New Roman");
    EXPECT_EQ(pBack->GetLogicalFont().lfUnderline, 1);
    EXPECT_EQ(Items(*pBack), (std::vector<std::string>{"2:Store's: :0:0:1", "1::67:0:1", "3::0:5:1", "4::0:0:1"}));
}

TEST_F(LabelSets, ACopyKeepsItsOwnLabels)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CLabelSet> pSet(mgr.GetLabelSet(701));
    ASSERT_NE(pSet, nullptr);
    CLabelSet copy(*pSet);
    copy.SetCfgMgrType(25);
    copy.GetLabel(10)->Erase();
    EXPECT_EQ(pSet->GetLabel(10)->GetNumItems(), 5);
    EXPECT_EQ(pSet->GetCfgMgrType(), 10u);
    EXPECT_EQ(copy.GetCfgMgrType(), 25u);
    EXPECT_EQ(copy.GetId(), 701);
    EXPECT_EQ(copy.GetRefCount(), 1);
}

TEST_F(LabelSets, NoSetForAnUnknownIdAndNoWriteForASetNeverStored)
{
    CCfgMgr mgr(s_db.get());
    EXPECT_EQ(mgr.GetLabelSet(799), nullptr);
    CLabelSet fresh(0, "", 10);
    fresh.SetDatabase(s_db.get());
    fresh.GetLabel(10)->AddValue(67, FALSE);
    EXPECT_FALSE(fresh.SaveLevel(10));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_labels WHERE cfg_set_id = 0"), "0");
}

}  // namespace
