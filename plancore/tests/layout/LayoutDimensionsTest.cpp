// The dimension overlay on sections of known shelves: the side views' chain by each dimension
// method read back as overlay items (lines by their window ends and heads, texts by their
// boxes), the members a chain leaves out, the units, and Show Dimensions of a main view turned
// to a side: the shelves' depths, the gaps, the hidden peg boards and the switch back.
#include "LayoutTools.h"

#include "BookmarkFields.h"

#include "DV.h"
#include "Overlay.h"
#include "OverlayItem.h"
#include "PSystem.h"
#include "MTrig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const long kShelved = 95001;  // one gondola of four shelves, the third tilted by 10 degrees
const long kMixed = 95002;    // a fixture of type 7: a shelf, a base and a base above it
const long kTall = 95003;     // a gondola of 120 shelves
const double kShelfY[] = {0.10, 0.50, 0.90, 1.30};
const int kSlope[] = {0, 0, 10, 0};
const int kNotch[] = {4, 18, 32, 46};
const double kDepth = 0.4572;
const double kThickness = 0.02;
const double kGondolaHeight = 1.8;

std::string Num(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// A section (width 1.2, height 2) with its fixture of a type, the masters the loader needs.
std::vector<std::string> SectionRows(long section, int fixtureType, double fixtureHeight)
{
    const std::string id = std::to_string(section), fixture = std::to_string(section * 10 + 1);
    return {"INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (" + id + ", 'Dimensions " + id + "')",
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_name, record_type, width, height, depth, "
            "right_side_cut, left_side_cut) VALUES (" + id + ", " + id + ", 'Dimensions " + id +
                "', 'M', 1.2, 2, 0.6, 0.6, 0.6)",
            "INSERT INTO tsydata.lv8mast (lv8mast_id, name, phys_type, width, height, depth) VALUES (" + id +
                ", 'Gondola " + id + "', " + std::to_string(fixtureType) + ", 1.2, " + Num(fixtureHeight) + ", 0.6)",
            "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, phys_type, width, height, depth, loc_color) "
            "VALUES (" + fixture + ", " + id + ", " + id + ", " + std::to_string(fixtureType) + ", 1.2, " +
                Num(fixtureHeight) + ", 0.6, 12632256)"};
}

// A member of the section's fixture.
std::string MemberRow(long section, int n, int type, double y, double height, double depth, int slope, int notch)
{
    const std::string id = std::to_string(section), fixture = std::to_string(section * 10 + 1);
    return "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, lv9mast_id, phys_type, y_coord, width, "
           "height, depth, slope, notch_no, loc_color) VALUES (" + std::to_string(section * 1000 + n) + ", " + id +
           ", " + fixture + ", 95001, " + std::to_string(type) + ", " + Num(y) + ", 1.2, " + Num(height) + ", " +
           Num(depth) + ", " + std::to_string(slope) + ", " + std::to_string(notch) + ", 8421504)";
}

std::string Metres(double metres)
{
    char text[32];
    std::snprintf(text, sizeof text, "%3.3f m.", metres);
    return text;
}

std::string Mm(double metres)
{
    char text[32];
    std::snprintf(text, sizeof text, "%2.2f mm", metres * 1000);
    return text;
}

// One item of the dimension overlay in window terms: a line's ends and heads, a text's box.
struct Item {
    bool text = false;
    CPoint start, end;
    int arrowhead = 0;
    CRect box;
    std::string value;
};

std::vector<Item> Items(CLayout& view)
{
    std::vector<Item> items;
    const FOverlay* pOverlay = view.GetDimensionOverlay();
    const FOverlayState state = view.GetViewPort()->GetOverlayState();
    for (int i = 0; pOverlay && i < pOverlay->GetSize(); ++i) {
        Item item;
        if (const auto* pArrow = dynamic_cast<const FOverlayArrowItem*>(pOverlay->GetAt(i))) {
            item.start = pArrow->GetStart().GetPoint(state);
            item.end = pArrow->GetEnd().GetPoint(state);
            item.arrowhead = pArrow->GetArrowhead();
        } else if (const auto* pText = dynamic_cast<const FOverlayTextItem*>(pOverlay->GetAt(i))) {
            item.text = true;
            item.box = pText->GetWinRect(state);
            CString text = pText->GetText();
            text.Remove('\r');
            text.Remove('\n');
            item.value = static_cast<LPCTSTR>(text);
        }
        items.push_back(item);
    }
    return items;
}

std::vector<std::string> Texts(const std::vector<Item>& items)
{
    std::vector<std::string> texts;
    for (const Item& item : items)
        if (item.text)
            texts.push_back(item.value);
    return texts;
}

// The dark pixels (lines, texts) left of the section's side: the first column that is grey
// for a quarter of its height.
int DarkLeftOfSection(const QImage& shot)
{
    const QColor grey(0xC0, 0xC0, 0xC0);
    int edge = shot.width();
    for (int x = 0; x < shot.width() && edge == shot.width(); ++x) {
        int greys = 0;
        for (int y = 0; y < shot.height(); ++y)
            greys += shot.pixelColor(x, y) == grey ? 1 : 0;
        if (greys > shot.height() / 4)
            edge = x;
    }
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x + 2 < edge; ++x)
            dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

bool Near(int a, int b) { return std::abs(a - b) <= 1; }

class LayoutDimensions : public layouttools::LayoutTools {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        std::vector<std::string> rows = {
            "INSERT INTO tsydata.lv9mast (lv9mast_id, name, phys_type, width, height, depth) VALUES (95001, "
            "'Dimension Shelf', 2, 1.2, 0.02, 0.4572)"};
        for (const std::string& row : SectionRows(kShelved, 1, kGondolaHeight))
            rows.push_back(row);
        for (int s = 0; s < 4; ++s)
            rows.push_back(MemberRow(kShelved, s + 1, 2, kShelfY[s], kThickness, kDepth, kSlope[s], kNotch[s]));
        // A peg board on the gondola, which Show Dimensions hides.
        rows.push_back(MemberRow(kShelved, 9, 4, 1.5, 0.25, 0.012, 0, 0));
        for (const std::string& row : SectionRows(kMixed, 7, 1.0))
            rows.push_back(row);
        rows.push_back(MemberRow(kMixed, 1, 2, 0.2, 0.02, 0.30, 0, 0));
        rows.push_back(MemberRow(kMixed, 2, 8, 0.6, 0.02, 0.50, 0, 0));
        rows.push_back(MemberRow(kMixed, 3, 8, 1.6, 0.02, 0.35, 0, 0));
        for (const std::string& row : SectionRows(kTall, 1, kGondolaHeight))
            rows.push_back(row);
        for (int s = 0; s < 120; ++s)
            rows.push_back(MemberRow(kTall, s + 1, 2, 0.05 + 0.014 * s, 0.004, 0.3, 0, s));
        for (const std::string& row : rows)
            s_sample->Execute(row);
    }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layoutdimensions", "ADMIN pw 1 1 dsn u p");
        m_metricBefore = CAppOptions::Metric();
        CAppOptions::SetMeasureToMetric(TRUE);
    }
    void TearDown() override
    {
        // The unit is an option of the process: the tests after these find it as it was.
        CAppOptions::SetMeasureToMetric(m_metricBefore);
        LayoutTools::TearDown();
    }

    // The section in a GDI view of 1200 by 800 with its side view at the position open.
    CLayout* OpenWithSideView(long section, int position, CLayout*& pSide)
    {
        CLayout* pLayout = OpenPlanogramAnswering(section, IDYES);
        pSide = nullptr;
        if (!pLayout)
            return nullptr;
        Size(*pLayout, 1200, 800);
        pSide = OpenSideView(*pLayout, position);
        if (!pSide)
            return pLayout;
        // A pane of a quarter of the frame's width, built again at that size.
        pSide->MoveWindow(0, 0, 300, 760);
        pSide->OnViewRefresh();
        testsupport::ProcessPendingEvents();
        return pLayout;
    }
    // The view's shelves of the section (level 9, type 2), lowest first.
    static std::vector<const CCubeCell*> Shelves(CLayout& view)
    {
        std::vector<const CCubeCell*> shelves;
        for (const VObject* pObject : ObjectsAt(view, HL_SUBFIXTURE))
            if (PSystem::SmartGetInt(25, pObject->Cell()) == 2)
                shelves.push_back(pObject->Cell());
        std::sort(shelves.begin(), shelves.end(), [](const CCubeCell* a, const CCubeCell* b) {
            return PSystem::SmartGetFloat(15, a) < PSystem::SmartGetFloat(15, b);
        });
        return shelves;
    }
    static bool Enabled(CLayout& view, UINT id)
    {
        layouttools::CCheckRecorder probe(id);
        view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_bEnabled != 0;
    }
    static bool Checked(CLayout& view, UINT id)
    {
        layouttools::CCheckRecorder probe(id);
        view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nCheck == 1;
    }
    // Show Dimensions on the section's shelves: its sub-fixtures seen from the side.
    CLayout* OpenTurned(long section)
    {
        CLayout* pLayout = OpenGdi(section);
        if (!pLayout)
            return nullptr;
        pLayout->OnDrillLevelChange(HL_SUBFIXTURE);
        pLayout->OnViewSide();
        return pLayout;
    }

    BOOL m_metricBefore = TRUE;
};

