// 100,000 scatter points of one marker set drawn off screen as stroke glyphs (projected and
// painted with GDI+ on the render area's DC) against the same points drawn as GL points, in
// the same run and the same context, each frame ended with glFinish.
#include "chart/MarkerSet.h"
#include "core/GLDevice.h"
#include "core/GLRenderArea.h"

#include "DibSection.h"

#include "Median.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kPoints = 100000;
constexpr int kSize = 256;

class Frames {
public:
    Frames() : dib(kSize, kSize), device(dib.hdc)
    {
        CVGLRenderArea::SetInflateWorld(0);
        area = new CVGLRenderArea(&device);
        area->Ref();
        area->SetViewport(0, 0, kSize, kSize);
        glyphs = MakeSet(60);  // filled squares
        points = MakeSet(2);
    }
    ~Frames()
    {
        glyphs->Unref();
        points->Unref();
        area->Unref();
    }
    void Frame(CVMarkerSet* set)
    {
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        set->Render(nullptr, area, nullptr);
        glFinish();
    }
    CVMarkerSet* glyphs;
    CVMarkerSet* points;

private:
    static CVMarkerSet* MakeSet(int symbol)
    {
        auto* set = new CVMarkerSet(kPoints, 0, 0);
        set->Ref();
        set->SetMarkerSymbol(symbol);
        set->SetMarkerPointSize(5);
        set->SetScalable(0);
        set->SetMarkerColor({0.8f, 0.1f, 0.1f});
        unsigned seed = 12345;
        for (int i = 0; i < kPoints; ++i) {
            seed = seed * 1103515245u + 12345u;
            const float x = static_cast<float>((seed >> 8) % 10000) / 10000;
            seed = seed * 1103515245u + 12345u;
            const float y = static_cast<float>((seed >> 8) % 10000) / 10000;
            Point3fStruct p{x, y, 0};
            set->SetPoint(i, p);
        }
        return set;
    }

    testsupport::DibSection dib;
    CVBitmapDevice device;
    CVGLRenderArea* area = nullptr;
};

Frames* g_frames = nullptr;

// Both frames in turns each iteration, so that the load of the machine falls on both alike;
// the counters are the medians and their ratio.
void GlyphsAgainstPoints(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto milliseconds = [](CVMarkerSet* set) {
        auto start = Clock::now();
        g_frames->Frame(set);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> glyphs, points;
    for (auto _ : state) {
        glyphs.push_back(milliseconds(g_frames->glyphs));
        points.push_back(milliseconds(g_frames->points));
    }
    const double g = Median(glyphs), p = Median(points);
    state.counters["glyphs ms"] = g;
    state.counters["points ms"] = p;
    state.counters["ratio"] = p > 0 ? g / p : 0;
}
BENCHMARK(GlyphsAgainstPoints)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    benchmark::RunSpecifiedBenchmarks();
    frames.reset();
    benchmark::Shutdown();
    return 0;
}
