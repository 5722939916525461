// The task allocator: blocks the system hands to a caller who frees them (the folder
// browser's id lists, for one).
#pragma once

#include "core/Types.h"

#include <cstddef>

LPVOID CoTaskMemAlloc(std::size_t cb);
void CoTaskMemFree(LPVOID pv);
