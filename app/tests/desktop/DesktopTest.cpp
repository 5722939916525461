// The program on a real X display (Xvfb, with openbox or bare): the logon reaches the main
// frame at once, message boxes and modal dialogs take the keys typed at them without the
// program or the window manager spinning, and each way a logon can end shows and returns
// what it should. Run as "desktop_tests" (openbox) and "desktop_tests --bare" (no manager).
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "ClusterSplitterFrame.h"
#include "FPGridFrameWnd.h"
#include "FPTabgridView.h"
#include "HomePageView.h"
#include "finplan/PlanContainer.h"
#include "finplan/Subcube.h"
#include "FactCell.h"
#include "resources/PlanViewIds.h"
#include "productgrids/ProductViewGrid.h"
#include "cluster/SubAssortView.h"
#include "cluster/SubAssortmentSet.h"
#include "workflow/AssortSetup.h"

#include "AppOptions.h"
#include "FieldIdConv.h"
#include "LogonDlg.h"
#include "PasswordHash.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "dialog/Dialog.h"
#include "window/MessageBox.h"
#include "window/WindowRecord.h"
#include "bars/ToolBar.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"
#include "DialogHooks.h"
#include "SessionBus.h"
#include "TestEnvironment.h"
#include "XDesktop.h"
#include "LargeStore.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

extern CRivletApp theApp;

namespace {

using Clock = std::chrono::steady_clock;
using desktoptest::XDesktop;

const char* const kUser = "DESKTOP";
const char* const kPassword = "typed at the desk";
const char* const kRefused = "The user name or the password is not correct.";
const char* const kTooMany = "You have reached maximum number of attempts, please try later.";

// The time and processor limits are the optimised program's; CI's build is unoptimised and
// sanitized, which makes the same work several times slower. A storm keeps a core busy however
// the program is built, so the scaled limits still find one.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kBuildSlowdown = 3.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kBuildSlowdown = 3.0;
#else
constexpr double kBuildSlowdown = 1.0;
#endif
#else
constexpr double kBuildSlowdown = 1.0;
#endif

XDesktop* g_desktop = nullptr;
bool g_bare = false;

long Ms(Clock::time_point since)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

long SelfCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000L + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000L;
}

// A window a person would type at: shown on the display and holding the keyboard focus.
bool ReadyForKeys(QWidget* widget)
{
    return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed() &&
           widget->isActiveWindow();
}

bool ReadyForKeys(CWnd* pWnd) { return pWnd && ::IsWindow(pWnd->m_hWnd) && ReadyForKeys(AfxGetWidget(pWnd->m_hWnd)); }

void Type(const std::string& text) { XDesktop::Xdo({"type", "--delay", "15", text}); }
void Key(const std::string& key) { XDesktop::Xdo({"key", key}); }

// libpq's password file, where a logon without passwords finds the database login's password:
// a line for each server the tests use.
void AddPassword(const testsupport::PgServer& server)
{
    const std::filesystem::path passFile = testsupport::ProcessDir() / "pgpass";
    std::ofstream(passFile, std::ios::app) << server.host << ":" << server.port << ":*:" << server.user << ":"
                                           << server.password << "\n";
    std::filesystem::permissions(passFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    setenv("PGPASSFILE", passFile.c_str(), 1);
}

// The tests' user and group on a database.
void AddUser(const testsupport::PgTestDatabase& database)
{
    database.Execute("INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (96, 'Desk') "
                     "ON CONFLICT DO NOTHING;"
                     "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, password_hash) VALUES (96, '" +
                     std::string(kUser) + "', 96, '" + optionstore::MakePasswordHash(kPassword) +
                     "') ON CONFLICT DO NOTHING");
}

// The tests' user on the schema database; the data source's name.
std::string PrepareUser()
{
    static std::string dsn;
    if (!dsn.empty())
        return dsn;
    const auto& database = testsupport::SchemaDatabase();
    AddUser(database);
    AddPassword(database.Server());
    dsn = database.DataSourceName("oxel_desktop");
    return dsn;
}

// ---------------------------------------------------------------------------------------
// The program in this process, on the display.

TEST(DesktopSession, TheLogonModalDialogsAndBoxesTakeTheirKeysAtOnce)
{
    const std::string dsn = PrepareUser();
    CDialog* current = nullptr;
    AFX_MODAL_DIALOG_HOOK previous = AfxSetModalDialogHook([&](CDialog* pDialog) { current = pDialog; });
    AFX_MSGBOX_HOOK previousBox = AfxSetMessageBoxHook({});

    enum class Step { Logon, Main, Box, Dialogs, Done } step = Step::Logon;
    const auto start = Clock::now();
    long logonShown = -1, mainShown = -1, boxClosed = -1;
    int boxAnswer = 0;
    long boxReady = -1;                    // from the call to the box taking the keyboard
    std::vector<std::string> typed;        // what each dialog's edit held
    long dialogsMs = 0, dialogsCpu = 0, wmCpu = 0;
    bool typing = false;                   // the current dialog has had its text typed
    Clock::time_point typedAt;
    long arrivedAt = 0;
    long waitingSince = 0;                 // since when the current dialog is waited for                    // when the typed text was all there, after typedAt

    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* pFrame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
        switch (step) {
        case Step::Logon:
            if (Ms(start) > 30000 && theApp.m_pMainWnd) {
                ADD_FAILURE() << "the logon dialog never took the keyboard";
                step = Step::Done;
                theApp.m_pMainWnd->PostMessage(WM_CLOSE);
            }
            if (dynamic_cast<CLogonDlg*>(current) && ReadyForKeys(current)) {
                logonShown = Ms(start);
                current = nullptr;
                step = Step::Main;
                Type(kUser);
                Key("Tab");
                Type(kPassword);
                Key("Return");
            }
            break;
        case Step::Main:
            if (pFrame && pFrame->IsWindowVisible() && !theApp.m_pSplashWnd && AfxModalDialogDepth() == 0 &&
                !CTsyLogon::GetUser().IsEmpty() && CPreference::GetUserType().GetLength() >= 0 && current == nullptr) {
                mainShown = Ms(start);
                step = Step::Box;
                // A box over the main frame, answered by a key once it is up.
                QTimer::singleShot(0, [&] {
                    Clock::time_point pressed;
                    bool sent = false;
                    QTimer answer;
                    answer.setInterval(20);
                    QObject::connect(&answer, &QTimer::timeout, [&] {
                        if (!sent && ReadyForKeys(QApplication::activeModalWidget())) {
                            sent = true;
                            pressed = Clock::now();
                            Key("Return");
                        }
                    });
                    answer.start();
                    const auto shown = Clock::now();
                    boxAnswer = AfxMessageBox("Answered from the keyboard.", MB_OKCANCEL);
                    answer.stop();
                    boxClosed = sent ? Ms(pressed) : -1;
                    boxReady = sent ? Ms(shown) - boxClosed : -1;
                    step = Step::Dialogs;
                    // Ten modal dialogs in turn, each given its text at the keyboard and closed by Escape.
                    const long cpu0 = SelfCpuMs();
                    const long wm0 = g_desktop->WindowManager() > 0 ? desktoptest::CpuMs(g_desktop->WindowManager()) : 0;
                    const auto t0 = Clock::now();
                    for (int i = 0; i < 10; ++i) {
                        CLogonDlg dialog(theApp.m_pMainWnd);
                        current = nullptr;
                        typing = false;
                        dialog.DoModal();
                        CString held = dialog.m_strUser;
                        typed.push_back(held.GetString());
                    }
                    dialogsMs = Ms(t0);
                    dialogsCpu = SelfCpuMs() - cpu0;
                    wmCpu = g_desktop->WindowManager() > 0 ? desktoptest::CpuMs(g_desktop->WindowManager()) - wm0 : 0;
                    step = Step::Done;
                    if (theApp.m_pMainWnd)
                        theApp.m_pMainWnd->PostMessage(WM_CLOSE);
                });
            }
            break;
        case Step::Dialogs:
            if (!current || !::IsWindow(current->m_hWnd))
                break;
            if (!typing && !ReadyForKeys(current)) {
                if (!waitingSince)
                    waitingSince = Ms(start);
                if (Ms(start) - waitingSince > 10000) {
                    ADD_FAILURE() << "dialog " << typed.size() + 1 << " never took the keyboard";
                    current->EndDialog(IDCANCEL);
                    current = nullptr;
                    waitingSince = 0;
                }
                break;
            }
            waitingSince = 0;
            if (!typing) {
                typing = true;
                typedAt = Clock::now();
                Type("typed" + std::to_string(typed.size() + 1));
                break;
            }
            {
                CString text;
                current->GetDlgItemText(IDC_LOGON_USER, text);
                // OK keeps what the edit holds; the check reads it back after the dialog.
                // Once the text is there the dialog is left open a moment, as a person would,
                // which is when a program or manager that spins shows it.
                const bool arrived = text == CString(("typed" + std::to_string(typed.size() + 1)).c_str());
                if (arrived && !arrivedAt)
                    arrivedAt = Ms(typedAt);
                if ((arrivedAt && Ms(typedAt) > arrivedAt + 250) || Ms(typedAt) > 5000) {
                    current = nullptr;
                    arrivedAt = 0;
                    Key("Return");
                }
            }
            break;
        default:
            break;
        }
    });
    driver.start();
    QTimer::singleShot(60000, [] {
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->PostMessage(WM_CLOSE);
    });

    std::string commandLine = std::string(kUser) + "  96 96 " + dsn + " " + testsupport::SchemaDatabase().User() + " ";
    const int exitCode = AfxWinMain(nullptr, nullptr, commandLine.data(), SW_SHOW);
    driver.stop();
    AfxSetModalDialogHook(previous);
    AfxSetMessageBoxHook(previousBox);

    EXPECT_EQ(exitCode, 0);
    ASSERT_GE(logonShown, 0) << "the logon dialog never showed";
    ASSERT_GE(mainShown, 0) << "the logon never reached the main frame";
    EXPECT_LT(mainShown, 5000 * kBuildSlowdown) << "from the start to the main frame";
    EXPECT_EQ(boxAnswer, IDOK);
    EXPECT_GE(boxClosed, 0);
    EXPECT_LT(boxClosed, 1000) << "the box took its key late";
    EXPECT_GE(boxReady, 0);
    EXPECT_LT(boxReady, 2000) << "the box took long to take the keyboard";
    ASSERT_EQ(typed.size(), 10u);
    for (size_t i = 0; i < typed.size(); ++i)
        EXPECT_EQ(typed[i], "typed" + std::to_string(i + 1)) << "dialog " << i + 1;
    ASSERT_GT(dialogsMs, 0);
    const double programShare = 100.0 * static_cast<double>(dialogsCpu) / static_cast<double>(dialogsMs);
    const double wmShare = 100.0 * static_cast<double>(wmCpu) / static_cast<double>(dialogsMs);
    std::printf("desktop (%s): logon dialog at %ld ms, main frame at %ld ms; 10 dialogs in %ld ms, program %.1f %% CPU, "
                "window manager %.1f %%\n",
                g_bare ? "bare" : "openbox", logonShown, mainShown, dialogsMs, programShare, wmShare);
    EXPECT_LT(programShare, 20.0 * kBuildSlowdown);
    EXPECT_LT(wmShare, 20.0);
    CTsyLogon::ClearUserInfo();
    CPreference::Cleanup();
}

