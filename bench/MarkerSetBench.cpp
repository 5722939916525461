// Marker sets drawn off screen as stroke glyphs (projected and painted with GDI+ on the render
// area's DC, the frame ending in the GL context), each against a plain baseline painting the same
// figures with one QPainter into a QImage of the same size that is then uploaded to the same GL
// context once and drawn there, in turns in the same run:
// - 100,000 filled squares of 5 pixels, also against the same points as GL points;
// - 10,000 squares with a label above each;
// - 100,000 points of a chart data model giving each row its colours and one of its eight
//   shapes (the circles anti-aliased, so smoothing switches from point to point); the plain side
//   paints the figures the glyph library asked for, recorded once from a first frame.
// Each frame ends with glFinish. The program prints how many pixels of the first frames differ
// between the glyph path and its baseline.
#include "chart/MarkerSet.h"
#include "core/GLDevice.h"
#include "core/GLRenderArea.h"

#include "gdiplus/GdiplusFlat.h"

#include "DibSection.h"

#include "Median.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 100000;
constexpr int kLabelled = 10000;
constexpr int kSize = 256;
constexpr int kSquare = 5;
const RGBColorStruct kRed{0.8f, 0.1f, 0.1f};

// The stroke pass's colour of kRed, and of the label colour.
QRgb Rgb(const RGBColorStruct& c)
{
    auto channel = [](float v) { return static_cast<int>(v * 255) & 0xFF; };
    return qRgb(channel(c.red), channel(c.green), channel(c.blue));
}

// A chart data model: row r has one of eight shapes and a fill and outline of its own.
class ShapesModel : public ISGDataModel {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (riid != IID_IUnknown && riid != IID_ISGDataModel) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<ISGDataModel*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT ReservedSlot4() override { return E_NOTIMPL; }
    HRESULT ReservedSlot5() override { return E_NOTIMPL; }
    HRESULT ReservedSlot6() override { return E_NOTIMPL; }
    HRESULT ReservedSlot7() override { return E_NOTIMPL; }
    HRESULT ReservedSlot8() override { return E_NOTIMPL; }
    HRESULT ReservedSlot9() override { return E_NOTIMPL; }
    HRESULT ReservedSlot10() override { return E_NOTIMPL; }
    HRESULT ReservedSlot11() override { return E_NOTIMPL; }
    HRESULT ReservedSlot12() override { return E_NOTIMPL; }
    HRESULT ReservedSlot13() override { return E_NOTIMPL; }
    HRESULT ReservedSlot14() override { return E_NOTIMPL; }
    HRESULT GetMarkerColors(int row, COLORREF* fill, COLORREF* outline) override
    {
        static const COLORREF kFills[5] = {RGB(230, 60, 40), RGB(40, 160, 70), RGB(50, 90, 220), RGB(240, 190, 30),
                                           RGB(150, 60, 180)};
        *fill = kFills[row % 5];
        *outline = row % 3 == 0 ? RGB(20, 20, 20) : kFills[row % 5];
        return S_OK;
    }
    HRESULT ReservedSlot16() override { return E_NOTIMPL; }
    HRESULT ReservedSlot17() override { return E_NOTIMPL; }
    HRESULT ReservedSlot18() override { return E_NOTIMPL; }
    HRESULT ReservedSlot19() override { return E_NOTIMPL; }
    HRESULT ReservedSlot20() override { return E_NOTIMPL; }
    HRESULT GetMarkerShape(int row, int* shape) override
    {
        *shape = row % 8;
        return S_OK;
    }
};

