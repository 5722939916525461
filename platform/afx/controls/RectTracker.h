// CRectTracker: a rectangle drawn with an outline, hatching and resize handles, hit-tested
// by handle, and moved, resized or drawn as a rubber band with the mouse.
#pragma once

#include "core/Geometry.h"
#include "core/Types.h"

class CDC;
class CWnd;

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // Hit codes: the corner handles, the edge handles, inside the rectangle.
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle);
    CRectTracker(const CRectTracker&) = default;
    CRectTracker& operator=(const CRectTracker&) = default;

    UINT m_nStyle = 0;
    CRect m_rect;
    CSize m_sizeMin;     // the smallest width and height a resize leaves
    int m_nHandleSize;   // side of a resize handle in pixels

    // Draws the outline, the hatching and the handles the style asks for.
    void Draw(CDC* pDC) const;
    // The rectangle with everything drawn around it (outline, outside handles, hatching).
    void GetTrueRect(LPRECT lpTrueRect) const;
    // Shows the resize cursor of the handle under the cursor; FALSE when none is there.
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    // Moves or resizes the rectangle with the mouse from a press at point until the button is
    // released (Escape or the right button cancel); TRUE when the rectangle changed.
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    // Draws a new rectangle from point to where the button is released.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    int HitTest(CPoint point) const;
    // The handle as it lies on the normalised rectangle.
    int NormalizeHit(int nHandle) const;

    // Draws the rectangle while it is tracked; called again with m_bErase to take it away.
    virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    // Keeps a resized rectangle at least m_sizeMin large (and the right way round unless inverting is allowed).
    virtual void AdjustRect(int nHandle, LPRECT lpRect);
    virtual void OnChangedRect(const CRect& rectOld);
    // Bits 0 to 7 for the handles shown: corners always, edge handles when there is room.
    virtual UINT GetHandleMask() const;
    virtual ~CRectTracker();
    virtual int GetHandleSize(LPCRECT lpRect = nullptr) const;

protected:
    BOOL m_bAllowInvert = FALSE;
    CRect m_rectLast;
    CSize m_sizeLast;
    BOOL m_bErase = FALSE;       // DrawTrackerRect takes the last drawing away
    BOOL m_bFinalErase = FALSE;  // ... for the last time

    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    int HitTestHandles(CPoint point) const;
    BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);
    // The coordinates of m_rect a handle moves (null for none).
    void GetModifyPointers(int nHandle, LONG** ppx, LONG** ppy) ;
};
