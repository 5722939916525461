// Printing the layout view: the sample planogram printed to PDF through File, Print with the
// print dialog scripted, the pages read back with poppler (their pixels and their text); the
// section and its segments on pages of their own; the fill-pattern legend on a recording DC.
#include "LayoutViews.h"

#include "PrintLayoutDlg.h"

#include "HighlightSet.h"
#include "Label.h"
#include "LabelSet.h"
#include "Highlight.h"
#include "Overlay.h"
#include "OverlayItem.h"

#include "shell/Pattern.h"

#include "MBounding.h"
#include "VObject.h"
#include "VViewport.h"

#include "PdfTools.h"

#include "dialog/CommonDialogIds.h"
#include "gdi/RecordingDC.h"
#include "print/Printers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using layouttest::kCereal;

const unsigned kPrintDialog = 438;
const int kDpi = 50;
const WORD kFacingsWide = 403;
// The height pdftotext gives a word, per point of its font's size (Arial's ascent and descent).
const double kWordBoxPerPoint = 1.15;

// The view's print state that only its print cycle and its commands set.
struct PrintState : CLayout {
    static constexpr auto page = &PrintState::m_rectPage;
    static constexpr auto highlightSet = &PrintState::m_pHighlightSet;
    static constexpr auto visibleWorld = &PrintState::m_VisibleWorld;
};

// A word pdftotext placed on a page, in points from the page's top-left corner.
struct PrintedWord {
    std::string text;
    double left, top, right, bottom;
    double CentreX() const { return (left + right) / 2; }
};

// The words of the page with their boxes, and the page's width in points.
std::vector<PrintedWord> PrintedWords(const fs::path& file, int page, double* pWidth = nullptr)
{
    const std::string pageText = std::to_string(page);
    const std::string xml =
        testsupport::RunProgram("pdftotext", {"-bbox", "-f", pageText, "-l", pageText, file.string(), "-"});
    std::vector<PrintedWord> words;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()),
                         std::stod((*it)[3].str()), std::stod((*it)[4].str())});
    static const std::regex pageBox(R"re(<page width="([0-9.]+)")re");
    std::smatch match;
    if (pWidth && std::regex_search(xml, match, pageBox))
        *pWidth = std::stod(match[1].str());
    return words;
}

