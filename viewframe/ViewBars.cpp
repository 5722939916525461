/*
 * Creates, docks, shows and destroys the bars of a view's frame. A tool bar is created first and
 * docked in a separate call, and the caller owns each bar returned.
 */
#include "ViewBars.h"

#include "afxext.h"
#include "afxwin.h"

#include <memory>

CToolBar* CreateViewToolBar(CFrameWnd* pParent, LPCTSTR text)
{
    if (!pParent)
        return nullptr;
    // The smart pointer deletes the bar if its window can't be made; release then hands it to the
    // caller.
    auto pBar = std::make_unique<CToolBar>();
    if (!pBar->CreateEx(pParent, TBSTYLE_FLAT,
                        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                        CRect(2, 2, 2, 2), AFX_IDW_TOOLBAR))
        return nullptr;
    pBar->SetWindowText(text);
    return pBar.release();
}

void DockViewToolBar(CFrameWnd* pParent, CToolBar* pBar)
{
    if (!pParent || !pBar)
        return;
    // Bar and frame must both allow docking before DockControlBar is called.
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pParent->EnableDocking(CBRS_ALIGN_ANY);
    pParent->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    pParent->RecalcLayout();
}

CStatusBar* CreateViewStatusBar(CFrameWnd* pParent, CWnd* pMeasure, int panes)
{
    static const UINT separators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR,
                                      ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    const int count = static_cast<int>(sizeof(separators) / sizeof(separators[0]));
    // Panes 0 and 1 are set unconditionally below, and SetIndicators reads one array entry per
    // pane, hence the limits of 2 and 8.
    if (!pParent || panes < 2 || panes > count)
        return nullptr;
    auto pBar = std::make_unique<CStatusBar>();
    if (!pBar->Create(pParent, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !pBar->SetIndicators(separators, panes))
        return nullptr;
    // Used when the metrics can't be read: pane 1 is then 105 wide and the later ones 35.
    int average = 7;
    {
        CClientDC dc(pMeasure ? pMeasure : pBar.get());
        TEXTMETRIC metrics{};
        if (dc.GetTextMetrics(&metrics) && metrics.tmAveCharWidth > 0)
            average = metrics.tmAveCharWidth;
    }
    pBar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    pBar->SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 15 * average);
    for (int pane = 2; pane < panes; ++pane)
        pBar->SetPaneInfo(pane, ID_SEPARATOR, SBPS_NORMAL, 5 * average);
    pParent->RecalcLayout();
    return pBar.release();
}

void ShowFloatingViewBar(CToolBar* pBar, CFrameWnd* pViewFrame, BOOL bActive)
{
    if (!pBar || !::IsWindow(pBar->m_hWnd) || !pBar->IsFloating())
        return;
    CFrameWnd* pFloat = pBar->GetParentFrame();
    if (!pFloat || (pViewFrame && pViewFrame->IsIconic()))
        return;
    // A bar that is itself hidden stays so when its view becomes active; showing without
    // activation leaves the focus where it is.
    if (!bActive)
        pFloat->ShowWindow(SW_HIDE);
    else if (pBar->GetStyle() & WS_VISIBLE)
        pFloat->ShowWindow(SW_SHOWNOACTIVATE);
}

// Destroys the window only; the C++ object is left to the caller.
void DestroyViewWindow(CWnd* pWnd)
{
    if (pWnd && ::IsWindow(pWnd->m_hWnd))
        pWnd->DestroyWindow();
}
