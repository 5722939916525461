#include "WindowPictures.h"

#include "QtApp.h"

#include "afxwin.h"
#include "window/WindowRecord.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

void PumpMessages()
{
    ProcessPendingEvents();
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

void SaveScreenshot(CWnd& window, const char* name)
{
    const char* folder = std::getenv("OXEL_SCREENSHOTS");
    if (!folder)
        return;
    PumpMessages();
    QWidget* widget = AfxGetWidget(window.GetSafeHwnd());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->window()->grab().save(QDir(folder).filePath(QString(name) + ".png"), "PNG"));
}

QImage ClientPicture(CWnd& window)
{
    window.Invalidate(FALSE);
    window.UpdateWindow();
    return ScreenPicture(window);
}

QImage ScreenPicture(CWnd& window)
{
    PumpMessages();
    QWidget* client = AfxGetClientWidget(window.m_hWnd);
    QWidget* top = client->window();
    const QPoint at = client->mapTo(top, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(top->winId(), at.x(), at.y(), client->width(), client->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace testsupport
