// CDC: the context itself, objects, modes, mapping and clipping.
#include "gdi/DC.h"

#include "gdi/Bitmap.h"
#include "gdi/Brush.h"
#include "gdi/DeviceContext.h"
#include "gdi/Font.h"
#include "gdi/PaintRun.h"
#include "gdi/Palette.h"
#include "gdi/Pen.h"
#include "gdi/Rgn.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

#include <cmath>

using namespace afx::gdi;

// Keeps a CDC and its HDC records in step: each method validates the handles, then reads or
// changes the DcState held in the record. State setters write through onBoth to the output context
// and, when it is a different one, to the attribute context, while mapping and capability queries
// prefer the attribute context. Object selection ends in the HGDIOBJ overload, except for regions,
// which become the clip. A record points back to its owning CDC through permanent, and that link
// decides who destroys it. Clipping is stored in device pixels and mapping as origins and extents,
// so rectangles are converted before they meet the clip.
IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

// Applies a change to the output context and, when it is a different one, the attribute context.
template <class F>
void onBoth(const CDC& dc, F&& change)
{
    // Both handles are validated before change runs, so a missing or dead context is skipped and
    // the other is still updated. If neither is valid, nothing is called, and callers keep the
    // result they set beforehand.
    HDC out = Validate(dc.m_hDC);
    HDC attr = Validate(dc.m_hAttribDC);
    if (out)
        change(out);
    // The inequality test matters for relative changes: after Attach both handles name one record,
    // and running an offset twice would move it by double the amount.
    if (attr && attr != out)
        change(attr);
}

int regionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Falls back to a fixed size when there is no GUI application object or no primary screen, so
// metrics can be asked for in a program without a display.
QSize screenSize()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = QGuiApplication::primaryScreen())
            return s->geometry().size();
    return QSize(1024, 768);
}

// Computes a * b / c rounded to nearest, halves away from zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2
// gives -4. Multiplying in double keeps the product from overflowing a 32-bit long. A zero divisor
// yields -1 instead of a division error.
long mulDiv(long a, long b, long c)
{
    if (c == 0)
        return -1;
    return long(std::lround(double(a) * double(b) / double(c)));
}

// The origins and extents of the window and the viewport, read from the attribute context and
// set on both.
CPoint originOf(const CDC& dc, POINT DcState::*origin)
{
    HDC hdc = Validate(dc.m_hAttribDC ? dc.m_hAttribDC : dc.m_hDC);
    return hdc ? CPoint(hdc->state.*origin) : CPoint(0, 0);
}

// Sets or shifts one origin, chosen by the member pointer, and returns the value before the
// change. With relative set, each context moves from its own origin, so two contexts with
// different origins keep their difference.
CPoint moveOrigin(CDC& dc, POINT DcState::*origin, bool relative, int x, int y)
{
    // Read before onBoth, which overwrites the origin.
    CPoint old = originOf(dc, origin);
    onBoth(dc, [&](HDC hdc) {
        POINT& o = hdc->state.*origin;
        o = relative ? POINT{o.x + x, o.y + y} : POINT{x, y};
    });
    return old;
}

CSize extentOf(const CDC& dc, SIZE DcState::*extent)
{
    HDC hdc = Validate(dc.m_hAttribDC ? dc.m_hAttribDC : dc.m_hDC);
    return hdc ? CSize(hdc->state.*extent) : CSize(0, 0);
}

// Extents change only in the scalable mapping modes, and never to zero.
CSize setExtent(CDC& dc, SIZE DcState::*extent, int cx, int cy)
{
    CSize old = extentOf(dc, extent);
    // A zero extent would later become a divisor in the size conversions, so the request is
    // dropped and the current extents are returned.
    if (cx == 0 || cy == 0)
        return old;
    onBoth(dc, [&](HDC hdc) {
        // The mode is tested per context, because the output and attribute contexts may be in
        // different mapping modes; one can accept the extent while the other ignores it.
        if (hdc->state.mapMode != MM_ISOTROPIC && hdc->state.mapMode != MM_ANISOTROPIC)
            return;
        hdc->state.*extent = {cx, cy};
        // Must follow the assignment, since fixIsotropic works from the extents now in the state.
        hdc->fixIsotropic();
    });
    return old;
}

