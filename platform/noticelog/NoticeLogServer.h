// CNoticeLogServer: the notification log server, where every event of a distribution request
// that a user or administrator must see later is kept. A caller sets the notification's
// values one by one and then logs it on its own database connection; the server writes one
// row of tsydata.notify_log there. Failures reach the caller as _com_error, as the server's
// automation calls raise them.
#pragma once

#include "afx.h"
#include "core/OleDateTime.h"

class CDatabase;

class CNoticeLogServer {
public:
    // {2DF633D1-7B24-11D3-801E-0050DA1A8E8C}
    static const char* const kClassId;

    void SetNotifyType(unsigned long nType) { m_nType = nType; }
    void SetJobId(long lJobId) { m_lJobId = lJobId; }
    void SetRequestId(long lRequestId) { m_lRequestId = lRequestId; }
    void SetGroupId(long lGroupId) { m_lGroupId = lGroupId; }
    void SetUserId(long lUserId) { m_lUserId = lUserId; }
    void SetCode(long lCode) { m_lCode = lCode; }
    void SetTime(const COleDateTime& time) { m_time = time; }
    void SetMessage(LPCTSTR lpszMessage) { m_strMessage = lpszMessage; }

    // Writes the notification on the connection (the message is cut to the column's 255
    // characters). Raises _com_error (E_FAIL) when the connection is not open or refuses the
    // row.
    void Log(CDatabase* pDatabase);

private:
    unsigned long m_nType = 0;
    long m_lJobId = 0;
    long m_lRequestId = 0;
    long m_lGroupId = 0;
    long m_lUserId = 0;
    long m_lCode = 0;
    COleDateTime m_time;
    CString m_strMessage;
};
