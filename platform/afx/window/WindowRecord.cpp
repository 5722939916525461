/*
 * Implements the Win32 window calls on top of Qt widgets. An HWND is the address of a record with
 * the window's style, text, procedure, parent links and widgets, and shared tables under one lock
 * tell which addresses are live. CreateWindowEx builds record and widgets from a registered class
 * and then sends the creation messages; DestroyWindow sends the closing ones, unlinks the records
 * and deletes the widget, or puts that off while a Qt event is being handled. A handler can
 * destroy its window, so handles are looked up again after a message is sent. Drawing goes to an
 * image kept per window, which is then copied to the widget.
 */
#include "window/WindowRecord.h"

#include "window/WindowInternal.h"
#include "window/Menu.h"
#include "win32/CommCtrl.h"
#include "win32/ScrollInfo.h"
#include "win32/Input.h"
#include "dialog/DialogInternal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <QScreen>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <strings.h>

namespace {

// Class names compare without regard to case, as in Win32: "Button" and "BUTTON" are one class.
struct ClassNameLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// live answers whether a handle is valid, order keeps the windows as they were created for
// enumeration, and byWidget leads from a Qt object back to its window. A window with separate
// frame and client widgets has two entries there. The lock is recursive, so code that holds it may
// call functions that take it again.
struct WindowTables {
    std::recursive_mutex lock;
    std::map<std::string, std::unique_ptr<AfxWindowClass>, ClassNameLess> classes;
    std::set<HWND> live;
    std::vector<HWND> order;
    std::map<const QObject*, HWND> byWidget;
};

// As the system's own, the tables outlive every object of static storage (a menu of the
// application object asks at exit whether its window still shows it): never destroyed.
WindowTables& tables()
{
    static auto* t = new WindowTables;
    return *t;
}

// Builds the plain widget of a window of a registered class.
QWidget* makePlainWidget(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    // Without tracking, Qt reports mouse moves just while a button is down, but a Win32 window
    // gets WM_MOUSEMOVE at other times too.
    w->setMouseTracking(true);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

QString fromUtf8(LPCTSTR text) { return QString::fromUtf8(text ? text : ""); }

// Window text is shown as the title of a window that has one of its own.
void showText(HWND__* rec)
{
    if (!rec->widget)
        return;
    // A child widget has no title bar; its text stays in the record for WM_GETTEXT.
    if (rec->widget->isWindow() || rec->widget->inherits("QMdiSubWindow"))
        rec->widget->setWindowTitle(fromUtf8(rec->text.c_str()));
}

// A window with a title bar of its own shows its icon there (the small one when it has both).
void showIcon(HWND__* rec)
{
    if (!rec->widget || !(rec->widget->isWindow() || rec->widget->inherits("QMdiSubWindow")))
        return;
    HICON shown = rec->icons[ICON_SMALL] ? rec->icons[ICON_SMALL] : rec->icons[ICON_BIG];
    QImage image = AfxIconImage(shown);
    // A null image puts back an empty icon, so taking the icon away also clears the title bar.
    rec->widget->setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

// The desktop's record is not in the live table and has no widget, so functions test for it by
// address and take its size from screenRect.
HWND desktopHandle()
{
    static HWND__ desktop = [] {
        HWND__ d;
        d.className = "#32769";
        d.style = WS_VISIBLE;
        return d;
    }();
    return &desktop;
}

QRect screenRect()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry();
    // Stands in when Qt reports no screen, so that default window sizes do not become zero.
    return QRect(0, 0, 800, 600);
}

}  // namespace

AfxPaintState::AfxPaintState(HWND hWnd, QWidget* target, const QRegion& region)
    : m_hWnd(hWnd), m_target(target), m_region(region), m_rect(region.boundingRect())
{
}

AfxPaintState::~AfxPaintState() = default;

// The painter is made on first use, so a paint that asks for none makes no pixels. Its drawing is
// clipped to the region being painted, and the result is null when the window or its client widget
// is gone.
QPainter* AfxPaintState::Painter()
{
    if (!m_painter) {
        std::shared_ptr<QImage> pixels = AfxWindowPixels(m_hWnd);
        if (!pixels)
            return nullptr;
        // This share keeps the image alive for as long as the painter draws on it.
        m_pixels = pixels;
        m_painter = std::make_unique<QPainter>(m_pixels.get());
        m_painter->setClipRegion(m_region);
    }
    return m_painter.get();
}

// Copies the finished pixels to the widget, and does nothing when the paint drew nothing.
void AfxPaintState::Show()
{
    if (!Drawn())
        return;
    if (m_painter) {
        // The painter has to finish with the image before the image is read for the copy below.
        m_painter->end();
        m_painter.reset();
    }
    std::shared_ptr<QImage> pixels = m_pixels ? m_pixels : AfxWindowPixels(m_hWnd);
    if (!pixels)
        return;
    QPainter onWidget(m_target);
    onWidget.setClipRegion(m_region);
    onWidget.drawImage(0, 0, *pixels);
}

std::shared_ptr<QImage> AfxWindowPixels(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client)
        return nullptr;
    // At least one pixel each way, because a QImage of size zero is null and cannot be painted on.
    const QSize size = rec->client->size().expandedTo(QSize(1, 1));
    // Pixels being painted keep their size until the paint ends.
    if (rec->pixels && (rec->pixels->size() == size || (rec->paint && rec->paint->HasPainter())))
        return rec->pixels;
    // New pixels start as the window's background; a resize keeps what is still inside.
    QImage image(size, QImage::Format_RGB32);
    QColor background = rec->client->palette().color(QPalette::Window);
    // A class may give a colour number plus one in place of a brush: COLOR_WINDOW + 1 is 6, so
    // GetSysColor(5) is asked. Zero or a larger value, such as a real brush handle, leaves the
    // palette's colour.
    if (auto index = reinterpret_cast<ULONG_PTR>(rec->hbrBackground); index > 0 && index <= COLOR_INFOBK + 1) {
        COLORREF c = GetSysColor(static_cast<int>(index - 1));
        background = QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    image.fill(background);
    // The new picture replaces the old one inside the same shared object, so others that hold the
    // pointer see the resized pixels too.
    if (rec->pixels) {
        QPainter p(&image);
        p.drawImage(0, 0, *rec->pixels);
        *rec->pixels = std::move(image);
    } else {
        rec->pixels = std::make_shared<QImage>(std::move(image));
    }
    return rec->pixels;
}

void AfxPresentPixels(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client || !rec->pixels)
        return;
    if (rec->paint) {
        // During a paint the copy is left to AfxPaintState::Show; asking for an update here would
        // bring on another paint.
        rec->paint->MarkDrawn();
        return;
    }
    QRegion all(rec->client->rect());
    // The parts that still wait for a real paint are left out, so that WM_PAINT is not lost for
    // them.
    rec->presentOnly += all - rec->invalid;
    rec->client->update();
}

