// The names SQL gives a field of the schema map: its table's stored name and its column.
#pragma once

#include "core/String.h"
#include "core/Types.h"

// The stored table ("TSYDATA.PM_JOB_ITEM") and the column of the map field on the
// application's connection; false when the map does not know the field.
bool StoredFieldNames(WORD mapField, CString& table, CString& column);
