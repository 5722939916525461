/*
 * Implements image lists as heap records that hold equally sized ARGB images, with the ImageList_
 * functions working on handles and CImageList wrapping them. A handle is the record's address, and
 * a shared set of live handles decides whether it may be dereferenced. Bitmaps and resources come
 * in as horizontal strips, which addStrip cuts into images with transparency already applied, so
 * drawing needs no mask. A CImageList takes a list over through Attach and destroys it in its
 * destructor unless Detach was called first.
 */
#include "controls/ImageList.h"

#include "gdi/Bitmap.h"
#include "gdi/DC.h"
#include "gdi/DeviceContext.h"
#include "gdi/GdiRecord.h"
#include "gdi/Resources.h"
#include "resources/Resource.h"

#include <QImage>
#include <QPainter>

#include <map>
#include <memory>
#include <set>
#include <vector>

struct IMAGELIST__ {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF bk = CLR_NONE;
    std::vector<QImage> images;  // ARGB, cx x cy each
    std::unique_ptr<CImageList> temporary;
    // Not owned. Attach sets it only while it is null, so with two objects on one list FromHandle
    // returns the first.
    CImageList* permanent = nullptr;  // the object the list is attached to
};

namespace {

std::set<HIMAGELIST>& liveLists()
{
    static std::set<HIMAGELIST> lists;
    return lists;
}

// Looks the handle up by value without dereferencing it, so a null or destroyed handle comes back
// as null.
HIMAGELIST live(HIMAGELIST himl) { return himl && liveLists().count(himl) ? himl : nullptr; }

// Cuts a strip of images into the list; pixels of the mask colour (or set in the mask) go clear.
int addStrip(HIMAGELIST himl, const QImage& strip, const QImage* mask, const COLORREF* maskColor)
{
    if (!live(himl) || strip.isNull() || himl->cx <= 0)
        return -1;
    int first = static_cast<int>(himl->images.size());
    // Only whole images count, but there is at least one: with cx 16, a strip 70 wide gives 4
    // images and drops the last 6 columns, and one 10 wide gives a single image.
    int count = std::max(1, strip.width() / himl->cx);
    QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    QImage maskImage = mask ? mask->convertToFormat(QImage::Format_RGB32) : QImage();
    // Without ILC_MASK both the mask and the mask colour are ignored and each copied pixel becomes
    // opaque.
    const bool masked = himl->flags & ILC_MASK;
    for (int i = 0; i < count; ++i) {
        QImage image(himl->cx, himl->cy, QImage::Format_ARGB32);
        // Whatever the strip doesn't cover, to the right or below, stays transparent.
        image.fill(Qt::transparent);
        for (int y = 0; y < std::min(himl->cy, source.height()); ++y) {
            for (int x = 0; x < himl->cx && i * himl->cx + x < source.width(); ++x) {
                int sx = i * himl->cx + x;
                QRgb c = source.pixel(sx, y);
                bool clear = false;
                // The top byte is cut off on both sides, so alpha plays no part in the match.
                if (masked && maskColor)
                    clear = (c & 0xFFFFFF) == (afx::gdi::ToRgb(*maskColor) & 0xFFFFFF);
                // Pixels beyond the edge of a smaller mask count as opaque.
                if (masked && !maskImage.isNull() && sx < maskImage.width() && y < maskImage.height())
                    clear = (maskImage.pixel(sx, y) & 0xFFFFFF) != 0;  // white mask bits are transparent
                // The source's own alpha is dropped: a pixel is either fully clear or fully
                // opaque.
                image.setPixel(x, y, clear ? qRgba(0, 0, 0, 0) : (c | 0xFF000000));
            }
        }
        himl->images.push_back(image);
    }
    return first;
}

QImage bitmapImage(HBITMAP hbm)
{
    HGDIOBJ__* rec = afx::gdi::Record(reinterpret_cast<HGDIOBJ>(hbm));
    if (!rec || rec->type != OBJ_BITMAP || !rec->bitmap)
        return QImage();
    return rec->bitmap->upright(QRect(0, 0, rec->bitmap->width(), rec->bitmap->height()));
}

}  // namespace

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto* himl = new IMAGELIST__;
    himl->cx = cx;
    himl->cy = cy;
    himl->flags = flags;
    liveLists().insert(himl);
    return himl;
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST himl)
{
    if (!live(himl))
        return FALSE;
    // The handle must leave the set before the record is deleted. Deleting it also destroys the
    // temporary wrapper, whose destructor comes back here through DeleteImageList; finding the
    // handle no longer live, that inner call returns FALSE instead of deleting the record twice.
    liveLists().erase(himl);
    delete himl;
    return TRUE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST himl)
{
    return live(himl) ? static_cast<int>(himl->images.size()) : 0;
}

int WINAPI ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask)
{
    QImage image = bitmapImage(hbmImage);
    // A mask handle that yields no bitmap gives a null image, which addStrip treats as no mask.
    QImage mask = hbmMask ? bitmapImage(hbmMask) : QImage();
    return addStrip(himl, image, hbmMask ? &mask : nullptr, nullptr);
}

int WINAPI ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    return addStrip(himl, bitmapImage(hbmImage), nullptr, &crMask);
}

