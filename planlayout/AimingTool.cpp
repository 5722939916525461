/*
 * Turns the pointer's place in the client area into a zone number and keeps it in the view as the
 * camera angle. Mouse moves store the zone; the click and cursor handlers read it back from the
 * view and not from their own point, so they act on the zone of the last move. While the view uses
 * Talu, a left click does nothing and a right click resets the camera controller.
 */
#include "AimingTool.h"

#include "AimPresets.h"
#include "Layout.h"

#include "VViewport.h"

IMPLEMENT_DYNCREATE(CAimingTool, COperationTool)

namespace {

// The GDI cursors of the aim zones, each an arrow pointing the zone's way.
const UINT kAimCursors[kAimPresetCount] = {202, 199, 204, 194, 224, 197, 201, 198, 203};
const UINT kAimSceneCursor = 240;

// Dimension lines belong to the side they were built for: a shown dimension overlay goes, and
// the pure side views (zones 3 and 5) build it again.
void RebuildDimensionsForAim(CLayout& view, long zone)
{
    // The removal stands before the zone test so that it runs for every zone; the other way round,
    // the remaining zones would keep their old overlay.
    if (view.RemoveDimensionOverlay() && (zone == 3 || zone == 5))
        view.OnEditDimen();
}

}  // namespace

int CAimingTool::ZoneOf(CPoint point, const CRect& client)
{
    const int width = client.Width(), height = client.Height();
    const int x = point.x - client.left, y = point.y - client.top;
    // With a width of 300, x 99 falls in column 0, 100 in column 1 and 200 in column 2. Points
    // outside the area land in the nearest outer column.
    const int column = x < width / 3 ? 0 : x < 2 * width / 3 ? 1 : 2;
    const int row = y < height / 3 ? 0 : y < 2 * height / 3 ? 1 : 2;
    return column + 3 * row;
}

float CAimingTool::StepTowardsZero(float angle)
{
    if (angle < 0)
        return angle + 15.0f;
    if (angle > 0)
        return angle - 15.0f;
    return angle;
}

void CAimingTool::OnMouseMove(UINT nFlags, CPoint point)
{
    COperationTool::OnMouseMove(nFlags, point);
    CRect client;
    m_pView->GetClientRect(&client);
    m_pView->SetCameraAngle(ZoneOf(point, client));
    if (nFlags & MK_RBUTTON) {
        m_pView->SetPitchAndYaw(m_RotatePoint, point);
        // Moved along at each step, since the next turn measures from here; a fixed start would
        // count the earlier part of the drag again.
        m_RotatePoint = point;
    }
    ExitStateTransition();
}

void CAimingTool::OnLButtonDown(UINT, CPoint)
{
    CLayout* pView = m_pView;
    VViewport* pViewport = pView->GetViewPort();
    if (pView->UsingTalu() || !pViewport)
        return;
    // Taken before the view direction changes, so that the comparison below adds or removes the
    // overlay only when the turn changed the answer.
    const int overlaysBefore = pView->ShouldDisplayOverlays();
    const long zone = pView->GetCameraAngle();
    const AimPreset preset = AimPresetOf(zone);
    pViewport->SetCameraPitch(preset.pitch);
    pViewport->SetCameraYaw(preset.yaw);
    pView->SetViewDirection(static_cast<int>(zone));
    RebuildDimensionsForAim(*pView, zone);
    const int overlaysNow = pView->ShouldDisplayOverlays();
    if (overlaysNow && !overlaysBefore)
        pView->AddOverlay();
    else if (!overlaysNow && overlaysBefore)
        pView->RemoveOverlay();
    pView->Refresh();
    ExitStateTransition();
}

void CAimingTool::OnRButtonDown(UINT, CPoint point)
{
    CLayout* pView = m_pView;
    if (pView->UsingTalu()) {
        pView->ResetCameraController();
        ExitStateTransition();
        return;
    }
    VViewport* pViewport = pView->GetViewPort();
    if (!pViewport)
        return;
    m_RotatePoint = point;
    const long zone = pView->GetCameraAngle();
    // Top row pitches up, bottom row down; left column yaws left, right column right.
    if (zone == 4) {
        pViewport->SetCameraYaw(StepTowardsZero(pViewport->GetCameraYaw()));
        pViewport->SetCameraPitch(StepTowardsZero(pViewport->GetCameraPitch()));
    } else {
        // The four tests are independent, so a corner zone turns both ways: zone 0 pitches up and
        // yaws left.
        if (zone >= 0 && zone <= 2)
            pView->OnPitchUp();
        if (zone >= 6 && zone <= 8)
            pView->OnPitchDown();
        if (zone == 0 || zone == 3 || zone == 6)
            pView->OnYawLeft();
        if (zone == 2 || zone == 5 || zone == 8)
            pView->OnYawRight();
    }
    pView->Refresh();
    ExitStateTransition();
}

int CAimingTool::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_pView->UsingTalu()) {
        CLayout::SetResourceCursor(kAimSceneCursor);
        return 1;
    }
    const long zone = m_pView->GetCameraAngle();
    if (zone >= 0 && zone < kAimPresetCount)
        CLayout::SetResourceCursor(kAimCursors[zone]);
    return 1;
}
