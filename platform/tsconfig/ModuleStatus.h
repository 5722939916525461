// CModuleStatus: the record locks of the modules, rows of tsyapp.module_status (module,
// sub-module, record, user, time) unique on the first three. A user takes a record's lock with
// one insert, which the key refuses while another user's row is there; the lock is given back
// by deleting the user's own row, so nobody can release another user's lock.
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CLorvantiDb;

class CModuleStatus {
public:
    // The locks on the connection (the current one when null) for the logged-on user
    // (CAppOptions::GetUser), or for the user id given.
    explicit CModuleStatus(CLorvantiDb* pDb = nullptr);
    CModuleStatus(CLorvantiDb* pDb, long lUserId);

    // Results of CheckIfExists.
    enum { lockFree = 0, lockHeld = 1, lockError = -1 };

    // lockHeld when another user holds the record's lock, with that user's logon name (the
    // user id as text when the user has no row) in holder; lockFree when nobody or this user
    // holds it; lockError when it could not be asked (no connection, the query failed).
    int CheckIfExists(int nModule, int nSubModule, long lRecord, CString& holder) const;

    // Takes the record's lock for the user (status 1): TRUE when the user holds it afterwards,
    // also when the user held it already; FALSE when another user holds it or the insert failed.
    // A status of 0 gives the user's lock back, as DeleteModuleStatus.
    BOOL UpdateModuleStatus(int nModule, int nSubModule, long lRecord, int nStatus) const;

    // Gives back the user's own lock of the record; another user's lock stays. TRUE when the
    // user holds none afterwards.
    BOOL DeleteModuleStatus(int nModule, int nSubModule, long lRecord) const;

private:
    // The row of the record: 1 with its user id and logon name, 0 none, -1 not asked.
    int ReadHolder(int nModule, int nSubModule, long lRecord, long& lUserId, CString& name) const;
    CLorvantiDb* Db() const;
    long User() const;

    CLorvantiDb* m_pDb;
    long m_lUserId;  // 0: the logged-on user, asked at each call
};
