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
    QWidget* widget = AfxGetClientWidget(window.GetSafeHwnd());
    ASSERT_NE(widget, nullptr);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPoint at(x, y);
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
        PumpMessages();
    }
}

}  // namespace testsupport
