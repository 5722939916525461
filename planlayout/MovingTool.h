// CMovingTool (kind 1) and CCopyingTool (kind 2): the tools of a drag the selecting tool
// started. The drag picture follows the mouse; the release moves or copies the selection as
// one undoable command; leaving the window turns the drag into a drag-and-drop of the cells.
#pragma once

#include "ToolState.h"

class CMovingTool : public COperationTool {
    DECLARE_DYNCREATE(CMovingTool)
public:
    CMovingTool() {}
    CMovingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    // Shift shows the cursor of the other attach kind while it is held.
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Moves the selection by the drag (CLayout::MoveCubeCell) and returns to selecting.
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // The picture follows the mouse; outside the window a drag-and-drop starts (or, with
    // USE_CTRLKEY_TO_COPY, a zoomed view scrolls).
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class CCopyingTool : public COperationTool {
    DECLARE_DYNCREATE(CCopyingTool)
public:
    CCopyingTool() {}
    CCopyingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Copies the selection to the drop point (CLayout::CopyCubeCell) and returns to selecting.
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // As the moving tool's, but outside the window always a drag-and-drop; nothing once the
    // copy has started.
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    int m_bCopyStarted = 0;  // 1 from the release on: moves meanwhile (a dialog of the copy) do nothing
};
