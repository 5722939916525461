// The first column of the first row a query returns, as text; empty when it returns no row.
// Raises the database exception.
#pragma once

#include "afx.h"

class CDatabase;

CString FirstValue(CDatabase* pDb, const CString& sql);
