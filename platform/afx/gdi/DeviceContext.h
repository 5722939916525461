// The record behind an HDC: the surface drawn on, the selected objects, colours, modes,
// mapping and clipping, and the drawing itself on QPainter. Internal to the drawing layer, the
// window layer (paint and client DCs) and printing; system code uses CDC or the API functions.
#pragma once

#include "gdi/GdiRecord.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CDC;
class QPrinter;
struct DcPaintRun;
struct GdiCall;
struct HWND__;

// What the GL-context layer (gl/) keeps on a DC whose pixel format it set: told before the
// DC's pixels are read or drawn on and after GDI changed them, so that GDI and OpenGL drawing
// on one DC make one picture in call order.
struct DcGlLink {
    virtual ~DcGlLink() = default;
    virtual void BeforeGdi() = 0;
    virtual void AfterGdi() = 0;
};

// Everything SaveDC keeps.
struct DcState {
    HGDIOBJ__* pen = nullptr;
    HGDIOBJ__* brush = nullptr;
    HGDIOBJ__* font = nullptr;
    HGDIOBJ__* palette = nullptr;
    HGDIOBJ__* bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int graphicsMode = GM_COMPATIBLE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    QTransform world;
    POINT current{0, 0};
    POINT brushOrg{0, 0};
    bool hasClip = false;
    QRegion clip;  // device units
};

// A font as DCs draw it, with the measures text output asks for. Kept by the DC while the
// selected font's attributes and the mapping it is scaled by stay the same, and for the
// next DCs of the thread that draw with the same (a window's next paint): a screen of texts
// is measured and shaped once.
struct TextFont {
    explicit TextFont(const QFont& qtFont);
    // The width of a run of text in device pixels, as QFontMetricsF::horizontalAdvance gives it.
    qreal advance(const QString& text);
    // Draws a run of text with its baseline's left end at a point, as QPainter::drawText
    // with this font does, from the text's glyphs shaped the first time it is drawn.
    void drawText(QPainter& painter, const QPointF& baseline, const QString& text);

    QFont font;
    QFontMetricsF metrics;
    qreal ascent, descent, leading, averageCharWidth, lineWidth;
    // Told apart from every other TextFont of the process, also one made later at this address.
    const std::uint64_t serial;

private:
    // FNV-1a over the text's UTF-16 units: texts measured are short, and Qt's own string
    // hash costs more than it saves here.
    struct TextHash {
        size_t operator()(const QString& text) const noexcept;
    };
    static constexpr size_t kTextsKept = 12000;
    std::unordered_map<QString, qreal, TextHash> m_advances;
    struct Shaped {
        QList<QGlyphRun> runs;  // placed with the baseline at the line's ascent
        qreal ascent = 0;
    };
    std::unordered_map<QString, Shaped, TextHash> m_shaped;
};

// Rows of 32-bit pixels drawing may write straight into, in picture order whatever the
// surface's row order.
struct DirectPixels {
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int width = 0, height = 0;
    bool bottomUp = false;

    QRgb* row(int y) const
    {
        return reinterpret_cast<QRgb*>(bits + qsizetype(bottomUp ? height - 1 - y : y) * stride);
    }
    // Sets every pixel of a rectangle inside the surface to one colour.
    void fill(const QRect& part, QRgb pixel) const;
};

struct HDC__ {
    enum class Kind {
        Memory,   // draws into the bitmap selected into it
        Image,    // draws into an image owned by someone else (a window's pixels, a preview page)
        Painter,  // draws through a painter owned by someone else (a widget being painted)
        Printer,  // pages of a print job or a PDF file
        Info      // answers queries only
    };

    explicit HDC__(Kind kind);
    ~HDC__();
    HDC__(const HDC__&) = delete;
    HDC__& operator=(const HDC__&) = delete;

    Kind kind;
    DcState state;
    std::vector<DcState> saved;

    QImage* image = nullptr;        // Kind::Image
    std::shared_ptr<QImage> sharedImage;  // keeps image alive when it is shared (a window's pixels)
    std::function<void()> onDraw;   // told after pixels changed (a window DC shows them)
    QPainter* painter = nullptr;    // Kind::Painter, and Kind::Printer during a page
    QSize size;                     // device size in pixels for Image, Painter and Printer
    QRegion systemClip;             // the part a paint DC may draw in (device units)
    bool hasSystemClip = false;
    QTransform deviceTransform;     // device pixels to surface pixels (a preview page's scale)
    int dpiX = 96;
    int dpiY = 96;
    bool printing = false;          // a printer or preview DC

