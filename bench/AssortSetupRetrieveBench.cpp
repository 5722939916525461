// 5,000 assortment plan headers retrieved into the plan list of a plan window (the plan plane
// loaded through the data model, sorted, and written into the dialog grid with the type and
// merchant looked up), against a plain ODBC fetch of the same statement whose columns are read
// as text into a list grid, side by side on a database the benchmark fills itself (on the test
// server that scripts/pg-test-server starts). Prints the ratio of the two at the end.
#include "AssortmentDoc.h"
#include "ClusterSplitterFrame.h"
#include "workflow/AssortSetup.h"
#include "workflow/AssortplanModule.h"
#include "workflow/TsyDlgGrid.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "BenchApp.h"
#include "PlanBenchApp.h"
#include "OwnSessionBus.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// One number drives the rows inserted, the check in Open, the check after each timed run and the
// printed label, so a change here keeps them in step.
const int kPlans = 5000;

// State shared by Open, the two benchmarks and main. The seconds and runs are never set back:
// Google Benchmark may call a benchmark function several times while it looks for an iteration
// count, and the sums run over all those calls. pMain and pSetup are plain pointers into the
// window tree and own nothing.
struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    CMainFrame* pMain = nullptr;
    CAssortSetup* pSetup = nullptr;
    std::string statement;
    std::unique_ptr<CTessGridWnd> plainGrid;
    double retrieveSeconds = 0, plainSeconds = 0;
    long retrieveRuns = 0, plainRuns = 0;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// The SELECT of the plan headers that the retrieval ran first (the cluster headers come
// second), from the SQL trace.
std::string HeaderStatement(const std::string& trace)
{
    // Matching is done on an upper-case copy and the line is returned as it was written. A
    // statement must begin its line with SELECT and name the table on that same line: "select x
    // from tsydata.lv9spx_mast" is found, an INSERT into that table is passed over.
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        std::string upper = line;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.rfind("SELECT", 0) == 0 && upper.find("LV9SPX_MAST") != std::string::npos)
            return line;
    }
    // An empty result makes Open fail, so the baseline never runs without a statement.
    return {};
}

bool Open()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    // The remainders spread the values over the rows. Plan 1 gets version 2, status 'I'
    // (PostgreSQL arrays count from 1), type 1 'Softline' and merchant 2; plan 3 gets version 1
    // and status 'A'. Types stay within 0 and 1 and merchants within 1 and 2, so each header finds
    // its lookup rows.
    s.database->Execute(
        "INSERT INTO tsydata.merchant_lkup VALUES (1, 'J. Ortega'), (2, 'M. Lindqvist');"
        "INSERT INTO tsydata.assort_type_lkup VALUES (0, 'Hardline'), (1, 'Softline');"
        "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id, spx_status,"
        " assort_desc, assort_type, merchant_id, last_update, last_update_by, assort_kind) SELECT i, 'AS-' || i,"
        " 'Plan ' || i, 1 + i % 3, (ARRAY['A', 'I', 'P'])[1 + i % 3], 'Plan ' || i || ' assortment', i % 2, 1 + i % 2,"
        " timestamp '2026-01-01' + i * interval '1 hour', 'PLANNER', 0 FROM generate_series(1, " +
        std::to_string(kPlans) + ") AS i");
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 2 2 dsn u p", "oxel_bench_plans", s.map);
    if (!s.app)
        return false;
    s.pMain = new CMainFrame;
    if (!s.pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800))) {
        std::fprintf(stderr, "no main frame\n");
        return false;
    }
    s.app->m_pMainWnd = s.pMain;
    s.pMain->ShowWindow(SW_SHOW);
    if (assortplan::OnMessage(118) != 1) {
        std::fprintf(stderr, "no plan window\n");
        return false;
    }
    // A dynamic_cast of null gives null, so no active child, a child of another kind and a frame
    // without the form all end in the "no plan list" message.
    auto* pFrame = dynamic_cast<CClusterSplitterFrame*>(s.pMain->MDIGetActive());
    s.pSetup = pFrame ? dynamic_cast<CAssortSetup*>(pFrame->GetSetupForm()) : nullptr;
    if (!s.pSetup) {
        std::fprintf(stderr, "no plan list\n");
        return false;
    }
    // One retrieval with the SQL trace on gives the statement the baseline runs.
    if (chdir(testsupport::ProcessDir().c_str()) != 0) {
        std::fprintf(stderr, "no folder for the trace\n");
        return false;
    }
    // Opening the file for output empties it, so the first header SELECT found afterwards belongs
    // to the retrieval below.
    std::ofstream(CLorvantiDb::GetSQLFilePath().GetString()).flush();
    // The trace is on for this single retrieval only, which keeps its cost out of the timed runs.
    CAppOptions::SetSaveSQL(TRUE);
    s.pSetup->Retrieve(0);
    CAppOptions::SetSaveSQL(FALSE);
    std::ifstream traced(CLorvantiDb::GetSQLFilePath().GetString());
    s.statement = HeaderStatement(std::string(std::istreambuf_iterator<char>(traced), {}));
    s.plainGrid = std::make_unique<CTessGridWnd>();
    s.plainGrid->Create(WS_VISIBLE, CRect(0, 0, 800, 400), s.pSetup, 7000);
    if (s.statement.empty() || s.pSetup->GetGrid()->GetCount() != kPlans) {
        std::fprintf(stderr, "the list holds %lu headers; the statement read was \"%s\"\n",
                     static_cast<unsigned long>(s.pSetup->GetGrid()->GetCount()), s.statement.c_str());
        return false;
    }
    return true;
}

