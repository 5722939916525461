#include "GXInit.h"

#include "GXGridWnd.h"

#include <atomic>

namespace {
std::atomic<bool> initialized{false};
std::atomic<WORD> language{0x0800};
}  // namespace

void GXInit(WORD nLangId, LPCTSTR, LPCTSTR)
{
    language = nLangId;
    CGXGridWnd::RegisterClass();
    initialized = true;
}

void GXUnregisterClasses(HINSTANCE hInstance) { ::UnregisterClass(GX_GRID_WNDCLASS, hInstance); }

BOOL GXIsInitialized() { return initialized ? TRUE : FALSE; }

WORD GXGetLanguage() { return language; }
