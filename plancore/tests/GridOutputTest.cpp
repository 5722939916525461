// The grid views' HTML table and printing on the sample database, through the database
// catalogue of the stores with a header/footer set of its type: the table read back from the
// file against the text it must hold, printouts to PDF read back with poppler (the header and
// footer texts, a distribution run's page texts) and rasterised for the legend's page.
#include "dbviews/DatabaseDoc.h"
#include "dbviews/DbCatGridView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/ShellGridServices.h"
#include "viewcfg/LegendBox.h"

#include "GridCfg.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdlgs.h"
#include "afxwin.h"
#include "print/PrintDialog.h"
#include "print/Printers.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "PdfTools.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as written, so the HTML tests can compare exact text. A file that
// cannot be opened gives an empty string instead of an exception, and the caller's comparison or
// find then fails.
std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One sample database serves the whole suite, while the application and the output folder are made
// anew for each test. What a test changes in the database therefore stays for the next one unless
// SetUp or the test itself takes it back.
class GridOutput : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        // The defaults of types 8, 15 and 39 are cleared first, so the sets added with
        // default_flag 1 are the only defaults of their types, and type 39 is left with none.
        // Field ids are looked up by table and column, not written as numbers. The order of the
        // grid fields gives the columns the tests index: 1 Store, 2 Width, 3 Colour. The threshold
        // colour 255 is a COLORREF with only the low byte set, pure red, which the legend tests
        // look for as #FF0000 or as red pixels.
        s_sample->Execute(
            "UPDATE tsyapp.cfg_sets SET default_flag = 0 WHERE cfgmgr_type IN (8, 15, 39);"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES"
            " (9811, 'Catalogue', 8, 1), (9813, 'Ranks', 15, 1);"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width)"
            " SELECT 9811, 4, 1, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 7 AND column_name = 'name'),"
            " 'Store', 20 UNION ALL"
            " SELECT 9811, 4, 2, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 8 AND column_name = 'width'),"
            " 'Width', 10 UNION ALL"
            " SELECT 9811, 4, 3, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 8 AND column_name = 'loc_color'),"
            " 'Colour', 8;"
            "INSERT INTO tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) VALUES (9813, 1);"
            "INSERT INTO tsyapp.cfg_highlights (cfg_set_id, level_id, field_id, field_name, data_type, hlt_mode,"
            " threshold, threshold_color) SELECT 9813, 4, min(field_id), 'Store Id', 3, 2, 3, 255 FROM tsyapp.map_fields"
            " WHERE table_no = 8 AND column_name = 'lv4loc_id';"
            "DELETE FROM tsyapp.tess_config; INSERT INTO tsyapp.tess_config (config_id, config_text)"
            " VALUES (1, 'Internal draft')");
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder,
        // which matters where a test expects the folder to be empty.
        m_folder = fs::temp_directory_path() / ("oxel-gridoutput-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        // Takes away what GiveHeaderFooterSet left from an earlier test. Without this the next
        // call would insert set 9812 a second time, and the test that expects no header/footer set
        // would depend on the order of the tests. The item and field rows go before the set they
        // belong to.
        s_sample->Execute("DELETE FROM tsyapp.cfg_overlay_fields WHERE cfg_set_id = 9812;"
                          " DELETE FROM tsyapp.cfg_overlay_items WHERE cfg_set_id = 9812;"
                          " DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = 9812");
        OpenApp(*s_sample, "oxel_gridoutput", "planner pw 2 2 dsn u p");
    }
    void TearDown() override
    {
        // The application goes first, while its files and the database are still there. The
        // error_code form of remove_all reports a failure without throwing, so a leftover file
        // does not fail the test.
        CloseApp();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    // The catalogue's header/footer set: a three-line left header, a right header, both
    // footers.
    static void GiveHeaderFooterSet(const std::string& leftHeader = "Chain report\\nNorth & South\\nStores <all>")
    {
        // Set 9812 becomes the default of type 39. In the rows h_place 0 is left and 2 right,
        // v_place 0 is the header and 2 the footer. The text goes into an E'' literal, where
        // PostgreSQL turns backslash-n into a line break, so leftHeader must hold no single quote.
        // Tests that need the set call this before OpenStores.
        s_sample->Execute(
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES"
            " (9812, 'Catalogue pages', 39, 1);"
            "INSERT INTO tsyapp.cfg_overlay_items (cfg_set_id, level_id, item_pos, h_place, v_place, item_text,"
            " font_face, font_height, font_weight) VALUES"
            " (9812, 0, 1, 0, 0, E'" + leftHeader + "', 'DejaVu Sans', -12, 700),"
            " (9812, 0, 2, 2, 0, 'Right head', 'DejaVu Sans', -12, 400),"
            " (9812, 0, 3, 0, 2, 'Left foot', 'DejaVu Sans', -10, 400),"
            " (9812, 0, 4, 2, 2, 'Right foot', 'DejaVu Sans', -10, 400)");
    }
    // Opens the catalogue by the fourth command of the database list, offset 3 from the first. The
    // result is null when no child window is active or its view is of another class, so each
    // caller asserts it before use.
    CDbCatGridView* OpenStores()
    {
        SendCommandSilently(CMainFrame::kDbListFirst + 3);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CDbCatGridView*>(pChild->GetActiveView()) : nullptr;
    }
    // Prints the view to a PDF file through the print dialog; the file.
    fs::path Print(CView& view, const char* name)
    {
        // The PDF's path comes from two settings made before the command: this folder and the
        // document title set below. The dialog script must be in place before SendMessage, because
        // the print dialog opens and closes inside that call. The path is put together without a
        // check that the file exists.
        afx::print::SetPdfOutputFolder(m_folder.string());
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, testsupport::ChoosePdfPrinter);
        // The title becomes the file's name, so a test that prints several times passes a
        // different name each time to keep the printouts apart.
        view.GetDocument()->SetTitle(name);
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
        return m_folder / (std::string(name) + ".pdf");
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
    fs::path m_folder;
};

}  // namespace

