// A real X display for the desktop tests: an Xvfb server on a free display number, with or
// without the openbox window manager, driven by xdotool. Every child process is time-bounded
// and ends with the object.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace desktoptest {

class XDesktop {
public:
    // Starts Xvfb (and openbox when withWindowManager) and points DISPLAY at it. Throws
    // std::runtime_error when either cannot start.
    explicit XDesktop(bool withWindowManager);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    const std::string& Display() const { return m_display; }
    pid_t WindowManager() const { return m_wm; }

    // Runs xdotool with the arguments, waiting at most timeoutMs; its standard output.
    static std::string Xdo(const std::vector<std::string>& args, int* status = nullptr, int timeoutMs = 10000);
    // Runs a program of the display's tools (xwininfo, xprop) the same way; its standard output.
    static std::string Output(const std::vector<std::string>& argv, int* status = nullptr, int timeoutMs = 10000);
    // The ids of the visible windows whose name matches the regular expression.
    static std::vector<std::string> VisibleWindows(const std::string& namePattern);
    // The ids of a process's visible windows, named or not.
    static std::vector<std::string> VisibleWindowsOf(pid_t pid);
    // Asks the window manager to close the window, as its close button does (wmctrl); false
    // when that could not be asked.
    static bool Close(const std::string& windowId);

private:
    pid_t m_server = -1;
    pid_t m_wm = -1;
    std::string m_display;
};

// User and system CPU time of a process so far, in milliseconds (-1 when it is gone).
long CpuMs(pid_t pid);

// Starts a program with extra environment entries ("NAME=value"); its standard error goes
// to errFile when given. The child's pid.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& errFile = {});
// Waits at most timeoutMs for a child; its exit status (128 + signal when killed by one), or
// -1 when it was still running (it is killed then).
int WaitChild(pid_t pid, int timeoutMs);

}  // namespace desktoptest
