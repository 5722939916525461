// CBPTLayout: the layout view of a BPT, a planogram section kept as a template for automatic
// planogramming. It is a layout view that knows it shows a BPT; its own commands come with
// the BPT's menus.
#pragma once

#include "Layout.h"

class CBPTLayout : public CLayout {
    DECLARE_DYNCREATE(CBPTLayout)
public:
    // A layout view with the BPT-layout flag set.
    CBPTLayout();
    ~CBPTLayout() override;

protected:
    DECLARE_MESSAGE_MAP()
};
