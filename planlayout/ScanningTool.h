// CScanningTool (kind 11): a click on the layout starts barcode scanning into it at the point
// (the view's scan manager, made on the first click) or moves the point where the next
// scanned product goes. The attach kind of the scanned products is the main frame's choice,
// Shift inverting it; the cursor shows the kind in force: 412 open shelf, 524 pegboard.
#pragma once

#include "ToolState.h"

class CScanningTool : public COperationTool {
    DECLARE_DYNCREATE(CScanningTool)
public:
    CScanningTool() {}
    CScanningTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    // Shift let go: the cursor of the choice itself.
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // Shift pressed: the cursor of the other kind.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // The attach kind of a click: the choice (1 open shelf, 2 pegboard; anything else counts
    // as pegboard), the other one with Shift.
    static int AttachTypeOf(int choice, bool shift);
};
