// CTextEditTool and CLineTool: the layout view's annotation tools (kinds 17 and 18). A click
// of the text tool edits the overlay text under it or places a new one there; the line tool
// draws a line from its press to its release, edits a text it is pressed on and offers the
// line styles of a line it is pressed on. Neither acts in a read-only view.
#pragma once

#include "ToolState.h"

class CTextEditTool : public COperationTool {
    DECLARE_DYNCREATE(CTextEditTool)
public:
    CTextEditTool() {}
    CTextEditTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 191.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};

class CLineTool : public COperationTool {
    DECLARE_DYNCREATE(CLineTool)
public:
    CLineTool() {}
    CLineTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // Cursor 222.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};