TEST_F(GridOutput, WithoutAHeaderFooterSetNoTableIsWrittenAndNothingPrinted)
{
    CDbCatGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    const fs::path file = m_folder / "none.html";
    // SetUp removed set 9812 and the suite left no other default of type 39, so the export has no
    // header/footer set to work with. It reports 0 and must not leave even an empty file behind.
    EXPECT_EQ(pGrid->OnCreateHTMLTable(file.string().c_str(), 0), 0);
    EXPECT_FALSE(fs::exists(file));
    testsupport::DialogScript dialogs;
    // The user does choose a file here, so the missing asked.html below comes from the export
    // declining, not from a cancelled dialog.
    dialogs.OnDialog(0, [&](CDialog& dialog) {
        ASSERT_NE(dynamic_cast<CFileDialog*>(&dialog), nullptr);
        testsupport::ChooseFile(dialog, (m_folder / "asked.html").string());
    });
    BoxRecorder boxes;
    pGrid->SendMessage(WM_COMMAND, 33130);
    // Fatal on purpose: the next line reads boxes[0], which exists only if the count is right. The
    // same holds for the second box further down.
    ASSERT_EQ(boxes.boxes.size(), 1u) << "the user hears that no file was written";
    EXPECT_NE(std::string(boxes.boxes[0].text).find("No HTML table was written"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_folder / "asked.html"));
    // The output folder is set although nothing should print, so that a PDF written by mistake
    // would land in the folder checked for emptiness.
    afx::print::SetPdfOutputFolder(m_folder.string());
    pGrid->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_TRUE(fs::is_empty(m_folder)) << "no print dialog, no file";
    ASSERT_EQ(boxes.boxes.size(), 2u) << "the user hears that nothing was printed";
    EXPECT_NE(std::string(boxes.boxes[1].text).find("Nothing was printed"), std::string::npos);
}

