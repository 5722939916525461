// The camera of a viewport and the transforms between window, view space and the model.
#include "VViewport.h"

#include "VObject.h"

#include "CubeCell.h"

#include "PObject.h"

#include <cmath>

namespace {

// Replaces v.z so that v is perpendicular to the axis.
void Lift(MVector3D& v, const MVector3D& axis)
{
    // Solves axis * v = 0 for z and leaves x and y alone. With axis (0, 0.6, 0.8) and v (5, 4,
    // any), z becomes -2.4 / 0.8 = -3. The division needs an axis that leans out of the screen
    // plane, which is the kind ChooseAxis hands out.
    v.z = -(axis.x * v.x + axis.y * v.y) / axis.z;
}

MVector3D AxisOf(const MVector3D& unit, const MMatrix& matrix)
{
    // Normalising makes a later dot product with the axis a plain length, and makes z comparable
    // with the callers' small thresholds.
    MVector3D axis = unit * matrix;
    axis.Normalize();
    return axis;
}

// The plane axis chosen from the number of axes in the screen plane; null for none.
const MVector3D* ChooseAxis(int inScreen, bool deepLevel, bool ayInScreen, const MVector3D& ax, const MVector3D& ay,
                            const MVector3D& az, bool axIn, bool azIn)
{
    // With two axes in the screen the third faces the viewer, so the plane is the screen itself:
    // in a plan view ax and ay count and az is returned. A count of 3 means no lifting, and
    // InterpolateMove sets it on purpose to get null.
    switch (inScreen) {
    case 0: return deepLevel ? &az : &ay;
    case 1: return ayInScreen ? &az : &ay;
    case 2:
        if (!azIn) return &az;
        if (!ayInScreen) return &ay;
        if (!axIn) return &ax;
        return nullptr;
    default: return nullptr;
    }
}

}  // namespace

// Only marks things as stale; nothing is rebuilt here. ResetSubdivisions clears the subdivisions
// flag once the tiles have been laid out anew.
void VViewport::CameraChanged()
{
    SetAllVObjectsDirty();
    m_bBoundsDirty = 1;
    m_bSubdivisionsDirty = 1;
    m_bRebuildPending = 1;
}

void VViewport::SetCameraPitch(float pitch)
{
    // An unchanged angle must not reach CameraChanged, or every repeated call would cost a full
    // rebuild. Yaw and roll follow the same rule.
    if (pitch == m_camera.GetPitch())
        return;
    m_camera.SetPitch(pitch);
    CameraChanged();
}

void VViewport::SetCameraYaw(float yaw)
{
    if (yaw == m_camera.GetYaw())
        return;
    m_camera.SetYaw(yaw);
    CameraChanged();
}

void VViewport::SetCameraRoll(float roll)
{
    if (roll == m_camera.GetRoll())
        return;
    m_camera.SetRoll(roll);
    CameraChanged();
}

bool VViewport::IsSquareAngle() const
{
    // The remainder keeps the sign of the angle, hence the fabs: -90 and 270 pass, 45 and -30 do
    // not.
    for (float angle : {m_camera.GetPitch(), m_camera.GetYaw(), m_camera.GetRoll()})
        if (std::fabs(std::fmod(angle, 90.0f)) > 1e-12)
            return false;
    return true;
}

MMatrix VViewport::GetViewerTransform() const
{
    const CCubeCell* root = m_pRoot ? m_pRoot->Cell() : nullptr;
    const PObject* physical = root ? root->GetPObject() : nullptr;
    if (!physical)
        return m_camera.GetMatrix();
    // Vectors multiply from the left, so the root's own placement is undone first and the camera
    // turns the result.
    return physical->GetChildMatrix().Inverse() * m_camera.GetMatrix();
}

MMatrix VViewport::GetTotalTransform(const PObject* pObject) const
{
    const MMatrix global = pObject ? pObject->GetGlobalMatrix() : MMatrix();
    return global * GetViewerTransform();
}

MVector3D VViewport::GetHeadOnRootCoordinates(const CPoint& point) const
{
    MVector3D v = m_conversion.Convert(point);
    // The point stays in view space on the plane z = 0, with no camera applied; w = 1 makes it a
    // position, unlike the w = 0 result of GetRootCoordinates.
    v.z = 0;
    v.w = 1;
    return v;
}

MVector3D VViewport::GetRootCoordinates(const CPoint& point) const
{
    MVector3D v = m_conversion.Convert(point);
    v.w = 0;
    const MMatrix& camera = m_camera.GetMatrix();
    const MVector3D ax = AxisOf(MVector3D::unit_x, camera), ay = AxisOf(MVector3D::unit_y, camera),
                    az = AxisOf(MVector3D::unit_z, camera);
    const bool axIn = std::fabs(ax.z) < 1e-12, ayIn = std::fabs(ay.z) < 1e-12, azIn = std::fabs(az.z) < 1e-12;
    const int inScreen = axIn + ayIn + azIn;
    const CCubeCell* root = m_pRoot ? m_pRoot->Cell() : nullptr;
    const bool deepRoot = root && root->GetHierarchyLevel() >= HL_SECTION;
    // A window point has no depth of its own, so z is chosen to put it on the plane through the
    // origin perpendicular to the chosen axis.
    if (const MVector3D* axis = ChooseAxis(inScreen, deepRoot, ayIn, ax, ay, az, axIn, azIn))
        Lift(v, *axis);
    MVector3D result(v * ax, v * ay, v * az, 0);
    // Removes rounding noise: 0.0003 becomes 0, 0.0007 stays.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(result[i]) < 0.0005)
            result[i] = 0;
    return result;
}

