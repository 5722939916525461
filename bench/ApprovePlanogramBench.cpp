// The Approve Planogram dialog opening on a planogram of 2,000 store assignments (its master
// rows read, the stores' codes, the planogram record, the periods, the grid filled with eight
// columns, choice lists and arrival dates), against a plain ODBC fetch of the same rows as
// texts set into a grid of the grid kit of the same shape, side by side on a database of the
// test server, timed in turns. Prints the medians' ratio, of wall and of processor time; the
// goal is at most 2.
#include "lifecycle/POGApproval.h"
#include "shell/RivletApp.h"

#include "GXGridWnd.h"
#include "GXRange.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "TsyLogon.h"

#include "InTurns.h"

#include "AppLogon.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const int kAssignments = 2000;

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CRivletApp> app;
    CSchemaMapping map;
    CWnd* pParent = nullptr;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

void Fill()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    const std::string n = std::to_string(kAssignments);
    s.database->Execute(
        "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) SELECT i, 'S-' || i FROM generate_series(1, " + n + ") i;"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type, merch_arriv_period)"
        " VALUES (9100, 'POG-X', 'Cereal', 3, 'M', 14);"
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_lv4loc_id,"
        " pog_planned_start, pog_actual_start, approval_status, pog_mvmt_applied) SELECT i, 9100, 'POG-X', 100000 + i, i,"
        " current_date + 30, CASE WHEN i % 2 = 0 THEN current_date + 40 END, i % 3 / 2, 0 FROM generate_series(1, " + n +
        ") i;"
        "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_start_date) SELECT i, 'Week',"
        " current_date + 7 * i FROM generate_series(1, 52) i;");
    testsupport::QtApp();
    AfxAddResourceModule(GetModuleHandle("oxel.DLL"), GetModuleHandle("oxel.DLL"));
    CTsyLogon::InitUserInfo("planner secret 17 1 dsn u p");
    testsupport::LogOnTo(*s.database, "oxel_bench_approve");
    s.app = std::make_unique<CRivletApp>();
    testsupport::LoadMap(*s.app, s.map);
}

// Opens the dialog (its start-up fills the grid) and closes it again; false when it did not
// list every assignment.
bool OpenDialog()
{
    Setting& s = TheSetting();
    CPOGApproval dialog(s.app->GetLorvantiDb(), 9100, "POG-X", "Cereal", 3);
    if (!dialog.Create(CPOGApproval::IDD, nullptr))
        return false;
    const bool listed = !dialog.CellText(kAssignments, CPOGApproval::kStoreCol).IsEmpty();
    dialog.DestroyWindow();
    return listed;
}

// The same rows read plainly and set as texts into an eight-column grid; false when it read
// the wrong number of rows.
bool PlainFetchIntoGrid()
{
    Setting& s = TheSetting();
    const std::string sql =
        "SELECT s.lv4loc_userid, l.lv7loc_userid, l.lv7loc_name, l.version_id, m.pog_planned_start,"
        " m.pog_actual_start, m.pog_actual_start - l.merch_arriv_period, m.approval_status"
        " FROM tsydata.pogmaster m JOIN tsydata.lv7loc l ON l.lv7loc_id = m.pog_model_id"
        " LEFT JOIN tsydata.lv4loc s ON s.lv4loc_id = m.pog_lv4loc_id WHERE m.pog_model_id = 9100"
        " ORDER BY m.pog_master_id";
    CGXGridWnd grid;
    grid.Create(WS_CHILD, CRect(0, 0, 800, 400), CWnd::GetDesktopWindow(), 1);
    grid.Initialize();
    grid.SetColCount(8);
    HSTMT hstmt = SQL_NULL_HSTMT;
    CLorvantiDb* pDb = s.app->GetLorvantiDb();
    SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
    std::string text = sql;
    SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    char buffer[256];
    ROWCOL row = 0;
    grid.SetRowCount(kAssignments);
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
        ++row;
        for (SQLUSMALLINT col = 1; col <= 8; ++col) {
            SQLLEN indicator = 0;
            SQLGetData(hstmt, col, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            grid.SetValueRange(CGXRange(row, col), indicator == SQL_NULL_DATA ? "" : buffer);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    grid.DestroyWindow();
    return row == kAssignments;
}

struct Figures {
    double dialog = 0, plain = 0, ratio = 0, cpuRatio = 0;
};

Figures& TheFigures()
{
    static Figures figures;
    return figures;
}

// The two in turns, each first every other time, so that the machine's load and the heap's
// history fall on both alike.
void DialogBesidePlainFetch(benchmark::State& state)
{
    bool failed = false;
    TimeInTurns(
        state, [&] { failed = !OpenDialog() || failed; }, [&] { failed = !PlainFetchIntoGrid() || failed; });
    if (failed)
        state.SkipWithError("the dialog or the plain fetch did not list every assignment");
    Figures& f = TheFigures();
    f.dialog = state.counters["scene ms"];
    f.plain = state.counters["plain ms"];
    f.ratio = state.counters["ratio"];
    f.cpuRatio = state.counters["cpu ratio"];
}

BENCHMARK(DialogBesidePlainFetch)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    // A data source of the benchmark's own, as the tests make theirs.
    testsupport::SetUpProcessEnvironment();
    Fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = TheFigures();
    if (f.dialog > 0 && f.plain > 0)
        std::printf("Approve Planogram opening %.1f ms, plain fetch into a grid %.1f ms for %d assignments (medians):"
                    " ratio %.2f, processor time ratio %.2f (goal at most 2)\n",
                    f.dialog, f.plain, kAssignments, f.ratio, f.cpuRatio);
    Setting& s = TheSetting();
    s.app.reset();
    s.database.reset();
    return 0;
}