// The expected chain of a side view, said in the words of the chain's rules: ticks, spans,
// values and depth texts at window heights the view's own conversion gives for world heights.
class Chain {
public:
    Chain(CLayout& view, int position) : m_view(view), m_right(position == CLayout::LAYOUTPOS_RIGHT)
    {
        VViewport& viewport = *view.GetViewPort();
        CRect root;
        view.WorldToWindow(viewport.GetBoundingRect(*view.GetRootCell()), root, 1);
        m_rootBottom = root.bottom;
        m_A = m_right ? root.left - 10 : root.right + 10;
    }
    // Window y of a world height as the top and as the bottom of an inflated rectangle.
    int Top(double y) const { return Window(y) - 1; }
    int Bottom(double y) const { return Window(y) + 1; }
    int RootBottom() const { return m_rootBottom; }
    int A() const { return m_A; }

    void Tick(int y) { m_items.push_back({false, CPoint(m_A - 5, y), CPoint(m_A + 5, y), 0, {}, {}}); }
    void Span(int y1, int y2, bool heads)
    {
        m_items.push_back({false, CPoint(m_A, y1), CPoint(m_A, y2), heads ? 3 : 0, {}, {}});
    }
    void Line(int y1, int y2) { m_items.push_back({false, CPoint(m_A, y1), CPoint(m_A, y2), 1, {}, {}}); }
    // A value of a span from s down to prevY - 4, at x = A + dx.
    void Value(const std::string& text, int s, int prevY, int dx)
    {
        const int middle = prevY - (prevY - s) / 2;
        At(text, m_A + dx, middle - m_view_text(text) / 2, m_right);
    }
    // A measured step: the span from the line at y down to prevY, its tick and its value.
    void Step(int y, int prevY, bool heads, const std::string& text, int dx)
    {
        Span(y + 4, prevY - 4, heads);
        Tick(y);
        Value(text, y + 4, prevY, dx);
    }
    // The last step, up to the gondola's top.
    void ToTop(int prevY, double prevWorld)
    {
        const int TY = Top(kGondolaHeight);
        Step(TY, prevY, std::abs(TY - prevY + 8) > 7, Mm(kGondolaHeight - prevWorld), 2);
    }
    void ValueAt(const std::string& text, int y, int dx, int divisor)
    {
        At(text, m_A + dx, y - m_view_text(text) / divisor, m_right);
    }
    void Depth(const CCubeCell& shelf, const std::string& text, double nearBottom, double nearTop)
    {
        const MBoundingRect r = m_view.GetViewPort()->GetBoundingRect(shelf);
        CRect n;
        m_view.WorldToWindow(MBoundingRect(r.MinX(), nearBottom, r.MaxX(), nearTop), n, 1);
        n.NormalizeRect();
        const int y = n.bottom - m_view_text(text);
        if (m_right)
            At(text, n.right + 1, y, false);
        else
            At(text, n.left - 1, y, true);
    }
    const std::vector<Item>& Expected() const { return m_items; }

private:
    int Window(double y) const { return m_view.GetViewPort()->Converter().Convert(MVector3D(0, y, 0)).y; }
    int m_view_text(const std::string& text) const
    {
        CClientDC dc(&m_view);
        return dc.GetTextExtent(text.c_str()).cy;
    }
    // A text anchored at (x, y): its box ends at x (right-aligned) or begins 2 pixels after it.
    void At(const std::string& text, int x, int y, bool rightAligned)
    {
        Item item;
        item.text = true;
        item.value = text;
        item.box = rightAligned ? CRect(x - 1000, y, x, y) : CRect(x + 2, y, x + 1000, y);
        item.arrowhead = rightAligned ? 1 : 0;
        m_items.push_back(item);
    }
    CLayout& m_view;
    bool m_right;
    int m_rootBottom = 0;
    int m_A = 0;
    std::vector<Item> m_items;
};

