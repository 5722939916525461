// The item browsing tools. CItemBrowseEditingTool (kinds 15 and 16) keeps the layout quiet
// while the planner edits an item in the item editor window: its clicks only beep, until
// browse mode is left.
#pragma once

#include "ToolState.h"

class CItemBrowseEditingTool : public COperationTool {
    DECLARE_DYNCREATE(CItemBrowseEditingTool)
public:
    CItemBrowseEditingTool() {}
    CItemBrowseEditingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    // The default sound.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // The others a simple beep.
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // The system arrow.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};
