// The sample report page, with its text and picture panes, printed by the multi-pane print
// view for 200 planograms (one PDF file each, as a distribution prints them), against plain
// QPdfWriter drawing the same header, footer, text and picture into the same rectangles after
// reading the same pane and text rows, side by side on a copy of the sample database (on the
// test server that scripts/pg-test-server starts). Prints the ratio at the end.
#include "reportpages/MultiPaneView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "viewcfg/HeaderFooterTabsDlg.h"

#include "run/BatchData.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "SceneviewModule.h"

#include "BenchApp.h"
#include "PlanBenchApp.h"
#include "OwnSessionBus.h"
#include "PlainFetch.h"
#include "RatioReporter.h"

#include "afxwin.h"
#include "print/Printers.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const int kPlanograms = 200;
// The planogram printed in turn i has the id kFirstPlanogram + i, so i = 0 is 20001 and i = 199 is
// 20200. The rows are inserted with g counted from 1 and the id kFirstPlanogram - 1 + g, which
// makes i = 0 the row named "Bench Planogram 1" with the user id B1.
const long kFirstPlanogram = 20001;

// What the opening step, both benchmarks and the teardown in main share. The database is declared
// before the application, which uses its connection; main resets the two in the opposite order.
struct ReportSetting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    fs::path folder;
    fs::path picture;
    CMainFrame* main = nullptr;
};

ReportSetting& TheSetting()
{
    static ReportSetting setting;
    return setting;
}

// Makes the folder, picture, database, application, main frame and image cache, in that order
// since the later ones use the earlier. On false, main returns 1 and no benchmark is registered.
bool OpenReportBench()
{
    ReportSetting& s = TheSetting();
    // The process id keeps runs going on at the same time out of each other's folder; a folder
    // left by an earlier process with the same id is removed first.
    s.folder = fs::temp_directory_path() / ("oxel-reportbench-" + std::to_string(::getpid()));
    fs::remove_all(s.folder);
    fs::create_directories(s.folder / "pages");
    testsupport::QtApp();
    s.picture = s.folder / "shelf.png";
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(qRgb(30, 120, 200));
    // The painter is a temporary, so it ends with this statement and has let go of the image
    // before the picture is saved.
    QPainter(&picture).fillRect(100, 75, 200, 150, qRgb(240, 200, 40));
    picture.save(QString::fromStdString(s.picture.string()));
    s.database = std::make_unique<testsupport::PgTestDatabase>(
        testsupport::PgServer::FromEnvironment(), testsupport::ScriptTemplate(OXEL_SAMPLE_SQL, {{"images_path", s.folder.string()}}));
    // The sample page with its text and picture, and 200 planograms copied from the sample's.
    s.database->Execute(
        "DELETE FROM tsyapp.printpanes WHERE report_id = 2 AND content_type NOT IN (0, 1);"
        "UPDATE tsyapp.printpanes SET image_filepath = '" + s.picture.string() + "' WHERE report_id = 2 AND content_type = 1;"
        "INSERT INTO tsydata.lv7loc SELECT (jsonb_populate_record(NULL::tsydata.lv7loc, to_jsonb(l) ||"
        " jsonb_build_object('lv7loc_id', " + std::to_string(kFirstPlanogram - 1) + " + g, 'lv7loc_userid', 'B' || g,"
        " 'lv7loc_name', 'Bench Planogram ' || g))).* FROM tsydata.lv7loc l, generate_series(1, " +
        std::to_string(kPlanograms) + ") g WHERE l.lv7loc_id = 1011");
    testsupport::InstallDialogHooks();
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "ADMIN pw 1 1 dsn u p", "oxel_bench_reportpages", s.map);
    if (!s.app)
        return false;
    CAppOptions::SetUser(1);
    afx::print::SetPdfOutputFolder((s.folder / "pages").string());
    // The page's frame is a child of the main frame, and pictures are drawn by the view
    // engine's image cache, attached as the program attaches it.
    s.main = new CMainFrame;
    if (!s.main->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) {
        std::fprintf(stderr, "no main frame\n");
        return false;
    }
    s.app->m_pMainWnd = s.main;
    // Called directly with the attach reason, as the loader would call it; zero means the attach
    // failed. The matching detach is in main.
    if (!SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr)) {
        std::fprintf(stderr, "no image cache\n");
        return false;
    }
    return true;
}

