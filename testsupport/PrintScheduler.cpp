/*
 * Runs a private CUPS scheduler and collects what it prints. Start lays out a folder tree, writes
 * the configuration and a shell script as the output device, launches the scheduler and waits
 * until its port answers. AddQueue then makes queues whose device address holds the output path,
 * and Jobs and Output find the resulting files by queue name and job id. Scheduler and client
 * commands share the port that PrintSchedulerPort picks once per process. Start has to succeed
 * before queues are added.
 */
#include "PrintScheduler.h"

#include "PdfTools.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

const char* const kScheduler = "/usr/sbin/cupsd";
const char* const kHelper = "/usr/lib/cups/daemon/cups-exec";
const char* const kAdmin = "/usr/sbin/lpadmin";

// Binding to port 0 lets the system choose a free port, which getsockname reads back. The socket
// is closed again, so the port is not reserved until the scheduler binds it. Returns 0 on failure.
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

void Write(const fs::path& file, const std::string& text)
{
    std::ofstream out(file);
    out << text;
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so done() runs at least once even with a limit of
    // zero, and once more after the last sleep.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

int PrintSchedulerPort()
{
    // Runs once per process, so later calls return the same port. A failure is kept too: 0 is
    // returned from then on and CUPS_SERVER stays as it was.
    static const int port = [] {
        int p = FreePort();
        if (p)
            ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(p)).c_str(), 1);
        return p;
    }();
    return port;
}

PrintScheduler::PrintScheduler() = default;

PrintScheduler::~PrintScheduler()
{
    // The scheduler must have ended before its folder goes, as it writes logs and spool files
    // there. The error code overload keeps the destructor from throwing on a failed removal.
    Stop();
    std::error_code ec;
    if (!m_root.empty())
        fs::remove_all(m_root, ec);
}

