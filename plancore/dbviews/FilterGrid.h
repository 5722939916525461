// CFilterGrid: the grid of the database views' filter dialogs, as a custom control of the
// window class "CFilterGrid" in a template. So far its window class.
#pragma once

#include "GXGridWnd.h"

#define FILTERGRID_WNDCLASS "CFilterGrid"

class CFilterGrid : public CGXGridWnd {
    DECLARE_DYNAMIC(CFilterGrid)
public:
    CFilterGrid();
    ~CFilterGrid() override;

    // Registers the window class "CFilterGrid" (global, double clicks) in the current
    // module's instance or the one given, unless it is registered; returns the name. A failed
    // registration raises the framework's resource exception.
    static LPCTSTR RegisterClass();
    static LPCTSTR RegisterClass(HINSTANCE hInstance);

protected:
    void PostNcDestroy() override;
};
