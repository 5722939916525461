// What the job dialogs share in reading the database: a timestamp column as a local time
// (rows of a query as texts come from QueryRows.h).
#pragma once

#include "QueryRows.h"

#include "core/String.h"

#include <ctime>
#include <functional>

class CDatabase;
class CRecordset;
class CStringArray;

// The column's timestamp as a local time; 0 when it holds none.
time_t ReadJobTime(CRecordset& rows, short column);