// Multiplies each extent by its own fraction, for example 100 scaled by 3 / 2 becomes 150. A
// result that rounds to zero, such as 1 * 1 / 3, is refused by setExtent and leaves both axes as
// they were.
CSize scaleExtent(CDC& dc, SIZE DcState::*extent, int xNum, int xDenom, int yNum, int yDenom)
{
    CSize ext = extentOf(dc, extent);
    if (xDenom == 0 || yDenom == 0)
        return ext;
    return setExtent(dc, extent, int(mulDiv(ext.cx, xNum, xDenom)), int(mulDiv(ext.cy, yNum, yDenom)));
}

}  // namespace

// Destroys the record only when this object is its registered owner. A temporary wrapper, or a CDC
// whose m_hDC was put there by SetOutputDC, fails the test and leaves the context alive.
CDC::~CDC()
{
    HDC hdc = Validate(m_hDC);
    if (hdc && hdc->permanent == this)
        DeleteDC();
}

// Returns the owner if there is one, otherwise a wrapper made on first use and reused afterwards.
// The record holds that wrapper in a unique_ptr, so callers must not delete it or keep it beyond
// the record.
CDC* CDC::FromHandle(HDC hdc)
{
    HDC record = Validate(hdc);
    if (!record)
        return nullptr;
    if (record->permanent)
        return record->permanent;
    if (!record->temporary) {
        // The handles are assigned directly rather than through Attach, which would register the
        // wrapper as permanent owner and make its destructor delete the record that contains it.
        record->temporary = std::make_unique<CDC>();
        record->temporary->m_hDC = record;
        record->temporary->m_hAttribDC = record;
        record->temporary->m_bPrinting = record->printing;
    }
    return record->temporary.get();
}

// Opens a paint run for the lifetime of this object. The handle is stored rather than the CDC
// pointer, so the run can be closed even if the CDC has been detached or pointed at another
// context in between.
CDCPaintRun::CDCPaintRun(CDC* pDC) : m_hdc(pDC ? pDC->m_hDC : nullptr)
{
    if (HDC hdc = Validate(m_hdc))
        hdc->beginPaintRun();
}

CDCPaintRun::~CDCPaintRun()
{
    // Validated again because the context may have been destroyed during the run.
    if (HDC hdc = Validate(m_hdc))
        hdc->endPaintRun();
}

// Takes ownership: from here on this CDC destroys the record unless Detach is called first. Fails
// without changing anything if the handle is invalid or this CDC already holds one.
BOOL CDC::Attach(HDC hdc)
{
    HDC record = Validate(hdc);
    if (!record || m_hDC)
        return FALSE;
    m_hDC = record;
    m_hAttribDC = record;
    m_bPrinting = record->printing;
    record->permanent = this;
    return TRUE;
}

// Hands the context back without destroying it; whoever takes the returned handle is now
// responsible for it. The back link is cleared only if it points here, so a non-owning CDC can let
// go without disowning the real owner.
HDC CDC::Detach()
{
    HDC hdc = m_hDC;
    if (HDC record = Validate(hdc); record && record->permanent == this)
        record->permanent = nullptr;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return hdc;
}

// Only the resolution is taken over from dc; its selected objects, modes and mapping are not. The
// new record belongs to this CDC through Attach.
BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC)
        return FALSE;
    auto* record = new HDC__(HDC__::Kind::Memory);
    if (dc && Validate(dc->m_hDC)) {
        HDC other = dc->m_hDC;
        record->dpiX = other->dpiX;
        record->dpiY = other->dpiY;
    }
    return Attach(record);
}

BOOL CDC::CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData)
{
    // An information context is an ordinary DC here, so it follows the same rules for ownership
    // and deletion.
    return CreateDC(driver, device, output, initData);
}

