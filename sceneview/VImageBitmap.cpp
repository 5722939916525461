/*
 * Pairs a memory DC with a compatible bitmap for the object's lifetime: the constructor selects
 * the bitmap, and the destructor undoes that before deleting either.
 */
#include "VImageBitmap.h"

#include "afxwin.h"

VImageBitmap::VImageBitmap(const CString& fileName, CDC* pReference, int width, int height)
    : m_fileName(fileName), m_width(width), m_height(height), m_dc(std::make_unique<CDC>()),
      m_bitmap(std::make_unique<CBitmap>())
{
    m_dc->CreateCompatibleDC(pReference);
    m_bitmap->CreateCompatibleBitmap(pReference, width, height);
    m_pDisplaced = m_dc->SelectObject(m_bitmap.get());
}

VImageBitmap::~VImageBitmap()
{
    // GDI does not delete a bitmap still selected into a DC, so this comes before DeleteObject.
    if (m_pDisplaced)
        m_dc->SelectObject(m_pDisplaced);
    m_bitmap->DeleteObject();
    m_dc->DeleteDC();
}

void VImageBitmap::Blast(CDC* pDC, const CRect& rect) const
{
    if (pDC)
        pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), m_dc.get(), 0, 0, SRCCOPY);
}
