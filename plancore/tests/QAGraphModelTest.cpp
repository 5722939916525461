// The comparative analysis graph's model: the rounding, the display texts read back as
// numbers, tick intervals, the ranges fitted around the bubbles, custom measures, hit tests.
#include "helpers/QAGraphSample.h"

#include "DV.h"
#include "Label.h"

#include <cmath>

namespace {

using qatest::SampleGraph;

// Negative fractions go to the next lower whole number whatever their size: -2.2 gives -3, where
// the standard library's round gives -2. A whole negative such as -3.0 must stay put, so taking
// one off all negatives would fail here.
TEST(QAGraphRound, RoundsHalfUpAndNegativeFractionsDown)
{
    const struct {
        double x;
        int rounded;
    } cases[] = {{2.5, 3}, {2.4, 2}, {-2.2, -3}, {-2.7, -3}, {0.0, 0}, {-3.0, -3}, {7.0, 7}, {0.49, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(plancore::round(c.x), c.rounded) << c.x;
}

TEST(QAGraphRound, ReadsDisplayTextsBackAsNumbers)
{
    // A sign may stand before the currency mark, commas are dropped and a suffix scales the
    // number: "-$1,234K" is -1234 times 1000. Only the first suffix counts, so "3K M" is 3000. A
    // percent sign does not divide by 100, and a text without digits reads as 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1,234", 1234},       {"-$1,234K", -1234000}, {"$2.5M", 2500000}, {"\xC2\xA3 12", 12},
                 {"\xC2\xA3" "12", 12}, {"3K M", 3000},         {"12.5%", 12.5},    {"", 0},
                 {"abc", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(plancore::ParseDisplayNumber(c.text), c.value) << c.text;
}

TEST(QAGraphRound, TickIntervalsRoundToTheirPowerOfTen)
{
    // This is not plain nearest rounding: 103 gives 100, but 124 gives 200 and 12345 gives 13000.
    // Small distances still get an interval of 10, so 3 does not round to 0.
    const struct {
        double d;
        double interval;
    } cases[] = {{3, 10}, {7, 10}, {12, 10}, {15, 20}, {99, 100}, {103, 100}, {124, 200}, {5000, 5000}, {12345, 13000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(plancore::TickInterval(c.d), c.interval) << c.d;
}

TEST(QAGraphRound, FirstTicksAndTickTexts)
{
    // Positive lows go to the nearest ten with halves up, so 25 gives 30 and 23 gives 20, a tick
    // below the low end itself. Negative lows move towards zero: -27 gives -20, not the nearer
    // -30.
    const struct {
        double low;
        double first;
    } ticks[] = {{23, 20}, {27, 30}, {25, 30}, {5, 10}, {-23, -20}, {-27, -20}, {0, 0}, {22.2, 20}};
    for (const auto& c : ticks)
        EXPECT_DOUBLE_EQ(plancore::FirstTick(c.low), c.first) << c.low;
    // The short form needs a value above one million: exactly 1000000 is written out in full, and
    // so is a negative value of any size tried here.
    EXPECT_EQ(plancore::TickText(2500000), "2.50M");
    EXPECT_EQ(plancore::TickText(1000000), "1000000");
    EXPECT_EQ(plancore::TickText(-2500000), "-2500000");
    EXPECT_EQ(plancore::TickText(40), "40");
}

TEST_F(SampleGraph, TheSampleStoresBecomeBubblesPlacedByTheirMeasures)
{
    CPlane* pPlane = Plane({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(pPlane->GetCount(), 8);
    CQAGraph* pGraph = Graph(m_pCfg);
    pGraph->SetPlane(pPlane, HL_STORE, HL_MERCH1);
    EXPECT_EQ(pGraph->HasBubbles(), 0) << "the inverted answer the callers rely on";
    EXPECT_FALSE(pGraph->IsEmpty());
    EXPECT_EQ(pGraph->GetBubbles().GetCount(), 8);
    EXPECT_EQ(m_pCfg->GetLocLevel(), HL_STORE);
    // Store 3 sells most (3,120,000), store 8 least (690,000); margins 22.3 to 35.6.
    EXPECT_DOUBLE_EQ(pGraph->GetBubbleXVal(Store(3)), 3120000);
    EXPECT_DOUBLE_EQ(pGraph->GetBubbleYVal(Store(6)), 35.6);
    EXPECT_DOUBLE_EQ(pGraph->GetBubbleDiamVal(Store(3)), 1400);
    EXPECT_DOUBLE_EQ(pGraph->GetTotalSales(), 14580000);
    // Both ranges must reach more than 5 units past the data's extremes, because the bubbles' own
    // size is fitted as well as their centres.
    double low = 0, high = 0;
    pGraph->GetXRange(&low, &high);
    EXPECT_LT(low, 690000 - 5);
    EXPECT_GT(high, 3120000 + 5);
    pGraph->GetYRange(&low, &high);
    EXPECT_LT(low, 22.3 - 5);
    EXPECT_GT(high, 35.6 + 5);
    double ox = 0, oy = 0;
    pGraph->GetOriginVals(&ox, &oy);
    // The origin is the middle of the data's values, not of the widened range: 1,905,000 across
    // and about 28.95 up. These two values split the quadrants checked below.
    EXPECT_DOUBLE_EQ(ox, 690000 + (3120000 - 690000) / 2.0);
    EXPECT_NEAR(oy, 22.3 + (35.6 - 22.3) / 2, 1e-9);
    // The fit widens the ranges once at the first scale: every centre is in the plot area and
    // the widest bubbles reach past the data's own corners.
    CRect client;
    pGraph->GetClientRect(&client);
    for (int id = 1; id <= 8; ++id) {
        CRect bubble;
        pGraph->GetBubbleRect(Store(id), bubble);
        // The plot area leaves 20 pixels at the left, right and bottom and 60 at the top, which is
        // where the 40 and 80 taken off the width and height in the next test come from.
        EXPECT_GT(bubble.CenterPoint().x, 20) << id;
        EXPECT_LT(bubble.CenterPoint().x, client.right - 20) << id;
        EXPECT_GT(bubble.CenterPoint().y, 60) << id;
        EXPECT_LT(bubble.CenterPoint().y, client.bottom - 20) << id;
    }
    // Quadrants: high sales and margin (store 6) 1, low sales and high margin (store 4) 2, low
    // both (store 7) 3, high sales and low margin (store 3) 4.
    EXPECT_EQ(pGraph->GetBubbleColor(Store(6)), m_pCfg->GetQuadColor(0));
    EXPECT_EQ(pGraph->GetBubbleColor(Store(4)), m_pCfg->GetQuadColor(1));
    EXPECT_EQ(pGraph->GetBubbleColor(Store(7)), m_pCfg->GetQuadColor(2));
    EXPECT_EQ(pGraph->GetBubbleColor(Store(3)), m_pCfg->GetQuadColor(3));
    // Quadrants are numbered 1 to 4, while the configuration's colours are indexed 0 to 3. Numbers
    // outside 1 to 4, here 0 and 5, get plain green.
    EXPECT_EQ(pGraph->GetColorByQuadrant(0), RGB(0, 255, 0));
    EXPECT_EQ(pGraph->GetColorByQuadrant(5), RGB(0, 255, 0));
}

TEST_F(SampleGraph, OneCellFitsItsBubbleAtOnePixelPerUnitAndFiveUnitsASide)
{
    CQAGraph* pGraph = Graph(m_pCfg, 300, 400);
    pGraph->SetPlane(Plane({2}), HL_STORE, HL_MERCH1);
    // The diagonal of 300 by 400 is 500: the bubble scale 120, the bubble's half 60.
    const double x = 1830000, y = 27.2;
    double low = 0, high = 0;
    pGraph->GetXRange(&low, &high);
    // With one cell the data range has no width, so the 60 pixel half counts as 60 units and 5
    // more are added on each side, 130 units in all. The final scale then differs: 260 / 130 is 2
    // pixels per unit across and 320 / 130 about 2.46 up.
    EXPECT_DOUBLE_EQ(low, x - 60 - 5);
    EXPECT_DOUBLE_EQ(high, x + 60 + 5);
    pGraph->GetYRange(&low, &high);
    EXPECT_NEAR(low, y - 60 - 5, 1e-9);
    EXPECT_NEAR(high, y + 60 + 5, 1e-9);
    EXPECT_DOUBLE_EQ(pGraph->GetXPixelsPerUnit(), (300 - 40) / 130.0);
    EXPECT_DOUBLE_EQ(pGraph->GetYPixelsPerUnit(), (400 - 80) / 130.0);
    EXPECT_DOUBLE_EQ(pGraph->GetBubbleScale(), 120);
    // Resizing refits from the data ranges: no drift.
    pGraph->MoveWindow(0, 0, 300, 400);
    pGraph->MoveWindow(0, 0, 600, 800);
    pGraph->MoveWindow(0, 0, 300, 400);
    testsupport::ProcessPendingEvents();
    pGraph->GetXRange(&low, &high);
    EXPECT_DOUBLE_EQ(low, x - 60 - 5);
}

TEST_F(SampleGraph, AnEmptyPlaneShowsMinusFiveToSixOnBothAxes)
{
    CQAGraph* pGraph = Graph(m_pCfg);
    pGraph->SetPlane(Plane({}), HL_STORE, HL_MERCH1);
    // The inverted answer again: 1 means that there are no bubbles.
    EXPECT_EQ(pGraph->HasBubbles(), 1);
    EXPECT_TRUE(pGraph->IsEmpty());
    double low = 0, high = 0;
    // The limits equal a range of 0 to 1 with the usual 5 units on each side, so the axes keep a
    // width to divide by even without data.
    pGraph->GetXRange(&low, &high);
    EXPECT_DOUBLE_EQ(low, -5);
    EXPECT_DOUBLE_EQ(high, 6);
    pGraph->GetYRange(&low, &high);
    EXPECT_DOUBLE_EQ(low, -5);
    EXPECT_DOUBLE_EQ(high, 6);
}

TEST_F(SampleGraph, AFirstValueOfTheUnsetMarkIsReplacedByTheNext)
{
    CPlane* pPlane = Plane({1, 2});
    CQAGraph* pGraph = Graph(m_pCfg);
    pGraph->SetPlane(pPlane, HL_STORE, HL_MERCH1);
    CDV unset;
    unset.SetNum(-9999.0);
    // The cell is changed after SetPlane has computed the ranges, so RecomputeRangeVals must run
    // before the origin is read. Had -9999 counted as a value, the origin would be (-9999 + 27.2)
    // / 2, about -4985.9.
    ASSERT_TRUE(Store(1)->SetValue(m_pCfg->GetVertFieldId(), &unset));
    ASSERT_DOUBLE_EQ(pGraph->GetBubbleYVal(Store(1)), -9999.0);
    pGraph->RecomputeRangeVals();
    double ox = 0, oy = 0;
    pGraph->GetOriginVals(&ox, &oy);
    EXPECT_NEAR(oy, 27.2, 1e-9) << "the second store's margin alone";
    double low = 0, high = 0;
    pGraph->GetYRange(&low, &high);
    EXPECT_LT(low, -9999.0) << "the first store's bubble is still fitted";
}

TEST_F(SampleGraph, ZeroRangesTotalsAndDiametersHaveTheirFallbacks)
{
    // The graph is given the address of this copy, so later changes to cfg reach pGraph while the
    // fixture's own configuration stays as it was.
    CQuadCfg cfg = *m_pCfg;
    // No sales field: a total of 0, so "Percent Of Sales" is 1; no diameter values: 1 pixel.
    cfg.SetSalesFieldId(0);
    // A field id of 0 hands the axis over to the custom measure set next to it.
    cfg.SetHorizFieldId(0);
    cfg.SetHorizCustomId(QUADCFG_PERCENT_OF_SALES);
    cfg.SetDiamFieldId(0);
    cfg.SetDiamCustomId(QUADCFG_NONE);
    CQAGraph* pGraph = Graph(&cfg);
    pGraph->SetPlane(Plane({1, 2, 3}), HL_STORE, HL_MERCH1);
    EXPECT_DOUBLE_EQ(pGraph->GetBubbleXVal(Store(1)), 1);
    EXPECT_DOUBLE_EQ(pGraph->GetBubbleDiameter(Store(1)), 1);
    // Midpoint sales of no bubbles is 1; with bubbles the mean sales.
    cfg.SetVertFieldId(0);
    cfg.SetVertCustomId(QUADCFG_MIDPOINT_SALES);
    // The cell asked about is not in this graph's plane: its value comes from the graph's mean,
    // which falls back to 1 instead of dividing by zero bubbles.
    CQAGraph* pEmpty = Graph(&cfg);
    pEmpty->SetPlane(Plane({}), HL_STORE, HL_MERCH1);
    EXPECT_DOUBLE_EQ(pEmpty->GetBubbleYVal(Store(1)), 1);
    cfg.SetSalesFieldId(m_pCfg->GetSalesFieldId());
    // Setting the plane again brings the totals up to date with the restored sales field:
    // 7,400,000 for the three stores. Store 3's share is then about 0.42, a fraction and not 42.
    pGraph->SetPlane(Plane({1, 2, 3}), HL_STORE, HL_MERCH1);
    EXPECT_DOUBLE_EQ(pGraph->GetBubbleYVal(Store(1)), (2450000 + 1830000 + 3120000) / 3.0);
    EXPECT_NEAR(pGraph->GetBubbleXVal(Store(3)), 3120000 / 7400000.0, 1e-12);
}

TEST_F(SampleGraph, TheTopmostBubbleIsHitAndTheSquaresEdgeIsNot)
{
    // All bubbles on one point: the same midpoint sales across and up.
    CQuadCfg cfg = *m_pCfg;
    cfg.SetHorizFieldId(0);
    cfg.SetHorizCustomId(QUADCFG_MIDPOINT_SALES);
    cfg.SetVertFieldId(0);
    cfg.SetVertCustomId(QUADCFG_MIDPOINT_SALES);
    CQAGraph* pGraph = Graph(&cfg, 300, 400);
    pGraph->SetPlane(Plane({3, 1, 2}), HL_STORE, HL_MERCH1);
    const CPtrList& bubbles = pGraph->GetBubbles();
    ASSERT_EQ(bubbles.GetCount(), 3);
    CPoint centre;
    const CCubeCell* pLargest = Store(3);
    pGraph->RangeValToPoint(pGraph->GetBubbleXVal(pLargest), pGraph->GetBubbleYVal(pLargest), &centre, nullptr);
    // All three bubbles cover this point, so the answer depends on list order alone: the tail
    // wins.
    EXPECT_EQ(pGraph->FindBubbleByPoint(centre), bubbles.GetTailPosition()) << "drawn in front";
    // The largest bubble's half is exactly 60: a point on its square's edge is outside.
    ASSERT_DOUBLE_EQ(pGraph->GetBubbleDiameter(pLargest) / 2, 60);
    POSITION largest = nullptr;
    for (POSITION pos = bubbles.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the current bubble has to be kept before the
        // call.
        const POSITION at = pos;
        if (pGraph->CellOf(static_cast<const BUBBLE_INFO*>(bubbles.GetNext(pos))) == pLargest)
            largest = at;
    }
    EXPECT_EQ(pGraph->FindBubbleByPoint(CPoint(centre.x + 59, centre.y)), largest);
    EXPECT_EQ(pGraph->FindBubbleByPoint(CPoint(centre.x + 60, centre.y)), nullptr);
    EXPECT_EQ(pGraph->FindBubbleByPoint(CPoint(centre.x, centre.y - 60)), nullptr);
    // This point is about 83 pixels from the centre, outside the circle of radius 60 but inside
    // its square, and it still counts as a hit.
    EXPECT_EQ(pGraph->FindBubbleByPoint(CPoint(centre.x - 59, centre.y + 59)), largest);
}

TEST_F(SampleGraph, SettingAPlaneEmptiesTheSelectionAndTheDefaultsHold)
{
    // No plane is set and no fit has run here, so these are the constructor's own intervals.
    const CQAGraph bare(nullptr, QAGRAPH_NORMAL, nullptr);
    EXPECT_EQ(bare.GetXTickInterval(), 50.0) << "until the first fit";
    EXPECT_EQ(bare.GetYTickInterval(), 25.0);
    CQAGraph* pGraph = Graph(m_pCfg);
    EXPECT_EQ(pGraph->GetShowLabels(), 1);
    EXPECT_EQ(pGraph->GetShowGraphLegend(), 1);
    EXPECT_EQ(pGraph->GetShowHighlighting(), 0);
    EXPECT_EQ(pGraph->GetShowOverlays(), 1);
    const LOGFONT font = pGraph->GetGraphTitleFont();
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfHeight, -20);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(pGraph->GetGraphBubbleFont().lfHeight, FLabel().GetLogicalFont().lfHeight) << "no bubble label";
    pGraph->SetPlane(Plane({1, 2, 3}), HL_STORE, HL_MERCH1);
    CRect bubble;
    pGraph->GetBubbleRect(Store(1), bubble);
    // SendMessage returns only after the click has been handled, so the selection can be read at
    // once. The assertion after it makes sure there is something for the second SetPlane to clear.
    pGraph->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(bubble.CenterPoint().x, bubble.CenterPoint().y));
    ASSERT_EQ(pGraph->GetNumSelected(), 1);
    pGraph->SetPlane(Plane({4, 5}), HL_STORE, HL_MERCH1);
    EXPECT_EQ(pGraph->GetNumSelected(), 0) << "no record of a plane position that is gone";
    EXPECT_EQ(pGraph->GetSelected(), nullptr);
}

}  // namespace
