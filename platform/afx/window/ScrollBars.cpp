// The standard scroll bars of a window: Qt scroll bars over the right and bottom edges of the
// client widget, which the client area leaves out. A bar does not move by itself: its actions
// become WM_HSCROLL / WM_VSCROLL, and the window moves it with SetScrollPos or SetScrollInfo.

#include "win32/ScrollInfo.h"

#include "window/WindowInternal.h"
#include "win32/Input.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Indexed by bar number: SB_HORZ is 0 and SB_VERT is 1, the same index that picks the entry in the
// record's scrollBars.
const DWORD kStyleOf[2] = {WS_HSCROLL, WS_VSCROLL};

// Only windows drawn by the framework have standard bars; controls scroll in their own widget.
bool hasStandardBars(HWND__* rec)
{
    if (!rec || !rec->client)
        return false;
    // A class whose entry has makeWidget set, or a class name that is not found, gets no standard
    // bars.
    const AfxWindowClass* cls = AfxFindWindowClass(rec->className.c_str());
    return cls && !cls->makeWidget;
}

// Last position the bar can take, so that the last page ends at max: 0..99 with a page of 10 gives
// 99 - 9 = 90. A page of 0 counts like 1 and gives 99. The outer max keeps the result from falling
// below min when the page is larger than the range, which std::clamp in SetScrollInfo relies on.
int maxPos(const AfxScrollBar& sb) { return std::max(sb.min, sb.max - std::max(sb.page - 1, 0)); }

// The range includes both ends, so 0..99 is 100 units: a page of 99 can still scroll, a page of
// 100 cannot. The range 0..0 with no page is not scrollable either.
bool scrollable(const AfxScrollBar& sb) { return sb.max - sb.min + 1 > std::max(sb.page, 1); }

void sendScroll(HWND hWnd, int nBar, int code, int pos)
{
    // The message carries just the low 16 bits of the position: 70000 arrives as 4464. The full
    // value of a drag stays in trackPos, where GetScrollInfo reads it with SIF_TRACKPOS.
    UINT message = nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    ::SendMessage(hWnd, message, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

// Shows the values on the Qt bar without its signals (its own moves are the user's).
void syncBar(HWND__* rec, int nBar)
{
    AfxScrollBar& sb = rec->scrollBars[nBar];
    auto* bar = qobject_cast<QScrollBar*>(sb.bar.data());
    if (!bar)
        return;
    QSignalBlocker block(bar);
    // The range goes first because Qt clamps a value to the range in force when it is set.
    bar->setRange(sb.min, maxPos(sb));
    bar->setPageStep(std::max(sb.page, 1));
    bar->setValue(sb.pos);
    // A bar kept visible with nothing to scroll is greyed. Disabling one arrow alone leaves the
    // bar enabled, since the Qt bar is switched as a whole.
    bar->setEnabled(scrollable(sb) && sb.arrows != ESB_DISABLE_BOTH);
}

void onAction(HWND hWnd, int nBar, int action)
{
    // The handlers work from the handle and look the record up again after each message, because
    // the window's scroll handler may destroy the window, and the bar with it.
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return;
    auto* bar = qobject_cast<QScrollBar*>(rec->scrollBars[nBar].bar.data());
    if (!bar)
        return;
    const int code = AfxScrollCodeOfSliderAction(action);
    if (code < 0)
        return;
    // The full position is stored before the message goes out, so that the handler can already
    // read it; onRelease sends the same value once more.
    if (code == SB_THUMBTRACK) {
        // The thumb follows the pointer; the window decides where the contents go.
        rec->scrollBars[nBar].trackPos = bar->sliderPosition();
        sendScroll(hWnd, nBar, SB_THUMBTRACK, rec->scrollBars[nBar].trackPos);
        return;
    }
    // Steps and pages carry no position; the window works out its target from the code.
    sendScroll(hWnd, nBar, code, 0);
    if (HWND__* again = AfxWindowRecord(hWnd)) {
        sendScroll(hWnd, nBar, SB_ENDSCROLL, 0);
        // If the window stays at 50 on a line down, the slider is put back to 50 here, and Qt then
        // applies 50 instead of its own step.
        if ((again = AfxWindowRecord(hWnd)) && again->scrollBars[nBar].bar == bar) {
            // Qt applies the slider position after this signal: keep the window's position.
            QSignalBlocker block(bar);
            bar->setSliderPosition(again->scrollBars[nBar].pos);
        }
    }
}

void onRelease(HWND hWnd, int nBar)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return;
    // The release signal brings no position, so the last one tracked is sent.
    sendScroll(hWnd, nBar, SB_THUMBPOSITION, rec->scrollBars[nBar].trackPos);
    if (AfxWindowRecord(hWnd))
        sendScroll(hWnd, nBar, SB_ENDSCROLL, 0);
    // If the window did not take the position over, this returns the thumb to the stored one.
    if ((rec = AfxWindowRecord(hWnd)))
        syncBar(rec, nBar);
}

// Makes the bar the first time it has to be shown and reuses it afterwards, also after it was
// hidden. The client widget is its Qt parent and deletes it. Values set before the bar existed
// reach it through the syncBar call.
QScrollBar* makeBar(HWND__* rec, int nBar)
{
    AfxScrollBar& sb = rec->scrollBars[nBar];
    if (auto* bar = qobject_cast<QScrollBar*>(sb.bar.data()))
        return bar;
    auto* bar = new QScrollBar(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, rec->client);
    // A click on the bar must not take the keyboard focus from the window's contents.
    bar->setFocusPolicy(Qt::NoFocus);
    HWND hWnd = rec;
    // The bar is also the context object, so the connection ends with it; the handle is captured
    // by value and checked at each signal.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [hWnd, nBar](int action) { onAction(hWnd, nBar, action); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [hWnd, nBar] { onRelease(hWnd, nBar); });
    sb.bar = bar;
    syncBar(rec, nBar);
    return bar;
}

// Whether a widget other than the window's two bars stands above the bar. Raising a bar moves
// it to the top of its siblings and repaints what it covers, so a bar already above the rest
// stays where it is: with both bars shown, raising each in turn on every client-size question
// (a paint asks it) would repaint the window for ever.
bool coveredBySibling(QWidget* bar, HWND__* rec)
{
    // Qt keeps child widgets in stacking order, the topmost last, so the widgets after the bar in
    // this list lie above it.
    const QObjectList& siblings = bar->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(bar) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings[i]);
        if (sibling && sibling != rec->scrollBars[SB_HORZ].bar.data() && sibling != rec->scrollBars[SB_VERT].bar.data())
            return true;
    }
    return false;
}

