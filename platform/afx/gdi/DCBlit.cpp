// CDC: block transfers with raster operations, and device-independent bitmaps.
#include "gdi/DC.h"

#include "gdi/DeviceContext.h"
#include "gdi/Dib.h"

#include <algorithm>
#include <cmath>

using namespace afx::gdi;

namespace {

bool usesDest(DWORD rop)
{
    const unsigned index = (rop >> 16) & 0xFF;
    return ((index & 0xAA) >> 1) != (index & 0x55);
}

bool usesSource(DWORD rop)
{
    const unsigned index = (rop >> 16) & 0xFF;
    return ((index & 0xCC) >> 2) != (index & 0x33);
}

bool usesPattern(DWORD rop)
{
    const unsigned index = (rop >> 16) & 0xFF;
    return ((index & 0xF0) >> 4) != (index & 0x0F);
}

// The source of a copy when it has pixels to read, else null.
HDC readableSource(const CDC* source)
{
    HDC src = source ? Validate(source->m_hDC) : nullptr;
    return src && (src->raster() || src->bitmapData()) ? src : nullptr;
}

// Pixels of a source device rectangle, upright, 32-bit; what lies outside the source is black.
QImage grab(HDC src, const QRect& r)
{
    if (BitmapData* b = src->bitmapData())
        return b->upright(r);
    QImage out(r.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    if (QImage* image = src->raster()) {
        QPainter p(&out);
        p.drawImage(QPoint(0, 0), *image, src->deviceTransform.mapRect(r));
    }
    return out;
}

// Source pixels as the destination sees them: monochrome sources take the destination's text
// (0) and background (1) colours; colour sources on a monochrome destination become white where
// they have the source's background colour, black elsewhere.
void convertSource(QImage& pixels, HDC src, HDC dst)
{
    const bool fromMono = src->monochrome(), toMono = dst->monochrome();
    if (fromMono == toMono)
        return;
    const QRgb text = dst->color(dst->state.textColor).rgb();
    const QRgb back = dst->color(dst->state.bkColor).rgb();
    const QRgb key = ToRgb(src->state.bkColor) & 0xFFFFFF;
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (fromMono)
                row[x] = qGray(row[x]) >= 128 ? back : text;
            else
                row[x] = (row[x] & 0xFFFFFF) == key ? 0xFFFFFFFF : 0xFF000000;
        }
    }
}

