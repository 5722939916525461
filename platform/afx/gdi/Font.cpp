/*
 * Turns font descriptions into font records attached to a CFont. The point-size creators convert
 * tenths of a point into a logical height, CreateFont packs its arguments into a LOGFONT, and both
 * routes end in CreateFontIndirect, which makes the record.
 */
#include "gdi/Font.h"

#include "gdi/DC.h"
#include "gdi/GdiRecord.h"

#include <cmath>
#include <cstring>

using namespace afx::gdi;

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return FALSE;
    HGDIOBJ__* r = NewObject(OBJ_FONT);
    r->font = *logFont;
    r->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    // The font held so far goes after the new record is filled; a null logFont returns earlier and
    // leaves it in place.
    DeleteObject();
    return Attach(r);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = pointSize;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
    if (!logFont)
        return FALSE;
    LOGFONT lf = *logFont;
    // Tenths of a point to device pixels, then to logical units of the DC, as a cell height.
    int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // At 96 dpi, 120 tenths of a point give 96 * 120 / 720 = 16 pixels.
    POINT pt{0, LONG(std::lround(dpiY * lf.lfHeight / 720.0))};
    POINT origin{0, 0};
    if (dc) {
        // Subtracting the converted origin cancels the DC's origin offsets and leaves a length;
        // labs then makes the sign independent of the y axis direction.
        dc->DPtoLP(&pt);
        dc->DPtoLP(&origin);
    }
    lf.lfHeight = -std::labs(pt.y - origin.y);
    return CreateFontIndirect(&lf);
}
