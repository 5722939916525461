// The framework's device context. A CDC wraps an HDC: a memory DC (pixels of the bitmap
// selected into it), a window's DC, a printer DC (pages of a PDF file or a print job), or a
// recording DC. Coordinates are logical and go through the mapping mode to device pixels.
#pragma once

#include "core/Object.h"
#include "core/String.h"
#include "gdi/GdiTypes.h"

// Wraps a device context handle in a class with typed overloads for selecting objects, mapping
// coordinates, clipping, drawing, text and printing. The object itself holds just two handles and
// a printing flag; drawing state lives in the record behind the handle, so CDCs sharing a record
// see the same state. A CDC starts empty, gets a context through Attach or one of the Create
// methods, and gives it up through Detach or DeleteDC. Convenience overloads taking a POINT, SIZE,
// RECT or CString mostly unpack their argument and call the main version, so overriding a virtual
// main version covers both.
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CPalette;

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    // Starts without a context. The state queries then give 0, null or an origin of 0, 0, and the
    // object needs a handle before it can do anything useful.
    CDC() = default;
    // Deletes the context if this CDC is its registered owner, so a CDC on the stack cleans up
    // after itself. Call Detach first if the handle has to outlive it.
    ~CDC() override;

    HDC m_hDC = nullptr;        // output context
    HDC m_hAttribDC = nullptr;  // context answering queries (the same one unless set apart)
    // Copied from the record when a handle is attached or wrapped by FromHandle; SetOutputDC and
    // SetAttribDC do not update it.
    BOOL m_bPrinting = FALSE;

    // Lets a CDC be passed where an HDC is expected. Ownership stays with the CDC, so the receiver
    // must not keep the handle longer than the CDC keeps the context.
    operator HDC() const { return m_hDC; }
    // Reads the member without testing this, so it needs a real CDC object; it returns null when
    // no context is attached.
    HDC GetSafeHdc() const { return m_hDC; }
    // The object attached to a handle, or a temporary wrapper living as long as the handle.
    static CDC* FromHandle(HDC hdc);
    // Has nothing to do, because each temporary wrapper is stored in its handle's record and not
    // in a separate map.
    static void DeleteTempMap() {}

    BOOL Attach(HDC hdc);
    HDC Detach();
    // Splits queries from output, for example to measure with a printer's metrics while drawing on
    // the screen. The handle is only stored: this CDC does not become its owner, and the context
    // has to stay alive while it is set.
    virtual void SetAttribDC(HDC hdc) { m_hAttribDC = hdc; }
    // Replaces only the output handle and does not register this CDC as owner. The destructor and
    // DeleteDC look at the handle held at that moment, so an owned context must be back in m_hDC
    // for them to destroy it.
    virtual void SetOutputDC(HDC hdc) { m_hDC = hdc; }
    // Forgets the handle without destroying the context. Queries that prefer the attribute context
    // then fall back to the output context.
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }

    // A memory DC compatible with dc (the screen when null); holds a 1 x 1 monochrome bitmap.
    BOOL CreateCompatibleDC(CDC* dc);
    // A printer DC for a printer of the printers list, or a PDF file when output names a file
    // (or device is empty and output is given); see print/Printer.h.
    BOOL CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData);
    BOOL CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData);
    BOOL DeleteDC();
    // Reports the stored flag and does not ask the context.
    BOOL IsPrinting() const { return m_bPrinting; }
    // Pair each call with RestoreDC, passing the returned level or -1 for the latest one. The
    // return value 0 means failure, so it is never a level.
    int SaveDC();
    BOOL RestoreDC(int savedDC);
    int GetDeviceCaps(int index) const;
    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

    // Objects. SelectObject returns the object that was selected before (null on failure).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    // Virtual, unlike the pen, brush and bitmap versions, so a derived class can react to a font
    // change. Overriding it hides the other SelectObject overloads in that class unless a using
    // declaration brings them back.
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Returns a region kind and not the previous object, because the region is copied into the
    // clip and does not stay selected.
    int SelectObject(CRgn* region);  // as SelectClipRgn
    CGdiObject* SelectObject(CGdiObject* object);
    // The overloads for pens, brushes, fonts, bitmaps and general objects all end here. It takes a
    // bare handle and returns one, with no wrapper involved.
    HGDIOBJ SelectObject(HGDIOBJ object);
    virtual CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;
    // forceBackground has no effect; the palette is selected like any other object.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();

    // Colours and modes.
    COLORREF GetNearestColor(COLORREF color) const;
    // Virtual together with SetTextColor, while the mode setters such as SetBkMode are not. Code
    // that must see every mode change cannot rely on overriding those.
    virtual COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    virtual COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    int SetROP2(int drawMode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    int SetGraphicsMode(int mode);
    int GetGraphicsMode() const;
    int SetArcDirection(int direction);
    int GetArcDirection() const;

    // Coordinates.
    virtual int SetMapMode(int mode);
    int GetMapMode() const;
    virtual CPoint SetViewportOrg(int x, int y);
    // Calls the virtual version with the two coordinates, so an override of that one sees this
    // call as well.
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int width, int height);
    CPoint GetViewportOrg() const;
    // Takes effect only in MM_ISOTROPIC and MM_ANISOTROPIC, so call SetMapMode first. The return
    // value is the old extent whether or not the new one was accepted.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetViewportExt() const;
    virtual CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    // Not virtual, unlike OffsetViewportOrg, so a version in a derived class is not reached
    // through a CDC pointer.
    CPoint OffsetWindowOrg(int width, int height);
    CPoint GetWindowOrg() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetWindowExt() const;
    // Converts count points in place, by default a single one. The pointer type picks the
    // overload, and the difference matters: points and rectangles are moved by the origins, sizes
    // are only scaled.
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(LPSIZE size) const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(LPSIZE size) const;
    // HIMETRIC (0.01 mm) to and from logical units of this DC.
    void HIMETRICtoDP(LPSIZE size) const;
    void DPtoHIMETRIC(LPSIZE size) const;
    void LPtoHIMETRIC(LPSIZE size) const;
    void HIMETRICtoLP(LPSIZE size) const;
    // Works only after SetGraphicsMode(GM_ADVANCED), and going back to GM_COMPATIBLE discards the
    // transform.
    BOOL SetWorldTransform(const XFORM* form);
    BOOL GetWorldTransform(XFORM* form) const;
    BOOL ModifyWorldTransform(const XFORM* form, DWORD mode);

    // Clipping (regions are in device units, rectangles in logical units).
    virtual int GetClipBox(LPRECT rect) const;
    virtual BOOL PtVisible(int x, int y) const;
    // Passes through the virtual version, so an override also decides for points given as a POINT.
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(LPCRECT rect) const;
    // Same as the two-argument form with RGN_COPY: it replaces the clip, and a null region removes
    // it.
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    // Reads the rectangle straight away, so it must not be null. The same holds for
    // IntersectClipRect below.
    int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int OffsetClipRgn(int x, int y);
    // The size is used as a signed offset in logical units, not as an extent.
    int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }
    int GetClipRgn(CRgn* region) const;

    // Lines and curves.
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT rect, POINT start, POINT end);
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL AngleArc(int x, int y, int radius, float startAngle, float sweepAngle);
    BOOL Polyline(const POINT* points, int count);
    BOOL PolylineTo(const POINT* points, int count);
    BOOL PolyPolyline(const POINT* points, const DWORD* counts, int polylines);
    BOOL PolyBezier(const POINT* points, int count);

    // Filled shapes (outlined with the pen, filled with the brush).
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect);
    // The icon at its own pixel size, its top left at the logical point.
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT rect);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(LPCRECT rect, POINT start, POINT end);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    // Unpacks the rectangle without a null test, as the Rectangle and RoundRect versions below do.
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(LPCRECT rect, POINT start, POINT end);
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const INT* counts, int polygons);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    // The x and y of point are passed on as x3 and y3.
    BOOL RoundRect(LPCRECT rect, POINT point) { return RoundRect(rect->left, rect->top, rect->right, rect->bottom, point.x, point.y); }
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL InvertRgn(CRgn* region);
    BOOL PaintRgn(CRgn* region);

    // Pixels and block transfers.
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, UINT transparent);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color);
    BOOL FloodFill(int x, int y, COLORREF border);
    BOOL ExtFloodFill(int x, int y, COLORREF color, UINT fillType);
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    int SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                          UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

    // Text.
    virtual BOOL TextOut(int x, int y, LPCTSTR text, int count);
    // Passes the string's stored length, so the text is not measured again and an embedded null
    // does not shorten the count. It ends in the virtual version, which an override can intercept.
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx)
    {
        // The count parameter is unsigned here, unlike in TextOut, hence the conversion; a string
        // length is never negative, so the value is kept.
        return ExtTextOut(x, y, options, rect, text, UINT(text.GetLength()), dx);
    }
    virtual CSize TabbedTextOut(int x, int y, LPCTSTR text, int count, int tabPositions, LPINT tabStops,
                                int tabOrigin);
    CSize TabbedTextOut(int x, int y, const CString& text, int tabPositions, LPINT tabStops, int tabOrigin)
    {
        return TabbedTextOut(x, y, text, text.GetLength(), tabPositions, tabStops, tabOrigin);
    }
    virtual int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    // The rectangle is passed on as a writable pointer, so the virtual version can change the
    // caller's rectangle.
    int DrawText(const CString& text, LPRECT rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR text, int count) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetOutputTextExtent(text, text.GetLength()); }
    CSize GetTabbedTextExtent(LPCTSTR text, int count, int tabPositions, LPINT tabStops) const;
    CSize GetTabbedTextExtent(const CString& text, int tabPositions, LPINT tabStops) const
    {
        return GetTabbedTextExtent(text, text.GetLength(), tabPositions, tabStops);
    }
    CSize GetOutputTabbedTextExtent(LPCTSTR text, int count, int tabPositions, LPINT tabStops) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC metrics) const;
    int GetTextFace(int count, LPTSTR faceName) const;
    int GetTextFace(CString& faceName) const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;
    int SetTextJustification(int breakExtra, int breakCount);
    BOOL GetCharWidth(UINT first, UINT last, LPINT buffer) const;

    // Printing (printer DCs).
    int StartDoc(LPDOCINFO docInfo);
    int StartDoc(LPCTSTR docName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    int Escape(int escape, int inputCount, LPCSTR input, LPVOID output);
    int SetAbortProc(BOOL(CALLBACK* abortProc)(HDC, int));
    // Sets copies, orientation or paper of a printer DC before StartDoc (DEVMODE).
    CDC* ResetDC(const void* devMode);
};
