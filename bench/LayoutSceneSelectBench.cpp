// The selection an Alt-drag over the whole layout of the 5,000 products of ShelfLayout.h's run
// makes in the scene graph (the rubber band's rectangle taken as its release takes it: every
// product under the touched rule) and the repaint of the scene with their selection boxes,
// in the shell's application on the sample data set (a database of the test server that
// scripts/pg-test-server starts). Against a plain loop that tests the same window rectangles
// against the band and sorts the ones it takes by the same keys, then draws in plain OpenGL, in
// the view's own context, every product's box as faces and every taken product's line box, each
// frame ended with glFinish. The two are timed in turns; the medians, their ratio and the
// process's peak memory are printed.
#include "Median.h"
#include "RunViews.h"

#include "SelectionManager.h"
#include "TaluSceneGraph.h"

#include "core/GLRenderArea.h"

#include "PObject.h"

#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>


#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const shelflayout::Shape kSceneRunShape{5, 0.5, -0.01, "p", 1};

struct BoxedProduct {
    CRect rect;
    MVector3D low, high;  // the corners of its box
};

using runviews::Ms;
using runviews::Same;
using runviews::Views;

// The boxes of the products as faces, and the taken ones' twelve edges as lines, through an
// orthographic camera over the products' extent, in the context current.
void PlainBoxes(const std::vector<BoxedProduct>& products, const std::vector<const BoxedProduct*>& taken, const CRect& client)
{
    MVector3D low = products.front().low, high = products.front().high;
    for (const BoxedProduct& p : products) {
        low = MVector3D(std::min(low.x, p.low.x), std::min(low.y, p.low.y), std::min(low.z, p.low.z));
        high = MVector3D(std::max(high.x, p.high.x), std::max(high.y, p.high.y), std::max(high.z, p.high.z));
    }
    glViewport(0, 0, client.Width(), client.Height());
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(low.x, high.x, low.y, high.y, -high.z - 1, -low.z + 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    for (const BoxedProduct& p : products) {
        const double x0 = p.low.x, y0 = p.low.y, z0 = p.low.z, x1 = p.high.x, y1 = p.high.y, z1 = p.high.z;
        const double faces[6][4][3] = {
            {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {{x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}},
            {{x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}}, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},
            {{x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}}, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}};
        for (const auto& face : faces)
            for (const auto& corner : face)
                glVertex3dv(corner);
    }
    glEnd();
    glColor3f(1, 1, 1);
    glBegin(GL_LINES);
    for (const BoxedProduct* p : taken) {
        const double xs[2] = {p->low.x, p->high.x}, ys[2] = {p->low.y, p->high.y}, zs[2] = {p->low.z, p->high.z};
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b) {
                glVertex3d(xs[0], ys[a], zs[b]);
                glVertex3d(xs[1], ys[a], zs[b]);
                glVertex3d(xs[a], ys[0], zs[b]);
                glVertex3d(xs[a], ys[1], zs[b]);
                glVertex3d(xs[a], ys[b], zs[0]);
                glVertex3d(xs[a], ys[b], zs[1]);
            }
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glFinish();
}

double g_sceneSelect = 0, g_plainSelect = 0;

void SelectAllInScene(benchmark::State& state, Views& views)
{
    using Clock = std::chrono::steady_clock;
    CLayout* pLayout = views.OpenRun(IDNO);
    if (!pLayout || !pLayout->UsingTalu() || !pLayout->GetViewPort() || !pLayout->GetViewPort()->GetTaluSceneGraph()) {
        state.SkipWithError("the run did not open in the scene graph");
        return;
    }
    if (Views::ObjectsAt(*pLayout, HL_SUBFIXTURE).size() != size_t(shelflayout::kShelves)) {
        state.SkipWithError("the run's shelves are not in the view");
        return;
    }
    CRect client;
    pLayout->GetClientRect(&client);
    std::vector<BoxedProduct> products;
    for (const VObject* pObject : Views::ObjectsAt(*pLayout, HL_PRODUCT)) {
        const CRect r = pLayout->HierarchicalWindowRect(*pObject->Cell());
        const auto box = pObject->Cell()->GetPObject()->GetBoundingBox();
        products.push_back(BoxedProduct{r, box.GetMin(), box.GetMax()});
    }
    CVGLRenderArea* pArea = pLayout->GetViewPort()->GetTaluSceneGraph()->GetRenderArea();
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    const int savedRule = CSelectionManager::m_Touched;
    CSelectionManager::m_Touched = 1;
    std::vector<double> view, plainTimes;
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            selection.UnselectObjects(true);
            pLayout->UpdateWindow();
            const auto start = Clock::now();
            // What the Alt drag runs once its band is let go: the scene's objects in the band
            // selected, then the paint that shows their boxes.
            pLayout->SelectTaluObjectsInRect(CRect(client.left + 2, client.top + 2, client.right - 2, client.bottom - 2));
            pLayout->UpdateWindow();
            testsupport::PumpMessages();
            glFinish();
            view.push_back(Ms(start));
            if (selection.GetCount() != shelflayout::kProducts) {
                const std::string said = "not every product was selected: " + std::to_string(selection.GetCount());
                state.SkipWithError(said.c_str());
            }
        };
        const auto plainTurn = [&] {
            std::vector<const BoxedProduct*> taken;
            const auto start = Clock::now();
            CRect band(client.left + 2, client.top + 2, client.right - 2, client.bottom - 2);
            for (const BoxedProduct& product : products) {
                CRect meet;
                if (meet.IntersectRect(&product.rect, &band))
                    taken.push_back(&product);
            }
            std::sort(taken.begin(), taken.end(), [](const BoxedProduct* a, const BoxedProduct* b) {
                if (!Same(a->low.y, b->low.y))
                    return a->low.y > b->low.y;
                if (!Same(a->low.x, b->low.x))
                    return a->low.x < b->low.x;
                return !Same(a->low.z, b->low.z) && a->low.z < b->low.z;
            });
            pArea->MakeCurrent();
            PlainBoxes(products, taken, client);
            plainTimes.push_back(Ms(start));
            if (taken.size() != size_t(shelflayout::kProducts))
                state.SkipWithError("the plain loop missed products");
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
    g_sceneSelect = Median(view);
    g_plainSelect = Median(plainTimes);
    state.counters["select ms"] = g_sceneSelect;
    state.counters["plain ms"] = g_plainSelect;
    state.counters["ratio"] = g_plainSelect > 0 ? g_sceneSelect / g_plainSelect : 0;
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Views::MakeDatabase(kSceneRunShape);
    auto views = std::make_unique<Views>();
    views->Start();
    benchmark::RegisterBenchmark("alt-drag over 5,000 products in the scene graph",
                                 [&views](benchmark::State& state) { SelectAllInScene(state, *views); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-44s %10s %10s %7s\n", "", "select ms", "plain ms", "ratio");
    std::printf("%-44s %10.1f %10.1f %7.2f\n", "5,000 products, touched, scene graph", g_sceneSelect, g_plainSelect,
                g_plainSelect > 0 ? g_sceneSelect / g_plainSelect : 0);
    std::printf("peak memory: %ld MB\n", PeakKilobytes() / 1024);
    views->Stop();
    views.reset();
    Views::DropDatabase();
    return 0;
}
