// Report pages printed by a distribution of the sample package to a PDF folder, read back
// with poppler: the panes in their shares of the page between the distribution's header and
// footer, their borders (pixels), their texts filled with the planogram's values (word boxes)
// and pictures; the order in which panes print, and a page whose panes cannot be read.
#include "reportpages/MultiPaneView.h"

#include "run/BatchData.h"
#include "run/PrintViewsNow.h"

#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"
#include "tests/helpers/RunConnect.h"

#include "PdfTools.h"
#include "DialogHooks.h"
#include "SceneviewModule.h"
#include "PictureFiles.h"

#include "afxwin.h"
#include "win32/Profile.h"
#include "win32/UserProfile.h"

#include "Layout.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A word's box is measured in points from the top left corner of the page, with y growing
// downwards. An image rendered at 72 dpi has one pixel a point, so these values compare directly
// with its pixel positions.
struct Word {
    double xMin, yMin, xMax, yMax;  // points
    std::string text;
};

// The words of a page with their boxes (pdftotext -bbox).
std::vector<Word> WordsOf(const fs::path& file, int page)
{
    // The first and last page are the same number, so the output holds one page. The closing "-"
    // sends it to standard output instead of a file beside the PDF.
    const std::string html = testsupport::RunProgram(
        "pdftotext", {"-bbox", "-f", std::to_string(page), "-l", std::to_string(page), file.string(), "-"});
    // The four numbers and the text are the capture groups 1 to 5. The text is taken as it stands
    // in the markup, so a character written as an entity stays an entity.
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    // The iterator refers to both the string and the expression, so the two are named locals that
    // outlive the loop rather than temporaries.
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return words;
}

