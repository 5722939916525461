/*
 * Runs a query forward-only and hands each row to a callback, which picks columns by zero-based
 * number through the readers here. The readers fetch a column into a CDBVariant first, because its
 * type is what tells null from a real value. Database errors pass through them as exceptions; a
 * caller that catches one can end it with ReportModelingDbError, which shows and frees it.
 */
#include "ModelingRows.h"

#include "LorvantiDb.h"

#include "afxdb.h"
#include "core/OleDateTime.h"

void ForEachModelingRow(CDatabase* pDatabase, const CString& sql, const std::function<void(CRecordset&)>& read)
{
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDatabase);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext())
        read(rows);
    rows.Close();
}

bool IsNull(CRecordset& rows, short column)
{
    CDBVariant value;
    rows.GetFieldValue(column, value);
    return value.m_dwType == DBVT_NULL;
}

long LongAt(CRecordset& rows, short column, long fallback)
{
    CDBVariant value;
    rows.GetFieldValue(column, value);
    switch (value.m_dwType) {
    case DBVT_BOOL: return value.m_boolVal ? 1 : 0;
    case DBVT_UCHAR: return value.m_chVal;
    case DBVT_SHORT: return value.m_iVal;
    case DBVT_LONG: return value.m_lVal;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    case DBVT_SINGLE: return static_cast<long>(value.m_fltVal);
    case DBVT_DOUBLE: return static_cast<long>(value.m_dblVal);
    // Text that does not start with a number gives 0, not the fallback; "12 x" gives 12.
    case DBVT_STRING: return atol(*value.m_pstring);
    default: return fallback;
    }
}

double DoubleAt(CRecordset& rows, short column)
{
    CDBVariant value;
    // Asking for a C double has the driver convert whole and decimal columns, so one type test is
    // enough; null gives 0.
    rows.GetFieldValue(column, value, SQL_C_DOUBLE);
    return value.m_dwType == DBVT_DOUBLE ? value.m_dblVal : 0;
}

BOOL TextAt(CRecordset& rows, short column, CString& text)
{
    CDBVariant value;
    rows.GetFieldValue(column, value);
    if (value.m_dwType == DBVT_NULL)
        return FALSE;
    rows.GetFieldValue(column, text);
    return TRUE;
}

BOOL DateAt(CRecordset& rows, short column, CString& text)
{
    CDBVariant value;
    rows.GetFieldValue(column, value, SQL_C_TIMESTAMP);
    if (value.m_dwType != DBVT_DATE || !value.m_pdate)
        return FALSE;
    COleDateTime date(value.m_pdate->year, value.m_pdate->month, value.m_pdate->day, 0, 0, 0);
    text = date.Format(VAR_DATEVALUEONLY);
    return TRUE;
}

CString TextOrEmpty(CRecordset& rows, short column)
{
    CString text;
    TextAt(rows, column, text);
    return text;
}

BOOL ReportModelingDbError(CDBException* e)
{
    e->ReportError();
    e->Delete();
    return FALSE;
}

CString ModelingNoLock() { return CLorvantiDb::TableHint(CLorvantiDb::hintNoLock); }

CString WithNoLockHints(const CString& sql)
{
    CString text = sql;
    // A blank where the engine needs no hint: a hint may be all that parts a table from the
    // next word.
    const CString hint = ModelingNoLock();
    text.Replace(" with(nolock)", hint.IsEmpty() ? " " : static_cast<LPCTSTR>(hint));
    return text;
}
