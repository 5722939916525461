#include "ImageLib.h"

#include "IKException.h"
#include "IKFilters.h"

#include <exception>

namespace {

bool IsUrl(const CString& source)
{
    return source.Find("http://") >= 0 || source.Find("ftp://") >= 0;
}

}  // namespace

WORD ImgPaintLib::Load(const CString& source)
{
    m_strSource = source;
    try {
        IKBitmap decoded;
        if (IsUrl(source))
            m_decoder.MakeBmpFromURL(source.GetString(), decoded);
        else
            m_decoder.MakeBmpFromFile(source.GetString(), decoded);
        m_bAlpha = decoded.HasAlpha() ? 1 : 0;
        m_pristine.CreateCopy(decoded);
        m_picture = std::move(decoded);
        m_bRestorePending = false;
        m_bLoaded = true;
        m_bKnown = true;
        m_nTurn = 0;
        m_sized.clear();
        return IL_OK;
    } catch (const std::exception&) {
        // The kit's exceptions, and pictures too large to hold.
        m_bLoaded = false;
        m_bKnown = false;
        m_sized.clear();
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
    TakePristine();
    bits = m_picture.GetBits();
    return bits ? IL_OK : IL_BITS_FAILED;
}

WORD ImgPaintLib::GetBitsPerPixel(int& bits) const
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    bits = m_picture.GetBitsPerPixel();
    return IL_OK;
}

WORD ImgPaintLib::GetSize(CSize& size) const
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    size = Working().GetSize();
    return IL_OK;
}

WORD ImgPaintLib::GetWidth(int& width) const
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    width = Working().GetWidth();
    return IL_OK;
}

WORD ImgPaintLib::GetHeight(int& height) const
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    height = Working().GetHeight();
    return IL_OK;
}

WORD ImgPaintLib::Resize(CRect rect)
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
    try {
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
        TakePristine();
        // The working picture is 32-bit already: the filter reads it as its own copy.
        IKFilterResizeBilinear(rect.Width(), rect.Height()).Apply(m_picture, m_picture);
        // Small pictures only: a few of them are kept for each name.
        constexpr long long kMostKeptPixels = 256 * 256;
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
        TakePristine();
        IKFilterRotate(turn).Apply(m_picture, m_picture);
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
    m_bKnown = false;
    try {
        TakePristine();
        IKFilterContrast(contrast, offset).Apply(m_picture, m_picture);
        return IL_OK;
    } catch (const std::exception&) {
        return IL_CONTRAST_FAILED;
    }
}

WORD ImgPaintLib::Draw(CDC* pDC, CRect rect)
{
    if (!m_bLoaded)
        return IL_NOT_LOADED;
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

const IKBitmap& ImgPaintLib::Working() const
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
