// The multi-value fields: one contiguous growable array each, growing by 25 elements. Add
// from text yields exactly one element; SetAt and InsertAt grow the array for an index at or
// past the end and raise CInvalidArgException for a negative one.
#pragma once

#include "Field.h"
#include "Rotation.h"

#include "core/Array.h"

// The array and the operations every multi-value field of values shares.
template <typename T, int Token>
class CVMFieldOf : public CVMField {
public:
    CVMFieldOf()
    {
        m_type = Token;
        m_values.SetSize(0, 25);
    }

    int GetNum() const override { return static_cast<int>(m_values.GetSize()); }
    void SetSize(int newSize, int growBy = -1) override { m_values.SetSize(newSize, growBy); }

    int Add(const T& value)
    {
        m_values.Add(value);
        return 1;
    }
    int SetAt(int index, const T& value)
    {
        m_values.SetAtGrow(index, value);  // a negative index throws
        return 1;
    }
    int InsertAt(int index, const T& value)
    {
        m_values.InsertAt(index, value);
        return 1;
    }
    void RemoveAll() { m_values.RemoveAll(); }
    void Clone(const CVMFieldOf& other) { m_values.Copy(other.m_values); }
    const T* GetValues() const { return m_values.GetData(); }

protected:
    // The element without an index test; the caller gives a valid index.
    T& Unchecked(int index) { return m_values.GetData()[index]; }
    const T& Unchecked(int index) const { return m_values.GetData()[index]; }

    CArray<T, const T&> m_values;
};

class CVMFFloat : public CVMFieldOf<float, 283> {
public:
    using CVMFieldOf::Add;
    // One "%f".
    int Add(LPCTSTR text);
    float& operator[](int index) { return m_values[index]; }  // index tested
    const float& operator[](int index) const { return m_values[index]; }
};

class CVMFInt32 : public CVMFieldOf<int, 284> {
public:
    using CVMFieldOf::Add;
    // One "%d".
    int Add(LPCTSTR text);
    int& operator[](int index) { return m_values[index]; }  // index tested
    const int& operator[](int index) const { return m_values[index]; }
};

class CVMFColor : public CVMFieldOf<RGBAColorStruct, 282> {
public:
    using CVMFieldOf::Add;
    int Add(float r, float g, float b, float a) { return Add(RGBAColorStruct{r, g, b, a}); }
    // Four numbers read as alpha, red, green, blue.
    int Add(LPCTSTR text);
    RGBAColorStruct& operator[](int index) { return Unchecked(index); }
    const RGBAColorStruct& operator[](int index) const { return Unchecked(index); }
};

class CVMFRotation : public CVMFieldOf<CVRotation, 285> {
public:
    using CVMFieldOf::Add;
    int Add(float x, float y, float z, float angle) { return Add(CVRotation(CVVector(x, y, z), angle)); }
    int Add(const Point3fStruct& axis, float angle) { return Add(CVRotation(CVVector(axis), angle)); }
    // Four numbers: x, y, z, angle.
    int Add(LPCTSTR text);
    CVRotation& operator[](int index) { return Unchecked(index); }
    const CVRotation& operator[](int index) const { return Unchecked(index); }
};

class CVMFString : public CVMFieldOf<CString, 286> {
public:
    using CVMFieldOf::Add;
    // The whole text as one string.
    int Add(LPCTSTR text) { return Add(CString(text)); }
    CString& operator[](int index) { return Unchecked(index); }
    const CString& operator[](int index) const { return Unchecked(index); }
};

class CVMFVec2f : public CVMFieldOf<Point2fStruct, 287> {
public:
    using CVMFieldOf::Add;
    int Add(float x, float y) { return Add(Point2fStruct{x, y}); }
    int Add(LPCTSTR text);
    Point2fStruct& operator[](int index) { return Unchecked(index); }
    const Point2fStruct& operator[](int index) const { return Unchecked(index); }
};

class CVMFVec3f : public CVMFieldOf<Point3fStruct, 288> {
public:
    using CVMFieldOf::Add;
    int Add(float x, float y, float z) { return Add(Point3fStruct{x, y, z}); }
    int Add(LPCTSTR text);
    Point3fStruct& operator[](int index) { return Unchecked(index); }
    const Point3fStruct& operator[](int index) const { return Unchecked(index); }
};
