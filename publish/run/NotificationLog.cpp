#include "run/NotificationLog.h"

#include "tables/RequestSet.h"

#include "NoticeLogServer.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>

void LogRequestNotification(CDatabase* pDatabase, int nRequestId, UINT nNotifyType, const CString& text, long nShowCode)
{
    CNoticeLogServer server;
    CRequestSet request(pDatabase);
    try {
        request.m_strFilter.Format("request_id = %d", nRequestId);
        request.Open();
        if (!request.IsEOF()) {
            const long code = std::atol(request.m_code);
            if (nShowCode != 0 && code == nShowCode)
                AfxMessageBox(text, MB_OK);
            server.SetNotifyType(nNotifyType);
            server.SetJobId(std::atol(request.m_job_id));
            server.SetRequestId(nRequestId);
            server.SetGroupId(std::atol(request.m_tsy_group_id));
            server.SetUserId(std::atol(request.m_tsy_user_id));
            server.SetCode(code);
            server.SetTime(COleDateTime::GetCurrentTime());
            server.SetMessage(text);
            server.Log(pDatabase);
        }
    } catch (CDBException* e) {
        e->Delete();
    } catch (...) {
        if (request.IsOpen())
            request.Close();
        throw;
    }
    if (request.IsOpen())
        request.Close();
}

void LogNotification(CDatabase* pDatabase, int nRequestId, UINT nNotifyType, UINT nMessageId, LPCTSTR lpszText)
{
    CString message;
    message.LoadString(nMessageId != 0 ? nMessageId : 10000);
    message += lpszText ? lpszText : "";
    // A distribution run at once (code 500) shows the messages that have an id.
    LogRequestNotification(pDatabase, nRequestId, nNotifyType, message, nMessageId != 0 ? 500 : 0);
}

void LogNotificationQuietly(CDatabase* pDatabase, int nRequestId, UINT nNotifyType, UINT nMessageId)
{
    try {
        LogNotification(pDatabase, nRequestId, nNotifyType, nMessageId, "");
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}