const PrintedWord* FindPrintedWord(const std::vector<PrintedWord>& words, const std::string& text)
{
    for (const PrintedWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

class LayoutPrint : public layouttest::LayoutViews {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        // Segments half the section wide: the section prints as two segments.
        s_sample->Execute("UPDATE tsydata.lv7loc SET seg_fixed_width = width / 2 WHERE lv7loc_id = 90001");
        // Coloured products, which block mode fills with their colour.
        s_sample->Execute("UPDATE tsydata.lv10mast SET loc_color = 255; UPDATE tsydata.lv10loc SET loc_color = 255");
    }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layoutprint", "ADMIN pw 1 1 dsn u p");
        m_folder = fs::temp_directory_path() / ("oxel-layoutprints-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        afx::print::SetPdfOutputFolder(m_folder.string());
        // The fill patterns the application reads at start-up.
        m_app->LoadPatterns();
    }
    void TearDown() override
    {
        LayoutViews::TearDown();
        std::error_code ec;
        if (!std::getenv("KEEP_PRINTS")) fs::remove_all(m_folder, ec);
    }

    // The one PDF file the job wrote; empty when none or several.
    fs::path Printed() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(m_folder))
            if (entry.path().extension() == ".pdf")
                files.push_back(entry.path());
        return files.size() == 1 ? files.front() : fs::path();
    }
    // File, Print with the print dialog answered: the options set by `choose`, then the PDF
    // printer and OK.
    void PrintThroughTheMenu(const std::function<void(CDialog&)>& choose)
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(kPrintDialog, [&](CDialog& dialog) {
            if (choose)
                choose(dialog);
            const int pdf = static_cast<int>(dialog.SendDlgItemMessage(
                cmb4, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(afx::print::PdfPrinterName)));
            ASSERT_GE(pdf, 0);
            testsupport::ChooseEntry(dialog, cmb4, pdf);
            testsupport::ClickButton(dialog, IDOK);
        });
        m_pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    // The page rectangle of a printed page in the pixels of its picture: the page less a
    // twentieth of its height on every side.
    static CRect PageInPicture(const QImage& picture)
    {
        CRect page(0, 0, picture.width(), picture.height());
        const int margin = static_cast<int>(picture.height() * 0.05);
        page.DeflateRect(margin, margin);
        return page;
    }
    // Whether the pixel at the middle of the rectangle carries colour (is not white).
    static bool ColouredAt(const QImage& picture, const CRect& rect)
    {
        const QColor c = picture.pixelColor((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        return c.red() < 235 || c.green() < 235 || c.blue() < 235;
    }
    static bool WhiteBand(const QImage& picture, const QRect& band)
    {
        const QRect inside = band.intersected(picture.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (picture.pixelColor(x, y) != QColor(Qt::white))
                    return false;
        return true;
    }

    fs::path m_folder;
};

TEST_F(LayoutPrint, ThePrintedPageShowsEachProductInItsRectangleAndLeavesTheMarginWhite)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    // The drawing alone on the page, fitted into the page less its margins.
    pLayout->SetPrintHeaderFooter(false);
    PrintThroughTheMenu(nullptr);
    const fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(testsupport::PdfPageCount(file), 1) << "Section: the section alone";
    const QImage picture = testsupport::PdfPageImage(file, 1, kDpi, m_folder);
    ASSERT_FALSE(picture.isNull());

    // The drawing fitted into the page as the job fitted it.
    VViewport& viewport = *pLayout->GetViewPort();
    const CRect page = PageInPicture(picture);
    viewport.SetDirtyBounds();
    ASSERT_TRUE(viewport.SetPage(page));
    const std::vector<const VObject*> products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(products.size(), 6u);
    for (const VObject* pProduct : products) {
        const CRect rect = viewport.Converter().Convert(viewport.GetBoundingRect(*pProduct->Cell()));
        ASSERT_TRUE(page.PtInRect(rect.CenterPoint())) << pProduct->Cell()->GetLongValue(1);
        EXPECT_TRUE(ColouredAt(picture, rect)) << "product " << pProduct->Cell()->GetLongValue(1);
    }
    const int margin = page.left;
    EXPECT_TRUE(WhiteBand(picture, QRect(0, 0, margin - 1, picture.height()))) << "the left margin";
    EXPECT_TRUE(WhiteBand(picture, QRect(picture.width() - margin + 1, 0, margin - 1, picture.height())))
        << "the right margin";
    EXPECT_TRUE(WhiteBand(picture, QRect(0, picture.height() - margin + 1, picture.width(), margin - 1)))
        << "the bottom margin";
}

TEST_F(LayoutPrint, TheSampleSetsHeaderAndFooterTextsStandInBandsAboveAndBelowTheDrawing)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    PrintThroughTheMenu(nullptr);
    const fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    // The section's name above, the page numbers below.
    const std::string text = testsupport::PdfText(file, 1);
    EXPECT_NE(text.find("Planogram Cereal 4ft"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
    CRect printedPage, printedDrawing;
    pLayout->GetLastPrintedPage(printedPage, printedDrawing);
    ASSERT_GT(printedPage.Height(), 0);
    EXPECT_GT(printedDrawing.top, printedPage.top) << "a header band";
    EXPECT_LT(printedDrawing.bottom, printedPage.bottom) << "a footer band";
    EXPECT_EQ(printedDrawing.left, printedPage.left);
    EXPECT_EQ(printedDrawing.right, printedPage.right);
}

TEST_F(LayoutPrint, BothPrintsTheSectionThenEachSegmentWithOnlyItsOwnProducts)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    EXPECT_EQ(pLayout->GetNumberOfSegments(), 2) << "an exact half gives two segments, not three";
    PrintThroughTheMenu([](CDialog& dialog) {
        testsupport::ClickButton(dialog, 431);
    });
    const fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(testsupport::PdfPageCount(file), 3) << "the section, then its two segments";

    // The products are red. The section fits the page by its height, and so does each half of
    // it: a segment page shows its own products at the section's scale, the other half's none,
    // so its red reaches half as far across as the section's.
    auto redExtent = [&](int pageNumber) {
        const QImage picture = testsupport::PdfPageImage(file, pageNumber, kDpi, m_folder);
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        return right - left;
    };
    const int section = redExtent(1);
    ASSERT_GT(section, 50);
    for (int segment : {2, 3}) {
        const int extent = redExtent(segment);
        EXPECT_GT(extent, section * 0.35) << "page " << segment;
        EXPECT_LT(extent, section * 0.65) << "page " << segment << ": only its own products";
    }
}

TEST_F(LayoutPrint, FillPatternPrintsTheLegendUnderTheDrawing)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    PrintThroughTheMenu([](CDialog& dialog) { testsupport::ClickButton(dialog, 530); });
    const fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    const std::string text = testsupport::PdfText(file, 1);
    EXPECT_NE(text.find("Legend:"), std::string::npos) << text;
    for (const char* name : {"None", "Solid", "Cross-Hatched", "Dots"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_EQ(pLayout->GetViewMode(), 0) << "back to Block after the job";
}

TEST_F(LayoutPrint, TheLegendStandsInItsBandInColumnsOfFive)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Seven patterns: the sample's six and one more.
    CPattern extra;
    extra.m_Name.SetString("Stripes");
    m_app->m_PatternList.AddTail(extra);
    CRecordingDC dc(1200, 1400);
    const CRect rect(100, 100, 1100, 800);
    pLayout->PrintPatternLegend(&dc, nullptr, rect);

    const int top = rect.bottom + 50, bottom = rect.bottom + rect.Height() / 7;
    const int u = (bottom - top) / 6;
    const std::vector<GdiCall> texts = dc.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 8u) << "the title and seven names";
    EXPECT_EQ(texts[0].text, "Legend:");
    EXPECT_EQ(texts[0].font.lfWeight, 700) << "a bold title";
    EXPECT_EQ(texts[0].font.lfHeight, u / 2);
    EXPECT_STREQ(texts[0].font.lfFaceName, "Arial");
    std::vector<int> columnX;
    for (size_t i = 1; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].font.lfWeight, 400) << texts[i].text;
        if (columnX.empty() || columnX.back() != texts[i].args[0])
            columnX.push_back(static_cast<int>(texts[i].args[0]));
    }
    ASSERT_EQ(columnX.size(), 2u) << "two columns";
    EXPECT_EQ(texts[6].text, "Dots");
    EXPECT_EQ(texts[7].text, "Stripes");
    EXPECT_EQ(texts[6].args[0], texts[7].args[0]) << "the second column holds two";
    EXPECT_EQ(texts[6].args[1] + u, texts[7].args[1]);
    const std::vector<GdiCall> frames = dc.CallsOf("FrameRect");
    ASSERT_EQ(frames.size(), 8u) << "the band and seven swatches";
    EXPECT_EQ(frames[0].args[1], top);
    EXPECT_EQ(frames[0].args[3], bottom);
    EXPECT_EQ(frames[0].args[2], rect.right);
    EXPECT_EQ(frames[1].args[2] - frames[1].args[0], 3 * u) << "a swatch three units wide";
    EXPECT_EQ(dc.CallsOf("FillRect").size(), 7u);

    // Beyond the tenth pattern a swatch gets its frame and no fill.
    for (int i = 0; i < 5; ++i)
        m_app->m_PatternList.AddTail(extra);
    dc.ClearCalls();
    pLayout->PrintPatternLegend(&dc, nullptr, rect);
    EXPECT_EQ(dc.CallsOf("FrameRect").size(), 13u);
    EXPECT_EQ(dc.CallsOf("FillRect").size(), 10u);
    m_app->LoadPatterns();
}

