/*
 * Draws pictures by name and keeps them cached between paints. The holder finds or loads an
 * instance for the name, and the instance restores, rotates, scales and masks its picture unless
 * the last preparation still fits, then draws it directly or through a colour key. The holder's
 * clear colours feed both the mask and the key, so they must be set before the drawing they are
 * meant for. A picture that fails to load or draw keeps its entry without a library, so later
 * requests return 0 at once while the entry lasts. After a drawing the cache is trimmed towards a
 * byte budget, least recently drawn first.
 */
#include "ImageHolder.h"

#include "ImageLib.h"

#include "Preference.h"

#include "PValueSource.h"

#include "afxwin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Made on demand by Instance and reset by the destructor, so a call after deletion builds a new
// holder.
CImageHolder* g_pImages = nullptr;

// An entry ending in an equals sign also counts as complete, so the name is appended to it without
// a backslash.
bool EndsAsFolder(const CString& entry)
{
    const char last = entry.IsEmpty() ? '\0' : entry[entry.GetLength() - 1];
    return last == '\\' || last == '/' || last == '=';
}

// Both bounds are inclusive, and a range with low above high matches nothing.
bool InRange(unsigned value, unsigned low, unsigned high) { return value >= low && value <= high; }

bool SameColors(const CLEARCOLORS& a, const CLEARCOLORS& b)
{
    return a.redLow == b.redLow && a.redHigh == b.redHigh && a.redShow == b.redShow && a.greenLow == b.greenLow &&
           a.greenHigh == b.greenHigh && a.greenShow == b.greenShow && a.blueLow == b.blueLow &&
           a.blueHigh == b.blueHigh && a.blueShow == b.blueShow;
}

}  // namespace

// White is the key until SetClearColors replaces it.
COLORREF CImageHolder::s_keyColor = RGB(255, 255, 255);

CImageInstance::CImageInstance() : m_pImage(new ImgPaintLib) {}

CImageInstance::~CImageInstance()
{
    delete m_pImage;
}

// Takes ownership of the library and deletes the previous one. The early return keeps it from
// deleting the very object it is given. Null is allowed and marks the picture as failed.
void CImageInstance::SetImageLib(ImageLib* pImage)
{
    if (pImage == m_pImage)
        return;
    m_prepared.valid = false;
    delete m_pImage;
    m_pImage = pImage;
}

// Tries the entries of a semicolon-separated list in order and stops at the first that loads. For
// "art;pics=" and "x.bmp" it tries "art\x.bmp", then "pics=x.bmp". The rectangle is ignored, as
// scaling is left to DrawImage.
int CImageInstance::Create(const CString& pathList, const CString& name, CRect, int)
{
    if (!m_pImage)
        return 0;
    if (pathList.IsEmpty())
        return m_pImage->Load(name) == ImageLib::IL_OK;
    int start = 0;
    // The comparison includes the length itself, so a list ending in a semicolon has a last empty
    // entry, for which the bare name is tried.
    while (start <= pathList.GetLength()) {
        int end = pathList.Find(';', start);
        if (end < 0)
            end = pathList.GetLength();
        CString entry = pathList.Mid(start, end - start);
        start = end + 1;
        if (!entry.IsEmpty() && !EndsAsFolder(entry))
            entry += "\\";
        if (m_pImage->Load(entry + name) == ImageLib::IL_OK)
            return 1;
    }
    return 0;
}

// Fits the picture into the rectangle by the smaller of the two ratios, anchored at the top left.
// A 200 by 100 picture in a 100 by 100 rectangle gets the factor 0.5 and becomes 100 by 50.
// Smaller pictures are enlarged the same way.
CRect CImageInstance::GetProportionalRect(CSize picture, CRect rect)
{
    // Without this an empty picture would divide by zero.
    if (picture.cx <= 0 || picture.cy <= 0)
        return rect;
    const float f = std::min(static_cast<float>(rect.Height()) / static_cast<float>(picture.cy),
                             static_cast<float>(rect.Width()) / static_cast<float>(picture.cx));
    rect.right = rect.left + static_cast<int>(static_cast<float>(picture.cx) * f);
    rect.bottom = rect.top + static_cast<int>(static_cast<float>(picture.cy) * f);
    return rect;
}

int CImageInstance::ScaleImage(CRect rect)
{
    // The pixels are about to change, so the record of the last preparation no longer describes
    // them, even if resizing fails.
    m_prepared.valid = false;
    return m_pImage && m_pImage->Resize(rect) == ImageLib::IL_OK;
}

