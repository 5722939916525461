/*
 * Forks a dbus-daemon, reads the address it prints from a pipe and puts that address in the
 * environment. The static in UsePrivateSessionBus allows one attempt per process, so a failed
 * start is remembered as well.
 */
#include "SessionBus.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

pid_t g_daemon = 0;

void StopDaemon()
{
    if (g_daemon > 0) {
        kill(g_daemon, SIGTERM);
        waitpid(g_daemon, nullptr, 0);
        g_daemon = 0;
    }
}

std::string StartDaemon()
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    // Taken before the fork: a parent that died before the child's prctl sends no signal, and the
    // child notices only because getppid() no longer matches.
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        // The daemon goes when the test process does, even when it is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        close(fds[0]);
        std::string printAddress = "--print-address=" + std::to_string(fds[1]);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", printAddress.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, read returns 0 as soon as the child exits, for instance
    // when dbus-daemon is not installed, instead of the loop waiting out the poll.
    close(fds[1]);
    std::string address;
    pollfd readable{fds[0], POLLIN, 0};
    char buffer[512];
    // The address may come in pieces, so reading goes on to the newline; the ten seconds apply to
    // each wait.
    while (address.find('\n') == std::string::npos && poll(&readable, 1, 10000) > 0) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        address.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    std::size_t end = address.find('\n');
    if (end == std::string::npos) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return {};
    }
    g_daemon = pid;
    std::atexit(&StopDaemon);
    return address.substr(0, end);
}

}  // namespace

bool UsePrivateSessionBus()
{
    static const std::string address = StartDaemon();
    if (address.empty())
        return false;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return true;
}

}  // namespace testsupport
