// The main frame's and the application's commands on the sample database, through the real
// main frame: each item enabled, greyed or refused by its rule under an administrator and a
// user whose rights deny it; the managers each command opens (resource, view class, level);
// the folder choices kept without their file name; Define Users adding a user who then logs
// on and removing them; Set Preferences writing the preference row.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/DbMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/SetDirDlg.h"

#include "autofront/AutomationViews.h"
#include "autofront/BPTView.h"
#include "dbviews/SLGridView.h"
#include "lifecycle/PogMaintenanceView.h"
#include "managers/POGView.h"
#include "managers/PogAssignView.h"
#include "viewcfg/CfgSetPage.h"

#include "AppOptions.h"
#include "PasswordHash.h"
#include "Preference.h"
#include "resources/LogonIds.h"

#include "DialogHooks.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxcmn.h"
#include "dialog/CommonDialogIds.h"
#include "window/CmdUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sample's administrator (type ADMIN, every right) and a user whose group is denied the
// planogram edit right (7, 2) and the softlines right (0, 1).
const char* const kAdminLogon = "planner pw 1 1 dsn u p";
// The third number of the logon text is the user's id and the fourth the group's: 1051 and 51 are
// the rows that SetUpTestSuite inserts. The constants repeat the user id for OpenAs and must stay
// equal to it.
const long kAdmin = 1;
const char* const kLimitedLogon = "planner pw 1051 51 dsn u p";
const long kLimited = 1051;

