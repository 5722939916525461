// A planogram of 10,000 product positions (50 shelves of 200, ShelfLayout.h's rows) opened in
// the layout editor as a planner opens it from the section, and switched to the product
// level: the frame, the initial update, the planes read from the database and every product's
// record loaded into the grid. Against a plain run: the plain ODBC fetch of the same rows with
// their master rows. The two are timed in turns, in the shell's application on the sample
// data set (a database of the test server that scripts/pg-test-server starts); the medians and
// their ratio are printed.
#include "Median.h"
#include "PlainFetch.h"
#include "LayoutEditorRun.h"


#include "Plane.h"

#include "DialogHooks.h"
#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Named, not anonymous: the benchmarks build together in batches.
namespace editoropenbench {

using layouteditorrun::Editors;
using layouteditorrun::kProductsRun;

std::vector<std::string> Statements()
{
    return {"SELECT * FROM tsydata.lv7loc WHERE lv7loc_id = 1",
            "SELECT * FROM tsydata.lv8loc l JOIN tsydata.lv8mast m USING (lv8mast_id) WHERE l.lv7loc_id = 1",
            "SELECT * FROM tsydata.lv9loc l JOIN tsydata.lv9mast m USING (lv9mast_id) WHERE l.lv7loc_id = 1",
            "SELECT * FROM tsydata.lv10loc l JOIN tsydata.lv10mast m USING (lv10mast_id) WHERE l.lv7loc_id = 1"};
}

struct Setting {
    std::unique_ptr<Editors> editors;
    std::unique_ptr<CLorvantiDb> db;  // the plain run's own connection
    double open = 0, plain = 0;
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

void OpenAtProductLevel(benchmark::State& state)
{
    Setting& s = TheSetting();
    using Clock = std::chrono::steady_clock;
    {
        CLEGridView* pGrid = s.editors->OpenAtProducts();
        const long rows = pGrid ? static_cast<long>(pGrid->GetRowCount()) : 0;
        s.editors->Close(pGrid);
        if (rows != kProductsRun) {
            state.SkipWithError(("the editor shows " + std::to_string(rows) + " products").c_str());
            return;
        }
    }
    std::vector<double> open, plain;
    std::vector<char> records;
    bool editorFirst = true;
    for (auto _ : state) {
        const auto editorTurn = [&] {
            const auto start = Clock::now();
            CLEGridView* pGrid = s.editors->OpenAtProducts();
            open.push_back(Ms(start));
            if (!pGrid || static_cast<long>(pGrid->GetRowCount()) != kProductsRun)
                state.SkipWithError("the editor did not show the products");
            s.editors->Close(pGrid);
        };
        const auto plainTurn = [&] {
            const auto start = Clock::now();
            for (const std::string& statement : Statements())
                PlainBoundFetch(s.db.get(), statement, records);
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
    s.open = Median(open);
    s.plain = Median(plain);
    state.counters["editor ms"] = s.open;
    state.counters["plain ms"] = s.plain;
    state.counters["ratio"] = s.plain > 0 ? s.open / s.plain : 0;
}

}  // namespace editoropenbench

using namespace editoropenbench;

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Setting& s = TheSetting();
    Editors::MakeDatabase();
    s.editors = std::make_unique<Editors>();
    s.editors->Start("oxel_layouteditorbench");
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(Editors::ConnectString().c_str(), CDatabase::noOdbcDialog);
    benchmark::RegisterBenchmark("10,000 products in the layout editor", OpenAtProductLevel)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-40s %10s %10s %7s\n", "", "editor ms", "plain ms", "ratio");
    std::printf("%-40s %10.1f %10.1f %7.2f\n", "10,000 products in the layout editor", s.open, s.plain,
                s.plain > 0 ? s.open / s.plain : 0.0);
    s.editors->Stop();
    s.editors.reset();
    s.db.reset();
    Editors::DropDatabase();
    return 0;
}
