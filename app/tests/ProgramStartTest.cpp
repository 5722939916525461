// The program's own start-up: its application object started by the framework with a logon
// whose passwords are left out, the logon dialog answered, and the main frame it shows; and
// the built program started as the run command starts it, found on a private session bus
// by the objects its start-up registers there, and stopped.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "ImageHolder.h"

#include "PasswordHash.h"
#include "Preference.h"
#include "TsyLogon.h"
#include "resources/LogonIds.h"

#include "afxdisp.h"
#include "resources/Resource.h"
#include "window/WinApp.h"
#include "window/WindowRecord.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "SessionBus.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QImage>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern CRivletApp theApp;

namespace {

const char* const kUser = "OXELRUN";
const char* const kPassword = "counter";

// {68722CE3-D2C4-11D4-805F-0050DA2062EF}: the single-instance object; the two companions;
// {478597AA-F4FB-41FF-9A4A-45746A...}: the connection server's document, found by ProgID.
const char* const kSingleInstance = "68722CE3D2C411D4805F0050DA2062EF";
const char* const kCompanion1 = "0555A221990D11D3802D0050DA1A8E8C";
const char* const kCompanion2 = "503B9177B21745D19FE34F80ED753125";

QString RunningName(const QString& hex) { return "org.oxel.ole.Running.C" + hex; }

QString ConnectionServerHex()
{
    CLSID clsid;
    if (FAILED(CLSIDFromProgID("TSXCon.Document", &clsid)))
        return {};
    TCHAR text[39];
    AfxGuidToText(clsid, text);
    QString hex;
    for (const char* p = text; *p; ++p)
        if (std::isxdigit(static_cast<unsigned char>(*p)))
            hex += QChar(*p);
    return hex;
}

bool OnBus(const QString& name)
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QStringList names = bus ? bus->registeredServiceNames().value() : QStringList();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}

bool HasCommand(CMenu* pMenu, UINT id)
{
    for (UINT pos = 0; pMenu && pos < pMenu->GetMenuItemCount(); ++pos) {
        if (pMenu->GetMenuItemID(static_cast<int>(pos)) == id || HasCommand(pMenu->GetSubMenu(static_cast<int>(pos)), id))
            return true;
    }
    return false;
}

class ProgramStart : public ::testing::Test {
protected:
    // A user of the program's own on the tests' database, and the database login's password
    // in libpq's password file, where a logon without passwords finds it.
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        ASSERT_TRUE(testsupport::UsePrivateSessionBus());
        const auto& database = testsupport::SchemaDatabase();
        database.Execute("INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (95, 'Runners') "
                         "ON CONFLICT DO NOTHING;"
                         "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, password_hash) VALUES (95, '" +
                         std::string(kUser) + "', 95, '" + optionstore::MakePasswordHash(kPassword) +
                         "') ON CONFLICT DO NOTHING");
        // The user's clear-colour ranges of product pictures: red 10 to 40 shown as 200, green
        // 20 to 50 shown as 210, blue 30 to 60 shown as 220.
        database.Execute("INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES "
                         "(95, 'CLEAR_RCOLOR_LOW', '10'), (95, 'CLEAR_RCOLOR_HIGH', '40'), (95, 'CLEAR_RCOLOR_SHOW', '200'),"
                         "(95, 'CLEAR_GCOLOR_LOW', '20'), (95, 'CLEAR_GCOLOR_HIGH', '50'), (95, 'CLEAR_GCOLOR_SHOW', '210'),"
                         "(95, 'CLEAR_BCOLOR_LOW', '30'), (95, 'CLEAR_BCOLOR_HIGH', '60'), (95, 'CLEAR_BCOLOR_SHOW', '220') "
                         "ON CONFLICT DO NOTHING");
        s_dir = new testsupport::TempDir;
        const std::filesystem::path passFile = *s_dir / "pgpass";
        std::ofstream(passFile) << "*:*:*:" << database.User() << ":" << database.Password() << "\n";
        std::filesystem::permissions(passFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace);
        setenv("PGPASSFILE", passFile.c_str(), 1);
        s_dsn = database.DataSourceName("oxel_program");
    }
    static void TearDownTestSuite()
    {
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsyapp.userpref WHERE tsy_user_id = 95;"
            "DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 95;"
            "DELETE FROM tsyapp.tsy_group WHERE tsy_group_id = 95");
        unsetenv("PGPASSFILE");
        delete s_dir;
        s_dir = nullptr;
    }

    // user, password, user id, group id, data source, database user, database password: the
    // two passwords left out.
    static std::string Logon()
    {
        return std::string(kUser) + "  95 95 " + s_dsn + " " + testsupport::SchemaDatabase().User() + " ";
    }

    static testsupport::TempDir* s_dir;
    static std::string s_dsn;
};

testsupport::TempDir* ProgramStart::s_dir = nullptr;
std::string ProgramStart::s_dsn;

}  // namespace