BOOL WINAPI ImageList_Remove(HIMAGELIST himl, int i)
{
    if (!live(himl))
        return FALSE;
    if (i == -1) {
        himl->images.clear();
        return TRUE;
    }
    if (i < 0 || i >= static_cast<int>(himl->images.size()))
        return FALSE;
    // Later images move down by one, so after removing 1 the former image 2 is found at 1.
    himl->images.erase(himl->images.begin() + i);
    return TRUE;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    QImage image = AfxImageListImage(himl, i);
    HDC dc = afx::gdi::Validate(hdcDst);
    if (image.isNull() || !dc)
        return FALSE;
    // Only the corner is converted to device coordinates; the image's size is not.
    QPoint at = dc->toDevice(x, y);
    COLORREF bk = himl->bk;
    dc->render(
        [&](QPainter& p) {
            if (bk != CLR_NONE && !(fStyle & ILD_TRANSPARENT))
                p.fillRect(QRect(at, image.size()), QColor::fromRgb(afx::gdi::ToRgb(bk)));
            p.drawImage(at, image);
            if (fStyle & (ILD_BLEND50 | ILD_BLEND25)) {
                QColor tint(0, 0, 128, (fStyle & ILD_BLEND50) ? 128 : 64);
                // Painting detaches this copy, so the image stored in the list keeps its colours.
                // SourceAtop keeps the copy's alpha, so clear pixels take no tint. With
                // ILD_BLEND50 a white pixel becomes about (127, 127, 191); if both blend bits are
                // set, ILD_BLEND50 wins.
                QImage shade = image;
                QPainter sp(&shade);
                sp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                sp.fillRect(shade.rect(), tint);
                sp.end();
                p.drawImage(at, shade);
            }
        },
        false);
    return TRUE;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    if (!live(himl) || !cx || !cy)
        return FALSE;
    *cx = himl->cx;
    *cy = himl->cy;
    return TRUE;
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk)
{
    if (!live(himl))
        return CLR_NONE;
    COLORREF old = himl->bk;
    himl->bk = clrBk;
    return old;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST himl) { return live(himl) ? himl->bk : CLR_NONE; }

HIMAGELIST WINAPI ImageList_LoadBitmap(HINSTANCE, LPCTSTR lpbmp, int cx, int, COLORREF crMask)
{
    QImage strip = IS_INTRESOURCE(lpbmp)
                       ? afx::gdi::LoadResourceBitmap(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpbmp)), nullptr)
                       : afx::gdi::LoadResourceBitmap(0, lpbmp);
    if (strip.isNull() || cx <= 0)
        return nullptr;
    // The strip's height becomes the image height, so a 64 x 16 strip with cx 16 makes four 16 x
    // 16 images. ILC_MASK goes in with a mask colour because addStrip would otherwise ignore the
    // colour.
    HIMAGELIST himl = ImageList_Create(cx, strip.height(), crMask == CLR_NONE ? ILC_COLOR24 : ILC_MASK | ILC_COLOR24, 0, 0);
    addStrip(himl, strip, nullptr, crMask == CLR_NONE ? nullptr : &crMask);
    return himl;
}

QImage AfxImageListImage(HIMAGELIST himl, int index)
{
    if (!live(himl) || index < 0 || index >= static_cast<int>(himl->images.size()))
        return QImage();
    return himl->images[static_cast<size_t>(index)];
}

IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (!live(hImageList))
        return nullptr;
    if (hImageList->permanent)
        return hImageList->permanent;
    if (!hImageList->temporary) {
        hImageList->temporary = std::make_unique<CImageList>();
        // Set directly rather than through Attach, which would record the wrapper as the list's
        // permanent object.
        hImageList->temporary->m_hImageList = hImageList;
    }
    return hImageList->temporary.get();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Attach(ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // An object that already holds a list refuses another, so Detach or DeleteImageList has to
    // come first. A null handle from a failed creation also ends here as FALSE.
    if (!live(hImageList) || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    if (!hImageList->permanent)
        hImageList->permanent = this;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    // The list may already have been destroyed through its handle, so it is checked before its
    // record is touched. An object that isn't the permanent one leaves that link alone.
    if (live(h) && h->permanent == this)
        h->permanent = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    // The wrapper FromHandle made is the list's own; it never deletes the list.
    if (live(m_hImageList) && m_hImageList->temporary.get() == this)
        return FALSE;
    // Detaching first clears both links between object and list, so the object holds no handle
    // once the list is gone and a second call returns FALSE.
    HIMAGELIST h = Detach();
    if (!h)
        return FALSE;
    return ImageList_Destroy(h);
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, pbmImage ? reinterpret_cast<HBITMAP>(pbmImage->GetSafeHandle()) : nullptr,
                         pbmMask ? reinterpret_cast<HBITMAP>(pbmMask->GetSafeHandle()) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, pbmImage ? reinterpret_cast<HBITMAP>(pbmImage->GetSafeHandle()) : nullptr, crMask);
}

BOOL CImageList::Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC ? ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle) : FALSE;
}

COLORREF CImageList::SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
BOOL CImageList::GetImageSize(int& cx, int& cy) const { return ImageList_GetIconSize(m_hImageList, &cx, &cy); }
