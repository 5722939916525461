#include "WindowPictures.h"

#include "QtApp.h"

#include "afxwin.h"
#include "window/WindowRecord.h"

#include <QDir>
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

}  // namespace testsupport
