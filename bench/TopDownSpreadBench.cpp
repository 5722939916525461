// A root value spread top-down over a plan of 1,000,000 bottom fact cells (100 merchandise
// children of the root, 100 location children each, 100 periods each) by the plan engine into
// its request, against a plain loop doing the same proportional shares over arrays, side by side
// in one run. The engine reads its rules from a database the benchmark fills itself (on the
// test server that scripts/pg-test-server starts). Prints the ratio of the two at the end, and
// beside them the least any spread over these cells must do: walk each parent's child set and
// read each child's own row value, with no request at all.
#include "finplan/CalcEngine.h"
#include "finplan/Subcube.h"

#include "Data.h"
#include "DataDef.h"
#include "EntityBits.h"
#include "FactCell.h"
#include "Request.h"

#include "DV.h"
#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kFanOut = 100;
const WORD kSales = 15204;

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CLorvantiDb> db;
    std::unique_ptr<CSchemaMapping> map;
    std::unique_ptr<CDataDef> def;
    std::vector<std::unique_ptr<CData>> rows;
    std::vector<std::unique_ptr<CFactCell>> cells;  // the root first, then level by level
    std::vector<std::vector<double>> plain;         // the same values, level by level
    CSubcube subcube;
    std::unique_ptr<CCalcEngine> engine;
    double rowBytesPerValue = 0;
    double requestBytesPerCell = -1;  // the heap the spread's request took, per cell it holds
    int itemsMade = -1;               // change items made while the engine spread
    double largestDifference = -1;  // of the engine's values from the plain loop's, relative
    double engineSeconds = 0, plainSeconds = 0, walkSeconds = 0, numberingSeconds = 0;
    long engineRuns = 0, plainRuns = 0, walkRuns = 0;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

double StartValue(size_t i)
{
    return 1.0 + static_cast<double>(i % 7);
}

// The rows are made first, all at once, so that the heap they take can be told apart.
CFactCell* NewCell(Setting& s, double value)
{
    CData* pRow = s.rows[s.cells.size()].get();
    CDV number(DV_DOUBLE);
    number.SetNum(value);
    pRow->SetValue(kSales, &number, nullptr, 1);
    s.cells.push_back(std::make_unique<CFactCell>());
    CFactCell* pCell = s.cells.back().get();
    pCell->AddEntity(ENTITY_PLAN);
    pCell->AddData(pRow);
    return pCell;
}

void Fill()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    s.database->Execute(
        "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type)"
        "  VALUES (1, 'Sum', 'SUM', 'SUM', 'SUM');"
        "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id)"
        "  VALUES ('Sales', 'Sales', '15204', '', 'WP', 1);");
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(s.database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    s.map = std::make_unique<CSchemaMapping>();
    s.map->Load(s.db.get());
    s.db->SetMap(s.map.get());
    s.def = std::make_unique<CDataDef>(s.db.get(), HL_LOCATION1, ENTITY_PLAN);

    const size_t total = 1 + kFanOut + kFanOut * kFanOut + kFanOut * kFanOut * kFanOut;
    s.rows.reserve(total);
    s.cells.reserve(total);
    // The heap the rows take with their values, per value.
    const size_t heapBefore = mallinfo2().uordblks;
    for (size_t i = 0; i < total; ++i) {
        s.rows.emplace_back(s.def->NewData());
        CDV number(DV_DOUBLE);
        number.SetNum(StartValue(i));
        s.rows.back()->SetValue(kSales, &number, nullptr, 1);
    }
    s.rowBytesPerValue = static_cast<double>(mallinfo2().uordblks - heapBefore) / static_cast<double>(total);
    std::vector<CFactCell*> level = {NewCell(s, 0)};
    s.plain.push_back({0});
    for (Dimension dimension : {DIM_MERCHANDISE, DIM_LOCATION, DIM_TIME}) {
        std::vector<CFactCell*> next;
        std::vector<double> values;
        next.reserve(level.size() * kFanOut);
        for (CFactCell* pParent : level)
            for (int i = 0; i < kFanOut; ++i) {
                const double value = StartValue(next.size());
                CFactCell* pChild = NewCell(s, value);
                pChild->SetDimenParent(dimension, pParent);
                next.push_back(pChild);
                values.push_back(value);
            }
        level = std::move(next);
        s.plain.push_back(std::move(values));
    }
    s.engine = std::make_unique<CCalcEngine>(&s.subcube);
    // As a plan's engine numbers its cells once they are read: the spreads below find the
    // numbering standing, as the edits after the first one do.
    const auto start = std::chrono::steady_clock::now();
    const WORD fields[] = {kSales};
    s.engine->NumberCells(s.cells.front().get(), fields, 1);
    s.numberingSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double LargestDifference(Setting& s);

void EngineSpread(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        CRequest request(nullptr);
        CDV number(DV_DOUBLE);
        number.SetNum(1e6);
        request.SetNewValue(request.AppendChangeItem(s.cells.front().get()), kSales, &number);
        const size_t heapBefore = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        s.engine->SpreadTopDown(&request, 0);
        s.engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (s.requestBytesPerCell < 0) {
            s.requestBytesPerCell = static_cast<double>(mallinfo2().uordblks - heapBefore) /
                                    static_cast<double>(std::max(request.GetCount(), 1));
            s.itemsMade = request.GetMadeFromNumbersCount();
        }
        ++s.engineRuns;
        if (request.GetCount() != static_cast<int>(s.cells.size()))
            state.SkipWithError("the engine did not reach every cell");
        CDV leaf;
        double value = 0;
        s.engine->GetCellValue(s.cells.back().get(), kSales, &leaf);
        leaf.GetNum(&value);
        benchmark::DoNotOptimize(value);
        if (s.largestDifference < 0)
            s.largestDifference = LargestDifference(s);
        s.engine->SetRequest(nullptr);
    }
}

