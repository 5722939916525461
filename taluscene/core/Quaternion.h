// CVQuaternion: x, y, z, w. Outside the CVBase tree. Many operations treat it as the vector
// (x, y, z) and leave w alone: a new result has w = 0, an updated quaternion keeps its w.
#pragma once

#include "Vector.h"

class CVQuaternion {
public:
    // The order in which ConvertXYZtoQuaternion applies the three axes; others act as eXYZ.
    enum eRotationOrder { eXYZ = 0, eYXZ = 1, eZXY = 2 };

    CVQuaternion() : x(0), y(0), z(0), w(0) {}
    CVQuaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    virtual ~CVQuaternion() = default;
    CVQuaternion(const CVQuaternion&) = default;
    CVQuaternion& operator=(const CVQuaternion&) = default;

    void Set(float x, float y, float z, float w);
    void Get(float& x, float& y, float& z, float& w) const;
    // (x, y, z) = sin(angle/2).axis, w = cos(angle/2); the axis is not normalised.
    void Set(const Point3fStruct& axis, float angle);
    void Set(const CVVector& axis, float angle);
    // angle = 2 acos(w); axis (0, 0, 0) when the angle is 0.
    void Get(CVVector& axis, float& angle) const;

    // The Hamilton product this.q.
    CVQuaternion operator*(const CVQuaternion& q) const;
    CVQuaternion operator*=(const CVQuaternion& q);

    // Vector-part operations.
    float Dot(const CVQuaternion& q) const { return x * q.x + y * q.y + z * q.z; }
    float Norm() const { return Dot(*this); }
    float Length() const;
    // Divides x, y, z by their length; returns the length.
    float Normalize();
    CVQuaternion operator+(const CVQuaternion& q) const { return CVQuaternion(x + q.x, y + q.y, z + q.z, 0); }
    CVQuaternion operator-(const CVQuaternion& q) const { return CVQuaternion(x - q.x, y - q.y, z - q.z, 0); }
    CVQuaternion& operator+=(const CVQuaternion& q);
    CVQuaternion& operator-=(const CVQuaternion& q);
    CVQuaternion operator*(float s) const { return CVQuaternion(x * s, y * s, z * s, 0); }
    CVQuaternion& operator*=(float s);
    void Negate();
    CVQuaternion Cross(const CVQuaternion& q) const;

    static CVQuaternion Conjugate(const CVQuaternion& q) { return CVQuaternion(-q.x, -q.y, -q.z, q.w); }
    static CVQuaternion Inverse(const CVQuaternion& q) { return CVQuaternion(-q.x, -q.y, -q.z, -q.w); }

    static const CVQuaternion MultIdentity;  // (0, 0, 0, 1)
    static const CVQuaternion AddIdentity;   // (0, 0, 0, 0)

    // The normalised vector part of this + q; (0, 0, 1, 0) when it is shorter than 0.00001.
    CVQuaternion Bisect(const CVQuaternion& q) const;
    // This becomes the rotation by the three angles (degrees), about the unit axes in the
    // order given, each multiplied on the right; an angle of 0 is skipped.
    void ConvertXYZtoQuaternion(float xDegrees, float yDegrees, float zDegrees, int order);

    float x, y, z, w;
};
