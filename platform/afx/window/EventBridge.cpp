// Qt's input and window events become the framework's messages here.
#include "window/WindowInternal.h"
#include "win32/Input.h"
#include "gdi/Brush.h"
#include "gdi/DC.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QWheelEvent>

#include <array>
#include <chrono>

// Set by the input delivery when a window refused a key's character (MessageQueue.cpp).
extern thread_local bool t_charRefused;

namespace {

int g_depth = 0;
// Indexed by virtual key and written by keyEvent alone, so it holds the keys as the delivered
// events showed them.
std::array<bool, 256> g_keyDown{};
// Flips on each fresh press of a key, lock key or not. It starts out false, whatever the
// keyboard's locks show at that moment.
std::array<bool, 256> g_keyToggled{};
Qt::KeyboardModifiers g_modifiers;
Qt::MouseButtons g_buttons;
QPoint g_cursorPos;
// The pointer's confinement of ClipCursor (screen coordinates, right and bottom excluded).
bool g_clipped = false;
QRect g_clip;

QPoint clippedPoint(QPoint p)
{
    if (!g_clipped)
        return p;
    // Both ends are inclusive, since QRect's right() and bottom() are the last points inside. With
    // a rectangle from x 100 to 199, a point at 250 becomes 199.
    return QPoint(std::clamp(p.x(), g_clip.left(), g_clip.right()), std::clamp(p.y(), g_clip.top(), g_clip.bottom()));
}
// The window system's left button presses being handled, and whether the button came up
// while the innermost was.
int g_leftPresses = 0;
bool g_leftReleasedInPress = false;

// Handling a press can run a nested loop in which further presses arrive. Each scope starts with
// the release flag clear and, when it ends, merges its own result into the outer one, so a release
// seen during an inner press also counts for the press around it.
struct LeftPressScope {
    bool outerReleased = g_leftReleasedInPress;
    LeftPressScope()
    {
        ++g_leftPresses;
        g_leftReleasedInPress = false;
    }
    ~LeftPressScope()
    {
        --g_leftPresses;
        g_leftReleasedInPress = outerReleased || g_leftReleasedInPress;
    }
};

HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;
HWND g_cursorWindow = nullptr;   // the window that gets the cursor shape of SetCursor
HCURSOR g_cursor = nullptr;

// Handlers can cause further events, so these scopes nest. The flush waits until the outermost one
// ends, because a widget deleted further in may still be in use by a caller up the stack.
struct DepthScope {
    DepthScope() { ++g_depth; }
    ~DepthScope()
    {
        if (--g_depth == 0)
            AfxFlushDeletedWidgetsSoon();
    }
};

// Returns 0 for a key without a virtual key here. Qt reports the symbol typed, so the plain and
// shifted symbols of one key on a US layout share a code: semicolon and colon both give VK_OEM_1.
// The keypad modifier tells apart keys that Qt gives the same value: 5 is '5' on the main row and
// VK_NUMPAD0 + 5 on the keypad.
UINT keyToVirtualKey(const QKeyEvent* e)
{
    int k = e->key();
    bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return static_cast<UINT>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return keypad ? VK_NUMPAD0 + (k - Qt::Key_0) : static_cast<UINT>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // Away from the keypad the asterisk is Shift+8, so the key is reported as '8'.
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : '8';
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: return 0;
    }
}

WPARAM mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    WPARAM f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

