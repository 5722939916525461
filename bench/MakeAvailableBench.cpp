// Make Available (33158) and Index Items (33061) on the run of ShelfLayout.h (5,000 products on
// 25 shelves) with 300 fixtures in all, drilled into from aisle S001-A1's layout (GDI, in the
// shell's application on the sample data set, a database of the test server that
// scripts/pg-test-server starts). Make Available sets the section's status and made-available
// flag in one undoable command, then numbers its fixtures and products in the stored order;
// Index Items numbers them alone. The stored order alternates between left to right and right
// to left (each top to bottom after that) so that every number changes. Against a plain run
// with no view of the document to tell: (one request setting the two values,) a sort of the
// same positions by the same keys, and one request of the numbers. The two are timed in turns;
// the medians and their ratio are printed.
#include "Median.h"
#include "AisleRun.h"

#include "CommandHistory.h"
#include "IndexItems.h"
#include "Request.h"

#include "DV.h"

#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using aislerun::Placeholder;
using aislerun::Views;

const UINT kMakeAvailable = 33158;
const UINT kIndexItems = 33061;

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

WORD SectionField(int appField) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION); }

struct Figures {
    double command = 0, plain = 0;
};
Figures g_available, g_indexed;

const int kFixtures = 300;
// The stored orders: left to right, or right to left, each then top to bottom.
const long kLeftToRight = 2, kRightToLeft = 6;

// The run's fixture and 299 more side by side in the section, of the run's fixture master.
void AddFixtures()
{
    Views::Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, phys_type, x_coord, width, height, "
                   "depth, loc_color) SELECT f, 1, " + std::to_string(aislerun::kRunMasters + 1) +
                   ", 8, 0.03 * (f - 1), 0.03, 5, 0.5, 12632256 FROM generate_series(2, " +
                   std::to_string(kFixtures) + ") AS f");
}

// The section's status back to 1 and its stored order set, without a command.
void Prepare(CCubeDoc& doc, CCubeCell& section, long order)
{
    CRequest request(&doc);
    request.SetRootContainer(&section);
    const int item = request.AppendChangeItem(&section);
    CDV status(DV_LONG), made(DV_LONG), code(DV_LONG);
    status.SetNum(1L);
    made.SetNum(0L);
    code.SetNum(order);
    request.SetNewValue(item, SectionField(81), &status);
    request.SetNewValue(item, 22790, &made);
    request.SetNewValue(item, SectionField(457), &code);
    doc.RequestApply(request);
}

// The fixtures and products of the section with their positions, sorted as the order sorts
// them (left to right or right to left, then top to bottom), numbered in one request.
void PlainNumbering(CCubeDoc& doc, CCubeCell& section, long order)
{
    struct Placed {
        const CCubeCell* pCell;
        double x, y;
    };
    std::vector<Placed> placed;
    const WORD x8 = CFieldIdConv::AppField2MapField(14, HL_FIXTURE, ENTITY_LOCATION);
    const WORD y8 = CFieldIdConv::AppField2MapField(15, HL_FIXTURE, ENTITY_LOCATION);
    const WORD x10 = CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION);
    const WORD y10 = CFieldIdConv::AppField2MapField(15, HL_PRODUCT, ENTITY_LOCATION);
    std::vector<const CCubeCell*> stack{&section};
    while (!stack.empty()) {
        const CCubeCell* pCell = stack.back();
        stack.pop_back();
        POSITION pos = nullptr;
        for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
            auto* pChildCell = dynamic_cast<const CCubeCell*>(pChild);
            if (!pChildCell)
                continue;
            const HL_TYPE level = pChildCell->GetHierarchyLevel();
            if (level == HL_FIXTURE || level == HL_PRODUCT) {
                const bool product = level == HL_PRODUCT;
                placed.push_back({pChildCell, pChildCell->GetDoubleValue(product ? x10 : x8),
                                  pChildCell->GetDoubleValue(product ? y10 : y8)});
            }
            stack.push_back(pChildCell);
        }
    }
    const bool leftToRight = order == kLeftToRight;
    std::sort(placed.begin(), placed.end(), [leftToRight](const Placed& a, const Placed& b) {
        if (a.x != b.x)
            return leftToRight ? a.x < b.x : a.x > b.x;
        return a.y > b.y;
    });
    CRequest request(&doc);
    request.SetRootContainer(&section);
    long number = 0;
    for (const Placed& one : placed) {
        const int item = request.AppendChangeItem(one.pCell);
        CDV value(DV_LONG);
        value.SetNum(++number);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(456, one.pCell->GetHierarchyLevel(), ENTITY_LOCATION),
                            &value);
    }
    doc.RequestApply(request);
}

