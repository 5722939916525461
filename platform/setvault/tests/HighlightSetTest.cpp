// Highlight sets saved to and read back from a real database: every level's highlight with
// its breakpoints, interval colours and ranked-mode settings, the legend switch, copies, and
// a set stored for the first time.
#include "CfgMgr.h"
#include "HighlightSet.h"

#include "Highlight.h"

#include "ConfigRights.h"
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture stores bare set rows without highlights, so whatever a test reads back was written
// by CHighlightSet::Save. A set keeps one FHighlight per level; Save spreads it over the highlight
// and zone tables, and CCfgMgr builds a new object from them. Sets 701 and 702 share type 52 with
// only the first flagged as default, and 703 stays empty.
class HighlightSets : public SchemaFixture {
protected:
    void SetUp() override
    {
        // The sets stored here are everybody's: changing them takes the right.
        setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
        Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
                "(701, 'Sales', 52, 1), (702, 'Other', 52, 0), (703, 'Empty', 14, 1)");
    }
    void TearDown() override
    {
        setvaulttest::RevokeConfigRights(*s_database);
        // The rows of zones and highlights go before the sets whose ids they carry.
        Execute("DELETE FROM tsyapp.cfg_highlight_zones");
        Execute("DELETE FROM tsyapp.cfg_highlights");
        Execute("DELETE FROM tsyapp.cfg_highlight_sets");
        Execute("DELETE FROM tsyapp.cfg_sets");
    }
};

TEST_F(HighlightSets, SavedHighlightsReadBackLevelByLevel)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CHighlightSet> pSet(mgr.GetHighlightSet(701));
    ASSERT_NE(pSet, nullptr);
    FHighlight* pNone = nullptr;
    // Zero means the level has no highlight; the later lookups expect a non-zero result and a
    // filled pointer.
    EXPECT_EQ(pSet->GetHighlight(HL_TYPE(7), pNone), 0);

    auto* pActual = new FHighlight;
    pActual->SetField(1234);
    pActual->SetName("Sales");
    pActual->SetDataType(DV_LONG);
    // Two breakpoints make three intervals: below 10, between 10 and 40, and above 40. The last
    // one takes the blue of the breakpoint at 40, while the first gets a colour of its own below,
    // so each colour has to survive the round trip by itself.
    pActual->AddBreakpoint(CGenericData(Number(10)), 1, RGB(255, 0, 0));
    pActual->AddBreakpoint(CGenericData(Number(40)), 1, RGB(0, 0, 255));
    pActual->GetInterval(0).SetColor(RGB(1, 2, 3));
    // From here the highlight is left to the set: the test does not delete it but still reads it
    // further down, so pSet has to live until then.
    pSet->SetHighlight(HL_TYPE(7), pActual);
    auto* pRanked = new FHighlight;
    pRanked->SetMode(HLT_HIGHEST_N);
    pRanked->SetField(77);
    pRanked->SetThreshold(5);
    pRanked->SetThresholdColor(RGB(0, 128, 0));
    // A text breakpoint takes another path than the numbers on level 7, and its apostrophe would
    // break a literal that was not escaped.
    pRanked->AddBreakpoint(CGenericData(Textual("it's")), 1, RGB(9, 9, 9));
    pSet->SetHighlight(HL_TYPE(10), pRanked);
    pSet->SetShowLegend(7);  // any non-zero value is "shown"
    // Only level 7 is marked by hand, yet level 10 is expected back as well after the full save.
    pSet->MarkLevelAsDirty(7, 1);
    EXPECT_TRUE(pSet->IsDirty(0));
    ASSERT_TRUE(pSet->Save(1, 1));
    EXPECT_FALSE(pSet->IsDirty(0));

    std::unique_ptr<CHighlightSet> pBack(mgr.GetHighlightSet(701));
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(AsText(pBack->GetName()), "Sales");
    int show = 0;
    pBack->GetShowLegend(show);
    EXPECT_EQ(show, 1);
    FHighlight* p7 = nullptr;
    ASSERT_NE(pBack->GetHighlight(HL_TYPE(7), p7), 0);
    EXPECT_EQ(p7->GetField(), 1234);
    EXPECT_EQ(AsText(p7->GetName()), "Sales");
    // No mode was set on this highlight, so this is the one a new FHighlight starts with.
    EXPECT_EQ(p7->GetMode(), HLT_ACTUAL);
    ASSERT_EQ(p7->GetNumBreakpoints(), 2);
    EXPECT_EQ(p7->GetBreakpoint(0).GetValue().GetDouble(), 10.0);
    // The breakpoint was built from a plain number; on reading it has the data type set on its
    // highlight.
    EXPECT_EQ(p7->GetBreakpoint(0).GetValue().GetType(), DV_LONG);
    EXPECT_EQ(p7->GetBreakpoint(1).GetColor(), RGB(0, 0, 255));
    ASSERT_EQ(p7->GetNumIntervals(), 3);
    EXPECT_EQ(p7->GetInterval(0).GetColor(), RGB(1, 2, 3));
    // Compared with the original object because the test never chose a colour for the middle
    // interval.
    EXPECT_EQ(p7->GetInterval(1).GetColor(), pActual->GetInterval(1).GetColor());
    EXPECT_EQ(p7->GetInterval(2).GetColor(), RGB(0, 0, 255));

    FHighlight* p10 = nullptr;
    ASSERT_NE(pBack->GetHighlight(HL_TYPE(10), p10), 0);
    EXPECT_EQ(p10->GetMode(), HLT_HIGHEST_N);
    EXPECT_EQ(p10->GetThreshold(), 5);
    EXPECT_EQ(p10->GetThresholdColor(), RGB(0, 128, 0));
    ASSERT_EQ(p10->GetNumBreakpoints(), 1);
    EXPECT_EQ(AsText(p10->GetBreakpoint(0).GetValue().GetString()), "it's");

    // Saving again replaces what was stored: a removed level is gone.
    pBack->SetHighlight(HL_TYPE(10), nullptr);
    ASSERT_TRUE(pBack->Save(1, 1));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_highlights WHERE cfg_set_id = 701"), "1");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_highlight_zones WHERE cfg_set_id = 701 AND level_id = 10"), "0");
}

