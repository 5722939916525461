#include "win32/TaskMemory.h"

#include <cstdlib>

LPVOID CoTaskMemAlloc(std::size_t cb) { return std::malloc(cb ? cb : 1); }

void CoTaskMemFree(LPVOID pv) { std::free(pv); }
