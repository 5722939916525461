// The run of 5,000 products of ShelfLayout.h printed as a planner prints it: File, Print (the
// layout's print dialog answered: the PDF printer, the section on one page) through the
// layout view's print path (prepare, begin, the page drawn by the viewport with GDI in block
// mode, end) to the PDF file written, in the shell's application on the sample data set (a
// database of the test server that scripts/pg-test-server starts). Labels and the header and
// footer are off, so that both sides draw the same rectangles. Against a plain run: QPainter
// on a QPdfWriter of the same resolution drawing the same rectangles (fixture, shelves and
// products, each filled in its colour and outlined) into one page of a PDF file. In turns; the
// medians and their ratio are printed ("scene ms" the print's).
#include "InTurns.h"
#include "PlanWindowBench.h"
#include "ShelfLayout.h"

#include "layout/LayoutViews.h"

#include "PdfTools.h"
#include "TestEnvironment.h"

#include "dialog/CommonDialogIds.h"
#include "print/Printers.h"

#include <benchmark/benchmark.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const long kRun = 1;  // the ShelfLayout run's section
const int kRunMasters = 1000;
const shelflayout::Shape kRunShape{5, 0.5, -0.01, "p", 0};
const unsigned kPrintDialog = 438;
const int kPrinterDpi = 600;  // the PDF printer's resolution

struct Panel {
    QRect rect;
    QColor colour;
};

class Views : public layouttest::LayoutViews {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        s_sample = MakeSampleDatabase();
        for (const std::string& statement : shelflayout::Rows(kRunShape, kRunMasters))
            s_sample->Execute(statement);
    }
    static void DropDatabase() { s_sample.reset(); }
    void Start()
    {
        SetUp();
        m_folder = fs::temp_directory_path() / ("oxel-layoutprintbench-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "view");
        fs::create_directories(m_folder / "plain");
        afx::print::SetPdfOutputFolder((m_folder / "view").string());
        m_pMain->MoveWindow(0, 0, 1600, 1000);
        testsupport::ProcessPendingEvents();
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", LAYOUT_VIEW_BLOCK);
        m_pLayout = OpenPlanogramAnswering(kRun, IDYES);
        if (!m_pLayout) {
            std::fprintf(stderr, "the run did not open\n");
            std::exit(1);
        }
        m_pMain->MDIMaximize(m_pLayout->GetParentFrame());
        m_pLayout->SetViewMode(LAYOUT_VIEW_BLOCK);
        if (m_pLayout->GetShowLabels())
            m_pLayout->SendMessage(WM_COMMAND, 32880);
        m_pLayout->SetPrintHeaderFooter(false);
        m_pLayout->UpdateWindow();
        testsupport::ProcessPendingEvents();
    }
    void Stop()
    {
        m_pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
        TearDown();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    // File, Print with the dialog answered; the PDF file the job wrote, or an empty path.
    fs::path Print()
    {
        for (const auto& entry : fs::directory_iterator(m_folder / "view"))
            fs::remove(entry.path());
        {
            testsupport::DialogScript dialogs;
            dialogs.OnDialog(kPrintDialog, [](CDialog& dialog) {
                const int pdf = static_cast<int>(dialog.SendDlgItemMessage(
                    cmb4, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(afx::print::PdfPrinterName)));
                testsupport::ChooseEntry(dialog, cmb4, pdf);
                testsupport::ClickButton(dialog, IDOK);
            });
            m_pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        }
        for (const auto& entry : fs::directory_iterator(m_folder / "view"))
            if (entry.path().extension() == ".pdf")
                return entry.path();
        return {};
    }
    // The rectangles the last job drew: the viewport fitted into the drawing part of its page,
    // as the job fitted it, each object's rectangle in the printer's pixels.
    std::vector<Panel> PrintedPanels(QRect& page)
    {
        CRect printed, drawing;
        m_pLayout->GetLastPrintedPage(printed, drawing);
        page = QRect(printed.left, printed.top, printed.Width(), printed.Height());
        VViewport& viewport = *m_pLayout->GetViewPort();
        viewport.SetDirtyBounds();
        viewport.SetPage(drawing);
        std::vector<Panel> panels;
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
            for (const VObject* pObject : ObjectsAt(*m_pLayout, level)) {
                const CRect r = WindowRectOf(*m_pLayout, pObject);
                panels.push_back({QRect(r.left, r.top, r.Width(), r.Height()), Colour(m_pLayout->GetColor(pObject))});
            }
        m_pLayout->Refresh();
        return panels;
    }
    CLayout* m_pLayout = nullptr;
    fs::path m_folder;
};

// The plain run: one page of the rectangles at the printer's resolution.
bool PlainPrint(const std::vector<Panel>& panels, const QRect& page, const fs::path& file)
{
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setResolution(kPrinterDpi);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.translate(page.topLeft());
    painter.setPen(Qt::black);
    for (const Panel& panel : panels) {
        painter.fillRect(panel.rect, panel.colour);
        painter.drawRect(panel.rect.adjusted(0, 0, -1, -1));
    }
    return painter.end();
}

double g_print = 0, g_plain = 0;

void PrintRun(benchmark::State& state, Views& s)
{
    // A first print, not timed, gives what the plain run draws; its page is kept to compare.
    const fs::path first = s.Print();
    if (first.empty() || testsupport::PdfPageCount(first) != 1) {
        state.SkipWithError("the layout did not print one page");
        return;
    }
    fs::copy_file(first, fs::temp_directory_path() / "bench_layout_print.pdf", fs::copy_options::overwrite_existing);
    QRect page;
    const std::vector<Panel> panels = s.PrintedPanels(page);
    if (panels.size() < size_t(shelflayout::kProducts)) {
        state.SkipWithError("the run's products are not all in the view");
        return;
    }
    const fs::path plainFile = s.m_folder / "plain" / "plain.pdf";

    TimeInTurns(
        state,
        [&] {
            if (s.Print().empty())
                state.SkipWithError("a print wrote no file");
        },
        [&] {
            if (!PlainPrint(panels, page, plainFile))
                state.SkipWithError("the plain PDF could not be written");
        });
    g_print = state.counters["scene ms"];
    g_plain = state.counters["plain ms"];
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<Views>(argc, argv, "5,000 products printed to one PDF page", PrintRun, "print ms",
                                     "the run of 5,000 products, GDI block", g_print, g_plain, 10);
}
