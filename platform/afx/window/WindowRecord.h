// The record behind a window handle, and how a window is shown by a Qt widget.
// For the layers that build on windows (drawing, controls, frames); system code uses HWND only.
#pragma once

#include "win32/Window.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CWnd;
class QPainter;

// Makes the Qt widget of a new window of a class; null in a class means a plain window widget.
using AfxMakeWidget = std::function<QWidget*(HWND hWnd, QWidget* parentWidget)>;
// Lets a parent class wrap the widget of a new child (an MDI client puts it in a sub-window);
// returns the outer widget of the child, or the child's own widget.
using AfxWrapChild = std::function<QWidget*(HWND hParent, HWND hChild, QWidget* childWidget)>;

struct AfxWindowClass {
    std::string name;
    WNDCLASS wc{};
    AfxMakeWidget makeWidget;
    AfxWrapChild wrapChild;
};

// The painting in progress on a window while its WM_PAINT is handled from a Qt paint event.
// Drawing goes into the window's pixels (its backing image, see AfxWindowPixels) and is shown
// on the widget when the paint event ends. The painter is opened on first use, so a window
// whose handler does not draw leaves the widget's own painting to Qt.
class AfxPaintState {
public:
    AfxPaintState(HWND hWnd, QWidget* target, const QRegion& region);
    ~AfxPaintState();
    AfxPaintState(const AfxPaintState&) = delete;
    AfxPaintState& operator=(const AfxPaintState&) = delete;

    QPainter* Painter();          // opens the painter on the window's pixels, clipped to Region()
    bool HasPainter() const { return m_painter != nullptr; }
    void MarkDrawn() { m_drawn = true; }  // a DC drew into the window's pixels
    bool Drawn() const { return m_drawn || m_painter; }
    const QRect& Rect() const { return m_rect; }
    const QRegion& Region() const { return m_region; }
    // Ends the painter and shows the window's pixels of the painted region on the widget.
    void Show();
    bool m_bErase = true;         // background still to be erased (BeginPaint sends WM_ERASEBKGND)

private:
    HWND m_hWnd;
    QWidget* m_target;
    QRegion m_region;
    QRect m_rect;
    std::shared_ptr<QImage> m_pixels;
    std::unique_ptr<QPainter> m_painter;
    bool m_drawn = false;
};

// One standard scroll bar of a window (SB_HORZ or SB_VERT): its values and the Qt bar that
// shows it over the edge of the client widget.
struct AfxScrollBar {
    int min = 0;
    int max = 100;
    int page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT arrows = 0;                    // ESB_ flags of disabled arrows
    QPointer<QWidget> bar;              // made when the bar is first shown
};

struct HWND__ {
    std::string className;
    UINT classStyle = 0;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;                    // control id of a child window
    HWND parent = nullptr;
    HWND owner = nullptr;
    HWND lastActivePopup = nullptr;     // the owned window that was active last (GetLastActivePopup)
    HMENU menu = nullptr;               // menu of a top-level window
    HFONT font = nullptr;               // WM_SETFONT of windows without their own handling
    HICON icons[2] = {nullptr, nullptr};   // WM_SETICON: ICON_SMALL, ICON_BIG
    QPointer<QWidget> widget;           // the whole window (window rectangle)
    QPointer<QWidget> client;           // its client area: children, drawing, client coordinates
    CWnd* wnd = nullptr;                // the permanent CWnd attached to the handle
    std::string text;
    LONG_PTR userData = 0;
    std::thread::id thread;
    std::map<std::string, HANDLE> props;
    std::vector<HWND> children;         // in creation order (first is the top of GW_CHILD)
    AfxPaintState* paint = nullptr;     // non-null while WM_PAINT is dispatched from a paint event
    bool destroying = false;
    bool sizeSent = false;
    QSize lastSize;                     // client size last reported by WM_SIZE
    QPoint lastPos;                     // position last reported by WM_MOVE
    UINT bridgedMessage = 0;            // message the event bridge is dispatching
    bool defaulted = false;             // that message reached DefWindowProc
    int showCmd = SW_HIDE;              // last ShowWindow state of a top-level window
    QRect normalRect;                   // placement of a maximised or minimised window
    QRegion invalid;                    // invalidated and not yet painted
    bool eraseNeeded = false;           // an invalidation asked for the background to be erased
    AfxScrollBar scrollBars[2];         // SB_HORZ, SB_VERT; shown while WS_HSCROLL / WS_VSCROLL is set
    // The window's client pixels as drawn through device contexts; shared with the DCs drawing
    // into them, so a DC outliving its window draws into an orphan image.
    std::shared_ptr<QImage> pixels;
    QRegion presentOnly;                // drawn outside painting, waiting to be shown (not invalid)
};

// The live record of a handle, or null for a handle that is not (or no longer) a window.
HWND__* AfxWindowRecord(HWND hWnd);
// The window a widget shows (the nearest ancestor widget that shows one), or null.
HWND AfxHandleFromWidget(const QObject* widget);
QWidget* AfxGetWidget(HWND hWnd);
QWidget* AfxGetClientWidget(HWND hWnd);
// The client area's size: the client widget less the window's scroll bars, which this places.
QSize AfxClientSize(HWND hWnd);
// Gives a window a separate client widget inside its widget (frames with a menu bar).
void AfxSetClientWidget(HWND hWnd, QWidget* client);

// Registers a class whose windows are shown by their own widget kind (controls, MDI client).
BOOL AfxRegisterWidgetClass(const WNDCLASS& wc, AfxMakeWidget makeWidget, AfxWrapChild wrapChild = {});
const AfxWindowClass* AfxFindWindowClass(LPCTSTR lpszClassName);

// The window's client pixels, made (filled with the window's background) or resized to the
// client size; null for a window without a client widget.
std::shared_ptr<QImage> AfxWindowPixels(HWND hWnd);
// Shows pixels drawn outside painting: the next paint event copies them to the widget without
// sending WM_PAINT for them.
void AfxPresentPixels(HWND hWnd);

// The scroll code (SB_...) a Qt slider action reports, or -1 for one that reports none.
int AfxScrollCodeOfSliderAction(int action);

// Every live window, in creation order.
std::vector<HWND> AfxAllWindows();

// Input messages made from Qt events pass here before the window gets them; a filter that
// returns TRUE eats the message (the framework's PreTranslateMessage).
using AfxMessageFilter = BOOL (*)(MSG* pMsg);
void AfxSetMessageFilter(AfxMessageFilter filter);
AfxMessageFilter AfxGetMessageFilter();
// Runs the filter, then TranslateMessage and DispatchMessage; for events turned into messages.
void AfxDeliverInputMessage(MSG& msg);
// True while the window system's left button press is being handled and its button has
// already come up (a handler that let events run saw the release first): what the press
// began, a drag above all, has ended with it. False outside such a press.
bool AfxLeftPressReleased();

// Ends widgets deleted while an event of theirs was being handled.
void AfxFlushDeletedWidgets();
// The same, once control is back in the event loop: the bridge's handler that destroyed the
// window may have been called from inside the widget's own Qt handler (a sub-window's mouse
// release that closed it goes on to repaint its title bar), which must return first.
void AfxFlushDeletedWidgetsSoon();