// The database is shared by the whole suite and the application is not: a test opens it with
// OpenAs, some of them once for each user. A test that changes a shared setting therefore has to
// put it back.
class MainFrameCommands : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        // The limited group gets two rows with granted 0, one for each denied right. The group is
        // inserted before the rights and the user that name it.
        s_sample->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (51, 'Limited');"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES "
            "(51, 7, 2, 0), (51, 0, 1, 0);"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, user_type) VALUES "
            "(1051, 'LIMITED', 51, 'user')");
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    void TearDown() override
    {
        // The tests that loop over both users close the application themselves, so there may be
        // none left here.
        if (m_app)
            CloseApp();
        // The current user is kept in static state that outlives the application, so it is cleared
        // for the next test.
        CAppOptions::SetUser(0);
    }

    // The application of the user, the user's settings read.
    void OpenAs(const char* logon, long user)
    {
        OpenApp(*s_sample, "oxel_framecommands", logon);
        // The user is set before Initialize, which reads the settings of whoever is current. In
        // the other order the test would run with someone else's settings.
        CAppOptions::SetUser(user);
        ASSERT_TRUE(CPreference::Initialize());
    }
    // Gives the state a menu would show for the command. Nothing is executed, so it can be asked
    // repeatedly.
    CTestCmdUI Update(UINT id)
    {
        CTestCmdUI state;
        state.m_nID = id;
        state.DoUpdate(m_pMain, TRUE);
        return state;
    }
    CView* ActiveView() const
    {
        // With no child window open there is no active view, and the caller gets null.
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? pChild->GetActiveView() : nullptr;
    }
    // The command as a control's notification brings it: past the frame's own test of the
    // item's update, straight to the handlers.
    void SendAsNotification(UINT command)
    {
        // In WM_COMMAND a window handle in lParam marks a control's notification, while 0 means a
        // menu or accelerator. The frame tests the item's update only for the second kind. The
        // status bar merely lends a valid handle.
        m_pMain->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                             reinterpret_cast<LPARAM>(m_pMain->GetStatusBar()->GetSafeHwnd()));
    }
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    static std::string Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }
    // Sends plain list box messages, so it works for any dialog's list without knowing the class
    // that wraps it.
    static std::vector<std::string> Entries(CWnd& dialog, int id)
    {
        std::vector<std::string> entries;
        CWnd* pList = dialog.GetDlgItem(id);
        const int count = static_cast<int>(pList->SendMessage(LB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            pList->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    // Compares whole entries, including their case, and gives -1 when there is none, so callers
    // check for -1 before they choose an entry.
    static int IndexOf(const std::vector<std::string>& entries, const std::string& entry)
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry)
                return static_cast<int>(i);
        return -1;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

// Checks the same table of commands under both users, so a rule that ignores the user shows up as
// a wrong value in one of the columns.
TEST_F(MainFrameCommands, EachItemIsEnabledByItsRule)
{
    struct Row {
        UINT command;
        bool admin;    // enabled for the administrator
        bool limited;  // enabled for the user denied (7, 2) and (0, 1), of type "user"
    };
    const Row rows[] = {
        {33031, true, false},  // New Planogram: rights (7, 2)
        {33027, true, false},  // Model Products: rights (0, 1)
        {32972, true, false},  // Business View Manager: rights (7, 2)
        {33011, true, false},  // Define Users: user type ADMIN
        {33045, true, true},   {33059, true, true}, {51720, true, true}, {33068, true, true},
        {32976, true, true},   {32977, true, true}, {33010, true, true},
        {51719, true, true},    // the modeling manager: offered, acting with planogram automation
        {33101, true, true},    // planogram maintenance: the sample turns PM_ACCESS_ALLOWED on
    };
    for (auto [logon, user] : {std::pair{kAdminLogon, kAdmin}, std::pair{kLimitedLogon, kLimited}}) {
        SCOPED_TRACE(logon);
        OpenAs(logon, user);
        for (const Row& row : rows)
            EXPECT_EQ(Update(row.command).m_bEnabled != FALSE, user == kAdmin ? row.admin : row.limited) << row.command;
        // The command follows the preference at once, without a new log on. The value ends at 1
        // again because the next pass and the other tests share the database.
        ASSERT_TRUE(CPreference::WriteSetting("PM_ACCESS_ALLOWED", 0));
        EXPECT_FALSE(Update(33101).m_bEnabled);
        ASSERT_TRUE(CPreference::WriteSetting("PM_ACCESS_ALLOWED", 1));
        EXPECT_TRUE(Update(33101).m_bEnabled);
        // Each pass opens its own application, so this one has to be closed before the next
        // OpenAs.
        CloseApp();
    }
}

// Sends each command and checks what came up: the resource of the document template, the class of
// the active view and the level of its frame.
TEST_F(MainFrameCommands, EachManagerOpensItsViewAtItsLevel)
{
    OpenAs(kAdminLogon, kAdmin);
    // The commands 33068 and 51719 act only with planogram automation and would otherwise open
    // nothing.
    m_app->m_bPOGAutomation = 1;
    ASSERT_TRUE(CPreference::WriteSetting("PM_ACCESS_ALLOWED", 1));
    struct Row {
        UINT command;
        DBDOC_VIEW_TYPE type;
        UINT resource;
        CRuntimeClass* pViewClass;
        HL_TYPE level;
    };
    const Row rows[] = {
        {33045, DBDOC_POG_MANAGER, 463, RUNTIME_CLASS(CPOGView), HL_SECTION},
        {33059, DBDOC_POG_ASSIGN, 463, RUNTIME_CLASS(CPogAssignView), HL_SECTION},
        {33027, DBDOC_MODEL_PRODUCTS, 102, RUNTIME_CLASS(CSLGridView), HL_PRODUCT},
        {51720, DBDOC_FIXT_ASSEMB, 463, RUNTIME_CLASS(CFixtAssembView), HL_SECTION},
        {33068, DBDOC_BPT_MANAGER, 463, RUNTIME_CLASS(CBPTView), HL_SECTION},
        {51719, DBDOC_AUTO_MODELING, 473, RUNTIME_CLASS(CAutoModelingView), HL_STORE},
        {33101, DBDOC_POG_MAINTENANCE, 474, RUNTIME_CLASS(CPogMaintenanceView), HL_SECTION},
    };
    // A module code opens the planogram manager through its public form (silently, as the
    // commands below: with the sample's columns it would ask for its filter first).
    m_app->m_bSilentMode = 1;
    InvokeModule("2");
    testsupport::ProcessPendingEvents();
    m_app->m_bSilentMode = 0;
    ASSERT_NE(ActiveView(), nullptr);
    EXPECT_EQ(ActiveView()->GetRuntimeClass(), RUNTIME_CLASS(CPOGView));
    // Closes the manager opened by module code, so that the frames counted at the end are those of
    // the table alone.
    ActiveView()->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    ASSERT_TRUE(Frames().empty());

    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        m_app->m_bSilentMode = 1;
        m_pMain->SendMessage(WM_COMMAND, row.command);
        // Silent mode is on only while the command is handled, as in the module call above.
        m_app->m_bSilentMode = 0;
        // The resource belongs to the one shared template and changes with the command, so it has
        // to be checked before the next command is sent.
        EXPECT_EQ(m_app->m_pDbTemplate->m_nIDResource, row.resource) << "view type " << row.type;
        CView* pView = ActiveView();
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->GetRuntimeClass(), row.pViewClass);
        auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pView->GetParentFrame());
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->m_nLevel, row.level);
    }
    // The frames are left open during the loop, so seven commands must give seven frames; a
    // command that reused an open one would make the count too small.
    EXPECT_EQ(Frames().size(), std::size(rows));
    ASSERT_TRUE(CPreference::WriteSetting("PM_ACCESS_ALLOWED", 1));   // as the sample has it
}

