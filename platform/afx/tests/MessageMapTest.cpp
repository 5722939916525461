/*
 * Exercises message maps: how window messages, commands, command updates, registered messages and
 * notifications find a handler in a window's class or its base. The handlers append to the shared
 * g_log, so the tests can check the order of calls as well as the calls themselves. The fixture
 * creates a real window, which already logs entries, so tests of later messages clear the log
 * first. The last tests run a CWinApp loop to check idle processing and the reporting of
 * exceptions.
 */
#include "afxwin.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

constexpr UINT ID_MAP_SAVE = 32990;
constexpr UINT ID_LEVEL_FIRST = 32701;
constexpr UINT ID_LEVEL_LAST = 32710;
constexpr UINT ID_PASS_ON = 33000;
constexpr UINT WM_LAUNCH = WM_USER + 0x55;
constexpr UINT IDC_OK = 1;
// The number is handed out at run time, so this can't be a constexpr like the ids above.
UINT g_wmRefresh = RegisterWindowMessage("MessageMapTest.Refresh");

class CBaseWnd : public CWnd {
public:
    BOOL m_bSaveEnabled = TRUE;

protected:
    afx_msg void OnSave() { g_log.push_back("base save"); }
    // The command itself depends on this answer: a WM_COMMAND for a disabled id doesn't reach
    // OnSave.
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bSaveEnabled); }
    // The derived class has an entry for the same id, which is found first. This text must not
    // appear in the log when that handler declines.
    afx_msg BOOL OnPassOn(UINT) { g_log.push_back("base pass-on"); return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_COMMAND(ID_MAP_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_MAP_SAVE, OnUpdateSave)
    ON_COMMAND_EX(ID_PASS_ON, OnPassOn)
END_MESSAGE_MAP()

class CTestWnd : public CBaseWnd {
public:
    int m_nSize = 0;
    CPoint m_click;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        g_log.push_back("create");
        // The base result must be returned, because -1 from WM_CREATE would make the creation
        // fail.
        return CBaseWnd::OnCreate(lpcs);
    }
    afx_msg void OnSize(UINT, int cx, int)
    {
        m_nSize = cx;
        g_log.push_back("size " + std::to_string(cx));
    }
    afx_msg void OnLButtonDown(UINT, CPoint point) { m_click = point; }
    // Ids are logged relative to 32700, so 32704 gives "level 4".
    afx_msg void OnLevel(UINT nID) { g_log.push_back("level " + std::to_string(nID - 32700)); }
    afx_msg void OnUpdateLevel(CCmdUI* pCmdUI) { pCmdUI->SetCheck(pCmdUI->m_nID == 32703); }
    afx_msg BOOL OnPassOn(UINT) { g_log.push_back("derived declines"); return FALSE; }
    // Shows the difference between sending and posting. With 1 it posts 3 and then sends 2; the
    // sent message runs nested, before "end 1", while the posted one waits in the queue until this
    // call has returned.
    afx_msg LRESULT OnLaunch(WPARAM wParam, LPARAM)
    {
        g_log.push_back("launch " + std::to_string(wParam));
        if (wParam == 1) {
            PostMessage(WM_LAUNCH, 3);
            SendMessage(WM_LAUNCH, 2);
        }
        g_log.push_back("end " + std::to_string(wParam));
        return 0x455;
    }
    afx_msg LRESULT OnRefresh(WPARAM, LPARAM lParam)
    {
        g_log.push_back("refresh " + std::to_string(lParam));
        return 1;
    }
    afx_msg void OnOkClicked() { g_log.push_back("ok clicked"); }
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The control's id is logged, not the notification code: 44 for the header built in the
        // test below.
        g_log.push_back("notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 7;
    }
    // The window object is a member of the fixture, so this override must not delete it as a
    // heap-allocated window might do.
    void PostNcDestroy() override { g_log.push_back("post-nc-destroy"); }
    DECLARE_MESSAGE_MAP()
};

// The second argument names the map to search next. ID_MAP_SAVE has no entry here and is therefore
// found in CBaseWnd, while ID_PASS_ON is found here first.
BEGIN_MESSAGE_MAP(CTestWnd, CBaseWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND_RANGE(ID_LEVEL_FIRST, ID_LEVEL_LAST, OnLevel)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LEVEL_FIRST, ID_LEVEL_LAST, OnUpdateLevel)
    ON_COMMAND_EX(ID_PASS_ON, OnPassOn)
    ON_MESSAGE(WM_LAUNCH, OnLaunch)
    ON_REGISTERED_MESSAGE(g_wmRefresh, OnRefresh)
    ON_BN_CLICKED(IDC_OK, OnOkClicked)
    ON_NOTIFY(101, 44, OnItemChanged)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // The log is global and outlives a test, so it is cleared before the window is created;
        // the creation's own entries stay in it.
        g_log.clear();
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "Test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // Runs until the queue is empty and doesn't wait for more. A message posted by a handler
    // during the loop is still dispatched in the same call.
    void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    CTestWnd m_wnd;
};

}  // namespace