// The same shares over arrays: each child takes its value's share of the children's total.
void PlainShares(const Setting& s, std::vector<std::vector<double>>& spread)
{
    spread.resize(s.plain.size());
    spread[0] = {1e6};
    for (size_t level = 1; level < s.plain.size(); ++level) {
        const std::vector<double>& old = s.plain[level];
        std::vector<double>& out = spread[level];
        out.resize(old.size());
        for (size_t parent = 0; parent < spread[level - 1].size(); ++parent) {
            const size_t first = parent * kFanOut;
            double total = 0;
            for (size_t i = first; i < first + kFanOut; ++i)
                total += old[i];
            const double value = spread[level - 1][parent];
            for (size_t i = first; i < first + kFanOut; ++i)
                out[i] = total != 0 ? old[i] / total * value : value / kFanOut;
        }
    }
}

void PlainSpread(benchmark::State& state)
{
    Setting& s = TheSetting();
    std::vector<std::vector<double>> spread(s.plain.size());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PlainShares(s, spread);
        s.plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.plainRuns;
        benchmark::DoNotOptimize(spread.back().back());
    }
}

// The largest relative difference between the engine's spread values (in its request) and the
// plain loop's, over every cell.
double LargestDifference(Setting& s)
{
    std::vector<std::vector<double>> spread;
    PlainShares(s, spread);
    double largest = 0;
    size_t cell = 0;
    for (const std::vector<double>& level : spread)
        for (double expected : level) {
            CDV value;
            double number = 0;
            s.engine->GetCellValue(s.cells[cell++].get(), kSales, &value);
            if (!value.GetNum(&number))
                return 1;
            largest = std::max(largest, std::abs(number - expected) / std::max(std::abs(expected), 1e-300));
        }
    return largest;
}


// The same shares over the cells themselves, into a flat array: each parent's child set in its
// dimension, each child's value read from its own row. No request, no items, no rules.
void CellWalk(benchmark::State& state)
{
    Setting& s = TheSetting();
    struct Share {
        CFactCell* pCell;
        double value;
    };
    std::vector<double> out(s.cells.size());
    std::vector<Share> level, next, children;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level = {{s.cells.front().get(), 1e6}};
        size_t written = 0;
        for (Dimension dimension : {DIM_MERCHANDISE, DIM_LOCATION, DIM_TIME}) {
            next.clear();
            for (const Share& parent : level) {
                children.clear();
                double total = 0;
                POSITION pos = nullptr;
                for (CFactCell* pChild = parent.pCell->GetDimenFirstChild(dimension, pos); pChild;
                     pChild = parent.pCell->GetDimenNextChild(dimension, pos)) {
                    double old = 0;
                    pChild->GetDataList().GetHead()->Field(kSales)->GetNum(&old);
                    total += old;
                    children.push_back({pChild, old});
                }
                for (const Share& child : children) {
                    const double value = total != 0 ? child.value / total * parent.value
                                                    : parent.value / static_cast<double>(children.size());
                    out[written++] = value;
                    next.push_back({child.pCell, value});
                }
            }
            std::swap(level, next);
        }
        s.walkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.walkRuns;
        benchmark::DoNotOptimize(out.back());
    }
}

BENCHMARK(EngineSpread)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainSpread)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(CellWalk)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Fill();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    if (s.engineRuns && s.plainRuns) {
        const double engine = s.engineSeconds / static_cast<double>(s.engineRuns);
        const double plain = s.plainSeconds / static_cast<double>(s.plainRuns);
        std::printf("engine %.1f ms, plain loop %.1f ms per %zu fact cells: ratio %.2f\n", engine * 1000,
                    plain * 1000, s.cells.size(), engine / plain);
    }
    std::printf("numbering the cells and reading their values once: %.1f ms\n", s.numberingSeconds * 1000);
    if (s.largestDifference >= 0)
        std::printf("engine's values against the plain loop's, cell by cell: largest relative difference %.2g\n",
                    s.largestDifference);
    if (s.itemsMade >= 0)
        std::printf("spread: %.0f bytes of heap per cell (its request and queue; the plain loop: 8), %d change items made during it\n",
                    s.requestBytesPerCell, s.itemsMade);
    std::printf("rows: %.0f bytes of heap per value held (%zu rows of one value)\n", s.rowBytesPerValue,
                s.rows.size());
    if (s.walkRuns && s.plainRuns) {
        const double walk = s.walkSeconds / static_cast<double>(s.walkRuns);
        const double plain = s.plainSeconds / static_cast<double>(s.plainRuns);
        std::printf("walk over the cells' child sets and rows alone %.1f ms: ratio %.2f to the plain loop\n",
                    walk * 1000, walk / plain);
    }
    s.engine.reset();
    for (auto& pCell : s.cells)
        pCell->ClearData();
    s.cells.clear();
    s.rows.clear();
    s.def.reset();
    s.db->Close();
    s.db.reset();
    s.map.reset();
    s.database.reset();
    return 0;
}
