// ODBCRecordset: the bulk writer of rows (CData) on a connection: inserts, updates or deletes
// a set of rows in one transaction.
#pragma once

#include "afxdb.h"

class CLorvantiDb;

class ODBCRecordset : public CRecordset {
    DECLARE_DYNAMIC(ODBCRecordset)
public:
    explicit ODBCRecordset(CLorvantiDb* pDb);

    // Writes the rows (CData objects) of the array: kind 1 inserts them, 2 updates their
    // changed values (all values of a row marked changed without tracked changes) by their
    // primary keys, 4 deletes them by their keys; a combination writes each row by its data
    // state among those kinds. Copies (state 4) are left out. All rows are written in one
    // transaction (the connection's, when one is open); at the first failure it is rolled
    // back and nothing of the call stays. Non-zero on success, also for no rows. After a
    // committed write the rows are as stored (state 0, no change pending). The reason of a
    // failure is in GetLastError.
    BOOL SaveBulk(const CObArray& rows, int kind);

    const CString& GetLastError() const { return m_strError; }

private:
    CLorvantiDb* m_pDb;  // borrowed
    CString m_strError;
};
