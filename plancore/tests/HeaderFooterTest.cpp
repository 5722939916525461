// The header and footer of distribution pages: the four corner texts and the page counter's
// two forms, nothing without a page record, and the texts printed at the page's corners,
// read back from the PDF with poppler; the configured sub-footer line under the content.
#include "shell/RivletApp.h"
#include "viewcfg/HeaderFooterTabsDlg.h"

#include "PlanmodelModule.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "PdfTools.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "afxwin.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Each test starts with a fresh application whose m_pDistrPage the fixture leaves alone, so a test
// decides for itself whether a page is being printed by pointing it at m_page. The record holds
// known values in SetUp, and the expected corner texts below are built from them.
class HeaderFooter : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<CRivletApp>();
        testsupport::LoadMap(*m_app, m_map);
        m_page.level = HL_STORE;
        m_page.pageNumber = 3;
        m_page.code1 = "S012";
        m_page.code2 = "North";
        m_page.setDate = "2026-11-02";
        m_app->m_strDistrTitle = "Spring Reset";
    }
    void TearDown() override
    {
        // The application only points at the fixture's page record, so the pointer is taken back
        // before the application is destroyed. The logon goes last because the application was
        // created under it.
        m_app->m_pDistrPage = nullptr;
        m_app.reset();
        testsupport::LogOff();
    }
    // "%x" is the date form of the current locale, so the expected footer follows the machine's
    // setting instead of fixing one form.
    static CString Today() { return CTime::GetCurrentTime().Format("%x"); }

    CSchemaMapping m_map;
    CDistrPageRecord m_page;
    std::unique_ptr<CRivletApp> m_app;
};

}  // namespace

TEST_F(HeaderFooter, TheCornerTextsCountThePagesAndStayAsGivenWithoutAPage)
{
    // The marker "keep" tells an untouched text from one that was emptied: without a page record
    // the call must return before it writes a text or moves the counter off 0.
    CString tl = "keep", tr, bl, br;
    m_app->GetHeaderAndFooter(tl, tr, bl, br);
    EXPECT_STREQ(tl, "keep");
    EXPECT_EQ(m_app->m_nDistrPageCount, 0);

    m_app->m_pDistrPage = &m_page;
    m_app->GetHeaderAndFooter(tl, tr, bl, br);
    CString levelName;
    CLocationHierarchy().GetName(HL_STORE, levelName);
    // An empty level name would reduce the expected corner to "-S012-North" and hide a failed
    // lookup, so the test stops here in that case.
    ASSERT_FALSE(levelName.IsEmpty());
    EXPECT_STREQ(tl, "Spring Reset");
    EXPECT_STREQ(tr, levelName + "-S012-North");
    EXPECT_STREQ(bl, "Set Date : 2026-11-02");
    EXPECT_STREQ(br, Today() + " Page 3");
    // The second call runs with the counter already at 1 from the first, which turns "Page 3" into
    // "Page 3-2". With the set date now empty, the bottom left text must be cleared; "old" is put
    // there to show that it is not merely left alone.
    m_page.setDate.Empty();
    bl = "old";
    m_app->GetHeaderAndFooter(tl, tr, bl, br);
    EXPECT_STREQ(bl, "");
    EXPECT_STREQ(br, Today() + "  Page 3-2");
}

TEST_F(HeaderFooter, TheHidingSettingOneLeavesTheTextsAndTheCounterAlone)
{
    m_app->m_pDistrPage = &m_page;
    // Only the value 1 hides the texts; 2 is tried as well as 0 so that a plain non-zero test in
    // the application would fail.
    const struct {
        int setting;
        bool hidden;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        CPreference::WriteSetting("DISTRIB_HIDE_HEADER_FOOTER", c.setting);
        const int before = m_app->m_nDistrPageCount;
        CString tl = "keep", tr = "keep", bl = "keep", br = "keep";
        m_app->GetHeaderAndFooter(tl, tr, bl, br);
        // When hidden, all four markers must survive. When shown, a single changed text is enough
        // to make the left side false, so this line does not check the contents.
        EXPECT_EQ(tl == "keep" && tr == "keep" && bl == "keep" && br == "keep", c.hidden) << c.setting;
        EXPECT_EQ(m_app->m_nDistrPageCount, before + (c.hidden ? 0 : 1)) << c.setting;
    }
    // TearDown does not touch the preferences, so the test drops them itself; the loop ends with
    // the setting at 2.
    CPreference::Cleanup();
}

