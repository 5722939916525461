// CPastingTool: the layout view's pasting tool (kind 14), armed by Paste. A left click drops
// the clipboard's cells at the clicked point (CLayout::DoPaste), which returns the view to the
// selecting tool.
#pragma once

#include "ToolState.h"

class CPastingTool : public COperationTool {
    DECLARE_DYNCREATE(CPastingTool)
public:
    CPastingTool() {}
    CPastingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 436.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};
