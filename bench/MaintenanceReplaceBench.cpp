// A replace job over 100 planograms of 100 positions each, 10 of them replaced in every
// planogram by a smaller product, run by the maintenance engine (each planogram loaded into
// the run's document, changed by one request and saved), beside a plain run that reads the
// same positions and writes the same changed columns in one transaction, on a database of the
// test server, in turns. The positions are put back between runs, untimed. Prints the medians'
// ratio, of wall and of processor time; the goal is at most 2.
#include "lifecycle/PlanogramMaintenance.h"
#include "shell/RivletApp.h"

#include "LorvantiDb.h"
#include "PlanmodelModule.h"

#include "SchemaMapping.h"

#include "TsyLogon.h"

#include "Median.h"

#include "AppLogon.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "afxdb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fill numbers the outgoing and kept products 1 to kPositions and the incoming ones from
// kPositions + 1, so with these values 101 to 110. ReplacedCount relies on that split, and a
// complete run leaves kPlanograms * kReplaced = 1000 replaced positions.
const int kPlanograms = 100;
const int kPositions = 100;
const int kReplaced = 10;

// The application as the program makes it: the data model's resources hold the load window
// each planogram's load shows, and the global document's template.
class CMaintenanceBenchApp : public CRivletApp {
public:
    CMaintenanceBenchApp()
    {
        __InitPlanmodelDll();
        CreateGlobalTemplate(3, nullptr, nullptr);
    }
};

// Filled by Fill and released by main, the application before the database it is logged on to. The
// declaration order gives the same sequence if the members are destroyed together.
struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CRivletApp> app;
    CSchemaMapping map;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// Runs once, before either kind of run. The database has to exist before the logon, which
// dereferences it, and the application before its map is loaded.
void Fill()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    // The counts are spliced into the SQL, so the constants alone size the data. Position ids are
    // i * 1000 + k, so position 7 of planogram 3 is 3007; they stay unique while k is below 1000.
    const std::string n = std::to_string(kPlanograms), p = std::to_string(kPositions), r = std::to_string(kReplaced);
    // Each position is a block of 2 x 1 x 10 facings of a 0.1 x 0.2 x 0.05 product, hence 0.2 x
    // 0.2 x 0.5. The incoming products have half of each dimension. The copy into bench_positions
    // comes last because it must hold the positions as first inserted.
    s.database->Execute(
        "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (1, 'Store');"
        "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id) VALUES (1, 'S1', 1);"
        "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (1, 'Gondola');"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7mast_id, lv4loc_id, version_id, record_type, width,"
        " height, depth) SELECT i, 'B-' || i, 1, 1, 1, 'M', 1.22, 1.83, 0.61 FROM generate_series(1, " + n + ") i;"
        "INSERT INTO tsydata.lv8mast (lv8mast_id, name, phys_type) VALUES (1, 'Gondola', 8);"
        "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, phys_type, width, height, depth) SELECT i * 10, i,"
        " 1, 8, 1.22, 1.83, 0.61 FROM generate_series(1, " + n + ") i;"
        "INSERT INTO tsydata.lv9mast (lv9mast_id, name, phys_type) VALUES (1, 'Shelf', 2);"
        "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, lv9mast_id, phys_type, width, height, depth)"
        " SELECT i * 10 + 1, i, i * 10, 1, 2, 12.2, 0.025, 0.56 FROM generate_series(1, " + n + ") i;"
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name) SELECT k, 'P' || k FROM generate_series(1, " + p + " + " + r +
        ") k;"
        "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, width, height, depth) SELECT k, k,"
        " CASE WHEN k > " + p + " THEN 0.05 ELSE 0.1 END, CASE WHEN k > " + p + " THEN 0.1 ELSE 0.2 END,"
        " CASE WHEN k > " + p + " THEN 0.025 ELSE 0.05 END FROM generate_series(1, " + p + " + " + r + ") k;"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv10merch_id, lv7loc_id, lv8loc_id, lv9loc_id, placed,"
        " status, x_coord, y_coord, z_coord, width, height, depth, facings_wide, facings_high, facings_deep)"
        " SELECT i * 1000 + k, k, k, i, i * 10, i * 10 + 1, 1, 1, (k - 1) * 0.2, 0.025, 0, 0.2, 0.2, 0.5, 2, 1, 10"
        " FROM generate_series(1, " + n + ") i, generate_series(1, " + p + ") k;"
        "INSERT INTO tsydata.pm_job (pm_job_id, pm_job_name, tsy_user_id, pm_type_id, auto_approve, create_new_version)"
        " VALUES (1, 'Bench', 1, 0, 0, 0);"
        "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id, pm_status_id,"
        " approval_status) SELECT i, 1, i, i, 0, 0 FROM generate_series(1, " + n + ") i;"
        "INSERT INTO tsydata.pm_product (pm_product_id, pm_job_id, out_lv10merch_id, out_lv10mast_id, in_lv10merch_id,"
        " in_lv10mast_id) SELECT k, 1, k, k, " + p + " + k, " + p + " + k FROM generate_series(1, " + r + ") k;"
        "INSERT INTO tsydata.request (request_id, job_id, tsy_user_id, tsy_group_id, code, status) VALUES"
        " (1, 1, 1, 1, 511, 4);"
        "CREATE TABLE public.bench_positions AS SELECT * FROM tsydata.lv10loc;");
    testsupport::QtApp();
    AfxAddResourceModule(GetModuleHandle("oxel.DLL"), GetModuleHandle("oxel.DLL"));
    CTsyLogon::InitUserInfo("planner secret 1 1 dsn u p");
    testsupport::LogOnTo(*s.database, "oxel_bench_maintenance");
    s.app = std::make_unique<CMaintenanceBenchApp>();
    testsupport::LoadMap(*s.app, s.map);
}

