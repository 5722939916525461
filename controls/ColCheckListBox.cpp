/*
 * Draws check list rows as tabbed columns. DrawItem has a CCheckRowPainter set the colours, fill
 * the row and place the text vertically, then writes the label with the stored tab stops. The
 * painter puts the device context's colours back when its block ends, before the focus rectangle
 * is drawn.
 */
#include "ColCheckListBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CColCheckListBox, CCheckListBox)

BOOL CColCheckListBox::SetTabStops(int nTabStops, const int* pTabStops)
{
    if (nTabStops > 0 && !pTabStops)
        return FALSE;
    // A negative count is raised to 0, so like 0 it clears the stops, and the pointer may then be
    // null.
    m_tabStops.assign(pTabStops, pTabStops + std::max(nTabStops, 0));
    return TRUE;
}

void CColCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (static_cast<int>(lpDIS->itemID) < 0 || !(lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        if (lpDIS->itemAction & ODA_FOCUS)
            pDC->DrawFocusRect(&lpDIS->rcItem);
        return;
    }
    {
        CCheckRowPainter painter(*this, lpDIS);
        CString label;
        GetText(static_cast<int>(lpDIS->itemID), label);
        const CRect& rect = lpDIS->rcItem;
        // TabbedTextOut takes a non-const array, hence the copy; the stops are measured from the
        // row's left edge.
        std::vector<int> stops = m_tabStops;
        pDC->TabbedTextOut(rect.left, painter.m_nTextY, label, static_cast<int>(stops.size()),
                           stops.empty() ? nullptr : stops.data(), rect.left);
    }
    if (lpDIS->itemAction & ODA_FOCUS)
        pDC->DrawFocusRect(&lpDIS->rcItem);
}

CCheckRowPainter::CCheckRowPainter(CCheckListBox& list, LPDRAWITEMSTRUCT lpDIS) : m_pDC(CDC::FromHandle(lpDIS->hDC))
{
    const int row = static_cast<int>(lpDIS->itemID);
    const bool disabled = !list.IsWindowEnabled() || !list.IsEnabled(row);
    const bool selected = !disabled && (lpDIS->itemState & ODS_SELECTED);
    const COLORREF text = disabled ? RGB(128, 128, 128) : ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    m_oldText = m_pDC->SetTextColor(text);
    // The old colour must be taken before FillSolidRect, which sets the background colour itself.
    m_oldBack = m_pDC->SetBkColor(back);
    m_pDC->FillSolidRect(&lpDIS->rcItem, back);
    const CRect& rect = lpDIS->rcItem;
    const int textHeight = m_pDC->GetTextExtent("Xy").cy;
    // A row with top 40 and height 20 and text 16 high gives 42.
    m_nTextY = std::max(0, static_cast<int>(rect.top) + (rect.Height() - textHeight) / 2);
}

CCheckRowPainter::~CCheckRowPainter()
{
    m_pDC->SetTextColor(m_oldText);
    m_pDC->SetBkColor(m_oldBack);
}
