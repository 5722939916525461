/*
 * Checks that windows built on Qt widgets follow the Windows rules for creation, destruction,
 * input, focus, timers and posted messages. The recording window procedures append what they
 * receive to g_seen. A test usually clears that log, triggers one step, and then compares handles
 * and messages in order of arrival. Mouse, key and wheel events are sent straight to the client
 * widget, so their messages are in the log when the call returns, whereas first paints and timers
 * need events to be run. The last tests cover scroll bar objects, posting from another thread and
 * nested destruction.
 */
#include "afxwin.h"
#include "controls/ScrollBar.h"
#include "window/WindowRecord.h"

#include "QtApp.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One message as a window procedure received it. The window may be gone by the time the entry is
// read, so hWnd serves for comparison.
struct Seen {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Shared by both recording procedures and emptied by SetUp. Adding an entry can move the others,
// so a pointer into it holds good just until the next message.
std::vector<Seen> g_seen;
// Not reset by SetUp, so a test that cares about the colour sets it first.
QColor g_paintColor = Qt::red;

// Logs the message before acting on it, so messages caused by the handling come after it in the
// log. Apart from WM_PAINT the default procedure does the work, and several tests rest on that:
// closing destroys, a right button release asks for a context menu, and the wheel goes up to the
// parent.
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_seen.push_back({hWnd, message, wParam, lParam});
    if (message == WM_PAINT) {
        // The painter is reached through the window's record. The checks cover a window without a
        // record and a WM_PAINT that comes while no paint is set up.
        if (HWND__* rec = AfxWindowRecord(hWnd); rec && rec->paint)
            rec->paint->Painter()->fillRect(rec->paint->Rect(), g_paintColor);
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// Registers one class per style on first use and finds it again later, since a second registration
// of the same name fails. Style 0 gives "RecordingWindow0". The pointer returned comes from the
// registered class and not from the local string, which ends with the call.
const char* RecordingClass(UINT style = 0)
{
    static std::vector<std::string> names;
    std::string name = "RecordingWindow" + std::to_string(style);
    if (!AfxFindWindowClass(name.c_str())) {
        names.push_back(name);
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = names.back().c_str();
        EXPECT_TRUE(RegisterClass(&wc));
    }
    return AfxFindWindowClass(name.c_str())->name.c_str();
}

// Picks the wanted messages of one window, in order of arrival and with repeats kept. The order of
// the wanted list has no effect.
std::vector<UINT> MessagesOf(HWND hWnd, std::initializer_list<UINT> wanted)
{
    std::vector<UINT> out;
    for (const Seen& s : g_seen)
        if (s.hWnd == hWnd && std::find(wanted.begin(), wanted.end(), s.message) != wanted.end())
            out.push_back(s.message);
    return out;
}

// Starts the Qt application, empties the log and destroys the windows that Top() made. Child()
// records nothing because children go with their parents.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        g_seen.clear();
    }
    void TearDown() override
    {
        // Many tests destroy their own windows, and a failed creation leaves a null entry;
        // IsWindow passes over both.
        for (HWND h : m_windows)
            if (IsWindow(h))
                DestroyWindow(h);
        testsupport::ProcessPendingEvents();
    }
    // The window stays hidden unless the style includes WS_VISIBLE, which tests add when they need
    // painting, input or focus.
    HWND Top(UINT classStyle = 0, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        HWND h = CreateWindowEx(0, RecordingClass(classStyle), "Top", style, 10, 20, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
        m_windows.push_back(h);
        return h;
    }
    // For a child window the menu argument carries the control id, which is how GetDlgItem finds
    // it later.
    HWND Child(HWND parent, int id, UINT classStyle = 0)
    {
        return CreateWindowEx(0, RecordingClass(classStyle), "", WS_CHILD | WS_VISIBLE, 5, 6, 100, 50, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    std::vector<HWND> m_windows;
};

// Sends one mouse event to the client widget of the window, with pos in client coordinates.
void SendMouse(HWND hWnd, QEvent::Type type, Qt::MouseButton button, QPoint pos,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* w = AfxGetClientWidget(hWnd);
    // Qt reports the buttons held after the event, so a release has none left and a press includes
    // its own button.
    Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(WindowTest, CreationSendsCreateSizeAndMoveBeforeTheFirstPaint)
{
    HWND h = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(IsWindow(h));
    // The first paint comes from the event loop, so events have to run before the order can be
    // checked.
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return !MessagesOf(h, {WM_PAINT}).empty(); }));
    std::vector<UINT> order = MessagesOf(h, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_PAINT});
    // Further messages of these kinds may follow, so the count is a minimum. It also guards the
    // indexes read below.
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(order[0], static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(order[1], static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(order[2], static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(order[3], static_cast<UINT>(WM_MOVE));
    EXPECT_EQ(order[4], static_cast<UINT>(WM_SHOWWINDOW));
    EXPECT_EQ(std::count(order.begin(), order.begin() + 5, static_cast<UINT>(WM_PAINT)), 0);

    RECT rc{};
    GetClientRect(h, &rc);
    // The size given to CreateWindowEx for a top-level window comes back as its client size, with
    // nothing taken off for the frame.
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 200);
}

TEST_F(WindowTest, PaintHandlerDrawsOnTheWidget)
{
    HWND h = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    g_paintColor = QColor(10, 200, 30);
    // grab() renders the widget on the spot, so the colour set just before is the one that
    // WM_PAINT uses.
    QImage shot = AfxGetClientWidget(h)->grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 50), g_paintColor);
}

