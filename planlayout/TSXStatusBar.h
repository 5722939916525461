// TSXStatusBar: the layout frame's status bar. A right click offers "Edit Status Bar" (50051),
// whose command reaches the active layout view through the frame's routing.
#pragma once

#include "afxext.h"

class TSXStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(TSXStatusBar)
public:
    TSXStatusBar() = default;

protected:
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