BOOL CDC::DeleteDC()
{
    // The record has to be fetched before Detach, which nulls m_hDC. Detaching before DestroyDC
    // means the record no longer points at this CDC while it is being destroyed. An invalid handle
    // gives FALSE, but the CDC is still left empty.
    HDC hdc = Validate(m_hDC);
    Detach();
    if (!hdc)
        return FALSE;
    DestroyDC(hdc);
    return TRUE;
}

// Pushes a copy of the whole state and returns the stack depth, so the first save gives 1. A
// separate attribute context gets its own copy, but the level returned is that of the output
// context.
int CDC::SaveDC()
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return 0;
    DcState copy = hdc->state;
    // The copy holds plain pointers, so each object needs a further reference on behalf of the
    // saved level; otherwise selecting another object could release one that RestoreDC will bring
    // back.
    for (HGDIOBJ__* o : {copy.pen, copy.brush, copy.font, copy.palette, copy.bitmap})
        AddReference(o);
    hdc->saved.push_back(std::move(copy));
    int level = int(hdc->saved.size());
    if (HDC attr = Validate(m_hAttribDC); attr && attr != hdc) {
        DcState a = attr->state;
        for (HGDIOBJ__* o : {a.pen, a.brush, a.font, a.palette, a.bitmap})
            AddReference(o);
        attr->saved.push_back(std::move(a));
    }
    return level;
}

// Goes back to a saved level and discards it and every later one. The references held by the
// chosen level pass to the live state, those of later levels and of the replaced state are
// released.
BOOL CDC::RestoreDC(int savedDC)
{
    BOOL ok = FALSE;
    onBoth(*this, [&](HDC hdc) {
        int count = int(hdc->saved.size());
        // Positive values are absolute levels, negative ones count from the top. With three levels
        // saved, -1 means 3 and -3 means 1; 0, 4 and -4 fall outside 1 to 3 and leave the context
        // unchanged.
        int level = savedDC < 0 ? count + 1 + savedDC : savedDC;
        if (level < 1 || level > count)
            return;
        HGDIOBJ__* oldBitmap = hdc->state.bitmap;
        DcState restored = std::move(hdc->saved[size_t(level - 1)]);
        // Index level is the first entry above the chosen one, since levels start at 1 and the
        // vector at 0. Restoring level 1 of 3 releases the objects of entries 1 and 2; entry 0 is
        // not released, because its references moved to restored.
        for (size_t i = size_t(level); i < hdc->saved.size(); ++i)
            for (HGDIOBJ__* o : {hdc->saved[i].pen, hdc->saved[i].brush, hdc->saved[i].font,
                                 hdc->saved[i].palette, hdc->saved[i].bitmap})
                ReleaseReference(o);
        hdc->saved.resize(size_t(level - 1));
        DcState current = std::move(hdc->state);
        hdc->state = std::move(restored);
        // The bitmap's back link must follow the selection: the outgoing bitmap is freed for use
        // elsewhere, but only if it still names this context, and the incoming one is claimed
        // below. Stock bitmaps are shared and get no link.
        if (oldBitmap && oldBitmap != hdc->state.bitmap && oldBitmap->selectedInto == hdc)
            oldBitmap->selectedInto = nullptr;
        if (hdc->state.bitmap && !hdc->state.bitmap->stock)
            hdc->state.bitmap->selectedInto = hdc;
        // Released last, so the outgoing bitmap is still referenced while its selectedInto field
        // is read and cleared above.
        for (HGDIOBJ__* o : {current.pen, current.brush, current.font, current.palette, current.bitmap})
            ReleaseReference(o);
        ok = TRUE;
    });
    return ok;
}

