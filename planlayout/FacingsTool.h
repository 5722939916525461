// CFacingsTool (kind 12, cursor 249): a left click adds a facing to the product under it, a
// right click takes one away; a product hanging on a peg holder (fixture type 4 or 6) takes
// no facing from a left click. A click on anything but a product clears the selection.
#pragma once

#include "ToolState.h"

class CFacingsTool : public COperationTool {
    DECLARE_DYNCREATE(CFacingsTool)
public:
    CFacingsTool() {}
    CFacingsTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    // Picks the product under the point (it becomes the selection) and changes its facings
    // by the amount; a beep when nothing changed, or on a peg holder's product when
    // pegRefused. Anything else picked clears the selection.
    void ClickFacings(CPoint point, int amount, bool pegRefused);
};
