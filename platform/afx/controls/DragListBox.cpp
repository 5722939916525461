/*
 * Runs a drag through three states: idle, armed by a press on an entry, and dragging once the
 * pointer has moved far enough. The press captures the mouse, so moves and the release arrive even
 * outside the list; EndDrag gives it back. ItemFromPt supplies the place for both the mark and the
 * drop, and m_nLast remembers where the mark stands so that DrawInsert can erase it.
 */
#include "controls/DragListBox.h"

#include "gdi/Brush.h"
#include "gdi/DC.h"
#include "win32/Input.h"
#include "win32/VirtualKeys.h"
#include "window/PaintDC.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

BEGIN_MESSAGE_MAP(CDragListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

constexpr int kMarkWidth = 6;   // the insertion arrow, drawn in the parent left of the list

}  // namespace

CDragListBox::CDragListBox() = default;

CDragListBox::~CDragListBox() = default;

int CDragListBox::ItemFromPt(CPoint pt, BOOL bAutoScroll) const
{
    CRect client;
    GetClientRect(&client);
    CPoint local = pt;
    ScreenToClient(&local);
    const int count = GetCount();
    if (local.x < client.left || local.x >= client.right)
        return -1;
    // The answer is -1 even when the list has just scrolled, so each call scrolls by at most one
    // entry and offers no place to drop.
    if (local.y < client.top || local.y >= client.bottom) {
        // Just outside, the list scrolls towards the pointer.
        if (bAutoScroll) {
            int top = GetTopIndex();
            if (local.y < client.top && top > 0)
                const_cast<CDragListBox*>(this)->SetTopIndex(top - 1);
            else if (local.y >= client.bottom && top + 1 < count)
                const_cast<CDragListBox*>(this)->SetTopIndex(top + 1);
        }
        return -1;
    }
    BOOL outside = TRUE;
    int index = static_cast<int>(ItemFromPoint(local, outside));
    if (!outside)
        return index;
    // Below the last entry: the place after it.
    CRect last;
    if (count == 0 || (GetItemRect(count - 1, &last) != LB_ERR && local.y >= last.bottom))
        return count;
    return index;
}

BOOL CDragListBox::BeginDrag(CPoint pt)
{
    // Forgets an earlier mark; otherwise DrawInsert could find the place unchanged and draw
    // nothing.
    m_nLast = -1;
    DrawInsert(ItemFromPt(pt));
    return TRUE;
}

void CDragListBox::CancelDrag(CPoint) { DrawInsert(-1); }

UINT CDragListBox::Dragging(CPoint pt)
{
    int index = ItemFromPt(pt);
    DrawInsert(index);
    return index == -1 ? DL_STOPCURSOR : DL_MOVECURSOR;
}

void CDragListBox::Dropped(int nSrcIndex, CPoint pt)
{
    // The mark goes first, while the entries still stand where MarkRect measured them when it was
    // drawn.
    DrawInsert(-1);
    int nDestIndex = ItemFromPt(pt);
    if (nSrcIndex == -1 || nDestIndex == -1)
        return;
    // Dropped where it is (on itself or on the place just after it): nothing moves.
    if (nDestIndex == nSrcIndex || nDestIndex == nSrcIndex + 1)
        return;
    CString text;
    GetText(nSrcIndex, text);
    DWORD_PTR data = GetItemData(nSrcIndex);
    DeleteString(static_cast<UINT>(nSrcIndex));
    // Deleting the source moves later entries up by one. With A B C D, dragging A (0) before D (3)
    // inserts at 2 and gives B C A D.
    if (nSrcIndex < nDestIndex)
        --nDestIndex;
    nDestIndex = InsertString(nDestIndex, text);
    SetItemData(nDestIndex, data);
    // A multiple-selection list has no single current entry, so the old selection is cleared with
    // -1 and the moved entry gets both selection and caret.
    if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        SetSel(-1, FALSE);
        SetSel(nDestIndex, TRUE);
        SetCaretIndex(nDestIndex);
    } else {
        SetCurSel(nDestIndex);
    }
}

// The result is in the parent's client coordinates, and empty without a parent or for a negative
// index. An index at or past the count uses the bottom edge of the last entry.
CRect CDragListBox::MarkRect(int nIndex) const
{
    CWnd* pParent = GetParent();
    if (!pParent || nIndex < 0)
        return CRect();
    const int count = GetCount();
    CRect item;
    int y = 0;
    if (count == 0) {
        y = 0;
    } else if (nIndex >= count) {
        GetItemRect(count - 1, &item);
        y = item.bottom;
    } else {
        GetItemRect(nIndex, &item);
        y = item.top;
    }
    CPoint at(0, y);
    ClientToScreen(&at);
    pParent->ScreenToClient(&at);
    CRect window;
    GetWindowRect(&window);
    pParent->ScreenToClient(&window);
    // With a width of 6 the mark spans from 7 to 1 pixels left of the list, and from 3 above the
    // insertion line to 4 below it (right and bottom edges exclusive).
    return CRect(window.left - kMarkWidth - 1, at.y - kMarkWidth / 2, window.left - 1, at.y + kMarkWidth / 2 + 1);
}

