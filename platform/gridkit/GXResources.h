// The kit's own texts: the names of its cell controls, user attributes and user properties,
// by their string ids.
#pragma once

#include "core/String.h"

// The kit's text of string id nID, empty when the kit has none.
CString GXLoadString(UINT nID);
