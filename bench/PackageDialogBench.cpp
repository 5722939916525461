// A package of 4 levels x 200 entries opened in the Distribution Package dialog and saved
// again over its own name (the save-as dialog and its question answered by the test hooks),
// against a plain ODBC fetch of the same view rows with their templates' names and one batched
// insert of the same rows in one transaction, side by side on a database the benchmark fills
// itself (on the test server that scripts/pg-test-server starts). Prints the ratio at the end.
#include "dialogs/PrintPkg.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "resources/SetVaultIds.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "BenchApp.h"
#include "PlanBenchApp.h"
#include "OwnSessionBus.h"
#include "PlainFetch.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Four levels of this size make the 800 rows that both benchmarks read and write.
const int kEntriesPerLevel = 200;

// State shared by the setup, both benchmarks and main, which resets it by hand so that the
// application goes before its database.
struct PackageSetting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
};

PackageSetting& ThePackageSetting()
{
    static PackageSetting setting;
    return setting;
}

bool OpenPackageBench()
{
    PackageSetting& s = ThePackageSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    // One user's package: levels 4 to 7, each 200 layout entries of 20 templates.
    s.database->Execute(
        "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type, group_config, global_config) VALUES"
        " (2, 'PLANNER', 'P', 'Y', 'Y');"
        "DELETE FROM tsyapp.mod_type_lkup;"
        "INSERT INTO tsyapp.mod_type_lkup (mod_type_lkup_id, mod_type_name, viewtype_id) VALUES (1, 'Layout', 0),"
        " (2, 'Grid', 1);"
        "INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, key_level, tsy_user_id)"
        " SELECT 100 * l + t, 0, 'Template ' || l || '-' || t, l, 2 FROM generate_series(4, 7) l,"
        " generate_series(1, 20) t;"
        "INSERT INTO tsyapp.printsets (printsets_id, name, tsy_user_id) VALUES (1, 'Big Package', 2);"
        "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) SELECT l, 1, l FROM"
        " generate_series(4, 7) l;"
        "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, bookmark_id, view_seq, mod_type_lkup_id,"
        " page_layout, print_segments, oversets_id) SELECT 1, l, 100 * l + 1 + e % 20, e, 0, e % 2, 3, -1 FROM"
        " generate_series(4, 7) l, generate_series(1, " +
        std::to_string(kEntriesPerLevel) + ") e");
    testsupport::InstallDialogHooks();
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 2 2 dsn u p", "oxel_bench_packages", s.map);
    if (!s.app)
        return false;
    // User 2 is the owner of the package and its templates in the rows filled above.
    CAppOptions::SetUser(2);
    return true;
}

// The count comes back as text and is compared as text.
std::string ViewCount()
{
    return ThePackageSetting().database->QueryValue("SELECT count(*) FROM tsyapp.printviews WHERE printsets_id = 1");
}

void OpenAndSavePackage(benchmark::State& state)
{
    for (auto _ : state) {
        // A new dialog each time, so the package is read from the database in every iteration and
        // not kept from the last one. Package id and level are set before DoModal.
        CPrintPkg dlg(nullptr);
        dlg.m_strPrintsetId = "1";
        dlg.m_nLevelType = 4;
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Big Package already exists", IDYES);
        testsupport::DialogScript dialogs(60000);
        // Runs while the package dialog is open. The inner script is set up first, because the
        // click on 2012 opens the second modal dialog and returns only after that is closed; the
        // OK then ends the outer one and lets DoModal return.
        dialogs.OnDialog(2001, [](CDialog& shown) {
            testsupport::DialogScript saveAs;
            saveAs.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& named) {
                testsupport::TypeText(named, IDC_CFGSET_NAME, "Big Package");
                testsupport::ClickButton(named, IDC_CFGSET_USER);
                testsupport::ClickButton(named, IDOK);
            });
            testsupport::ClickButton(shown, 2012);
            testsupport::ClickButton(shown, IDOK);
        });
        dlg.DoModal();
    }
    // Checked once after the timed loop. Saving over the package must replace its 800 rows,
    // neither losing nor doubling them; only their number is compared.
    if (ViewCount() != std::to_string(4 * kEntriesPerLevel))
        state.SkipWithError("the package lost views");
    state.SetItemsProcessed(state.iterations() * 4 * kEntriesPerLevel);
}

// The same rows fetched plainly, written back in one batched insert in one transaction and
// fetched again, as the dialog shows what it saved by reading the package anew.
void PlainFetchAndBatchedInsert(benchmark::State& state)
{
    // The application's own connection, so both benchmarks reach the database in the same way.
    CLorvantiDb* pDb = ThePackageSetting().app->GetLorvantiDb();
    const char* const fetch = "SELECT v.printsets_id, v.printlvls_id, v.bookmark_id, v.view_seq, v.mod_type_lkup_id,"
                              " v.page_layout, v.print_segments, v.oversets_id, b.mark_name FROM tsyapp.printviews v"
                              " LEFT JOIN tsyapp.bookmark b ON b.bookmark_id = v.bookmark_id WHERE v.printsets_id = 1"
                              " ORDER BY v.printlvls_id, v.view_seq";
    for (auto _ : state) {
        PlainTextFetch(pDb, fetch);
        // Delete and insert share one transaction, so the package goes from its old rows to the
        // new ones in one step.
        pDb->BeginTrans();
        pDb->ExecuteSQL("DELETE FROM tsyapp.printviews WHERE printsets_id = 1");
        CString values;
        for (int level = 4; level <= 7; ++level)
            for (int e = 1; e <= kEntriesPerLevel; ++e) {
                CString row;
                // The same formula as in the fill, so the table holds the same rows after each
                // iteration. Level 5 with e = 23 gives (1, 5, 504, 23, 0, 1, 3, -1). The separator
                // is left out only before the first row.
                row.Format("%s(1, %d, %d, %d, 0, %d, 3, -1)", values.IsEmpty() ? "" : ", ", level,
                           100 * level + 1 + e % 20, e, e % 2);
                values += row;
            }
        // All 800 rows go in one statement, and so in a single round trip.
        pDb->ExecuteSQL("INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, bookmark_id, view_seq,"
                        " mod_type_lkup_id, page_layout, print_segments, oversets_id) VALUES " +
                        values);
        pDb->CommitTrans();
        PlainTextFetch(pDb, fetch);
    }
    state.SetItemsProcessed(state.iterations() * 4 * kEntriesPerLevel);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come first: it may replace this process with a new run of the same command line.
    // benchmark::Initialize removes the options it knows from argv, so after it they would be lost
    // to that run.
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!OpenPackageBench())
        return 1;
    // The names given here are the keys for TimeOf below and have to match exactly. Each benchmark
    // runs for at least two seconds.
    benchmark::RegisterBenchmark("OpenAndSavePackage", OpenAndSavePackage)->Unit(benchmark::kMillisecond)->MinTime(2);
    benchmark::RegisterBenchmark("PlainFetchAndBatchedInsert", PlainFetchAndBatchedInsert)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double dialog = reporter.TimeOf("OpenAndSavePackage");
    const double plain = reporter.TimeOf("PlainFetchAndBatchedInsert");
    // Without a time for the plain run, for example when a filter left it out, no ratio is printed
    // and nothing is divided by zero.
    if (plain > 0)
        std::printf("package dialog / plain fetch and batched insert: %.2f\n", dialog / plain);
    // The application holds a connection, so it is closed before the database is dropped.
    ThePackageSetting().app.reset();
    ThePackageSetting().database.reset();
    return 0;
}
