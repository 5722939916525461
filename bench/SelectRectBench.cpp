// A rectangle selection in the layout view: all 5,000 products of the run of ShelfLayout.h
// taken by one rectangle over the window under the touched rule (the children's window
// rectangles tested, the products flagged, sorted from the top row down and the selected area
// repainted, SelectObjsInRect), with GDI, in the shell's application on the sample data set (a
// database of the test server that scripts/pg-test-server starts). Against a plain loop that
// tests the same window rectangles against the rectangle, sorts the ones it takes by the same
// keys and paints them with QPainter into a window of the same size. The two are timed in
// turns; the medians and their ratio are printed.
#include "Median.h"
#include "RunViews.h"

#include "SelectionManager.h"

#include "PObject.h"

#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const shelflayout::Shape kRunShape{5, 0.5, -0.01, "p", 0};

struct Product {
    QRect rect;
    double x, y, z;  // the minimum corner of its box
};

class PlainWindow : public QWidget {
public:
    std::vector<const Product*> selected;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        for (const Product* product : selected) {
            painter.fillRect(product->rect, Qt::yellow);
            painter.drawRect(product->rect.adjusted(0, 0, -1, -1));
        }
    }
};

using runviews::Ms;
using runviews::Same;
using runviews::Views;

double g_view = 0, g_plain = 0;

void SelectAll(benchmark::State& state, Views& views)
{
    using Clock = std::chrono::steady_clock;
    CLayout* pLayout = views.OpenRun(IDYES);
    if (!pLayout) {
        state.SkipWithError("the run did not open");
        return;
    }
    // The products stand on the run's shelves: a layout that lost them draws one row.
    if (Views::ObjectsAt(*pLayout, HL_SUBFIXTURE).size() != size_t(shelflayout::kShelves)) {
        state.SkipWithError("the run's shelves are not in the view");
        return;
    }
    CRect client;
    pLayout->GetClientRect(&client);
    std::vector<Product> products;
    for (const VObject* pObject : Views::ObjectsAt(*pLayout, HL_PRODUCT)) {
        const CRect r = pLayout->HierarchicalWindowRect(*pObject->Cell());
        const MVector3D corner = pObject->Cell()->GetPObject()->GetBoundingBox().GetMin();
        products.push_back(Product{QRect(r.left, r.top, r.Width(), r.Height()), corner.x, corner.y, corner.z});
    }
    PlainWindow plain;
    plain.resize(client.Width(), client.Height());
    plain.show();
    testsupport::ProcessPendingEvents();
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    const int savedRule = CSelectionManager::m_Touched;
    CSelectionManager::m_Touched = 1;
    const QRect area(client.left, client.top, client.Width(), client.Height());
    std::vector<double> view, plainTimes;
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            selection.UnselectObjects(true);
            const auto start = Clock::now();
            selection.SelectObjsInRect(client);
            view.push_back(Ms(start));
            if (selection.GetCount() != shelflayout::kProducts)
                state.SkipWithError("not every product was selected");
        };
        const auto plainTurn = [&] {
            plain.selected.clear();
            plain.repaint();
            const auto start = Clock::now();
            for (const Product& product : products)
                if (product.rect.intersects(area))
                    plain.selected.push_back(&product);
            std::sort(plain.selected.begin(), plain.selected.end(), [](const Product* a, const Product* b) {
                if (!Same(a->y, b->y))
                    return a->y > b->y;
                if (!Same(a->x, b->x))
                    return a->x < b->x;
                return !Same(a->z, b->z) && a->z < b->z;
            });
            plain.repaint();
            plainTimes.push_back(Ms(start));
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
    CSelectionManager::m_Touched = savedRule;
    selection.UnselectObjects(false);
    g_view = Median(view);
    g_plain = Median(plainTimes);
    state.counters["select ms"] = g_view;
    state.counters["plain ms"] = g_plain;
    state.counters["ratio"] = g_plain > 0 ? g_view / g_plain : 0;
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Views::MakeDatabase(kRunShape);
    auto views = std::make_unique<Views>();
    views->Start();
    benchmark::RegisterBenchmark("select 5,000 products in a rectangle",
                                 [&views](benchmark::State& state) { SelectAll(state, *views); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-40s %10s %10s %7s\n", "", "select ms", "plain ms", "ratio");
    std::printf("%-40s %10.1f %10.1f %7.2f\n", "5,000 products, touched, GDI", g_view, g_plain,
                g_plain > 0 ? g_view / g_plain : 0);
    views->Stop();
    views.reset();
    Views::DropDatabase();
    return 0;
}
