// CSelectingTool: the layout view's default tool. A press becomes a click when the button
// comes up first, or the start of a drag at the first mouse move; a right press opens the
// context menu of what is under the pointer; the arrow keys walk from product to product.
#pragma once

#include "ToolState.h"

#include "HierarchyLevel.h"

class CCubeCell;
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

    // The Ctrl+arrow nudge of the one selected product (SelectingNudge.cpp).
    // Prepares it: the drag picture at the product (at its holder for a peg); 1 when a
    // nudge may follow.
    int CaptureCtrlKey();
    // The step of the arrow key (a peg by its board's holes, a shelf product by the keyboard
    // movement interval, kept inside a free shelf); 1 when a step was computed.
    int KeyBoardMove(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Moves the drag picture to the window point.
    void MoveSelectedObject(CPoint point);
    // Drops the nudged product as one "Move" command and ends the nudge.
    void ReleaseCtrlKey();
    // The nearest siblings left and right of the cell (by their centres); 1 when one was found.
    int FindNeighbour(CCubeCell* pCell, CCubeCell*& pLeft, CCubeCell*& pRight);

protected:
    // The drag that the press at m_ptPress starts.
    void StartDrag();
    // The tool's changes to the context menu the user's configuration filled.
    void AdjustContextMenu(CMenu& menu, const VObject* pObject, int kind, HL_TYPE level, int pegMark, int nonPegMark);

    // The main frame's nudge fixture type, the view's nudge vector and its flag back to none.
    void ResetNudge();
    // Refuses an object of the CAD program's drawing (string 55195): selection cleared, back
    // to selecting; true when refused.
    bool RefuseDrawingObject(const CCubeCell* pCell);
    // A free shelf's nudge: the product's position plus the nudge vector, one "Move" command.
    void DropNudgedProduct(const CCubeCell* pProduct);

    CPoint m_ptPress;
    UINT m_nPressFlags = 0;
    int m_bPressAlt = 0;
};
