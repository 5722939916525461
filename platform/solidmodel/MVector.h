// MVector2D and MVector3D: points and directions of the physical model. A 3D vector carries a
// w component (1 for points, 0 for directions); it is a row vector, multiplied by a matrix
// from the right.
#pragma once

class MMatrix;

class MVector2D {
public:
    MVector2D() = default;
    MVector2D(double x, double y) : m_x(x), m_y(y) {}
    double x() const { return m_x; }
    double y() const { return m_y; }
    double m_x = 0.0;
    double m_y = 0.0;
};

class MVector3D {
public:
    MVector3D() = default;
    MVector3D(double x, double y, double z, double w = 1.0) : x(x), y(y), z(z), w(w) {}

    double& operator[](int index);
    double operator[](int index) const;

    MVector3D operator+(const MVector3D& other) const;
    // The difference is a direction (w 0).
    MVector3D operator-(const MVector3D& other) const;
    MVector3D operator*(double factor) const;
    // Dot product of x, y and z.
    double operator*(const MVector3D& other) const;
    // The row vector times the matrix, w included.
    MVector3D operator*(const MMatrix& matrix) const;
    MVector3D& operator*=(const MMatrix& matrix);
    bool operator==(const MVector3D& other) const;

    MVector3D CrossProduct(const MVector3D& other) const;
    double Magnitude() const;
    // Scales x, y and z to length 1; a zero vector stays as it is.
    MVector3D& Normalize();

    static const MVector3D unit_x;
    static const MVector3D unit_y;
    static const MVector3D unit_z;
    static const MVector3D origin;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};