// Shows or hides the bar; the client area changes size, which the window hears as WM_SIZE.
void showBar(HWND hWnd, int nBar, bool show)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!hasStandardBars(rec))
        return;
    bool shown = rec->style & kStyleOf[nBar];
    // With the style bit already right there is no size report, so repeated calls do not send the
    // window needless WM_SIZE messages.
    if (show == shown)
        return;
    if (show)
        rec->style |= kStyleOf[nBar];
    else
        rec->style &= ~kStyleOf[nBar];
    AfxReportSize(hWnd);
}

}  // namespace

// Besides giving the size, this creates, places, shows and hides the bars to match the style bits.
// With 16-pixel bars in a 200 x 100 widget the client area is 184 x 84; the horizontal bar lies at
// y 84, the vertical one at x 184, and the 16 x 16 corner stays free.
QSize AfxClientSize(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client)
        return QSize();
    QSize whole = rec->client->size();
    if (!hasStandardBars(rec))
        return whole;
    bool horz = rec->style & WS_HSCROLL;
    bool vert = rec->style & WS_VSCROLL;
    int cx = vert ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    int cy = horz ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    QSize client(std::max(whole.width() - cx, 0), std::max(whole.height() - cy, 0));
    for (int nBar : {SB_HORZ, SB_VERT}) {
        bool shown = nBar == SB_HORZ ? horz : vert;
        // A bar that is not shown is not created for that; one left from earlier is hidden.
        QWidget* bar = shown ? makeBar(rec, nBar) : rec->scrollBars[nBar].bar.data();
        if (!bar)
            continue;
        if (!shown) {
            bar->hide();
            continue;
        }
        if (nBar == SB_HORZ)
            bar->setGeometry(0, client.height(), client.width(), cy);
        else
            bar->setGeometry(client.width(), 0, cx, client.height());
        if (coveredBySibling(bar, rec))
            bar->raise();
        bar->show();
    }
    return client;
}

