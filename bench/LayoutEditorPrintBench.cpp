// A planogram of 10,000 product positions (50 shelves of 200, ShelfLayout.h's rows) in the
// layout editor at the product level, printed as a planner prints it: File, Print, the PDF
// printer chosen (the editor's header/footer set, its columns widened to what the printer's
// font needs, page after page). Against a plain run: QPainter on a QPdfWriter of the same
// resolution writing the same texts in the same columns onto as many pages. The two are timed
// in turns, in the shell's application on the sample data set (a database of the test server
// that scripts/pg-test-server starts); the medians, their ratio, the page counts and the
// process's peak memory before and after the printouts are printed. The goal is a ratio of at
// most 2 with equal page counts.
#include "Median.h"
#include "LayoutEditorRun.h"



#include "DialogHooks.h"
#include "PdfTools.h"
#include "TestEnvironment.h"

#include "afxres.h"
#include "print/Printers.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Named, not anonymous: the benchmarks build together in batches.
namespace editorprintbench {

namespace fs = std::filesystem;

using layouteditorrun::Editors;
using layouteditorrun::kProductsRun;

const int kPrinterDpi = 600;

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Setting {
    std::unique_ptr<Editors> editors;
    CLEGridView* pGrid = nullptr;
    fs::path folder;
    double print = 0, plain = 0;
    int pages = 0, plainPages = 0;
    long peakBefore = 0, peakAfter = 0;
    // What the plain run writes: the grid's texts, its column widths and rows a page.
    std::vector<std::vector<std::string>> texts;
    std::vector<int> widths;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// File, Print to the PDF printer; the file written, or an empty path.
fs::path PrintEditor(Setting& s, int turn)
{
    const fs::path folder = s.folder / ("editor" + std::to_string(turn));
    fs::create_directories(folder);
    afx::print::SetPdfOutputFolder(folder.string());
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, testsupport::ChoosePdfPrinter);
        s.pGrid->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            return entry.path();
    return {};
}

// The same texts in the same columns on a QPdfWriter, the header row on every page; the
// number of pages written.
int PrintPlain(const Setting& s, const fs::path& file, int pages)
{
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setResolution(kPrinterDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    const double scale = kPrinterDpi / 96.0;
    painter.scale(scale, scale);
    QFont font("Sans Serif");
    font.setPixelSize(12);  // the grid's 9 points at 96 to the inch
    painter.setFont(font);
    const int rowHeight = 18;
    const size_t records = s.texts.size() - 1;
    const size_t perPage = (records + static_cast<size_t>(pages) - 1) / static_cast<size_t>(pages);
    int written = 0;
    for (size_t first = 1; first <= records; first += perPage) {
        if (written > 0)
            writer.newPage();
        ++written;
        int y = 72;
        int x = 48;
        for (size_t c = 0; c < s.widths.size(); ++c) {
            const QRect cell(x, y, s.widths[c], rowHeight);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(2, 1, -2, -1), Qt::AlignCenter, QString::fromStdString(s.texts[0][c]));
            x += s.widths[c];
        }
        y += rowHeight;
        for (size_t r = first; r < first + perPage && r <= records; ++r) {
            int x = 48;
            for (size_t c = 0; c < s.widths.size(); ++c) {
                const QRect cell(x, y, s.widths[c], rowHeight);
                painter.drawRect(cell);
                painter.drawText(cell.adjusted(2, 1, -2, -1), Qt::AlignVCenter | Qt::AlignLeft,
                                 QString::fromStdString(s.texts[r][c]));
                x += s.widths[c];
            }
            y += rowHeight;
        }
        painter.drawText(QRect(48, y + 24, 600, rowHeight), Qt::AlignRight,
                         QString("Page %1 of %2").arg(written).arg(pages));
    }
    painter.end();
    return written;
}

void PrintBesidePlain(benchmark::State& state)
{
    Setting& s = TheSetting();
    using Clock = std::chrono::steady_clock;
    s.peakBefore = PeakKilobytes();
    const fs::path first = PrintEditor(s, 0);
    s.pages = first.empty() ? 0 : testsupport::PdfPageCount(first);
    if (s.pages <= 0) {
        state.SkipWithError("the editor printed nothing");
        return;
    }
    std::vector<double> print, plain;
    bool editorFirst = true;
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        const auto editorTurn = [&] {
            const auto start = Clock::now();
            const fs::path file = PrintEditor(s, turn);
            print.push_back(Ms(start));
            if (file.empty())
                state.SkipWithError("the editor printed nothing");
        };
        const auto plainTurn = [&] {
            const fs::path file = s.folder / ("plain" + std::to_string(turn) + ".pdf");
            const auto start = Clock::now();
            s.plainPages = PrintPlain(s, file, s.pages);
            plain.push_back(Ms(start));
        };
        if (editorFirst) {
            editorTurn();
            plainTurn();
        } else {
            plainTurn();
            editorTurn();
        }
        editorFirst = !editorFirst;
    }
    s.peakAfter = PeakKilobytes();
    s.print = Median(print);
    s.plain = Median(plain);
    state.counters["editor ms"] = s.print;
    state.counters["plain ms"] = s.plain;
    state.counters["ratio"] = s.plain > 0 ? s.print / s.plain : 0;
}

}  // namespace editorprintbench

using namespace editorprintbench;

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Setting& s = TheSetting();
    s.folder = fs::temp_directory_path() / ("bench_layout_editor_print_" + std::to_string(::getpid()));
    fs::create_directories(s.folder);
    Editors::MakeDatabase();
    s.editors = std::make_unique<Editors>();
    s.editors->Start("oxel_layouteditorprintbench");
    s.pGrid = s.editors->OpenAtProducts();
    if (!s.pGrid || static_cast<long>(s.pGrid->GetRowCount()) != kProductsRun) {
        std::fprintf(stderr, "the editor does not show the %ld products\n", kProductsRun);
        return 1;
    }
    const ROWCOL rows = s.pGrid->GetRowCount(), cols = s.pGrid->GetColCount();
    for (ROWCOL r = 0; r <= rows; ++r) {
        std::vector<std::string> line;
        for (ROWCOL c = 0; c <= cols; ++c)
            line.emplace_back(static_cast<LPCTSTR>(s.pGrid->GetValueRowCol(r, c)));
        s.texts.push_back(std::move(line));
    }
    for (ROWCOL c = 0; c <= cols; ++c)
        s.widths.push_back(s.pGrid->GetColWidth(c));
    benchmark::RegisterBenchmark("10,000 positions of the layout editor printed", PrintBesidePlain)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-46s %10s %10s %7s %7s %7s\n", "", "editor ms", "plain ms", "ratio", "pages", "plain");
    std::printf("%-46s %10.1f %10.1f %7.2f %7d %7d\n", "10,000 positions of the layout editor printed", s.print,
                s.plain, s.plain > 0 ? s.print / s.plain : 0.0, s.pages, s.plainPages);
    std::printf("peak memory: %ld kB before the printouts, %ld kB after\n", s.peakBefore, s.peakAfter);
    s.pGrid->GetParentFrame()->DestroyWindow();
    s.editors->Stop();
    s.editors.reset();
    Editors::DropDatabase();
    fs::remove_all(s.folder);
    return 0;
}
