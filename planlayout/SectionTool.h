// CSectionTool: the tool (kind 21, cursor 480) that picks where a side view cuts the section.
// A vertical XOR line follows the pointer; a left click sets the cut of the left (m_bLeft 1)
// or right side view there, opens that side view, lays out the panes and returns to the
// selecting tool.
#pragma once

#include "ToolState.h"

class CDC;

class CSectionTool : public COperationTool {
    DECLARE_DYNCREATE(CSectionTool)
public:
    CSectionTool() {}
    CSectionTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 480.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // The section line follows the pointer.
    void OnMouseMove(UINT nFlags, CPoint point) override;

    // On the view's client area: the line drawn at m_LinePoint is erased, and with a moving
    // point one is drawn at its x, which becomes m_LinePoint; nothing when the moving point
    // is at the line's x already. Without a point (the return to the selecting tool) the line
    // only goes.
    void DrawTool(const CPoint* pMoving = nullptr);
    // The same on a device context with the client rectangle: white one-pixel lines from the
    // bottom to the top in XOR, the pen and raster operation put back.
    void DrawTool(CDC& dc, const CRect& client, const CPoint* pMoving);

    CPoint m_LinePoint{0, 0};  // where the section line is drawn now
    BYTE m_bLeft = 0;          // 1 for a left side view, 0 for a right one

private:
    bool m_bLineDrawn = false;  // the tool starts with no line drawn
};
