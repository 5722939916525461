// 10,000 planogram assignments listed by the assignment manager (the records selected again
// through its database document, then the grid filled with their cell controls, read-only
// cells, record numbers and the totals line), against a plain ODBC fetch of the same rows and
// fields (the list's own statement: the shown fields and those its commands read), every
// column read as text and the shown ones set into their cells of a grid-kit grid sized once
// for the rows, side by side on a database the benchmark fills itself (on the test server
// that scripts/pg-test-server starts). Prints the ratio of the two at the end.
#include "managers/PogAssignView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "GXGridWnd.h"

#include "AppLogon.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"
#include "helpers/PogListLayouts.h"

#include "BenchApp.h"
#include "PlanBenchApp.h"
#include "OwnSessionBus.h"
#include "PlainGridFetch.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kAssignments = 10000;
// The fields of the list's grid set, in its order.
const char* const kShownColumns[] = {"lv7loc_userid", "lv7loc_name", "pog_userid", "pog_model_id", "approval_status",
                                     "pog_mvmt_applied"};

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    CMainFrame* pMain = nullptr;
    CPogAssignView* pView = nullptr;
    std::string statement;
    std::vector<SQLUSMALLINT> shownColumns;
    std::unique_ptr<CGXGridWnd> plainGrid;
    double listSeconds = 0, plainSeconds = 0, requerySeconds = 0;
    long listRuns = 0, plainRuns = 0;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// The SELECT of the master rows the list ran, from the SQL trace.
std::string MasterStatement(const std::string& trace)
{
    std::istringstream lines(trace);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        std::string upper = line;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.rfind("SELECT", 0) == 0 && upper.find("POGMASTER") != std::string::npos)
            found = line;
    }
    return found;
}

// The 1-based columns of the list's statement that hold the shown fields, in the list's order;
// empty when one is not selected.
std::vector<SQLUSMALLINT> ShownColumns(const std::string& listed)
{
    const size_t from = listed.find(" FROM ");
    if (from == std::string::npos)
        return {};
    std::vector<std::string> selected;
    std::istringstream columns(listed.substr(listed.find(' ') + 1, from - listed.find(' ') - 1));
    for (std::string column; std::getline(columns, column, ',');)
        selected.push_back(column.substr(column.find_last_of('.') + 1));
    std::vector<SQLUSMALLINT> shown;
    for (const char* name : kShownColumns) {
        const auto at = std::find(selected.begin(), selected.end(), name);
        if (at == selected.end())
            return {};
        shown.push_back(static_cast<SQLUSMALLINT>(at - selected.begin() + 1));
    }
    return shown;
}

// The rows the list ends with: the records, and the totals line.
bool Listed(CPogAssignView& view) { return view.m_pGrid->GetRowCount() >= static_cast<ROWCOL>(kAssignments); }