// The cast keeps the low 32 bits, so the value wraps after about 49.7 days of clock time. Times
// are fit for unsigned differences, not for comparing which is larger.
DWORD messageTime()
{
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The screen point comes from g_cursorPos, so mouse and wheel handlers must update that before
// they build their message.
MSG makeMsg(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m{};
    m.hwnd = hWnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = messageTime();
    m.pt = POINT{g_cursorPos.x(), g_cursorPos.y()};
    return m;
}

// Dispatches one message made from an event and says whether the window took it over
// (false when it reached DefWindowProc, so that a control's widget does its own handling).
bool deliver(HWND hWnd, MSG msg, bool input)
{
    // A window that is gone, here or after the handler ran, counts as having taken the message, so
    // the caller does not pass the event on to its widget's own handling.
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return true;
    // These marks describe one message, but a handler can bring another delivery to the same
    // window. Each call therefore saves them, starts clean and puts them back, so the outer call
    // still reads its own result.
    UINT savedMsg = rec->bridgedMessage;
    bool savedDefaulted = rec->defaulted;
    const bool savedCharRefused = t_charRefused;
    rec->bridgedMessage = msg.message;
    rec->defaulted = false;
    t_charRefused = false;
    if (input)
        AfxDeliverInputMessage(msg);
    else
        SendMessage(hWnd, msg.message, msg.wParam, msg.lParam);
    // A key whose character the window refused is not the widget's to act on.
    const bool charRefused = t_charRefused;
    t_charRefused = savedCharRefused;
    // The handler may have destroyed the window, so the earlier pointer cannot be used and the
    // record is looked up again.
    rec = AfxWindowRecord(hWnd);
    if (!rec)
        return true;
    bool taken = !rec->defaulted || charRefused;
    rec->bridgedMessage = savedMsg;
    rec->defaulted = savedDefaulted;
    return taken;
}

// True when the window's class makes its own widget, as a control does. The bridge lets such a
// widget act on events the window did not take, while for other windows the bridge's answer ends
// the matter.
bool hasOwnWidget(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    const AfxWindowClass* cls = rec ? AfxFindWindowClass(rec->className.c_str()) : nullptr;
    return cls && cls->makeWidget;
}

void sendSetCursor(HWND hWnd, UINT mouseMessage)
{
    // SetCursor applies its shape to g_cursorWindow, so this must be set before WM_SETCURSOR
    // reaches a handler that calls it.
    g_cursorWindow = g_capture ? g_capture : hWnd;
    if (g_capture)
        return;  // while captured the capturing window keeps its cursor
    SendMessage(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(HTCLIENT, mouseMessage));
}

bool mouseEvent(HWND hWnd, QMouseEvent* e)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return false;
    QPoint p = e->position().toPoint();
    g_modifiers = e->modifiers();
    g_buttons = e->buttons();
    // Noted before any message goes out, so the press being handled learns of the release through
    // AfxLeftPressReleased even if this event's own message is never delivered.
    if (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton && g_leftPresses > 0)
        g_leftReleasedInPress = true;
    // A confined pointer stays inside its rectangle, the window's point with it.
    const QPoint global = e->globalPosition().toPoint();
    g_cursorPos = clippedPoint(global);
    // The window's point moves by the same amount as the screen point. If x is clipped from 250 to
    // 199, p.x() drops by 51.
    p += g_cursorPos - global;
    UINT message = 0;
    bool dblclks = rec->classStyle & CS_DBLCLKS;
    switch (e->type()) {
    case QEvent::MouseMove: message = WM_MOUSEMOVE; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A class without CS_DBLCLKS gets the second click as an ordinary button-down message.
        bool dbl = e->type() == QEvent::MouseButtonDblClick && dblclks;
        switch (e->button()) {
        case Qt::LeftButton: message = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN; break;
        case Qt::RightButton: message = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN; break;
        case Qt::MiddleButton: message = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN; break;
        // Buttons other than left, right and middle are taken without sending a message.
        default: return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        switch (e->button()) {
        case Qt::LeftButton: message = WM_LBUTTONUP; break;
        case Qt::RightButton: message = WM_RBUTTONUP; break;
        case Qt::MiddleButton: message = WM_MBUTTONUP; break;
        default: return true;
        }
        break;
    default: return false;
    }
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
        // A click in an inactive top-level window activates it first.
        HWND top = hWnd;
        while (HWND__* r = AfxWindowRecord(top)) {
            if (!(r->style & WS_CHILD))
                break;
            top = r->parent;
        }
        // The window's answer decides two things separately: whether the top-level window is
        // activated and whether the click is dropped. MA_ACTIVATEANDEAT activates and drops the
        // click, MA_NOACTIVATE delivers it without activation, and MA_NOACTIVATEANDEAT does
        // neither.
        if (top != g_active && AfxWindowRecord(top)) {
            LRESULT ma = SendMessage(hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, message));
            if (ma != MA_NOACTIVATE && ma != MA_NOACTIVATEANDEAT)
                AfxActivateWindow(top);
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT)
                return true;
        }
    }
    // The activation messages above run program code that may destroy the window, as may
    // WM_SETCURSOR below, so the record is checked after each.
    if (!AfxWindowRecord(hWnd))
        return true;
    sendSetCursor(hWnd, message);
    if (!AfxWindowRecord(hWnd))
        return true;
    WPARAM flags = mouseKeyFlags(e->buttons(), e->modifiers());
    // Coordinates can be negative, for instance while a capturing window follows the pointer past
    // its left edge. The cast to short keeps the sign in 16 bits: -5 travels as 0xFFFB and reads
    // back as -5 when taken as a signed word.
    const MSG msg = makeMsg(hWnd, message, flags, MAKELPARAM(static_cast<short>(p.x()), static_cast<short>(p.y())));
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
        return deliver(hWnd, msg, true);
    // The scope must span the whole delivery, because the handler may run its own loop and ask
    // there whether the button has come up.
    LeftPressScope press;
    return deliver(hWnd, msg, true);
}