// Gives the record of a live handle, or null. The address is compared with the table and not read,
// so a handle of a destroyed window can be passed in. The lock is released on return: the result
// holds until the window is destroyed, so look it up again after sending a message.
HWND__* AfxWindowRecord(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (hWnd == desktopHandle())
        return hWnd;
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    return t.live.count(hWnd) ? hWnd : nullptr;
}

// Climbs from the widget to the nearest ancestor that belongs to a window, so an inner part of a
// control leads to the control's handle.
HWND AfxHandleFromWidget(const QObject* widget)
{
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    for (const QObject* o = widget; o; o = o->parent()) {
        auto it = t.byWidget.find(o);
        if (it != t.byWidget.end())
            return it->second;
    }
    return nullptr;
}

// Unlike AfxHandleFromWidget this does not climb: an inner widget without an entry of its own
// gives null.
HWND AfxHandleOfExactWidget(const QObject* widget)
{
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    auto it = t.byWidget.find(widget);
    return it == t.byWidget.end() ? nullptr : it->second;
}

QWidget* AfxGetWidget(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return rec ? rec->widget.data() : nullptr;
}

QWidget* AfxGetClientWidget(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return rec ? rec->client.data() : nullptr;
}

// Makes another widget the client area, for a window whose contents are built after the window
// itself.
void AfxSetClientWidget(HWND hWnd, QWidget* client)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !client)
        return;
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    // When the old client is also the outer widget its entry stays, since events on the frame must
    // still find the window.
    if (rec->client && rec->client != rec->widget)
        t.byWidget.erase(rec->client.data());
    rec->client = client;
    t.byWidget[client] = hWnd;
    client->setMouseTracking(true);
    AfxInstallBridge(hWnd, client);
}

BOOL AfxRegisterWidgetClass(const WNDCLASS& wc, AfxMakeWidget makeWidget, AfxWrapChild wrapChild)
{
    if (!wc.lpszClassName || !*wc.lpszClassName)
        return FALSE;
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    // A name that is taken is refused and the first registration stays as it was.
    if (t.classes.count(wc.lpszClassName))
        return FALSE;
    auto cls = std::make_unique<AfxWindowClass>();
    cls->name = wc.lpszClassName;
    cls->wc = wc;
    cls->wc.lpszClassName = nullptr;   // the caller's text need not outlive the call
    cls->wc.lpszMenuName = nullptr;
    cls->makeWidget = std::move(makeWidget);
    cls->wrapChild = std::move(wrapChild);
    t.classes.emplace(cls->name, std::move(cls));
    return TRUE;
}

const AfxWindowClass* AfxFindWindowClass(LPCTSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    auto it = t.classes.find(lpszClassName);
    return it == t.classes.end() ? nullptr : it->second.get();
}

// Returns a copy, so a caller can create or destroy windows while going through it. For the same
// reason callers check each handle before use.
std::vector<HWND> AfxAllWindows()
{
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    return t.order;
}

BOOL WINAPI RegisterClass(const WNDCLASS* lpWndClass)
{
    if (!lpWndClass || !lpWndClass->lpfnWndProc)
        return FALSE;
    // The empty widget maker makes CreateWindowEx build a plain widget for the class.
    return AfxRegisterWidgetClass(*lpWndClass, {});
}

BOOL WINAPI UnregisterClass(LPCTSTR lpClassName, HINSTANCE)
{
    // Windows keep a copy of what they need, so a class can go while windows of it live.
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    return lpClassName && t.classes.erase(lpClassName) ? TRUE : FALSE;
}

BOOL WINAPI GetClassInfo(HINSTANCE, LPCTSTR lpClassName, LPWNDCLASS lpWndClass)
{
    const AfxWindowClass* cls = AfxFindWindowClass(lpClassName);
    if (!cls || !lpWndClass)
        return FALSE;
    *lpWndClass = cls->wc;
    // The stored class keeps no name pointer, so the caller's own is filled in.
    lpWndClass->lpszClassName = lpClassName;
    return TRUE;
}

int WINAPI GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpClassName || nMaxCount <= 0)
        return 0;
    // One place is kept for the terminator: "Button" with room for 4 gives "But" and returns 3.
    int n = std::min<int>(rec->className.size(), nMaxCount - 1);
    std::memcpy(lpClassName, rec->className.data(), n);
    lpClassName[n] = 0;
    return n;
}

namespace {

// Takes the window out of the shared tables. The parent's list of children and the memory of the
// record are left to the caller.
void unlinkRecord(HWND hWnd)
{
    auto& t = tables();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    t.live.erase(hWnd);
    t.order.erase(std::remove(t.order.begin(), t.order.end(), hWnd), t.order.end());
    // Searched by handle and not by widget, because a window can have two entries and its widgets
    // may already be gone.
    for (auto it = t.byWidget.begin(); it != t.byWidget.end();)
        it = it->second == hWnd ? t.byWidget.erase(it) : std::next(it);
}

}  // namespace

