// The "msctls_updown32" window class: two arrow buttons that step a position within a range,
// ask the parent first (UDN_DELTAPOS), show the position in a buddy window and report it with
// WM_VSCROLL / WM_HSCROLL.
#include "controls/ControlWindows.h"

#include <QBoxLayout>
#include <QLocale>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace {

// Both arrow buttons end in step(), while the window procedure changes the same position, range
// and buddy through setPos(), setBuddy() and direct field writes. m_pos is the stored position;
// when UDS_SETBUDDYINT is set the buddy's text may be newer, so step() and the position queries
// call readBuddy() first.
class UpDown : public QWidget {
public:
    UpDown(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd)
    {
        // Orientation is fixed here from the style at creation; without a window record the
        // control comes out vertical.
        HWND__* rec = AfxWindowRecord(hWnd);
        bool horizontal = rec && (rec->style & UDS_HORZ);
        auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* first = new QToolButton(this);
        auto* second = new QToolButton(this);
        first->setArrowType(horizontal ? Qt::LeftArrow : Qt::UpArrow);
        second->setArrowType(horizontal ? Qt::RightArrow : Qt::DownArrow);
        for (QToolButton* b : {first, second}) {
            // Holding an arrow down repeats clicked, and each repeat runs a full step() with its
            // own parent notification.
            b->setAutoRepeat(true);
            // Clicking an arrow leaves the keyboard focus where it was, for instance in an edit
            // buddy.
            b->setFocusPolicy(Qt::NoFocus);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            layout->addWidget(b);
        }
        // Up (or right) moves towards the upper end of the range.
        connect(first, &QToolButton::clicked, this, [this, horizontal] { step(horizontal ? -1 : +1); });
        connect(second, &QToolButton::clicked, this, [this, horizontal] { step(horizontal ? +1 : -1); });
        m_up = horizontal ? second : first;
        m_down = horizontal ? first : second;
    }

    HWND m_hWnd;
    QToolButton* m_up;
    QToolButton* m_down;
    // The lower bound may be numerically greater than the upper one. Comparisons therefore go
    // through low() and high(), and step() flips its sign for such a range.
    int m_lower = 100;  // the framework's default range runs from 100 down to 0
    int m_upper = 0;
    int m_pos = 0;
    int m_base = 10;
    // Not owned. The buddy can be destroyed independently, so its record is looked up again before
    // each use.
    HWND m_buddy = nullptr;
    // Only the first entry's nInc sets the step size, and an nInc of 0 counts as 1.
    std::vector<UDACCEL> m_accel{{0, 1}};

    DWORD wndStyle() const
    {
        HWND__* rec = AfxWindowRecord(m_hWnd);
        return rec ? rec->style : 0;
    }
    int low() const { return std::min(m_lower, m_upper); }
    int high() const { return std::max(m_lower, m_upper); }

