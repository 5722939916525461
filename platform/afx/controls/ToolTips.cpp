// The "tooltips_class32" window class: a pop-up label over the tools registered with it. Mouse
// messages relayed to it (TTM_RELAYEVENT) find the tool under the pointer; after the initial
// delay the tip shows, after the automatic-pop delay it goes, and a click pops it at once.
#include "controls/ControlWindows.h"
#include "resources/Resource.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One registered tool, held as a copy so that nothing points back into the caller's TOOLINFO or
// its text.
struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    // With TTF_IDISHWND in flags this is the tool window's handle; otherwise it is the number the
    // caller chose.
    UINT_PTR id = 0;
    RECT rect{};
    std::string text;
    bool callback = false;  // the text comes from TTN_GETDISPINFO
    LPARAM lParam = 0;
};

// The widget behind a tip window, holding its tools, delays and display state. relay picks the
// current tool and starts m_initial, whose timeout runs popUp; popUp starts m_autoPop, whose
// timeout runs pop.
class ToolTips : public QLabel {
public:
    ToolTips(HWND hWnd) : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_hWnd(hWnd)
    {
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setTextFormat(Qt::PlainText);
        // Both timers fire once per start, so each tip needs a fresh start from relay or popUp.
        m_initial.setSingleShot(true);
        m_autoPop.setSingleShot(true);
        QObject::connect(&m_initial, &QTimer::timeout, this, [this] { popUp(); });
        QObject::connect(&m_autoPop, &QTimer::timeout, this, [this] { pop(); });
        applyMargins();
    }

    HWND m_hWnd;
    std::vector<Tool> m_tools;
    bool m_active = true;
    int m_delayInitial = 500;
    int m_delayAutoPop = 5000;
    int m_delayReshow = 100;
    int m_maxWidth = -1;
    RECT m_margin{0, 0, 0, 0};
    int m_current = -1;   // the tool under the pointer
    bool m_shown = false;
    QPoint m_at;          // screen position of the pointer when the tool was entered
    QTimer m_initial;
    QTimer m_autoPop;