TEST_F(MessageMapTest, WindowMessagesReachTheHandlersOfTheClass)
{
    EXPECT_EQ(g_log, (std::vector<std::string>{"create", "size 200"}));
    EXPECT_EQ(CWnd::FromHandlePermanent(m_wnd.m_hWnd), &m_wnd);
    // The position is packed into one value, x in the low word and y in the high word, and the map
    // unpacks it into a CPoint.
    m_wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
    EXPECT_EQ(m_wnd.m_click, CPoint(7, 9));
    m_wnd.MoveWindow(0, 0, 250, 100);
    EXPECT_EQ(m_wnd.m_nSize, 250);
}

TEST_F(MessageMapTest, CommandsFindTheirHandlerInTheClassOrItsBase)
{
    g_log.clear();
    m_wnd.SendMessage(WM_COMMAND, ID_MAP_SAVE);
    m_wnd.SendMessage(WM_COMMAND, 32704);
    m_wnd.SendMessage(WM_COMMAND, ID_PASS_ON);
    // A handler that declines ends the search in this target: routing goes on to the next one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"base save", "level 4", "derived declines"}));
    // The result is FALSE although the base handler for this id would return TRUE: the search
    // doesn't fall back to the base map after a refusal.
    EXPECT_FALSE(m_wnd.OnCmdMsg(ID_PASS_ON, CN_COMMAND, nullptr, nullptr));
    // 32711 is one past ID_LEVEL_LAST, so the range entry must not match.
    EXPECT_FALSE(m_wnd.OnCmdMsg(32711, CN_COMMAND, nullptr, nullptr));
}

TEST_F(MessageMapTest, CommandDisabledByItsUpdateHandlerIsNotRun)
{
    m_wnd.m_bSaveEnabled = FALSE;
    g_log.clear();
    m_wnd.SendMessage(WM_COMMAND, ID_MAP_SAVE);   // as a menu or accelerator sends it
    EXPECT_TRUE(g_log.empty());
    CTestCmdUI state;
    state.m_nID = ID_MAP_SAVE;
    // The same route serves updates: with CN_UPDATE_COMMAND_UI as the code, the state object
    // travels as the extra argument and the handler writes into it.
    m_wnd.OnCmdMsg(ID_MAP_SAVE, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    EXPECT_FALSE(state.m_bEnabled);
    m_wnd.m_bSaveEnabled = TRUE;
    m_wnd.SendMessage(WM_COMMAND, ID_MAP_SAVE);
    EXPECT_EQ(g_log, (std::vector<std::string>{"base save"}));
}

TEST_F(MessageMapTest, UpdateRangeHandlerSeesEachCommand)
{
    for (UINT id : {32702u, 32703u}) {
        CTestCmdUI state;
        state.m_nID = id;
        EXPECT_TRUE(state.DoUpdate(&m_wnd, FALSE));
        EXPECT_EQ(state.m_nCheck, id == 32703 ? 1 : 0);
    }
    CTestCmdUI nobody;
    nobody.m_nID = 40000;
    // Passing TRUE disables a command that has no handler, so the state ends up disabled although
    // no update handler touched it.
    EXPECT_FALSE(nobody.DoUpdate(&m_wnd, TRUE));
    EXPECT_FALSE(nobody.m_bEnabled);
}

TEST_F(MessageMapTest, UserRegisteredControlAndNotifyMessages)
{
    g_log.clear();
    EXPECT_EQ(m_wnd.SendMessage(WM_LAUNCH, 5), 0x455);
    EXPECT_EQ(m_wnd.SendMessage(g_wmRefresh, 0, 12), 1);
    CWnd button;
    ASSERT_TRUE(button.Create(nullptr, "OK", WS_VISIBLE, CRect(0, 0, 50, 20), &m_wnd, IDC_OK));
    // The low word carries the control's id and the high word the notification code. The control's
    // handle in the second parameter marks it as coming from a control instead of a menu.
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    // The fields are the sender's handle, its id 44 and the code 101, whereas ON_NOTIFY takes the
    // code first. The 7 that the handler stores through pResult comes back as the result of
    // SendMessage.
    NMHDR hdr{nullptr, 44, 101};
    EXPECT_EQ(m_wnd.SendMessage(WM_NOTIFY, 44, reinterpret_cast<LPARAM>(&hdr)), 7);
    EXPECT_EQ(g_log, (std::vector<std::string>{"launch 5", "end 5", "refresh 12", "ok clicked", "notify 44"}));
}

TEST_F(MessageMapTest, PostedMessageIsHandledAfterTheCurrentOneAndSentOnesAtOnce)
{
    g_log.clear();
    m_wnd.PostMessage(WM_LAUNCH, 1);
    // Posting only queues the message; nothing runs until Pump.
    EXPECT_TRUE(g_log.empty());
    Pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"launch 1", "launch 2", "end 2", "end 1", "launch 3", "end 3"}));
}

