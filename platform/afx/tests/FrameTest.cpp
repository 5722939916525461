#include "afxwin.h"
#include "window/WindowRecord.h"

#include "QtApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT ID_ROUTE = 33100;
constexpr UINT ID_SAVE = 32990;

std::vector<std::string> g_route;
std::set<std::string> g_declines;   // the targets whose handler lets routing go on
BOOL g_saveEnabled = TRUE;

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
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(g_saveEnabled); }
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
    void OnInitialUpdate() override { g_route.push_back("initial update"); }

protected:
    afx_msg BOOL OnRoute(UINT) { return Route("view"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteView, CView)
BEGIN_MESSAGE_MAP(CRouteView, CView)
    ON_COMMAND_EX(ID_ROUTE, OnRoute)
END_MESSAGE_MAP()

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
        g_saveEnabled = TRUE;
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
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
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
    EXPECT_EQ(viewRect.right, frameClient.right);
    EXPECT_EQ(viewRect.bottom, frameClient.bottom);
}

TEST_F(FrameTest, CommandIsRoutedViewDocumentFrameMainFrameApplication)
{
    ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
    struct Case {
        std::set<std::string> declining;
        std::vector<std::string> handled;
    };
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
        m_pMain->SendMessage(WM_COMMAND, ID_ROUTE);
        EXPECT_EQ(g_route, c.handled);
    }
}

TEST_F(FrameTest, DisabledCommandIsRefusedFromMenuAndAccelerator)
{
    ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
    ACCEL accel{FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(ID_SAVE)};
    m_pMain->m_hAccelTable = CreateAcceleratorTable(&accel, 1);
    CView* pView = m_pMain->GetActiveView();
    ASSERT_NE(pView, nullptr);
    auto pressCtrlS = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
        QApplication::sendEvent(AfxGetClientWidget(pView->m_hWnd), &press);
        QApplication::sendEvent(AfxGetClientWidget(pView->m_hWnd), &release);
    };

    g_route.clear();
    g_saveEnabled = FALSE;
    pressCtrlS();
    m_pMain->PostMessage(WM_COMMAND, ID_SAVE);   // as a menu item sends it
    Pump();
    EXPECT_TRUE(g_route.empty());

    g_saveEnabled = TRUE;
    pressCtrlS();
    m_pMain->PostMessage(WM_COMMAND, ID_SAVE);
    Pump();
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
    EXPECT_EQ(window.bottom - window.top, windowBefore.bottom - windowBefore.top);

    g_saveEnabled = FALSE;
    m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    EXPECT_TRUE(::GetMenuState(hFile, ID_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(hFile, 40999, MF_BYCOMMAND) & MF_GRAYED);
    g_saveEnabled = TRUE;
    m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    EXPECT_FALSE(::GetMenuState(hFile, ID_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    bar.Detach();   // the frame's menu goes with the frame
}

TEST_F(FrameTest, WindowMenuListsTheFramesAndNextCyclesThem)
{
    CDocument* first = m_app.OpenDocumentFile(nullptr);
    CDocument* second = m_app.OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(m_pMain->GetActiveDocument(), second);
    m_pMain->MDINext();
    EXPECT_EQ(m_pMain->GetActiveDocument(), first);

    CMenu bar;
    bar.CreateMenu();
    HMENU window = ::CreatePopupMenu();
    ::AppendMenu(window, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Window");
    m_pMain->SetMenu(&bar);
    m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 0);
    ASSERT_EQ(::GetMenuItemCount(window), 4);
    char text[64];
    ::GetMenuString(window, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 Untitled1");
    EXPECT_TRUE(::GetMenuState(window, 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(window, 3, MF_BYPOSITION) & MF_CHECKED);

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
    pDoc->UpdateAllViews(pView, 7);
    EXPECT_EQ(g_route, (std::vector<std::string>{"update 51824"}));

    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
    m_pMain->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 0);
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
}

TEST_F(FrameTest, DocStringFieldsAreSplitAtLineBreaks)
{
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