MVector3D VViewport::InterpolateMove(const CCubeCell& cell, const CPoint& from, const CPoint& to)
{
    RefreshAll();
    const PObject* physical = cell.GetPObject();
    MVector3D d = m_conversion.Convert(to) - m_conversion.Convert(from);
    const MMatrix total = GetTotalTransform(physical);
    MVector3D ax = AxisOf(MVector3D::unit_x, total), ay = AxisOf(MVector3D::unit_y, total),
              az = AxisOf(MVector3D::unit_z, total);
    for (MVector3D* axis : {&ax, &ay, &az})
        if (std::fabs(axis->z) < 1e-7)
            axis->z = 0;
    const bool axIn = std::fabs(ax.z) < 1e-7, ayIn = std::fabs(ay.z) < 1e-7, azIn = std::fabs(az.z) < 1e-7;
    int inScreen = axIn + ayIn + azIn;
    // A y axis leaning both sideways and in depth, such as (0.6, 0, 0.8) with slope 0.75, forces
    // the count to 3, so the move keeps its depth. A slope of 0 leaves the count as it was.
    if (!ayIn) {
        const double slope = std::fabs(ay.x / ay.z);
        if (slope > 0 && slope < 20)
            inScreen = 3;
    }
    bool lift = true;
    if (!azIn) {
        const double slope = std::fabs(az.y / az.z);
        if (slope > 0 && slope < 20)
            lift = false;
    }
    if (lift) {
        const bool deepLevel = cell.GetHierarchyLevel() >= HL_FIXTURE;
        if (const MVector3D* axis = ChooseAxis(inScreen, deepLevel, ayIn, ax, ay, az, axIn, azIn))
            Lift(d, *axis);
    }
    const MVector3D along(d * ax, d * ay, d * az, 0);
    return physical ? physical->GetRotatedMove(along) : along;
}

// Returns 1 with move and scale filled, or 0 when the stretch can't be expressed; the outputs may
// already be written by then. Scale holds relative changes: a width going from 100 to 150 gives
// 0.5, and 0 means unchanged.
int VViewport::GetStretchResult(const CRect& oldRect, const CRect& newRect, const CCubeCell& cell, MVector3D& move,
                                MVector3D& scale)
{
    RefreshAll();
    // Only at right angles does a window side belong to a single axis of the object.
    if (!IsSquareAngle())
        return 0;
    const PObject* physical = cell.GetPObject();
    const MMatrix total = GetTotalTransform(physical);
    const CPoint origin = m_conversion.Convert(MVector3D::origin * total);
    // The object's origin must lie on a corner of the old rectangle; that corner's shift becomes
    // the move.
    const bool left = origin.x == oldRect.left;
    bool top;
    if (origin.y == oldRect.top)
        top = true;
    else if (origin.y == oldRect.bottom)
        top = false;
    else
        return 0;
    const CPoint from(left ? oldRect.left : oldRect.right, top ? oldRect.top : oldRect.bottom);
    const CPoint to(left ? newRect.left : newRect.right, top ? newRect.top : newRect.bottom);
    move = InterpolateMove(cell, from, to);
    const double sizes[3] = {physical ? physical->GetWidth() : 0.0, physical ? physical->GetHeight() : 0.0,
                             physical ? physical->GetDepth() : 0.0};
    // Scaling by the sizes gives an axis without extent a zero vector, so the searches below pass
    // over it. Without an object all three are zero and any change of size returns 0.
    const MVector3D axes[3] = {AxisOf(MVector3D::unit_x, total) * sizes[0], AxisOf(MVector3D::unit_y, total) * sizes[1],
                               AxisOf(MVector3D::unit_z, total) * sizes[2]};
    scale = MVector3D(0, 0, 0, 0);
    const int dw = newRect.Width() - oldRect.Width();
    if (dw != 0) {
        if (oldRect.Width() == 0)
            return 0;
        int i = 0;
        while (i < 3 && std::fabs(axes[i].x) <= 1e-12)
            ++i;
        if (i == 3)
            return 0;
        scale[i] = static_cast<double>(dw) / oldRect.Width();
    }
    const int dh = newRect.Height() - oldRect.Height();
    if (dh == 0)
        return 1;
    if (oldRect.Height() == 0)
        return 0;
    int i = 0;
    while (i < 3 && std::fabs(axes[i].y) <= 1e-12)
        ++i;
    if (i == 3)
        return 0;
    scale[i] = static_cast<double>(dh) / oldRect.Height();
    return 1;
}