// The order of the steps matters. The record enters the tables before a widget maker or a handler
// can ask for the handle, the CWnd is attached and the bridge installed before WM_NCCREATE, and
// size and position are reported before the window is shown. From the first message on, a handler
// may destroy the window, and the result is then null.
HWND WINAPI CreateWindowEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int x, int y,
                           int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    const AfxWindowClass* cls = AfxFindWindowClass(lpClassName);
    if (!cls && lpClassName) {
        // The system's own classes (dialogs, the basic and the common controls) exist without
        // being registered first.
        AfxRegisterDialogClasses();
        InitCommonControls();
        cls = AfxFindWindowClass(lpClassName);
    }
    if (!cls)
        return nullptr;
    HWND__* parentRec = AfxWindowRecord(hWndParent);
    // The desktop counts as no parent, so a WS_CHILD window under it is refused and a top-level
    // one gets no owner.
    if (hWndParent == desktopHandle())
        parentRec = nullptr;
    if ((dwStyle & WS_CHILD) && !parentRec)
        return nullptr;

    auto* rec = new HWND__;
    rec->className = cls->name;
    rec->classStyle = cls->wc.style;
    rec->hCursor = cls->wc.hCursor;
    rec->hbrBackground = cls->wc.hbrBackground;
    rec->proc = cls->wc.lpfnWndProc;
    rec->style = dwStyle;
    rec->exStyle = dwExStyle;
    rec->thread = std::this_thread::get_id();
    // Posts from other threads to this window need its thread's queue before it reads any.
    AfxEnsureThreadQueue();
    rec->text = lpWindowName ? lpWindowName : "";
    if (dwStyle & WS_CHILD) {
        rec->parent = hWndParent;
        // For a child window the menu argument carries the control's id, as in Win32.
        rec->id = reinterpret_cast<UINT_PTR>(hMenu);
    } else {
        rec->owner = parentRec ? hWndParent : nullptr;
        rec->menu = hMenu;
    }
    {
        auto& t = tables();
        std::lock_guard<std::recursive_mutex> g(t.lock);
        t.live.insert(rec);
        t.order.push_back(rec);
    }
    if (parentRec && (dwStyle & WS_CHILD))
        parentRec->children.push_back(rec);

    // Only a child sits inside its parent's client widget; an owned window is attached to the
    // owner's top-level widget further down.
    QWidget* parentWidget = (parentRec && (dwStyle & WS_CHILD)) ? parentRec->client.data() : nullptr;
    QWidget* own = nullptr;
    QWidget* outer = nullptr;
    if (cls->makeWidget) {
        own = outer = cls->makeWidget(rec, parentWidget);
    } else if (!(dwStyle & WS_CHILD)) {
        // A top-level window keeps room above its client area for a menu bar.
        outer = new QWidget(nullptr);
        // Two widgets, so that AfxLayoutNonClient can put a menu bar in the outer one and leave
        // the rest to the client.
        own = makePlainWidget(outer);
    } else {
        own = outer = makePlainWidget(parentWidget);
    }
    if (parentRec && (dwStyle & WS_CHILD)) {
        const AfxWindowClass* parentCls = AfxFindWindowClass(parentRec->className.c_str());
        // The parent's class may put the child into a frame of its own. The frame then becomes the
        // outer widget, while own stays the client.
        if (parentCls && parentCls->wrapChild)
            outer = parentCls->wrapChild(hWndParent, rec, own);
    } else if (parentRec && outer) {
        // An owned top-level window stays above its owner: a plain window becomes a dialog
        // window, which the window system keeps above the window it is transient for.
        Qt::WindowFlags flags = outer->windowFlags();
        const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
        if (type == Qt::Widget || type == Qt::Window)
            flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
        else
            flags |= Qt::Window;
        outer->setParent(parentRec->widget ? parentRec->widget->window() : nullptr, flags);
    }
    // A pop-up without a caption gets no title bar or border from the window system.
    if (outer && outer->isWindow() && (dwStyle & WS_POPUP) && !(dwStyle & WS_CAPTION))
        outer->setWindowFlags(outer->windowFlags() | Qt::FramelessWindowHint);
    if (outer && (dwExStyle & WS_EX_TOPMOST))
        outer->setWindowFlags(outer->windowFlags() | Qt::WindowStaysOnTopHint);
    rec->widget = outer;
    rec->client = own;
    {
        auto& t = tables();
        std::lock_guard<std::recursive_mutex> g(t.lock);
        if (outer)
            t.byWidget[outer] = rec;
        if (own)
            t.byWidget[own] = rec;
    }

    // Placement: default positions for top-level windows, parent client coordinates for children.
    if (x == CW_USEDEFAULT) {
        // A default x decides y as well; whatever the caller passed for y is then ignored.
        x = (dwStyle & WS_CHILD) ? 0 : 40;
        y = (dwStyle & WS_CHILD) ? 0 : 40;
    }
    if (nWidth == CW_USEDEFAULT) {
        QRect s = screenRect();
        // On a screen of 1920 x 1080 a top-level window starts at 1440 x 810. A child starts
        // empty, and the default width decides the height too.
        nWidth = (dwStyle & WS_CHILD) ? 0 : s.width() * 3 / 4;
        nHeight = (dwStyle & WS_CHILD) ? 0 : s.height() * 3 / 4;
    }
    // A top-level window's position is that of its frame, title bar included, as on the desktop
    // the program was written for; the window manager adds the frame when the window shows, so
    // the place goes to Qt as the frame's (move) and the size as the widget's.
    if (outer && outer->isWindow()) {
        outer->resize(std::max(nWidth, 0), std::max(nHeight, 0));
        outer->move(x, y);
    } else if (outer) {
        outer->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
    }
    // Qt shows a child with its parent unless it was hidden explicitly.
    if (outer && (dwStyle & WS_CHILD) && !(dwStyle & WS_VISIBLE))
        outer->hide();
    AfxLayoutNonClient(rec);
    showText(rec);
    if (outer && (dwStyle & WS_DISABLED))
        outer->setEnabled(false);

    AfxAttachCreatingWindow(rec);
    if (rec->menu)
        SetMenu(rec, rec->menu);
    if (outer) {
        AfxInstallBridge(rec, outer);
        if (own != outer)
            AfxInstallBridge(rec, own);
    }

    // Handlers see the resolved position and size here, not CW_USEDEFAULT.
    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;
    cs.dwExStyle = dwExStyle;
    // Zero from WM_NCCREATE refuses the window. If a handler has already destroyed it,
    // DestroyWindow finds no record and does nothing.
    if (!SendMessage(rec, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !AfxWindowRecord(rec)) {
        DestroyWindow(rec);
        return nullptr;
    }
    // For WM_CREATE the refusal is -1; zero means success.
    if (SendMessage(rec, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !AfxWindowRecord(rec)) {
        DestroyWindow(rec);
        return nullptr;
    }
    // The framework's order: the window knows its size and place before it is ever painted.
    AfxReportSize(rec);
    AfxReportMove(rec);
    if (!AfxWindowRecord(rec))
        return nullptr;
    if ((dwStyle & WS_CHILD) && !(dwExStyle & WS_EX_NOPARENTNOTIFY) && parentRec)
        SendMessage(hWndParent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, rec->id), reinterpret_cast<LPARAM>(rec));
    if (AfxWindowRecord(rec) && (dwStyle & WS_VISIBLE)) {
        // The bit is cleared first so that ShowWindow sees a change from hidden to shown and sends
        // WM_SHOWWINDOW.
        rec->style &= ~WS_VISIBLE;
        ShowWindow(rec, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    // Null when a handler destroyed the window while it was being shown.
    return AfxWindowRecord(rec);
}

namespace {

// Widgets waiting to be deleted outside event handling. A QPointer turns null when Qt deletes the
// widget first, for example along with its parent, so it is not deleted twice.
std::vector<QPointer<QWidget>>& deferredWidgets()
{
    static std::vector<QPointer<QWidget>> v;
    return v;
}

// Sends the closing messages through the whole tree but frees no record, so handlers can still use
// the handles. A window gets WM_DESTROY before its children and WM_NCDESTROY after them.
void destroyTree(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || rec->destroying)
        return;
    // Set before the first message, so a handler that destroys the same window again does not
    // start a second round.
    rec->destroying = true;
    AfxKillWindowTimers(hWnd);
    AfxForgetWindowState(hWnd);
    if (rec->widget)
        rec->widget->hide();
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    // A copy, since a handler may change the list while it is being walked.
    std::vector<HWND> children = rec->children;
    for (HWND child : children)
        destroyTree(child);
    // Owned top-level windows go with their owner.
    for (HWND other : AfxAllWindows()) {
        HWND__* o = AfxWindowRecord(other);
        if (o && o->owner == hWnd && !(o->style & WS_CHILD))
            destroyTree(other);
    }
    SendMessage(hWnd, WM_NCDESTROY, 0, 0);
    // A top-level window's menu goes with the window, as it does on the framework's system.
    if (rec->menu && !(rec->style & WS_CHILD)) {
        HMENU menu = rec->menu;
        // Cleared before the menu is destroyed, so the record never points to a menu that is gone.
        rec->menu = nullptr;
        ::DestroyMenu(menu);
    }
}

}  // namespace

// Works in three stages: destroyTree sends the messages, unlink takes out and frees the records,
// and last the widget goes. The desktop is refused, and a window already being destroyed gives
// TRUE without further work.
BOOL WINAPI DestroyWindow(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || hWnd == desktopHandle())
        return FALSE;
    if (rec->destroying)
        return TRUE;
    HWND parent = rec->parent;
    if ((rec->style & WS_CHILD) && !(rec->exStyle & WS_EX_NOPARENTNOTIFY) && AfxWindowRecord(parent))
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, rec->id), reinterpret_cast<LPARAM>(hWnd));
    // Taken out of the record now, because the record is freed before the widget is dealt with.
    QPointer<QWidget> widget = rec->widget;
    // A window destroyed while another destruction is under way (from a handler of its
    // WM_DESTROY or WM_NCDESTROY) must leave that destruction's records to it.
    static int s_depth = 0;
    ++s_depth;
    destroyTree(hWnd);
    // Read before the count goes down: 1 means that no other destruction was under way on entry.
    const bool outermost = s_depth == 1;
    --s_depth;

    // Unlink every destroyed record of the tree, children first.
    std::function<void(HWND)> unlink = [&](HWND h) {
        HWND__* r = AfxWindowRecord(h);
        if (!r)
            return;
        // Walks a copy, because the call for a child erases that child from this very list.
        for (HWND c : std::vector<HWND>(r->children))
            unlink(c);
        unlinkRecord(h);
        if (HWND__* p = AfxWindowRecord(r->parent))
            p->children.erase(std::remove(p->children.begin(), p->children.end(), h), p->children.end());
        delete r;
    };
    // Owned windows are not in the children lists, so those destroyed along with the owner are
    // found by their flag. An inner destruction skips this, as the outer one still reads those
    // records.
    for (HWND other : AfxAllWindows()) {
        HWND__* o = AfxWindowRecord(other);
        if (outermost && o && o->destroying && o != hWnd && !AfxWindowRecord(o->parent) && !(o->style & WS_CHILD))
            unlink(other);
    }
    unlink(hWnd);

    if (widget) {
        // A widget whose event is being handled must outlive the handler.
        if (AfxBridgeDepth() > 0) {
            // Hidden at once, so the window disappears although its widget lives a little longer.
            widget->hide();
            // A document window leaves its MDI area at once: the area must not list, tile or
            // activate (and so show again) a window that is gone.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(widget.data()))
                if (QMdiArea* area = sub->mdiArea())
                    area->removeSubWindow(sub);
            deferredWidgets().push_back(widget);
        } else {
            delete widget.data();
        }
    }
    return TRUE;
}

