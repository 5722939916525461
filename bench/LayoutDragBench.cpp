// A drag of 500 selected products of ShelfLayout.h's run in the layout view (the run drilled
// into from aisle S001-A1's layout, GDI, in the shell's application on the sample data set, a
// database of the test server that scripts/pg-test-server starts, the planogram editable): the
// press posted and its double-click wait let pass, then timed from the first of 100 mouse moves
// (the drag's picture made and moved over the window) to the end of the release's move and
// its paint. Against a plain run that draws the same picture once into an image, makes the same
// 100 two-rectangle copies (the background back, the picture at the new place) with QPainter
// into an image of the window's size and applies the same 500 position changes, one plain
// request a product as the move makes them, with no view of the document to tell. After each
// turn the products' places are checked against the drag's (the first drag's places are the
// ones the plain run writes), and Undo, not timed, puts them back. The two are timed in turns;
// the medians and their ratio are printed.
#include "AisleRun.h"
#include "InTurns.h"
#include "PlanWindowBench.h"

#include "CommandHistory.h"
#include "Request.h"
#include "SelectionManager.h"

#include "DV.h"
#include "MVector.h"
#include "Preference.h"

#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using aislerun::Box;
using aislerun::Placeholder;
using aislerun::Views;

const UINT kUndo = 33043;
const size_t kSelected = 500;
const int kMoves = 100;
// The drag: right and a little down, so that x and y change.
const CPoint kDragEnd(kMoves, kMoves / 25);

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Rects : Views {
    using layouttest::LayoutViews::VisiblePoint;
    using layouttest::LayoutViews::WindowRectOf;
};

struct Probe : CLayout {
    static bool Waiting(CLayout& v) { return !(v.*(&Probe::m_PressWait)).empty(); }
};

WORD ProductField(int app)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_PRODUCT, ENTITY_LOCATION);
}

// Where a product stands: its shelf and its position there.
struct Place {
    const CCubeCell* parent;
    double x, y, z;
};

Place PlaceOf(const CCubeCell* pCell)
{
    return Place{static_cast<const CCubeCell*>(pCell->GetParent()), pCell->GetDoubleValue(ProductField(14)),
                 pCell->GetDoubleValue(ProductField(15)), pCell->GetDoubleValue(ProductField(16))};
}

bool Same(const Place& a, const Place& b)
{
    return a.parent == b.parent && std::fabs(a.x - b.x) < 1e-4 && std::fabs(a.y - b.y) < 1e-4 &&
           std::fabs(a.z - b.z) < 1e-4;
}

// How many of the cells stand at the places.
size_t Matching(const std::vector<const CCubeCell*>& cells, const std::vector<Place>& places)
{
    size_t same = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        same += Same(PlaceOf(cells[i]), places[i]) ? 1 : 0;
    return same;
}

// The 500 products selected as a planner's Ctrl-clicks leave them: cells, of the products' level.
void SelectProducts(CLayout& view, const std::vector<const VObject*>& products)
{
    CSelectionManager& selection = view.GetSelectObjectList();
    selection.UnselectObjects(false);
    selection.m_SelectionType = SELECTION_CELLS;
    for (const VObject* pObject : products)
        selection.SelectObject(pObject);
    view.Invalidate();
    view.UpdateWindow();
    testsupport::ProcessPendingEvents();
}

// The press posted as the window gets it, and the double-click time let pass: the tool has it.
bool Press(CLayout& view, CPoint at)
{
    view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    testsupport::PumpMessages();
    QElapsedTimer timer;
    timer.start();
    while (Probe::Waiting(view) && timer.elapsed() < 20000) {
        testsupport::PumpMessages();
        QThread::msleep(2);
    }
    return !Probe::Waiting(view);
}

void Send(CLayout& view, UINT message, UINT flags, CPoint point)
{
    view.SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

// The planogram's products moved to the places, one request a product under one "Move", as
// the move makes them, with no view to tell.
bool ApplyPlaces(CCubeDoc& doc, CCubeCell* pRoot, const std::vector<const CCubeCell*>& cells,
                 const std::vector<Place>& places)
{
    auto* pCommand = new CUserCommand("Move", &doc);
    bool all = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        CRequest request(&doc);
        request.ClearItems();
        request.SetRootContainer(pRoot);
        request.SetMoveFlag(1);
        const int item = request.AppendChangeItem(cells[i]);
        if (places[i].parent != cells[i]->GetParent())
            request.SetNewParent(item, places[i].parent);
        for (const auto& [app, value] : {std::pair{14, places[i].x}, {15, places[i].y}, {16, places[i].z}}) {
            CDV dv(DV_FLOAT);
            dv.SetNum(static_cast<float>(value));
            request.SetNewValue(item, ProductField(app), &dv);
        }
        all = doc.RequestApply(request, new CUnitCommandItem("MoveObject", pCommand)) == 1 && all;
    }
    return all;
}

double g_drag = 0, g_plain = 0;