TEST_F(WindowTest, CreateFailsWhenCreateReturnsMinusOneAndForUnknownClasses)
{
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASS wc{};
    wc.lpszClassName = "RefusingWindow";
    // Returning -1 from WM_CREATE refuses the window, and CreateWindowEx then gives null. The
    // lambda captures nothing, which is what lets it serve as a window procedure.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        return m == WM_CREATE ? -1 : DefWindowProc(h, m, w, l);
    };
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_FALSE(RegisterClass(&wc));
    // Class names ignore case on Windows, so this stands for the class registered above.
    EXPECT_EQ(CreateWindowEx(0, "refusingwindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTest, DestroyingAParentDestroysChildrenInTheSystemsOrder)
{
    HWND top = Top();
    HWND a = Child(top, 101);
    HWND b = Child(top, 102);
    HWND grandchild = Child(a, 201);
    EXPECT_EQ(GetDlgItem(top, 102), b);
    EXPECT_EQ(GetParent(grandchild), a);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_TRUE(IsChild(top, grandchild));

    std::vector<HWND> visited;
    // The callback has to be a plain function and cannot capture, so the vector travels through
    // the LPARAM.
    EnumChildWindows(top, [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&visited));
    // The walk goes down before it goes on: a is followed by its own child and then by its sibling
    // b.
    EXPECT_EQ(visited, (std::vector<HWND>{a, grandchild, b}));

    g_seen.clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : g_seen)
        if (s.message == WM_DESTROY || s.message == WM_NCDESTROY)
            order.emplace_back(s.hWnd, s.message);
    // A window gets WM_DESTROY before its children and WM_NCDESTROY after them. One child is
    // finished with its whole subtree before the next begins, so b hears nothing until a has had
    // its WM_NCDESTROY.
    std::vector<std::pair<HWND, UINT>> expected = {
        {top, WM_DESTROY}, {a, WM_DESTROY}, {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
        {a, WM_NCDESTROY}, {b, WM_DESTROY}, {b, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(grandchild));
    // A message to a destroyed window is answered with 0.
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, PlacementAndCoordinates)
{
    HWND top = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(top, 7);
    g_seen.clear();
    MoveWindow(child, 30, 40, 120, 60, TRUE);
    std::vector<Seen> sizes;
    for (const Seen& s : g_seen)
        if (s.hWnd == child && s.message == WM_SIZE)
            sizes.push_back(s);
    // One move that also changes the size must give exactly one WM_SIZE, with the width in the low
    // word and the height in the high word.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 120);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 60);

    RECT topRect{}, childRect{}, client{};
    GetWindowRect(top, &topRect);
    GetWindowRect(child, &childRect);
    GetClientRect(child, &client);
    POINT origin{0, 0};
    // A child is placed relative to its parent's client area, so the parent's client origin in
    // screen coordinates is taken off before comparing with 30 and 40.
    ClientToScreen(top, &origin);
    EXPECT_EQ(childRect.left - origin.x, 30);
    EXPECT_EQ(childRect.top - origin.y, 40);
    EXPECT_EQ(client.right, 120);
    POINT p{childRect.left + 5, childRect.top + 6};
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 6);

    WINDOWPLACEMENT wp{};
    ASSERT_TRUE(GetWindowPlacement(top, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    // The rectangle holds edges and not a size: 450 - 50 = 400 and 360 - 60 = 300 become the
    // client size below.
    wp.rcNormalPosition = RECT{50, 60, 450, 360};
    SetWindowPlacement(top, &wp);
    RECT after{};
    GetClientRect(top, &after);
    EXPECT_EQ(after.right, 400);
    EXPECT_EQ(after.bottom, 300);
}

TEST_F(WindowTest, WindowTextIsTheTitleOfATopLevelWindow)
{
    HWND top = Top();
    SetWindowText(top, "Store layout – Zone B");
    char buf[64];
    // Lengths are counted in bytes. The dash takes three in UTF-8, so these 21 characters give 23.
    EXPECT_EQ(GetWindowText(top, buf, sizeof buf), static_cast<int>(std::strlen("Store layout – Zone B")));
    EXPECT_STREQ(buf, "Store layout – Zone B");
    EXPECT_EQ(AfxGetWidget(top)->windowTitle(), QString::fromUtf8("Store layout – Zone B"));
    // A buffer of 6 takes five characters and the terminating zero, and the return value counts
    // what was copied without the zero.
    EXPECT_EQ(GetWindowText(top, buf, 6), 5);
    EXPECT_STREQ(buf, "Store");
    EXPECT_EQ(FindWindow(nullptr, "Store layout – Zone B"), top);
}

TEST_F(WindowTest, MouseEventsArriveAsButtonMessagesInOrder)
{
    HWND top = Top(CS_DBLCLKS, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(top, 9, CS_DBLCLKS);
    g_seen.clear();
    SendMouse(child, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(12, 14), Qt::ShiftModifier);
    SendMouse(child, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(12, 14));
    SendMouse(child, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(12, 14));
    SendMouse(child, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(12, 14));
    SendMouse(child, QEvent::MouseMove, Qt::NoButton, QPoint(20, 25));

    std::vector<UINT> order = MessagesOf(child, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE});
    // With CS_DBLCLKS the second press arrives as WM_LBUTTONDBLCLK in place of a button down, and
    // its release is an ordinary button up.
    EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_MOUSEMOVE}));
    // Points into g_seen, which holds because no message is recorded between here and the last
    // use.
    const Seen* down = nullptr;
    for (const Seen& s : g_seen)
        if (s.hWnd == child && s.message == WM_LBUTTONDOWN)
            down = &s;
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 12);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 14);
    EXPECT_EQ(down->wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    // The cursor is asked for before each mouse message; the parent does not see the click.
    EXPECT_EQ(MessagesOf(child, {WM_SETCURSOR}).size(), 5u);
    EXPECT_TRUE(MessagesOf(top, {WM_LBUTTONDOWN}).empty());
}

