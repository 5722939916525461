// Highlights colouring objects by their values (zones, percentages of the total, lowest and
// highest N, listed colours) and labels built from items and drawn into window rectangles
// of a memory DC: justification, the object's own grid position, its label switch, turning
// and scaling to fit.
#include "GenericData.h"
#include "Highlight.h"
#include "Label.h"
#include "ValueSource.h"

#include "DV.h"

#include "DibSection.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// kGrey is what Values returns as its own colour, so a kGrey result in the highlight tests means
// that no highlight colour was applied.
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 255), kGrey = RGB(128, 128, 128);
const WORD kSales = 1200;  // a field id
const WORD kName = 29;

// An object with some values, as a cell gives them.
class Values : public FValueSource {
public:
    // Both overloads return the object so that calls can be chained, and a second Set on the same
    // field replaces the value; the tests use this to change a cell between two draws or lookups.
    Values& Set(WORD field, double number)
    {
        CDV value(DV_DOUBLE);
        value.SetNum(number);
        m_values[field] = value;
        return *this;
    }
    Values& Set(WORD field, const char* text)
    {
        CDV value(DV_TEXT);
        value.SetString(text);
        m_values[field] = value;
        return *this;
    }
    // The lookup flag is ignored. When the field was never set, value is left untouched and FALSE
    // comes back, so a cell without a Set call stands for an object lacking the field.
    BOOL GetFieldValue(WORD field, CDV& value, int) const override
    {
        auto found = m_values.find(field);
        if (found == m_values.end())
            return FALSE;
        value = found->second;
        return TRUE;
    }
    COLORREF GetOwnColor() const override { return kGrey; }

private:
    std::map<WORD, CDV> m_values;
};

CGenericData Number(double value)
{
    return CGenericData(value);
}

// Breakpoints 10 and 20: below 10 red, 10 and from there up to 20 green, 20 and above blue.
FHighlight ThreeZones()
{
    FHighlight highlight;
    highlight.SetField(kSales);
    // One interval exists before any breakpoint is added, so the lowest zone is coloured directly.
    // Each later AddBreakpoint with 1 gives its colour to the zone above the new breakpoint.
    highlight.GetInterval(0).SetColor(kRed);
    highlight.AddBreakpoint(Number(10), 1, kGreen);
    highlight.AddBreakpoint(Number(20), 1, kBlue);
    return highlight;
}

TEST(HighlightTest, ActualModeColoursByTheZoneOfTheValue)
{
    const FHighlight highlight = ThreeZones();
    ASSERT_EQ(highlight.GetNumIntervals(), 3);
    EXPECT_EQ(highlight.GetInterval(0).GetType(), FHighlightInterval::BELOW);
    EXPECT_EQ(highlight.GetInterval(1).GetType(), FHighlightInterval::BOUNDED);
    EXPECT_EQ(highlight.GetInterval(2).GetType(), FHighlightInterval::ABOVE);
    // The values 10 and 20 lie exactly on breakpoints and must take the colour of the upper zone:
    // a zone includes its lower bound and excludes its upper one. The values -3 and 1e9 test the
    // two open ends.
    struct Case {
        double value;
        COLORREF colour;
    } cases[] = {{5, kRed}, {10, kGreen}, {15, kGreen}, {20, kBlue}, {1e9, kBlue}, {-3, kRed}};
    for (const Case& c : cases) {
        Values cell;
        cell.Set(kSales, c.value);
        EXPECT_EQ(highlight.GetColor(&cell), c.colour) << c.value;
    }
    // Without the value, or when not valid, the object keeps its own colour.
    Values none;
    EXPECT_EQ(highlight.GetColor(&none), kGrey);
    FHighlight invalid = highlight;
    invalid.SetValid(FALSE);
    Values cell;
    cell.Set(kSales, 5);
    EXPECT_EQ(invalid.GetColor(&cell), kGrey);
}

