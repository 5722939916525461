#include "JobDb.h"

#include "LorvantiDb.h"

#include "afxdb.h"

time_t ReadJobTime(CRecordset& rows, short column)
{
    CDBVariant value;
    rows.GetFieldValue(column, value);
    if (value.m_dwType != DBVT_DATE || !value.m_pdate)
        return 0;
    std::tm local{};
    local.tm_year = value.m_pdate->year - 1900;
    local.tm_mon = value.m_pdate->month - 1;
    local.tm_mday = value.m_pdate->day;
    local.tm_hour = value.m_pdate->hour;
    local.tm_min = value.m_pdate->minute;
    local.tm_sec = value.m_pdate->second;
    local.tm_isdst = -1;
    return mktime(&local);
}
