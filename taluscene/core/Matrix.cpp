/*
 * Implements 4x4 transforms on elements stored as m[row][column]. Points pass through the first
 * three rows including the translation, directions without it, and neither is divided by a w.
 * Products and inverses are built in a new matrix, leaving the operands unchanged. Inverse
 * combines Adjoint and Det4x4, which both rest on Minor and Det3x3.
 */
#include "Matrix.h"

#include <cmath>
#include <cstring>

const MatrixStruct CVMatrix::m_identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
const MatrixStruct CVMatrix::m_zero = {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};

CVMatrix::CVMatrix() { SetValue(m_identity); }

CVMatrix::CVMatrix(const MatrixStruct& matrix) { SetValue(matrix); }

CVMatrix::CVMatrix(const CVMatrix& other) : CVBase() { std::memcpy(m, other.m, sizeof m); }

CVMatrix::CVMatrix(float a0, float a1, float a2, float a3, float a4, float a5, float a6, float a7, float a8, float a9,
                   float a10, float a11, float a12, float a13, float a14, float a15)
{
    const float values[16] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15};
    SetValue(values);
}

CVMatrix& CVMatrix::operator=(const CVMatrix& other)
{
    std::memcpy(m, other.m, sizeof m);
    return *this;
}

void CVMatrix::SetValue(const MatrixStruct& matrix) { std::memcpy(m, matrix.m, sizeof m); }

void CVMatrix::SetValue(const float values[16])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = values[c * 4 + r];
}

void CVMatrix::GetValue(MatrixStruct& matrix) const { std::memcpy(matrix.m, m, sizeof m); }

void CVMatrix::MakeIdentity() { SetValue(m_identity); }

CVMatrix CVMatrix::Identity() { return CVMatrix(); }

void CVMatrix::MultVecMatrix(const CVVector& in, CVVector& out) const
{
    // The copy lets in and out be the same vector; otherwise the new x would enter the sums for y
    // and z.
    const CVVector v = in;
    out.x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3];
    out.y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3];
    out.z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3];
}

void CVMatrix::MultVecMatrix(const Point3fStruct& in, Point3fStruct& out) const
{
    CVVector v;
    MultVecMatrix(CVVector(in), v);
    out = v.ToStruct();
}

void CVMatrix::MultVecMatrix(const TexCoord2fStruct& in, TexCoord2fStruct& out) const
{
    CVVector v;
    MultVecMatrix(CVVector(in.s, in.t, 0), v);
    out.s = v.x;
    out.t = v.y;
}

void CVMatrix::MultDirMatrix(const CVVector& in, CVVector& out) const
{
    const CVVector v = in;
    out.x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z;
    out.y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z;
    out.z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z;
}

void CVMatrix::MultDirMatrix(const Point3fStruct& in, Point3fStruct& out) const
{
    CVVector v;
    MultDirMatrix(CVVector(in), v);
    out = v.ToStruct();
}

CVMatrix CVMatrix::operator*(const CVMatrix& b) const
{
    // Starts from zero because the loop accumulates. Acting on a column vector, the product
    // applies b first and this matrix second.
    CVMatrix result(m_zero);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                result.m[r][c] += m[r][k] * b.m[k][c];
    return result;
}

float CVMatrix::Det2x2(float a, float b, float c, float d) { return a * d - b * c; }

float CVMatrix::Det3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3)
{
    // The letters a, b and c are columns and the digits rows; this expands along the first row.
    return a1 * Det2x2(b2, b3, c2, c3) - b1 * Det2x2(a2, a3, c2, c3) + c1 * Det2x2(a2, a3, b2, b3);
}

// The minor of element (r, c): the determinant of the matrix without row r and column c.
namespace {

// Det3x3 is private, so this free function cannot name it; the member functions pass in its
// address.
float Minor(const float m[4][4], int r, int c, float (*det3)(float, float, float, float, float, float, float, float,
                                                              float))
{
    // Holds the nine remaining elements row by row: for r = 0 and c = 0, v[0] to v[2] are m[1][1]
    // to m[1][3].
    float v[9];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == r)
            continue;
        for (int j = 0; j < 4; ++j)
            if (j != c)
                v[n++] = m[i][j];
    }
    // Det3x3 takes the three columns of the minor.
    return det3(v[0], v[3], v[6], v[1], v[4], v[7], v[2], v[5], v[8]);
}

}  // namespace

float CVMatrix::Det4x4() const
{
    float det = 0;
    for (int c = 0; c < 4; ++c) {
        // Expansion along row 0 alternates the signs +, -, +, -.
        const float sign = (c % 2 == 0) ? 1.0f : -1.0f;
        det += sign * m[0][c] * Minor(m, 0, c, &CVMatrix::Det3x3);
    }
    return det;
}

CVMatrix CVMatrix::Adjoint() const
{
    CVMatrix adjugate(m_zero);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const float sign = ((r + c) % 2 == 0) ? 1.0f : -1.0f;
            adjugate.m[c][r] = sign * Minor(m, r, c, &CVMatrix::Det3x3);  // transposed cofactors
        }
    return adjugate;
}

CVMatrix CVMatrix::Inverse() const
{
    // A matrix times its adjugate is det times the identity, so dividing by det gives the inverse.
    // A uniform scale of 2 has det 8 and adjugate diagonal (4, 4, 4, 8), giving (0.5, 0.5, 0.5,
    // 1).
    CVMatrix adjugate = Adjoint();
    const float det = Det4x4();
    // Avoids dividing by zero or a tiny number. What is returned here is the inverse multiplied by
    // det, where an inverse exists.
    if (std::fabs(det) < 1e-7f)
        return adjugate;
    for (auto& row : adjugate.m)
        for (float& value : row)
            value /= det;
    return adjugate;
}
