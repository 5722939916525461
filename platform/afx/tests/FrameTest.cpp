/*
 * Runs MDI frame windows through opening, routing, menus, bars and closing, and checks what each
 * window and handler did. The first fixture builds a bare main frame by hand; the second loads one
 * from resources, with a tool bar and a status bar. Handlers in the test classes append to one
 * shared list, and shared flags decide what the update handlers answer; both fixtures reset what
 * they use before each test. The main frame has to exist and be the application's main window
 * before a document is opened. A changed flag reaches the tool bar at the next idle pass, so tests
 * set the flag, run the pass and then look.
 */
#include "afxext.h"
#include "bars/MiniDockFrameWnd.h"
#include "resources/resource.h"
#include "window/WindowRecord.h"

#include "QtApp.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT ID_ROUTE = 33100;
constexpr UINT ID_SAVE = 32990;

// Every test class here writes to this one list, so it holds the order of calls across objects.
// Opening a document can already leave an entry, and tests clear the list before the step they
// measure.
std::vector<std::string> g_route;
std::set<std::string> g_declines;   // the targets whose handler lets routing go on
// Read by the document's update handler for ID_SAVE, whatever the name suggests.
BOOL g_frameSaveEnabled = TRUE;

// Records first and decides afterwards, so a target that declines is listed too. Returning FALSE
// from an ON_COMMAND_EX handler sends the command on: with "view" declining, the list becomes
// "view", "document".
BOOL Route(const char* who)
{
    g_route.push_back(who);
    return g_declines.count(who) ? FALSE : TRUE;
}

class CRouteDoc : public CDocument {
    DECLARE_DYNCREATE(CRouteDoc)
protected:
    afx_msg BOOL OnRoute(UINT) { return Route("document"); }
    afx_msg void OnSave() { g_route.push_back("saved"); }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(g_frameSaveEnabled); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
    ON_COMMAND_EX(ID_ROUTE, OnRoute)
    ON_COMMAND(ID_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_SAVE, OnUpdateSave)
END_MESSAGE_MAP()

class CRouteView : public CView {
    DECLARE_DYNCREATE(CRouteView)
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { g_route.push_back("update " + std::to_string(lHint)); }
    // The base class is not called, and its OnInitialUpdate would call OnUpdate. That is why
    // opening a document leaves one entry and no "update 0" after it.
    void OnInitialUpdate() override { g_route.push_back("initial update"); }

protected:
    afx_msg BOOL OnRoute(UINT) { return Route("view"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteView, CView)
BEGIN_MESSAGE_MAP(CRouteView, CView)
    ON_COMMAND_EX(ID_ROUTE, OnRoute)
END_MESSAGE_MAP()

// A view whose window class does not exist, so its window is never made.
int g_unmadeViews = 0;
class CUnmadeView : public CView {
    DECLARE_DYNCREATE(CUnmadeView)
public:
    // The constructor and destructor keep a count of living objects, so zero after a failed
    // creation means that the view was deleted and not leaked.
    CUnmadeView() { ++g_unmadeViews; }
    ~CUnmadeView() override { --g_unmadeViews; }
    void OnDraw(CDC*) override {}
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // Returning TRUE lets creation go on to the point where the unknown class name makes it
        // fail, which is after the view object has been constructed.
        cs.lpszClass = "NoSuchWindowClass";
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CUnmadeView, CView)

class CPaneFrame : public CFrameWnd {
public:
    using CFrameWnd::CreateView;
};

class CRouteChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CRouteChild)
protected:
    afx_msg BOOL OnRoute(UINT) { return Route("child frame"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CRouteChild, CMDIChildWnd)
    ON_COMMAND_EX(ID_ROUTE, OnRoute)
END_MESSAGE_MAP()

class CRouteMain : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CRouteMain)
protected:
    afx_msg BOOL OnRoute(UINT) { return Route("main frame"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteMain, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CRouteMain, CMDIFrameWnd)
    ON_COMMAND_EX(ID_ROUTE, OnRoute)
END_MESSAGE_MAP()

class CRouteApp : public CWinApp {
protected:
    afx_msg BOOL OnRoute(UINT) { return Route("application"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRouteApp, CWinApp)
    ON_COMMAND_EX(ID_ROUTE, OnRoute)
END_MESSAGE_MAP()

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        g_route.clear();
        g_declines.clear();
        g_frameSaveEnabled = TRUE;
        // Allocated with new and not deleted by the fixture: a frame window deletes itself when
        // its window is destroyed.
        m_pMain = new CRouteMain;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Planner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_app.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        m_pTemplate = new CMultiDocTemplate(3, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteChild),
                                            RUNTIME_CLASS(CRouteView));
        m_app.AddDocTemplate(m_pTemplate);
    }
    void TearDown() override
    {
        // The pointer is null if SetUp stopped before setting it, or once the frame has gone, and
        // then there is nothing to destroy.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    // PreTranslateMessage must see each message before it is dispatched, because the frame's
    // accelerator table is consulted there. Dispatching directly would leave Ctrl+S an ordinary
    // key press.
    void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!m_app.PreTranslateMessage(&msg))
                DispatchMessage(&msg);
    }
    CRouteApp m_app;
    CRouteMain* m_pMain = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

}  // namespace

TEST_F(FrameTest, OpeningADocumentMakesItsFrameAndViewActive)
{
    CDocument* pDoc = m_app.OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->GetTitle(), "Untitled1");
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    EXPECT_TRUE(pChild->IsKindOf(RUNTIME_CLASS(CRouteChild)));
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), pDoc);
    EXPECT_EQ(pView->GetParentFrame(), pChild);
    EXPECT_EQ(m_pMain->GetActiveDocument(), pDoc);
    EXPECT_EQ(g_route, (std::vector<std::string>{"initial update"}));
    // GetNextView moves the position on as it returns a view, so a null position after one call
    // means that the document has exactly one view.
    POSITION pos = pDoc->GetFirstViewPosition();
    EXPECT_EQ(pDoc->GetNextView(pos), pView);
    EXPECT_EQ(pos, nullptr);
    CString title;
    pChild->GetWindowText(title);
    EXPECT_STREQ(title, "Untitled1");

    // The view fills its frame's client area.
    RECT frameClient{}, viewRect{};
    pChild->GetClientRect(&frameClient);
    pView->GetClientRect(&viewRect);
    // Client rectangles start at 0, 0, so equal right and bottom edges are enough to show equal
    // sizes.
    EXPECT_EQ(viewRect.right, frameClient.right);
    EXPECT_EQ(viewRect.bottom, frameClient.bottom);
}

