/*
 * Lets the user drag the selected rows of a check list to another place. A press on a selected row
 * copies the rows' indexes, texts and data, captures the mouse and confines the cursor; moves near
 * an edge start a timer that scrolls; the release deletes the rows and inserts the copies at the
 * drop row. The three copies run in parallel, one position per dragged row, and m_bDragging tells
 * the mouse handlers which phase they are in. Drawing splits each label at its tabs into clipped
 * columns.
 */
#include "DragCheckListBox.h"
#include "ColCheckListBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDragCheckListBox, CCheckListBox)

BEGIN_MESSAGE_MAP(CDragCheckListBox, CCheckListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// The check-box column: presses and releases at x up to this are the box's.
constexpr int kCheckColumn = 10;
// Setting a timer again under the same id replaces the running one, so the start delay and the
// repeat interval can share it.
constexpr UINT_PTR kScrollTimer = 1;

}  // namespace

CDragCheckListBox::CDragCheckListBox() = default;

CDragCheckListBox::~CDragCheckListBox()
{
    // The cursor clip is system-wide and would outlast the window, so a drag still running gives
    // it up here.
    if (m_bDragging)
        ::ClipCursor(nullptr);
    if (m_nTimerId && m_hWnd)
        KillTimer(m_nTimerId);
}

void CDragCheckListBox::ConfineCursor()
{
    // The cursor stays inside the list, a margin short of its edges, so that the edge zones
    // that scroll it can be reached but the drop never lands outside it.
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(m_nEdgeMargin, m_nEdgeMargin);
    // A list smaller than twice the margin would turn the rectangle inside out; it is made empty
    // instead.
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    ClientToScreen(&area);
    ::ClipCursor(&area);
}

int CDragCheckListBox::RowAt(int y) const
{
    // At least 1, because the height is a divisor. With rows 16 high and top index 3, y 40 gives 2
    // + 3 = row 5.
    const int height = std::max(GetItemHeight(0), 1);
    return y / height + GetTopIndex();
}

void CDragCheckListBox::StopTimer()
{
    if (m_nTimerId)
        KillTimer(m_nTimerId);
    // 0 means no timer is running; OnTimer ignores ticks while it is 0.
    m_nTimerId = 0;
}

void CDragCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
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
        // With a base unit 8 wide a column is 176 pixels. In a row starting at 16 the columns
        // begin at 26, 202 and 378, and the first is clipped at 198.
        const int step = 22 * LOWORD(GetDialogBaseUnits());
        int x = rect.left + 10;
        int start = 0;
        for (int column = 0; column < 3 && start <= label.GetLength(); ++column) {
            // The last column takes the rest of the label, further tabs included. Without another
            // tab the end is the label's length, which puts start past it and ends the loop.
            int end = column < 2 ? label.Find('\t', start) : -1;
            if (end < 0)
                end = label.GetLength();
            const CString part = label.Mid(start, end - start);
            // A column ends where the next begins, so a long name never runs under the title.
            const int right = column < 2 ? std::min(x + step - 4, static_cast<int>(rect.right)) : static_cast<int>(rect.right);
            CRect clip(x, rect.top, std::max(x, right), rect.bottom);
            pDC->ExtTextOut(x, painter.m_nTextY, ETO_CLIPPED, &clip, part, nullptr);
            x += step;
            start = end + 1;
        }
    }
    if (lpDIS->itemAction & ODA_FOCUS)
        pDC->DrawFocusRect(&lpDIS->rcItem);
}

void CDragCheckListBox::PreDrawItem_CheckForBadSelection(LPDRAWITEMSTRUCT lpDIS)
{
    lpDIS->itemID = 0;
    if (GetCount() == 0) {
        CRect client;
        GetClientRect(&client);
        client.bottom = client.top + std::max(GetItemHeight(0), 1);
        lpDIS->rcItem = client;
        lpDIS->itemData = 0;
        return;
    }
    CRect row;
    GetItemRect(0, &row);
    lpDIS->rcItem = row;
    lpDIS->itemData = GetItemData(0);
}

