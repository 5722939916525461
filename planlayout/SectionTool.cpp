/*
 * Draws a vertical line that follows the pointer and turns a click into a side view's cut. Each
 * move erases the old line by drawing it again in XOR, which works only while m_LinePoint and
 * m_bLineDrawn match what is on the screen. A click sets the cut before creating the side view,
 * then resizes the panes, changes the tool and repaints where a line remains.
 */
#include "SectionTool.h"

#include "Layout.h"

#include "afxwin.h"

IMPLEMENT_DYNCREATE(CSectionTool, COperationTool)

namespace {

const UINT kSectionCursor = 480;

void SectionLine(CDC& dc, const CRect& client, int x)
{
    dc.MoveTo(x, client.bottom);
    dc.LineTo(x, client.top);
}

}  // namespace

void CSectionTool::DrawTool(CDC& dc, const CRect& client, const CPoint* pMoving)
{
    // Nothing would change on screen, so a purely vertical move causes no flicker.
    if (pMoving && pMoving->x == m_LinePoint.x && m_bLineDrawn)
        return;
    // White in XOR inverts every colour bit, so the line shows on any background and a second pass
    // restores it.
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOldPen = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    // Drawn again in XOR, the old line goes.
    if (m_bLineDrawn)
        SectionLine(dc, client, m_LinePoint.x);
    m_bLineDrawn = false;
    if (pMoving) {
        SectionLine(dc, client, pMoving->x);
        m_LinePoint = *pMoving;
        m_bLineDrawn = true;
    }
    dc.SetROP2(oldRop);
    // The pen must be out of the device context before its destructor deletes it.
    dc.SelectObject(pOldPen);
}

void CSectionTool::DrawTool(const CPoint* pMoving)
{
    if (!m_pView || !::IsWindow(m_pView->GetSafeHwnd()))
        return;
    CClientDC dc(m_pView);
    CRect client;
    m_pView->GetClientRect(&client);
    DrawTool(dc, client, pMoving);
}

void CSectionTool::OnMouseMove(UINT nFlags, CPoint point)
{
    COperationTool::OnMouseMove(nFlags, point);
    DrawTool(&point);
    ExitStateTransition();
}

void CSectionTool::OnLButtonDown(UINT, CPoint point)
{
    // The left side view is the one at position 1 (its cut in field 86), the right one at 2.
    const CLayout::LAYOUTPOS side = m_bLeft == 1 ? CLayout::LAYOUTPOS_RIGHT : CLayout::LAYOUTPOS_LEFT;
    CLayout* pView = m_pView;
    pView->SetSideViewCut(side, point);
    pView->CreateSideView(side, 1);
    pView->ResizeLayouts(0, 0);
    // At once: the view's tool is the selecting one while this one finishes.
    ChangeState(TOOL_SELECTING);
    if (m_bLineDrawn) {
        CRect client;
        pView->GetClientRect(&client);
        // Right edges are exclusive: a line at 100 gives 99 to 102, three pixel columns around it.
        CRect strip(m_LinePoint.x - 1, client.top, m_LinePoint.x + 2, client.bottom);
        pView->RedrawWindow(&strip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // Keeps a later DrawTool from drawing in XOR over a line that the repaint has removed.
        m_bLineDrawn = false;
    }
    ExitStateTransition();
}

int CSectionTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(kSectionCursor);
    ExitStateTransition();
    return 1;
}
