/*
 * Looks up a user's name and identity type by id and keeps them in the object, where the header's
 * type checks read them.
 */
#include "Tsyuser.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

CTsyuser::CTsyuser(CLorvantiDb* pDb) : m_pDb(pDb) {}

BOOL CTsyuser::GetUserIdent(long lUserId)
{
    m_strUserName.Empty();
    m_strIdentType.Empty();
    // Chosen at each call, so an object built without a connection follows whichever is current
    // then.
    CLorvantiDb* pDb = m_pDb ? m_pDb : CLorvantiDb::GetDB();
    if (!pDb || !pDb->IsOpen())
        return FALSE;
    const CString sql = "SELECT userident, user_ident_type FROM tsyapp.tsy_user WHERE tsy_user_id = " +
                        CSqlLiteral::Number(lUserId);
    BOOL found = FALSE;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF()) {
            rows.GetFieldValue(static_cast<short>(0), m_strUserName);
            rows.GetFieldValue(static_cast<short>(1), m_strIdentType);
            // Trailing blanks would defeat the exact comparisons with "P" and "A".
            m_strIdentType.TrimRight();
            found = TRUE;
        }
        rows.Close();
    } catch (CDBException* e) {
        e->Delete();
        m_strUserName.Empty();
        m_strIdentType.Empty();
        return FALSE;
    }
    return found;
}
