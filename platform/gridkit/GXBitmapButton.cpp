/*
 * Loads a bitmap from the resources and copies it, centred and clipped, into the child's
 * rectangle.
 */
#include "GXBitmapButton.h"

CGXBitmapButtonChild::CGXBitmapButtonChild(CGXControl* pComposite) : CGXChild(pComposite) {}

BOOL CGXBitmapButtonChild::LoadBitmaps(UINT nID)
{
    // Frees the previous bitmap first, as a CBitmap holds one handle; after a failed load the size
    // is 0 by 0 and Draw returns early.
    m_bitmap.DeleteObject();
    return m_bitmap.LoadBitmap(nID);
}

CSize CGXBitmapButtonChild::GetBitmapSize() const
{
    BITMAP bm{};
    if (!m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

void CGXBitmapButtonChild::Draw(CDC* pDC, BOOL)
{
    const CRect& rect = GetRect();
    const CSize size = GetBitmapSize();
    const CPoint at(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
    CRect shown;
    if (!shown.IntersectRect(CRect(at, size), rect))
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memDC.SelectObject(&m_bitmap);
    // A 30 by 10 bitmap in a 20 by 20 button at the origin starts at x = -5, so copying begins 5
    // pixels into the source.
    pDC->BitBlt(shown.left, shown.top, shown.Width(), shown.Height(), &memDC, shown.left - at.x, shown.top - at.y,
                SRCCOPY);
    memDC.SelectObject(pOld);
}
