// The application's splash, the logon pass of its idle loop and its shut-down, on a real
// database with a scripted logon dialog.
#include "ImageCacheLink.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/SplashWnd.h"

#include "layoutdlgs/ScanSettingsDlg.h"

#include "LogonDlg.h"
#include "PasswordHash.h"
#include "Preference.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "TsyIntApi.h"

#include "win32/Errors.h"
#include "win32/Registry.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include "helpers/UserExitRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Runs a real CRivletApp with a real main frame against the schema database, the logon dialog
// being answered by a script. User 71 and the stored preferences are written once for the whole
// suite, so a test that changes a preference has to put it back; the application, the window and
// the current user are made anew for each test.
class AppLifecycle : public ::testing::Test {
protected:
    // The user is kept if already there, while the preferences are deleted and written again, so
    // that a run broken off earlier leaves no changed values. Settings without a row here are the
    // ones the tests expect at their defaults.
    static void SetUpTestSuite()
    {
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (71, 'Shell') ON CONFLICT DO NOTHING;"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, password_hash) VALUES (71, 'SHELLUSER', "
            "71, '" + optionstore::MakePasswordHash("pass word") + "') ON CONFLICT DO NOTHING;"
            "DELETE FROM tsyapp.userpref WHERE tsy_user_id = 71;"
            "INSERT INTO tsyapp.userpref VALUES (71, 'OPTIONS_MULTISELECT', 'TOUCHED'), "
            "(71, 'FORCED_ATTACH_CHOICE', 'PEGBOARD'), (71, 'SCAN_BAUD_RATE', '4800'), (71, 'SCAN_VERT_PLACE', '1'), "
            "(71, 'CLEAR_GCOLOR_SHOW', '200'), (71, 'CLEAR_BCOLOR_LOW', '7')");
    }

    void SetUp() override
    {
        testsupport::QtApp();
        testsupport::InstallDialogHooks();
        // The database logon and the string module come before the application, whose database
        // object is checked right after its construction.
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        m_app = std::make_unique<CRivletApp>();
        ASSERT_NE(m_app->GetLorvantiDb(), nullptr);
        // The current user is static and would otherwise carry over from the test before; 0 is
        // nobody logged on.
        CAppOptions::SetUser(0);
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app->m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The window goes while the application still exists, and its last messages are handled
        // before the application is released. A CFrameWnd deletes itself with its window, so
        // m_pMain has no delete.
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        testsupport::ProcessPendingEvents();
        m_app.reset();
        CAppOptions::SetUser(0);
        AfxRemoveResourceModule(m_strings, m_strings);
        testsupport::LogOff();
    }

    void ShowSplash()
    {
        m_app->m_pSplashWnd = new CSplashWnd;
        ASSERT_TRUE(m_app->m_pSplashWnd->Create(CWnd::GetDesktopWindow()));
        // Taken after the splash has been created, so a wait counted from this tick starts with
        // the splash on the screen.
        m_app->m_dwStartTick = GetTickCount();
    }
    // A WM_CLOSE posted to the main window, taken from the queue.
    bool TakeClose()
    {
        MSG msg;
        // The filter lets only WM_CLOSE through, and PM_REMOVE keeps it from ever reaching the
        // window. The frame stays open, and the next call finds nothing unless another close was
        // posted.
        return PeekMessage(&msg, m_pMain->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
    }
    // Scripts the answer to one logon dialog; several calls answer several dialogs in the order of
    // the calls. The lambda runs later and copies only the pointers, so the texts must live until
    // then, as string literals do.
    static void Answer(testsupport::DialogScript& script, const char* user, const char* password)
    {
        script.OnDialog(CLogonDlg::IDD, [=](CDialog& dialog) {
            testsupport::TypeText(dialog, IDC_LOGON_USER, user);
            testsupport::TypeText(dialog, IDC_LOGON_PASSWORD, password);
            testsupport::ClickButton(dialog, IDOK);
        });
    }

    HINSTANCE m_strings = nullptr;
    std::unique_ptr<CRivletApp> m_app;
    CMainFrame* m_pMain = nullptr;
};

}  // namespace

