// The main window on the offscreen platform: its bars, the placement it keeps in the registry
// (saved on close, restored once on the home page command), the custom commands it routes to
// the integration library, its private messages, the forced attach choice under the user's
// rights, and opening a module by code.
#include "shell/MainFrame.h"
#include "shell/RegistryKey.h"
#include "shell/RivletApp.h"
#include "shell/SplashWnd.h"

#include "MainFrameMessages.h"

#include "AppOptions.h"
#include "LineShape.h"
#include "SegmentTemplateMgr.h"
#include "Preference.h"
#include "TsyIntApi.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"

#include "afxext.h"
#include "afxwin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The view class below appends here too, so the vector keeps the order of commands across both
// classes. It is shared by a whole test: SetUp empties it, and a loop over several cases has to
// empty it again before each one.
std::vector<UINT> g_commands;  // commands the test frame's own handlers received

// The main frame with handlers of its own for the commands a module code runs.
class CRecordingMainFrame : public CMainFrame {
protected:
    afx_msg void OnCommandSeen(UINT nID) { g_commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};
// Each range has equal ends because ON_COMMAND_RANGE passes the id to its handler and ON_COMMAND
// does not, so one handler can note which command came. This map is searched before that of
// CMainFrame, so these ids stop here and the base frame's handling of them does not run.
BEGIN_MESSAGE_MAP(CRecordingMainFrame, CMainFrame)
ON_COMMAND_RANGE(142, 142, OnCommandSeen)
ON_COMMAND_RANGE(33045, 33045, OnCommandSeen)
ON_COMMAND_RANGE(33161, 33161, OnCommandSeen)
END_MESSAGE_MAP()

// A view that handles one custom command itself.
class CCustomView : public CView {
    // The child frame builds its view from the runtime class in a CCreateContext, which needs
    // dynamic creation.
    DECLARE_DYNCREATE(CCustomView)
public:
    // CView leaves OnDraw pure virtual, so a body is needed before the class can be created at
    // all.
    void OnDraw(CDC*) override {}

protected:
    // This handler also claims 41001, which the library is expected to take first. If the routing
    // came first instead, 41001 would turn up in g_commands and the test would fail.
    afx_msg void OnViewCommand(UINT nID) { g_commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CCustomView, CView)
BEGIN_MESSAGE_MAP(CCustomView, CView)
ON_COMMAND_RANGE(41001, 41001, OnViewCommand)
ON_COMMAND_RANGE(45000, 45000, OnViewCommand)
END_MESSAGE_MAP()


// A view that notes the palette messages it receives.
std::vector<WPARAM> g_palette;
class CPaletteView : public CView {
    DECLARE_DYNCREATE(CPaletteView)
public:
    void OnDraw(CDC*) override {}

protected:
    afx_msg LRESULT OnPalette(WPARAM wParam, LPARAM)
    {
        // The wParam is kept because the test compares it with the view's own window handle.
        g_palette.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPaletteView, CView)
BEGIN_MESSAGE_MAP(CPaletteView, CView)
ON_MESSAGE(WM_PALETTE_TO_VIEW, OnPalette)
END_MESSAGE_MAP()

class MainFrame : public ::testing::Test {
protected:
    // The Qt application has to be there before a test makes a window. Logon data and placement
    // are global to the process or the user, so what an earlier test or an aborted run left behind
    // is cleared before the test as well as after it.
    void SetUp() override
    {
        testsupport::QtApp();
        g_commands.clear();
        CTsyLogon::ClearUserInfo();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        ClearPlacement();
    }
    // The window goes first and its pending events are run while the application object still
    // exists, because a frame writes settings as it is destroyed. A test that destroys its own
    // frame must set m_pMainWnd to null, or this would use a window object that has already
    // deleted itself.
    void TearDown() override
    {
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        testsupport::ProcessPendingEvents();
        m_app.reset();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        // The range matches the ids OpenApp makes, 1000 plus the group, so a group number used in
        // a test has to stay below 1000.
        testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.tsy_user WHERE tsy_user_id BETWEEN 1000 AND 1999");
        ClearPlacement();
        AfxRemoveResourceModule(m_strings, m_strings);
    }