    void applyMargins()
    {
        // The caller's margins come on top of a fixed 2 pixels at the sides and 1 above and below,
        // so zero margins give 2, 1, 2, 1.
        setContentsMargins(static_cast<int>(m_margin.left) + 2, static_cast<int>(m_margin.top) + 1,
                           static_cast<int>(m_margin.right) + 2, static_cast<int>(m_margin.bottom) + 1);
    }
    // Window and id together are the key; flags, rectangle and text play no part. Returns -1 when
    // no tool matches.
    int find(const TOOLINFO& ti) const
    {
        for (size_t i = 0; i < m_tools.size(); ++i)
            if (m_tools[i].hwnd == ti.hwnd && m_tools[i].id == ti.uId)
                return static_cast<int>(i);
        return -1;
    }
    static Tool toolOf(const TOOLINFO& ti)
    {
        Tool t;
        t.flags = ti.uFlags;
        t.hwnd = ti.hwnd;
        t.id = ti.uId;
        t.rect = ti.rect;
        t.lParam = ti.lParam;
        // The callback marker is a special pointer value and not a string, so it must be
        // recognised before the text is copied. Resource identifiers are not read as strings
        // either.
        t.callback = ti.lpszText == LPSTR_TEXTCALLBACK;
        if (!t.callback && ti.lpszText && IS_INTRESOURCE(ti.lpszText) == false)
            t.text = ti.lpszText;
        return t;
    }
    void describe(const Tool& t, TOOLINFO& ti) const
    {
        ti.uFlags = t.flags;
        ti.hwnd = t.hwnd;
        ti.uId = t.id;
        ti.rect = t.rect;
        ti.lParam = t.lParam;
        // A null lpszText means the caller wants no text. A 300-character text is cut to 79
        // characters plus the terminating zero, and a callback tool yields an empty string, since
        // its text is not stored.
        if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK) {
            // The caller's buffer holds up to 80 characters, as the control promises.
            size_t n = std::min<size_t>(t.text.size(), 79);
            std::copy_n(t.text.data(), n, ti.lpszText);
            ti.lpszText[n] = 0;
        }
    }
    // The tool under a point of the window (client coordinates).
    int toolAt(HWND hwnd, POINT pt) const
    {
        for (size_t i = 0; i < m_tools.size(); ++i) {
            const Tool& t = m_tools[i];
            // A whole-window tool matches on the message's window alone; its rectangle is never
            // consulted.
            if (t.flags & TTF_IDISHWND) {
                if (reinterpret_cast<HWND>(t.id) == hwnd)
                    return static_cast<int>(i);
                continue;
            }
            // Right and bottom edges are outside: in a rectangle from 0 to 10, x = 9 hits and x =
            // 10 misses. Where tools overlap, the one earlier in the list wins.
            if (t.hwnd == hwnd && pt.x >= t.rect.left && pt.x < t.rect.right && pt.y >= t.rect.top && pt.y < t.rect.bottom)
                return static_cast<int>(i);
        }
        return -1;
    }
    QString textOf(const Tool& t)
    {
        if (!t.callback)
            return QString::fromUtf8(t.text.c_str());
        // Zeroed, so a handler that supplies nothing leaves an empty text, and popUp then shows no
        // tip.
        NMTTDISPINFO di{};
        di.hdr.hwndFrom = m_hWnd;
        di.hdr.idFrom = t.id;
        di.hdr.code = TTN_GETDISPINFO;
        di.uFlags = t.flags;
        di.lParam = t.lParam;
        // For a whole-window tool the request goes to the parent of that window; if that has no
        // window record, the window given at registration gets it instead.
        HWND target = (t.flags & TTF_IDISHWND) ? GetParent(reinterpret_cast<HWND>(t.id)) : t.hwnd;
        if (!AfxWindowRecord(target))
            target = t.hwnd;
        SendMessage(target, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&di));
        // A string pointer set by the handler takes precedence; otherwise the structure's own
        // buffer is used.
        if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(di.lpszText))
            return QString::fromUtf8(di.lpszText);
        return QString::fromUtf8(di.szText);
    }
    void relay(const MSG& msg)
    {
        if (!m_active)
            return;
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            int tool = toolAt(msg.hwnd, pt);
            POINT screen = pt;
            // The hit test needs client coordinates, while the tip is placed in screen
            // coordinates, so both are kept.
            ClientToScreen(msg.hwnd, &screen);
            if (tool == m_current) {
                // Still on the same tool: a running delay is not restarted by further movement. If
                // the tip has gone and no delay is pending, the next move starts the initial delay
                // again, with m_at unchanged.
                if (!m_shown && !m_initial.isActive() && tool >= 0)
                    m_initial.start(m_delayInitial);
                return;
            }
            // Read before pop, which clears m_shown. Going straight from a visible tip to another
            // tool uses the shorter reshow delay, 100 against 500 ms by default.
            bool wasShown = m_shown;
            // Also cancels a pending delay, so the tool just left cannot show its tip late.
            pop();
            m_current = tool;
            m_at = QPoint(screen.x, screen.y);
            if (tool >= 0)
                m_initial.start(wasShown ? m_delayReshow : m_delayInitial);
            return;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            pop();
            return;
        default: return;
        }
    }
    void popUp()
    {
        // The timer fires later than the move that started it, so the index and the active state
        // are checked again.
        if (m_current < 0 || m_current >= static_cast<int>(m_tools.size()) || !m_active)
            return;
        QString text = textOf(m_tools[static_cast<size_t>(m_current)]);
        if (text.isEmpty())
            return;
        setText(text);
        // The width limit must be set before adjustSize, which computes the size that SetWindowPos
        // uses. A limit of 0 or less means one unwrapped line of any width.
        setWordWrap(m_maxWidth > 0);
        setMaximumWidth(m_maxWidth > 0 ? m_maxWidth : QWIDGETSIZE_MAX);
        adjustSize();
        // Shown 2 pixels right of and 20 below the point of entry, without taking the activation
        // from the user's window.
        SetWindowPos(m_hWnd, HWND_TOPMOST, m_at.x() + 2, m_at.y() + 20, width(), height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_shown = true;
        AfxNotifyParent(m_hWnd, TTN_SHOW);
        // A delay of 0 or less starts no timer, so the tip stays until something else pops it.
        if (m_delayAutoPop > 0)
            m_autoPop.start(m_delayAutoPop);
    }
    // Stops both timers even when no tip is visible, but hides the window and sends TTN_POP only
    // if one was, so repeated calls notify once.
    void pop()
    {
        m_initial.stop();
        m_autoPop.stop();
        if (!m_shown)
            return;
        m_shown = false;
        ShowWindow(m_hWnd, SW_HIDE);
        AfxNotifyParent(m_hWnd, TTN_POP);
    }
    void setDelay(WPARAM which, int ms)
    {
        switch (which) {
        case TTDT_INITIAL: m_delayInitial = ms; break;
        case TTDT_AUTOPOP: m_delayAutoPop = ms; break;
        case TTDT_RESHOW: m_delayReshow = ms; break;
        case TTDT_AUTOMATIC:
            // One value sets all three in the control's proportions; -1 the defaults.
            if (ms < 0)
                ms = 500;
            // A value of 200 gives 200 initial, 2000 automatic pop and 40 reshow; -1 becomes 500
            // and gives 500, 5000 and 100.
            m_delayInitial = ms;
            m_delayAutoPop = ms * 10;
            m_delayReshow = ms / 5;
            break;
        default: break;
        }
    }
};

