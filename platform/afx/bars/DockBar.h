// CDockBar: the strip along one side of a frame that holds the bars docked there, one row (or
// column) per bar, in docking order. Made by CFrameWnd::EnableDocking.
#pragma once

#include "bars/ControlBar.h"

#include <vector>

// Posted to a floating frame whose dock bar lost its last bar.
#define WM_DESTROYEMPTYFLOAT 0x037E

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    CDockBar();
    ~CDockBar() override;

    // Creates the dock bar of one side (CBRS_ALIGN_...) with its AFX_IDW_DOCKBAR_ id.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    using CControlBar::Create;

    // Takes the bar in at position nPos of the rows (-1: last); the bar becomes a child of the
    // dock bar and lies along its side.
    void DockControlBar(CControlBar* pBar, int nPos = -1);
    // Lets the bar go (it stays where its window is until it is docked again); a floating dock
    // bar left empty hides its frame, which destroys itself (and the dock bar) when the
    // message queue runs.
    void RemoveControlBar(CControlBar* pBar);
    // The docked bars, in row order.
    const std::vector<CControlBar*>& GetBars() const { return m_arrBars; }
    int FindBar(const CControlBar* pBar) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    BOOL m_bFloating = FALSE;  // the dock bar of a floating frame: its frame goes with its last bar
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

protected:
    std::vector<CControlBar*> m_arrBars;

    void PlaceInParent(AFX_SIZEPARENTPARAMS* pParams, CSize size) override;
    // Puts each visible docked bar on its row inside the dock bar.
    void LayoutBars();
};
