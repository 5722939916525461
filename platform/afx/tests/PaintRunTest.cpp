// Paint runs: many drawings of GDI and GDI+ on one painter kept over a DC's surface (opened by
// a GL/GDI batch, here on DCs without a GL context) leave the same pixels as a painter for each
// drawing, on bottom-up DIB sections, top-down bitmaps and window pixels; what they drew is in
// the surface whenever something reads it. And GDI+'s aliased opaque rectangles and straight
// lines, written straight into the pixels, light the pixels the painter lights.
#include "gdi/DeviceContext.h"
#include "gdi/GdiApi.h"
#include "gdiplus/GdiplusFlat.h"
#include "gl/Wgl.h"

#include "DibSection.h"
#include "QtApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// In a namespace of the file's own: other files compiled in one batch with it keep their
// names unambiguous.
namespace paint_run_test {
using namespace Gdiplus;

namespace {

constexpr int kWidth = 64, kHeight = 48;

// The picture of a DC, through GetPixel.
QImage PictureOf(HDC dc)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return image;
}

// A run of mixed drawings: GDI+ figures aliased and smoothed, opaque and translucent; GDI
// fills, outlines, text and pixels; a copy within the DC; clipping and the viewport origin
// changed in between.
void MixedDrawings(HDC dc)
{
    GpGraphics* graphics = nullptr;
    GdipCreateFromHDC(dc, &graphics);
    GpSolidFill* white = nullptr;
    GdipCreateSolidFill(0xFFFFFFFF, &white);
    GdipFillRectangleI(graphics, white, 0, 0, kWidth, kHeight);
    GpPen* pen = nullptr;
    GdipCreatePen1(0xFF2060C0, 1, UnitWorld, &pen);
    GpSolidFill* red = nullptr;
    GdipCreateSolidFill(0xFFE02020, &red);
    GpSolidFill* glass = nullptr;
    GdipCreateSolidFill(0x8000A000, &glass);
    for (int i = 0; i < 12; ++i) {
        const int x = 3 + (i * 17) % 50, y = 2 + (i * 11) % 36;
        GdipSetSmoothingMode(graphics, i % 3 == 0 ? SmoothingModeAntiAlias : SmoothingModeDefault);
        GdipFillRectangleI(graphics, red, x, y, 6, 5);
        GdipDrawRectangleI(graphics, pen, x - 1, y - 1, 7, 6);
        GdipFillEllipseI(graphics, glass, x + 2, y + 1, 9, 7);
        GdipDrawLineI(graphics, pen, x, y + 8, x + 10, y + 8);
        const GpPoint triangle[3] = {{x, y}, {x + 8, y + 3}, {x + 2, y + 9}};
        GdipFillPolygonI(graphics, red, triangle, 3, FillModeAlternate);
        if (i == 4) {
            HRGN clip = CreateRectRgn(5, 5, 40, 30);
            SelectClipRgn(dc, clip);
            DeleteObject(clip);
        }
        if (i == 6) {
            HBRUSH brush = CreateSolidBrush(RGB(30, 160, 90));
            const RECT r{20, 20, 34, 27};
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            SetPixel(dc, 2, 44, RGB(0, 0, 0));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(90, 0, 120));
            TextOut(dc, 8, 30, "Run", 3);
        }
        if (i == 8) {
            SelectClipRgn(dc, nullptr);
            SetViewportOrgEx(dc, 3, 2, nullptr);
            Rectangle(dc, 30, 4, 44, 14);
            Ellipse(dc, 10, 34, 22, 44);
            BitBlt(dc, 44, 30, 12, 10, dc, 0, 0, SRCCOPY);
            SetViewportOrgEx(dc, 0, 0, nullptr);
        }
        if (i == 10) {
            SetROP2(dc, R2_XORPEN);
            MoveToEx(dc, 0, 40, nullptr);
            LineTo(dc, 60, 10);
            SetROP2(dc, R2_COPYPEN);
        }
    }
    GdipDeleteBrush(white);
    GdipDeleteBrush(red);
    GdipDeleteBrush(glass);
    GdipDeletePen(pen);
    GdipDeleteGraphics(graphics);
}

