// Rows of a query as texts, for the dialogs that list what a statement returns.
#pragma once

#include "core/String.h"

#include <functional>

class CDatabase;
class CStringArray;

// Runs the statement forward-only on the connection (traced like every statement) and calls
// onRow with the first nColumns columns of each row as texts. Raises CDBException.
void ForEachQueryRow(CDatabase* pDb, const CString& sql, int nColumns,
                     const std::function<void(const CStringArray&)>& onRow);
