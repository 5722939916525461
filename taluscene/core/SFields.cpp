/*
 * Stores values in the fields, either typed or scanned from text. The numeric text forms scan into
 * locals that start at zero and then store them, so a short text replaces the whole old value
 * instead of part of it. Set, the virtual entry, reaches these overloads through the overrides in
 * the class definitions.
 */
#include "SFields.h"

#include "FieldText.h"

#include <cstring>

using namespace taluscene::detail;

// The base version ignores the text and still returns 1, so the result does not tell whether
// anything was stored.
int CVField::Set(LPCTSTR) { return 1; }

int CVSFBool::SetValue(int value)
{
    m_value = value;
    return 1;
}

int CVSFBool::SetValue(LPCTSTR text)
{
    // Null is tested first because strcmp needs a real string; "true" in lower case gives 0.
    m_value = (text && std::strcmp(text, "TRUE") == 0) ? 1 : 0;
    return 1;
}

int CVSFFloat::SetValue(float value)
{
    m_value = value;
    return 1;
}

int CVSFFloat::SetValue(LPCTSTR text)
{
    float value = 0;
    ScanFloats(text, &value, 1, false);
    m_value = value;
    return 1;
}

int CVSFInt32::SetValue(int value)
{
    m_value = value;
    return 1;
}

int CVSFInt32::SetValue(LPCTSTR text)
{
    int value = 0;
    ScanInt(text, value);
    m_value = value;
    return 1;
}

template <typename Struct, int Token>
int CVSFThreeFloats<Struct, Token>::SetValue(LPCTSTR text)
{
    float v[3] = {0, 0, 0};
    ScanFloats(text, v, 3, false);
    m_value = Struct{v[0], v[1], v[2]};
    return 1;
}

// The template's text SetValue is defined in this file, so these two instantiations give other
// files something to link to.
template class CVSFThreeFloats<RGBColorStruct, 272>;
template class CVSFThreeFloats<Point3fStruct, 281>;

int CVSFVec2f::SetValue(const Point2fStruct& value)
{
    m_value = value;
    return 1;
}

int CVSFVec2f::SetValue(float x, float y) { return SetValue(Point2fStruct{x, y}); }

int CVSFVec2f::SetValue(LPCTSTR text)
{
    float v[2] = {0, 0};
    ScanFloats(text, v, 2, false);
    return SetValue(v[0], v[1]);
}

int CVSFRotation::SetValue(const Point3fStruct& axis, float angle)
{
    m_value.SetValue(CVVector(axis), angle);
    return 1;
}

int CVSFRotation::SetValue(float x, float y, float z, float angle)
{
    m_value.SetValue(x, y, z, angle);
    return 1;
}

int CVSFRotation::SetValue(float rx, float ry, float rz)
{
    m_value.SetValue(rx, ry, rz);
    return 1;
}

int CVSFRotation::SetValue(const CVRotation& rotation)
{
    m_value = rotation;
    return 1;
}

int CVSFRotation::SetValue(LPCTSTR text)
{
    // "0 1 0" leaves the fourth number at 0: the Y axis with no turn.
    float v[4] = {0, 0, 0, 0};
    ScanFloats(text, v, 4, false);
    return SetValue(v[0], v[1], v[2], v[3]);
}

void CVSFRotation::GetValue(Point3fStruct& axis, float& angle) const
{
    axis = Point3fStruct{m_value.x, m_value.y, m_value.z};
    angle = m_value.angle;
}

void CVSFRotation::Clone(const CVSFRotation& other)
{
    // Goes through axis and angle, so just the rotation is copied.
    Point3fStruct axis;
    float angle;
    other.GetValue(axis, angle);
    SetValue(axis, angle);
}

int CVSFString::SetValue(LPCTSTR text)
{
    m_value = text;
    return 1;
}

int CVSFString::SetValue(const CString& text)
{
    m_value = text;
    return 1;
}

int CVSFTime::SetValue(double value)
{
    m_value = value;
    return 1;
}

int CVSFTime::SetValue(LPCTSTR text)
{
    double value = 0;
    ScanDoubles(text, &value, 1);
    m_value = value;
    return 1;
}