// Sends each greyed command by two routes, since greying an item does not stop a message that
// carries its id.
TEST_F(MainFrameCommands, ADisabledCommandSentAsAMessageDoesNothing)
{
    OpenAs(kLimitedLogon, kLimited);
    m_app->m_bPOGAutomation = 0;
    // A site without the maintenance manager (the sample has it on).
    ASSERT_TRUE(CPreference::WriteSetting("PM_ACCESS_ALLOWED", 0));
    // Remembered so that the end of the test can show that none of the commands switched it.
    const BOOL adjusting = CAppOptions::AdjustmentOn();
    // Any dialog, sheet or view these opened would fail the test or show among the frames.
    testsupport::DialogScript none;
    for (UINT command : {33031u, 33027u, 32972u, 33011u, 33101u, 33030u, 32970u}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(Update(command).m_bEnabled);
        // Sent like a menu choice, where the frame itself drops a disabled command. The
        // notification after it gets past that test, so there the handler has to refuse on its
        // own.
        m_pMain->SendMessage(WM_COMMAND, command);
        SendAsNotification(command);
    }
    // Offered always, acting only with planogram automation.
    m_pMain->SendMessage(WM_COMMAND, 33068);
    // Enabled but without effect: with automation off, its handler alone keeps the manager from
    // opening.
    EXPECT_TRUE(Update(51719).m_bEnabled);
    m_pMain->SendMessage(WM_COMMAND, 51719);
    // Views may still be on their way through posted messages, so the queue is emptied before the
    // test looks for them.
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_TRUE(Frames().empty());
    // A command may change a mode without opening any window, so these two states are compared as
    // well.
    EXPECT_EQ(m_pMain->GetAttachType(), 1);
    EXPECT_EQ(CAppOptions::AdjustmentOn(), adjusting);
    ASSERT_TRUE(CPreference::WriteSetting("PM_ACCESS_ALLOWED", 1));
}

TEST_F(MainFrameCommands, TheBusinessViewManagerHoldsItsPagesInOrder)
{
    OpenAs(kAdminLogon, kAdmin);
    std::vector<std::string> tabs;
    CString caption;
    testsupport::SheetScript script;
    // The callback runs while the sheet is open and only collects the caption and the tab texts;
    // they are compared after the command has returned.
    script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage&) {
        sheet.GetWindowText(caption);
        CTabCtrl* pTabs = sheet.GetTabControl();
        ASSERT_NE(pTabs, nullptr);
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            char text[64] = {};
            TCITEM item = {};
            // GetItem fills only what the mask asks for and writes into the caller's buffer, so
            // the buffer and its size must be set before each call.
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            pTabs->GetItem(i, &item);
            tabs.emplace_back(text);
        }
        // Pages count from 0, so page 4 is the fifth tab, "Headers/Footers".
        EXPECT_NE(dynamic_cast<CHFSetPage*>(sheet.GetPage(4)), nullptr);
        testsupport::SaveScreenshot(sheet, "business-view-manager");
        testsupport::ClickButton(sheet, IDCANCEL);
    });
    m_pMain->SendMessage(WM_COMMAND, 32972);
    EXPECT_STREQ(caption, "Business View Manager");
    EXPECT_EQ(tabs, (std::vector<std::string>{"Editors", "Labels", "Highlights", "Status Bars", "Headers/Footers",
                                              "Distributions", "Destinations"}));
}