TEST(HighlightTest, BreakpointsAreAddedOnceMovedBetweenNeighboursAndRemoved)
{
    FHighlight highlight = ThreeZones();
    // A breakpoint at 10 exists already, so nothing is added and 0 is returned.
    EXPECT_EQ(highlight.AddBreakpoint(Number(10), 1, kRed), 0);
    // Moving breakpoint 0 to 20 would put it on its upper neighbour and is refused; 12 still lies
    // below 20 and is accepted.
    EXPECT_EQ(highlight.MoveBreakpoint(0, Number(20)), 0);
    EXPECT_EQ(highlight.MoveBreakpoint(0, Number(12)), 1);
    // Interval 1 begins at breakpoint 0, so its minimum must follow the move from 10 to 12.
    EXPECT_EQ(highlight.GetInterval(1).GetMin().GetDouble(), 12);
    // Removing 12 joins its intervals in the lower one's colour.
    EXPECT_EQ(highlight.DeleteBreakpoint(0), 1);
    // Only the breakpoint at 20 is left, at index 0, so index 5 is out of range.
    EXPECT_EQ(highlight.DeleteBreakpoint(5), 0);
    ASSERT_EQ(highlight.GetNumIntervals(), 2);
    EXPECT_EQ(highlight.GetZoneColor(Number(15)), kRed);
    // Added on the lower side, the colour goes below the new breakpoint.
    highlight.AddBreakpoint(Number(30), 0, kGreen);
    // Before 30 was added, red ran up to 20 and blue from there. The new breakpoint splits the
    // blue zone: 20 to 30 turns green, so 25 is green, while 31 keeps blue.
    EXPECT_EQ(highlight.GetZoneColor(Number(25)), kGreen);
    EXPECT_EQ(highlight.GetZoneColor(Number(31)), kBlue);
    highlight.ReInitialize();
    EXPECT_EQ(highlight.GetNumBreakpoints(), 0);
    EXPECT_EQ(highlight.GetInterval(0).GetType(), FHighlightInterval::UNBOUNDED);
    // The upper limit of a percentage is inclusive: 100 passes and 101 does not.
    EXPECT_TRUE(FHighlight::IsPercent(Number(100)));
    EXPECT_FALSE(FHighlight::IsPercent(Number(101)));
}

TEST(HighlightTest, ListedModesColourByRankShareOrListedColour)
{
    Values a, b, c, d;
    a.Set(kSales, 10);
    b.Set(kSales, 30);
    c.Set(kSales, 60);
    FHighlight highlight = ThreeZones();
    // The cells go in as 60, 10, 30, so finding the cell with 10 at index 0 shows that InsertSort
    // orders by value and not by arrival.
    for (Values* cell : {&c, &a, &b}) {
        CDV value;
        cell->GetFieldValue(kSales, value, 0);
        highlight.GetSortList().InsertSort(FSortCubeItem(cell, CGenericData(value)));
    }
    ASSERT_EQ(highlight.GetSortList().GetCount(), 3);
    EXPECT_EQ(highlight.GetSortList().GetAt(0).GetCell(), &a);
    highlight.SetThresholdColor(kBlue);
    // With a threshold of 1 only one cell qualifies at each end: a with 10 is the lowest, c with
    // 60 the highest, and b keeps its own colour in both modes.
    highlight.SetThreshold(1);
    struct Case {
        FHltMode mode;
        COLORREF a, b, c;
    } cases[] = {
        {HLT_LOWEST_N, kBlue, kGrey, kGrey},
        {HLT_HIGHEST_N, kGrey, kGrey, kBlue},
        // Shares 10 %, 30 % and 60 % against breakpoints 10 and 20.
        {HLT_PERCENT, kGreen, kBlue, kBlue},
        {HLT_LISTED_COLOR, COLORREF(10), COLORREF(30), COLORREF(60)},
    };
    // Fills in the share of each listed item, read back through GetPercent. The total is 10 + 30 +
    // 60 = 100, so the last item, c, has 60 %. A share of exactly 10 reaches the first breakpoint
    // and is green; 30 and 60 are past 20 and blue.
    highlight.CalculatePercentOfTotal();
    EXPECT_DOUBLE_EQ(highlight.GetSortList().GetAt(2).GetPercent(), 60.0);
    for (const Case& k : cases) {
        highlight.SetMode(k.mode);
        EXPECT_EQ(highlight.GetColor(&a), k.a) << k.mode;
        EXPECT_EQ(highlight.GetColor(&b), k.b) << k.mode;
        EXPECT_EQ(highlight.GetColor(&c), k.c) << k.mode;
        EXPECT_EQ(highlight.GetColor(&d), kGrey) << k.mode;  // not listed
    }
    // A listed value that is no colour.
    highlight.GetSortList().InsertSort(FSortCubeItem(&d, CGenericData(-5.0)));
    // The loop left the mode at HLT_LISTED_COLOR, where the listed value itself serves as the
    // colour. A negative number cannot be one, so d falls back to its own grey although it is now
    // listed.
    EXPECT_EQ(highlight.GetColor(&d), kGrey);
}

