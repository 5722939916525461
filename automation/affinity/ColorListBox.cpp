/*
 * Draws list entries in colours looked up by their text, and adds reordering by mouse to one of
 * the two lists. Both classes keep their own colour map and hand it to the same helper functions,
 * so drawing and lookup behave alike. The overridden add, delete and reset calls keep map and list
 * in step; calling the CListBox versions directly leaves the map alone, which the move code relies
 * on. During a drag the list paints a mark of its own below the last entry, and a drop that
 * changes the order ends in a message to the parent.
 */
#include "ColorListBox.h"

namespace {

// A null text shares the key of the empty text, since std::string must not be built from null.
std::string ColorKey(LPCTSTR lpszItem) { return lpszItem ? lpszItem : ""; }

COLORREF RecordedColor(const std::map<std::string, COLORREF>& colors, LPCTSTR lpszItem)
{
    auto it = colors.find(ColorKey(lpszItem));
    return it == colors.end() ? RGB(0, 0, 0) : it->second;
}

void ForgetColorOf(CListBox& list, std::map<std::string, COLORREF>& colors, UINT nIndex)
{
    if (static_cast<int>(nIndex) >= list.GetCount())
        return;
    CString text;
    list.GetText(static_cast<int>(nIndex), text);
    colors.erase(ColorKey(text));
}

void RedrawColorListNow(CListBox& list)
{
    // Without a window there is nothing to repaint. RDW_UPDATENOW paints before the call returns
    // instead of waiting for the next paint message.
    if (list.m_hWnd)
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Draws one entry of a coloured list: filled with its colour while selected, its text in the
// inverse colour then, else in its own colour.
void DrawColoredItem(CListBox& list, const std::map<std::string, COLORREF>& colors, LPDRAWITEMSTRUCT pDraw)
{
    // Windows asks an empty list to draw item -1 for the focus; there is no text to fetch then.
    if (static_cast<int>(pDraw->itemID) < 0 || pDraw->itemID == static_cast<UINT>(-1))
        return;
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    CString text;
    list.GetText(static_cast<int>(pDraw->itemID), text);
    const COLORREF color = RecordedColor(colors, text);
    // Each channel is mirrored: red (255, 0, 0) gives cyan (0, 255, 255), so the text stands out
    // on a bar filled with the entry's own colour.
    const COLORREF inverse = RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
    const BOOL bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const BOOL bDisabled = (pDraw->itemState & ODS_DISABLED) != 0;
    CRect rect(pDraw->rcItem);
    if (bSelected && (pDraw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        pDC->FillSolidRect(&rect, color);
    // An entry that has just lost the selection is painted over with the window colour, or its old
    // bar would remain under the text.
    if (!bSelected && (pDraw->itemAction & ODA_SELECT))
        pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_WINDOW));
    if (pDraw->itemAction & ODA_FOCUS)
        pDC->DrawFocusRect(&rect);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF textColor;
    // The recorded colour counts only for entries with item data. An entry whose data is still 0
    // is drawn in the system colours, so callers set the data after adding.
    if (pDraw->itemData != 0)
        textColor = bSelected ? inverse : bDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : color;
    else
        textColor = bSelected  ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                    : bDisabled ? ::GetSysColor(COLOR_GRAYTEXT)
                                : ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF oldColor = pDC->SetTextColor(textColor);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (list.GetStyle() & LBS_USETABSTOPS)
        format |= DT_EXPANDTABS;
    CRect measured = rect;
    pDC->DrawText(text, &measured, format | DT_CALCRECT);
    pDC->DrawText(text, &rect, format);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

void MeasureColoredItem(LPMEASUREITEMSTRUCT pMeasure)
{
    pMeasure->itemHeight = static_cast<UINT>(::GetSystemMetrics(SM_CYMENUCHECK));
}

}  // namespace

// --- CColorListBox ---------------------------------------------------------------------

int CColorListBox::AddString(LPCTSTR lpszItem, COLORREF color)
{
    const int index = CListBox::AddString(lpszItem);
    // A negative index means the list refused the entry, and no colour is recorded for it.
    if (index >= 0)
        m_colors[ColorKey(lpszItem)] = color;
    return index;
}

int CColorListBox::DeleteString(UINT nIndex)
{
    // The colour goes first, because its key is the entry's text and that can be read only while
    // the entry exists.
    ForgetColorOf(*this, m_colors, nIndex);
    return CListBox::DeleteString(nIndex);
}

void CColorListBox::SetItemColor(LPCTSTR lpszItem, COLORREF color)
{
    m_colors[ColorKey(lpszItem)] = color;
    RedrawColorListNow(*this);
}

void CColorListBox::ResetContent()
{
    m_colors.clear();
    CListBox::ResetContent();
}

COLORREF CColorListBox::GetTextColor(LPCTSTR lpszItem) const { return RecordedColor(m_colors, lpszItem); }

void CColorListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { DrawColoredItem(*this, m_colors, lpDrawItemStruct); }

void CColorListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { MeasureColoredItem(lpMeasureItemStruct); }

// --- CDragDropListBox ------------------------------------------------------------------

int CDragDropListBox::AddString(LPCTSTR lpszItem, COLORREF color)
{
    const int index = CListBox::AddString(lpszItem);
    if (index >= 0)
        m_colors[ColorKey(lpszItem)] = color;
    return index;
}

// A text that still has a recorded colour shows in it again, which is what moving an entry needs.
int CDragDropListBox::InsertString(int nIndex, LPCTSTR lpszItem) { return CListBox::InsertString(nIndex, lpszItem); }

int CDragDropListBox::DeleteString(UINT nIndex)
{
    ForgetColorOf(*this, m_colors, nIndex);
    return CListBox::DeleteString(nIndex);
}

void CDragDropListBox::ResetContent()
{
    m_colors.clear();
    CListBox::ResetContent();
}

void CDragDropListBox::SetAllItemsColor(COLORREF color)
{
    // Changes only texts already in the map; an entry inserted without a colour gets none here.
    for (auto& entry : m_colors)
        entry.second = color;
    RedrawColorListNow(*this);
}

COLORREF CDragDropListBox::GetTextColor(LPCTSTR lpszItem) const { return RecordedColor(m_colors, lpszItem); }

void CDragDropListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { DrawColoredItem(*this, m_colors, lpDrawItemStruct); }

void CDragDropListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { MeasureColoredItem(lpMeasureItemStruct); }

BOOL CDragDropListBox::BeginDrag(CPoint pt)
{
    if (!m_bDragDrop)
        return FALSE;
    return CDragListBox::BeginDrag(pt);
}

UINT CDragDropListBox::Dragging(CPoint pt)
{
    const int index = ItemFromPt(pt, FALSE);
    DrawInsert(index);
    // The second call is made for its auto-scroll; the index used below is the one found before
    // scrolling.
    ItemFromPt(pt, TRUE);
    RemoveEndMark();
    CRect window;
    GetWindowRect(&window);
    const int count = GetCount();
    if (window.PtInRect(pt) && count > 0 && index >= count) {
        CRect last, client;
        GetItemRect(count - 1, &last);
        GetClientRect(&client);
        // A bar two pixels high under the last entry. Clipping to the client area can leave it
        // empty, and InvertEndMark then draws nothing.
        CRect line(client.left, last.bottom, client.right, last.bottom + 2);
        line &= client;
        InvertEndMark(line);
        return DL_MOVECURSOR;
    }
    return index >= 0 && index < count ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CDragDropListBox::CancelDrag(CPoint pt)
{
    RemoveEndMark();
    CDragListBox::CancelDrag(pt);
}

void CDragDropListBox::Dropped(int nSrcIndex, CPoint pt)
{
    // Both marks are cleared before the early returns, so a refused drop leaves none behind.
    RemoveEndMark();
    DrawInsert(-1);
    if (!m_bDragDrop || nSrcIndex < 0)
        return;
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(pt))
        return;
    const int count = GetCount();
    const int target = ItemFromPt(pt, FALSE);
    if (target >= 0 && target < count) {
        // Dropping entry 2 on itself or before entry 3 leaves it where it is, so the parent is not
        // told.
        if (target == nSrcIndex || target == nSrcIndex + 1)
            return;
        CDragListBox::Dropped(nSrcIndex, pt);
    } else {
        // Below the last entry: the dragged entry goes to the end, keeping its data and colour
        // (the colour stays recorded under its text).
        CString text;
        GetText(nSrcIndex, text);
        const DWORD_PTR data = GetItemData(nSrcIndex);
        CListBox::DeleteString(static_cast<UINT>(nSrcIndex));
        // Index -1 appends without sorting. The item data went with the deleted entry and is
        // attached again below.
        const int index = CListBox::InsertString(-1, text);
        SetItemData(index, data);
        SetCurSel(index);
    }
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_SELECTED_MEMBER_DRAGGED, 0, 0);
}

void CDragDropListBox::InvertEndMark(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    CClientDC dc(this);
    // Inverting the same pixels twice restores them, so the rectangle is remembered for
    // RemoveEndMark.
    dc.InvertRect(&rect);
    m_rcEndMark = rect;
}

void CDragDropListBox::RemoveEndMark()
{
    if (m_rcEndMark.IsRectEmpty())
        return;
    CClientDC dc(this);
    dc.InvertRect(&m_rcEndMark);
    m_rcEndMark.SetRectEmpty();
}