// Asks for a flush from Qt's event loop, with at most one request waiting at a time. Without an
// application object there is no loop to wait for, so the flush is made directly.
void AfxFlushDeletedWidgetsSoon()
{
    static bool s_scheduled = false;
    if (deferredWidgets().empty() || s_scheduled)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        AfxFlushDeletedWidgets();
        return;
    }
    s_scheduled = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            s_scheduled = false;
            AfxFlushDeletedWidgets();
        },
        Qt::QueuedConnection);
}

void AfxFlushDeletedWidgets()
{
    // Still inside a handler: the list stays as it is for a later flush, such as the one in the
    // thread's idle processing.
    if (AfxBridgeDepth() > 0)
        return;
    // The list is taken out first, because deleting a widget can run code that adds to it.
    auto pending = std::move(deferredWidgets());
    deferredWidgets().clear();
    for (auto& w : pending)
        delete w.data();
}

BOOL WINAPI IsWindow(HWND hWnd) { return AfxWindowRecord(hWnd) != nullptr; }

LRESULT WINAPI CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without an earlier procedure the message gets the default handling.
    if (!lpPrevWndFunc)
        return DefWindowProc(hWnd, message, wParam, lParam);
    return lpPrevWndFunc(hWnd, message, wParam, lParam);
}

LONG_PTR WINAPI GetWindowLongPtr(HWND hWnd, int nIndex)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return 0;
    switch (nIndex) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(rec->proc);
    case GWL_ID: return static_cast<LONG_PTR>(rec->id);
    case GWL_STYLE: return static_cast<LONG_PTR>(rec->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(rec->exStyle);
    case GWL_USERDATA: return rec->userData;
    default: return 0;
    }
}

// Returns the value before the change. Zero is ambiguous: it can mean an unknown window, an
// unknown index or an old value of zero.
LONG_PTR WINAPI SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GWL_WNDPROC: rec->proc = reinterpret_cast<WNDPROC>(dwNewLong); break;
    case GWL_ID: rec->id = static_cast<UINT_PTR>(dwNewLong); break;
    case GWL_STYLE: {
        DWORD style = static_cast<DWORD>(dwNewLong);
        // The exclusive or leaves the bits that differ, so the widget is touched just when this
        // bit changes. Neither WM_ENABLE nor WM_SHOWWINDOW is sent from here.
        if (rec->widget && ((style ^ rec->style) & WS_DISABLED))
            rec->widget->setEnabled(!(style & WS_DISABLED));
        if (rec->widget && ((style ^ rec->style) & WS_VISIBLE))
            rec->widget->setVisible(style & WS_VISIBLE);
        rec->style = style;
        break;
    }
    case GWL_EXSTYLE: rec->exStyle = static_cast<DWORD>(dwNewLong); break;
    case GWL_USERDATA: rec->userData = dwNewLong; break;
    default: return 0;
    }
    return old;
}

