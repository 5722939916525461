// Drill Down in the layout view: from the layout of aisle S001-A1 into the run of 5,000 products
// of ShelfLayout.h, placed in the aisle as a live section (its planogram chosen in silent mode), timed from the
// command to the end of the first paint (the child plane read, the viewport built, the window
// drawn), with GDI, in the shell's application on the sample data set (a database of the test
// server that scripts/pg-test-server starts); Drill Up, not timed, between the turns. Against a
// plain run: a plain ODBC fetch of the run's rows and QPainter drawing the same rectangles into
// a window of the same size. The two are timed in turns; the medians and their ratio are
// printed, with the first drill (the planogram read for the first time) on its own.
#include "Median.h"
#include "PlainFetch.h"
#include "AisleRun.h"

#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using aislerun::Box;
using aislerun::kRun;
using aislerun::PlainWindow;
using aislerun::Views;

const std::vector<std::string> kStatements = {
    "SELECT * FROM tsydata.lv7loc WHERE lv7loc_id = 1",
    "SELECT * FROM tsydata.lv8loc WHERE lv7loc_id = 1",
    "SELECT * FROM tsydata.lv9loc WHERE lv7loc_id = 1",
    "SELECT * FROM tsydata.lv10loc l JOIN tsydata.lv10mast m USING (lv10mast_id) WHERE l.lv7loc_id = 1"};

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double g_first = 0, g_drill = 0, g_plain = 0;

void DrillDown(benchmark::State& state, Views& views, CLorvantiDb& db)
{
    using Clock = std::chrono::steady_clock;
    CLayout* pLayout = views.OpenAisle();
    if (!pLayout) {
        state.SkipWithError("the aisle did not open");
        return;
    }
    auto start = Clock::now();
    views.DrillIntoRun(*pLayout);
    g_first = Ms(start);
    if (pLayout->GetRootLevel() != HL_SECTION || Views::Products(*pLayout) != size_t(shelflayout::kProducts)) {
        std::fprintf(stderr, "drilled: root level %d, level %d, %zu products\n", int(pLayout->GetRootLevel()),
                     int(pLayout->GetCurrentLevel()), Views::Products(*pLayout));
        state.SkipWithError("the drill did not show the run's products");
        return;
    }
    testsupport::ClientPicture(*pLayout).save(QDir::temp().filePath("bench_drill_down.png"));
    CRect client;
    pLayout->GetClientRect(&client);
    PlainWindow plain;
    plain.resize(client.Width(), client.Height());
    plain.show();
    const std::vector<Box> boxes = Views::BoxesOf(*pLayout);
    Views::DrillUp(*pLayout);
    std::vector<double> drill, plainTimes;
    std::vector<char> rows;
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            const auto begin = Clock::now();
            views.DrillIntoRun(*pLayout);
            drill.push_back(Ms(begin));
            if (Views::Products(*pLayout) != size_t(shelflayout::kProducts))
                state.SkipWithError("the drill did not show the run's products");
            Views::DrillUp(*pLayout);
        };
        const auto plainTurn = [&] {
            plain.boxes.clear();
            plain.repaint();
            const auto begin = Clock::now();
            for (const std::string& statement : kStatements)
                PlainBoundFetch(&db, statement, rows);
            plain.boxes = boxes;
            plain.repaint();
            plainTimes.push_back(Ms(begin));
        };
        if (viewFirst) {
            viewTurn();
            plainTurn();
        } else {
            plainTurn();
            viewTurn();
        }
        viewFirst = !viewFirst;
    }
    g_drill = Median(drill);
    g_plain = Median(plainTimes);
    state.counters["first ms"] = g_first;
    state.counters["drill ms"] = g_drill;
    state.counters["plain ms"] = g_plain;
    state.counters["ratio"] = g_plain > 0 ? g_drill / g_plain : 0;
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Views::MakeDatabase();
    auto views = std::make_unique<Views>();
    views->Start();
    CLorvantiDb db;
    db.OpenEx(Views::ConnectString().c_str(), CDatabase::noOdbcDialog);
    benchmark::RegisterBenchmark("drill down into 5,000 products",
                                 [&views, &db](benchmark::State& state) { DrillDown(state, *views, db); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-40s %10s %10s %10s %7s\n", "", "first ms", "drill ms", "plain ms", "ratio");
    std::printf("%-40s %10.1f %10.1f %10.1f %7.2f\n", "5,000 products from the aisle, GDI", g_first, g_drill,
                g_plain, g_plain > 0 ? g_drill / g_plain : 0);
    db.Close();
    views->Stop();
    views.reset();
    Views::DropDatabase();
    return 0;
}
