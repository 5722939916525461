// The condition of a retrieve-by code on a configuration table's owner columns: 1 the
// logon user's rows, 2 the group's, 3 those of nobody (global), 4 group and global, 5 user
// and group, 6 user and global, 7 and 0 all three. The ids are the logon's numbers.
#pragma once

#include "afx.h"

// lpszTable: the alias or table the columns are qualified with ("a."), or empty.
CString ScopeCondition(int nCode, LPCTSTR lpszTable);

// The retrieve-by code of the scopes a dialog's three boxes choose; 0 when none is chosen.
int ScopeCode(bool bUser, bool bGroup, bool bGlobal);