TEST_F(HeaderFooter, PrintedTextsStandAtTheCornersAndTheRectangleShrinksBetweenThem)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plancore_hf_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "page.pdf";
    m_app->m_pDistrPage = &m_page;
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Distribution";
    // DOCINFO keeps only a pointer to the characters, so the path needs a named string that lives
    // until the document has been started; c_str() of a temporary would dangle.
    const std::string output = file.string();
    info.lpszOutput = output.c_str();
    ASSERT_GT(printer.StartDoc(&info), 0);
    printer.StartPage();
    // PrintHeaderFooter shrinks the rectangle it is given in place. The untouched copy is what the
    // new edges are measured against.
    const CRect page(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    CRect rect = page;
    m_app->PrintHeaderFooter(&printer, &rect);
    printer.EndPage();
    printer.EndDoc();

    // LOGPIXELSX is the pixels in one inch, so the sides move in by exactly half an inch, for
    // example 300 pixels at 600 per inch. Top and bottom are checked only as bounds, more than a
    // sixth of an inch, since the rest depends on the height of the text.
    EXPECT_EQ(rect.left, page.left + printer.GetDeviceCaps(LOGPIXELSX) / 2);
    EXPECT_EQ(rect.right, page.right - printer.GetDeviceCaps(LOGPIXELSX) / 2);
    EXPECT_GT(rect.top, page.top + printer.GetDeviceCaps(LOGPIXELSY) / 6);
    EXPECT_LT(rect.bottom, page.bottom - printer.GetDeviceCaps(LOGPIXELSY) / 6);

    const std::string text = testsupport::PdfText(file, 1, true);
    EXPECT_NE(text.find("Spring Reset"), std::string::npos) << text;
    EXPECT_NE(text.find("-S012-North"), std::string::npos) << text;
    EXPECT_NE(text.find("Set Date : 2026-11-02"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 3"), std::string::npos) << text;
    // Title and codes on the first line, set date and page on the last.
    const std::size_t firstLineEnd = text.find('\n');
    EXPECT_NE(text.substr(0, firstLineEnd).find("S012"), std::string::npos);
    EXPECT_LT(text.find("Spring Reset"), text.find("S012"));
    EXPECT_GT(text.find("Set Date"), text.find("S012"));
    std::filesystem::remove_all(folder);
}

namespace {

// The program's application with the template of the global document, as start-up makes it.
class GlobalDocApp : public CRivletApp {
public:
    GlobalDocApp() { CreateGlobalTemplate(3, nullptr, nullptr); }
};

// The application with its global document on the schema database, whose configuration row
// holds a sub-footer text while a test runs.
class SubFooter : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // A static local, so the module is initialised once per process however many tests use the
        // fixture, while a failure is still reported by each of them.
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        ASSERT_TRUE(modelResources);
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<GlobalDocApp>();
        testsupport::LoadMap(*m_app, m_map);
        m_folder = std::filesystem::temp_directory_path() / ("plancore_subfooter_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The configuration row lives in the shared schema database, not in the fixture, so it
        // must go or later tests would print a sub-footer.
        testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.tess_config");
        m_app.reset();
        testsupport::LogOff();
        std::filesystem::remove_all(m_folder);
    }
    static void SetConfigText(const char* literal)
    {
        // The argument goes into the statement unquoted, so callers pass a complete SQL literal:
        // "'text'" for a text, "NULL" for a database null. Deleting first leaves exactly one row.
        testsupport::SchemaDatabase().Execute(
            std::string("DELETE FROM tsyapp.tess_config; INSERT INTO tsyapp.tess_config (config_id, config_text) "
                        "VALUES (1, ") +
            literal + ")");
    }
    // One page with the 9-point header and footer and the sub-footer under the content area;
    // the rectangle as the sub-footer left it.
    CRect PrintPage(const std::filesystem::path& file)
    {
        CDistrPageRecord page;
        page.level = HL_STORE;
        page.pageNumber = 1;
        page.code1 = "S1";
        page.code2 = "Header";
        m_app->m_pDistrPage = &page;
        m_app->m_strDistrTitle = "Heading";
        CDC printer;
        // The function returns a value, and gtest's fatal assertions compile only in functions
        // returning void, hence EXPECT here and at StartDoc.
        EXPECT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "Sub-footer";
        const std::string output = file.string();
        info.lpszOutput = output.c_str();
        EXPECT_GT(printer.StartDoc(&info), 0);
        printer.StartPage();
        CRect rect(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
        m_app->PrintHeaderFooter(&printer, &rect);
        // Taken between the two calls, so that any later difference in the bottom edge is the work
        // of PrintSubFooter alone.
        m_bottomBefore = rect.bottom;
        m_app->PrintSubFooter(&printer, &rect);
        printer.EndPage();
        printer.EndDoc();
        // The page record is a local of this function; the application must not keep its address
        // after the return.
        m_app->m_pDistrPage = nullptr;
        return rect;
    }
    // The height in points of the first word box poppler finds with the text, 0 when none.
    static double WordHeight(const std::filesystem::path& file, const std::string& word)
    {
        const std::string boxes = testsupport::RunProgram("pdftotext", {"-bbox", file.string(), "-"});
        // Poppler writes one box per word, so the search is for a whole single word: "Internal" is
        // found, "Internal draft" would not be.
        const std::size_t at = boxes.find(">" + word + "<");
        if (at == std::string::npos)
            return 0;
        const std::size_t start = boxes.rfind("<word", at);
        const std::string tag = boxes.substr(start, at - start);
        auto attribute = [&](const char* name) {
            const std::size_t pos = tag.find(std::string(name) + "=\"");
            // Skips the name, the equals sign and the opening quote: for yMin="36.5" that is 4 + 2
            // characters, and stod stops at the closing quote.
            return pos == std::string::npos ? 0.0 : std::stod(tag.substr(pos + std::strlen(name) + 2));
        };
        return attribute("yMax") - attribute("yMin");
    }

    CSchemaMapping m_map;
    std::unique_ptr<CRivletApp> m_app;
    std::filesystem::path m_folder;
    long m_bottomBefore = 0;
};

}  // namespace

TEST_F(SubFooter, TheConfiguredTextIsTrimmedAndNoneOrNullTextGivesNothing)
{
    const struct {
        const char* literal;
        const char* text;
    } cases[] = {{"'  Internal draft  '", "Internal draft"}, {"'<NULL>'", ""}, {"NULL", ""}};
    for (const auto& c : cases) {
        SetConfigText(c.literal);
        EXPECT_STREQ(CHeaderFooterTabsDlg::GetSubFooterText(), c.text) << c.literal;
    }
    testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.tess_config");
    // With no row at all the text is empty too, and the font checked below is the one used without
    // a configured row. Its height of -10 is the figure the printed size in the next test is
    // worked out from.
    EXPECT_STREQ(CHeaderFooterTabsDlg::GetSubFooterText(), "");
    const LOGFONT font = CHeaderFooterTabsDlg::GetSubFooterFont();
    EXPECT_EQ(font.lfHeight, -10);
    EXPECT_EQ(font.lfWeight, 10);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_STREQ(font.lfFaceName, "");
}

TEST_F(SubFooter, ThePrintedLineStandsAtTheBottomLeftAtItsScreenPointSizeAndTheRectangleMovesUp)
{
    SetConfigText("'Internal draft'");
    const std::filesystem::path file = m_folder / "subfooter.pdf";
    const CRect rect = PrintPage(file);
    const std::string text = testsupport::PdfText(file, 1, true);
    EXPECT_NE(text.find("Internal draft"), std::string::npos) << text;
    // Below the content area: after the header line, before the footer's page text.
    EXPECT_GT(text.find("Internal"), text.find("S1-Header"));
    // Device y grows downwards, so a smaller bottom means the rectangle gave up room at its lower
    // edge.
    EXPECT_LT(rect.bottom, m_bottomBefore);

    // The screen's -10 units are 10 x 72 / its pixels per inch points on the page, whatever
    // the printer's resolution; against the 9-point header on the same page.
    HDC screen = ::GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // At 96 pixels per inch this is 10 x 72 / 96 = 7.5 points, and the expected ratio to the
    // 9-point header is about 0.83.
    const double points = 10.0 * 72.0 / ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const double subFooter = WordHeight(file, "Internal");
    const double header = WordHeight(file, "Heading");
    // WordHeight gives 0 for a word it cannot find; the test stops before dividing by it.
    ASSERT_GT(subFooter, 0);
    ASSERT_GT(header, 0);
    // A word box is not exactly as high as its point size, so the two heights are compared as a
    // ratio instead of each against its points.
    EXPECT_NEAR(subFooter / header, points / 9.0, 0.08) << subFooter << " " << header;
}

TEST_F(SubFooter, WithoutATextNothingIsPrintedAndTheRectangleStays)
{
    SetConfigText("'<NULL>'");
    const std::filesystem::path file = m_folder / "none.pdf";
    const CRect rect = PrintPage(file);
    EXPECT_EQ(rect.bottom, m_bottomBefore);
    EXPECT_EQ(testsupport::PdfText(file, 1, true).find("NULL"), std::string::npos);
}
