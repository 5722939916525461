#include "shell/OdbcValues.h"

CString OdbcDiagnosticText(CDatabase* pDb, SQLHSTMT hstmt)
{
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR text[256] = {0};
    SQLSMALLINT length = 0;
    if (hstmt != SQL_NULL_HSTMT)
        SQLGetDiagRec(SQL_HANDLE_STMT, hstmt, 1, state, &native, text, sizeof text, &length);
    else if (pDb)
        SQLGetDiagRec(SQL_HANDLE_DBC, pDb->m_hdbc, 1, state, &native, text, sizeof text, &length);
    return CString(reinterpret_cast<const char*>(text));
}

CString FirstColumnText(CDatabase* pDb, LPCTSTR lpszSQL, bool* pFound)
{
    CRecordset rs(pDb);
    rs.Open(CRecordset::forwardOnly, lpszSQL, CRecordset::readOnly);
    CString value;
    const bool found = !rs.IsEOF();
    if (found)
        rs.GetFieldValue(short(0), value);
    rs.Close();
    if (pFound)
        *pFound = found;
    return value;
}

long ColumnLong(CRecordset& rows, short column)
{
    CDBVariant value;
    rows.GetFieldValue(column, value, SQL_C_SLONG);
    return value.m_dwType == DBVT_LONG ? value.m_lVal : 0;
}

double ColumnDouble(CRecordset& rows, short column)
{
    CDBVariant value;
    rows.GetFieldValue(column, value, SQL_C_DOUBLE);
    return value.m_dwType == DBVT_DOUBLE ? value.m_dblVal : 0.0;
}
