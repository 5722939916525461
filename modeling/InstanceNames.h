// Modeling instance names are unique: the one lookup of a name among the stored instances.
#pragma once

#include "core/String.h"

class CDatabase;

// Whether a stored instance bears the name (compared as stored, the name bound as a
// parameter). Raises CDBException on a database error.
bool InstanceNameTaken(CDatabase* pDatabase, const CString& name);