    // Printer DCs (print/PrinterDC.cpp).
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> printerPainter;
    bool docStarted = false;
    bool pageStarted = false;
    int pagesPrinted = 0;
    std::string outputFile;
    std::string dcOutputFile;  // the file the DC was created for; each document starts from it
    std::string queue;         // the spooler queue a queue's DC prints to
    QRect paperRect;  // whole sheet in device pixels, relative to the printable area's origin
    std::function<void(HDC)> onPageEnd;  // a preview collects its pages here
    // The document image writer: each page drawn into an image of the whole sheet, the
    // document's pages written as one TIFF file when it ends.
    bool imageWriter = false;
    bool pagesOnly = false;    // an image writer whose pages go to onPageEnd and no file
    QImage pageImage;
    std::vector<QImage> imagePages;
    BOOL (*abortProc)(HDC, int) = nullptr;
    // Applies DEVMODE settings to the printer and takes the page's sizes from it.
    void applyDevMode(const void* devMode);
    void takePrinterMetrics();

    std::vector<GdiCall>* recorder = nullptr;
    CDC* permanent = nullptr;
    HWND__* window = nullptr;          // the window whose pixels a window DC draws into
    std::unique_ptr<DcGlLink> gl;      // set by SetPixelFormat
    std::unique_ptr<CDC> temporary;

    // Surface.
    QImage* raster() const;        // the pixels drawn on, when they can be read back
    QImage* rawRaster() const;     // the same, without bringing OpenGL drawing into them first
    BitmapData* bitmapData() const;  // the selected bitmap of a memory DC
    BitmapData* rawBitmapData() const;  // the same, without bringing OpenGL drawing in first
    bool flipped() const;          // rows of the surface run bottom-up
    bool monochrome() const;
    QSize deviceSize() const;
    int bitsPixel() const;

    // Mapping between logical and device units.
    double scaleX() const { return double(state.viewportExt.cx) / state.windowExt.cx; }
    double scaleY() const { return double(state.viewportExt.cy) / state.windowExt.cy; }
    QPointF toDeviceF(double x, double y) const;
    QPoint toDevice(double x, double y) const;
    QPointF toLogicalF(double x, double y) const;
    // A logical rectangle as a normalised device rectangle (right and bottom excluded).
    QRect deviceRect(int x1, int y1, int x2, int y2) const;
    void setMapMode(int mode);
    void fixIsotropic();

    // Colours and GDI objects as Qt sees them.
    QColor color(COLORREF c) const;
    QPen qtPen(int* deviceWidth = nullptr) const;
    // The selected pen's width in device pixels as qtPen gives it (0 for the null pen).
    int penDeviceWidth() const;
    bool penIsNull() const;
    bool penIsInsideFrame() const;
    QBrush qtBrush(HGDIOBJ__* brush, bool forBlt = false) const;
    QFont qtFont(bool forRop = false) const;
    // The selected font as qtFont makes it, kept between calls while nothing it depends on
    // changes; the reference lives until the next call.
    TextFont& textFont(bool forRop = false);

    // Runs a drawing on the surface with clipping and the raster operation; the painter works
    // in device pixels.
    void render(const std::function<void(QPainter&)>& draw, bool useRop2 = true);
    // Fills a device rectangle with one colour, as render with QPainter::fillRect does it;
    // straight into the pixels where they are upright 32-bit ones.
    void fillSolid(const QRect& rect, const QColor& color);
    QRegion effectiveClip() const;
    // The surface's pixels for drawing straight into them: a 32-bit colour raster (either row
    // order) without a device transform; false for any other surface, and for a monochrome
    // bitmap unless `monochromeToo` (its pixels are black and white 32-bit ones). Brings OpenGL
    // drawing in first.
    bool directPixels(DirectPixels& out, bool monochromeToo = false) const;
    // The disjoint device rectangles drawing may change: the surface within the clipping, and
    // within `bounds` where given.
    std::vector<QRect> drawableRects(const DirectPixels& pixels, const QRect* bounds = nullptr) const;
    bool clipActive() const { return state.hasClip || hasSystemClip; }

