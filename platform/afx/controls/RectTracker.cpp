/*
 * Draws a rectangle with up to eight handles and lets the user move or resize it with the mouse.
 * Hit testing, drawing, cursor choice and dragging share one handle numbering: corners 0 to 3
 * clockwise from top left, then the top, right, bottom and left edges, then the middle. A drag
 * runs in a nested event loop fed by an application-wide event filter, which writes new edges
 * straight into m_rect. The rectangle may be turned over during a drag, so code that needs ordered
 * edges works on a normalized copy. Feedback is an inverted frame, erased by inverting the same
 * pixels again.
 */
#include "controls/RectTracker.h"

#include "gdi/Brush.h"
#include "gdi/DC.h"
#include "gdi/Pen.h"
#include "window/Wnd.h"
#include "win32/Input.h"
#include "win32/VirtualKeys.h"
#include "window/PaintDC.h"
#include "window/WindowRecord.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// The framework's handle size; the minimum size of a tracked rectangle is twice that.
constexpr int kHandleSize = 4;

// Point tests and fills need left below right and top below bottom, which m_rect does not promise.
// For example (50, 10, 20, 40) becomes (20, 10, 50, 40).
CRect normalized(const RECT& r)
{
    return CRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom));
}

// Where each handle sits: the edges it is measured from, whether it is centred along the other
// axis, and whether it lies before (0) or on (-1) that edge.
struct HandleInfo {
    bool fromRight;
    bool fromBottom;
    int centerX;
    int centerY;
    // A value of -1 shifts the handle back by its own size, so that it ends at the right or bottom
    // edge instead of starting there.
    int handleX;
    int handleY;
    int invertX;  // the handle of a rectangle turned over left to right
    int invertY;  // ... top to bottom
};

// The row number is the handle number and also its bit in GetHandleMask. The cursor table and the
// pointer tables in GetModifyPointers follow the same order, so the rows can't be rearranged
// alone.
const HandleInfo kHandles[8] = {
    {false, false, 0, 0, 0, 0, 1, 3},   // top left
    {true, false, 0, 0, -1, 0, 0, 2},   // top right
    {true, true, 0, 0, -1, -1, 3, 1},   // bottom right
    {false, true, 0, 0, 0, -1, 2, 0},   // bottom left
    {false, false, 1, 0, 0, 0, 4, 6},   // top
    {true, false, 0, 1, -1, 0, 7, 5},   // right
    {false, true, 1, 0, 0, -1, 6, 4},   // bottom
    {false, false, 0, 1, 0, 0, 5, 7},   // left
};

// Inverts the pixels of a frame of the given thickness inside rect (drawn twice, it is gone).
void invertFrame(CDC* pDC, const CRect& rect, CSize size)
{
    // An empty frame draws nothing. DrawTrackerRect relies on this for the first frame, which has
    // no predecessor, and for the last, which has no successor.
    if (size.cx <= 0 || size.cy <= 0 || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    int w = rect.Width();
    int h = rect.Height();
    int cx = std::min<int>(size.cx, w);
    int cy = std::min<int>(size.cy, h);
    pDC->PatBlt(rect.left, rect.top, w, cy, DSTINVERT);
    if (h > cy)
        pDC->PatBlt(rect.left, rect.bottom - cy, w, cy, DSTINVERT);
    // The sides run only between the top and bottom strips, because a corner pixel inverted by
    // both would end up unchanged. A 20 by 10 rectangle with a frame of 1 gets sides 8 pixels
    // high.
    if (h > 2 * cy) {
        pDC->PatBlt(rect.left, rect.top + cy, cx, h - 2 * cy, DSTINVERT);
        if (w > cx)
            pDC->PatBlt(rect.right - cx, rect.top + cy, cx, h - 2 * cy, DSTINVERT);
    }
}

// Mouse and key input of the application while a rectangle is tracked, in the window's client
// coordinates; everything else goes on as usual.
class TrackInput : public QObject {
public:
    enum Kind { Move, Release, Cancel };
    explicit TrackInput(HWND hWnd) : m_hWnd(hWnd) {}
    // Must be set before the filter is installed, since calling an empty std::function throws.
    std::function<void(Kind, CPoint)> onInput;

protected:
    // Returning true swallows the event, so its receiver doesn't see it; returning false lets it
    // go on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonPress: {
            // The tracking window has the mouse; events of other widgets (a hover the window
            // system makes up) are not the user's drag.
            if (watched != AfxGetClientWidget(m_hWnd))
                return false;
            auto* e = static_cast<QMouseEvent*>(event);
            QPoint local = e->position().toPoint();
            POINT pt{local.x(), local.y()};
            if (event->type() == QEvent::MouseMove)
                onInput(Move, CPoint(pt.x, pt.y));
            else if (event->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton)
                onInput(Release, CPoint(pt.x, pt.y));
            else if (event->type() == QEvent::MouseButtonPress && e->button() == Qt::RightButton)
                onInput(Cancel, CPoint(pt.x, pt.y));
            // Swallowed whichever button it was, so a middle click in the tracking window does not
            // reach it during a drag.
            return true;
        }
        // Keys are taken whatever object they are meant for, as the focus may be elsewhere. Just
        // Escape has an effect, and its point is a dummy that the cancel branch does not read.
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                onInput(Cancel, CPoint(0, 0));
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        default: return false;
        }
    }

