// The web report launcher: the page address it builds from tsydata.webappurl, the level, the
// object and the logon, handed to the desktop's browser; the message when no address is
// configured; and the main frame's Reports command.
#include "reportpages/KWRReport.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "TsyLogon.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

// A small shell script plays the browser: it writes its arguments to a log file in the test's
// temporary directory, and Opened reads them back. The launch goes through a separate process, so
// a test has to wait for the file instead of looking for it at once.
class WebReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        // "p&w" encodes to "cCZ3": no padding of its own, so the page's "%3D" stands alone.
        CTsyLogon::InitUserInfo("planner p&w 1001 1 dsn u p");
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<CRivletApp>();
        ASSERT_NE(m_app->GetLorvantiDb(), nullptr);
        m_handler = (m_dir / "browser.sh").string();
        m_log = (m_dir / "opened.txt").string();
        // The script prints one argument per line into a .part file and renames it only when
        // complete. Once m_log exists its text is therefore whole, and Opened cannot read half an
        // address.
        std::ofstream(m_handler) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << m_log << ".part' && mv '" << m_log
                                 << ".part' '" << m_log << "'\n";
        std::filesystem::permissions(m_handler, std::filesystem::perms::owner_all);
        setenv("OXEL_DESKTOP_OPEN", m_handler.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("OXEL_DESKTOP_OPEN");
        // googletest calls TearDown even after a fatal failure in SetUp, so m_app may be null or
        // have no main window. The window is destroyed and its events drained while the
        // application object still exists.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        testsupport::ProcessPendingEvents();
        m_app.reset();
        testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.webappurl");
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_strings, m_strings);
    }
    static void Configure(const char* url, const char* server)
    {
        // Old rows go first, so the table holds just the one address under test.
        testsupport::SchemaDatabase().Execute(std::string("DELETE FROM tsydata.webappurl; INSERT INTO tsydata.webappurl "
                                                          "(url, server) VALUES ('") +
                                              url + "', '" + server + "')");
    }
    // The address the browser was given, waiting for the handler; empty when none came.
    std::string Opened()
    {
        // Waits at most 300 turns of 10 ms, about three seconds, and leaves as soon as the file
        // appears.
        for (int i = 0; i < 300 && !std::filesystem::exists(m_log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(m_log).rdbuf();
        // Removing the log makes the next call wait for a new launch; otherwise the second case of
        // a loop would read the first case's address.
        std::filesystem::remove(m_log);
        return text.str();
    }

    testsupport::TempDir m_dir;
    std::string m_handler;
    std::string m_log;
    HINSTANCE m_strings = nullptr;
    std::unique_ptr<CRivletApp> m_app;
};

// The user comes from the logon text in SetUp and the server from the row Configure writes, so a
// test that compares with this tail must configure "kwrhost".
const std::string kTail = "&direct=true&lcl=en_US&server=kwrhost&user=planner&session=%7BB64%7DcCZ3%3D";

}  // namespace

TEST_F(WebReports, TheLevelAndObjectNameTheReportAndTheAddressLosesItsTrailingBlanks)
{
    Configure("http://127.0.0.1/kwr/   ", "kwrhost  ");
    // The section flag matters at level 7, where 1 gives "section" with the prefix l7l_ and 0
    // gives "planogram" with l7m_. An id of 0 drops the object parameter, as for region. HL_NONE
    // and level 10 both become "adhoc", and level 10 passes its id bare, without a level prefix.
    const struct {
        HL_TYPE level;
        long id;
        int section;
        const char* query;
    } cases[] = {
        {static_cast<HL_TYPE>(4), 1234, 0, "?type=store&object=l4_1234"},
        {static_cast<HL_TYPE>(7), 55, 1, "?type=section&object=l7l_55"},
        {static_cast<HL_TYPE>(7), 55, 0, "?type=planogram&object=l7m_55"},
        {static_cast<HL_TYPE>(1), 9, 0, "?type=company&object=l1_9"},
        {static_cast<HL_TYPE>(6), 3, 0, "?type=area&object=l6_3"},
        {static_cast<HL_TYPE>(2), 0, 0, "?type=region"},
        {HL_NONE, 0, 1, "?type=adhoc"},
        {static_cast<HL_TYPE>(10), 77, 0, "?type=adhoc&object=77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        CKWRReport report;
        EXPECT_EQ(report.RunReport(c.level, c.id, c.section), 1);
        // The blanks configured after the address and the server must both be gone. The final
        // newline is the script's own, one for its single argument.
        EXPECT_EQ(Opened(), std::string("http://127.0.0.1/kwr/selectReport.jsp") + c.query + kTail + "\n");
    }
}

TEST_F(WebReports, WithoutAnAddressTheUserIsToldAndNothingOpens)
{
    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.webappurl");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("has not been configured", IDOK);
        CKWRReport report;
        EXPECT_EQ(report.RunReport(static_cast<HL_TYPE>(4), 12, 0), 0);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONERROR));
    }
    // A launch would write its file from another process, so the check allows it a moment before
    // concluding that nothing opened.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(m_log));
}

TEST_F(WebReports, TheReportsCommandOpensAnAdHocReport)
{
    Configure("http://127.0.0.1/kwr/", "kwrhost");
    auto* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    // TearDown finds the frame through m_pMainWnd and destroys it there.
    m_app->m_pMainWnd = pFrame;
    pFrame->SendMessage(WM_COMMAND, 33169);
    EXPECT_EQ(Opened(), "http://127.0.0.1/kwr/selectReport.jsp?type=adhoc" + kTail + "\n");
}
