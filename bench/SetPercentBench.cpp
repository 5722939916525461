// The Set Percentage dialog opened on a planogram of 200 soft-lines bins holding 2,000
// products, every row changed and written back by OK, against a plain ODBC fetch of the same
// product rows and their matrix entries set as texts into a grid-kit grid and one plain
// request of the same placements' percentages and facings, side by side on a database the
// benchmark fills itself (on the test server that scripts/pg-test-server starts). Prints the
// ratio at the end.
#include "layoutdlgs/SetPercent.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "Request.h"

#include "AppOptions.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "EntityBits.h"
#include "KeySearch.h"

#include "GXGridWnd.h"
#include "GXInit.h"
#include "GXRange.h"
#include "TessGridWnd.h"

#include "Layout.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "BenchApp.h"
#include "PlanBenchApp.h"
#include "OwnSessionBus.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The ids in the fixture follow from these two counts: product p has id 100000 + p and stands in
// bin 1000 + (p - 1) / 10 + 1 by whole-number division, so products 1 to 10 fall in bin 1001 and
// product 2000 in bin 1200.
const int kBins = 200;
const int kProductsPerBin = 10;

// Everything the two benchmarks and main share. The benchmark library may call a benchmark
// function several times while it settles the iteration count, so whatever must outlast one call
// is kept here.
struct SetPercentSetting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    CMainFrame* pMain = nullptr;  // deletes itself with its window
    CLayout* pLayout = nullptr;
    // In id order, 100001 to 102000: the dialog is opened on the first and the check after the
    // loop reads the last.
    std::vector<CCubeCell*> products;
    CWnd host;
    CTessGridWnd* pPlainGrid = nullptr;
    // Counted on by both benchmarks and never reset, so the percentage keeps alternating from one
    // call or benchmark to the next.
    int round = 0;
};

// Built at the first call, which comes after main has set up the process environment; a global
// would construct the window and map members before main.
SetPercentSetting& TheSetting()
{
    static SetPercentSetting setting;
    return setting;
}

std::string Count(int n) { return std::to_string(n); }

// Builds the whole setting before anything is timed: database, application, main frame, layout,
// product cells and the plain grid, each step using the ones before. A false return makes main
// exit with 1.
bool OpenSetPercentBench()
{
    SetPercentSetting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    // One fixture with 200 automatic bins of one master, ten soft-lines products each, and the
    // bins' two presentation entries.
    s.database->Execute(
        "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (1, 'Planners');"
        "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1, 'ADMIN', 1);"
        "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted)"
        " SELECT 1, l, m, 1 FROM generate_series(1, 10) l, generate_series(1, 2) m;"
        "INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) VALUES (2, 'Softlines');"
        "INSERT INTO tsydata.pres_mode_lkup (pres_mode_id, pres_mode_desc) VALUES (1, 'Hanging'), (2, 'Folded');"
        "INSERT INTO tsydata.dimension_matrix (dim_matrix_id, const_cat_id, consumer_seg_id, pres_mode_id) VALUES"
        " (301, 4, 1, 1), (302, 4, 1, 2);"
        "INSERT INTO tsydata.lv8mast (lv8mast_id, name, phys_type) VALUES (81, 'Bin Unit', 8);"
        "INSERT INTO tsydata.lv9mast (lv9mast_id, name, phys_type) VALUES (91, 'Bin', 3);"
        "INSERT INTO tsydata.matrix_quantity (q_matrix_id, dim_matrix_id, lvxmast_id, xlevel, max, default_pm) VALUES"
        " (11, 301, 91, 9, 40, '0'), (12, 302, 91, 9, 20, '1');"
        "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (7001, 'Socks');"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, record_type) VALUES (7001, 7001, 'POG-B', 'L');"
        "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, userid) VALUES (801, 7001, 81, 'F1');"
        "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, lv9mast_id, userid, share_mode)"
        " SELECT 1000 + b, 7001, 801, 91, 'B' || b, 'M' FROM generate_series(1, " + Count(kBins) + ") b;"
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, merch_lkup, const_cat_id, consumer_seg_id)"
        " SELECT p, 'Sock ' || p, 2, 4, 1 FROM generate_series(1, " + Count(kBins * kProductsPerBin) + ") p;"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, fill_pct, q_matrix_id)"
        " SELECT 100000 + p, p, 7001, 801, 1000 + (p - 1) / " + Count(kProductsPerBin) + " + 1, 10, 11"
        " FROM generate_series(1, " + Count(kBins * kProductsPerBin) + ") p");
    testsupport::InstallDialogHooks();
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "ADMIN pw 1 1 dsn u p", "oxel_bench_setpercent", s.map);
    if (!s.app)
        return false;
    CAppOptions::SetUser(1);
    // The grid library and its window class have to be ready before the first grid window is
    // created, here or in the dialog.
    GXInit();
    CTessGridWnd::RegisterClass();
    // The layout opens in the main frame, as a planner opens it.
    auto* pMain = s.pMain = new CMainFrame;
    if (!pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) {
        std::fprintf(stderr, "no main frame\n");
        return false;
    }
    s.app->m_pMainWnd = pMain;
    pMain->ShowWindow(SW_SHOW);
    // 7001 is the lv7loc row inserted above, which the bins and products all refer to.
    s.pLayout = s.app->LoadPlanogramAuto(7001, 0, TSWA_LAYOUT);
    testsupport::ProcessPendingEvents();
    if (!s.pLayout || !s.pLayout->GetRootCell()) {
        std::fprintf(stderr, "the planogram did not open\n");
        return false;
    }
    CCube* pProducts = s.app->GetGlobalDocument()->GetCube(HL_PRODUCT);
    // The bounds match the inserted ids, so each key names an existing lv10loc row.
    for (int p = 1; p <= kBins * kProductsPerBin; ++p) {
        const std::string key = std::to_string(100000 + p);
        s.products.push_back(const_cast<CCubeCell*>(pProducts->LoadMasterCell(ENTITY_LOCATION, key.c_str(), KEYSEARCH_PRIMARY)));
    }
    // The popup is created without WS_VISIBLE, so the grid inside it stays off the screen despite
    // its own WS_VISIBLE.
    s.host.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP, 0, 0, 600, 400, nullptr, 0);
    s.pPlainGrid = new CTessGridWnd;
    s.pPlainGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &s.host, 1);
    return true;
}

