/*
 * Keeps the records behind GDI handles and the wrapper objects that own or borrow them. A handle
 * is the address of a record; a registry of live records decides whether it still means anything
 * before it is dereferenced. Records count their selections, so a deletion asked for during a
 * selection waits for the last release, while stock records are shared and stay. Wrappers and
 * records point at each other, and either side clears the other's pointer when it goes. The
 * BitmapData members hide row order and pixel format, so that callers see a top-down 32-bit
 * picture.
 */
#include "gdi/GdiObject.h"

#include "gdi/Bitmap.h"
#include "gdi/Brush.h"
#include "gdi/DeviceContext.h"
#include "gdi/Font.h"
#include "gdi/LiveSet.h"
#include "gdi/Palette.h"
#include "gdi/Pen.h"
#include "gdi/Rgn.h"

#include <cstring>

namespace afx::gdi {

namespace {

// The set is built on the first call, so a handle created by another file's static initialiser
// already finds it ready.
LiveSet<HGDIOBJ__>& registry()
{
    static LiveSet<HGDIOBJ__> r;
    return r;
}

// Both wrappers lose their handle before the record goes. Deleting the record also destroys its
// temporary wrapper, whose destructor calls DeleteObject; with a null m_hObject that call returns
// at its first test instead of coming back here.
void freeRecord(HGDIOBJ__* record)
{
    registry().erase(record);
    if (record->permanent)
        record->permanent->m_hObject = nullptr;
    if (record->temporary)
        record->temporary->m_hObject = nullptr;
    delete record;
}

LOGFONT stockFont(int height, int weight, BYTE pitchAndFamily, const char* face)
{
    // Zeroing the structure also supplies the terminator of the face name, since strncpy below
    // copies at most 31 of the 32 characters.
    LOGFONT lf{};
    // A positive height is that of the character cell, a negative one that of the characters
    // without internal leading.
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Returns null for an index without a stock object, such as 9. The stock flag is set once, after
// the switch, so a new case gets it without further code.
HGDIOBJ__* makeStock(int index)
{
    auto solidBrush = [](COLORREF c) {
        HGDIOBJ__* r = NewObject(OBJ_BRUSH);
        r->brush = {BS_SOLID, c, 0};
        return r;
    };
    auto pen = [](UINT style, COLORREF c) {
        HGDIOBJ__* r = NewObject(OBJ_PEN);
        r->pen = {style, {0, 0}, c};
        // penStyle holds the full style word; cosmetic type, round caps and round joins are all 0,
        // so the plain line style is already complete.
        r->penStyle = style;
        return r;
    };
    auto font = [](const LOGFONT& lf) {
        HGDIOBJ__* r = NewObject(OBJ_FONT);
        r->font = lf;
        return r;
    };
    HGDIOBJ__* r = nullptr;
    switch (index) {
    case WHITE_BRUSH: r = solidBrush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: r = solidBrush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: r = solidBrush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: r = solidBrush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: r = solidBrush(RGB(0, 0, 0)); break;
    // A record of its own, although it has the colour of WHITE_BRUSH; DC_PEN and BLACK_PEN are
    // separate in the same way.
    case DC_BRUSH: r = solidBrush(RGB(255, 255, 255)); break;
    case NULL_BRUSH:
        r = NewObject(OBJ_BRUSH);
        r->brush = {BS_NULL, 0, 0};
        break;
    case WHITE_PEN: r = pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: r = pen(PS_SOLID, RGB(0, 0, 0)); break;
    case DC_PEN: r = pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: r = pen(PS_NULL, RGB(0, 0, 0)); break;
    case SYSTEM_FONT: r = font(stockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System")); break;
    case DEVICE_DEFAULT_FONT: r = font(stockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System")); break;
    case DEFAULT_GUI_FONT: r = font(stockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg")); break;
    case ANSI_VAR_FONT: r = font(stockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif")); break;
    case ANSI_FIXED_FONT:
    case OEM_FIXED_FONT:
    case SYSTEM_FIXED_FONT: r = font(stockFont(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier")); break;
    case DEFAULT_PALETTE: {
        r = NewObject(OBJ_PAL);
        // Each triple is in red, green, blue order, as PALETTEENTRY stores it; the flags byte is
        // added as 0 below.
        static const BYTE colours[20][3] = {
            {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
            {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
            {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255},
            {0, 255, 255}, {255, 255, 255}};
        for (const auto& c : colours)
            r->palette.push_back({c[0], c[1], c[2], 0});
        break;
    }
    default: return nullptr;
    }
    r->stock = true;
    return r;
}

}  // namespace

// The record is registered before the caller fills it in and starts with no references. It must
// leave through DeleteRecord or ReleaseReference, which also take it out of the registry.
HGDIOBJ__* NewObject(int type)
{
    auto* record = new HGDIOBJ__;
    record->type = type;
    registry().insert(record);
    return record;
}

HGDIOBJ__* Record(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    auto* record = static_cast<HGDIOBJ__*>(handle);
    // The lookup compares addresses only, so a pointer to a freed record is turned away without
    // being read.
    return registry().contains(record) ? record : nullptr;
}

// Fails only for null. Deleting a stock object reports success and changes nothing.
bool DeleteRecord(HGDIOBJ__* record)
{
    if (!record)
        return false;
    if (record->stock)
        return true;
    // With one selection, deletion only sets the flag and the handle still resolves; the matching
    // ReleaseReference then brings the count from 1 to 0 and frees the record.
    if (record->references > 0) {
        record->pendingDelete = true;
        return true;
    }
    freeRecord(record);
    return true;
}

void AddReference(HGDIOBJ__* record)
{
    if (record)
        ++record->references;
}

void ReleaseReference(HGDIOBJ__* record)
{
    // A release without a matching AddReference is ignored, so the count stays at 0 or above.
    if (!record || record->references <= 0)
        return;
    if (--record->references == 0 && record->pendingDelete && !record->stock)
        freeRecord(record);
}

HGDIOBJ__* Stock(int index)
{
    static std::mutex m;
    // One slot for each index from 0 to DC_PEN, 20 in all. Slots fill on demand, so an unused
    // stock object costs nothing.
    static HGDIOBJ__* objects[DC_PEN + 1] = {};
    if (index < 0 || index > DC_PEN)
        return nullptr;
    // The lock covers both the test and the creation; otherwise two threads could each build a
    // record for the same slot. makeStock does not call Stock, so it cannot wait on this lock
    // itself.
    std::lock_guard<std::mutex> lock(m);
    if (!objects[index])
        objects[index] = makeStock(index);
    return objects[index];
}

HGDIOBJ__* StockBitmap()
{
    // The initialiser runs once, and the stock flag makes DeleteRecord leave the shared bitmap
    // alone.
    static HGDIOBJ__* bitmap = [] {
        HGDIOBJ__* r = NewBitmap(1, 1, 1);
        r->stock = true;
        return r;
    }();
    return bitmap;
}

HGDIOBJ__* NewBitmap(int width, int height, int bitsPixel)
{
    if (width < 0 || height < 0)
        return nullptr;
    auto data = std::make_unique<BitmapData>();
    // The image is 32-bit whatever bitsPixel says; the depth is only recorded beside it, for
    // GetObject and the monochrome flag. QImage leaves new pixels uninitialised, which is why a
    // fill follows.
    data->image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    // A zero width or height gives a null image legitimately, so only a null image of a real size
    // counts as a failed allocation.
    if (width > 0 && height > 0 && data->image.isNull())
        return nullptr;
    data->image.fill(bitsPixel == 1 ? Qt::black : Qt::black);
    data->bitsPixel = bitsPixel;
    data->monochrome = bitsPixel == 1;
    // The record is made last, so that the failures above leave nothing in the registry.
    HGDIOBJ__* r = NewObject(OBJ_BITMAP);
    r->bitmap = std::move(data);
    return r;
}

}  // namespace afx::gdi

using namespace afx::gdi;

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

QImage BitmapData::upright(const QRect& part) const
{
    // The result has the size of the requested part even where that reaches past the bitmap; the
    // outside stays black. If nothing overlaps, the loop below does not run.
    QRect r = part.intersected(QRect(0, 0, width(), height()));
    QImage out(part.size(), QImage::Format_RGB32);
    if (r != part)
        out.fill(Qt::black);
    const bool wide = wideRows();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y - part.top()));
        if (wide) {
            // In a bottom-up image of height 10, picture row 0 is image row 9 and row 9 is image
            // row 0.
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(bottomUp ? image.height() - 1 - y : y));
            // The fourth byte of a 32-bit pixel may be 0 in the source, so opacity is forced here.
            for (int x = r.left(); x <= r.right(); ++x)
                row[x - part.left()] = in[x] | 0xFF000000;
            continue;
        }
        // Other formats go pixel by pixel, because pixel() resolves colour tables and packed
        // layouts.
        for (int x = r.left(); x <= r.right(); ++x)
            row[x - part.left()] = pixel(x, y) | 0xFF000000;
    }
    return out;
}

bool BitmapData::wideRows() const
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

// The caller keeps y within the bitmap. The pointer refers to the image or to scratch, so it must
// not outlive a change to either; a second call with the same scratch may overwrite the first row.
const QRgb* BitmapData::uprightRow(int y, std::vector<QRgb>& scratch) const
{
    if (wideRows())
        return reinterpret_cast<const QRgb*>(image.constScanLine(bottomUp ? image.height() - 1 - y : y));
    scratch.resize(size_t(width()));
    for (int x = 0; x < width(); ++x)
        scratch[size_t(x)] = pixel(x, y);
    return scratch.data();
}

void BitmapData::setPixel(int x, int y, QRgb c)
{
    const int row = bottomUp ? image.height() - 1 - y : y;
    // For these two formats QImage::setPixel expects a table index instead of a colour, hence the
    // search below.
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono) {
        image.setPixel(x, row, c);
        return;
    }
    // Indexed pixels take the nearest colour of the table.
    const QList<QRgb> table = image.colorTable();
    int best = 0;
    // -1 means that no entry has been compared yet, so the first one is always taken.
    long bestDistance = -1;
    for (int i = 0; i < table.size(); ++i) {
        long dr = qRed(table[i]) - qRed(c), dg = qGreen(table[i]) - qGreen(c), db = qBlue(table[i]) - qBlue(c);
        long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index on a tie. With a table of black and white,
        // grey 128 is 49152 from black and 48387 from white, so it becomes white.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    image.setPixel(x, row, uint(best));
}

// The picture must hold 32-bit pixels, since its rows are read as QRgb. Writing through setPixel
// takes care of the row order and of indexed bitmaps.
void BitmapData::putUpright(const QImage& picture, QPoint at)
{
    // Placed at x = -2, a picture 5 pixels wide covers columns 0 to 2, and its reading starts at
    // row[2].
    QRect target = QRect(at, picture.size()).intersected(QRect(0, 0, width(), height()));
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y - at.y()));
        for (int x = target.left(); x <= target.right(); ++x)
            setPixel(x, y, row[x - at.x()] | 0xFF000000);
    }
}

// ---------------------------------------------------------------------------------------------

CGdiObject::~CGdiObject()
{
    // A wrapper takes its handle with it; code that wants the handle to live on calls Detach
    // first.
    DeleteObject();
}

namespace {
// Wrappers that deleted their handle from within their own member wait here, because destroying
// them at once would free the object whose code is still running.
std::vector<std::unique_ptr<CGdiObject>>& retiredWrappers()
{
    static std::vector<std::unique_ptr<CGdiObject>> wrappers;
    return wrappers;
}
}  // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    // Ends the wrappers retired since the last call, even if this handle turns out to be invalid.
    // A temporary pointer must therefore not be used after DeleteObject and another FromHandle.
    retiredWrappers().clear();
    HGDIOBJ__* record = Record(handle);
    if (!record)
        return nullptr;
    // An owner comes before a temporary wrapper. A temporary made before Attach stays in the
    // record, so earlier pointers to it hold until the record goes.
    if (record->permanent)
        return record->permanent;
    if (!record->temporary) {
        CGdiObject* wrapper = nullptr;
        // The class follows the record's type, so that a caller can cast the result to CPen,
        // CBrush and so on.
        switch (record->type) {
        case OBJ_PEN:
        case OBJ_EXTPEN: wrapper = new CPen; break;
        case OBJ_BRUSH: wrapper = new CBrush; break;
        case OBJ_FONT: wrapper = new CFont; break;
        case OBJ_BITMAP: wrapper = new CBitmap; break;
        case OBJ_REGION: wrapper = new CRgn; break;
        case OBJ_PAL: wrapper = new CPalette; break;
        default: wrapper = new CGdiObject; break;
        }
        // Set directly, since Attach would register the wrapper as the permanent owner.
        wrapper->m_hObject = handle;
        record->temporary.reset(wrapper);
    }
    return record->temporary.get();
}

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    HGDIOBJ__* record = Record(handle);
    // Refuses a dead handle, and also a wrapper that already holds one, whose old handle would
    // otherwise be lost.
    if (!record || m_hObject)
        return FALSE;
    m_hObject = handle;
    // Stock objects can be held by many wrappers at once, so none of them is recorded as the
    // owner.
    if (!record->stock)
        record->permanent = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    // Only the registered owner clears the link; a temporary wrapper or a holder of a stock object
    // leaves it as it is.
    if (HGDIOBJ__* record = Record(handle); record && record->permanent == this)
        record->permanent = nullptr;
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detaching first empties m_hObject whatever happens next, and Record then filters out a
    // handle that was deleted elsewhere.
    HGDIOBJ__* record = Record(Detach());
    if (!record)
        return FALSE;
    if (record->temporary.get() == this) {
        // Deleting through a temporary wrapper: the wrapper outlives its record until the next
        // FromHandle, since it is running this member now.
        retiredWrappers().emplace_back(record->temporary.release());
    }
    return DeleteRecord(record) ? TRUE : FALSE;
}

