/*
 * Keeps the axis and angle as given, without normalising them, and uses quaternions just to fold
 * three angles into one axis and angle.
 */
#include "Rotation.h"

#include "Quaternion.h"

void CVRotation::SetValue(const CVVector& axis, float newAngle) { SetValue(axis.x, axis.y, axis.z, newAngle); }

void CVRotation::SetValue(float ax, float ay, float az, float newAngle)
{
    x = ax;
    y = ay;
    z = az;
    angle = newAngle;
}

void CVRotation::SetValue(float rx, float ry, float rz)
{
    CVQuaternion qx, qy, qz;
    qx.Set(CVVector(1, 0, 0), rx);
    qy.Set(CVVector(0, 1, 0), ry);
    qz.Set(CVVector(0, 0, 1), rz);
    const CVQuaternion q = qx * qy * qz;
    CVVector axis;
    float a = 0;
    q.Get(axis, a);
    SetValue(axis, a);
}

void CVRotation::SetValue(const CVVector& from, const CVVector& to)
{
    // The cross product is perpendicular to both vectors: X towards Y gives axis Z and angle pi/2.
    CVVector axis = from * to;
    axis.Normalize();
    SetValue(axis, from.Angle(to));
}

void CVRotation::GetValue(CVVector& axis, float& outAngle) const
{
    axis = CVVector(x, y, z);
    outAngle = angle;
}