// ---------------------------------------------------------------------------------------
// The built program as the run command starts it, watched through its message log.

// Each program starts as a new user's first one: with a registry of its own, so that no window
// placement an earlier test's program left decides where this one's windows are.
class Program {
public:
    Program(const std::string& dsn, const std::string& dbUser)
        : m_log(m_dir / "messages"), m_err(m_dir / "stderr")
    {
        m_pid = desktoptest::Spawn({OXEL_SOURCE_DIR "/scripts/start", kUser, "96", "96", dsn, dbUser},
                                   {"OXEL_BUILD_DIR=" OXEL_BUILD_DIR, "QT_QPA_PLATFORM=xcb",
                                    "OXEL_MESSAGE_LOG=" + m_log.string(),
                                    "OXEL_REGISTRY_DIR=" + (m_dir / "registry").string()},
                                   m_err.string());
    }
    ~Program()
    {
        if (m_pid > 0)
            desktoptest::WaitChild(m_pid, 0);
    }

    std::vector<std::string> Messages() const
    {
        std::ifstream in(m_log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Waits until the log holds n messages; the last one.
    std::string WaitMessage(size_t n, int timeoutMs = 30000) const
    {
        const auto start = Clock::now();
        while (Messages().size() < n && Ms(start) < timeoutMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto lines = Messages();
        // The box is on the screen a moment after it is logged.
        WaitWindow("", true, 2000);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return lines.size() >= n ? lines[n - 1] : std::string();
    }
    static bool WaitWindow(const std::string& pattern, bool visible, int timeoutMs = 30000)
    {
        const auto start = Clock::now();
        do {
            if (pattern.empty())
                return true;
            if (XDesktop::VisibleWindows(pattern).empty() != visible)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Ms(start) < timeoutMs);
        return false;
    }
    int Wait(int timeoutMs)
    {
        int status = desktoptest::WaitChild(m_pid, timeoutMs);
        m_pid = -1;
        return status;
    }
    pid_t Pid() const { return m_pid; }
    // The main frame's window once it shows (the only window of the program then); "" when
    // it did not within the time.
    std::string WaitFrame(int timeoutMs = 30000) const
    {
        const auto start = Clock::now();
        do {
            const auto windows = XDesktop::VisibleWindowsOf(m_pid);
            if (windows.size() == 1 && XDesktop::VisibleWindows("^Logon$").empty())
                return windows.front();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Ms(start) < timeoutMs);
        return {};
    }
    // A window of the program other than the one given, once one shows; "" when none did.
    std::string WaitOtherWindow(const std::string& known, int timeoutMs) const
    {
        const auto start = Clock::now();
        do {
            for (const std::string& id : XDesktop::VisibleWindowsOf(m_pid))
                if (id != known)
                    return id;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (Ms(start) < timeoutMs);
        return {};
    }
    std::string Errors() const
    {
        std::ifstream in(m_err);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    testsupport::TempDir m_dir;
    std::filesystem::path m_log;
    std::filesystem::path m_err;
    pid_t m_pid = -1;
};

void LogOnWith(const std::string& password, bool typeUser)
{
    ASSERT_TRUE(Program::WaitWindow("^Logon$", true)) << "no logon dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (typeUser)
        Type(kUser);
    Key("Tab");
    Type(password);
    Key("Return");
}

TEST(DesktopLogon, EachWayALogonEndsShowsAndReturnsWhatItShould)
{
    const std::string dsn = PrepareUser();
    const std::string dbUser = testsupport::SchemaDatabase().User();
    {
        SCOPED_TRACE("the right password");
        Program program(dsn, dbUser);
        LogOnWith(kPassword, true);
        EXPECT_TRUE(Program::WaitWindow("^Logon$", false));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        EXPECT_TRUE(program.Messages().empty());
        Key("alt+F4");
        EXPECT_EQ(program.Wait(30000), 0);
    }
    {
        SCOPED_TRACE("a wrong password, then the right one: the user name is kept");
        Program program(dsn, dbUser);
        LogOnWith("not it", true);
        EXPECT_NE(program.WaitMessage(1).find(kRefused), std::string::npos);
        Key("Return");
        LogOnWith(kPassword, false);  // only the password typed again
        EXPECT_TRUE(Program::WaitWindow("^Logon$", false));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        EXPECT_EQ(program.Messages().size(), 1u);
        Key("alt+F4");
        EXPECT_EQ(program.Wait(30000), 0);
    }
    {
        SCOPED_TRACE("three wrong passwords");
        Program program(dsn, dbUser);
        for (size_t attempt = 1; attempt <= 3; ++attempt) {
            LogOnWith("not it", attempt == 1);
            EXPECT_NE(program.WaitMessage(attempt).find(kRefused), std::string::npos) << attempt;
            Key("Return");
        }
        EXPECT_NE(program.WaitMessage(4).find(kTooMany), std::string::npos);
        Key("Return");
        EXPECT_EQ(program.Wait(30000), 0);  // the main window closed
    }
    {
        SCOPED_TRACE("a data source that does not exist");
        Program program("nosuchdsn", dbUser);
        const std::string message = program.WaitMessage(1);
        EXPECT_NE(message.find("\"nosuchdsn\""), std::string::npos) << message;
        Key("Return");
        EXPECT_GT(program.Wait(30000), 0);
        EXPECT_NE(program.Errors().find("nosuchdsn"), std::string::npos) << program.Errors();
    }
    {
        SCOPED_TRACE("the database server not running");
        testsupport::PgPrivateServer server;
        testsupport::PgTestDatabase database(server.Server(), server.TemplateName());
        const std::string downDsn = database.DataSourceName("oxel_down");
        server.Stop();
        Program program(downDsn, database.User());
        const std::string message = program.WaitMessage(1);
        EXPECT_NE(message.find("\"" + downDsn + "\""), std::string::npos) << message;
        Key("Return");
        EXPECT_GT(program.Wait(30000), 0);
        EXPECT_NE(program.Errors().find(downDsn), std::string::npos) << program.Errors();
        server.Start();
    }
}

// The schema's and the sample's data on a database, the tests' user on it, and its data source.
std::string SampleDatabase(const testsupport::PgTestDatabase& database, const std::string& dsn)
{
    testsupport::RunSqlScript(database.Server(), database.Name(), OXEL_SAMPLE_SQL, {{"images_path", "/nonexistent"}});
    AddUser(database);
    AddPassword(database.Server());
    return database.DataSourceName(dsn);
}

// Sanitizer and crash reports on a program's standard error.
bool Crashed(const std::string& errors)
{
    for (const char* mark : {"Sanitizer", "runtime error:", "Segmentation fault", "Aborted"})
        if (errors.find(mark) != std::string::npos)
            return true;
    return false;
}

// The main frame closed through the window manager 0, 50 and 500 ms into the load of a large
// store's layout: the load stops, the program ends by itself with status 0, nothing crashed.
TEST(DesktopClose, TheMainFrameClosedDuringALargeStoresLoadEndsTheProgramCleanly)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_large");
    testsupport::AddLargeStore(database, 10000, 100000);
    for (int delay : {0, 50, 500}) {
        SCOPED_TRACE("closed " + std::to_string(delay) + " ms into the load");
        Program program(dsn, database.User());
        LogOnWith(kPassword, true);
        const std::string frame = program.WaitFrame();
        ASSERT_FALSE(frame.empty()) << "no main frame";
        // The store's layout, asked for from outside as another program would.
        const pid_t client =
            desktoptest::Spawn({PLANCORE_DOCUMENT_CLIENT, "layout", "7", testsupport::kLargeSection}, {});
        const std::string progress = program.WaitOtherWindow(frame, 60000);
        ASSERT_FALSE(progress.empty()) << "the load showed no progress";
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // The store loads level by level, each with its progress window: one of them is up
        // (or the next within a moment) when the frame closes.
        EXPECT_FALSE(program.WaitOtherWindow(frame, 10000).empty()) << "the load had ended before the close";
        ASSERT_TRUE(XDesktop::Close(frame));
        const auto closed = Clock::now();
        EXPECT_EQ(program.Wait(120000), 0) << program.Errors();
        const long ended = Ms(closed);
        std::printf("desktop: closed %d ms into the load, the program ended %ld ms later\n", delay, ended);
        EXPECT_LT(ended, 20000) << "the load went on after the close";
        EXPECT_FALSE(Crashed(program.Errors())) << program.Errors();
        desktoptest::WaitChild(client, 10000);
    }
}

// What a view shows, as a person takes it: its current cell copied to the clipboard.
std::string CopiedCell()
{
    QGuiApplication::clipboard()->clear();
    Key("ctrl+c");
    const auto start = Clock::now();
    QString text;
    while (Ms(start) < 5000) {
        QCoreApplication::processEvents();
        text = QGuiApplication::clipboard()->text();
        if (!text.isEmpty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return text.trimmed().toStdString();
}

// Whether a box's text quotes a statement.
bool QuotesSql(const std::string& line)
{
    for (const char* word : {"select ", "SELECT ", "insert ", "INSERT ", "update ", "UPDATE ", "tsydata.", "tsyapp.",
                             "TSYDATA.", "TSYAPP."})
        if (line.find(word) != std::string::npos)
            return true;
    return false;
}

// The planogram manager from the Tools menu, as a person opens it: Tools, its second item with
// the mnemonic M, and OK on the filter it asks for first.
void OpenPlanogramManager()
{
    Key("alt+t");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Key("m");
    Key("m");
    Key("Return");
    ASSERT_TRUE(Program::WaitWindow("^Filter$", true)) << "no filter before the manager";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Key("Return");
    ASSERT_TRUE(Program::WaitWindow("^Filter$", false));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

// The manager's first record's first field (the code), below the tool bar and the field names,
// clicked and copied as a person would.
std::string FirstPlanogramShown(const std::string& frame)
{
    XDesktop::Xdo({"mousemove", "--window", frame, "83", "205", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return CopiedCell();
}

// The database server stopped under the running program, with the planogram manager open: each
// action that needs the database says once that the connection was lost, in the system's words
// and never with a statement; once the server is back the next statement connects again and the
// manager reads its list again by itself.
TEST(DesktopConnection, TheServerGoneIsSaidOncePerActionAndTheViewComesBackWithIt)
{
    testsupport::PgPrivateServer server;
    testsupport::PgTestDatabase database(server.Server(), server.TemplateName());
    testsupport::RunSqlScript(server.Server(), database.Name(), OXEL_DB_SQL);
    const std::string dsn = SampleDatabase(database, "oxel_away");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    OpenPlanogramManager();
    const std::string shown = FirstPlanogramShown(frame);
    ASSERT_EQ(shown, "POG-CER-4") << "the manager shows its first planogram";

    server.Stop();
    size_t said = program.Messages().size();
    for (int action = 1; action <= 2; ++action) {
        SCOPED_TRACE("action " + std::to_string(action));
        Key("ctrl+d");  // the manager reads its list again
        const std::string message = program.WaitMessage(said + 1);
        EXPECT_NE(message.find("The connection to the database was lost."), std::string::npos) << message;
        Key("Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_EQ(program.Messages().size(), said + 1) << "one message for the action";
        said = program.Messages().size();
    }

    EXPECT_EQ(FirstPlanogramShown(frame), "") << "the list that failed shows nothing";

    server.Start();
    // Another program's call runs the program's next statement: it connects again, and the
    // manager, which lost its list, reads it again.
    {
        const pid_t client = desktoptest::Spawn({PLANCORE_DOCUMENT_CLIENT, "ids", "7", "2"}, {});
        EXPECT_EQ(desktoptest::WaitChild(client, 30000), 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(program.Messages().size(), said) << program.Messages().back();
    EXPECT_EQ(FirstPlanogramShown(frame), shown) << "the manager read its list again";
    for (const std::string& line : program.Messages())
        EXPECT_FALSE(QuotesSql(line)) << line;
    Key("alt+F4");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
}

// A window's client area on the screen, as the X server has it (xwininfo's absolute place:
// xdotool's geometry of a framed window counts the frame in again).
QRect ClientOnScreen(const std::string& windowId)
{
    std::istringstream in(XDesktop::Output({"xwininfo", "-id", windowId}));
    int x = 0, y = 0, width = 0, height = 0;
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
        const int value = std::atoi(line.c_str() + colon + 1);
        if (key == "Absolute upper-left X")
            x = value;
        else if (key == "Absolute upper-left Y")
            y = value;
        else if (key == "Width")
            width = value;
        else if (key == "Height")
            height = value;
    }
    return QRect(x, y, width, height);
}

// The Planogram Manager opened and its first planogram, POG-CER-4, opened by its Open button
// (the record's line, then the button; the planogram is approved for stores, which the
// opening asks about first, answered with Return).
void OpenCerealFromTheManager(Program& program, const std::string& frame)
{
    OpenPlanogramManager();
    ASSERT_EQ(FirstPlanogramShown(frame), "POG-CER-4");
    XDesktop::Xdo({"mousemove", "--window", frame, "47", "205", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t said = program.Messages().size();
    XDesktop::Xdo({"mousemove", "--window", frame, "175", "117", "click", "1"});
    EXPECT_NE(program.WaitMessage(said + 1).find("approved for some stores"), std::string::npos);
    Key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
}

// A manager closed by its own close button while a layout opened from it is open: the
// manager's window goes, the layout stays, and the program goes on to end cleanly. (The
// sub-window's mouse release that closes it repaints the title bar after the close: the
// window layer must not have deleted it by then.)
TEST(DesktopManagers, ClosingTheManagerALayoutWasOpenedFromKeepsTheProgram)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_managers");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    OpenCerealFromTheManager(program, frame);
    const QImage before = QGuiApplication::primaryScreen()->grabWindow(0).toImage();

    // The manager's close button, on its title bar at the top right of its window.
    XDesktop::Xdo({"mousemove", "--window", frame, "625", "57", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const QImage after = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    // The manager's title bar (behind the layout's window, at its left) is gone.
    const QPoint titleBar = ClientOnScreen(frame).topLeft() + QPoint(12, 57);
    EXPECT_NE(before.pixel(titleBar), after.pixel(titleBar)) << "the manager's window is still there";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_FALSE(Crashed(program.Errors())) << program.Errors();
    Key("alt+F4");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
}

// The pixels in which two pictures of the screen differ.
int ChangedPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

// A layout window is a large part of the screen; a selection, a focus frame or a button's
// state that a click changes is much less.
constexpr int kLayoutWindowPixels = 60000;

// With a layout opened from a manager over it (the screen's picture before was managerOnly; said
// the messages before the opening): the manager's close button, on its title bar at the top
// right (in the frame's window, or on the screen without one), closes the manager while the
// layout stays (a point of its title bar left of the layout's window, in the frame's window or
// on the screen as the button, changes), nothing
// crashes, and the program ends cleanly at Alt+F4, a question about unsaved work answered No.
// Fails at once when no layout window came over the manager. The pictures go to the temporary
// folder as <name>_layout.png and <name>_closed.png.
void CloseTheManagerBehindTheLayout(Program& program, const std::string& frame, const QImage& managerOnly, size_t said,
                                    const std::string& name, QPoint closeButton, QPoint titleBar)
{
    const auto picture = [&](const char* suffix) {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        shot.save(QString::fromStdString((std::filesystem::temp_directory_path() / (name + suffix)).string()));
        return shot;
    };
    const QImage before = picture("_layout.png");
    ASSERT_FALSE(before.isNull());
    ASSERT_GT(ChangedPixels(before, managerOnly), kLayoutWindowPixels) << "no layout opened";
    const std::string x = std::to_string(closeButton.x()), y = std::to_string(closeButton.y());
    if (!frame.empty())
        titleBar += ClientOnScreen(frame).topLeft();
    if (frame.empty())
        XDesktop::Xdo({"mousemove", x, y, "click", "1"});
    else
        XDesktop::Xdo({"mousemove", "--window", frame, x, y, "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const QImage after = picture("_closed.png");
    ASSERT_FALSE(after.isNull());
    EXPECT_NE(before.pixel(titleBar), after.pixel(titleBar)) << "the manager's window is still there";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_FALSE(Crashed(program.Errors())) << program.Errors();
    Key("alt+F4");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    if (program.Messages().size() > said + 1)
        Key("n");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
}

// The same for the Planogram Assignment Manager: Tools, its item with the mnemonic A and OK on
// the filter; its first record's line and its Open button open the planogram's layout, and the
// manager's close button closes it while the layout stays open.
TEST(DesktopManagers, ClosingTheAssignmentManagerALayoutWasOpenedFromKeepsTheProgram)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_assignments");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    Key("alt+t");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Key("a");
    ASSERT_TRUE(Program::WaitWindow("^Filter$", true)) << "no filter before the manager";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Key("Return");
    ASSERT_TRUE(Program::WaitWindow("^Filter$", false));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const QImage managerOnly = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    XDesktop::Xdo({"mousemove", "--window", frame, "47", "172", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t said = program.Messages().size();
    XDesktop::Xdo({"mousemove", "--window", frame, "67", "117", "click", "1"});
    EXPECT_NE(program.WaitMessage(said + 1).find("approved for some stores"), std::string::npos)
        << "the Open button asks first";
    Key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    CloseTheManagerBehindTheLayout(program, frame, managerOnly, said, "desktop_assignment", QPoint(625, 57), QPoint(12, 57));
}

// A manager that only the Home Page offers, opened as a planner does: the main bar's Home Page
// button shows the page (and the main window at its placement, over the whole screen) with its
// first entry marked, Down walks to the manager's entry in the Planograms group and Return
// opens it beside the page (a filter before the list, where one asks, taken as it is).
void OpenFromTheHomePage(const std::string& frame, int downs)
{
    XDesktop::Xdo({"mousemove", "--window", frame, "152", "32", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int i = 0; i < downs; ++i)
        Key("Down");
    Key("Return");
    if (Program::WaitWindow("^Filter$", true, 3000)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Key("Return");
        ASSERT_TRUE(Program::WaitWindow("^Filter$", false));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

// The BPT Manager: its first BPT's line (below its two rows of buttons) and its Open button
// open the BPT's layout; the manager's close button closes the manager while the layout stays
// open, and the program goes on to end cleanly.
TEST(DesktopManagers, ClosingTheBptManagerALayoutWasOpenedFromKeepsTheProgram)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_bpt_manager");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    OpenFromTheHomePage(frame, 3);
    XDesktop::Xdo({"mousemove", "73", "249", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const QImage managerOnly = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const size_t said = program.Messages().size();
    XDesktop::Xdo({"mousemove", "200", "160", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    CloseTheManagerBehindTheLayout(program, "", managerOnly, said, "desktop_bpt", QPoint(862, 99), QPoint(40, 99));
}

// The Fixture Assembly Manager: its first assembly's record header clicked, then its Open button
// once, opens FIX-G4-5's layout (the click on the header starts no drag that would take the
// click on Open as its drop); the manager's close button closes the manager while the layout
// stays open, and the program goes on to end cleanly.
TEST(DesktopManagers, TheFixtureAssemblyManagersOpenTakesItsFirstClickAfterARecordHeaderClick)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_fixture_assembly_open");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    OpenFromTheHomePage(frame, 4);
    XDesktop::Xdo({"mousemove", "71", "215", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const QImage managerOnly = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_EQ(XDesktop::VisibleWindowsOf(program.Pid()).size(), 1u) << "a window of the program came up at the click";
    const size_t said = program.Messages().size();
    XDesktop::Xdo({"mousemove", "199", "160", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    CloseTheManagerBehindTheLayout(program, "", managerOnly, said, "desktop_fixture_assembly", QPoint(862, 99),
                                   QPoint(40, 99));
}

// The Fixture Assembly Manager lists the sample's fixture assemblies (its first record's code,
// copied from its cell, is FIX-G4-5), its close button closes it and the program ends cleanly.
TEST(DesktopManagers, TheFixtureAssemblyManagerListsTheSamplesAssembliesAndClosesCleanly)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_fixture_assemblies");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    OpenFromTheHomePage(frame, 4);
    XDesktop::Xdo({"mousemove", "138", "215", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(CopiedCell(), "FIX-G4-5");
    const QImage before = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    XDesktop::Xdo({"mousemove", "862", "99", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const QImage after = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    after.save(QString::fromStdString((std::filesystem::temp_directory_path() / "desktop_fixture_assembly_closed.png").string()));
    EXPECT_NE(before.pixel(400, 300), after.pixel(400, 300)) << "the manager's window is still there";
    EXPECT_FALSE(Crashed(program.Errors())) << program.Errors();
    Key("alt+F4");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
}

// The picture of a window of the display, as a person sees it.
QImage Picture(const std::string& windowId)
{
    QCoreApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(std::stoul(windowId)).toImage();
}

// A window's place on the screen and the screen's size, as xdotool reads them.
QRect Geometry(const std::string& windowId)
{
    std::istringstream in(XDesktop::Xdo({"getwindowgeometry", "--shell", windowId}));
    int x = 0, y = 0, width = 0, height = 0;
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            x = value;
        else if (key == "Y")
            y = value;
        else if (key == "WIDTH")
            width = value;
        else if (key == "HEIGHT")
            height = value;
    }
    return QRect(x, y, width, height);
}

// The pixels of the grids' header grey in a picture.
int HeaderGreyPixels(const QImage& picture)
{
    int grey = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            grey += picture.pixel(x, y) == qRgb(192, 192, 192) ? 1 : 0;
    return grey;
}

// The grid windows as a person reaches them: the planogram opened from the Planogram Manager,
// then Window > Layout Editor over it: the editor's grid, with its grey headers, is shown in
// the main frame, drills down from the fixture to its shelves and up again, and the program
// ends cleanly with it open.
TEST(DesktopGrids, WindowLayoutEditorShowsTheOpenPlanogramsGrid)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_gridwalk");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    OpenCerealFromTheManager(program, frame);
    const QImage layout = Picture(frame);
    layout.save(QDir::temp().filePath("desktop-grids-layout.png"));

    Key("alt+w");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Key("l");
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    const QImage editor = Picture(frame);
    editor.save(QDir::temp().filePath("desktop-grids-layout-editor.png"));
    ASSERT_FALSE(editor.isNull());
    EXPECT_GT(HeaderGreyPixels(editor), HeaderGreyPixels(layout) + 2000) << "the editor's headers are not shown";
    // The fixture's record header, then Drill Down on the editor's bar: its shelves; Drill Up
    // the fixture again.
    XDesktop::Xdo({"mousemove", "--window", frame, "72", "201", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XDesktop::Xdo({"mousemove", "--window", frame, "93", "127", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const QImage drilled = Picture(frame);
    drilled.save(QDir::temp().filePath("desktop-grids-drilled.png"));
    EXPECT_NE(drilled, editor) << "Drill Down showed nothing else";
    XDesktop::Xdo({"mousemove", "--window", frame, "70", "127", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const QImage up = Picture(frame);
    up.save(QDir::temp().filePath("desktop-grids-drilled-up.png"));
    EXPECT_NE(up, drilled) << "Drill Up showed nothing else";
    EXPECT_FALSE(Crashed(program.Errors())) << program.Errors();
    Key("alt+F4");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
}

// The run command passes the user on the logon's command line: the logon dialog, in the middle
// of the main frame, offers the name, so that only the password is typed.
TEST(DesktopLogon, TheDialogOffersTheLogonsUserInTheMiddleOfTheScreen)
{
    const std::string dsn = PrepareUser();
    Program program(dsn, testsupport::SchemaDatabase().User());
    ASSERT_TRUE(Program::WaitWindow("^Logon$", true)) << "no logon dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto logon = XDesktop::VisibleWindows("^Logon$");
    ASSERT_EQ(logon.size(), 1u);
    const QRect placed = Geometry(logon.front());
    std::string frameId;
    for (const std::string& id : XDesktop::VisibleWindowsOf(program.Pid()))
        if (id != logon.front())
            frameId = id;
    ASSERT_FALSE(frameId.empty()) << "the main frame shows behind the dialog";
    const QRect frame = Geometry(frameId);
    std::printf("desktop: the logon dialog at %d, %d (%d by %d) over a main frame at %d, %d (%d by %d)\n", placed.x(),
                placed.y(), placed.width(), placed.height(), frame.x(), frame.y(), frame.width(), frame.height());
    EXPECT_NEAR(placed.center().x(), frame.center().x(), 40);
    EXPECT_NEAR(placed.center().y(), frame.center().y(), 60);
    LogOnWith(kPassword, false);
    EXPECT_FALSE(program.WaitFrame().empty()) << "the offered name and the typed password log on";
    EXPECT_TRUE(program.Messages().empty()) << program.Messages().front();
    Key("alt+F4");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
}

// The main frame, placed by the program at the screen's top left corner, shows its title bar
// there after the logon as the logon dialog showed its own: the pixels a little above the
// frame's client area are those of the logon's title bar beside its text (the active window's
// title colour), and the frame's top is on the screen.
TEST(DesktopLogon, TheMainFramesTitleBarShowsOnTheScreenAfterTheLogon)
{
    const std::string dsn = PrepareUser();
    Program program(dsn, testsupport::SchemaDatabase().User());
    ASSERT_TRUE(Program::WaitWindow("^Logon$", true)) << "no logon dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto logon = XDesktop::VisibleWindows("^Logon$");
    ASSERT_EQ(logon.size(), 1u);
    const QRect dialog = ClientOnScreen(logon.front());
    const QImage withDialog = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // Eight pixels above the client area, at a tenth of its width from the left: the title
    // bar, clear of its text and its buttons.
    const auto titlePoint = [](const QRect& client) { return QPoint(client.left() + client.width() / 10, client.top() - 8); };
    const QPoint inDialogTitle = titlePoint(dialog);
    ASSERT_TRUE(withDialog.rect().contains(inDialogTitle)) << "the logon dialog's title bar is off the screen";
    const QRgb activeTitle = withDialog.pixel(inDialogTitle);
    LogOnWith(kPassword, false);
    const std::string frameId = program.WaitFrame();
    ASSERT_FALSE(frameId.empty()) << "no main frame";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const QRect frame = ClientOnScreen(frameId);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    screen.save(QString::fromStdString((std::filesystem::temp_directory_path() / "desktop_frame_title.png").string()));
    std::printf("desktop: the main frame's client area at %d, %d (%d by %d)\n", frame.x(), frame.y(), frame.width(),
                frame.height());
    const QPoint inFrameTitle = titlePoint(frame);
    ASSERT_TRUE(screen.rect().contains(inFrameTitle)) << "the main frame's title bar is off the screen";
    EXPECT_EQ(QColor(screen.pixel(inFrameTitle)).name().toStdString(), QColor(activeTitle).name().toStdString())
        << "no active title bar above the main frame";
    Key("alt+F4");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
}

// An idle program takes no processor time: the Planogram Manager tiled small, so that its
// grid shows both scroll bars, and the planogram's layout beside it, the program quiet for
// ten seconds uses less than 1 % of a core.
TEST(DesktopIdle, TheTiledManagerAndLayoutLeaveTheProgramIdle)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_idle");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    XDesktop::Xdo({"windowsize", frame, "760", "420"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    OpenPlanogramManager();
    // The sample's cereal planogram, asked for from outside as another program would.
    const pid_t client = desktoptest::Spawn({PLANCORE_DOCUMENT_CLIENT, "layout", "7", "90001"}, {});
    EXPECT_EQ(desktoptest::WaitChild(client, 60000), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Key("alt+w");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Key("h");  // Tile Horizontally
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const QImage tiled = Picture(frame);
    tiled.save(QString::fromStdString((std::filesystem::temp_directory_path() / "desktop_idle_tiled.png").string()));

    const long before = desktoptest::CpuMs(program.Pid());
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(10000));
    const long used = desktoptest::CpuMs(program.Pid()) - before;
    const double share = 100.0 * static_cast<double>(used) / static_cast<double>(Ms(start));
    std::printf("desktop: the idle program used %ld ms of processor time in %ld ms (%.2f %%)\n", used, Ms(start),
                share);
    EXPECT_LT(share, 1.0);

    Key("alt+F4");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // A question about unsaved work, if any, is answered No.
    if (program.Messages().size() > 0)
        Key("n");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
    EXPECT_FALSE(Crashed(program.Errors())) << program.Errors();
}

// The cereal planogram's layout, opened from outside, on the display: its window with its bar
// and the program's menus as a person sees them, each picture kept in the temporary folder.
TEST(DesktopLayout, TheLayoutsBarAndMenusShowOnTheDisplay)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_layoutwalk");
    Program program(dsn, database.User());
    LogOnWith(kPassword, true);
    const std::string frame = program.WaitFrame();
    ASSERT_FALSE(frame.empty()) << "no main frame";
    const pid_t client = desktoptest::Spawn({PLANCORE_DOCUMENT_CLIENT, "layout", "7", "90001"}, {});
    EXPECT_EQ(desktoptest::WaitChild(client, 60000), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    const auto save = [](const QImage& picture, const char* name) {
        picture.save(QString::fromStdString((std::filesystem::temp_directory_path() / name).string()));
    };
    const QImage opened = Picture(frame);
    save(opened, "desktop_layout_opened.png");
    // The drawing inside the layout's window, below its bar.
    const QRect drawing(40, 100, 580, 260);
    const auto differs = [&](const QImage& a, const QImage& b) {
        int changed = 0;
        for (int y = drawing.top(); y <= drawing.bottom(); y += 2)
            for (int x = drawing.left(); x <= drawing.right(); x += 2)
                changed += a.pixel(x, y) != b.pixel(x, y);
        return changed;
    };
    // The bar's view buttons, clicked: the top view, the side view, then the front view again.
    const struct {
        const char* x;
        const char* name;
    } buttons[] = {{"473", "desktop_layout_top.png"}, {"449", "desktop_layout_side.png"},
                   {"426", "desktop_layout_front.png"}};
    std::vector<QImage> shown;
    for (const auto& button : buttons) {
        XDesktop::Xdo({"mousemove", "--window", frame, button.x, "82", "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        shown.push_back(Picture(frame));
        save(shown.back(), button.name);
    }
    EXPECT_GT(differs(opened, shown[0]), 1000) << "the top view draws the section from above";
    EXPECT_GT(differs(shown[0], shown[1]), 1000) << "the side view draws it from the side";
    EXPECT_LT(differs(opened, shown[2]), 200) << "the front view is back as it opened";
    // The View menu, opened by its key, and the context menu of a product.
    Key("alt+v");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const QImage viewMenu = Picture(frame);
    save(viewMenu, "desktop_layout_view_menu.png");
    Key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XDesktop::Xdo({"mousemove", "--window", frame, "270", "145", "click", "3"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const QImage context = Picture(frame);
    save(context, "desktop_layout_context_menu.png");
    Key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_GT(differs(shown[2], context), 500) << "a product's menu over the drawing";
    EXPECT_FALSE(Crashed(program.Errors())) << program.Errors();
    Key("alt+F4");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    if (program.Messages().size() > 0)
        Key("n");
    EXPECT_EQ(program.Wait(30000), 0) << program.Errors();
}

// ---------------------------------------------------------------------------------------
// The Home Page on the sample as a planner walks it, the program in this process on the
// display (its own run, "--home": the application runs once a process): the main bar's Home
// Page button clicked, then each entry of the page clicked in turn where it shows; each opens
// its window (read back by its view and title, closed again with Ctrl+F4), its dialog (read
// back by its caption, closed with Escape) or the web reports' address; a greyed entry opens
// nothing. Screenshots of the page and of three windows go to the temporary folder.

// Where a window's client point is on the screen.
CPoint OnScreen(CWnd& window, CPoint point)
{
    window.ClientToScreen(&point);
    return point;
}

void ClickOnScreen(CPoint point)
{
    XDesktop::Xdo({"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
}

// The main frame's MDI children, as the frames of their views.
std::vector<CFrameWnd*> ChildFrames(CMainFrame& main)
{
    std::vector<CFrameWnd*> frames;
    HWND hClient = main.m_hWndMDIClient;
    for (HWND h = hClient ? ::GetWindow(hClient, GW_CHILD) : nullptr; h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)))
            frames.push_back(pFrame);
    return frames;
}

void SaveScreen(const std::string& name)
{
    QCoreApplication::processEvents();
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    picture.save(QString::fromStdString((std::filesystem::temp_directory_path() / (name + ".png")).string()));
}

// Waits, with the program running, until the condition holds or the time is up.
bool WaitWhileRunning(const std::function<bool()>& done, int timeoutMs)
{
    const auto start = Clock::now();
    while (!done() && Ms(start) < timeoutMs) {
        // The window system's events and the program's own posted messages, as its message
        // loop takes them.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!theApp.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Runs the program in this process on the data source as the desk's user: the logon typed once
// its dialog takes the keys, then the walk called once the main frame is up (each waited for
// by a timer, since the program's start-up runs between their ticks). A logon that does not get
// through sets the failure and closes the program; so does the time limit. The program's exit
// code.
int RunLoggedOn(const std::string& dsn, const std::string& databaseUser, std::string& failure,
                const std::function<void(CMainFrame*)>& walkMain, int limitMs = 600000,
                const std::function<void(CDialog*)>& onDialog = {}, const std::string& user = kUser,
                int userId = 96)
{
    CDialog* logon = nullptr;
    AFX_MODAL_DIALOG_HOOK previous = AfxSetModalDialogHook([&](CDialog* pDialog) {
        if (!logon && dynamic_cast<CLogonDlg*>(pDialog))
            logon = pDialog;
        else if (onDialog)
            onDialog(pDialog);
    });
    AFX_MSGBOX_HOOK previousBox = AfxSetMessageBoxHook({});
    CMainFrame* pMain = nullptr;
    bool typed = false;
    const auto started = Clock::now();
    QTimer driver;
    driver.setInterval(50);
    QTimer walk;
    walk.setSingleShot(true);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (Ms(started) > 60000) {
            driver.stop();
            failure = typed ? "the logon never reached the main frame" : "the logon dialog never took the keyboard";
            if (theApp.m_pMainWnd)
                theApp.m_pMainWnd->PostMessage(WM_CLOSE);
            return;
        }
        if (!typed) {
            if (logon && ReadyForKeys(logon)) {
                typed = true;
                Type(user);
                Key("Tab");
                Type(kPassword);
                Key("Return");
            }
            return;
        }
        pMain = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
        if (pMain && pMain->IsWindowVisible() && !theApp.m_pSplashWnd && AfxModalDialogDepth() == 0 &&
            !CTsyLogon::GetUser().IsEmpty()) {
            driver.stop();
            walk.start(0);
        }
    });
    QObject::connect(&walk, &QTimer::timeout, [&] { walkMain(pMain); });
    driver.start();
    QTimer::singleShot(limitMs, [] {
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->PostMessage(WM_CLOSE);
    });
    std::string commandLine =
        user + "  " + std::to_string(userId) + " " + std::to_string(userId) + " " + dsn + " " + databaseUser + " ";
    const int exitCode = AfxWinMain(nullptr, nullptr, commandLine.data(), SW_SHOW);
    driver.stop();
    walk.stop();
    AfxSetModalDialogHook(previous);
    AfxSetMessageBoxHook(previousBox);
    return exitCode;
}

// Clicks the main bar's Home Page button and waits for the page; the page's view, or null.
CHomePageView* ClickHomePage(CMainFrame& main)
{
    CToolBar* pBar = main.GetToolBar();
    const int button = pBar ? pBar->CommandToIndex(33142) : -1;
    if (button < 0)
        return nullptr;
    CRect rect;
    pBar->GetItemRect(button, &rect);
    ClickOnScreen(OnScreen(*pBar, rect.CenterPoint()));
    CHomePageView* pPage = nullptr;
    auto page = [&] {
        for (CFrameWnd* pFrame : ChildFrames(main))
            if (auto* pView = dynamic_cast<CHomePageView*>(pFrame->GetActiveView()))
                return pView;
        return static_cast<CHomePageView*>(nullptr);
    };
    WaitWhileRunning([&] { return (pPage = page()) != nullptr; }, 10000);
    return pPage;
}

TEST(DesktopHomePage, EachEntryClickedOpensItsWindowOrDialogAndAGreyedOneNothing)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_homewalk");
    testsupport::TempDir dir;
    const auto browsed = dir.path() / "browsed";
    const auto handler = dir.path() / "open";
    std::ofstream(handler) << "#!/bin/sh\necho \"$1\" | cut -d'?' -f1 > '" << browsed.string() << ".part'\nmv '"
                           << browsed.string() << ".part' '" << browsed.string() << "'\n";
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    setenv("OXEL_DESKTOP_OPEN", handler.c_str(), 1);

    // What each click opened, in order; the entries the page showed greyed.
    std::vector<std::string> opened;
    std::vector<std::string> greyed;
    bool walked = false;
    std::string failure;
    const std::map<std::string, std::string> screenshots = {{"Planogram Maintenance Manager", "desktop_home_maintenance"},
                                                            {"Modeling Manager", "desktop_home_modeling"},
                                                            {"Job Manager", "desktop_home_job_manager"}};

    const auto waitFor = WaitWhileRunning;
    // Any modal window that takes the keys is read and closed as a person would: the filter
    // before a list is accepted with Return, everything else is closed with Escape.
    std::string entry;   // the entry being walked
    QTimer modal;
    modal.setInterval(100);
    std::string seenModal;
    QObject::connect(&modal, &QTimer::timeout, [&] {
        QWidget* widget = QApplication::activeModalWidget();
        if (!ReadyForKeys(widget) || !seenModal.empty())
            return;
        seenModal = widget->windowTitle().toStdString();
        std::fprintf(stderr, "desktop home page: modal \"%s\"\n", seenModal.c_str());
        QTimer::singleShot(400, [&, widget] {
            if (seenModal == "Filter") {
                Key("Return");
            } else {
                opened.push_back("dialog \"" + seenModal + "\"");
                if (screenshots.count(entry))
                    SaveScreen(screenshots.at(entry));
                Key("Escape");
            }
            waitFor([&] { return QApplication::activeModalWidget() != widget; }, 5000);
            seenModal.clear();
        });
    });

    const int exitCode = RunLoggedOn(dsn, database.User(), failure, [&](CMainFrame* pMain) {
        auto fail = [&](const std::string& why) {
            failure = why;
            if (theApp.m_pMainWnd)
                theApp.m_pMainWnd->PostMessage(WM_CLOSE);
        };
        pMain->MoveWindow(0, 0, 1280, 900);
        waitFor([] { return false; }, 1000);
        modal.start();

        // The main bar's Home Page button, where it shows.
        CHomePageView* pPage = ClickHomePage(*pMain);
        if (!pPage)
            return fail("the Home Page button opened no page");
        pMain->MDIMaximize(pPage->GetParentFrame());
        waitFor([] { return false; }, 1000);
        SaveScreen("desktop_home_page");

        for (const CHomePageView::Entry* pEntry : pPage->GetEntries()) {
            entry = testsupport::Str(pEntry->strText);
            if (!pEntry->bEnabled)
                greyed.push_back(entry);
            // The page active again and at its top, the entry where it shows now.
            if (pMain->MDIGetActive() != pPage->GetParentFrame())
                pMain->MDIActivate(pPage->GetParentFrame());
            const int index = pPage->FindEntry(pEntry->strText);
            pPage->ScrollToPosition(CPoint(0, 0));
            waitFor([] { return false; }, 300);
            const CRect at = pPage->GetEntryClientRect(index);
            const std::vector<CFrameWnd*> before = ChildFrames(*pMain);
            const size_t said = opened.size();
            std::string closing;   // how a window that opened did not close
            std::filesystem::remove(browsed);
            const CPoint point = OnScreen(*pPage, CPoint(at.left + 12, at.CenterPoint().y));
            std::fprintf(stderr, "desktop home page: clicking %s at %ld, %ld\n", entry.c_str(), point.x, point.y);
            ClickOnScreen(point);
            // What the click opens shows within a few seconds; a greyed entry opens nothing.
            auto newFrame = [&]() -> CFrameWnd* {
                for (CFrameWnd* pFrame : ChildFrames(*pMain))
                    if (std::find(before.begin(), before.end(), pFrame) == before.end())
                        return pFrame;
                return nullptr;
            };
            waitFor([&] { return opened.size() > said || newFrame() || std::filesystem::exists(browsed); },
                    pEntry->bEnabled ? 15000 : 3000);
            waitFor([&] { return seenModal.empty(); }, 5000);
            if (std::filesystem::exists(browsed)) {
                std::string address;
                std::getline(std::ifstream(browsed), address);
                opened.push_back("browser " + address);
            }
            if (CFrameWnd* pFrame = newFrame()) {
                waitFor([] { return false; }, 500);
                CString title;
                pFrame->GetWindowText(title);
                CView* pView = pFrame->GetActiveView();
                opened.push_back(std::string("window ") + (pView ? pView->GetRuntimeClass()->m_lpszClassName : "?") +
                                 " \"" + testsupport::Str(title) + "\"");
                pMain->MDIMaximize(pFrame);
                waitFor([] { return false; }, 500);
                if (screenshots.count(entry))
                    SaveScreen(screenshots.at(entry));
                // Its close button, at the right of its caption.
                CRect frameRect;
                pFrame->GetWindowRect(&frameRect);
                ClickOnScreen(CPoint(frameRect.right - 15, frameRect.top + 12));
                if (!waitFor([&] { return !newFrame(); }, 5000)) {
                    closing = " (its close button did not close it)";
                    pFrame->SendMessage(WM_CLOSE);
                    waitFor([&] { return !newFrame(); }, 5000);
                }
            }
            if (opened.size() == said)
                opened.push_back(pEntry->bEnabled ? "nothing" : "greyed");
            for (size_t k = said; k < opened.size(); ++k)
                opened[k] = entry + ": " + opened[k];
            opened.back() += closing;
        }
        walked = true;
        modal.stop();
        pMain->PostMessage(WM_CLOSE);
    });
    modal.stop();
    unsetenv("OXEL_DESKTOP_OPEN");
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(walked);
    EXPECT_EQ(exitCode, 0);
    for (const std::string& line : opened)
        std::printf("desktop home page: %s\n", line.c_str());
    const std::vector<std::string> expected = {
        "Planogram Manager: window CPOGView \"Planogram Manager\"",
        "Planogram Assignment Manager: window CPogAssignView \"Planogram Assignment Manager\"",
        "Planogram Maintenance Manager: window CPogMaintenanceView \"Planogram Maintenance Manager\"",
        "BPT Manager: window CBPTView \"BPT Manager\"",
        "Fixture Assembly Manager: window CFixtAssembView \"Fixture Assembly Manager\"",
        "Modeling Manager: window CAutoModelingView \"Modeling Manager\"",
        "Model Products: window CSLGridView \"Model Products Editor\"",
        "Item Analysis: window CSkuReviewGridView \"\"",
        "Assortment Planning: window CAssortSetup \"Assortment Planning - Assortment Setup\"",
        "Store Clustering: window CAssortSetup \"Store Clustering - Cluster Setup\"",
        "Cluster Manager: dialog \"Cluster Manager\"",
        "Merchandise Layout Plan: dialog \"Open Plan\"",
        "Automation Results: window CAutoOutcomeView \"Planogram Automation Results Viewer\"",
        "Layout Automation Results Viewer: greyed",
        "Automation Settings: dialog \"Profiles\"",
        "Job Manager: dialog \"Planogram Job Manager\"",
        "KPI Profiles: greyed",
        "Manage Layers: greyed",   // the desk's user has no right to the layers
        "Automation Cycle Set-up: greyed",
        "Layout Automation Settings: greyed",
        "Layout Job Manager: greyed",
        "Layout Affinity Group Manager: greyed",
        "Distribute: dialog \"Distribute Package\"",
        "Reports: browser http://localhost/oxel/selectReport.jsp",
        "Notification Log: window CNotificationGridView \"\"",
        "Directory: window CStoreDirView \"Store Directory\"",
        "Database Catalog: window CDbCatGridView \"Database Catalog\"",
        "Database Editor: window CDbGridView \"Database Editor\"",
        "CAD Launch: greyed",
        "Select Planogram...: dialog \"Select Planogram\"",
    };
    EXPECT_EQ(greyed, (std::vector<std::string>{"Layout Automation Results Viewer",
                                                 "KPI Profiles", "Manage Layers", "Automation Cycle Set-up",
                                                 "Layout Automation Settings", "Layout Job Manager",
                                                 "Layout Affinity Group Manager", "CAD Launch"}));
    EXPECT_EQ(opened, expected);
    CTsyLogon::ClearUserInfo();
    CPreference::Cleanup();
}

// ---------------------------------------------------------------------------------------
// The cereal plan walked as a planner walks it, the program in this process on the display
// (its own run, "--assortment"): Tools > Home Page > Assortment Planning, next year's plan
// AS-CER-27 typed into the id filter (the list's pane scrolled to show Retrieve) and
// retrieved, Next (its SKU records made now), Next: the master assortment grid. Its bar's Add
// Item (and the dialog's Category), Copy Item and Forecast, the right button's Sales By Period,
// Format > Grid and Options > Measurement Units are clicked and typed; a SKU selected and sent
// to clearance leaves the master assortment's rows. Screenshots go to the temporary folder as
// desktop_assortment_*.png.

// A screen point of a window's client point, clicked with the button.
void ClickClient(CWnd& window, CPoint point, const char* button = "1")
{
    const CPoint at = OnScreen(window, point);
    XDesktop::Xdo({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", button});
}

// A dialog's control clicked in its middle.
void ClickControl(CWnd& parent, int id)
{
    CWnd* pControl = parent.GetDlgItem(id);
    if (!pControl)
        return;
    CRect rect;
    pControl->GetClientRect(&rect);
    ClickClient(*pControl, rect.CenterPoint());
}

// A bar's button clicked, as the idle pass has left it.
void ClickBarButton(CToolBar& bar, UINT command)
{
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CRect rect;
    bar.GetItemRect(bar.CommandToIndex(command), &rect);
    ClickClient(bar, rect.CenterPoint());
}

// The main bar's Home Page button clicked, the page maximised and the entry of that name
// clicked; false, with the reason, when the page or the entry is not there.
bool ClickHomePageEntry(CMainFrame& main, const char* name, std::string& why)
{
    CHomePageView* pPage = ClickHomePage(main);
    if (!pPage) {
        why = "the Home Page button opened no page";
        return false;
    }
    main.MDIMaximize(pPage->GetParentFrame());
    WaitWhileRunning([] { return false; }, 800);
    const int index = pPage->FindEntry(name);
    if (index < 0) {
        why = std::string("the Home Page has no ") + name;
        return false;
    }
    const CRect at = pPage->GetEntryClientRect(index);
    ClickClient(*pPage, CPoint(at.left + 12, at.CenterPoint().y));
    return true;
}

TEST(DesktopAssortment, TheCerealPlanWalksToItsMasterAssortmentAndItsCommandsOpenTheirDialogs)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_assortwalk");
    // The plans are planned at the sample's category level.
    database.Execute("INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES (-1, 'AUTO_MERCH_LEVEL_LOW', '4')"
                     " ON CONFLICT DO NOTHING");
    // Its clustering axes as the planner set them before: the stores by sales in even groups,
    // three along X and two along Y.
    database.Execute("UPDATE tsydata.lv9spx_mast SET x_break_type = 'G', x_groups = 3, x_loc_level = 4, x_kpi = 19133,"
                     " y_break_type = 'G', y_groups = 2, y_loc_level = 4, y_kpi = 19133 WHERE assortment_id = 3");

    // The modal windows as they come up on top, answered by their template (dialogs; the
    // answer knows how often that template came up before) or their text (message boxes);
    // what each showed, in order.
    std::vector<std::string> seen;
    std::map<UINT, std::function<void(CDialog&, int)>> answers;
    std::map<UINT, int> visits;
    std::map<std::string, std::string> boxAnswers;   // a box's text: the key pressed
    std::vector<CDialog*> pending;
    auto take = [&](CDialog* pDialog) { pending.push_back(pDialog); };
    QTimer modal;
    modal.setInterval(100);
    QWidget* answered = nullptr;   // the modal window last answered, until another is on top
    auto answeredAt = Clock::now();
    std::string popupKey;   // the key a context menu that comes up is answered with
    QObject::connect(&modal, &QTimer::timeout, [&] {
        // A context menu runs its own loop: its picture kept, its item chosen by its key.
        if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->isVisible() && !popupKey.empty()) {
            if (popup == answered && Ms(answeredAt) < 3000)
                return;
            answered = popup;
            answeredAt = Clock::now();
            QTimer::singleShot(500, [&] {
                seen.push_back("menu");
                SaveScreen("desktop_assortment_menu");
                Key(popupKey);
            });
            return;
        }
        QWidget* widget = QApplication::activeModalWidget();
        if (!ReadyForKeys(widget) || (widget == answered && Ms(answeredAt) < 3000))
            return;
        answered = widget;
        answeredAt = Clock::now();
        // The dialog of the modal widget, found through its window: a dialog met earlier may
        // be gone (it lived on its caller's stack).
        CDialog* pDialog = nullptr;
        const HWND hModal = AfxHandleFromWidget(widget);
        if (hModal && ::IsWindow(hModal))
            for (CDialog* p : pending)
                if (CWnd::FromHandlePermanent(hModal) == p)
                    pDialog = p;
        QTimer::singleShot(300, [&, widget, pDialog] {
            if (QApplication::activeModalWidget() != widget)
                return;
            answeredAt = Clock::now();
            if (pDialog) {
                const UINT id = pDialog->m_nIDHelp;
                CString caption;
                pDialog->GetWindowText(caption);
                seen.push_back("dialog " + std::to_string(id) + " \"" + testsupport::Str(caption) + "\"");
                SaveScreen("desktop_assortment_dialog_" + std::to_string(id) + "_" + std::to_string(visits[id]));
                const auto answer = answers.find(id);
                if (answer != answers.end())
                    answer->second(*pDialog, visits[id]++);
                else
                    Key("Escape");
            } else {
                const std::string text = widget->property("text").toString().toStdString();
                seen.push_back("box \"" + text + "\"");
                SaveScreen("desktop_assortment_box_" + std::to_string(seen.size()));
                const auto answer = boxAnswers.find(text);
                Key(answer != boxAnswers.end() ? answer->second : "Return");
            }
        });
    });
    // Waits until no modal window is up (or the time is up).
    const auto settled = [](int timeoutMs) {
        WaitWhileRunning([] { return QApplication::activeModalWidget() == nullptr; }, timeoutMs);
        WaitWhileRunning([] { return false; }, 500);
    };

    // The records are made now.
    answers[476] = [](CDialog& dialog, int) {
        ClickControl(dialog, 567);
        WaitWhileRunning([] { return false; }, 300);
        ClickControl(dialog, IDOK);
    };
    // Add Item: its Category button opens the category dialog (cancelled), then Cancel.
    answers[20100] = [](CDialog& dialog, int visit) { ClickControl(dialog, visit == 0 ? 1052 : IDCANCEL); };
    // Copy Item comes up as the same template after Add Item's two visits.
    answers[148] = [](CDialog& dialog, int) { ClickControl(dialog, IDCANCEL); };
    answers[1085] = [](CDialog& dialog, int) { ClickControl(dialog, IDCANCEL); };
    answers[283] = [](CDialog& dialog, int) { ClickControl(dialog, IDOK); };
    boxAnswers["Do you want to save changes to database?"] = "y";

    std::string failure, masterTitle;
    std::string bucketTitle, afterTitles;
    bool walked = false, metricSwitched = false, shownAfterMove = true;
    long moved = 0;
    std::string savedClearance, clusteringTitle, subAssortmentTitle;
    int masterSkus = -1, colouredCells = 0, cellsInTheirColour = 0;
    const int exitCode = RunLoggedOn(
        dsn, database.User(), failure,
        [&](CMainFrame* pMain) {
            auto fail = [&](const std::string& why) {
                failure = why;
                modal.stop();
                if (theApp.m_pMainWnd)
                    theApp.m_pMainWnd->PostMessage(WM_CLOSE);
            };
            const auto pause = [](int ms) { WaitWhileRunning([] { return false; }, ms); };
            pMain->MoveWindow(0, 0, 1280, 900);
            pause(1000);
            modal.start();
            CHomePageView* pPage = ClickHomePage(*pMain);
            if (!pPage)
                return fail("the Home Page button opened no page");
            pMain->MDIMaximize(pPage->GetParentFrame());
            pause(800);
            const int index = pPage->FindEntry("Assortment Planning");
            if (index < 0)
                return fail("the Home Page has no Assortment Planning");
            const std::vector<CFrameWnd*> before = ChildFrames(*pMain);
            const CRect at = pPage->GetEntryClientRect(index);
            ClickClient(*pPage, CPoint(at.left + 12, at.CenterPoint().y));
            CClusterSplitterFrame* pFrame = nullptr;
            WaitWhileRunning(
                [&] {
                    for (CFrameWnd* pChild : ChildFrames(*pMain))
                        if (std::find(before.begin(), before.end(), pChild) == before.end())
                            pFrame = dynamic_cast<CClusterSplitterFrame*>(pChild);
                    return pFrame != nullptr;
                },
                15000);
            if (!pFrame)
                return fail("Assortment Planning opened no plan window");
            pMain->MDIMaximize(pFrame);
            pause(1000);
            auto* pSetup = dynamic_cast<CAssortSetup*>(pFrame->GetSetupForm());
            if (!pSetup)
                return fail("the plan window shows no plan list");
            // The list's pane is narrower than its form: scrolled right with its scroll bar's
            // arrow until Retrieve shows whole.
            CRect pane, retrieve;
            pSetup->GetWindowRect(&pane);
            for (int i = 0; i < 40; ++i) {
                pSetup->GetDlgItem(CAssortSetup::IDC_RETRIEVE)->GetWindowRect(&retrieve);
                if (retrieve.right < pane.right - 4)
                    break;
                XDesktop::Xdo({"mousemove", std::to_string(pane.right - 8), std::to_string(pane.bottom - 8), "click", "1"});
                pause(100);
            }
            SaveScreen("desktop_assortment_setup_scrolled");
            // The id typed into the filter, Retrieve: the single match is the plan.
            ClickControl(*pSetup, CAssortSetup::IDC_ID_FILTER);
            Key("ctrl+a");
            Type("AS-CER-27");
            ClickControl(*pSetup, CAssortSetup::IDC_RETRIEVE);
            pause(3000);
            SaveScreen("desktop_assortment_setup");
            const auto frameTitle = [&] {
                CString text;
                pFrame->GetWindowText(text);
                return testsupport::Str(text);
            };
            const auto next = [&] {
                ClickControl(pFrame->GetButtonBar(), 6104);
                pause(1500);
                settled(60000);
            };
            next();
            next();
            auto* pGrid = dynamic_cast<CProductViewGrid*>(pFrame->GetStepWindow(2));
            masterTitle = frameTitle();
            if (!pGrid || pFrame->GetCurrentStep() != 2)
                return fail("Next, Next did not reach the master assortment: \"" + masterTitle + "\"");
            SaveScreen("desktop_assortment_master");
            bucketTitle = testsupport::Str(pGrid->CellText(0, 1));
            afterTitles = testsupport::Str(pGrid->CellText(pGrid->GetRowCount(), 0));
            CToolBar& bar = pFrame->GetToolBar();
            // Add Item, then Copy Item and Forecast on the first SKU's row.
            ClickBarButton(bar, 804);
            pause(1500);
            settled(15000);
            ROWCOL row = 2;
            while (row <= pGrid->GetRowCount() && !pGrid->RowCell(row))
                ++row;
            const CRect header = pGrid->CalcRectFromRowColEx(row, 0);
            ClickClient(*pGrid, header.CenterPoint());
            pause(500);
            for (UINT command : {805u, 803u}) {
                ClickBarButton(bar, command);
                pause(1500);
                settled(15000);
            }
            // The right button on the SKU's sales: its menu, Sales By Period.
            popupKey = "s";
            const CRect cell = pGrid->CalcRectFromRowColEx(row, 3);
            ClickClient(*pGrid, cell.CenterPoint(), "3");
            pause(1500);
            settled(15000);
            popupKey.clear();
            settled(15000);
            // Format > Grid ..., and Options > Measurement Units > Metric, then U.S. again.
            Key("alt+m");
            pause(500);
            Key("g");
            pause(1500);
            settled(15000);
            const bool wasMetric = CAppOptions::Metric() != FALSE;
            Key("alt+o");
            pause(500);
            Key("m");
            pause(300);
            Key(wasMetric ? "u" : "m");
            pause(1500);
            metricSwitched = (CAppOptions::Metric() != FALSE) != wasMetric;
            SaveScreen("desktop_assortment_units");
            Key("alt+o");
            pause(500);
            Key("m");
            pause(300);
            Key(wasMetric ? "m" : "u");
            pause(1500);

            // The SKU to clearance, as its row is selected and Clearance clicked.
            const WORD keyField = CFieldIdConv::AppField2MapField(958, static_cast<HL_TYPE>(10), 0x10000);
            moved = static_cast<long>(pGrid->NumberOf(pGrid->RowCell(row), keyField));
            ClickClient(*pGrid, pGrid->CalcRectFromRowColEx(row, 0).CenterPoint());
            pause(500);
            ClickBarButton(bar, 801);
            pause(1500);
            SaveScreen("desktop_assortment_clearance");
            shownAfterMove = false;
            for (ROWCOL r = 2; r <= pGrid->GetRowCount(); ++r)
                if (pGrid->RowCell(r) && !pGrid->IsRowHidden(r) &&
                    static_cast<long>(pGrid->NumberOf(pGrid->RowCell(r), keyField)) == moved)
                    shownAfterMove = true;

            // The plan saved with the bar's Save, then Next twice: the clustering criteria, then
            // the sub-assortments with their cells in their colours.
            ClickControl(pFrame->GetButtonBar(), 538);
            pause(1500);
            settled(15000);
            savedClearance = database.QueryValue("SELECT clearance FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " +
                                                 std::to_string(moved));
            next();
            clusteringTitle = frameTitle();
            next();
            subAssortmentTitle = frameTitle();
            if (auto* pView = dynamic_cast<CSubAssortView*>(pFrame->GetStepWindow(4));
                pView && pFrame->GetCurrentStep() == 4) {
                // Each cell holding stores dragged onto a sub-assortment's colour box of its own.
                CSubAssortmentSet* pSet = pView->GetSubAssortments();
                masterSkus = pSet ? pSet->GetMasterSkuCount() : -1;
                std::vector<int> full;
                for (size_t c = 0; c < pView->GetCellCounts().size(); ++c)
                    if (pView->GetCellCounts()[c] > 0)
                        full.push_back(static_cast<int>(c));
                for (size_t i = 0; pSet && i < full.size() && static_cast<int>(i) + 2 <= pSet->GetCount(); ++i) {
                    const int row = static_cast<int>(i) + 1;
                    const CRect rect = pView->CellRect(full[i]);
                    const CPoint from = OnScreen(*pView, CPoint(rect.left + 4, rect.top + 4));
                    const CPoint to = OnScreen(*pView, CPoint((pSet->GetColorLeft() + pSet->GetPanelRight()) / 2,
                                                              (pSet->GetEntry(row).top + pSet->GetEntry(row + 1).top) / 2));
                    XDesktop::Xdo({"mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1"});
                    pause(200);
                    XDesktop::Xdo({"mousemove", std::to_string((from.x + to.x) / 2), std::to_string((from.y + to.y) / 2)});
                    pause(200);
                    XDesktop::Xdo({"mousemove", std::to_string(to.x), std::to_string(to.y), "mouseup", "1"});
                    pause(500);
                }
                pause(800);
                SaveScreen("desktop_assortment_subassortments");
                const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
                for (int cell : full) {
                    const int row = pSet ? pSet->GetCell(cell) : 0;
                    if (row <= 0)
                        continue;
                    const CRect rect = pView->CellRect(cell);
                    const CPoint at = OnScreen(*pView, CPoint(rect.left + 4, rect.top + 4));
                    const QRgb pixel = screen.pixel(at.x, at.y);
                    const COLORREF colour = pSet->GetEntry(row).color;
                    ++colouredCells;
                    if (static_cast<int>(GetRValue(colour)) == qRed(pixel) &&
                        static_cast<int>(GetGValue(colour)) == qGreen(pixel) &&
                        static_cast<int>(GetBValue(colour)) == qBlue(pixel))
                        ++cellsInTheirColour;
                }
                pFrame->GetActiveDocument()->SetModifiedFlag(FALSE);
            }
            walked = true;
            modal.stop();
            pFrame->GetActiveDocument()->SetModifiedFlag(FALSE);
            pMain->PostMessage(WM_CLOSE);
        },
        300000, take);
    modal.stop();
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(walked);
    EXPECT_EQ(exitCode, 0);
    for (const std::string& line : seen)
        std::printf("desktop assortment: %s\n", line.c_str());
    EXPECT_EQ(masterTitle, "Assortment Planning - Build Master Assortment");
    EXPECT_EQ(bucketTitle, "MASTER ASSORTMENT");
    EXPECT_EQ(afterTitles, "Total");
    const auto showed = [&](const std::string& line) { return std::find(seen.begin(), seen.end(), line) != seen.end(); };
    EXPECT_TRUE(showed("dialog 476 \"Assortment Planning \"")) << "the records question after the first Next";
    EXPECT_TRUE(showed("dialog 20100 \"Add a Product\"")) << "Add Item";
    EXPECT_TRUE(showed("dialog 148 \"Set Category Data\"")) << "the Add Item dialog's Category";
    EXPECT_TRUE(showed("dialog 20100 \"Copy a Product\"")) << "Copy Item";
    EXPECT_TRUE(showed("dialog 1085 \"Forecast\"")) << "Forecast";
    EXPECT_TRUE(showed("menu")) << "the SKU's menu";
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& line) {
        return line.rfind("dialog 20112 \"Assortment Planning - Sales By Period   ( SKU:  ", 0) == 0;
    })) << "Sales By Period";
    EXPECT_TRUE(showed("dialog 283 \"Format Spreadsheet\"")) << "Format > Grid";
    EXPECT_TRUE(metricSwitched) << "Options > Measurement Units";
    EXPECT_FALSE(shownAfterMove) << "the SKU moved to clearance still shows among the master assortment's";
    // Saved: the plan's own changes, not another user's (an unanswered box would show above).
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [](const std::string& line) { return line.find("changed by another user") != std::string::npos; }),
              0);
    EXPECT_EQ(savedClearance, "1") << "the SKU moved to clearance and saved";
    EXPECT_EQ(clusteringTitle, "Assortment Planning - Review Clustering Criteria");
    EXPECT_EQ(subAssortmentTitle, "Assortment Planning - Assign Clusters to Sub-Assortments");
    EXPECT_EQ(std::to_string(masterSkus),
              database.QueryValue("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3 AND clearance = 0"))
        << "the sub-assortments' master SKUs leave out the one in clearance";
    EXPECT_GT(colouredCells, 0);
    EXPECT_EQ(cellsInTheirColour, colouredCells) << "each cell in its sub-assortment's colour";
    CTsyLogon::ClearUserInfo();
    CPreference::Cleanup();
}

// ---------------------------------------------------------------------------------------
// A worksheet as its planner works it, the program in this process on the display (its own
// run, "--plan"): Home Page > Merchandise Layout Plan with no layout open, "South Region"
// chosen in "Open Plan", the region's yearly sales clicked and typed over, spread, Save and
// Submit on the worksheet's bar, the program closed. Screenshots go to the temporary folder
// as desktop_plan_*.png.

// The number a cell of the worksheet shows.
double ShownNumber(CFPTabgridView& grid, ROWCOL row, ROWCOL col)
{
    CString shown = grid.GetValueRowCol(row, col);
    shown.Remove(',');
    return std::atof(shown);
}

TEST(DesktopPlan, AWorksheetOpenedFromTheHomePageTakesATypedTotalAndIsSavedAndSubmitted)
{
    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    const std::string dsn = SampleDatabase(database, "oxel_planwalk");
    // The sample's worksheets are the planner's: the walk logs on as the planner.
    database.Execute("UPDATE tsyapp.tsy_user SET password_hash = '" + optionstore::MakePasswordHash(kPassword) +
                     "' WHERE userident = 'PLANNER'");

    std::vector<std::string> seen;
    QTimer modal;
    modal.setInterval(100);
    QWidget* answered = nullptr;
    QObject::connect(&modal, &QTimer::timeout, [&] {
        QWidget* widget = QApplication::activeModalWidget();
        if (!widget)
            answered = nullptr;
        if (!ReadyForKeys(widget) || widget == answered)
            return;
        answered = widget;
        QTimer::singleShot(400, [&, widget] {
            if (QApplication::activeModalWidget() != widget)
                return;
            const std::string title = widget->windowTitle().toStdString();
            const std::string text = widget->property("text").toString().toStdString();
            seen.push_back(text.empty() ? "dialog \"" + title + "\"" : "box \"" + text + "\"");
            auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(AfxHandleFromWidget(widget)));
            if (title == "Open Plan" && pDialog) {
                // The region's worksheet clicked in the list, then Open.
                auto* pList = static_cast<CListCtrl*>(pDialog->GetDlgItem(IDC_PICKER_LIST));
                for (int i = 0; pList && i < pList->GetItemCount(); ++i)
                    if (pList->GetItemText(i, 1) == "South Region") {
                        CRect item;
                        pList->GetItemRect(i, &item, LVIR_LABEL);
                        ClickClient(*pList, item.CenterPoint());
                    }
                WaitWhileRunning([] { return false; }, 500);
                SaveScreen("desktop_plan_open");
                ClickControl(*pDialog, IDOK);
                return;
            }
            SaveScreen("desktop_plan_box_" + std::to_string(seen.size()));
            Key("Return");
        });
    });

    std::string failure, title;
    double before = 0, typedShown = 0, district = 0;
    std::string stored, status;
    bool walked = false;
    const int exitCode = RunLoggedOn(
        dsn, database.User(), failure,
        [&](CMainFrame* pMain) {
            // Closing the program asks about the open worksheet, and the boxes go on being
            // answered until it has ended.
            const auto close = [] {
                if (theApp.m_pMainWnd)
                    theApp.m_pMainWnd->PostMessage(WM_CLOSE);
            };
            const auto pause = [](int ms) { WaitWhileRunning([] { return false; }, ms); };
            modal.start();
            pMain->MoveWindow(0, 0, 1280, 900);
            pause(1000);
            if (!ClickHomePageEntry(*pMain, "Merchandise Layout Plan", failure))
                return close();
            CFPTabgridView* pGrid = nullptr;
            WaitWhileRunning(
                [&] {
                    for (CFrameWnd* pChild : ChildFrames(*pMain))
                        if (auto* pView = dynamic_cast<CFPTabgridView*>(pChild->GetActiveView()))
                            pGrid = pView;
                    return pGrid != nullptr && QApplication::activeModalWidget() == nullptr;
                },
                20000);
            if (!pGrid) {
                failure = "Merchandise Layout Plan opened no worksheet";
                return close();
            }
            pause(1500);
            title = testsupport::Str(pGrid->GetPlanTitle());
            SaveScreen("desktop_plan_grid");
            // The division's sales in the year at the region, clicked and typed over.
            const ROWCOL row = pGrid->FindRow(HL_MERCH1, 1, 25226);
            const ROWCOL year = pGrid->FindCol(HL_TIME1, 2026);
            if (row == 0 || year == 0) {
                failure = "the worksheet shows no yearly sales of the division";
                return close();
            }
            before = ShownNumber(*pGrid, row, year);
            pGrid->ShowLocation(1);
            district = ShownNumber(*pGrid, row, year);
            pGrid->ShowLocation(0);
            pause(500);
            ClickClient(*pGrid, pGrid->CalcRectFromRowColEx(row, year).CenterPoint());
            pause(700);
            Type("2500000");
            pause(300);
            Key("Return");
            pause(2000);
            typedShown = ShownNumber(*pGrid, row, year);
            SaveScreen("desktop_plan_typed");
            pGrid->ShowLocation(1);
            pause(300);
            district = district > 0 ? ShownNumber(*pGrid, row, year) / district : 0;
            pGrid->ShowLocation(0);
            auto& bar = static_cast<CFPGridFrameWnd*>(pGrid->GetParentFrame())->GetPlanBar();
            CFactCell* pCell = pGrid->GetFactCellAt(row, year);
            const long rowId = pCell ? pCell->GetLongValue(CSubcube::PlanField(959)) : 0;
            bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            pause(300);
            ClickControl(bar, ID_PLAN_SAVE);
            pause(2000);
            stored = database.QueryValue("SELECT measure1 FROM tsydata.mplan WHERE mplan_id = " + std::to_string(rowId));
            ClickControl(bar, ID_PLAN_SUBMIT);
            WaitWhileRunning([&] { return !pGrid->GetPlan()->IsModified(); }, 20000);
            pause(1500);
            status = database.QueryValue("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 2");
            SaveScreen("desktop_plan_submitted");
            walked = true;
            close();
        },
        300000, {}, "PLANNER", 2);
    modal.stop();
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(walked);
    EXPECT_EQ(exitCode, 0) << "the program ends once its main frame is closed";
    for (const std::string& line : seen)
        std::printf("desktop plan: %s\n", line.c_str());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "dialog \"Open Plan\""), seen.end());
    // Closing the program with the worksheet open asks first; Yes closes both.
    EXPECT_EQ(seen.back(), "box \"Closing this window will close all open windows.\n\tDo you want to close this window?\"");
    EXPECT_EQ(title, "Grocery 2026 - South Region");
    ASSERT_GT(before, 0);
    EXPECT_NEAR(typedShown, 2500000, 0.01) << "the typed total reached the year's cell";
    EXPECT_NEAR(district, 2500000 / before, 1e-3) << "the districts take their shares";
    EXPECT_NEAR(std::atof(stored.c_str()), 2500000, 0.01) << "Save wrote the working value";
    EXPECT_EQ(status, "2") << "Submit";
    CTsyLogon::ClearUserInfo();
    CPreference::Cleanup();
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--bare")
            g_bare = true;
    testsupport::SetUpProcessEnvironment();
    testsupport::DrawOnCallingThread();
    testsupport::UsePrivateSessionBus();
    std::unique_ptr<XDesktop> desktop;
    try {
        desktop = std::make_unique<XDesktop>(!g_bare);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktop_tests: %s\n", e.what());
        return 1;
    }
    g_desktop = desktop.get();
    // The program's windows go to the display, not to the offscreen platform of other tests.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int qtArgc = 1;
    static char name[] = "oxel";
    static char* qtArgv[] = {name, nullptr};
    auto* app = new QApplication(qtArgc, qtArgv);
    ::testing::InitGoogleTest(&argc, argv);
    bool home = false, assortment = false, plan = false;
    for (int i = 1; i < argc; ++i) {
        home = home || std::string(argv[i]) == "--home";
        assortment = assortment || std::string(argv[i]) == "--assortment";
        plan = plan || std::string(argv[i]) == "--plan";
    }
    // The application runs once a process: the in-process session, the Home Page walk and the
    // plan walk each have a run of their own.
    if (g_bare)
        ::testing::GTEST_FLAG(filter) = "DesktopSession.*";
    else if (home)
        ::testing::GTEST_FLAG(filter) = "DesktopHomePage.*";
    else if (assortment)
        ::testing::GTEST_FLAG(filter) = "DesktopAssortment.*";
    else if (plan)
        ::testing::GTEST_FLAG(filter) = "DesktopPlan.*";
    else if (::testing::GTEST_FLAG(filter) == "*")
        ::testing::GTEST_FLAG(filter) = "-DesktopHomePage.*:DesktopAssortment.*:DesktopPlan.*";
    int result = RUN_ALL_TESTS();
    testsupport::PgTestDatabase::DropProcessDatabase();
    delete app;
    desktop.reset();
    return result;
}
