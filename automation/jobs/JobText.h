// The texts of the job dialogs: a string of the string table by id, with "%1" replaced by the
// argument where one is given.
#pragma once

#include "core/String.h"

CString JobText(UINT nID);
CString JobText(UINT nID, const CString& argument);
