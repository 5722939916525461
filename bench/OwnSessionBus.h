// For the benchmarks that cross the session bus: a bus of the run's own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

// Without a session bus, runs the program again under dbus-run-session (which starts one for
// it) and does not return; returns when there is a bus. False when the bus could not start.
inline bool RunOnOwnSessionBus(int argc, char** argv)
{
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") || std::getenv("OXEL_BENCH_NO_BUS_SESSION"))
        return true;
    setenv("OXEL_BENCH_NO_BUS_SESSION", "1", 1);
    std::vector<char*> args = {const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("dbus-run-session", args.data());
    std::perror("dbus-run-session");
    return false;
}