void ExpectChain(const std::vector<Item>& actual, const std::vector<Item>& expected, const std::string& name)
{
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Item& a = actual[i];
        const Item& e = expected[i];
        ASSERT_EQ(a.text, e.text) << name << " item " << i;
        if (e.text) {
            EXPECT_EQ(a.value, e.value) << name << " item " << i;
            EXPECT_TRUE(Near(a.box.top, e.box.top)) << name << " " << e.value << " top " << a.box.top << " " << e.box.top;
            // Right-aligned texts end at their anchor, the others begin 2 pixels after it.
            if (e.arrowhead)
                EXPECT_TRUE(Near(a.box.right, e.box.right)) << name << " " << e.value << " right " << a.box.right;
            else
                EXPECT_TRUE(Near(a.box.left, e.box.left)) << name << " " << e.value << " left " << a.box.left;
            continue;
        }
        EXPECT_TRUE(Near(a.start.x, e.start.x) && Near(a.start.y, e.start.y) && Near(a.end.x, e.end.x) &&
                    Near(a.end.y, e.end.y))
            << name << " line " << i << ": (" << a.start.x << "," << a.start.y << ")-(" << a.end.x << "," << a.end.y
            << ") for (" << e.start.x << "," << e.start.y << ")-(" << e.end.x << "," << e.end.y << ")";
        EXPECT_EQ(a.arrowhead, e.arrowhead) << name << " line " << i;
    }
}

