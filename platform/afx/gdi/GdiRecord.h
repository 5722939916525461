// The records behind GDI object handles (pens, brushes, fonts, bitmaps, regions, palettes).
// Internal to the drawing layer and the window layer; system code sees only the handles.
#pragma once

#include "gdi/GdiTypes.h"

#include <QImage>
#include <QRegion>

#include <memory>
#include <vector>

class CGdiObject;

// Pixels of a bitmap. A DIB section keeps its rows in the caller-visible buffer; a bottom-up
// section is wrapped as an image whose first row is the picture's last (`bottomUp`), and the
// device context draws into it through a vertical flip.
struct BitmapData {
    QImage image;
    int bitsPixel = 32;
    bool monochrome = false;
    bool bottomUp = false;
    bool dibSection = false;
    std::unique_ptr<unsigned char[]> dibBits;  // owned rows of a DIB section
    int dibStride = 0;
    BITMAPINFOHEADER dibHeader{};
    DWORD bitfields[3] = {0, 0, 0};
    std::vector<RGBQUAD> colorTable;
    SIZE dimension{0, 0};  // SetBitmapDimension, 0.1 mm

    int width() const { return image.width(); }
    int height() const { return image.height(); }
    // The pixel at picture row y (top = 0), whatever the row order.
    QRgb pixel(int x, int y) const { return image.pixel(x, bottomUp ? image.height() - 1 - y : y); }
    void setPixel(int x, int y, QRgb c);
    // A top-down copy of the picture (or a part of it) as 32-bit pixels.
    QImage upright(const QRect& part) const;
    // Picture row y (top = 0) as width() 32-bit pixels whose alpha byte may be unset: the
    // image's own row when it holds 32-bit pixels, else that row converted into `scratch`.
    const QRgb* uprightRow(int y, std::vector<QRgb>& scratch) const;
    // Whether the image's rows hold 32-bit pixels that a row of them can be copied into.
    bool wideRows() const;
    // Writes a top-down 32-bit picture back at `at`, clipped to the bitmap.
    void putUpright(const QImage& picture, QPoint at);
};

struct HGDIOBJ__ {
    int type = 0;  // OBJ_PEN, OBJ_BRUSH ...
    bool stock = false;
    int references = 0;       // selections in device contexts and saved states
    bool pendingDelete = false;

    // OBJ_PEN / OBJ_EXTPEN
    LOGPEN pen{};
    DWORD penStyle = 0;  // full style with type, caps and joins
    std::vector<DWORD> userStyle;
    LOGBRUSH penBrush{};

    // OBJ_BRUSH
    LOGBRUSH brush{};
    QImage pattern;           // BS_PATTERN: the pattern's pixels, repeated from the origin
    bool patternMono = false; // 0 bits take the text colour, 1 bits the background colour

    // OBJ_FONT
    LOGFONT font{};

    // OBJ_BITMAP
    std::unique_ptr<BitmapData> bitmap;
    HDC selectedInto = nullptr;

    // OBJ_REGION, in device units
    QRegion region;

    // OBJ_PAL
    std::vector<PALETTEENTRY> palette;

    // The wrapper FromHandle made for a handle no object owns; deleted with the record.
    std::unique_ptr<CGdiObject> temporary;
    CGdiObject* permanent = nullptr;
};

namespace afx::gdi {

// A new record of the given kind; the handle stays valid until DeleteObject.
HGDIOBJ__* NewObject(int type);
// The record of a live handle, or null for an unknown or deleted one.
HGDIOBJ__* Record(HGDIOBJ handle);
// Frees a record now, or when its last selection ends; stock objects are never freed.
bool DeleteRecord(HGDIOBJ__* record);
void AddReference(HGDIOBJ__* record);
void ReleaseReference(HGDIOBJ__* record);
// The stock object of a GetStockObject index, made on first use.
HGDIOBJ__* Stock(int index);

// The default 1 x 1 monochrome bitmap of a new memory device context.
HGDIOBJ__* StockBitmap();

// A bitmap record with a fresh image of the given size; monochrome bitmaps hold black and white.
HGDIOBJ__* NewBitmap(int width, int height, int bitsPixel);

}  // namespace afx::gdi
