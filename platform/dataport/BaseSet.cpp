/*
 * Hooks the layer's recordsets into MFC; Close frees the cursor with SQL_CLOSE, keeping the
 * statement handle for CRecordset::Close.
 */
#include "BaseSet.h"

#include "LorvantiDb.h"

IMPLEMENT_DYNAMIC(CBaseSet, CRecordset)

CBaseSet::CBaseSet(CLorvantiDb* pDb) : CRecordset(pDb), m_pDb(pDb)
{
    m_nDefaultType = CLorvantiDb::m_CursorType;
}

void CBaseSet::Close()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        SQLFreeStmt(m_hstmt, SQL_CLOSE);
    CRecordset::Close();
}
