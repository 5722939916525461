// A store's planogram of 300 fixtures and 5,000 product positions loaded into the cubes of a
// document (rows, cells, links, parents, planes), against a plain ODBC fetch of the same rows
// with their master rows, side by side on a database the benchmark fills itself (on the test
// server that scripts/pg-test-server starts). Prints the ratio of the two at the end.
#include "Cube.h"
#include "CubeCell.h"
#include "FixtureCube.h"
#include "LocationCube.h"
#include "PlaneSel.h"
#include "ProductCube.h"
#include "StoredCellList.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "LorvantiDb.h"

#include "AppOptions.h"
#include "SchemaMapping.h"

#include "DocumentCubes.h"
#include "PlainFetch.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each run checks its counts against these two numbers, and Fill puts them into its SQL, so data
// and checks change together.
const int kFixtures = 300;
const int kProducts = 5000;

// Shared by Fill, both benchmarks and main. The seconds and run counts add up over every call of a
// benchmark function, including the shorter calls the library makes to find its iteration count,
// so the averages in main cover those runs too.
struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CLorvantiDb> db;
    std::unique_ptr<CSchemaMapping> map;
    double cubeSeconds = 0, plainSeconds = 0;
    long cubeRuns = 0, plainRuns = 0;
};

// Built on first use and kept until the program ends; main empties the pointers itself because
// their order matters.
Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

void Fill()
{
    // Masters are inserted before the positions that name them. Fixture i takes master 1 + i % 20,
    // so the 300 fixtures share 20 masters, 15 each. Each product position has a master of its own
    // and stands on fixture 1 + i % 300: product 299 goes to fixture 300, product 300 to fixture
    // 1. That gives 16 or 17 products per fixture.
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    const std::string fixtures = std::to_string(kFixtures), products = std::to_string(kProducts);
    s.database->Execute(
        "INSERT INTO tsydata.lv4mast (lv4mast_id) VALUES (1);"
        "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4mast_id, lv4loc_userid) VALUES (4001, 1, 'S1');"
        "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (1, 'Layout');"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv4loc_id, lv7loc_userid) VALUES (7001, 1, 4001, 'P1');"
        "INSERT INTO tsydata.lv8mast (lv8mast_id) SELECT i FROM generate_series(1, 20) AS i;"
        "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, userid, x_coord, width) SELECT i, 7001, "
        "1 + i % 20, 'F' || i, i * 1.2, 1.2 FROM generate_series(1, " + fixtures + ") AS i;"
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, width, height, depth, price) SELECT i, "
        "'Product ' || i, lpad(i::text, 12, '0'), 0.1 + i % 7, 0.2 + i % 5, 0.3 + i % 3, 1.99 + i % 50 "
        "FROM generate_series(1, " + products + ") AS i;"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, x_coord) SELECT i, i, 7001, "
        "1 + i % " + fixtures + ", i % 10 * 0.1 FROM generate_series(1, " + products + ") AS i;");
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(s.database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    s.map = std::make_unique<CSchemaMapping>();
    // The map is read through the open connection, so OpenEx comes first. The database then gets a
    // plain pointer to it, while Setting stays the owner.
    s.map->Load(s.db.get());
    s.db->SetMap(s.map.get());
    CAppOptions::SetAllChildren(TRUE);
}

void IntoTheCubes(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // New cubes in every iteration, so no run finds the cells of the one before. They are
        // destroyed at the end of the loop body, after the clock has been read: cubeSeconds leaves
        // that out, while the library's own figure includes it.
        Cubes cubes(s.db.get());
        // 7001 is the one section Fill inserts; as the only selection, it limits both planes below
        // to its children.
        const CCubeCell* pSection = cubes.Of(HL_SECTION)->LoadMasterCell(ENTITY_LOCATION, "7001", KEYSEARCH_PRIMARY);
        CPlaneSel sel;
        sel.AddSelection(pSection);
        CViewCfg cfg;
        const CPlane* pFixtures =
            cubes.Of(HL_FIXTURE)->GetChildPlaneOf(PLANE_LOCATION, &sel, &cfg, nullptr, HL_FIXTURE, 0, 0);
        const CPlane* pProducts =
            cubes.Of(HL_PRODUCT)->GetChildPlaneOf(PLANE_LOCATION, &sel, &cfg, nullptr, HL_PRODUCT, 0, 0);
        // The counts come from the cubes' master cell lists, not from the planes, and are taken
        // while both planes are still held.
        const int fixtures = cubes.Of(HL_FIXTURE)->GetMasterCellList(ENTITY_LOCATION)->GetCount();
        const int products = cubes.Of(HL_PRODUCT)->GetMasterCellList(ENTITY_LOCATION)->GetCount();
        cubes.Of(HL_FIXTURE)->ReleasePlane(pFixtures);
        cubes.Of(HL_PRODUCT)->ReleasePlane(pProducts);
        s.cubeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.cubeRuns;
        // A load that missed rows would look fast, so a wrong count marks the benchmark as failed.
        if (fixtures != kFixtures || products != kProducts)
            state.SkipWithError("the cubes loaded the wrong number of cells");
    }
}

void PlainFetch(benchmark::State& state)
{
    Setting& s = TheSetting();
    // Built once outside the loop, so making the text is not timed. The checks below rely on the
    // order: section, fixtures, products.
    const std::vector<std::string> statements = PlanogramStatements("7001");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long sections = PlainTextFetch(s.db.get(), statements[0]);
        const long fixtures = PlainTextFetch(s.db.get(), statements[1]);
        const long products = PlainTextFetch(s.db.get(), statements[2]);
        s.plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.plainRuns;
        if (sections != 1 || fixtures != kFixtures || products != kProducts)
            state.SkipWithError("the plain fetch read the wrong number of rows");
    }
}

// Each side repeats for at least two seconds, which evens out single slow runs.
BENCHMARK(IntoTheCubes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Fill();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    // A benchmark filter on the command line can leave one side without runs; the averages would
    // then divide by zero.
    if (s.cubeRuns && s.plainRuns) {
        const double cubes = s.cubeSeconds / static_cast<double>(s.cubeRuns);
        const double plain = s.plainSeconds / static_cast<double>(s.plainRuns);
        std::printf("into the cubes %.1f ms, plain fetch %.1f ms per %d fixtures and %d products: ratio %.2f\n",
                    cubes * 1000, plain * 1000, kFixtures, kProducts, cubes / plain);
    }
    // The connection is closed before the test database goes, and the CLorvantiDb is destroyed
    // before the map it was given a pointer to.
    s.db->Close();
    s.db.reset();
    s.map.reset();
    s.database.reset();
    return 0;
}