TEST_F(MainFrameCommands, TheFolderChoiceKeepsTheFolderWithoutItsFileName)
{
    OpenAs(kAdminLogon, kAdmin);
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folders.
    const fs::path root = fs::temp_directory_path() / ("oxel-folders-" + std::to_string(::getpid()));
    fs::create_directories(root / "chosen");
    struct Row {
        UINT command;
        const char* preference;
        const char* caption;
    };
    for (const Row& row : {Row{32976, "IMAGES_PATH", "Set Images Directory"},
                           Row{32977, "LINESHAPES_PATH", "Set Line Shapes Directory"}}) {
        SCOPED_TRACE(row.preference);
        // Written before the command, because the dialog opens on the folder it finds in the
        // preference.
        ASSERT_TRUE(CPreference::WriteSetting(row.preference, root.string().c_str()));
        testsupport::DialogScript script;
        script.OnDialog(1536, [&](CDialog& dialog) {
            CString caption;
            dialog.GetWindowText(caption);
            EXPECT_STREQ(caption, row.caption);
            for (int hidden : {stc2, stc3, edt1, lst1, cmb1})
                EXPECT_FALSE(dialog.GetDlgItem(hidden)->IsWindowVisible()) << hidden;
            // The hidden edit box holds a made-up file name. The dialog's full choice is therefore
            // the folder plus "/Junk", and only the folder may reach the preference.
            EXPECT_EQ(Text(dialog, edt1), "Junk");
            EXPECT_EQ(Text(dialog, stc1), root.string()) << "it opens on the preference's folder";
            const int chosen = IndexOf(Entries(dialog, lst2), "chosen");
            // Fatal for the callback, because -1 is no entry that could be double-clicked.
            ASSERT_GE(chosen, 0);
            // The double click goes down into the folder, from root to root/chosen; selecting the
            // entry alone would not be the same step.
            testsupport::DoubleClickEntry(dialog, lst2, chosen);
            if (row.command == 32976)
                testsupport::SaveScreenshot(dialog, "set-images-directory");
            testsupport::ClickButton(dialog, IDOK);
        });
        m_pMain->SendMessage(WM_COMMAND, row.command);
        const std::string folder = (root / "chosen").string();
        // The setting is checked as the program reads it and then as the database holds it, so a
        // change kept only in memory would be noticed.
        EXPECT_STREQ(CPreference::GetSetting(row.preference, ""), folder.c_str());
        EXPECT_EQ(Query(std::string("SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = 1 AND key_1 = '") +
                        row.preference + "'"),
                  folder);
    }
    // In "/Junk" the file name starts at index 1. Cutting the separator off with the name, as for
    // a deeper folder, would leave an empty path.
    EXPECT_EQ(CSetDirDlg::FolderOf("/Junk", 1), "/") << "the root keeps its separator";
    fs::remove_all(root);
}

