// Modeling instance names are unique: the one lookup of a name among the stored instances.
#pragma once

#include "core/String.h"

class CDatabase;

// Whether a stored instance bears the name (compared as stored, the name bound as a
// parameter). Raises CDBException on a database error.
bool InstanceNameTaken(CDatabase* pDatabase, const CString& name);
// The whole number in the first column of the query's first row, its one ? marker bound to
// the text; false (value unchanged) without a row or for a null. Raises CDBException.
bool LookUpLongByText(CDatabase* pDatabase, const char* sql, const CString& text, long& value);
