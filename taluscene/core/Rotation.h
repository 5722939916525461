// CVRotation: an angle in radians about an axis. Rotations are composed through quaternions;
// the + operators do not compose.
#pragma once

#include "Vector.h"

class CVRotation {
public:
    CVRotation() : angle(0), x(0), y(1), z(0) {}
    CVRotation(const CVVector& axis, float angle) : angle(angle), x(axis.x), y(axis.y), z(axis.z) {}

    void SetValue(const CVVector& axis, float newAngle);
    void SetValue(float ax, float ay, float az, float newAngle);
    // First rz about Z, then ry about Y, then rx about X (radians).
    void SetValue(float rx, float ry, float rz);
    // The rotation turning `from` towards `to`; axis (0, 0, 0) for parallel vectors.
    void SetValue(const CVVector& from, const CVVector& to);
    void GetValue(CVVector& axis, float& outAngle) const;
    CVVector GetAxis() const { return CVVector(x, y, z); }

    // The default rotation.
    CVRotation operator+(const CVRotation&) const { return CVRotation(); }
    // Leaves the rotation unchanged.
    CVRotation& operator+=(const CVRotation&) { return *this; }

    float angle;
    float x, y, z;
};
