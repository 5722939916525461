// The package document of a store: the cover and contents pages printed to PDF and read back
// with poppler, and the merge of page files into one document per location group.
#include "run/BatchData.h"
#include "run/PackageDocument.h"

#include "Preference.h"

#include "PdfTools.h"
#include "QtApp.h"
#include "tests/helpers/RunConnect.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include "afxdb.h"
#include "afxwin.h"
#include "gdiplus/ImageCodec.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fixture with two folders per test: page files are printed into one and merged documents are
// written to the other, so a merged file is never mistaken for one of its inputs.
class PackageDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Every document in these tests is made for request 40, which stays in the database
        // between tests.
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status) VALUES (40, 400, 501, 10)");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        testsupport::QtApp();
        m_folder = fs::temp_directory_path() / ("t25a_package_" + std::to_string(getpid()));
        // Removes what an earlier process with the same id may have left, as an old file would
        // satisfy the existence checks.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "pages");
        fs::create_directories(m_folder / "out");
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        m_db.OpenEx(publishtest::RunConnectText(*s_database, "oxel_publish_package").c_str(), CDatabase::noOdbcDialog);
        // Sends the PDF printer's files to the pages folder, where the cover and contents tests
        // look for them.
        afx::print::SetPdfOutputFolder(Pages().string());
    }
    void TearDown() override
    {
        m_db.Close();
        AfxRemoveResourceModule(m_strings, m_strings);
        // One test writes a setting through CPreference, so this runs after each test along with
        // the other cleaning up.
        CPreference::Cleanup();
        fs::remove_all(m_folder);
        // The notification test reads the whole table and expects exactly one row.
        s_database->Execute("DELETE FROM tsydata.notify_log");
    }

    fs::path Pages() const { return m_folder / "pages"; }
    // The page as a picture, kept for review in the screenshot folder when one is named.
    QImage PagePicture(const fs::path& file, int page) const
    {
        // The picture for review is an extra rendering; the one returned is always made at 50 dpi
        // in the test's own folder, so the checks give the same result with or without the
        // variable.
        if (const char* review = std::getenv("OXEL_SCREENSHOTS"))
            testsupport::PdfPageImage(file, page, 60, review);
        return testsupport::PdfPageImage(file, page, 50, m_folder);
    }
    fs::path Out() const { return m_folder / "out"; }

    // A one-page file of the capture printer: "<pages>/file<sequence>.pdf" saying its name.
    void WritePageFile(int sequence, const std::string& text)
    {
        // An assertion that fails in here ends only the helper; the test goes on and fails later
        // on the file that was not made.
        CDC printer;
        ASSERT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
        const std::string output = (Pages() / ("file" + std::to_string(sequence) + ".pdf")).string();
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "page";
        // The structure keeps only a pointer, so the string is a named local that outlives
        // StartDoc.
        info.lpszOutput = output.c_str();
        ASSERT_GT(printer.StartDoc(&info), 0);
        printer.StartPage();
        printer.TextOut(200, 200, text.c_str());
        printer.EndPage();
        // Ends the print job before the helper returns, as callers rename the file or merge it
        // straight afterwards.
        printer.EndDoc();
    }

    // A one-page file of the printer, "<pages>/file<name>.<ext>": a black square of half an inch
    // whose left edge stands at (1 + place / 2) inches, and the text.
    void WriteSquarePage(const char* printerName, const std::string& name, const char* ext, int place)
    {
        // Draws the same page on whichever printer is named, so the output of the image writer can
        // be measured against that of the PDF printer.
        CDC printer;
        ASSERT_TRUE(printer.CreateDC(nullptr, printerName, nullptr, nullptr));
        const std::string output = (Pages() / ("file" + name + "." + ext)).string();
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "page";
        info.lpszOutput = output.c_str();
        ASSERT_GT(printer.StartDoc(&info), 0);
        printer.StartPage();
        // Sizes are taken from the device's own resolution, which makes the square equally large
        // on paper for printers of different dpi.
        const int inch = printer.GetDeviceCaps(LOGPIXELSX);
        // Multiplied before it is halved, so odd places keep their half inch: at 200 dpi, place 3
        // gives 200 + 600 / 2 = 500, or 2.5 inches.
        const int left = inch + place * inch / 2;
        printer.FillSolidRect(left, inch, inch / 2, inch / 2, RGB(0, 0, 0));
        // The text starts two inches down, clear of the square, which ends at one and a half.
        printer.TextOut(inch, 2 * inch, ("page " + name).c_str());
        printer.EndPage();
        ASSERT_GT(printer.EndDoc(), 0);
    }
    // The pages tiffinfo finds in the file.
    static int TiffPageCount(const fs::path& file)
    {
        // Counts the heading that tiffinfo prints for each page. grep prints 0 when it finds none,
        // so an unreadable file gives 0, while -1 means that no count could be read at all.
        const std::string command = "tiffinfo '" + file.string() + "' 2>/dev/null | grep -c '^TIFF Directory'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        char line[64] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        pclose(pipe);
        return read ? std::atoi(line) : -1;
    }
    // The non-white pixels' bounding box in hundredths of an inch, from the page's top left,
    // above the text line (the square alone: a font's size is the device's).
    static QRect InkBox(const QImage& page, double dpi)
    {
        // The box starts inside out, so the first dark pixel sets all four sides, and a right side
        // still at -1 means that no ink was found.
        int left = page.width(), top = page.height(), right = -1, bottom = -1;
        // At 50 dpi this is 95 rows: the square ends near row 75 and the text begins at row 100.
        const int squareRows = std::min(page.height(), static_cast<int>(dpi * 1.9));
        for (int y = 0; y < squareRows; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        // An empty page gives a null rectangle, which callers can test with isNull.
        if (right < 0)
            return QRect();
        // Converts to a unit that does not depend on the resolution, rounding to the nearest:
        // pixel 75 at 50 dpi becomes 150.
        const auto hundredths = [dpi](int pixels) { return static_cast<int>(pixels * 100 / dpi + 0.5); };
        // Built from two corner points, so right() and bottom() give back exactly the values
        // passed in.
        return QRect(QPoint(hundredths(left), hundredths(top)), QPoint(hundredths(right), hundredths(bottom)));
    }

    // Builds an entry with the values the package document tests vary. The file group is not among
    // the arguments of Set and is assigned afterwards.
    static CBatchData Entry(int level, long id, long bookmark, int sequence, int fileGroup, const char* userId,
                            const char* name, const char* view)
    {
        CBatchData entry;
        entry.Set(level, id, 0, 0, 1, bookmark, 0, 0, 0, sequence, userId, name, "", view, 0, 0);
        entry.m_nFileGroup = fileGroup;
        return entry;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    fs::path m_folder;
    HINSTANCE m_strings = nullptr;
    CDatabase m_db;
};

TEST_F(PackageDocument, TheCoverPageNamesTheStoreItsSetDateTheUserAndThePackage)
{
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
    CPackageDocument document(&m_db, 40);
    document.SetFileType(1, "pdf");
    document.SetDC(&printer);
    // The title checked next is the file's name without folder and extension.
    document.SetPrintFile((Pages() / "file00.pdf").string().c_str());
    EXPECT_EQ(std::string(document.GetPrintFileTitle().GetString()), "file00");
    document.PrintCoverPage("2026-09-30 0:00:00", "Spring Package", "Alpha Store", "S 41/A", "O'Brien");
    ASSERT_TRUE(fs::exists(Pages() / "file00.pdf")) << "named after the print file's title";
    EXPECT_EQ(testsupport::PdfPageCount(Pages() / "file00.pdf"), 1);
    const std::string text = testsupport::PdfText(Pages() / "file00.pdf");
    // Formatted the way the local settings write a date, so the test does not fix one notation;
    // the time part of the text passed in must not appear.
    const std::string setDate = COleDateTime(2026, 9, 30, 0, 0, 0).Format(VAR_DATEVALUEONLY).GetString();
    const std::string today = COleDateTime::GetCurrentTime().Format(VAR_DATEVALUEONLY).GetString();
    for (const std::string& part : {std::string("S 41/A"), "Set Date: " + setDate, "Date: " + today,
                                    std::string("User Name: O'Brien"), std::string("Package Name: Spring Package")})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    // The store's code and set date stand centred a third of the way down.
    const QImage cover = PagePicture(Pages() / "file00.pdf", 1);
    ASSERT_FALSE(cover.isNull());
    int left = cover.width();
    int right = -1;
    // Looks only at the band between 30 and 40 percent of the height and finds the leftmost and
    // rightmost dark columns in it.
    for (int y = cover.height() * 30 / 100; y < cover.height() * 40 / 100; ++y)
        for (int x = 0; x < cover.width(); ++x)
            if (qGray(cover.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Fails when the band is blank, since right is then still -1.
    ASSERT_GE(right, left);
    // The middle of the ink may be off by 5 percent of the width: on a page 400 pixels wide, 20
    // pixels.
    EXPECT_NEAR((left + right) / 2.0, cover.width() / 2.0, cover.width() * 0.05);
}

TEST_F(PackageDocument, TheContentsListEachLocationOnceWithItsViewAndNumberOnNumberedPages)
{
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
    CPackageDocument document(&m_db, 40);
    document.SetFileType(1, "PDF");
    document.SetDC(&printer);
    document.SetOutput(Out().string().c_str(), "Alpha", "S41", "O'Brien");
    document.SetPrintFile((Pages() / "file01.pdf").string().c_str());
    // This entry and the next are the same location with different bookmarks, so they must share
    // one line that shows both views and the number 1.
    document.AddEntry(Entry(4, 41, 7, 1, 1, "S41", "Alpha", "Store Layout"), "");
    document.AddEntry(Entry(4, 41, 8, 2, 2, "S41", "Alpha", "Store List"), "");
    // A location without a view or number still gets its line, but with no colon after it.
    document.AddEntry(Entry(5, 51, 0, 0, 0, "D51", "Bakery", ""), "");
    document.AddEntry(Entry(7, 71, 5, 3, 3, "P71", "Bread", "Section Layout"), "");
    // Forty sections with the same name but their own ids and codes, so none are joined; together
    // with the three locations above they make 43 lines, too many for one page.
    for (int i = 0; i < 40; ++i)
        document.AddEntry(Entry(7, 100 + i, 5, 4 + i, 4 + i, ("Q" + std::to_string(i)).c_str(), "Bay", "Layout"), "");
    document.PrintContentsPage();
    const fs::path file = Pages() / "file01.pdf";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(testsupport::PdfPageCount(file), 2) << "rows beyond a page go on the next";
    const std::string first = testsupport::PdfText(file, 1, true);
    EXPECT_NE(first.find("PACKAGE CONTENTS"), std::string::npos) << first;
    // A location is one line with all its views, and the number of its first.
    EXPECT_TRUE(std::regex_search(first, std::regex("Alpha S41 : Store Layout, Store List +1\n"))) << first;
    // The pattern above would still match if a second line for the store followed, so the
    // occurrences are counted too.
    EXPECT_EQ(testsupport::Occurrences(first, "Alpha S41"), 1) << "the store is listed once";
    EXPECT_NE(first.find("Bakery D51"), std::string::npos);
    EXPECT_EQ(first.find("Bakery D51 :"), std::string::npos) << "no view without a number";
    EXPECT_NE(first.find("Bread P71 : Section Layout"), std::string::npos);
    // The page number stands at the end of its line as a small Roman numeral, "i" on the first
    // page and "ii" on the second.
    EXPECT_NE(first.find(" i\n"), std::string::npos) << first;
    EXPECT_NE(testsupport::PdfText(file, 2, true).find(" ii\n"), std::string::npos);
    EXPECT_FALSE(PagePicture(file, 1).isNull());
    // Checked directly, as a document of two pages never gets this far; 14 and 19 lie on either
    // side of xv.
    EXPECT_EQ(std::string(CPackageDocument::PageNumeral(14).GetString()), "xiv");
    EXPECT_EQ(std::string(CPackageDocument::PageNumeral(19).GetString()), "xix") << "numbers go on beyond xv";
}

TEST_F(PackageDocument, AStoreGroupMakesOneDocumentOfCoverContentsAndEveryView)
{
    // The helper takes a number and cannot write "00" or "01", so these pages are printed as 0 and
    // 1 and renamed. The contents page must be renamed before view 1 is printed, because both
    // start out as "file1.pdf".
    WritePageFile(0, "cover page");
    fs::rename(Pages() / "file0.pdf", Pages() / "file00.pdf");
    WritePageFile(1, "contents page");
    fs::rename(Pages() / "file1.pdf", Pages() / "file01.pdf");
    WritePageFile(1, "store view");
    WritePageFile(2, "aisle view");
    WritePageFile(3, "section view");
    CPackageDocument document(&m_db, 40);
    document.SetFileType(1, "PDF");
    document.SetOutput(Out().string().c_str(), "Alpha", "S 4/1", "planner");
    // The merged file is named after this entry: "S 4/1" loses its blank and turns the slash into
    // an underscore, and -41 loses its sign, which gives "S4_1_41".
    document.AddEntry(Entry(4, -41, 7, 1, 1, "S 4/1", "Alpha", "Store"), "");
    document.AddEntry(Entry(6, 61, 6, 2, 2, "A61", "Aisle", "Aisle"), "");
    document.AddEntry(Entry(7, 71, 5, 3, 3, "P71", "Bay", "Section"), "");
    // No file 4 was printed for this entry, so it tests the missing page.
    document.AddEntry(Entry(7, 72, 5, 4, 4, "P72", "Bay", "Section"), "");
    // Merge returns true when it fails, so false is the good result here.
    EXPECT_FALSE(document.Merge(Pages().string().c_str(), "file", false)) << "a missing page file is passed over";
    const fs::path merged = Out() / "S4_1_41.pdf";
    ASSERT_TRUE(fs::exists(merged));
    EXPECT_EQ(testsupport::PdfPageCount(merged), 5);
    const char* const expected[] = {"cover page", "contents page", "store view", "aisle view", "section view"};
    // Pages count from 1 and the array from 0. Reading each page by itself proves the order as
    // well as the number.
    for (int page = 1; page <= 5; ++page)
        EXPECT_NE(testsupport::PdfText(merged, page).find(expected[page - 1]), std::string::npos) << page;
}

TEST_F(PackageDocument, AnImageDocumentHoldsEveryPageOfTheStoreAsTheImageWriterDrewIt)
{
    // The place in this array is also the square's place, so each page has its square at a
    // different distance from the left, from 1 inch for "00" to 3 inches for "3".
    const std::string names[] = {"00", "01", "1", "2", "3"};
    for (int i = 0; i < 5; ++i) {
        WriteSquarePage(afx::print::ImageWriterName, names[i], "mdi", i);
        // The PDF twin of each page is never merged here; it serves as the measure for the image
        // page.
        WriteSquarePage(afx::print::PdfPrinterName, names[i], "pdf", i);
    }
    EXPECT_EQ(TiffPageCount(Pages() / "file1.mdi"), 1) << "the image writer wrote a TIFF file";
    CPackageDocument document(&m_db, 40);
    document.SetFileType(1, "MDI");
    document.SetOutput(Out().string().c_str(), "Alpha", "S 4/1", "planner");
    document.AddEntry(Entry(4, -41, 7, 1, 1, "S 4/1", "Alpha", "Store"), "");
    document.AddEntry(Entry(6, 61, 6, 2, 2, "A61", "Aisle", "Aisle"), "");
    document.AddEntry(Entry(7, 71, 5, 3, 3, "P71", "Bay", "Section"), "");
    document.AddEntry(Entry(7, 72, 5, 4, 4, "P72", "Bay", "Section"), "");
    EXPECT_FALSE(document.Merge(Pages().string().c_str(), "file", false)) << "a missing page file is passed over";
    const fs::path merged = Out() / "S4_1_41.mdi";
    ASSERT_TRUE(fs::exists(merged));
    EXPECT_EQ(TiffPageCount(merged), 5) << "cover, contents and the three views";
    const std::vector<QImage> pages = afx::image::ReadTiffPages(merged.string());
    // Fatal, because the loop below indexes five pages.
    ASSERT_EQ(pages.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("page " + names[i]);
        const QImage pdfPage = testsupport::PdfPageImage(Pages() / ("file" + names[i] + ".pdf"), 1, 50, m_folder);
        const QRect pdfInk = InkBox(pdfPage, 50);
        // Each picture is measured with its own resolution, and only then can the two boxes be
        // compared.
        const QRect imageInk = InkBox(pages[static_cast<size_t>(i)], afx::print::ImageWriterDpi);
        ASSERT_FALSE(pdfInk.isNull());
        ASSERT_FALSE(imageInk.isNull());
        // The same drawing on the same sheet: the ink agrees to a few hundredths of an inch.
        EXPECT_NEAR(imageInk.left(), pdfInk.left(), 4);
        // Four hundredths of an inch are two pixels of the 50 dpi picture; the right and bottom
        // sides are allowed three.
        EXPECT_NEAR(imageInk.top(), pdfInk.top(), 4);
        EXPECT_NEAR(imageInk.right(), pdfInk.right(), 6);
        EXPECT_NEAR(imageInk.bottom(), pdfInk.bottom(), 6);
        // Comparing the widths of the sheets catches a page that was cropped or scaled although
        // its square stands in the right place.
        EXPECT_NEAR(pages[static_cast<size_t>(i)].width() * 100 / afx::print::ImageWriterDpi,
                    pdfPage.width() * 100 / 50, 3)
            << "the whole sheet";
    }
}

TEST_F(PackageDocument, GroupsBelowTheStoreStartWithTheViewsAboveThem)
{
    // Written before any document is made. With level 6 the test expects one file for each aisle
    // instead of one for the store.
    CPreference::WriteSetting("DISTRIB_FILE_LOC_LEVEL", 6);
    struct Kind {
        const char* fileType;
        const char* printer;
        const char* ext;
    };
    for (const Kind& kind : {Kind{"PDF", afx::print::PdfPrinterName, "pdf"},
                             Kind{"MDI", afx::print::ImageWriterName, "mdi"}}) {
        SCOPED_TRACE(kind.fileType);
        // The output folder is shared by both kinds, so it is emptied to keep the second pass from
        // finding files of the first.
        for (const auto& entry : fs::directory_iterator(Out()))
            fs::remove(entry.path());
        // The sequence number is the square's place too, so view 5 has its left edge at 3.5
        // inches, and an image page can be recognised without reading text.
        for (int sequence = 1; sequence <= 5; ++sequence)
            WriteSquarePage(kind.printer, std::to_string(sequence), kind.ext, sequence);
        CPackageDocument document(&m_db, 40);
        document.SetFileType(1, kind.fileType);
        document.SetOutput(Out().string().c_str(), "Alpha", "S41", "planner");
        document.AddEntry(Entry(4, 41, 7, 1, 1, "S41", "Alpha", "Store"), "");
        document.AddEntry(Entry(5, 51, 9, 2, 2, "D51", "Bakery", "Dept"), "");
        document.AddEntry(Entry(6, 61, 6, 3, 3, "A 61", "Aisle", "Aisle"), "");
        document.AddEntry(Entry(7, 71, 5, 4, 4, "P71", "Bay", "Section"), "");
        // A second aisle under the same department. Its file must begin again with store and
        // department, though these were already used for the first aisle.
        document.AddEntry(Entry(6, 62, 6, 5, 5, "A62", "Aisle", "Aisle"), "");
        EXPECT_FALSE(document.Merge(Pages().string().c_str(), "file", false));
        struct Case {
            std::string file;
            std::vector<int> views;
        };
        const std::string ext = kind.ext;
        // The name joins the store's code with the aisle's code and id, blanks removed. Views 3
        // and 4 belong to aisle 61 and its section, so aisle 62 gets 1, 2 and 5.
        for (const Case& c : {Case{"S41_A61_61." + ext, {1, 2, 3, 4}}, Case{"S41_A62_62." + ext, {1, 2, 5}}}) {
            const fs::path merged = Out() / c.file;
            ASSERT_TRUE(fs::exists(merged)) << c.file;
            // PDF pages are told apart by their text; TIFF pages carry none that could be read
            // back, so they are told apart by the square.
            if (ext == "pdf") {
                ASSERT_EQ(testsupport::PdfPageCount(merged), static_cast<int>(c.views.size())) << c.file;
                for (size_t i = 0; i < c.views.size(); ++i)
                    EXPECT_NE(testsupport::PdfText(merged, static_cast<int>(i) + 1)
                                  .find("page " + std::to_string(c.views[i])),
                              std::string::npos)
                        << c.file << " page " << i + 1;
                continue;
            }
            EXPECT_EQ(TiffPageCount(merged), static_cast<int>(c.views.size())) << c.file;
            const std::vector<QImage> pages = afx::image::ReadTiffPages(merged.string());
            ASSERT_EQ(pages.size(), c.views.size()) << c.file;
            // Each page's square stands where its view put it.
            const QRect first = InkBox(pages[0], afx::print::ImageWriterDpi);
            // Measured against the first page's square, so a fixed offset of the device cancels
            // out. Each view stands half an inch further right: view 5 lies (5 - 1) * 50 = 200
            // hundredths from view 1.
            for (size_t i = 0; i < c.views.size(); ++i)
                EXPECT_NEAR(InkBox(pages[i], afx::print::ImageWriterDpi).left() - first.left(),
                            (c.views[i] - c.views[0]) * 50, 2)
                    << c.file << " page " << i + 1;
        }
    }
}

TEST_F(PackageDocument, APageFileThatIsNoDocumentStopsTheMergeWithANotification)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before Merge
    // reads it.
    std::ofstream(Pages() / "file1.pdf") << "not a document";
    CPackageDocument document(&m_db, 40);
    document.SetFileType(1, "PDF");
    document.SetOutput(Out().string().c_str(), "Alpha", "S41", "planner");
    document.AddEntry(Entry(4, 41, 7, 1, 1, "S41", "Alpha", "Store"), "");
    // Unlike a missing page file, one that cannot be read ends the merge: it returns true, leaves
    // no merged file and logs a notification.
    EXPECT_TRUE(document.Merge(Pages().string().c_str(), "file", false));
    EXPECT_FALSE(fs::exists(Out() / "S41_41.pdf"));
    EXPECT_EQ(s_database->QueryValue("SELECT concat_ws('|', status, description) FROM tsydata.notify_log"),
              "10|Error Creating Component AcroExch.");
}

TEST_F(PackageDocument, SetOutputNamesThePrintFileAfterStoreDateAndUserWithoutBlanks)
{
    CPackageDocument document(&m_db, 40);
    document.SetOutput("/srv/out", "Alpha Store", "S 41", "O Brien");
    const std::string today = COleDateTime::GetCurrentTime().Format("%d-%b-%y").GetString();
    // The folder comes back with a closing slash, which the print file's path below builds on.
    EXPECT_EQ(std::string(document.GetOutputFolder().GetString()), "/srv/out/");
    // Store name, store code, date and user follow each other with nothing between them, and each
    // blank becomes a hyphen: "Alpha Store" and "S 41" give "Alpha-StoreS-41".
    EXPECT_EQ(std::string(document.GetPrintFile().GetString()), "/srv/out/Alpha-StoreS-41" + today + "O-Brien");
    // Added so that Reset has an entry to remove; without it the count would be 0 anyway.
    document.AddEntry(Entry(4, 41, 7, 1, 1, "S41", "Alpha", "Store"), "");
    document.Reset();
    EXPECT_EQ(document.GetEntryCount(), 0);
    EXPECT_TRUE(document.GetPrintFile().IsEmpty());
}

}  // namespace
