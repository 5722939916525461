// CMultiSelectTool (kind 20, cursor 450): one rubber band per activation selects what it
// touches or encloses (the multi-select rule), completes the fixture assemblies in the
// selection and returns to the selecting tool.
#pragma once

#include "ToolState.h"

class CMultiSelectTool : public COperationTool {
    DECLARE_DYNCREATE(CMultiSelectTool)
public:
    CMultiSelectTool() {}
    CMultiSelectTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    // Tracks the band (its loop takes the release), selects by it and ends the tool.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Selects by the tracker's rectangle.
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};
