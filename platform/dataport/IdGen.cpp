/*
 * Gets new numeric keys from the database function tsyapp.next_key, with both public forms going
 * through NextKey.
 */
#include "IdGen.h"

#include "LorvantiDb.h"

#include "afxdb.h"

CIdGen::CIdGen(CDatabase* pDb) : m_pDb(pDb) {}

CString CIdGen::GetNextId(int nKey, DWORD dwEntity)
{
    CString text;
    text.Format("%ld", NextKey(nKey, dwEntity, 1));
    return text;
}

long CIdGen::GetNextId(int nKey, int nGroup, int nCount)
{
    if (nCount <= 0)
        return 0;
    return NextKey(nKey, nGroup, nCount);
}

long CIdGen::NextKey(long long key, long long group, long count)
{
    CString sql;
    sql.Format("SELECT tsyapp.next_key(%lld, %lld, %ld)", key, group, count);
    CLorvantiDb::SaveSQL(sql);
    CRecordset result(m_pDb);
    result.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    CString value;
    if (!result.IsEOF())
        result.GetFieldValue(static_cast<short>(0), value);
    result.Close();
    // Without this check atol would turn a missing or empty answer into key 0, which a caller
    // could store as a real key.
    if (value.IsEmpty())
        AfxThrowDBException(AFX_SQL_ERROR_NO_DATA_FOUND, m_pDb, SQL_NULL_HSTMT);
    return atol(value);
}