// The suite shares one database, while the application, the temporary folder and the printer
// setting are made anew for each test. A test replaces the panes of page 2 with SetPanes, prints
// through Distribute and reads the PDF back. Rows that a test changes in the shared database stay
// changed for the next one unless TearDown resets them.
class ReportPagePrint : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        // Page 2 is the one whose panes SetPanes replaces, so its row has to stay in the package.
        s_database = MakeSampleDatabase();
        // The section level of the sample package prints the report page alone.
        s_database->Execute("DELETE FROM tsyapp.printviews WHERE printsets_id = 1 AND printlvls_id = 2 AND bookmark_id <> 2");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart. A folder left behind
        // under a reused id is removed first, so that Distribute cannot pick up an old PDF.
        m_root = fs::temp_directory_path() / ("oxel-reportpages-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "machine");
        fs::create_directories(m_root / "out");
        // Set before OpenApp, so the application already starts with the variable pointing to this
        // test's own folder.
        setenv("OXEL_MACHINE_REGISTRY_DIR", (m_root / "machine").c_str(), 1);
        OpenApp(*s_database, "oxel_reportpage_print", "planner pw 1 1 dsn u p");
        // The view engine's image cache, attached as the program attaches it.
        ASSERT_TRUE(SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr));
        m_connect = publishtest::RunConnectText(*s_database, "oxel_reportpage_run");
        // The default printer in the form name, driver, port. TearDown passes a null value, which
        // removes the entry again.
        WriteProfileString("windows", "device", "Office Laser,winspool,LPT1:");
        // The destination belongs to set 6, the number Distribute writes into its request, and its
        // param1 is the folder in which Distribute looks for the document.
        s_database->Execute("INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                            " destination_name, file_type, param1) VALUES (601, 6, 1, 'Pages', 'PDF', '" +
                            (m_root / "out").string() + "')");
        m_panes = s_database->QueryValue("SELECT count(*) FROM tsyapp.printpanes WHERE report_id = 2");
    }
    // Undoes SetUp in reverse: the application closes while the image cache is still attached, and
    // only then is the cache detached.
    void TearDown() override
    {
        CloseApp();
        SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_DETACH, nullptr);
        WriteProfileString("windows", "device", nullptr);
        // Besides the rows of the run, this resets the flags the tests set on saved views:
        // draw_gridlines by SetPanes, camera_orient and print_view by the test of the printing
        // order. Left set, they would change what a later test prints.
        s_database->Execute("DELETE FROM tsydata.request; DELETE FROM tsydata.notify_log;"
                            " DELETE FROM tsydata.distrib_store_job; DELETE FROM tsyapp.destination WHERE"
                            " destination_set_id = 6; UPDATE tsyapp.bookmark SET draw_gridlines = 0, camera_orient = 0, print_view = 0"
                            " WHERE bookmark_id IN (1, 2, 3)");
        unsetenv("OXEL_MACHINE_REGISTRY_DIR");
        // With an error code remove_all does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code error;
        fs::remove_all(m_root, error);
    }

    // The page's panes, replaced: each (content_type, bookmark_id, overflds_id, image, l, r, t, b).
    void SetPanes(const std::vector<std::string>& rows, bool borders)
    {
        // The old rows go first, so the page holds exactly the panes given. The row "0, -1, 1, '',
        // 0, 1000, 0, 500" is a text pane with text row 1, over the full width and the upper half
        // of the area.
        std::string sql = "DELETE FROM tsyapp.printpanes WHERE report_id = 2;";
        // The number is raised before use, so the rows get 9401, 9402 and so on in the order
        // given.
        int id = 9400;
        for (const std::string& row : rows)
            sql += "INSERT INTO tsyapp.printpanes (printpanes_id, report_id, content_type, bookmark_id, overflds_id,"
                   " image_filepath, left_margin, right_margin, top_margin, bottom_margin) VALUES (" +
                   std::to_string(++id) + ", 2, " + row + ");";
        // The borders are a property of the page, kept in draw_gridlines of its header row, and
        // not of the single panes.
        sql += "UPDATE tsyapp.bookmark SET draw_gridlines = " + std::string(borders ? "1" : "0") + " WHERE bookmark_id = 2";
        s_database->Execute(sql);
    }
    // Distributes the sample package for section 1011 to the PDF folder; the document made.
    fs::path Distribute(int request = 71)
    {
        // The job number is ten times the request number: request 71 becomes job 710. The run is
        // started by the job, while Notifications looks up the request.
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                            " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (" + std::to_string(request) +
                            ", " + std::to_string(request * 10) + ", 500, NULL, 1, 6, 4, 1011, 7, 'planner')");
        PrintViewsNow(request * 10, m_connect.c_str());
        // SetUp empties the folder for each test, so after a single run a PDF found here comes
        // from that run.
        for (const auto& entry : fs::directory_iterator(m_root / "out"))
            if (entry.path().extension() == ".pdf")
                return entry.path();
        // An empty path tells the caller that no PDF was made. The tests then show the
        // notifications, which say why.
        return {};
    }
    std::string Notifications(int request) const
    {
        // The messages are joined in the order they were logged, so one search covers the whole
        // run.
        return s_database->QueryValue("SELECT string_agg(description, '|' ORDER BY notify_log_id) FROM"
                                      " tsydata.notify_log WHERE request_id = " + std::to_string(request));
    }
    // The page that holds the text, 0 when none does.
    static int PageWith(const fs::path& document, const std::string& text)
    {
        // Pages count from 1, which leaves 0 free for "not found". The first page with the text
        // wins.
        for (int page = 1; page <= testsupport::PdfPageCount(document); ++page)
            if (testsupport::PdfText(document, page).find(text) != std::string::npos)
                return page;
        return 0;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    fs::path m_root;
    std::string m_connect;
    std::string m_panes;
};