private:
    HWND m_hWnd;
};

}  // namespace

CRectTracker::CRectTracker() : m_sizeMin(kHandleSize * 2, kHandleSize * 2), m_nHandleSize(kHandleSize) {}

CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : CRectTracker()
{
    if (lpSrcRect)
        m_rect = *lpSrcRect;
    m_nStyle = nStyle;
}

CRectTracker::~CRectTracker() = default;

// Without a rectangle the tracker's own is measured. Handles that are not outside take at most
// half of the shorter side: at a size of 4, a rectangle 6 pixels wide and 30 high gets handles of
// 3. The absolute values allow for a rectangle turned over.
int CRectTracker::GetHandleSize(LPCRECT lpRect) const
{
    const RECT& r = lpRect ? *lpRect : static_cast<const RECT&>(m_rect);
    int size = m_nHandleSize;
    if (!(m_nStyle & resizeOutside)) {
        // Inside handles shrink with a small rectangle.
        int sizeMax = std::min(std::abs(r.right - r.left), std::abs(r.bottom - r.top));
        if (size * 2 > sizeMax)
            size = sizeMax / 2;
    }
    return size;
}

// The four corners are always present. Top and bottom (bits 4 and 6) depend on the width, right
// and left (bits 5 and 7) on the height. With a handle size of 4 the side must be longer than 16
// pixels, which keeps the middle handle apart from the corners.
UINT CRectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;
    int size = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - size > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - size > 4)
        mask |= 0xA0;
    return mask;
}

// Translates between a handle's number in m_rect's own terms and the place where it appears on
// screen. Turned over both ways, handle 0 goes to 1 and then to 2, the bottom right. Values
// outside 0 to 7, such as hitMiddle and hitNothing, pass through unchanged.
int CRectTracker::NormalizeHit(int nHandle) const
{
    if (nHandle < 0 || nHandle >= 8)
        return nHandle;
    if (m_rect.Width() < 0)
        nHandle = kHandles[nHandle].invertX;
    if (m_rect.Height() < 0)
        nHandle = kHandles[nHandle].invertY;
    return nHandle;
}

void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const
{
    if (!lpTrueRect)
        return;
    CRect rect = normalized(m_rect);
    int inflate = 0;
    if (m_nStyle & (resizeOutside | hatchedBorder))
        inflate += GetHandleSize() - 1;
    if (m_nStyle & (solidLine | dottedLine))
        ++inflate;
    rect.InflateRect(inflate, inflate);
    *lpTrueRect = rect;
}

// Needs a handle number from 0 to 7, because it indexes the table directly.
void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const
{
    CRect r = normalized(m_rect);
    if (m_nStyle & (solidLine | dottedLine))
        r.InflateRect(1, 1);
    // The handles follow the rectangle's corners when it is turned over.
    nHandle = NormalizeHit(nHandle);
    int size = GetHandleSize();
    // Growing by one less than the handle size leaves outside handles overlapping the frame by one
    // pixel.
    if (m_nStyle & resizeOutside)
        r.InflateRect(size - 1, size - 1);
    const HandleInfo& h = kHandles[nHandle];
    // In a rectangle 40 wide and 20 high with handles of 4, the right handle starts at x = 40 - 4
    // = 36 and y = (20 - 4) / 2 = 8.
    int x = (h.fromRight ? r.right : r.left) + size * h.handleX + h.centerX * (r.Width() - size) / 2;
    int y = (h.fromBottom ? r.bottom : r.top) + size * h.handleY + h.centerY * (r.Height() - size) / 2;
    pHandleRect->SetRect(x, y, x + size, y + size);
}