TEST_F(MessageMapTest, TemporaryObjectsStandForWindowsWithoutOne)
{
    // The window is made with the plain API call, so no permanent CWnd belongs to it and
    // FromHandle has to supply a temporary one.
    HWND plain = CreateWindowEx(0, AFX_WND, "plain", WS_CHILD, 0, 0, 5, 5, m_wnd.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, plain);
    EXPECT_EQ(CWnd::FromHandle(plain), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    EXPECT_EQ(temp->GetParent(), &m_wnd);
    CString text;
    temp->GetWindowText(text);
    EXPECT_STREQ(text, "plain");
    // The pointer temp must not be used after this call. The window itself lives on, as attaching
    // to it shows.
    CWnd::DeleteTempMap();

    CWnd attached;
    ASSERT_TRUE(attached.Attach(plain));
    EXPECT_EQ(CWnd::FromHandle(plain), &attached);
    EXPECT_EQ(attached.Detach(), plain);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
}

TEST_F(MessageMapTest, DestroyEndsWithPostNcDestroyAndDetaches)
{
    // The handle is saved first because m_hWnd is null once the window is gone.
    HWND h = m_wnd.m_hWnd;
    g_log.clear();
    m_wnd.DestroyWindow();
    EXPECT_EQ(g_log, (std::vector<std::string>{"post-nc-destroy"}));
    EXPECT_EQ(m_wnd.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(h));
}

namespace {

class CIdleApp : public CWinApp {
public:
    std::vector<LONG> m_idleCounts;
    std::vector<std::string> m_events;
    CWnd* m_pTarget = nullptr;
    // The count rises while the base class asks for more idle time and starts at 0 after a
    // message. The run is 0, 1, then a posted message, then 0, 1 again. With four counts stored,
    // the loop is told to quit with code 3.
    BOOL OnIdle(LONG lCount) override
    {
        m_idleCounts.push_back(lCount);
        m_events.push_back("idle " + std::to_string(lCount));
        BOOL more = CWinApp::OnIdle(lCount);
        if (!more && m_idleCounts.size() < 4)
            m_pTarget->PostMessage(WM_LAUNCH, 9);   // wakes the loop: idle begins again at 0
        else if (!more)
            PostQuitMessage(3);
        return more;
    }
};

}  // namespace

TEST_F(MessageMapTest, IdleRunsWhenTheQueueIsEmptyAndStartsAgainAfterAMessage)
{
    CIdleApp app;
    app.m_pMainWnd = &m_wnd;
    app.m_pTarget = &m_wnd;
    g_log.clear();
    QTimer guard;
    guard.setSingleShot(true);
    // If the loop never quits by itself, this ends it after five seconds with 99, so the test
    // fails instead of hanging. The timer works because the loop also runs Qt's events.
    QObject::connect(&guard, &QTimer::timeout, [] { PostQuitMessage(99); });
    guard.start(5000);
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.m_idleCounts, (std::vector<LONG>{0, 1, 0, 1}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"launch 9", "end 9"}));
    app.m_pMainWnd = nullptr;
}

namespace {

// A window whose handler fails in three ways and then ends the loop.
class CFailingWnd : public CWnd {
public:
    std::vector<std::string> m_handled;

protected:
    afx_msg LRESULT OnLaunch(WPARAM wParam, LPARAM)
    {
        // Logged before anything is thrown, so the failing calls are on record too. Parameters 1
        // to 3 throw a file exception, a standard one and a user exception; 4 falls through and
        // ends the loop with code 5.
        m_handled.push_back("launch " + std::to_string(wParam));
        if (wParam == 1)
            AfxThrowFileException(CFileException::fileNotFound, -1, "plan.dat");
        if (wParam == 2)
            throw std::out_of_range("the reader went past its end");
        if (wParam == 3)
            AfxThrowUserException();
        PostQuitMessage(5);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingWnd, CWnd)
    ON_MESSAGE(WM_LAUNCH, OnLaunch)
END_MESSAGE_MAP()

}  // namespace

TEST_F(MessageMapTest, AnExceptionNoHandlerCaughtIsReportedInABoxAndTheLoopGoesOn)
{
    CFailingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "failing", WS_OVERLAPPED, CRect(0, 0, 50, 50), nullptr, 0));
    CWinApp app;
    app.m_pMainWnd = &m_wnd;
    // All four are queued before the loop starts, so message 4 is reached only if the loop
    // survives the three exceptions.
    for (WPARAM n : {1, 2, 3, 4})
        wnd.PostMessage(WM_LAUNCH, n);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { PostQuitMessage(99); });
    guard.start(5000);
    testsupport::MessageBoxScript boxes;
    // The script stands in for the user and answers the boxes in this order, matching them by
    // their text.
    boxes.Expect("plan.dat", IDOK).Expect("the reader went past its end", IDOK);
    EXPECT_EQ(app.Run(), 5);
    EXPECT_EQ(wnd.m_handled, (std::vector<std::string>{"launch 1", "launch 2", "launch 3", "launch 4"}));
    // Three exceptions give two boxes, since a user exception means that the user has already been
    // told.
    ASSERT_EQ(boxes.Seen().size(), 2u) << "a user exception has been reported already";
    EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONSTOP));
    app.m_pMainWnd = nullptr;
    wnd.DestroyWindow();
}