TEST_F(GridOutput, TheHtmlTableHoldsTheHeaderTheVisibleCellsTheirColoursAndTheFooter)
{
    GiveHeaderFooterSet();
    CDbCatGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    // A small fixture grid on the catalogue's layout: four records, one hidden, the width column
    // hidden, texts of every kind.
    const BOOL lock = pGrid->LockReadOnly(FALSE);
    pGrid->SetRowCount(4);
    // One text for each case of the cell writer: the null marker, which comes out in capitals as
    // &lt;NULL&gt;, markup and quotes that must be escaped, an empty text that becomes &nbsp;, and
    // a row that will be hidden.
    const char* names[] = {"<null>", "<b>Bold</b> & \"Co\"", "", "Gone"};
    // Decimal COLORREF values with red in the lowest byte, while HTML puts red first. So 255
    // becomes #FF0000, 65280 becomes #00FF00 and 16711680, which is 0xFF0000, becomes #0000FF. The
    // number itself is not written; the cell shows its colour as background.
    const char* colours[] = {"255", "65280", "16711680", "0"};
    for (ROWCOL row = 1; row <= 4; ++row) {
        pGrid->SetStyleRange(CGXRange(row, 1), CGXStyle().SetValue(names[row - 1]).SetInterior(RGB(192, 192, 192)));
        pGrid->SetValueRange(CGXRange(row, 3), colours[row - 1]);
    }
    // Red text must give the cell a style attribute. The black set on row 3 is the opposite case,
    // where the expected cell has no style.
    pGrid->SetStyleRange(CGXRange(2, 1), CGXStyle().SetTextColor(RGB(255, 0, 0)));
    pGrid->SetStyleRange(CGXRange(3, 1), CGXStyle().SetTextColor(RGB(0, 0, 0)));
    pGrid->LockReadOnly(lock);
    // Row 4 and the Width column must be missing from the file altogether, so neither "Gone" nor
    // the title of column 2 appears in the expected text.
    pGrid->HideRows(4, 4);
    pGrid->HideCols(2, 2);
    const fs::path file = m_folder / "stores.html";
    ASSERT_EQ(pGrid->OnCreateHTMLTable(file.string().c_str(), 0), 1);

    // Widths are read from the grid because they depend on the font. Each visible column, the row
    // header included, adds one pixel: widths of 30, 100 and 60 would give 193, and each of the
    // three header cells 193 / 3 = 64 by integer division.
    const int w0 = pGrid->GetColWidth(0), w1 = pGrid->GetColWidth(1), w3 = pGrid->GetColWidth(3);
    const int width = w0 + 1 + w1 + 1 + w3 + 1;
    const std::string w = std::to_string(width), third = std::to_string(width / 3);
    // The whole file in order: page header, grid, page footer. Line breaks in the header text
    // become <BR>, an empty middle position still gets its cell, the corner heading is &nbsp;, and
    // the text from tess_config follows the left footer as a second line. No line break comes
    // after the closing tag.
    const std::string expected =
        "<HTML>\n"
        "<table border=\"0\" cellspacing=\"0\" width=\"" + w + "\">\n"
        "<th align=\"left\" valign=\"top\" width=\"" + third + "\">Chain report<BR>North &amp; South<BR>Stores &lt;all&gt;</th>"
        "<th align=\"center\" valign=\"top\" width=\"" + third + "\"></th>"
        "<th align=\"right\" valign=\"top\" width=\"" + third + "\">Right head</th>"
        "</table>\n"
        "<table border=\"1\" cellspacing=\"0\" width=\"" + w + "\">\n"
        "\t<TH width=\"" + std::to_string(w0) + "\"> &nbsp;</TH>\n"
        "\t<TH width=\"" + std::to_string(w1) + "\"> " + std::string(pGrid->GetValueRowCol(0, 1)) + "</TH>\n"
        "\t<TH width=\"" + std::to_string(w3) + "\"> " + std::string(pGrid->GetValueRowCol(0, 3)) + "</TH>\n"
        "<tr>\n<th>1</th>\n<td bgcolor=\"#C0C0C0\">&lt;NULL&gt;</td>\n<td bgcolor=\"#FF0000\">&nbsp;</td>\n</tr>\n"
        "<tr>\n<th>2</th>\n<td bgcolor=\"#C0C0C0\" style=\"color:#FF0000\">&lt;b&gt;Bold&lt;/b&gt; &amp; &quot;Co&quot;</td>\n"
        "<td bgcolor=\"#00FF00\">&nbsp;</td>\n</tr>\n"
        "<tr>\n<th>3</th>\n<td bgcolor=\"#C0C0C0\">&nbsp;</td>\n<td bgcolor=\"#0000FF\">&nbsp;</td>\n</tr>\n"
        "</table>\n"
        "<table border=\"0\" cellspacing=\"0\" width=\"" + w + "\">\n"
        "<th align=\"left\" valign=\"top\" width=\"" + third + "\">Left foot<BR>Internal draft</th>"
        "<th align=\"center\" valign=\"top\" width=\"" + third + "\"></th>"
        "<th align=\"right\" valign=\"top\" width=\"" + third + "\">Right foot</th>"
        "</table>\n"
        "</HTML>";
    // An exact comparison, so any change to spacing, attribute order or line ends in the writer
    // needs the same change in the expected text.
    EXPECT_EQ(ReadWhole(file), expected);
}