TEST_F(WindowTest, DoubleClickWithoutClassStyleIsASecondButtonDown)
{
    HWND top = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    g_seen.clear();
    SendMouse(top, QEvent::MouseButtonPress, Qt::RightButton, QPoint(3, 4));
    SendMouse(top, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(3, 4));
    SendMouse(top, QEvent::MouseButtonDblClick, Qt::RightButton, QPoint(3, 4));
    SendMouse(top, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(3, 4));
    // Without CS_DBLCLKS the second press is a plain button down. The default procedure turns both
    // releases into WM_CONTEXTMENU, so it appears twice.
    EXPECT_EQ(MessagesOf(top, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_CONTEXTMENU}),
              (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                 WM_CONTEXTMENU}));
    // WM_CONTEXTMENU carries screen coordinates, unlike the button messages, so the client point
    // is converted before comparing.
    POINT screen{3, 4};
    ClientToScreen(top, &screen);
    for (const Seen& s : g_seen)
        if (s.message == WM_CONTEXTMENU) {
            EXPECT_EQ(GET_X_LPARAM(s.lParam), screen.x);
            EXPECT_EQ(GET_Y_LPARAM(s.lParam), screen.y);
        }
}

TEST_F(WindowTest, KeysArriveAsKeyDownCharAndKeyUpToTheFocusWindow)
{
    HWND top = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(top, 3);
    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    g_seen.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(AfxGetClientWidget(child), &press);
    // The top bit of the 16-bit state marks a key that is down, which makes the value negative.
    EXPECT_LT(GetKeyState('A'), 0);
    QApplication::sendEvent(AfxGetClientWidget(child), &release);
    EXPECT_GE(GetKeyState('A'), 0);

    std::vector<Seen> keys;
    for (const Seen& s : g_seen)
        if (s.message == WM_KEYDOWN || s.message == WM_CHAR || s.message == WM_KEYUP)
            keys.push_back(s);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].message, static_cast<UINT>(WM_KEYDOWN));
    // The key message carries the virtual key, which is the capital letter whatever was typed; the
    // character message carries the typed 'a'.
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(keys[1].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(keys[2].message, static_cast<UINT>(WM_KEYUP));
    for (const Seen& k : keys)
        EXPECT_EQ(k.hWnd, child);
}