// Answers from the attribute context when one is set, and gives 0 for an invalid context or an
// unknown index.
int CDC::GetDeviceCaps(int index) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc)
        return 0;
    const bool printer = hdc->printing;
    // Printers and painter contexts report their own size; other contexts report the screen's. A
    // memory DC therefore gives the screen resolution, not the size of its bitmap.
    QSize res = printer || hdc->kind == HDC__::Kind::Painter ? hdc->size : screenSize();
    if (hdc->printing && hdc->kind == HDC__::Kind::Image)
        res = hdc->size;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Pixels to millimetres at 25.4 mm per inch: 1024 pixels at 96 dpi give 270.9, returned as
    // 271.
    case HORZSIZE: return int(std::lround(res.width() * 25.4 / hdc->dpiX));
    case VERTSIZE: return int(std::lround(res.height() * 25.4 / hdc->dpiY));
    case HORZRES: return res.width();
    case VERTRES: return res.height();
    case BITSPIXEL: return hdc->bitsPixel();
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: {
        if (hdc->bitsPixel() == 1)
            return 2;
        if (hdc->printer && hdc->printer->colorMode() == QPrinter::GrayScale)
            return 2;
        return -1;
    }
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of a 36 by 36 pixel: the square root of 2592 is 50.9, rounded to 51.
    case ASPECTXY: return 51;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (printer ? 0 : RC_FLOODFILL);
    case LOGPIXELSX: return hdc->dpiX;
    case LOGPIXELSY: return hdc->dpiY;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case PHYSICALWIDTH: return printer ? hdc->paperRect.width() : 0;
    case PHYSICALHEIGHT: return printer ? hdc->paperRect.height() : 0;
    // paperRect is measured from the printable area's origin, so the sheet's left edge is zero or
    // negative; a left of -100 becomes an offset of 100. The vertical offset works the same way.
    case PHYSICALOFFSETX: return printer ? -hdc->paperRect.left() : 0;
    case PHYSICALOFFSETY: return printer ? -hdc->paperRect.top() : 0;
    default: return 0;
    }
}

CPoint CDC::GetBrushOrg() const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? CPoint(hdc->state.brushOrg) : CPoint(0, 0);
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    CPoint old = GetBrushOrg();
    onBoth(*this, [&](HDC hdc) { hdc->state.brushOrg = {x, y}; });
    return old;
}

// ---- objects -------------------------------------------------------------------------------

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    HGDIOBJ__* record = Record(object);
    if (!record)
        return nullptr;
    // A region is not kept as a selected object but becomes the clip. The value returned is then a
    // region kind such as SIMPLEREGION cast to a handle, and must not be used as an object.
    if (record->type == OBJ_REGION) {
        CRgn* region = CRgn::FromHandle(static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(SelectClipRgn(region)));
    }
    HGDIOBJ old = nullptr;
    HDC out = Validate(m_hDC);
    HDC attr = Validate(m_hAttribDC);
    if (out) {
        out->note("SelectObject", {long(record->type)});
        old = out->select(record);
    }
    // A separate attribute context selects the same object so that measurements match the output.
    // Its previous object is returned only if the output context gave none.
    if (attr && attr != out) {
        HGDIOBJ__* previous = attr->select(record);
        if (!old)
            old = previous;
    }
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return object ? CGdiObject::FromHandle(SelectObject(object->m_hObject)) : nullptr;
}

CPen* CDC::SelectObject(CPen* pen)
{
    // The downcast relies on the replaced object being of the same kind as the new one. The brush,
    // font, bitmap and palette versions depend on this too.
    return pen ? static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(brush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(font->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(bitmap->m_hObject))) : nullptr;
}

int CDC::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ__* stock = Stock(index);
    // Goes through the handle overload, so a stock object reaches both contexts like any other. An
    // index without a stock object gives null and changes nothing.
    return stock ? CGdiObject::FromHandle(SelectObject(static_cast<HGDIOBJ>(stock))) : nullptr;
}

// The current object getters read the output context and return null when it is not valid.
CPen* CDC::GetCurrentPen() const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? CPen::FromHandle(static_cast<HPEN>(static_cast<HGDIOBJ>(hdc->state.pen))) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? CBrush::FromHandle(static_cast<HBRUSH>(static_cast<HGDIOBJ>(hdc->state.brush))) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? CFont::FromHandle(static_cast<HFONT>(static_cast<HGDIOBJ>(hdc->state.font))) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? CBitmap::FromHandle(static_cast<HBITMAP>(static_cast<HGDIOBJ>(hdc->state.bitmap))) : nullptr;
}

CPalette* CDC::GetCurrentPalette() const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? CPalette::FromHandle(static_cast<HPALETTE>(static_cast<HGDIOBJ>(hdc->state.palette))) : nullptr;
}