    // Drawing changed the surface's pixels. Inside a paint run onDraw is told once, when the
    // run's pixels are back in the surface.
    void drew() const
    {
        if (gl)
            gl->AfterGdi();
        if (!onDraw)
            return;
        if (m_runDepth > 0)
            m_runDrew = true;
        else
            onDraw();
    }

    // A paint run: a run of many small drawings on one painter. While one is open on a memory
    // DC's 32-bit bitmap or a window's pixels, render() with R2_COPYPEN draws on a painter kept
    // over the surface (over an upright copy of bottom-up pixels) from one drawing to the next,
    // and directPixels hands out the pixels that painter draws on: the same picture as a painter
    // and a copy for each drawing, at a fraction of the cost. The painter ends and the copy goes
    // back into the surface when the outermost run ends and before anything else reads or
    // changes the surface's pixels (rawRaster, rawBitmapData, GdiFlush, the bitmap's own
    // functions). Runs nest.
    void beginPaintRun() { ++m_runDepth; }
    void endPaintRun();
    // Brings what the run drew into the surface; the run goes on with the next drawing.
    void settlePaintRun() const;

    // Selection.
    HGDIOBJ__* select(HGDIOBJ__* object);
    void releaseAll();
    void note(const char* kind, std::initializer_list<long> args, const std::string& text = {});
    // As above; the text is converted only when the DC records.
    void note(const char* kind, std::initializer_list<long> args, const QString& text)
    {
        if (recorder)
            note(kind, args, text.toStdString());
    }

private:
    // The selected bitmap of a memory DC, for its sizes and format; its pixels may lag behind
    // an open paint run.
    BitmapData* selectedBitmap() const;
    // The open run over the current surface, made on first use; null when no run is open or
    // the surface cannot be held. paintRun also has the run's painter set up for drawing.
    DcPaintRun* heldRun() const;
    DcPaintRun* paintRun() const;

    mutable std::unique_ptr<DcPaintRun> m_run;
    int m_runDepth = 0;
    mutable bool m_runDrew = false;

    // The last intersection of the clip region and the system clip, with the two it came
    // from: a view drawing thousands of figures in one clipped tile asks for it each time.
    mutable QRegion m_clipKey, m_systemClipKey, m_effectiveClip;
    mutable bool m_effectiveClipKnown = false;

    // What a TextFont was made from.
    struct TextFontKey {
        LOGFONT font;
        double scaleX, scaleY;
        int charExtra, dpiY;
        bool noAntialias;
        bool operator==(const TextFontKey& other) const;
    };
    TextFontKey textFontKey(bool forRop) const;
    std::vector<std::pair<TextFontKey, std::shared_ptr<TextFont>>> m_textFonts;
};

namespace afx::gdi {

// A DC drawing into an image owned by the caller (a window's pixels); dpi 96.
HDC CreateImageDC(QImage* image);
// A DC drawing into a shared image it keeps alive; onDraw is told after each drawing.
HDC CreateImageDC(std::shared_ptr<QImage> image, std::function<void()> onDraw);
// A DC drawing through a painter owned by the caller, over a device of the given size.
HDC CreatePainterDC(QPainter* painter, QSize size, int dpiX = 96, int dpiY = 96);
// Limits a window DC to the part being painted (device units).
void SetSystemClip(HDC hdc, const QRegion& region);
// Brings the drawings of every open paint run into their surfaces (GdiFlush).
void SettlePaintRuns();
// The same for the DC a bitmap is selected into, before the bitmap's pixels are read or written.
void SettlePaintRunOf(HGDIOBJ__* bitmap);
// Frees a DC record made here or by CreateCompatibleDC / CreateDC.
void DestroyDC(HDC hdc);
// The record of a live HDC, or null.
HDC Validate(HDC hdc);

// The 16 binary raster operations on 24-bit colours.
QRgb Rop2(int rop2, QRgb pen, QRgb dest);
// A ternary raster operation (the high word of a ROP code's index byte) on 24-bit colours.
QRgb Rop3(DWORD rop, QRgb pattern, QRgb source, QRgb dest);

QRgb ToRgb(COLORREF c);
COLORREF ToColorRef(QRgb c);

}  // namespace afx::gdi
