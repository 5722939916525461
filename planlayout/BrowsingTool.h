// The item browsing tools. CBrowsingTool (kind 9, cursor 200) shows the cell under the pointer
// in the view's item editor, read-only; a click leaves browse mode, a right double click
// edits the cell there (CItemBrowseEditingTool, kind 15). CItemBrowseEditingTool (kinds 15
// and 16) keeps the layout quiet while the planner edits an item in the item editor window:
// its clicks only beep, until browse mode is left.
#pragma once

#include "ToolState.h"

class CCubeCell;

class CBrowsingTool : public COperationTool {
    DECLARE_DYNCREATE(CBrowsingTool)
public:
    CBrowsingTool() {}
    CBrowsingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    // Leaves browse mode: the editor hidden, the selecting tool.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // The cell under the point, of the view's level, edited in the item editor (kind 15).
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    // Leaves browse mode as the left click does.
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 200.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // The object under the pointer becomes the selection; a cell of the view's level shows in
    // the item editor.
    void OnMouseMove(UINT nFlags, CPoint point) override;

private:
    // Picks the object under the point (it becomes the selection): its cell when that is of
    // the view's current level, else null.
    const CCubeCell* PickCellOfViewLevel(CPoint point);
    // A click of either button: browse mode ends.
    void LeaveBrowseMode();
};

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
