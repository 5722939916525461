// What the job dialogs share in reading the database: rows of a query as texts, and a
// timestamp column as a local time.
#pragma once

#include "core/String.h"

#include <ctime>
#include <functional>

class CDatabase;
class CRecordset;
class CStringArray;

// Calls onRow with the first nColumns columns of each row, as texts. Raises CDBException.
void ForEachJobRow(CDatabase* pDb, const CString& sql, int nColumns,
                   const std::function<void(const CStringArray&)>& onRow);
// The column's timestamp as a local time; 0 when it holds none.
time_t ReadJobTime(CRecordset& rows, short column);