TEST_F(FrameTest, ViewWhoseWindowCannotBeMadeIsDeleted)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CUnmadeView);
    // CPaneFrame exists to make CreateView public, which lets the test call it with a context that
    // names just the view class.
    auto* pFrame = new CPaneFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Panes"));
    EXPECT_EQ(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST), nullptr);
    EXPECT_EQ(g_unmadeViews, 0);
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, CommandIsRoutedViewDocumentFrameMainFrameApplication)
{
    ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
    struct Case {
        std::set<std::string> declining;
        std::vector<std::string> handled;
    };
    // Each case adds one declining target to the one before, and the command should get exactly
    // one step further each time. The last case reaches the application, which takes it.
    std::vector<Case> cases = {
        {{}, {"view"}},
        {{"view"}, {"view", "document"}},
        {{"view", "document"}, {"view", "document", "child frame"}},
        {{"view", "document", "child frame"}, {"view", "document", "child frame", "main frame"}},
        {{"view", "document", "child frame", "main frame"},
         {"view", "document", "child frame", "main frame", "application"}},
    };
    for (const Case& c : cases) {
        g_declines = c.declining;
        g_route.clear();
        // SendMessage returns after the routing has finished, so the list can be compared at once.
        m_pMain->SendMessage(WM_COMMAND, ID_ROUTE);
        EXPECT_EQ(g_route, c.handled);
    }
}

TEST_F(FrameTest, DisabledCommandIsRefusedFromMenuAndAccelerator)
{
    ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
    ACCEL accel{FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(ID_SAVE)};
    // The table belongs to the main frame, although the keys go to the view: the shortcut has to
    // be found from a window inside the frame.
    m_pMain->m_hAccelTable = CreateAcceleratorTable(&accel, 1);
    CView* pView = m_pMain->GetActiveView();
    ASSERT_NE(pView, nullptr);
    // Sends real Qt key events to the view's widget. The text "\x13" is what Ctrl+S produces: S is
    // 0x53, and Ctrl keeps the low five bits, 0x13.
    auto pressCtrlS = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
        QApplication::sendEvent(AfxGetClientWidget(pView->m_hWnd), &press);
        QApplication::sendEvent(AfxGetClientWidget(pView->m_hWnd), &release);
    };

    g_route.clear();
    g_frameSaveEnabled = FALSE;
    pressCtrlS();
    m_pMain->PostMessage(WM_COMMAND, ID_SAVE);   // as a menu item sends it
    Pump();
    EXPECT_TRUE(g_route.empty());

    g_frameSaveEnabled = TRUE;
    pressCtrlS();
    m_pMain->PostMessage(WM_COMMAND, ID_SAVE);
    Pump();
    // One entry comes from the shortcut and one from the posted command, so both paths worked once
    // the handler enabled the command.
    EXPECT_EQ(g_route, (std::vector<std::string>{"saved", "saved"}));
}

