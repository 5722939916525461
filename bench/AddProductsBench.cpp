// Adding products in the layout view: 500 copies of the run's products of ShelfLayout.h added
// one after another along its 25 shelves, 20 a shelf, each through CLayout::AddObject under a
// command "Add New" of its own, with the drilled view of the run open (GDI, in the shell's
// application on the sample data set, a database of the test server that scripts/pg-test-server
// starts), timed from the first add to the end of the view's paint. Against a plain run: the
// same 500 add requests applied to the document with no view to tell, under the same commands,
// followed by one QPainter drawing of the view's rectangles with the new ones into a window of
// the same size. One delete request, not timed, takes the adds back between the turns. The two
// are timed in turns; the medians and their ratio are printed.
#include "AisleRun.h"
#include "InTurns.h"
#include "PlanWindowBench.h"

#include "CommandHistory.h"
#include "Request.h"

#include "DV.h"
#include "MVector.h"

#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using aislerun::Add;
using aislerun::ApplyAdd;
using aislerun::Box;
using aislerun::Placeholder;
using aislerun::PlainWindow;
using aislerun::RemoveAdded;
using aislerun::Views;

const int kPerShelf = 20;
const int kAdds = shelflayout::kShelves * kPerShelf;

double g_view = 0, g_plain = 0;

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<Add> AddsOf(CLayout& view)
{
    const std::vector<const VObject*> products = Views::ProductObjects(view);
    const std::vector<const VObject*> shelves = Views::ShelfObjects(view);
    std::vector<Add> adds;
    if (shelves.size() != size_t(shelflayout::kShelves) || products.empty())
        return adds;
    for (int i = 0; i < kAdds; ++i) {
        const CCubeCell* pShelf = shelves[size_t(i / kPerShelf)]->Cell();
        const CCubeCell* pSource = products[size_t(i) % products.size()]->Cell();
        adds.push_back(Add{pSource, pShelf, MVector3D(0.5 * (i % kPerShelf), 0.02, -0.01)});
    }
    return adds;
}

void AddProducts(benchmark::State& state, Views& views)
{
    using Clock = std::chrono::steady_clock;
    const char* why = "";
    CLayout* pLayout = views.OpenDrilledRun(why);
    if (!pLayout) {
        state.SkipWithError(why);
        return;
    }
    const size_t before = Views::Products(*pLayout);
    CCubeDoc* pDoc = views.Document();
    pDoc->GetHistory()->ClearHistory();
    const std::vector<Add> adds = AddsOf(*pLayout);
    if (adds.size() != size_t(kAdds)) {
        state.SkipWithError("the run has not its shelves");
        return;
    }
    CRect client;
    pLayout->GetClientRect(&client);
    PlainWindow plain;
    plain.resize(client.Width(), client.Height());
    plain.show();
    std::vector<double> viewTimes, plainTimes;
    std::vector<const CCubeCell*> added;
    Placeholder placeholder;
    pDoc->AddView(&placeholder);
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            const auto begin = Clock::now();
            for (const Add& add : adds) {
                MVector3D position = add.position;
                CCubeCell* pNew = nullptr;
                auto* pCommand = new CUserCommand("Add New", pDoc);
                if (!pLayout->AddObject(pCommand, add.source, position, pNew, add.shelf, 0))
                    state.SkipWithError("an add was refused");
                added.push_back(pNew);
            }
            pLayout->UpdateWindow();
            viewTimes.push_back(Ms(begin));
            if (Views::Products(*pLayout) != before + adds.size())
                state.SkipWithError("the view does not show the added products");
            // The view's rectangles with the added products, for the plain drawing.
            plain.boxes = Views::BoxesOf(*pLayout);
            RemoveAdded(*pDoc, pLayout->GetRootCell(), added);
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
            if (Views::Products(*pLayout) != before)
                state.SkipWithError("the added products stayed in the view");
        };
        const auto plainTurn = [&] {
            std::vector<Box> boxes = std::move(plain.boxes);
            plain.boxes.clear();
            plain.repaint();
            pDoc->RemoveView(pLayout);
            const auto begin = Clock::now();
            for (const Add& add : adds) {
                const CCubeCell* pNew = ApplyAdd(*pDoc, pLayout->GetRootCell(), add, new CUserCommand("Add New", pDoc));
                if (!pNew)
                    state.SkipWithError("a plain add was refused");
                added.push_back(pNew);
            }
            plain.boxes = boxes;
            plain.repaint();
            plainTimes.push_back(Ms(begin));
            RemoveAdded(*pDoc, pLayout->GetRootCell(), added);
            pDoc->AddView(pLayout);
        };
        TakeTurns(viewFirst, viewTurn, plainTurn, plain.boxes.empty());
    }
    pDoc->RemoveView(&placeholder);
    CountMedians(state, "view", viewTimes, plainTimes, g_view, g_plain);
    views.CloseView(*pLayout);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<Views>(argc, argv, "add 500 products along 25 shelves", AddProducts, "add ms",
                                     "500 products added in a view of 5,000, GDI", g_view, g_plain);
}