QImage stretch(const QImage& source, int width, int height, int mode)
{
    const int w = std::abs(width), h = std::abs(height);
    QImage scaled = source.size() == QSize(w, h)
                        ? source
                        : source.scaled(w, h, Qt::IgnoreAspectRatio,
                                        mode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
    if (width < 0 || height < 0)
        scaled = scaled.mirrored(width < 0, height < 0);
    return scaled.convertToFormat(QImage::Format_RGB32);
}

// The pattern of the selected brush over a device rectangle, aligned to the brush origin.
QImage patternOver(HDC dst, const QRect& r)
{
    QImage pattern(r.size(), QImage::Format_RGB32);
    pattern.fill(Qt::black);
    QBrush brush = dst->qtBrush(dst->state.brush, true);
    if (brush.style() == Qt::NoBrush)
        return pattern;
    QPainter p(&pattern);
    p.setBrushOrigin(QPointF(dst->state.brushOrg.x - r.left(), dst->state.brushOrg.y - r.top()));
    p.fillRect(pattern.rect(), brush);
    return pattern;
}

QPainter::CompositionMode compositionOf(DWORD rop)
{
    switch (rop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT:
    case PATINVERT: return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    case MERGEPAINT: return QPainter::RasterOp_NotSourceOrDestination;
    case NOTSRCERASE: return QPainter::RasterOp_NotSourceAndNotDestination;
    case DSTINVERT: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// One row of the common operations of source and destination alone, without the general
// minterm walk of Rop3 (the same results); false for the others.
bool sourceRow(DWORD rop, QRgb* out, const QRgb* in, int from, int to)
{
    constexpr QRgb opaque = 0xFF000000, colour = 0xFFFFFF;
    switch (rop) {
    case SRCAND:
        for (int x = from; x <= to; ++x)
            out[x] = ((out[x] & in[x]) & colour) | opaque;
        return true;
    case SRCINVERT:
        for (int x = from; x <= to; ++x)
            out[x] = ((out[x] ^ in[x]) & colour) | opaque;
        return true;
    case SRCPAINT:
        for (int x = from; x <= to; ++x)
            out[x] = ((out[x] | in[x]) & colour) | opaque;
        return true;
    case SRCERASE:
        for (int x = from; x <= to; ++x)
            out[x] = ((in[x] & ~out[x]) & colour) | opaque;
        return true;
    case NOTSRCCOPY:
        for (int x = from; x <= to; ++x)
            out[x] = (~in[x] & colour) | opaque;
        return true;
    default: return false;
    }
}

}  // namespace

// A block transfer reading the source bitmap's 32-bit rows where they lie, from its pixel
// `from` on, into a destination whose pixels are written directly (see readableInPlace): the
// same pixels as combining a copy of the source, without the copy.
static void combineInPlace(HDC dst, const QRect& target, const BitmapData& source, QPoint from, DWORD rop)
{
    DirectPixels pixels;
    dst->directPixels(pixels, true);
    const bool needPattern = usesPattern(rop);
    const QImage pattern = needPattern ? patternOver(dst, target) : QImage();
    std::vector<QRgb> unused;
    const int at = target.left();
    for (const QRect& part : dst->drawableRects(pixels, &target)) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* out = pixels.row(y);
            const int sy = y - target.top();
            const QRgb* in = source.uprightRow(from.y() + sy, unused) + from.x();
            const int first = part.left() - at, last = part.right() - at;
            if (rop == SRCCOPY) {
                for (int x = first; x <= last; ++x)
                    out[at + x] = in[x] | 0xFF000000;
                continue;
            }
            if (!needPattern && sourceRow(rop, out + at, in, first, last))
                continue;
            const auto* over = needPattern ? reinterpret_cast<const QRgb*>(pattern.constScanLine(sy)) : nullptr;
            for (int x = first; x <= last; ++x)
                out[at + x] = Rop3(rop, over ? over[x] : 0, in[x], out[at + x]);
        }
    }
    dst->drew();
}

// Whether a block transfer can read the source bitmap's rows in place: 32-bit rows holding the
// whole source rectangle, no colour conversion between the two, and memory apart from the
// destination's (an overlapping copy within one picture reads a copy first).
static bool readableInPlace(HDC src, HDC dst, const QRect& from)
{
    const BitmapData* b = src->bitmapData();
    if (!b || !b->wideRows() || src->monochrome() || dst->monochrome() ||
        !QRect(0, 0, b->width(), b->height()).contains(from))
        return false;
    DirectPixels pixels;
    if (!dst->directPixels(pixels, true))
        return false;
    const uchar* first = b->image.constBits();
    const uchar* last = first + b->image.sizeInBytes();
    const uchar* target = pixels.bits;
    const uchar* targetEnd = target + pixels.stride * pixels.height;
    return last <= target || targetEnd <= first;
}