void CDragListBox::DrawSingle(int nIndex)
{
    CWnd* pParent = GetParent();
    CRect r = MarkRect(nIndex);
    if (!pParent || r.IsRectEmpty())
        return;
    CClientDC dc(pParent);
    POINT arrow[3] = {{r.left, r.top}, {r.right - 1, (r.top + r.bottom) / 2}, {r.left, r.bottom - 1}};
    CBrush brush(::GetSysColor(COLOR_WINDOWTEXT));
    CBrush* pOld = dc.SelectObject(&brush);
    dc.Polygon(arrow, 3);
    // The old brush must be back in the device context before the local brush is destroyed.
    dc.SelectObject(pOld);
}

void CDragListBox::DrawInsert(int nItem)
{
    if (nItem == m_nLast)
        return;
    // The parent repaints the old place at once. Left pending, that repaint could come after the
    // new arrow is drawn and wipe it, since the arrow is not part of the parent's own painting.
    if (m_nLast != -1)
        if (CWnd* pParent = GetParent()) {
            CRect old = MarkRect(m_nLast);
            pParent->InvalidateRect(&old, TRUE);
            pParent->UpdateWindow();
        }
    m_nLast = nItem;
    if (nItem != -1)
        DrawSingle(nItem);
}

void CDragListBox::OnLButtonDown(UINT, CPoint point)
{
    // The list box handles the press first, so its selection is up to date before a drag is armed.
    Default();
    BOOL outside = TRUE;
    int index = static_cast<int>(ItemFromPoint(point, outside));
    if (outside || GetCount() == 0)
        return;
    m_nDragIndex = index;
    m_ptPress = point;
    m_bArmed = TRUE;
    SetCapture();
}

void CDragListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bArmed && !m_bDragging) {
        const bool far = std::abs(point.x - m_ptPress.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                         std::abs(point.y - m_ptPress.y) > ::GetSystemMetrics(SM_CYDRAG);
        if (!far || !(nFlags & MK_LBUTTON)) {
            Default();
            return;
        }
        // The drag begins at the point of the press, not where the pointer is now, so that
        // BeginDrag sees the entry that was pressed.
        CPoint screen = m_ptPress;
        ClientToScreen(&screen);
        m_bDragging = BeginDrag(screen);
        if (!m_bDragging) {
            m_bArmed = FALSE;
            if (GetCapture() == this)
                ::ReleaseCapture();
            Default();
            return;
        }
    }
    if (!m_bDragging) {
        Default();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    UINT cursor = Dragging(screen);
    // Copy and move both show the arrow; DL_CURSORSET leaves the cursor that an override has set.
    if (cursor == DL_STOPCURSOR)
        ::SetCursor(::LoadCursor(nullptr, IDC_NO));
    else if (cursor != DL_CURSORSET)
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CDragListBox::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bDragging) {
        EndDrag();
        Default();
        return;
    }
    // The capture is released before the drop is carried out, so a Dropped override runs with the
    // drag already over.
    int source = m_nDragIndex;
    EndDrag();
    CPoint screen = point;
    ClientToScreen(&screen);
    Dropped(source, screen);
}

void CDragListBox::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE && m_bDragging) {
        CPoint pt;
        ::GetCursorPos(&pt);
        EndDrag();
        CancelDrag(pt);
        return;
    }
    Default();
}

void CDragListBox::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse: the drag ends without a drop.
    if (m_bDragging && pWnd != this) {
        CPoint pt;
        ::GetCursorPos(&pt);
        // Cleared before CancelDrag, so GetDragIndex already answers -1 in an override.
        m_bDragging = FALSE;
        m_bArmed = FALSE;
        CancelDrag(pt);
    }
    Default();
}

void CDragListBox::EndDrag()
{
    const bool hadCapture = m_bArmed || m_bDragging;
    // The flags go down before the capture is released: the release itself causes
    // OnCaptureChanged, which would otherwise take it for a cancelled drag.
    m_bArmed = FALSE;
    m_bDragging = FALSE;
    if (hadCapture && GetCapture() == this)
        ::ReleaseCapture();
}