TEST_F(ReportPagePrint, ATextPaneOverTheWholeAreaPrintsOnePageFramedWithItsFilledText)
{
    // A single pane from 0 to 1000 both ways makes the pane's frame the edge of the whole pane
    // area, so the measurements below need no share of it.
    SetPanes({"0, -1, 1, '', 0, 1000, 0, 1000"}, true);
    const fs::path document = Distribute();
    ASSERT_FALSE(document.empty()) << Notifications(71);
    const int page = PageWith(document, "Planogram:");
    ASSERT_GT(page, 0) << testsupport::PdfText(document);
    EXPECT_EQ(page, testsupport::PdfPageCount(document)) << "the report page is one page, the last";
    const std::string text = testsupport::PdfText(document, page);
    const std::string name = s_database->QueryValue("SELECT lv7loc_name FROM tsydata.lv7loc WHERE lv7loc_id = 1011");
    EXPECT_NE(text.find("Planogram: " + name), std::string::npos) << "the run filled with the section's name: " << text;
    // "$#" opens a field run, so finding none shows that no run was printed unfilled.
    EXPECT_EQ(text.find("$#"), std::string::npos) << text;
    EXPECT_NE(text.find("Store Report Page"), std::string::npos) << "the distribution's header: " << text;
    EXPECT_NE(text.find("Page "), std::string::npos) << "and footer: " << text;

    // The black frame of the pane area, in pixels of the page at 72 dpi (one pixel a point).
    const QImage picture = testsupport::PdfPageImage(document, page, 72, m_root);
    ASSERT_FALSE(picture.isNull());
    // A row at mid height crosses the left and the right edge of the frame. The first dark pixel
    // on it gives frameLeft and the last gives frameRight; dark means a grey value below 80 of
    // 255.
    const int midY = picture.height() / 2;
    int frameLeft = -1, frameRight = -1;
    for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, midY)) < 80) {
            frameRight = x;
            if (frameLeft < 0)
                frameLeft = x;
        }
    ASSERT_GE(frameLeft, 0) << "a dark frame at mid height";
    EXPECT_GT(frameRight - frameLeft, picture.width() / 2);
    int frameTop = -1;
    // Scans down the column midway between the two edges. The condition on frameTop ends the loop
    // at the first dark pixel.
    for (int y = 0; y < picture.height() && frameTop < 0; ++y)
        if (qGray(picture.pixel((frameLeft + frameRight) / 2, y)) < 80)
            frameTop = y;
    ASSERT_GE(frameTop, 0);
    // The text starts 1 % of the pane in, plus 2 units.
    const std::vector<Word> words = WordsOf(document, page);
    // Words are split at blanks, so the colon belongs to the word searched for.
    auto first = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Planogram:"; });
    ASSERT_NE(first, words.end());
    // With a frame 500 pixels wide the inset is 5, and the word may start 2 to 8 points from the
    // left edge. The tolerance of 3 takes in the 2 units and the rounding to whole pixels.
    const double inset = (frameRight - frameLeft) * 0.01;
    EXPECT_NEAR(first->xMin - frameLeft, inset, 3.0) << "frame at " << frameLeft;
    // In the same example the top of the word has to lie more than 2.5 and less than 25 points
    // below frameTop.
    EXPECT_GT(first->yMin, frameTop + inset * 0.5);
    EXPECT_LT(first->yMin, frameTop + inset + 20);
}

TEST_F(ReportPagePrint, PaneEdgesAreThousandthsOfTheAreaAndAPictureIsStretchedOverItsPane)
{
    const fs::path picture = m_root / "red.png";
    // The picture is twice as wide as high. Kept in proportion, it would cover only a height of
    // half its width, which the count of red rows below tells from a stretched one.
    QImage red(8, 4, QImage::Format_RGB32);
    red.fill(qRgb(220, 20, 20));
    ASSERT_TRUE(red.save(QString::fromStdString(picture.string())));
    SetPanes({"1, -1, -1, '" + picture.string() + "', 0, 500, 0, 1000", "1, -1, -1, 'nofolder.png', 500, 1000, 0, 1000"},
             false);
    const fs::path document = Distribute(72);
    ASSERT_FALSE(document.empty()) << Notifications(72);
    // Neither pane has a text to search for, so the page is taken as the last one.
    const int page = testsupport::PdfPageCount(document);
    const QImage image = testsupport::PdfPageImage(document, page, 72, m_root);
    ASSERT_FALSE(image.isNull());
    int left = -1, right = -1;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The fill of 220, 20, 20 passes with room to spare, so slight colour changes on the way
        // through the PDF do not matter, while white and grey fail on green and blue.
        if (c.red() > 180 && c.green() < 80 && c.blue() < 80) {
            right = x;
            if (left < 0)
                left = x;
        }
    }
    ASSERT_GE(left, 0) << "the picture's red";
    // The pane ends at 500 thousandths, the middle of the area. Two pixels are allowed for
    // rounding.
    EXPECT_LT(right, image.width() / 2 + 2) << "the left half of the area only";
    EXPECT_GT(right - left, image.width() / 3) << "stretched over its pane";
    // Each red row of the column through the middle of the picture adds one, as the comparison
    // counts as 0 or 1.
    int redRows = 0;
    for (int row = 0; row < image.height(); ++row) {
        const QColor c = image.pixelColor((left + right) / 2, row);
        redRows += c.red() > 180 && c.green() < 80;
    }
    EXPECT_GT(redRows, image.height() / 2) << "stretched, not kept in proportion";
    // Starts 4 pixels right of the middle, clear of the first pane's edge, and stops the test at
    // the first red pixel.
    for (int x = image.width() / 2 + 4; x < image.width(); ++x)
        ASSERT_FALSE(image.pixelColor(x, y).red() > 180 && image.pixelColor(x, y).green() < 80)
            << "a bare file name draws nothing";
}

