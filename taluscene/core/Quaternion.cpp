/*
 * Implements rotations and vector arithmetic on the same four floats. Setting from an axis and
 * angle, reading them back and the product of two quaternions use w; length, normalising, sums and
 * scaling work on x, y, z alone. ConvertXYZtoQuaternion builds on the first group, Bisect on the
 * second.
 */
#include "Quaternion.h"

#include <cmath>

const CVQuaternion CVQuaternion::MultIdentity(0, 0, 0, 1);
const CVQuaternion CVQuaternion::AddIdentity(0, 0, 0, 0);

void CVQuaternion::Set(float nx, float ny, float nz, float nw)
{
    x = nx;
    y = ny;
    z = nz;
    w = nw;
}

void CVQuaternion::Get(float& ox, float& oy, float& oz, float& ow) const
{
    ox = x;
    oy = y;
    oz = z;
    ow = w;
}

void CVQuaternion::Set(const Point3fStruct& axis, float angle) { Set(CVVector(axis), angle); }

void CVQuaternion::Set(const CVVector& axis, float angle)
{
    // Half the angle is used: 90 degrees about X gives (0.7071, 0, 0, 0.7071). The axis must have
    // length 1 for a unit quaternion.
    const float s = std::sin(angle / 2);
    Set(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2));
}

void CVQuaternion::Get(CVVector& axis, float& angle) const
{
    // Rounding can push w just past 1, where acos would return NaN, so it is clamped first.
    angle = 2 * std::acos(std::fmax(-1.0f, std::fmin(1.0f, w)));
    const float s = std::sin(angle / 2);
    if (angle == 0 || s == 0) {
        axis = CVVector(0, 0, 0);
        return;
    }
    axis = CVVector(x / s, y / s, z / s);
}

// Order matters: (1, 0, 0, 0) times (0, 1, 0, 0) is (0, 0, 1, 0), and the reverse gives z = -1.
CVQuaternion CVQuaternion::operator*(const CVQuaternion& q) const
{
    return CVQuaternion(w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                        w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z);
}

CVQuaternion CVQuaternion::operator*=(const CVQuaternion& q)
{
    *this = *this * q;
    return *this;
}

float CVQuaternion::Length() const { return std::sqrt(Norm()); }

// Since w takes no part, (0, 0, 2, 0.5) becomes (0, 0, 1, 0.5) and 2 is returned. A zero vector
// stays as it is and returns 0.
float CVQuaternion::Normalize()
{
    const float length = Length();
    if (length != 0) {
        x /= length;
        y /= length;
        z /= length;
    }
    return length;
}

CVQuaternion& CVQuaternion::operator+=(const CVQuaternion& q)
{
    x += q.x;
    y += q.y;
    z += q.z;
    return *this;
}

CVQuaternion& CVQuaternion::operator-=(const CVQuaternion& q)
{
    x -= q.x;
    y -= q.y;
    z -= q.z;
    return *this;
}

CVQuaternion& CVQuaternion::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

// With w kept, this is Conjugate done in place.
void CVQuaternion::Negate()
{
    x = -x;
    y = -y;
    z = -z;
}

CVQuaternion CVQuaternion::Cross(const CVQuaternion& q) const
{
    return CVQuaternion(y * q.z - z * q.y, z * q.x - x * q.z, x * q.y - y * q.x, 0);
}

CVQuaternion CVQuaternion::Bisect(const CVQuaternion& q) const
{
    CVQuaternion half = *this + q;
    // Opposite vectors cancel out and leave no direction to normalise, hence the fixed result.
    if (half.Length() < 0.00001f)
        return CVQuaternion(0, 0, 1, 0);
    half.Normalize();
    return half;
}

void CVQuaternion::ConvertXYZtoQuaternion(float xDegrees, float yDegrees, float zDegrees, int order)
{
    const float angles[3] = {xDegrees * kRadiansPerDegree, yDegrees * kRadiansPerDegree, zDegrees * kRadiansPerDegree};
    static const CVVector axes[3] = {CVVector(1, 0, 0), CVVector(0, 1, 0), CVVector(0, 0, 1)};
    static const int orders[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
    // The enum values are row numbers here; an unknown order takes row 0 instead of reading
    // outside the table.
    const int* sequence = orders[(order == eYXZ || order == eZXY) ? order : eXYZ];
    CVQuaternion result = MultIdentity;
    for (int i = 0; i < 3; ++i) {
        const int axis = sequence[i];
        if (angles[axis] == 0)
            continue;
        CVQuaternion q;
        q.Set(axes[axis], angles[axis]);
        // Multiplying on the right means the last axis in the sequence acts first on a vector:
        // eYXZ gives qY * qX * qZ. With three zero angles the identity remains.
        result = result * q;
    }
    *this = result;
}