// For a window that is not a child this is the owner. That is why CWinThread's pre-translate walk
// climbs from a dialog to the window that owns it.
HWND WINAPI GetParent(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return nullptr;
    return (rec->style & WS_CHILD) ? rec->parent : rec->owner;
}

// Moves the window to the end of the new parent's children and returns the old parent. A new
// parent that is unknown or null leaves it without one.
HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent)
{
    HWND__* rec = AfxWindowRecord(hWndChild);
    HWND__* parentRec = AfxWindowRecord(hWndNewParent);
    if (!rec || hWndNewParent == hWndChild)
        return nullptr;
    HWND old = rec->parent;
    if (HWND__* o = AfxWindowRecord(old))
        o->children.erase(std::remove(o->children.begin(), o->children.end(), hWndChild), o->children.end());
    rec->parent = parentRec ? hWndNewParent : nullptr;
    if (parentRec)
        parentRec->children.push_back(hWndChild);
    if (rec->widget) {
        // Visibility and geometry are read first, because Qt hides a widget when its parent
        // changes, and both are put back afterwards.
        bool visible = rec->widget->isVisibleTo(rec->widget->parentWidget()) || (rec->style & WS_VISIBLE);
        QRect g = rec->widget->geometry();
        rec->widget->setParent(parentRec ? parentRec->client.data() : nullptr);
        rec->widget->setGeometry(g);
        rec->widget->setVisible(visible);
    }
    return old;
}

HWND WINAPI GetDesktopWindow() { return desktopHandle(); }

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return nullptr;
    if (uCmd == GW_CHILD)
        return rec->children.empty() ? nullptr : rec->children.front();
    if (uCmd == GW_OWNER)
        return rec->owner;
    // Siblings are the parent's children for a child window, and for others the top-level windows
    // in the order of their creation.
    std::vector<HWND> siblings;
    if (HWND__* p = AfxWindowRecord(rec->parent); p && (rec->style & WS_CHILD)) {
        siblings = p->children;
    } else {
        for (HWND h : AfxAllWindows())
            if (HWND__* r = AfxWindowRecord(h); r && !(r->style & WS_CHILD))
                siblings.push_back(h);
    }
    auto it = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
    // With siblings A, B and C, the next of B is C and the next of C is null.
    case GW_HWNDNEXT: return (it == siblings.end() || std::next(it) == siblings.end()) ? nullptr : *std::next(it);
    case GW_HWNDPREV: return (it == siblings.end() || it == siblings.begin()) ? nullptr : *std::prev(it);
    default: return nullptr;
    }
}

// Without a window, or for the desktop, this is the earliest created top-level window; otherwise
// it is the first child.
HWND WINAPI GetTopWindow(HWND hWnd)
{
    if (!hWnd || hWnd == desktopHandle()) {
        for (HWND h : AfxAllWindows())
            if (HWND__* r = AfxWindowRecord(h); r && !(r->style & WS_CHILD))
                return h;
        return nullptr;
    }
    return GetWindow(hWnd, GW_CHILD);
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd)
{
    // The climb ends at the first window that is not a child, so an owned dialog is not a child of
    // its owner, and a window is not its own child.
    for (HWND__* rec = AfxWindowRecord(hWnd); rec && (rec->style & WS_CHILD); rec = AfxWindowRecord(rec->parent))
        if (rec->parent == hWndParent)
            return TRUE;
    return FALSE;
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    HWND__* rec = AfxWindowRecord(hWndParent);
    if (!rec || !lpEnumFunc)
        return FALSE;
    // Every descendant, depth first, as the system enumerates them.
    for (HWND child : std::vector<HWND>(rec->children)) {
        // The callback may have destroyed a window further along in the copied list.
        if (!AfxWindowRecord(child))
            continue;
        if (!lpEnumFunc(child, lParam))
            return FALSE;
        // The inner call also returns FALSE when the callback destroyed the child, and that must
        // not end the enumeration. FALSE counts as a stop while the child still lives and has
        // children.
        if (!EnumChildWindows(child, lpEnumFunc, lParam) && AfxWindowRecord(child) && !AfxWindowRecord(child)->children.empty())
            return FALSE;
    }
    return TRUE;
}

// Finds the earliest created top-level window that matches. The class is compared without regard
// to case and the title exactly; a null argument matches anything. Windows being destroyed are
// passed over.
HWND WINAPI FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName)
{
    for (HWND h : AfxAllWindows()) {
        HWND__* r = AfxWindowRecord(h);
        if (!r || (r->style & WS_CHILD) || r->destroying)
            continue;
        if (lpClassName && strcasecmp(lpClassName, r->className.c_str()) != 0)
            continue;
        if (lpWindowName && r->text != lpWindowName)
            continue;
        return h;
    }
    return nullptr;
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    HWND__* rec = AfxWindowRecord(hDlg);
    if (!rec)
        return nullptr;
    // Looks at direct children and takes the first with the id, so with duplicate ids the one
    // nearer the front of the list wins.
    for (HWND child : rec->children)
        if (HWND__* c = AfxWindowRecord(child); c && static_cast<int>(c->id) == nIDDlgItem)
            return child;
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return (rec && (rec->style & WS_CHILD)) ? static_cast<int>(rec->id) : 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

// Returns whether the window was visible before, not whether the call succeeded. The style bits
// are updated along with the widget, since IsWindowVisible reads the bits.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->widget)
        return FALSE;
    BOOL wasVisible = (rec->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = nCmdShow != SW_HIDE;
    // WM_SHOWWINDOW goes out just when visibility changes; showing a visible window again still
    // applies the new state below.
    if (show != static_cast<bool>(wasVisible)) {
        SendMessage(hWnd, WM_SHOWWINDOW, show, 0);
        if (!AfxWindowRecord(hWnd))
            return wasVisible;
    }
    QWidget* w = rec->widget;
    if (show)
        rec->style |= WS_VISIBLE;
    else
        rec->style &= ~WS_VISIBLE;
    // Minimising and maximising apply to windows with a frame of their own; another child is
    // simply shown or hidden.
    bool ownsState = w->isWindow() || w->inherits("QMdiSubWindow");
    if (!ownsState) {
        w->setVisible(show);
    } else {
        switch (nCmdShow) {
        case SW_HIDE: w->hide(); break;
        case SW_SHOWMAXIMIZED: w->showMaximized(); rec->style |= WS_MAXIMIZE; rec->style &= ~WS_MINIMIZE; break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE: w->showMinimized(); rec->style |= WS_MINIMIZE; rec->style &= ~WS_MAXIMIZE; break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
        case SW_SHOWDEFAULT:
            if (w->isMinimized() || w->isMaximized()) {
                w->showNormal();
            } else {
                w->show();
            }
            rec->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            break;
        default: w->show(); break;
        }
        rec->showCmd = nCmdShow;
        // Hiding and the commands that show without activating leave the active window as it is,
        // and a document window inside its area is not activated from here.
        if (show && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWMINNOACTIVE &&
            w->isWindow())
            AfxActivateWindow(hWnd);
    }
    // Report the size of a window whose state changed it without a Qt resize (minimising).
    if (AfxWindowRecord(hWnd))
        AfxReportSize(hWnd);
    return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !(rec->style & WS_VISIBLE))
        return FALSE;
    // A visible window inside a hidden parent is not visible. The climb follows parents and not
    // owners, so a hidden owner does not count.
    for (HWND__* p = rec; p && (p->style & WS_CHILD); p = AfxWindowRecord(p->parent)) {
        HWND__* parent = AfxWindowRecord(p->parent);
        if (parent && !(parent->style & WS_VISIBLE))
            return FALSE;
    }
    return TRUE;
}