TEST_F(WindowTest, AFilterThatEatsTheKeyDownStopsItsCharacter)
{
    HWND top = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFocus(top);
    // The filter sees the message ahead of the window procedure, and TRUE stops it there.
    AfxSetMessageFilter([](MSG* pMsg) -> BOOL { return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN; });
    g_seen.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(AfxGetClientWidget(top), &press);
    // The filter is not tied to the window, so it is taken off at once; otherwise it would go on
    // eating Return keys in this process.
    AfxSetMessageFilter(nullptr);
    EXPECT_TRUE(MessagesOf(top, {WM_KEYDOWN, WM_CHAR}).empty());
}

TEST_F(WindowTest, FocusChangesSendKillFocusThenSetFocus)
{
    HWND top = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = Child(top, 1);
    HWND b = Child(top, 2);
    SetFocus(a);
    g_seen.clear();
    EXPECT_EQ(SetFocus(b), a);
    // Nothing but these two messages may pass. In both, wParam names the other window: the one
    // gaining the focus in WM_KILLFOCUS and the one losing it in WM_SETFOCUS.
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].hWnd, a);
    EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(g_seen[0].wParam), b);
    EXPECT_EQ(g_seen[1].hWnd, b);
    EXPECT_EQ(g_seen[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(g_seen[1].wParam), a);
    EnableWindow(b, FALSE);
    // Disabling the focus window takes the focus away and hands it to no other window.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(b));
}

TEST_F(WindowTest, WheelGoesToTheFocusWindowAndUpToItsParent)
{
    HWND top = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(top, 1);
    SetFocus(child);
    g_seen.clear();
    QWidget* w = AfxGetClientWidget(child);
    // An angle of -120 is one notch towards the user. The pixel delta is left empty.
    QWheelEvent e(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    std::vector<Seen> wheels;
    for (const Seen& s : g_seen)
        if (s.message == WM_MOUSEWHEEL)
            wheels.push_back(s);
    // One event gives two entries, because the child's default handling passes the wheel on to its
    // parent. A child that handled the message itself would end it there.
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].hWnd, child);
    EXPECT_EQ(wheels[1].hWnd, top);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -120);
    // The low word holds the keys held down and the high word the signed distance.
    EXPECT_EQ(LOWORD(wheels[0].wParam), MK_CONTROL);
}

