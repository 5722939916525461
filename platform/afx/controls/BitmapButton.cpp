/*
 * Draws a button from up to four bitmaps, one each for the normal, selected, focused and disabled
 * states. LoadBitmaps fills them by name or id, and AutoLoad attaches to a dialog's button and
 * derives the names from its caption; DrawItem then picks one by the item's state. Only the normal
 * bitmap is required, and it stands in for those that are absent.
 */
#include "controls/BitmapButton.h"

#include "gdi/DC.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

CBitmapButton::CBitmapButton() = default;

CBitmapButton::~CBitmapButton() = default;

namespace {

// Loads one bitmap into an emptied object; TRUE when none was asked for or it loaded.
BOOL loadInto(CBitmap& bitmap, LPCTSTR name)
{
    // Emptied first, so that a null name or a failed load leaves no earlier image behind.
    bitmap.DeleteObject();
    if (!name)
        return TRUE;
    if (bitmap.LoadBitmap(name))
        return TRUE;
    TRACE("A bitmap button's bitmap cannot be loaded.\n");
    return FALSE;
}

}  // namespace

BOOL CBitmapButton::LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel,
                                LPCTSTR lpszBitmapResourceFocus, LPCTSTR lpszBitmapResourceDisabled)
{
    // Without the normal bitmap the others are dropped too, so no mixture of old and new images
    // remains.
    if (!lpszBitmapResource || !loadInto(m_bitmap, lpszBitmapResource)) {
        m_bitmapSel.DeleteObject();
        m_bitmapFocus.DeleteObject();
        m_bitmapDisabled.DeleteObject();
        return FALSE;
    }
    BOOL all = loadInto(m_bitmapSel, lpszBitmapResourceSel);
    // The load stands before && so that it runs even when an earlier one failed.
    all = loadInto(m_bitmapFocus, lpszBitmapResourceFocus) && all;
    all = loadInto(m_bitmapDisabled, lpszBitmapResourceDisabled) && all;
    if (m_hWnd)
        Invalidate();
    return all;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel, UINT nIDBitmapResourceFocus,
                                UINT nIDBitmapResourceDisabled)
{
    auto name = [](UINT id) { return id ? MAKEINTRESOURCE(id) : nullptr; };
    return LoadBitmaps(name(nIDBitmapResource), name(nIDBitmapResourceSel), name(nIDBitmapResourceFocus),
                       name(nIDBitmapResourceDisabled));
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent)
{
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty())
        return FALSE;
    // A caption "OK" asks for "OKU", "OKD", "OKF" and "OKX". The result is not used, since only
    // the first is needed, and that is tested next.
    LoadBitmaps(caption + "U", caption + "D", caption + "F", caption + "X");
    if (!m_bitmap.GetSafeHandle())
        return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    BITMAP bm{};
    if (!m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&bm))
        return;
    SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CBitmap* pBitmap = &m_bitmap;
    const UINT state = lpDIS->itemState;
    // Selected wins over focus, and focus over disabled. A state whose bitmap is absent passes on
    // to the next test and finally to the normal bitmap.
    if ((state & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
        pBitmap = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
        pBitmap = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
        pBitmap = &m_bitmapDisabled;
    if (!pBitmap->GetSafeHandle())
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    CRect r(lpDIS->rcItem);
    // Copied without scaling from the bitmap's top-left corner, so a smaller button cuts it off.
    pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that DC goes, as it is selected again at the next
    // draw.
    memDC.SelectObject(pOld);
}