// Combines source (already sized to the destination rectangle, or null) and pattern into the
// destination rectangle with a ternary raster operation, inside the clipping region.
static void combine(HDC dst, const QRect& target, const QImage* source, DWORD rop, const QImage* keyMask = nullptr)
{
    if (target.isEmpty())
        return;
    const bool needPattern = usesPattern(rop);
    // Operations of the pattern alone with a solid brush give one colour.
    const HGDIOBJ__* brush = dst->state.brush;
    const bool solid = !needPattern || (brush && brush->brush.lbStyle == BS_SOLID);
    DirectPixels pixels;
    if (!source && !keyMask && !usesDest(rop) && solid && dst->directPixels(pixels, true)) {
        const QRgb p = needPattern ? dst->qtBrush(dst->state.brush, true).color().rgb() : 0;
        dst->fillSolid(target, QColor::fromRgb(Rop3(rop, p, 0, 0)));
        return;
    }
    QImage pattern = needPattern ? patternOver(dst, target) : QImage();
    if (dst->directPixels(pixels, true)) {
        for (const QRect& part : dst->drawableRects(pixels, &target)) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                QRgb* out = pixels.row(y);
                const int at = target.left();
                const int sy = y - target.top();
                const auto* in = source ? reinterpret_cast<const QRgb*>(source->constScanLine(sy)) : nullptr;
                const auto* over = needPattern ? reinterpret_cast<const QRgb*>(pattern.constScanLine(sy)) : nullptr;
                const uchar* keep = keyMask ? keyMask->constScanLine(sy) : nullptr;
                const int from = part.left() - target.left(), to = part.right() - target.left();
                if (rop == SRCCOPY && in && !keep) {
                    for (int x = from; x <= to; ++x)
                        out[at + x] = in[x] | 0xFF000000;
                    continue;
                }
                if (in && !keep && !needPattern && sourceRow(rop, out + at, in, from, to))
                    continue;
                for (int x = from; x <= to; ++x) {
                    if (keep && !keep[x])
                        continue;
                    out[at + x] = Rop3(rop, over ? over[x] : 0, in ? in[x] : 0, out[at + x]);
                }
            }
        }
        dst->drew();
        return;
    }
    QImage* raster = dst->raster();
    if (raster && !dst->deviceTransform.isScaling() && dst->deviceTransform.isIdentity()) {
        BitmapData* bitmap = dst->bitmapData();
        QSize size = dst->deviceSize();
        QRect area = target.intersected(QRect(QPoint(0, 0), size));
        QRegion clip = dst->clipActive() ? dst->effectiveClip().intersected(area) : QRegion(area);
        // The destination's rows are written through the bitmap (any row order) or the image.
        for (const QRect& part : clip) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    const int sx = x - target.left(), sy = y - target.top();
                    if (keyMask && !keyMask->pixelIndex(sx, sy))
                        continue;
                    QRgb d = bitmap ? bitmap->pixel(x, y) : raster->pixel(x, y);
                    QRgb s = source ? source->pixel(sx, sy) : 0;
                    QRgb p = needPattern ? pattern.pixel(sx, sy) : 0;
                    QRgb r = Rop3(rop, p, s, d);
                    if (bitmap)
                        bitmap->setPixel(x, y, r);
                    else
                        raster->setPixel(x, y, r);
                }
            }
        }
        dst->drew();
        return;
    }
    // Surfaces that cannot be read back: operations not needing the destination are computed
    // here; the others map to the painter's raster operations where it has them.
    // (A printer page is such a surface: a picture on it is as large as the printer's
    // resolution makes it, so the rows are read and written as scan lines.)
    const bool needDest = usesDest(rop);
    QPainter::CompositionMode mode = needDest ? compositionOf(rop) : QPainter::CompositionMode_SourceOver;
    if (rop == SRCCOPY && source && !keyMask && source->size() == target.size()) {
        const QImage opaque = source->convertToFormat(QImage::Format_RGB32);
        const QTransform& toSurface = dst->deviceTransform;
        const QRect shown = toSurface.mapRect(target);
        if (toSurface.isScaling() && shown.width() < target.width() && !shown.isEmpty()) {
            // A page shown smaller than it prints (the print preview): the picture is averaged
            // down to the size it shows at, so that its thin lines stay as light lines instead
            // of falling between the pixels that are picked.
            const QImage smaller = opaque.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            dst->render([&](QPainter& p) { p.drawImage(QRectF(target), smaller); }, false);
            return;
        }
        dst->render([&](QPainter& p) { p.drawImage(target.topLeft(), opaque); }, false);
        return;
    }
    QImage result(target.size(), QImage::Format_ARGB32);
    const QImage in = source ? source->convertToFormat(QImage::Format_ARGB32) : QImage();
    const QImage over = needPattern ? pattern.convertToFormat(QImage::Format_ARGB32) : QImage();
    const QImage keep = keyMask ? keyMask->convertToFormat(QImage::Format_Indexed8) : QImage();
    const int rows = result.height(), columns = result.width();
    for (int y = 0; y < rows; ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* s = source && y < in.height() ? reinterpret_cast<const QRgb*>(in.constScanLine(y)) : nullptr;
        const auto* pat = needPattern && y < over.height() ? reinterpret_cast<const QRgb*>(over.constScanLine(y)) : nullptr;
        const uchar* k = keyMask && y < keep.height() ? keep.constScanLine(y) : nullptr;
        const int sourceColumns = s ? std::min(columns, in.width()) : 0;
        const int patternColumns = pat ? std::min(columns, over.width()) : 0;
        const int keyColumns = k ? std::min(columns, keep.width()) : 0;
        for (int x = 0; x < columns; ++x) {
            if (keyMask && (x >= keyColumns || !k[x])) {
                out[x] = 0;
                continue;
            }
            const QRgb sv = x < sourceColumns ? s[x] : 0;
            const QRgb pv = x < patternColumns ? pat[x] : 0;
            out[x] = needDest ? (rop == DSTINVERT ? 0xFFFFFFFF : (rop == PATINVERT ? pv : sv)) | 0xFF000000
                              : Rop3(rop, pv, sv, 0);
        }
    }
    dst->render(
        [&](QPainter& p) {
            p.setCompositionMode(mode);
            p.drawImage(target.topLeft(), result);
        },
        false);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    hdc->note("PatBlt", {x, y, width, height, long(rop)});
    if (usesSource(rop))
        return FALSE;
    combine(hdc, hdc->deviceRect(x, y, x + width, y + height), nullptr, rop);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    hdc->note("BitBlt", {x, y, width, height, xSrc, ySrc, long(rop)});
    QRect target = hdc->deviceRect(x, y, x + width, y + height);
    if (!usesSource(rop)) {
        combine(hdc, target, nullptr, rop);
        return TRUE;
    }
    HDC src = readableSource(source);
    if (!src)
        return FALSE;
    QPoint from = src->toDevice(xSrc, ySrc);
    if (!target.isEmpty() && readableInPlace(src, hdc, QRect(from, target.size()))) {
        combineInPlace(hdc, target, *src->bitmapData(), from, rop);
        return TRUE;
    }
    QImage pixels = grab(src, QRect(from, target.size()));
    convertSource(pixels, src, hdc);
    combine(hdc, target, &pixels, rop);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    hdc->note("StretchBlt", {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, long(rop)});
    if (!usesSource(rop))
        return PatBlt(x, y, width, height, rop);
    HDC src = readableSource(source);
    if (!src)
        return FALSE;
    // Mirroring follows the signs of the two extents in device space.
    QPointF d0 = hdc->toDeviceF(x, y), d1 = hdc->toDeviceF(x + width, y + height);
    QPointF s0 = src->toDeviceF(xSrc, ySrc), s1 = src->toDeviceF(xSrc + srcWidth, ySrc + srcHeight);
    QRect target = hdc->deviceRect(x, y, x + width, y + height);
    QRect from = src->deviceRect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight);
    if (target.isEmpty() || from.isEmpty())
        return TRUE;
    const bool mirrorX = ((d1.x() - d0.x()) < 0) != ((s1.x() - s0.x()) < 0);
    const bool mirrorY = ((d1.y() - d0.y()) < 0) != ((s1.y() - s0.y()) < 0);
    QImage pixels = grab(src, from);
    convertSource(pixels, src, hdc);
    pixels = stretch(pixels, mirrorX ? -target.width() : target.width(), mirrorY ? -target.height() : target.height(),
                     hdc->state.stretchMode);
    combine(hdc, target, &pixels, rop);
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT transparent)
{
    HDC hdc = Validate(m_hDC);
    HDC src = readableSource(source);
    if (!hdc || !src || width <= 0 || height <= 0 || srcWidth <= 0 ||
        srcHeight <= 0)
        return FALSE;
    hdc->note("TransparentBlt", {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, long(transparent)});
    QRect target = hdc->deviceRect(x, y, x + width, y + height);
    QImage pixels = grab(src, src->deviceRect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight));
    pixels = stretch(pixels, target.width(), target.height(), COLORONCOLOR);
    QImage keep(pixels.size(), QImage::Format_Indexed8);
    keep.setColorTable({0, 1});
    const QRgb key = ToRgb(transparent) & 0xFFFFFF;
    for (int py = 0; py < pixels.height(); ++py)
        for (int px = 0; px < pixels.width(); ++px)
            keep.setPixel(px, py, (pixels.pixel(px, py) & 0xFFFFFF) == key ? 0 : 1);
    combine(hdc, target, &pixels, SRCCOPY, &keep);
    return TRUE;
}