// Both benchmarks write to these same names, so each must clear the pages before a pass, or the
// other's files would pass for its own.
std::string PageFile(int i) { return (TheSetting().folder / "pages" / ("page" + std::to_string(i) + ".pdf")).string(); }

// A missing page and an empty one both count as not written. The existence test comes first
// because file_size throws for a missing file. As the pages are cleared before every pass, a call
// after the loop judges the last pass only.
bool AllPagesWritten()
{
    for (int i = 0; i < kPlanograms; ++i)
        if (!fs::exists(PageFile(i)) || fs::file_size(PageFile(i)) == 0)
            return false;
    return true;
}

void ClearPages()
{
    for (int i = 0; i < kPlanograms; ++i)
        fs::remove(PageFile(i));
}

// The page printed by the print view for each planogram, as the distribution drives it.
void PrintReportPages(benchmark::State& state)
{
    CPlanBenchApp& app = *TheSetting().app;
    for (auto _ : state) {
        // The deletion of the previous pass's files is kept out of the measured time.
        state.PauseTiming();
        ClearPages();
        state.ResumeTiming();
        for (int i = 0; i < kPlanograms; ++i) {
            CDC dc;
            dc.CreateDC(afx::print::PdfDriverName, afx::print::PdfPrinterName, PageFile(i).c_str(), nullptr);
            CBatchData entry;
            entry.Set(7, kFirstPlanogram + i, 0, 0, 1, 2, 0, 0, 1, 1, "B", "Bench", "", "Store Report Page", 14, 0);
            CDistrPageRecord record;
            record.level = HL_SECTION;
            record.code1 = "B";
            // The level and the two codes correspond to the "Section-B-Bench" that the plain
            // benchmark draws, and the title and page number to its other header and footer texts;
            // change them together. The page number stays 1 because each planogram gets a file of
            // its own.
            record.code2 = "Bench";
            record.pageNumber = 1;
            // The application gets plain pointers to locals of this turn, so entry, dc and record
            // must outlive the printing below.
            app.m_pBatchData = &entry;
            app.m_pDistrPrinterDC = &dc;
            app.m_pDistrPage = &record;
            app.m_strDistrTitle = "Store Report Page";
            CDocument* pDoc = app.OnMultiPaneDocOpen();
            POSITION pos = pDoc ? pDoc->GetFirstViewPosition() : nullptr;
            // A document that did not open, one without a view and a view of another class all end
            // as null here, so one test covers them.
            auto* pView = dynamic_cast<CMultiPaneView*>(pos ? pDoc->GetNextView(pos) : nullptr);
            if (!pView) {
                // SkipWithError only marks the run as failed and does not leave the function,
                // hence the return.
                state.SkipWithError("the page's view did not open");
                return;
            }
            // The plain benchmark outlines its two panes as well.
            pView->SetDrawBorders(1);
            if (!pView->GetPaneAttributes()) {
                state.SkipWithError("the page's panes could not be read");
                return;
            }
            pView->OnFilePrint();
            // Closing the frame each turn keeps 200 open pages from piling up; the view must not
            // be used after this.
            pView->GetParentFrame()->DestroyWindow();
            app.m_pBatchData = nullptr;
            app.m_pDistrPrinterDC = nullptr;
            app.m_pDistrPage = nullptr;
        }
    }
    if (!AllPagesWritten())
        state.SkipWithError("a page was not written");
    state.SetItemsProcessed(state.iterations() * kPlanograms);
}

