/*
 * Reads one user's notifications through a fixed join and binds ten result columns and one
 * parameter to the members. The caller sets m_lUserId, and m_strSort if an order is wanted, before
 * Open; each move then refills the members through DoFieldExchange.
 */
#include "dbviews/NotificationTableSet.h"

CNotificationTableSet::CNotificationTableSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Both counts must match DoFieldExchange: ten RFX calls for output columns and one for the
    // parameter.
    m_nFields = 10;
    m_nParams = 1;
}

CString CNotificationTableSet::GetDefaultConnect() { return "ODBC;DSN="; }

CString CNotificationTableSet::GetDefaultSQL()
{
    // These are inner joins, so a log entry without its user, group, request, status or code row
    // is left out of the result.
    return "SELECT NOTIFY_LOG.JOB_ID, NOTIFY_LOG.REQUEST_ID, TSY_USER.FNAME, TSY_USER.LNAME, "
           "TSY_GROUP.GROUP_NAME, NOTIFY_LOG.NOTIFY_DATE, REQ_STATUS_LKUP.NAME, REQ_CODE_LKUP.NAME, "
           "NOTIFY_LOG.DESCRIPTION, REQUEST.BIGCHAR_PARM9 "
           "FROM TSYDATA.NOTIFY_LOG NOTIFY_LOG, TSYDATA.REQUEST REQUEST, TSYAPP.TSY_USER TSY_USER, "
           "TSYAPP.TSY_GROUP TSY_GROUP, TSYAPP.REQ_STATUS_LKUP REQ_STATUS_LKUP, TSYAPP.REQ_CODE_LKUP REQ_CODE_LKUP "
           "WHERE NOTIFY_LOG.TSY_USER_ID = TSY_USER.TSY_USER_ID AND NOTIFY_LOG.TSY_GROUP_ID = TSY_GROUP.TSY_GROUP_ID "
           "AND REQUEST.REQUEST_ID = NOTIFY_LOG.REQUEST_ID AND NOTIFY_LOG.STATUS = REQ_STATUS_LKUP.REQ_STATUS_ID "
           "AND NOTIFY_LOG.CODE = REQ_CODE_LKUP.REQ_CODE_ID AND NOTIFY_LOG.TSY_USER_ID = ?";
}

void CNotificationTableSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    // The calls keep the order of the SELECT list, which also ends with the description and then
    // BIGCHAR_PARM9.
    RFX_Long(pFX, "NOTIFY_LOG.JOB_ID", m_lJobId);
    RFX_Long(pFX, "NOTIFY_LOG.REQUEST_ID", m_lRequestId);
    RFX_Text(pFX, "TSY_USER.FNAME", m_strFirstName);
    RFX_Text(pFX, "TSY_USER.LNAME", m_strLastName);
    RFX_Text(pFX, "TSY_GROUP.GROUP_NAME", m_strGroupName);
    RFX_Date(pFX, "NOTIFY_LOG.NOTIFY_DATE", m_NotifyDate);
    RFX_Text(pFX, "REQ_STATUS_LKUP.NAME", m_strStatus);
    RFX_Text(pFX, "REQ_CODE_LKUP.NAME", m_strCode);
    RFX_Text(pFX, "NOTIFY_LOG.DESCRIPTION", m_strDescription);
    RFX_Text(pFX, "REQUEST.BIGCHAR_PARM9", m_strReference);
    pFX->SetFieldType(CFieldExchange::param);
    RFX_Long(pFX, "user", m_lUserId);
}
