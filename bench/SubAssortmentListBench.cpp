// The sub-assortment grid opened in list mode (product version before 5.2) on a sub-assortment
// of 5,000 SKUs with 12,000 placed rows on a planogram location (the SKUs selected through the
// grid's database document, the placed rows read, one grid row a placed row and one a SKU not
// placed, shown), against a plain ODBC fetch of the same SKU rows and placed rows, each column
// read as text and set into a grid kit grid sized once (`PlainGridFetch.h`), in turns, on a
// database the benchmark fills itself (on the test server that scripts/pg-test-server starts).
// Prints the ratio of the medians; the goal is at most 2.
#include "dbviews/AssortmentGridViews.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "LorvantiDb.h"
#include "Preference.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"
#include "QtApp.h"

#include "BenchApp.h"
#include "InTurns.h"
#include "OwnSessionBus.h"
#include "PlainGridFetch.h"
#include "PlanBenchApp.h"

#include "GXGridWnd.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

// Named, not anonymous: the benchmarks build together in batches.
namespace sublistbench {

const int kSkus = 5000;
const int kPlacements = 12000;
const long kSubAssortment = 990;

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    CMainFrame* pMain = nullptr;
    std::unique_ptr<CGXGridWnd> plainGrid;
    long planogram = 0;
    std::string skuSql, placedSql;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

bool Fill()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    testsupport::RunSqlScript(s.database->Server(), s.database->Name(), OXEL_SAMPLE_SQL,
                              {{"images_path", "/nonexistent"}});
    s.planogram = std::stol(s.database->QueryValue(
        "SELECT lv7loc_id FROM tsydata.lv10loc WHERE placed = 1 GROUP BY lv7loc_id ORDER BY count(*) DESC, 1 LIMIT 1"));
    const std::string pog = std::to_string(s.planogram), sub = std::to_string(kSubAssortment);
    const std::string skus = std::to_string(kSkus);
    // 5,000 products with their merchandise rows, the sub-assortment's SKUs of them (each its
    // own product group), and 12,000 placed rows on the location: the first 2,000 products
    // placed three times, the others twice.
    s.database->Execute(
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, order_code, width, height, depth, price, record_type)"
        " SELECT 7000000 + i, 'Listed ' || i, lpad((7000000 + i)::text, 12, '0'), 'LS-' || i, 0.05 + (i % 40) * 0.01,"
        " 0.1 + (i % 30) * 0.01, 0.04 + (i % 20) * 0.01, 0.5 + (i % 100) * 0.25, 'L' FROM generate_series(1, " + skus +
        ") AS i;"
        "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, merch_lkup) SELECT 7000000 + i, 7000000 + i, 1"
        " FROM generate_series(1, " + skus + ") AS i;"
        "INSERT INTO tsydata.lv10spx_mast (spx_mast_id, name, assortment_id) VALUES (" + sub + ", 'Bench Stores', 1);"
        "INSERT INTO tsydata.lv10spx_sku (lv10spx_sku_id, assortment_id, lv10mast_id, lv10merch_id, product_group)"
        " SELECT 7000000 + i, 1, 7000000 + i, 7000000 + i, 0 FROM generate_series(1, " + skus + ") AS i;"
        "INSERT INTO tsydata.lv10spx_subsku (lv10spx_subsku_id, lv10mast_id, lv10spx_sku_id, spx_mast_id, included,"
        " product_group) SELECT 7000000 + i, 7000000 + i, 7000000 + i, " + sub + ", 1, 7000000 + i"
        " FROM generate_series(1, " + skus + ") AS i;"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv10merch_id, placed, subassortment_id, x_coord)"
        " SELECT 80000000 + i, 7000000 + 1 + (i - 1) % " + skus + ", " + pog + ", 7000000 + 1 + (i - 1) % " + skus +
        ", 1, " + sub + ", i * 0.01 FROM generate_series(1, " + std::to_string(kPlacements) + ") AS i;");
    s.skuSql = "SELECT u.*, k.*, m.* FROM tsydata.lv10spx_subsku u JOIN tsydata.lv10spx_sku k ON k.lv10spx_sku_id ="
               " u.lv10spx_sku_id JOIN tsydata.lv10mast m ON m.lv10mast_id = u.lv10mast_id WHERE u.spx_mast_id = " +
               sub + " AND u.included = 1 AND k.product_group = 0";
    s.placedSql = "SELECT * FROM tsydata.lv10loc WHERE subassortment_id = " + sub + " AND lv7loc_id = " + pog +
                  " AND placed = 1 ORDER BY lv10loc_id";
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 2 2 dsn u p", "oxel_bench_subassortment_list", s.map);
    if (!s.app || !CPreference::Initialize())
        return false;
    CPreference::WriteSetting("product version", "5.19");
    CPreference::WriteSetting("OPTIONS_MAXROWS", "20000");
    s.pMain = new CMainFrame;
    if (!s.pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800)))
        return false;
    s.app->m_pMainWnd = s.pMain;
    s.pMain->ShowWindow(SW_SHOW);
    s.plainGrid = std::make_unique<CGXGridWnd>();
    s.plainGrid->Create(WS_VISIBLE, CRect(0, 0, 800, 400), s.pMain, 7000);
    return true;
}

