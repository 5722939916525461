// The one way the modeling library reads query rows: forward-only, by column number, with
// null columns read as the caller's fallback.
#pragma once

#include "core/String.h"

#include <functional>

class CDatabase;
class CDBException;
class CRecordset;

// Runs the query and hands each row to the reader; a database error is raised.
void ForEachModelingRow(CDatabase* pDatabase, const CString& sql, const std::function<void(CRecordset&)>& read);
bool IsNull(CRecordset& rows, short column);
// The column as a whole number; fallback when it is null.
long LongAt(CRecordset& rows, short column, long fallback = 0);
double DoubleAt(CRecordset& rows, short column);
// The column's text; FALSE (text unchanged) when it is null.
BOOL TextAt(CRecordset& rows, short column, CString& text);
// The column's text, empty when null.
CString TextOrEmpty(CRecordset& rows, short column);
// A date column as a date without time in the user's locale; FALSE when it is null.
BOOL DateAt(CRecordset& rows, short column, CString& text);
// The exception's own report, and the exception freed; FALSE.
BOOL ReportModelingDbError(CDBException* e);
// The table hint that reads without waiting for writers.
CString ModelingNoLock();
// The statement with each " with(nolock)" written as the connected engine takes the hint (a
// blank where it needs none).
CString WithNoLockHints(const CString& sql);
