/*
 * Makes bitmap records for CBitmap and copies pixels between a record's image and packed rows of
 * bytes. Each creation path builds the new record before it drops the held one, so a refused size,
 * depth or picture leaves the object as it was. The bit and dimension calls reach the record
 * through dataOf, which calls SettlePaintRunOf before handing out the data, and they return zero
 * when there is no bitmap.
 */
#include "gdi/Bitmap.h"

#include "gdi/DC.h"
#include "gdi/DeviceContext.h"
#include "gdi/Resources.h"

#include <cstring>

using namespace afx::gdi;

namespace {

// Rounds a row up to whole 16-bit words. Three pixels at 24 bits need 72 bits: (72 + 15) / 16 = 5
// words, so 10 bytes, the last one padding.
int rowBytes(int width, int bitsPixel)
{
    return ((width * bitsPixel + 15) / 16) * 2;
}

BitmapData* dataOf(HGDIOBJ handle)
{
    HGDIOBJ__* r = Record(handle);
    if (!r || r->type != OBJ_BITMAP)
        return nullptr;
    SettlePaintRunOf(r);
    return r->bitmap.get();
}

}  // namespace

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits)
{
    if (planes != 1 || (bitsPixel != 1 && bitsPixel != 24 && bitsPixel != 32) || width < 0 || height < 0)
        return FALSE;
    HGDIOBJ__* r = NewBitmap(width, height, int(bitsPixel));
    if (!r)
        return FALSE;
    DeleteObject();
    Attach(r);
    // Must follow Attach, since SetBitmapBits finds the record through m_hObject. The caller's
    // buffer has to hold height full rows, padding included.
    if (bits)
        SetBitmapBits(DWORD(rowBytes(width, int(bitsPixel)) * height), bits);
    return TRUE;
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP bitmap)
{
    if (!bitmap)
        return FALSE;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // A null dc is no error: the bitmap is then made with 32 bits.
    HDC hdc = dc ? Validate(dc->m_hDC) : nullptr;
    int bits = 32;
    if (hdc && hdc->monochrome())
        bits = 1;
    return CreateBitmap(width, height, 1, UINT(bits), nullptr);
}

// Takes a bitmap resource's picture in place of what the object held.
static BOOL attachPicture(CBitmap& bitmap, const QImage& picture)
{
    if (picture.isNull())
        return FALSE;
    HGDIOBJ__* r = NewBitmap(picture.width(), picture.height(), 32);
    if (!r)
        return FALSE;
    // Converted to match the 32-bit depth given to NewBitmap; this format carries no alpha.
    r->bitmap->image = picture.convertToFormat(QImage::Format_RGB32);
    bitmap.DeleteObject();
    return bitmap.Attach(r);
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    return attachPicture(*this, LoadResourceBitmap(resourceId, nullptr));
}

BOOL CBitmap::LoadBitmap(LPCTSTR resourceName)
{
    return resourceName && attachPicture(*this, LoadResourceBitmap(0, resourceName));
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits)
{
    BitmapData* b = dataOf(m_hObject);
    if (!b || !bits)
        return 0;
    const int stride = rowBytes(b->width(), b->bitsPixel);
    const auto* in = static_cast<const unsigned char*>(bits);
    // Copies whole rows only. Ten pixels at 24 bits make a stride of 30, so a count of 100 gives 3
    // rows and a result of 90. A zero-width bitmap has stride 0, which must not reach the
    // division.
    int rows = std::min(b->height(), stride ? int(count / DWORD(stride)) : 0);
    for (int y = 0; y < rows; ++y) {
        const unsigned char* row = in + y * stride;
        for (int x = 0; x < b->width(); ++x) {
            QRgb c;
            // The leftmost pixel sits in the highest bit: x = 10 tests 0x20 in byte 1. A set bit
            // is white. Colour bytes come as blue, green, red, and a fourth byte is ignored.
            if (b->bitsPixel == 1)
                c = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFF : 0xFF000000;
            else if (b->bitsPixel == 24)
                c = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            else
                c = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
            b->setPixel(x, y, c);
        }
    }
    return DWORD(rows * stride);
}

DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const
{
    BitmapData* b = dataOf(m_hObject);
    if (!b || !bits)
        return 0;
    const int stride = rowBytes(b->width(), b->bitsPixel);
    auto* out = static_cast<unsigned char*>(bits);
    int rows = std::min(b->height(), stride ? int(count / DWORD(stride)) : 0);
    // Clearing first matters: the monochrome branch only sets bits, and padding bytes are not
    // written later.
    std::memset(out, 0, size_t(rows) * size_t(stride));
    for (int y = 0; y < rows; ++y) {
        unsigned char* row = out + y * stride;
        for (int x = 0; x < b->width(); ++x) {
            QRgb c = b->pixel(x, y);
            if (b->bitsPixel == 1) {
                if (qGray(c) >= 128)
                    row[x / 8] |= BYTE(0x80 >> (x % 8));
            } else if (b->bitsPixel == 24) {
                row[x * 3] = BYTE(qBlue(c));
                row[x * 3 + 1] = BYTE(qGreen(c));
                row[x * 3 + 2] = BYTE(qRed(c));
            } else {
                row[x * 4] = BYTE(qBlue(c));
                row[x * 4 + 1] = BYTE(qGreen(c));
                row[x * 4 + 2] = BYTE(qRed(c));
                row[x * 4 + 3] = 0;
            }
        }
    }
    return DWORD(rows * stride);
}

CSize CBitmap::SetBitmapDimension(int width, int height)
{
    BitmapData* b = dataOf(m_hObject);
    if (!b)
        return CSize(0, 0);
    // Copied before the overwrite so that the previous value can be returned. The pixel size is
    // not touched.
    CSize old(b->dimension);
    b->dimension = {width, height};
    return old;
}

CSize CBitmap::GetBitmapDimension() const
{
    BitmapData* b = dataOf(m_hObject);
    return b ? CSize(b->dimension) : CSize(0, 0);
}