struct ShelfHeights {
    double nearBottom, nearTop, farBottom, farTop;
};

ShelfHeights HeightsOf(int s)
{
    const float angle = static_cast<float>(kSlope[s]);
    const double sine = MSin(angle), cosine = MCos(angle);
    return {kShelfY[s], kShelfY[s] + kThickness * cosine, kShelfY[s] + kDepth * sine,
            kShelfY[s] + kDepth * sine + kThickness * cosine};
}

// The chain each method draws for the four shelves, the floor at 0 and the gondola's top.
std::vector<Item> ExpectedChain(Chain& c, int method, const std::vector<const CCubeCell*>& shelves)
{
    const std::string depth = "457.20 mm";
    const int TY = c.Top(kGondolaHeight);
    switch (method) {
    case 1: {
        c.Tick(c.RootBottom());
        int prevY = c.RootBottom();
        double prevWorld = 0;
        for (int s = 0; s < 4; ++s) {
            const ShelfHeights h = HeightsOf(s);
            c.Step(c.Top(h.farTop), prevY, true, Mm(h.farTop - prevWorld), 0);
            c.Depth(*shelves[size_t(s)], depth, h.nearBottom, h.nearTop);
            prevY = c.Top(h.farTop);
            prevWorld = h.farTop;
        }
        c.Tick(prevY);
        c.ToTop(prevY, prevWorld);
        break;
    }
    case 2: {
        ShelfHeights h = HeightsOf(0);
        int prevY = c.Top(h.farTop);
        double prevWorld = h.farTop;
        c.Depth(*shelves[0], depth, h.nearBottom, h.nearTop);
        for (int s = 1; s < 4; ++s) {
            h = HeightsOf(s);
            c.Tick(prevY);
            c.Step(c.Bottom(h.farBottom), prevY, true, Mm(h.farBottom - prevWorld), 0);
            c.Depth(*shelves[size_t(s)], depth, h.nearBottom, h.nearTop);
            prevY = c.Top(h.farTop);
            prevWorld = h.farTop;
        }
        c.Tick(prevY);
        c.ToTop(prevY, prevWorld);
        break;
    }
    case 3: {
        c.Tick(c.RootBottom());
        int prevY = c.RootBottom();
        double prevWorld = 0;
        for (int s = 0; s < 4; ++s) {
            const ShelfHeights h = HeightsOf(s);
            const int bottom = c.Bottom(h.farBottom);
            c.Step(bottom, prevY, std::abs(bottom - prevY + 8) > 7, Mm(h.farBottom - prevWorld), 2);
            c.Depth(*shelves[size_t(s)], depth, h.nearBottom, h.nearTop);
            prevY = bottom;
            prevWorld = h.farBottom;
        }
        c.Tick(prevY);
        c.ToTop(prevY, prevWorld);
        break;
    }
    case 4:
        for (int s = 0; s < 4; ++s) {
            const ShelfHeights h = HeightsOf(s);
            c.ValueAt(Mm(h.farTop), c.Top(h.farTop), 0, 2);
            c.Depth(*shelves[size_t(s)], depth, h.nearBottom, h.nearTop);
        }
        c.Line(c.RootBottom(), TY);
        c.ValueAt(Mm(kGondolaHeight), TY, 2, 2);
        break;
    case 5: {
        int prevY = c.RootBottom();
        for (int s = 0; s < 4; ++s) {
            const ShelfHeights h = HeightsOf(s);
            c.ValueAt(std::to_string(kNotch[s]), c.Top(h.farTop), 0, 4);
            c.Depth(*shelves[size_t(s)], depth, h.nearBottom, h.nearTop);
            prevY = c.Top(h.farTop);
        }
        c.Line(c.RootBottom(), prevY);
        break;
    }
    default:
        break;
    }
    return c.Expected();
}