TEST_F(ProgramStart, TheProgramLogsOnThroughItsDialogAndShowsTheMainFrameWithItsBars)
{
    testsupport::DialogScript dialogs;
    bool answered = false;
    dialogs.OnDialog(IDD_OPTIONSTORE_LOGON, [&](CDialog& dialog) {
        testsupport::TypeText(dialog, IDC_LOGON_USER, kUser);
        testsupport::TypeText(dialog, IDC_LOGON_PASSWORD, kPassword);
        answered = true;
        testsupport::ClickButton(dialog, IDOK);
    });

    bool seen = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!answered || theApp.m_pSplashWnd || seen)
            return;
        seen = true;
        poll.stop();
        auto* pFrame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_TRUE(pFrame->IsWindowVisible());
        EXPECT_EQ(CTsyLogon::GetUser(), CString(kUser));
        EXPECT_TRUE(CTsyLogon::GetPWD().IsEmpty());
        EXPECT_TRUE(CTsyLogon::GetLogPass().IsEmpty());
        // The logon pass handed the user's clear colours to the product image cache.
        CLEARCOLORS clear;
        CImageHolder::Instance()->GetClearColors(clear);
        const UINT expected[9] = {10, 40, 200, 20, 50, 210, 30, 60, 220};
        const UINT held[9] = {clear.redLow,   clear.redHigh,   clear.redShow,  clear.greenLow, clear.greenHigh,
                              clear.greenShow, clear.blueLow, clear.blueHigh, clear.blueShow};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(held[i], expected[i]) << "clear colour " << i;
        // The menu bar: the main menu's eight pop-ups, the lookup tables in place of their
        // placeholder.
        CMenu* pMenu = pFrame->GetMenu();
        ASSERT_NE(pMenu, nullptr);
        ASSERT_EQ(pMenu->GetMenuItemCount(), 8u);
        CString title;
        pMenu->GetMenuString(0, title, MF_BYPOSITION);
        EXPECT_EQ(title, CString("&File"));
        pMenu->GetMenuString(7, title, MF_BYPOSITION);
        EXPECT_EQ(title, CString("&Help"));
        EXPECT_FALSE(HasCommand(pMenu, 33033));
        EXPECT_TRUE(HasCommand(pMenu, 5000));
        // The tool bar and the status bar, shown.
        ASSERT_NE(pFrame->GetToolBar(), nullptr);
        EXPECT_TRUE(pFrame->GetToolBar()->IsWindowVisible());
        EXPECT_GT(pFrame->GetToolBar()->GetCount(), 0);
        EXPECT_TRUE(pFrame->GetStatusBar()->IsWindowVisible());
        // The main window carries the program's icon.
        HICON icon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(2), RT_GROUP_ICON), MAKEINTRESOURCE(2));
        EXPECT_NE(icon, nullptr);
        EXPECT_EQ(pFrame->GetIcon(TRUE), icon);
        EXPECT_EQ(pFrame->GetIcon(FALSE), icon);
        testsupport::SaveScreenshot(*pFrame, "program-main-frame");
        QWidget* widget = AfxGetWidget(pFrame->GetSafeHwnd());
        ASSERT_NE(widget, nullptr);
        const QImage picture = widget->window()->grab().toImage();
        EXPECT_GT(picture.width(), 0);
        EXPECT_GT(picture.height(), 0);
        pFrame->PostMessage(WM_CLOSE);
    });
    poll.start();
    // No test waits for ever: the frame closes after a minute whatever happened.
    QTimer::singleShot(60000, [&] {
        if (!seen && theApp.m_pMainWnd)
            theApp.m_pMainWnd->PostMessage(WM_CLOSE);
    });

    std::string commandLine = Logon();
    const int exitCode = AfxWinMain(nullptr, nullptr, commandLine.data(), SW_SHOW);
    EXPECT_TRUE(seen) << "the logon never completed";
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(theApp.m_dwRotSingleInstance, 0u);
    CTsyLogon::ClearUserInfo();
    CPreference::Cleanup();
    testsupport::LogOff();
}

TEST_F(ProgramStart, TheBuiltProgramStartedAsTheRunCommandDoesRegistersItsObjectsOnTheBus)
{
    QProcess program;
    program.setProgram(QStringLiteral(OXEL_SOURCE_DIR "/scripts/start"));
    program.setArguments({kUser, "95", "95", QString::fromStdString(s_dsn),
                          QString::fromStdString(testsupport::SchemaDatabase().User())});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OXEL_BUILD_DIR", OXEL_BUILD_DIR);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));

    // Its start-up registers the single-instance object and the two companions, and
    // publishes the logon through the connection server, which registers its document.
    const QStringList expected = {RunningName(kSingleInstance), RunningName(kCompanion1), RunningName(kCompanion2)};
    bool registered = false;
    for (int i = 0; i < 1200 && !registered && program.state() == QProcess::Running; ++i) {
        const QString server = ConnectionServerHex();
        registered = !server.isEmpty() && OnBus(RunningName(server)) &&
                     std::all_of(expected.begin(), expected.end(), OnBus);
        if (!registered)
            testsupport::ProcessEventsUntil([] { return false; }, 50);
    }
    EXPECT_TRUE(registered) << "the program's objects never appeared on the bus";
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended by itself";

    program.terminate();
    if (!program.waitForFinished(15000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    for (const QString& name : expected)
        EXPECT_TRUE(testsupport::ProcessEventsUntil([&] { return !OnBus(name); }, 5000)) << name.toStdString();

    // The connection server keeps the published logon until told to forget it; then it ends.
    CoInitialize(nullptr);
    CLSID clsid;
    ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID("TSXCon.Document", &clsid)));
    LPUNKNOWN active = nullptr;
    if (SUCCEEDED(GetActiveObject(clsid, nullptr, &active)) && active) {
        COleDispatchDriver server;
        LPDISPATCH dispatch = nullptr;
        ASSERT_TRUE(SUCCEEDED(active->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))));
        active->Release();
        server.AttachDispatch(dispatch);
        server.InvokeHelper(4, DISPATCH_METHOD, VT_EMPTY, nullptr, static_cast<const BYTE*>(nullptr));
        server.ReleaseDispatch();
    }
    const QString serverName = RunningName(ConnectionServerHex());
    EXPECT_TRUE(testsupport::ProcessEventsUntil([&] { return !OnBus(serverName); }, 10000));
}