UINT CGdiObject::GetObjectType() const
{
    HGDIOBJ__* record = Record(m_hObject);
    return record ? UINT(record->type) : 0;
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // Looked up before the old object is deleted, so a bad index leaves the wrapper unchanged.
    HGDIOBJ__* record = Stock(index);
    if (!record)
        return FALSE;
    DeleteObject();
    m_hObject = record;
    return TRUE;
}

int CGdiObject::GetObject(int count, LPVOID buffer) const
{
    HGDIOBJ__* record = Record(m_hObject);
    if (!record)
        return 0;
    auto copyOut = [&](const void* data, int size) {
        // A null buffer asks for the size needed; otherwise at most count bytes are copied and
        // their number is returned.
        if (!buffer)
            return size;
        int n = std::min(count, size);
        std::memcpy(buffer, data, n);
        return n;
    };
    switch (record->type) {
    case OBJ_PEN: return copyOut(&record->pen, sizeof(LOGPEN));
    case OBJ_BRUSH: return copyOut(&record->brush, sizeof(LOGBRUSH));
    case OBJ_FONT: return copyOut(&record->font, sizeof(LOGFONT));
    case OBJ_PAL: {
        // A palette reports only its number of entries, 20 for the stock palette, not the colours.
        WORD entries = WORD(record->palette.size());
        return copyOut(&entries, sizeof(WORD));
    }
    case OBJ_BITMAP: {
        const BitmapData& b = *record->bitmap;
        DIBSECTION ds{};
        ds.dsBm.bmType = 0;
        ds.dsBm.bmWidth = b.width();
        ds.dsBm.bmHeight = b.height();
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = WORD(b.bitsPixel);
        // bmBits is filled in only here and stays null for other bitmaps. The address remains the
        // property of the bitmap.
        if (b.dibSection) {
            ds.dsBm.bmWidthBytes = b.dibStride;
            ds.dsBm.bmBits = b.dibBits.get();
            ds.dsBmih = b.dibHeader;
            std::memcpy(ds.dsBitfields, b.bitfields, sizeof(ds.dsBitfields));
        } else {
            // Rows are rounded up to whole 16-bit words: 17 pixels of 24 bits are 408 bits, giving
            // (408 + 15) / 16 = 26 words, or 52 bytes.
            ds.dsBm.bmWidthBytes = ((b.width() * b.bitsPixel + 15) / 16) * 2;
        }
        // The long form needs both a DIB section and a large enough count. A size query with count
        // 0 therefore gets the size of BITMAP, even for a DIB section.
        if (count >= int(sizeof(DIBSECTION)) && b.dibSection)
            return copyOut(&ds, sizeof(DIBSECTION));
        return copyOut(&ds.dsBm, sizeof(BITMAP));
    }
    default: return 0;
    }
}