// The position is half of what the desktop leaves over: on one of 1024 by 768, the left edge is
// (1024 - 360) / 2 = 332 and the top (768 - 200) / 2 = 284.
TEST_F(AppLifecycle, TheSplashIsCentredAtItsPicturesSizeAndAClickMinimisesIt)
{
    ShowSplash();
    CSplashWnd& splash = *m_app->m_pSplashWnd;
    EXPECT_EQ(splash.m_nBitmapWidth, 360);
    EXPECT_EQ(splash.m_nBitmapHeight, 200);
    CRect desktop, rect;
    CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
    splash.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 360);
    EXPECT_EQ(rect.Height(), 200);
    EXPECT_EQ(rect.left, (desktop.Width() - 360) / 2);
    EXPECT_EQ(rect.top, (desktop.Height() - 200) / 2);
    EXPECT_TRUE(splash.GetExStyle() & WS_EX_TOPMOST);
    splash.UpdateWindow();
    testsupport::ProcessPendingEvents();
    testsupport::SaveScreenshot(splash, "splash");

    splash.SendMessage(WM_LBUTTONDOWN, 0, 0);
    // The window's state is awaited through the event loop, as it need not have changed by the
    // time SendMessage returns.
    EXPECT_TRUE(testsupport::ProcessEventsUntil([&] { return splash.IsIconic(); }));
    EXPECT_TRUE(::IsWindow(splash.m_hWnd));  // minimised, not destroyed
}

// The same OnIdle call is made twice: the first comes while the splash is waiting and must show no
// dialog, the second after a key and must remove the splash and run the logon within that one
// call.
TEST_F(AppLifecycle, TheSplashWaitsUnlessAKeyEndsItThenTheUserLogsOn)
{
    ShowSplash();
    testsupport::DialogScript script;
    EXPECT_TRUE(m_app->OnIdle(0));  // still waiting
    EXPECT_NE(m_app->m_pSplashWnd, nullptr);
    EXPECT_TRUE(script.Seen().empty());

    // Handed straight to PreTranslateMessage, where the message loop would pass it, so no real
    // keyboard input or focus is needed.
    MSG key{m_pMain->m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
    m_app->PreTranslateMessage(&key);
    // Typed in lower case, though the user is stored as SHELLUSER: the logon must accept either.
    Answer(script, "shelluser", "pass word");
    m_app->OnIdle(0);
    EXPECT_EQ(m_app->m_pSplashWnd, nullptr);
    EXPECT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(CAppOptions::GetUser(), 71);
    EXPECT_EQ(m_app->GeteOptionsMultiselect(), CRivletApp::OPTIONS_MULTISELECT_TOUCHED);
    // The stored FORCED_ATTACH_CHOICE of PEGBOARD arrives at the main frame as attach type 2.
    EXPECT_EQ(m_pMain->m_nAttachType, 2);
    EXPECT_FALSE(TakeClose());
}

TEST_F(AppLifecycle, AfterTheLogonTheScannerColoursAndFirstScreenExitFollowTheUser)
{
    // The customer's first-screen exit notes its arguments.
    testsupport::UserExitRecorder userExit("FirstScn");
    // The image cache of the view engine, as its link sees the colours.
    struct ImageCache : CImageCacheLink {
        std::vector<unsigned> colours;
        // The array parameter is a plain pointer, so the nine values are copied by count; the
        // caller's array need not outlive the call.
        void SetClearColors(const unsigned values[9]) override { colours.assign(values, values + 9); }
    } imageCache;
    CImageCacheLink* pBefore = CImageCacheLink::Get();
    CImageCacheLink::Register(&imageCache);

    testsupport::DialogScript script;
    Answer(script, "SHELLUSER", "pass word");
    m_app->LogOnPass();
    // Put back before the first assertion: a failing ASSERT leaves the test at once, and the link
    // would then point to a local object that is gone.
    CImageCacheLink::Register(pBefore);
    ASSERT_EQ(CAppOptions::GetUser(), 71);
    const CScanSettings& scan = m_app->GetScanSettings();
    EXPECT_EQ(scan.m_nBaudRate, 4800);
    EXPECT_EQ(scan.m_nVertPlace, 1);
    EXPECT_EQ(scan.m_nComPort, 1);  // not stored: the default
    EXPECT_EQ(scan.m_bAddNew, 1);
    // The stored 200 of CLEAR_GCOLOR_SHOW stands at index 5 and the stored 7 of CLEAR_BCOLOR_LOW
    // at index 6; the other seven have no rows and are defaults.
    const unsigned colours[9] = {0, 0, 255, 0, 0, 200, 7, 0, 255};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m_app->m_ClearColors[i], colours[i]) << i;
    EXPECT_EQ(imageCache.colours, std::vector<unsigned>(colours, colours + 9));
    EXPECT_EQ(userExit.Line(), "FirstScn 0 0");
}

