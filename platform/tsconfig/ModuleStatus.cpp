/*
 * Keeps record locks as database rows, so they are seen by every user of the same database and
 * last until a row is deleted, not until the object goes. ReadHolder does the reading for both
 * CheckIfExists, which turns its result into a lock state, and UpdateModuleStatus, which uses it
 * after the insert to learn who holds the record. Taking and giving back go through one statement
 * each.
 */
#include "ModuleStatus.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

// The alias comes with its dot, as "m." for the joined query, or empty for the delete. The text
// begins with a blank so that it can follow a table name or join directly.
CString RecordCondition(LPCTSTR lpszAlias, int nModule, int nSubModule, long lRecord)
{
    const CString alias = lpszAlias;
    return " WHERE " + alias + "module_id = " + CSqlLiteral::Number(static_cast<long>(nModule)) + " AND " + alias +
           "sub_module = " + CSqlLiteral::Number(static_cast<long>(nSubModule)) + " AND " + alias +
           "record_id = " + CSqlLiteral::Number(lRecord);
}

}  // namespace

CModuleStatus::CModuleStatus(CLorvantiDb* pDb) : m_pDb(pDb), m_lUserId(0) {}

CModuleStatus::CModuleStatus(CLorvantiDb* pDb, long lUserId) : m_pDb(pDb), m_lUserId(lUserId) {}

CLorvantiDb* CModuleStatus::Db() const
{
    CLorvantiDb* pDb = m_pDb ? m_pDb : CLorvantiDb::GetDB();
    // A closed connection is reported as null too, so callers need a single test.
    return pDb && pDb->IsOpen() ? pDb : nullptr;
}

long CModuleStatus::User() const { return m_lUserId ? m_lUserId : CAppOptions::GetUser(); }

int CModuleStatus::ReadHolder(int nModule, int nSubModule, long lRecord, long& lUserId, CString& name) const
{
    lUserId = 0;
    name.Empty();
    CLorvantiDb* pDb = Db();
    if (!pDb)
        return -1;
    // The left join keeps the lock row when its user has no row of their own; an inner join would
    // make such a lock look free.
    const CString sql = "SELECT m.tsy_user_id, u.userident FROM tsyapp.module_status m LEFT JOIN tsyapp.tsy_user u"
                        " ON u.tsy_user_id = m.tsy_user_id" +
                        RecordCondition("m.", nModule, nSubModule, lRecord);
    int found = 0;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF()) {
            CString userId;
            rows.GetFieldValue(static_cast<short>(0), userId);
            rows.GetFieldValue(static_cast<short>(1), name);
            lUserId = std::atol(userId);
            if (name.IsEmpty())
                name = userId;
            found = 1;
        }
        rows.Close();
    } catch (CDBException* e) {
        e->Delete();
        name.Empty();
        // Kept apart from 0, since a failed query taken for "no row" would make CheckIfExists
        // report the record as free.
        return -1;
    }
    return found;
}

int CModuleStatus::CheckIfExists(int nModule, int nSubModule, long lRecord, CString& holder) const
{
    holder.Empty();
    long lHolder = 0;
    CString name;
    const int found = ReadHolder(nModule, nSubModule, lRecord, lHolder, name);
    if (found < 0)
        return lockError;
    if (found == 0 || lHolder == User())
        return lockFree;
    holder = name;
    return lockHeld;
}

BOOL CModuleStatus::UpdateModuleStatus(int nModule, int nSubModule, long lRecord, int nStatus) const
{
    // Any other status takes the lock; the value itself is not stored.
    if (nStatus == 0)
        return DeleteModuleStatus(nModule, nSubModule, lRecord);
    CLorvantiDb* pDb = Db();
    if (!pDb)
        return FALSE;
    // One insert: the unique key refuses it while any user's row is there, the user's own
    // included, which then only needs to be found.
    const CString sql = "INSERT INTO tsyapp.module_status (module_id, sub_module, record_id, tsy_user_id, locked_at)"
                        " VALUES (" +
                        CSqlLiteral::Number(static_cast<long>(nModule)) + ", " +
                        CSqlLiteral::Number(static_cast<long>(nSubModule)) + ", " + CSqlLiteral::Number(lRecord) + ", " +
                        CSqlLiteral::Number(User()) +
                        ", localtimestamp(0)) ON CONFLICT (module_id, sub_module, record_id) DO NOTHING";
    try {
        pDb->ExecuteSQL(sql);
    } catch (CDBException* e) {
        e->Delete();
        return FALSE;
    }
    long lHolder = 0;
    CString name;
    // A conflicting insert raises no error, so only the row read back tells who has the lock. If
    // user 5 holds the record and user 8 tries, nothing is inserted, ReadHolder gives 5 and the
    // result is FALSE.
    return ReadHolder(nModule, nSubModule, lRecord, lHolder, name) == 1 && lHolder == User();
}

BOOL CModuleStatus::DeleteModuleStatus(int nModule, int nSubModule, long lRecord) const
{
    CLorvantiDb* pDb = Db();
    if (!pDb)
        return FALSE;
    const CString sql = "DELETE FROM tsyapp.module_status" + RecordCondition("", nModule, nSubModule, lRecord) +
                        " AND tsy_user_id = " + CSqlLiteral::Number(User());
    try {
        pDb->ExecuteSQL(sql);
    } catch (CDBException* e) {
        e->Delete();
        return FALSE;
    }
    // A delete that matched no row also ends here, so giving back a lock twice, or one held by
    // another user, still counts as success.
    return TRUE;
}