TEST_F(WindowTest, ClosingTheQtWindowSendsCloseWhichDestroysByDefault)
{
    HWND top = Top(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    AfxGetWidget(top)->close();
    // The log outlives the window, so its messages can still be looked up by the old handle.
    EXPECT_FALSE(MessagesOf(top, {WM_CLOSE}).empty());
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(WindowTest, TimerMessagesComeThroughTheQueueUntilKilled)
{
    HWND top = Top();
    ASSERT_EQ(SetTimer(top, 5, 20, nullptr), 5u);
    int timers = 0;
    MSG msg;
    // Running Qt events lets the timer fire, and the inner loop then empties the message queue.
    // Dispatching is what brings WM_TIMER to the window procedure and into g_seen; the counter
    // sees it on removal from the queue.
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TIMER && msg.hwnd == top && msg.wParam == 5)
                ++timers;
            DispatchMessage(&msg);
        }
        return timers >= 2;
    }));
    EXPECT_EQ(MessagesOf(top, {WM_TIMER}).size(), 2u);
    EXPECT_TRUE(KillTimer(top, 5));
    // The first call removed the timer, so there is nothing left to kill and the answer is FALSE.
    EXPECT_FALSE(KillTimer(top, 5));
    g_seen.clear();
    // The condition does not come true, so events run until the limit and a timer still alive
    // would get its chance to fire. The queue is then emptied through DispatchMessage, since a
    // message left there would not show in the log.
    testsupport::ProcessEventsUntil([] { return false; }, 100);
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    EXPECT_TRUE(MessagesOf(top, {WM_TIMER}).empty());
}

TEST_F(WindowTest, RegisteredMessagesAreTheSameForTheSameName)
{
    UINT a = RegisterWindowMessage("Oxel.Refresh");
    // Registered messages start at 0xC000, above the ranges for system and private window
    // messages.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("oxel.refresh"), a);
    EXPECT_NE(RegisterWindowMessage("Oxel.Other"), a);
}

namespace {

// Reads the position of the scroll bar that sends it WM_HSCROLL, through the object it is given.
class CSliderHost : public CWnd {
public:
    // Not owned. It may point to a temporary object, which is good until the temporary map is
    // emptied.
    CScrollBar* m_pLastBar = nullptr;
    int m_nLastPos = -1;

protected:
    // Takes the position from the bar object and not from the message, which shows that the object
    // is tied to the real control. Null stands for the window's own scroll bar and gives -1.
    afx_msg void OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
    {
        m_pLastBar = pScrollBar;
        m_nLastPos = pScrollBar ? pScrollBar->GetScrollPos() : -1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSliderHost, CWnd)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

}  // namespace

TEST(ScrollNotify, AScrollHandlerGetsAScrollBarObjectForEveryScrollBarControl)
{
    // There is no fixture here, so the application has to be started before the first window.
    testsupport::QtApp();
    CSliderHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_POPUP, 0, 0, 200, 100, nullptr, 0));
    // A control made by the window functions, with no object attached.
    HWND hBar = ::CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 150, 16, host.m_hWnd,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(hBar, nullptr);
    ::SetScrollRange(hBar, SB_CTL, 0, 50, FALSE);
    ::SetScrollPos(hBar, SB_CTL, 20, FALSE);
    host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), reinterpret_cast<LPARAM>(hBar));
    ASSERT_NE(host.m_pLastBar, nullptr);
    // The handler's object has to be a real CScrollBar; a plain CWnd wrapped round the handle
    // would fail this check.
    EXPECT_TRUE(host.m_pLastBar->IsKindOf(RUNTIME_CLASS(CScrollBar)));
    EXPECT_EQ(host.m_pLastBar->m_hWnd, hBar);
    EXPECT_EQ(host.m_nLastPos, 20);
    EXPECT_EQ(CWnd::FromHandlePermanent(hBar), nullptr);   // the temporary is not attached

    // An attached CScrollBar is the object the handler gets.
    CScrollBar bar;
    // Ties the existing control to bar, so looking up the handle now finds this object and no
    // temporary is needed.
    ASSERT_TRUE(bar.SubclassWindow(hBar));
    ::SetScrollPos(hBar, SB_CTL, 30, FALSE);
    host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), reinterpret_cast<LPARAM>(hBar));
    EXPECT_EQ(host.m_pLastBar, &bar);
    EXPECT_EQ(host.m_nLastPos, 30);

    // The window's own scroll bar has no control.
    host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(host.m_pLastBar, nullptr);
    // The control and the host end before their C++ objects, which are locals of this body.
    bar.DestroyWindow();
    host.DestroyWindow();
    // Temporary objects are normally dropped when a message loop goes idle. No such loop runs
    // here, so it is done by hand, after the last use of m_pLastBar.
    CWnd::DeleteTempMap();
}