void Drag(benchmark::State& state, Views& views)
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
    CCommandHistory* pHistory = pDoc->GetHistory();
    pHistory->ClearHistory();
    std::vector<const VObject*> products = Views::ProductObjects(*pLayout);
    products.resize(kSelected);
    std::vector<const CCubeCell*> cells;
    std::vector<Place> before;
    CRect extent;
    std::vector<Box> boxes;
    for (const VObject* pObject : products) {
        cells.push_back(pObject->Cell());
        before.push_back(PlaceOf(pObject->Cell()));
        const CRect r = Rects::WindowRectOf(*pLayout, pObject);
        extent.UnionRect(&extent, &r);
        boxes.push_back(Box{QRect(r.left, r.top, r.Width(), r.Height()), Qt::red});
    }
    // The press lands on a point where the view finds one of the selected products, as a
    // planner presses on one of them (the first products may lie under others), and from where
    // the whole drag stays inside the window: a move outside it would end the drag as a
    // drag-and-drop. The drag runs on a straight line, so both its ends inside keep it inside.
    CRect client;
    pLayout->GetClientRect(&client);
    client.DeflateRect(2, 2);
    CPoint at;
    SelectProducts(*pLayout, products);
    const VObject* pHit = nullptr;
    for (size_t i = 0; i < products.size() && !pHit; ++i) {
        int listed = 0;
        if (Rects::VisiblePoint(*pLayout, products[i], at) && client.PtInRect(at) && client.PtInRect(at + kDragEnd))
            pHit = pLayout->GetSelectObjectList().GetSelectedObjectEx(at, 0, 0, listed);
        if (pHit && std::find(products.begin(), products.end(), pHit) == products.end())
            pHit = nullptr;
    }
    if (!pHit) {
        state.SkipWithError("no selected product shows where the whole drag can be made inside the window");
        views.CloseView(*pLayout);
        return;
    }
    pLayout->GetClientRect(&client);
    QImage screen(client.Width(), client.Height(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    Placeholder placeholder;
    pDoc->AddView(&placeholder);
    std::vector<Place> dragged;  // where the first drag put the products
    std::vector<double> drag, plainTimes;
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            SelectProducts(*pLayout, products);
            if (!Press(*pLayout, at)) {
                state.SkipWithError("the press still waits");
                return;
            }
            const auto begin = Clock::now();
            for (int i = 1; i <= kMoves; ++i)
                Send(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, at + CPoint(i, i * kDragEnd.y / kMoves));
            Send(*pLayout, WM_LBUTTONUP, 0, at + kDragEnd);
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
            drag.push_back(Ms(begin));
            CUserCommand* pCommand = pHistory->GetUndoCommand();
            if (!pCommand || std::string(pCommand->GetName()) != "Move" || pCommand->GetCount() != int(kSelected)) {
                std::fprintf(stderr, "the last command is \"%s\" of %d items\n", pCommand ? pCommand->GetName().GetString() : "",
                             pCommand ? pCommand->GetCount() : 0);
                state.SkipWithError("the drag did not make one move of every product");
                return;
            }
            if (dragged.empty()) {
                for (const CCubeCell* pCell : cells)
                    dragged.push_back(PlaceOf(pCell));
                if (Matching(cells, before) != 0) {
                    state.SkipWithError("the drag left products in place");
                    return;
                }
            } else if (Matching(cells, dragged) != kSelected) {
                state.SkipWithError("a drag put the products elsewhere than the first");
                return;
            }
            pLayout->SendMessage(WM_COMMAND, kUndo);
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
            if (Matching(cells, before) != kSelected)
                state.SkipWithError("undo did not put the products back");
        };
        const auto plainTurn = [&] {
            if (dragged.empty())
                return;
            pDoc->RemoveView(pLayout);
            const auto begin = Clock::now();
            QImage picture(extent.Width(), extent.Height(), QImage::Format_RGB32);
            picture.fill(Qt::white);
            {
                QPainter painter(&picture);
                painter.setPen(Qt::black);
                for (const Box& box : boxes) {
                    const QRect r = box.rect.translated(-extent.left, -extent.top);
                    painter.fillRect(r, box.colour);
                    painter.drawRect(r.adjusted(0, 0, -1, -1));
                }
            }
            QImage background = screen.copy(extent.left, extent.top, extent.Width(), extent.Height());
            QPoint place(extent.left, extent.top);
            for (int i = 1; i <= kMoves; ++i) {
                QPainter painter(&screen);
                painter.drawImage(place, background);
                place = QPoint(extent.left + i, extent.top + i * kDragEnd.y / kMoves);
                background = screen.copy(QRect(place, picture.size()));
                painter.drawImage(place, picture);
            }
            const bool applied = ApplyPlaces(*pDoc, pLayout->GetRootCell(), cells, dragged);
            plainTimes.push_back(Ms(begin));
            if (!applied || Matching(cells, dragged) != kSelected)
                state.SkipWithError("the plain requests did not put the products where the drag did");
            pHistory->UndoCommand();
            pDoc->AddView(pLayout);
            if (Matching(cells, before) != kSelected)
                state.SkipWithError("undo did not put the products back after the plain run");
        };
        TakeTurns(viewFirst, viewTurn, plainTurn, dragged.empty());
    }
    pDoc->RemoveView(&placeholder);
    CountMedians(state, "drag", drag, plainTimes, g_drag, g_plain);
    views.CloseView(*pLayout);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<Views>(argc, argv, "drag 500 products over 100 moves", Drag, "drag ms",
                                     "500 products, 100 moves, GDI", g_drag, g_plain, 10);
}
