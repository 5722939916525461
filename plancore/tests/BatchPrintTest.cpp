// Printing planograms in one batch on a real database under the offscreen platform: the
// printer is asked for once, each planogram prints as its own job on it, the PDF files are
// read back with poppler; planograms that do not load are left out or reported; Cancel prints
// nothing; the layout's print dialog shows the options of the view it prints.
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "PrintLayoutDlg.h"
#include "SegmentPrint.h"

#include "AppOptions.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "PlaneSel.h"
#include "ViewCfg.h"
#include "Layout.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "afxwin.h"

#include <QColor>
#include <QImage>
#include "dialog/CommonDialogIds.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Scripts attach to the layout's print dialog by this id. The segment dialog is a separate window
// and is scripted through CSegmentPrint::IDD.
const unsigned kPrintDialog = 438;

// One database serves the whole suite, while the application and the output folder are made afresh
// for each test. Counts taken from the folder therefore cover just the jobs of the running test,
// but a row changed by one test would still be changed for the next.
class BatchPrint : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The header item ties its text to a field by character positions: in 'Section $#Name#$'
        // the word and its blank take positions 0 to 7, so the placeholder runs from 8 to 15.
        // Changing the text means changing both numbers. The field id is looked up by table,
        // column and level instead of being fixed here. Sections 9201 to 9203 get a size but no
        // segment width; 9211 alone has both a width and a segment width, for the segment test.
        s_database->Execute(
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type) "
            "VALUES (9201, 1, 'POG-A', 'Cereal', 1, 'M'), (9202, 1, 'POG-B', 'Soup', 1, 'M'), "
            "(9203, 1, 'POG-C', 'Tea', 1, 'M');"
            "INSERT INTO tsydata.lv4mast (lv4mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id) VALUES (4201, 'S1', 1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv4loc_id, lv7loc_userid, version_id, record_type, "
            "width, seg_fixed_width) VALUES (9211, 1, 4201, 'SEG', 1, 'M', 3.5, 1.0);"
            // A layout prints only with a header/footer set.
            "INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
            "VALUES ('Pages', 78, 3, 0, 1);"
            // Its header names the printed section.
            "INSERT INTO tsyapp.cfg_overlay_items (cfg_set_id, level_id, item_pos, h_place, v_place, item_text, "
            "font_face, font_height, font_weight) SELECT cfg_set_id, 7, 1, 1, 0, 'Section $#Name#$', 'Arial', -14, "
            "700 FROM tsyapp.cfg_sets WHERE cfg_set_name = 'Pages';"
            "INSERT INTO tsyapp.cfg_overlay_fields (cfg_set_id, level_id, item_pos, field_pos, field_id, "
            "encoded_text, start_pos, end_pos) SELECT s.cfg_set_id, 7, 1, 1, (SELECT min(f.field_id) FROM "
            "tsyapp.map_fields f JOIN tsyapp.map_tables t ON t.table_no = f.table_no WHERE t.stored_name = "
            "'TSYDATA.LV7LOC' AND f.column_name = 'lv7loc_name' AND f.level = 7), '$#Name#$', 8, 15 "
            "FROM tsyapp.cfg_sets s WHERE s.cfg_set_name = 'Pages';"
            // Sections of a size, whose outline the page draws.
            "UPDATE tsydata.lv7loc SET width = 1.2, height = 1.8, depth = 0.5 WHERE lv7loc_id IN (9201, 9202, 9203)");
    }
    // Dropping the database here ends it with the suite; a static pointer would otherwise hold it
    // until the program exits.
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        OpenApp(*s_database, "oxel_batchprint", "planner pw 1 1 dsn u p");
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("oxel-batchprint-" + std::to_string(::getpid()));
        // Files left under the same name, by an earlier run whose process id came round again,
        // would be counted as printed.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        afx::print::SetPdfOutputFolder(m_folder.string());
    }
    void TearDown() override
    {
        CloseApp();
        // With an error code the removal reports failure without throwing, so a file that cannot
        // be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    // The PDF files the jobs wrote.
    std::set<std::string> Printed() const
    {
        std::set<std::string> names;
        // Every entry of the folder counts, whatever its extension, so a stray file here would
        // upset the tests that check the number of jobs.
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The one printed file whose name (the layout's title) holds the text; empty when none.
    fs::path PrintedFile(const std::string& text) const
    {
        // The names come in sorted order and the first match wins, so the text must be specific
        // enough to fit a single job, such as "POG-A v1".
        for (const std::string& name : Printed())
            if (name.find(text) != std::string::npos)
                return m_folder / name;
        return fs::path();
    }
    // Chooses the PDF file printer in the print dialog and confirms it.
    static void PrintToPdf(CDialog& dialog)
    {
        // Starting at -1 searches the list from its first entry. When no entry matches, the result
        // is negative and the assertion below catches it.
        const int pdf = static_cast<int>(dialog.SendDlgItemMessage(
            cmb4, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(afx::print::PdfPrinterName)));
        // A failed ASSERT returns from this helper alone: OK is then not clicked, and the calling
        // test goes on.
        ASSERT_GE(pdf, 0);
        testsupport::ChooseEntry(dialog, cmb4, pdf);
        testsupport::ClickButton(dialog, IDOK);
    }

    fs::path m_folder;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(BatchPrint, SeveralPlanogramsPrintAsTheirOwnJobsAfterOneQuestionForThePrinter)
{
    testsupport::DialogScript dialogs;
    // Neither of the two expected values, so the check for 1 also fails if the dialog never
    // opened.
    int batchMode = -1;
    dialogs.OnDialog(kPrintDialog, [&](CDialog& dialog) {
        // The mode can be sampled only while the dialog is up, because PrintPlanograms has already
        // left batch mode when it returns.
        batchMode = m_app->IsBatchMode();
        PrintToPdf(dialog);
    });
    const long ids[] = {9201, 9202, 9203};
    EXPECT_EQ(m_app->PrintPlanograms(ids, 3), 1);
    EXPECT_EQ(dialogs.Seen().size(), 1u) << "the printer is chosen once for the batch";
    EXPECT_EQ(batchMode, 1) << "the application prints in batch mode";
    EXPECT_EQ(m_app->IsBatchMode(), 0) << "and leaves it at the end";
    // Each job is named after its layout's title, which carries the planogram's code.
    const std::set<std::string> printed = Printed();
    ASSERT_EQ(printed.size(), 3u);
    for (const char* code : {"POG-A v1", "POG-B v1", "POG-C v1"}) {
        // File names hold more than the code, so each is searched for it as a substring.
        const auto named = std::find_if(printed.begin(), printed.end(),
                                        [&](const std::string& name) { return name.find(code) != std::string::npos; });
        ASSERT_NE(named, printed.end()) << code;
        const fs::path file = m_folder / *named;
        EXPECT_EQ(testsupport::PdfPageCount(file), 1) << code;
        // Each page carries its own section's drawing and header.
        const std::string text = testsupport::PdfText(file, 1);
        // The expected text is the header with its placeholder replaced by the section's
        // lv7loc_name: planogram POG-A, named Cereal, gives "Section Cereal". A page printed with
        // another section's data would fail here.
        const std::map<std::string, std::string> names = {
            {"POG-A v1", "Section Cereal"}, {"POG-B v1", "Section Soup"}, {"POG-C v1", "Section Tea"}};
        EXPECT_NE(text.find(names.at(code)), std::string::npos) << code << ": " << text;
        const QImage page = testsupport::PdfPageImage(file, 1, 40, m_folder);
        ASSERT_FALSE(page.isNull());
        int drawn = 0;
        // Only the middle of the page is scanned, so that marks near the edges, such as a header,
        // do not pass for a drawing. On an image of 340 by 440 pixels this covers x from 34 to 305
        // and y from 88 to 351.
        for (int y = page.height() / 5; y < page.height() * 4 / 5; ++y)
            for (int x = page.width() / 10; x < page.width() * 9 / 10; ++x)
                drawn += page.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(drawn, 50) << code << ": the section's drawing";
        const std::string title = testsupport::PdfInfo(file, "Title");
        // Finding the text at position 0 means that the title starts with it.
        EXPECT_EQ(title.rfind("Model Layout Window : ", 0), 0u) << title;
        EXPECT_NE(title.find(code), std::string::npos) << "the job carries the layout's title";
    }
    // Windows may finish closing through queued events, so the queue is run before the frames are
    // counted.
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(Frames().empty()) << "the batch's layouts go when it ends";
}

TEST_F(BatchPrint, PlanogramsThatDoNotLoadAreLeftOutAndALoneOneIsReported)
{
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(kPrintDialog, PrintToPdf);
        // The id without a row comes first, which shows that a failed load does not stop the
        // planograms after it.
        const long ids[] = {9999, 9202};
        EXPECT_EQ(m_app->PrintPlanograms(ids, 2), 1);
        const std::set<std::string> printed = Printed();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_NE(printed.begin()->find("POG-B v1"), std::string::npos) << *printed.begin();
    }
    // The print dialog's script ended with the block above; from here on no planogram loads, so no
    // printer question is expected.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Unable to load Planogram for printing", IDOK);
    const long lone[] = {9999};
    EXPECT_EQ(m_app->PrintPlanograms(lone, 1), 0);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].buttons, unsigned(MB_OK));
    const long none[] = {9998, 9999};
    EXPECT_EQ(m_app->PrintPlanograms(none, 2), 0) << "no box when some of several fail";
    // Seen() adds up over both calls, so a count still at 1 means that the second call raised no
    // box.
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

TEST_F(BatchPrint, CancelInThePrintDialogPrintsNothingAndOpensNoFurtherPlanogram)
{
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(kPrintDialog, [](CDialog& dialog) { testsupport::ClickButton(dialog, IDCANCEL); });
    const long ids[] = {9201, 9202};
    EXPECT_EQ(m_app->PrintPlanograms(ids, 2), 0);
    // A single dialog for two ids shows that Cancel ends the whole batch and not just the first
    // planogram.
    EXPECT_EQ(dialogs.Seen().size(), 1u);
    EXPECT_TRUE(Printed().empty());
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(Frames().empty());
}

TEST_F(BatchPrint, OtherViewTypesAreNotPrinted)
{
    CObList cells;
    EXPECT_EQ(m_app->OnGlobalViewBatchPrint(&cells, TSWA_LAYOUT_GRID), 0);
    EXPECT_EQ(m_app->OnGlobalViewBatchPrint(&cells, TSWA_LAYOUT), 0) << "nothing to print";
}

TEST_F(BatchPrint, TheLayoutPrintsItsOwnViewModeAndPutsTheScreenModeBackAfterwards)
{
    CLayout* pLayout = m_app->LoadPlanogramAuto(9201, 0, TSWA_LAYOUT);
    ASSERT_NE(pLayout, nullptr);
    // A known mode is set first, so that the dialog's preselected button and the mode restored at
    // the end can both be checked against it.
    pLayout->SetViewMode(0);
    testsupport::DialogScript dialogs;
    // The order matters: the initial state is checked first, then 412 switches this print to
    // Image, and last the printer is chosen and the dialog confirmed.
    dialogs.OnDialog(kPrintDialog, [](CDialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(411)) << "Block, the view's mode";
        EXPECT_TRUE(dialog.IsDlgButtonChecked(429)) << "Section: a section without segments";
        for (int id : {429, 430, 431, 51717})
            EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(dialog.GetDlgItem(481)->IsWindowVisible()) << "a planogram shows its products: Fill Page";
        EXPECT_FALSE(dialog.GetDlgItem(420)->IsWindowEnabled()) << "Mirror";
        testsupport::SaveScreenshot(dialog, "layout-print-dialog");
        testsupport::ClickButton(dialog, 412);
        PrintToPdf(dialog);
    });
    // SendMessage returns only after the command is handled, dialog and printing included, so the
    // results can be checked straight away.
    pLayout->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(pLayout->GetViewMode(), 0) << "back to Block after printing in Image";
    EXPECT_EQ(pLayout->GetPrintingPrepared(), 0);
    EXPECT_EQ(Printed().size(), 1u);
    EXPECT_EQ(testsupport::PdfPageCount(PrintedFile("POG-A v1")), 1);
}