// A thread has its message queue once it has made a window, before it reads a message: what
// another thread posts to that window in between is kept. (Under ctest each test runs in a
// process of its own, so this one starts without a queue.)
TEST(PostedMessages, APostFromAnotherThreadBeforeTheWindowsThreadReadsAnyMessageIsKept)
{
    testsupport::QtApp();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_POPUP, 0, 0, 50, 50, nullptr, 0));
    BOOL posted = FALSE;
    std::thread other([&] { posted = ::PostMessage(host.m_hWnd, WM_USER + 77, 5, 6); });
    // Joining first makes posted readable without a race and puts the post before this thread's
    // first look at its queue.
    other.join();
    EXPECT_TRUE(posted);
    MSG msg{};
    // The range admits this one message, so whatever else the creation of the window may have
    // queued is left alone.
    ASSERT_TRUE(::PeekMessage(&msg, host.m_hWnd, WM_USER + 77, WM_USER + 77, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.lParam, 6);
    host.DestroyWindow();
}

namespace {
// Set by the test just before it destroys the frame. Null means that there is nothing to destroy
// on the way.
HWND g_destroyedOnTheWay = nullptr;

// Destroys another top-level window while its own destruction is under way, as a view's
// destructor closing its modeless dialog does.
LRESULT CALLBACK DestroysAnotherProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_seen.push_back({hWnd, message, wParam, lParam});
    // std::exchange clears the variable before the nested DestroyWindow starts, so a later
    // WM_NCDESTROY finds null and the dialog is destroyed once.
    if (message == WM_NCDESTROY && g_destroyedOnTheWay)
        DestroyWindow(std::exchange(g_destroyedOnTheWay, nullptr));
    return DefWindowProc(hWnd, message, wParam, lParam);
}
}  // namespace

TEST_F(WindowTest, AWindowDestroyedDuringAnothersDestructionLeavesThatDestructionWhole)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DestroysAnotherProc;
    wc.lpszClassName = "DestroysAnother";
    // Registration is skipped when the name is already known, so the test can be repeated in one
    // process.
    if (!AfxFindWindowClass(wc.lpszClassName))
        ASSERT_TRUE(RegisterClass(&wc));
    HWND frame = CreateWindowEx(0, RecordingClass(), "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
    HWND view = CreateWindowEx(0, "DestroysAnother", "", WS_CHILD, 0, 0, 50, 50, frame, nullptr, nullptr, nullptr);
    // The dialog is a top-level window unrelated to the frame, so it ends here just because the
    // view's procedure destroys it.
    HWND dialog = Top();
    ASSERT_TRUE(frame && view && dialog);
    g_destroyedOnTheWay = dialog;
    g_seen.clear();
    // The frame gets WM_DESTROY, then the view gets WM_DESTROY and WM_NCDESTROY. During the latter
    // the dialog goes through its whole destruction, and after that the frame must still get its
    // own WM_NCDESTROY.
    ASSERT_TRUE(DestroyWindow(frame));
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(view));
    EXPECT_FALSE(IsWindow(dialog));
    // The frame's own end still came after its child's.
    EXPECT_EQ(MessagesOf(frame, {WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(MessagesOf(dialog, {WM_NCDESTROY}), (std::vector<UINT>{WM_NCDESTROY}));
}