int CImageInstance::RotateImage(float angle)
{
    m_prepared.valid = false;
    return m_pImage && m_pImage->Rotate(angle) == ImageLib::IL_OK;
}

// Overwrites pixels whose three channels all lie in the clear ranges with the show colour. With
// ranges of 250 to 255, a pixel of 252, 255, 250 is replaced, while 252, 255, 249 stays.
void CImageInstance::ApplyMask()
{
    int bitsPerPixel = 0;
    void* bits = nullptr;
    CSize size;
    CLEARCOLORS c;
    CImageHolder::Instance()->GetClearColors(c);
    // Masking again with the same colours changes nothing; with others the picture is no
    // longer what the last preparation made.
    if (m_prepared.valid && !SameColors(c, m_prepared.colors))
        m_prepared.valid = false;
    if (c.redLow > c.redHigh || c.greenLow > c.greenHigh || c.blueLow > c.blueHigh)
        return;  // an empty range: no pixel is cleared, and the picture needs no copy of its own
    // The getters return nonzero on failure. Fewer than 24 bits are refused because the loop reads
    // three separate colour bytes per pixel.
    if (!m_pImage || m_pImage->GetBitsPerPixel(bitsPerPixel) || bitsPerPixel < 24 || m_pImage->GetBits(bits) ||
        m_pImage->GetSize(size))
        return;
    const int bytes = bitsPerPixel / 8;
    auto* p = static_cast<unsigned char*>(bits);
    // Widened before multiplying, so that a large picture cannot overflow int.
    const long long count = static_cast<long long>(size.cx) * size.cy;
    for (long long i = 0; i < count; ++i, p += bytes) {
        // The bytes lie in the order blue, green, red, so red is tested at index 2.
        if (!InRange(p[2], c.redLow, c.redHigh) || !InRange(p[1], c.greenLow, c.greenHigh) ||
            !InRange(p[0], c.blueLow, c.blueHigh))
            continue;
        p[0] = static_cast<unsigned char>(c.blueShow);
        p[1] = static_cast<unsigned char>(c.greenShow);
        p[2] = static_cast<unsigned char>(c.redShow);
        if (bytes == 4)
            p[3] = 0;
    }
}

namespace {

// The device test also recognizes a raster printer context on which no print job has been started.
bool PrintsOn(CDC* pDC) { return pDC->IsPrinting() || pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER; }

// SHOW_TRANSPARENCY, read once a paint (a read frame) rather than once a picture.
bool FrameShowsTransparency()
{
    static unsigned long readIn = 0;
    static bool shows = false;
    // Outside a read frame the setting is read on every call; inside one, only when the generation
    // differs from the remembered one.
    if (!PReadFrame::IsOpen() || readIn != PReadFrame::Generation()) {
        shows = CPreference::GetSetting("SHOW_TRANSPARENCY", 0) != 0;
        readIn = PReadFrame::IsOpen() ? PReadFrame::Generation() : 0;
    }
    return shows;
}

}  // namespace

// Without prepare the picture is neither restored, rotated nor scaled, but it is still masked and
// is drawn into the computed target.
int CImageInstance::DrawImage(void* user, CDC* pDC, const CString&, const CString&, CRect rect, bool prepare,
                              int stretch, float angle)
{
    AddUser(user);
    if (!m_pImage || !pDC)
        return 0;
    CLEARCOLORS colors;
    CImageHolder::Instance()->GetClearColors(colors);
    CRect target;
    // Only the size of the rectangle is compared, so a picture that has merely moved is reused.
    // The target is rebuilt from the new corner and the stored size, which may be smaller than the
    // rectangle.
    if (prepare && IsPreparedFor(angle, rect, stretch, colors)) {
        target = CRect(rect.TopLeft(), m_prepared.target);
    } else {
        if (prepare) {
            // Starting from the restored picture keeps rotations and scalings from piling up over
            // successive preparations.
            m_pImage->Restore();
            if (angle != 0)
                RotateImage(angle);
        }
        // Read after the rotation, so the proportions are those of the turned picture.
        CSize size;
        m_pImage->GetSize(size);
        target = stretch ? rect : GetProportionalRect(size, rect);
        // A printer's page stretches the picture itself; scaled here it would be as many
        // pixels as the printer has dots.
        if (prepare && size != target.Size() && !PrintsOn(pDC))
            ScaleImage(target);
        ApplyMask();
        // Recorded last, because RotateImage and ScaleImage both clear the valid flag.
        if (prepare)
            m_prepared = Prepared{true, angle, rect.Size(), stretch, colors, target.Size()};
    }
    if (!FrameShowsTransparency())
        return m_pImage->Draw(pDC, target) == ImageLib::IL_OK;

    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, target.Width(), target.Height());
    CBitmap* previous = memory.SelectObject(&bitmap);
    const bool drawn = m_pImage->Draw(&memory, CRect(0, 0, target.Width(), target.Height())) == ImageLib::IL_OK;
    // A bitmap can be selected into only one device context at a time, and DrawTransparentBitmap
    // selects this one into its own.
    memory.SelectObject(previous);
    if (drawn)
        DrawTransparentBitmap(pDC, &bitmap, target, CImageHolder::GetKeyColor());
    bitmap.DeleteObject();
    return drawn;
}

