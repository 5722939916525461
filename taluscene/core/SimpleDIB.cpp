/*
 * Manages a bitmap section and the memory DC it stays selected in, and copies from that DC to
 * others. Create fills all the handles or throws with none held, and Release returns the object to
 * its empty state, so either may be called repeatedly. Copying, palette changes and saving work on
 * the section made by the last Create.
 */
#include "SimpleDIB.h"

#include "DibUtil.h"

#include "core/Exception.h"
#include "gdi/DC.h"
#include "gdi/GdiApi.h"
#include "gdi/Palette.h"

#include <vector>

CSimpleDIB::~CSimpleDIB() { Release(); }

void CSimpleDIB::Create(int width, int height, HDC referenceDC)
{
    Release();
    m_hMemDC = CreateCompatibleDC(referenceDC);
    // A null reference gives a memory DC compatible with the screen, which then supplies the bit
    // depth.
    const int bits = GetDeviceCaps(referenceDC ? referenceDC : m_hMemDC, BITSPIXEL);
    // The masks lie directly behind the header, where BITMAPINFO has its colour table, so the cast
    // below lets GDI find them.
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = BI_RGB;
    // With BI_RGB, GDI reads 16-bit pixels as 5-5-5; BI_BITFIELDS makes it use the masks, which
    // give green six bits.
    if (bits == 16) {
        info.header.biCompression = BI_BITFIELDS;
        info.masks[0] = 0xF800;
        info.masks[1] = 0x07E0;
        info.masks[2] = 0x001F;
    }
    m_hBitmap = CreateDIBSection(m_hMemDC, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &m_pBits, nullptr, 0);
    if (!m_hBitmap || !m_pBits) {
        // Frees the DC and any bitmap before throwing, so the object is left empty and can be used
        // again.
        Release();
        AfxThrowMemoryException();
    }
    // The DC's first bitmap is remembered because Release has to put it back.
    m_hOldBitmap = SelectObject(m_hMemDC, m_hBitmap);
    m_nWidth = width;
    m_nHeight = height;
}

void CSimpleDIB::Release()
{
    // A bitmap cannot be deleted while selected in a DC, so the old one goes back first.
    if (m_hOldBitmap && m_hMemDC)
        SelectObject(m_hMemDC, m_hOldBitmap);
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    if (m_hMemDC)
        DeleteDC(m_hMemDC);
    // Cleared handles make a second Release, or the destructor after one, do nothing.
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = 0;
    m_hMemDC = nullptr;
}

BOOL CSimpleDIB::BitBlt(CDC* destination, int x, int y)
{
    return BitBlt(destination, x, y, m_nWidth, m_nHeight, 0, 0);
}

BOOL CSimpleDIB::BitBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY)
{
    if (!destination)
        return FALSE;
    return ::BitBlt(destination->GetSafeHdc(), x, y, width, height, m_hMemDC, sourceX, sourceY, SRCCOPY);
}

BOOL CSimpleDIB::StretchBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY,
                            int sourceWidth, int sourceHeight)
{
    if (!destination)
        return FALSE;
    return ::StretchBlt(destination->GetSafeHdc(), x, y, width, height, m_hMemDC, sourceX, sourceY, sourceWidth,
                        sourceHeight, SRCCOPY);
}

BOOL CSimpleDIB::TransparentBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY,
                                int sourceWidth, int sourceHeight, COLORREF transparent)
{
    if (!destination || !m_hMemDC)
        return FALSE;
    HDC target = destination->GetSafeHdc();
    HDC maskDC = CreateCompatibleDC(m_hMemDC);
    HDC imageDC = CreateCompatibleDC(m_hMemDC);
    HDC inverseDC = CreateCompatibleDC(m_hMemDC);
    // One bit per pixel: copying colour into it sets a bit where the source equals the DC's
    // background colour, which is how the transparent colour is found.
    HBITMAP mask = CreateBitmap(sourceWidth, sourceHeight, 1, 1, nullptr);
    HBITMAP image = CreateCompatibleBitmap(m_hMemDC, sourceWidth, sourceHeight);
    HBITMAP inverse = CreateCompatibleBitmap(m_hMemDC, sourceWidth, sourceHeight);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    HGDIOBJ oldImage = SelectObject(imageDC, image);
    HGDIOBJ oldInverse = SelectObject(inverseDC, inverse);
    // The mask: white where the source has the transparent colour, black elsewhere.
    const COLORREF background = SetBkColor(m_hMemDC, transparent);
    ::BitBlt(maskDC, 0, 0, sourceWidth, sourceHeight, m_hMemDC, sourceX, sourceY, SRCCOPY);
    SetBkColor(m_hMemDC, background);
    ::BitBlt(imageDC, 0, 0, sourceWidth, sourceHeight, m_hMemDC, sourceX, sourceY, SRCCOPY);
    // Transparent pixels of the image turn black.
    ::BitBlt(inverseDC, 0, 0, sourceWidth, sourceHeight, maskDC, 0, 0, NOTSRCCOPY);
    ::BitBlt(imageDC, 0, 0, sourceWidth, sourceHeight, inverseDC, 0, 0, SRCAND);
    ::BitBlt(inverseDC, 0, 0, sourceWidth, sourceHeight, maskDC, 0, 0, SRCCOPY);
    // The destination keeps its pixels under the mask's white, turns black elsewhere; the
    // image goes in by exclusive or.
    const COLORREF text = SetTextColor(target, RGB(0, 0, 0));
    // Stretching a one-bit mask to a colour DC paints 0 bits in the text colour and 1 bits in the
    // background colour, so black and white are needed for the AND to clear or keep pixels.
    const COLORREF back = SetBkColor(target, RGB(255, 255, 255));
    ::StretchBlt(target, x, y, width, height, maskDC, 0, 0, sourceWidth, sourceHeight, SRCAND);
    SetTextColor(target, text);
    SetBkColor(target, back);
    // For destination D and image P, a transparent pixel gives (D AND white) XOR black = D, and
    // another gives (D AND black) XOR P = P. The return value reports this last step alone.
    const BOOL result =
        ::StretchBlt(target, x, y, width, height, imageDC, 0, 0, sourceWidth, sourceHeight, SRCINVERT);
    // The old objects go back before the bitmaps and DCs are deleted, as in Release.
    SelectObject(maskDC, oldMask);
    SelectObject(imageDC, oldImage);
    SelectObject(inverseDC, oldInverse);
    DeleteObject(mask);
    DeleteObject(image);
    DeleteObject(inverse);
    DeleteDC(maskDC);
    DeleteDC(imageDC);
    DeleteDC(inverseDC);
    return result;
}

void CSimpleDIB::SetPalette(HPALETTE palette)
{
    if (!palette || !m_hMemDC)
        return;
    PALETTEENTRY entries[256];
    // Returns the number of entries actually read, at most 256, which sizes the table below.
    const UINT count = CPalette::FromHandle(palette)->GetPaletteEntries(0, 256, entries);
    std::vector<RGBQUAD> table(count);
    // RGBQUAD starts with blue while PALETTEENTRY starts with red, so the channels are reordered.
    for (UINT i = 0; i < count; ++i)
        table[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    // Changes the table of the section selected in the DC, so it relies on Create having selected
    // it.
    if (count)
        SetDIBColorTable(m_hMemDC, 0, count, table.data());
}

BOOL CSimpleDIB::SaveToDIBFile(LPCTSTR fileName) { return SaveBitmapFile(fileName, m_hBitmap) ? TRUE : FALSE; }
