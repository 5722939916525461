// The Database Catalog loading 20,000 products (the level's records selected again through its
// database document, then the grid filled with its cell controls, read-only cells, titles with
// their units, record numbers and the totals line), against a plain ODBC fetch of the same
// statement (the one the catalogue ran, from the SQL trace), each column of each row read as
// text and the catalogue's eight shown fields set into their cells of a grid-kit grid sized
// once for the rows, side by side on a
// database the benchmark fills itself (on the test server that scripts/pg-test-server starts).
// Prints the ratio of the two at the end; the goal is at most 1.5.
#include "dbviews/DbCatGridView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "AppLogon.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"
#include "helpers/PogListLayouts.h"

#include "BenchApp.h"
#include "PlanBenchApp.h"
#include "PlainGridFetch.h"
#include "OwnSessionBus.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kProducts = 20000;
const int kProductMasters = 19;  // the schema map's table number of lv10mast

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    CMainFrame* pMain = nullptr;
    CDbCatGridView* pView = nullptr;
    std::string statement;
    std::vector<SQLUSMALLINT> shownColumns;  // the shown fields' places in the statement's columns
    std::unique_ptr<CGXGridWnd> plainGrid;
    double catalogueSeconds = 0, plainSeconds = 0, selectSeconds = 0;
    long catalogueRuns = 0, plainRuns = 0;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// The records and the totals line.
bool Listed(CDbCatGridView& view) { return view.GetRowCount() == static_cast<ROWCOL>(kProducts + 1); }

bool Open()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    // 20,000 products with their codes, sizes, prices and colours; the catalogue's layout of
    // the level: code, name, three lengths summed on the totals line, price and colour.
    s.database->Execute(
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, order_code, width, height, depth, price, loc_color,"
        " record_type) SELECT i, 'Product ' || i, lpad(i::text, 12, '0'), 'OC-' || i, 0.05 + (i % 40) * 0.01,"
        " 0.10 + (i % 30) * 0.01, 0.04 + (i % 20) * 0.01, 0.5 + (i % 100) * 0.25, (i * 2654435761) % 16777216,"
        " 'L' FROM generate_series(1, " +
        std::to_string(kProducts) + ") AS i;" +
        shelltest::PogListLayoutSql(971, "Catalogue", 8,
                                    {{"upc", "UPC", kProductMasters},
                                     {"order_code", "Order Code", kProductMasters},
                                     {"name", "Product", kProductMasters},
                                     {"width", "Width", kProductMasters, 1, 0, 1},
                                     {"height", "Height", kProductMasters, 1, 0, 1},
                                     {"depth", "Depth", kProductMasters, 1, 0, 1},
                                     {"price", "Price", kProductMasters},
                                     {"loc_color", "Colour", kProductMasters}},
                                    10));
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 2 2 dsn u p", "oxel_bench_catalogue", s.map);
    if (!s.app)
        return false;
    CPreference::WriteSetting("OPTIONS_MAXROWS", kProducts);
    s.pMain = new CMainFrame;
    if (!s.pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800))) {
        std::fprintf(stderr, "no main frame\n");
        return false;
    }
    s.app->m_pMainWnd = s.pMain;
    s.pMain->ShowWindow(SW_SHOW);
    // Opened once with the SQL trace on: the statement the baseline runs.
    if (chdir(testsupport::ProcessDir().c_str()) != 0) {
        std::fprintf(stderr, "no folder for the trace\n");
        return false;
    }
    std::ofstream(CLorvantiDb::GetSQLFilePath().GetString()).flush();
    CAppOptions::SetSaveSQL(TRUE);
    s.app->m_bSilentMode = 1;
    s.app->OnDbDocOpen(nullptr, static_cast<DBDOC_VIEW_TYPE>(0), HL_PRODUCT, 0, nullptr);
    s.app->m_bSilentMode = 0;
    CAppOptions::SetSaveSQL(FALSE);
    CFrameWnd* pFrame = s.pMain->GetActiveFrame();
    s.pView = dynamic_cast<CDbCatGridView*>(pFrame ? pFrame->GetActiveView() : nullptr);
    std::ifstream traced(CLorvantiDb::GetSQLFilePath().GetString());
    s.statement = LastTracedSelect(std::string(std::istreambuf_iterator<char>(traced), {}), "LV10MAST");
    if (std::getenv("OXEL_BENCH_SHOW_SQL"))
        std::fprintf(stderr, "%s\n", s.statement.c_str());
    s.shownColumns =
        SelectedColumns(s.statement, "LV10MAST", {"upc", "order_code", "name", "width", "height", "depth", "price", "loc_color"});
    if (s.shownColumns.size() != 8) {
        std::fprintf(stderr, "the statement does not select the eight shown fields: \"%s\"\n", s.statement.c_str());
        return false;
    }
    if (!s.pView || s.statement.empty() || !Listed(*s.pView)) {
        std::fprintf(stderr, "the catalogue holds %lu rows; the statement read was \"%s\"\n",
                     s.pView ? static_cast<unsigned long>(s.pView->GetRowCount()) : 0ul, s.statement.c_str());
        return false;
    }
    s.plainGrid = std::make_unique<CGXGridWnd>();
    s.plainGrid->Create(WS_VISIBLE, CRect(0, 0, 800, 400), s.pMain, 7000);
    s.plainGrid->Initialize();
    return true;
}

void LoadCatalogue(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s.pView->SetCurrentLevel();
        const auto selected = std::chrono::steady_clock::now();
        s.pView->LoadData();
        s.pView->Redraw();
        const auto end = std::chrono::steady_clock::now();
        s.catalogueSeconds += std::chrono::duration<double>(end - start).count();
        s.selectSeconds += std::chrono::duration<double>(selected - start).count();
        ++s.catalogueRuns;
        if (!Listed(*s.pView))
            state.SkipWithError("the catalogue holds the wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

// The same statement fetched plainly, every column read as text, the shown ones set into a grid.
void PlainFetchIntoGrid(benchmark::State& state)
{
    Setting& s = TheSetting();
    CLorvantiDb* pDb = s.app->GetLorvantiDb();
    CGXGridWnd& grid = *s.plainGrid;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ROWCOL rows = PlainTextFetchIntoGrid(pDb, s.statement, grid, s.shownColumns);
        s.plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.plainRuns;
        if (rows != static_cast<ROWCOL>(kProducts))
            state.SkipWithError("the plain fetch read the wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

BENCHMARK(LoadCatalogue)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainFetchIntoGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!Open()) {
        std::fprintf(stderr, "the catalogue could not be opened on the benchmark's database\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    if (s.catalogueRuns && s.plainRuns) {
        const double catalogue = s.catalogueSeconds / static_cast<double>(s.catalogueRuns);
        const double plain = s.plainSeconds / static_cast<double>(s.plainRuns);
        std::printf("catalogue %.1f ms, plain fetch into a grid %.1f ms per %d products: ratio %.2f (goal at most"
                    " 1.5)\n",
                    catalogue * 1000, plain * 1000, kProducts, catalogue / plain);
        std::printf("of the catalogue's time, the selection %.1f ms and the grid's fill %.1f ms\n",
                    s.selectSeconds / static_cast<double>(s.catalogueRuns) * 1000,
                    (s.catalogueSeconds - s.selectSeconds) / static_cast<double>(s.catalogueRuns) * 1000);
    }
    s.plainGrid.reset();
    if (s.pMain)
        s.pMain->DestroyWindow();
    s.app.reset();
    s.database.reset();
    return 0;
}
