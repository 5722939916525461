// CBPTLayout: the layout view of a BPT, a planogram section kept as a template for automatic
// planogramming. It is a layout view that knows it shows a BPT; its own commands come with
// the BPT's menus: the product affinity group manager of the BPT (33178) and the mapping of
// the BPT to an optimisation profile (33183).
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
    // The Map BPT to Profile dialog on the BPT (not writing the master row itself); on OK the
    // BPT's master cell of the global document takes the BPT id (field 108) and the chosen
    // profile (field 115), written when the document is saved.
    afx_msg void OnMapBPTToProfile();
    DECLARE_MESSAGE_MAP()

private:
    // The shown affinity colouring (groups or sub-groups) with a new highlight, the viewport
    // rebuilt; nothing when none is shown.
    void RefreshAffinityColouring();
};