// Surfaces to draw on: a bottom-up DIB section, a top-down bitmap, a window's pixels.
class Surface {
public:
    enum Kind { eDibSection, eBitmap, eWindowPixels };
    explicit Surface(Kind kind)
    {
        if (kind == eDibSection) {
            dib.emplace(kWidth, kHeight);
            dc = dib->hdc;
        } else if (kind == eBitmap) {
            dc = CreateCompatibleDC(nullptr);
            bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
            old = SelectObject(dc, bitmap);
        } else {
            auto pixels = std::make_shared<QImage>(kWidth, kHeight, QImage::Format_RGB32);
            pixels->fill(Qt::black);
            dc = afx::gdi::CreateImageDC(pixels, [] {});
        }
    }
    ~Surface()
    {
        if (bitmap) {
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
        } else if (!dib) {
            afx::gdi::DestroyDC(dc);
        }
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc = nullptr;

private:
    std::optional<testsupport::DibSection> dib;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

}  // namespace

TEST(PaintRun, LeavesThePixelsOfAPainterForEachDrawing)
{
    testsupport::QtApp();
    const std::pair<const char*, Surface::Kind> kinds[] = {
        {"DIB section", Surface::eDibSection}, {"bitmap", Surface::eBitmap}, {"window pixels", Surface::eWindowPixels}};
    for (const auto& [name, kind] : kinds) {
        Surface one(kind);
        MixedDrawings(one.dc);
        const QImage drawingByDrawing = PictureOf(one.dc);
        Surface batched(kind);
        {
            GlGdiBatch run(batched.dc);
            MixedDrawings(batched.dc);
        }
        EXPECT_EQ(PictureOf(batched.dc), drawingByDrawing) << name;
        // The drawings show: the fills, the copy in the lower right corner.
        EXPECT_NE(drawingByDrawing.pixel(5, 5), drawingByDrawing.pixel(60, 46)) << name;
    }
}

TEST(PaintRun, WhatItDrewIsInTheSurfaceWheneverItIsRead)
{
    testsupport::QtApp();
    testsupport::DibSection dib(kWidth, kHeight);
    HDC dc = dib.hdc;
    std::optional<GlGdiBatch> run(std::in_place, dc);
    GpGraphics* graphics = nullptr;
    GdipCreateFromHDC(dc, &graphics);
    GpSolidFill* blue = nullptr;
    GdipCreateSolidFill(0xFF0000FF, &blue);
    // Drawn through the run's painter: a smoothed ellipse.
    GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias);
    GdipFillEllipseI(graphics, blue, 10, 10, 20, 20);
    EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 0, 255));  // the DC's own reads see it
    GdipFillEllipseI(graphics, blue, 40, 10, 10, 10);
    // GDI+ and GDI read the bitmap itself.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_EQ(GetDIBits(dc, dib.section, 0, 0, nullptr, &info, DIB_RGB_COLORS), kHeight);
    info.bmiHeader.biHeight = -kHeight;  // top-down rows
    std::vector<quint32> rows(kWidth * kHeight);
    ASSERT_EQ(GetDIBits(dc, dib.section, 0, kHeight, rows.data(), &info, DIB_RGB_COLORS), kHeight);
    EXPECT_EQ(rows[15 * kWidth + 45] & 0xFFFFFF, 0x0000FFu);
    GdipFillEllipseI(graphics, blue, 10, 32, 10, 10);
    EXPECT_NE(dib.At(15, 37), RGB(0, 0, 255));  // not in the section's bits yet
    GdiFlush();
    EXPECT_EQ(dib.At(15, 37), RGB(0, 0, 255));
    GdipFillEllipseI(graphics, blue, 40, 32, 10, 10);
    run.reset();
    EXPECT_EQ(dib.At(45, 37), RGB(0, 0, 255));
    GdipDeleteBrush(blue);
    GdipDeleteGraphics(graphics);
}