// Follows one account through its life: added in the dialog, checked in the table, used for a log
// on, and removed by the administrator.
TEST_F(MainFrameCommands, DefineUsersAddsAUserWhoCanLogOnAndRemovesThem)
{
    OpenAs(kAdminLogon, kAdmin);
    const std::string password = "tall ladder 42";
    testsupport::DialogScript script;
    script.OnDialog(IDD_OPTIONSTORE_USERS, [&](CDialog& dialog) {
        EXPECT_NE(IndexOf(Entries(dialog, IDC_USERS_LIST), "ADMIN"), -1);
        testsupport::TypeText(dialog, IDC_USERS_NAME, "NEWBIE");
        testsupport::TypeText(dialog, IDC_USERS_FIRST, "Nora");
        testsupport::TypeText(dialog, IDC_USERS_LAST, "Quist");
        // Entry 3 is Limited, which the query below confirms as group 51.
        testsupport::ChooseEntry(dialog, IDC_USERS_GROUP, 3);  // (none), Administrators, Analysts, Limited
        testsupport::TypeText(dialog, IDC_USERS_PASSWORD, password);
        testsupport::TypeText(dialog, IDC_USERS_CONFIRM, password);
        testsupport::ClickButton(dialog, IDC_USERS_ADD);
        EXPECT_NE(IndexOf(Entries(dialog, IDC_USERS_LIST), "NEWBIE"), -1);
        EXPECT_EQ(Text(dialog, IDC_USERS_PASSWORD), "") << "the typed password does not stay in the form";
        testsupport::SaveScreenshot(dialog, "define-users");
        // Closed with Cancel, yet the user is found in the table below: Add writes at once and
        // does not wait for the dialog to end.
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    m_pMain->SendMessage(WM_COMMAND, 33011);
    const std::string id = Query("SELECT tsy_user_id FROM tsyapp.tsy_user WHERE userident = 'NEWBIE'");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(Query("SELECT fname || ' ' || lname || ' ' || tsy_group_id || ' ' || user_type FROM tsyapp.tsy_user "
                    "WHERE userident = 'NEWBIE'"),
              "Nora Quist 51 USER");
    const std::string hash = Query("SELECT password_hash FROM tsyapp.tsy_user WHERE userident = 'NEWBIE'");
    // rfind with position 0 can match only at the start, so this means "begins with $y$", the
    // crypt prefix for yescrypt. The next check makes sure that the typed password is not part of
    // the stored text.
    EXPECT_EQ(hash.rfind("$y$", 0), 0u);
    EXPECT_EQ(hash.find(password), std::string::npos);

    // The new user logs on with the password.
    testsupport::DialogScript logon;
    logon.OnDialog(IDD_OPTIONSTORE_LOGON, [&](CDialog& dialog) {
        // Typed in lower case although the account is NEWBIE, so the log on must not depend on the
        // case of the name.
        testsupport::TypeText(dialog, IDC_LOGON_USER, "newbie");
        testsupport::TypeText(dialog, IDC_LOGON_PASSWORD, password);
        testsupport::ClickButton(dialog, IDOK);
    });
    // LogOn shows its dialog and returns when that closes, so the script above has to be
    // registered first. Fatal, since the checks below are about the user it logs on.
    ASSERT_EQ(CPreference::LogOn(), 1);
    EXPECT_EQ(std::to_string(CAppOptions::GetUser()), id);
    EXPECT_FALSE(CPreference::IsAdminUser());

    // Back as the administrator, who removes them.
    CAppOptions::SetUser(kAdmin);
    ASSERT_TRUE(CPreference::Initialize());
    testsupport::MessageBoxScript boxes;
    // Has to be registered before the Remove button is clicked, because the question comes up
    // inside that click.
    boxes.Expect("Remove the user NEWBIE?", IDYES);
    testsupport::DialogScript removal;
    removal.OnDialog(IDD_OPTIONSTORE_USERS, [&](CDialog& dialog) {
        // Choosing an entry fills the form with that user, and Remove then acts on it. The
        // password box stays empty, as the table holds only a hash.
        testsupport::ChooseEntry(dialog, IDC_USERS_LIST, IndexOf(Entries(dialog, IDC_USERS_LIST), "NEWBIE"));
        EXPECT_EQ(Text(dialog, IDC_USERS_NAME), "NEWBIE");
        EXPECT_EQ(Text(dialog, IDC_USERS_PASSWORD), "");
        testsupport::ClickButton(dialog, IDC_USERS_REMOVE);
        EXPECT_EQ(IndexOf(Entries(dialog, IDC_USERS_LIST), "NEWBIE"), -1);
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    m_pMain->SendMessage(WM_COMMAND, 33011);
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.tsy_user WHERE userident = 'NEWBIE'"), "0");
}

TEST_F(MainFrameCommands, SetPreferencesWritesThePreferenceRowAndOnlyAnAdministratorTheType)
{
    // The pair's parts are named plainly: the dialog's lambda captures them, and clang 14
    // cannot capture structured bindings.
    for (auto account : {std::pair{kAdminLogon, kAdmin}, std::pair{kLimitedLogon, kLimited}}) {
        const auto logon = account.first;
        const auto user = account.second;
        SCOPED_TRACE(logon);
        OpenAs(logon, user);
        // Copied into a string of its own, so that the comparison after the dialog uses the old
        // value even if the program has changed its copy.
        const std::string typeBefore = CPreference::GetUserType().GetString();
        testsupport::DialogScript script;
        script.OnDialog(IDD_OPTIONSTORE_PREFS, [&](CDialog& dialog) {
            EXPECT_EQ(dialog.GetDlgItem(IDC_PREFS_TYPE)->IsWindowEnabled() != FALSE, user == kAdmin);
            testsupport::TypeText(dialog, IDC_PREFS_KEY, "HISTORY_DEPTH");
            testsupport::TypeText(dialog, IDC_PREFS_VALUE, "12");
            // Set puts the pair into the list as "HISTORY_DEPTH = 12"; the table is looked at only
            // after OK.
            testsupport::ClickButton(dialog, IDC_PREFS_SET);
            EXPECT_NE(IndexOf(Entries(dialog, IDC_PREFS_LIST), "HISTORY_DEPTH = 12"), -1);
            // The type box driven while it is disabled changes nothing for a user.
            if (user != kAdmin)
                testsupport::ChooseEntry(dialog, IDC_PREFS_TYPE, 0);
            else
                testsupport::SaveScreenshot(dialog, "set-preferences");
            testsupport::ClickButton(dialog, IDOK);
        });
        m_pMain->SendMessage(WM_COMMAND, 33010);
        // The query names the user, so a value written to another user's row would not pass.
        EXPECT_EQ(Query("SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = " + std::to_string(user) +
                        " AND key_1 = 'HISTORY_DEPTH'"),
                  "12");
        // The default of 0 picks the form of GetSetting that returns a number, so the stored text
        // "12" comes back as 12.
        EXPECT_EQ(CPreference::GetSetting("HISTORY_DEPTH", 0), 12);
        EXPECT_EQ(CPreference::GetUserType().GetString(), typeBefore);
        // Compared in memory and in the table. For the limited user this shows that driving the
        // disabled box changed neither; for the administrator, that OK without a new choice keeps
        // the type.
        EXPECT_EQ(Query("SELECT user_type FROM tsyapp.tsy_user WHERE tsy_user_id = " + std::to_string(user)),
                  typeBefore);
        CloseApp();
    }
}
