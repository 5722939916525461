// A table another connection holds locked, and the application's connection whose statements
// time out at 1 ms while the test asks: a query of that table then fails at once, as a
// check on a busy server does.
#pragma once

#include "LorvantiDb.h"
#include "PgTestDatabase.h"

#include "afxdb.h"

#include <string>

namespace shelltest {

class LockedTable {
public:
    LockedTable(const testsupport::PgTestDatabase& database, const std::string& table)
    {
        m_other.OpenEx(database.ConnectString().c_str(), CDatabase::noOdbcDialog);
        m_other.BeginTrans();
        m_other.ExecuteSQL(("LOCK TABLE " + table + " IN ACCESS EXCLUSIVE MODE").c_str());
    }
    ~LockedTable() { Release(); }
    LockedTable(const LockedTable&) = delete;
    LockedTable& operator=(const LockedTable&) = delete;

    // Runs the action with the connection's statements timing out at 1 ms (the driver's own
    // query time-out, which would set the server's for each statement, off meanwhile).
    template <class Action>
    static void TimingOut(CLorvantiDb& db, Action action)
    {
        db.SetQueryTimeout(0);
        db.ExecuteSQL("SET statement_timeout = 1");
        action();
        db.ExecuteSQL("SET statement_timeout = 0");
        db.SetQueryTimeout(15);
    }
    // Ends the lock.
    void Release()
    {
        if (!m_other.IsOpen())
            return;
        m_other.Rollback();
        m_other.Close();
    }

private:
    CDatabase m_other;
};

}  // namespace shelltest