TEST_F(FrameTest, MenuItemsFollowTheirUpdateHandlersWhenThePopupOpens)
{
    ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
    CMenu bar;
    bar.CreateMenu();
    CMenu file;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, ID_SAVE, "&Save\tCtrl+S");
    file.AppendMenu(MF_STRING, 40999, "Nobody handles this");
    // Detach hands the popup to the bar. Otherwise the destructor of file would destroy a menu
    // that the bar still uses.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
    RECT before{}, windowBefore{};
    m_pMain->GetClientRect(&before);
    m_pMain->GetWindowRect(&windowBefore);
    m_pMain->SetMenu(&bar);
    HMENU hFile = ::GetSubMenu(bar.m_hMenu, 0);
    // The menu bar takes its height off the client area, as the non-client menu does.
    RECT after{}, window{};
    m_pMain->GetClientRect(&after);
    m_pMain->GetWindowRect(&window);
    EXPECT_LT(after.bottom, before.bottom);
    // The outer size must stay the same, or the smaller client area could come from a smaller
    // window and not from the menu bar.
    EXPECT_EQ(window.bottom - window.top, windowBefore.bottom - windowBefore.top);

    g_frameSaveEnabled = FALSE;
    // This message is what makes the frame run the update handlers, and sending it by hand avoids
    // opening a popup. The item without a handler is greyed by the same pass.
    m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    EXPECT_TRUE(::GetMenuState(hFile, ID_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(hFile, 40999, MF_BYCOMMAND) & MF_GRAYED);
    g_frameSaveEnabled = TRUE;
    m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    EXPECT_FALSE(::GetMenuState(hFile, ID_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    bar.Detach();   // the frame's menu goes with the frame
}

// Made before the window system's first menu, as an application object's menu is, so it is
// destroyed at exit after everything made later.
CMenu g_menuHeldToExit;

TEST(MenuAtExit, AMenuOfAnObjectOfStaticStorageIsDestroyedAtExit)
{
    // In the threadsafe style the child process starts the test program afresh, so its static
    // objects are constructed anew and their destructors run at its exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body succeeds if the process ends with code 0, which needs the menu's destructor, run by
    // exit, to finish without a crash.
    EXPECT_EXIT(
        {
            g_menuHeldToExit.CreateMenu();
            for (UINT i = 0; i < 40; ++i) {
                CMenu popup;
                popup.CreatePopupMenu();
                popup.AppendMenu(MF_STRING, 40100 + i, "Item");
                // Each popup is detached into the held menu, because its CMenu is destroyed at the
                // end of every round of the loop.
                g_menuHeldToExit.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Popup");
            }
            // Freed memory is overwritten, so that reading what was freed cannot pass unseen.
            mallopt(M_PERTURB, 0xa5);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FrameTest, WindowMenuListsTheFramesAndNextCyclesThem)
{
    CDocument* first = m_app.OpenDocumentFile(nullptr);
    CDocument* second = m_app.OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(m_pMain->GetActiveDocument(), second);
    // The document opened last is active, and with two child frames the next one is the first
    // again.
    m_pMain->MDINext();
    EXPECT_EQ(m_pMain->GetActiveDocument(), first);

    CMenu bar;
    bar.CreateMenu();
    HMENU window = ::CreatePopupMenu();
    ::AppendMenu(window, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Window");
    m_pMain->SetMenu(&bar);
    m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 0);
    // The popup began with Cascade alone. The frame adds a separator and one item for each child,
    // which puts the children at positions 2 and 3.
    ASSERT_EQ(::GetMenuItemCount(window), 4);
    char text[64];
    ::GetMenuString(window, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 Untitled1");
    EXPECT_TRUE(::GetMenuState(window, 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(window, 3, MF_BYPOSITION) & MF_CHECKED);

    // Commands for the listed children count up from AFX_IDM_FIRST_MDICHILD, so adding 1 picks the
    // second.
    m_pMain->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD + 1);
    EXPECT_EQ(m_pMain->GetActiveDocument(), second);
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    bar.Detach();
}

TEST_F(FrameTest, UpdateAllViewsSkipsTheSenderAndClosingTheFrameClosesTheDocument)
{
    CDocument* pDoc = m_app.OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    CView* pView = m_pMain->GetActiveView();
    g_route.clear();
    pDoc->UpdateAllViews(nullptr, 51824);
    // The second argument order matters: the view named as the sender is skipped, and as it is the
    // document's one view, hint 7 reaches nobody. A null sender, as above, skips none.
    pDoc->UpdateAllViews(pView, 7);
    EXPECT_EQ(g_route, (std::vector<std::string>{"update 51824"}));

    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
    // This was the document's last frame, so closing it closes the document too. Neither pDoc nor
    // pView may be used from here on.
    m_pMain->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 0);
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
}

TEST_F(FrameTest, DocStringFieldsAreSplitAtLineBreaks)
{
    // Counted from zero, field 0 is empty, 1 and 2 are "Layout", 3 is the filter's name and 4 is
    // ".gr2". An empty field makes GetDocString return FALSE, and field 1 is the stem of a new
    // document's title, hence "Layout1".
    m_pTemplate->m_strDocStrings = "\nLayout\nLayout\nLayouts(*.gr2)\n.gr2\n\n\n";
    CString s;
    EXPECT_FALSE(m_pTemplate->GetDocString(s, CDocTemplate::windowTitle));
    EXPECT_TRUE(m_pTemplate->GetDocString(s, CDocTemplate::docName));
    EXPECT_STREQ(s, "Layout");
    EXPECT_TRUE(m_pTemplate->GetDocString(s, CDocTemplate::filterExt));
    EXPECT_STREQ(s, ".gr2");
    CDocument* pDoc = m_app.OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->GetTitle(), "Layout1");
}

// A main frame loaded from the resource script, with its bars made as a program makes them.
namespace {

// These three stand for program state that the update handlers read. The bars show a change after
// the next idle pass, while a command asks its handler again when it is run.
BOOL g_alignEnabled = TRUE;
BOOL g_alignChecked = FALSE;
BOOL g_readShown = FALSE;

class CBarsDoc : public CDocument {
    DECLARE_DYNCREATE(CBarsDoc)
protected:
    afx_msg void OnAlign() { g_route.push_back("align"); }
    afx_msg void OnUpdateAlign(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(g_alignEnabled);
        pCmdUI->SetCheck(g_alignChecked);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBarsDoc, CDocument)
BEGIN_MESSAGE_MAP(CBarsDoc, CDocument)
    ON_COMMAND(ID_TOOLS_ALIGN, OnAlign)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_ALIGN, OnUpdateAlign)
END_MESSAGE_MAP()

constexpr COLORREF kDrawing = RGB(255, 0, 255);

class CBarsView : public CView {
    DECLARE_DYNCREATE(CBarsView)
public:
    // The rectangle covers x from 10 to 90 and y from 10 to 60 in the view, and the screenshot
    // test picks its points by these edges.
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(10, 10, 80, 50, kDrawing); }

protected:
    // For a control's notification lParam is the control's window handle, so "level 1" means that
    // the handle survived the routing and "level 0" that it was lost.
    afx_msg void OnLevelChange() { g_route.push_back("level " + std::to_string(GetCurrentMessage()->lParam != 0)); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBarsView, CView)
BEGIN_MESSAGE_MAP(CBarsView, CView)
    ON_CBN_SELCHANGE(113, OnLevelChange)
END_MESSAGE_MAP()

class CBarsMain : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CBarsMain)
public:
    // The bars are members of the frame, so they are there for as long as the frame routes
    // commands to them and lays them out.
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    // Returning -1 makes the creation of the window fail, and LoadFrame with it, so a bar that
    // cannot be made stops SetUp at its assertion.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                                   WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                       CBRS_SIZE_DYNAMIC,
                                   CRect(2, 2, 2, 2)) ||
            !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
            return -1;
        // The separator comes first because it becomes the message pane, which stretches; the
        // indicators after it have fixed widths. The count given to SetIndicators must match this
        // array.
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                                          ID_INDICATOR_READ};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 5))
            return -1;
        // Both the bar and the frame have to allow docking before DockControlBar is called, since
        // the frame's docking areas come from its EnableDocking.
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar);
        return 0;
    }
    afx_msg void OnUpdateRead(CCmdUI* pCmdUI) { pCmdUI->Enable(g_readShown); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBarsMain, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CBarsMain, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_READ, OnUpdateRead)