// The dialogs shown are the failures plus one more if the user then cancels or succeeds: 2 + 1 =
// 3, 3 + 0 = 3 and 0 + 1 = 1. The third failure ends the pass without a fourth dialog.
TEST_F(AppLifecycle, EachWayTheLogonEnds)
{
    struct {
        const char* name;
        int failures;     // wrong passwords before the last dialog
        bool cancel;      // the last dialog is cancelled
        bool loggedOn;
        size_t dialogs;
        bool message;
    } cases[] = {
        {"third attempt logs on", 2, false, true, 3, false},
        {"three failures", 3, false, false, 3, true},
        {"cancel at once", 0, true, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves user 71 logged on, which would hide a failed logon in the cases
        // after it.
        CAppOptions::SetUser(0);
        testsupport::DialogScript script;
        BoxRecorder boxes;
        for (int i = 0; i < c.failures; ++i)
            Answer(script, "SHELLUSER", "wrong");
        if (c.cancel)
            script.OnDialog(CLogonDlg::IDD, [](CDialog& dialog) { testsupport::CancelDialog(dialog); });
        else if (c.loggedOn)
            Answer(script, "SHELLUSER", "pass word");
        m_app->LogOnPass();
        EXPECT_EQ(script.Seen().size(), c.dialogs);
        EXPECT_EQ(CAppOptions::GetUser(), c.loggedOn ? 71 : 0);
        // A pass that ends without a user posts a close to the main window. Taking it from the
        // queue here also keeps it out of the next case.
        EXPECT_EQ(TakeClose(), !c.loggedOn);
        // Each refused attempt says so; after the last allowed one, the attempts' message.
        ASSERT_EQ(boxes.boxes.size(), static_cast<size_t>(c.failures) + (c.message ? 1u : 0u));
        for (int i = 0; i < c.failures; ++i)
            EXPECT_STREQ(boxes.boxes[static_cast<size_t>(i)].text, "The user name or the password is not correct.");
        if (c.message) {
            EXPECT_STREQ(boxes.boxes.back().text, "You have reached maximum number of attempts, please try later.");
        }
    }
}

// The mode is loaded as TOUCHED at the logon and changed in memory only, so ENCLOSED can reach the
// table through nothing but ExitInstance.
TEST_F(AppLifecycle, ShutDownWritesTheMultiSelectModeForTheUser)
{
    testsupport::DialogScript script;
    Answer(script, "SHELLUSER", "pass word");
    m_app->LogOnPass();
    ASSERT_EQ(CAppOptions::GetUser(), 71);
    m_app->SeteOptionsMultiselect(CRivletApp::OPTIONS_MULTISELECT_ENCLOSED);
    m_app->ExitInstance();
    EXPECT_EQ(testsupport::SchemaDatabase().QueryValue(
                  "SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = 71 AND key_1 = 'OPTIONS_MULTISELECT'"),
              "ENCLOSED");
    EXPECT_EQ(m_app->m_dwRotSingleInstance, 0u);
    // The preferences are written once for the suite, and the splash test expects TOUCHED whatever
    // the order of the tests.
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsyapp.userpref SET value_1 = 'TOUCHED' WHERE tsy_user_id = 71 AND key_1 = 'OPTIONS_MULTISELECT'");
}

// The dialog is opened twice through the main frame's command, once cancelled and once confirmed.
// The values after OK are compared both in the application and in the user's rows.
TEST_F(AppLifecycle, TheScannerSettingsDialogEditsACopyThatOkKeepsAndWritesForTheUser)
{
    {
        testsupport::DialogScript script;
        Answer(script, "SHELLUSER", "pass word");
        m_app->LogOnPass();
    }
    ASSERT_EQ(CAppOptions::GetUser(), 71);
    const auto checked = [](CDialog& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; };
    const auto enabled = [](CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; };

    // Cancel keeps the application's settings whatever the user changed.
    {
        testsupport::DialogScript script;
        script.OnDialog(CScanSettingsDlg::IDD, [&](CDialog& dialog) {
            EXPECT_TRUE(checked(dialog, 311)) << "COM1, the default";
            auto* pBaud = static_cast<CComboBox*>(dialog.GetDlgItem(294));
            ASSERT_EQ(pBaud->GetCount(), 8);
            EXPECT_EQ(pBaud->GetCurSel(), 5) << "the user's 4800";
            EXPECT_FALSE(checked(dialog, 328) || checked(dialog, 329)) << "a vertical placement of 1 checks neither";
            EXPECT_FALSE(dialog.GetDlgItem(328)->IsWindowVisible());
            EXPECT_TRUE(checked(dialog, 331)) << "a length of 0 reads to the end";
            EXPECT_FALSE(enabled(dialog, 299));
            EXPECT_TRUE(checked(dialog, 307) && checked(dialog, 309) && checked(dialog, 316) && checked(dialog, 320));
            testsupport::SaveScreenshot(dialog, "scan-settings-dialog");
            // Chooses another port before cancelling; the port still being 1 afterwards shows that
            // the dialog worked on a copy.
            testsupport::ClickButton(dialog, 313);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        m_pMain->SendMessage(WM_COMMAND, 32935);
        EXPECT_EQ(script.Seen().size(), 1u);
    }
    EXPECT_EQ(m_app->GetScanSettings().m_nComPort, 1);

    testsupport::DialogScript script;
    script.OnDialog(CScanSettingsDlg::IDD, [&](CDialog& dialog) {
        testsupport::ClickButton(dialog, 313);
        testsupport::ChooseEntry(dialog, 294, 7);
        // Expanding is switched off while UPC is chosen, then the code kind goes to order codes
        // and back. The box must come back enabled but still unchecked, so changing the kind does
        // not reset the setting.
        testsupport::ClickButton(dialog, 309);  // expand off
        testsupport::ClickButton(dialog, 308);
        EXPECT_FALSE(enabled(dialog, 309)) << "no expanding for order codes";
        testsupport::ClickButton(dialog, 307);
        EXPECT_TRUE(enabled(dialog, 309));
        EXPECT_FALSE(checked(dialog, 309)) << "back on UPC it shows the setting as it is";
        testsupport::ClickButton(dialog, 308);
        testsupport::ClickButton(dialog, 331);  // to the end off: the length may be typed
        EXPECT_TRUE(enabled(dialog, 299));
        testsupport::TypeText(dialog, 299, "6");
        testsupport::ClickButton(dialog, 327);
        testsupport::ClickButton(dialog, 315);
        testsupport::ClickButton(dialog, 320);
        // A start digit of 0 is taken at once but refused at OK.
        testsupport::TypeText(dialog, 297, "0");
        {
            // The message box script lives just for this click. The dialog stays open after the
            // refusal, so the digit can be typed again below.
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Please enter an integer between 1 and 99.", IDOK);
            testsupport::ClickButton(dialog, IDOK);
        }
        testsupport::TypeText(dialog, 297, "3");
        testsupport::ClickButton(dialog, IDOK);
    });
    m_pMain->SendMessage(WM_COMMAND, 32935);
    const CScanSettings& scan = m_app->GetScanSettings();
    int values[CPreference::kScanSettingCount];
    scan.GetValues(values);
    // Among these are port 3, the 19200 of list entry 7, the start digit 3 and the length 6. The
    // order is that of kScanSettingKeys, by which the rows are read back.
    const int expected[CPreference::kScanSettingCount] = {3, 19200, 1, 3, 6, 0, 1, 0, 1, 1};
    for (int i = 0; i < CPreference::kScanSettingCount; ++i) {
        EXPECT_EQ(values[i], expected[i]) << CPreference::kScanSettingKeys[i];
        EXPECT_EQ(testsupport::SchemaDatabase().QueryValue(std::string("SELECT value_1 FROM tsyapp.userpref WHERE "
                                                                        "tsy_user_id = 71 AND key_1 = '") +
                                                            CPreference::kScanSettingKeys[i] + "'"),
                  std::to_string(expected[i]))
            << CPreference::kScanSettingKeys[i];
    }
    // OK has stored settings that had no row before. All of them are removed and the suite's two
    // written again, as other tests count on the defaults for the rest.
    testsupport::SchemaDatabase().Execute(
        "DELETE FROM tsyapp.userpref WHERE tsy_user_id = 71 AND key_1 LIKE 'SCAN%';"
        "INSERT INTO tsyapp.userpref VALUES (71, 'SCAN_BAUD_RATE', '4800'), (71, 'SCAN_VERT_PLACE', '1')");
}
