// System colours and metrics from the application's palette, style and screen; the beep.
#include "win32/Input.h"
#include "window/BeepRecorder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>

#include <algorithm>

namespace {

// The alpha channel is dropped and red lands in the low byte, so QColor(255, 128, 0) becomes
// 0x000080FF.
COLORREF toColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

}  // namespace

// Maps each index to a role of the current palette, read afresh on every call, so nothing here
// goes stale when the palette changes. Without an application object a default QPalette answers.
// An unknown index gives 0, which is also the value of black, so a caller cannot tell the two
// apart.
DWORD WINAPI GetSysColor(int nIndex)
{
    QPalette p = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (nIndex) {
    case COLOR_SCROLLBAR: return toColorRef(p.color(QPalette::Button));
    case COLOR_BACKGROUND:
    case COLOR_APPWORKSPACE: return toColorRef(p.color(QPalette::Dark));
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT: return toColorRef(p.color(QPalette::Highlight));
    // Inactive captions take the same role as active ones but from the palette's Inactive group;
    // grey text below likewise comes from the Disabled group.
    case COLOR_INACTIVECAPTION: return toColorRef(p.color(QPalette::Inactive, QPalette::Highlight));
    case COLOR_MENU: return toColorRef(p.color(QPalette::Window));
    case COLOR_WINDOW: return toColorRef(p.color(QPalette::Base));
    case COLOR_WINDOWFRAME:
    case COLOR_3DDKSHADOW: return toColorRef(p.color(QPalette::Shadow));
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT: return toColorRef(p.color(QPalette::WindowText));
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT: return toColorRef(p.color(QPalette::HighlightedText));
    case COLOR_INACTIVECAPTIONTEXT: return toColorRef(p.color(QPalette::Inactive, QPalette::HighlightedText));
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_BTNFACE: return toColorRef(p.color(QPalette::Button));
    case COLOR_BTNSHADOW: return toColorRef(p.color(QPalette::Mid));
    case COLOR_GRAYTEXT: return toColorRef(p.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT: return toColorRef(p.color(QPalette::ButtonText));
    case COLOR_BTNHIGHLIGHT: return toColorRef(p.color(QPalette::Light));
    case COLOR_3DLIGHT: return toColorRef(p.color(QPalette::Midlight));
    case COLOR_INFOTEXT: return toColorRef(p.color(QPalette::ToolTipText));
    case COLOR_INFOBK: return toColorRef(p.color(QPalette::ToolTipBase));
    default: return 0;
    }
}

// Answers the work area query and nothing else: any other action, or a null pvParam, returns FALSE
// with nothing written.
BOOL WINAPI SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT)
{
    if (uiAction != SPI_GETWORKAREA || !pvParam)
        return FALSE;
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    // Without an application or a screen a fixed 800 by 600 area stands in, so the call still
    // succeeds.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    auto* pRect = static_cast<RECT*>(pvParam);
    pRect->left = area.left();
    pRect->top = area.top();
    // RECT's right and bottom lie one past the last pixel, while QRect::right() and bottom() name
    // the last pixel itself, hence the sums. An area at (0, 30) of 1920 by 1050 gives bottom 1080,
    // where QRect::bottom() would give 1079.
    pRect->right = area.left() + area.width();
    pRect->bottom = area.top() + area.height();
    return TRUE;
}

// Sizes come from the primary screen and the widget style, with fixed values where neither is
// available. An unknown index gives 0.
int WINAPI GetSystemMetrics(int nIndex)
{
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    QRect geometry = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    QRect available = screen ? screen->availableGeometry() : geometry;
    // A style exists only with a QApplication; under a plain QGuiApplication or QCoreApplication
    // the cast yields null and metric() returns its fallback.
    QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    auto metric = [&](QStyle::PixelMetric m, int fallback) { return style ? style->pixelMetric(m) : fallback; };
    switch (nIndex) {
    case SM_CXSCREEN: return geometry.width();
    case SM_CYSCREEN: return geometry.height();
    // Full-screen and maximised sizes use the available area, which leaves out space reserved by
    // panels, unlike SM_CXSCREEN and SM_CYSCREEN.
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED: return available.width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED: return available.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return metric(QStyle::PM_ScrollBarExtent, 16);
    case SM_CYCAPTION: return metric(QStyle::PM_TitleBarHeight, 20);
    // The style's item spacing is added to a base of 20: a spacing of 4 gives 24, and no style
    // gives 20.
    case SM_CYMENU: return metric(QStyle::PM_MenuBarItemSpacing, 0) + 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return metric(QStyle::PM_DefaultFrameWidth, 3);
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return metric(QStyle::PM_SmallIconSize, 16);
    case SM_CXMENUCHECK:
    // Never below 15: an indicator of 13 gives 15, one of 18 gives 18.
    case SM_CYMENUCHECK: return std::max(metric(QStyle::PM_IndicatorHeight, 13), 15);
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return QGuiApplication::instance() ? QGuiApplication::styleHints()->startDragDistance() : 4;
    case SM_CMONITORS: return QGuiApplication::instance() ? static_cast<int>(QGuiApplication::screens().size()) : 1;
    default: return 0;
    }
}

namespace {
// While this is set, MessageBeep reports to it and makes no sound.
AFX_BEEP_RECORDER g_beepRecorder = nullptr;
}

// Returns the recorder it replaces so that the caller can put it back afterwards; null turns real
// beeps on again.
AFX_BEEP_RECORDER AfxSetMessageBeepRecorder(AFX_BEEP_RECORDER recorder)
{
    AFX_BEEP_RECORDER previous = g_beepRecorder;
    g_beepRecorder = recorder;
    return previous;
}

BOOL WINAPI MessageBeep(UINT uType)
{
    if (g_beepRecorder) {
        g_beepRecorder(uType);
        return TRUE;
    }
    // QApplication::beep needs the widget application. Without one the call stays silent but still
    // reports TRUE, and uType does not change the sound.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
    return TRUE;
}
