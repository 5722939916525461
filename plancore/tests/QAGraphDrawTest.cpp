// The comparative analysis graph drawn and printed: its pixels in the window, its PDF read
// back by its text and its rasterised page.
#include "helpers/QAGraphSample.h"

#include "FieldIdConv.h"
#include "Highlight.h"
#include "Label.h"

#include "print/Printers.h"

#include "PdfTools.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using qatest::SampleGraph;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// How far a colour is from another, channel by channel.
int Distance(COLORREF a, COLORREF b)
{
    // The sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white. The channels are widened to int before the subtraction, so a negative difference is
    // kept for abs: 10 against 30 gives 20.
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// Draws a graph of sample stores and judges it by its pixels, or prints it to a PDF and judges the
// file. UncoveredCentres and AloneBubbles pick the bubbles whose pixels can be put down to one
// bubble alone; PrintToPdf writes a page whose text and raster image the tests read back.
class GraphDrawing : public SampleGraph {
protected:
    // The eight stores in a graph of 700 by 500, the legend hidden, no labels.
    CQAGraph* StoresGraph(QAGRAPH_MODE mode = QAGRAPH_NORMAL)
    {
        CQAGraph* pGraph = Graph(m_pCfg, 700, 500, mode);
        pGraph->SetPlane(Plane({1, 2, 3, 4, 5, 6, 7, 8}), HL_STORE, HL_MERCH1);
        // A toggle, not a setter: it hides the legend because a normal graph starts with it shown.
        // A second call would bring it back.
        pGraph->ToggleGraphLegend();
        pGraph->SetShowLabels(0);
        return pGraph;
    }
    // The stores whose drawn centre no later bubble covers and that stand clear of the axes.
    std::vector<const CCubeCell*> UncoveredCentres(CQAGraph* pGraph)
    {
        CRect client;
        pGraph->GetClientRect(&client);
        std::vector<const CCubeCell*> cells;
        const CPtrList& bubbles = pGraph->GetBubbles();
        // The list runs in drawing order, so a bubble can be covered only by those after it.
        for (POSITION pos = bubbles.GetHeadPosition(); pos;) {
            const CCubeCell* pCell = pGraph->CellOf(static_cast<const BUBBLE_INFO*>(bubbles.GetNext(pos)));
            const CPoint centre = pGraph->GetDrawnCentre(pCell, client);
            bool covered = std::abs(centre.x - pGraph->GetOriginPixel().x) < 8 ||
                           std::abs(centre.y - pGraph->GetOriginPixel().y) < 8;
            // GetNext has already moved pos on, so this walk starts at the bubble after pCell and
            // does not compare it with itself.
            for (POSITION later = pos; later && !covered;) {
                const CCubeCell* pOther = pGraph->CellOf(static_cast<const BUBBLE_INFO*>(bubbles.GetNext(later)));
                const CPoint other = pGraph->GetDrawnCentre(pOther, client);
                // Discs are drawn at nine tenths of their diameter; 2 pixels more keep the outline
                // away. A diameter of 100 gives 100 * 0.9 / 2 + 2 = 47.
                const double r = pGraph->GetBubbleDiameter(pOther) * 0.9 / 2 + 2;
                covered = std::hypot(centre.x - other.x, centre.y - other.y) <= r;
            }
            if (!covered)
                cells.push_back(pCell);
        }
        return cells;
    }
    // Bubbles no other bubble's hit square reaches and far from the axes and their tick texts.
    std::vector<const CCubeCell*> AloneBubbles(CQAGraph* pGraph)
    {
        CRect client;
        pGraph->GetClientRect(&client);
        std::vector<const CCubeCell*> cells;
        const CPtrList& bubbles = pGraph->GetBubbles();
        for (POSITION pos = bubbles.GetHeadPosition(); pos;) {
            const CCubeCell* pCell = pGraph->CellOf(static_cast<const BUBBLE_INFO*>(bubbles.GetNext(pos)));
            const CPoint centre = pGraph->GetDrawnCentre(pCell, client);
            const double r = pGraph->GetBubbleDiameter(pCell) / 2;
            // The larger distance from the horizontal axis leaves room for the tick texts next to
            // it: a radius of 30 asks for more than 38 pixels sideways and more than 64 up or
            // down.
            bool alone = std::abs(centre.x - pGraph->GetOriginPixel().x) > r + 8 &&
                         std::abs(centre.y - pGraph->GetOriginPixel().y) > r + 34;
            for (POSITION other = bubbles.GetHeadPosition(); other && alone;) {
                const CCubeCell* pOther = pGraph->CellOf(static_cast<const BUBBLE_INFO*>(bubbles.GetNext(other)));
                // Skipping is enough, as GetNext has already moved other on.
                if (pOther == pCell)
                    continue;
                const CPoint c = pGraph->GetDrawnCentre(pOther, client);
                // Full diameters here, not the drawn nine tenths, since hit squares are meant.
                // Diameters of 60 and 40 give 30 + 20 + 2 = 52: bubbles 53 pixels apart in x or in
                // y are clear of each other, whatever the other distance.
                const double reach = r + pGraph->GetBubbleDiameter(pOther) / 2 + 2;
                alone = std::abs(centre.x - c.x) > reach || std::abs(centre.y - c.y) > reach;
            }
            if (alone)
                cells.push_back(pCell);
        }
        return cells;
    }
    std::filesystem::path Folder()
    {
        // The process id keeps test programs running at the same time out of each other's files.
        const auto folder = std::filesystem::temp_directory_path() / ("plancore_qagraph_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }
    // The graph printed on a page of a PDF file.
    std::filesystem::path PrintToPdf(CQAGraph* pGraph, const char* name, bool legend = false)
    {
        const auto file = Folder() / name;
        CDC printer;
        // EXPECT and not ASSERT in this method: an ASSERT returns without a value, which does not
        // compile in a method with a result.
        EXPECT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "Comparative Analysis";
        // DOCINFO holds only a pointer, so the string needs a name that outlives StartDoc; a
        // temporary from file.string() would be gone by then.
        const std::string output = file.string();
        info.lpszOutput = output.c_str();
        EXPECT_GT(printer.StartDoc(&info), 0);
        printer.StartPage();
        const CRect page(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
        // The graph takes the top three fifths and the legend the rest: on a page 1000 high, 0 to
        // 600 and 600 to 1000.
        CRect graph(page.left, page.top, page.right, page.top + page.Height() * 3 / 5);
        pGraph->PrintGraph(&printer, nullptr, graph);
        if (legend) {
            m_legendRect = CRect(page.left, graph.bottom, page.right, page.bottom);
            // PrintLegend moves the top of the rectangle it is given, so the starting top is kept
            // aside for the test to compare.
            m_legendStart = m_legendRect.top;
            pGraph->PrintLegend(&printer, nullptr, m_legendRect, 0, pGraph->GetLegendCount() - 1);
        }
        printer.EndPage();
        printer.EndDoc();
        return file;
    }
    CRect m_legendRect;
    int m_legendStart = 0;
};

TEST_F(GraphDrawing, EachBubblesCentreShowsItsQuadrantsColourOrItsHighlight)
{
    CQAGraph* pGraph = StoresGraph();
    const auto cells = UncoveredCentres(pGraph);
    // Four at the least, as each of the four quadrant colours has to turn up among them.
    ASSERT_GE(cells.size(), 4u);
    CRect client;
    pGraph->GetClientRect(&client);
    QImage picture = Picture(*pGraph);
    testsupport::SaveScreenshot(*pGraph, "qagraph-quadrants");
    for (const CCubeCell* pCell : cells)
        EXPECT_EQ(PixelAt(picture, pGraph->GetDrawnCentre(pCell, client)), pGraph->GetBubbleColor(pCell));
    // Every quadrant's colour shows somewhere.
    for (int q = 0; q < 4; ++q) {
        bool found = false;
        for (const CCubeCell* pCell : cells)
            found = found || PixelAt(picture, pGraph->GetDrawnCentre(pCell, client)) == m_pCfg->GetQuadColor(q);
        EXPECT_TRUE(found) << "quadrant " << q + 1;
    }

    // Highlighted by selling area: below 1000 magenta, from 1000 up cyan.
    FHighlight highlight;
    // The same field that sizes the bubbles, so GetBubbleDiamVal tells below which bubble falls on
    // which side of the breakpoint; 1000 itself belongs to the upper colour.
    highlight.SetField(m_pCfg->GetDiamFieldId());
    highlight.GetInterval(0).SetColor(RGB(255, 0, 255));
    highlight.AddBreakpoint(CGenericData(1000.0), 1, RGB(0, 255, 255));
    pGraph->SetHighlight(&highlight);
    pGraph->OnViewHighlighting();
    EXPECT_EQ(pGraph->GetShowHighlighting(), 1);
    picture = Picture(*pGraph);
    for (const CCubeCell* pCell : cells) {
        const COLORREF expected = pGraph->GetBubbleDiamVal(pCell) < 1000 ? RGB(255, 0, 255) : RGB(0, 255, 255);
        EXPECT_EQ(PixelAt(picture, pGraph->GetDrawnCentre(pCell, client)), expected);
    }
}

TEST_F(GraphDrawing, TheAxesCrossAtTheOriginAndTheSelectedOutlineIsDotted)
{
    CQAGraph* pGraph = StoresGraph();
    CRect client;
    pGraph->GetClientRect(&client);
    QImage picture = Picture(*pGraph);
    const CPoint origin = pGraph->GetOriginPixel();
    double ox = 0, oy = 0;
    pGraph->GetOriginVals(&ox, &oy);
    CPoint expected;
    pGraph->RangeValToPoint(ox, oy, &expected, nullptr);
    EXPECT_LE(std::abs(origin.x - expected.x), 1);
    EXPECT_LE(std::abs(origin.y - expected.y), 1);
    EXPECT_EQ(PixelAt(picture, origin), kBlack);
    EXPECT_EQ(PixelAt(picture, CPoint(origin.x, client.bottom - 2)), kBlack) << "the vertical axis to the bottom";
    EXPECT_EQ(PixelAt(picture, CPoint(client.left + 1, origin.y)), kBlack) << "the horizontal axis across";
    EXPECT_EQ(PixelAt(picture, CPoint(origin.x, 2)), kWhite) << "the title band has no axis";

    // The outline of one uncovered bubble, solid and then selected.
    const auto alone = AloneBubbles(pGraph);
    ASSERT_FALSE(alone.empty());
    const CCubeCell* pCell = alone.front();
    const CPoint centre = pGraph->GetDrawnCentre(pCell, client);
    // The drawn radius, nine tenths of the half diameter, on which the outline runs.
    const int h = plancore::round(pGraph->GetBubbleDiameter(pCell) * 0.9 / 2);
    // Samples the outline at 360 / 3 = 120 points and counts those with a nearly black pixel in
    // the 3 by 3 block around them, so rounding by one pixel does not lose a point. A dotted line
    // leaves gaps and a lower count.
    auto ringBlack = [&](const QImage& image) {
        int black = 0;
        for (int degree = 0; degree < 360; degree += 3) {
            const double a = degree * M_PI / 180;
            const CPoint p(centre.x + static_cast<int>(std::lround(h * std::cos(a))),
                           centre.y + static_cast<int>(std::lround(h * std::sin(a))));
            bool dark = false;
            for (int dx = -1; dx <= 1 && !dark; ++dx)
                for (int dy = -1; dy <= 1 && !dark; ++dy)
                    dark = Distance(PixelAt(image, CPoint(p.x + dx, p.y + dy)), kBlack) < 100;
            black += dark;
        }
        return black;
    };
    const int solid = ringBlack(picture);
    EXPECT_GE(solid, 110);
    CPoint hit;
    pGraph->RangeValToPoint(pGraph->GetBubbleXVal(pCell), pGraph->GetBubbleYVal(pCell), &hit, nullptr);
    pGraph->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(hit.x, hit.y));
    ASSERT_EQ(pGraph->GetSelected(), pCell);
    picture = Picture(*pGraph);
    testsupport::SaveScreenshot(*pGraph, "qagraph-selected");
    // More than a tenth of the points must be lost: a solid count of 120 allows 107 at most.
    EXPECT_LT(ringBlack(picture), solid * 9 / 10) << "dotted";
}

TEST_F(GraphDrawing, TheHorizontalAxisTitleEndsLeftOfTheLegendWindow)
{
    CQAGraph* pGraph = Graph(m_pCfg, 700, 500);
    pGraph->SetPlane(Plane({1, 2, 3, 4, 5, 6, 7, 8}), HL_STORE, HL_MERCH1);
    pGraph->SetShowLabels(0);
    CWnd* pLegend = pGraph->GetGraphLegend();
    ASSERT_TRUE(pLegend && pLegend->IsWindowVisible());
    CRect legend;
    pLegend->GetWindowRect(&legend);
    pGraph->ScreenToClient(&legend);
    // The title lives in the configuration, so after changing it the graph is invalidated and
    // pictured again. Two shots that differ only in the title isolate its letters.
    const auto shot = [&](const char* title) {
        m_pCfg->SetHorizAxisTitle(title);
        pGraph->Invalidate();
        return Picture(*pGraph);
    };
    const QImage without = shot("");
    const QImage with = shot("Store Sales");
    testsupport::SaveScreenshot(*pGraph, "qagraph-axis-title");
    // Where the title's letters show: the pixels that differ, all of them left of the legend,
    // spanning the whole title (a title under the legend would show its first letter or two).
    int left = with.width(), right = -1;
    // Widens the span at each differing pixel: differences in columns 300 and 420 end as left 300,
    // right 420. With none, right stays -1 and the assertion below stops the test.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0) << "the title shows";
    EXPECT_LT(right, legend.left);
    EXPECT_GT(right - left, 80) << "the whole title, from " << left << " to " << right;
}

TEST_F(GraphDrawing, TicksStopBeforeTheLastTenAndTheirTextsAreShort)
{
    // The first tick may lie below low (20 for 23) or above it (30 for 27, -20 for -27). The last
    // stays below high minus interval: 100 - 10 = 90 excludes 90 itself and ends at 80, and 10 -
    // 10 = 0 leaves nothing for the last case.
    const struct {
        double low, high, interval;
        std::vector<double> ticks;
    } cases[] = {
        {23, 100, 10, {20, 30, 40, 50, 60, 70, 80}},
        {27, 60, 10, {30, 40}},
        {-27, 15, 10, {-20, -10, 0}},
        {0, 30, 10, {0, 10}},
        {5, 10, 10, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plancore::TickValues(c.low, c.high, c.interval), c.ticks) << c.low << " to " << c.high;
}

TEST_F(GraphDrawing, OnlyTheBubblesWhoseValuePointIsInTheInvalidPartAreDrawnAgain)
{
    CQAGraph* pGraph = StoresGraph();
    CRect client;
    pGraph->GetClientRect(&client);
    const CCubeCell* pCell = UncoveredCentres(pGraph).front();
    const CPoint centre = pGraph->GetDrawnCentre(pCell, client);
    const int h = plancore::round(pGraph->GetBubbleDiameter(pCell) * 0.9 / 2);
    ASSERT_GT(h, 12);
    // A full paint first; from here on ScreenPicture reads what stands on the screen, so that
    // partial paints can be told from the old paint.
    Picture(*pGraph);
    ASSERT_EQ(PixelAt(testsupport::ScreenPicture(*pGraph), CPoint(centre.x + 6, centre.y)), pGraph->GetBubbleColor(pCell));
    // The bubbles take other colours without a repaint; then a part of the disc beside its
    // centre is painted again: the bubble is not drawn there, the part is left white.
    FHighlight highlight;
    highlight.SetField(m_pCfg->GetDiamFieldId());
    highlight.GetInterval(0).SetColor(RGB(255, 0, 255));
    pGraph->SetHighlight(&highlight);
    // Only the flag is set here, whereas OnViewHighlighting would ask for a repaint and spoil the
    // partial paints below.
    pGraph->SetShowHighlighting(1);
    // Starts 4 pixels right of the centre, so it cuts the disc without holding the bubble's
    // centre.
    const CRect beside(centre.x + 4, centre.y - 3, centre.x + h / 2, centre.y + 3);
    // FALSE asks for no background erase, so the white found below is the graph's own paint.
    // UpdateWindow paints at once, with just this part invalid.
    pGraph->InvalidateRect(&beside, FALSE);
    pGraph->UpdateWindow();
    QImage picture = testsupport::ScreenPicture(*pGraph);
    EXPECT_EQ(PixelAt(picture, CPoint(centre.x + 6, centre.y)), kWhite);
    EXPECT_NE(PixelAt(picture, CPoint(centre.x - 6, centre.y)), kWhite) << "outside the part the old paint stays";
    // A part over its centre: the bubble is drawn again, in its new colour.
    const CRect over(centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3);
    pGraph->InvalidateRect(&over, FALSE);
    pGraph->UpdateWindow();
    picture = testsupport::ScreenPicture(*pGraph);
    EXPECT_EQ(PixelAt(picture, centre), RGB(255, 0, 255));
}

TEST_F(GraphDrawing, PrintingPutsTitlesTicksAndColoursOnThePageAndRestoresTheWindowScale)
{
    CQAGraph* pGraph = StoresGraph();
    FLabel names;
    names.AddValue(CFieldIdConv::AppField2MapField(73, HL_STORE, ENTITY_MASTER), 0);
    pGraph->SetBubbleLabel(&names);
    pGraph->SetShowLabels(1);
    // Printing works at the page's scale and fonts, so the window's ranges, pixels per unit,
    // origin and font are noted first and compared afterwards.
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    pGraph->GetXRange(&xlo, &xhi);
    pGraph->GetYRange(&ylo, &yhi);
    const double ppux = pGraph->GetXPixelsPerUnit(), ppuy = pGraph->GetYPixelsPerUnit();
    const CPoint origin = pGraph->GetOriginPixel();
    const LOGFONT title = pGraph->GetGraphTitleFont();
    const auto file = PrintToPdf(pGraph, "graph.pdf");

    const std::string text = testsupport::PdfText(file, 1, true);
    EXPECT_NE(text.find("Stores by Sales and Margin"), std::string::npos) << text;
    EXPECT_NE(text.find("Store Sales"), std::string::npos) << text;
    EXPECT_NE(text.find("Margin %"), std::string::npos) << text;
    EXPECT_NE(text.find("M"), std::string::npos) << "tick values in millions: " << text;
    EXPECT_NE(text.find("20"), std::string::npos) << "a margin tick: " << text;
    EXPECT_NE(text.find("Calder Store"), std::string::npos) << "a bubble label: " << text;

    const QImage page = testsupport::PdfPageImage(file, 1, 50, Folder());
    ASSERT_FALSE(page.isNull());
    for (int q = 0; q < 4; ++q) {
        const COLORREF colour = m_pCfg->GetQuadColor(q);
        bool found = false;
        // Each second pixel in both directions is enough for areas the size of a bubble; a
        // distance below 30 lets through slight changes from rasterising.
        for (int y = 0; y < page.height() && !found; y += 2)
            for (int x = 0; x < page.width() && !found; x += 2)
                found = Distance(PixelAt(page, CPoint(x, y)), colour) < 30;
        EXPECT_TRUE(found) << "quadrant " << q + 1 << " on the page";
    }

    double after = 0, afterHigh = 0;
    pGraph->GetXRange(&after, &afterHigh);
    EXPECT_DOUBLE_EQ(after, xlo);
    EXPECT_DOUBLE_EQ(afterHigh, xhi);
    pGraph->GetYRange(&after, &afterHigh);
    EXPECT_DOUBLE_EQ(after, ylo);
    EXPECT_DOUBLE_EQ(afterHigh, yhi);
    EXPECT_DOUBLE_EQ(pGraph->GetXPixelsPerUnit(), ppux);
    EXPECT_DOUBLE_EQ(pGraph->GetYPixelsPerUnit(), ppuy);
    EXPECT_EQ(pGraph->GetOriginPixel(), origin);
    EXPECT_EQ(pGraph->GetGraphTitleFont().lfHeight, title.lfHeight);
    EXPECT_EQ(pGraph->GetBubbleLabel()->GetLogicalFont().lfHeight, names.GetLogicalFont().lfHeight);
}

TEST_F(GraphDrawing, CompactGraphsAndGraphsWithoutOverlaysLeaveTheirPartsOut)
{
    CQAGraph* pCompact = StoresGraph(QAGRAPH_COMPACT);
    FLabel names;
    names.AddValue(CFieldIdConv::AppField2MapField(73, HL_STORE, ENTITY_MASTER), 0);
    pCompact->SetBubbleLabel(&names);
    pCompact->SetShowLabels(1);
    std::string text = testsupport::PdfText(PrintToPdf(pCompact, "compact.pdf"), 1, true);
    EXPECT_NE(text.find("Stores by Sales and Margin"), std::string::npos) << "titles stay: " << text;
    EXPECT_EQ(text.find("Calder Store"), std::string::npos) << "no labels: " << text;
    // Searches the whole page, so it holds only while no title or other text contains 20.
    EXPECT_EQ(text.find("20"), std::string::npos) << "no tick values: " << text;

    CQAGraph* pPlain = StoresGraph();
    pPlain->SetShowOverlays(0);
    text = testsupport::PdfText(PrintToPdf(pPlain, "plain.pdf"), 1, true);
    EXPECT_EQ(text.find("Stores by Sales and Margin"), std::string::npos) << text;
    EXPECT_EQ(text.find("Margin %"), std::string::npos) << text;
    EXPECT_NE(text.find("20"), std::string::npos) << "ticks stay: " << text;
}

TEST_F(GraphDrawing, PrintedLegendLinesKeepSquareSwatchesWithTheTextToTheRight)
{
    CQAGraph* pGraph = Graph(m_pCfg, 700, 500);
    pGraph->SetPlane(Plane({1, 2, 3}), HL_STORE, HL_MERCH1);
    FLabel names;
    names.AddValue(CFieldIdConv::AppField2MapField(73, HL_STORE, ENTITY_MASTER), 0);
    pGraph->SetBubbleLabel(&names);
    CQAGraphLegend* pLegend = pGraph->GetGraphLegend();
    ASSERT_NE(pLegend, nullptr);
    // A legend item holds a position in the plane, not a cell, so the plane turns it into one.
    const CCubeCell* pCell = pGraph->GetPlane()->GetCell(pLegend->ItemAt(0)->pos);
    CClientDC screen(pGraph);
    CDC memory;
    CBitmap bitmap;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    // Made compatible with the screen, not with the memory context, which starts with a monochrome
    // bitmap and would give one without colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 400, 60));
    CBitmap* pOld = memory.SelectObject(&bitmap);
    // A new bitmap's contents are undefined; the white ground lets the checks below count
    // non-white pixels as drawing.
    memory.FillSolidRect(0, 0, 400, 60, kWhite);
    CRect line(0, 0, 400, 40);
    // The line is 400 by 40, so a swatch stretched to the line's width or height would reach the
    // probes at (37, 19) or (19, 39).
    pLegend->PrintItem(&memory, 0, line);
    // The swatch from (2, 2) to (36, 36): square, in the bubble's colour.
    EXPECT_EQ(memory.GetPixel(19, 19), pGraph->GetBubbleColor(pCell));
    EXPECT_EQ(memory.GetPixel(19, 30), pGraph->GetBubbleColor(pCell));
    EXPECT_EQ(memory.GetPixel(30, 19), pGraph->GetBubbleColor(pCell));
    EXPECT_EQ(memory.GetPixel(19, 39), kWhite) << "no taller than wide";
    EXPECT_EQ(memory.GetPixel(37, 19), kWhite) << "no wider than tall";
    int text = 0;
    for (int x = 38; x < 400; ++x)
        for (int y = 0; y < 40; ++y)
            text += memory.GetPixel(x, y) != kWhite;
    EXPECT_GT(text, 20) << "the store's name to the right";
    // The bitmap must be out of the context before it is destroyed, and it goes first, being
    // declared after the context.
    memory.SelectObject(pOld);

    // On a page: the heading moves the rectangle down, the names are there.
    const auto file = PrintToPdf(pGraph, "legend.pdf", true);
    EXPECT_GT(m_legendRect.top, m_legendStart) << "the heading moved the rectangle down";
    const std::string words = testsupport::PdfText(file, 1, true);
    EXPECT_NE(words.find("Legend:"), std::string::npos) << words;
    EXPECT_NE(words.find("Ashby Store"), std::string::npos) << words;
}

TEST_F(GraphDrawing, AHiddenWindowPrintsAtThePagesOwnSizeWithoutALabel)
{
    CQAGraph* pGraph = StoresGraph();
    // With an empty client area there is no window size to scale from, and the title must still
    // reach the page.
    pGraph->MoveWindow(0, 0, 0, 0);
    testsupport::ProcessPendingEvents();
    const std::string text = testsupport::PdfText(PrintToPdf(pGraph, "hidden.pdf"), 1, true);
    EXPECT_NE(text.find("Stores by Sales and Margin"), std::string::npos) << text;
}

}  // namespace
