// Printing through the print spooler: a private CUPS scheduler on a temporary folder and a port
// of its own, with one queue whose device writes each job to a file, read back with poppler.
#include "afxwin.h"
#include "print/Printers.h"

#include "PdfTools.h"
#include "QtApp.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char* const kScheduler = "/usr/sbin/cupsd";
const char* const kHelper = "/usr/lib/cups/daemon/cups-exec";
const char* const kQueue = "OxelSpool";

// A port nobody listens on now.
int FreePort()
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool Listening(int port)
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool up = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return up;
}

// The spooler client library reads its server once, on first use: the whole test process talks
// to the private scheduler's port, which answers only while the scheduler of these tests runs.
const int kPort = [] {
    int port = FreePort();
    if (port)
        ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    return port;
}();

void Write(const fs::path& file, const std::string& text)
{
    std::ofstream out(file);
    out << text;
}

template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

class PrintSpoolerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        if (!fs::exists(kScheduler) || !fs::exists(kHelper) || !fs::exists("/usr/sbin/lpadmin"))
            GTEST_SKIP() << "no CUPS scheduler on this machine (scripts/install-deps installs cups-daemon and "
                            "cups-client)";
        if (!kPort)
            GTEST_SKIP() << "no free port on the loopback interface for a private print scheduler";
        m_root = fs::temp_directory_path() / ("oxel-spool-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        for (const char* folder : {"spool", "cache", "state", "tmp", "log", "bin/backend", "bin/filter", "bin/daemon",
                                   "out"})
            fs::create_directories(m_root / folder);
        // The scheduler starts every job's programs through its helper, looked for beside them.
        std::error_code ec;
        fs::create_symlink(kHelper, m_root / "bin" / "daemon" / "cups-exec", ec);
        // The jobs run as the scheduler's unprivileged user, which must reach these two.
        fs::permissions(m_root / "out", fs::perms::all);
        fs::permissions(m_root / "tmp", fs::perms::all);
        writeConfiguration();
        m_scheduler.start(kScheduler, {"-f", "-c", QString::fromStdString((m_root / "cupsd.conf").string()), "-s",
                                       QString::fromStdString((m_root / "cups-files.conf").string())});
        if (!m_scheduler.waitForStarted(10000) ||
            !WaitFor([] { return Listening(kPort); }, std::chrono::seconds(15))) {
            std::ifstream log(m_root / "log" / "error_log");
            std::string why((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            stopScheduler();
            GTEST_SKIP() << "the private print scheduler did not start here: " << why;
        }
        // A queue that takes the document as it comes and hands it to the file device.
        const std::string added =
            testsupport::RunProgram("/usr/sbin/lpadmin", {"-h", server(), "-p", kQueue, "-E", "-v",
                                                          "oxelfile:" + output().string(), "-m", "raw"});
        ASSERT_TRUE(testsupport::RunProgram("lpstat", {"-h", server(), "-p", kQueue}).find(kQueue) !=
                    std::string::npos)
            << added;
    }
    void TearDown() override
    {
        stopScheduler();
        std::error_code ec;
        if (!m_root.empty())
            fs::remove_all(m_root, ec);
    }

    static std::string server() { return "127.0.0.1:" + std::to_string(kPort); }
    fs::path output() const { return m_root / "out" / "job.pdf"; }

    void writeConfiguration()
    {
        Write(m_root / "cupsd.conf", "Listen 127.0.0.1:" + std::to_string(kPort) +
                                         "\nBrowsing No\nLogLevel warn\nDefaultAuthType None\nWebInterface No\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                         "  </Limit>\n</Policy>\n");
        std::string files;
        for (auto [key, folder] : {std::pair{"ServerRoot", ""}, {"RequestRoot", "spool"}, {"StateDir", "state"},
                                   {"CacheDir", "cache"}, {"TempDir", "tmp"}, {"ServerBin", "bin"}})
            files += std::string(key) + " " + (m_root / folder).string() + "\n";
        files += "ErrorLog " + (m_root / "log" / "error_log").string() + "\nAccessLog " +
                 (m_root / "log" / "access_log").string() + "\nPageLog " + (m_root / "log" / "page_log").string() +
                 "\nPrintcap " + (m_root / "printcap").string() + "\nSandboxing Relaxed\n";
        if (::getuid() != 0)
            files += "User " + std::to_string(::getuid()) + "\nGroup " + std::to_string(::getgid()) + "\n";
        Write(m_root / "cups-files.conf", files);
        // The device: copies the job's document whole to the file its address names, in one move so
        // that a reader never sees half of it.
        const fs::path backend = m_root / "bin" / "backend" / "oxelfile";
        Write(backend,
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'file oxelfile \"Unknown\" \"Job to a file\"'; exit 0; fi\n"
              "umask 022\n"
              "out=\"${DEVICE_URI#oxelfile:}\"\n"
              "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi || exit 1\n"
              "mv \"$out.part\" \"$out\"\n");
        fs::permissions(backend, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    }
    void stopScheduler()
    {
        if (m_scheduler.state() == QProcess::NotRunning)
            return;
        m_scheduler.terminate();
        if (!m_scheduler.waitForFinished(10000)) {
            m_scheduler.kill();
            m_scheduler.waitForFinished(5000);
        }
    }

    fs::path m_root;
    QProcess m_scheduler;
};

}  // namespace

TEST_F(PrintSpoolerTest, DocumentPrintedToAQueueReachesItsDeviceAsDrawn)
{
    afx::print::PrinterEntry entry;
    ASSERT_TRUE(afx::print::FindPrinter(kQueue, &entry));
    EXPECT_EQ(entry.port, kQueue);

    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, kQueue, nullptr, nullptr));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Spooled plan";
    ASSERT_GT(dc.StartDoc(&info), 0);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.SetMapMode(MM_LOENGLISH);
        dc.Rectangle(100, -100, 200, -200);
        CString text;
        text.Format("Spooled page %d", page);
        dc.TextOut(100, -300, text);
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_EQ(dc.EndDoc(), 1);
    dc.DeleteDC();

    ASSERT_TRUE(WaitFor([&] { return fs::exists(output()); }, std::chrono::seconds(30)))
        << testsupport::RunProgram("lpstat", {"-h", server(), "-W", "all", "-o"});
    EXPECT_EQ(testsupport::PdfPageCount(output()), 2);
    const std::string text = testsupport::PdfText(output());
    EXPECT_NE(text.find("Spooled page 1"), std::string::npos) << text;
    EXPECT_LT(text.find("Spooled page 1"), text.find("Spooled page 2"));
}

TEST_F(PrintSpoolerTest, QueueNotOnTheSpoolerMakesNoPrinterDC)
{
    CDC dc;
    EXPECT_FALSE(dc.CreateDC(nullptr, "NoSuchQueue", nullptr, nullptr));
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
}