BOOL CDragCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        auto* pDIS = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (static_cast<int>(pDIS->itemID) < 0 && (pDIS->itemAction & ODA_FOCUS)) {
            DRAWITEMSTRUCT dis = *pDIS;
            PreDrawItem_CheckForBadSelection(&dis);
            if (GetCount() == 0) {
                CDC::FromHandle(dis.hDC)->DrawFocusRect(&dis.rcItem);
                return TRUE;
            }
            PreDrawItem(&dis);
            return TRUE;
        }
    }
    return CCheckListBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CDragCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    const BOOL modifier = (nFlags & (MK_CONTROL | MK_SHIFT)) != 0;
    const int row = RowAt(point.y);
    // Only a press on a row that is already selected can start a drag; with Ctrl or Shift the
    // press is left to change the selection.
    m_bCanDrag = !modifier && GetSelCount() > 0 && row < GetCount() && GetSel(row) > 0;
    if (point.x <= kCheckColumn) {
        // The base handles the press first, so the parent hears of it afterwards.
        CCheckListBox::OnLButtonDown(nFlags, point);
        BOOL outside = TRUE;
        const int index = static_cast<int>(ItemFromPoint(point, outside));
        if (!outside && GetParent())
            GetParent()->SendMessage(WM_CHECKLIST_CHECKCLICK, static_cast<WPARAM>(index), 0);
        return;
    }
    if (!m_bCanDrag) {
        m_bDragging = FALSE;
        // Goes straight to the list box's window procedure, so a press beside the box selects
        // without passing through the base class's check handling.
        Default();
        return;
    }
    m_nDragCount = GetSelCount();
    m_dragIndices.assign(static_cast<size_t>(m_nDragCount), 0);
    GetSelItems(m_nDragCount, m_dragIndices.data());
    // Ascending order is what lets the drop delete from the end and keep the rows' relative order.
    std::sort(m_dragIndices.begin(), m_dragIndices.end());
    m_dragTexts.clear();
    m_dragData.clear();
    for (int index : m_dragIndices) {
        CString text;
        GetText(index, text);
        m_dragTexts.push_back(text);
        m_dragData.push_back(GetItemData(index));
    }
    SetCapture();
    if (HCURSOR cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(192)))
        ::SetCursor(cursor);
    m_bDragging = TRUE;
    ConfineCursor();
}

void CDragCheckListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        // Each move restarts the delay, so scrolling begins once the cursor has rested in an edge
        // zone.
        StopTimer();
        CRect client;
        GetClientRect(&client);
        // Twice the margin, because the cursor cannot enter the margin itself. In a list 200 high
        // it moves between 5 and 194, and the zones are 0 to 10 and 190 to 200.
        const int zone = 2 * m_nEdgeMargin;
        if ((point.y >= 0 && point.y <= zone) || (point.y >= client.bottom - zone && point.y <= client.bottom))
            m_nTimerId = SetTimer(kScrollTimer, m_nScrollDelay, nullptr);
    }
    CCheckListBox::OnMouseMove(nFlags, point);
}

void CDragCheckListBox::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != m_nTimerId || !m_nTimerId)
        return;
    // After the first, longer delay the ticks follow at the shorter interval.
    m_nTimerId = SetTimer(kScrollTimer, m_nScrollInterval, nullptr);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    const int zone = 2 * m_nEdgeMargin;
    const int height = std::max(GetItemHeight(0), 1);
    const int top = GetTopIndex();
    if (point.y >= 0 && point.y <= zone && top > 0) {
        SetTopIndex(top - 1);
        return;
    }
    // Scrolls down while rows remain below: with top 3, 10 visible and 14 rows, 13 < 14 moves on
    // to top 4, where it ends.
    if (point.y >= client.bottom - zone && point.y <= client.bottom && top + client.Height() / height < GetCount()) {
        SetTopIndex(top + 1);
        return;
    }
    StopTimer();
}

void CDragCheckListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A release in the box column moves no rows; over an item it also ends a running drag.
    if (point.x < kCheckColumn) {
        Default();
        BOOL outside = TRUE;
        ItemFromPoint(point, outside);
        if (!outside) {
            ::ClipCursor(nullptr);
            StopTimer();
            if (m_bDragging) {
                ReleaseCapture();
                m_bDragging = FALSE;
            }
        }
        return;
    }
    if (!m_bDragging) {
        CCheckListBox::OnLButtonUp(nFlags, point);
        return;
    }
    ::ClipCursor(nullptr);
    ReleaseCapture();
    m_bDragging = FALSE;
    StopTimer();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    int drop = std::min(RowAt(point.y), GetCount());
    // Read before the deletes, since a row's check state goes with it. The position within the
    // dragged block is kept, as the row indexes are about to change.
    int ticked = -1;
    for (int p = 0; p < m_nDragCount; ++p)
        if (GetCheck(m_dragIndices[static_cast<size_t>(p)]) == BST_CHECKED) {
            ticked = p;
            break;
        }
    // From the last row up, so the smaller indexes stay valid. Each row removed above the drop
    // place shifts that place up by one.
    for (int p = m_nDragCount - 1; p >= 0; --p) {
        const int index = m_dragIndices[static_cast<size_t>(p)];
        DeleteString(static_cast<UINT>(index));
        if (index < drop)
            --drop;
    }
    // Inserting backwards at one index keeps the order. Dragging B and D of A B C D E onto E takes
    // drop from 4 to 2, then gives A C D E and A C B D E.
    for (int p = m_nDragCount - 1; p >= 0; --p) {
        int at = InsertString(drop, m_dragTexts[static_cast<size_t>(p)]);
        if (at < 0) {
            at = AddString(m_dragTexts[static_cast<size_t>(p)]);
            drop = at;
        }
        SetItemData(at, m_dragData[static_cast<size_t>(p)]);
    }
    SetSel(-1, FALSE);
    SetCaretIndex(drop);
    SetSel(drop, TRUE);
    if (ticked >= 0)
        SetCheck(drop + ticked, BST_CHECKED);
    // Sent when the list is in its final order, so the parent can read it at once.
    if (GetParent())
        GetParent()->SendMessage(WM_CHECKLIST_REORDERED, 0, 0);
    m_dragIndices.clear();
    m_dragTexts.clear();
    m_dragData.clear();
    m_nDragCount = 0;
}
