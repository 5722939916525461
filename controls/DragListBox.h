// The list box whose selected entries are moved by dragging, their item data with them.
#pragma once

#include "afxwin.h"

#include <vector>

// Sent to the parent after the selected items were moved.
inline constexpr UINT WM_DRAGLIST_REORDERED = WM_USER + 31;
// Sent to the parent after a mouse release that leaves no item selected.
inline constexpr UINT WM_DRAGLIST_SELCANCEL = WM_USER + 500;

// A multiple-selection list box whose selected items are dragged to another position with the
// left button (no Ctrl or Shift), keeping their order; the list scrolls while the pointer is
// above or below it.
class CDragListBox1 : public CListBox {
public:
    CDragListBox1() = default;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // The item under the client point, counted from the top index.
    int ItemAt(CPoint point) const;

    int m_bDragging = 0;
    int m_bDragPossible = 0;
    std::vector<int> m_dragIndexes;        // the dragged items, ascending
    std::vector<CString> m_dragTexts;
    std::vector<DWORD_PTR> m_dragData;
    int m_nDragCount = 0;
};
