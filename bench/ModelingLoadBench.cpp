// A modeling instance of 1,000 combinations (50 stores x 20 merchandise nodes, each with two
// mapped BPTs, its master assortment on offer at its store, one model planogram as target)
// loaded by the modeling wizard (CModelingWizardSheet::Load: the rows, their BPTs, the header,
// the master assortment versions, the target, each combination's assortments on offer),
// against a plain ODBC fetch of the same statements (read from the SQL trace of a first Load)
// into flat records, in turns on a database the benchmark fills itself (on the test server
// that scripts/pg-test-server starts). Prints the ratio of the medians at the end.
#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "InTurns.h"
#include "PlainFetch.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kStores = 50;
const int kMerch = 20;
const int kCombinations = kStores * kMerch;
const long kInstance = 1;

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CLorvantiDb> db;
    std::vector<std::string> statements;
    double ratio = 0, loadMs = 0, plainMs = 0;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// Stores 1..50; level-5 merchandise nodes 501..520 under one level-4 node; assortment m covers
// node 500 + m at every store, over three plan periods; instance 1 pairs every store with
// every node.
std::string FillStatement()
{
    const std::string stores = std::to_string(kStores), merch = std::to_string(kMerch);
    return "INSERT INTO tsydata.lv7loc (lv7loc_id, record_type, group_master_id) VALUES (90001, 'M', 1);"
           "INSERT INTO tsydata.lv4ctree (lv4ctree_id) VALUES (41);"
           "INSERT INTO tsydata.lv5ctree (lv5ctree_id, lv4ctree_id) SELECT 500 + m, 41 FROM generate_series(1, " +
           merch +
           ") m;"
           "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id, aggregate_flag)"
           " SELECT m, 'MA' || m, 'Plan ' || m, 1, 0 FROM generate_series(1, " +
           merch +
           ") m;"
           "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id)"
           " SELECT m, m, 5, 500 + m FROM generate_series(1, " +
           merch +
           ") m;"
           "INSERT INTO tsydata.auto_cycle_asst (curr_assortment_id) SELECT m FROM generate_series(1, " +
           merch +
           ") m;"
           "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id)"
           " SELECT m * 1000 + s, m * 10, s, m FROM generate_series(1, " +
           merch + ") m, generate_series(1, " + stores +
           ") s;"
           "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_name, period_start_date, period_end_date) VALUES"
           " (51, 'Spring', DATE '2026-03-01', DATE '2026-05-31'), (52, 'Summer', DATE '2026-06-01', DATE '2026-08-31'),"
           " (53, 'Autumn', DATE '2026-09-01', DATE '2026-11-30');"
           "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type)"
           " SELECT m * 10 + p, m, 50 + p, 'P' FROM generate_series(1, " +
           merch +
           ") m, generate_series(1, 3) p;"
           "INSERT INTO tsydata.automod_instance (mod_instance_id, tsy_user_id, mod_inst_type_id, mod_instance_name)"
           " VALUES (1, 2, 1, 'Bench Run');"
           "INSERT INTO tsydata.automod_results (mod_results_id, mod_instance_id, lv4loc_id, merch_id, merch_level,"
           " merch_seq, assortment_id, spx_mast_id, bpt_id, period_lkup_id, layer_id, profile_id, kpi_profile_id,"
           " auto_prod_fill_mode, auto_gap_mode, auto_min_gap_width)"
           " SELECT (s - 1) * " +
           merch +
           " + m, 1, s, 500 + m, 5, m, m, m * 10, 92000 + m, 51, 0, 1, 1, 1, 0, 0.02"
           " FROM generate_series(1, " +
           stores + ") s, generate_series(1, " + merch +
           ") m;"
           "INSERT INTO tsydata.map_bpt_results (mod_results_id, lv4loc_id, merch_id, merch_level, bpt_id,"
           " bpt_sequence, bpt_merch_id) SELECT r.mod_results_id, r.lv4loc_id, r.merch_id, 5, 93000 + k, k, r.merch_id"
           " FROM tsydata.automod_results r, generate_series(1, 2) k;"
           "INSERT INTO tsydata.automod_target_pog (mod_instance_id, section_id, target_pog_id, seg_mast_id)"
           " VALUES (1, -1, 90001, 1);";
}

bool LoadOnce(Setting& s)
{
    CModelingWizardSheet sheet(s.db.get(), "Modeling");
    return sheet.Load(kInstance) && sheet.m_lstSelMerchLoc.size() == static_cast<size_t>(kCombinations) &&
           sheet.m_vecSections.size() == 1 && sheet.m_lstSelMerchLoc.front()->vecBpts.size() == 2 &&
           sheet.m_lstSelMerchLoc.front()->mapMastAssts.size() == 1;
}

bool Open()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    s.database->Execute(FillStatement());
    testsupport::QtApp();
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(s.database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    CAppOptions::SetUser(2);
    if (!CPreference::Initialize()) {
        std::fprintf(stderr, "no preferences\n");
        return false;
    }
    // One Load with the SQL trace on gives the statements the baseline runs, one a line.
    if (chdir(testsupport::ProcessDir().c_str()) != 0) {
        std::fprintf(stderr, "no folder for the trace\n");
        return false;
    }
    std::ofstream(CLorvantiDb::GetSQLFilePath().GetString()).flush();
    CAppOptions::SetSaveSQL(TRUE);
    const bool loaded = LoadOnce(s);
    CAppOptions::SetSaveSQL(FALSE);
    if (!loaded) {
        std::fprintf(stderr, "the instance did not load whole\n");
        return false;
    }
    std::ifstream traced(CLorvantiDb::GetSQLFilePath().GetString());
    std::string line;
    bool inLoad = false;
    while (std::getline(traced, line)) {
        // The sheet's own configuration read comes before Load's first statement.
        if (line.find("automod_results A") != std::string::npos)
            inLoad = true;
        if (inLoad && !line.empty())
            s.statements.push_back(line);
    }
    if (s.statements.size() < static_cast<size_t>(2 * kCombinations)) {
        std::fprintf(stderr, "the trace holds %zu statements\n", s.statements.size());
        return false;
    }
    return true;
}

void LoadBesidePlainFetch(benchmark::State& state)
{
    Setting& s = TheSetting();
    std::vector<char> records;
    long rows = 0;
    auto load = [&] {
        if (!LoadOnce(s))
            state.SkipWithError("the instance did not load whole");
    };
    auto plain = [&] {
        rows = 0;
        for (const std::string& statement : s.statements)
            rows += PlainBoundFetch(s.db.get(), statement, records);
    };
    TimeInTurns(state, load, plain);
    s.loadMs = state.counters["scene ms"];
    s.plainMs = state.counters["plain ms"];
    s.ratio = state.counters["ratio"];
    state.counters["statements"] = static_cast<double>(s.statements.size());
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(LoadBesidePlainFetch)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!Open()) {
        std::fprintf(stderr, "the benchmark's instance could not be set up\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    std::printf("Load of %d combinations %.1f ms, plain fetch of its %zu statements %.1f ms: ratio %.2f (goal at most 2)\n",
                kCombinations, s.loadMs, s.statements.size(), s.plainMs, s.ratio);
    CPreference::Cleanup();
    s.db.reset();
    s.database.reset();
    return 0;
}
