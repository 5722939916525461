// The sub-assortment grid opened in plan mode on a plan of 5,000 products at the SKU level for
// a planogram location of the sample (its plan rows, master products and placed rows read, one
// grid row built a product and placement, filtered, sorted and shown), against a plain ODBC
// fetch of the same plan rows, master products and placed rows, each column read as text, in
// turns, on a database the benchmark fills itself (on the test server that
// scripts/pg-test-server starts). Prints the ratio of the medians; the goal is at most 2.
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
#include "PlainFetch.h"
#include "PlanBenchApp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const int kPlanRows = 5000;
const long kPlan = 880;

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    CMainFrame* pMain = nullptr;
    long planogram = 0;
    long expectedRows = 0;
    std::string planSql, masterSql, placedSql;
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
    // The planogram location with the most placed products; its products are the plan's first
    // ones, new products of the master the rest up to 5,000.
    s.planogram = std::stol(s.database->QueryValue(
        "SELECT lv7loc_id FROM tsydata.lv10loc WHERE placed = 1 GROUP BY lv7loc_id ORDER BY count(*) DESC, 1 LIMIT 1"));
    const std::string pog = std::to_string(s.planogram), plan = std::to_string(kPlan);
    s.database->Execute(
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, order_code, width, height, depth, price, record_type)"
        " SELECT 7000000 + i, 'Planned ' || i, lpad((7000000 + i)::text, 12, '0'), 'PL-' || i, 0.05 + (i % 40) * 0.01,"
        " 0.1 + (i % 30) * 0.01, 0.04 + (i % 20) * 0.01, 0.5 + (i % 100) * 0.25, 'L' FROM generate_series(1, " +
        std::to_string(kPlanRows) + ") AS i;"
        "UPDATE tsydata.lv10loc SET subassortment_id = " + plan + " WHERE lv7loc_id = " + pog + ";"
        "INSERT INTO tsydata.planworksheet (planworksheet_id, worksheet_name, from_time_level, from_time_id,"
        " loc_path_id, partial_loc_flag) VALUES (" + plan + ", 'Bench Plan', 50, 2026, 1, 0);"
        "INSERT INTO tsydata.mplan (mplan_id, workplan_id, merch_level, loc_id, loc_level, time_id, time_level,"
        " merch_id, measure1) SELECT 8800000 + row_number() OVER (ORDER BY m), " + plan + ", 10, 1, 1, 2026, 50, m,"
        " m % 97 FROM (SELECT m FROM ((SELECT DISTINCT lv10mast_id AS m FROM tsydata.lv10loc WHERE placed = 1 AND"
        " lv7loc_id = " + pog + ") UNION (SELECT lv10mast_id FROM tsydata.lv10mast WHERE lv10mast_id > 7000000)) u"
        " ORDER BY m LIMIT " + std::to_string(kPlanRows) + ") p;");
    s.planSql = "SELECT * FROM tsydata.mplan WHERE workplan_id = " + plan +
                " AND loc_id = 1 AND loc_level = 1 AND merch_level = 10 AND time_id = 2026 AND time_level = 50";
    s.masterSql = "SELECT m.* FROM tsydata.lv10mast m WHERE m.lv10mast_id IN (SELECT merch_id FROM tsydata.mplan"
                  " WHERE workplan_id = " + plan + ")";
    s.placedSql = "SELECT * FROM tsydata.lv10loc WHERE subassortment_id = " + plan + " AND lv7loc_id = " + pog +
                  " AND placed = 1";
    // One row a plan product not placed, one a placement of a planned product.
    s.expectedRows = std::stol(s.database->QueryValue(
        "SELECT (SELECT count(*) FROM tsydata.mplan p WHERE p.workplan_id = " + plan + " AND NOT EXISTS (SELECT 1 FROM"
        " tsydata.lv10loc l WHERE l.lv10mast_id = p.merch_id AND l.lv7loc_id = " + pog + " AND l.placed = 1)) +"
        " (SELECT count(*) FROM tsydata.lv10loc l JOIN tsydata.mplan p ON p.merch_id = l.lv10mast_id AND"
        " p.workplan_id = " + plan + " WHERE l.lv7loc_id = " + pog + " AND l.placed = 1 AND l.subassortment_id = " +
        plan + ")"));
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 2 2 dsn u p", "oxel_bench_subassortment", s.map);
    if (!s.app || !CPreference::Initialize())
        return false;
    CPreference::WriteSetting("product version", "6.1");
    s.pMain = new CMainFrame;
    if (!s.pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800)))
        return false;
    s.app->m_pMainWnd = s.pMain;
    s.pMain->ShowWindow(SW_SHOW);
    return true;
}

// Opens the grid, checks its rows and closes it again; false when it did not list every row.
bool OpenGrid()
{
    Setting& s = TheSetting();
    SubAssortDef def;
    def.SubAssortmentID = kPlan;
    def.PlanogramLocationID = s.planogram;
    def.LocationID = 1;
    def.LocationLevel = 1;
    def.MerchLevel = 10;
    def.TimeID = 2026;
    def.TimeLevel = 50;
    def.ProductType = 'R';
    CSubAssortmentGridView::SetSubAssortmentId(def);
    if (!s.app->OnDbDocOpen(nullptr, DBDOC_SUB_ASSORTMENT, HL_PRODUCT, 0, nullptr))
        return false;
    CMDIChildWnd* pChild = s.pMain->MDIGetActive();
    auto* pGrid = dynamic_cast<CSubAssortmentGridView*>(pChild ? pChild->GetActiveView() : nullptr);
    const bool listed = pGrid && pGrid->m_bPlanMode && pGrid->GetCount() == s.expectedRows &&
                        pGrid->GetRowCount() >= static_cast<ROWCOL>(s.expectedRows);
    if (!listed)
        std::fprintf(stderr, "the grid lists %ld rows of %ld\n", pGrid ? pGrid->GetCount() : -1L, s.expectedRows);
    if (pChild)
        pChild->DestroyWindow();
    testsupport::ProcessPendingEvents();
    return listed;
}

bool PlainFetch()
{
    Setting& s = TheSetting();
    CLorvantiDb* pDb = s.app->GetLorvantiDb();
    const long plan = PlainTextFetch(pDb, s.planSql);
    const long masters = PlainTextFetch(pDb, s.masterSql);
    PlainTextFetch(pDb, s.placedSql);
    return plan == kPlanRows && masters == kPlanRows;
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

BENCHMARK(GridBesidePlainFetch)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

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
        std::printf("sub-assortment grid opening %.1f ms, plain fetch of its plan, master and placed rows %.1f ms for"
                    " %d plan rows (medians): ratio %.2f, processor time ratio %.2f (goal at most 2)\n",
                    f.grid, f.plain, kPlanRows, f.ratio, f.cpuRatio);
    Setting& s = TheSetting();
    if (s.pMain)
        s.pMain->DestroyWindow();
    s.app.reset();
    s.database.reset();
    return 0;
}