namespace {

// The lines of the segment list, and which are selected.
struct SegmentList {
    std::vector<std::string> lines;
    // Zero-based positions in lines, in ascending order.
    std::vector<int> selected;
};

// Reads the list box through its messages, so it must be called from a dialog handler, while the
// window still exists. An empty list gives two empty vectors.
SegmentList ReadSegmentList(CDialog& dialog)
{
    SegmentList list;
    CWnd* pList = dialog.GetDlgItem(474);
    const int count = static_cast<int>(pList->SendMessage(LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        CString text;
        const auto length = pList->SendMessage(LB_GETTEXTLEN, WPARAM(i));
        // LB_GETTEXTLEN leaves out the terminating null, hence the extra character.
        pList->SendMessage(LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.GetBuffer(int(length) + 1)));
        // The text was written straight into the buffer, so the string has to work out its length
        // again before it is used.
        text.ReleaseBuffer();
        list.lines.emplace_back(text.GetString());
        // LB_GETSEL gives a positive value for a selected line, 0 for an unselected one and a
        // negative one on error, so errors count as not selected.
        if (pList->SendMessage(LB_GETSEL, WPARAM(i)) > 0)
            list.selected.push_back(i);
    }
    return list;
}

// Copies the dialog object's own array and not the list box, so it also works after DoModal has
// returned and the window is gone.
std::vector<UINT> Chosen(const CSegmentPrint& dialog)
{
    std::vector<UINT> chosen;
    for (INT_PTR i = 0; i < dialog.m_ChosenIndexes.GetSize(); ++i)
        chosen.push_back(dialog.m_ChosenIndexes[i]);
    return chosen;
}

}  // namespace

