// CVMatrix: a 4x4 float matrix, row-major, acting on column vectors (p' = M.p): the
// translation sits in the last column.
#pragma once

#include "Vector.h"

class CVMatrix : public CVBase {
public:
    CVMatrix();  // the identity
    CVMatrix(const MatrixStruct& matrix);
    CVMatrix(const CVMatrix& other);
    // Sixteen values in OpenGL (column-major) order, transposed on the way in.
    CVMatrix(float a0, float a1, float a2, float a3, float a4, float a5, float a6, float a7, float a8, float a9,
             float a10, float a11, float a12, float a13, float a14, float a15);
    CVMatrix& operator=(const CVMatrix& other);

    static const MatrixStruct m_identity;
    static const MatrixStruct m_zero;

    void SetValue(const MatrixStruct& matrix);
    // Sixteen values in OpenGL order.
    void SetValue(const float values[16]);
    void GetValue(MatrixStruct& matrix) const;
    void MakeIdentity();
    static CVMatrix Identity();

    float* operator[](int row) { return m[row]; }
    const float* operator[](int row) const { return m[row]; }

    // out = M.(x, y, z, 1), the fourth row ignored.
    void MultVecMatrix(const CVVector& in, CVVector& out) const;
    void MultVecMatrix(const Point3fStruct& in, Point3fStruct& out) const;
    // (s, t) as the point (s, t, 0).
    void MultVecMatrix(const TexCoord2fStruct& in, TexCoord2fStruct& out) const;
    // The upper 3x3 part only.
    void MultDirMatrix(const CVVector& in, CVVector& out) const;
    void MultDirMatrix(const Point3fStruct& in, Point3fStruct& out) const;

    CVMatrix operator*(const CVMatrix& b) const;
    // The adjugate over the determinant; the adjugate alone when |det| < 1e-7.
    CVMatrix Inverse() const;

private:
    static float Det2x2(float a, float b, float c, float d);
    static float Det3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3);
    float Det4x4() const;
    CVMatrix Adjoint() const;

    float m[4][4];
};