    // The application, logged on as a user of the group (before it connects). Rights follow
    // the group of the user's row, so each group gets a user of its own (1000 + group).
    void OpenApp(const char* group)
    {
        // Group "31" gives user 1031 with the name PLANNER1031. The row must be in the table
        // before the application is built, since the rights are looked up through it. ON CONFLICT
        // DO NOTHING lets a test open the application twice for one group.
        const CString user = std::to_string(1000 + std::atoi(group)).c_str();
        testsupport::SchemaDatabase().Execute(
            std::string("INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (") +
            user.GetString() + ", 'PLANNER" + user.GetString() + "', " + group + ") ON CONFLICT DO NOTHING");
        CTsyLogon::InitUserInfo("planner pw " + user + " " + group + " dsn u p");
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<CRivletApp>();
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void.
        ASSERT_NE(m_app->GetLorvantiDb(), nullptr);
    }
    // The type parameter lets a test put a subclass in the place of the main frame. The result is
    // a plain pointer because a frame window deletes itself when its window is destroyed; callers
    // must not delete it or use it after that. Pending events are run before returning, so the
    // frame is shown and laid out when the test gets it.
    template <class Frame = CMainFrame>
    Frame* CreateFrame()
    {
        auto* pFrame = new Frame;
        EXPECT_TRUE(pFrame->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        // Tests that skip OpenApp have no application object, and their frame is then not
        // registered as a main window.
        if (m_app)
            m_app->m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        testsupport::ProcessPendingEvents();
        return pFrame;
    }
    static void ClearPlacement()
    {
        // The result is ignored because the key is often absent, and that is the state wanted.
        RegDeleteKey(HKEY_CURRENT_USER, CMainFrame::kPreferencesKey);
    }
    // Opening with TRUE creates the key if it is missing, so an empty list leaves a key without
    // values rather than no key. Values not in the list keep what they had, so call ClearPlacement
    // first for a known start.
    static void WritePlacement(std::vector<std::pair<const char*, DWORD>> values)
    {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, CMainFrame::kPreferencesKey, TRUE);
        for (const auto& [name, value] : values)
            key.WriteDWORD(name, value);
    }
    // Opening with FALSE keeps a read from creating the key. False means that the key or the value
    // is missing, or that the value is not a DWORD.
    static bool ReadPlacement(const char* name, DWORD& value)
    {
        CRegistryKey key;
        return key.Open(HKEY_CURRENT_USER, CMainFrame::kPreferencesKey, FALSE) && key.ReadDWORD(name, value);
    }
    // Runs the update handler for one command and returns the enabled state and check mark it set.
    // The TRUE disables a command that no handler answers, so a disabled result means either a
    // handler that refused or no handler at all.
    static CTestCmdUI Update(CCmdTarget* pTarget, UINT id)
    {
        CTestCmdUI state;
        state.m_nID = id;
        state.DoUpdate(pTarget, TRUE);
        return state;
    }

    HINSTANCE m_strings = nullptr;
    // Null until a test calls OpenApp; several tests run the frame without it.
    std::unique_ptr<CRivletApp> m_app;
};

}  // namespace

TEST_F(MainFrame, CreationMakesTheMainToolBarAndTheStatusBarWithTheReadPaneDisabled)
{
    CMainFrame* pFrame = CreateFrame();
    CToolBar* pBar = pFrame->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDlgCtrlID(), AFX_IDW_TOOLBAR);
    EXPECT_EQ(pBar->GetDockingFrame(), pFrame);
    CString text;
    pBar->GetWindowText(text);
    EXPECT_STREQ(text, "Main");
    // No logon: the planogram module's rights are denied, so its buttons are left out.
    std::vector<UINT> buttons;
    for (int i = 0; i < pBar->GetCount(); ++i)
        buttons.push_back(pBar->GetItemID(i));
    EXPECT_EQ(buttons, (std::vector<UINT>{142, 33149, ID_SEPARATOR, 33142}));
    testsupport::SaveScreenshot(*pFrame, "mainframe-toolbar");