TEST_F(LayoutPrint, WithoutAHeaderFooterSetNothingPrintsAndThePlannerIsTold)
{
    s_sample->Execute("UPDATE tsyapp.cfg_sets SET default_flag = 0 WHERE cfgmgr_type = 78");
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("No header/footer set was found for this layout, so it was not printed.", IDOK);
    testsupport::DialogScript dialogs;
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    s_sample->Execute("UPDATE tsyapp.cfg_sets SET default_flag = 1 WHERE cfgmgr_type = 78");
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_TRUE(dialogs.Seen().empty()) << "no print dialog";
    EXPECT_TRUE(fs::is_empty(m_folder));
    EXPECT_EQ(pLayout->GetPrintingPrepared(), 0);
}

TEST_F(LayoutPrint, AdjustFontScalesTheHeightByThePageWidthOver4168Truncated)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    struct Case {
        LONG height;
        int pageWidth;
        LONG expected;
    } cases[] = {{-40, 4168, -40}, {-40, 2084, -20}, {100, 3000, 71}, {-13, 1000, -3}, {0, 5000, 0}, {12, 8336, 24}};
    LOGFONT font{};
    font.lfWidth = 5;
    font.lfWeight = 700;
    font.lfItalic = 1;
    std::strcpy(font.lfFaceName, "Arial");
    for (const Case& c : cases) {
        pLayout->*PrintState::page = CRect(10, 10, 10 + c.pageWidth, 900);
        font.lfHeight = c.height;
        const LOGFONT adjusted = pLayout->AdjustFont(font);
        EXPECT_EQ(adjusted.lfHeight, c.expected) << c.height << " on a page " << c.pageWidth << " wide";
        EXPECT_EQ(adjusted.lfWidth, 5);
        EXPECT_EQ(adjusted.lfWeight, 700);
        EXPECT_EQ(adjusted.lfItalic, 1);
        EXPECT_STREQ(adjusted.lfFaceName, "Arial");
    }
}