TEST(PaintRun, TellsTheWindowOnceWhenItsPixelsAreBack)
{
    testsupport::QtApp();
    auto pixels = std::make_shared<QImage>(kWidth, kHeight, QImage::Format_RGB32);
    pixels->fill(Qt::white);
    int told = 0;
    HDC dc = afx::gdi::CreateImageDC(pixels, [&] { ++told; });
    {
        GlGdiBatch run(dc);
        for (int i = 0; i < 5; ++i)
            Ellipse(dc, i * 10, 0, i * 10 + 8, 8);
        EXPECT_EQ(told, 0);
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(pixels->pixel(4, 4), qRgb(255, 255, 255));  // the white brush inside
    EXPECT_EQ(pixels->pixel(0, 4), qRgb(0, 0, 0));        // the black pen
    afx::gdi::DestroyDC(dc);
}

// GDI+'s aliased opaque rectangles, outlines and straight lines against the painter's pixels
// for the same figures (one-pixel pens of square caps lighting the pixel right of and below
// their points), inside and across the edges, clipped and not.
TEST(PaintRun, SolidFiguresLightThePainterPixels)
{
    testsupport::QtApp();
    struct Figure {
        const char* function;
        int a, b, c, d;  // x, y, width, height; or x1, y1, x2, y2
    };
    const Figure figures[] = {
        {"fill", 5, 6, 7, 4},     {"fill", 0, 0, 1, 1},     {"fill", -3, 40, 10, 20},  {"fill", 60, -2, 9, 5},
        {"rect", 5, 6, 7, 4},     {"rect", 10, 10, 1, 1},   {"rect", 20, 3, 1, 9},     {"rect", 30, 30, 12, 1},
        {"rect", -2, -2, 8, 8},   {"rect", 58, 40, 10, 10}, {"line", 3, 20, 40, 20},   {"line", 40, 22, 3, 22},
        {"line", 50, 2, 50, 30},  {"line", 52, 30, 52, 2},  {"line", -5, 46, 70, 46},  {"line", 63, 10, 63, 60},
        {"rect", 0, 0, 63, 47},   {"rect", -1, 3, 4, 4},    {"rect", 3, -1, 4, 4},     {"line", 0, 0, 63, 0},
        {"line", 0, 47, 0, 0},    {"line", 7, 7, 7, 7},     {"line", 2, 3, 9, 5},      {"fill", 8, 8, 0, 5},
    };
    const QRect clips[] = {QRect(), QRect(4, 4, 30, 20)};
    for (const QRect& clip : clips) {
        for (const Figure& f : figures) {
            const std::string what = std::string(f.function) + " " + std::to_string(f.a) + "," + std::to_string(f.b) +
                                     "," + std::to_string(f.c) + "," + std::to_string(f.d) +
                                     (clip.isNull() ? "" : " clipped");
            testsupport::DibSection dib(kWidth, kHeight);
            GpGraphics* graphics = nullptr;
            GdipCreateFromHDC(dib.hdc, &graphics);
            GpSolidFill* white = nullptr;
            GdipCreateSolidFill(0xFFFFFFFF, &white);
            GdipFillRectangleI(graphics, white, 0, 0, kWidth, kHeight);
            if (!clip.isNull()) {
                HRGN region = CreateRectRgn(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
                SelectClipRgn(dib.hdc, region);
                DeleteObject(region);
            }
            GpPen* pen = nullptr;
            GdipCreatePen1(0xFFC02040, 1, UnitWorld, &pen);
            GpSolidFill* brush = nullptr;
            GdipCreateSolidFill(0xFFC02040, &brush);
            const std::string function = f.function;
            if (function == "fill")
                GdipFillRectangleI(graphics, brush, f.a, f.b, f.c, f.d);
            else if (function == "rect")
                GdipDrawRectangleI(graphics, pen, f.a, f.b, f.c, f.d);
            else
                GdipDrawLineI(graphics, pen, f.a, f.b, f.c, f.d);
            GdipDeletePen(pen);
            GdipDeleteBrush(brush);
            GdipDeleteBrush(white);
            GdipDeleteGraphics(graphics);

            QImage expected(kWidth, kHeight, QImage::Format_RGB32);
            expected.fill(Qt::white);
            {
                QPainter p(&expected);
                if (!clip.isNull())
                    p.setClipRect(clip);
                const QColor colour = QColor::fromRgba(0xFFC02040);
                if (function == "fill") {
                    p.setPen(Qt::NoPen);
                    p.setBrush(colour);
                    p.drawRect(QRectF(f.a, f.b, f.c, f.d));
                } else {
                    QPen qt(colour);
                    qt.setWidth(1);
                    qt.setCapStyle(Qt::SquareCap);
                    qt.setJoinStyle(Qt::SvgMiterJoin);
                    p.setPen(qt);
                    if (function == "rect")
                        p.drawRect(QRectF(f.a, f.b, f.c, f.d));
                    else
                        p.drawLine(QPointF(f.a, f.b), QPointF(f.c, f.d));
                }
            }
            EXPECT_EQ(dib.Picture(), expected) << what;
        }
    }
}

}  // namespace paint_run_test