// The background flag is ignored. A null palette selects nothing and returns null.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    if (!palette)
        return nullptr;
    return static_cast<CPalette*>(CGdiObject::FromHandle(SelectObject(palette->m_hObject)));
}

UINT CDC::RealizePalette()
{
    // True-colour devices map every palette colour directly.
    return 0;
}

// ---- colours and modes ---------------------------------------------------------------------

COLORREF CDC::GetNearestColor(COLORREF color) const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? ToColorRef(hdc->color(color).rgb()) : CLR_INVALID;
}

// Generates a setter and getter pair for one state field. The setter returns the output context's
// old value, logs the call there and writes to both contexts, while the getter prefers the
// attribute context. Values are stored without a range check, converted to the field's own type,
// and both functions return 0 without a valid context.
#define AFX_DC_STATE_SETTER(Type, Name, field, kindName)                           \
    Type CDC::Set##Name(Type value)                                               \
    {                                                                             \
        HDC hdc = Validate(m_hDC);                                                \
        Type old = hdc ? Type(hdc->state.field) : Type(0);                        \
        if (hdc)                                                                  \
            hdc->note(kindName, {long(value)});                                   \
        onBoth(*this, [&](HDC h) { h->state.field = decltype(h->state.field)(value); }); \
        return old;                                                               \
    }                                                                             \
    Type CDC::Get##Name() const                                                   \
    {                                                                             \
        HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);                    \
        return hdc ? Type(hdc->state.field) : Type(0);                            \
    }

AFX_DC_STATE_SETTER(COLORREF, BkColor, bkColor, "SetBkColor")
AFX_DC_STATE_SETTER(int, BkMode, bkMode, "SetBkMode")
AFX_DC_STATE_SETTER(COLORREF, TextColor, textColor, "SetTextColor")
AFX_DC_STATE_SETTER(int, ROP2, rop2, "SetROP2")
AFX_DC_STATE_SETTER(int, PolyFillMode, polyFillMode, "SetPolyFillMode")
AFX_DC_STATE_SETTER(int, StretchBltMode, stretchMode, "SetStretchBltMode")
AFX_DC_STATE_SETTER(int, ArcDirection, arcDirection, "SetArcDirection")
AFX_DC_STATE_SETTER(UINT, TextAlign, textAlign, "SetTextAlign")
AFX_DC_STATE_SETTER(int, TextCharacterExtra, charExtra, "SetTextCharacterExtra")

#undef AFX_DC_STATE_SETTER

int CDC::SetGraphicsMode(int mode)
{
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED)
        return 0;
    int old = GetGraphicsMode();
    onBoth(*this, [&](HDC hdc) {
        hdc->state.graphicsMode = mode;
        // SetWorldTransform is refused outside GM_ADVANCED, so a transform left in place here
        // would go on affecting output with no way to change it. Going back to compatible mode
        // therefore drops it.
        if (mode == GM_COMPATIBLE)
            hdc->state.world.reset();
    });
    return old;
}

int CDC::GetGraphicsMode() const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? hdc->state.graphicsMode : 0;
}

int CDC::SetTextJustification(int, int)
{
    return Validate(m_hDC) ? 1 : 0;
}

// ---- mapping ---------------------------------------------------------------------------------

int CDC::SetMapMode(int mode)
{
    int old = GetMapMode();
    // The mapping modes are consecutive numbers from MM_TEXT to MM_ANISOTROPIC, so a range test is
    // enough. A rejected mode returns 0 and changes nothing.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    onBoth(*this, [&](HDC hdc) {
        hdc->note("SetMapMode", {long(mode)});
        hdc->setMapMode(mode);
    });
    return old;
}

int CDC::GetMapMode() const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    return hdc ? hdc->state.mapMode : 0;
}

// The viewport origin is in device pixels and the window origin in logical units; both go through
// moveOrigin and return the previous origin.
CPoint CDC::SetViewportOrg(int x, int y) { return moveOrigin(*this, &DcState::viewportOrg, false, x, y); }

CPoint CDC::OffsetViewportOrg(int width, int height)
{
    return moveOrigin(*this, &DcState::viewportOrg, true, width, height);
}

