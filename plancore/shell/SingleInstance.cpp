// The single-instance guard: one object of the program in the user's running object table.
#include "shell/RivletApp.h"

#include "afxdisp.h"

#include <cstdlib>

namespace {
// {68722CE3-D2C4-11D4-805F-0050DA2062EF}
const CLSID kSingleInstanceClass = {0x68722CE3, 0xD2C4, 0x11D4, {0x80, 0x5F, 0x00, 0x50, 0xDA, 0x20, 0x62, 0xEF}};
const UINT kAlreadyRunning = 55248;
}  // namespace

void CRivletApp::CreateInterfaceObj()
{
    LPUNKNOWN active = nullptr;
    if (SUCCEEDED(GetActiveObject(kSingleInstanceClass, nullptr, &active)) && active) {
        active->Release();
        AfxMessageBox(kAlreadyRunning, MB_OK);
        std::exit(0);
    }
    LPUNKNOWN object = nullptr;
    if (FAILED(CoCreateInstance(kSingleInstanceClass, nullptr, CLSCTX_ALL, IID_IUnknown,
                                reinterpret_cast<void**>(&object))) ||
        !object)
        return;
    // The table keeps the object alive.
    if (FAILED(RegisterActiveObject(object, kSingleInstanceClass, ACTIVEOBJECT_STRONG, &m_dwRotSingleInstance)))
        m_dwRotSingleInstance = 0;
    object->Release();
}
