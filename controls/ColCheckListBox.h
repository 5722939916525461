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

// A row of a check list drawn as the configuration lists draw theirs: grey when the list or
// the row is disabled, the highlight colours when selected, the background filled and the
// text's top centred. The colours are restored when it goes.
class CCheckRowPainter {
public:
    CCheckRowPainter(CCheckListBox& list, LPDRAWITEMSTRUCT lpDrawItemStruct);
    ~CCheckRowPainter();
    CCheckRowPainter(const CCheckRowPainter&) = delete;
    CCheckRowPainter& operator=(const CCheckRowPainter&) = delete;

    CDC* m_pDC;
    int m_nTextY;

private:
    COLORREF m_oldText;
    COLORREF m_oldBack;
};
