// The single-value fields. Each SetValue returns 1; the text forms read numbers whatever the
// locale, and components a text does not supply become 0.
#pragma once

#include "Field.h"
#include "Rotation.h"

// The int overload keeps its argument as it is, so GetValue can return 2; the text overload stores
// just 0 or 1. Test the value for non-zero rather than comparing it with 1.
class CVSFBool : public CVSField {
public:
    // Each field class puts its own number in the inherited m_type when constructed; Clone leaves
    // that number alone.
    CVSFBool() { m_type = 271; }
    int SetValue(int value);
    // 1 only for the exact text "TRUE".
    int SetValue(LPCTSTR text);
    // Lets code that holds just a base field pointer set the value from text; the typed overloads
    // need the concrete class.
    int Set(LPCTSTR text) override { return SetValue(text); }
    int GetValue() const { return m_value; }
    void Clone(const CVSFBool& other) { m_value = other.m_value; }

private:
    int m_value = 0;
};

class CVSFFloat : public CVSField {
public:
    CVSFFloat() { m_type = 273; }
    int SetValue(float value);
    int SetValue(LPCTSTR text);
    int Set(LPCTSTR text) override { return SetValue(text); }
    float GetValue() const { return m_value; }
    void Clone(const CVSFFloat& other) { m_value = other.m_value; }

private:
    float m_value = 0;
};

class CVSFInt32 : public CVSField {
public:
    CVSFInt32() { m_type = 275; }
    int SetValue(int value);
    int SetValue(LPCTSTR text);
    int Set(LPCTSTR text) override { return SetValue(text); }
    int GetValue() const { return m_value; }
    void Clone(const CVSFInt32& other) { m_value = other.m_value; }

private:
    int m_value = 0;
};

// Three floats: the layout of CVSFColor and CVSFVec3f.
template <typename Struct, int Token>
class CVSFThreeFloats : public CVSField {
public:
    // There is no default constructor, so a derived class has to choose its start values here.
    // Token comes from the template arguments and becomes m_type.
    CVSFThreeFloats(float a, float b, float c) : m_value{a, b, c} { m_type = Token; }
    int SetValue(const Struct& value)
    {
        m_value = value;
        return 1;
    }
    int SetValue(float a, float b, float c)
    {
        // Brace initialisation fills the struct's members in declaration order, so Struct must
        // begin with three members that take floats.
        m_value = Struct{a, b, c};
        return 1;
    }
    // Defined in SFields.cpp and instantiated there for the two pairs used below. A new Struct and
    // Token pair needs its own instantiation there, or calls to it will not link.
    int SetValue(LPCTSTR text);
    int Set(LPCTSTR text) override { return SetValue(text); }
    // Returns a reference into the field: it shows later SetValue calls and must not outlive the
    // field.
    const Struct& GetValue() const { return m_value; }
    void Clone(const CVSFThreeFloats& other) { m_value = other.m_value; }

private:
    Struct m_value;
};

// A separate instantiation from CVSFVec3f, so a colour cannot be cloned from a vector by mistake,
// although both hold three floats.
class CVSFColor : public CVSFThreeFloats<RGBColorStruct, 272> {
public:
    // Starts as light grey, the same 0.8 that CVShape uses to draw a geometry without an
    // appearance.
    CVSFColor() : CVSFThreeFloats(0.8f, 0.8f, 0.8f) {}
};

class CVSFVec3f : public CVSFThreeFloats<Point3fStruct, 281> {
public:
    CVSFVec3f() : CVSFThreeFloats(0, 0, 0) {}
};

class CVSFVec2f : public CVSField {
public:
    CVSFVec2f() { m_type = 280; }
    int SetValue(const Point2fStruct& value);
    int SetValue(float x, float y);
    int SetValue(LPCTSTR text);
    int Set(LPCTSTR text) override { return SetValue(text); }
    const Point2fStruct& GetValue() const { return m_value; }
    void Clone(const CVSFVec2f& other) { m_value = other.m_value; }

private:
    Point2fStruct m_value{0, 0};
};

// The number of floats selects the meaning: four are an axis and an angle, three are Euler angles.
// Leaving out one argument still compiles but gives a different rotation. A new field holds
// CVRotation's default, angle 0 about Y.
class CVSFRotation : public CVSField {
public:
    CVSFRotation() { m_type = 277; }
    int SetValue(const Point3fStruct& axis, float angle);
    int SetValue(float x, float y, float z, float angle);
    // Euler angles in radians, as CVRotation::SetValue (rx, ry, rz).
    int SetValue(float rx, float ry, float rz);
    int SetValue(const CVRotation& rotation);
    // Four numbers: x y z angle.
    int SetValue(LPCTSTR text);
    int Set(LPCTSTR text) override { return SetValue(text); }
    const CVRotation& GetValue() const { return m_value; }
    void GetValue(Point3fStruct& axis, float& angle) const;
    void Clone(const CVSFRotation& other);

private:
    CVRotation m_value;
};

class CVSFString : public CVSField {
public:
    CVSFString() { m_type = 278; }
    int SetValue(LPCTSTR text);
    int SetValue(const CString& text);
    // The text is stored whole, without the scanning that the numeric fields do.
    int Set(LPCTSTR text) override { return SetValue(text); }
    const CString& GetValue() const { return m_value; }
    void Clone(const CVSFString& other) { m_value = other.m_value; }

private:
    CString m_value;
};

// Holds a double and scans its text as a double, so digits beyond a float's precision are kept.
class CVSFTime : public CVSField {
public:
    CVSFTime() { m_type = 274; }
    int SetValue(double value);
    int SetValue(LPCTSTR text);
    int Set(LPCTSTR text) override { return SetValue(text); }
    double GetValue() const { return m_value; }
    void Clone(const CVSFTime& other) { m_value = other.m_value; }

private:
    double m_value = 0;
};

// An image's size and a pointer to pixels the field does not own.
class CVSFImage : public CVSField {
public:
    // A new field has width, height and component count 0 and a null pixel pointer.
    CVSFImage() { m_type = 279; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetNumComponents() const { return m_numComponents; }
    unsigned char* GetPixels() { return m_pixels; }
    const unsigned char* GetPixels() const { return m_pixels; }
    // Copies nothing.
    void Clone(const CVSFImage&) {}

private:
    int m_width = 0;
    int m_height = 0;
    int m_numComponents = 0;
    unsigned char* m_pixels = nullptr;
};