// StretchDIBits of 32-bit pixels in the plain layout onto a 32-bit surface at their own size,
// read and written in place; -1 where the general way must do it.
static int copyDibRows(HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const void* bits, const BITMAPINFO* info, DWORD rop)
{
    if (!info || !bits || !DibHeaderReadable(info->bmiHeader) || info->bmiHeader.biBitCount != 32 ||
        info->bmiHeader.biCompression != BI_RGB || srcWidth <= 0 || srcHeight <= 0 || usesPattern(rop))
        return -1;
    DirectPixels pixels;
    const QPointF d0 = hdc->toDeviceF(x, y), d1 = hdc->toDeviceF(x + width, y + height);
    const QRect target = hdc->deviceRect(x, y, x + width, y + height);
    if (d1.x() - d0.x() <= 0 || d1.y() - d0.y() <= 0 || target.size() != QSize(srcWidth, srcHeight) ||
        !hdc->directPixels(pixels))
        return -1;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int pictureWidth = header.biWidth;
    const int pictureHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const bool bottomUp = header.biHeight > 0;
    const auto* data = static_cast<const unsigned char*>(bits);
    const qsizetype stride = qsizetype(pictureWidth) * 4;
    // For a bottom-up DIB the source origin is its lower-left corner.
    const int top = bottomUp ? pictureHeight - ySrc - srcHeight : ySrc;
    const bool needDest = usesDest(rop);
    for (const QRect& part : hdc->drawableRects(pixels, &target)) {
        for (int py = part.top(); py <= part.bottom(); ++py) {
            QRgb* out = pixels.row(py);
            const int sy = top + py - target.top();
            const bool rowInside = sy >= 0 && sy < pictureHeight;
            const auto* in = rowInside ? reinterpret_cast<const QRgb*>(
                                             data + qsizetype(bottomUp ? pictureHeight - 1 - sy : sy) * stride)
                                       : nullptr;
            // What lies outside the picture reads as black. Of the row's pixels [left, right],
            // those in [inLeft, inRight) come from the picture.
            const int left = part.left(), right = part.right() + 1;
            const int shift = xSrc - target.left();
            const int inLeft = in ? std::clamp(-shift, left, right) : right;
            const int inRight = in ? std::clamp(pictureWidth - shift, inLeft, right) : right;
            if (rop == SRCCOPY) {
                // Plain loops over the spans, which the compiler turns into vector code.
                std::fill(out + left, out + inLeft, QRgb(0xFF000000));
                for (int px = inLeft; px < inRight; ++px)
                    out[px] = in[px + shift] | 0xFF000000;
                std::fill(out + inRight, out + right, QRgb(0xFF000000));
                continue;
            }
            for (int px = left; px < right; ++px) {
                const QRgb s = px >= inLeft && px < inRight ? in[px + shift] | 0xFF000000 : 0xFF000000;
                out[px] = Rop3(rop, 0, s, needDest ? out[px] : 0);
            }
        }
    }
    hdc->drew();
    return srcHeight;
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return 0;
    hdc->note("StretchDIBits", {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, long(rop)});
    if (const int rows = copyDibRows(hdc, x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, bits, info, rop); rows >= 0)
        return rows;
    QImage picture = DibToImage(info, bits, usage, hdc->state.palette);
    if (picture.isNull() || srcWidth == 0 || srcHeight == 0)
        return 0;
    // For a bottom-up DIB the source origin is its lower-left corner.
    const bool bottomUp = info->bmiHeader.biHeight > 0;
    const int sw = std::abs(srcWidth), sh = std::abs(srcHeight);
    const int left = srcWidth < 0 ? xSrc + srcWidth : xSrc;
    const int lower = srcHeight < 0 ? ySrc + srcHeight : ySrc;
    const int top = bottomUp ? picture.height() - lower - sh : lower;
    QImage part(sw, sh, QImage::Format_RGB32);
    part.fill(Qt::black);
    {
        QPainter p(&part);
        p.drawImage(QPoint(0, 0), picture, QRect(left, top, sw, sh));
    }
    QPointF d0 = hdc->toDeviceF(x, y), d1 = hdc->toDeviceF(x + width, y + height);
    QRect target = hdc->deviceRect(x, y, x + width, y + height);
    if (target.isEmpty())
        return 0;
    const bool mirrorX = ((d1.x() - d0.x()) < 0) != (srcWidth < 0);
    const bool mirrorY = ((d1.y() - d0.y()) < 0) != (srcHeight < 0);
    // A copy onto a page that cannot be read back (a printer's) is stretched by the page's
    // painter: a PDF keeps the picture at its own size instead of one pixel per device dot,
    // and keeps it lossless (a drawing's edges and colours, not a JPEG's).
    if (rop == SRCCOPY && !hdc->raster() && !hdc->monochrome() && !mirrorX && !mirrorY) {
        hdc->render(
            [&](QPainter& p) {
                p.setRenderHint(QPainter::SmoothPixmapTransform, hdc->state.stretchMode == HALFTONE);
                p.setRenderHint(QPainter::LosslessImageRendering);
                p.drawImage(QRectF(target), part);
            },
            false);
        return sh;
    }
    QImage pixels = stretch(part, mirrorX ? -target.width() : target.width(), mirrorY ? -target.height() : target.height(),
                            hdc->state.stretchMode);
    if (hdc->monochrome()) {
        for (int py = 0; py < pixels.height(); ++py)
            for (int px = 0; px < pixels.width(); ++px)
                pixels.setPixel(px, py, hdc->color(ToColorRef(pixels.pixel(px, py))).rgb());
    }
    combine(hdc, target, &pixels, rop);
    return sh;
}

