/*
 * Adds the resources of moneyplan.DLL to MFC's resource chain, once per process.
 */
#include "MoneyplanResources.h"

#include "afxwin.h"

void JoinMoneyplanResources()
{
    static bool joined = false;
    if (joined)
        return;
    if (HINSTANCE module = ::GetModuleHandle("moneyplan.DLL")) {
        AfxAddResourceModule(module, module);
        joined = true;
    }
}