    CStatusBar* pStatus = pFrame->GetStatusBar();
    ASSERT_EQ(pStatus->GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
    const UINT panes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, 105};
    // An assertion and not an expectation, so that the loop does not ask for panes that are not
    // there.
    ASSERT_EQ(pStatus->GetCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pStatus->GetItemID(i), panes[i]) << i;
    EXPECT_FALSE(Update(pFrame, 105).m_bEnabled);
    for (UINT never : {51718u, 33195u, 33196u, 33197u, 33198u})
        EXPECT_FALSE(Update(pFrame, never).m_bEnabled) << never;
    EXPECT_TRUE(Update(pFrame, 51719).m_bEnabled) << "the modeling manager can be chosen";
}

TEST_F(MainFrame, ClosingSavesThePlacementUnlessMinimised)
{
    CMainFrame* pFrame = CreateFrame();
    // A place and size unlike those CreateFrame uses, so the saved numbers can only come from the
    // window as it stood at closing.
    pFrame->MoveWindow(30, 40, 500, 350);
    testsupport::ProcessPendingEvents();
    CRect rect;
    // Measured before WM_CLOSE, because the frame object is gone once the close has been handled.
    pFrame->GetWindowRect(&rect);
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    DWORD value = 99;
    ASSERT_TRUE(ReadPlacement("LastWindowX", value));
    EXPECT_EQ(value, static_cast<DWORD>(rect.left));
    ASSERT_TRUE(ReadPlacement("LastWindowY", value));
    EXPECT_EQ(value, static_cast<DWORD>(rect.top));
    ASSERT_TRUE(ReadPlacement("LastWindowW", value));
    EXPECT_EQ(value, static_cast<DWORD>(rect.Width()));
    ASSERT_TRUE(ReadPlacement("LastWindowH", value));
    EXPECT_EQ(value, static_cast<DWORD>(rect.Height()));
    ASSERT_TRUE(ReadPlacement("LastWindowState", value));
    // State 0 is a normal window; the next test uses 1 for a maximised one.
    EXPECT_EQ(value, 0u);

    // The 7 overwrites the x saved by the first close. A minimised window must leave it alone, so
    // reading 7 again shows that nothing was saved.
    WritePlacement({{"LastWindowX", 7}});
    CMainFrame* pMinimised = CreateFrame();
    pMinimised->ShowWindow(SW_MINIMIZE);
    testsupport::ProcessPendingEvents();
    pMinimised->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    ASSERT_TRUE(ReadPlacement("LastWindowX", value));
    EXPECT_EQ(value, 7u);
}

TEST_F(MainFrame, TheHomePageRestoresTheSavedPlacementOnceByItsRules)
{
    CRect workArea;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0));
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, DWORD>> values;
        bool maximised;
    };
    // Positions are taken from the work area, so the cases hold on any screen with room for 320 by
    // 230 from its corner. The partly outside case starts 20 in and is as wide as the whole area:
    // with an area from 0 to 800 it spans 20 to 820 and sticks out by 20.
    const DWORD x = static_cast<DWORD>(workArea.left + 20);
    const DWORD y = static_cast<DWORD>(workArea.top + 30);
    // Only a rectangle with a width and a height that lies wholly inside the work area, with a
    // numeric state of 0, is put back as it was. In the other cases the window ends up maximised,
    // also when no values exist.
    const Case cases[] = {
        {"normal, inside the work area", {{"LastWindowX", x}, {"LastWindowY", y}, {"LastWindowW", 300}, {"LastWindowH", 200}, {"LastWindowState", 0}}, false},
        {"normal, partly outside", {{"LastWindowX", x}, {"LastWindowY", y}, {"LastWindowW", static_cast<DWORD>(workArea.Width())}, {"LastWindowH", 200}, {"LastWindowState", 0}}, true},
        {"normal, no width", {{"LastWindowX", x}, {"LastWindowY", y}, {"LastWindowW", 0}, {"LastWindowH", 200}, {"LastWindowState", 0}}, true},
        {"normal, no height", {{"LastWindowX", x}, {"LastWindowY", y}, {"LastWindowW", 300}, {"LastWindowH", 0}, {"LastWindowState", 0}}, true},
        {"normal, wholly outside", {{"LastWindowX", static_cast<DWORD>(workArea.right + 50)}, {"LastWindowY", y}, {"LastWindowW", 300}, {"LastWindowH", 200}, {"LastWindowState", 0}}, true},
        {"normal, but the state a text", {{"LastWindowX", x}, {"LastWindowY", y}, {"LastWindowW", 300}, {"LastWindowH", 200}}, true},
        {"maximised", {{"LastWindowX", x}, {"LastWindowY", y}, {"LastWindowW", 300}, {"LastWindowH", 200}, {"LastWindowState", 1}}, true},
        {"nothing saved", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPlacement();
        WritePlacement(c.values);
        // The case is picked by the words "a text" in its description, so rewording that
        // description would drop the string value and turn it into a plain missing state.
        if (std::string(c.what).find("a text") != std::string::npos) {
            CRegistryKey key;
            ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, CMainFrame::kPreferencesKey, TRUE));
            key.WriteString("LastWindowState", "0");  // another type counts as missing
        }
        // Each case needs a new frame, because a frame restores just once and notes it in
        // m_bMetricsRestored.
        CMainFrame* pFrame = CreateFrame();
        pFrame->SendMessage(WM_COMMAND, 33142);
        testsupport::ProcessPendingEvents();
        // The flag is set in the maximised cases too, so falling back counts as the one restore.
        EXPECT_TRUE(pFrame->m_bMetricsRestored);
        EXPECT_EQ(pFrame->IsZoomed() != FALSE, c.maximised);
        if (!c.maximised) {
            CRect rect;
            pFrame->GetWindowRect(&rect);
            EXPECT_EQ(rect, CRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 300, static_cast<int>(y) + 200))
                << rect.left << "," << rect.top << " " << rect.Width() << "x" << rect.Height();
            // Once only: a second home page command leaves the window where the user put it.
            pFrame->ShowWindow(SW_SHOWMAXIMIZED);
            pFrame->SendMessage(WM_COMMAND, 33142);
            testsupport::ProcessPendingEvents();
            EXPECT_TRUE(pFrame->IsZoomed());
        }
        pFrame->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }

    // A web launch never restores.
    ClearPlacement();
    WritePlacement({{"LastWindowX", x}, {"LastWindowY", y}, {"LastWindowW", 300}, {"LastWindowH", 200}, {"LastWindowState", 0}});
    // The saved values are those of the first case, which would move the window and set it to 300
    // by 200. An unchanged rectangle therefore shows that they were not applied, and the window
    // not being maximised rules out the fallback as well.
    CTsyLogon::InitUserInfo("planner pw 5 1 dsn u p -WebLaunch");
    CMainFrame* pFrame = CreateFrame();
    CRect before;
    pFrame->GetWindowRect(&before);
    pFrame->SendMessage(WM_COMMAND, 33142);
    testsupport::ProcessPendingEvents();
    CRect after;
    pFrame->GetWindowRect(&after);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(pFrame->IsZoomed());
    pFrame->DestroyWindow();
}