TEST_F(GridOutput, TheLegendTableFollowsTheGridAndTheCommandWritesTheChosenFile)
{
    GiveHeaderFooterSet();
    CDbCatGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    pGrid->SendMessage(WM_COMMAND, 32866);  // highlighting, with the set's legend
    ASSERT_NE(pGrid->m_pLegendBox, nullptr);
    const fs::path file = m_folder / "legend.html";
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(0, [&](CDialog& dialog) {
        ASSERT_NE(dynamic_cast<CFileDialog*>(&dialog), nullptr);
        testsupport::ChooseFile(dialog, file.string());
    });
    BoxRecorder boxes;
    pGrid->SendMessage(WM_COMMAND, 33130);
    // A successful export shows no message, unlike the refusal in the test without a header/footer
    // set.
    EXPECT_TRUE(boxes.boxes.empty());
    const std::string html = ReadWhole(file);
    // The searched text starts with the end of the grid's table, which proves that the legend
    // comes directly after it. The position found is then the starting point for the legend's own
    // rows, so equal markup in the grid cannot satisfy those searches.
    const size_t grid = html.find("</table>\n<br><table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">\n"
                                  "<tr><td align=\"center\">Highlight Legend</td></tr>");
    ASSERT_NE(grid, std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td bgcolor=\"#FF0000\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td>", grid),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td colspan=\"2\">", grid), std::string::npos) << "the caption row";
    EXPECT_LT(grid, html.find("Left foot<BR>Internal draft"));
    // Searched from the start of the file, since the coloured store cells stand in the grid, ahead
    // of the legend.
    EXPECT_NE(html.find("style=\"color:#FF0000\""), std::string::npos) << "the highlighted stores";
}

TEST_F(GridOutput, PrintingCarriesTheHeaderAndFooterAndStopsAnElevenLineHeaderAtRowTen)
{
    // Builds Head01 to Head11 joined by backslash-n, which the E'' literal turns into line breaks.
    // The leading zero matters for the searches below: a plain Head1 would also be found inside
    // Head10 and Head11.
    std::string eleven;
    for (int i = 1; i <= 11; ++i)
        eleven += (i > 1 ? "\\n" : "") + std::string("Head") + (i < 10 ? "0" : "") + std::to_string(i);
    GiveHeaderFooterSet(eleven);
    CDbCatGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    const fs::path file = Print(*pGrid, "Stores");
    ASSERT_TRUE(fs::exists(file));
    const std::string text = testsupport::PdfText(file);
    EXPECT_NE(text.find("Head01"), std::string::npos) << text;
    EXPECT_NE(text.find("Head10"), std::string::npos);
    EXPECT_EQ(text.find("Head11"), std::string::npos) << "row 10 is the last";
    EXPECT_NE(text.find("Right head"), std::string::npos);
    EXPECT_NE(text.find("Left foot"), std::string::npos);
    EXPECT_NE(text.find("Internal draft"), std::string::npos) << "the sub-footer";
    EXPECT_NE(text.find("Right foot"), std::string::npos);
    EXPECT_NE(text.find("Ashby Store"), std::string::npos);
    CGXProperties* pProperties = pGrid->GetParam()->GetProperties();
    int top = 0, left = 0, bottom = 0, right = 0;
    pProperties->GetMargins(top, left, bottom, right);
    // The print run sets the page margins from the measured header and footer heights plus 36.
    // With the header height of 120 checked below, the top margin is 156.
    EXPECT_EQ(top, pGrid->m_nPrintHeaderHeight + 36);
    EXPECT_EQ(bottom, pGrid->m_nPrintFooterHeight + 36);
    // The left header's font height is 12, so ten lines make 120. Eleven lines would give 132,
    // which shows that the dropped line takes no space either.
    EXPECT_EQ(pGrid->m_nPrintHeaderHeight, 10 * 12) << "ten lines of the left header's font";
}