TEST_F(LayoutPrint, TheOpenHighlightLegendPrintsItsRowsInABandBelowTheDrawing)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    pLayout->SetPrintHeaderFooter(false);
    CHighlightSet*& pSet = pLayout->*PrintState::highlightSet;
    if (!pSet)
        pSet = new CHighlightSet(0, "Test", 13);
    auto* pHighlight = new FHighlight;
    pHighlight->SetMode(HLT_LOWEST_N);
    pHighlight->SetField(kFacingsWide);
    pHighlight->SetThreshold(2);
    pHighlight->SetThresholdColor(RGB(0, 0, 255));
    pSet->SetHighlight(HL_PRODUCT, pHighlight);
    pLayout->SetHighlighting(1);
    pLayout->MakeNewViewport();
    pLayout->SendMessage(WM_COMMAND, 33208);
    ASSERT_NE(pLayout->GetLegendBox(), nullptr) << "Highlight Legend opened";

    PrintThroughTheMenu(nullptr);
    fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    const std::string text = testsupport::PdfText(file, 1);
    EXPECT_NE(text.find("Highlight Legend"), std::string::npos) << text;
    EXPECT_NE(text.find("Lowest 2"), std::string::npos) << text;

    CRect page, drawing;
    pLayout->GetLastPrintedPage(page, drawing);
    ASSERT_LT(drawing.bottom, page.bottom) << "a band for the legend";
    // The legend's rows stand in the band, from its left edge. The printer's 600 dots an inch
    // are points after the paper's margin, as wide on either side.
    double widthPoints = 0;
    const std::vector<PrintedWord> words = PrintedWords(file, 1, &widthPoints);
    const double dotsToPoints = 72.0 / 600;
    const double margin = (widthPoints - (page.left + page.right) * dotsToPoints) / 2;
    auto pointsOf = [&](int dots) { return margin + dots * dotsToPoints; };
    const PrintedWord* pTitle = FindPrintedWord(words, "Highlight");
    ASSERT_NE(pTitle, nullptr);
    EXPECT_GE(pTitle->top, pointsOf(drawing.bottom));
    EXPECT_LE(pTitle->bottom, pointsOf(page.bottom));
    EXPECT_NEAR(pTitle->left, pointsOf(page.left), 20);
    // No product reaches into it: the products are red.
    const QImage picture = testsupport::PdfPageImage(file, 1, kDpi, m_folder);
    int lowestRed = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                lowestRed = y;
        }
    ASSERT_GT(lowestRed, 0);
    EXPECT_LE(lowestRed, pointsOf(drawing.bottom) * kDpi / 72 + 1);
    EXPECT_LT(lowestRed, pTitle->top * kDpi / 72);

    // With Fill Pattern the pattern legend stands beside it.
    fs::remove(file);
    PrintThroughTheMenu([](CDialog& dialog) { testsupport::ClickButton(dialog, 530); });
    file = Printed();
    ASSERT_FALSE(file.empty());
    const std::string both = testsupport::PdfText(file, 1);
    EXPECT_NE(both.find("Legend:"), std::string::npos) << both;
    EXPECT_NE(both.find("Highlight Legend"), std::string::npos) << both;
    pLayout->SendMessage(WM_COMMAND, 33208);
    EXPECT_EQ(pLayout->GetLegendBox(), nullptr);
    // The set is the configuration's, which later views share.
    pSet->SetHighlight(HL_PRODUCT, nullptr);
    pLayout->SetHighlighting(0);
}

