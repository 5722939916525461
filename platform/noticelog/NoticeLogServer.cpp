/*
 * Builds one INSERT from the values set beforehand and runs it on the caller's connection. Nothing
 * is reset after Log, so values not set again carry over to the next notification.
 */
#include "NoticeLogServer.h"

#include "SqlLiteral.h"

#include "afxdb.h"
#include "afxdisp.h"

const char* const CNoticeLogServer::kClassId = "{2DF633D1-7B24-11D3-801E-0050DA1A8E8C}";

void CNoticeLogServer::Log(CDatabase* pDatabase)
{
    if (!pDatabase || !pDatabase->IsOpen())
        throw _com_error(E_FAIL);
    // Cuts a copy, so the message stays whole in the object.
    CString message = m_strMessage;
    message.TruncateChars(255);
    CString sql;
    // A time whose status is not valid is stored as NULL.
    sql.Format("INSERT INTO tsydata.notify_log (job_id, request_id, notify_date, description, tsy_user_id,"
               " tsy_group_id, status, code) VALUES (%s, %s, %s, %s, %s, %s, %s, %s)",
               static_cast<LPCTSTR>(CSqlLiteral::Number(m_lJobId)),
               static_cast<LPCTSTR>(CSqlLiteral::Number(m_lRequestId)),
               static_cast<LPCTSTR>(m_time.GetStatus() == COleDateTime::valid ? CSqlLiteral::Timestamp(m_time) : CString("NULL")),
               static_cast<LPCTSTR>(CSqlLiteral::Text(message)),
               static_cast<LPCTSTR>(CSqlLiteral::Number(m_lUserId)),
               static_cast<LPCTSTR>(CSqlLiteral::Number(m_lGroupId)),
               static_cast<LPCTSTR>(CSqlLiteral::Number(static_cast<long>(m_nType))),
               static_cast<LPCTSTR>(CSqlLiteral::Number(m_lCode)));
    try {
        pDatabase->ExecuteSQL(sql);
    } catch (CException* e) {
        // The database's own error text ends here; the caller learns only E_FAIL.
        e->Delete();
        throw _com_error(E_FAIL);
    }
}
