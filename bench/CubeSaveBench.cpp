// 10,000 changed product positions saved through a cube document (recalculation, one bulk
// update per entity, states cleared after the commit), against one batched UPDATE of the same
// rows with the same kind of values in a transaction, in turns on a database the benchmark
// fills itself (on the test server that scripts/pg-test-server starts). The batched side
// updates rows of its own, as many, in a planogram the document never loads: updating the
// document's rows behind it made the document refuse its next save as changed by another user.
// Prints the median of the pairs' ratios at the end.
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "PlaneSel.h"
#include "StoredCellList.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "DV.h"
#include "LorvantiDb.h"

#include "AppOptions.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include "Median.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kProducts = 10000;

// A document of the location hierarchy's cubes, as the planning documents make them.
class BenchDoc : public CCubeDoc {
public:
    const CDataTree* GetDirectoryTree() const override { return nullptr; }
    const CDataTree* GetCategoryTree() const override { return nullptr; }
    HL_TYPE GetAutoLoadTop(HIERARCHY_TYPE type) const override { return CCubeDoc::GetAutoLoadTop(type); }
    HL_TYPE GetAutoLoadBottom(HIERARCHY_TYPE type) const override { return CCubeDoc::GetAutoLoadBottom(type); }
    HL_TYPE GetHighestLevel(HIERARCHY_TYPE type) const override { return CCubeDoc::GetHighestLevel(type); }
    HL_TYPE GetLowestLevel(HIERARCHY_TYPE type) const override { return CCubeDoc::GetLowestLevel(type); }
};

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CLorvantiDb> db;
    std::unique_ptr<CSchemaMapping> map;
    std::unique_ptr<BenchDoc> doc;
    std::vector<CCubeCell*> products;
    WORD xField = 0;
    int round = 0;
    std::vector<double> docMs, batchMs, ratios;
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
    const std::string products = std::to_string(kProducts), both = std::to_string(2 * kProducts);
    s.database->Execute(
        "INSERT INTO tsydata.lv4mast (lv4mast_id) VALUES (1);"
        "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4mast_id, lv4loc_userid) VALUES (4001, 1, 'S1');"
        "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (1, 'Layout');"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv4loc_id, lv7loc_userid) VALUES (7001, 1, 4001, 'P1'),"
        " (7002, 1, 4001, 'P2');"
        "INSERT INTO tsydata.lv8mast (lv8mast_id) VALUES (1);"
        "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, userid) VALUES (1, 7001, 1, 'F1'),"
        " (2, 7002, 1, 'F2');"
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name) SELECT i, 'Product ' || i FROM generate_series(1, " +
        products + ") AS i;"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, x_coord) SELECT i, i, 7001, 1, "
        "0 FROM generate_series(1, " + products + ") AS i;"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, x_coord) SELECT i, i - " +
        products + ", 7002, 2, 0 FROM generate_series(" + products + " + 1, " + both + ") AS i;");
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(s.database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    s.map = std::make_unique<CSchemaMapping>();
    s.map->Load(s.db.get());
    s.db->SetMap(s.map.get());
    CAppOptions::SetAllChildren(TRUE);

    s.doc = std::make_unique<BenchDoc>();
    s.doc->SetDb(s.db.get());
    s.doc->CreateCubes();
    const CCubeCell* pSection = s.doc->GetCell(HL_SECTION, ENTITY_LOCATION, "7001", 1);
    CPlaneSel sel;
    sel.AddSelection(pSection);
    CViewCfg cfg;
    CCube* pProducts = s.doc->GetCube(HL_PRODUCT);
    pProducts->ReleasePlane(pProducts->GetChildPlaneOf(PLANE_LOCATION, &sel, &cfg, nullptr, HL_PRODUCT, 0, 0));
    const CStoredCellList* pCells = pProducts->GetMasterCellList(ENTITY_LOCATION);
    for (POSITION pos = pCells->GetStartPosition(); pos;)
        s.products.push_back(pCells->GetNext(pos));
    CObList fields;
    s.map->GetTableFields(s.map->GetTableNo("TSYDATA.LV10LOC"), fields);
    for (POSITION pos = fields.GetHeadPosition(); pos;) {
        const auto* pField = static_cast<const CMapField*>(fields.GetNext(pos));
        if (pField->GetField().CompareNoCase("x_coord") == 0)
            s.xField = pField->GetId();
    }
}

// The position every product gets in a round.
double Position(int round, size_t index)
{
    return round + static_cast<double>(index % 100) * 0.01;
}

// One save of every product, changed anew, through the document; its time in milliseconds,
// or a negative time when the document did not save every row.
double ThroughTheDocument()
{
    Setting& s = TheSetting();
    ++s.round;
    for (size_t i = 0; i < s.products.size(); ++i) {
        CDV value(DV_DOUBLE);
        value.SetNum(Position(s.round, i));
        s.products[i]->SetValue(s.xField, &value);
    }
    s.doc->SetModifiedFlag(TRUE);
    const auto start = std::chrono::steady_clock::now();
    const int saved = s.doc->Save(0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!saved || s.products.size() != static_cast<size_t>(kProducts) ||
        s.products.front()->GetCellState() != CELL_UNCHANGED)
        return -1;
    return ms;
}

// As many rows of the other planogram with the next round's values in one UPDATE from a
// VALUES list.
double BatchedUpdate()
{
    Setting& s = TheSetting();
    ++s.round;
    const auto start = std::chrono::steady_clock::now();
    std::string sql = "UPDATE tsydata.lv10loc SET x_coord = v.x FROM (VALUES ";
    for (int i = 0; i < kProducts; ++i) {
        char tuple[64];
        std::snprintf(tuple, sizeof tuple, "%s(%d, %.2f)", i ? "," : "", kProducts + i + 1,
                      Position(s.round, static_cast<size_t>(i)));
        sql += tuple;
    }
    sql += ") AS v(id, x) WHERE lv10loc_id = v.id";
    s.db->BeginTrans();
    s.db->ExecuteSQL(sql.c_str());
    s.db->CommitTrans();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The two in turns, so that the load of the machine falls on both alike; the ratio is the
// median of the pairs' ratios.
void DocumentAgainstBatchedUpdate(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        const double doc = ThroughTheDocument();
        if (doc < 0) {
            state.SkipWithError("the document did not save every row");
            break;
        }
        const double batch = BatchedUpdate();
        s.docMs.push_back(doc);
        s.batchMs.push_back(batch);
        s.ratios.push_back(doc / batch);
    }
    state.counters["document ms"] = Median(s.docMs);
    state.counters["batched ms"] = Median(s.batchMs);
    state.counters["ratio"] = Median(s.ratios);
}

BENCHMARK(DocumentAgainstBatchedUpdate)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Fill();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    if (!s.ratios.empty())
        std::printf("%zu pairs of %d rows: through the document %.1f ms, batched UPDATE %.1f ms (medians): "
                    "median ratio %.2f\n",
                    s.ratios.size(), kProducts, Median(s.docMs), Median(s.batchMs), Median(s.ratios));
    s.products.clear();
    s.doc.reset();
    s.db->Close();
    s.db.reset();
    s.map.reset();
    s.database.reset();
    return 0;
}
