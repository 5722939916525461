// A layout of 5,000 products with pictures repainted through VViewport::Render in image mode,
// against the same rectangles and pictures drawn straight with QPainter, in the same run, on a
// database the benchmark fills itself (on the test server that scripts/pg-test-server
// starts). Prints the ratio of the two at the end.
#include "VObject.h"
#include "VViewport.h"

#include "CellBuilder.h"
#include "CubeCell.h"

#include "CellFixture.h"
#include "QtApp.h"
#include "PictureFiles.h"
#include "TestEnvironment.h"

#include "ImageHolder.h"
#include "Preference.h"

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

const int kShelves = 25;
const int kPerShelf = 200;
const int kProducts = kShelves * kPerShelf;
const int kPictures = 20;
const int kWidth = 2000, kHeight = 1000;

// The cells of the layout, read through the test fixture's row reader.
class Layout : public CellFixture {
public:
    void TestBody() override {}

    void Build(const std::string& folder)
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, width, height, depth) VALUES "
                "(1, 'Run', 'L', 10, 5, 0.6)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, width, height, depth, loc_color) VALUES "
                "(1, 1, 8, 10, 5, 0.5, 12632256)");
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, y_coord, width, height, depth, "
                "loc_color) SELECT i, 1, 1, 2, 0.2 * (i - 1), 10, 0.02, 0.45, 8421504 FROM generate_series(1, " +
                std::to_string(kShelves) + ") AS i");
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, width, height, depth, front_image) SELECT i, "
                "'Product ' || i, 0.05, 0.15, 0.3, 'p' || i || '.png' FROM generate_series(1, " +
                std::to_string(kPictures) + ") AS i");
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, loc_color) SELECT i, 1 + i % " + std::to_string(kPictures) +
                ", 1, 1, 1 + i / " + std::to_string(kPerShelf) + ", 0.05 * (i % " + std::to_string(kPerShelf) +
                "), 0.02, -0.01, 0.05, 0.15, 0.3, 255 FROM generate_series(0, " + std::to_string(kProducts - 1) +
                ") AS i");
        for (int i = 1; i <= kPictures; ++i) {
            QImage picture(32, 96, QImage::Format_ARGB32);
            picture.fill(QColor::fromHsv(i * 300 / kPictures, 200, 220));
            QPainter(&picture).fillRect(4, 4, 24, 40, Qt::white);
            pictures.push_back(picture);
            testsupport::WritePicture(folder + "/p" + std::to_string(i) + ".png", picture, "png");
        }
        CPreference::WriteSetting("IMAGES_PATH", (folder + "/").c_str());

        section = Cell(HL_SECTION, 0x2, "lv7loc_id = 1");
        fixture = Cell(HL_FIXTURE, 0x2, "lv8loc_id = 1");
        section->Refresh();
        fixture->SetParent(section.get(), 0);
        for (int i = 1; i <= kPictures; ++i)
            masters.push_back(Cell(HL_PRODUCT, 0x1, "lv10mast_id = " + std::to_string(i)));
        for (int i = 1; i <= kShelves; ++i) {
            shelves.push_back(Cell(HL_SUBFIXTURE, 0x2, "lv9loc_id = " + std::to_string(i)));
            shelves.back()->SetParent(fixture.get(), 0);
        }
        for (int i = 0; i < kProducts; ++i) {
            products.push_back(Cell(HL_PRODUCT, 0x2, "lv10loc_id = " + std::to_string(i)));
            products.back()->UpdateLinkTo(masters[size_t(1 + i % kPictures) - 1].get(), 0, 1);
            products.back()->SetParent(shelves[size_t(i / kPerShelf)].get(), 0);
            picturesOf.push_back(1 + i % kPictures - 1);
        }
        viewport.SetUseTalu(0);
        for (auto& product : products)
            viewport.AddObject(*product);
        viewport.AddObject(*section);
        viewport.AddObject(*fixture);
        for (auto& shelf : shelves)
            viewport.AddObject(*shelf);
        viewport.SetRootObject(*section);
        for (auto& product : products)
            viewport.SetFlag(product.get(), VSA_IMAGE, 1);
        viewport.SetPage(CRect(0, 0, kWidth, kHeight));
        // Each tile draws clipped to its rectangle, as in a layout view.
        viewport.SetClipping(1);
        viewport.SetClippingRect(CRect(0, 0, kWidth, kHeight));
    }

    void Close()
    {
        for (auto& product : products)
            product->SetParent(nullptr, 0);
        for (auto& shelf : shelves)
            shelf->SetParent(nullptr, 0);
        fixture->SetParent(nullptr, 0);
        CImageHolder::Instance()->Flush();
        TearDown();
        CloseDatabase();
    }

    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, DWORD entity, const std::string& where)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, entity, PLANE_LOCATION));
        cell->AddData(Read(level, entity, where));
        return cell;
    }

    std::unique_ptr<CCubeCell> section, fixture;
    std::vector<std::unique_ptr<CCubeCell>> masters, shelves, products;
    std::vector<QImage> pictures;
    std::vector<int> picturesOf;
    VViewport viewport;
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
    double viewportSeconds = 0, painterSeconds = 0;
    long viewportRuns = 0, painterRuns = 0;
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
    for (auto& product : s.layout->products) {
        CRect rect = s.layout->viewport.Converter().Convert(s.layout->viewport.ViewObject(product.get())->GetBoundingBox().GetRect());
        rect.NormalizeRect();
        s.rects.emplace_back(rect.left, rect.top, rect.Width(), rect.Height());
    }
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

void StraightWithQPainter(benchmark::State& state)
{
    Setting& s = TheSetting();
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        target.fill(Qt::white);
        QPainter painter(&target);
        for (size_t i = 0; i < s.rects.size(); ++i)
            painter.drawImage(s.rects[i], s.layout->pictures[size_t(s.layout->picturesOf[i])]);
        painter.end();
        s.painterSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++s.painterRuns;
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

BENCHMARK(ThroughTheViewport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(StraightWithQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
