// CDragCheckListBox: a check list box whose selected rows can be dragged to another place
// (scrolling when the cursor stays near the top or bottom edge). It tells its parent of a
// click on a row's check box and of a drop. Rows show up to three tab-separated columns.
#pragma once

#include "afxwin.h"

#include <vector>

// Sent to the parent: a press hit the check box of the row in wParam.
inline constexpr UINT WM_CHECKLIST_CHECKCLICK = WM_USER + 58;
// Sent to the parent: dragged rows were dropped.
inline constexpr UINT WM_CHECKLIST_REORDERED = WM_USER + 31;

class CDragCheckListBox : public CCheckListBox {
    DECLARE_DYNAMIC(CDragCheckListBox)
public:
    CDragCheckListBox();
    ~CDragCheckListBox() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL IsDragging() const { return m_bDragging; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // A focus draw without a row: drawn as row 0, or at the minimum row height when empty.
    void PreDrawItem_CheckForBadSelection(LPDRAWITEMSTRUCT lpDrawItemStruct);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // The row under the client y (it may be past the last row).
    int RowAt(int y) const;
    void StopTimer();
    // Confines the cursor to the client area less m_nEdgeMargin, in screen coordinates.
    void ConfineCursor();

    BOOL m_bDragging = FALSE;
    BOOL m_bCanDrag = FALSE;
    std::vector<int> m_dragIndices;
    std::vector<CString> m_dragTexts;
    std::vector<DWORD_PTR> m_dragData;
    int m_nDragCount = 0;
    UINT m_nScrollDelay = 500;
    UINT m_nScrollInterval = 200;
    int m_nEdgeMargin = 5;
    UINT_PTR m_nTimerId = 0;
};