bool Open()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    // 50 stores of one district, a live section each, 20 model planograms; the assignments
    // spread over them, every third approved, every seventh with movement applied.
    s.database->Execute(
        "INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid) VALUES (301, 'D301');"
        "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv3loc_id) SELECT 4000 + i, 'S' || i, 301 FROM"
        " generate_series(1, 50) AS i;"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type, lv4loc_id,"
        " lv3loc_id) SELECT 9000 + i, 'POG-' || i, 'Planogram ' || i, 1, 'M', NULL, NULL FROM generate_series(1, 20)"
        " AS i;"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type, lv4loc_id,"
        " lv3loc_id) SELECT 9500 + i, 'LIVE-' || i, 'Live ' || i, 1, 'L', 4000 + i, 301 FROM generate_series(1, 50)"
        " AS i;"
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_lv4loc_id,"
        " approval_status, pog_mvmt_applied) SELECT i, 9001 + i % 20, 'POG-' || (1 + i % 20), 9501 + i % 50,"
        " 4001 + i % 50, CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 7 = 0 THEN 1 ELSE 0 END FROM"
        " generate_series(1, " +
        std::to_string(kAssignments) + ") AS i;" +
        shelltest::PogListLayoutSql(963, "Assignments", 54,
                                    {{"lv7loc_userid", "Code", 14},
                                     {"lv7loc_name", "Name", 14},
                                     {"pog_userid", "Planogram", 23},
                                     {"pog_model_id", "Model", 23},
                                     {"approval_status", "Approved", 23},
                                     {"pog_mvmt_applied", "Movement", 23}}));
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 2 2 dsn u p", "oxel_bench_assignments", s.map);
    if (!s.app)
        return false;
    CPreference::WriteSetting("OPTIONS_MAXROWS", 2 * kAssignments);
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
    s.app->OnDbDocOpen(nullptr, DBDOC_POG_ASSIGN, HL_SECTION, 0, nullptr);
    s.app->m_bSilentMode = 0;
    CAppOptions::SetSaveSQL(FALSE);
    CFrameWnd* pFrame = s.pMain->GetActiveFrame();
    s.pView = dynamic_cast<CPogAssignView*>(pFrame ? pFrame->GetActiveView() : nullptr);
    std::ifstream traced(CLorvantiDb::GetSQLFilePath().GetString());
    const std::string listed = MasterStatement(std::string(std::istreambuf_iterator<char>(traced), {}));
    s.statement = listed;
    s.shownColumns = ShownColumns(listed);
    const size_t from = listed.find(" FROM ");
    std::fprintf(stderr, "the list's statement selects %ld columns\n",
                 from == std::string::npos ? 0L : static_cast<long>(std::count(listed.begin(), listed.begin() + from, ',') + 1));
    if (std::getenv("OXEL_BENCH_SHOW_SQL"))
        std::fprintf(stderr, "%s\n", listed.c_str());
    if (!s.pView || s.statement.empty() || s.shownColumns.empty() || !Listed(*s.pView)) {
        std::fprintf(stderr, "the list holds %lu rows; the statement read was \"%s\"\n",
                     s.pView ? static_cast<unsigned long>(s.pView->m_pGrid->GetRowCount()) : 0ul, s.statement.c_str());
        return false;
    }
    s.plainGrid = std::make_unique<CGXGridWnd>();
    s.plainGrid->Create(WS_VISIBLE, CRect(0, 0, 800, 400), s.pMain, 7000);
    s.plainGrid->Initialize();
    return true;
}

void ListAssignments(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s.pView->Requery();
        const auto selected = std::chrono::steady_clock::now();
        s.pView->LoadData();
        s.pView->m_pGrid->Redraw();
        const auto end = std::chrono::steady_clock::now();
        s.listSeconds += std::chrono::duration<double>(end - start).count();
        s.requerySeconds += std::chrono::duration<double>(selected - start).count();
        ++s.listRuns;
        if (!Listed(*s.pView))
            state.SkipWithError("the list holds the wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kAssignments);
}

// The same rows and fields fetched plainly, the shown ones set as texts into a grid.
void PlainFetchIntoGrid(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ROWCOL rows = PlainTextFetchIntoGrid(s.app->GetLorvantiDb(), s.statement, *s.plainGrid, s.shownColumns);
        s.plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.plainRuns;
        if (rows != static_cast<ROWCOL>(kAssignments))
            state.SkipWithError("the plain fetch read the wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kAssignments);
}

BENCHMARK(ListAssignments)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainFetchIntoGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!Open()) {
        std::fprintf(stderr, "the assignment list could not be opened on the benchmark's database\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    if (s.listRuns && s.plainRuns) {
        const double list = s.listSeconds / static_cast<double>(s.listRuns);
        const double plain = s.plainSeconds / static_cast<double>(s.plainRuns);
        std::printf("assignment list %.1f ms, plain fetch into a grid %.1f ms per %d master rows: ratio %.2f (goal at"
                    " most 2)\n",
                    list * 1000, plain * 1000, kAssignments, list / plain);
        std::printf("of the list's time, the selection (Requery) %.1f ms and the grid's fill %.1f ms\n",
                    s.requerySeconds / static_cast<double>(s.listRuns) * 1000,
                    (s.listSeconds - s.requerySeconds) / static_cast<double>(s.listRuns) * 1000);
    }
    s.plainGrid.reset();
    if (s.pMain)
        s.pMain->DestroyWindow();
    s.app.reset();
    s.database.reset();
    return 0;
}
