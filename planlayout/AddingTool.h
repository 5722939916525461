// CAddingTool: the layout view's adding tool (kind 10). A left click starts a new object of
// the view's current level at the clicked point (CLayout::AddNew).
#pragma once

#include "ToolState.h"

class CAddingTool : public COperationTool {
    DECLARE_DYNCREATE(CAddingTool)
public:
    CAddingTool() {}
    CAddingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 420.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};