END_MESSAGE_MAP()

QColor PixelOf(const QImage& image, QPoint at) { return image.pixelColor(at); }

class FrameBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        g_route.clear();
        g_alignEnabled = TRUE;
        g_alignChecked = FALSE;
        g_readShown = FALSE;
        m_pMain = new CBarsMain;
        // OnCreate runs inside this call, so the bars exist when it returns.
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME));
        m_app.m_pMainWnd = m_pMain;
        m_pMain->MoveWindow(0, 0, 640, 480);
        m_pMain->ShowWindow(SW_SHOW);
        m_app.AddDocTemplate(new CMultiDocTemplate(3, RUNTIME_CLASS(CBarsDoc), RUNTIME_CLASS(CMDIChildWnd),
                                                   RUNTIME_CLASS(CBarsView)));
        ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
        // Without this first pass the buttons and panes would not yet show what their update
        // handlers say.
        Idle();
    }
    void TearDown() override
    {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // Lets pending events and messages through, then runs the idle pass that updates the bars.
    void Idle()
    {
        // Pending work comes first, so that the idle pass sees the final state. The events handled
        // after it let the bars repaint before a test looks at them.
        testsupport::ProcessPendingEvents();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!m_app.PreTranslateMessage(&msg))
                DispatchMessage(&msg);
        m_app.OnIdle(0);
        testsupport::ProcessPendingEvents();
    }
    // Presses and releases the left button over a tool-bar button, as a user clicks it.
    void Click(CToolBar& bar, int nIndex)
    {
        CRect rect;
        bar.GetItemRect(nIndex, &rect);
        QWidget* widget = AfxGetWidget(bar.m_hWnd);
        QPointF at(rect.CenterPoint().x, rect.CenterPoint().y);
        // The position is given in the bar's own client coordinates, as GetItemRect returns it, so
        // a click works whether the bar is docked or floating. The release names no button as
        // still held down.
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
    // A window's rectangle in the main frame's client coordinates.
    CRect InFrame(CWnd* pWnd)
    {
        // GetWindowRect answers in screen coordinates; converting to the frame's client area lets
        // bars with different parents be compared with each other.
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_pMain->ScreenToClient(&rect);
        return rect;
    }
    CRouteApp m_app;
    CBarsMain* m_pMain = nullptr;
};

}  // namespace