// The command (Make Available, or Index Items alone) beside its plain run.
void TimeCommand(benchmark::State& state, Views& views, UINT commandId, Figures& figures)
{
    using Clock = std::chrono::steady_clock;
    const char* why = "";
    CLayout* pLayout = views.OpenDrilledRun(why);
    if (!pLayout) {
        state.SkipWithError(why);
        return;
    }
    CCubeDoc* pDoc = views.Document();
    CCubeCell* pSection = pLayout->GetRootCell();
    CCommandHistory* pHistory = pDoc->GetHistory();
    pHistory->ClearHistory();
    const auto products = Views::ProductObjects(*pLayout);
    const CCubeCell* pFirst = products.empty() ? nullptr : products.front()->Cell();
    const WORD indexField = CFieldIdConv::AppField2MapField(456, HL_PRODUCT, ENTITY_LOCATION);
    const auto fixtures = Views::FixtureObjects(*pLayout);
    if (!pFirst || fixtures.size() != size_t(kFixtures)) {
        state.SkipWithError("the run has not its products and fixtures");
        return;
    }
    const CCubeCell* pLastFixture = fixtures.back()->Cell();
    const WORD fixtureIndexField = CFieldIdConv::AppField2MapField(456, HL_FIXTURE, ENTITY_LOCATION);
    Placeholder placeholder;
    pDoc->AddView(&placeholder);
    std::vector<double> command, plainTimes;
    long order = kLeftToRight;
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            order = order == kLeftToRight ? kRightToLeft : kLeftToRight;
            Prepare(*pDoc, *pSection, order);
            const long before = pFirst->GetLongValue(indexField);
            const long fixtureBefore = pLastFixture->GetLongValue(fixtureIndexField);
            const auto begin = Clock::now();
            pLayout->SendMessage(WM_COMMAND, commandId);
            command.push_back(Ms(begin));
            if (commandId == kMakeAvailable && pSection->GetLongValue(SectionField(81)) != 3)
                state.SkipWithError("the section was not made available");
            if (pFirst->GetLongValue(indexField) == before ||
                pLastFixture->GetLongValue(fixtureIndexField) == fixtureBefore)
                state.SkipWithError("the items were not numbered anew");
            pHistory->ClearHistory();
            testsupport::ProcessPendingEvents();
        };
        const auto plainTurn = [&] {
            order = order == kLeftToRight ? kRightToLeft : kLeftToRight;
            Prepare(*pDoc, *pSection, order);
            pDoc->RemoveView(pLayout);
            const auto begin = Clock::now();
            if (commandId == kMakeAvailable) {
                CRequest request(pDoc);
                request.SetRootContainer(pSection);
                const int item = request.AppendChangeItem(pSection);
                CDV status(DV_LONG), made(DV_LONG);
                status.SetNum(3L);
                made.SetNum(1L);
                request.SetNewValue(item, SectionField(81), &status);
                request.SetNewValue(item, 22790, &made);
                pDoc->RequestApply(request);
            }
            PlainNumbering(*pDoc, *pSection, order);
            plainTimes.push_back(Ms(begin));
            pDoc->AddView(pLayout);
        };
        if (viewFirst) {
            viewTurn();
            plainTurn();
        } else {
            plainTurn();
            viewTurn();
        }
        viewFirst = !viewFirst;
    }
    pDoc->RemoveView(&placeholder);
    figures.command = Median(command);
    figures.plain = Median(plainTimes);
    state.counters["command ms"] = figures.command;
    state.counters["plain ms"] = figures.plain;
    state.counters["ratio"] = figures.plain > 0 ? figures.command / figures.plain : 0;
    views.CloseView(*pLayout);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Views::MakeDatabase();
    AddFixtures();
    auto views = std::make_unique<Views>();
    views->Start();
    benchmark::RegisterBenchmark("make the run of 300 fixtures and 5,000 products available", [&views](benchmark::State& state) {
        TimeCommand(state, *views, kMakeAvailable, g_available);
    })->Unit(benchmark::kMillisecond)->Iterations(6);
    benchmark::RegisterBenchmark("index the items of the run of 300 fixtures and 5,000 products", [&views](benchmark::State& state) {
        TimeCommand(state, *views, kIndexItems, g_indexed);
    })->Unit(benchmark::kMillisecond)->Iterations(6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-44s %10s %10s %7s\n", "", "command ms", "plain ms", "ratio");
    const auto line = [](const char* name, const Figures& f) {
        std::printf("%-44s %10.1f %10.1f %7.2f\n", name, f.command, f.plain, f.plain > 0 ? f.command / f.plain : 0);
    };
    line("Make Available, 300 fixtures, 5,000 products", g_available);
    line("Index Items, 300 fixtures, 5,000 products", g_indexed);
    std::printf("goal: Index Items at most 2 times the plain run\n");
    views->Stop();
    views.reset();
    Views::DropDatabase();
    return 0;
}