TEST_F(MainFrame, CustomCommandsReachTheIntegrationLibraryAfterTheRoutingOr41001And42002Before)
{
    std::vector<UINT> external;
    // The callbacks hold a reference to the local vector, while the registrations outlive the test
    // body. They have to be replaced with null at the end, before the vector is gone.
    for (UINT id : {40000u, 41001u, 42002u, 45000u, 50000u})
        CTsyIntApi::RegisterExternFunc(id, [&external](UINT nID, WPARAM, LPARAM) {
            external.push_back(nID);
            return 1;
        });
    CMainFrame* pFrame = CreateFrame();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCustomView);
    auto* pChild = new CMDIChildWnd;
    ASSERT_TRUE(pChild->Create(nullptr, "View", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               pFrame, &context));
    // This makes the new view the active one, and command routing from the main frame reaches only
    // the active view.
    pChild->InitialUpdateFrame(nullptr, TRUE);
    testsupport::ProcessPendingEvents();
    ASSERT_NE(pFrame->GetActiveView(), nullptr);

    // 41001 goes to the library although the view has a handler for it, and 42002 goes there too.
    // 45000 is registered as well, but the view handles it first, so the library does not see it.
    // 40000 and 50000 find no handler and fall through to the library, and 50001 is registered
    // nowhere, so it leaves no trace.
    for (UINT id : {41001u, 42002u, 45000u, 40000u, 50000u, 50001u})
        pFrame->SendMessage(WM_COMMAND, id);
    EXPECT_EQ(external, (std::vector<UINT>{41001, 42002, 40000, 50000}));
    EXPECT_EQ(g_commands, (std::vector<UINT>{45000})) << "the view handles 45000, never 41001";
    for (UINT id : {40000u, 41001u, 42002u, 45000u, 50000u})
        CTsyIntApi::RegisterExternFunc(id, nullptr);
}

TEST_F(MainFrame, PrivateMessagesSetTheAdministratorFlagAndReportThreadErrors)
{
    CMainFrame* pFrame = CreateFrame();
    EXPECT_EQ(pFrame->m_bAdmin, 0);
    EXPECT_EQ(pFrame->SendMessage(WM_ADMIN), 1);
    EXPECT_EQ(pFrame->m_bAdmin, 1);
    EXPECT_EQ(pFrame->SendMessage(WM_CLOSE_REPORTING), 0);
    testsupport::MessageBoxScript boxes;
    // The box opens inside SendMessage and would wait for an answer, so the reply is scripted
    // beforehand. The number in the text is the lParam, here 7.
    boxes.Expect("An error # 7 has occurred in the secondary thread.", IDOK);
    EXPECT_EQ(pFrame->SendMessage(WM_SEC_THREAD_ERROR, 0, 7), 0);
}

