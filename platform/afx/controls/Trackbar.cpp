// The "msctls_trackbar32" window class on a QSlider; the user's moves reach the parent as
// WM_HSCROLL / WM_VSCROLL with the TB_ codes.
#include "controls/ControlWindows.h"

#include <QSlider>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// A slider that tells the user's moves from the program's. Qt emits actionTriggered before
// valueChanged, so m_action holds the cause by the time userMoved runs; changes made through
// quietly are not reported.
class Trackbar : public QSlider {
public:
    Trackbar(HWND hWnd, QWidget* parent) : QSlider(parent), m_hWnd(hWnd)
    {
        HWND__* rec = AfxWindowRecord(hWnd);
        DWORD style = rec ? rec->style : 0;
        setOrientation((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        setRange(0, 100);
        setSingleStep(1);
        setPageStep(20);
        if (!(style & TBS_NOTICKS))
            setTickPosition((style & TBS_BOTH) ? QSlider::TicksBothSides
                            : (style & TBS_TOP)  ? QSlider::TicksAbove
                                                 : QSlider::TicksBelow);
        setTickInterval((style & TBS_AUTOTICKS) ? 1 : 0);
        // Connected after the range and steps are set, so construction sends nothing to the
        // parent.
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { m_action = action; });
        connect(this, &QAbstractSlider::valueChanged, this, [this](int) { userMoved(); });
        // Letting go of the thumb sends the final position and then the end of tracking, in that
        // order.
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            report(TB_THUMBPOSITION);
            report(TB_ENDTRACK);
        });
    }

    HWND m_hWnd;
    // A depth and not a flag, so nested quiet changes stay silent until the outermost one ends.
    int m_quiet = 0;
    int m_action = QAbstractSlider::SliderNoAction;
    std::set<int> m_tics;

    void report(int code)
    {
        HWND__* rec = AfxWindowRecord(m_hWnd);
        // A window being torn down, or one without a record, no longer reports to its parent.
        if (!rec || rec->destroying)
            return;
        // Only the two thumb codes carry a position, and it is cut to 16 bits: 70000 arrives as
        // 4464. For other codes, or larger values, the parent can ask with TBM_GETPOS.
        WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(value()) : 0;
        UINT message = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(GetParent(m_hWnd), message, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(m_hWnd));
    }
    void userMoved()
    {
        // Taken and reset even when quiet, so an old action can't be credited to a later change.
        int action = std::exchange(m_action, QAbstractSlider::SliderNoAction);
        if (m_quiet)
            return;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: report(TB_LINEDOWN); break;
        case QAbstractSlider::SliderSingleStepSub: report(TB_LINEUP); break;
        case QAbstractSlider::SliderPageStepAdd: report(TB_PAGEDOWN); break;
        case QAbstractSlider::SliderPageStepSub: report(TB_PAGEUP); break;
        case QAbstractSlider::SliderToMinimum: report(TB_TOP); break;
        case QAbstractSlider::SliderToMaximum: report(TB_BOTTOM); break;
        // Returns without TB_ENDTRACK, because a drag is still going on and sliderReleased ends
        // it.
        case QAbstractSlider::SliderMove: report(TB_THUMBTRACK); return;
        default: return;
        }
        // A key or a click in the channel is complete in itself, so the end of tracking follows at
        // once.
        if (!isSliderDown())
            report(TB_ENDTRACK);
    }
    void quietly(const std::function<void()>& change)
    {
        ++m_quiet;
        change();
        --m_quiet;
    }
};

// Maps the TBM_ messages onto the slider. Setters that can alter the value run through quietly, so
// the parent hears of user moves only.
LRESULT CALLBACK TrackbarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* bar = AfxControlWidget<Trackbar>(hWnd);
    if (!bar)
        return DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case TBM_GETPOS: return bar->value();
    case TBM_SETPOS: bar->quietly([&] { bar->setValue(static_cast<int>(lParam)); }); return 0;
    case TBM_SETRANGE:
        // Minimum in the low word and maximum in the high word, each read as signed, so -50 to 50
        // survives the packing. The slider may clamp its value to the new range, hence quietly.
        bar->quietly([&] { bar->setRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); });
        return 0;
    case TBM_SETRANGEMIN: bar->quietly([&] { bar->setMinimum(static_cast<int>(lParam)); }); return 0;
    case TBM_SETRANGEMAX: bar->quietly([&] { bar->setMaximum(static_cast<int>(lParam)); }); return 0;
    case TBM_GETRANGEMIN: return bar->minimum();
    case TBM_GETRANGEMAX: return bar->maximum();
    case TBM_SETTICFREQ: bar->setTickInterval(static_cast<int>(wParam)); return 0;
    case TBM_SETTIC:
        if (lParam < bar->minimum() || lParam > bar->maximum())
            return FALSE;
        // The set keeps tics sorted and drops duplicates; setting one twice still returns TRUE.
        bar->m_tics.insert(static_cast<int>(lParam));
        return TRUE;
    case TBM_GETTIC: {
        // The index counts from zero in ascending order over the tics that were set, without the
        // two ends.
        if (wParam >= bar->m_tics.size())
            return -1;
        return *std::next(bar->m_tics.begin(), static_cast<long>(wParam));
    }
    case TBM_CLEARTICS: bar->m_tics.clear(); return 0;
    case TBM_GETNUMTICS: {
        // The two ends and the tics set between them, or every interval's tic.
        if (bar->tickPosition() == QSlider::NoTicks)
            return 0;
        int interval = bar->tickInterval();
        // From 0 to 100 with interval 30 this gives 100 / 30 + 1 = 4. Interval 0 skips the
        // division, and three set tics then count as 5.
        if (interval > 0)
            return (bar->maximum() - bar->minimum()) / interval + 1;
        return static_cast<LRESULT>(bar->m_tics.size() + 2);
    }
    case TBM_SETPAGESIZE: {
        // The old step is read before it is overwritten, as the reply is the previous size.
        int old = bar->pageStep();
        bar->setPageStep(static_cast<int>(lParam));
        return old;
    }
    case TBM_GETPAGESIZE: return bar->pageStep();
    case TBM_SETLINESIZE: {
        int old = bar->singleStep();
        bar->setSingleStep(static_cast<int>(lParam));
        return old;
    }
    case TBM_GETLINESIZE: return bar->singleStep();
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterTrackbarClass()
{
    // A second call finds the class already registered and does nothing.
    if (AfxFindWindowClass(TRACKBAR_CLASS))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = TrackbarProc;
    wc.lpszClassName = TRACKBAR_CLASS;
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new Trackbar(hWnd, parent); });
}
