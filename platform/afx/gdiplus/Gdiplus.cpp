/*
 * Carries out GDI+ calls with Qt. Graphics fills rectangles and draws images through the render
 * call of the DC it was given. The Bitmap constructors for files and GDI handles bring the pixels
 * to ARGB32 and remember the source's format separately; LockBits hands out a rectangle in the
 * format asked for, and UnlockBits brings changes back. One encoder table serves both the codec
 * listing and Save, which picks its entry by CLSID.
 */
#include "gdiplus/Gdiplus.h"

#include "gdi/DeviceContext.h"
#include "gdiplus/ImageCodec.h"

#include <QString>
#include <QTransform>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace Gdiplus {

const GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};

namespace {

// Guards both the token set and the counter below.
std::mutex startupLock;
std::set<ULONG_PTR> tokens;
// Starts at 1, so a token variable left at 0 does not match a startup.
ULONG_PTR nextToken = 1;

// Null becomes an empty string, which the file constructor of Bitmap treats as a file it cannot
// open.
std::string Utf8(const WCHAR* text)
{
    if (!text)
        return std::string();
    return QString::fromUtf16(text).toStdString();
}

std::u16string Utf16(const char* text) { return QString::fromUtf8(text).toStdU16String(); }

// One codec that can be listed and saved with. Save finds it by clsid and passes mime to the image
// writer; the texts are widened to UTF-16 only when they are listed.
struct Encoder {
    CLSID clsid;
    GUID format;
    const char* name;
    const char* description;
    const char* extensions;
    const char* mime;
    std::vector<std::vector<BYTE>> signatures;  // all of one length per codec
};

// Built on first use and constant afterwards, so a size got from GetImageEncodersSize still fits
// when GetImageEncoders is called.
const std::vector<Encoder>& Encoders()
{
    static const std::vector<Encoder> encoders = {
        {{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
         {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
         "Built-in PNG Codec", "PNG", "*.PNG", "image/png",
         {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}}},
        {{0x557cf401, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
         {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
         "Built-in JPEG Codec", "JPEG", "*.JPG;*.JPEG;*.JPE;*.JFIF", "image/jpeg",
         {{0xFF, 0xD8}}},
        {{0x557cf405, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
         {0xb96b3cb1, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
         "Built-in TIFF Codec", "TIFF", "*.TIF;*.TIFF", "image/tiff",
         {{'I', 'I', 0x2A, 0x00}, {'M', 'M', 0x00, 0x2A}}},
        {{0x557cf402, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
         {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
         "Built-in GIF Codec", "GIF", "*.GIF", "image/gif",
         {{'G', 'I', 'F', '8', '7', 'a'}, {'G', 'I', 'F', '8', '9', 'a'}}},
    };
    return encoders;
}

// The block GetImageEncoders fills: the records, then each one's texts, then signatures.
size_t EncoderBlockSize()
{
    size_t size = Encoders().size() * sizeof(ImageCodecInfo);
    for (const Encoder& e : Encoders()) {
        // The extra unit is the terminator: "PNG" takes 4 units, 8 bytes.
        for (const char* text : {e.name, e.description, e.extensions, e.mime})
            size += (Utf16(text).size() + 1) * sizeof(WCHAR);
        size += e.signatures.size() * e.signatures.front().size() * 2;  // patterns and masks
    }
    return size;
}

// A format not listed gives Format_Invalid, which LockBits reports as NotImplemented. That
// includes the indexed and 16-bit formats a Bitmap made from a handle may have.
QImage::Format QtFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat32bppARGB: return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    case PixelFormat32bppRGB: return QImage::Format_RGB32;
    case PixelFormat24bppRGB: return QImage::Format_BGR888;  // bytes blue, green, red
    default: return QImage::Format_Invalid;
    }
}

}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    // A caller that suppresses the background thread has to take the hooks from output, so output
    // is then required.
    if (input->SuppressBackgroundThread && !output)
        return InvalidParameter;
    if (output)
        *output = GdiplusStartupOutput{};
    // Held over both steps, so two threads starting up at once get different tokens.
    std::lock_guard<std::mutex> guard(startupLock);
    *token = nextToken++;
    tokens.insert(*token);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    std::lock_guard<std::mutex> guard(startupLock);
    // Erasing an unknown token does nothing.
    tokens.erase(token);
}

Status SolidBrush::GetColor(Color* color) const
{
    if (!color)
        return InvalidParameter;
    *color = m_color;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color)
{
    m_color = color;
    return Ok;
}

// A null DC is noted as OutOfMemory here; later drawing calls report InvalidParameter.
Graphics::Graphics(HDC hdc) : LastStatus(hdc ? Ok : OutOfMemory), m_hdc(hdc) {}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect)
{
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
{
    // The cast gives null for a null brush and for any other brush kind, so both are refused
    // below.
    const auto* solid = dynamic_cast<const SolidBrush*>(brush);
    if (!m_hdc || !solid)
        return Report(InvalidParameter);
    // An empty or negative size is a success that draws nothing.
    if (width <= 0 || height <= 0)
        return Ok;
    // Alpha picks the path: 255 fills with the DC's own version of the colour, 1 to 254 blends
    // over what is there, and 0 draws nothing.
    const Color c = solid->m_color;
    const QRect pixels(x, y, width, height);
    if (c.GetA() == 255) {
        // As the DC fills with a solid brush of that colour.
        const QColor colour = m_hdc->color(RGB(c.GetR(), c.GetG(), c.GetB()));
        m_hdc->render([&](QPainter& p) { p.fillRect(pixels, colour); }, false);
    } else if (c.GetA() > 0) {
        // GDI+ and Qt both pack a colour as 0xAARRGGBB, so the value passes over unchanged.
        const QColor colour = QColor::fromRgba(c.GetValue());
        m_hdc->render([&](QPainter& p) {
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.fillRect(pixels, colour);
        }, false);
    }
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode)
{
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return Report(InvalidParameter);
    m_compositing = mode;
    return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height)
{
    // An image that failed to load has null pixels and is refused here.
    if (!m_hdc || !image || image->m_pixels.isNull())
        return Report(InvalidParameter);
    if (width <= 0 || height <= 0)
        return Ok;
    const QRect target(x, y, width, height);
    // Source replaces the target pixels, alpha included; SourceOver blends by the image's alpha.
    const QPainter::CompositionMode mode = m_compositing == CompositingModeSourceCopy ? QPainter::CompositionMode_Source
                                                                                       : QPainter::CompositionMode_SourceOver;
    m_hdc->render([&](QPainter& p) {
        p.setCompositionMode(mode);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The whole image is scaled to the target rectangle, smoothed by the hint above.
        p.drawImage(target, image->m_pixels);
    }, false);
    return Ok;
}

Status GetImageEncodersSize(UINT* numEncoders, UINT* size)
{
    if (!numEncoders || !size)
        return InvalidParameter;
    *numEncoders = UINT(Encoders().size());
    *size = UINT(EncoderBlockSize());
    return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders)
{
    if (!encoders)
        return InvalidParameter;
    // The count must match exactly, while a larger block is accepted.
    if (numEncoders != Encoders().size() || size < EncoderBlockSize())
        return GenericError;
    // Texts start right behind the records. They come before the signatures because every text is
    // a whole number of WCHARs and so keeps the next one aligned.
    auto* next = reinterpret_cast<unsigned char*>(encoders + Encoders().size());
    // Copies one text with its terminator, moves next past it and returns where the copy begins.
    // The pointers in the records therefore lead into the caller's block and live as long as it
    // does.
    auto text = [&](const char* value) {
        const std::u16string wide = Utf16(value);
        auto* at = reinterpret_cast<WCHAR*>(next);
        std::memcpy(at, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
        next += (wide.size() + 1) * sizeof(WCHAR);
        return at;
    };
    for (size_t i = 0; i < Encoders().size(); ++i) {
        const Encoder& e = Encoders()[i];
        ImageCodecInfo& info = encoders[i];
        info.Clsid = e.clsid;
        info.FormatID = e.format;
        info.CodecName = text(e.name);
        info.DllName = nullptr;
        info.FormatDescription = text(e.description);
        info.FilenameExtension = text(e.extensions);
        info.MimeType = text(e.mime);
        info.Flags = ImageCodecFlagsEncoder | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap | ImageCodecFlagsBuiltin;
        info.Version = 1;
        info.SigCount = DWORD(e.signatures.size());
        // The first signature speaks for all, as a codec's signatures share one length.
        info.SigSize = DWORD(e.signatures.front().size());
    }
    // The byte arrays last, where their alignment does not matter.
    for (size_t i = 0; i < Encoders().size(); ++i) {
        const Encoder& e = Encoders()[i];
        // All patterns of a codec lie together, followed by as many mask bytes: TIFF has 2
        // signatures of 4 bytes, so 8 bytes of patterns and then 8 of masks.
        encoders[i].SigPattern = next;
        for (const auto& signature : e.signatures) {
            std::memcpy(next, signature.data(), signature.size());
            next += signature.size();
        }
        encoders[i].SigMask = next;
        const size_t all = e.signatures.size() * e.signatures.front().size();
        // A mask of 0xFF makes every bit of the pattern count.
        std::memset(next, 0xFF, all);
        next += all;
    }
    return Ok;
}

Status Image::RotateFlip(RotateFlipType type)
{
    // The values run from 0 to 7: the low two bits count quarter turns and bit 4 asks for a
    // horizontal flip. Rotate90FlipX is 5, so 5 & 3 = 1 turn and 5 & 4 flips.
    if (type < RotateNoneFlipNone || type > Rotate270FlipX)
        return Report(InvalidParameter);
    // Quarter turns are exact pixel moves in Qt; y grows downwards, so +90 is clockwise.
    QImage turned = m_pixels.transformed(QTransform().rotate(90.0 * (type & 3)));
    // The flip follows the turn; for a quarter turn the other order would give a different
    // picture.
    if (type & 4)
        turned = turned.mirrored(true, false);
    // Transforming may change the format, and UnlockBits writes the rows as 32-bit ARGB values.
    m_pixels = turned.convertToFormat(QImage::Format_ARGB32);
    return Ok;
}

Status Image::Save(const WCHAR* fileName, const CLSID* clsid, const EncoderParameters* parameters)
{
    if (!fileName || !clsid)
        return Report(InvalidParameter);
    const Encoder* encoder = nullptr;
    for (const Encoder& e : Encoders())
        if (e.clsid == *clsid)
            encoder = &e;
    if (!encoder)
        return Report(UnknownImageFormat);
    // Used when no quality parameter is given; if several are, the last one wins.
    int quality = 75;
    for (UINT i = 0; parameters && i < parameters->Count; ++i) {
        const EncoderParameter& p = parameters->Parameter[i];
        if (p.Guid != EncoderQuality)
            continue;
        // Type, count and pointer are tested before Value is read as a ULONG. Parameters with
        // another GUID were skipped above.
        if (p.Type != EncoderParameterValueTypeLong || p.NumberOfValues != 1 || !p.Value ||
            *static_cast<const ULONG*>(p.Value) > 100)
            return Report(InvalidParameter);
        quality = int(*static_cast<const ULONG*>(p.Value));
    }
    if (!afx::image::Write(Utf8(fileName), m_pixels, encoder->mime, quality))
        return Report(Win32Error);
    return Ok;
}

Bitmap::Bitmap(const WCHAR* fileName, BOOL)
{
    const std::string path = Utf8(fileName);
    // Opened only to tell two failures apart: a file that cannot be opened gives InvalidParameter,
    // one that cannot be decoded OutOfMemory.
    if (std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
    } else {
        m_lastStatus = InvalidParameter;
        return;
    }
    bool alpha = false;
    m_pixels = afx::image::Read(path, &alpha);
    if (m_pixels.isNull()) {
        m_lastStatus = OutOfMemory;
        return;
    }
    m_pixels = m_pixels.convertToFormat(QImage::Format_ARGB32);
    // Describes the source, not the storage: the pixels are ARGB32 either way.
    m_format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
}

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE)
{
    HGDIOBJ__* record = afx::gdi::Record(bitmap);
    if (!record || record->type != OBJ_BITMAP || !record->bitmap) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // Drawing still held by a paint run must reach the surface first, or the copy below would lack
    // it.
    afx::gdi::SettlePaintRunOf(record);
    // The global BitmapData of the GDI record, not the Gdiplus struct of the same name that
    // LockBits fills.
    const ::BitmapData& data = *record->bitmap;
    m_pixels = data.upright(QRect(0, 0, data.width(), data.height())).convertToFormat(QImage::Format_ARGB32);
    switch (data.bitsPixel) {
    case 1: m_format = PixelFormat1bppIndexed; break;
    case 4: m_format = PixelFormat4bppIndexed; break;
    case 8: m_format = PixelFormat8bppIndexed; break;
    // The green mask tells the 16-bit layouts apart: 0x07E0 has six bits, so 5-6-5; any other is
    // taken as 5-5-5.
    case 16: m_format = data.bitfields[1] == 0x07E0 ? PixelFormat16bppRGB565 : PixelFormat16bppRGB555; break;
    case 24: m_format = PixelFormat24bppRGB; break;
    default: m_format = PixelFormat32bppRGB; break;
    }
}

Bitmap::~Bitmap() = default;

Bitmap* Bitmap::FromFile(const WCHAR* fileName, BOOL useEmbeddedColorManagement)
{
    // The caller owns the object, and gets one even when loading failed; the failure is in its
    // status.
    return new Bitmap(fileName, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) { return new Bitmap(bitmap, palette); }

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
    // The error is only returned, not kept as the last status.
    if (!color || x < 0 || y < 0 || x >= m_pixels.width() || y >= m_pixels.height())
        return InvalidParameter;
    color->SetValue(m_pixels.pixel(x, y));
    return Ok;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data)
{
    // A null rect locks the whole image.
    const Rect part = rect ? *rect : Rect(0, 0, m_pixels.width(), m_pixels.height());
    const QImage::Format qtFormat = QtFormat(format);
    if (!data || part.X < 0 || part.Y < 0 || part.Width <= 0 || part.Height <= 0 ||
        part.X + part.Width > m_pixels.width() || part.Y + part.Height > m_pixels.height() ||
        !(flags & (ImageLockModeRead | ImageLockModeWrite)))
        return Report(InvalidParameter);
    if (qtFormat == QImage::Format_Invalid)
        return Report(NotImplemented);
    // One lock at a time; a second needs UnlockBits first.
    if (m_lock)
        return Report(WrongState);
    auto lock = std::make_unique<Lock>();
    lock->rect = part;
    lock->flags = flags;
    lock->format = format;
    const size_t row = size_t(part.Width) * GetPixelFormatSize(format) / 8;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and get a stride of 16.
    INT stride = INT((row + 3) / 4 * 4);
    unsigned char* scan0 = nullptr;
    if (flags & ImageLockModeUserInputBuf) {
        // The caller's stride may be negative for a bottom-up buffer, but its size must hold a
        // full row.
        if (!data->Scan0 || data->Stride == 0 || size_t(data->Stride < 0 ? -data->Stride : data->Stride) < row)
            return Report(InvalidParameter);
        stride = data->Stride;
        scan0 = static_cast<unsigned char*>(data->Scan0);
    } else {
        // A lock without the read flag hands out these zeros. UnlockBits writes back the whole
        // rectangle, so such a caller has to fill every pixel.
        lock->buffer.assign(size_t(stride) * size_t(part.Height), 0);
        scan0 = lock->buffer.data();
    }
    if (flags & ImageLockModeRead) {
        const QImage pixels = m_pixels.copy(part.X, part.Y, part.Width, part.Height).convertToFormat(qtFormat);
        // Copied row by row because the two strides may differ; the signed offset also walks
        // upwards through a bottom-up buffer.
        for (int y = 0; y < part.Height; ++y)
            std::memcpy(scan0 + qsizetype(y) * stride, pixels.constScanLine(y), row);
    }
    data->Width = UINT(part.Width);
    data->Height = UINT(part.Height);
    data->Stride = stride;
    data->PixelFormat = format;
    data->Scan0 = scan0;
    // The lock's address marks this data as its own, and UnlockBits compares it.
    data->Reserved = reinterpret_cast<UINT_PTR>(lock.get());
    // Stored last, so a refused call leaves the bitmap unlocked.
    m_lock = std::move(lock);
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data)
{
    // With no lock open the status is WrongState; data from another lock gives InvalidParameter.
    if (!data || !m_lock || data->Reserved != reinterpret_cast<UINT_PTR>(m_lock.get()))
        return Report(m_lock ? InvalidParameter : WrongState);
    const Lock& lock = *m_lock;
    // A lock for reading only is released without touching the image.
    if (lock.flags & ImageLockModeWrite) {
        // Row by row: a caller's buffer may run bottom-up (negative stride).
        const auto* scan0 = static_cast<const uchar*>(data->Scan0);
        const int row = lock.rect.Width * int(GetPixelFormatSize(lock.format)) / 8;
        // Formats without alpha get a full alpha byte whatever the buffer held; for the others the
        // OR with 0 changes nothing.
        const ARGB opaque = IsAlphaPixelFormat(lock.format) ? 0 : 0xFF000000;
        for (int y = 0; y < lock.rect.Height; ++y) {
            const QImage line = QImage(scan0 + qsizetype(y) * data->Stride, lock.rect.Width, 1, row, QtFormat(lock.format))
                                    .convertToFormat(QImage::Format_ARGB32);
            const auto* in = reinterpret_cast<const QRgb*>(line.constScanLine(0));
            // The row is offset by the rectangle's left edge, so pixels beside it stay as they
            // are.
            auto* out = reinterpret_cast<QRgb*>(m_pixels.scanLine(lock.rect.Y + y)) + lock.rect.X;
            for (int x = 0; x < lock.rect.Width; ++x)
                out[x] = in[x] | opaque;
        }
    }
    // Frees the lock's own buffer, so Scan0 is dead from here on unless the caller supplied the
    // memory.
    m_lock.reset();
    return Ok;
}

}  // namespace Gdiplus