int CDC::SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                           UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !info || !bits)
        return 0;
    hdc->note("SetDIBitsToDevice", {x, y, long(width), long(height), xSrc, ySrc, long(startScan), long(scanLines)});
    // The bits hold scanLines rows starting at row startScan (counted from the bottom for a
    // bottom-up DIB): read them as a band and place the band in the whole picture.
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int fullHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (startScan >= UINT(fullHeight) || scanLines == 0)
        return 0;
    const UINT rows = std::min<UINT>(scanLines, UINT(fullHeight) - startScan);
    std::vector<unsigned char> band(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    std::memcpy(band.data(), info, sizeof(BITMAPINFOHEADER) + size_t(DibColorCount(header)) * (usage == DIB_PAL_COLORS ? 2 : 4) +
                                        (header.biCompression == BI_BITFIELDS ? 12 : 0));
    auto* bandInfo = reinterpret_cast<BITMAPINFO*>(band.data());
    bandInfo->bmiHeader.biHeight = header.biHeight < 0 ? -LONG(rows) : LONG(rows);
    QImage bandPicture = DibToImage(bandInfo, bits, usage, hdc->state.palette);
    if (bandPicture.isNull())
        return 0;
    QImage picture(header.biWidth, fullHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter p(&picture);
        const int bandTop = header.biHeight > 0 ? fullHeight - int(startScan) - int(rows) : int(startScan);
        p.drawImage(QPoint(0, bandTop), bandPicture);
    }
    const bool bottomUp = header.biHeight > 0;
    const int top = bottomUp ? fullHeight - ySrc - int(height) : ySrc;
    QImage part(int(width), int(height), QImage::Format_RGB32);
    part.fill(Qt::black);
    {
        QPainter p(&part);
        p.drawImage(QPoint(0, 0), picture, QRect(xSrc, top, int(width), int(height)));
    }
    QPoint at = hdc->toDevice(x, y);
    combine(hdc, QRect(at, part.size()), &part, SRCCOPY);
    return int(rows);
}
