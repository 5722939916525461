// CDataSaver: writes one row (CData) to the database by its data state: a new row is
// inserted, a deleted row deleted, a changed row (or an unchanged one with changes pending)
// updated by its primary key.
#pragma once

#include "core/String.h"

class CData;
class CLorvantiDb;

class CDataSaver {
public:
    CDataSaver(CLorvantiDb* pDb, CData* pData);

    // Writes the row when the mode (1 insert, 2 update, 4 delete; 7 all) allows what its
    // state asks for; a row with nothing to write, or whose write the mode leaves out,
    // succeeds unwritten. With bTransaction the writes run in a transaction of their own,
    // unless the connection is in one already (then in that one). Every statement's result
    // is checked; at the first failure the saver's own transaction is rolled back. After a
    // committed write the row is as stored (state 0, no change pending); written inside the
    // caller's transaction, it becomes so when that one commits. Non-zero on success; the
    // reason of a failure is in GetLastError.
    BOOL Save(CData* pData, int bTransaction, int mode);
    // The row given at construction, in a transaction, every kind.
    BOOL Save();

    const CString& GetLastError() const { return m_strError; }

private:
    CLorvantiDb* m_pDb;  // borrowed
    CData* m_pData;      // borrowed
    CString m_strError;
};
