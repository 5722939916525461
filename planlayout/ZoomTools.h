// The view tools that change the scale and place of what is shown: CZoomPointTool (kind 7)
// zooms about a clicked point, CZoomRectTool (kind 4) to a dragged rubber band, CPanTool
// (kind 3) leaves the moving to the scene-graph controller. A right click of the rubber band
// and pan tools shows the whole layout again.
#pragma once

#include "ToolState.h"

class CZoomPointTool : public COperationTool {
    DECLARE_DYNCREATE(CZoomPointTool)
public:
    CZoomPointTool() {}
    CZoomPointTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    // In by the view's zoom factor about the point; the right button zooms out.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 190, 242 on the scene-graph path.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // Ctrl with the keypad's plus (107) or minus (109) zooms about the window centre.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class CZoomRectTool : public COperationTool {
    DECLARE_DYNCREATE(CZoomRectTool)
public:
    CZoomRectTool() {}
    CZoomRectTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    // Tracks the rubber band, whose loop takes the release: the release handler runs at once.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Zooms to the band when it is more than 16 pixels wide and high (dragged down and right).
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // Shows the whole layout again.
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 191, 242 on the scene-graph path.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    // The controller's zoom of a rotated perspective to the band: the translation (dx, dy:
    // the band's centre from the client's) and the new scale k x scale x r, with r the smaller
    // of the client's width and height over the band's and k 0.8, or 0.6 when the scene's top
    // transform turns more than 30 degrees (topAngle, radians) and the band's centre lies more
    // than a quarter of the client width and height off the centre. FALSE for an empty band.
    static BOOL ControllerZoom(const CRect& band, const CRect& client, float scale, float topAngle, float& dx,
                               float& dy, float& newScale);
};

class CPanTool : public COperationTool {
    DECLARE_DYNCREATE(CPanTool)
public:
    CPanTool() {}
    CPanTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    // Cursor 244.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // Shows the whole layout again.
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 244.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};