CPoint CDC::GetViewportOrg() const { return originOf(*this, &DcState::viewportOrg); }

CSize CDC::SetViewportExt(int cx, int cy) { return setExtent(*this, &DcState::viewportExt, cx, cy); }

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return scaleExtent(*this, &DcState::viewportExt, xNum, xDenom, yNum, yDenom);
}

CSize CDC::GetViewportExt() const { return extentOf(*this, &DcState::viewportExt); }

CPoint CDC::SetWindowOrg(int x, int y) { return moveOrigin(*this, &DcState::windowOrg, false, x, y); }

CPoint CDC::OffsetWindowOrg(int width, int height)
{
    return moveOrigin(*this, &DcState::windowOrg, true, width, height);
}

CPoint CDC::GetWindowOrg() const { return originOf(*this, &DcState::windowOrg); }

CSize CDC::SetWindowExt(int cx, int cy) { return setExtent(*this, &DcState::windowExt, cx, cy); }

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return scaleExtent(*this, &DcState::windowExt, xNum, xDenom, yNum, yDenom);
}

CSize CDC::GetWindowExt() const { return extentOf(*this, &DcState::windowExt); }

void CDC::DPtoLP(LPPOINT points, int count) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc || !points)
        return;
    for (int i = 0; i < count; ++i) {
        QPointF p = hdc->toLogicalF(points[i].x, points[i].y);
        // Rounds to the nearest logical unit, so converting a point to logical units and back may
        // not give exactly the same pixel when a logical unit covers several pixels.
        points[i].x = LONG(std::lround(p.x()));
        points[i].y = LONG(std::lround(p.y()));
    }
}

void CDC::DPtoLP(LPRECT rect) const
{
    // A RECT is four LONGs in the order left, top, right, bottom, which is the layout of two
    // POINTs. The corners are converted separately and not reordered, so an axis that runs upwards
    // can leave top greater than bottom.
    DPtoLP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(LPSIZE size) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc || !size)
        return;
    // A size has no position, so only the ratio of the extents is used, without origins or the
    // world transform. Absolute values keep it positive on a flipped axis: with a window extent of
    // 1000 and a viewport extent of -200, 50 pixels become 250 units.
    size->cx = LONG(mulDiv(size->cx, std::labs(hdc->state.windowExt.cx), std::labs(hdc->state.viewportExt.cx)));
    size->cy = LONG(mulDiv(size->cy, std::labs(hdc->state.windowExt.cy), std::labs(hdc->state.viewportExt.cy)));
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc || !points)
        return;
    for (int i = 0; i < count; ++i) {
        QPoint p = hdc->toDevice(points[i].x, points[i].y);
        points[i].x = p.x();
        points[i].y = p.y();
    }
}

void CDC::LPtoDP(LPRECT rect) const
{
    LPtoDP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPSIZE size) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc || !size)
        return;
    size->cx = LONG(mulDiv(size->cx, std::labs(hdc->state.viewportExt.cx), std::labs(hdc->state.windowExt.cx)));
    size->cy = LONG(mulDiv(size->cy, std::labs(hdc->state.viewportExt.cy), std::labs(hdc->state.windowExt.cy)));
}

void CDC::HIMETRICtoDP(LPSIZE size) const
{
    if (!size)
        return;
    // A HIMETRIC unit is 0.01 mm, so an inch holds 2540 of them: 1270 units at 96 dpi make 48
    // pixels. Without a valid context the resolution is 0 and so is the result.
    size->cx = LONG(mulDiv(size->cx, GetDeviceCaps(LOGPIXELSX), 2540));
    size->cy = LONG(mulDiv(size->cy, GetDeviceCaps(LOGPIXELSY), 2540));
}

void CDC::DPtoHIMETRIC(LPSIZE size) const
{
    if (!size)
        return;
    // The inverse step: 48 pixels at 96 dpi give 1270. With no valid context the divisor is 0 and
    // mulDiv returns -1.
    size->cx = LONG(mulDiv(size->cx, 2540, GetDeviceCaps(LOGPIXELSX)));
    size->cy = LONG(mulDiv(size->cy, 2540, GetDeviceCaps(LOGPIXELSY)));
}

