// 50,000 product rows through the cell cursor into data rows, against a plain ODBC fetch of the
// same statement, side by side on a database the benchmark fills itself (on the test server
// that scripts/pg-test-server starts). Prints the ratio of the two at the end.
#include "CellCursor.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "SchemaMapping.h"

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

const int kRows = 50000;

// What the two benchmarks share: Fill sets up the database and connection, ThroughTheCursor leaves
// its SQL text in statement for PlainFetch to run, and both add to the totals that main turns into
// averages. The library may call a benchmark function several times while it settles on an
// iteration count, so seconds and runs add up over all those calls.
struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CLorvantiDb> db;
    std::unique_ptr<CSchemaMapping> map;
    std::unique_ptr<CDataDef> products;
    std::string statement;
    double cursorSeconds = 0, plainSeconds = 0;
    long cursorRuns = 0, plainRuns = 0;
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
    // Values follow from the row number: row 8 gets upc 000000000008, width 1.1, height 3.2, depth
    // 2.3, price 9.99, cost 8.99 and the date 2009-07-30.
    s.database->Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, order_code, short_name, width, height, "
                        "depth, price, cost, last_update) SELECT i, 'Product ' || i, lpad(i::text, 12, '0'), "
                        "'OC' || i, 'P' || i, 0.1 + i % 7, 0.2 + i % 5, 0.3 + i % 3, 1.99 + i % 50, 0.99 + i % 20, "
                        "timestamp '2009-07-22' + (i % 400) * interval '1 day' FROM generate_series(1, " +
                        std::to_string(kRows) + ") AS i");
    // The connection must be open before the map is loaded through it. The database object keeps
    // only the map's address, so the map has to stay alive in the setting.
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(s.database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    s.map = std::make_unique<CSchemaMapping>();
    s.map->Load(s.db.get());
    s.db->SetMap(s.map.get());
    s.products = std::make_unique<CDataDef>(s.db.get(), HL_PRODUCT, 1);
}

void ThroughTheCursor(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        // The clock covers building the cursor, its field setup, the open, every row and the
        // close, not just the fetch loop.
        const auto start = std::chrono::steady_clock::now();
        CCellCursor cursor(s.db.get(), HL_PRODUCT);
        cursor.SetSQLFields(s.products.get(), 0, 0, 0);
        // One data row is refilled for all the records, so the loop does not allocate a new one
        // per product.
        std::unique_ptr<CData> row(s.products->NewData());
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, CRecordset::readOnly);
        long rows = 0;
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            cursor.FillData(row.get());
            ++rows;
        }
        // Copied into the setting's own string, because the cursor is gone when the iteration
        // ends.
        s.statement = static_cast<LPCTSTR>(cursor.GetSQL());
        cursor.Close();
        s.cursorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.cursorRuns;
        if (rows != kRows)
            state.SkipWithError("the cursor read the wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Needs a statement left by ThroughTheCursor, and uses the same connection.
void PlainFetch(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long rows = PlainTextFetch(s.db.get(), s.statement);
        s.plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.plainRuns;
        if (rows != kRows)
            state.SkipWithError("the plain fetch read the wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The cursor runs first: the plain fetch runs the statement it wrote.
BENCHMARK(ThroughTheCursor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Fill();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    // A benchmark filtered out on the command line has no runs, and its average would divide by
    // zero. For example, 0.3 s over 3 runs against 0.2 s over 4 prints 100.0 ms, 50.0 ms and ratio
    // 2.00.
    if (s.cursorRuns && s.plainRuns) {
        const double cursor = s.cursorSeconds / static_cast<double>(s.cursorRuns);
        const double plain = s.plainSeconds / static_cast<double>(s.plainRuns);
        std::printf("cell cursor %.1f ms, plain fetch %.1f ms per %d rows: ratio %.2f\n", cursor * 1000, plain * 1000,
                    kRows, cursor / plain);
    }
    // Released by hand, users before what they use: the definition built on the connection, the
    // connection, the map it points to, then the database. Left to the static's destructor, the
    // map would go before the connection.
    s.products.reset();
    s.db->Close();
    s.db.reset();
    s.map.reset();
    s.database.reset();
    return 0;
}
