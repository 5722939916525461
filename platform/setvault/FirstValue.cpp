/*
 * Reads one value through a forward-only, read-only recordset, since nothing is scrolled or
 * written back.
 */
#include "FirstValue.h"

#include "afxdb.h"

CString FirstValue(CDatabase* pDb, const CString& sql)
{
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    CString value;
    if (!rows.IsEOF())
        rows.GetFieldValue(static_cast<short>(0), value);
    rows.Close();
    return value;
}