void CDC::LPtoHIMETRIC(LPSIZE size) const
{
    // The size is converted in place by way of whole pixels, so the order matters and the result
    // is only as fine as one pixel: at 96 dpi in MM_TEXT, one unit becomes 26.
    LPtoDP(size);
    DPtoHIMETRIC(size);
}

void CDC::HIMETRICtoLP(LPSIZE size) const
{
    HIMETRICtoDP(size);
    DPtoLP(size);
}

// Needs a prior SetGraphicsMode(GM_ADVANCED). On any failure the current transform stays as it
// was.
BOOL CDC::SetWorldTransform(const XFORM* form)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !form || hdc->state.graphicsMode != GM_ADVANCED)
        return FALSE;
    QTransform t(form->eM11, form->eM12, form->eM21, form->eM22, form->eDx, form->eDy);
    // Mapping device points back to logical ones needs the inverse, so a matrix that collapses an
    // axis, such as a scale of 0, is refused.
    if (!t.isInvertible())
        return FALSE;
    onBoth(*this, [&](HDC h) { h->state.world = t; });
    return TRUE;
}

BOOL CDC::GetWorldTransform(XFORM* form) const
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !form)
        return FALSE;
    const QTransform& t = hdc->state.world;
    *form = XFORM{FLOAT(t.m11()), FLOAT(t.m12()), FLOAT(t.m21()), FLOAT(t.m22()), FLOAT(t.dx()), FLOAT(t.dy())};
    return TRUE;
}

BOOL CDC::ModifyWorldTransform(const XFORM* form, DWORD mode)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || hdc->state.graphicsMode != GM_ADVANCED)
        return FALSE;
    const DWORD identity = 1, leftMultiply = 2, rightMultiply = 3;
    // Resetting needs no matrix, so form may be null in this mode and is checked only afterwards.
    if (mode == identity) {
        onBoth(*this, [&](HDC h) { h->state.world.reset(); });
        return TRUE;
    }
    if (!form || (mode != leftMultiply && mode != rightMultiply))
        return FALSE;
    QTransform t(form->eM11, form->eM12, form->eM21, form->eM22, form->eDx, form->eDy);
    // The left factor of a QTransform product is applied first. With a current scale of 2 and a
    // new shift of 10, left multiplication takes x = 1 to (1 + 10) * 2 = 22, and right
    // multiplication takes it to 1 * 2 + 10 = 12.
    onBoth(*this, [&](HDC h) { h->state.world = mode == leftMultiply ? t * h->state.world : h->state.world * t; });
    return TRUE;
}

// ---- clipping ------------------------------------------------------------------------------

namespace {

// Gives the set operations a concrete region to start from. No clip means the whole device
// surface, which is different from hasClip with an empty region, where nothing is visible.
QRegion currentClip(HDC hdc)
{
    if (hdc->state.hasClip)
        return hdc->state.clip;
    return QRegion(QRect(QPoint(0, 0), hdc->deviceSize()));
}

}  // namespace

int CDC::GetClipBox(LPRECT rect) const
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !rect)
        return ERROR;
    QRegion visible = hdc->clipActive() ? hdc->effectiveClip() : QRegion(QRect(QPoint(0, 0), hdc->deviceSize()));
    QRect box = visible.boundingRect();
    QPointF a = hdc->toLogicalF(box.left(), box.top());
    // QRect::right() is left + width - 1, while a RECT excludes its right and bottom edges, so the
    // far corner is built from the width and height. A box of 100 by 50 at 0, 0 gives 100, 50 in
    // MM_TEXT.
    QPointF b = hdc->toLogicalF(box.left() + box.width(), box.top() + box.height());
    if (visible.isEmpty())
        a = b = QPointF(0, 0);
    *rect = RECT{LONG(std::lround(a.x())), LONG(std::lround(a.y())), LONG(std::lround(b.x())), LONG(std::lround(b.y()))};
    return regionKind(visible);
}