TEST(HighlightTest, MapKeepsEachColourUntilUpdated)
{
    FHighlight highlight = ThreeZones();
    FHighlightMap map(highlight);
    Values cell;
    cell.Set(kSales, 5);
    EXPECT_EQ(map.GetColor(&cell), kRed);
    cell.Set(kSales, 25);
    // The value 25 belongs to the blue zone, but the first lookup stored red for this cell and the
    // map answers from that until told otherwise.
    EXPECT_EQ(map.GetColor(&cell), kRed);
    map.Update(&cell, 0);
    EXPECT_EQ(map.GetColor(&cell), kBlue);
    cell.Set(kSales, 15);
    // No Update call follows the change to 15, so the green expected next can only come from
    // dropping the stored blue.
    map.EraseAll();
    EXPECT_EQ(map.GetColor(&cell), kGreen);
    // The map holds its own copy.
    highlight.GetInterval(1).SetColor(kGrey);
    // Erasing forces the colour to be worked out again; without it, the stored green would hide
    // whether the map sees the change made to the original highlight.
    map.EraseAll();
    EXPECT_EQ(map.GetColor(&cell), kGreen);
}

FLabel NameAndSales()
{
    // The last argument of each call is the hidden mark: the first four items are shown and the
    // last four hidden, eight in all.
    FLabel label;
    label.AddString("Item ", FALSE);
    label.AddValue(kName, FALSE);
    label.AddReturn(1, FALSE);
    label.AddReserved1(FALSE, FALSE);
    label.AddString("Sales ", TRUE);
    label.AddValue(kSales, TRUE);
    label.AddReturn(1, TRUE);
    label.AddReserved1(TRUE, TRUE);
    return label;
}

TEST(LabelTest, TextIsBuiltFromTheShownItems)
{
    FLabel label = NameAndSales();
    Values cell;
    cell.Set(kName, "Soup").Set(kSales, 12);
    EXPECT_EQ(label.GetNumItems(), 8);
    // Hidden items add nothing, so the sales text and the value 12 are absent and only one line
    // break remains.
    EXPECT_EQ(label.GetString(&cell), "Item Soup\n");
    FTextItemDefinition item;
    // Items are numbered from 0 and hidden ones count too: 5 is the sales value, 7 the last item
    // and 8 is refused.
    ASSERT_TRUE(label.GetItemDefinition(5, item));
    EXPECT_EQ(item.m_type, FTextItemDefinition::ITEM_VALUE);
    EXPECT_EQ(item.m_field, kSales);
    EXPECT_TRUE(item.m_bHidden);
    EXPECT_FALSE(label.GetItemDefinition(8, item));
    Values unnamed;
    // A field the object lacks gives empty text, while the fixed string and the line break around
    // it stay.
    EXPECT_EQ(label.GetString(&unnamed), "Item \n");
    label.Erase();
    EXPECT_EQ(label.GetString(&cell), "");
}

int Distance(COLORREF a, COLORREF b)
{
    // Sums the differences of the three channels, from 0 for equal colours to 765 between black
    // and white.
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The pixels nearer the colour than white (the text is drawn smoothed).
int Count(const testsupport::DibSection& dib, COLORREF colour)
{
    // The comparison is strict. Against kBlue, a pixel (100, 100, 255) is 200 from blue and 310
    // from white and counts; (128, 128, 255) is 256 from blue and 254 from white and does not.
    int count = 0;
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x)
            count += Distance(dib.At(x, y), colour) < Distance(dib.At(x, y), RGB(255, 255, 255));
    return count;
}

// The rectangle of the pixels that are not white.
CRect Inked(const testsupport::DibSection& dib)
{
    // Starts inside out, so that the first inked pixel sets all four sides. With no ink at all the
    // right side stays -1, which the test of a switched-off label relies on.
    CRect ink(dib.width, dib.height, -1, -1);
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x)
            if (dib.At(x, y) != RGB(255, 255, 255)) {
                ink.left = std::min<int>(ink.left, x);
                ink.top = std::min<int>(ink.top, y);
                // Right and bottom lie one past the last inked pixel, so Width and Height give
                // pixel counts.
                ink.right = std::max<int>(ink.right, x + 1);
                ink.bottom = std::max<int>(ink.bottom, y + 1);
            }
    return ink;
}

