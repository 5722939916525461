/*
 * Ties the library to the MFC application and passes calls on: image cache requests go to the
 * image and line shape holders, message boxes to the shared box code. One state object for the
 * process records whether the attach succeeded, and every path that needs the module handle goes
 * through it. The message functions attach on demand, so they work whether or not the entry point
 * has run before them.
 */
#include "SceneviewModule.h"

#include "ImageHolder.h"
#include "LineShape.h"
#include "ImageCacheLink.h"
#include "TableMessageBox.h"

#include "win32/Module.h"
#include "window/DynLinkLibrary.h"

namespace {

struct SceneviewState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
    HINSTANCE module = nullptr;
    CDynLinkLibrary* link = nullptr;  // deleted by AfxTermExtensionModule
};

// The application's way to the product image cache.
class CSceneviewImageCacheLink : public CImageCacheLink {
public:
    void SetClearColors(const unsigned colors[9]) override
    {
        CImageHolder::Instance()->SetClearColors(colors[0], colors[1], colors[2], colors[3], colors[4], colors[5],
                                                 colors[6], colors[7], colors[8]);
    }
    int DrawImage(void* user, CDC* pDC, const CString& folder, const CString& name, const CRect& rect, bool scale,
                  int fill, float angle) override
    {
        return CImageHolder::Instance()->DrawImage(user, pDC, folder, name, rect, scale, fill, angle);
    }
    void Unregister(void* user) override { CImageHolder::Instance()->Unregister(user); }
    int DrawLineShape(void* user, CDC* pDC, const CString& folders, const CString& name, const CRect& rect,
                      int stretch) override
    {
        return CLineShapeHolder::Instance()->DrawLineShape(user, pDC, folders, name, rect, stretch);
    }
    void UnregisterLineShapes(void* user) override
    {
        // Without a holder nothing was registered, so there is nothing to take back.
        if (CLineShapeHolder* pHolder = CLineShapeHolder::Existing())
            pHolder->Unregister(user);
    }
};

// A single object whose address never changes; detach compares against that address.
CSceneviewImageCacheLink& ImageCacheLink()
{
    static CSceneviewImageCacheLink link;
    return link;
}

SceneviewState& ModuleState()
{
    static SceneviewState state;
    return state;
}

}  // namespace

BOOL SceneviewDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    SceneviewState& state = ModuleState();
    if (reason == DLL_PROCESS_ATTACH) {
        // A repeated attach changes nothing, so the on-demand attach and the regular one may come
        // in either order.
        if (state.attached)
            return TRUE;
        // On failure the state stays unattached with a null module, and a later call tries again.
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        state.module = instance;
        state.link = new CDynLinkLibrary(state.extension);
        state.attached = TRUE;
        CImageCacheLink::Register(&ImageCacheLink());
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        // Withdraws only this library's own link; one registered by someone else since then stays.
        if (CImageCacheLink::Get() == &ImageCacheLink())
            CImageCacheLink::Register(nullptr);
        AfxTermExtensionModule(state.extension);
        // Drops the link pointer, which the call above has just made invalid, and allows a new
        // attach.
        state = SceneviewState{};
    }
    return TRUE;
}

HINSTANCE SceneviewMessageModule()
{
    if (!ModuleState().attached)
        SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr);
    // Null when the attach failed.
    return ModuleState().module;
}

void SceneviewMessageBoxV(DWORD id, va_list* arguments)
{
    // The box convention (caption taken at the first box of the process) is the view frame's.
    TableMessageBoxV(SceneviewMessageModule(), id, arguments);
}

void SceneviewMessageBox(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    SceneviewMessageBoxV(id, &arguments);
    va_end(arguments);
}