void PutPositionsBack()
{
    // SELECT * works in both directions because the copy was made with the table's own column
    // order. The item statuses go back to 0 as well, since a run moves them on. A run that came to
    // change other tables would need them restored here too.
    TheSetting().database->Execute("DELETE FROM tsydata.lv10loc; INSERT INTO tsydata.lv10loc SELECT * FROM"
                                   " public.bench_positions; UPDATE tsydata.pm_job_item SET pm_status_id = 0;");
}

// The count of positions of the incoming products.
int ReplacedCount()
{
    // Counts only positions that have both an incoming product (id above 100) and status 8, so a
    // row with just one of the two changes does not pass for replaced.
    return std::stoi(TheSetting().database->QueryValue("SELECT count(*) FROM tsydata.lv10loc WHERE lv10mast_id > " +
                                                       std::to_string(kPositions) + " AND status = 8"));
}

bool RunEngine()
{
    // The engine object is made anew for each run, so its construction and destruction are part of
    // the measured time.
    CPlanogramMaintenance engine(TheSetting().app->GetLorvantiDb());
    return engine.DoMaintenance(1) == 1;
}

// The same rows read and the same columns written, with the same block arithmetic, in one
// transaction.
bool RunPlain()
{
    CLorvantiDb* pDb = TheSetting().app->GetLorvantiDb();
    pDb->BeginTrans();
    // The positions already have status 1 after PutPositionsBack, so no value changes, but all
    // 10,000 rows are still written, and that cost belongs to the plain run.
    pDb->ExecuteSQL("UPDATE tsydata.lv10loc SET status = 1 WHERE placed = 1 AND lv7loc_id IN (SELECT lv7loc_id FROM"
                    " tsydata.pm_job_item WHERE pm_job_id = 1)");
    struct Change {
        long id, inMerch, inMast;
        int wide, high, deep;
        double x, y, z, w, h, d;
    };
    // All planograms are read before anything is written, so the updates start only when the last
    // recordset is gone. With the filled data this collects 1000 changes.
    std::vector<Change> changes;
    for (int planogram = 1; planogram <= kPlanograms; ++planogram) {
        CRecordset rows(pDb);
        // The left joins return all 100 positions of the planogram, with nulls in columns 11 to 15
        // where the product is not being replaced. The column numbers used below follow the order
        // of this select list.
        rows.Open(CRecordset::forwardOnly,
                  ("SELECT l.lv10loc_id, l.lv10merch_id, l.x_coord, l.y_coord, l.z_coord, l.width, l.height, l.depth,"
                   " l.facings_wide, l.facings_high, l.facings_deep, p.in_lv10merch_id, p.in_lv10mast_id, m.width,"
                   " m.height, m.depth FROM tsydata.lv10loc l LEFT JOIN tsydata.pm_product p ON p.pm_job_id = 1 AND"
                   " p.out_lv10merch_id = l.lv10merch_id LEFT JOIN tsydata.lv10merch m ON m.lv10merch_id ="
                   " p.in_lv10merch_id WHERE l.lv7loc_id = " + std::to_string(planogram)).c_str(),
                  CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CDBVariant value;
            // Reads any column as a double and turns null into 0. Ids pass through it too, which
            // is exact for integers of this size.
            auto number = [&](short column) {
                rows.GetFieldValue(column, value, SQL_C_DOUBLE);
                return value.m_dwType == DBVT_DOUBLE ? value.m_dblVal : 0.0;
            };
            // A 0 here is the null of a position without a replacement, which works because
            // merchandise ids start at 1. Skipping it also keeps the divisions below from using a
            // zero product size.
            if (number(11) == 0)
                continue;
            const double pw = number(5), ph = number(6), pd = number(7), qw = number(13), qh = number(14), qd = number(15);
            // Whole units of the new product that fit the old block: 0.2 / 0.05 gives 4 wide, 0.2
            // / 0.1 gives 2 high, 0.5 / 0.025 gives 20 deep. The small addend keeps a quotient
            // such as 3.9999999 from being cut to 3.
            Change c{static_cast<long>(number(0)), static_cast<long>(number(11)), static_cast<long>(number(12)),
                     static_cast<int>(pw / qw + 0.00001), static_cast<int>(ph / qh + 0.00001),
                     static_cast<int>(pd / qd + 0.00001), number(2), number(3), number(4), 0, 0, 0};
            // The block shrinks to what the whole units fill. Here 4 * 0.05 is 0.2 again, but a
            // unit 0.06 wide would fit 3 times and leave 0.18.
            c.w = c.wide * qw;
            c.h = c.high * qh;
            c.d = c.deep * qd;
            changes.push_back(c);
        }
    }
    for (const Change& c : changes) {
        // snprintf cuts text that does not fit, and the WHERE clause stands last, so a longer
        // statement needs a larger buffer.
        char sql[640];
        std::snprintf(sql, sizeof sql,
                      "UPDATE tsydata.lv10loc SET lv10mast_id = %ld, lv10merch_id = %ld, facings_wide = %d,"
                      " facings_high = %d, facings_deep = %d, caps_wide = 0, caps_high = 0, caps_deep = 0, x_coord = %.6f,"
                      " y_coord = %.6f, z_coord = %.6f, width = %.6f, height = %.6f, depth = %.6f, status = 8,"
                      " subassortment_id = NULL WHERE lv10loc_id = %ld",
                      c.inMast, c.inMerch, c.wide, c.high, c.deep, c.x, c.y, c.z, c.w, c.h, c.d, c.id);
        pDb->ExecuteSQL(sql);
    }
    // One statement per planogram, inside the same transaction as the position updates.
    for (int planogram = 1; planogram <= kPlanograms; ++planogram)
        pDb->ExecuteSQL(("UPDATE tsydata.pm_job_item SET pm_status_id = 4 WHERE pm_job_id = 1 AND lv7loc_id = " +
                         std::to_string(planogram)).c_str());
    return pDb->CommitTrans() != 0;
}