TEST_F(LayoutPrint, ASelectionOfAZoomedViewPrintsWhatTheWindowShowsFillingThePage)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    pLayout->SetPrintHeaderFooter(false);
    CRect client;
    pLayout->GetClientRect(&client);
    pLayout->Zoom(1.0f, CPoint(client.Width() / 3, client.Height() / 2));
    ASSERT_TRUE(pLayout->IsZoomed());
    PrintThroughTheMenu([](CDialog& dialog) { testsupport::ClickButton(dialog, rad2); });
    const fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    const QImage picture = testsupport::PdfPageImage(file, 1, kDpi, m_folder);
    ASSERT_FALSE(picture.isNull());

    // The window's world zoomed to the page as the job zoomed it.
    const double* world = pLayout->*PrintState::visibleWorld;
    const MBoundingRect visible(world[0], world[1], world[2], world[3]);
    VViewport& viewport = *pLayout->GetViewPort();
    const CRect page = PageInPicture(picture);
    viewport.SetDirtyBounds();
    ASSERT_TRUE(viewport.SetPage(page));
    viewport.ZoomToRect(viewport.Converter().Convert(visible), page);
    int inside = 0, outside = 0;
    for (const VObject* pProduct : ObjectsAt(*pLayout, HL_PRODUCT)) {
        const MBoundingRect bounds = viewport.GetBoundingRect(*pProduct->Cell());
        const CRect rect = viewport.Converter().Convert(bounds);
        const bool shown = bounds.MinX() >= visible.MinX() && bounds.MaxX() <= visible.MaxX() &&
                           bounds.MinY() >= visible.MinY() && bounds.MaxY() <= visible.MaxY();
        if (!shown) {
            ++outside;
            continue;
        }
        ++inside;
        ASSERT_TRUE(page.PtInRect(rect.CenterPoint()));
        EXPECT_TRUE(ColouredAt(picture, rect)) << "product " << pProduct->Cell()->GetLongValue(1);
    }
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0) << "the zoom leaves products out";
    const int margin = page.left;
    EXPECT_TRUE(WhiteBand(picture, QRect(0, 0, margin - 1, picture.height()))) << "clipped to the page";
    EXPECT_TRUE(WhiteBand(picture, QRect(picture.width() - margin + 1, 0, margin - 1, picture.height())));
}