BOOL WINAPI CloseWindow(HWND hWnd)
{
    if (!AfxWindowRecord(hWnd))
        return FALSE;
    // As in Win32 this minimises the window and does not destroy it.
    ShowWindow(hWnd, SW_MINIMIZE);
    return TRUE;
}

BOOL WINAPI IsIconic(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return (rec && rec->widget && rec->widget->isMinimized()) ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return (rec && rec->widget && rec->widget->isMaximized()) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, as Win32 does, and not whether the call worked.
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return FALSE;
    BOOL wasDisabled = (rec->style & WS_DISABLED) ? TRUE : FALSE;
    // Nothing changes, so no WM_ENABLE is sent: enabling a window that is enabled stops here and
    // returns FALSE.
    if (static_cast<bool>(bEnable) == !wasDisabled)
        return wasDisabled;
    if (bEnable)
        rec->style &= ~WS_DISABLED;
    else
        rec->style |= WS_DISABLED;
    if (rec->widget)
        rec->widget->setEnabled(bEnable);
    // Owned pop-ups (dialogs, boxes) are windows of their own: disabling the owner while one
    // of them is modal must leave it usable, though Qt shows it as the owner's child.
    if (!bEnable)
        for (HWND other : AfxAllWindows())
            if (HWND__* o = AfxWindowRecord(other); o && o->owner == hWnd && !(o->style & (WS_CHILD | WS_DISABLED)) &&
                                                      o->widget && o->widget->isWindow())
                o->widget->setEnabled(true);
    // The focus must not stay in a disabled window or in one of its descendants, or keys would
    // still go there.
    if (!bEnable && AfxWindowRecord(GetFocus()) && (GetFocus() == hWnd || IsChild(hWnd, GetFocus())))
        SetFocus(nullptr);
    SendMessage(hWnd, WM_ENABLE, bEnable, 0);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return (rec && !(rec->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    // The null window to insert after has no effect because of SWP_NOZORDER.
    return SetWindowPos(hWnd, nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->widget)
        return FALSE;
    // The window may change what it is given (a drop-down box keeps its one line).
    WINDOWPOS pos{hWnd, hWndInsertAfter, x, y, cx, cy, uFlags};
    SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // Looked up again, as the handler of the message may have destroyed the window.
    rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->widget)
        return FALSE;
    x = pos.x;
    y = pos.y;
    cx = pos.cx;
    cy = pos.cy;
    QWidget* w = rec->widget;
    QRect g = w->geometry();
    // A top-level window's position and size are those of its frame, as GetWindowRect reports
    // them; the widget's geometry is the part inside the frame.
    const QRect frame = w->isWindow() ? w->frameGeometry() : g;
    // The frame's thickness on the four sides, zero for a child. With 8 at the sides and 30 on
    // top, a move to (200,100) puts the widget at (208,130), and a width of 400 leaves it 384.
    const QMargins margins(g.left() - frame.left(), g.top() - frame.top(), frame.right() - g.right(),
                           frame.bottom() - g.bottom());
    if (!(uFlags & SWP_NOMOVE))
        g.moveTo(x + margins.left(), y + margins.top());
    if (!(uFlags & SWP_NOSIZE))
        g.setSize(QSize(std::max(cx - margins.left() - margins.right(), 0),
                        std::max(cy - margins.top() - margins.bottom(), 0)));
    // An unchanged geometry skips both the Qt call and the new layout of the menu bar.
    if (g != w->geometry()) {
        w->setGeometry(g);
        AfxLayoutNonClient(hWnd);
    }
    if (!(uFlags & SWP_NOZORDER)) {
        // HWND_TOPMOST raises the window once; the lasting stay-on-top flag is set in
        // CreateWindowEx.
        if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST)
            w->raise();
        else if (hWndInsertAfter == HWND_BOTTOM)
            w->lower();
        else if (HWND__* after = AfxWindowRecord(hWndInsertAfter); after && after->widget)
            w->stackUnder(after->widget);
    }
    if (uFlags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if ((uFlags & SWP_HIDEWINDOW) && AfxWindowRecord(hWnd))
        ShowWindow(hWnd, SW_HIDE);
    // Size and place are known at once, as a caller of SetWindowPos expects.
    if (AfxWindowRecord(hWnd)) {
        AfxReportSize(hWnd);
        AfxReportMove(hWnd);
    }
    return TRUE;
}

BOOL WINAPI BringWindowToTop(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->widget)
        return FALSE;
    rec->widget->raise();
    if (HWND__* p = AfxWindowRecord(rec->parent); p && (rec->style & WS_CHILD)) {
        // The front of the list is what GetTopWindow and GW_CHILD report, so it has to follow the
        // raise.
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hWnd), p->children.end());
        p->children.insert(p->children.begin(), hWnd);
    }
    return TRUE;
}