std::size_t CImageInstance::GetBytesHeld() const { return m_pImage ? m_pImage->GetBytesHeld() : 0; }

bool CImageInstance::IsPreparedFor(float angle, const CRect& rect, int stretch, const CLEARCOLORS& colors) const
{
    return m_prepared.valid && m_prepared.angle == angle && m_prepared.rect == rect.Size() &&
           m_prepared.stretch == stretch && SameColors(m_prepared.colors, colors);
}

// Copies the source without scaling, leaving out pixels of the key colour. At a key pixel the
// destination is kept, the source turns black, and OR leaves the destination; elsewhere the
// destination turns black and OR yields the source pixel.
void DrawTransparentBitmap(CDC* pDestination, CBitmap* pSource, CRect target, COLORREF key)
{
    if (!pDestination || !pSource)
        return;
    const int w = target.Width(), h = target.Height();
    CDC source, masks;
    source.CreateCompatibleDC(pDestination);
    masks.CreateCompatibleDC(pDestination);
    CBitmap mask;
    mask.CreateBitmap(w, h, 1, 1, nullptr);
    CBitmap* previousSource = source.SelectObject(pSource);
    CBitmap* previousMask = masks.SelectObject(&mask);

    // Key pixels become 1 in the mask, the others 0.
    source.SetBkColor(key);
    // When copying colour to monochrome, GDI sets a bit where the pixel equals the source's
    // background colour, so the key must be set as background first.
    masks.BitBlt(0, 0, w, h, &source, 0, 0, SRCCOPY);

    // The destination keeps the key area and is cleared elsewhere.
    const COLORREF text = pDestination->SetTextColor(RGB(0, 0, 0));
    const COLORREF back = pDestination->SetBkColor(RGB(255, 255, 255));
    // In a monochrome to colour copy 0 bits take the text colour and 1 bits the background colour,
    // here black and white, so AND clears or keeps.
    pDestination->BitBlt(target.left, target.top, w, h, &masks, 0, 0, SRCAND);
    pDestination->SetTextColor(text);
    pDestination->SetBkColor(back);

    // The source turns black in the key area, then is painted over the destination.
    source.SetTextColor(RGB(255, 255, 255));
    source.SetBkColor(RGB(0, 0, 0));
    source.BitBlt(0, 0, w, h, &masks, 0, 0, SRCAND);
    pDestination->BitBlt(target.left, target.top, w, h, &source, 0, 0, SRCPAINT);

    // Both bitmaps are deselected before the mask is deleted and the contexts go out of scope.
    source.SelectObject(previousSource);
    masks.SelectObject(previousMask);
    mask.DeleteObject();
}

CImageHolder* CImageHolder::Instance()
{
    if (!g_pImages)
        g_pImages = new CImageHolder;
    return g_pImages;
}

CImageHolder::~CImageHolder()
{
    Flush();
    // Destroying a holder other than the shared one leaves the shared pointer alone.
    if (g_pImages == this)
        g_pImages = nullptr;
}

void CImageHolder::SetClearColors(UINT redLow, UINT redHigh, UINT redShow, UINT greenLow, UINT greenHigh,
                                  UINT greenShow, UINT blueLow, UINT blueHigh, UINT blueShow)
{
    m_clearColors = CLEARCOLORS{redLow, redHigh, redShow, greenLow, greenHigh, greenShow, blueLow, blueHigh, blueShow};
    // The key is the colour ApplyMask writes into cleared pixels, which is how
    // DrawTransparentBitmap comes to leave them out.
    s_keyColor = RGB(redShow, greenShow, blueShow);
}