TEST_F(MainFrame, AModuleCodeRunsItsCommandAndAWebLaunchOpensItsModule)
{
    OpenApp("1");
    CRecordingMainFrame* pFrame = CreateFrame<CRecordingMainFrame>();
    struct Case {
        const char* code;
        std::vector<UINT> commands;
    };
    // Codes 4 and 5 share command 142. Code 3 and the empty code run none of the recorded
    // commands, yet the window still has to come back maximised for them.
    const Case cases[] = {{"1", {33161}}, {"2", {33045}}, {"3", {}}, {"4", {142}}, {"5", {142}}, {"", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g_commands.clear();
        // The window is minimised again for each code, since the previous one left it maximised.
        pFrame->ShowWindow(SW_MINIMIZE);
        InvokeModule(c.code);
        // Running the events before the check lets it hold whether the command is sent or posted.
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(g_commands, c.commands);
        EXPECT_TRUE(pFrame->IsZoomed()) << "a minimised window comes back maximised";
    }

    struct Launch {
        const char* line;
        std::vector<UINT> commands;
    };
    // The word after -WebLaunch is the module code, so 2 gives 33045 as in the table above. With
    // no code, or without the switch, nothing is run, but the message still returns 1.
    const Launch launches[] = {{"planner pw 5 1 dsn u p -WebLaunch 2", {33045}},
                               {"planner pw 5 1 dsn u p -WebLaunch", {}},
                               {"planner pw 5 1 dsn u p", {}}};
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.line);
        CTsyLogon::InitUserInfo(l.line);
        g_commands.clear();
        // No events are run before the next check, so the command must have run by the time
        // SendMessage returns.
        EXPECT_EQ(pFrame->SendMessage(WM_LAUNCH_SPECIFIC_MODULE), 1);
        EXPECT_EQ(g_commands, l.commands);
    }
}

TEST_F(MainFrame, TheForcedAttachChoiceFollowsTheRightsAndIsWrittenWhenTheFrameGoes)
{
    // Both groups get a row for the same right, granted for 31 and refused for 32. The second case
    // thus tests a stated refusal and not a missing row.
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (31, 'Editors'), (32, 'Readers');"
        "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES "
        "(31, 7, 2, 1), (32, 7, 2, 0)");
    struct Case {
        const char* group;
        bool allowed;
    };
    for (const Case& c : {Case{"31", true}, Case{"32", false}}) {
        SCOPED_TRACE(c.group);
        OpenApp(c.group);
        CMainFrame* pFrame = CreateFrame();
        pFrame->SendMessage(WM_COMMAND, 33030);
        // 33030 picks the pegboard, type 2. Without the right the command changes nothing and the
        // type stays 1, the open shelf.
        EXPECT_EQ(pFrame->GetAttachType(), c.allowed ? 2 : 1);
        CTestCmdUI pegboard = Update(pFrame, 33030);
        CTestCmdUI shelf = Update(pFrame, 33029);
        EXPECT_EQ(pegboard.m_bEnabled != FALSE, c.allowed);
        EXPECT_EQ(shelf.m_bEnabled != FALSE, c.allowed);
        EXPECT_EQ(pegboard.m_nCheck, c.allowed ? 1 : 0) << "the check shows the choice, greyed or not";
        EXPECT_EQ(shelf.m_nCheck, c.allowed ? 0 : 1);
        // The choice is written as the frame is destroyed, so the setting is read after that but
        // before the application is released. The main window pointer is cleared because the frame
        // has deleted itself.
        pFrame->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        testsupport::ProcessPendingEvents();
        EXPECT_STREQ(CPreference::GetSetting("FORCED_ATTACH_CHOICE", ""), c.allowed ? "PEGBOARD" : "OPEN_SHELF");
        m_app.reset();
    }
    // TearDown removes only the users, so a test that adds groups and rights has to delete them
    // itself.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.tsy_group_rights WHERE tsy_group_id IN (31, 32);"
                                          "DELETE FROM tsyapp.tsy_group WHERE tsy_group_id IN (31, 32)");
}

