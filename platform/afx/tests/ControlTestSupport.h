// A plain parent window that records the notifications its controls send, and real Qt input
// events for the controls' widgets.
#pragma once

#include "afxcmn.h"
#include "window/WindowRecord.h"

#include "QtApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ctrltest {

// For WM_NOTIFY, lParam holds the address of the sender's NMHDR, not a copy of it, so read the
// structure in OnNotify while the notification is running, not from the list afterwards.
struct Notice {
    UINT message;  // WM_NOTIFY, WM_COMMAND, WM_HSCROLL, WM_VSCROLL or a posted user message
    UINT code;     // NMHDR code, WM_COMMAND notification code or scroll code
    UINT_PTR id;
    HWND from;
    LPARAM lParam;
};

inline std::vector<Notice>& Notices()
{
    static std::vector<Notice> v;
    return v;
}

// Answers a WM_NOTIFY (return value); unset, every notification gets 0.
inline std::function<LRESULT(NMHDR*)>& OnNotify()
{
    static std::function<LRESULT(NMHDR*)> f;
    return f;
}

inline LRESULT CALLBACK ParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // Recorded before the answer is asked for, so a handler finds its own notification at the
        // back of the list.
        Notices().push_back({message, hdr->code, hdr->idFrom, hdr->hwndFrom, lParam});
        return OnNotify() ? OnNotify()(hdr) : 0;
    }
    case WM_COMMAND:
        Notices().push_back({message, HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), lParam});
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // For scrolls, id carries the thumb position, not an id. The cast through short keeps its
        // sign: a high word of 0xFFFF widens to -1 and reads as -1 again when cast to int.
        Notices().push_back({message, LOWORD(wParam), static_cast<UINT_PTR>(static_cast<short>(HIWORD(wParam))),
                             reinterpret_cast<HWND>(lParam), lParam});
        return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

inline std::vector<UINT> Codes(UINT message = WM_NOTIFY)
{
    std::vector<UINT> out;
    for (const Notice& n : Notices())
        if (n.message == message)
            out.push_back(n.code);
    return out;
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        Notices().clear();
        OnNotify() = nullptr;
        // A second registration under the same name would fail, so the class is registered only
        // when no earlier test has done it.
        if (!AfxFindWindowClass("CtrlTestParent")) {
            WNDCLASS wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = "CtrlTestParent";
            ASSERT_TRUE(RegisterClass(&wc));
        }
        m_hParent = CreateWindowEx(0, "CtrlTestParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_hParent);
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // A handler may refer to locals of the finished test body. It is dropped first, since
        // destroying the window can still send notifications.
        OnNotify() = nullptr;
        // The test may have destroyed the parent itself.
        if (IsWindow(m_hParent))
            DestroyWindow(m_hParent);
        testsupport::ProcessPendingEvents();
    }
    CWnd* Parent() { return CWnd::FromHandle(m_hParent); }

    static QWidget* Client(HWND hWnd) { return AfxGetClientWidget(hWnd); }
    static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // During a release the button is no longer held, so buttons is empty while button still
        // names the one let go. Other event types, moves included, report it as held, which makes
        // a move a drag.
        Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, mods);
        QApplication::sendEvent(w, &e);
    }
    static void Click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(w, QEvent::MouseButtonPress, at, button);
        Mouse(w, QEvent::MouseButtonRelease, at, button);
    }
    static void DoubleClick(QWidget* w, QPoint at)
    {
        // Qt's order for a double click: press, release, double-click in place of the second
        // press, release.
        Click(w, at);
        Mouse(w, QEvent::MouseButtonDblClick, at);
        Mouse(w, QEvent::MouseButtonRelease, at);
    }
    static void Key(QWidget* w, int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    static QPoint Center(const RECT& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

    HWND m_hParent = nullptr;
};

}  // namespace ctrltest
