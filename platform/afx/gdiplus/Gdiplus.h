// The GDI+ classes the system calls: graphics on a device context with solid fills, bitmaps
// from image files and device bitmaps, rotation and flips, locked pixels, and the image
// encoders found by MIME type. Pixels are drawn through the DC's own drawing (gdi/), files are
// read and written through the image codec (ImageCodec.h).
#pragma once

#include "core/Guid.h"
#include "gdi/GdiTypes.h"

#include <QImage>

#include <memory>
#include <vector>

namespace Gdiplus {

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20
};

typedef DWORD ARGB;
typedef INT PixelFormat;

// Pixel formats: index, bits per pixel in the second byte, kind flags above.
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormat1bppIndexed = 1 | (1 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat4bppIndexed = 2 | (4 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat8bppIndexed = 3 | (8 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat16bppRGB555 = 5 | (16 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat16bppRGB565 = 6 | (16 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat24bppRGB = 8 | (24 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppRGB = 9 | (32 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppARGB = 10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical;
constexpr PixelFormat PixelFormat32bppPARGB = 11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI;

inline UINT GetPixelFormatSize(PixelFormat format) { return (format >> 8) & 0xFF; }
inline BOOL IsAlphaPixelFormat(PixelFormat format) { return (format & PixelFormatAlpha) != 0; }

// Turns clockwise by the low two bits' quarter turns, then mirrors left to right when 4 is set.
// Of type int, as a caller's value out of range is one to refuse, not undefined.
enum RotateFlipType : int {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
    RotateNoneFlipY = Rotate180FlipX,
    Rotate90FlipY = Rotate270FlipX,
    Rotate180FlipY = RotateNoneFlipX,
    Rotate270FlipY = Rotate90FlipX,
    RotateNoneFlipXY = Rotate180FlipNone,
    Rotate90FlipXY = Rotate270FlipNone,
    Rotate180FlipXY = RotateNoneFlipNone,
    Rotate270FlipXY = Rotate90FlipNone
};

enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

class Color {
public:
    Color() = default;
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
    explicit Color(ARGB argb) : m_argb(argb) {}

    BYTE GetA() const { return BYTE(m_argb >> 24); }
    BYTE GetR() const { return BYTE(m_argb >> 16); }
    BYTE GetG() const { return BYTE(m_argb >> 8); }
    BYTE GetB() const { return BYTE(m_argb); }
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
    }

private:
    ARGB m_argb = 0xFF000000;  // opaque black
};

struct Rect {
    Rect() = default;
    Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
    INT X = 0, Y = 0, Width = 0, Height = 0;
};

// Pixels of a locked part of a bitmap: rows top-down, `Stride` bytes apart.
class BitmapData {
public:
    UINT Width = 0;
    UINT Height = 0;
    INT Stride = 0;
    ::Gdiplus::PixelFormat PixelFormat = PixelFormatUndefined;
    void* Scan0 = nullptr;
    UINT_PTR Reserved = 0;
};

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// Counted start-ups, each with its own token; version 1 only. The classes work without one.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

// The status GetLastStatus reports: that of the last failed call, reset by the asking.
class LastStatus {
public:
    Status GetLastStatus()
    {
        const Status last = m_lastStatus;
        m_lastStatus = Ok;
        return last;
    }

protected:
    explicit LastStatus(Status initial = Ok) : m_lastStatus(initial) {}
    Status Report(Status status)
    {
        if (status != Ok)
            m_lastStatus = status;
        return status;
    }
    Status m_lastStatus;
};

class Brush {
public:
    virtual ~Brush() = default;

protected:
    Brush() = default;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : m_color(color) {}
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);

private:
    friend class Graphics;
    Color m_color;
};

class Image;

// How drawn pixels combine with those below: blended over them, or replacing them.
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

// Drawing on a device context in its device pixels, within its clipping.
class Graphics : public LastStatus {
public:
    explicit Graphics(HDC hdc);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Fills the pixels [x, x + width) × [y, y + height); a translucent colour blends over them.
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return m_compositing; }
    // The whole image stretched (bilinear) over [x, x + width) × [y, y + height).
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);

private:
    HDC m_hdc;
    CompositingMode m_compositing = CompositingModeSourceOver;
};

// Encoder parameters: only the quality of the JPEG encoder is taken.
struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;  // EncoderParameterValueType
    void* Value;
};
struct EncoderParameters {
    UINT Count;
    EncoderParameter Parameter[1];
};
enum EncoderParameterValueType { EncoderParameterValueTypeLong = 4 };
extern const GUID EncoderQuality;

// An installed image codec. Its texts and signatures lie in the caller's block after the records.
class ImageCodecInfo {
public:
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};
constexpr DWORD ImageCodecFlagsEncoder = 0x1;
constexpr DWORD ImageCodecFlagsDecoder = 0x2;
constexpr DWORD ImageCodecFlagsSupportBitmap = 0x4;
constexpr DWORD ImageCodecFlagsBuiltin = 0x10000;

// The encoders: PNG, JPEG, TIFF and GIF. `size` is the block GetImageEncoders fills.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
// Fills `encoders` (`size` bytes); GenericError for another count or too small a block.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

class Image : public LastStatus {
public:
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    UINT GetWidth() const { return UINT(m_pixels.width()); }
    UINT GetHeight() const { return UINT(m_pixels.height()); }
    // The format of the source: 32bppARGB for a file with transparency, 24bppRGB for other
    // files, a device bitmap's own depth.
    PixelFormat GetPixelFormat() const { return m_format; }
    Status RotateFlip(RotateFlipType type);
    // Writes the picture with the encoder of `clsid`: UnknownImageFormat for no encoder,
    // InvalidParameter for a bad quality, Win32Error when the file cannot be written.
    Status Save(const WCHAR* fileName, const CLSID* clsid, const EncoderParameters* parameters = nullptr);

protected:
    friend class Graphics;
    Image() = default;

    QImage m_pixels;  // ARGB32, upright
    PixelFormat m_format = PixelFormatUndefined;
};

class Bitmap : public Image {
public:
    // An image file (BMP, PNG, JPEG, TIFF or GIF, by its signature): InvalidParameter when it
    // cannot be opened, OutOfMemory when it is not a readable image (as GDI+ reports both).
    explicit Bitmap(const WCHAR* fileName, BOOL useEmbeddedColorManagement = FALSE);
    // A copy of a device bitmap's pixels, opaque; InvalidParameter for no live bitmap. The
    // bitmap's own colours are used (its colour table or depth), so the palette is not needed.
    Bitmap(HBITMAP bitmap, HPALETTE palette);
    ~Bitmap() override;

    static Bitmap* FromFile(const WCHAR* fileName, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);

    Status GetPixel(INT x, INT y, Color* color) const;
    // Lends the pixels of `rect` (all when null) in 32bppARGB, 32bppPARGB, 32bppRGB or
    // 24bppRGB; with ImageLockModeWrite, UnlockBits writes them back. One lock at a time.
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);

private:
    struct Lock {
        Rect rect;
        UINT flags = 0;
        PixelFormat format = PixelFormatUndefined;
        std::vector<unsigned char> buffer;
    };
    std::unique_ptr<Lock> m_lock;
};

}  // namespace Gdiplus