bool wheelEvent(HWND hWnd, QWheelEvent* e)
{
    g_modifiers = e->modifiers();
    g_buttons = e->buttons();
    QPoint g = e->globalPosition().toPoint();
    g_cursorPos = g;
    // A wheel that reports no vertical turn gives its horizontal one instead. Qt's angle units
    // match the message's, 120 for one ordinary notch, so no scaling is needed.
    int delta = e->angleDelta().y() ? e->angleDelta().y() : e->angleDelta().x();
    WPARAM w = MAKEWPARAM(mouseKeyFlags(e->buttons(), e->modifiers()), static_cast<short>(delta));
    // The wheel goes to the window with the focus, as the system sends it.
    HWND target = AfxWindowRecord(g_focus) ? g_focus : hWnd;
    // Unlike the button messages, WM_MOUSEWHEEL carries screen coordinates, so the point needs no
    // mapping even when the target is another window.
    return deliver(target, makeMsg(target, WM_MOUSEWHEEL, w, MAKELPARAM(static_cast<short>(g.x()), static_cast<short>(g.y()))), true);
}

bool keyEvent(HWND hWnd, QKeyEvent* e)
{
    UINT vk = keyToVirtualKey(e);
    g_modifiers = e->modifiers();
    bool press = e->type() == QEvent::KeyPress;
    bool alt = e->modifiers() & Qt::AltModifier;
    if (vk && vk < 256) {
        // Neither auto-repeat nor a press of a key already down flips the toggle, so holding Caps
        // Lock changes it once. Both tables are updated before delivery, so a handler calling
        // GetKeyState sees this event's state.
        if (press && !e->isAutoRepeat() && !g_keyDown[vk])
            g_keyToggled[vk] = !g_keyToggled[vk];
        g_keyDown[vk] = press;
    }
    // A key without a virtual key still goes out when it has text, with wParam 0, so that its
    // character can reach the window.
    if (!vk && e->text().isEmpty())
        return false;
    // The low word is the repeat count, fixed at 1, and bits 16 to 23 hold the scan code. Bit 29
    // means Alt is held, bit 30 that the key was already down and bit 31 that it is coming up.
    // With scan code 0x1E a first press gives 0x001E0001 and a repeat 0x401E0001.
    LPARAM l = 1 | (static_cast<LPARAM>(e->nativeScanCode() & 0xFF) << 16);
    if (alt)
        l |= 1L << 29;
    if (press && e->isAutoRepeat())
        l |= 1L << 30;
    if (!press)
        l |= (1L << 30) | (1L << 31);
    UINT message = press ? (alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt || vk == VK_F10 ? WM_SYSKEYUP : WM_KEYUP);
    HWND target = AfxWindowRecord(g_focus) ? g_focus : hWnd;
    MSG msg = makeMsg(target, message, vk, l);
    // The character the key makes travels with the key-down, for TranslateMessage.
    AfxSetPendingCharacters(press ? e->text().toStdU32String() : std::u32string());
    bool taken = deliver(target, msg, true);
    // The characters belong to this key alone; any left over must not be picked up by a later
    // message.
    AfxSetPendingCharacters({});
    return taken;
}