// The point is logical and is tested after conversion to a pixel. With no active clip, only the
// bounds of the device surface count.
BOOL CDC::PtVisible(int x, int y) const
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    QPoint p = hdc->toDevice(x, y);
    if (hdc->clipActive())
        return hdc->effectiveClip().contains(p);
    return QRect(QPoint(0, 0), hdc->deviceSize()).contains(p);
}

BOOL CDC::RectVisible(LPCRECT rect) const
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !rect)
        return FALSE;
    QRect r = hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom));
    if (hdc->clipActive())
        return hdc->effectiveClip().intersects(r);
    return QRect(QPoint(0, 0), hdc->deviceSize()).intersects(r);
}

int CDC::SelectClipRgn(CRgn* region)
{
    return SelectClipRgn(region, RGN_COPY);
}

// Combines a region in device pixels with the current clip and returns the kind of the resulting
// clip. A null region is accepted only with RGN_COPY, where it removes the clip.
int CDC::SelectClipRgn(CRgn* region, int mode)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return ERROR;
    HGDIOBJ__* r = region ? Record(region->m_hObject) : nullptr;
    if (!r && mode != RGN_COPY)
        return ERROR;
    int result = ERROR;
    onBoth(*this, [&](HDC h) {
        if (!r) {
            h->state.hasClip = false;
            h->state.clip = QRegion();
            result = regionKind(QRegion(QRect(QPoint(0, 0), h->deviceSize())));
            return;
        }
        QRegion base = currentClip(h);
        switch (mode) {
        case RGN_AND: h->state.clip = base.intersected(r->region); break;
        case RGN_OR: h->state.clip = base.united(r->region); break;
        case RGN_XOR: h->state.clip = base.xored(r->region); break;
        case RGN_DIFF: h->state.clip = base.subtracted(r->region); break;
        // RGN_COPY, and any other mode value, replaces the clip. The QRegion is assigned by value,
        // so the caller may change or delete its region afterwards.
        default: h->state.clip = r->region; break;
        }
        h->state.hasClip = true;
        result = regionKind(h->effectiveClip());
    });
    return result;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int result = ERROR;
    onBoth(*this, [&](HDC h) {
        // The logical corners are converted inside the lambda because each context has its own
        // mapping. Without a clip the rectangle is cut from the whole surface, and the remainder
        // becomes the clip.
        h->state.clip = currentClip(h).subtracted(h->deviceRect(x1, y1, x2, y2));
        h->state.hasClip = true;
        result = regionKind(h->effectiveClip());
    });
    return result;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int result = ERROR;
    onBoth(*this, [&](HDC h) {
        h->note("IntersectClipRect", {x1, y1, x2, y2});
        // The clip can only shrink here, since repeated calls intersect with what is left. To
        // widen it again, restore a saved state or select another region.
        h->state.clip = currentClip(h).intersected(h->deviceRect(x1, y1, x2, y2));
        h->state.hasClip = true;
        result = regionKind(h->effectiveClip());
    });
    return result;
}

int CDC::OffsetClipRgn(int x, int y)
{
    int result = ERROR;
    onBoth(*this, [&](HDC h) {
        if (!h->state.hasClip) {
            result = SIMPLEREGION;
            return;
        }
        // The offset is in logical units but the clip in pixels, so it is scaled first: 5 units at
        // a scale of 2 move the clip by 10 pixels. With no clip there is nothing to move, and the
        // call reports a simple region.
        h->state.clip.translate(int(std::lround(x * h->scaleX())), int(std::lround(y * h->scaleY())));
        result = regionKind(h->effectiveClip());
    });
    return result;
}

// Copies the clip into a region that the caller has already created. Returns 1 when it was copied,
// 0 when there is no clip, leaving the region untouched, and -1 for an invalid context or region.
int CDC::GetClipRgn(CRgn* region) const
{
    HDC hdc = Validate(m_hDC);
    HGDIOBJ__* r = region ? Record(region->m_hObject) : nullptr;
    if (!hdc || !r || r->type != OBJ_REGION)
        return -1;
    if (!hdc->state.hasClip)
        return 0;
    r->region = hdc->state.clip;
    return 1;
}
