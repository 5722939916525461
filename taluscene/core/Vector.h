// CVVector: a 3-vector of floats, the scene graph's point and direction.
#pragma once

#include "Base.h"

class CVPlane;

// Degrees to radians, at the precision the scene graph's angles are given in.
inline constexpr float kRadiansPerDegree = 0.017453292f;

class CVVector {
public:
    CVVector() {}  // components unset
    CVVector(float x, float y, float z) : x(x), y(y), z(z) {}
    CVVector(const Point3fStruct& p) : x(p.x), y(p.y), z(p.z) {}

    CVVector operator+(const CVVector& v) const { return CVVector(x + v.x, y + v.y, z + v.z); }
    CVVector operator-(const CVVector& v) const { return CVVector(x - v.x, y - v.y, z - v.z); }
    CVVector& operator+=(const CVVector& v);
    CVVector& operator-=(const CVVector& v);
    CVVector operator*(float s) const { return CVVector(x * s, y * s, z * s); }
    CVVector& operator*=(float s);
    // The cross product this x v.
    CVVector operator*(const CVVector& v) const;
    // The dot product.
    float operator%(const CVVector& v) const { return x * v.x + y * v.y + z * v.z; }
    // Every component within 1e-7.
    bool operator==(const CVVector& v) const;
    // Normalises in place (a zero vector stays as it is).
    CVVector& operator!();

    // Divides by the length and returns the reciprocal of the length; 0 for a zero vector,
    // which stays unchanged.
    float Normalize();
    // The same with a length the caller knows.
    float Normalize(float length);
    float Length() const;
    // The angle to v in radians; 0 when either is zero.
    float Angle(const CVVector& v) const;
    // The angle between two unit vectors; 0 when the dot product lies outside -1..1.
    float AngleNorm(const CVVector& v) const;
    // Whether two unit vectors are exactly parallel or opposite.
    bool IsParallel(const CVVector& v) const;
    // The projection onto the plane n.x = d (n of unit length).
    CVVector Project(const CVPlane& plane) const;
    // Rotated right-handed by angle radians about the unit axis.
    CVVector Rotate(const CVVector& axis, float angle) const;

    Point3fStruct ToStruct() const { return Point3fStruct{x, y, z}; }

    float x, y, z;
};
