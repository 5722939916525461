// CVPlane (normal and distance) and CVRay (direction and origin).
#pragma once

#include "Vector.h"

class CVRay {
public:
    CVRay() : m_direction(0, 0, -1), m_origin(0, 0, 0) {}
    CVRay(const CVVector& origin, const CVVector& direction) : m_direction(direction), m_origin(origin) {}

    void SetOrigin(const CVVector& origin) { m_origin = origin; }
    const CVVector& GetOrigin() const { return m_origin; }
    const CVVector& GetDirection() const { return m_direction; }
    // Normalises the direction unless alreadyNormalised is non-zero.
    void SetDirection(const CVVector& direction, int alreadyNormalised = 0);

private:
    CVVector m_direction;
    CVVector m_origin;
};

// The normal is stored as given, never normalised.
class CVPlane {
public:
    CVPlane() : m_normal(0, 0, 1), m_distance(0) {}
    CVPlane(const CVVector& normal, float distance) : m_normal(normal), m_distance(distance) {}

    void SetNormal(const CVVector& normal) { m_normal = normal; }
    void SetDistance(float distance) { m_distance = distance; }
    const CVVector& GetNormal() const { return m_normal; }
    float GetDistance() const { return m_distance; }

    // Where the ray meets the plane n.x + d = 0: the point o + t.r, with t and -(n.r) out.
    CVVector Intersect(const CVRay& ray, float& negDenominator, float& t) const;

private:
    CVVector m_normal;
    float m_distance;
};
