/*
 * Stacks docked bars in a strip and lays them out as one bar of the frame. m_arrBars holds the
 * order, and each bar points back through m_pDockBar; DockControlBar and RemoveControlBar change
 * both together. During a frame layout CalcFixedLayout adds up the visible bars, the base class
 * places the strip, and LayoutBars then places the bars inside it.
 */
#include "bars/DockBar.h"

#include "window/FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

CDockBar::CDockBar() { m_bDockBar = TRUE; }

CDockBar::~CDockBar()
{
    // The bars are not owned here. Clearing their back pointers keeps a bar that outlives the
    // strip from calling into it.
    for (CControlBar* pBar : m_arrBars)
        if (pBar->m_pDockBar == this)
            pBar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    AfxEnsureFrameworkClasses();
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    return CreateBar(AFX_WNDCONTROLBAR, nullptr, dwStyle | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, CRect(0, 0, 0, 0),
                     pParentWnd, nID);
}

int CDockBar::FindBar(const CControlBar* pBar) const
{
    auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pBar);
    return it == m_arrBars.end() ? -1 : static_cast<int>(it - m_arrBars.begin());
}

void CDockBar::DockControlBar(CControlBar* pBar, int nPos)
{
    if (!pBar || pBar == this || !::IsWindow(pBar->m_hWnd))
        return;
    // The bar's window moves here first: a floating frame it leaves may go with it.
    if (pBar->GetParent() != this)
        pBar->SetParent(this);
    // The old dock bar clears m_pDockBar, so this has to precede the assignment below.
    if (pBar->m_pDockBar && pBar->m_pDockBar != this)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    // Removed before the position is checked, so nPos counts the rows without this bar. Moving A
    // in A, B, C to position 3 leaves two rows, clamps 3 to 2 and gives B, C, A.
    if (int old = FindBar(pBar); old >= 0)
        m_arrBars.erase(m_arrBars.begin() + old);
    if (nPos < 0 || nPos > static_cast<int>(m_arrBars.size()))
        nPos = static_cast<int>(m_arrBars.size());
    m_arrBars.insert(m_arrBars.begin() + nPos, pBar);
    pBar->m_pDockBar = this;
    // The bar lies along the side it is docked on.
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (m_dwStyle & CBRS_ALIGN_ANY);
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

void CDockBar::RemoveControlBar(CControlBar* pBar)
{
    int n = FindBar(pBar);
    if (n < 0)
        return;
    m_arrBars.erase(m_arrBars.begin() + n);
    // The pointer is left alone if the bar already belongs to another dock bar.
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
    // An empty floating frame goes: hidden at once, destroyed from the queue (the bar may be
    // leaving it while the frame itself is being destroyed).
    if (m_bFloating && m_arrBars.empty())
        if (CWnd* pFrame = GetParent()) {
            pFrame->ShowWindow(SW_HIDE);
            pFrame->PostMessage(WM_DESTROYEMPTYFLOAT);
        }
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Across the side: the rows of the visible bars; along it: the whole side.
    CSize size(0, 0);
    // Two visible rows of 26 and 30 pixels make a strip 56 high and as wide as the wider one. With
    // no visible bar the strip has no thickness, so the frame gives it no room.
    for (CControlBar* pBar : m_arrBars) {
        if (!pBar->IsVisible())
            continue;
        CSize barSize = pBar->CalcFixedLayout(FALSE, bHorz);
        if (bHorz) {
            size.cy += barSize.cy;
            size.cx = std::max(size.cx, barSize.cx);
        } else {
            size.cx += barSize.cx;
            size.cy = std::max(size.cy, barSize.cy);
        }
    }
    if (bStretch)
        (bHorz ? size.cx : size.cy) = 32767;
    return size;
}

void CDockBar::PlaceInParent(AFX_SIZEPARENTPARAMS* pParams, CSize size)
{
    CControlBar::PlaceInParent(pParams, size);
    // Runs even if the strip itself did not move, because a bar inside may have been shown, hidden
    // or resized.
    LayoutBars();
}

void CDockBar::LayoutBars()
{
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    int offset = 0;
    for (CControlBar* pBar : m_arrBars) {
        if (!pBar->IsVisible())
            continue;
        // Must ask for the same unstretched size as CalcFixedLayout, or the rows would not fill
        // the strip. Rows of 26 and 30 start at offsets 0 and 26.
        CSize barSize = pBar->CalcFixedLayout(FALSE, bHorz);
        CRect rect = bHorz ? CRect(0, offset, barSize.cx, offset + barSize.cy)
                           : CRect(offset, 0, offset + barSize.cx, barSize.cy);
        offset += bHorz ? barSize.cy : barSize.cx;
        CRect current;
        pBar->GetWindowRect(&current);
        ScreenToClient(&current);
        if (current != rect)
            pBar->MoveWindow(&rect, TRUE);
    }
}
