/*
 * Moves the selected entries of a list box by dragging. OnLButtonDown decides whether the press
 * starts a drag and copies the entries, OnMouseMove scrolls while the captured pointer is outside,
 * and OnLButtonUp deletes the entries and inserts the copies at the target. The parent is told of
 * a move, and of a release that leaves nothing selected.
 */
#include "DragListBox.h"

#include <algorithm>

namespace {
const UINT kDragListCursor = 192;
}  // namespace

BEGIN_MESSAGE_MAP(CDragListBox1, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

int CDragListBox1::ItemAt(CPoint point) const
{
    // At least 1, as it divides. Under capture y can be negative: -20 with rows 16 high and top
    // index 0 gives -1, which the drop raises to 0.
    const int height = std::max(1, GetItemHeight(0));
    return point.y / height + GetTopIndex();
}

void CDragListBox1::OnLButtonDown(UINT nFlags, CPoint point)
{
    const bool modifier = (nFlags & (MK_CONTROL | MK_SHIFT)) != 0;
    const int count = GetSelCount();
    const int item = ItemAt(point);
    // The range is checked before GetSel, since the point may lie below the last item. A press
    // that starts a drag skips the base, so the multiple selection stays as it is.
    m_bDragPossible = !modifier && count > 0 && item >= 0 && item < GetCount() && GetSel(item) > 0;
    if (!m_bDragPossible) {
        m_bDragging = 0;
        CListBox::OnLButtonDown(nFlags, point);
        return;
    }
    m_dragIndexes.assign(static_cast<std::size_t>(count), 0);
    GetSelItems(count, m_dragIndexes.data());
    std::sort(m_dragIndexes.begin(), m_dragIndexes.end());
    m_dragTexts.clear();
    m_dragData.clear();
    for (int index : m_dragIndexes) {
        CString text;
        GetText(index, text);
        m_dragTexts.push_back(text);
        m_dragData.push_back(GetItemData(index));
    }
    m_nDragCount = count;
    SetCapture();
    if (CWinApp* pApp = AfxGetApp())
        ::SetCursor(pApp->LoadCursor(kDragListCursor));
    m_bDragging = 1;
}

void CDragListBox1::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CRect client;
        GetClientRect(&client);
        const int height = std::max(1, GetItemHeight(0));
        const int visible = client.Height() / height;
        // No timer is involved: each move message received outside scrolls by one row, as long as
        // rows remain in that direction.
        if (point.y > client.bottom && GetTopIndex() + visible < GetCount())
            SetTopIndex(GetTopIndex() + 1);
        else if (point.y < client.top && GetTopIndex() > 0)
            SetTopIndex(GetTopIndex() - 1);
    }
    CListBox::OnMouseMove(nFlags, point);
}

void CDragListBox1::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CListBox::OnLButtonUp(nFlags, point);
    } else {
        ReleaseCapture();
        m_bDragging = 0;
        m_bDragPossible = 0;
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        int target = std::max(0, ItemAt(point));
        // Deleting from the highest index keeps the others valid; the target drops by one for each
        // entry removed above it.
        for (auto it = m_dragIndexes.rbegin(); it != m_dragIndexes.rend(); ++it) {
            DeleteString(static_cast<UINT>(*it));
            if (*it < target)
                --target;
        }
        for (int i = m_nDragCount - 1; i >= 0; --i) {
            const auto at = static_cast<std::size_t>(i);
            // A target at or past the end appends through -1. The index returned becomes the next
            // target, so the preceding entry lands in front: dragging A and B of A B C below the
            // list gives C B, then C A B.
            const int index = InsertString(target < GetCount() ? target : -1, m_dragTexts[at]);
            SetItemData(index, m_dragData[at]);
            target = index;
        }
        SelItemRange(FALSE, 0, GetCount() - 1);
        // The target is now the first moved entry, the one left selected.
        SetCaretIndex(target);
        SetSel(target, TRUE);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_DRAGLIST_REORDERED, 0, 0);
        m_dragIndexes.clear();
        m_dragTexts.clear();
        m_dragData.clear();
        m_nDragCount = 0;
    }
    if (GetSelCount() == 0) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_DRAGLIST_SELCANCEL, 0, 0);
    }
}
