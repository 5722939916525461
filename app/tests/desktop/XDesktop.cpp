/*
 * Runs desktop programs as child processes for tests, on a private Xvfb display, with openbox as
 * window manager if asked. Children are started by one fork-and-exec helper and collected by
 * WaitChild, which turns their end into a single number. The constructor puts the new display into
 * this process's DISPLAY, so what is spawned afterwards inherits it; an XDesktop must therefore
 * exist before the programs meant to appear on it. Queries and window actions go through command
 * line tools whose output or exit code is read back, and CpuMs reads a process's CPU time from
 * /proc.
 */
#include "XDesktop.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <fstream>

extern char** environ;

namespace desktoptest {

namespace {

using Clock = std::chrono::steady_clock;

// Fork and exec with the environment given added; the pipe's write end as fd 'keepFd' (if any).
pid_t spawnWith(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd, int errFd,
                int keepFd)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Its own process group, so that whatever it starts ends with it; and it ends when the
    // test process does, however that ends.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // putenv keeps the pointer instead of copying, which works because env stays alive in the
    // child until exec replaces it.
    for (const std::string& e : env)
        putenv(const_cast<char*>(e.c_str()));
    int null = open("/dev/null", O_RDWR);
    // dup2 leaves the copy without close-on-exec, so 0, 1 and 2 survive exec even though the
    // descriptors they came from may be marked to close.
    dup2(null, 0);
    dup2(outFd >= 0 ? outFd : null, 1);
    dup2(errFd >= 0 ? errFd : null, 2);
    // Clearing the flag lets this descriptor through exec under the same number, which the caller
    // may already have written into argv.
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if exec failed. _exit skips the exit handlers and stdio buffers copied from the
    // test process; 127 is what WaitChild then reports.
    _exit(127);
}

void endChild(pid_t pid)
{
    // Zero or a negative pid would make kill address this process's own group or other processes.
    if (pid <= 0)
        return;
    // The negative pid signals the whole group. The child creates that group itself after the
    // fork, so the pid is signalled as well in case the group does not exist yet.
    kill(-pid, SIGTERM);
    kill(pid, SIGTERM);
    if (WaitChild(pid, 3000) == -1)
        WaitChild(pid, 1000);
}

}  // namespace

// Returns the exit code, or 128 plus the signal number, so an end by SIGTERM (15) gives 143. -1
// means the time ran out and the child's group was killed; -2 means waitpid failed, for instance
// because the child was already collected.
int WaitChild(pid_t pid, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0)
            return -2;
        if (Clock::now() > end) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this blocking wait collects the child and leaves no
            // zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& errFile)
{
    int errFd = -1;
    if (!errFile.empty())
        errFd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_t pid = spawnWith(argv, env, -1, errFd, -1);
    if (errFd >= 0)
        close(errFd);
    return pid;
}

XDesktop::XDesktop(bool withWindowManager)
{
    // Xvfb picks a free display number itself and writes it to the pipe.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    m_server = spawnWith({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten",
                          "tcp", "-noreset"},
                         {}, -1, -1, fds[1]);
    // With the parent's copy closed, read reports end of file if Xvfb exits early, instead of the
    // loop running its full 20 seconds.
    close(fds[1]);
    std::string number;
    const auto end = Clock::now() + std::chrono::seconds(20);
    // The number may arrive in pieces; only the newline proves it complete. "99\n" becomes display
    // ":99".
    while (Clock::now() < end && number.find('\n') == std::string::npos) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[32];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            number.append(buf, static_cast<size_t>(n));
        }
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        endChild(m_server);
        m_server = -1;
        throw std::runtime_error("Xvfb did not start (is it installed? scripts/install-deps adds it)");
    }
    m_display = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", m_display.c_str(), 1);
    if (!withWindowManager)
        return;
    m_wm = spawnWith({"openbox", "--sm-disable"}, {}, -1, -1, -1);
    // The manager is up once it has set its check window on the root window.
    const auto wmEnd = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < wmEnd) {
        int status = 0;
        std::string out;
        {
            int p[2];
            if (pipe2(p, O_CLOEXEC) != 0)
                break;
            pid_t x = spawnWith({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, {}, p[1], -1, -1);
            close(p[1]);
            char buf[256];
            ssize_t n;
            while ((n = read(p[0], buf, sizeof buf)) > 0)
                out.append(buf, static_cast<size_t>(n));
            close(p[0]);
            status = WaitChild(x, 5000);
        }
        if (status == 0 && out.find("window id") != std::string::npos)
            return;
        // If openbox has already exited, waiting longer is pointless. This call has also collected
        // it, so the pid is dropped and not signalled later.
        if (waitpid(m_wm, &status, WNOHANG) == m_wm) {
            m_wm = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("openbox did not start (is it installed? scripts/install-deps adds it)");
}

XDesktop::~XDesktop()
{
    // The window manager is a client of the server, so it ends first.
    endChild(m_wm);
    endChild(m_server);
}

std::string XDesktop::Xdo(const std::vector<std::string>& args, int* status, int timeoutMs)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Output(argv, status, timeoutMs);
}

std::string XDesktop::Output(const std::vector<std::string>& argv, int* status, int timeoutMs)
{
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0)
        return {};
    pid_t pid = spawnWith(argv, {}, p[1], -1, -1);
    close(p[1]);
    std::string out;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Without O_NONBLOCK, a silent child would block read and the deadline below would not be
    // checked.
    fcntl(p[0], F_SETFL, O_NONBLOCK);
    for (;;) {
        pollfd f{p[0], POLLIN, 0};
        poll(&f, 1, 20);
        char buf[512];
        ssize_t n = read(p[0], buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<size_t>(n));
            continue;
        }
        // Zero means every write end is closed. A negative result, usually no data yet, goes round
        // again until the deadline.
        if (n == 0 || Clock::now() > end)
            break;
    }
    close(p[0]);
    // The child gets only what is left of timeoutMs. Output read before a timeout is still
    // returned, with status -1.
    int s = WaitChild(pid, std::max(0, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           end - Clock::now()).count())));
    if (status)
        *status = s;
    return out;
}

std::vector<std::string> XDesktop::VisibleWindows(const std::string& namePattern)
{
    // No status is requested, so a failed search looks the same as no match: an empty list.
    std::istringstream lines(Xdo({"search", "--onlyvisible", "--name", namePattern}));
    std::vector<std::string> ids;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.push_back(line);
    return ids;
}

std::vector<std::string> XDesktop::VisibleWindowsOf(pid_t pid)
{
    std::istringstream lines(Xdo({"search", "--onlyvisible", "--pid", std::to_string(pid)}));
    std::vector<std::string> ids;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.push_back(line);
    return ids;
}

bool XDesktop::Close(const std::string& windowId)
{
    // True means wmctrl exited with 0 after passing on the close request, not that the window is
    // gone.
    return WaitChild(spawnWith({"wmctrl", "-i", "-c", windowId}, {}, -1, -1, -1), 10000) == 0;
}

long CpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name sits in parentheses and may itself contain spaces or ")", so fields are
    // counted from the last one.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    // Fields after the name: state is the 3rd field of the line; utime and stime the 14th and 15th.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14)
            utime = std::atol(f.c_str());
        if (i == 15)
            stime = std::atol(f.c_str());
    }
    // Clock ticks to milliseconds: 150 + 50 ticks at 100 per second give 2000.
    return (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
}

}  // namespace desktoptest
