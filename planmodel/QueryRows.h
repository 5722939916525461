// Rows of a query as texts, for the dialogs that list what a statement returns.
#pragma once

#include "core/String.h"

#include <functional>
#include <set>

class CDatabase;
class CStringArray;

// Runs the statement forward-only on the connection (traced like every statement) and calls
// onRow with the first nColumns columns of each row as texts. Raises CDBException.
void ForEachQueryRow(CDatabase* pDb, const CString& sql, int nColumns,
                     const std::function<void(const CStringArray&)>& onRow);

// The numbers as "1,2,3", for an IN condition of a statement (whole numbers only, so nothing
// of them can change the statement).
CString NumberList(const std::set<long>& numbers);