TEST_F(HighlightSets, TheDefaultSetIsTheTypesFlaggedOne)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CHighlightSet> pDefault(mgr.GetDefaultHighlightSet(52));
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->GetId(), 701);
    EXPECT_EQ(pDefault->GetNativeType(), 52u);
    // An unknown type and an unknown id both give null, unlike 703, which exists and merely has no
    // highlights.
    EXPECT_EQ(mgr.GetDefaultHighlightSet(99), nullptr);
    EXPECT_EQ(mgr.GetHighlightSet(4711), nullptr);
    // A set stored without highlight rows reads back empty, legend off.
    std::unique_ptr<CHighlightSet> pEmpty(mgr.GetHighlightSet(703));
    ASSERT_NE(pEmpty, nullptr);
    // Starts at -1 so that the 0 below can only come from GetShowLegend writing to it.
    int show = -1;
    pEmpty->GetShowLegend(show);
    EXPECT_EQ(show, 0);
    EXPECT_EQ(pEmpty->GetLevelCount(), 0);
}

TEST_F(HighlightSets, ACopyOwnsCopiesOfTheHighlights)
{
    CHighlightSet set(702, "Other", 52);
    auto* pHighlight = new FHighlight;
    pHighlight->AddBreakpoint(CGenericData(Number(3)), 1, RGB(5, 5, 5));
    set.SetHighlight(HL_TYPE(7), pHighlight);
    // The current type now differs from the native one, 13 against 52, so a copy that mixed the
    // two up or took only one of them would be noticed.
    set.SetCfgMgrType(13);
    CHighlightSet copy(set);
    FHighlight* pCopied = nullptr;
    ASSERT_NE(copy.GetHighlight(HL_TYPE(7), pCopied), 0);
    EXPECT_NE(pCopied, pHighlight);
    // Clears the copy's highlight; the original keeps its breakpoint only if the two are separate
    // objects.
    pCopied->ReInitialize();
    EXPECT_EQ(pHighlight->GetNumBreakpoints(), 1);
    EXPECT_EQ(copy.GetCfgMgrType(), 13u);
    EXPECT_EQ(copy.GetNativeType(), 52u);
}

TEST_F(HighlightSets, AnUnstoredSetIsStoredUnderItsNameOnce)
{
    // Id 0 stands for a set not stored yet. It was not loaded through CCfgMgr, so it has to be
    // given its database before Save, which then fills in the new id.
    CHighlightSet set(0, "Fresh 'one'", 52);
    set.SetDatabase(s_db.get());
    // A highlight without breakpoints still counts as one: its row is expected in the table.
    set.SetHighlight(HL_TYPE(7), new FHighlight);
    ASSERT_TRUE(set.Save(0, 1));
    EXPECT_GT(set.GetId(), 0);
    EXPECT_EQ(Query("SELECT cfg_set_name FROM tsyapp.cfg_sets WHERE cfg_set_id = " + std::to_string(set.GetId())),
              "Fresh 'one'");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_highlights WHERE cfg_set_id = " + std::to_string(set.GetId())),
              "1");
    // An unnamed set is not saved without asking for a name.
    CHighlightSet unnamed(0, "", 52);
    // The database is set here too, so the refusal comes from the empty name and not from a
    // missing connection.
    unnamed.SetDatabase(s_db.get());
    EXPECT_FALSE(unnamed.Save(0, 1));
    // Three sets from SetUp and the fresh one make 4; the unnamed set has added no row.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets"), "4");
}

}  // namespace