// The lowest number wins where handles overlap, so corners come before edges. The result is in
// m_rect's own terms, as GetModifyPointers expects, and is not yet translated for the screen.
int CRectTracker::HitTestHandles(CPoint point) const
{
    UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        CRect handle;
        GetHandleRect(i, &handle);
        if (handle.PtInRect(point))
            return i;
    }
    // Between the handles of a tracker without hatching the border is not part of it.
    if (!(m_nStyle & hatchedBorder)) {
        CRect rect = normalized(m_rect);
        if (m_nStyle & (dottedLine | solidLine))
            rect.InflateRect(1, 1);
        if (!rect.PtInRect(point))
            return hitNothing;
    }
    return hitMiddle;
}

int CRectTracker::HitTest(CPoint point) const
{
    CRect rectTrue;
    GetTrueRect(&rectTrue);
    // The outer bounds are checked first, since HitTestHandles does not test the outer edge of a
    // hatched border itself.
    if (!rectTrue.PtInRect(point))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside))
        return HitTestHandles(point);
    return hitMiddle;
}

void CRectTracker::Draw(CDC* pDC) const
{
    if (!pDC)
        return;
    int saved = pDC->SaveDC();
    // The rectangle is in device pixels, so the caller's mapping and origins are set aside until
    // RestoreDC brings them back.
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    CRect rect = normalized(m_rect);
    if (m_nStyle & (dottedLine | solidLine)) {
        CPen pen;
        pen.CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = pDC->SelectObject(&pen);
        // Rectangle also fills its inside; the null brush keeps what is already drawn there.
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetROP2(R2_COPYPEN);
        pDC->SetBkMode(OPAQUE);
        pDC->SetBkColor(RGB(255, 255, 255));
        CRect outline = rect;
        outline.InflateRect(1, 1);
        pDC->Rectangle(outline);
        // The pen must leave the DC before its destructor runs at the end of this block, because a
        // selected GDI object can't be deleted properly.
        pDC->SelectObject(oldPen);
    }
    if (m_nStyle & (hatchInside | hatchedBorder)) {
        CBrush hatch;
        hatch.CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
        pDC->SetBkMode(TRANSPARENT);
        // When both hatch styles are set, the inside is hatched and the border is not.
        if (m_nStyle & hatchInside) {
            pDC->FillRect(rect, &hatch);
        } else {
            CRect outer;
            GetTrueRect(&outer);
            int size = GetHandleSize() - 1;
            // The top and bottom strips take the full outer width and the side strips just the
            // height of the rectangle, so the corners are not hatched twice.
            pDC->FillRect(CRect(outer.left, outer.top, outer.right, rect.top), &hatch);
            pDC->FillRect(CRect(outer.left, rect.bottom, outer.right, outer.bottom), &hatch);
            pDC->FillRect(CRect(outer.left, rect.top, outer.left + size, rect.bottom), &hatch);
            pDC->FillRect(CRect(outer.right - size, rect.top, outer.right, rect.bottom), &hatch);
        }
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        // Uses the same mask and rectangles as HitTestHandles, so a handle that is drawn is also
        // the one that can be grabbed.
        UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            CRect handle;
            GetHandleRect(i, &handle);
            pDC->FillSolidRect(handle, RGB(0, 0, 0));
        }
    }
    pDC->RestoreDC(saved);
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const
{
    if (nHitTest != HTCLIENT || !pWnd)
        return FALSE;
    POINT pt{};
    ::GetCursorPos(&pt);
    pWnd->ScreenToClient(&pt);
    int hit = HitTestHandles(CPoint(pt.x, pt.y));
    if (hit < 0)
        return FALSE;
    // Indexed by place on screen, hence NormalizeHit: when the rectangle is turned over left to
    // right, handle 0 appears at the top right and needs the other diagonal. The ninth entry is
    // for the middle.
    static const LPCTSTR kCursors[9] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                        IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL};
    ::SetCursor(::LoadCursor(nullptr, kCursors[NormalizeHit(hit)]));
    return TRUE;
}

