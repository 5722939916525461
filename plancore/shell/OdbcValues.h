// Small readers over the ODBC layer that the core's statements share.
#pragma once

#include "afxdb.h"

// The driver's first diagnostic text of the statement, or of the connection when there is no
// statement (up to 255 characters; empty when there is none).
CString OdbcDiagnosticText(CDatabase* pDb, SQLHSTMT hstmt);

// The first column of the first row of the query, read forward-only as text; empty when no
// row comes back (*pFound then false). A database error raises CDBException.
CString FirstColumnText(CDatabase* pDb, LPCTSTR lpszSQL, bool* pFound = nullptr);

// A column of the recordset's current row as a signed long, or as a double; null (or a value
// of another kind) reads as 0.
long ColumnLong(CRecordset& rows, short column);
double ColumnDouble(CRecordset& rows, short column);
