// The Database Editor's products filtered through the merchandise type's check list with 1,000
// of its 2,000 names ticked: the Filter command's dialog made with its condition grid (the
// lookup's names, ids and checks), the ticks taken as the condition and the statement built
// from it, the level's records selected again and loaded into the editor's grid; against a
// plain ODBC fetch of the same statement (the one the editor ran, from the SQL trace), each
// column read as text and the editor's three fields set into their cells of a grid-kit grid
// sized once (`PlainGridFetch.h`). Both are timed in turns on a database the benchmark fills
// itself (on the test server that scripts/pg-test-server starts); the ratio of the medians is
// printed at the end; the goal is at most 1.5.
#include "dbviews/DbGridView.h"
#include "dbviews/FilterDlg.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "FilterGrid.h"
#include "SQLOperator.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"
#include "helpers/PogListLayouts.h"

#include "BenchApp.h"
#include "InTurns.h"
#include "OwnSessionBus.h"
#include "PlainGridFetch.h"
#include "PlanBenchApp.h"

#include "GXGridWnd.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kProducts = 20000;
const int kTypes = 2000;              // the merchandise types, ids 1001 and up
const int kFirstType = 1001;
const int kMatching = kProducts / 2;  // the products of the ticked (every other) type
const int kProductMasters = 19;       // the schema map's table number of lv10mast
const ROWCOL kTypeRow = 3;            // the merchandise type's row of the condition grid

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    CMainFrame* pMain = nullptr;
    CDbGridView* pEditor = nullptr;
    WORD typeField = 0;
    std::string statement;
    std::vector<SQLUSMALLINT> shownColumns;
    std::unique_ptr<CGXGridWnd> plainGrid;
    std::vector<double> dialogMs;  // of each filtering, the dialog's making up to the ticks
    double ratio = 0, filterMs = 0, plainMs = 0;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// The editor's Filter command answered as a planner would: "is one of" on the type's row and
// every other name of its check list ticked, then OK. With `tickNone`, no condition.
bool Filter(bool tickNone = false)
{
    Setting& s = TheSetting();
    bool ticked = false;
    const auto start = std::chrono::steady_clock::now();
    testsupport::DialogScript script(120000);
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        s.dialogMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        auto& dlg = dynamic_cast<CFilterDlg&>(shown);
        CFilterGrid& grid = *dlg.GetGrid();
        std::map<int, int>* pChecks = grid.LookupChecks(s.typeField);
        if (pChecks && pChecks->size() == static_cast<size_t>(kTypes)) {
            grid.SetValueRange(CGXRange(kTypeRow, CFilterGrid::ColOperator),
                               tickNone ? "" : CSQLOperator::GetName("IN"));
            for (auto& [position, checked] : *pChecks)
                checked = !tickNone && position % 2 == 0;
            grid.UpdateCheckListText(kTypeRow);
            ticked = true;
        }
        testsupport::ClickButton(shown, IDOK);
    });
    return s.pEditor->DoFilter() == 1 && ticked;
}

ROWCOL ExpectedRows(bool all) { return static_cast<ROWCOL>(all ? kProducts : kMatching); }