// Yields the edges of m_rect that a handle moves; null means that axis stays put. The top handle
// gives no x pointer, and the middle gives left and top, after which TrackHandle has to restore
// the size. A number out of range gives two nulls.
void CRectTracker::GetModifyPointers(int nHandle, LONG** ppx, LONG** ppy)
{
    LONG* xs[9] = {&m_rect.left, &m_rect.right, &m_rect.right, &m_rect.left, nullptr, &m_rect.right, nullptr, &m_rect.left, &m_rect.left};
    LONG* ys[9] = {&m_rect.top, &m_rect.top, &m_rect.bottom, &m_rect.bottom, &m_rect.top, nullptr, &m_rect.bottom, nullptr, &m_rect.top};
    *ppx = nHandle >= 0 && nHandle <= hitMiddle ? xs[nHandle] : nullptr;
    *ppy = nHandle >= 0 && nHandle <= hitMiddle ? ys[nHandle] : nullptr;
}

// Works on m_rect itself, not on the rectangle passed in. Moving the whole rectangle keeps its
// size, so there is nothing to enforce.
void CRectTracker::AdjustRect(int nHandle, LPRECT)
{
    if (nHandle == hitMiddle)
        return;
    LONG* px = nullptr;
    LONG* py = nullptr;
    GetModifyPointers(nHandle, &px, &py);
    // The moving edge stays far enough from the fixed one, on its own side unless turning over is allowed.
    auto enforce = [&](LONG* moving, LONG low, LONG high, LONG minimum) {
        bool movingIsLow = moving == &m_rect.left || moving == &m_rect.top;
        LONG fixed = movingIsLow ? high : low;
        // Negative once the moving edge has crossed the fixed one. With a minimum of 8 and the
        // right edge at 100, a left edge dragged to 97 is set to 92. Dragged to 103 it also goes
        // back to 92, or on to 108 if turning over is allowed.
        LONG extent = movingIsLow ? fixed - *moving : *moving - fixed;
        LONG absExtent = m_bAllowInvert ? std::abs(extent) : extent;
        if (absExtent >= minimum)
            return;
        int sign = (m_bAllowInvert && extent < 0) ? -1 : 1;
        *moving = movingIsLow ? fixed - sign * minimum : fixed + sign * minimum;
    };
    if (px)
        enforce(px, m_rect.left, m_rect.right, m_sizeMin.cx);
    if (py)
        enforce(py, m_rect.top, m_rect.bottom, m_sizeMin.cy);
}

// TrackHandle calls this after m_rect has changed, passing the rectangle before, and also on
// release even if nothing moved. It is not called on a cancel. During a move the previous frame is
// still on screen at this point.
void CRectTracker::OnChangedRect(const CRect&) {}

void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    if (!pDC || !lpRect)
        return;
    CRect rect = normalized(*lpRect);
    // The DC then belongs to the clipping window, so the rectangle goes from one window's client
    // coordinates to the other's by way of the screen.
    if (pWndClipTo && pWnd) {
        pWnd->ClientToScreen(&rect);
        pWndClipTo->ScreenToClient(&rect);
    }
    CSize size(0, 0);
    // On the final erase the size stays zero, so only the last frame is inverted and no new one
    // appears.
    if (!m_bFinalErase) {
        if (m_nStyle & hatchedBorder) {
            size.cx = size.cy = std::max(1, GetHandleSize(rect) - 1);
            rect.InflateRect(size.cx, size.cy);
        } else {
            size = CSize(1, 1);
        }
    }
    // The drawing inverts what is under it: the last frame goes, the new one comes.
    if (m_bFinalErase || !m_bErase) {
        invertFrame(pDC, m_rectLast, m_sizeLast);
        invertFrame(pDC, rect, size);
    }
    // Kept after conversion and inflation, so that the next call inverts exactly the same pixels.
    m_rectLast = rect;
    m_sizeLast = size;
}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo)
{
    int hit = HitTest(point);
    if (hit < 0)
        return FALSE;
    m_bAllowInvert = bAllowInvert;
    return TrackHandle(hit, pWnd, point, pWndClipTo);
}