int WINAPI SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL)
{
    if (!lpsi)
        return 0;
    // For a control the handle is the scroll bar itself, which answers by message.
    if (nBar == SB_CTL)
        return static_cast<int>(::SendMessage(hWnd, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(lpsi)));
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    // The order matters: the page is limited by the new range, and the position by both.
    AfxScrollBar& sb = rec->scrollBars[nBar];
    if (lpsi->fMask & SIF_RANGE) {
        sb.min = lpsi->nMin;
        // A maximum below the minimum is raised to it, which leaves a range of one unit.
        sb.max = std::max(lpsi->nMin, lpsi->nMax);
    }
    // A page of 500 on the range 0..99 is stored as 100, which is then not scrollable.
    if (lpsi->fMask & SIF_PAGE)
        sb.page = static_cast<int>(std::min<UINT>(lpsi->nPage, static_cast<UINT>(sb.max - sb.min + 1)));
    if (lpsi->fMask & SIF_POS)
        sb.pos = lpsi->nPos;
    // This also runs without SIF_POS, because a new range or page can leave the old position
    // outside: at 90 in 0..99, a page grown from 10 to 30 pulls it back to 70.
    sb.pos = std::clamp(sb.pos, sb.min, maxPos(sb));
    // Copied now, since showBar below may let the window run its own code and even destroy the
    // record.
    int pos = sb.pos;
    // A change of position alone does not show or hide the bar. SIF_DISABLENOSCROLL keeps a bar
    // with nothing to scroll in view, where syncBar disables it.
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
        bool show = scrollable(sb) || (lpsi->fMask & SIF_DISABLENOSCROLL);
        showBar(hWnd, nBar, show);
    }
    if ((rec = AfxWindowRecord(hWnd)))
        syncBar(rec, nBar);
    return pos;
}

BOOL WINAPI GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
    if (!lpsi)
        return FALSE;
    if (nBar == SB_CTL)
        return static_cast<BOOL>(::SendMessage(hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    // The values are kept in the record, so they can be read while the bar is hidden. Fields
    // outside the mask are left as the caller had them.
    const AfxScrollBar& sb = rec->scrollBars[nBar];
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = sb.min;
        lpsi->nMax = sb.max;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = static_cast<UINT>(sb.page);
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = sb.pos;
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = sb.trackPos;
    return TRUE;
}

int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    // The old position is read before the change; 0 is returned too when it could not be read.
    int old = GetScrollPos(hWnd, nBar);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return old;
}

int WINAPI GetScrollPos(HWND hWnd, int nBar)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    if (nBar == SB_CTL)
        return SetScrollInfo(hWnd, nBar, &si, bRedraw) >= 0;
    if (!AfxWindowRecord(hWnd))
        return FALSE;
    // The page is kept, the position is brought into the new range, and the bar may appear or
    // disappear.
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    // On failure the caller's variables stay unchanged.
    if (!GetScrollInfo(hWnd, nBar, &si))
        return FALSE;
    if (lpMinPos)
        *lpMinPos = si.nMin;
    if (lpMaxPos)
        *lpMaxPos = si.nMax;
    return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    if (wBar == SB_CTL) {
        ::ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE);
        return ::IsWindow(hWnd);
    }
    if (!hasStandardBars(AfxWindowRecord(hWnd)))
        return FALSE;
    // SB_BOTH changes the bars one after the other, so the window can hear two size changes.
    if (wBar == SB_HORZ || wBar == SB_BOTH)
        showBar(hWnd, SB_HORZ, bShow);
    if (wBar == SB_VERT || wBar == SB_BOTH)
        showBar(hWnd, SB_VERT, bShow);
    return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    if (wSBflags == SB_CTL)
        return static_cast<BOOL>(::SendMessage(hWnd, SBM_ENABLE_ARROWS, wArrows, 0));
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return FALSE;
    for (int nBar : {SB_HORZ, SB_VERT}) {
        if (wSBflags == static_cast<UINT>(nBar) || wSBflags == SB_BOTH) {
            // The setting is kept even if no bar exists yet; makeBar applies it later.
            rec->scrollBars[nBar].arrows = wArrows;
            syncBar(rec, nBar);
        }
    }
    return TRUE;
}

// One table serves both directions, since the horizontal codes have the same values (SB_LINERIGHT
// equals SB_LINEDOWN). The result -1 means that nothing is to be sent.
int AfxScrollCodeOfSliderAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return -1;
    }
}