// The plain side's painting of one recorded GDI+ call, as a program would paint that figure
// with QPainter: one-pixel pens both ends drawn, wider pens flat-capped, strokes of anti-aliased
// figures centred on their pixels.
void PaintCall(QPainter& p, const Gdiplus::GpDrawCall& call)
{
    const bool smooth = call.smoothing == Gdiplus::SmoothingModeAntiAlias ||
                        call.smoothing == Gdiplus::SmoothingModeHighQuality;
    p.setRenderHint(QPainter::Antialiasing, smooth);
    const std::string function = call.function;
    const bool fill = function.rfind("GdipFill", 0) == 0;
    const QColor colour = QColor::fromRgba(call.color);
    if (fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
    } else {
        QPen pen(colour);
        if (call.penWidth <= 1) {
            pen.setWidth(1);
            pen.setCapStyle(Qt::SquareCap);
        } else {
            pen.setWidthF(call.penWidth);
            pen.setCapStyle(Qt::FlatCap);
        }
        pen.setJoinStyle(Qt::SvgMiterJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    }
    const bool shifted = smooth && !fill;
    if (shifted)
        p.translate(0.5, 0.5);
    QPolygonF polygon;
    for (const Gdiplus::GpPoint& point : call.points)
        polygon << QPointF(point.X, point.Y);
    const QRectF box(call.x, call.y, call.width, call.height);
    auto angle = [](float degrees) { return static_cast<int>(-degrees * 16); };
    if (function == "GdipDrawLineI" || function == "GdipDrawLinesI")
        p.drawPolyline(polygon);
    else if (function == "GdipDrawPolygonI")
        p.drawPolygon(polygon);
    else if (function == "GdipFillPolygonI")
        p.drawPolygon(polygon, Qt::OddEvenFill);
    else if (function == "GdipDrawRectangleI" || function == "GdipFillRectangleI")
        p.drawRect(box);
    else if (function == "GdipDrawEllipseI" || function == "GdipFillEllipseI")
        p.drawEllipse(box);
    else if (function == "GdipDrawArcI")
        p.drawArc(box, angle(call.startAngle), angle(call.sweepAngle));
    else if (function == "GdipFillPieI")
        p.drawPie(box, angle(call.startAngle), angle(call.sweepAngle));
    if (shifted)
        p.translate(-0.5, -0.5);
}

class Frames {
public:
    Frames() : dib(kSize, kSize), device(dib.hdc), plain(kSize, kSize, QImage::Format_RGB32)
    {
        CVGLRenderArea::SetInflateWorld(0);
        area = new CVGLRenderArea(&device);
        area->Ref();
        area->SetViewport(0, 0, kSize, kSize);
        squares = MakeSet(kPoints, 60, kSquare, 0);  // filled squares
        points = MakeSet(kPoints, 2, kSquare, 0);
        labelled = MakeSet(kLabelled, 60, kSquare, 1);
        LOGFONTA font{};
        font.lfHeight = -11;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        labelled->SetFontInfo(font, {0.1f, 0.1f, 0.7f});
        for (int i = 0; i < kLabelled; ++i)
            labelled->SetDataLabel(i, std::to_string(i % 1000).c_str());
        shapes = MakeSet(kPoints, 60, 7, 0);
        shapes->SetSGDataModelPtr(&model);
        for (int i = 0; i < kPoints; ++i)
            shapes->SetSGDataIndex(i, i);
        // The font as the DC makes it of the set's font.
        labelFont = QFont("DejaVu Sans");
        labelFont.setPixelSize(11);
        labelFont.setKerning(false);
        labelFont.setHintingPreference(QFont::PreferFullHinting);

        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);

        // The figures the glyph library paints for the data model's set, for its baseline.
        Gdiplus::GdipSetDrawRecorder([this](const Gdiplus::GpDrawCall& call) { shapeCalls.push_back(call); });
        Glyphs(shapes);
        Gdiplus::GdipSetDrawRecorder({});
    }
    ~Frames()
    {
        glDeleteTextures(1, &texture);
        for (CVMarkerSet* set : {squares, points, labelled, shapes})
            set->Unref();
        area->Unref();
    }

    void Glyphs(CVMarkerSet* set)
    {
        Begin();
        set->Render(nullptr, area, nullptr);
        glFinish();
    }
    void PlainSquares(int count) { Plain([&](QPainter& p) { Squares(p, count); }); }
    void PlainLabelled()
    {
        Plain([&](QPainter& p) {
            const QFontMetricsF metrics(labelFont);
            Squares(p, kLabelled, [&](int i, int x, int y) {
                // Centred above the point, its bottom half a marker above it.
                const QString text = QString::number(i % 1000);
                p.setFont(labelFont);
                p.setPen(QColor::fromRgb(labelInk));
                p.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2, y - kSquare / 2 - metrics.descent()), text);
            });
        });
    }
    void PlainShapes()
    {
        Plain([&](QPainter& p) {
            for (const Gdiplus::GpDrawCall& call : shapeCalls)
                PaintCall(p, call);
        });
    }
    // The frame in the DIB section's bits.
    QImage Shown()
    {
        GdiFlush();
        return dib.Picture();
    }

    CVMarkerSet* squares;
    CVMarkerSet* points;
    CVMarkerSet* labelled;
    CVMarkerSet* shapes;