// Opens the grid, checks its rows and closes it again; false when it did not list every row.
bool OpenGrid()
{
    Setting& s = TheSetting();
    SubAssortDef def;
    def.SubAssortmentID = kSubAssortment;
    def.PlanogramLocationID = s.planogram;
    def.ProductType = 'R';
    CSubAssortmentGridView::SetSubAssortmentId(def);
    if (!s.app->OnDbDocOpen(nullptr, DBDOC_SUB_ASSORTMENT, HL_PRODUCT, 0, nullptr))
        return false;
    CMDIChildWnd* pChild = s.pMain->MDIGetActive();
    auto* pGrid = dynamic_cast<CSubAssortmentGridView*>(pChild ? pChild->GetActiveView() : nullptr);
    const bool listed = pGrid && !pGrid->m_bPlanMode && pGrid->GetCount() == kPlacements &&
                        pGrid->GetRowCount() >= static_cast<ROWCOL>(kPlacements);
    if (!listed)
        std::fprintf(stderr, "the grid lists %ld rows of %d\n", pGrid ? pGrid->GetCount() : -1L, kPlacements);
    if (pChild)
        pChild->DestroyWindow();
    testsupport::ProcessPendingEvents();
    return listed;
}

bool PlainFetch()
{
    Setting& s = TheSetting();
    CLorvantiDb* pDb = s.app->GetLorvantiDb();
    const ROWCOL skus = PlainTextFetchIntoGrid(pDb, s.skuSql, *s.plainGrid);
    const ROWCOL placed = PlainTextFetchIntoGrid(pDb, s.placedSql, *s.plainGrid);
    return skus == static_cast<ROWCOL>(kSkus) && placed == static_cast<ROWCOL>(kPlacements);
}

struct Figures {
    double grid = 0, plain = 0, ratio = 0, cpuRatio = 0;
};

Figures& TheFigures()
{
    static Figures figures;
    return figures;
}

void GridBesidePlainFetch(benchmark::State& state)
{
    bool failed = false;
    TimeInTurns(
        state, [&] { failed = !OpenGrid() || failed; }, [&] { failed = !PlainFetch() || failed; });
    if (failed)
        state.SkipWithError("the grid or the plain fetch did not read every row");
    Figures& f = TheFigures();
    f.grid = state.counters["scene ms"];
    f.plain = state.counters["plain ms"];
    f.ratio = state.counters["ratio"];
    f.cpuRatio = state.counters["cpu ratio"];
}

BENCHMARK(GridBesidePlainFetch)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace sublistbench

using namespace sublistbench;

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!Fill()) {
        std::fprintf(stderr, "the benchmark's database or application could not be set up\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = TheFigures();
    if (f.grid > 0 && f.plain > 0)
        std::printf("sub-assortment grid in list mode %.1f ms, plain fetch of its SKU and placed rows into a grid %.1f ms"
                    " for %d SKUs and %d placed rows (medians): ratio %.2f, processor time ratio %.2f (goal at most 2)\n",
                    f.grid, f.plain, kSkus, kPlacements, f.ratio, f.cpuRatio);
    Setting& s = TheSetting();
    s.plainGrid.reset();
    if (s.pMain)
        s.pMain->DestroyWindow();
    s.app.reset();
    s.database.reset();
    return 0;
}