TEST_F(MainFrame, TheOptionTogglesNeedThePlanogramEditRightAndShowTheirState)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (33, 'Editors'), (34, 'Readers');"
        "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES "
        "(33, 7, 2, 1), (34, 7, 2, 0)");
    struct Option {
        UINT command;
        BOOL (*on)();
    };
    // Pairs each toggle command with the static getter for its state. The state belongs to the
    // process and not to a frame or an application object.
    const Option options[] = {{32970, &CAppOptions::AdjustmentOn},
                              {32969, &CAppOptions::PhysicalOn},
                              {32968, &CAppOptions::BlowOutOn},
                              {32988, &CAppOptions::CopyProductsOn}};
    for (const char* group : {"33", "34"}) {
        const bool allowed = std::string(group) == "33";
        SCOPED_TRACE(group);
        OpenApp(group);
        CreateFrame();
        for (const Option& option : options) {
            SCOPED_TRACE(option.command);
            // The starting state is read and not assumed, so the checks work whichever way an
            // option is set.
            const BOOL before = option.on();
            CTestCmdUI state = Update(m_app.get(), option.command);
            EXPECT_EQ(state.m_bEnabled != FALSE, allowed);
            EXPECT_EQ(state.m_nCheck, before ? 1 : 0);
            // Calling OnCmdMsg directly does not consult the update handler first, so without the
            // right the command itself has to refuse. With the right, the first call flips the
            // option and the second flips it back, which leaves it as it was for the next group
            // and for later tests.
            m_app->OnCmdMsg(option.command, CN_COMMAND, nullptr, nullptr);
            EXPECT_EQ(option.on() != before, allowed);
            m_app->OnCmdMsg(option.command, CN_COMMAND, nullptr, nullptr);
            EXPECT_EQ(option.on(), before);
        }
        m_app->m_pMainWnd->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        testsupport::ProcessPendingEvents();
        m_app.reset();
    }
    testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.tsy_group_rights WHERE tsy_group_id IN (33, 34);"
                                          "DELETE FROM tsyapp.tsy_group WHERE tsy_group_id IN (33, 34)");
}

TEST_F(MainFrame, TheUnitsAreMetricOrUSAndCopyingProductsSetsTheLowestCopyLevel)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (35, 'Editors');"
        "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES (35, 7, 2, 1)");
    OpenApp("35");
    CreateFrame();
    // The unit is static and outlives the application object, so it is remembered here and put
    // back further down.
    const BOOL metric = CAppOptions::Metric();
    // Unlike the toggles, each of these two commands sets its own unit. The result is therefore
    // the same whichever unit was in force, and the check mark sits on just one of the two.
    m_app->OnCmdMsg(32967, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(CAppOptions::Metric());
    EXPECT_EQ(Update(m_app.get(), 32967).m_nCheck, 1);
    EXPECT_EQ(Update(m_app.get(), 32849).m_nCheck, 0);
    m_app->OnCmdMsg(32849, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(CAppOptions::Metric());
    EXPECT_EQ(Update(m_app.get(), 32849).m_nCheck, 1);
    CAppOptions::SetMeasureToMetric(metric);

    const BOOL copying = CAppOptions::CopyProductsOn();
    // Two rounds cover both levels from either start. If copying is off, the first round turns it
    // on and expects HL_PRODUCT, and the second turns it off and expects HL_SUBFIXTURE; the option
    // then ends where it began.
    for (int i = 0; i < 2; ++i) {
        m_app->OnCmdMsg(32988, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(m_app->GetLowestCopyLevel(), CAppOptions::CopyProductsOn() ? HL_PRODUCT : HL_SUBFIXTURE);
    }
    EXPECT_EQ(CAppOptions::CopyProductsOn(), copying);
    testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.tsy_group_rights WHERE tsy_group_id = 35;"
                                          "DELETE FROM tsyapp.tsy_group WHERE tsy_group_id = 35");
}

TEST_F(MainFrame, TheToolBarsPlaceAndVisibilityComeBackInTheNextFrame)
{
    OpenApp("1");
    CMainFrame* pFrame = CreateFrame();
    // Left and hidden both differ from a new frame's tool bar, so finding them in the next frame
    // shows that they were loaded. The last FALSE hides the bar at once instead of leaving it for
    // idle time.
    pFrame->DockControlBar(pFrame->GetToolBar(), AFX_IDW_DOCKBAR_LEFT);
    pFrame->ShowControlBar(pFrame->GetToolBar(), FALSE, FALSE);
    testsupport::ProcessPendingEvents();
    pFrame->SendMessage(WM_CLOSE);
    m_app->m_pMainWnd = nullptr;
    testsupport::ProcessPendingEvents();
    EXPECT_GE(m_app->GetProfileInt("SorviMainToolbars-Summary", "Bars", 0), 1);

    CMainFrame* pNext = CreateFrame();
    CToolBar* pBar = pNext->GetToolBar();
    // The style bit is the bar's own and does not depend on whether its parents are visible.
    EXPECT_FALSE(pBar->GetStyle() & WS_VISIBLE);
    ASSERT_NE(pBar->m_pDockBar, nullptr);
    EXPECT_EQ(pBar->m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_LEFT);
    // A count of zero leaves no saved bar for a later frame to load, so the hidden bar does not
    // spread to other tests.
    m_app->WriteProfileInt("SorviMainToolbars-Summary", "Bars", 0);
}

TEST_F(MainFrame, ThePaletteMessagesReachTheActiveView)
{
    CMainFrame* pFrame = CreateFrame();
    EXPECT_EQ(pFrame->SendMessage(WM_QUERYNEWPALETTE), 0) << "no document window";
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPaletteView);
    auto* pChild = new CMDIChildWnd;
    ASSERT_TRUE(pChild->Create(nullptr, "View", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               pFrame, &context));
    pChild->InitialUpdateFrame(nullptr, TRUE);
    testsupport::ProcessPendingEvents();
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, nullptr);
    const auto viewHandle = reinterpret_cast<WPARAM>(pView->GetSafeHwnd());

    // Creating and activating the view may already have sent palette messages; these are dropped
    // so that the counts below are exact.
    g_palette.clear();
    EXPECT_EQ(pFrame->SendMessage(WM_QUERYNEWPALETTE), 1);
    EXPECT_EQ(g_palette, (std::vector<WPARAM>{viewHandle}));
    g_palette.clear();
    // The frame's own handle goes in as the wParam, but the view must get its own handle, and just
    // once.
    pFrame->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(pFrame->GetSafeHwnd()));
    EXPECT_EQ(g_palette, (std::vector<WPARAM>{viewHandle})) << "every descendant hears it; the view is one";
}

