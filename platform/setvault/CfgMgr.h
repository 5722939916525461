// CCfgMgr: the configuration manager of the configuration library: reads the configuration
// sets (tsyapp.cfg_sets) of a connection. One manager may serve two threads: its database
// calls take turns.
#pragma once

#include "CfgSet.h"

#include <memory>
#include <mutex>

class CLorvantiDb;

class CCfgMgr {
public:
    // A manager on the connection; with bOwnsConnection it closes and deletes it when it goes.
    explicit CCfgMgr(CLorvantiDb* pDb, BOOL bOwnsConnection = FALSE);
    ~CCfgMgr();
    CCfgMgr(const CCfgMgr&) = delete;
    CCfgMgr& operator=(const CCfgMgr&) = delete;

    CLorvantiDb* GetDatabase() const { return m_pDb; }

    // A new set (one reference, the caller's) of the type's default set, or null when the
    // type has none. bReportErrors 1 shows a database error in the framework's error box;
    // 0 (a worker thread, which shows no boxes) only answers null.
    CCfgSet* GetDefaultSet(CFGMGR_TYPES type, int bReportErrors);

private:
    CLorvantiDb* m_pDb;
    BOOL m_bOwnsConnection;
    std::mutex m_mutex;
};