struct Drawn {
    std::unique_ptr<testsupport::DibSection> dib;
    CRect ink;
};

Drawn DrawLabel(FLabelMap& map, const Values& cell, const CRect& rect)
{
    Drawn drawn{std::make_unique<testsupport::DibSection>(200, 200), CRect()};
    CDC* pDC = CDC::FromHandle(drawn.dib->hdc);
    // Inked takes every pixel that is not pure white as ink, so the whole bitmap must be whitened
    // before the label is drawn.
    pDC->PatBlt(0, 0, 200, 200, WHITENESS);
    map.Draw(pDC, &cell, rect, nullptr);
    drawn.ink = Inked(*drawn.dib);
    return drawn;
}

TEST(LabelTest, MapDrawsAtTheJustificationOrTheObjectsOwnPosition)
{
    FLabel label = NameAndSales();
    label.SetColor(kBlue);
    label.SetScaleToFit(FALSE);
    FLabelMap map(label);
    Values cell;
    cell.Set(kName, "Soup");
    const CRect box(20, 20, 180, 180);
    // Left and bottom by the label.
    Drawn plain = DrawLabel(map, cell, box);
    ASSERT_GT(plain.ink.Width(), 0);
    EXPECT_LT(plain.ink.left - box.left, 4);
    EXPECT_LT(box.bottom - plain.ink.bottom, 8);
    EXPECT_GT(Count(*plain.dib, kBlue), 10);
    // Position 3 (top right) and 5 (the middle) of the object.
    cell.Set(99, 3);
    Drawn topRight = DrawLabel(map, cell, box);
    EXPECT_LT(box.right - topRight.ink.right, 4);
    EXPECT_LT(topRight.ink.top - box.top, 8);
    cell.Set(99, 5);
    Drawn middle = DrawLabel(map, cell, box);
    // The box runs from 20 to 180 both ways, so its middle is at 100.
    EXPECT_NEAR((middle.ink.left + middle.ink.right) / 2, 100, 3);
    EXPECT_NEAR((middle.ink.top + middle.ink.bottom) / 2, 100, 5);
    // A label switched off draws nothing.
    cell.Set(173, 1);
    EXPECT_LT(DrawLabel(map, cell, box).ink.right, 0);
}

TEST(LabelTest, UprightScaledAndClippedLabelsStayInsideTheirRectangle)
{
    FLabel label;
    label.AddString("A long product name", FALSE);
    label.SetBackgroundVisible(TRUE);
    label.SetBackgroundColor(kGreen);
    Values cell;
    // Too wide for 60 pixels: scaled to fit inside it.
    {
        FLabelMap map(label);
        const CRect narrow(10, 10, 70, 50);
        const Drawn drawn = DrawLabel(map, cell, narrow);
        ASSERT_GT(drawn.ink.Width(), 0);
        // IntersectRect overwrites the rectangle it is called on, so it works on a temporary copy
        // of narrow; only its result, whether the two overlap, is used.
        EXPECT_TRUE(CRect(narrow).IntersectRect(narrow, drawn.ink) && drawn.ink.left >= narrow.left &&
                    drawn.ink.right <= narrow.right && drawn.ink.bottom <= narrow.bottom);
        // The background is filled behind the text, so the corner of the inked area shows the
        // plain background colour.
        EXPECT_EQ(drawn.dib->At(drawn.ink.left, drawn.ink.top), kGreen);
        EXPECT_GT(Count(*drawn.dib, RGB(0, 0, 0)), 10);
    }
    // Upright in a tall rectangle: taller than wide.
    label.SetOrientation(TEXT_VERTICAL);
    label.SetScaleToFit(FALSE);
    FLabelMap map(label);
    const Drawn upright = DrawLabel(map, cell, CRect(10, 10, 60, 190));
    EXPECT_GT(upright.ink.Height(), upright.ink.Width());
    EXPECT_GE(upright.ink.left, 10);
    EXPECT_LE(upright.ink.bottom, 190);
}

}  // namespace
