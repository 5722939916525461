// A saver that dies half way: the save runs in a child process on a connection of its own
// until a trigger pauses it (pg_sleep), and the child is killed there with SIGKILL. Header
// only.
#pragma once

#include "PgTestDatabase.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace setvaulttest {

// Runs save on the child's connection, kills the child once its statement sleeps in the
// trigger, and waits until the server has ended the child's statements that begin with
// statementStart (their transaction is then rolled back). What is stored is the caller's to
// check.
inline void KillSaverInItsPause(const testsupport::PgTestDatabase& database,
                                const std::function<void(CDatabase&)>& save, const std::string& statementStart)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A connection of the child's own: the parent's stays the parent's.
        CDatabase db;
        if (db.OpenEx(database.ConnectString().c_str(), CDatabase::noOdbcDialog))
            save(db);
        _exit(0);
    }
    // Long enough for a sanitized child on a loaded machine; each wait ends as soon as it can.
    const auto waitFor = [](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    };
    const std::string sleeping = "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                 " AND wait_event = 'PgSleep'";
    int status = 0;
    bool exited = false;
    const bool paused = waitFor([&] {
        exited = exited || waitpid(child, &status, WNOHANG) == child;
        return exited || database.QueryValue(sleeping) == "1";
    }) && !exited;
    kill(child, SIGKILL);
    if (!exited)
        waitpid(child, &status, 0);
    EXPECT_TRUE(paused) << "the saver never reached the pause";
    EXPECT_TRUE(WIFSIGNALED(status));
    // Its server process ends once it finds the client gone.
    EXPECT_TRUE(waitFor([&] {
        return database.QueryValue("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND"
                                   " query LIKE '" + statementStart + "%'") == "0";
    }));
}

}  // namespace setvaulttest
