// Column values of the current row of a recordset, as the results store reads them.
#pragma once

class CRecordset;
class CTime;

// A column as a signed 32-bit number; NULL reads 0.
int IntColumn(CRecordset& rs, short index);
// A column as a double; NULL reads 0.0.
double DoubleColumn(CRecordset& rs, short index);
// Whether the column is NULL.
bool IsNullColumn(CRecordset& rs, short index);
// A date or timestamp column as local time; false, leaving time as it is, when it holds none.
bool TimeColumn(CRecordset& rs, short index, CTime& time);