// The sample's own pages of the database grids print the catalogue's footer: its header/footer
// sets are of their own type, never the Fixture Assembly Manager's list layout (a grid set
// the sample also makes its type's default).
TEST_F(GridOutput, TheCataloguePrintsTheSamplesDatabaseGridPagesAndNotAListLayout)
{
    s_sample->Execute("UPDATE tsyapp.cfg_sets SET default_flag = 1 WHERE cfg_set_id = 43");
    // Makes sure that a default of the other type really is there. Without it the test would pass
    // even if the catalogue looked at the wrong type.
    ASSERT_EQ(s_sample->QueryValue("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfgmgr_type = 76 AND default_flag = 1"),
              "1");
    CDbCatGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    const fs::path file = Print(*pGrid, "Sample pages");
    // Put back before the file is checked, so that a printout that failed cannot leave the flag on
    // in the database the later tests share.
    s_sample->Execute("UPDATE tsyapp.cfg_sets SET default_flag = 0 WHERE cfg_set_id = 43");
    ASSERT_TRUE(fs::exists(file));
    const std::string text = testsupport::PdfText(file);
    EXPECT_NE(text.find("Stores planning"), std::string::npos) << text;  // "fi" may come as a ligature
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Ashby Store"), std::string::npos);
}

TEST_F(GridOutput, ADistributionRunPutsItsFourPageTextsIntoTheHeaderAndFooter)
{
    GiveHeaderFooterSet();
    CDbCatGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    ASSERT_NE(pApp, nullptr);
    // The application keeps only a pointer to this local record, so m_pDistrPage must be set to
    // null again before the test ends. The two codes are printed joined by a hyphen, the date
    // behind its label and the number as "Page 4".
    CDistrPageRecord page;
    page.level = HL_STORE;
    page.pageNumber = 4;
    page.code1 = "S001";
    page.code2 = "North";
    page.setDate = "2026-12-01";
    pApp->m_strDistrTitle = "Winter Reset";
    pApp->m_pDistrPage = &page;
    // The run's own printer DC: no print dialog, and the DC is still the run's afterwards.
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
    CShellGridServices& services = CShellGridServices::Instance();
    // The flag and the DC together replace the print dialog, so no dialog script is set up here.
    // The services object is a single shared instance, so both are cleared right after the
    // command; otherwise a later test's printing would still be taken for a distribution run.
    services.m_bDistributionPrinting = TRUE;
    services.m_pDistributionDC = &printer;
    afx::print::SetPdfOutputFolder(m_folder.string());
    pGrid->GetDocument()->SetTitle("Distributed");
    pGrid->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    services.m_bDistributionPrinting = FALSE;
    services.m_pDistributionDC = nullptr;
    pApp->m_pDistrPage = nullptr;
    // The view must not delete or detach a DC that it was only lent: a run prints page after page
    // on the same one.
    EXPECT_NE(printer.GetSafeHdc(), nullptr);
    const fs::path file = m_folder / "Distributed.pdf";
    ASSERT_TRUE(fs::exists(file));
    const std::string text = testsupport::PdfText(file);
    EXPECT_NE(text.find("Winter Reset"), std::string::npos) << text;
    EXPECT_NE(text.find("S001-North"), std::string::npos);
    EXPECT_NE(text.find("Set Date : 2026-12-01"), std::string::npos);
    EXPECT_NE(text.find("Page 4"), std::string::npos) << "the page text";
    EXPECT_NE(text.find("Chain report"), std::string::npos) << "the set's header below the run's";
    EXPECT_NE(text.find("Left foot"), std::string::npos);
    printer.DeleteDC();  // the run's to delete, as the distribution does
}