void Retrieve(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        // The clock covers the retrieval alone; the row check falls outside the seconds that main
        // turns into the ratio.
        const auto start = std::chrono::steady_clock::now();
        s.pSetup->Retrieve(0);
        s.retrieveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.retrieveRuns;
        if (s.pSetup->GetGrid()->GetCount() != kPlans)
            state.SkipWithError("the plan list holds the wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kPlans);
}

// The statement fetched plainly, each column as text into the next cell of a list grid.
void PlainFetchIntoGrid(benchmark::State& state)
{
    Setting& s = TheSetting();
    CLorvantiDb* pDb = s.app->GetLorvantiDb();
    CTessGridWnd& grid = *s.plainGrid;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        HSTMT hstmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
        // SQLExecDirect takes a non-const buffer, hence a copy for each run.
        std::string sql = s.statement;
        SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(hstmt, &columns);
        // Both calls hand back the former state, which is restored after the loop. Cells can be
        // written while the grid is unlocked, and holding updates leaves the drawing to the one
        // Redraw at the end, inside the timed span.
        BOOL bLock = grid.LockReadOnly(FALSE);
        BOOL bUpdate = grid.LockUpdate(TRUE);
        // Dropping the rows of the run before makes each run fill the grid from empty.
        grid.SetRowCount(0);
        grid.SetColCount(columns);
        char buffer[512];
        ROWCOL row = 0;
        while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
            ++row;
            grid.SetRowCount(row);
            for (SQLUSMALLINT i = 1; i <= columns; ++i) {
                SQLLEN indicator = 0;
                SQLGetData(hstmt, i, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
                // For a NULL column the buffer may still hold the text of the cell before, so the
                // indicator decides what is written.
                grid.SetValueRange(CGXRange(row, i), indicator == SQL_NULL_DATA ? "" : buffer);
            }
        }
        grid.LockReadOnly(bLock);
        grid.LockUpdate(bUpdate);
        grid.Redraw();
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        s.plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.plainRuns;
        // This also catches a statement that failed to execute: the fetch then fails at once and
        // row stays 0.
        if (row != static_cast<ROWCOL>(kPlans))
            state.SkipWithError("the plain fetch read the wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kPlans);
}

BENCHMARK(Retrieve)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainFetchIntoGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    // Must succeed before the benchmarks run, since they use pSetup and plainGrid without a check.
    if (!Open()) {
        std::fprintf(stderr, "the plan window could not be opened on the benchmark's database\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    // A benchmark filter can leave one side without runs; the test then skips the line and avoids
    // a division by zero. With 10 retrievals in 0.5 s and 10 fetches in 0.25 s it prints 50.0 ms,
    // 25.0 ms and ratio 2.00.
    if (s.retrieveRuns && s.plainRuns) {
        const double retrieve = s.retrieveSeconds / static_cast<double>(s.retrieveRuns);
        const double plain = s.plainSeconds / static_cast<double>(s.plainRuns);
        std::printf("plan list %.1f ms, plain fetch into a grid %.1f ms per %d headers: ratio %.2f (goal at most 2)\n",
                    retrieve * 1000, plain * 1000, kPlans, retrieve / plain);
    }
    // Taken down from the top: the windows while the application still exists, then the
    // application, and last the database it was opened on.
    if (s.pMain)
        s.pMain->DestroyWindow();
    s.app.reset();
    s.database.reset();
    return 0;
}