TEST(DimensionAngles, WholeTurnsComeOffAndTheRestLiesWithinHalfATurn)
{
    const std::pair<int, int> cases[] = {{270, -90}, {-270, 90}, {540, 180}, {180, 180}, {-180, -180},
                                         {0, 0},     {359, -1},  {-725, -5}};
    for (const auto& [degrees, normal] : cases)
        EXPECT_EQ(CLayout::NormalizeDimensionAngle(degrees), normal) << degrees;
}

TEST(DimensionLengths, ALengthIsReadInItsDisplayUnitAndShownInMetresOrInches)
{
    struct Case {
        BOOL metric;
        FMT_TYPE format;
        double metres;
        double length;
        const char* unit;
    };
    const Case cases[] = {{TRUE, FMT_MM, 0.457, 0.457, "m."},
                          {TRUE, FMT_M, 0.4572, 0.457, "m."},
                          {FALSE, FMT_M, 0.4572, 18.0, "in."},
                          {FALSE, FMT_MM, 0.4572, 18.0, "in."}};
    const BOOL metricBefore = CAppOptions::Metric();
    for (const Case& c : cases) {
        CAppOptions::SetMeasureToMetric(c.metric);
        CDV value(DV_DOUBLE, c.format);
        value.SetNum(c.metres);
        CString unit;
        const double length = CLayout::DimensionLength(value, unit);
        EXPECT_NEAR(length, c.length, 1e-9) << value.GetText();
        EXPECT_EQ(std::string(unit), c.unit);
        CString text;
        text.Format("%3.3f %s", length, static_cast<LPCTSTR>(unit));
        EXPECT_EQ(std::string(text), c.metric ? "0.457 m." : "18.000 in.");
    }
    CAppOptions::SetMeasureToMetric(metricBefore);
}

