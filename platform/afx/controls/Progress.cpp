// The "msctls_progress32" window class on a QProgressBar.
#include "controls/ControlWindows.h"

#include <QProgressBar>

#include <algorithm>

namespace {

class Progress : public QProgressBar {
public:
    Progress(HWND hWnd, QWidget* parent) : QProgressBar(parent)
    {
        // The orientation is settled once, from the style in the window's record; with no record
        // the bar is horizontal.
        HWND__* rec = AfxWindowRecord(hWnd);
        setOrientation(rec && (rec->style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        setTextVisible(false);
        setRange(0, 100);
        setValue(0);
    }
    int m_step = 10;

    // Positions outside the range stop at its ends, as the control keeps them.
    int place(int pos)
    {
        int old = value();
        // QProgressBar ignores a value outside its range, so without the clamp a position of 120
        // in a range of 0 to 100 would leave the bar where it was instead of filling it.
        setValue(std::clamp(pos, minimum(), maximum()));
        return old;
    }
};

LRESULT CALLBACK ProgressProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* bar = AfxControlWidget<Progress>(hWnd);
    if (!bar)
        return DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // The old range is read before it is replaced and goes back packed, minimum in the low
        // word, so just 16 bits of each limit survive.
        LRESULT old = MAKELONG(static_cast<WORD>(bar->minimum()), static_cast<WORD>(bar->maximum()));
        // The short form packs two signed 16-bit limits into lParam; the cast to short makes
        // 0xFFF6 come out as -10 rather than 65526.
        int low = message == PBM_SETRANGE ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(wParam);
        int high = message == PBM_SETRANGE ? static_cast<short>(HIWORD(lParam)) : static_cast<int>(lParam);
        // A high limit below the low one gives an empty range: 50 and 20 become 50 to 50.
        bar->setRange(low, std::max(low, high));
        return old;
    }
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = bar->minimum();
            range->iHigh = bar->maximum();
        }
        return wParam ? bar->minimum() : bar->maximum();
    }
    case PBM_SETPOS: return bar->place(static_cast<int>(wParam));
    case PBM_DELTAPOS: return bar->place(bar->value() + static_cast<int>(wParam));
    case PBM_GETPOS: return bar->value();
    case PBM_SETSTEP: return std::exchange(bar->m_step, static_cast<int>(wParam));
    case PBM_STEPIT: {
        int old = bar->value();
        // From 95 in a range of 0 to 100, a step of 10 gives 105, and the excess of 5 puts the bar
        // at 5. The divisor is at least 1, so an empty range causes no division by zero.
        int next = old + bar->m_step;
        // Past the end the bar starts over from the beginning.
        if (next > bar->maximum())
            next = bar->minimum() + (next - bar->maximum()) % std::max(1, bar->maximum() - bar->minimum());
        // A negative step carries no remainder over: from 5, a step of -10 lands on 100, not 95.
        if (next < bar->minimum())
            next = bar->maximum();
        bar->setValue(next);
        return old;
    }
    case PBM_SETBARCOLOR: return static_cast<LRESULT>(AfxSetControlColor(bar, QPalette::Highlight, static_cast<COLORREF>(lParam)));
    case PBM_SETBKCOLOR: return static_cast<LRESULT>(AfxSetControlColor(bar, QPalette::Base, static_cast<COLORREF>(lParam)));
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterProgressClass()
{
    if (AfxFindWindowClass(PROGRESS_CLASS))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = ProgressProc;
    wc.lpszClassName = PROGRESS_CLASS;
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new Progress(hWnd, parent); });
}