// The red of the products on the page: the columns it reaches from and to (-1 when none),
// within the rows and columns of the rectangle.
std::pair<int, int> RedColumns(const QImage& picture, const QRect& within)
{
    int left = -1, right = -1;
    const QRect inside = within.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
        }
    return {left, right};
}

// Pixels drawn (not white) in the rectangle.
int DrawnPixels(const QImage& picture, const QRect& within)
{
    int drawn = 0;
    const QRect inside = within.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            drawn += picture.pixelColor(x, y) != QColor(Qt::white);
    return drawn;
}

// With both side views open the section page gives each a quarter of the drawing's width, the
// left one on the left, and the section is fitted into the half between them.
TEST_F(LayoutPrint, BothSideViewsTakeAQuarterEachAndLeaveTheSectionTheMiddleHalf)
{
    s_sample->Execute("UPDATE tsydata.lv7loc SET left_side_cut = width / 4, right_side_cut = width * 3 / 4 "
                      "WHERE lv7loc_id = 90001");
    CLayout* pLayout = OpenPlanogram(kCereal);
    s_sample->Execute("UPDATE tsydata.lv7loc SET left_side_cut = NULL, right_side_cut = NULL WHERE lv7loc_id = 90001");
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    pLayout->SetPrintHeaderFooter(false);
    pLayout->SendMessage(WM_COMMAND, 51714);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->m_pSideView1, nullptr);
    ASSERT_NE(pFrame->m_pSideView2, nullptr);
    PrintThroughTheMenu([](CDialog& dialog) { testsupport::ClickButton(dialog, 429); });
    const fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(testsupport::PdfPageCount(file), 1);
    const QImage picture = testsupport::PdfPageImage(file, 1, kDpi, m_folder);
    ASSERT_FALSE(picture.isNull());
    const CRect page = PageInPicture(picture);
    const int quarter = page.Width() / 4;
    const QRect leftQuarter(page.left, page.top, quarter - 2, page.Height());
    const QRect rightQuarter(page.right - quarter + 2, page.top, quarter - 2, page.Height());
    const QRect middle(page.left + quarter, page.top, page.Width() - 2 * quarter, page.Height());
    // The products are red and the side views show none of them: all red is the section's.
    const auto [left, right] = RedColumns(picture, QRect(0, 0, picture.width(), picture.height()));
    ASSERT_GE(left, 0);
    EXPECT_GE(left, middle.left() - 1);
    EXPECT_LE(right, middle.right() + 1);
    EXPECT_GT(right - left, middle.width() * 3 / 4) << "the section fills the width of its half";
    EXPECT_GT(DrawnPixels(picture, leftQuarter), 100) << "the left side view";
    EXPECT_GT(DrawnPixels(picture, rightQuarter), 100) << "the right side view";
    EXPECT_NE(pFrame->m_pSideView1, nullptr) << "the window's side views stay";
    EXPECT_NE(pFrame->m_pSideView2, nullptr);
}

