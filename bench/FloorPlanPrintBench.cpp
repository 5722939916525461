// 100 store floor plans printed through the distribution run's CAD link (CCadLink::PrintDrawing:
// the CAD program stand-in reads each drawing, the link frames it with the distribution's four
// header and footer texts and the program plots it into a PDF file), against plain dxflib
// reading the same drawings and QPainter drawing the same lines and texts into QPdfWriter, in
// the same run, on an application of a schema database on the test server that
// scripts/pg-test-server starts. Prints the ratio at the end.
#include "cad/CadLink.h"
#include "run/BatchData.h"
#include "shell/PublishServicesImpl.h"
#include "shell/RivletApp.h"

#include "CadDrawing.h"
#include "PublishServices.h"

#include "SchemaMapping.h"

#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "BenchApp.h"
#include "OwnSessionBus.h"
#include "RatioReporter.h"

#include "afxdisp.h"
#include "print/Printers.h"

#include <benchmark/benchmark.h>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes 100 generated drawings and opens one application before the timing, then turns the same
// drawings into PDF files in two timed ways, each with a subfolder of its own. A single static
// setting carries the drawings' paths, the batch entry and the open application from the setup to
// both. Each timed pass empties its folder, makes the files and checks them inside the timed loop,
// so this extra work weighs on both sides. main has to run the setup before the benchmarks, and
// afterwards undoes the registration and releases the application, the database and the folder.
const int kPlans = 100;

struct FloorPlanSetting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CRivletApp> app;
    CSchemaMapping map;
    fs::path folder;
    std::vector<std::string> drawings;
    CBatchData entry;
};

// Built on the first call and destroyed only after main has returned, which is why main releases
// the application and the database itself.
FloorPlanSetting& TheSetting()
{
    static FloorPlanSetting setting;
    return setting;
}

// A store of 40 by 30 with two departments and twelve aisles, each labelled.
cadfile::Drawing StorePlan(int store)
{
    cadfile::Drawing drawing;
    // Adds the four sides of a rectangle as separate lines. With the outline, the dividing line
    // and twelve aisles a plan has 4 + 1 + 48 = 53 lines, and 14 texts.
    auto box = [&drawing](double x0, double y0, double x1, double y1) {
        drawing.lines.push_back({{x0, y0}, {x1, y0}});
        drawing.lines.push_back({{x1, y0}, {x1, y1}});
        drawing.lines.push_back({{x1, y1}, {x0, y1}});
        drawing.lines.push_back({{x0, y1}, {x0, y0}});
    };
    box(0, 0, 40, 30);
    drawing.lines.push_back({{0, 15}, {40, 15}});
    drawing.AddText("Store " + std::to_string(store) + " Grocery", {1, 1}, 0.8);
    drawing.AddText("Household", {1, 16}, 0.8);
    for (int a = 0; a < 12; ++a) {
        // Six aisles stand in each department: a = 7 gives x = 3 + 1 * 6 = 9 and y = 19, the
        // second aisle of the upper row. The last column ends at 33 + 2.44 = 35.44 and the upper
        // labels start at 27.3, so the 40 by 30 outline alone sets the drawing's extents.
        const double x = 3.0 + (a % 6) * 6.0;
        const double y = a < 6 ? 4.0 : 19.0;
        box(x, y, x + 2.44, y + 8);
        drawing.AddText("Aisle " + std::to_string(a + 1), {x, y + 8.3}, 0.4);
    }
    return drawing;
}