namespace {

// The client area's top left corner on the screen. Without a client widget, as for the desktop, it
// is (0,0), so client and screen coordinates are the same.
QPoint clientOrigin(HWND__* rec)
{
    if (rec->client)
        return rec->client->mapToGlobal(QPoint(0, 0));
    return QPoint(0, 0);
}

}  // namespace

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpRect)
        return FALSE;
    QRect r = hWnd == desktopHandle() ? screenRect() : QRect();
    if (rec->widget) {
        QWidget* w = rec->widget;
        // A top-level window is measured with its frame, a child by its widget alone. The right
        // and bottom edges are computed from the size, because QRect::right() is one less than the
        // edge a RECT holds.
        QPoint tl = w->isWindow() ? w->frameGeometry().topLeft() : w->mapToGlobal(QPoint(0, 0));
        r = QRect(tl, w->isWindow() ? w->frameGeometry().size() : w->size());
    }
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpRect)
        return FALSE;
    QSize s = hWnd == desktopHandle() ? screenRect().size() : AfxClientSize(hWnd);
    *lpRect = RECT{0, 0, s.width(), s.height()};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpPoint)
        return FALSE;
    QPoint o = clientOrigin(rec);
    lpPoint->x += o.x();
    lpPoint->y += o.y();
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpPoint)
        return FALSE;
    QPoint o = clientOrigin(rec);
    lpPoint->x -= o.x();
    lpPoint->y -= o.y();
    return TRUE;
}

// Moves points from one window's client coordinates to another's; a null or unknown window stands
// for the screen. With origins (100,50) and (30,20) the shift is (70,30), so (5,5) becomes
// (75,35). The result packs the shift with x in the low word.
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    HWND__* from = AfxWindowRecord(hWndFrom);
    HWND__* to = AfxWindowRecord(hWndTo);
    QPoint a = from ? clientOrigin(from) : QPoint(0, 0);
    QPoint b = to ? clientOrigin(to) : QPoint(0, 0);
    QPoint d = a - b;
    for (UINT i = 0; i < cPoints; ++i) {
        lpPoints[i].x += d.x();
        lpPoints[i].y += d.y();
    }
    return MAKELONG(static_cast<short>(d.x()), static_cast<short>(d.y()));
}

BOOL WINAPI GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpwndpl || !rec->widget)
        return FALSE;
    QWidget* w = rec->widget;
    // The rectangle to restore to. For a window inside another it is the one SetWindowPlacement
    // remembered; for a top-level window the next step takes Qt's own.
    QRect normal = (w->isMaximized() || w->isMinimized()) && rec->normalRect.isValid() ? rec->normalRect : w->geometry();
    if (w->isWindow())
        normal = (w->isMaximized() || w->isMinimized()) ? w->normalGeometry() : w->geometry();
    // Nothing usable was remembered, so the present geometry has to do.
    if (!normal.isValid())
        normal = w->geometry();
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = 0;
    lpwndpl->showCmd = !(rec->style & WS_VISIBLE) ? SW_HIDE
                       : w->isMinimized()         ? SW_SHOWMINIMIZED
                       : w->isMaximized()         ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    lpwndpl->rcNormalPosition = RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpwndpl || !rec->widget)
        return FALSE;
    const RECT& r = lpwndpl->rcNormalPosition;
    QWidget* w = rec->widget;
    // Back to normal first, so that the geometry set below becomes the restored one and not that
    // of the maximised window.
    if (w->isMaximized() || w->isMinimized())
        w->showNormal();
    w->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    AfxLayoutNonClient(hWnd);
    // Remembered before ShowWindow may maximise or minimise the window again, for
    // GetWindowPlacement to give back.
    rec->normalRect = w->geometry();
    ShowWindow(hWnd, lpwndpl->showCmd);
    return TRUE;
}

HWND WINAPI WindowFromPoint(POINT point)
{
    QWidget* w = QApplication::widgetAt(point.x, point.y);
    // Climbs from the innermost widget to its window; a point over no widget of the program gives
    // null.
    return AfxHandleFromWidget(w);
}

BOOL WINAPI SetWindowText(HWND hWnd, LPCTSTR lpString)
{
    // Goes through the window's procedure, so a control that keeps its text elsewhere can handle
    // WM_SETTEXT itself. The text in the record changes in the default handling.
    return AfxWindowRecord(hWnd) ? static_cast<BOOL>(SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString))) : FALSE;
}

int WINAPI GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    if (!AfxWindowRecord(hWnd) || !lpString || nMaxCount <= 0)
        return 0;
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, nMaxCount, reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLength(HWND hWnd)
{
    return AfxWindowRecord(hWnd) ? static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL WINAPI SetProp(HWND hWnd, LPCTSTR lpString, HANDLE hData)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpString)
        return FALSE;
    // A second call with the same name replaces the value. Destroying the window does not free
    // what the handle refers to.
    rec->props[lpString] = hData;
    return TRUE;
}

HANDLE WINAPI GetProp(HWND hWnd, LPCTSTR lpString)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpString)
        return nullptr;
    auto it = rec->props.find(lpString);
    return it == rec->props.end() ? nullptr : it->second;
}

HANDLE WINAPI RemoveProp(HWND hWnd, LPCTSTR lpString)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !lpString)
        return nullptr;
    auto it = rec->props.find(lpString);
    if (it == rec->props.end())
        return nullptr;
    HANDLE h = it->second;
    rec->props.erase(it);
    return h;
}

// Characters that reached the default handling, counted so that the input delivery can tell
// a character a window refused (it never reached here) from one it let through.
thread_local unsigned t_charsDefaulted = 0;