TEST_F(MainFrame, AnyPressWhileTheSplashShowsShortensItsWait)
{
    OpenApp("1");
    CreateFrame();
    const UINT presses[] = {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN,
                            WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
    m_app->m_pSplashWnd = new CSplashWnd;
    ASSERT_TRUE(m_app->m_pSplashWnd->Create(CWnd::GetDesktopWindow()));
    for (UINT message : presses) {
        SCOPED_TRACE(message);
        // Set again for each message, because one press takes 2500 off the start tick: 10000
        // becomes 7500. The splash then seems to have been up for longer, so the rest of its wait
        // is shorter.
        m_app->m_dwStartTick = 10000;
        MSG msg{m_app->m_pMainWnd->m_hWnd, message, 0, 0, 0, {}};
        m_app->PreTranslateMessage(&msg);
        EXPECT_EQ(m_app->m_dwStartTick, 7500u);
    }
    // Moving the mouse and releasing a key or button are not presses and must leave the tick
    // alone.
    for (UINT other : {UINT(WM_MOUSEMOVE), UINT(WM_KEYUP), UINT(WM_LBUTTONUP)}) {
        m_app->m_dwStartTick = 10000;
        MSG msg{m_app->m_pMainWnd->m_hWnd, other, 0, 0, 0, {}};
        m_app->PreTranslateMessage(&msg);
        EXPECT_EQ(m_app->m_dwStartTick, 10000u) << other;
    }
    m_app->m_pSplashWnd->DestroyWindow();
    delete m_app->m_pSplashWnd;
    // The pointer has to be null before the next message, since the application would otherwise
    // still reach for the deleted window.
    m_app->m_pSplashWnd = nullptr;
    m_app->m_dwStartTick = 10000;
    MSG key{m_app->m_pMainWnd->m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
    m_app->PreTranslateMessage(&key);
    EXPECT_EQ(m_app->m_dwStartTick, 10000u) << "no splash, no change";
}

TEST_F(MainFrame, WithPlanogramAutomationTheFrameOwnsASegmentTemplateManagerOnTheConnection)
{
    OpenApp("1");
    for (BOOL automation : {FALSE, TRUE}) {
        SCOPED_TRACE(automation);
        // Set before the frame is made, because the frame takes its manager from this flag.
        m_app->m_bPOGAutomation = automation;
        CMainFrame* pFrame = CreateFrame();
        CSegmentTemplateMgr* pMgr = pFrame->GetSegmentTemplateMgr();
        EXPECT_EQ(pMgr != nullptr, automation != FALSE);
        if (pMgr) {
            EXPECT_EQ(pMgr->GetDatabase(), static_cast<CDatabase*>(m_app->GetLorvantiDb()));
            EXPECT_EQ(CSegmentTemplateMgr::GetSTMgr(), pMgr);
        }
        // The frame also ends the process's line-shape cache as it goes.
        CLineShapeHolder::Instance();
        pFrame->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        testsupport::ProcessPendingEvents();
        // Instance above made sure that a cache existed, and Existing looks without creating one,
        // so null here means that the frame ended it.
        EXPECT_EQ(CLineShapeHolder::Existing(), nullptr);
        // pMgr is only compared as an address here and must not be used, since its object is gone.
        // In the FALSE round pMgr is null, so the line then expects GetSTMgr to return a manager
        // even though the frame owns none.
        EXPECT_NE(CSegmentTemplateMgr::GetSTMgr(), pMgr) << "the manager went with its frame";
    }
}

TEST(RegistryKey, ValuesAreReadOnlyAsTheTypeTheyWereWritten)
{
    const char* const path = "Software\\Tessary Inc\\Oxel\\KeyTest";
    {
        // The block closes the key before it is deleted at the end.
        CRegistryKey key;
        // The key must not exist yet: opening with FALSE fails instead of creating it, and opening
        // with TRUE then creates it empty.
        EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, path, FALSE));
        EXPECT_FALSE(key.IsOpen());
        ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, path, TRUE));
        EXPECT_EQ(key.CountValues(), 0);
        EXPECT_TRUE(key.WriteDWORD("Number", 42));
        EXPECT_TRUE(key.WriteString("Text", "planogram"));
        const BYTE bytes[3] = {1, 2, 3};
        EXPECT_TRUE(key.WriteBinary("Bytes", bytes, 3));
        EXPECT_EQ(key.CountValues(), 3);

        DWORD number = 0;
        EXPECT_TRUE(key.ReadDWORD("Number", number));
        EXPECT_EQ(number, 42u);
        EXPECT_FALSE(key.ReadDWORD("Text", number));
        DWORD type = 0;
        EXPECT_TRUE(key.ProbeValue("Number", type));
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        // The probe has room for 4 bytes, and "planogram" with its closing null takes 10.
        EXPECT_FALSE(key.ProbeValue("Text", type)) << "more than 4 bytes";
        // ReadString hands over an array that the caller must free with delete[], hence the char[]
        // form of the pointer.
        std::unique_ptr<char[]> text(key.ReadString("Text"));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text.get(), "planogram");
        EXPECT_EQ(key.ReadString("Number"), nullptr);
        BYTE read[3] = {};
        // On the way in the size is the room in the buffer, and on the way out it is the number of
        // bytes read.
        DWORD size = 3;
        EXPECT_TRUE(key.ReadBinary("Bytes", read, size));
        EXPECT_EQ(size, 3u);
        EXPECT_EQ(read[2], 3);

        char* name = nullptr;
        EXPECT_TRUE(key.FindValueByData("planogram", name));
        // The name found is an allocated array that the caller owns. It is taken over here, before
        // the same variable is passed to the next search.
        std::unique_ptr<char[]> owned(name);
        EXPECT_STREQ(name, "Text");
        EXPECT_FALSE(key.FindValueByData("layout", name));
        // The index is a cursor that the call moves on. Values of other types are passed over, so
        // of the three values only "Text" is returned, and the second call finds no more.
        DWORD index = 0;
        std::unique_ptr<char[]> first(key.NextStringData(index));
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first.get(), "planogram");
        EXPECT_EQ(key.NextStringData(index), nullptr);

        EXPECT_TRUE(key.DeleteValue("Number"));
        EXPECT_FALSE(key.ReadDWORD("Number", number));
    }
    // "Number" is already deleted, so these two are the values left. Each round opens a key object
    // of its own, which is closed again before RegDeleteKey runs.
    for (const char* name : {"Text", "Bytes"}) {
        CRegistryKey key;
        ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, path, FALSE));
        key.DeleteValue(name);
    }
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, path), ERROR_SUCCESS);
}