TEST_F(LayoutDimensions, EachMethodDrawsItsChainOfTicksSpansAndValuesInBothSideViews)
{
    for (int position : {CLayout::LAYOUTPOS_RIGHT, CLayout::LAYOUTPOS_LEFT}) {
        for (int method = 1; method <= 5; ++method) {
            const std::string name = std::string(position == CLayout::LAYOUTPOS_RIGHT ? "right" : "left") +
                                     " side, method " + std::to_string(method);
            CLayout* pSide = nullptr;
            CLayout* pLayout = OpenWithSideView(kShelved, position, pSide);
            ASSERT_NE(pLayout, nullptr) << name;
            ASSERT_NE(pSide, nullptr) << name;
            // The method chosen in the main view reaches the side view, which is built again.
            pLayout->SendMessage(WM_COMMAND, 52014 + method);
            testsupport::ProcessPendingEvents();
            EXPECT_EQ(pSide->GetDimMethod(), method) << name;
            EXPECT_EQ(pLayout->GetRootCell()->GetIntValue(CFieldIdConv::AppField2MapField(98, HL_SECTION, ENTITY_LOCATION)),
                      method)
                << name << ": the section's own method, changed with a request";
            const std::vector<const CCubeCell*> shelves = Shelves(*pSide);
            ASSERT_EQ(shelves.size(), 4u) << name;
            // The rebuild fits the view again after the chain (its texts widen the drawing),
            // which scales the chain's pixel distances: built again on the fitted view, it
            // stands where the rules put it.
            const std::vector<std::string> built = Texts(Items(*pSide));
            pSide->ShowDimensions();
            EXPECT_EQ(Texts(Items(*pSide)), built) << name;
            Chain chain(*pSide, position);
            ExpectChain(Items(*pSide), ExpectedChain(chain, method, shelves), name);
            EXPECT_TRUE(pSide->GetSelectObjectList().GetCount() == 0) << name;
            pLayout->GetParentFrame()->DestroyWindow();
            testsupport::ProcessPendingEvents();
        }
    }
}

TEST_F(LayoutDimensions, TheChainLeavesOutShelvesOfType7FixturesAndMembersBesideTheirFixture)
{
    CLayout* pSide = nullptr;
    CLayout* pLayout = OpenWithSideView(kMixed, CLayout::LAYOUTPOS_RIGHT, pSide);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_NE(pSide, nullptr);
    // Top to Top: the base's top (620 mm) and its depth; the fixture's top is 380 mm higher.
    EXPECT_EQ(Texts(Items(*pSide)), (std::vector<std::string>{"620.00 mm", "500.00 mm", "380.00 mm"}));
}

TEST_F(LayoutDimensions, ImperialUnitsShowInchesAndAnEmptyChainDrawsNothing)
{
    CAppOptions::SetMeasureToMetric(FALSE);
    CLayout* pSide = nullptr;
    CLayout* pLayout = OpenWithSideView(kShelved, CLayout::LAYOUTPOS_RIGHT, pSide);
    ASSERT_NE(pSide, nullptr);
    const std::vector<std::string> texts = Texts(Items(*pSide));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "18.00 in."), 4) << "each shelf's depth of 0.4572";
    // A cut beside the section: no shelf, no tick, no value; the overlay is there, empty.
    s_sample->Execute("UPDATE tsydata.lv7loc SET right_side_cut = 5 WHERE lv7loc_id = 95001");
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    pLayout = OpenWithSideView(kShelved, CLayout::LAYOUTPOS_RIGHT, pSide);
    s_sample->Execute("UPDATE tsydata.lv7loc SET right_side_cut = 0.6 WHERE lv7loc_id = 95001");
    ASSERT_NE(pSide, nullptr);
    ASSERT_NE(pSide->GetDimensionOverlay(), nullptr);
    EXPECT_EQ(pSide->GetDimensionOverlay()->GetSize(), 0);
}