bool paintEvent(HWND hWnd, QWidget* widget, QPaintEvent* e)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return false;
    // The area to paint is split in two. Parts marked presentOnly and not invalidated since are
    // copied from the kept pixels, and the rest goes through WM_PAINT. For a control with its own
    // widget the first part is empty, so its whole area goes to the handler.
    const bool own = hasOwnWidget(hWnd);
    // Parts drawn outside painting (client DCs) and not invalidated since are only shown.
    QRegion shownOnly = own ? QRegion() : rec->presentOnly.intersected(e->region()) - rec->invalid;
    rec->presentOnly -= e->region();
    QRegion region = e->region() - shownOnly;
    bool taken = false;
    bool drawn = false;
    if (!region.isEmpty()) {
        AfxPaintState state(hWnd, widget, region);
        // Pixels kept from before need no erasing where the program invalidated without it.
        state.m_bErase = rec->eraseNeeded || !rec->pixels || !(region - rec->invalid).isEmpty();
        // Cleared after m_bErase was worked out from them but before WM_PAINT goes out, so an
        // invalidation made by the paint handler stays recorded for the next paint.
        rec->invalid = QRegion();
        rec->eraseNeeded = false;
        // The paint state lives on this stack frame, so the record may point to it only during the
        // delivery. The former pointer is put back for a paint already in progress on this window.
        AfxPaintState* saved = rec->paint;
        rec->paint = &state;
        taken = deliver(hWnd, makeMsg(hWnd, WM_PAINT, 0, 0), false);
        if (HWND__* r = AfxWindowRecord(hWnd))
            r->paint = saved;
        drawn = state.Drawn();
        state.Show();
    }
    if (HWND__* r = AfxWindowRecord(hWnd); r && r->pixels && !shownOnly.isEmpty()) {
        QPainter p(widget);
        p.setClipRegion(shownOnly);
        p.drawImage(0, 0, *r->pixels);
    }
    // A control whose handler drew nothing paints itself as Qt would.
    return !own || (taken && drawn);
}

// Qt hands an input event a widget ignored on to its parent widget; the window system does
// not, so an event that came from another window's widget is not that of this window.
bool handedOnFromOtherWindow(HWND hWnd, QWidget* widget, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Keys belong to the window of the widget with the focus. If that is another live window,
        // the event reached this one by being ignored there and handed up.
        QWidget* focus = QApplication::focusWidget();
        HWND owner = focus ? AfxHandleFromWidget(focus) : nullptr;
        return owner && owner != hWnd && AfxWindowRecord(owner);
    }
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        QPoint pos;
        if (event->type() == QEvent::ContextMenu)
            pos = static_cast<QContextMenuEvent*>(event)->pos();
        else
            pos = static_cast<QSinglePointEvent*>(event)->position().toPoint();
        // While another window holds the capture, a mouse or wheel event here is not this
        // window's, wherever the pointer is. A context menu event is judged by position alone.
        if (HWND captured = GetCapture(); captured && captured != hWnd && event->type() != QEvent::ContextMenu)
            return AfxHandleFromWidget(widget) != captured;
        // If the pointer is over a child widget of another window, that child was offered the
        // event first and ignored it.
        QWidget* under = widget->childAt(pos);
        HWND owner = under ? AfxHandleFromWidget(under) : nullptr;
        return owner && owner != hWnd;
    }
    default:
        return false;
    }
}

