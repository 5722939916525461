/*
 * Splits each entry's text at the separator and draws the first two parts in framed columns whose
 * widths are percentages of the space left of the button. The mouse handlers share two flags:
 * hovering near the divider sets one, pressing there sets the other and captures the mouse, and
 * the release turns the position into new percentages and repaints. Drawing and hit test both
 * start from UsableWidth, which keeps the visible divider and the grip together.
 */
#include "affinity/DoubleColumnComboBox.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CDoubleColumnComboBox, CComboBox)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CDoubleColumnComboBox::Initialize(DWORD textColor, DWORD backColor, DWORD frameColor, int itemHeight,
                                       CString separator, float firstPercent, float secondPercent)
{
    m_textColor = textColor;
    m_backColor = backColor;
    m_frameColor = frameColor;
    m_nItemHeight = itemHeight;
    m_strSeparator = separator;
    m_fFirstPercent = firstPercent;
    m_fSecondPercent = secondPercent;
    m_bOverDivider = FALSE;
    m_bDragging = FALSE;
}

void CDoubleColumnComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CDoubleColumnComboBox::Split(const CString& text, CStringArray& parts) const
{
    parts.RemoveAll();
    // Searching for an empty separator would not advance, so the whole text becomes the only part.
    if (m_strSeparator.IsEmpty()) {
        parts.Add(text);
        return;
    }
    int start = 0;
    // With "|" as separator, "12|Tea" gives "12" and "Tea", and "A||B" gives "A", an empty part
    // and "B".
    for (int at = text.Find(m_strSeparator, start); at >= 0; at = text.Find(m_strSeparator, start)) {
        parts.Add(text.Mid(start, at - start));
        start = at + m_strSeparator.GetLength();
    }
    parts.Add(text.Mid(start));
}

int CDoubleColumnComboBox::UsableWidth() const
{
    CRect client;
    GetClientRect(&client);
    return client.Width() - kButtonWidth;
}

int CDoubleColumnComboBox::DividerX() const
{
    // A client width of 219 leaves 200 usable; at 40 percent the divider is at x 80.
    return static_cast<int>(static_cast<float>(UsableWidth()) * m_fFirstPercent / 100.0f);
}

void CDoubleColumnComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect item(lpDrawItemStruct->rcItem);
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    COLORREF back = m_backColor, text = m_textColor;
    if (selected) {
        // Flips all 24 colour bits, so white becomes black and the text still contrasts with its
        // background.
        back = m_backColor ^ 0xFFFFFF;
        text = m_textColor ^ 0xFFFFFF;
        pDC->FillSolidRect(&item, ::GetSysColor(COLOR_HIGHLIGHT));
    } else {
        pDC->FillSolidRect(&item, m_backColor);
    }
    CString entry;
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    // Index -1 stands for no list entry; the control's own text is drawn instead.
    if (index == -1)
        GetWindowText(entry);
    else if (index >= 0)
        GetLBText(index, entry);
    CStringArray parts;
    if (!entry.IsEmpty())
        Split(entry, parts);

    const int usable = UsableWidth();
    const int firstWidth = static_cast<int>(static_cast<float>(usable) * m_fFirstPercent / 100.0f);
    const int secondWidth = static_cast<int>(static_cast<float>(usable) * m_fSecondPercent / 100.0f);
    const CRect columns[2] = {CRect(0, item.top, firstWidth, item.bottom),
                              CRect(firstWidth, item.top, firstWidth + secondWidth, item.bottom)};
    CBrush frame(m_frameColor);
    const COLORREF oldBack = pDC->SetBkColor(back);
    const COLORREF oldText = pDC->SetTextColor(text);
    // Both frames are drawn even when a part is missing, and parts after the second are not shown.
    for (int i = 0; i < 2; ++i) {
        CRect column = columns[i];
        pDC->FrameRect(&column, &frame);
        if (i < parts.GetSize())
            pDC->DrawText(parts[i], &column, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
}

BOOL CDoubleColumnComboBox::OnSetCursor(CWnd*, UINT, UINT)
{
    // While dragging, the hover flag is left alone and the sizing cursor stays, wherever the mouse
    // is. Otherwise two pixels either side of the divider count as a hit.
    if (!m_bDragging) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        m_bOverDivider = std::abs(point.x - DividerX()) < 3;
    }
    ::SetCursor(::LoadCursor(nullptr, m_bOverDivider || m_bDragging ? IDC_SIZEWE : IDC_ARROW));
    return TRUE;
}

void CDoubleColumnComboBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bOverDivider || std::abs(point.x - DividerX()) < 3) {
        m_bDragging = TRUE;
        // Capture brings the button release here even outside the control. The base class does not
        // see this press, so the list does not drop down.
        SetCapture();
        return;
    }
    CComboBox::OnLButtonDown(nFlags, point);
}

void CDoubleColumnComboBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (m_bDragging && point.x < client.right) {
        m_bDragging = FALSE;
        m_bOverDivider = FALSE;
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        ::ReleaseCapture();
        m_fFirstPercent = static_cast<float>(point.x + 10) * 100.0f / static_cast<float>(client.Width());
        // The second share is the rest, so the two add up to 100.
        m_fSecondPercent = 100.0f - m_fFirstPercent;
        Invalidate();
    }
    CComboBox::OnLButtonUp(nFlags, point);
}
