// CAimingTool: the camera tool (kind 8, palette "Rotate"). The client area is a 3 x 3 grid of
// aim zones; the pointer's zone is the view's camera angle. On the GDI path a left click turns
// the camera to the zone's preset (AimPresets.h), a right click steps it 15 degrees the
// zone's way (the centre walks back to the front), and a right-button drag turns it freely.
// On the scene-graph path the controller turns the scene itself; a right click resets it.
#pragma once

#include "ToolState.h"

class CAimingTool : public COperationTool {
    DECLARE_DYNCREATE(CAimingTool)
public:
    CAimingTool() {}
    CAimingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    // GDI: the zone's arrow (202, 199, 204, 194, 224, 197, 201, 198, 203); scene graph 240.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // The zone under the pointer becomes the camera angle; with the right button down the
    // camera turns by the drag since the last point.
    void OnMouseMove(UINT nFlags, CPoint point) override;

    // The aim zone of a client point: column + 3 x row, the columns and rows cut at the
    // thirds of the client width and height (integer division).
    static int ZoneOf(CPoint point, const CRect& client);
    // One 15-degree step of the centre zone's right click: towards 0, passing it when the
    // angle is no multiple of 15 (10 becomes -5); 0 stays.
    static float StepTowardsZero(float angle);

    // Last point of a right-button drag, set by the right click that starts it.
    CPoint m_RotatePoint{0, 0};
};
