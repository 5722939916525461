// CSectionTool: the tool (kind 21) that picks where a side view cuts the section: a left click
// sets the cut of the left (m_bLeft 1) or right side view there, opens that side view, lays out
// the panes and returns to the selecting tool.
#pragma once

#include "ToolState.h"

class CSectionTool : public COperationTool {
    DECLARE_DYNCREATE(CSectionTool)
public:
    CSectionTool() {}
    CSectionTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;

    BYTE m_bLeft = 0;
};
