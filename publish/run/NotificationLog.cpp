#include "run/NotificationLog.h"

#include "tables/RequestSet.h"

#include "NoticeLogServer.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>

void LogNotification(CDatabase* pDatabase, int nRequestId, UINT nNotifyType, UINT nMessageId, LPCTSTR lpszText)
{
    CNoticeLogServer server;
    CRequestSet request(pDatabase);
    try {
        request.m_strFilter.Format("request_id = %d", nRequestId);
        request.Open();
        if (!request.IsEOF()) {
            CString message;
            message.LoadString(nMessageId != 0 ? nMessageId : 10000);
            message += lpszText ? lpszText : "";
            if (request.m_code == "500" && nMessageId != 0)
                AfxMessageBox(message, MB_OK);
            server.SetNotifyType(nNotifyType);
            server.SetJobId(std::atol(request.m_job_id));
            server.SetRequestId(nRequestId);
            server.SetGroupId(std::atol(request.m_tsy_group_id));
            server.SetUserId(std::atol(request.m_tsy_user_id));
            server.SetCode(std::atol(request.m_code));
            server.SetTime(COleDateTime::GetCurrentTime());
            server.SetMessage(message);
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

void LogNotificationQuietly(CDatabase* pDatabase, int nRequestId, UINT nNotifyType, UINT nMessageId)
{
    try {
        LogNotification(pDatabase, nRequestId, nNotifyType, nMessageId, "");
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}
