// A large store's planogram, 10,000 fixtures and 100,000 product positions on the sample
// database's fixture and product masters and merchandise rows, opened into the cubes of a
// document (rows, cells, links, parents, planes), against a plain ODBC fetch of the same rows
// into flat records, side by side on a database the benchmark fills itself (the sample data
// loaded into a database of the test server that scripts/pg-test-server starts). Prints the
// ratio of the two, the process's peak memory, and the heap the open takes per value its rows
// hold.
#include "Cube.h"
#include "CubeCell.h"
#include "FixtureCube.h"
#include "LocationCube.h"
#include "PlaneSel.h"
#include "ProductCube.h"
#include "StoredCellList.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "AppOptions.h"
#include "SchemaMapping.h"

#include "DocumentCubes.h"
#include "PlainFetch.h"

#include "LargeStore.h"
#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const int kFixtures = 10000;
const int kPositions = 100000;
const char* const kSection = testsupport::kLargeSection;

// State shared by the setup, both benchmarks and the final printout. The seconds and run counts
// add up over the iterations, while the value count and the bytes per value are overwritten, so
// the last open's figures are the ones printed.
struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CLorvantiDb> db;
    std::unique_ptr<CSchemaMapping> map;
    double cubeSeconds = 0, plainSeconds = 0;
    long cubeRuns = 0, plainRuns = 0;
    double bytesPerValue = 0;
    long values = 0;
    long peakKilobytes = 0;  // of the process, after the opens (before the plain fetch)
};

// Built on the first call and then the same object for every caller. It lives until the process
// exits, which is why main releases the database objects itself, in a chosen order.
Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// Runs once before the benchmarks, so none of this work is timed. The rows have to be in the
// database before the connection opens on it, and the mapping is read through that open connection
// before being attached to it.
void Fill()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    testsupport::RunSqlScript(s.database->Server(), s.database->Name(), OXEL_SAMPLE_SQL,
                              {{"images_path", "/nonexistent"}});
    testsupport::AddLargeStore(*s.database, kFixtures, kPositions);
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(s.database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    s.map = std::make_unique<CSchemaMapping>();
    s.map->Load(s.db.get());
    // The connection gets a plain pointer, with ownership staying in the setting, so the mapping
    // has to outlive the connection.
    s.db->SetMap(s.map.get());
    CAppOptions::SetAllChildren(TRUE);
}

void IntoTheCubes(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        // Read before the clock starts, so the heap query is not part of the measured open.
        const size_t heapBefore = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        auto cubes = std::make_unique<Cubes>(s.db.get());
        const CCubeCell* pSection = cubes->Of(HL_SECTION)->LoadMasterCell(ENTITY_LOCATION, kSection, KEYSEARCH_PRIMARY);
        CPlaneSel sel;
        // The section just loaded is the selection from which both child planes below are asked
        // for.
        sel.AddSelection(pSection);
        CViewCfg cfg;
        const CPlane* pFixtures =
            cubes->Of(HL_FIXTURE)->GetChildPlaneOf(PLANE_LOCATION, &sel, &cfg, nullptr, HL_FIXTURE, 0, 0);
        const CPlane* pProducts =
            cubes->Of(HL_PRODUCT)->GetChildPlaneOf(PLANE_LOCATION, &sel, &cfg, nullptr, HL_PRODUCT, 0, 0);
        // The clock stops before the counting and releasing below. Those steps do fall within the
        // library's own timing of the iteration, so the printed ratio rests on these seconds
        // instead.
        s.cubeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.cubeRuns;
        // Read while the cubes and both planes are still alive, so the difference is what the open
        // holds, not what it allocated in passing.
        const size_t heapAfter = mallinfo2().uordblks;
        const int fixtures = cubes->Of(HL_FIXTURE)->GetMasterCellList(ENTITY_LOCATION)->GetCount();
        const int products = cubes->Of(HL_PRODUCT)->GetMasterCellList(ENTITY_LOCATION)->GetCount();
        s.values = cubes->Values();
        if (s.values)
            s.bytesPerValue = static_cast<double>(heapAfter - heapBefore) / static_cast<double>(s.values);
        // Planes go back to the cubes that gave them out, so this has to come before the cubes are
        // destroyed. The counts compared below were copied out earlier for the same reason.
        cubes->Of(HL_FIXTURE)->ReleasePlane(pFixtures);
        cubes->Of(HL_PRODUCT)->ReleasePlane(pProducts);
        cubes.reset();
        if (fixtures != kFixtures || products != kPositions)
            state.SkipWithError("the cubes loaded the wrong number of cells");
    }
    // The peak is a high-water mark over the whole process, setup included, and Linux gives it in
    // kilobytes.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    s.peakKilobytes = usage.ru_maxrss;
}

void PlainFetch(benchmark::State& state)
{
    Setting& s = TheSetting();
    // Declared outside the loop, so each iteration is handed the same three buffers.
    std::vector<char> sections, fixtures, products;
    const std::vector<std::string> statements = PlanogramStatements(kSection);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long sectionRows = PlainBoundFetch(s.db.get(), statements[0], sections);
        const long fixtureRows = PlainBoundFetch(s.db.get(), statements[1], fixtures);
        const long productRows = PlainBoundFetch(s.db.get(), statements[2], products);
        s.plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.plainRuns;
        if (sectionRows != 1 || fixtureRows != kFixtures || productRows != kPositions)
            state.SkipWithError("the plain fetch read the wrong number of rows");
    }
}

// Registered first, so by default it runs before the plain fetch and the peak it records leaves
// out that benchmark's record buffers.
BENCHMARK(IntoTheCubes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainFetch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Fill();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    // A benchmark filter can leave either side without runs, and its mean would then divide by
    // zero. With 3 opens taking 1.5 s and 5 fetches taking 1.0 s, the means are 500.0 ms and 200.0
    // ms, and the ratio is 2.50.
    if (s.cubeRuns && s.plainRuns) {
        const double cubes = s.cubeSeconds / static_cast<double>(s.cubeRuns);
        const double plain = s.plainSeconds / static_cast<double>(s.plainRuns);
        std::printf("into the cubes %.1f ms, plain fetch into records %.1f ms per %d fixtures and %d positions: "
                    "ratio %.2f\n",
                    cubes * 1000, plain * 1000, kFixtures, kPositions, cubes / plain);
    }
    std::printf("peak memory through the opens %.0f MB; the open's heap %.0f bytes per value held (%ld values)\n",
                static_cast<double>(s.peakKilobytes) / 1024.0, s.bytesPerValue, s.values);
    // The connection goes first, as it points to the mapping and is open on the test database,
    // which is released last.
    s.db->Close();
    s.db.reset();
    s.map.reset();
    s.database.reset();
    return 0;
}
