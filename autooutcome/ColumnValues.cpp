/*
 * Fetches one field of the current row into a CDBVariant and looks at the variant's type tag
 * before touching its value, so a NULL ends in the fallback result and not in a read of an unset
 * union member.
 */
#include "ColumnValues.h"

#include "afxdb.h"

int IntColumn(CRecordset& rs, short index)
{
    CDBVariant value;
    rs.GetFieldValue(index, value, SQL_C_SLONG);
    return value.m_dwType == DBVT_LONG ? static_cast<int>(value.m_lVal) : 0;
}

double DoubleColumn(CRecordset& rs, short index)
{
    CDBVariant value;
    rs.GetFieldValue(index, value, SQL_C_DOUBLE);
    return value.m_dwType == DBVT_DOUBLE ? value.m_dblVal : 0.0;
}

bool IsNullColumn(CRecordset& rs, short index)
{
    CDBVariant value;
    rs.GetFieldValue(index, value);
    return value.m_dwType == DBVT_NULL;
}

bool TimeColumn(CRecordset& rs, short index, CTime& time)
{
    CDBVariant value;
    rs.GetFieldValue(index, value, SQL_C_TYPE_TIMESTAMP);
    if (value.m_dwType != DBVT_DATE)
        return false;
    const TIMESTAMP_STRUCT& ts = *value.m_pdate;
    // The -1 lets the C runtime decide whether summer time applies to that local time; ts.fraction
    // is dropped, as CTime holds whole seconds.
    time = CTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, -1);
    return true;
}
