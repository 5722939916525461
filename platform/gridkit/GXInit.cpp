/*
 * Holds the kit's start-up state for the whole process: the language, the started flag and the
 * one-time joining of the resources. GXInitForModule wraps GXInit in a temporary switch of the
 * module handles.
 */
#include "GXInit.h"

#include "GXGridWnd.h"
#include "GXResources.h"
#include "resources/Resource.h"
#include "window/ModuleState.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<bool> initialized{false};
std::atomic<WORD> language{0x0800};
std::once_flag joined;
}  // namespace

void GXInit(WORD nLangId, LPCTSTR, LPCTSTR)
{
    // The latest call wins: the language is replaced on each call, while the resources join once.
    language = nLangId;
    // The kit's dialogs and texts are found along the resource chain, after the program's.
    std::call_once(joined, [] {
        // GetModuleHandle finds a module that is already loaded and does not load one, so the
        // resource module must be in the process before the first GXInit.
        HINSTANCE kit = ::GetModuleHandle(GX_RESOURCE_MODULE);
        if (kit != nullptr)
            AfxAddResourceModule(kit, kit);
    });
    CGXGridWnd::RegisterClass();
    initialized = true;
}

void GXInitForModule(HINSTANCE hInstance, WORD nLangId)
{
    AFX_MODULE_STATE* moduleState = AfxGetModuleState();
    HINSTANCE keptInstance = moduleState->m_hCurrentInstanceHandle;
    HINSTANCE keptResources = moduleState->m_hCurrentResourceHandle;
    moduleState->m_hCurrentInstanceHandle = hInstance;
    moduleState->m_hCurrentResourceHandle = hInstance;
    GXInit(nLangId, nullptr, nullptr);
    moduleState->m_hCurrentInstanceHandle = keptInstance;
    moduleState->m_hCurrentResourceHandle = keptResources;
}

void GXUnregisterClasses(HINSTANCE hInstance) { ::UnregisterClass(GX_GRID_WNDCLASS, hInstance); }

BOOL GXIsInitialized() { return initialized ? TRUE : FALSE; }

WORD GXGetLanguage() { return language; }
