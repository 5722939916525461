/*
 * Holds a decoded picture as a pristine bitmap and a working one, and puts off the copy between
 * them: after Load or Restore a flag says that the working picture is the pristine one. Resize,
 * Rotate and Contrast read whichever is current and write the working bitmap, so calls without a
 * Restore between them build on each other. Small resized copies are kept by turn and size while
 * the picture is known to be the pristine one, at most turned. The pristine pixels can be let go;
 * the source is then read again once they are needed.
 */
#include "ImageLib.h"

#include "IKException.h"
#include "IKFilters.h"

#include <exception>

namespace {

// A scheme counts anywhere in the string, not only at its start, so a URL behind a path entry is
// still fetched as a URL.
bool HoldsUrl(const CString& source)
{
    return source.Find("http://") >= 0 || source.Find("https://") >= 0 || source.Find("ftp://") >= 0;
}

// Four bytes a pixel, widened before multiplying so that the product isn't formed in int: 4096 x
// 4096 gives 67,108,864.
std::size_t BytesOf(const IKBitmap& bitmap)
{
    return bitmap.IsEmpty() ? 0
                            : static_cast<std::size_t>(bitmap.GetWidth()) * static_cast<std::size_t>(bitmap.GetHeight()) * 4;
}

}  // namespace

ImgPaintLib::ImgPaintLib() { m_decoder.SetMaxPixels(kMaxPicturePixels); }

WORD ImgPaintLib::Load(const CString& source)
{
    m_strSource = source;
    try {
        IKBitmap decoded;
        if (HoldsUrl(source))
            m_decoder.MakeBmpFromURL(source.GetString(), decoded);
        else
            m_decoder.MakeBmpFromFile(source.GetString(), decoded);
        // Alpha and size are taken before the move below, which leaves `decoded` without its
        // picture.
        m_bAlpha = decoded.HasAlpha() ? 1 : 0;
        // One picture: the working picture is the pristine one until a filter changes it.
        m_pristineSize = decoded.GetSize();
        m_pristine = std::move(decoded);
        m_picture = IKBitmap();
        m_bPristineDropped = false;
        m_bRestorePending = true;
        m_bLoaded = true;
        m_bKnown = true;
        m_nTurn = 0;
        // The kept copies were made from the former picture and would be found again under the
        // same sizes.
        m_sized.clear();
        return IL_OK;
    } catch (const std::exception&) {
        // The kit's exceptions, and pictures too large to hold.
        m_bLoaded = false;
        // After a failure no pixels are held, and the other operations answer IL_NOT_LOADED until
        // a Load succeeds.
        m_bKnown = false;
        m_sized.clear();
        m_pristine = IKBitmap();
        m_picture = IKBitmap();
        return IL_LOAD_FAILED;
    }
}

WORD ImgPaintLib::IsLoaded(int& loaded) const
{
    loaded = m_bLoaded ? 1 : 0;
    return IL_OK;
}

WORD ImgPaintLib::HasAlpha(int& alpha) const
{
    alpha = m_bAlpha;
    return IL_OK;
}

// Only the flag changes: the pixels stay held and still count in GetBytesHeld.
WORD ImgPaintLib::Unload()
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    m_bLoaded = false;
    return IL_OK;
}

WORD ImgPaintLib::GetBits(void*& bits)
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    m_bKnown = false;  // the caller may change the pixels
    if (!EnsurePristine())
        return IL_BITS_FAILED;
    // The caller gets the working bitmap with pixels of its own, so what it writes there doesn't
    // reach the pristine picture.
    TakePristine();
    bits = m_picture.GetBits();
    return bits ? IL_OK : IL_BITS_FAILED;
}

WORD ImgPaintLib::GetBitsPerPixel(int& bits) const
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    bits = 32;
    return IL_OK;
}

WORD ImgPaintLib::GetSize(CSize& size) const
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    // While a restore is pending the working bitmap is empty or out of date. The stored size also
    // answers when the pristine pixels were let go, without reading the file.
    size = m_bRestorePending ? m_pristineSize : m_picture.GetSize();
    return IL_OK;
}

WORD ImgPaintLib::GetWidth(int& width) const
{
    CSize size;
    const WORD status = GetSize(size);
    width = size.cx;
    return status;
}

WORD ImgPaintLib::GetHeight(int& height) const
{
    CSize size;
    const WORD status = GetSize(size);
    height = size.cy;
    return status;
}