private:
    static CVMarkerSet* MakeSet(int count, int symbol, float size, int labels)
    {
        auto* set = new CVMarkerSet(count, 0, labels);
        set->Ref();
        set->SetMarkerSymbol(symbol);
        set->SetMarkerPointSize(size);
        set->SetScalable(0);
        set->SetMarkerColor(kRed);
        unsigned seed = 12345;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            const float x = static_cast<float>((seed >> 8) % 10000) / 10000;
            seed = seed * 1103515245u + 12345u;
            const float y = static_cast<float>((seed >> 8) % 10000) / 10000;
            Point3fStruct p{x, y, 0};
            set->SetPoint(i, p);
        }
        return set;
    }
    // The window pixel of point i of the sets, as the stroke pass projects it.
    static void Pixel(int i, int* px, int* py)
    {
        static const std::vector<std::pair<int, int>> pixels = [] {
            std::vector<std::pair<int, int>> all;
            unsigned seed = 12345;
            for (int k = 0; k < kPoints; ++k) {
                seed = seed * 1103515245u + 12345u;
                const double x = static_cast<float>((seed >> 8) % 10000) / 10000;
                seed = seed * 1103515245u + 12345u;
                const double y = static_cast<float>((seed >> 8) % 10000) / 10000;
                // The unit square's orthographic projection onto the viewport, as GLU computes it.
                const double wx = ((2 * x - 1) * 0.5 + 0.5) * kSize, wy = ((2 * y - 1) * 0.5 + 0.5) * kSize;
                all.emplace_back(static_cast<int>(wx), static_cast<int>(kSize - wy));
            }
            return all;
        }();
        *px = pixels[static_cast<size_t>(i)].first;
        *py = pixels[static_cast<size_t>(i)].second;
    }
    void Squares(QPainter& p, int count, const std::function<void(int, int, int)>& after = {})
    {
        const QColor red = QColor::fromRgb(Rgb(kRed));
        for (int i = 0; i < count; ++i) {
            int x = 0, y = 0;
            Pixel(i, &x, &y);
            p.fillRect(x - kSquare / 2, y - kSquare / 2, kSquare, kSquare, red);
            if (after)
                after(i, x, y);
        }
    }
    void Begin()
    {
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The painting into the image, then the image into the frame: uploaded and drawn once.
    template <class Paint>
    void Plain(Paint paint)
    {
        Begin();
        plain.fill(Qt::white);
        {
            QPainter p(&plain);
            paint(p);
        }
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_BYTE, plain.constBits());
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        // The image's first row is the picture's top.
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex2f(0, 0);
        glTexCoord2f(1, 1);
        glVertex2f(1, 0);
        glTexCoord2f(1, 0);
        glVertex2f(1, 1);
        glTexCoord2f(0, 0);
        glVertex2f(0, 1);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glPopAttrib();
        glFinish();
    }

    testsupport::DibSection dib;
    CVBitmapDevice device;
    CVGLRenderArea* area = nullptr;
    ShapesModel model;
    QImage plain;
    GLuint texture = 0;
    QFont labelFont;
    const QRgb labelInk = Rgb({0.1f, 0.1f, 0.7f});
    std::vector<Gdiplus::GpDrawCall> shapeCalls;
};

Frames* g_frames = nullptr;

