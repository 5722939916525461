// CDragListBox: a list box whose entries the user drags to a new place with the left mouse
// button. Pressing on an entry and moving the mouse past the drag distance starts a drag
// (BeginDrag); each move is Dragging, the release Dropped, Escape or a lost capture
// CancelDrag. Points are in screen coordinates. The default handlers move the single dragged
// entry, with its item data, before the entry under the pointer.
#pragma once

#include "controls/ListBox.h"

// What Dragging returns: the cursor to show.
#define DL_CURSORSET 0
#define DL_STOPCURSOR 1
#define DL_COPYCURSOR 2
#define DL_MOVECURSOR 3

class CDragListBox : public CListBox {
    DECLARE_DYNAMIC(CDragListBox)
public:
    CDragListBox();
    ~CDragListBox() override;

    // The insertion place at a screen point: the entry the point is over (the dragged entries
    // go before it), the count when below the last entry, -1 outside the list. With
    // bAutoScroll, a point just above or below the list scrolls it by one entry.
    int ItemFromPt(CPoint pt, BOOL bAutoScroll = TRUE) const;

    // A drag starts on the entry at pt; FALSE refuses it. The base marks the insertion place.
    virtual BOOL BeginDrag(CPoint pt);
    // The drag ended without a drop; the base removes the mark.
    virtual void CancelDrag(CPoint pt);
    // The pointer moved while dragging: the cursor to show. The base moves the mark.
    virtual UINT Dragging(CPoint pt);
    // The button was released at pt: the base moves entry nSrcIndex before the entry at pt.
    virtual void Dropped(int nSrcIndex, CPoint pt);
    // Marks the place where a drop inserts (-1: no mark).
    virtual void DrawInsert(int nItem);

    // The entry being dragged, -1 when no drag runs; the entry the mark stands at.
    int GetDragIndex() const { return m_bDragging ? m_nDragIndex : -1; }
    int GetInsertIndex() const { return m_nLast; }

protected:
    // Draws (or, drawn again, removes) the mark of one place.
    void DrawSingle(int nIndex);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    DECLARE_MESSAGE_MAP()

private:
    void EndDrag();
    CRect MarkRect(int nIndex) const;

    int m_nLast = -1;
    int m_nDragIndex = -1;
    BOOL m_bArmed = FALSE;      // pressed on an entry; a drag starts once the mouse moves far enough
    BOOL m_bDragging = FALSE;
    CPoint m_ptPress;
};