// Translates the TTM_ messages into calls on the widget. Messages that arrive while hWnd has no
// ToolTips widget get the default handling.
LRESULT CALLBACK ToolTipsProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* tips = AfxControlWidget<ToolTips>(hWnd);
    if (!tips)
        return DefWindowProc(hWnd, message, wParam, lParam);
    // Just a cast: lParam is a TOOLINFO only for the tool messages, so other cases must not read
    // through ti.
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    switch (message) {
    case TTM_ACTIVATE:
        tips->m_active = wParam != 0;
        if (!tips->m_active)
            tips->pop();
        return 0;
    case TTM_ADDTOOL:
        if (!ti)
            return FALSE;
        // Adding a known key replaces that tool in place, so a key occurs once in the list and
        // indexes stay valid.
        if (int i = tips->find(*ti); i >= 0)
            tips->m_tools[static_cast<size_t>(i)] = ToolTips::toolOf(*ti);
        else
            tips->m_tools.push_back(ToolTips::toolOf(*ti));
        return TRUE;
    case TTM_DELTOOL:
        if (int i = ti ? tips->find(*ti) : -1; i >= 0) {
            // m_current is an index, so it has to follow the erase: with current 3, deleting tool
            // 1 makes it 2. Deleting the current tool pops its tip first.
            if (i == tips->m_current) {
                tips->pop();
                tips->m_current = -1;
            } else if (i < tips->m_current) {
                --tips->m_current;
            }
            tips->m_tools.erase(tips->m_tools.begin() + i);
        }
        return 0;
    case TTM_NEWTOOLRECT:
        if (int i = ti ? tips->find(*ti) : -1; i >= 0)
            tips->m_tools[static_cast<size_t>(i)].rect = ti->rect;
        return 0;
    case TTM_UPDATETIPTEXT:
        if (int i = ti ? tips->find(*ti) : -1; i >= 0) {
            Tool& t = tips->m_tools[static_cast<size_t>(i)];
            t.callback = ti->lpszText == LPSTR_TEXTCALLBACK;
            t.text = (!t.callback && ti->lpszText) ? ti->lpszText : "";
            // A visible tip is rebuilt at once; running popUp again also sends TTN_SHOW and
            // restarts the automatic-pop delay.
            if (i == tips->m_current && tips->m_shown)
                tips->popUp();
        }
        return 0;
    case TTM_GETTOOLINFO:
    case TTM_GETTEXT: {
        int i = ti ? tips->find(*ti) : -1;
        if (i < 0)
            return FALSE;
        tips->describe(tips->m_tools[static_cast<size_t>(i)], *ti);
        return TRUE;
    }
    case TTM_SETTOOLINFO:
        // Replaces the whole entry, text included, whereas TTM_NEWTOOLRECT changes just the
        // rectangle.
        if (int i = ti ? tips->find(*ti) : -1; i >= 0)
            tips->m_tools[static_cast<size_t>(i)] = ToolTips::toolOf(*ti);
        return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(tips->m_tools.size());
    case TTM_RELAYEVENT:
        if (auto* msg = reinterpret_cast<MSG*>(lParam))
            tips->relay(*msg);
        return 0;
    // The low word is read as signed, so -1 packed by MAKELPARAM as 0xFFFF comes back as -1 and
    // selects the defaults.
    case TTM_SETDELAYTIME: tips->setDelay(wParam, static_cast<short>(LOWORD(lParam))); return 0;
    case TTM_GETDELAYTIME:
        switch (wParam) {
        case TTDT_INITIAL: return tips->m_delayInitial;
        case TTDT_AUTOPOP: return tips->m_delayAutoPop;
        case TTDT_RESHOW: return tips->m_delayReshow;
        default: return 0;
        }
    case TTM_SETMAXTIPWIDTH: return std::exchange(tips->m_maxWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH: return tips->m_maxWidth;
    case TTM_SETMARGIN:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) {
            tips->m_margin = *r;
            tips->applyMargins();
        }
        return 0;
    case TTM_GETMARGIN:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = tips->m_margin;
        return 0;
    case TTM_POP: tips->pop(); return 0;
    case TTM_UPDATE:
        if (tips->m_shown)
            tips->popUp();
        return 0;
    case WM_DESTROY:
        // Stops the timers so that neither can call popUp or pop for a window being destroyed.
        tips->m_initial.stop();
        tips->m_autoPop.stop();
        return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterToolTipsClass()
{
    // Registers once; later calls find the class and return.
    if (AfxFindWindowClass(TOOLTIPS_CLASS))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = ToolTipsProc;
    wc.lpszClassName = TOOLTIPS_CLASS;
    // The parent widget is ignored because the tip is a top-level window.
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget*) -> QWidget* { return new ToolTips(hWnd); });
}