int DifferingPixels(const QImage& a, const QImage& b)
{
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differ;
}

// Jobs timed in turns each iteration, the first of the turn rotating, so that the load of the
// machine falls on all alike; the counters are the medians of wall time and of the process's
// processor time (llvmpipe's threads included), and the ratios of the first job to the others.
struct Job {
    const char* name;
    std::function<void()> run;
};

void InTurns(benchmark::State& state, const std::vector<Job>& jobs)
{
    using Clock = std::chrono::steady_clock;
    auto processorMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    std::vector<std::vector<double>> wall(jobs.size()), processor(jobs.size());
    size_t first = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < jobs.size(); ++k) {
            const size_t j = (first + k) % jobs.size();
            const double processorStart = processorMs();
            const auto start = Clock::now();
            jobs[j].run();
            wall[j].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            processor[j].push_back(processorMs() - processorStart);
        }
        first = (first + 1) % jobs.size();
    }
    const double glyphs = Median(wall[0]), glyphsProcessor = Median(processor[0]);
    for (size_t j = 0; j < jobs.size(); ++j) {
        const double ms = Median(wall[j]), processorMs = Median(processor[j]);
        state.counters[std::string(jobs[j].name) + " ms"] = ms;
        if (j == 0)
            continue;
        state.counters[std::string("ratio to ") + jobs[j].name] = ms > 0 ? glyphs / ms : 0;
        state.counters[std::string("cpu ratio to ") + jobs[j].name] = processorMs > 0 ? glyphsProcessor / processorMs : 0;
    }
}

void Squares(benchmark::State& state)
{
    InTurns(state, {{"glyphs", [] { g_frames->Glyphs(g_frames->squares); }},
                    {"plain", [] { g_frames->PlainSquares(kPoints); }},
                    {"points", [] { g_frames->Glyphs(g_frames->points); }}});
}
BENCHMARK(Squares)->Unit(benchmark::kMillisecond)->Iterations(15);

void Labels(benchmark::State& state)
{
    InTurns(state, {{"glyphs", [] { g_frames->Glyphs(g_frames->labelled); }},
                    {"plain", [] { g_frames->PlainLabelled(); }}});
}
BENCHMARK(Labels)->Unit(benchmark::kMillisecond)->Iterations(15);

void ModelShapes(benchmark::State& state)
{
    InTurns(state, {{"glyphs", [] { g_frames->Glyphs(g_frames->shapes); }},
                    {"plain", [] { g_frames->PlainShapes(); }}});
}
BENCHMARK(ModelShapes)->Unit(benchmark::kMillisecond)->Iterations(15);

// The first frame of each glyph set against its baseline's.
void ComparePictures()
{
    struct Pair {
        const char* name;
        std::function<void()> glyphs, plain;
    };
    const Pair pairs[] = {
        {"squares", [] { g_frames->Glyphs(g_frames->squares); }, [] { g_frames->PlainSquares(kPoints); }},
        {"labels", [] { g_frames->Glyphs(g_frames->labelled); }, [] { g_frames->PlainLabelled(); }},
        {"model shapes", [] { g_frames->Glyphs(g_frames->shapes); }, [] { g_frames->PlainShapes(); }},
    };
    for (const Pair& pair : pairs) {
        pair.glyphs();
        const QImage glyphs = g_frames->Shown();
        pair.plain();
        const QImage plain = g_frames->Shown();
        std::printf("%s: %d of %d pixels differ between the glyph frame and the plain one\n", pair.name,
                    DifferingPixels(glyphs, plain), kSize * kSize);
        if (const char* dir = std::getenv("OXEL_BENCH_IMAGES")) {
            glyphs.save(QString("%1/bench_marker_%2.png").arg(dir, QString(pair.name).replace(' ', '_')));
            plain.save(QString("%1/bench_marker_%2_plain.png").arg(dir, QString(pair.name).replace(' ', '_')));
        }
    }
}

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
    ComparePictures();
    benchmark::RunSpecifiedBenchmarks();
    frames.reset();
    benchmark::Shutdown();
    return 0;
}