    QString formatted(int value) const
    {
        // Hex is padded to four digits: 255 gives "0x00FF". Upper-casing also turns the prefix
        // into "0X", which the replace puts back.
        if (m_base == 16)
            return QStringLiteral("0x%1").arg(static_cast<uint>(value), 4, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
        if (wndStyle() & UDS_NOTHOUSANDS)
            return QString::number(value);
        QLocale locale;
        // Clears any option that omits group separators, so 12345 shows as "12,345" in an English
        // locale.
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        return locale.toString(value);
    }
    void showInBuddy()
    {
        if ((wndStyle() & UDS_SETBUDDYINT) && AfxWindowRecord(m_buddy))
            SetWindowText(m_buddy, formatted(m_pos).toUtf8().constData());
    }
    // Reads the number the user typed into the buddy; false when it is not a number in range.
    bool readBuddy()
    {
        // With no buddy text to consult, m_pos stands as it is and counts as a successful read.
        if (!(wndStyle() & UDS_SETBUDDYINT) || !AfxWindowRecord(m_buddy))
            return true;
        char text[64] = {};
        GetWindowText(m_buddy, text, sizeof text);
        QString s = QString::fromUtf8(text).trimmed();
        bool ok = false;
        // Wider than int, so a typed number beyond 32 bits fails the range test below instead of
        // being cut to a wrong position.
        long long value = 0;
        if (m_base == 16) {
            value = s.startsWith("0x", Qt::CaseInsensitive) ? s.mid(2).toLongLong(&ok, 16) : s.toLongLong(&ok, 16);
        } else {
            QLocale locale;
            // Locale parsing comes first because formatted() may have written group separators;
            // plain digits are the fallback.
            value = locale.toLongLong(s, &ok);
            if (!ok)
                value = s.toLongLong(&ok);
        }
        if (!ok || value < low() || value > high())
            return false;
        m_pos = static_cast<int>(value);
        return true;
    }
    // Clamps, refreshes the buddy and returns the previous position. It sends no UDN_DELTAPOS or
    // scroll message itself; those come from step().
    int setPos(int pos)
    {
        int old = m_pos;
        m_pos = std::clamp(pos, low(), high());
        showInBuddy();
        return old;
    }
    void step(int direction)
    {
        // The result is ignored on purpose: if the text is invalid, m_pos is unchanged and the
        // step starts from the last good position.
        readBuddy();
        int delta = direction * static_cast<int>(m_accel.empty() ? 1 : std::max<UINT>(m_accel.front().nInc, 1));
        // Keeps "up" heading for m_upper in a reversed range: with 100 down to 0 and position 50,
        // up gives delta -1 and 49.
        if (m_lower > m_upper)
            delta = -delta;
        NMUPDOWN nm{};
        nm.iPos = m_pos;
        nm.iDelta = delta;
        // A nonzero answer from the parent cancels the step. The parent may also alter nm.iDelta,
        // which is why it is read back below.
        if (AfxNotifyParent(m_hWnd, UDN_DELTAPOS, &nm.hdr) || !AfxWindowRecord(m_hWnd))
            return;
        // Summed in 64 bits so a position near INT_MAX cannot overflow. In a range of 0 to 10,
        // going up from 10 gives 11, which becomes 0 with UDS_WRAP and 10 without.
        long long next = static_cast<long long>(m_pos) + nm.iDelta;
        if (next > high())
            next = (wndStyle() & UDS_WRAP) ? low() : high();
        if (next < low())
            next = (wndStyle() & UDS_WRAP) ? high() : low();
        // At the end of a range without wrapping nothing moved, so no scroll message follows,
        // although UDN_DELTAPOS was already sent.
        if (next == m_pos)
            return;
        setPos(static_cast<int>(next));
        HWND parent = GetParent(m_hWnd);
        UINT message = (wndStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        // The scroll message has room for only 16 bits of position: 70000 arrives as 4464.
        // UDM_GETPOS32 returns the full value.
        SendMessage(parent, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(m_hWnd));
        if (AfxWindowRecord(m_hWnd))
            SendMessage(parent, message, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(m_hWnd));
    }
    // UDS_ALIGNRIGHT / UDS_ALIGNLEFT: the control takes the buddy's edge and height.
    void alignToBuddy()
    {
        DWORD s = wndStyle();
        HWND__* buddy = AfxWindowRecord(m_buddy);
        // Both windows are placed in one parent's client coordinates, so they must be siblings.
        if (!buddy || !(s & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || GetParent(m_buddy) != GetParent(m_hWnd))
            return;
        RECT b{}, me{};
        GetWindowRect(m_buddy, &b);
        GetWindowRect(m_hWnd, &me);
        HWND parent = GetParent(m_hWnd);
        POINT tl{b.left, b.top};
        ScreenToClient(parent, &tl);
        int width = std::max<int>(me.right - me.left, 16);
        int height = b.bottom - b.top;
        // The control's width is taken out of the buddy: a 100 wide buddy and a 20 wide control
        // become 80 and 20, filling the same span.
        int buddyWidth = std::max<int>(b.right - b.left - width, 0);
        if (s & UDS_ALIGNRIGHT) {
            MoveWindow(m_buddy, tl.x, tl.y, buddyWidth, height, TRUE);
            MoveWindow(m_hWnd, tl.x + buddyWidth, tl.y, width, height, TRUE);
        } else {
            MoveWindow(m_buddy, tl.x + width, tl.y, buddyWidth, height, TRUE);
            MoveWindow(m_hWnd, tl.x, tl.y, width, height, TRUE);
        }
    }
    HWND setBuddy(HWND buddy)
    {
        HWND old = m_buddy;
        m_buddy = AfxWindowRecord(buddy) ? buddy : nullptr;
        alignToBuddy();
        showInBuddy();
        return old;
    }
};

LRESULT CALLBACK UpDownProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* ud = AfxControlWidget<UpDown>(hWnd);
    if (!ud)
        return DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // The buddy is the preceding sibling in z-order, so it has to exist before this control is
        // created.
        if (ud->wndStyle() & UDS_AUTOBUDDY)
            ud->setBuddy(GetWindow(hWnd, GW_HWNDPREV));
        return 0;
    case WM_ENABLE:
        ud->m_up->setEnabled(wParam != 0);
        ud->m_down->setEnabled(wParam != 0);
        return 0;
    case UDM_SETRANGE:
        ud->m_upper = static_cast<short>(LOWORD(lParam));
        ud->m_lower = static_cast<short>(HIWORD(lParam));
        // Setting the current position again clamps it into the new range and refreshes the buddy.
        ud->setPos(ud->m_pos);
        return 0;
    case UDM_SETRANGE32:
        ud->m_lower = static_cast<int>(wParam);
        ud->m_upper = static_cast<int>(lParam);
        ud->setPos(ud->m_pos);
        return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(ud->m_upper), static_cast<WORD>(ud->m_lower));
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = ud->m_lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = ud->m_upper;
        return 0;
    case UDM_SETPOS: return static_cast<short>(ud->setPos(static_cast<short>(LOWORD(lParam))));
    case UDM_SETPOS32: return ud->setPos(static_cast<int>(lParam));
    case UDM_GETPOS: {
        bool ok = ud->readBuddy();
        // The high word is the error flag: 1 means the buddy's text was unusable and the low word
        // holds the last good position.
        return MAKELONG(static_cast<WORD>(ud->m_pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
        bool ok = ud->readBuddy();
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
        return ud->m_pos;
    }
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(ud->setBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(ud->m_buddy);
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        int old = ud->m_base;
        ud->m_base = static_cast<int>(wParam);
        ud->showInBuddy();
        return old;
    }
    case UDM_GETBASE: return ud->m_base;
    case UDM_SETACCEL: {
        auto* accel = reinterpret_cast<UDACCEL*>(lParam);
        // An empty list is refused, leaving the stored one in place.
        if (!accel || wParam == 0)
            return FALSE;
        ud->m_accel.assign(accel, accel + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* accel = reinterpret_cast<UDACCEL*>(lParam);
        size_t n = std::min<size_t>(wParam, ud->m_accel.size());
        for (size_t i = 0; accel && i < n; ++i)
            accel[i] = ud->m_accel[i];
        // Returns the full stored count, even if fewer entries were copied, so a caller can pass a
        // null array to learn the size.
        return static_cast<LRESULT>(ud->m_accel.size());
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterUpDownClass()
{
    // Makes repeated calls harmless: the class is registered once.
    if (AfxFindWindowClass(UPDOWN_CLASS))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = UpDownProc;
    wc.lpszClassName = UPDOWN_CLASS;
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new UpDown(hWnd, parent); });
}
