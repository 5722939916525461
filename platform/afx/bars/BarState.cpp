// Saving and restoring which bars a frame shows and where they are docked, in the
// application's profile: a summary section with the number of bars and one section per bar.
#include "afxres.h"
#include "bars/DockBar.h"
#include "bars/MiniDockFrameWnd.h"
#include "window/FrameWnd.h"
#include "window/WinApp.h"

#include <algorithm>
#include <vector>

namespace {

// One bar as read from its section. All bars are collected first because they must be sorted
// before any is docked.
struct SavedBar {
    UINT nID = 0;
    BOOL bVisible = TRUE;
    UINT nDockBarID = 0;   // 0: not docked
    int nRow = 0;          // its row on that dock bar
    CPoint floatPos;       // a floating bar's frame, in screen coordinates
};

// For a profile name "Main" the sections are "Main-Summary", "Main-Bar0", "Main-Bar1" and so on.
CString SummarySection(LPCTSTR lpszProfileName) { return CString(lpszProfileName) + "-Summary"; }

CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString section;
    section.Format("%s-Bar%d", lpszProfileName, nIndex);
    return section;
}

}  // namespace

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName || !*lpszProfileName)
        return;
    int nBars = 0;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        // Bars without a window are passed over, as the ID, style and position are read from it.
        // The index advances only for saved bars, so the section numbers have no gaps, which
        // LoadBarState needs.
        if (pBar->IsDockBar() || !::IsWindow(pBar->m_hWnd))
            continue;
        const CString section = BarSection(lpszProfileName, nBars++);
        pApp->WriteProfileInt(section, "BarID", pBar->GetDlgCtrlID());
        pApp->WriteProfileInt(section, "Visible", (pBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        CDockBar* pDockBar = pBar->m_pDockBar;
        pApp->WriteProfileInt(section, "DockBarID", pDockBar ? pDockBar->GetDlgCtrlID() : 0);
        pApp->WriteProfileInt(section, "DockRow", pDockBar ? pDockBar->FindBar(pBar) : 0);
        if (pBar->IsFloating()) {
            CRect rect;
            // The dock bar of a floating bar is a child of the floating frame, so the parent's
            // corner is the position to keep.
            pDockBar->GetParent()->GetWindowRect(&rect);
            pApp->WriteProfileInt(section, "MRUFloatX", rect.left);
            pApp->WriteProfileInt(section, "MRUFloatY", rect.top);
        }
    }
    // Sections left by an earlier save with more bars are not removed; this count keeps them from
    // being read.
    pApp->WriteProfileInt(SummarySection(lpszProfileName), "Bars", nBars);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName || !*lpszProfileName)
        return;
    const int nBars = pApp->GetProfileInt(SummarySection(lpszProfileName), "Bars", 0);
    std::vector<SavedBar> saved;
    // At most 256 sections are read, whatever number the profile holds.
    for (int i = 0; i < nBars && i < 256; ++i) {
        const CString section = BarSection(lpszProfileName, i);
        SavedBar bar;
        bar.nID = static_cast<UINT>(pApp->GetProfileInt(section, "BarID", 0));
        bar.bVisible = pApp->GetProfileInt(section, "Visible", 1) != 0;
        bar.nDockBarID = static_cast<UINT>(pApp->GetProfileInt(section, "DockBarID", 0));
        bar.nRow = pApp->GetProfileInt(section, "DockRow", 0);
        bar.floatPos = CPoint(pApp->GetProfileInt(section, "MRUFloatX", 0), pApp->GetProfileInt(section, "MRUFloatY", 0));
        // An ID of 0 is the default for a missing entry.
        if (bar.nID != 0)
            saved.push_back(bar);
    }
    // Rows in saved order on each dock bar; bars the frame no longer has are passed over.
    std::stable_sort(saved.begin(), saved.end(), [](const SavedBar& a, const SavedBar& b) {
        // Brings the bars of one dock bar together; the stable sort keeps the saved order where
        // rows are equal.
        return a.nDockBarID != b.nDockBarID ? a.nDockBarID < b.nDockBarID : a.nRow < b.nRow;
    });
    UINT nDockBarID = 0;
    int nRank = 0;
    for (const SavedBar& bar : saved) {
        CControlBar* pBar = GetControlBar(bar.nID);
        if (!pBar || pBar->IsDockBar())
            continue;
        // The rank restarts for each dock bar and counts only bars really docked, so saved rows 0,
        // 2 and 5 become 0, 1 and 2.
        if (bar.nDockBarID != nDockBarID) {
            nDockBarID = bar.nDockBarID;
            nRank = 0;
        }
        if (bar.nDockBarID == AFX_IDW_DOCKBAR_FLOAT) {
            pBar->ShowWindow(bar.bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
            CMiniDockFrameWnd::Float(this, pBar, bar.floatPos);
            continue;
        }
        CControlBar* pDock = bar.nDockBarID ? GetControlBar(bar.nDockBarID) : nullptr;
        // Docks only where the bar's permitted sides include the side of the dock bar. Otherwise
        // the bar stays where it is, uses no rank and still gets its visibility.
        if (pDock && pDock->IsDockBar() && (pBar->m_dwDockStyle & pDock->m_dwStyle & CBRS_ALIGN_ANY))
            static_cast<CDockBar*>(pDock)->DockControlBar(pBar, nRank++);
        pBar->ShowWindow(bar.bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    // One layout pass after all bars are placed, not one per bar.
    RecalcLayout();
}