TEST_F(BatchPrint, FixedSegmentsAreListedWithTheRestOfTheRunLastAndAllChosenAtFirst)
{
    // The unit setting is shared by the application, so it is saved here and put back at the end
    // for later tests.
    const BOOL metric = CAppOptions::Metric();
    CAppOptions::SetMeasureToMetric(FALSE);
    CSegmentPrint segments;
    // Three segments of 1.2 in a run of 3.0: the first two take 2.4 and the last gets the
    // remaining 0.6.
    segments.SetParm(0, FMT_MM, 0, 1.2f, 3, 3.0f);
    SegmentList seen;
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CSegmentPrint::IDD, [&](CDialog& dialog) {
            seen = ReadSegmentList(dialog);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(segments.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"SEGMENT1\t     1.200(in.)", "SEGMENT2\t     1.200(in.)",
                                                    "SEGMENT3\t     0.600(in.)"}));
    EXPECT_EQ(seen.selected, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Chosen(segments), (std::vector<UINT>{0, 1, 2})) << "Cancel keeps every segment chosen";
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CSegmentPrint::IDD, [](CDialog& dialog) {
            // Deselects the second line, index 1, which leaves 0 and 2 chosen.
            dialog.GetDlgItem(474)->SendMessage(LB_SETSEL, FALSE, 1);
            testsupport::ClickButton(dialog, IDOK);
        });
        EXPECT_EQ(segments.DoModal(), IDOK);
    }
    EXPECT_EQ(Chosen(segments), (std::vector<UINT>{0, 2}));
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CSegmentPrint::IDD, [&](CDialog& dialog) {
            seen = ReadSegmentList(dialog);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        // The same object is opened a third time, so the selection shown must come from what the
        // OK before it stored.
        segments.DoModal();
    }
    EXPECT_EQ(seen.selected, (std::vector<int>{0, 2})) << "the last choice is shown again";
    CAppOptions::SetMeasureToMetric(metric);
}

