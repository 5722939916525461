/*
 * Carries out device context operations on Qt surfaces: a selected bitmap, an image, a borrowed
 * painter or a printer's painter. Logical coordinates, pens, brushes and fonts are turned into
 * device pixels and Qt objects, and drawing goes through render or, for plain 32-bit pixels,
 * directPixels. Inside a paint run one painter and one set of pixels stay open across drawings, so
 * the pixels must be settled before other code reads them; rawRaster and rawBitmapData do this. A
 * global set of live DCs backs Validate, and a locked list ties each held run to the thread that
 * opened it.
 */
#include "gdi/DeviceContext.h"

#include "gdi/DC.h"
#include "gdi/LiveSet.h"
#include "gdi/RecordingDC.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_set>

// The painter an open paint run keeps over its DC's surface, and the DC state it was set up with.
struct DcPaintRun {
    HGDIOBJ__* bitmap = nullptr;   // a memory DC's bitmap, referenced while held
    std::shared_ptr<QImage> keep;  // a window's pixels
    // The image the run was opened for. heldRun compares it with the DC's present surface to
    // notice that another one has taken its place.
    QImage* target = nullptr;
    bool bottomUp = false;
    QImage upright;                // bottom-up rows the right way up, painted on
    DirectPixels pixels;           // of the surface painted on, upright
    QPainter painter;              // begun at the first drawing through it
    // This and the next three fields mirror what was last set on the painter, so paintRun can skip
    // setting a transform or clip that has not changed.
    QTransform transform;
    bool clipped = false;
    QRegion clip;
    QPointF brushOrigin;
};

