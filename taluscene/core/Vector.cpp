/*
 * Arithmetic on three-component float vectors, with the ray and plane operations built on it. In
 * these operators * between two vectors is the cross product and % the dot product, and Length,
 * the angles, Rotate and Intersect are all made from them. Several methods expect unit vectors and
 * do not check for them.
 */
#include "Vector.h"

#include "Plane.h"

#include <cmath>

CVVector& CVVector::operator+=(const CVVector& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

CVVector& CVVector::operator-=(const CVVector& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

CVVector& CVVector::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

CVVector CVVector::operator*(const CVVector& v) const
{
    // The order of the operands matters: (1, 0, 0) * (0, 1, 0) is (0, 0, 1), and swapping them
    // flips the sign.
    return CVVector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

bool CVVector::operator==(const CVVector& v) const
{
    // The tolerance is absolute. From 1 upwards neighbouring floats lie further apart than 1e-7,
    // so there only equal components pass.
    return std::fabs(x - v.x) < 1e-7f && std::fabs(y - v.y) < 1e-7f && std::fabs(z - v.z) < 1e-7f;
}

CVVector& CVVector::operator!()
{
    // Changes the vector itself and returns it; this is neither a negation nor a copy.
    Normalize();
    return *this;
}

float CVVector::Normalize() { return Normalize(Length()); }

float CVVector::Normalize(float length)
{
    // A zero vector stays as it is and returns 0. Otherwise the result is the factor applied: (3,
    // 4, 0) becomes (0.6, 0.8, 0) and returns 0.2.
    if (length == 0)
        return 0;
    const float inverse = 1.0f / length;
    *this *= inverse;
    return inverse;
}

float CVVector::Length() const { return std::sqrt(*this % *this); }

float CVVector::Angle(const CVVector& v) const
{
    const float lengths = Length() * v.Length();
    if (lengths == 0)
        return 0;
    float c = (*this % v) / lengths;
    // Rounding may carry the cosine of (anti)parallel vectors just past 1.
    c = std::fmax(-1.0f, std::fmin(1.0f, c));
    return std::acos(c);
}

float CVVector::AngleNorm(const CVVector& v) const
{
    const float dot = *this % v;
    if (dot < -1 || dot > 1)
        return 0;
    return std::acos(dot);
}

bool CVVector::IsParallel(const CVVector& v) const
{
    const float dot = *this % v;
    return dot == 1 || dot == -1;
}

CVVector CVVector::Project(const CVPlane& plane) const
{
    const CVVector& n = plane.GetNormal();
    return *this - n * ((*this % n) / std::sqrt(n.Length())) + n * plane.GetDistance();
}

CVVector CVVector::Rotate(const CVVector& axis, float angle) const
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rodrigues' formula; the axis must have unit length. Turning (1, 0, 0) about (0, 0, 1) by
    // pi/2 leaves only the middle term, (0, 1, 0).
    return *this * c + (axis * *this) * s + axis * ((axis % *this) * (1 - c));
}

void CVRay::SetDirection(const CVVector& direction, int alreadyNormalised)
{
    m_direction = direction;
    if (!alreadyNormalised)
        m_direction.Normalize();
}

CVVector CVPlane::Intersect(const CVRay& ray, float& negDenominator, float& t) const
{
    const CVVector& o = ray.GetOrigin();
    const CVVector& r = ray.GetDirection();
    const float denominator = m_normal % r;
    negDenominator = -denominator;
    // Solves normal % point + distance = 0 along the ray: normal (0, 0, 1), distance -2 and a ray
    // from the origin along z give t = 2. For a ray parallel to the plane the denominator is 0 and
    // t is not finite, so callers should test negDenominator before using the point.
    t = -((m_normal % o) + m_distance) / denominator;
    return o + r * t;
}
