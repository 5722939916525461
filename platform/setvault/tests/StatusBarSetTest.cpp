// Status bar sets on a real database: a set read by id and as its type's default with its bars
// by level (delimiter, items in order), a level written back and read again, a copy with bars
// of its own, an unnamed set that is never written, and the text a bar gives an object.
#include "CfgMgr.h"
#include "StatusBarSet.h"

#include "Label.h"
#include "ValueSource.h"

#include "ConfigRights.h"
#include "SchemaFixture.h"
#include "TsyLogon.h"

#include "DV.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Set 801 is the default of type 74 and 802 is not, so reading the default has to go by the flag.
// Both are everybody's, and changing them takes the right granted in SetUp.
class StatusBarSets : public SchemaFixture {
protected:
    void SetUp() override
    {
        CTsyLogon::InitUserInfo("statusbar pw 77 8 dsn u p");
        setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
        Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
                "(801, 'Products', 74, 1), (802, 'Other', 74, 0)");
        // Levels 10 and 7 get a bar row. Level 9 gets none, although an item is stored for it
        // below.
        Execute("INSERT INTO tsyapp.cfg_status_bars (cfg_set_id, level_id, delimiter) VALUES (801, 10, '; '), (801, 7, '')");
        // The positions are inserted as 3, 1, 2, 4, 5, so a read that doesn't sort by item_pos
        // fails the comparison.
        Execute("INSERT INTO tsyapp.cfg_status_bar_items (cfg_set_id, level_id, item_pos, item_type, item_text, field_id) "
                "VALUES (801, 10, 3, 3, NULL, 0), (801, 10, 1, 2, 'UPC: ', 0), (801, 10, 2, 1, NULL, 1002), "
                "(801, 10, 4, 1, NULL, 1001), (801, 10, 5, 3, NULL, 0), (801, 9, 1, 2, 'stray', 0)");
    }
    void TearDown() override
    {
        Execute("DELETE FROM tsyapp.cfg_status_bar_items");
        Execute("DELETE FROM tsyapp.cfg_status_bars");
        Execute("DELETE FROM tsyapp.cfg_sets");
        setvaulttest::RevokeConfigRights(*s_database);
        CTsyLogon::ClearUserInfo();
    }
    // The bar's items as "type:text:field". A value stored with a NULL text shows an empty middle
    // part, as in "1::1002".
    static std::vector<std::string> Items(const FStatusBar& bar)
    {
        std::vector<std::string> items;
        for (int i = 0; i < bar.GetNumItems(); ++i) {
            FTextItemDefinition item;
            EXPECT_TRUE(bar.GetItemDefinition(i, item));
            items.push_back(std::to_string(item.m_type) + ":" + item.m_text.GetString() + ":" + std::to_string(item.m_field));
        }
        return items;
    }
};

// An object answering its fields from a table.
class FieldTable : public FValueSource {
public:
    std::map<WORD, std::string> values;
    // A field that isn't in the table answers FALSE and leaves value untouched; the "missing
    // value" case below depends on it.
    BOOL GetFieldValue(WORD field, CDV& value, int) const override
    {
        auto found = values.find(field);
        if (found == values.end())
            return FALSE;
        // The value is made a text value first, then filled; the result of SetText is passed on as
        // the answer.
        value = CDV(DV_TEXT);
        return value.SetText(found->second.c_str());
    }
    COLORREF GetOwnColor() const override { return 0; }
};

TEST_F(StatusBarSets, ASetIsReadWithItsBarsByLevelByIdAndAsTheDefault)
{
    CCfgMgr mgr(s_db.get());
    // Both ways of finding set 801, by id and as the default of type 74, have to give the same
    // bars.
    for (bool byDefault : {false, true}) {
        SCOPED_TRACE(byDefault);
        std::unique_ptr<CStatusBarSet> pSet(byDefault ? mgr.GetDefaultStatusBarSet(74) : mgr.GetStatusBarSet(801));
        ASSERT_NE(pSet, nullptr);
        EXPECT_EQ(AsText(pSet->GetName()), "Products");
        EXPECT_EQ(pSet->GetCfgMgrType(), 74u);
        EXPECT_TRUE(pSet->HasStatusBar(10));
        EXPECT_TRUE(pSet->HasStatusBar(7));
        EXPECT_FALSE(pSet->HasStatusBar(9)) << "items without their bar row are left out";
        FStatusBar* pBar = nullptr;
        EXPECT_TRUE(pSet->GetStatusBar(10, pBar));
        EXPECT_EQ(AsText(pBar->GetDelimiter()), "; ");
        EXPECT_EQ(Items(*pBar), (std::vector<std::string>{"2:UPC: :0", "1::1002", "3::0", "1::1001", "3::0"}));
        // pBar still points at level 10's bar with its five items here. The call returns FALSE but
        // must also move pBar to an empty bar, which the count of 0 confirms.
        EXPECT_FALSE(pSet->GetStatusBar(8, pBar)) << "a level without a bar gets an empty one";
        EXPECT_EQ(pBar->GetNumItems(), 0);
    }
    EXPECT_EQ(mgr.GetStatusBarSet(999), nullptr);
    EXPECT_EQ(mgr.GetDefaultStatusBarSet(75), nullptr);
}

