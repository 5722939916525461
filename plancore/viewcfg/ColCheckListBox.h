// CColCheckListBox: a check list box whose row texts are drawn in columns at tab stops given
// in pixels (the set list of the configuration set pages).
#pragma once

#include "afxwin.h"

#include <vector>

class CColCheckListBox : public CCheckListBox {
    DECLARE_DYNAMIC(CColCheckListBox)
public:
    CColCheckListBox() = default;

    // Replaces the tab stops by a copy of the positions; 0 of them leaves none. FALSE when
    // positions are missing.
    BOOL SetTabStops(int nTabStops, const int* pTabStops);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    std::vector<int> m_tabStops;
};
