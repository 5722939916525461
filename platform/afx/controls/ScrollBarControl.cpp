// The "SCROLLBAR" window class: a QScrollBar that, like the system's, does not move by itself.
// The user's actions reach the parent as WM_HSCROLL / WM_VSCROLL with the bar's handle, and the
// parent moves the bar with SBM_SETPOS or SBM_SETSCROLLINFO.
#include "controls/ControlWindows.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Keeps the Win32 scroll state (range, page, position) beside the QScrollBar and treats that copy
// as the truth. Window messages reach ScrollBarProc, which changes the state through setInfo, and
// sync then copies it into the widget. User actions run the other way: onAction and the release
// handler report them to the parent, and the thumb ends up at m_pos, which only setInfo changes.
class ScrollBarControl : public QScrollBar {
public:
    ScrollBarControl(HWND hWnd, QWidget* parent) : QScrollBar(parent), m_hWnd(hWnd)
    {
        HWND__* rec = AfxWindowRecord(hWnd);
        setOrientation(rec && (rec->style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { onAction(action); });
        // A finished drag sends the last track position, then the end code; sync puts the thumb
        // back at m_pos if the parent did not take the new position.
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            report(SB_THUMBPOSITION, m_trackPos);
            report(SB_ENDSCROLL, 0);
            sync();
        });
        sync();
    }

    HWND m_hWnd;
    int m_min = 0;
    int m_max = 0;
    int m_page = 0;
    int m_pos = 0;
    int m_trackPos = 0;
    UINT m_arrows = ESB_ENABLE_BOTH;

    // A Win32 range includes the page and Qt's does not: 0 to 100 with page 10 gives 100 - 9 = 91.
    // A page larger than the range gives m_min, so the clamp in setInfo has valid bounds.
    int maxPos() const { return std::max(m_min, m_max - std::max(m_page - 1, 0)); }
    // Shows the values without the bar's signals (its own moves are the user's).
    void sync()
    {
        QSignalBlocker block(this);
        setRange(m_min, maxPos());
        setPageStep(std::max(m_page, 1));
        setValue(m_pos);
        HWND__* rec = AfxWindowRecord(m_hWnd);
        setEnabled(m_arrows != ESB_DISABLE_BOTH && !(rec && (rec->style & WS_DISABLED)));
    }
    void report(int code, int pos)
    {
        HWND__* rec = AfxWindowRecord(m_hWnd);
        if (!rec || rec->destroying)
            return;
        UINT message = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        // Only 16 bits of the position fit in wParam: 70000 arrives as 4464, so a parent with a
        // larger range asks for SIF_TRACKPOS during the drag.
        SendMessage(GetParent(m_hWnd), message, MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(m_hWnd));
    }
    void onAction(int action)
    {
        const int code = AfxScrollCodeOfSliderAction(action);
        if (code < 0)
            return;
        // A drag leaves the thumb under the mouse and only remembers the position; the end code
        // waits for the release.
        if (code == SB_THUMBTRACK) {
            m_trackPos = sliderPosition();
            report(SB_THUMBTRACK, m_trackPos);
            return;
        }
        report(code, 0);
        if (!AfxWindowRecord(m_hWnd))
            return;
        report(SB_ENDSCROLL, 0);
        if (!AfxWindowRecord(m_hWnd))
            return;
        // Qt applies the slider position after this signal: keep the parent's position.
        QSignalBlocker block(this);
        setSliderPosition(m_pos);
    }
    // The range is applied before the page and position because both are limited by it. The clamp
    // also covers an old position left outside by a smaller range or a larger page. Returns the
    // position really set.
    int setInfo(const SCROLLINFO& si)
    {
        if (si.fMask & SIF_RANGE) {
            m_min = si.nMin;
            m_max = std::max(si.nMin, si.nMax);
        }
        if (si.fMask & SIF_PAGE)
            m_page = static_cast<int>(std::min<UINT>(si.nPage, static_cast<UINT>(m_max - m_min + 1)));
        if (si.fMask & SIF_POS)
            m_pos = si.nPos;
        m_pos = std::clamp(m_pos, m_min, maxPos());
        sync();
        return m_pos;
    }
    void getInfo(SCROLLINFO& si) const
    {
        if (si.fMask & SIF_RANGE) {
            si.nMin = m_min;
            si.nMax = m_max;
        }
        if (si.fMask & SIF_PAGE)
            si.nPage = static_cast<UINT>(m_page);
        if (si.fMask & SIF_POS)
            si.nPos = m_pos;
        // While the thumb is held this is the drag position in full width, otherwise the set
        // position.
        if (si.fMask & SIF_TRACKPOS)
            si.nTrackPos = isSliderDown() ? m_trackPos : m_pos;
    }
};

LRESULT CALLBACK ScrollBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* bar = AfxControlWidget<ScrollBarControl>(hWnd);
    if (!bar)
        return DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case SBM_SETPOS: {
        // The old position is saved first because setInfo returns the new one.
        int old = bar->m_pos;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        bar->setInfo(si);
        return old;
    }
    case SBM_GETPOS: return bar->m_pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = bar->m_pos;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        bar->setInfo(si);
        return old;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = bar->m_min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = bar->m_max;
        return 0;
    case SBM_SETSCROLLINFO: return lParam ? bar->setInfo(*reinterpret_cast<SCROLLINFO*>(lParam)) : bar->m_pos;
    case SBM_GETSCROLLINFO:
        if (!lParam)
            return FALSE;
        bar->getInfo(*reinterpret_cast<SCROLLINFO*>(lParam));
        return TRUE;
    case SBM_ENABLE_ARROWS:
        bar->m_arrows = static_cast<UINT>(wParam);
        bar->sync();
        return TRUE;
    case WM_ENABLE:
        bar->sync();
        return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterScrollBarClass()
{
    if (AfxFindWindowClass(WC_SCROLLBAR))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = ScrollBarProc;
    wc.lpszClassName = WC_SCROLLBAR;
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new ScrollBarControl(hWnd, parent); });
}