TEST_F(ReportPagePrint, LayoutWindowsPrintLastAndOneSeenFromOrientationFourAfterTheOther)
{
    // Two layout windows (the first, the section's front view, seen from orientation 4), a text.
    s_database->Execute("UPDATE tsyapp.bookmark SET camera_orient = 4, print_view = 2 WHERE bookmark_id = 1");
    // The rows are stored in the reverse of the expected order: view 1, view 3, then the text.
    // Printing them as stored would therefore fail both rules, texts before layout windows and
    // orientation 4 at the end.
    SetPanes({"3, 1, -1, '', 0, 500, 500, 1000", "3, 3, -1, '', 500, 1000, 500, 1000", "0, -1, 1, '', 0, 1000, 0, 500"},
             true);
    auto* pApp = m_app.get();
    CBatchData entry;
    entry.Set(7, 1011, 0, 0, 6, 2, 0, 0, 1, 1, "S001-1", "Cereal", "", "Store Report Page", 14, 0);
    // The application only borrows the address of this local entry. It is taken back once the
    // panes are read, so that the run further down does not find it.
    pApp->m_pBatchData = &entry;
    CDocument* pDoc = pApp->OnMultiPaneDocOpen();
    ASSERT_NE(pDoc, nullptr);
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pView = dynamic_cast<CMultiPaneView*>(pos ? pDoc->GetNextView(pos) : nullptr);
    ASSERT_NE(pView, nullptr);
    // This call has to succeed before the panes are looked at, as their count, order and views are
    // checked as it leaves them.
    ASSERT_TRUE(pView->GetPaneAttributes());
    pApp->m_pBatchData = nullptr;
    ASSERT_EQ(pView->GetPaneCount(), 3);
    EXPECT_EQ(pView->GetPane(0)->nContentType, 0) << "texts first";
    EXPECT_EQ(pView->GetPane(1)->lBookmarkId, 3) << "the other layout window";
    EXPECT_EQ(pView->GetPane(2)->lBookmarkId, 1) << "orientation 4 last";
    EXPECT_EQ(pView->GetPane(2)->nCameraOrient, 4);
    auto* pFront = dynamic_cast<CLayout*>(pView->GetPane(2)->pView);
    ASSERT_NE(pFront, nullptr);
    // The 2 is the print_view stored for saved view 1 at the start of the test.
    EXPECT_EQ(pFront->GetViewMode(), 2) << "the layout window in its saved view's state";
    EXPECT_NE(pView->GetPane(0)->pMasterCell, nullptr) << "the text's planogram";
    // Two views for three panes: one for each layout window, none for the text.
    EXPECT_EQ(pView->GetOpenViews(), 2);
    // Closes the window opened by hand before the same page is printed through the package.
    pView->GetParentFrame()->DestroyWindow();

    const fs::path document = Distribute(73);
    ASSERT_FALSE(document.empty()) << Notifications(73);
    EXPECT_EQ(PageWith(document, "Planogram:"), testsupport::PdfPageCount(document)) << "one report page";
}

// The share of the image's pixels inside the rectangle that are within 12 of the colour.
double ColourShareIn(const QImage& image, const QRect& area, QColor colour)
{
    long hits = 0;
    // Clipping to the image keeps pixelColor within its range. An area wholly outside becomes
    // empty, and the loops then run zero times.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may differ by up to 20, so a red of 200 matches 180 to 220. All three
            // have to match for the pixel to count.
            hits += std::abs(pixel.red() - colour.red()) <= 20 && std::abs(pixel.green() - colour.green()) <= 20 &&
                    std::abs(pixel.blue() - colour.blue()) <= 20;
        }
    // An empty area gives 0 instead of a division by zero.
    return inside.isEmpty() ? 0.0 : static_cast<double>(hits) / (static_cast<double>(inside.width()) * inside.height());
}