int CImageHolder::DrawImage(void* user, CDC* pDC, const CString& pathList, const CString& name, CRect rect,
                            bool prepare, int stretch, float angle)
{
    if (!user || !pDC || name.IsEmpty() || name == " ")
        return 0;
    CImageInstance* instance = Lookup(name);
    if (!instance) {
        // Checked only for names not yet cached, since an entry is created only after its name has
        // passed.
        if (!IsNameInsidePath(name))
            return 0;  // as for a missing file
        // At the limit the entry the map happens to list first is removed, whatever its age; the
        // ordering by last drawing applies only to the byte budget.
        if (m_images.GetCount() >= kMaxImages) {
            POSITION pos = m_images.GetStartPosition();
            CString evicted;
            void* value = nullptr;
            m_images.GetNextAssoc(pos, evicted, value);
            m_images.RemoveKey(evicted);
            delete static_cast<CImageInstance*>(value);
        }
        instance = new CImageInstance;
        // Stored before loading, so a failed load leaves an entry behind and the file is not tried
        // again at every paint.
        m_images.SetAt(name, instance);
        instance->AddUser(user);
        instance->SetLastDrawn(++m_draws);
        if (!instance->Create(pathList, name, rect, 0)) {
            instance->SetImageLib(nullptr);
            return 0;
        }
    }
    if (!instance->GetImageLib())
        return 0;
    instance->SetLastDrawn(++m_draws);
    const int drawn = instance->DrawImage(user, pDC, pathList, name, rect, prepare, stretch, angle);
    if (!drawn)
        instance->SetImageLib(nullptr);
    // The instance just drawn is passed so that it is never deleted here, though its pristine
    // picture may be dropped.
    KeepWithinBudget(instance);
    return drawn;
}

std::size_t CImageHolder::GetBytesHeld() const
{
    std::size_t bytes = 0;
    POSITION pos = m_images.GetStartPosition();
    while (pos) {
        CString name;
        void* value = nullptr;
        m_images.GetNextAssoc(pos, name, value);
        bytes += static_cast<const CImageInstance*>(value)->GetBytesHeld();
    }
    return bytes;
}

// Say the budget is 100 and 130 is held: an older picture gives up 20 of pristine data and a newer
// one 10, which reaches 100, so no entry is deleted.
void CImageHolder::KeepWithinBudget(CImageInstance* pDrawn)
{
    std::size_t held = GetBytesHeld();
    if (held <= kByteBudget)
        return;
    // The others, least recently drawn first.
    std::vector<std::pair<unsigned long long, CString>> order;
    POSITION pos = m_images.GetStartPosition();
    while (pos) {
        CString name;
        void* value = nullptr;
        m_images.GetNextAssoc(pos, name, value);
        const auto* instance = static_cast<const CImageInstance*>(value);
        // Entries holding no bytes are left out, as removing them frees nothing and would forget
        // which names failed.
        if (instance != pDrawn && instance->GetBytesHeld() > 0)
            order.emplace_back(instance->GetLastDrawn(), name);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // First the pristine pictures, which a new preparation reads again; then whole entries.
    for (const auto& [drawn, name] : order) {
        if (held <= kByteBudget)
            return;
        if (CImageInstance* instance = Lookup(name); instance && instance->GetImageLib())
            held -= instance->GetImageLib()->DropPristine();
    }
    if (held <= kByteBudget)
        return;
    if (pDrawn && pDrawn->GetImageLib())
        held -= pDrawn->GetImageLib()->DropPristine();
    for (const auto& [drawn, name] : order) {
        if (held <= kByteBudget)
            return;
        CImageInstance* instance = Lookup(name);
        if (!instance)
            continue;
        // Measured again at this point, as the first pass may already have dropped part of it, and
        // subtracted before the instance is deleted.
        held -= instance->GetBytesHeld();
        m_images.RemoveKey(name);
        delete instance;
    }
}

// Null means the name is not cached. An instance that is found can still lack a library after a
// failure.
CImageInstance* CImageHolder::Lookup(const CString& name) const
{
    void* cached = nullptr;
    return m_images.Lookup(name, cached) ? static_cast<CImageInstance*>(cached) : nullptr;
}

void CImageHolder::Unregister(void* user)
{
    UnregisterCacheUser<CImageInstance>(m_images, user);
}

void CImageHolder::Unregister(void* user, const CString& name)
{
    UnregisterCacheUser<CImageInstance>(m_images, user, name.GetString());
}

void CImageHolder::Flush()
{
    // The map stores void pointers, so the template argument supplies the type of its entries;
    // deletion through a void pointer would not run the destructor that frees the library.
    FlushCache<CImageInstance>(m_images);
}