// A segment page with "Side View" prints the segment in the right half and, in the left half, the
// section cut at the segment's middle, though the window shows no side view; the side view made
// for the job goes with it and the section's own cut stays.
TEST_F(LayoutPrint, SegmentsWithSideViewPrintTheCutAtEachSegmentsMiddleAndTheSideViewGoesAfter)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    pLayout->SetPrintHeaderFooter(false);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(pFrame->m_pSideView2, nullptr);
    const double cut = pLayout->GetSideCut(CLayout::LAYOUTPOS_LEFT);
    // Products shown in side views, so that a cut shows what stands where it passes.
    pLayout->SetProductsInSideView(1, 0);
    PrintThroughTheMenu([](CDialog& dialog) {
        testsupport::ClickButton(dialog, 431);
        testsupport::ClickButton(dialog, 51717);
    });
    const fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(testsupport::PdfPageCount(file), 3) << "the section, then its two segments";
    EXPECT_EQ(pFrame->m_pSideView2, nullptr) << "the side view made for the job is gone";
    EXPECT_DOUBLE_EQ(pLayout->GetSideCut(CLayout::LAYOUTPOS_LEFT), cut);
    std::vector<QImage> sides;
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        const QImage picture = testsupport::PdfPageImage(file, number, kDpi, m_folder);
        ASSERT_FALSE(picture.isNull());
        const CRect page = PageInPicture(picture);
        const QRect leftHalf(page.left, page.top, page.Width() / 2 - 2, page.Height());
        const QRect rightHalf(page.left + page.Width() / 2 + 2, page.top, page.Width() / 2 - 2, page.Height());
        if (number == 1)
            continue;
        EXPECT_GT(DrawnPixels(picture, leftHalf), 100) << "the side view in the left half";
        EXPECT_GE(RedColumns(picture, leftHalf).first, 0) << "the products at the cut";
        EXPECT_GE(RedColumns(picture, rightHalf).first, 0) << "the segment in the right half";
        sides.push_back(picture.copy(leftHalf));
    }
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_NE(sides[0], sides[1]) << "each segment's own cut";
}

// The sample's label set names each product on it. Printed with GDI, the names are text on the
// page at the label's size on the printer: a 10-point label is 10 points high there as on the
// screen; the label's font is the screen's again after the job.
TEST_F(LayoutPrint, TheSampleLabelsPrintEachProductsNameAtItsSizeInPointsOnTheGdiPath)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetViewMode(0);
    pLayout->SetPrintHeaderFooter(false);
    pLayout->SetUseTaluPrinting(0);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    CLabelSet* pSet = pLayout->GetLabelSet();
    ASSERT_NE(pSet, nullptr) << "the sample's default label set";
    EXPECT_STREQ(pSet->GetName(), "Layout Labels");
    FLabel* pLabel = pSet->GetLabel(HL_PRODUCT);
    ASSERT_NE(pLabel, nullptr);
    // Ten points on the screen, not shrunk to the products.
    LOGFONT font = pLabel->GetLogicalFont();
    {
        CClientDC screen(pLayout);
        font.lfHeight = -MulDiv(10, screen.GetDeviceCaps(LOGPIXELSY), 72);
    }
    pLabel->SetLogicalFont(font);
    pLabel->SetScaleToFit(FALSE);
    pLayout->AttachLabelsToViewport();
    PrintThroughTheMenu(nullptr);
    const fs::path file = Printed();
    ASSERT_FALSE(file.empty());
    const std::string text = testsupport::PdfText(file, 1);
    const std::string names = s_sample->QueryValue(
        "SELECT string_agg(DISTINCT m.name, '|') FROM tsydata.lv10loc l JOIN tsydata.lv10mast m "
        "ON m.lv10mast_id = l.lv10mast_id WHERE l.lv7loc_id = 90001 AND l.placed = 1 AND l.lv9loc_id IS NOT NULL");
    ASSERT_FALSE(names.empty());
    std::stringstream list(names);
    int found = 0;
    for (std::string name; std::getline(list, name, '|');) {
        const std::string firstWord = name.substr(0, name.find(' '));
        EXPECT_NE(text.find(firstWord), std::string::npos) << name;
        ++found;
    }
    EXPECT_GT(found, 3);
    // A word's box in pdftotext is the font's ascent to its descent, about 1.15 of its size.
    const auto words = PrintedWords(file, 1);
    ASSERT_FALSE(words.empty());
    const double height = words.front().bottom - words.front().top;
    EXPECT_NEAR(height, 10 * kWordBoxPerPoint, 1) << words.front().text;
    EXPECT_EQ(pLabel->GetLogicalFont().lfHeight, font.lfHeight) << "the screen's font again";
}

}  // namespace
