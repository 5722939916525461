// CSelectingTool: the layout view's default tool. A press becomes a click when the button
// comes up first, or the start of a drag at the first mouse move; a right press opens the
// context menu of what is under the pointer; the arrow keys walk from product to product.
#pragma once

#include "ToolState.h"

#include "HierarchyLevel.h"

class CMenu;

class CSelectingTool : public COperationTool {
    DECLARE_DYNCREATE(CSelectingTool)
public:
    CSelectingTool() {}
    CSelectingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // The first move after a press starts the drag of what was pressed on.
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // 1 from a press that did not start a drag until its release completes the click.
    int m_bButtonDown = 0;

protected:
    // The drag that the press at m_ptPress starts.
    void StartDrag();
    // The tool's changes to the context menu the user's configuration filled.
    void AdjustContextMenu(CMenu& menu, const VObject* pObject, int kind, HL_TYPE level, int pegMark, int nonPegMark);

    CPoint m_ptPress;
    UINT m_nPressFlags = 0;
    int m_bPressAlt = 0;
};
