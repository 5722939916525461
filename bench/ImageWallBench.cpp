// A layout of 5,000 products with pictures repainted through VViewport::Render in image mode,
// against the same rectangles and pictures drawn straight with QPainter, in the same run, on a
// database the benchmark fills itself (on the test server that scripts/pg-test-server
// starts). Prints the ratio of the two at the end.
#include "InTurns.h"

#include "Data.h"
#include "ShelfLayout.h"

#include "VObject.h"

#include "QtApp.h"
#include "TestEnvironment.h"

#include "afxwin.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using shelflayout::kProducts;
using shelflayout::kPictures;
const int kWidth = 2000, kHeight = 1000;

// The layout drawn in image mode, clipped to each tile as in a layout view, with its pictures
// kept for the plain drawing.
class Layout : public shelflayout::ShelfLayout {
public:
    void Build(const std::string& folder)
    {
        ShelfLayout::Build(folder, {5, 0.5, -0.01, "p", 0}, [this](int m) {
            QImage picture(32, 96, QImage::Format_ARGB32);
            picture.fill(QColor::fromHsv(m * 300 / kPictures, 200, 220));
            QPainter(&picture).fillRect(4, 4, 24, 40, Qt::white);
            pictures.push_back(picture);
            return picture;
        });
        viewport.SetPage(CRect(0, 0, kWidth, kHeight));
        viewport.SetClipping(1);
        viewport.SetClippingRect(CRect(0, 0, kWidth, kHeight));
    }

    std::vector<QImage> pictures;
};

// A memory DC on a top-down 32-bit DIB section, as a window's back buffer is.
struct Surface {
    Surface()
    {
        testsupport::QtApp();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        hdc = CreateCompatibleDC(nullptr);
        section = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(hdc, section);
    }
    ~Surface()
    {
        SelectObject(hdc, old);
        DeleteObject(section);
        DeleteDC(hdc);
    }
    QImage Picture() const
    {
        return QImage(static_cast<const uchar*>(bits), kWidth, kHeight, QImage::Format_RGB32).copy();
    }

    HDC hdc;
    HBITMAP section;
    HGDIOBJ old;
    void* bits = nullptr;
};

struct Setting {
    std::unique_ptr<testsupport::TempDir> folder;
    std::unique_ptr<Layout> layout;
    std::unique_ptr<Surface> dib;
    std::vector<QRect> rects;
    // The fixture's back and the shelves the viewport draws behind the products: filled with
    // their colours and outlined in black.
    struct Panel {
        QRect rect;
        QColor colour;
    };
    std::vector<Panel> panels;
    double viewportSeconds = 0, painterSeconds = 0;
    long viewportRuns = 0, painterRuns = 0;
    bool plainSaved = false;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

void Render()
{
    Setting& s = TheSetting();
    CDC* pDC = CDC::FromHandle(s.dib->hdc);
    pDC->PatBlt(0, 0, kWidth, kHeight, WHITENESS);
    s.layout->viewport.GetDC() = pDC;
    s.layout->viewport.Render();
    s.layout->viewport.GetDC() = nullptr;
}

void Prepare()
{
    Setting& s = TheSetting();
    s.folder = std::make_unique<testsupport::TempDir>();
    s.layout = std::make_unique<Layout>();
    s.layout->Build(s.folder->str());
    s.dib = std::make_unique<Surface>();
    Render();
    s.dib->Picture().save(QDir::temp().filePath("bench_image_wall.png"));
    // The window rectangles of the products, as the viewport drew them.
    auto windowRect = [&s](const CCubeCell& cell) {
        CRect rect = s.layout->viewport.Converter().Convert(s.layout->viewport.ViewObject(&cell)->GetBoundingBox().GetRect());
        rect.NormalizeRect();
        return QRect(rect.left, rect.top, rect.Width(), rect.Height());
    };
    for (auto& product : s.layout->products)
        s.rects.push_back(windowRect(*product));
    s.panels.push_back({windowRect(*s.layout->fixture), QColor(192, 192, 192)});
    for (auto& shelf : s.layout->shelves)
        s.panels.push_back({windowRect(*shelf), QColor(128, 128, 128)});
}

void ThroughTheViewport(benchmark::State& state)
{
    Setting& s = TheSetting();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Render();
        s.viewportSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.viewportRuns;
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

// The same panels and pictures straight with QPainter.
void PlainFrame(QImage& target)
{
    Setting& s = TheSetting();
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setPen(Qt::black);
    for (const Setting::Panel& panel : s.panels) {
        painter.fillRect(panel.rect, panel.colour);
        painter.drawRect(panel.rect.adjusted(0, 0, -1, -1));
    }
    for (size_t i = 0; i < s.rects.size(); ++i)
        painter.drawImage(s.rects[i], s.layout->pictures[size_t(Layout::MasterOf(int(i)))]);
}

void StraightWithQPainter(benchmark::State& state)
{
    Setting& s = TheSetting();
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PlainFrame(target);
        if (!s.plainSaved) {
            target.save(QDir::temp().filePath("bench_image_wall_plain.png"));
            s.plainSaved = true;
            continue;  // not timed
        }
        s.painterSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.painterRuns;
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

// The two in turns, so that the machine's load falls on both alike: medians and their ratio.
void InTurns(benchmark::State& state)
{
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    TimeInTurns(state, [] { Render(); }, [&target] { PlainFrame(target); });
}

// Each repaint after one value written to a product's row (its own value again, so that every
// frame is the same): the values the drawers keep from one paint to the next are dropped, as
// after every edit. In turns with QPainter, as above.
void AfterAWrite(benchmark::State& state)
{
    Setting& s = TheSetting();
    CData* pRow = s.layout->products.front()->GetDataList().GetHead();
    WORD field = pRow->GetFirstFieldId();
    CDV value;
    while (field && pRow->GetValue(field, &value) == TSX_NONE)
        field = pRow->GetNextFieldId();
    if (!field) {
        state.SkipWithError("the product's row holds no value");
        return;
    }
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    unsigned long writes = 0;
    TimeInTurns(
        state,
        [&] {
            const unsigned long before = CData::ChangeCount();
            pRow->SetValue(field, &value, nullptr);
            writes += CData::ChangeCount() != before;
            Render();
        },
        [&target] { PlainFrame(target); });
    if (writes != static_cast<unsigned long>(state.iterations()))
        state.SkipWithError("a write did not count as a change of the rows");
}

BENCHMARK(ThroughTheViewport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(StraightWithQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(InTurns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(AfterAWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting& s = TheSetting();
    if (s.viewportRuns && s.painterRuns) {
        const double viewport = s.viewportSeconds / static_cast<double>(s.viewportRuns);
        const double painter = s.painterSeconds / static_cast<double>(s.painterRuns);
        std::printf("viewport %.1f ms, QPainter %.1f ms per %d products with pictures: ratio %.2f\n", viewport * 1000,
                    painter * 1000, kProducts, viewport / painter);
    }
    s.layout->Close();
    s.layout.reset();
    return 0;
}