TEST_F(FrameBarsTest, ScreenshotShowsMenuToolBarStatusBarAndTheViewsDrawing)
{
    QWidget* frame = AfxGetWidget(m_pMain->m_hWnd);
    QImage shot = frame->grab().toImage();
    // The picture goes through a file and is loaded again. PNG keeps every pixel, so exact colours
    // can still be compared.
    const std::string path = ::testing::TempDir() + "FrameBarsScreenshot.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG"));
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG"));
    ASSERT_EQ(image.size(), shot.size());

    // The menu bar of the resource's menu across the top.
    auto* menuBar = frame->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(menuBar, nullptr);
    EXPECT_TRUE(menuBar->isVisible());
    ASSERT_EQ(menuBar->actions().size(), 3);
    EXPECT_EQ(menuBar->actions()[0]->text(), "&File");
    EXPECT_GT(menuBar->height(), 10);
    EXPECT_NE(m_pMain->m_hAccelTable, nullptr);   // the resource's accelerators too

    // The tool bar's buttons show their images below the menu: New blue, Open (no handler)
    // greyed, a separator, Align green.
    QPoint client = AfxGetClientWidget(m_pMain->m_hWnd)->mapTo(frame, QPoint(0, 0));
    EXPECT_GE(client.y(), menuBar->geometry().bottom());
    auto buttonCentre = [&](int nIndex) {
        CRect rect;
        m_pMain->m_wndToolBar.GetItemRect(nIndex, &rect);
        m_pMain->m_wndToolBar.ClientToScreen(&rect);
        m_pMain->ScreenToClient(&rect);
        return client + QPoint(rect.CenterPoint().x, rect.CenterPoint().y);
    };
    EXPECT_EQ(PixelOf(image, buttonCentre(0)), QColor(0, 0, 255));
    QColor greyed = PixelOf(image, buttonCentre(1));
    // A greyed image has no colour of its own, so red and blue must agree; the exact shade is left
    // open.
    EXPECT_EQ(greyed.red(), greyed.blue());
    EXPECT_EQ(PixelOf(image, buttonCentre(3)), QColor(0, 160, 0));

    // The status bar along the bottom with the idle message drawn in its first pane.
    CRect status = InFrame(&m_pMain->m_wndStatusBar);
    CRect frameClient;
    m_pMain->GetClientRect(&frameClient);
    EXPECT_EQ(status.bottom, frameClient.bottom);
    EXPECT_EQ(status.Width(), frameClient.Width());
    EXPECT_EQ(m_pMain->m_wndStatusBar.GetPaneText(0), CString("Ready"));
    CRect pane0;
    m_pMain->m_wndStatusBar.GetItemRect(0, &pane0);
    // Counts dark pixels in the first 60 columns of the pane. More than 10 shows that text was
    // drawn, without depending on the exact shapes of the font.
    int dark = 0;
    for (int x = pane0.left; x < pane0.left + 60; ++x)
        for (int y = pane0.top; y < pane0.bottom; ++y)
            if (qGray(image.pixel(client + QPoint(status.left + x, status.top + y))) < 100)
                ++dark;
    EXPECT_GT(dark, 10);

    // The child window lies in the area the bars leave and shows the view's drawing.
    CView* pView = m_pMain->GetActiveView();
    ASSERT_NE(pView, nullptr);
    CRect view = InFrame(pView);
    EXPECT_GT(view.top, InFrame(&m_pMain->m_wndToolBar).bottom);
    EXPECT_LT(view.bottom, status.top);
    const QColor drawing(GetRValue(kDrawing), GetGValue(kDrawing), GetBValue(kDrawing));
    // The point 40, 30 lies inside the view's filled rectangle, and 150, 30 lies past its right
    // edge at 90.
    EXPECT_EQ(PixelOf(image, client + QPoint(view.left + 40, view.top + 30)), drawing);
    EXPECT_NE(PixelOf(image, client + QPoint(view.left + 150, view.top + 30)), drawing);
}

TEST_F(FrameBarsTest, ToolBarButtonsFollowTheirUpdateHandlersOnIdle)
{
    CToolBar& bar = m_pMain->m_wndToolBar;
    // The separator counts as an item, which is why Align has index 3 here and in the clicks of
    // the other tests.
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_FILE_NEW));
    EXPECT_EQ(bar.GetButtonStyle(2) & TBBS_SEPARATOR, static_cast<UINT>(TBBS_SEPARATOR));
    // Open has no handler: disabled; New (the application's) and Align (the document's) are enabled.
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(1) & TBBS_DISABLED);
    EXPECT_FALSE(bar.GetButtonStyle(3) & TBBS_DISABLED);
    EXPECT_FALSE(bar.GetButtonStyle(3) & TBBS_CHECKED);

    g_alignChecked = TRUE;
    Idle();
    EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_CHECKED);
    g_alignEnabled = FALSE;
    Idle();
    EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_DISABLED);
}