bool OpenFloorPlanBench()
{
    FloorPlanSetting& s = TheSetting();
    // The process id keeps runs at the same time apart; what an earlier process with the same id
    // left is removed first.
    s.folder = fs::temp_directory_path() / ("oxel-floorplanbench-" + std::to_string(::getpid()));
    fs::remove_all(s.folder);
    fs::create_directories(s.folder / "plots");
    fs::create_directories(s.folder / "plain");
    testsupport::QtApp();
    AfxOleInit();
    // QProcess::execute gives a negative number when the program cannot start or crashes, so the
    // test against 0 catches these cases as well as a failing exit code.
    if (QProcess::execute(QStringLiteral(OXEL_CADAPP), {QStringLiteral("-RegServer")}) != 0) {
        std::fprintf(stderr, "the CAD program does not register\n");
        return false;
    }
    for (int i = 0; i < kPlans; ++i) {
        const std::string path = (s.folder / ("store" + std::to_string(i + 1) + ".dwg")).string();
        if (!cadfile::WriteDrawing(path, StorePlan(i + 1))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        s.drawings.push_back(path);
    }
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    s.app = OpenBenchApp<CRivletApp>(*s.database, "ADMIN pw 1 1 dsn u p", "oxel_bench_floorplans", s.map);
    if (!s.app)
        return false;
    InstallPublishServices();
    // The header and footer texts of both sides come from this one entry; it lives in the static
    // setting, so the pointer given to the link stays valid.
    s.entry.Set(4, 1, 0, 0, 1, kFloorPlanBookmarkId, 0, 0, 0, 3, "S001", "Ashby Store", "2027-03-08",
                "Store Floor Plan", -1, 1);
    // Set once for all passes: the timed function removes this folder and makes it again under the
    // same path.
    afx::print::SetPdfOutputFolder((s.folder / "plots").string());
    return true;
}

// Expects store1.pdf to store100.pdf, so a plot must carry the base name of its drawing. An empty
// file counts as missing.
bool AllWritten(const fs::path& folder)
{
    for (int i = 0; i < kPlans; ++i) {
        const fs::path file = folder / ("store" + std::to_string(i + 1) + ".pdf");
        std::error_code error;
        if (!fs::exists(file, error) || fs::file_size(file, error) == 0)
            return false;
    }
    return true;
}

void PrintThroughCadLink(benchmark::State& state)
{
    FloorPlanSetting& s = TheSetting();
    for (auto _ : state) {
        // Without this, plots of the pass before could hide one that is missing now.
        fs::remove_all(s.folder / "plots");
        fs::create_directories(s.folder / "plots");
        // One link for the run's floor plans, as a distribution run holds it.
        CCadLink link;
        // Connecting and closing belong to the measured time, spread over the 100 drawings of a
        // pass.
        link.SetBatchData(&s.entry);
        link.Connect();
        if (!link.IsConnected()) {
            state.SkipWithError("the CAD program cannot be reached");
            return;
        }
        for (const std::string& drawing : s.drawings)
            if (link.PrintDrawing(drawing.c_str(), afx::print::PdfPrinterName) != 1 || !link.GetPlotted()) {
                state.SkipWithError("a drawing did not plot");
                return;
            }
        link.Close();
        if (!AllWritten(s.folder / "plots")) {
            state.SkipWithError("a plot is missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlans);
}

// What a plain program reads of a drawing.
class PlainReader : public DL_CreationAdapter {
public:
    struct Text {
        std::string text;
        double x, y, height;
    };
    void addLine(const DL_LineData& l) override { lines.push_back({QPointF(l.x1, l.y1), QPointF(l.x2, l.y2)}); }
    void addText(const DL_TextData& t) override { texts.push_back({t.text, t.ipx, t.ipy, t.height}); }
    std::vector<QLineF> lines;
    std::vector<Text> texts;
};

// The same page as the link's: the drawing's extents and the four texts fitted to the letter
// page's printable area at 600 dots per inch, centred, the texts in the CAD program's face.
void PlainPlot(const std::string& drawing, const fs::path& file, const CString texts[4])
{
    PlainReader read;
    DL_Dxf dxf;
    dxf.in(drawing, &read);
    // Starts inverted so that the first point replaces all four limits; the drawing must therefore
    // hold at least one line. Texts do not count towards the extents.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const QLineF& line : read.lines)
        for (const QPointF& p : {line.p1(), line.p2()}) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    // The text height follows the smaller ratio of the extents to 11 by 8.5, but is at least 0.15.
    // For a 40 by 30 plan: min(3.64, 3.53) * 0.15 = 0.53 drawing units.
    const double height = std::max(1.0, std::min((maxX - minX) / 11, (maxY - minY) / 8.5)) * 0.15;
    read.texts.push_back({texts[0].GetString(), minX, maxY + height, height});
    read.texts.push_back({texts[2].GetString(), minX, minY - 2 * height, height});
    // Texts are placed by their left end, so the two on the right are moved left by their own
    // width to end at the drawing's right edge.
    const double rightWidth = cadfile::TextWidth(texts[3].GetString(), height);
    read.texts.push_back({texts[3].GetString(), maxX - rightWidth, minY - 2 * height, height});
    const double storeWidth = cadfile::TextWidth(texts[1].GetString(), height);
    read.texts.push_back({texts[1].GetString(), maxX - storeWidth, maxY + height, height});
    // Widened only now, since the four texts above are placed from the drawing's own edges. A 30
    // high plan becomes about 32.1 high, with room for a line of text above and below.
    minY -= 2 * height;
    maxY += 2 * height;

    QPdfWriter writer(QString::fromStdString(file.string()));
    // Resolution and page size are set before the painter starts, as the viewport read below
    // depends on them.
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    const QRect page = painter.viewport();
    // The smaller of the two scales keeps the whole drawing on the page without distorting it; the
    // room left over is halved by left and top.
    const double scale = std::min(page.width() / (maxX - minX), page.height() / (maxY - minY));
    const double left = (page.width() - (maxX - minX) * scale) / 2;
    const double top = (page.height() - (maxY - minY) * scale) / 2;
    // Drawing y grows upwards and page y downwards, hence maxY - y: the upper edge lands at top.
    auto map = [&](double x, double y) { return QPointF(left + (x - minX) * scale, top + (maxY - y) * scale); };
    // Six dots at 600 per inch make a line of 0.01 inch.
    painter.setPen(QPen(Qt::black, 6));
    for (const QLineF& line : read.lines)
        painter.drawLine(map(line.x1(), line.y1()), map(line.x2(), line.y2()));
    for (const PlainReader::Text& text : read.texts) {
        if (text.text.empty())
            continue;
        QFont font(QString::fromLatin1(cadfile::TextFace));
        // Rounds to whole dots and keeps at least one, because QFont does not accept a pixel size
        // of 0.
        font.setPixelSize(std::max(1, static_cast<int>(text.height * scale + 0.5)));
        painter.setFont(font);
        painter.drawText(map(text.x, text.y), QString::fromStdString(text.text));
    }
}

void PlainPdfWriter(benchmark::State& state)
{
    FloorPlanSetting& s = TheSetting();
    for (auto _ : state) {
        fs::remove_all(s.folder / "plain");
        fs::create_directories(s.folder / "plain");
        for (std::size_t i = 0; i < s.drawings.size(); ++i) {
            // Asked for again for each drawing, inside the timing. Without the services the four
            // texts stay empty and PlainPlot leaves them out.
            CString texts[4];
            if (CPublishServices* services = GetPublishServices())
                services->GetHeaderAndFooter(&s.entry, texts[0], texts[1], texts[2], texts[3]);
            PlainPlot(s.drawings[i], s.folder / "plain" / ("store" + std::to_string(i + 1) + ".pdf"), texts);
        }
        if (!AllWritten(s.folder / "plain")) {
            state.SkipWithError("a page is missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlans);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!OpenFloorPlanBench())
        return 1;
    // Both report in the same unit, so the quotient below has none: 3000 ms against 1500 ms prints
    // 2.00.
    benchmark::RegisterBenchmark("PrintThroughCadLink", PrintThroughCadLink)->Unit(benchmark::kMillisecond)->MinTime(2);
    benchmark::RegisterBenchmark("PlainPdfWriter", PlainPdfWriter)->Unit(benchmark::kMillisecond)->MinTime(2);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double link = reporter.TimeOf("PrintThroughCadLink");
    const double plain = reporter.TimeOf("PlainPdfWriter");
    if (plain > 0)
        std::printf("floor plans through the CAD link / plain QPdfWriter: %.2f\n", link / plain);
    QProcess::execute(QStringLiteral(OXEL_CADAPP), {QStringLiteral("-UnregServer")});
    // The application goes before the database it was opened on.
    TheSetting().app.reset();
    TheSetting().database.reset();
    std::error_code error;
    // With an error code the removal does not throw, so a file that cannot be deleted does not
    // change the exit code.
    fs::remove_all(TheSetting().folder, error);
    return 0;
}