// What happens to a message the window did not handle itself. Much of the text, font, icon and
// close behaviour lives here, so a procedure that swallows such a message also stops its effect.
// An unknown window gives 0.
LRESULT WINAPI DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return 0;
    // Records that the message named in bridgedMessage came through to the default handling.
    if (message == rec->bridgedMessage)
        rec->defaulted = true;
    if (message == WM_CHAR || message == WM_SYSCHAR)
        ++t_charsDefaulted;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_SETTEXT:
        rec->text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
        showText(rec);
        return TRUE;
    case WM_GETTEXT: {
        if (!lParam || wParam == 0)
            return 0;
        auto* buf = reinterpret_cast<LPTSTR>(lParam);
        // wParam counts the terminator: for "Hello" and 4 the buffer gets "Hel" and the result is
        // 3.
        size_t n = std::min<size_t>(rec->text.size(), wParam - 1);
        std::memcpy(buf, rec->text.data(), n);
        buf[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(rec->text.size());
    case WM_SETREDRAW:
        if (rec->client) {
            rec->client->setUpdatesEnabled(wParam != 0);
        }
        return 0;
    case WM_SETFONT:
        rec->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(rec->font);
    case WM_SETICON: {
        // A value other than ICON_SMALL means the big icon. The previous icon goes back to the
        // caller and is not destroyed.
        const int which = wParam == ICON_SMALL ? ICON_SMALL : ICON_BIG;
        HICON previous = rec->icons[which];
        rec->icons[which] = reinterpret_cast<HICON>(lParam);
        showIcon(rec);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(rec->icons[wParam == ICON_SMALL ? ICON_SMALL : ICON_BIG]);
    case WM_SETCURSOR:
        // The parent decides first; otherwise the class cursor shows in the client area.
        if ((rec->style & WS_CHILD) && AfxWindowRecord(rec->parent) && SendMessage(rec->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT && rec->hCursor) {
            AfxSetCursorFor(hWnd, rec->hCursor);
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEACTIVATE:
        if ((rec->style & WS_CHILD) && AfxWindowRecord(rec->parent)) {
            // The parent is asked first and a nonzero answer of its stands; otherwise the click
            // activates the window.
            LRESULT r = SendMessage(rec->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_CONTEXTMENU carries screen coordinates, while the button message has client ones.
        ClientToScreen(hWnd, &pt);
        SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        // Passed from parent to parent until one handles it or a window that is not a child is
        // reached.
        if ((rec->style & WS_CHILD) && AfxWindowRecord(rec->parent))
            return SendMessage(rec->parent, message, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF063 becomes 0xF060, SC_CLOSE.
        switch (wParam & 0xFFF0) {
        // Sent as WM_CLOSE, so the window can ask the user and refuse before it is destroyed.
        case SC_CLOSE: SendMessage(hWnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hWnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hWnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hWnd, SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_ERASEBKGND:
        return AfxEraseBackground(hWnd, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_QUERYAFXWNDPROC:
    case WM_GETDLGCODE:
    case WM_QUERYNEWPALETTE:
        return 0;
    default:
        return 0;
    }
}

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client)
        return FALSE;
    // A RECT's right and bottom edges lie outside it, while a QRect made of two points includes
    // both: 0,0,10,10 becomes the points (0,0) and (9,9), still 10 wide.
    QRect r = lpRect ? QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1))
                     : rec->client->rect();
    // The record keeps its own region next to Qt's, so that ValidateRect and GetUpdateRect can
    // work on it.
    rec->invalid += r;
    if (bErase)
        rec->eraseNeeded = true;
    rec->client->update(r);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return FALSE;
    if (!lpRect)
        rec->invalid = QRegion();
    else
        rec->invalid -= QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1));
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return FALSE;
    QRect b = rec->invalid.boundingRect();
    // Adds back the one that QRect leaves off, so a region from (0,0) to (9,9) is reported as
    // 0,0,10,10.
    if (lpRect)
        *lpRect = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return b.isEmpty() ? FALSE : TRUE;
}

BOOL WINAPI UpdateWindow(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client)
        return FALSE;
    // Paints what is invalid now, before returning, as WM_PAINT sent at once.
    if (!rec->invalid.isEmpty() && rec->client->isVisible())
        rec->client->repaint(rec->invalid);
    // Painting runs handlers, so the record is looked up again before it is written to.
    if (HWND__* r = AfxWindowRecord(hWnd))
        r->invalid = QRegion();
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, void*, UINT flags)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(hWnd, lprcUpdate, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE)
        ValidateRect(hWnd, lprcUpdate);
    // Children are marked before anything is painted and without RDW_UPDATENOW, so the immediate
    // painting comes afterwards, parent first. They get no rectangle, as the one given is in the
    // parent's coordinates.
    if (flags & RDW_ALLCHILDREN)
        for (HWND child : std::vector<HWND>(rec->children))
            RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(hWnd);
        if (flags & RDW_ALLCHILDREN)
            if (HWND__* r = AfxWindowRecord(hWnd))
                for (HWND child : std::vector<HWND>(r->children))
                    UpdateWindow(child);
    }
    return TRUE;
}

// Shifts what the window shows and keeps three things in step with it: the child windows, the
// stored pixels and the regions still waiting to be painted.
BOOL WINAPI ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT*)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client)
        return FALSE;
    // Without a rectangle the children move with the contents, as the system does; the
    // window's own scroll bars stay where they are.
    if (!lpRect && (rec->scrollBars[SB_HORZ].bar || rec->scrollBars[SB_VERT].bar)) {
        // Given a rectangle, Qt's scroll leaves child widgets where they are, which spares the
        // scroll bars but means that the child windows have to be moved one by one.
        rec->client->scroll(XAmount, YAmount, QRect(QPoint(0, 0), AfxClientSize(hWnd)));
        for (HWND child : std::vector<HWND>(rec->children))
            if (HWND__* c = AfxWindowRecord(child); c && c->widget)
                c->widget->move(c->widget->pos() + QPoint(XAmount, YAmount));
    } else if (lpRect)
        rec->client->scroll(XAmount, YAmount, QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1)));
    else
        rec->client->scroll(XAmount, YAmount);
    // The window's pixels move with what it shows; the strip uncovered is painted anew.
    if (rec->pixels) {
        QRect area = lpRect ? QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1))
                            : rec->pixels->rect();
        // A copy, because source and target overlap in the same image.
        QImage before = rec->pixels->copy(area);
        QPainter p(rec->pixels.get());
        p.setClipRect(area);
        p.drawImage(area.topLeft() + QPoint(XAmount, YAmount), before);
    }
    rec->presentOnly.translate(XAmount, YAmount);
    // Areas that wait for painting belong to the contents, so they move along; otherwise the wrong
    // place would be painted.
    rec->invalid.translate(XAmount, YAmount);
    return TRUE;
}

// Splits the outer widget between menu bar and client area. Windows whose frame and client are one
// widget, and document windows, need no split. It has to run again after a change of size.
void AfxLayoutNonClient(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->widget || !rec->client || rec->widget == rec->client || rec->widget->inherits("QMdiSubWindow"))
        return;
    QWidget* outer = rec->widget;
    int top = 0;
    if (auto* bar = outer->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly); bar && !bar->isHidden()) {
        // The bar may wrap onto more lines in a narrow window, so its height depends on the width.
        // When Qt gives no height for a width, the preferred height is used.
        top = bar->heightForWidth(outer->width());
        if (top <= 0)
            top = bar->sizeHint().height();
        bar->setGeometry(0, 0, outer->width(), top);
    }
    // In an outer widget of 600 x 400 with a bar 22 high, the client gets 600 x 378 at (0,22). A
    // window lower than its bar leaves a client of height zero.
    rec->client->setGeometry(0, top, outer->width(), std::max(0, outer->height() - top));
}