// One filter object serves the widgets it is installed on. Returning true ends Qt's handling of
// the event and false lets the widget have it. A plain window's input is normally kept from its
// widget whatever the handler did, while a control's widget still gets the input its window left
// to DefWindowProc.
class Bridge : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        HWND hWnd = AfxHandleOfExactWidget(watched);
        HWND__* rec = AfxWindowRecord(hWnd);
        if (!rec || rec->destroying)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A window may have an outer widget with a client widget inside, or one widget in both
        // roles. Painting and mouse input are handled on the client; moving, closing and
        // activation on the outer widget. The checks keep one event from being reported twice.
        bool isClient = widget == rec->client;
        bool isOuter = widget == rec->widget;
        bool own = hasOwnWidget(hWnd);
        switch (event->type()) {
        case QEvent::Paint:
            if (!isClient)
                return false;
            {
                DepthScope d;
                return paintEvent(hWnd, widget, static_cast<QPaintEvent*>(event));
            }
        case QEvent::Resize:
            if (isOuter && !isClient)
                AfxLayoutNonClient(hWnd);
            if (isClient) {
                DepthScope d;
                // Pixels kept for the old size are not simply shown again after a resize; the
                // program is asked to paint those parts.
                rec->presentOnly = QRegion();
                AfxReportSize(hWnd);
            }
            return false;
        case QEvent::Move:
            if (isOuter) {
                DepthScope d;
                AfxReportMove(hWnd);
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            if (!isClient || handedOnFromOtherWindow(hWnd, widget, event))
                return false;
            DepthScope d;
            bool taken = mouseEvent(hWnd, static_cast<QMouseEvent*>(event));
            // An accepted mouse event is not offered to the parent widget, which may belong to
            // another window.
            if (!own)
                event->accept();
            return !own || taken;
        }
        case QEvent::Wheel: {
            if (!isClient || handedOnFromOtherWindow(hWnd, widget, event))
                return false;
            DepthScope d;
            bool taken = wheelEvent(hWnd, static_cast<QWheelEvent*>(event));
            return !own || taken;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (handedOnFromOtherWindow(hWnd, widget, event))
                return false;
            DepthScope d;
            bool taken = keyEvent(hWnd, static_cast<QKeyEvent*>(event));
            return !own || taken;
        }
        case QEvent::ContextMenu: {
            auto* c = static_cast<QContextMenuEvent*>(event);
            if (!isClient || handedOnFromOtherWindow(hWnd, widget, event))
                return false;
            // Mouse context menus come from WM_RBUTTONUP; the keyboard one is sent here.
            if (c->reason() != QContextMenuEvent::Keyboard)
                return !own;
            DepthScope d;
            HWND target = AfxWindowRecord(g_focus) ? g_focus : hWnd;
            // A position of -1 tells the window that the menu was asked for from the keyboard, so
            // there is no pointer position to use.
            return deliver(target, makeMsg(target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), -1), false) || !own;
        }
        case QEvent::Close: {
            if (!isOuter)
                return false;
            DepthScope d;
            // Qt must not close the widget itself. The window goes away only if the handling of
            // SC_CLOSE destroys it, so a program can refuse, for instance after asking about
            // unsaved changes.
            event->ignore();
            // The window manager's close button or key is input, as the system's close
            // command from the window menu: it passes the message filters (a load holds it
            // until it ends) and a disabled window ignores it.
            if (!(rec->style & WS_DISABLED))
                deliver(hWnd, makeMsg(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0), true);
            return true;
        }
        case QEvent::WindowActivate:
            if (isOuter && widget->isWindow() && g_active != hWnd) {
                DepthScope d;
                AfxSystemActivatedWindow(hWnd);
            }
            return false;
        case QEvent::FocusIn:
            // SetFocus on this side also calls Qt's setFocus, which can bring this event back. By
            // then g_focus already names the window, and the test ends the circle.
            if (g_focus != hWnd && (isClient || isOuter)) {
                DepthScope d;
                SetFocus(hWnd);
            }
            return false;
        default:
            return false;
        }
    }
};

Bridge& bridge()
{
    // Made on first use and not deleted, so widgets destroyed during the program's exit still have
    // a valid filter.
    static Bridge* b = new Bridge;
    return *b;
}

}  // namespace

int AfxBridgeDepth() { return g_depth; }

void AfxInstallBridge(HWND, QWidget* widget)
{
    if (widget)
        widget->installEventFilter(&bridge());
}

void AfxReportSize(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client || rec->destroying)
        return;
    QWidget* outer = rec->widget ? rec->widget.data() : rec->client.data();
    bool minimized = outer->isMinimized();
    QSize s = minimized ? QSize(0, 0) : AfxClientSize(hWnd);
    if (rec->sizeSent && s == rec->lastSize)
        return;
    // Stored before the message goes out: a handler that causes another report of the same size
    // then finds nothing new, and the calls do not recurse. sizeSent makes sure the first report
    // is sent even if the size equals the initial lastSize.
    rec->sizeSent = true;
    rec->lastSize = s;
    WPARAM kind = minimized ? SIZE_MINIMIZED : outer->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(hWnd, WM_SIZE, kind, MAKELPARAM(s.width(), s.height()));
}

