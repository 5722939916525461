// CIEGridWnd: the item editor's grid, as a custom control of the window class "CIEGridWnd".
// So far its window class.
#pragma once

#include "GXGridWnd.h"

#define IEGRID_WNDCLASS "CIEGridWnd"

class CIEGridWnd : public CGXGridWnd {
    DECLARE_DYNAMIC(CIEGridWnd)
public:
    CIEGridWnd();
    ~CIEGridWnd() override;

    // Registers the window class "CIEGridWnd" (global, double clicks) in the current module's
    // instance unless it is registered; returns the name. A failed registration raises the
    // framework's resource exception.
    static LPCTSTR RegisterClass();

protected:
    void PostNcDestroy() override;
};
