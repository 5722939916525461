// A rendered scene of 2,000 x 2,000 pixels saved as a bitmap file at 8, 4 and 1 bits by the
// scene graph's DIB utilities (SaveDIBFile: the DIB converted through a device bitmap into
// an indexed DIB and written), against Qt's image classes converting the same pixels to an
// indexed image of the same colour table and writing it as BMP; in turns, in one run.
#include "core/DibUtil.h"
#include "core/Camera.h"
#include "core/GLRenderArea.h"
#include "core/Group.h"
#include "core/Node.h"
#include "core/RenderToDIBAction.h"
#include "core/SimpleDIB.h"

#include "DibSection.h"

#include "InTurns.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 2000;

// Rows of boxes in a few colours, in and out of the tables' colours, as shelves of products.
class ShelfRows : public CVChild {
public:
    void Render(CVState*, CVGLRenderArea*) override
    {
        glBegin(GL_QUADS);
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < 40; ++column) {
                const int k = row * 40 + column;
                glColor3f(static_cast<float>(k % 7) / 6, static_cast<float>(k % 5) / 4, static_cast<float>(k % 3) / 2);
                const float x = -1 + column * 0.05f, y = -1 + row * 0.1f;
                glVertex3f(x + 0.004f, y + 0.01f, 0);
                glVertex3f(x + 0.046f, y + 0.01f, 0);
                glVertex3f(x + 0.046f, y + 0.085f, 0);
                glVertex3f(x + 0.004f, y + 0.085f, 0);
            }
        glEnd();
    }
};

std::vector<QRgb> CubeTable()
{
    std::vector<QRgb> table;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table.push_back(qRgb(r * 51, g * 51, b * 51));
    return table;
}

const std::vector<QRgb> kVga = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                                qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                                qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

struct Scene {
    Scene() : reference(8, 8), action(reference.hdc)
    {
        action.SetViewport(0, 0, kSide, kSide);
        action.SetClearColor(1, 1, 1, 1);
        auto* root = new CVGroup;
        root->Ref();
        auto* camera = new CVOrthographicCamera;
        camera->height.SetValue(2);
        camera->farDistance.SetValue(100);
        root->children.Add(camera);
        camera->children.Add(new ShelfRows);
        action.Apply(root);
        root->Unref();
        dib = DIBFromBitmap(action.GetSimpleDIB()->GetBitmap(), BI_RGB, 0, nullptr);
        // The same pixels as Qt's image.
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
        const auto* bits = reinterpret_cast<const unsigned char*>(header + 1);
        image = QImage(kSide, kSide, QImage::Format_RGB32);
        for (int y = 0; y < kSide; ++y)
            std::memcpy(image.scanLine(y), bits + size_t(kSide - 1 - y) * kSide * 4, size_t(kSide) * 4);
        GlobalUnlock(dib);
        folder = QDir::temp().filePath("oxel-dib-save-bench").toStdString();
        QDir().mkpath(QString::fromStdString(folder));
    }
    ~Scene() { GlobalFreeDIB(dib); }

    std::string File(const char* name) const { return folder + "/" + name; }

    void Save(WORD bits) const
    {
        if (!SaveDIBFile(File(("dib-" + std::to_string(bits) + ".bmp").c_str()).c_str(), dib, bits, BI_RGB))
            std::fprintf(stderr, "SaveDIBFile at %d bits failed\n", bits);
    }
    void QtSave(int bits) const
    {
        QImage indexed;
        if (bits == 1) {
            indexed = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
        } else {
            const std::vector<QRgb>& table = bits == 8 ? cube : kVga;
            indexed = image.convertToFormat(QImage::Format_Indexed8, QList<QRgb>(table.begin(), table.end()),
                                            Qt::ThresholdDither | Qt::AvoidDither);
        }
        if (!indexed.save(QString::fromStdString(File(("qt-" + std::to_string(bits) + ".bmp").c_str())), "BMP"))
            std::fprintf(stderr, "Qt's save at %d bits failed\n", bits);
    }

    testsupport::DibSection reference;
    CVRenderToDIBAction action;
    HDIB dib = nullptr;
    QImage image;
    std::vector<QRgb> cube = CubeTable();
    std::string folder;
};

Scene* g_scene = nullptr;

void SaveAtDepth(benchmark::State& state)
{
    const WORD bits = static_cast<WORD>(state.range(0));
    TimeInTurns(state, [&] { g_scene->Save(bits); }, [&] { g_scene->QtSave(bits); });
}
BENCHMARK(SaveAtDepth)->Arg(8)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(9);

// The three depths one after the other, against Qt's three (the goal: at most 2).
void SaveAtAllDepths(benchmark::State& state)
{
    TimeInTurns(
        state,
        [] {
            for (WORD bits : {8, 4, 1})
                g_scene->Save(bits);
        },
        [] {
            for (int bits : {8, 4, 1})
                g_scene->QtSave(bits);
        });
}
BENCHMARK(SaveAtAllDepths)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto scene = std::make_unique<Scene>();
    g_scene = scene.get();
    // The middle of the box in row 10, column 20 (x 0.004 to 0.046, y 0.01 to 0.085 of the
    // square from -1 to 1): the window's middle falls between two boxes.
    const int boxX = static_cast<int>((0.025 + 1) / 2 * kSide), boxY = static_cast<int>((1 - 0.0475) / 2 * kSide);
    if (!scene->dib || scene->image.pixel(boxX, boxY) == qRgb(255, 255, 255))
        std::fprintf(stderr, "the scene was not rendered\n");
    benchmark::RunSpecifiedBenchmarks();
    scene.reset();
    benchmark::Shutdown();
    return 0;
}
