// Label sets on a real database: a set read by id with its labels by level (appearance and
// items in order), a level written back and read again, a copy that keeps its own labels,
// and the cases without a set, without a label and with stray items; saves that fail or
// die half way leave the stored set whole, a new set gets the row its insert made, and a
// global set changes only with the right.
#include "CfgMgr.h"
#include "LabelSet.h"

#include "Label.h"
#include "OwnerRights.h"

#include "ConfigRights.h"
#include "DialogHooks.h"
#include "KilledSaver.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "TsyLogon.h"

#include "afxwin.h"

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
        // The sets below are everybody's: changing them takes the global right.
        CTsyLogon::InitUserInfo("labeller pw 77 8 dsn u p");
        setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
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
        setvaulttest::RevokeConfigRights(*s_database);
        CTsyLogon::ClearUserInfo();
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

// Set 702 with a label at level 8 (one item, "Fixture") and one at level 10 (20 items, I1 to
// I20).
class LabelSetSaving : public LabelSets {
protected:
    void SetUp() override
    {
        LabelSets::SetUp();
        Execute("INSERT INTO tsyapp.cfg_labels (cfg_set_id, level_id, font_face) VALUES (702, 8, 'Arial'),"
                " (702, 10, 'Arial');"
                "INSERT INTO tsyapp.cfg_label_items (cfg_set_id, level_id, item_pos, item_type, item_text) VALUES"
                " (702, 8, 1, 2, 'Fixture');"
                "INSERT INTO tsyapp.cfg_label_items (cfg_set_id, level_id, item_pos, item_type, item_text)"
                " SELECT 702, 10, n, 2, 'I' || n FROM generate_series(1, 20) n");
        m_before = Stored();
    }
    // Set 702's items as "level:text", in level and position order.
    static std::string Stored()
    {
        return Query("SELECT coalesce(string_agg(level_id || ':' || item_text, ',' ORDER BY level_id, item_pos), '')"
                     " FROM tsyapp.cfg_label_items WHERE cfg_set_id = 702");
    }
    // The set with every text changed; with a bad eleventh, that one holds a NUL, which the
    // database refuses.
    std::unique_ptr<CLabelSet> EditedSet(CCfgMgr& mgr, bool badEleventh)
    {
        std::unique_ptr<CLabelSet> pSet(mgr.GetLabelSet(702));
        if (!pSet)
            return nullptr;
        FLabel* pFixture = pSet->GetLabel(8);
        pFixture->Erase();
        pFixture->AddString("New fixture", FALSE);
        FLabel* pProduct = pSet->GetLabel(10);
        pProduct->Erase();
        for (int i = 1; i <= 20; ++i)
            pProduct->AddString(i == 11 && badEleventh ? CString("Bad\0text", 8) : CString("New"), FALSE);
        return pSet;
    }

    std::string m_before;
};

}  // namespace

// The whole set is one transaction: level 8, written first, goes back with level 10's failure.
TEST_F(LabelSetSaving, ASaveWhoseEleventhInsertFailsLeavesEveryStoredLevelWhole)
{
    ASSERT_EQ(m_before.substr(0, 22), "8:Fixture,10:I1,10:I2,");
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CLabelSet> pSet = EditedSet(mgr, true);
    ASSERT_NE(pSet, nullptr);
    pSet->MarkLevelAsDirty(10);
    EXPECT_FALSE(pSet->Save(0, 0));
    EXPECT_EQ(Stored(), m_before);
    EXPECT_FALSE(pSet->SaveLevel(10, 0));
    EXPECT_EQ(Stored(), m_before);
    EXPECT_TRUE(pSet->IsLevelDirty(10)) << "what was not saved is still to save";
    EXPECT_EQ(pSet->GetId(), 702);
}

// The saving process dies between two inserts (a trigger pauses it after the tenth item of
// level 10): the server rolls its transaction back and the stored set is as it was.
TEST_F(LabelSetSaving, ASaverKilledBetweenTwoInsertsLeavesTheStoredSetWhole)
{
    Execute("CREATE FUNCTION pause_after_tenth_item() RETURNS trigger LANGUAGE plpgsql AS"
            " $$BEGIN IF NEW.item_pos = 10 THEN PERFORM pg_sleep(2); END IF; RETURN NEW; END$$;"
            "CREATE TRIGGER pause_after_tenth_item AFTER INSERT ON tsyapp.cfg_label_items FOR EACH ROW"
            " EXECUTE FUNCTION pause_after_tenth_item()");
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CLabelSet> pSet = EditedSet(mgr, false);
    ASSERT_NE(pSet, nullptr);
    setvaulttest::KillSaverInItsPause(*s_database, [&](CDatabase& db) {
        pSet->SetDatabase(&db);
        pSet->Save(0, 0);
    }, "INSERT INTO tsyapp.cfg_label_items");
    Execute("DROP TRIGGER pause_after_tenth_item ON tsyapp.cfg_label_items; DROP FUNCTION pause_after_tenth_item()");
    EXPECT_EQ(Stored(), m_before);
    // Unpaused, the same save goes through whole.
    ASSERT_TRUE(pSet->Save(0, 0));
    EXPECT_EQ(Stored().substr(0, 27), "8:New fixture,10:New,10:New");
}

// A new set is written under the row its insert made, not under the highest id of its name:
// another user's set of the same name and type keeps its labels.
TEST_F(LabelSets, ANewSetIsWrittenUnderItsOwnRowBesideAnotherUsersSetOfItsName)
{
    Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id) VALUES"
            " (99999, 'Mine', 10, 1, 12)");
    CLabelSet fresh(0, "Mine", 10);
    fresh.SetDatabase(s_db.get());
    fresh.GetLabel(10)->AddString("Own", FALSE);
    ASSERT_TRUE(fresh.Save(0, 0));
    const std::string id = std::to_string(fresh.GetId());
    EXPECT_NE(fresh.GetId(), 99999);
    EXPECT_EQ(Query("SELECT owner_scope || ' ' || owner_id FROM tsyapp.cfg_sets WHERE cfg_set_id = " + id), "1 77");
    EXPECT_EQ(Query("SELECT string_agg(item_text, ',') FROM tsyapp.cfg_label_items WHERE cfg_set_id = " + id), "Own");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_label_items WHERE cfg_set_id = 99999"), "0");
}

// Without the global right a level of everybody's set is refused where it is written, with
// the message; with it the level is written.
TEST_F(LabelSets, ALevelOfEverybodysSetIsWrittenOnlyWithTheGlobalRight)
{
    testsupport::QtApp();
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with the right" : "without the right");
        if (right)
            setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
        else
            setvaulttest::RevokeConfigRights(*s_database);
        CCfgMgr mgr(s_db.get());
        std::unique_ptr<CLabelSet> pSet(mgr.GetLabelSet(701));
        ASSERT_NE(pSet, nullptr);
        pSet->GetLabel(10)->Erase();
        testsupport::MessageBoxScript boxes;
        if (!right)
            boxes.Expect(kOwnerRightMissing, IDOK);
        EXPECT_EQ(pSet->SaveLevel(10, 1) != FALSE, right);
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_label_items WHERE cfg_set_id = 701 AND level_id = 10"),
                  right ? "0" : "5");
        EXPECT_EQ(boxes.Seen().size(), right ? 0u : 1u);
    }
}