void AfxReportMove(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->widget || rec->destroying)
        return;
    QWidget* w = rec->widget;
    // WM_MOVE reports the client area's corner, not the outer widget's. With the outer widget at
    // (100, 100) and the client 3 right and 25 down inside it, the message carries (103, 125).
    QPoint p = w->pos();
    if (rec->client && rec->client != rec->widget)
        p += rec->client->mapTo(w, QPoint(0, 0));
    if (p == rec->lastPos && rec->sizeSent)
        return;
    rec->lastPos = p;
    SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(static_cast<short>(p.x()), static_cast<short>(p.y())));
}

// Drops references to the window without sending messages. Focus is also dropped when it lies in a
// child of the window.
void AfxForgetWindowState(HWND hWnd)
{
    if (g_focus == hWnd || IsChild(hWnd, g_focus))
        g_focus = nullptr;
    if (g_capture == hWnd)
        g_capture = nullptr;
    if (g_active == hWnd)
        g_active = nullptr;
    if (g_cursorWindow == hWnd)
        g_cursorWindow = nullptr;
}

HWND WINAPI SetFocus(HWND hWnd)
{
    HWND old = AfxWindowRecord(g_focus) ? g_focus : nullptr;
    if (hWnd == old)
        return old;
    HWND__* rec = AfxWindowRecord(hWnd);
    // A null handle is allowed and leaves no window with the focus. An unknown or disabled window
    // is refused before anything changes, so the old window keeps the focus.
    if (hWnd && (!rec || (rec->style & WS_DISABLED)))
        return nullptr;
    // Set before the messages and the Qt call, so GetFocus inside a handler already gives the new
    // window and the returning FocusIn event is recognised.
    g_focus = hWnd;
    if (old)
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The WM_KILLFOCUS handler may have destroyed the new window or moved the focus elsewhere; in
    // that case WM_SETFOCUS must not be sent to it.
    if (rec && AfxWindowRecord(hWnd) && g_focus == hWnd) {
        if (rec->client)
            rec->client->setFocus(Qt::OtherFocusReason);
        SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND WINAPI GetFocus() { return AfxWindowRecord(g_focus) ? g_focus : nullptr; }

namespace {

// The enabled, visible top-level window owned (directly or through other owned windows) by
// one that a modal window disabled: the one last active, else the newest.
HWND bridgeEnabledPopup(HWND hOwner)
{
    HWND found = nullptr;
    for (HWND other : AfxAllWindows()) {
        HWND__* o = AfxWindowRecord(other);
        if (!o || (o->style & (WS_CHILD | WS_DISABLED)) || !(o->style & WS_VISIBLE) || other == hOwner)
            continue;
        bool owned = false;
        // Climbs the chain of owners, so a dialog owned by another dialog of hOwner counts too.
        // The climb ends at the first handle without a record.
        for (HWND up = o->owner; HWND__* u = AfxWindowRecord(up); up = u->owner)
            if (up == hOwner) {
                owned = true;
                break;
            }
        if (!owned)
            continue;
        HWND__* owner = AfxWindowRecord(hOwner);
        // The popup last active under this owner wins at once. Otherwise found is overwritten on
        // each match, which leaves the last one in the order of AfxAllWindows.
        if (owner && owner->lastActivePopup == other)
            return other;
        found = other;
    }
    return found;
}

// Records a window as the active one and sends the activation messages; the window system
// is asked to raise and activate it only when the program asked for the change (raise).
void bridgeActivate(HWND hWnd, bool raise)
{
    HWND old = AfxWindowRecord(g_active) ? g_active : nullptr;
    if (old == hWnd)
        return;
    g_active = hWnd;
    if (old)
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
    HWND__* rec = AfxWindowRecord(hWnd);
    // A WM_ACTIVATE handler of the old window may have destroyed this one or activated a third.
    // That later change stands, and this activation stops here.
    if (!rec || g_active != hWnd)
        return;
    // Each owner up the chain remembers this window, so when a disabled owner is activated later,
    // bridgeEnabledPopup can return to it.
    for (HWND up = rec->owner; HWND__* u = AfxWindowRecord(up); up = u->owner)
        u->lastActivePopup = hWnd;
    if (raise && rec->widget && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        rec->widget->raise();
        rec->widget->activateWindow();
    }
    SendMessage(hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    // Activation gives the focus to the window unless its handler placed it inside.
    if (AfxWindowRecord(hWnd) && g_active == hWnd && GetFocus() != hWnd && !IsChild(hWnd, GetFocus()))
        SetFocus(hWnd);
}

}  // namespace

void AfxActivateWindow(HWND hWnd) { bridgeActivate(hWnd, true); }

void AfxSystemActivatedWindow(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || g_active == hWnd)
        return;
    // A window that a modal window disabled hands the activation on to that window, once:
    // when it is already the active one, nothing is asked of the window system again.
    if (rec->style & WS_DISABLED) {
        HWND popup = bridgeEnabledPopup(hWnd);
        if (popup && popup != g_active)
            bridgeActivate(popup, true);
        return;
    }
    // The window system has already activated the window, so it is only recorded and told, without
    // being raised again.
    bridgeActivate(hWnd, false);
}

HWND WINAPI SetActiveWindow(HWND hWnd)
{
    HWND old = AfxWindowRecord(g_active) ? g_active : nullptr;
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return nullptr;
    // Only top-level windows become active, so a child stands for the first window above it
    // without WS_CHILD.
    while (rec && (rec->style & WS_CHILD)) {
        hWnd = rec->parent;
        rec = AfxWindowRecord(hWnd);
    }
    AfxActivateWindow(hWnd);
    return old;
}

HWND WINAPI GetActiveWindow() { return AfxWindowRecord(g_active) ? g_active : nullptr; }

BOOL WINAPI SetForegroundWindow(HWND hWnd)
{
    if (!AfxWindowRecord(hWnd))
        return FALSE;
    SetActiveWindow(hWnd);
    return TRUE;
}

HWND WINAPI GetForegroundWindow() { return GetActiveWindow(); }

HWND WINAPI SetCapture(HWND hWnd)
{
    HWND old = AfxWindowRecord(g_capture) ? g_capture : nullptr;
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return old;
    if (old && old != hWnd)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    g_capture = hWnd;
    // A hidden client gets the capture in g_capture alone, without Qt's mouse grab.
    if (rec->client && rec->client->isVisible())
        rec->client->grabMouse();
    return old;
}

HWND WINAPI GetCapture() { return AfxWindowRecord(g_capture) ? g_capture : nullptr; }

BOOL WINAPI ReleaseCapture()
{
    HWND old = AfxWindowRecord(g_capture) ? g_capture : nullptr;
    // Cleared before WM_CAPTURECHANGED, so the handler finds no capture, and a second
    // ReleaseCapture from inside it returns without sending the message again.
    g_capture = nullptr;
    if (!old)
        return TRUE;
    if (HWND__* rec = AfxWindowRecord(old); rec && rec->client)
        rec->client->releaseMouse();
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

bool AfxLeftPressReleased()
{
    // Meaningful only while a left press is being handled, and false otherwise. The release counts
    // if its event passed through the bridge or if Qt no longer reports the button as held.
    return g_leftPresses > 0 && (g_leftReleasedInPress || !(QGuiApplication::mouseButtons() & Qt::LeftButton));
}

SHORT WINAPI GetKeyState(int nVirtKey)
{
    bool down = false;
    switch (nVirtKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: down = g_modifiers & Qt::ShiftModifier; break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: down = g_modifiers & Qt::ControlModifier; break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU: down = g_modifiers & Qt::AltModifier; break;
    case VK_LBUTTON: down = g_buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = g_buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = g_buttons & Qt::MiddleButton; break;
    default: down = nVirtKey > 0 && nVirtKey < 256 && g_keyDown[nVirtKey]; break;
    }
    bool toggled = nVirtKey > 0 && nVirtKey < 256 && g_keyToggled[nVirtKey];
    // Bit 15 means down, which makes the SHORT negative, and bit 0 is the toggle. Caps Lock
    // switched on and let go gives 1; still held it gives 0x8001. Left and right modifier codes
    // give the same down state as the general one.
    return static_cast<SHORT>((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

SHORT WINAPI GetAsyncKeyState(int vKey)
{
    // Modifiers and buttons as the window system has them now; other keys as last seen.
    if (vKey == VK_SHIFT || vKey == VK_CONTROL || vKey == VK_MENU) {
        // A modifier counts as down if either the present query or the last event shows it.
        Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers() | g_modifiers;
        bool down = vKey == VK_SHIFT ? (m & Qt::ShiftModifier) : vKey == VK_CONTROL ? (m & Qt::ControlModifier) : (m & Qt::AltModifier);
        return static_cast<SHORT>(down ? 0x8000 : 0);
    }
    return static_cast<SHORT>(GetKeyState(vKey) & 0x8000);
}

UINT WINAPI GetDoubleClickTime() { return static_cast<UINT>(QApplication::doubleClickInterval()); }

BOOL WINAPI GetCursorPos(POINT* lpPoint)
{
    if (!lpPoint)
        return FALSE;
    QPoint p = QCursor::pos();
    // Qt's (0, 0) is taken to mean that no position is known, and the point of the last event is
    // used instead.
    if (p.isNull())
        p = g_cursorPos;
    p = clippedPoint(p);
    *lpPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y)
{
    // Stored at once, so messages built before the next mouse event already carry the new point.
    g_cursorPos = clippedPoint(QPoint(x, y));
    QCursor::setPos(g_cursorPos);
    return TRUE;
}

BOOL WINAPI ClipCursor(const RECT* lpRect)
{
    if (!lpRect) {
        g_clipped = false;
        return TRUE;
    }
    // An empty or inverted rectangle is refused, and the confinement in force before stays.
    if (lpRect->right <= lpRect->left || lpRect->bottom <= lpRect->top)
        return FALSE;
    // RECT excludes its right and bottom edges while QRect's corner is inside, hence the minus
    // one: left 100 and right 200 become 100 to 199. GetClipCursor adds the one back.
    g_clip = QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1));
    g_clipped = true;
    // The pointer moves into the rectangle at once.
    const QPoint inside = clippedPoint(QCursor::pos());
    if (inside != QCursor::pos())
        QCursor::setPos(inside);
    g_cursorPos = clippedPoint(g_cursorPos);
    return TRUE;
}

BOOL WINAPI GetClipCursor(RECT* lpRect)
{
    if (!lpRect)
        return FALSE;
    if (g_clipped) {
        *lpRect = RECT{g_clip.left(), g_clip.top(), g_clip.right() + 1, g_clip.bottom() + 1};
        return TRUE;
    }
    *lpRect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

void AfxSetCursorFor(HWND hWnd, HCURSOR hCursor)
{
    g_cursor = hCursor;
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client)
        return;
    rec->client->setCursor(AfxQtCursor(hCursor));
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor)
{
    HCURSOR old = g_cursor;
    // The capturing window gets the shape first, then the window last under the mouse. With
    // neither, the cursor is just remembered for GetCursor.
    HWND target = AfxWindowRecord(g_capture) ? g_capture : g_cursorWindow;
    if (AfxWindowRecord(target))
        AfxSetCursorFor(target, hCursor);
    else
        g_cursor = hCursor;
    return old;
}

HCURSOR WINAPI GetCursor() { return g_cursor; }

int WINAPI ShowCursor(BOOL bShow)
{
    static int count = 0;
    count += bShow ? 1 : -1;
    return count;
}

bool AfxEraseBackground(HWND hWnd, HDC hdc)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    CDC* dc = CDC::FromHandle(hdc);
    if (!rec || !rec->client || !rec->hbrBackground || !dc)
        return false;
    CRect client(0, 0, rec->client->width(), rec->client->height());
    // A class brush given as a system colour index plus one, or a brush of its own.
    auto index = reinterpret_cast<ULONG_PTR>(rec->hbrBackground);
    // Small values are not handles but colour indexes plus one, the plus one keeping index 0 apart
    // from a null brush. COLOR_WINDOW is 5, so a value of 6 fills with GetSysColor(5).
    if (index > 0 && index <= COLOR_INFOBK + 1) {
        dc->FillSolidRect(&client, GetSysColor(static_cast<int>(index - 1)));
    } else if (CBrush* brush = CBrush::FromHandle(rec->hbrBackground)) {
        dc->FillRect(&client, brush);
    } else {
        return false;
    }
    // Marks the paint in progress as erased, so the background is not asked for a second time.
    if (rec->paint)
        rec->paint->m_bErase = false;
    return true;
}