// The same page drawn plainly: the pane and text rows read, the header, footer, text and the
// picture (read once, as the image cache keeps it) drawn by QPainter on a QPdfWriter.
void PlainPdfWriter(benchmark::State& state)
{
    CLorvantiDb* pDb = TheSetting().app->GetLorvantiDb();
    const QImage picture(QString::fromStdString(TheSetting().picture.string()));
    // The same texts in the same faces: the header's Arial, the text pane's Arial of the
    // fixed-pitch family (its stored family), the sub-footer in the font of its settings.
    const QString subFooter = QString::fromUtf8(CHeaderFooterTabsDlg::GetSubFooterText().GetString());
    const LOGFONT subFooterFont = CHeaderFooterTabsDlg::GetSubFooterFont();
    for (auto _ : state) {
        state.PauseTiming();
        ClearPages();
        state.ResumeTiming();
        for (int i = 0; i < kPlanograms; ++i) {
            // The three queries are run for their cost alone: their rows are dropped, and the
            // rectangles and texts below are fixed in the code.
            PlainTextFetch(pDb, "SELECT content_type, bookmark_id, overflds_id, image_filepath, left_margin, right_margin,"
                                " top_margin, bottom_margin FROM tsyapp.printpanes WHERE report_id = 2 ORDER BY content_type");
            PlainTextFetch(pDb, "SELECT * FROM tsyapp.overflds WHERE overflds_id = 1");
            PlainTextFetch(pDb, "SELECT lv7loc_name FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(kFirstPlanogram + i));
            QPdfWriter writer(QString::fromStdString(PageFile(i)));
            // Set before the painter starts, since the viewport is measured in these units: at 300
            // per inch, the 150 used below is half an inch.
            writer.setResolution(300);
            QPainter painter(&writer);
            const QRect page = painter.viewport();
            QFont small;
            small.setFamilies({"Arial", "DejaVu Sans"});
            small.setPointSize(9);
            painter.setFont(small);
            painter.drawText(page.adjusted(150, 50, -150, -50), Qt::AlignLeft | Qt::AlignTop, "Store Report Page");
            painter.drawText(page.adjusted(150, 50, -150, -50), Qt::AlignRight | Qt::AlignTop, "Section-B-Bench");
            painter.drawText(page.adjusted(150, 50, -150, -50), Qt::AlignRight | Qt::AlignBottom, "Page 1");
            const QRect area = page.adjusted(150, 100, -150, -100);
            const QRect text(area.left(), area.top(), area.width(), area.height() / 5);
            // QRect's bottom() is top + height - 1, so the panes share one line of pixels. With an
            // area from 100 and 3000 high, the text pane is 600 high and ends at 699, where the
            // picture pane starts.
            const QRect image(area.left(), text.bottom(), area.width() / 2, area.height() - text.height());
            painter.setPen(QPen(Qt::black, 2));
            painter.drawRect(text);
            painter.drawRect(image);
            QFont sub;
            sub.setFamilies({QString::fromUtf8(subFooterFont.lfFaceName), "DejaVu Sans"});
            // A LOGFONT weight of 0 means no preference and becomes Normal; others are held to 100
            // to 900, so 700 stays and 1000 becomes 900.
            sub.setWeight(subFooterFont.lfWeight > 0 ? QFont::Weight(std::clamp<int>(subFooterFont.lfWeight, 100, 900))
                                                     : QFont::Normal);
            sub.setPointSize(8);
            painter.setFont(sub);
            painter.drawText(page.adjusted(150, 50, -150, -150), Qt::AlignLeft | Qt::AlignBottom, subFooter);
            QFont font;
            font.setFamilies({"Arial", "DejaVu Sans Mono"});
            font.setStyleHint(QFont::Monospace);
            font.setPointSize(12);
            painter.setFont(font);
            painter.drawText(text.adjusted(text.width() / 100 + 2, text.height() / 100 + 2, 0, 0), Qt::TextWordWrap,
                             "Planogram: Bench Planogram " + QString::number(i + 1));
            // The picture is stretched to fill the rectangle, whatever its proportions.
            painter.drawImage(image.adjusted(image.width() / 100, image.height() / 100, 0, 0), picture);
        }
    }
    if (!AllPagesWritten())
        state.SkipWithError("a page was not written");
    state.SetItemsProcessed(state.iterations() * kPlanograms);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!OpenReportBench())
        return 1;
    benchmark::RegisterBenchmark("PrintReportPages", PrintReportPages)->Unit(benchmark::kMillisecond)->MinTime(2);
    benchmark::RegisterBenchmark("PlainPdfWriter", PlainPdfWriter)->Unit(benchmark::kMillisecond)->MinTime(2);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Looked up by prefix because the library adds the minimum time to the reported name.
    const double view = reporter.TimeOf("PrintReportPages");
    const double plain = reporter.TimeOf("PlainPdfWriter");
    // The plain time is 0 when a filter on the command line left that benchmark out. Both times
    // are for one pass of 200 pages in the same unit, so 900 against 300 prints 3.00.
    if (plain > 0)
        std::printf("report pages printed / plain QPdfWriter: %.2f\n", view / plain);
    // The window goes while the application still exists, and the application before the database
    // it is connected to.
    if (TheSetting().main)
        TheSetting().main->DestroyWindow();
    SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_DETACH, nullptr);
    TheSetting().app.reset();
    TheSetting().database.reset();
    // With an error code passed, a folder that cannot be removed does not throw at the end of the
    // run.
    std::error_code error;
    fs::remove_all(TheSetting().folder, error);
    return 0;
}
