// A drop of 1,000 product cells on a section: the cells of 1,000 of the products of
// ShelfLayout.h's run (the run drilled into from aisle S001-A1's layout, GDI, in the shell's
// application on the sample data set, a database of the test server that scripts/pg-test-server
// starts) in the drag format, dragged over the run's top shelf (not timed) and dropped there,
// timed from the desktop's drop event to the end of the view's paint: the cell drop adds a copy
// of each, one after another from the drop point, under one "Drop" command. Against a plain
// run: the same 1,000 add requests (each copy's source, shelf and place as the drop made them)
// applied to the document with no view to tell, under one command, followed by one QPainter
// drawing of the view's rectangles with the new ones into a window of the same size. One delete
// request, not timed, takes the adds back between the turns. The two are timed in turns; the
// medians and their ratio are printed.
#include "AisleRun.h"
#include "InTurns.h"
#include "PlanWindowBench.h"

#include "layout/DragEvents.h"

#include "CommandHistory.h"
#include "CubeCellDrag.h"
#include "Request.h"

#include "Preference.h"

#include "TestEnvironment.h"

#include "afxole.h"

#include <benchmark/benchmark.h>

#include <QDropEvent>
#include <QMimeData>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using aislerun::Add;
using aislerun::ApplyAdd;
using aislerun::Box;
using aislerun::Placeholder;
using aislerun::PlainWindow;
using aislerun::RemoveAdded;
using aislerun::Views;

const size_t kDropped = 1000;

double g_drop = 0, g_plain = 0;

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Points : Views {
    using layouttest::LayoutViews::WindowRectOf;
};

WORD ProductField(int app)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_PRODUCT, ENTITY_LOCATION);
}

// The products the view shows that were not there before.
std::vector<const CCubeCell*> NewProducts(CLayout& view, const std::set<const CCubeCell*>& before)
{
    std::vector<const CCubeCell*> added;
    for (const VObject* pObject : Views::ProductObjects(view))
        if (!before.count(pObject->Cell()))
            added.push_back(pObject->Cell());
    return added;
}

// The add requests that make the copies again: a source of each copy's master, its shelf and
// its place there.
std::vector<Add> AddsOf(const std::vector<const CCubeCell*>& copies, const std::vector<const CCubeCell*>& sources)
{
    std::map<const CCubeCell*, const CCubeCell*> sourceOfMaster;
    for (const CCubeCell* pSource : sources)
        sourceOfMaster.emplace(pSource->GetSingleLink(ENTITY_MASTER), pSource);
    std::vector<Add> adds;
    for (const CCubeCell* pCopy : copies) {
        const auto found = sourceOfMaster.find(pCopy->GetSingleLink(ENTITY_MASTER));
        if (found == sourceOfMaster.end())
            return {};
        adds.push_back(Add{found->second, static_cast<const CCubeCell*>(pCopy->GetParent()),
                           MVector3D(pCopy->GetDoubleValue(ProductField(14)), pCopy->GetDoubleValue(ProductField(15)),
                                     pCopy->GetDoubleValue(ProductField(16)))});
    }
    return adds;
}

void Drop(benchmark::State& state, Views& views)
{
    using Clock = std::chrono::steady_clock;
    const char* why = "";
    // The run's planogram is assigned: its layout is editable only where assignments are.
    CPreference::WriteSetting("POGASSIGN_ALLOWEDIT", 1);
    CLayout* pLayout = views.OpenDrilledRun(why);
    if (!pLayout) {
        state.SkipWithError(why);
        return;
    }
    if (pLayout->IsReadOnly()) {
        state.SkipWithError("the run's layout is read-only");
        views.CloseView(*pLayout);
        return;
    }
    CCubeDoc* pDoc = views.Document();
    pDoc->GetHistory()->ClearHistory();
    std::vector<const CCubeCell*> sources;
    std::set<const CCubeCell*> before;
    for (const VObject* pObject : Views::ProductObjects(*pLayout)) {
        before.insert(pObject->Cell());
        if (sources.size() < kDropped)
            sources.push_back(pObject->Cell());
    }
    std::vector<CubeCellKey> keys;
    for (const CCubeCell* pCell : sources)
        keys.push_back(CubeCellKeyOf(*pCell));
    COleDataSource source;
    CacheCubeCellKeys(&source, keys);
    std::unique_ptr<QMimeData> data(source.CreateMimeData());
    // The top shelf's middle (its products stand on it, so little of it shows).
    const std::vector<const VObject*> shelves = Views::ShelfObjects(*pLayout);
    if (shelves.empty()) {
        state.SkipWithError("the run has no shelves");
        views.CloseView(*pLayout);
        return;
    }
    const VObject* pTop = shelves.front();
    for (const VObject* pShelf : shelves)
        if (Points::WindowRectOf(*pLayout, pShelf).top < Points::WindowRectOf(*pLayout, pTop).top)
            pTop = pShelf;
    const CPoint at = Points::WindowRectOf(*pLayout, pTop).CenterPoint();
    CRect client;
    pLayout->GetClientRect(&client);
    PlainWindow plain;
    plain.resize(client.Width(), client.Height());
    plain.show();
    std::vector<double> dropTimes, plainTimes;
    std::vector<Add> adds;
    std::vector<Box> boxes;
    std::vector<const CCubeCell*> added;
    Placeholder placeholder;
    pDoc->AddView(&placeholder);
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            if (!layoutdrag::DragOver(*pLayout, *data, at)) {
                state.SkipWithError("the view does not take the drag");
                return;
            }
            const auto begin = Clock::now();
            QDropEvent drop(QPointF(at.x, at.y), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(layoutdrag::Client(*pLayout), &drop);
            pLayout->UpdateWindow();
            dropTimes.push_back(Ms(begin));
            CUserCommand* pCommand = pDoc->GetHistory()->GetUndoCommand();
            added = NewProducts(*pLayout, before);
            if (!pCommand || std::string(pCommand->GetName()) != "Drop" || added.size() != kDropped) {
                state.SkipWithError("the drop did not add every cell under one Drop");
                return;
            }
            if (adds.empty()) {
                adds = AddsOf(added, sources);
                boxes = Views::BoxesOf(*pLayout);
            }
            RemoveAdded(*pDoc, pLayout->GetRootCell(), added);
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        };
        const auto plainTurn = [&] {
            if (adds.size() != kDropped)
                return;
            plain.boxes.clear();
            plain.repaint();
            pDoc->RemoveView(pLayout);
            const auto begin = Clock::now();
            auto* pCommand = new CUserCommand("Drop", pDoc);
            for (const Add& add : adds)
                if (const CCubeCell* pNew = ApplyAdd(*pDoc, pLayout->GetRootCell(), add, pCommand))
                    added.push_back(pNew);
            plain.boxes = boxes;
            plain.repaint();
            plainTimes.push_back(Ms(begin));
            if (added.size() != kDropped)
                state.SkipWithError("a plain add was refused");
            RemoveAdded(*pDoc, pLayout->GetRootCell(), added);
            pDoc->AddView(pLayout);
        };
        TakeTurns(viewFirst, viewTurn, plainTurn, adds.empty());
    }
    pDoc->RemoveView(&placeholder);
    CountMedians(state, "drop", dropTimes, plainTimes, g_drop, g_plain);
    views.CloseView(*pLayout);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<Views>(argc, argv, "drop 1,000 products on a shelf", Drop, "drop ms",
                                     "1,000 products dropped in a view of 5,000, GDI", g_drop, g_plain, 10);
}