TEST_F(BatchPrint, TheSegmentWidthsCarryTheSuffixOfTheirUnit)
{
    const BOOL metric = CAppOptions::Metric();
    // One segment fills the whole run of 2.0 in each case, so the number stays 2.000 and only the
    // suffix varies with format and unit setting. FMT_DECIMAL has no suffix.
    struct {
        FMT_TYPE format;
        BOOL metric;
        const char* line;
    } cases[] = {
        {FMT_M, TRUE, "SEGMENT1\t     2.000(m.)"},   {FMT_M, FALSE, "SEGMENT1\t     2.000(ft.)"},
        {FMT_MM, TRUE, "SEGMENT1\t     2.000(mm.)"}, {FMT_M3, FALSE, "SEGMENT1\t     2.000(ft.)"},
        {FMT_DECIMAL, TRUE, "SEGMENT1\t     2.000"},
    };
    for (const auto& c : cases) {
        CAppOptions::SetMeasureToMetric(c.metric);
        // A new object for each case keeps the choice of one from carrying over to the next.
        CSegmentPrint segments;
        segments.SetParm(0, c.format, 0, 2.0f, 1, 2.0f);
        SegmentList seen;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CSegmentPrint::IDD, [&](CDialog& dialog) {
            seen = ReadSegmentList(dialog);
            testsupport::ClickButton(dialog, IDOK);
        });
        segments.DoModal();
        EXPECT_EQ(seen.lines, std::vector<std::string>{c.line}) << c.format;
    }
    CAppOptions::SetMeasureToMetric(metric);
}