WORD ImgPaintLib::Resize(CRect rect)
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    try {
        // A resized picture is no longer the pristine one turned, so a second Resize without
        // Restore must neither use nor add kept copies. After 100 x 50, a resize to 200 x 100
        // starts from the small picture; kept, it would later stand in for a sharp one.
        const bool known = m_bKnown;
        m_bKnown = false;
        if (known) {
            for (const Sized& sized : m_sized) {
                if (sized.turn == m_nTurn && sized.width == rect.Width() && sized.height == rect.Height()) {
                    m_picture.CreateCopy(sized.picture);
                    m_bRestorePending = false;
                    return IL_OK;
                }
            }
        }
        // Reached only when no kept copy fits, so a hit never reads the file again, even with the
        // pristine picture let go.
        if (!EnsurePristine())
            return IL_RESIZE_FAILED;
        // Resized straight from the pristine picture when the working one is it: no full-size
        // copy is made on the way.
        IKFilterResizeBilinear(rect.Width(), rect.Height()).Apply(FilterSource(), m_picture);
        m_bRestorePending = false;
        // Small pictures only: a few of them are kept for each name.
        constexpr long long kMostKeptPixels = 256 * 256;
        // 256 x 256 (65,536 pixels) is kept, 300 x 220 (66,000) is not. Four copies at most hold 1
        // MiB a picture, and the one stored first makes room.
        if (known && static_cast<long long>(rect.Width()) * rect.Height() <= kMostKeptPixels) {
            if (m_sized.size() >= 4)
                m_sized.erase(m_sized.begin());
            m_sized.push_back(Sized{m_nTurn, rect.Width(), rect.Height(), IKBitmap()});
            m_sized.back().picture.CreateCopy(m_picture);
        }
        return IL_OK;
    } catch (const std::exception&) {
        return IL_RESIZE_FAILED;
    }
}

WORD ImgPaintLib::Rotate(double degrees)
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    // The sign flips and the fraction is cut: 90 becomes 270, -90 becomes 90, 360 becomes 0 and
    // changes nothing. The steps below round up to a quarter, so -120 becomes 120, then 180.
    int turn = static_cast<int>(-degrees) + (degrees > 0 ? 360 : 0);
    if (turn == 0)
        return IL_OK;
    if (turn >= 1 && turn <= 90)
        turn = 90;
    else if (turn >= 91 && turn <= 180)
        turn = 180;
    else if (turn >= 181 && turn <= 270)
        turn = 270;
    // Any other turn reaches the kit unrounded, which refuses what is no quarter turn.
    try {
        if (!EnsurePristine())
            return IL_ROTATE_FAILED;
        IKFilterRotate(turn).Apply(FilterSource(), m_picture);
        m_bRestorePending = false;
        // Turns add up, so that kept copies of different turns stay apart: 270 and then 180 is
        // stored as 90. A refused turn throws before this and leaves the sum alone.
        m_nTurn = (m_nTurn + turn) % 360;
        return IL_OK;
    } catch (const std::exception&) {
        return IL_ROTATE_FAILED;
    }
}

WORD ImgPaintLib::Contrast(double contrast, BYTE offset)
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    // Changed colours must not enter the kept copies, which are told apart by turn and size alone;
    // Restore sets the flag again.
    m_bKnown = false;
    try {
        if (!EnsurePristine())
            return IL_CONTRAST_FAILED;
        IKFilterContrast(contrast, offset).Apply(FilterSource(), m_picture);
        m_bRestorePending = false;
        return IL_OK;
    } catch (const std::exception&) {
        return IL_CONTRAST_FAILED;
    }
}

WORD ImgPaintLib::Draw(CDC* pDC, CRect rect)
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    if (!EnsurePristine())
        return IL_DRAW_FAILED;
    return Working().Draw(pDC, rect) ? IL_OK : IL_DRAW_FAILED;
}

WORD ImgPaintLib::Restore()
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    // The copy is made when the working picture is next needed as it is: a resize to a size
    // kept needs none.
    m_bRestorePending = true;
    m_bKnown = true;
    m_nTurn = 0;
    return IL_OK;
}

std::size_t ImgPaintLib::GetBytesHeld() const
{
    std::size_t bytes = BytesOf(m_pristine) + BytesOf(m_picture);
    for (const Sized& sized : m_sized)
        bytes += BytesOf(sized.picture);
    return bytes;
}

// Refuses with 0 while a restore is pending, since the pristine bitmap is then the picture that
// would be drawn.
std::size_t ImgPaintLib::DropPristine()
{
    if (!m_bLoaded || m_bRestorePending || m_pristine.IsEmpty())
        return 0;
    const std::size_t bytes = BytesOf(m_pristine);
    m_pristine = IKBitmap();
    m_bPristineDropped = true;
    return bytes;
}

const IKBitmap& ImgPaintLib::Working() const
{
    return m_bRestorePending ? m_pristine : m_picture;
}

// Reads the source again only when the pristine pixels are both gone and needed; a working picture
// of its own does without them.
bool ImgPaintLib::EnsurePristine()
{
    if (!m_bPristineDropped || !m_bRestorePending)
        return true;
    // Read again as it was loaded; the state of the preparation asked for stays.
    const int turn = m_nTurn;
    // Load resets the turn, the known flag and the kept copies, so they are set aside and put
    // back. If it fails, the copies are lost and the picture counts as not loaded.
    const bool known = m_bKnown;
    std::vector<Sized> sized = std::move(m_sized);
    if (Load(m_strSource) != IL_OK)
        return false;
    m_nTurn = turn;
    m_bKnown = known;
    m_sized = std::move(sized);
    return true;
}

// Once a filter has run, this is the same bitmap the next filter writes to, so a filter used here
// must accept one bitmap as source and target.
const IKBitmap& ImgPaintLib::FilterSource()
{
    return m_bRestorePending ? m_pristine : m_picture;
}

void ImgPaintLib::TakePristine()
{
    if (!m_bRestorePending)
        return;
    m_picture.CreateCopy(m_pristine);
    m_bRestorePending = false;
}