TEST_F(GridOutput, ALegendThatFindsNoRoomOnTheLastPageGetsAPageOfItsOwn)
{
    GiveHeaderFooterSet();
    CDbCatGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    pGrid->SendMessage(WM_COMMAND, 32866);  // highlighting, with the set's legend
    ASSERT_NE(pGrid->m_pLegendBox, nullptr);
    // Short rows leave room for the legend on the one page.
    const fs::path roomy = Print(*pGrid, "Roomy");
    ASSERT_TRUE(fs::exists(roomy));
    EXPECT_EQ(testsupport::PdfPageCount(roomy), 1);
    // The tallest rows that still print on one page fill it: the legend takes a page of its own.
    pGrid->SendMessage(WM_COMMAND, 32866);  // off: the plain grid
    ASSERT_EQ(pGrid->m_pLegendBox, nullptr);
    int height = 0;
    // Tries heights from 130 down to 60 in steps of 5 and stops at the first that prints on one
    // page, which is the tallest. If 130 and 125 take two pages and 120 takes one, height becomes
    // 120. Searching avoids a fixed number that would depend on the fonts; 0 means that no height
    // fitted.
    for (int h = 130; h >= 60 && height == 0; h -= 5) {
        pGrid->SetRowHeight(1, pGrid->GetRowCount(), h);
        if (testsupport::PdfPageCount(Print(*pGrid, ("Rows" + std::to_string(h)).c_str())) == 1)
            height = h;
    }
    ASSERT_GT(height, 0);
    pGrid->SendMessage(WM_COMMAND, 32866);
    ASSERT_NE(pGrid->m_pLegendBox, nullptr);
    // The height is set after the highlighting command, so the printout has it whatever the
    // command does to the rows.
    pGrid->SetRowHeight(1, pGrid->GetRowCount(), height);
    const fs::path full = Print(*pGrid, "Full");
    ASSERT_EQ(testsupport::PdfPageCount(full), 2);
    const QImage last = testsupport::PdfPageImage(full, 2, 50, m_folder);
    ASSERT_FALSE(last.isNull());
    int red = 0;
    for (int y = 0; y < last.height(); ++y)
        for (int x = 0; x < last.width(); ++x) {
            const QColor c = last.pixelColor(x, y);
            // Each comparison adds 0 or 1. The limits are loose because smoothing blends the edges
            // of the swatch with the white paper.
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(red, 20) << "the legend's red swatch on its page";
    // Exactly one occurrence shows that the extra page holds the legend without repeating the
    // grid's rows.
    EXPECT_EQ(testsupport::Occurrences(testsupport::PdfText(full), "Ashby Store"), 1) << "the grid on the first page";
}

TEST_F(GridOutput, DraggedColumnsShowTheColumnDragCursorAndADropTheArrow)
{
    CDbCatGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    const HCURSOR drag = AfxGetApp()->LoadCursor(140);
    ASSERT_NE(drag, nullptr) << "the program's cursor 140";
    // The drag handlers are called directly, without mouse messages, so the cursor read next is
    // the one this call has set.
    pGrid->OnSelDragColsMove(1, 1, 3);
    EXPECT_EQ(::GetCursor(), drag);
    // The drop moves the selected columns, so column 1 has to be selected first.
    pGrid->SelectRange(CGXRange().SetCols(1));
    pGrid->OnSelDragColsDrop(1, 1, 3);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
    // Dropping column 1 before column 3 turns Store, Width, Colour into Width, Store, Colour. The
    // configuration must follow the window, so its field 2 is now Store.
    EXPECT_EQ(std::string(pGrid->m_pGridCfg->GetFieldDef(2)->GetFieldTitle()), "Store") << "the field moved along";
}