TEST_F(FrameBarsTest, ClickRunsTheCommandUnlessItsUpdateHandlerDisablesIt)
{
    CToolBar& bar = m_pMain->m_wndToolBar;
    Click(bar, 3);
    EXPECT_EQ(g_route, (std::vector<std::string>{"align"}));

    // Disabled since the last idle pass: the button no longer takes the click.
    g_route.clear();
    g_alignEnabled = FALSE;
    Idle();
    Click(bar, 3);
    EXPECT_TRUE(g_route.empty());

    // Disabled after the last idle pass: the button still looks enabled, the command is refused.
    g_alignEnabled = TRUE;
    Idle();
    // The order is the point: no idle pass follows this change, so the bar still takes the click,
    // and the refusal has to come from asking the handler again when the command is run.
    g_alignEnabled = FALSE;
    Click(bar, 3);
    EXPECT_TRUE(g_route.empty());
}

TEST_F(FrameBarsTest, StatusBarShowsPromptsAndBlanksIndicatorsTheirHandlersDisable)
{
    CStatusBar& bar = m_pMain->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 5);
    UINT nID = 0, nStyle = 0;
    int cx = 0;
    bar.GetPaneInfo(0, nID, nStyle, cx);
    EXPECT_EQ(nID, static_cast<UINT>(ID_SEPARATOR));
    EXPECT_TRUE(nStyle & SBPS_STRETCH);
    bar.GetPaneInfo(4, nID, nStyle, cx);
    EXPECT_EQ(nID, static_cast<UINT>(ID_INDICATOR_READ));
    EXPECT_GT(cx, 0);

    // Caps lock is off and "Read" is disabled by its handler: both panes stay empty.
    auto shown = [&](int nIndex) {
        // SB_GETTEXT carries no buffer length, so the texts read here must stay shorter than 64
        // characters.
        char text[64] = {};
        ::SendMessage(bar.m_hWnd, SB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    EXPECT_EQ(shown(1), "");
    EXPECT_EQ(shown(4), "");
    g_readShown = TRUE;
    Idle();
    EXPECT_EQ(shown(4), "Read");

    // The message pane: a command's prompt up to its line break, then the idle message again.
    m_pMain->SetMessageText(ID_FILE_NEW);
    EXPECT_EQ(shown(0), "Create a new document");
    // This message puts back the string with the given id, as happens when a menu or a button is
    // left.
    m_pMain->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(shown(0), "Ready");

    // Panes keep their widths; the stretching pane takes what the others leave.
    bar.SetPaneInfo(1, ID_INDICATOR_CAPS, SBPS_NORMAL, 120);
    bar.SetPaneText(1, "Caps");
    CRect first, second, last, client;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    bar.GetItemRect(4, &last);
    bar.GetClientRect(&client);
    // At least 120 and not exactly, because the pane's borders may add to the width that was set.
    EXPECT_GE(second.Width(), 120);
    EXPECT_EQ(last.right, client.right);
    EXPECT_GT(first.Width(), client.Width() / 4);
    EXPECT_EQ(bar.GetPaneText(1), CString("Caps"));
}

TEST_F(FrameBarsTest, DockedBarsSitOnTheirSidesAndAHiddenBarGivesBackItsRoom)
{
    CToolBar palette;
    // The id differs from the tool bar's own, so that GetControlBar can tell the two apart.
    ASSERT_TRUE(palette.CreateEx(m_pMain, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                                 CRect(2, 2, 2, 2), 0xE810));
    const UINT ids[] = {ID_FILE_NEW, ID_SEPARATOR, ID_TOOLS_ALIGN};
    ASSERT_TRUE(palette.SetButtons(ids, 3));
    palette.EnableDocking(CBRS_ALIGN_ANY);
    m_pMain->DockControlBar(&palette, AFX_IDW_DOCKBAR_LEFT);
    // Brings the layout up to date before any rectangle is read; without it the positions could be
    // those from before the docking.
    m_pMain->RecalcLayout();

    EXPECT_FALSE(palette.IsFloating());
    EXPECT_EQ(palette.GetDockingFrame(), m_pMain);
    EXPECT_EQ(m_pMain->GetControlBar(0xE810), &palette);
    CRect top = InFrame(&m_pMain->m_wndToolBar);
    CRect left = InFrame(&palette);
    CRect client = InFrame(CWnd::FromHandle(m_pMain->m_hWndMDIClient));
    CRect status = InFrame(&m_pMain->m_wndStatusBar);
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(left.left, 0);
    // The edges must meet without gap or overlap: the tool bar on top, the palette from its lower
    // edge down, and the MDI client in what remains above the status bar.
    EXPECT_EQ(left.top, top.bottom);
    EXPECT_GT(left.Height(), left.Width());   // docked on the left, the buttons run down
    EXPECT_EQ(client.left, left.right);
    EXPECT_EQ(client.top, top.bottom);
    EXPECT_EQ(client.bottom, status.top);

    // The second FALSE asks for no delay, so the client area has already grown when it is measured
    // on the next line.
    m_pMain->ShowControlBar(&palette, FALSE, FALSE);
    EXPECT_EQ(InFrame(CWnd::FromHandle(m_pMain->m_hWndMDIClient)).left, 0);

    // The View menu's command hides and shows the tool bar and checks its item.
    CTestCmdUI state;
    state.m_nID = ID_VIEW_TOOLBAR;
    // Runs the update handler against an object that just keeps the answer, so no menu is needed.
    // The same object is used again after the command, and the handler overwrites its check value.
    m_pMain->OnCmdMsg(ID_VIEW_TOOLBAR, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(state.m_nCheck, 1);
    m_pMain->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(m_pMain->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(InFrame(CWnd::FromHandle(m_pMain->m_hWndMDIClient)).top, 0);
    m_pMain->OnCmdMsg(ID_VIEW_TOOLBAR, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(state.m_nCheck, 0);
}

TEST_F(FrameBarsTest, WindowOverASeparatorSitsInItsRectAndReportsToTheView)
{
    CToolBar& bar = m_pMain->m_wndToolBar;
    CRect before;
    bar.GetItemRect(3, &before);
    // For a separator the last argument is its width and not an image index. GetButtonInfo gives
    // it back the same way, so 94 appears below in iImage.
    bar.SetButtonInfo(2, 113, TBBS_SEPARATOR, 94);
    CRect slot, after;
    bar.GetItemRect(2, &slot);
    bar.GetItemRect(3, &after);
    EXPECT_EQ(slot.Width(), 94);
    EXPECT_EQ(after.left, slot.right);
    UINT nID = 0, nStyle = 0;
    int iImage = 0;
    bar.GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(nID, 113u);
    EXPECT_EQ(iImage, 94);

    CWnd box;
    // A plain window stands in for the combo box. It has the slot's id, 113, which is also the id
    // in the view's message map.
    ASSERT_TRUE(box.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, slot, &bar, 113));
    CRect placed;
    box.GetWindowRect(&placed);
    bar.ScreenToClient(&placed);
    EXPECT_EQ(placed, slot);
    // Its notification goes to the bar's owner and is routed to the active view.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(113, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box.m_hWnd));
    EXPECT_EQ(g_route, (std::vector<std::string>{"level 1"}));
    // A window without a handler of its own is not disabled by the idle update.
    Idle();
    EXPECT_TRUE(box.IsWindowEnabled());
}

TEST_F(FrameBarsTest, PointingAtAButtonShowsItsPromptAndItsTip)
{
    CToolBar& bar = m_pMain->m_wndToolBar;
    QWidget* widget = AfxGetWidget(bar.m_hWnd);
    auto pointAt = [&](int nIndex) {
        CRect rect;
        bar.GetItemRect(nIndex, &rect);
        return QPoint(rect.CenterPoint().x, rect.CenterPoint().y);
    };
    auto move = [&](QPoint at) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    };
    move(pointAt(0));
    EXPECT_EQ(m_pMain->m_wndStatusBar.GetPaneText(0), CString("Create a new document"));
    // A separator has no command and so no prompt, and the message pane goes back to the idle
    // text.
    move(pointAt(2));   // the separator
    EXPECT_EQ(m_pMain->m_wndStatusBar.GetPaneText(0), CString("Ready"));

    // The tip is the text after the prompt's line break.
    QHelpEvent help(QEvent::ToolTip, pointAt(3), widget->mapToGlobal(pointAt(3)));
    // Sending the help event directly avoids waiting for the delay before a tip appears.
    QApplication::sendEvent(widget, &help);
    EXPECT_EQ(QToolTip::text(), "Align");
    // Qt has one tip for the whole program, so it is taken down here and cannot show up in a later
    // test.
    QToolTip::hideText();
}

TEST_F(FrameBarsTest, BarStateKeepsVisibilityAndOrderInTheProfile)
{
    // A palette on the left, then moved to the top above the tool bar, and hidden.
    auto makePalette = [](CBarsMain* pFrame, CToolBar& palette) {
        // A failed assertion inside the lambda returns from the lambda alone, and the test itself
        // goes on.
        ASSERT_TRUE(palette.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE810));
        const UINT ids[] = {ID_FILE_NEW, ID_TOOLS_ALIGN};
        ASSERT_TRUE(palette.SetButtons(ids, 2));
        palette.EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(&palette, AFX_IDW_DOCKBAR_LEFT);
    };
    CToolBar palette;
    makePalette(m_pMain, palette);
    m_pMain->DockControlBar(&palette, AFX_IDW_DOCKBAR_TOP);
    // Docking again appends the bar after those already there, so the top side now holds the
    // palette first and the tool bar second. This is the order the other frame must restore.
    m_pMain->DockControlBar(&m_pMain->m_wndToolBar, AFX_IDW_DOCKBAR_TOP);   // now below the palette
    m_pMain->ShowControlBar(&palette, FALSE, FALSE);
    m_pMain->SaveBarState("PlannerToolbars");
    // An entry for a bar the next frame does not have, after those saved.
    const int nSaved = m_app.GetProfileInt("PlannerToolbars-Summary", "Bars", 0);
    ASSERT_EQ(nSaved, 3);   // tool bar, status bar, palette
    CString extra;
    // The saved entries are numbered from zero, so three of them end at Bar2 and the added one is
    // Bar3. The count has to be raised to 4 for it to be read.
    extra.Format("PlannerToolbars-Bar%d", nSaved);
    m_app.WriteProfileInt("PlannerToolbars-Summary", "Bars", nSaved + 1);
    m_app.WriteProfileInt(extra, "BarID", 0xE8F0);
    m_app.WriteProfileInt(extra, "DockBarID", AFX_IDW_DOCKBAR_TOP);

    auto* pOther = new CBarsMain;
    ASSERT_TRUE(pOther->LoadFrame(IDR_MAINFRAME));
    CToolBar otherPalette;
    // The other frame starts with its palette on the left, as the first one did, so finding it on
    // top shows that the profile was applied.
    makePalette(pOther, otherPalette);
    pOther->LoadBarState("PlannerToolbars");

    auto* pTop = static_cast<CDockBar*>(pOther->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    ASSERT_NE(pTop, nullptr);
    // The whole list is compared, so the entry for a bar this frame lacks must have added nothing.
    EXPECT_EQ(pTop->GetBars(), (std::vector<CControlBar*>{&otherPalette, &pOther->m_wndToolBar}));
    EXPECT_FALSE(otherPalette.IsWindowVisible());
    // The style bit is read because this frame has not been shown, and IsWindowVisible depends on
    // the parents as well.
    EXPECT_TRUE(pOther->m_wndToolBar.GetStyle() & WS_VISIBLE);
    pOther->DestroyWindow();
}

TEST_F(FrameBarsTest, AFloatingBarHasASmallFrameOfItsOwnThatGoesWhenItDocksAgain)
{
    CToolBar& bar = m_pMain->m_wndToolBar;
    // The bar's window text is what the small frame takes as its caption.
    bar.SetWindowText("Standard");
    const CRect before = InFrame(CWnd::FromHandle(m_pMain->m_hWndMDIClient));
    CMiniDockFrameWnd* pFloat = CMiniDockFrameWnd::Float(m_pMain, &bar, CPoint(200, 150));
    ASSERT_NE(pFloat, nullptr);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetParentFrame(), pFloat);
    // The parent frame is now the small one, but the docking frame stays the main one, which is
    // how the bar is still found, saved and docked again.
    EXPECT_EQ(bar.GetDockingFrame(), m_pMain) << "still the main frame's bar";
    EXPECT_EQ(m_pMain->GetControlBar(AFX_IDW_TOOLBAR), &bar);
    EXPECT_TRUE(pFloat->IsWindowVisible());
    CString caption;
    pFloat->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Standard"));
    CRect window, client;
    pFloat->GetWindowRect(&window);
    pFloat->GetClientRect(&client);
    EXPECT_EQ(window.TopLeft(), CPoint(200, 150));
    // The arguments ask for a layout that is not stretched and runs horizontally, and the small
    // frame's client area must match that size.
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(client.Size(), size) << "fitted to the bar";
    EXPECT_LT(InFrame(CWnd::FromHandle(m_pMain->m_hWndMDIClient)).top, before.top) << "the room goes to the client";

    // Its buttons still command the main frame.
    Idle();
    Click(bar, 3);
    EXPECT_EQ(g_route, (std::vector<std::string>{"align"}));

    // The state keeps it floating where it was.
    m_pMain->SaveBarState("FloatingBars");
    // The state was saved while the bar floated, so docking it now gives LoadBarState something to
    // undo.
    m_pMain->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_FALSE(pFloat->IsWindowVisible());
    // The handle is copied while the frame still exists. The frame deletes itself with its window
    // during the idle pass, and pFloat may not be used after that.
    HWND hFloat = pFloat->m_hWnd;
    Idle();
    EXPECT_FALSE(::IsWindow(hFloat)) << "the empty small frame is destroyed";
    m_pMain->LoadBarState("FloatingBars");
    ASSERT_TRUE(bar.IsFloating());
    CRect again;
    // Loading the state has made a new small frame, so it is looked up through the bar.
    bar.GetParentFrame()->GetWindowRect(&again);
    EXPECT_EQ(again.TopLeft(), CPoint(200, 150));
}