TEST_F(LayoutDimensions, ShowDimensionsWritesDepthsAndGapsAndHidesThePegBoardUntilSwitchedOff)
{
    CLayout* pLayout = OpenGdi(kShelved);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_FALSE(Enabled(*pLayout, 33020)) << "the planogram's products from the front";
    pLayout->OnDrillLevelChange(HL_SUBFIXTURE);
    EXPECT_FALSE(Enabled(*pLayout, 33020)) << "its shelves from the front";
    pLayout->OnViewSide();
    ASSERT_TRUE(Enabled(*pLayout, 33020)) << "shelves from the side";
    const int objects = pLayout->GetViewPort()->VObjects().GetSize();
    const CCubeCell* pBoard = nullptr;
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_SUBFIXTURE))
        if (PSystem::SmartGetInt(25, pObject->Cell()) == 4)
            pBoard = pObject->Cell();
    ASSERT_NE(pBoard, nullptr);

    pLayout->SendMessage(WM_COMMAND, 33020);
    ASSERT_NE(pLayout->GetDimensionOverlay(), nullptr);
    EXPECT_TRUE(Checked(*pLayout, 33020));
    EXPECT_TRUE(pLayout->GetViewPort()->GetFlag(pBoard, VSA_HIDDEN)) << "the peg board would cover the shelves";
    ASSERT_EQ(pLayout->GetDimensionHidden().GetSize(), 1);
    std::vector<std::string> texts = Texts(Items(*pLayout));
    std::vector<std::string> depths(texts.begin(), texts.begin() + 4);
    EXPECT_EQ(depths, std::vector<std::string>(4, "0.457 m."));
    // The gaps: above the top shelf to the top of what the section shows, below the lowest,
    // and between neighbours (from each shelf's top to the next one's bottom).
    const double H = pLayout->GetViewPort()->GetHierarchicalBoundingRect(*pLayout->GetRootCell()).Height();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 4, texts.end()),
              (std::vector<std::string>{Metres(H - 1.32), "0.100 m.", "0.380 m.", "0.380 m.", "0.380 m."}));
    // Each depth above its shelf with a double arrow across it, 10 pixels over its top.
    const std::vector<Item> items = Items(*pLayout);
    const std::vector<const CCubeCell*> shelves = Shelves(*pLayout);
    for (const CCubeCell* pShelf : shelves) {
        CRect w;
        pLayout->WorldToWindow(pLayout->GetViewPort()->GetHierarchicalBoundingRect(*pShelf), w, 1);
        // The view was fitted again after the items were placed (they widen the drawing), which
        // scales their distances from the shelf a little.
        const auto across = std::find_if(items.begin(), items.end(), [&](const Item& item) {
            return !item.text && std::abs(item.start.y - (w.top - 10)) <= 3 && item.start.y == item.end.y &&
                   std::abs(item.start.x - (w.left + 2)) <= 3 && std::abs(item.end.x - (w.right - 2)) <= 3 &&
                   item.arrowhead == 3;
        });
        EXPECT_NE(across, items.end()) << "the arrow across the shelf at " << w.top;
    }
    // A click on a value does not select it.
    const auto value = std::find_if(items.begin(), items.end(), [](const Item& item) { return item.text; });
    ASSERT_NE(value, items.end());
    pLayout->GetSelectObjectList().GetSelectedObject(value->box.CenterPoint(), 0);
    EXPECT_NE(pLayout->GetSelectObjectList().m_SelectionType, SELECTION_ITEMS);

    pLayout->SendMessage(WM_COMMAND, 33020);
    EXPECT_EQ(pLayout->GetDimensionOverlay(), nullptr);
    EXPECT_FALSE(Checked(*pLayout, 33020));
    EXPECT_FALSE(pLayout->GetViewPort()->GetFlag(pBoard, VSA_HIDDEN));
    EXPECT_EQ(pLayout->GetDimensionHidden().GetSize(), 0);
    EXPECT_EQ(pLayout->GetViewPort()->VObjects().GetSize(), objects) << "the overlay's items are gone";
}

