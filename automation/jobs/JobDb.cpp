#include "JobDb.h"

#include "LorvantiDb.h"

#include "afxdb.h"

void ForEachJobRow(CDatabase* pDb, const CString& sql, int nColumns,
                   const std::function<void(const CStringArray&)>& onRow)
{
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    CStringArray columns;
    columns.SetSize(nColumns);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        for (int i = 0; i < nColumns; ++i)
            rows.GetFieldValue(static_cast<short>(i), columns[i]);
        onRow(columns);
    }
    rows.Close();
}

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
