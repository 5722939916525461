/*
 * Keeps its own copy of the tab stops and paints row texts with it. SetTabStops only stores the
 * positions and asks for no repaint, so DrawItem picks them up the next time a row is drawn.
 */
#include "viewcfg/ColCheckListBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CColCheckListBox, CCheckListBox)

BOOL CColCheckListBox::SetTabStops(int nTabStops, const int* pTabStops)
{
    if (nTabStops > 0 && !pTabStops)
        return FALSE;
    m_tabStops.assign(pTabStops, pTabStops + std::max(nTabStops, 0));
    return TRUE;
}

void CColCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    // An empty list reports item -1 in an unsigned field, hence the cast. A change of focus alone
    // skips the repaint: DrawFocusRect inverts pixels, so a second call on the same rectangle
    // removes the first.
    if (static_cast<int>(lpDIS->itemID) < 0 || !(lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        if (lpDIS->itemAction & ODA_FOCUS)
            pDC->DrawFocusRect(&lpDIS->rcItem);
        return;
    }
    const int row = static_cast<int>(lpDIS->itemID);
    const bool disabled = !IsWindowEnabled() || !IsEnabled(row);
    const bool selected = !disabled && (lpDIS->itemState & ODS_SELECTED);
    const COLORREF text = disabled ? RGB(128, 128, 128) : ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF oldText = pDC->SetTextColor(text);
    const COLORREF oldBack = pDC->SetBkColor(back);
    pDC->FillSolidRect(&lpDIS->rcItem, back);
    CString label;
    GetText(row, label);
    const CRect& rect = lpDIS->rcItem;
    const int textHeight = pDC->GetTextExtent("Xy").cy;
    const int y = std::max(0, static_cast<int>(rect.top) + (rect.Height() - textHeight) / 2);
    std::vector<int> stops = m_tabStops;
    // Stops count from rect.left: in a row starting at 4, a stop at 100 puts its column at 104.
    pDC->TabbedTextOut(rect.left, y, label, static_cast<int>(stops.size()), stops.empty() ? nullptr : stops.data(),
                       rect.left);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
    if (lpDIS->itemAction & ODA_FOCUS)
        pDC->DrawFocusRect(&lpDIS->rcItem);
}