TEST_F(StatusBarSets, ALevelIsWrittenBackAndReadAgainAndACopyKeepsItsOwnBars)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CStatusBarSet> pSet(mgr.GetStatusBarSet(801));
    ASSERT_NE(pSet, nullptr);
    // The copy is taken before the edit, so it should keep the five stored items whatever happens
    // to pSet.
    CStatusBarSet copy(*pSet);
    FStatusBar* pBar = nullptr;
    // pBar points at the set's own bar, not at a duplicate: the changes made through it are what
    // SaveLevel writes.
    pSet->GetStatusBar(10, pBar);
    pBar->Erase();
    pBar->AddString("Name = ", 0);
    pBar->AddValue(1001, 0);
    pBar->AddReturn(1, 0);
    pBar->SetDelimiter("|||");
    EXPECT_EQ(AsText(pBar->GetDelimiter()), "||") << "at most 2 characters";
    ASSERT_TRUE(pSet->SaveLevel(10, 1));
    // A second object is read from the database, so the comparison is with the stored rows and not
    // with the bar edited above.
    std::unique_ptr<CStatusBarSet> pRead(mgr.GetStatusBarSet(801));
    ASSERT_NE(pRead, nullptr);
    pRead->GetStatusBar(10, pBar);
    EXPECT_EQ(Items(*pBar), (std::vector<std::string>{"2:Name = :0", "1::1001", "3::0"}));
    EXPECT_EQ(AsText(pBar->GetDelimiter()), "||");
    copy.GetStatusBar(10, pBar);
    EXPECT_EQ(pBar->GetNumItems(), 5) << "the copy's bar is its own";

    CStatusBarSet unnamed(0, CString(), 74);
    unnamed.SetDatabase(s_db.get());
    EXPECT_FALSE(unnamed.Save(1, 1)) << "a set without a name is not written";
    // The two sets are 801 and 802 from SetUp; the refused save added no row.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets"), "2");
}

TEST_F(StatusBarSets, ABarsTextJoinsCaptionsAndValuesWithTheDelimiter)
{
    FieldTable product;
    product.values = {{1001, "Corn Flakes"}, {1002, "5000123"}};
    // For a value, the text of an item is its field number in digits, such as "1002", which the
    // loop below turns back into a number. For a line end it is unused.
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> items;  // 1 value (field), 2 caption, 3 line end
        const char* delimiter;
        const char* text;
    } cases[] = {
        {"two entries", {{2, "UPC: "}, {1, "1002"}, {3, ""}, {1, "1001"}, {3, ""}}, "; ", "UPC: 5000123; Corn Flakes"},
        {"no line end at the end", {{1, "1001"}, {3, ""}, {1, "1002"}}, "-", "Corn Flakes-5000123"},
        {"a missing value", {{2, "X: "}, {1, "1003"}, {3, ""}, {1, "1001"}, {3, ""}}, ", ", "X: , Corn Flakes"},
        {"only a line end", {{3, ""}}, ";", ""},
    };
    // A line end puts the delimiter between two entries, and one at the very end adds nothing. In
    // the first case "UPC: " and field 1002 give "UPC: 5000123", the line end gives "; ", then
    // "Corn Flakes" follows and the last line end disappears. In the third case field 1003 has no
    // value, yet its caption and the delimiter stay: "X: , Corn Flakes".
    for (const Case& c : cases) {
        FStatusBar bar;
        for (const auto& [type, text] : c.items) {
            if (type == 1)
                bar.AddValue(static_cast<WORD>(std::stoi(text)), 0);
            else if (type == 2)
                bar.AddString(text.c_str(), 0);
            else
                bar.AddReturn(1, 0);
        }
        bar.SetDelimiter(c.delimiter);
        EXPECT_EQ(AsText(bar.GetString(&product)), c.text) << c.what;
    }
}

}  // namespace