// Medians in milliseconds and their ratios, kept outside the benchmark function so that main can
// print them afterwards. They stay 0 if the benchmark did not run.
struct Figures {
    double engine = 0, plain = 0, ratio = 0, cpuRatio = 0;
};

Figures& TheFigures()
{
    static Figures figures;
    return figures;
}

// The two in turns, each first every other time; the positions are put back before each run,
// outside the timing.
void EngineBesidePlainRun(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    // Counts the processor time of all threads of this process, but not that of the database
    // server, which runs in processes of its own. 2 s and 500,000,000 ns give 2500 ms.
    auto processorMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    std::vector<double> engineWall, engineCpu, plainWall, plainCpu;
    bool failed = false, engineFirst = true;
    // The wall and processor figures come from the clocks read here, while pausing and resuming
    // only affects the library's own time. The processor reading encloses the wall reading.
    auto timed = [&](auto run, std::vector<double>& wall, std::vector<double>& cpu) {
        state.PauseTiming();
        PutPositionsBack();
        state.ResumeTiming();
        const double cpuStart = processorMs();
        const auto start = Clock::now();
        // run() stands on the left of the || so that it is still called after an earlier failure;
        // the other way round, later samples would time nothing.
        failed = !run() || failed;
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        cpu.push_back(processorMs() - cpuStart);
        state.PauseTiming();
        // The count is taken after both clocks are read, so the check costs neither side anything.
        failed = ReplacedCount() != kPlanograms * kReplaced || failed;
        state.ResumeTiming();
    };
    for (auto _ : state) {
        if (engineFirst) {
            timed(RunEngine, engineWall, engineCpu);
            timed(RunPlain, plainWall, plainCpu);
        } else {
            timed(RunPlain, plainWall, plainCpu);
            timed(RunEngine, engineWall, engineCpu);
        }
        engineFirst = !engineFirst;
    }
    if (failed)
        state.SkipWithError("a run did not replace every outgoing position");
    Figures& f = TheFigures();
    f.engine = Median(engineWall);
    f.plain = Median(plainWall);
    f.ratio = f.plain > 0 ? f.engine / f.plain : 0;
    const double pc = Median(plainCpu);
    f.cpuRatio = pc > 0 ? Median(engineCpu) / pc : 0;
    state.counters["engine ms"] = f.engine;
    state.counters["plain ms"] = f.plain;
    state.counters["ratio"] = f.ratio;
}

// The fixed, even count makes each side go first twice, giving four samples of each.
BENCHMARK(EngineBesidePlainRun)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv)
{
    // Comes before Fill, which takes the test server from the environment.
    testsupport::SetUpProcessEnvironment();
    Fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = TheFigures();
    // Both medians are 0 when a command-line filter leaves the benchmark out, and then no result
    // line is printed.
    if (f.engine > 0 && f.plain > 0)
        std::printf("Replace job by DoMaintenance %.1f ms, plain run %.1f ms for %d planograms of %d positions,"
                    " %d replaced in each (medians): ratio %.2f, processor time ratio %.2f (goal at most 2)\n",
                    f.engine, f.plain, kPlanograms, kPositions, kReplaced, f.ratio, f.cpuRatio);
    Setting& s = TheSetting();
    // Released here rather than at static destruction, with the application going while its
    // database still exists.
    s.app.reset();
    s.database.reset();
    return 0;
}
