// CBPTLayout: the layout view of a BPT, a planogram section kept as a template for automatic
// planogramming. It is a layout view that knows it shows a BPT; its own commands come with
// the BPT's menus: the product affinity group manager of the BPT (33178).
#pragma once

#include "Layout.h"

class CBPTLayout : public CLayout {
    DECLARE_DYNCREATE(CBPTLayout)
public:
    // A layout view with the BPT-layout flag set.
    CBPTLayout();
    ~CBPTLayout() override;

protected:
    // The product affinity group manager of the BPT (field 1 of the root cell) on the
    // application's connection; on OK the affinity colouring, when shown, is made anew.
    afx_msg void OnAffinityGroupManager();
    DECLARE_MESSAGE_MAP()

private:
    // The shown affinity colouring (groups or sub-groups) with a new highlight, the viewport
    // rebuilt; nothing when none is shown.
    void RefreshAffinityColouring();
};