TEST_F(BatchPrint, AnEmptySegmentListIsReportedAndTheDialogStaysOpen)
{
    CSegmentPrint segments;
    segments.SetParm(0, FMT_M, 0, 1.0f, 0, 0.0f);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("No variable segments defined", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(CSegmentPrint::IDD, [](CDialog& dialog) {
        // Checked before any button is clicked: a true result means that nothing has ended the
        // dialog yet.
        EXPECT_TRUE(dialog.ContinueModal());
        testsupport::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(segments.DoModal(), IDOK);
    EXPECT_TRUE(Chosen(segments).empty());
}

TEST_F(BatchPrint, ALentDialogWhosePrinterCannotBeMadeStaysItsLenders)
{
    CLayout* pLayout = m_app->LoadPlanogramAuto(9202, 0, TSWA_LAYOUT);
    ASSERT_NE(pLayout, nullptr);
    // The test plays the lender: it owns the dialog throughout and passes BatchPrint a bare
    // pointer.
    std::unique_ptr<CPrintLayoutDlg> pDlg(pLayout->CreatePrintDialog(nullptr));
    ASSERT_EQ(pDlg->m_pd.hDevNames, nullptr) << "no printer chosen: no printer context can be made";
    pLayout->BatchPrint(pDlg.get());
    // Compare the ordinary print through the menu command, after which this value is back at 0.
    EXPECT_EQ(pLayout->GetPrintingPrepared(), 1) << "the job never reached its end: the lender drops the dialog";
    EXPECT_EQ(pDlg->GetSegmentsOption(), 0u) << "the dialog is still the lender's";
    EXPECT_TRUE(Printed().empty());
}

TEST_F(BatchPrint, ASectionWithSegmentsPrintsItsWholeAndEachSegmentOnAPageOfItsOwn)
{
    // The store's sections are read with their width and segment width.
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    // The sections are read by way of their store: its cell is selected as the parent, the wanted
    // fields are listed, and GetChildPlaneOf fetches the sections below it. This is done before
    // layout 9211 is opened, as the segment count checked afterwards rests on those widths.
    const CCubeCell* pStore = pDoc->GetCube(HL_STORE)->LoadMasterCell(ENTITY_LOCATION, "4201", KEYSEARCH_PRIMARY);
    ASSERT_NE(pStore, nullptr);
    CPlaneSel sel;
    sel.AddSelection(pStore);
    CViewCfg cfg;
    for (WORD field : {1, 17, 69, 70})
        cfg.AddField(CFieldIdConv::AppField2MapField(field, HL_SECTION, ENTITY_LOCATION));
    ASSERT_NE(pDoc->GetCube(HL_SECTION)->GetChildPlaneOf(PLANE_LOCATION, &sel, &cfg, nullptr, HL_SECTION, 0, 0), nullptr);

    CLayout* pLayout = m_app->LoadPlanogramAuto(9211, 0, TSWA_LAYOUT);
    ASSERT_NE(pLayout, nullptr);
    // A part segment counts as one: three of 1 m and a last one of 0.5 m.
    EXPECT_EQ(pLayout->GetNumberOfSegments(), 4) << "3.5 m in segments of 1 m";
    std::unique_ptr<CPrintLayoutDlg> pOptions(pLayout->CreatePrintDialog(nullptr));
    EXPECT_EQ(pOptions->GetAllowSegments(), 1);
    EXPECT_EQ(pOptions->GetSegmentsOption(), 0u) << "printing starts with the section alone";

    struct {
        int button;
        int pages;
    } cases[] = {{429, 1}, {431, 5}, {430, 4}};
    // 429 prints the section alone, 1 page; 431 the section and its four segments, 5 pages; 430
    // only the chosen segments, 4 pages as all stay chosen.
    for (const auto& c : cases) {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(kPrintDialog, [&](CDialog& dialog) {
            // These are the buttons found disabled for section 9201, which has no segments.
            for (int id : {429, 430, 431, 51717})
                EXPECT_TRUE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
            testsupport::ClickButton(dialog, c.button);
            PrintToPdf(dialog);
        });
        // The segment dialog is scripted for this button alone, since the other two choices leave
        // nothing to pick.
        if (c.button == 430)
            dialogs.OnDialog(CSegmentPrint::IDD, [](CDialog& dialog) {
                EXPECT_EQ(dialog.GetDlgItem(474)->SendMessage(LB_GETCOUNT), 4);
                testsupport::ClickButton(dialog, IDOK);
            });
        pLayout->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_EQ(testsupport::PdfPageCount(PrintedFile("SEG v1")), c.pages) << c.button;
    }
}
