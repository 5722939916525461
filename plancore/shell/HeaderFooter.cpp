// The header and footer of distribution pages.
#include "shell/RivletApp.h"

#include "viewcfg/HeaderFooterTabsDlg.h"

#include "Hierarchy.h"
#include "Preference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void CRivletApp::GetHeaderAndFooter(CString& topLeft, CString& topRight, CString& bottomLeft, CString& bottomRight)
{
    // On this return the four texts keep whatever the caller put in them.
    if (CPreference::GetSetting("DISTRIB_HIDE_HEADER_FOOTER", 0) == 1 || !m_pDistrPage)
        return;
    topLeft.Format("%s", m_strDistrTitle.GetString());
    CString levelName;
    CLocationHierarchy().GetName(m_pDistrPage->level, levelName);
    topRight.Format("%s-%s-%s", levelName.GetString(), m_pDistrPage->code1.GetString(),
                    m_pDistrPage->code2.GetString());
    bottomLeft.Empty();
    if (!m_pDistrPage->setDate.IsEmpty())
        bottomLeft.Format("Set Date : %s", m_pDistrPage->setDate.GetString());
    // Each call advances the count, so call this once per printed page; an extra call to measure
    // the texts would shift the numbering.
    ++m_nDistrPageCount;
    const CString today = CTime::GetCurrentTime().Format("%x");
    // With page number 7, the first call gives "Page 7", the second "Page 7-2" and the third "Page
    // 7-3".
    if (m_nDistrPageCount < 2)
        bottomRight.Format("%s Page %d", today.GetString(), m_pDistrPage->pageNumber);
    else
        bottomRight.Format("%s  Page %d-%d", today.GetString(), m_pDistrPage->pageNumber, m_nDistrPageCount);
}

void CRivletApp::PrintHeaderFooter(CDC* pDC, CRect* pRect)
{
    if (!pDC)
        return;
    const CRect area = pRect ? *pRect : CRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    CFont font;
    // Leaving here happens before GetHeaderAndFooter, so the page is not counted.
    if (!font.CreatePointFont(90, "Arial", pDC))
        return;
    CFont* pOldFont = pDC->SelectObject(&font);
    // Half an inch at the sides and a sixth of an inch at top and bottom: 300 and 100 units at 600
    // dots per inch.
    const int marginX = pDC->GetDeviceCaps(LOGPIXELSX) / 2;
    const int marginY = pDC->GetDeviceCaps(LOGPIXELSY) / 6;
    CString topLeft, topRight, bottomLeft, bottomRight;
    GetHeaderAndFooter(topLeft, topRight, bottomLeft, bottomRight);
    // The extents depend on the selected font, so they are measured only after SelectObject.
    const CSize tl = pDC->GetTextExtent(topLeft);
    const CSize tr = pDC->GetTextExtent(topRight);
    const CSize bl = pDC->GetTextExtent(bottomLeft);
    const CSize br = pDC->GetTextExtent(bottomRight);
    const int top = area.top + marginY;
    const int bottom = area.bottom - marginY;
    const int left = area.left + marginX;
    const int right = area.right - marginX;
    CRect box(left, top, left + tl.cx, top + tl.cy);
    pDC->DrawText(topLeft, &box, DT_SINGLELINE | DT_LEFT);
    box.SetRect(right - tr.cx, top, right, top + tr.cy);
    pDC->DrawText(topRight, &box, DT_SINGLELINE | DT_RIGHT);
    if (!bottomLeft.IsEmpty()) {
        box.SetRect(left, bottom - bl.cy, left + bl.cx, bottom);
        pDC->DrawText(bottomLeft, &box, DT_SINGLELINE | DT_LEFT);
    }
    box.SetRect(right - br.cx, bottom - br.cy, right, bottom);
    pDC->DrawText(bottomRight, &box, DT_SINGLELINE | DT_RIGHT);
    // A font must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    pDC->SelectObject(pOldFont);
    font.DeleteObject();
    if (!pRect)
        return;
    // The caller's rectangle shrinks to the space left for the content. With a margin of 100 and
    // text 75 high, the top moves down by 175.
    pRect->left += marginX;
    pRect->top += marginY + std::max(tl.cy, tr.cy);
    pRect->right -= marginX;
    pRect->bottom -= marginY + std::max(bl.cy, br.cy);
}

// Draws at the bottom of the given rectangle and then cuts that strip off. Called with the
// rectangle PrintHeaderFooter has reduced, it lands above the footer.
void CRivletApp::PrintSubFooter(CDC* pDC, CRect* pRect)
{
    if (!pDC || !pRect)
        return;
    const CString text = CHeaderFooterTabsDlg::GetSubFooterText();
    if (text.IsEmpty())
        return;
    LOGFONT logFont = CHeaderFooterTabsDlg::GetSubFooterFont();
    // The height is in screen units: as points, then in tenths of them for the device.
    HDC screen = ::GetDC(nullptr);
    const int screenDpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    // At 96 dots per inch a height of -16 is 12 points, passed on as 120. The sign is dropped
    // because only the size matters here.
    const double points = std::abs(logFont.lfHeight) * 72.0 / (screenDpi > 0 ? screenDpi : 96);
    logFont.lfHeight = LONG(std::lround(points * 10));
    CFont font;
    // This call reads lfHeight as tenths of a point and converts it for the printing device.
    if (!font.CreatePointFontIndirect(&logFont, pDC))
        return;
    CFont* pOldFont = pDC->SelectObject(&font);
    const CSize extent = pDC->GetTextExtent(text);
    CRect box(pRect->left, pRect->bottom - extent.cy, pRect->left + extent.cx, pRect->bottom);
    pDC->DrawText(text, &box, DT_SINGLELINE | DT_LEFT);
    pDC->SelectObject(pOldFont);
    font.DeleteObject();
    pRect->bottom -= extent.cy;
}