TEST_F(LayoutDimensions, ShowDimensionsInImperialUnitsShowsInches)
{
    CAppOptions::SetMeasureToMetric(FALSE);
    CLayout* pLayout = OpenTurned(kShelved);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 33020);
    const std::vector<std::string> texts = Texts(Items(*pLayout));
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4), std::vector<std::string>(4, "18.000 in."));
    // Above the top shelf: the height shown in inches less the shelf's top read in feet
    // (4.265 and 0.066 as the values show them).
    const double H = pLayout->GetViewPort()->GetHierarchicalBoundingRect(*pLayout->GetRootCell()).Height();
    CString gap;
    gap.Format("%3.3f in.", CDV::ConvertFromMeters(H, FMT_MM) - 4.265 * 12 - 0.066 * 12);
    EXPECT_EQ(texts[4], static_cast<LPCTSTR>(gap));
}

TEST_F(LayoutDimensions, MoreThanAHundredShelvesAreAllMeasured)
{
    CLayout* pLayout = OpenTurned(kTall);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 33020);
    const std::vector<std::string> texts = Texts(Items(*pLayout));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.300 m."), 120);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.010 m."), 119) << "the gaps between neighbours";
}

TEST_F(LayoutDimensions, ObjectMenusOfferTheLabelCommands)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    CPoint point;
    ASSERT_TRUE(VisiblePoint(*pLayout, products[0], point));
    // A product's menu and the section's.
    for (const std::vector<layouttools::MenuEntry>& menu : {ContextMenu(*pLayout, point),
                                                            ContextMenu(*pLayout, EmptyPoint(*pLayout))})
        for (UINT id : {33205u, 33206u, 33073u, 33074u})
            EXPECT_NE(layouttools::FindEntry(menu, id), nullptr) << id;
}

// A saved view seen from a side draws the shown dimensions anew for its camera, on the screen
// too; one seen from the front takes them away and shows the peg board again.
TEST_F(LayoutDimensions, ARestoredBookmarkSeenFromASideShowsTheDimensionsAgain)
{
    CLayout* pLayout = OpenTurned(kShelved);
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 700, 480);
    const QImage bare = Shot(*pLayout, "bookmark-dimensions-none");
    pLayout->SendMessage(WM_COMMAND, 33020);
    ASSERT_NE(pLayout->GetDimensionOverlay(), nullptr);
    const std::vector<std::string> shown = Texts(Items(*pLayout));

    CBookmarkState mark;
    mark.m_KEY_ID = kShelved;
    mark.m_KEY_LEVEL = HL_SECTION;
    mark.m_CHILD_LAYER = HL_SUBFIXTURE;
    mark.m_ACTIVE_LAYER = -1;
    mark.m_PRINT_VIEW = -1;
    mark.m_LAYERSETTING = ",0,1,1,1";
    mark.m_SEQSETTING = ",0,1,1,2";
    mark.m_CAMERA_ORIENT = 3;  // the left side, as the view was turned
    pLayout->ApplyBookMark(mark, 0);
    ASSERT_NE(pLayout->GetDimensionOverlay(), nullptr) << "drawn again for the side";
    EXPECT_EQ(Texts(Items(*pLayout)), shown);
    EXPECT_EQ(pLayout->GetDimensionHidden().GetSize(), 1) << "the peg board hidden again";
    const QImage restored = Shot(*pLayout, "bookmark-dimensions-restored");
    ASSERT_EQ(restored.size(), bare.size());
    // The chain stands left of the section's grey side: lines and values on the screen where
    // the bare side view shows only the background.
    EXPECT_EQ(DarkLeftOfSection(bare), 0);
    EXPECT_GT(DarkLeftOfSection(restored), 200);

    mark.m_CAMERA_ORIENT = 4;  // the front: no side to measure
    pLayout->ApplyBookMark(mark, 0);
    EXPECT_EQ(pLayout->GetDimensionOverlay(), nullptr);
    EXPECT_EQ(pLayout->GetDimensionHidden().GetSize(), 0);
}

}  // namespace