TEST_F(ReportPagePrint, TheLayoutPaneDrawsTheSectionsProductsInTheirColoursInItsPaneWithoutTheLayoutsPageTexts)
{
    // The sample's page without its picture: the section's name over the top fifth, the
    // section's front view in the right half below it.
    SetPanes({"0, -1, 1, '', 0, 1000, 0, 200", "3, 1, -1, '', 500, 1000, 200, 1000"}, false);
    const fs::path document = Distribute(76);
    ASSERT_FALSE(document.empty()) << Notifications(76);
    const int page = PageWith(document, "Planogram:");
    ASSERT_GT(page, 0) << testsupport::PdfText(document);
    EXPECT_EQ(page, testsupport::PdfPageCount(document)) << "the section prints on one page";
    const std::string text = testsupport::PdfText(document, page);
    const std::string name = s_database->QueryValue("SELECT lv7loc_name FROM tsydata.lv7loc WHERE lv7loc_id = 1011");
    // The colon tells the texts apart: the pane prints "Planogram: " and the name, the layout's
    // own header "Planogram " and the name.
    EXPECT_EQ(text.find("Planogram " + name), std::string::npos) << "the layout's own header: " << text;
    EXPECT_EQ(text.find(" of 1"), std::string::npos) << "the layout's own footer: " << text;

    const QImage image = testsupport::PdfPageImage(document, page, 72, m_root);
    ASSERT_FALSE(image.isNull());
    // Both areas begin at a quarter of the height, below the text pane that ends at a fifth, and
    // stop 40 pixels above the bottom to leave out the footer. On a page of 612 by 792 the left
    // one covers x 0 to 301 and the right one x 310 to 607, both y 198 to 751.
    const QRect left(0, image.height() / 4, image.width() / 2 - 4, image.height() * 3 / 4 - 40);
    const QRect right(image.width() / 2 + 4, image.height() / 4, image.width() / 2 - 8, image.height() * 3 / 4 - 40);
    // The colour (stored as blue, green, red) of each product placed on a shelf where the pane
    // is, none at its left.
    const std::string colours = s_database->QueryValue(
        "SELECT string_agg(DISTINCT loc_color::text, ',') FROM tsydata.lv10loc WHERE lv7loc_id = 1011 AND placed = 1"
        " AND lv9loc_id IS NOT NULL");
    ASSERT_FALSE(colours.empty()) << "the section holds products";
    int checked = 0;
    for (const QString& value : QString::fromStdString(colours).split(',')) {
        const unsigned bgr = value.toUInt();
        // The lowest byte is red: 255 is pure red, and 16711680 (0xFF0000) is pure blue.
        const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
        // More than a thousandth of the area: of 298 by 554 pixels, at least 166 must match. At
        // the left not a single one may.
        EXPECT_GT(ColourShareIn(image, right, colour), 0.001) << "product colour " << colour.name().toStdString();
        EXPECT_EQ(ColourShareIn(image, left, colour), 0.0) << "product colour " << colour.name().toStdString();
        ++checked;
    }
    // The colours are distinct, so this makes sure that at least two different ones were compared.
    EXPECT_GT(checked, 1);
}

TEST_F(ReportPagePrint, APaneReadingErrorIsLoggedAndNothingPrints)
{
    // Renaming a column makes the database refuse the statement that reads the panes, which no
    // stored value is needed for.
    s_database->Execute("ALTER TABLE tsyapp.printpanes RENAME COLUMN image_filepath TO image_file");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Pane reading error: ", IDOK);  // a run at once shows what it logs
    boxes.Expect("Unable to open or print the view.", IDOK);  // and the page that printed nothing
    const fs::path document = Distribute(74);
    // The suite shares the database, so the column gets its name back straight after the run,
    // before anything is checked.
    s_database->Execute("ALTER TABLE tsyapp.printpanes RENAME COLUMN image_file TO image_filepath");
    EXPECT_NE(Notifications(74).find("Pane reading error: "), std::string::npos) << Notifications(74);
    // Either outcome is accepted, no document at all or one without the report page's text.
    if (!document.empty())
        EXPECT_EQ(PageWith(document, "Planogram:"), 0);
}

}  // namespace
