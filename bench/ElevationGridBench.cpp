// Frames of one elevation grid of 300 x 300 heights (a lit surface of rolling hills with
// walls) rendered off screen by the render action: drawn from its display list against the
// same grid rebuilt every frame, and drawn in contour bands of eight levels against plain, in
// the same run and the same context, each frame ended with glFinish.
#include "chart/ElevationGrid.h"

#include "core/Camera.h"
#include "core/GLDevice.h"
#include "core/GLRenderArea.h"
#include "core/Group.h"
#include "core/Interpolators.h"
#include "core/Light.h"
#include "core/RenderAction.h"
#include "core/Shape.h"
#include "core/Transform.h"

#include "DibSection.h"

#include "Median.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 300;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kLevels = 8;

class Frames {
public:
    Frames() : dib(kWidth, kHeight), device(dib.hdc)
    {
        area = new CVGLRenderArea(&device);
        area->Ref();
        CVGLRenderArea::SetInflateWorld(0);
        action = std::make_unique<CVRenderAction>(area);
        action->SetViewport(0, 0, kWidth, kHeight);
        action->SetSwapBuffersAfterRender(0);
        action->SetClearColor(0.5f, 0.5f, 0.5f, 1);
        root = new CVGroup;
        root->Ref();
        auto* camera = new CVPerspectiveCamera;
        camera->position.SetValue(0, 0, 12);
        camera->nearDistance.SetValue(1.0f);
        camera->farDistance.SetValue(100.0f);
        root->children.Add(camera);
        auto* model = new CVLightModel;
        model->lighting.SetValue(1);
        camera->children.Add(model);
        auto* light = new CVDirectionalLight;
        light->direction.SetValue(0, -1, -1);
        camera->children.Add(light);
        auto* tilt = new CVTransform;
        tilt->rotation.SetValue(1, 0, 0, 0.6f);
        tilt->translation.SetValue(-5, -1, -5);
        camera->children.Add(tilt);
        grid = new CVElevationGrid;
        grid->xDimension.SetValue(kSide);
        grid->zDimension.SetValue(kSide);
        const float spacing = 10.0f / (kSide - 1);
        grid->xSpacing.SetValue(spacing);
        grid->zSpacing.SetValue(spacing);
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                grid->height.Add(1.0f + std::sin(c * 0.05f) * std::cos(r * 0.07f));
        grid->walls.SetValue(1);
        grid->baseHeight.SetValue(-0.5f);
        auto* levels = new CVColorInterpolator;
        for (int i = 0; i < kLevels; ++i) {
            levels->key.Add(0.25f * static_cast<float>(i + 1));
            levels->keyValue.Add(static_cast<float>(i) / kLevels, 0.4f, 1 - static_cast<float>(i) / kLevels, 1);
        }
        grid->SetColorLevels(levels);
        auto* shape = new CVShape;
        auto* look = new CVAppearance;
        look->material.SetValue(new CVMaterial);
        shape->appearance.SetValue(look);
        shape->geometry.SetValue(grid);
        tilt->children.Add(shape);
    }
    ~Frames()
    {
        root->Unref();
        action.reset();
        area->Unref();
    }

    void Banded(int on)
    {
        grid->contourBands.SetValue(on);
        grid->SetModifiedFlag(1);
    }
    // One frame; `rebuild` marks the grid modified first, so the list is compiled again.
    void Frame(bool rebuild)
    {
        if (rebuild)
            grid->SetModifiedFlag(1);
        action->Apply(root);
        glFinish();
    }
    COLORREF Centre() const { return dib.At(kWidth / 2, kHeight / 2); }

private:
    testsupport::DibSection dib;
    CVBitmapDevice device;
    CVGLRenderArea* area = nullptr;
    std::unique_ptr<CVRenderAction> action;
    CVGroup* root = nullptr;
    CVElevationGrid* grid = nullptr;
};

Frames* g_frames = nullptr;

double Milliseconds(bool rebuild)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    g_frames->Frame(rebuild);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Rebuilt and replayed frames in turns, so that the load of the machine falls on both alike;
// the counters are the medians and their ratio.
void RebuiltAgainstDisplayList(benchmark::State& state)
{
    g_frames->Banded(static_cast<int>(state.range(0)));
    g_frames->Frame(false);
    std::vector<double> rebuilt, replayed;
    for (auto _ : state) {
        rebuilt.push_back(Milliseconds(true));
        replayed.push_back(Milliseconds(false));
    }
    const double b = Median(rebuilt), l = Median(replayed);
    state.counters["rebuilt ms"] = b;
    state.counters["list ms"] = l;
    state.counters["ratio"] = l > 0 ? b / l : 0;
}
BENCHMARK(RebuiltAgainstDisplayList)->Arg(0)->Arg(1)->ArgName("banded")->Unit(benchmark::kMillisecond)->MinTime(2);

// Banded against plain, both rebuilt each frame (the cost of the band code) and both from
// their lists (the cost of drawing the fans).
void BandedAgainstPlain(benchmark::State& state)
{
    const bool rebuild = state.range(0) != 0;
    std::vector<double> banded, plain;
    for (auto _ : state) {
        g_frames->Banded(1);
        if (!rebuild)
            g_frames->Frame(false);
        banded.push_back(Milliseconds(rebuild));
        g_frames->Banded(0);
        if (!rebuild)
            g_frames->Frame(false);
        plain.push_back(Milliseconds(rebuild));
    }
    const double b = Median(banded), p = Median(plain);
    state.counters["banded ms"] = b;
    state.counters["plain ms"] = p;
    state.counters["ratio"] = p > 0 ? b / p : 0;
}
BENCHMARK(BandedAgainstPlain)->Arg(1)->Arg(0)->ArgName("rebuilt")->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto frames = std::make_unique<Frames>();
    g_frames = frames.get();
    frames->Frame(true);
    if (frames->Centre() == RGB(128, 128, 128))
        fprintf(stderr, "the frame drew no grid at the centre\n");
    benchmark::RunSpecifiedBenchmarks();
    frames.reset();
    benchmark::Shutdown();
    return 0;
}
