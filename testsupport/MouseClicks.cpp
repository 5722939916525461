/*
 * Sends Qt mouse events straight to the widget of a window's client area and then pumps messages,
 * so the window has reacted when a call returns.
 */
#include "MouseClicks.h"

#include "WindowPictures.h"

#include "afxwin.h"
#include "window/WindowRecord.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

void ClickAt(CWnd& window, int x, int y)
{
    MouseButtonAt(window, x, y, true);
    MouseButtonAt(window, x, y, false);
}

void DoubleClickAt(CWnd& window, int x, int y)
{
    // A double click follows a whole click, so the window gets press, release, double click and
    // release in turn.
    ClickAt(window, x, y);
    QWidget* widget = AfxGetClientWidget(window.GetSafeHwnd());
    ASSERT_NE(widget, nullptr);
    const QPoint at(x, y);
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                      Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    PumpMessages();
    MouseButtonAt(window, x, y, false);
}

void MouseButtonAt(CWnd& window, int x, int y, bool down)
{
    QWidget* widget = AfxGetClientWidget(window.GetSafeHwnd());
    // ASSERT_NE leaves this function alone; the caller goes on after the failure.
    ASSERT_NE(widget, nullptr);
    const QPoint at(x, y);
    // Qt reports the buttons still held after the event, hence none for a release.
    QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(at),
                      QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                      down ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    PumpMessages();
}

}  // namespace testsupport