bool Open()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    // 2,000 merchandise types named in the order of their ids, 20,000 products spread evenly
    // over them; the editor's layout of the level: name, price and type.
    s.database->Execute(
        "INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) SELECT i, 'Type ' || lpad(i::text, 5, '0')"
        " FROM generate_series(" +
        std::to_string(kFirstType) + ", " + std::to_string(kFirstType + kTypes - 1) +
        ") AS i ON CONFLICT DO NOTHING;"
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, price, merch_lkup, record_type) SELECT i,"
        " 'Product ' || i, lpad(i::text, 12, '0'), 0.5 + (i % 100) * 0.25, " +
        std::to_string(kFirstType) + " + i % " + std::to_string(kTypes) + ", 'L' FROM generate_series(1, " +
        std::to_string(kProducts) + ") AS i;" +
        shelltest::PogListLayoutSql(972, "Editor", 7,
                                    {{"name", "Name", kProductMasters},
                                     {"price", "Price", kProductMasters},
                                     {"merch_lkup", "Type", kProductMasters}},
                                    10));
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 2 2 dsn u p", "oxel_bench_filter", s.map);
    if (!s.app)
        return false;
    CPreference::WriteSetting("OPTIONS_MAXROWS", kProducts);
    testsupport::InstallDialogHooks();
    CSQLOperator::Initialize();
    CFilterGrid::RegisterClass();
    s.typeField = static_cast<WORD>(std::atoi(
        s.database
            ->QueryValue("SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = " +
                         std::to_string(kProductMasters) + " AND column_name = 'merch_lkup'")
            .c_str()));
    s.pMain = new CMainFrame;
    if (!s.pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800))) {
        std::fprintf(stderr, "no main frame\n");
        return false;
    }
    s.app->m_pMainWnd = s.pMain;
    s.pMain->ShowWindow(SW_SHOW);
    // The editor opens asking for its filter: none, every product.
    {
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD, [](CDialog& shown) { testsupport::ClickButton(shown, IDOK); });
        s.pMain->SendMessage(WM_COMMAND, 160);
    }
    CMDIChildWnd* pChild = s.pMain->MDIGetActive();
    s.pEditor = pChild ? dynamic_cast<CDbGridView*>(pChild->GetActiveView()) : nullptr;
    if (!s.pEditor || s.pEditor->GetRowCount() != ExpectedRows(true)) {
        std::fprintf(stderr, "the editor holds %lu rows\n",
                     s.pEditor ? static_cast<unsigned long>(s.pEditor->GetRowCount()) : 0ul);
        return false;
    }
    // Filtered once with the SQL trace on: the statement the baseline runs.
    if (chdir(testsupport::ProcessDir().c_str()) != 0) {
        std::fprintf(stderr, "no folder for the trace\n");
        return false;
    }
    std::ofstream(CLorvantiDb::GetSQLFilePath().GetString()).flush();
    CAppOptions::SetSaveSQL(TRUE);
    const bool filtered = Filter();
    CAppOptions::SetSaveSQL(FALSE);
    std::ifstream traced(CLorvantiDb::GetSQLFilePath().GetString());
    s.statement = LastTracedSelect(std::string(std::istreambuf_iterator<char>(traced), {}), "LV10MAST", " IN (");
    if (std::getenv("OXEL_BENCH_SHOW_SQL"))
        std::fprintf(stderr, "%s\n", s.statement.c_str());
    s.shownColumns = SelectedColumns(s.statement, "LV10MAST", {"name", "price", "merch_lkup"});
    if (!filtered || s.statement.empty() || s.shownColumns.size() != 3 ||
        s.pEditor->GetRowCount() != ExpectedRows(false)) {
        std::fprintf(stderr, "the filtered editor holds %lu rows; the statement read was \"%.300s\"\n",
                     static_cast<unsigned long>(s.pEditor->GetRowCount()), s.statement.c_str());
        return false;
    }
    s.dialogMs.clear();
    s.plainGrid = std::make_unique<CGXGridWnd>();
    s.plainGrid->Create(WS_VISIBLE, CRect(0, 0, 800, 400), s.pMain, 7000);
    s.plainGrid->Initialize();
    return true;
}

void FilterThroughCheckList(benchmark::State& state)
{
    Setting& s = TheSetting();
    CLorvantiDb* pDb = s.app->GetLorvantiDb();
    bool wrong = false;
    TimeInTurns(
        state,
        [&] {
            if (!Filter() || s.pEditor->GetRowCount() != ExpectedRows(false))
                wrong = true;
        },
        [&] {
            if (PlainTextFetchIntoGrid(pDb, s.statement, *s.plainGrid, s.shownColumns) != ExpectedRows(false))
                wrong = true;
        });
    if (wrong)
        state.SkipWithError("a filtering or the plain fetch read the wrong number of rows");
    state.counters["dialog ms"] = Median(s.dialogMs);
    s.ratio = state.counters["ratio"];
    s.filterMs = state.counters["scene ms"];
    s.plainMs = state.counters["plain ms"];
}

BENCHMARK(FilterThroughCheckList)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!Open()) {
        std::fprintf(stderr, "the editor could not be filtered on the benchmark's database\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    if (s.ratio > 0)
        std::printf("filtering through the check list %.1f ms (its dialog %.1f ms), plain fetch into a grid %.1f ms"
                    " per %d products: ratio %.2f (goal at most 1.5)\n",
                    s.filterMs, Median(s.dialogMs), s.plainMs, kMatching, s.ratio);
    s.plainGrid.reset();
    if (s.pMain)
        s.pMain->DestroyWindow();
    s.app.reset();
    CSQLOperator::Terminate();
    s.database.reset();
    return 0;
}