// Starts from an empty rectangle at the point and drags its bottom right corner. Up and left drags
// stop at the minimum size unless turning over is allowed.
BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert)
{
    m_bAllowInvert = bAllowInvert;
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, pWnd, point, nullptr);
}

BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo)
{
    if (!pWnd || !::IsWindow(pWnd->m_hWnd))
        return FALSE;
    HWND hWnd = pWnd->m_hWnd;
    HWND captured = ::GetCapture();
    // Another window that holds the mouse keeps it, and no tracking starts.
    if (captured && captured != hWnd)
        return FALSE;
    // Signed on purpose: a rectangle that is turned over stays so while it is moved.
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    pWnd->SetCapture();
    // Pending painting has to finish first; done later, it would cover the inverted frame, and the
    // next inversion would leave traces.
    pWnd->UpdateWindow();
    if (pWndClipTo)
        pWndClipTo->UpdateWindow();
    const CRect rectSave = m_rect;
    LONG* px = nullptr;
    LONG* py = nullptr;
    GetModifyPointers(nHandle, &px, &py);
    // The distance from the grabbed point to the edge keeps the edge from jumping to the mouse.
    // Grabbing a right edge at 100 from x = 98 gives -2, so a move to 118 puts it at 120.
    const int xDiff = point.x - (px ? *px : 0);
    const int yDiff = point.y - (py ? *py : 0);

    CClientDC dc(pWndClipTo ? pWndClipTo : pWnd);
    bool moved = false;
    bool done = false;
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);

    QEventLoop loop;
    TrackInput input(hWnd);
    input.onInput = [&](TrackInput::Kind kind, CPoint at) {
        // Further input can still arrive between quit and the end of the loop, and must not alter
        // the result.
        if (done)
            return;
        if (kind == TrackInput::Cancel) {
            if (moved) {
                // Both flags make DrawTrackerRect remove the last frame without drawing another.
                // This happens before the saved rectangle is put back.
                m_bErase = m_bFinalErase = TRUE;
                DrawTrackerRect(&m_rect, pWndClipTo, &dc, pWnd);
            }
            m_rect = rectSave;
            done = true;
            loop.quit();
            return;
        }
        CRect rectOld = m_rect;
        if (px)
            *px = at.x - xDiff;
        if (py)
            *py = at.y - yDiff;
        // Only left and top were moved above; the other two edges follow from the size at the
        // start.
        if (nHandle == hitMiddle) {
            m_rect.right = m_rect.left + width;
            m_rect.bottom = m_rect.top + height;
        }
        AdjustRect(nHandle, &m_rect);
        m_bFinalErase = kind == TrackInput::Release;
        // A release goes on even without a change, so that the last frame is removed.
        if (!rectOld.EqualRect(&m_rect) || m_bFinalErase) {
            if (moved) {
                m_bErase = TRUE;
                DrawTrackerRect(&rectOld, pWndClipTo, &dc, pWnd);
            }
            OnChangedRect(rectOld);
            if (kind != TrackInput::Release)
                moved = true;
        }
        if (m_bFinalErase) {
            done = true;
            loop.quit();
            return;
        }
        if (!rectOld.EqualRect(&m_rect)) {
            m_bErase = FALSE;
            DrawTrackerRect(&m_rect, pWndClipTo, &dc, pWnd);
        }
    };
    QCoreApplication::instance()->installEventFilter(&input);
    // Tracking ends with the button, a cancel, or when the window loses the capture or goes.
    QTimer watch;
    // Losing the capture or the window sends nothing through the filter, so it is polled every 50
    // ms; otherwise the nested loop could run on without end.
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!::IsWindow(hWnd) || ::GetCapture() != hWnd) {
            done = true;
            loop.quit();
        }
    });
    watch.start(50);
    if (!done)
        loop.exec();
    QCoreApplication::instance()->removeEventFilter(&input);
    // The window may have been destroyed, or the capture passed on, while the loop ran.
    if (::IsWindow(hWnd) && ::GetCapture() == hWnd)
        ::ReleaseCapture();
    // A release does not count as a move. A plain click with TrackRubberBand is stretched to the
    // minimum size by AdjustRect, then reset here to the empty rectangle, and the result is FALSE.
    if (!moved)
        m_rect = rectSave;
    m_bFinalErase = FALSE;
    m_bErase = FALSE;
    return !rectSave.EqualRect(&m_rect);
}