namespace afx::gdi {

namespace {

// Every DC enters this set in its constructor and leaves it in its destructor. Being a
// function-local static, it is built on first use.
LiveSet<HDC__>& liveDCs()
{
    static LiveSet<HDC__> s;
    return s;
}

// The DCs whose paint run holds their pixels, with the thread that drew in it.
std::mutex& heldRunsLock()
{
    static std::mutex m;
    return m;
}

// Read and changed under heldRunsLock. heldRun adds an entry and settlePaintRun removes it.
std::vector<std::pair<const HDC__*, std::thread::id>>& heldRuns()
{
    static std::vector<std::pair<const HDC__*, std::thread::id>> runs;
    return runs;
}

// One 8 x 8 hatch cell: true where the hatch line runs.
bool hatchPixel(int hatch, int x, int y)
{
    // y grows downwards, so x == y runs from the top left to the bottom right, and x == 7 - y from
    // (0, 7) up to (7, 0).
    switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x == 7 - y;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x == 7 - y;
    default: return false;
    }
}

// Stands in for Rop2 where the destination is a painter whose pixels render does not read back.
// The pen is Qt's source. Copying, like an unknown code, becomes plain SourceOver; render has
// already returned for R2_NOP.
QPainter::CompositionMode qtRasterOp(int rop2)
{
    switch (rop2) {
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

QRgb ToRgb(COLORREF c)
{
    // A COLORREF has red in its low byte and a QRgb has it in the third, so 0x000000FF becomes
    // 0xFFFF0000. The alpha is always opaque.
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF ToColorRef(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Combines two colours bit by bit. Complements also set the top byte, so the result is masked to
// 24 bits and made opaque again: with pen 0x00FF00 over 0xFF00FF, R2_XORPEN gives 0xFFFFFFFF and
// R2_NOTXORPEN gives 0xFF000000. An unknown code leaves the destination's colour.
QRgb Rop2(int rop2, QRgb pen, QRgb dest)
{
    const std::uint32_t p = pen & 0xFFFFFF;
    const std::uint32_t d = dest & 0xFFFFFF;
    std::uint32_t r = d;
    switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(p | d); break;
    case R2_MASKNOTPEN: r = ~p & d; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = p ^ d; break;
    case R2_NOTMASKPEN: r = ~(p & d); break;
    case R2_MASKPEN: r = p & d; break;
    case R2_NOTXORPEN: r = ~(p ^ d); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = ~p | d; break;
    case R2_COPYPEN: r = p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = p | d; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    default: break;
    }
    return 0xFF000000 | (r & 0xFFFFFF);
}

QRgb Rop3(DWORD rop, QRgb pattern, QRgb source, QRgb dest)
{
    // The index byte is the operation's result for P = 0xF0, S = 0xCC, D = 0xAA: bit k holds the
    // result for the minterm P = k & 4, S = k & 2, D = k & 1.
    const unsigned index = (rop >> 16) & 0xFF;
    const std::uint32_t p = pattern & 0xFFFFFF;
    const std::uint32_t s = source & 0xFFFFFF;
    const std::uint32_t d = dest & 0xFFFFFF;
    std::uint32_t r = 0;
    // Ors together the minterms whose index bit is set. For SRCCOPY the index is 0xCC, bits 2, 3,
    // 6 and 7; these are the four minterms with S set, so pattern and destination cancel out and
    // the source remains.
    for (unsigned k = 0; k < 8; ++k) {
        if (!((index >> k) & 1))
            continue;
        r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    }
    return 0xFF000000 | (r & 0xFFFFFF);
}

// The DC stores the bare pointer and does not delete the image, so the image must outlive it. With
// no shared owner, heldRun will not keep a paint run over such a DC.
HDC CreateImageDC(QImage* image)
{
    if (!image)
        return nullptr;
    auto* dc = new HDC__(HDC__::Kind::Image);
    dc->image = image;
    dc->size = image->size();
    return dc;
}

HDC CreateImageDC(std::shared_ptr<QImage> image, std::function<void()> onDraw)
{
    HDC dc = CreateImageDC(image.get());
    if (!dc)
        return nullptr;
    // Moved in after the raw pointer was taken from it above. The shared ownership is what lets
    // heldRun hold these pixels open between drawings.
    dc->sharedImage = std::move(image);
    dc->onDraw = std::move(onDraw);
    return dc;
}

// The painter stays the caller's. render draws on it while it is active and silently skips the
// drawing otherwise. The resolution feeds the metric mapping modes and the default font height.
HDC CreatePainterDC(QPainter* painter, QSize size, int dpiX, int dpiY)
{
    if (!painter)
        return nullptr;
    auto* dc = new HDC__(HDC__::Kind::Painter);
    dc->painter = painter;
    dc->size = size;
    dc->dpiX = dpiX;
    dc->dpiY = dpiY;
    return dc;
}

// Sets a limit that is kept apart from the clip region in the DC's state; where both exist,
// effectiveClip intersects them. An invalid handle is ignored.
void SetSystemClip(HDC hdc, const QRegion& region)
{
    if (!Validate(hdc))
        return;
    hdc->systemClip = region;
    hdc->hasSystemClip = true;
}

void DestroyDC(HDC hdc)
{
    if (Validate(hdc))
        delete hdc;
}

void SettlePaintRuns()
{
    // The calling thread's runs, one at a time: settling one takes it off the list.
    for (;;) {
        // The lock covers the search alone. settlePaintRun takes the same non-recursive mutex to
        // remove its entry, so calling it with the lock held would deadlock. With no break in the
        // loop, the last match wins and the newest run is settled first.
        const HDC__* dc = nullptr;
        {
            std::lock_guard<std::mutex> lock(heldRunsLock());
            for (const auto& [held, thread] : heldRuns())
                if (thread == std::this_thread::get_id())
                    dc = held;
        }
        if (!dc)
            return;
        dc->settlePaintRun();
    }
}

// Brings a bitmap's pixels up to date through the DC recorded in selectedInto. That pointer is
// validated before use, and a bitmap selected nowhere has nothing to settle.
void SettlePaintRunOf(HGDIOBJ__* bitmap)
{
    if (bitmap && bitmap->type == OBJ_BITMAP && bitmap->selectedInto)
        if (HDC dc = Validate(bitmap->selectedInto))
            dc->settlePaintRun();
}

HDC Validate(HDC hdc)
{
    if (!hdc)
        return nullptr;
    // Looks the pointer up in the set without reading through it, so a stale handle can be asked
    // about.
    return liveDCs().contains(hdc) ? hdc : nullptr;
}

}  // namespace afx::gdi

using namespace afx::gdi;

HDC__::HDC__(Kind k) : kind(k)
{
    // Each slot starts with a stock object and a reference to it. select and releaseAll can then
    // treat a stock object like any other when they drop what a slot holds.
    state.pen = Stock(BLACK_PEN);
    state.brush = Stock(WHITE_BRUSH);
    state.font = Stock(SYSTEM_FONT);
    state.palette = Stock(DEFAULT_PALETTE);
    AddReference(state.pen);
    AddReference(state.brush);
    AddReference(state.font);
    AddReference(state.palette);
    if (kind == Kind::Memory) {
        state.bitmap = StockBitmap();
        AddReference(state.bitmap);
    }
    liveDCs().insert(this);
}

HDC__::~HDC__()
{
    // Settling writes bottom-up rows back into the bitmap and may call onDraw, so it has to come
    // before releaseAll gives up the bitmap and before the members are destroyed.
    settlePaintRun();
    gl.reset();  // the GL layer lets go of the DC first
    liveDCs().erase(this);
    if (printerPainter && printerPainter->isActive())
        printerPainter->end();
    releaseAll();
    // The wrapper objects may live longer than the DC; clearing their handles keeps them from
    // pointing at freed memory.
    if (permanent) {
        permanent->m_hDC = nullptr;
        permanent->m_hAttribDC = nullptr;
    }
    if (temporary) {
        temporary->m_hDC = nullptr;
        temporary->m_hAttribDC = nullptr;
    }
}

// Drops the references of every saved state as well as the current one, so each saved state has to
// hold references of its own.
void HDC__::releaseAll()
{
    auto release = [](DcState& s) {
        // Done before the release below, after which this DC has no claim on the bitmap and must
        // not touch it.
        if (s.bitmap && s.bitmap->selectedInto)
            s.bitmap->selectedInto = nullptr;
        for (HGDIOBJ__* o : {s.pen, s.brush, s.font, s.palette, s.bitmap})
            ReleaseReference(o);
        s.pen = s.brush = s.font = s.palette = s.bitmap = nullptr;
    };
    for (DcState& s : saved)
        release(s);
    saved.clear();
    release(state);
}

// OpenGL goes first: BeforeGdi may bring a frame into the pixels, and the run is then settled by
// rawBitmapData.
BitmapData* HDC__::bitmapData() const
{
    if (gl)
        gl->BeforeGdi();
    return rawBitmapData();
}

// Settles the open run so the caller sees finished pixels, but leaves OpenGL alone. A caller that
// needs the GL frame as well uses bitmapData.
BitmapData* HDC__::rawBitmapData() const
{
    settlePaintRun();
    return selectedBitmap();
}

// Neither settles nor involves OpenGL, which suits questions about size or format and code that is
// itself managing the run. Null unless a memory DC has a bitmap.
BitmapData* HDC__::selectedBitmap() const
{
    return kind == Kind::Memory && state.bitmap ? state.bitmap->bitmap.get() : nullptr;
}

QImage* HDC__::raster() const
{
    if (gl)
        gl->BeforeGdi();
    return rawRaster();
}

// The surface as an image, with the run settled. Null for painter, printer and information DCs;
// render takes that as the sign to look for a painter.
QImage* HDC__::rawRaster() const
{
    settlePaintRun();
    if (BitmapData* b = selectedBitmap())
        return &b->image;
    return kind == Kind::Image ? image : nullptr;
}

// Bottom-up storage is a property of a selected bitmap, so this is false for image DCs.
bool HDC__::flipped() const
{
    BitmapData* b = selectedBitmap();
    return b && b->bottomUp;
}

bool HDC__::monochrome() const
{
    BitmapData* b = selectedBitmap();
    return b && b->monochrome;
}

QSize HDC__::deviceSize() const
{
    if (BitmapData* b = selectedBitmap())
        return b->image.size();
    // Asks the image itself, not the size noted at creation, so a change in its dimensions shows
    // up here.
    if (kind == Kind::Image && image && !printing)
        return image->size();
    return size;
}

int HDC__::bitsPixel() const
{
    // Monochrome is tested first, so a monochrome DIB section also answers 1.
    if (BitmapData* b = selectedBitmap(); b && b->monochrome)
        return 1;
    // A memory DC over a DIB section has the section's pixels.
    if (BitmapData* b = selectedBitmap(); b && b->dibSection)
        return b->bitsPixel;
    return 32;
}

// World transform first, in advanced mode only, then window origin, scale and viewport origin.
// With a window origin of 10, a scale of 2 and a viewport origin of 5, x = 30 gives (30 - 10) * 2
// + 5 = 45.
QPointF HDC__::toDeviceF(double x, double y) const
{
    QPointF page(x, y);
    if (state.graphicsMode == GM_ADVANCED)
        page = state.world.map(page);
    return QPointF((page.x() - state.windowOrg.x) * scaleX() + state.viewportOrg.x,
                   (page.y() - state.windowOrg.y) * scaleY() + state.viewportOrg.y);
}

// lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
QPoint HDC__::toDevice(double x, double y) const
{
    QPointF p = toDeviceF(x, y);
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

// Undoes toDeviceF in reverse order: in the same example 45 gives (45 - 5) / 2 + 10 = 30. It
// divides by the scales, so they must not be zero. A world transform that cannot be inverted
// yields Qt's identity, leaving the point in page units.
QPointF HDC__::toLogicalF(double x, double y) const
{
    QPointF page((x - state.viewportOrg.x) / scaleX() + state.windowOrg.x,
                 (y - state.viewportOrg.y) / scaleY() + state.windowOrg.y);
    if (state.graphicsMode == GM_ADVANCED)
        page = state.world.inverted().map(page);
    return page;
}

// A negative scale can swap the corners, so they are put in order after mapping. The right and
// bottom edges are exclusive: device x of 10 and 4 give left 4 and width 6, pixels 4 to 9.
QRect HDC__::deviceRect(int x1, int y1, int x2, int y2) const
{
    QPoint a = toDevice(x1, y1);
    QPoint b = toDevice(x2, y2);
    int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    int t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
    return QRect(l, t, r - l, bt - t);
}

void HDC__::setMapMode(int mode)
{
    // Sets one inch of logical units against one inch of device pixels. The viewport height is
    // negative because y grows upwards in these modes. MM_TWIPS at 96 dpi sets 1440 units against
    // 96 pixels, 15 units to a pixel.
    auto metric = [&](int unitsPerInch) {
        state.windowExt = {unitsPerInch, unitsPerInch};
        state.viewportExt = {dpiX, -dpiY};
    };
    switch (mode) {
    case MM_TEXT:
        state.windowExt = {1, 1};
        state.viewportExt = {1, 1};
        break;
    case MM_LOMETRIC: metric(254); break;
    case MM_HIMETRIC: metric(2540); break;
    case MM_LOENGLISH: metric(100); break;
    case MM_HIENGLISH: metric(1000); break;
    case MM_TWIPS: metric(1440); break;
    case MM_ISOTROPIC:
        metric(254);
        break;
    // Keeps whatever extents are in force, for the caller to change. An unknown mode returns below
    // without touching the extents or the current mode.
    case MM_ANISOTROPIC: break;
    default: return;
    }
    state.mapMode = mode;
}

// Makes both axes use the smaller of the two scales by shrinking the other viewport extent,
// keeping its sign. Window 100 x 100 with viewport 200 x -50 has ratios 2 and 0.5, so the viewport
// becomes 50 x -50. The window extents must not be zero.
void HDC__::fixIsotropic()
{
    if (state.mapMode != MM_ISOTROPIC)
        return;
    SIZE& ve = state.viewportExt;
    const SIZE& we = state.windowExt;
    double xr = std::fabs(double(ve.cx) / we.cx);
    double yr = std::fabs(double(ve.cy) / we.cy);
    auto sign = [](LONG v) { return v < 0 ? -1 : 1; };
    if (xr < yr)
        ve.cy = sign(ve.cy) * LONG(std::lround(std::fabs(double(we.cy)) * xr));
    else if (yr < xr)
        ve.cx = sign(ve.cx) * LONG(std::lround(std::fabs(double(we.cx)) * yr));
    // Rounding a small extent can give 0. A zero extent would collapse the axis and leave
    // toLogicalF nothing to divide by.
    if (ve.cx == 0)
        ve.cx = 1;
    if (ve.cy == 0)
        ve.cy = 1;
}

QColor HDC__::color(COLORREF c) const
{
    // A high byte of 1 marks a palette index in the low 16 bits. An index past the palette's end
    // is not looked up: its low 24 bits are then read as a plain colour.
    if ((c & 0xFF000000) == 0x01000000 && state.palette) {
        size_t index = c & 0xFFFF;
        if (index < state.palette->palette.size()) {
            const PALETTEENTRY& e = state.palette->palette[index];
            c = RGB(e.peRed, e.peGreen, e.peBlue);
        }
    }
    c &= 0xFFFFFF;
    if (monochrome()) {
        // Nearer to white or to black.
        int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        long toBlack = long(r) * r + long(g) * g + long(b) * b;
        long toWhite = long(255 - r) * (255 - r) + long(255 - g) * (255 - g) + long(255 - b) * (255 - b);
        // A tie goes to white. Grey 128 is 48387 from white and 49152 from black in squared
        // distance, so it turns white; grey 127 turns black.
        return toWhite <= toBlack ? QColor(255, 255, 255) : QColor(0, 0, 0);
    }
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool HDC__::penIsNull() const
{
    return !state.pen || (state.pen->pen.lopnStyle & PS_STYLE_MASK) == PS_NULL;
}

bool HDC__::penIsInsideFrame() const
{
    return state.pen && (state.pen->penStyle & PS_STYLE_MASK) == PS_INSIDEFRAME;
}

// Scales the width only for ordinary pens and geometric extended ones. A zero width or a cosmetic
// pen is one pixel, and scaling cannot go below that: width 1 at scale 0.2 rounds to 0 and is
// raised to 1.
int HDC__::penDeviceWidth() const
{
    if (penIsNull())
        return 0;
    const HGDIOBJ__* p = state.pen;
    const bool ext = p->type == OBJ_EXTPEN;
    const bool geometric = ext && (p->penStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    const long width = p->pen.lopnWidth.x;
    if (width > 0 && (!ext || geometric))
        return std::max(1, int(std::lround(width * std::fabs(scaleX()))));
    return 1;
}

// Builds the pen in device pixels, for drawing with points already mapped by toDevice.
// deviceWidth, when given, is written on every path, and is 0 for a null pen.
QPen HDC__::qtPen(int* deviceWidth) const
{
    if (deviceWidth)
        *deviceWidth = 0;
    if (penIsNull())
        return QPen(Qt::NoPen);
    const HGDIOBJ__* p = state.pen;
    const int style = int(p->penStyle & PS_STYLE_MASK);
    const bool ext = p->type == OBJ_EXTPEN;
    const bool geometric = ext && (p->penStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    const long width = p->pen.lopnWidth.x;
    const int w = penDeviceWidth();
    if (deviceWidth)
        *deviceWidth = w;

    QPen pen(color(p->pen.lopnColor));
    // Width 0 is Qt's cosmetic pen, which stays one pixel wide under any painter transform.
    pen.setWidth(w <= 1 ? 0 : w);
    if (w <= 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else if (ext) {
        switch (p->penStyle & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE: pen.setCapStyle(Qt::SquareCap); break;
        case PS_ENDCAP_FLAT: pen.setCapStyle(Qt::FlatCap); break;
        default: pen.setCapStyle(Qt::RoundCap); break;
        }
        switch (p->penStyle & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL: pen.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
        }
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }

    // Dash patterns: cosmetic pens in pixels; geometric extended pens in multiples of the width.
    // A wide pen made by CreatePen draws solid whatever its style.
    if (w > 1 && !geometric)
        return pen;
    // Qt measures dashes in pen widths. For a one-pixel pen the numbers are therefore pixels,
    // while wide pens need the short multiples.
    QList<qreal> dashes;
    switch (style) {
    case PS_DASH: dashes = w > 1 ? QList<qreal>{3, 1} : QList<qreal>{18, 6}; break;
    case PS_DOT: dashes = w > 1 ? QList<qreal>{1, 1} : QList<qreal>{3, 3}; break;
    case PS_DASHDOT: dashes = w > 1 ? QList<qreal>{3, 1, 1, 1} : QList<qreal>{9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: dashes = w > 1 ? QList<qreal>{3, 1, 1, 1, 1, 1} : QList<qreal>{9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: dashes = {1, 1}; break;
    case PS_USERSTYLE:
        // Style lengths and pen width are both logical, so their quotient needs no scaling:
        // lengths 8 and 4 with width 4 become 2 and 1. The floor of 0.01 keeps a zero entry from
        // becoming a zero-length dash.
        for (DWORD d : p->userStyle)
            dashes << std::max<qreal>(0.01, w > 1 ? double(d) / width : d);
        // Qt wants an even count of dashes and gaps. Repeating an odd list, 5 2 1 into 5 2 1 5 2
        // 1, makes dashes and gaps swap roles on the second pass.
        if (dashes.size() % 2)
            dashes << dashes;
        break;
    default: break;
    }
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

// Colours are resolved against the DC as it is now, so the result is out of date once the text
// colour, background colour, background mode or palette changes. A missing brush or an unhandled
// style paints nothing.
QBrush HDC__::qtBrush(HGDIOBJ__* b, bool forBlt) const
{
    if (!b || b->brush.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    if (b->brush.lbStyle == BS_SOLID)
        return QBrush(color(b->brush.lbColor));
    if (b->brush.lbStyle == BS_HATCHED) {
        QImage cell(8, 8, QImage::Format_ARGB32_Premultiplied);
        const QRgb fg = color(b->brush.lbColor).rgb();
        // Zero is a fully transparent pixel in this format, so the gaps of a hatch let the surface
        // show through in transparent mode. A blit needs a colour in every pixel and gets the
        // background colour whatever the mode.
        const QRgb bg = (forBlt || state.bkMode == OPAQUE) ? color(state.bkColor).rgb() : 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                cell.setPixel(x, y, hatchPixel(int(b->brush.lbHatch), x, y) ? fg : bg);
        return QBrush(cell);
    }
    if (b->brush.lbStyle == BS_PATTERN && !b->pattern.isNull()) {
        QImage cell = b->pattern.convertToFormat(QImage::Format_RGB32);
        const QRgb fg = color(state.textColor).rgb();
        const QRgb bg = color(state.bkColor).rgb();
        for (int y = 0; y < cell.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int x = 0; x < cell.width(); ++x) {
                // A monochrome pattern has no colours of its own: light pixels take the background
                // colour and dark ones the text colour, split at grey 128. Coloured patterns pass
                // through color so that a monochrome DC reduces them to black and white.
                if (b->patternMono)
                    row[x] = qGray(row[x]) >= 128 ? bg : fg;
                else
                    row[x] = color(ToColorRef(row[x])).rgb();
            }
        }
        return QBrush(cell);
    }
    return QBrush(Qt::NoBrush);
}

// Whatever this reads from the DC must also be in textFontKey, or textFont would hand out a cached
// font that no longer fits.
QFont HDC__::qtFont(bool forRop) const
{
    LOGFONT lf{};
    if (state.font)
        lf = state.font->font;
    QFont f;
    const int family = lf.lfPitchAndFamily & 0xF0;
    const bool fixedPitch = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN;
    QFont::StyleHint hint = QFont::SansSerif;
    const char* fallback = "DejaVu Sans";
    if (fixedPitch) {
        hint = QFont::Monospace;
        fallback = "DejaVu Sans Mono";
    } else if (family == FF_ROMAN) {
        hint = QFont::Serif;
        fallback = "DejaVu Serif";
    }
    QStringList families;
    if (lf.lfFaceName[0])
        families << QString::fromUtf8(lf.lfFaceName);
    families << QString::fromLatin1(fallback);
    f.setFamilies(families);
    f.setStyleHint(hint);
    f.setFixedPitch(fixedPitch);
    f.setWeight(lf.lfWeight <= 0 ? QFont::Normal : QFont::Weight(std::clamp<int>(int(lf.lfWeight), 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);

    // Height 0 asks for a default, a sixth of an inch: 16 pixels at 96 dpi. A negative height is
    // the character height and is used directly as the pixel size.
    double height = lf.lfHeight == 0 ? dpiY / 6.0 : std::fabs(lf.lfHeight * scaleY());
    if (lf.lfHeight > 0) {
        // A positive height is the cell height (ascent plus descent).
        QFont probe = f;
        // Measures the cell at 100 pixels and scales in proportion. If ascent plus descent is 116
        // there, a wanted cell of 20 gives 20 * 100 / 116, rounded to 17.
        probe.setPixelSize(100);
        QFontMetricsF m(probe);
        double cell = m.ascent() + m.descent();
        if (cell > 0)
            height = height * 100.0 / cell;
    }
    f.setPixelSize(std::max(1, int(std::lround(height))));
    if (lf.lfWidth != 0) {
        // Measured after the pixel size is set, because the stretch is a percentage of the natural
        // width at that size: natural 8 and wanted 6 give 75.
        double natural = QFontMetricsF(f).averageCharWidth();
        double wanted = std::fabs(lf.lfWidth * scaleX());
        if (natural > 0)
            f.setStretch(std::clamp(int(std::lround(100.0 * wanted / natural)), 1, 4000));
    }
    if (state.charExtra != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, state.charExtra * std::fabs(scaleX()));
    // Smoothed edges do not suit these cases: render takes or drops whole pixels when it applies a
    // raster operation, and a monochrome surface has no shades.
    if (forRop || monochrome() || lf.lfQuality == NONANTIALIASED_QUALITY)
        f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

namespace {
// Atomic because fonts may be made on several threads at once. It is incremented before use, so
// the first serial is 1.
std::atomic<std::uint64_t> textFontsMade{0};
}  // namespace

// Members are initialised in the order they are declared, so metrics has to stay declared ahead of
// the values read from it here.
TextFont::TextFont(const QFont& qtFont)
    : font(qtFont), metrics(qtFont), ascent(metrics.ascent()), descent(metrics.descent()),
      leading(metrics.leading()), averageCharWidth(metrics.averageCharWidth()), lineWidth(metrics.lineWidth()),
      serial(++textFontsMade)
{
}

size_t TextFont::TextHash::operator()(const QString& text) const noexcept
{
    // Mixes in one UTF-16 unit at a time, with the multiplication wrapping in 64 bits. Multiplying
    // after each unit makes the order of characters count.
    std::uint64_t hash = 14695981039346656037ull;
    for (QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 1099511628211ull;
    }
    return size_t(hash);
}

// Remembers widths by text alone, so the font and metrics must stay as they were made. The width
// is unrounded.
qreal TextFont::advance(const QString& text)
{
    if (text.isEmpty())
        return 0;
    auto found = m_advances.find(text);
    if (found != m_advances.end())
        return found->second;
    // Texts of one screen repeat (measured, then drawn; a line measured as it grows); a
    // bound above a screen's texts (thousands of labels) keeps the cache small when they don't.
    if (m_advances.size() >= kTextsKept)
        m_advances.clear();
    const qreal width = metrics.horizontalAdvance(text);
    m_advances.emplace(text, width);
    return width;
}

void TextFont::drawText(QPainter& painter, const QPointF& baseline, const QString& text)
{
    // Decorations are drawn by drawText only.
    if (text.isEmpty() || font.underline() || font.strikeOut() || font.overline()) {
        // This path uses the painter's own font, so the caller must have set it to this one. The
        // glyph runs below carry their font with them.
        painter.drawText(baseline, text);
        return;
    }
    auto found = m_shaped.find(text);
    if (found == m_shaped.end()) {
        if (m_shaped.size() >= kTextsKept)
            m_shaped.clear();
        // Shapes the text as a single unwrapped line and keeps the resulting glyph runs, so
        // drawing the same text again skips the shaping.
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        Shaped shaped;
        shaped.ascent = line.isValid() ? line.ascent() : 0;
        shaped.runs = layout.glyphRuns();
        found = m_shaped.emplace(text, std::move(shaped)).first;
    }
    // Glyph positions count from the top of the layout, not from the baseline. A baseline at y =
    // 40 with an ascent of 12 puts the origin at 28.
    const QPointF origin(baseline.x(), baseline.y() - found->second.ascent);
    for (const QGlyphRun& run : found->second.runs)
        painter.drawGlyphRun(origin, run);
}

bool HDC__::TextFontKey::operator==(const TextFontKey& o) const
{
    // Compares all bytes of the font description, including any after the end of the face name.
    // Descriptions that differ just there get separate entries, which costs another font but
    // cannot return a wrong one.
    return std::memcmp(&font, &o.font, sizeof font) == 0 && scaleX == o.scaleX && scaleY == o.scaleY &&
           charExtra == o.charExtra && dpiY == o.dpiY && noAntialias == o.noAntialias;
}

// Gathers everything qtFont depends on. The description is zeroed first so that, with no font
// selected, the bytes compared are still defined.
HDC__::TextFontKey HDC__::textFontKey(bool forRop) const
{
    TextFontKey key;
    std::memset(&key.font, 0, sizeof key.font);
    if (state.font)
        key.font = state.font->font;
    key.scaleX = scaleX();
    key.scaleY = scaleY();
    key.charExtra = state.charExtra;
    key.dpiY = dpiY;
    key.noAntialias = forRop || monochrome();
    return key;
}

// Looks among the DC's own fonts, then among the thread's, and builds one if both miss. The
// reference belongs to a list that a later call may trim, so it should not be kept across calls.
TextFont& HDC__::textFont(bool forRop)
{
    const TextFontKey key = textFontKey(forRop);
    for (auto& [made, textFont] : m_textFonts)
        if (made == key)
            return *textFont;
    // The thread's fonts drawn with last, newest at the end: the DCs of a window's paints
    // come and go, its fonts stay the same.
    thread_local std::vector<std::pair<TextFontKey, std::shared_ptr<TextFont>>> recent;
    std::shared_ptr<TextFont> textFont;
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if (it->first == key) {
            textFont = it->second;
            // Taken out here and added again at the end below, which keeps the list in order of
            // use and leaves the oldest in front for eviction. The loop has to stop here because
            // erasing invalidates the iterator.
            recent.erase(it);
            break;
        }
    if (!textFont) {
        textFont = std::make_shared<TextFont>(qtFont(forRop));
        if (recent.size() >= 32)
            recent.erase(recent.begin());
    }
    recent.emplace_back(key, textFont);
    // A handful of fonts in turns is the most a drawing uses.
    if (m_textFonts.size() >= 8)
        m_textFonts.erase(m_textFonts.begin());
    m_textFonts.emplace_back(key, std::move(textFont));
    return *m_textFonts.back().second;
}

// With one clip set, returns that one. With neither it returns the system region as it stands,
// which says nothing about clipping, so callers ask clipActive first.
QRegion HDC__::effectiveClip() const
{
    if (!(state.hasClip && hasSystemClip))
        return state.hasClip ? state.clip : systemClip;
    // The cached result is checked against copies of both regions, so code that changes a clip
    // need not tell this cache.
    if (!m_effectiveClipKnown || m_clipKey != state.clip || m_systemClipKey != systemClip) {
        m_clipKey = state.clip;
        m_systemClipKey = systemClip;
        m_effectiveClip = state.clip.intersected(systemClip);
        m_effectiveClipKnown = true;
    }
    return m_effectiveClip;
}

// Tries the surfaces in turn: the open paint run, the DC's own pixels, then a painter. The
// callback draws in device coordinates and may be handed a painter over a copy or a separate
// layer, so it must not rely on seeing what is already on the surface.
void HDC__::render(const std::function<void(QPainter&)>& draw, bool useRop2)
{
    const int rop = useRop2 ? state.rop2 : R2_COPYPEN;
    if (rop == R2_NOP || kind == Kind::Info)
        return;
    // Other raster operations need the figure on its own layer. They go on to raster below, which
    // settles the run first, so they combine with finished pixels.
    if (rop == R2_COPYPEN && m_runDepth > 0) {
        if (DcPaintRun* run = paintRun()) {
            // Each drawing starts from the state a new painter set up here would have.
            run->painter.save();
            draw(run->painter);
            run->painter.restore();
            drew();
            return;
        }
    }
    // The transform comes before the clip because Qt reads a clip region in the coordinates then
    // in force. On a borrowed painter its own transform stays outermost and its own clipping is
    // narrowed, not replaced.
    auto setUp = [&](QPainter& p, const QTransform& outer) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setTransform(deviceTransform * outer);
        if (clipActive())
            p.setClipRegion(effectiveClip(), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        p.setBrushOrigin(QPointF(state.brushOrg.x, state.brushOrg.y));
    };
    if (QImage* target = raster()) {
        if (target->isNull() || target->width() == 0 || target->height() == 0)
            return;
        // Bottom-up pixels are drawn upright in a copy and written back row by row.
        const bool bottomUp = flipped();
        const bool paintable = target->format() == QImage::Format_RGB32 ||
                               target->format() == QImage::Format_ARGB32 ||
                               target->format() == QImage::Format_ARGB32_Premultiplied;
        QImage upright;
        QImage* surface = target;
        if (bottomUp || !paintable) {
            upright = (bottomUp ? target->mirrored(false, true) : target->copy()).convertToFormat(QImage::Format_RGB32);
            surface = &upright;
        }
        if (rop == R2_COPYPEN) {
            QPainter p(surface);
            setUp(p, QTransform());
            draw(p);
        } else {
            // Draw the figure alone, then combine its pixels with the surface's.
            QImage layer(surface->size(), QImage::Format_ARGB32_Premultiplied);
            // Starting fully transparent lets the alpha show afterwards which pixels the figure
            // touched.
            layer.fill(Qt::transparent);
            {
                QPainter p(&layer);
                setUp(p, QTransform());
                draw(p);
            }
            for (int y = 0; y < layer.height(); ++y) {
                const auto* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
                auto* out = reinterpret_cast<QRgb*>(surface->scanLine(y));
                for (int x = 0; x < layer.width(); ++x) {
                    // The operation applies to whole pixels, so a partly covered one counts from
                    // half upwards: alpha 128 is combined and 127 is left alone.
                    if (qAlpha(in[x]) >= 128)
                        out[x] = Rop2(rop, in[x], out[x]);
                }
            }
        }
        if (surface != target) {
            // Converting with the target's own colour table keeps its indices meaning the same
            // colours, and threshold dithering picks a nearest match without scattering dots.
            const bool indexed = target->format() == QImage::Format_Indexed8 || target->format() == QImage::Format_Mono;
            QImage back = indexed ? upright.convertToFormat(target->format(), target->colorTable(), Qt::ThresholdDither)
                                  : upright.convertToFormat(target->format());
            // The two images may pad their rows differently, so no more than the shorter row is
            // copied.
            const qsizetype bytes = std::min(back.bytesPerLine(), target->bytesPerLine());
            for (int y = 0; y < back.height(); ++y)
                std::memcpy(target->scanLine(bottomUp ? back.height() - 1 - y : y), back.constScanLine(y), size_t(bytes));
        }
        drew();
        return;
    }
    QPainter* p = kind == Kind::Printer ? printerPainter.get() : painter;
    if (!p || !p->isActive())
        return;
    p->save();
    setUp(*p, p->transform());
    if (rop != R2_COPYPEN)
        p->setCompositionMode(qtRasterOp(rop));
    draw(*p);
    p->restore();
    drew();
}

// Gives access to the pixels for drawing without QPainter. It fails unless the surface has 32-bit
// pixels and device coordinates are its pixel coordinates, that is, the device transform is
// identity; the caller then uses render.
bool HDC__::directPixels(DirectPixels& out, bool monochromeToo) const
{
    // An open run's pixels are handed out without settling it, so direct writes and the run's
    // painter share one surface. Monochrome needs no test here because heldRun refuses such
    // bitmaps.
    if (DcPaintRun* run = m_runDepth > 0 && deviceTransform.isIdentity() ? heldRun() : nullptr) {
        out = run->pixels;
        return true;
    }
    const QImage* surface = rawRaster();
    if (!surface || !deviceTransform.isIdentity() || (monochrome() && !monochromeToo))
        return false;
    const QImage::Format format = surface->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    QImage* target = raster();  // with OpenGL drawing brought in first
    if (target->isNull() || target->width() == 0 || target->height() == 0)
        return false;
    // bits gives the image its own copy of the data if it was shared, so the writes cannot reach
    // another QImage. The pointer is good only until the image is next replaced or detached.
    out.bits = target->bits();
    out.stride = target->bytesPerLine();
    out.width = target->width();
    out.height = target->height();
    out.bottomUp = flipped();
    return true;
}

// Splits the visible area into rectangles that do not overlap and lie inside the surface, so
// callers can write without further bounds checks. An empty list means there is nothing to draw.
std::vector<QRect> HDC__::drawableRects(const DirectPixels& pixels, const QRect* bounds) const
{
    QRect inside(0, 0, pixels.width, pixels.height);
    if (bounds)
        inside = inside.intersected(*bounds);
    std::vector<QRect> rects;
    if (inside.isEmpty())
        return rects;
    if (!clipActive()) {
        rects.push_back(inside);
        return rects;
    }
    // Most often the clipping is one rectangle, the part being painted.
    const QRegion clip = effectiveClip();
    if (clip.rectCount() == 1) {
        const QRect part = inside.intersected(clip.boundingRect());
        if (!part.isEmpty())
            rects.push_back(part);
        return rects;
    }
    for (const QRect& part : QRegion(inside).intersected(clip))
        rects.push_back(part);
    return rects;
}

namespace {

bool runHoldable(const QImage* image)
{
    if (!image || image->isNull() || image->width() == 0 || image->height() == 0)
        return false;
    const QImage::Format format = image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

// Returns the run for the present surface, opening it if needed, or null when no run is in force
// or the surface cannot be held. The painter is not begun here, so direct pixel writers avoid its
// cost.
DcPaintRun* HDC__::heldRun() const
{
    if (m_runDepth == 0)
        return nullptr;
    if (gl)
        gl->BeforeGdi();  // may bring the frame in, which settles the run first
    QImage* target = nullptr;
    HGDIOBJ__* bitmap = nullptr;
    if (kind == Kind::Memory) {
        BitmapData* b = selectedBitmap();
        if (b && !b->monochrome) {
            target = &b->image;
            bitmap = state.bitmap;
        }
    } else if (kind == Kind::Image && sharedImage && image == sharedImage.get()) {
        target = image;
    }
    // Another surface may have been selected since the last drawing. The old run is then settled
    // before a new one opens, so one DC holds at most one run.
    if (m_run && m_run->target == target)
        return m_run.get();
    settlePaintRun();
    if (!runHoldable(target))
        return nullptr;
    auto run = std::make_unique<DcPaintRun>();
    run->target = target;
    run->bottomUp = flipped();
    if (bitmap) {
        // This reference keeps the bitmap, and with it the target image, alive until
        // settlePaintRun has written the rows back. For an image DC the shared pointer does the
        // same.
        AddReference(bitmap);
        run->bitmap = bitmap;
    }
    if (kind == Kind::Image)
        run->keep = sharedImage;
    // As render draws bottom-up pixels: upright, as 32-bit RGB.
    if (run->bottomUp)
        run->upright = target->mirrored(false, true).convertToFormat(QImage::Format_RGB32);
    QImage* surface = run->bottomUp ? &run->upright : target;
    run->pixels.bits = surface->bits();
    run->pixels.stride = surface->bytesPerLine();
    run->pixels.width = surface->width();
    run->pixels.height = surface->height();
    m_run = std::move(run);
    {
        // Recorded under the opening thread, which is how SettlePaintRuns finds the runs it should
        // settle.
        std::lock_guard<std::mutex> lock(heldRunsLock());
        heldRuns().emplace_back(this, std::this_thread::get_id());
    }
    return m_run.get();
}

// Adds a ready painter to heldRun's result. On null, render falls through to its own path, where
// raster settles whatever run is held.
DcPaintRun* HDC__::paintRun() const
{
    DcPaintRun* run = heldRun();
    if (!run)
        return nullptr;
    const bool clipped = clipActive();
    const QPointF brushOrigin(state.brushOrg.x, state.brushOrg.y);
    QPainter& p = run->painter;
    if (!p.isActive()) {
        if (!p.begin(run->bottomUp ? &run->upright : run->target))
            return nullptr;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setTransform(deviceTransform);
        if (clipped)
            p.setClipRegion(effectiveClip(), Qt::ReplaceClip);
        p.setBrushOrigin(brushOrigin);
        run->transform = deviceTransform;
        run->clipped = clipped;
        run->clip = clipped ? effectiveClip() : QRegion();
        run->brushOrigin = brushOrigin;
        return run;
    }
    // The DC's mapping to the surface, clipping and brush origin as render sets them up, when
    // they changed since the painter was set up.
    const QRegion clip = clipped ? effectiveClip() : QRegion();
    if (run->transform != deviceTransform || run->clipped != clipped || run->clip != clip) {
        p.setTransform(deviceTransform);
        if (clipped)
            p.setClipRegion(clip, Qt::ReplaceClip);
        else
            p.setClipping(false);
        run->transform = deviceTransform;
        run->clipped = clipped;
        run->clip = clip;
        p.setBrushOrigin(brushOrigin);
        run->brushOrigin = brushOrigin;
    } else if (run->brushOrigin != brushOrigin) {
        p.setBrushOrigin(brushOrigin);
        run->brushOrigin = brushOrigin;
    }
    return run;
}

// Closes the run and brings its pixels into the real surface. It is const because the reading
// accessors, const themselves, depend on it; calling it with nothing open is harmless.
void HDC__::settlePaintRun() const
{
    if (m_run) {
        // Taken out of the member first, so a nested call finds no run and does not write it back
        // twice.
        std::unique_ptr<DcPaintRun> run = std::move(m_run);
        {
            std::lock_guard<std::mutex> lock(heldRunsLock());
            auto& runs = heldRuns();
            runs.erase(std::remove_if(runs.begin(), runs.end(), [this](const auto& held) { return held.first == this; }),
                       runs.end());
        }
        // The painter has to finish before its image is read for the copy below, and before the
        // bitmap's reference is dropped.
        if (run->painter.isActive())
            run->painter.end();
        if (run->bottomUp) {
            QImage* target = run->target;
            const QImage back = run->upright.convertToFormat(target->format());
            const qsizetype bytes = std::min(back.bytesPerLine(), target->bytesPerLine());
            // The copy is upright, so its rows go back in reverse: with 10 rows, row 0 lands in
            // row 9.
            for (int y = 0; y < back.height(); ++y)
                std::memcpy(target->scanLine(back.height() - 1 - y), back.constScanLine(y), size_t(bytes));
        }
        if (run->bitmap)
            ReleaseReference(run->bitmap);
    }
    // Tested apart from m_run, so the owner hears of drawing done without a held run too. One call
    // covers everything drawn since the last settling, and the flag is cleared first so that a
    // nested call does not report again.
    if (m_runDrew) {
        m_runDrew = false;
        if (onDraw)
            onDraw();
    }
}

void HDC__::endPaintRun()
{
    // Runs nest, and only the end of the outermost settles. A call at depth 0 is ignored.
    if (m_runDepth > 0 && --m_runDepth == 0)
        settlePaintRun();
}

// Takes device coordinates and ignores the DC's raster operation on both paths. The direct path
// calls drew itself, which render does otherwise.
void HDC__::fillSolid(const QRect& rect, const QColor& color)
{
    DirectPixels pixels;
    if (!directPixels(pixels, true)) {
        render([&](QPainter& p) { p.fillRect(rect, color); }, false);
        return;
    }
    // The pixels QPainter would fill: the rectangle inside the image and the clipping.
    const QRgb pixel = color.rgba();
    for (const QRect& part : drawableRects(pixels, &rect))
        pixels.fill(part, pixel);
    drew();
}

// Does no clipping, so the part must lie inside the surface, as the rectangles from drawableRects
// do.
void DirectPixels::fill(const QRect& part, QRgb pixel) const
{
    if (part.isEmpty())
        return;
    // The first row pixel by pixel, the others copied from it: a copy of a row is far faster
    // than filling it again.
    const QRgb* first = row(part.top()) + part.left();
    // QRect's right edge is inclusive, hence the + 1: left 2 and width 3 give right 4, and filling
    // stops before 5.
    std::fill(row(part.top()) + part.left(), row(part.top()) + part.right() + 1, pixel);
    const size_t bytes = static_cast<size_t>(part.width()) * sizeof(QRgb);
    for (int y = part.top() + 1; y <= part.bottom(); ++y)
        std::memcpy(row(y) + part.left(), first, bytes);
}

// Returns the object replaced, or null when the selection is refused. Selecting what is already
// selected changes no reference counts.
HGDIOBJ__* HDC__::select(HGDIOBJ__* object)
{
    if (!object)
        return nullptr;
    HGDIOBJ__** slot = nullptr;
    switch (object->type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: slot = &state.pen; break;
    case OBJ_BRUSH: slot = &state.brush; break;
    case OBJ_FONT: slot = &state.font; break;
    case OBJ_PAL: slot = &state.palette; break;
    case OBJ_BITMAP:
        if (kind != Kind::Memory)
            return nullptr;
        // A bitmap can be in one DC at a time, because selectedInto has room for one. Stock
        // bitmaps are shared between DCs and never record an owner here.
        if (object->selectedInto && object->selectedInto != this && !object->stock)
            return nullptr;
        slot = &state.bitmap;
        break;
    default: return nullptr;
    }
    HGDIOBJ__* old = *slot;
    if (old == object)
        return old;
    // The new object is referenced before the old one is released, so the slot does not pass
    // through a state where it holds an object without a reference.
    AddReference(object);
    *slot = object;
    if (object->type == OBJ_BITMAP) {
        if (!object->stock)
            object->selectedInto = this;
        if (old && old->selectedInto == this)
            old->selectedInto = nullptr;
    }
    ReleaseReference(old);
    return old;
}

// Adds the call and the drawing state of the moment to the recorder, and returns at once if there
// is none. An object that is not selected leaves its field as GdiCall initialised it.
void HDC__::note(const char* what, std::initializer_list<long> args, const std::string& text)
{
    if (!recorder)
        return;
    GdiCall call;
    call.kind = what;
    call.args.assign(args.begin(), args.end());
    call.text = text;
    if (state.pen)
        call.pen = state.pen->pen;
    if (state.brush)
        call.brush = state.brush->brush;
    if (state.font)
        call.font = state.font->font;
    call.textColor = state.textColor;
    call.bkColor = state.bkColor;
    call.bkMode = state.bkMode;
    call.rop2 = state.rop2;
    call.mapMode = state.mapMode;
    recorder->push_back(std::move(call));
}