bool PrintScheduler::Start(std::string* reason)
{
    auto fail = [&](const std::string& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!fs::exists(kScheduler) || !fs::exists(kHelper) || !fs::exists(kAdmin))
        return fail("no CUPS scheduler on this machine (scripts/install-deps installs cups-daemon and cups-client)");
    const int port = PrintSchedulerPort();
    if (!port)
        return fail("no free port on the loopback interface for a private print scheduler");
    m_root = fs::temp_directory_path() / ("oxel-spool-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so that Jobs does not report
    // its files.
    fs::remove_all(m_root);
    for (const char* folder : {"spool", "cache", "state", "tmp", "log", "bin/backend", "bin/filter", "bin/daemon", "out"})
        fs::create_directories(m_root / folder);
    // The scheduler starts every job's programs through its helper, looked for beside them.
    std::error_code ec;
    fs::create_symlink(kHelper, m_root / "bin" / "daemon" / "cups-exec", ec);
    // The jobs run as the scheduler's unprivileged user, which must reach these two.
    fs::permissions(m_root / "out", fs::perms::all);
    fs::permissions(m_root / "tmp", fs::perms::all);
    // Listens on loopback only and asks for no login, which lets lpadmin add queues without a
    // password prompt.
    Write(m_root / "cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port) +
                                     "\nBrowsing No\nLogLevel warn\nDefaultAuthType None\nWebInterface No\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                     "  </Limit>\n</Policy>\n");
    std::string files;
    // Each pair becomes one directive, such as "RequestRoot <root>/spool"; the empty folder of
    // ServerRoot stands for the root itself.
    for (auto [key, folder] : {std::pair{"ServerRoot", ""}, {"RequestRoot", "spool"}, {"StateDir", "state"},
                               {"CacheDir", "cache"}, {"TempDir", "tmp"}, {"ServerBin", "bin"}})
        files += std::string(key) + " " + (m_root / folder).string() + "\n";
    files += "ErrorLog " + (m_root / "log" / "error_log").string() + "\nAccessLog " +
             (m_root / "log" / "access_log").string() + "\nPageLog " + (m_root / "log" / "page_log").string() +
             "\nPrintcap " + (m_root / "printcap").string() + "\nSandboxing Relaxed\n";
    // Without root rights the scheduler cannot switch users, so its jobs are set to run as the
    // current one.
    if (::getuid() != 0)
        files += "User " + std::to_string(::getuid()) + "\nGroup " + std::to_string(::getgid()) + "\n";
    Write(m_root / "cups-files.conf", files);
    // The device: the job's document whole into "<address>-<job id>.pdf" and its title into
    // "<address>-<job id>.title", each in one move so that a reader never sees half of it.
    const fs::path backend = m_root / "bin" / "backend" / "oxelfile";
    // CUPS calls a device without arguments to list it, otherwise with the job id as $1, the title
    // as $3 and perhaps a file as $6; without that file the document comes on standard input. Job
    // 7 of a queue at "oxelfile:/x/out/q" ends as "/x/out/q-7.pdf". The title is moved into place
    // before the document, so a reader that finds the .pdf finds its title as well.
    Write(backend,
          "#!/bin/sh\n"
          "if [ $# -eq 0 ]; then echo 'file oxelfile \"Unknown\" \"Job to a file\"'; exit 0; fi\n"
          "umask 022\n"
          "out=\"${DEVICE_URI#oxelfile:}-$1\"\n"
          "printf '%s' \"$3\" > \"$out.title.part\" || exit 1\n"
          "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi || exit 1\n"
          "mv \"$out.title.part\" \"$out.title\"\n"
          "mv \"$out.part\" \"$out.pdf\"\n");
    // CUPS runs a device program as root when others may not execute it, so these bits keep it
    // under the unprivileged user.
    fs::permissions(backend, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // With -f the scheduler stays in the foreground, so m_scheduler is the scheduler itself and
    // Stop can end it.
    m_scheduler.start(kScheduler, {"-f", "-c", QString::fromStdString((m_root / "cupsd.conf").string()), "-s",
                                   QString::fromStdString((m_root / "cups-files.conf").string())});
    if (!m_scheduler.waitForStarted(10000) || !WaitUntil([&] { return Listening(port); }, std::chrono::seconds(15))) {
        const std::string why = Read(m_root / "log" / "error_log");
        Stop();
        return fail("the private print scheduler did not start here: " + why);
    }
    return true;
}

bool PrintScheduler::AddQueue(const std::string& name, std::string* reason)
{
    // After -p, the option -E enables the queue and lets it accept jobs; before it, it would ask
    // for encryption.
    const std::string added = RunProgram(kAdmin, {"-h", Server(), "-p", name, "-E", "-v",
                                                  "oxelfile:" + (m_root / "out" / name).string(), "-m", "raw"});
    // RunProgram returns only text here, so success is judged by whether lpstat knows the queue.
    // The text of lpadmin becomes the reason otherwise.
    if (RunProgram("lpstat", {"-h", Server(), "-p", name}).find(name) != std::string::npos)
        return true;
    if (reason)
        *reason = added;
    return false;
}

fs::path PrintScheduler::Output(const std::string& queue, int job) const
{
    return m_root / "out" / (queue + "-" + std::to_string(job) + ".pdf");
}

std::vector<SpooledJob> PrintScheduler::Jobs(const std::string& queue) const
{
    std::vector<std::pair<int, SpooledJob>> found;
    std::error_code ec;
    const std::string prefix = queue + "-";
    for (const auto& entry : fs::directory_iterator(m_root / "out", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".pdf")
            continue;
        // atoi stops at the dot: "q-12.pdf" gives 12 for the queue "q".
        const int job = std::atoi(name.c_str() + prefix.size());
        fs::path title = entry.path();
        title.replace_extension(".title");
        found.push_back({job, {Read(title), entry.path()}});
    }
    // Folder order is arbitrary, and sorting by name would put job 10 before job 2.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SpooledJob> jobs;
    for (auto& [id, job] : found)
        jobs.push_back(std::move(job));
    return jobs;
}

std::string PrintScheduler::JobList() const
{
    return RunProgram("lpstat", {"-h", Server(), "-W", "all", "-o"}) + Read(m_root / "log" / "error_log");
}

void PrintScheduler::Stop()
{
    // Makes the call harmless when nothing was started or the scheduler has already ended, as in
    // the destructor after a failed Start.
    if (m_scheduler.state() == QProcess::NotRunning)
        return;
    m_scheduler.terminate();
    if (!m_scheduler.waitForFinished(10000)) {
        m_scheduler.kill();
        m_scheduler.waitForFinished(5000);
    }
}

}  // namespace testsupport