// Every row gets a new percentage (5 or 10 in turns, so each round writes a change) and OK
// writes them.
void OpenEditAndWrite(benchmark::State& state)
{
    SetPercentSetting& s = TheSetting();
    for (auto _ : state) {
        // Odd rounds write 5 and even rounds 10. The rows are inserted with 10, so round 1 already
        // is a change.
        const char* percent = ++s.round % 2 ? "5" : "10";
        SetPercent dlg(s.products.front());
        testsupport::DialogScript dialogs(120000);
        // The script has to be in place before DoModal, which returns only when the dialog has
        // ended; the edits run from inside that call.
        dialogs.OnDialog(SetPercent::IDD, [&](CDialog& shown) {
            auto& set = dynamic_cast<SetPercent&>(shown);
            CTessGridWnd& grid = *set.GetGrid();
            // Data rows count from 1, so the last one is GetRowCount() itself.
            for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
                grid.SetValueRange(CGXRange(row, SetPercent::kColPercent), percent);
                // Sent rather than posted: the dialog has handled this row's new value before the
                // next row is set, and all rows before the click below.
                set.SendMessage(WM_DLGGRID_VALIDATE, row, SetPercent::kColPercent);
            }
            set.SendMessage(WM_COMMAND, MAKEWPARAM(20982, BN_CLICKED), 0);
        });
        dlg.DoModal();
    }
    // Read after the loop, so the check costs no measured time. The last product shows that the
    // edit reached past the one the dialog was opened on; after round 7, for example, it must read
    // 5.
    CDV value;
    s.products.back()->GetValue(922, &value);
    if (value.GetString() != (s.round % 2 ? "5" : "10"))
        state.SkipWithError("the rows were not written");
    // Counts products, not grid rows: 2,000 an iteration in both benchmarks, which keeps their
    // item rates comparable.
    state.SetItemsProcessed(state.iterations() * kBins * kProductsPerBin);
}

