// The view state the camera and navigation tools share: the rotated-perspective test, the
// rubber-band tracker and the controller reset of their right clicks.
#include "Layout.h"

#include "core/Controller.h"

#include "controls/RectTracker.h"

int CLayout::IsRotatedPerspective() const
{
    if (!m_bUsingTalu || !m_pController || m_nProjection != 1)
        return 0;
    const Point3fStruct rotation = m_pController->GetRotation();
    return rotation.x != 0 || rotation.y != 0 || rotation.z != 0 ? 1 : 0;
}

CRectTracker& CLayout::GetRubberBand()
{
    if (!m_pRubberBand)
        m_pRubberBand = new CRectTracker;
    return *m_pRubberBand;
}

void CLayout::ResetCameraController()
{
    if (m_pController)
        m_pController->Reset();
    const int loadRootOverlay = m_bLoadRootOverlay;
    m_bLoadRootOverlay = 0;
    MakeNewViewport();
    m_bLoadRootOverlay = loadRootOverlay;
}
