// The kit's own texts (its string table, resources/gridkit.rc): the names of its cell
// controls, user attributes and user properties, by their string ids.
#pragma once

#include "core/String.h"

// The name under which the kit's resources are registered.
#define GX_RESOURCE_MODULE "gridkit.dll"

// The kit's text of string id nID, empty when the kit has none.
CString GXLoadString(UINT nID);
