// Undo of a "Move" of the 5,000 products of ShelfLayout.h's run in the layout view: the run
// drilled into from aisle S001-A1's layout (GDI, in the shell's application on the sample data
// set, a database of the test server that scripts/pg-test-server starts), every product moved
// by one request under the command "Move", then Undo timed from the command to the end of its
// one deferred paint (the document's inverse request, the view's update of 5,000 objects, the
// paint, hint 51824). Against a plain run: the same history step (UndoCommand) with no view of
// the document to tell, followed by one QPainter drawing of the same rectangles into a window
// of the same size. Redo, not timed, puts the move back between the turns. The two are timed in
// turns; the medians and their ratio are printed.
#include "InTurns.h"
#include "PlanWindowBench.h"
#include "AisleRun.h"

#include "CommandHistory.h"
#include "Request.h"

#include "DV.h"

#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using aislerun::Box;
using aislerun::Placeholder;
using aislerun::PlainWindow;
using aislerun::Views;

const UINT kUndo = 33043;

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double g_undo = 0, g_plain = 0;

// Every product of the view moved 1 cm along x, one request under the command "Move".
bool MoveAll(CLayout& view, CCubeDoc& doc)
{
    CRequest request(&doc);
    request.ClearItems();
    request.SetRootContainer(view.GetRootCell());
    const WORD x = CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION);
    for (const VObject* pObject : Views::ProductObjects(view)) {
        const int item = request.AppendChangeItem(pObject->Cell());
        CDV value;
        value.SetNum(pObject->Cell()->GetDoubleValue(x) + 0.01);
        request.SetNewValue(item, x, &value);
    }
    auto* pCommand = new CUserCommand("Move", &doc);
    return doc.RequestApply(request, new CUnitCommandItem("MoveObject", pCommand)) == 1;
}

void UndoMove(benchmark::State& state, Views& views)
{
    using Clock = std::chrono::steady_clock;
    const char* why = "";
    CLayout* pLayout = views.OpenDrilledRun(why);
    if (!pLayout) {
        state.SkipWithError(why);
        return;
    }
    CCubeDoc* pDoc = views.Document();
    CCommandHistory* pHistory = pDoc->GetHistory();
    pHistory->ClearHistory();
    if (!MoveAll(*pLayout, *pDoc) || !pHistory->GetUndoCommand()) {
        state.SkipWithError("the move was not applied");
        return;
    }
    pLayout->UpdateWindow();
    testsupport::ProcessPendingEvents();
    CRect client;
    pLayout->GetClientRect(&client);
    PlainWindow plain;
    plain.resize(client.Width(), client.Height());
    plain.show();
    const std::vector<Box> boxes = Views::BoxesOf(*pLayout);
    std::vector<double> undo, plainTimes;
    Placeholder placeholder;
    pDoc->AddView(&placeholder);
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            const int paints = pLayout->GetChangePaints();
            const auto begin = Clock::now();
            pLayout->SendMessage(WM_COMMAND, kUndo);
            undo.push_back(Ms(begin));
            if (pLayout->GetChangePaints() != paints + 1 || pHistory->GetUndoCommand())
                state.SkipWithError("the undo did not paint once");
            pHistory->RedoCommand();
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        };
        const auto plainTurn = [&] {
            plain.boxes.clear();
            plain.repaint();
            pDoc->RemoveView(pLayout);
            const auto begin = Clock::now();
            const int done = pHistory->UndoCommand();
            plain.boxes = boxes;
            plain.repaint();
            plainTimes.push_back(Ms(begin));
            if (!done)
                state.SkipWithError("the plain undo failed");
            pHistory->RedoCommand();
            pDoc->AddView(pLayout);
        };
        TakeTurns(viewFirst, viewTurn, plainTurn);
    }
    pDoc->RemoveView(&placeholder);
    testsupport::ClientPicture(*pLayout).save(QDir::temp().filePath("bench_layout_undo.png"));
    CountMedians(state, "undo", undo, plainTimes, g_undo, g_plain);
    views.CloseView(*pLayout);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<Views>(argc, argv, "undo a move of 5,000 products", UndoMove, "undo ms",
                                     "Move of 5,000 products, GDI", g_undo, g_plain, 10);
}