// The same rows and entries fetched plainly into a grid-kit grid as texts, and one request of
// the same percentages and facings.
void PlainFetchAndOneRequest(benchmark::State& state)
{
    SetPercentSetting& s = TheSetting();
    CLorvantiDb* pDb = s.app->GetLorvantiDb();
    CCubeDoc* pDoc = s.app->GetGlobalDocument();
    const CCubeCell* pPlanogram = s.pLayout->GetRootCell();
    for (auto _ : state) {
        const char* percent = ++s.round % 2 ? "5" : "10";
        CTessGridWnd& grid = *s.pPlainGrid;
        // Dropping the previous iteration's rows makes each iteration fill the grid from empty.
        grid.SetRowCount(0);
        grid.SetColCount(7);
        // The bins' master has two matrix entries at level 9, so each product comes back twice:
        // 4,000 rows of seven columns, 28,000 texts. The column count here must agree with the 7
        // used below.
        std::string sql =
            "SELECT s.userid, m.name, p.fill_pct, p.q_matrix_id, s.share_mode, q.max, l.pres_mode_desc"
            " FROM tsydata.lv10loc p JOIN tsydata.lv10mast m ON m.lv10mast_id = p.lv10mast_id"
            " JOIN tsydata.lv9loc s ON s.lv9loc_id = p.lv9loc_id"
            " JOIN tsydata.matrix_quantity q ON q.lvxmast_id = s.lv9mast_id AND q.xlevel = 9"
            " JOIN tsydata.dimension_matrix d ON d.dim_matrix_id = q.dim_matrix_id"
            " JOIN tsydata.pres_mode_lkup l ON l.pres_mode_id = d.pres_mode_id"
            " WHERE p.lv7loc_id = 7001 ORDER BY s.lv9loc_id, p.lv10loc_id, q.default_pm";
        HSTMT hstmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
        SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        char buffer[256];
        std::vector<std::string> texts;
        while (SQL_SUCCEEDED(SQLFetch(hstmt)))
            for (SQLUSMALLINT col = 1; col <= 7; ++col) {
                // A NULL is reported only through the indicator; without the test the buffer's
                // text from an earlier column would be taken instead.
                SQLLEN indicator = 0;
                SQLGetData(hstmt, col, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
                texts.emplace_back(indicator == SQL_NULL_DATA ? "" : buffer);
            }
        const auto rows = static_cast<ROWCOL>(texts.size() / 7);
        // Holds back repainting until all cells are set; the matching call with FALSE must follow.
        grid.LockUpdate(TRUE);
        grid.SetRowCount(rows);
        // The texts lie row after row in one flat list while the grid counts from 1: row 2, column
        // 3 is texts[9], the second row's fill_pct.
        for (ROWCOL row = 1; row <= rows; ++row)
            for (ROWCOL col = 1; col <= 7; ++col)
                grid.SetValueRange(CGXRange(row, col), texts[(row - 1) * 7 + col - 1].c_str());
        grid.LockUpdate(FALSE);
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);

        // A static option, so it is put back to 1 after the request instead of staying changed for
        // code outside this loop.
        CAppOptions::SetPhysical(0);
        CRequest request(pDoc);
        request.SetRootContainer(pPlanogram);
        // Passed by address below, so these stay in scope until the request has been applied.
        CDV value(DV_FLOAT), one(DV_LONG), units(DV_LONG);
        value.SetNum(static_cast<float>(std::atof(percent)));
        one.SetNum(1L);
        units.SetNum(4L);
        // Seven values for each product, 14,000 in all, gathered in one request and applied by a
        // single call.
        for (CCubeCell* pProduct : s.products) {
            const int item = request.AppendChangeItem(pProduct);
            request.SetNewValue(item, 922, &value);
            for (WORD field : {403, 425, 402, 419})
                request.SetNewValue(item, field, &one);
            for (WORD field : {404, 421})
                request.SetNewValue(item, field, &units);
        }
        pDoc->RequestApply(request);
        CAppOptions::SetPhysical(1);
    }
    state.SetItemsProcessed(state.iterations() * kBins * kProductsPerBin);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!OpenSetPercentBench())
        return 1;
    // The names are also the keys for TimeOf below and must stay the same in both places. The two
    // run one after the other, each for at least three seconds.
    benchmark::RegisterBenchmark("OpenEditAndWrite", OpenEditAndWrite)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("PlainFetchAndOneRequest", PlainFetchAndOneRequest)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double dialog = reporter.TimeOf("OpenEditAndWrite");
    const double plain = reporter.TimeOf("PlainFetchAndOneRequest");
    if (plain > 0)
        std::printf("set percentage dialog / plain fetch and one request: %.2f\n", dialog / plain);
    // Puts the ratio out before the teardown starts.
    std::fflush(stdout);
    SetPercentSetting& s = TheSetting();
    // Destroying the host takes its child grid window along. The application goes before the
    // database it was opened on.
    s.host.DestroyWindow();
    if (s.pMain)
        s.pMain->DestroyWindow();
    s.app.reset();
    s.database.reset();
    return 0;
}
