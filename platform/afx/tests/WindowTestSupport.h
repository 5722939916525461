// What a window shows, read back from the screen, and the message pump of a test's application.
#pragma once

#include "afxwin.h"
#include "window/WindowRecord.h"

#include "QtApp.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace wndtest {

// What the window's client area shows now, without painting it again.
inline QImage OnScreen(HWND hWnd)
{
    testsupport::ProcessPendingEvents();
    QWidget* client = AfxGetClientWidget(hWnd);
    QWidget* top = client->window();
    QPoint at = client->mapTo(top, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(top->winId(), at.x(), at.y(), client->width(), client->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

inline COLORREF At(const QImage& image, int x, int y)
{
    QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Lets pending window-system events and queued messages through, as the message loop does.
inline void Pump(CWinApp& app)
{
    testsupport::ProcessPendingEvents();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!app.PreTranslateMessage(&msg))
            DispatchMessage(&msg);
}

// Pumps, then runs the idle pass that updates the bars.
inline void Idle(CWinApp& app)
{
    Pump(app);
    app.OnIdle(0);
    testsupport::ProcessPendingEvents();
}

// Makes an MDI main frame of the given class as the application's main window, shown.
template <class TFrame>
TFrame* OpenMainFrame(CWinApp& app)
{
    auto* pMain = new TFrame;
    if (!pMain->Create(nullptr, "Planner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)))
        return nullptr;
    app.m_pMainWnd = pMain;
    pMain->ShowWindow(SW_SHOW);
    return pMain;
}

// Destroys the application's main window and lets its last messages through.
inline void CloseMainFrame(CWinApp& app)
{
    if (app.m_pMainWnd)
        app.m_pMainWnd->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace wndtest
