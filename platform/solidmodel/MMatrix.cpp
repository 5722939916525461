/*
 * Builds 4 x 4 transforms by multiplication, for points written as rows. Rotate, Scale and
 * Translate each fill fresh identity matrices with their own entries and multiply them on the
 * right, so calls take effect on a point in the order they are made. They return the matrix
 * itself, which allows chaining. Inverse works on a copy and leaves its matrix as it is.
 */
#include "MMatrix.h"

#include <cmath>
#include <numbers>
#include <utility>

MMatrix::MMatrix()
{
    Identity();
}

MMatrix& MMatrix::Identity()
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m[row][column] = row == column ? 1.0 : 0.0;
    return *this;
}

MMatrix& MMatrix::Rotate(double pitch, double yaw, double roll)
{
    const double toRadians = std::numbers::pi / 180.0;
    // In doubles the cosine of 90 degrees comes out near 6e-17, not 0; left in, it would upset the
    // exact comparison in operator==.
    const double cp = std::cos(pitch * toRadians), sp = std::sin(pitch * toRadians);
    const double cy = std::cos(yaw * toRadians), sy = std::sin(yaw * toRadians);
    const double cr = std::cos(roll * toRadians), sr = std::sin(roll * toRadians);
    MMatrix rx, ry, rz;
    rx(1, 1) = cp;  rx(1, 2) = -sp;
    rx(2, 1) = sp;  rx(2, 2) = cp;
    ry(0, 0) = cy;  ry(0, 2) = sy;
    ry(2, 0) = -sy; ry(2, 2) = cy;
    rz(0, 0) = cr;  rz(0, 1) = sr;
    rz(1, 0) = -sr; rz(1, 1) = cr;
    // Snap the sines and cosines of square angles, so that square views stay exact.
    for (MMatrix* turn : {&rx, &ry, &rz})
        for (auto& row : turn->m)
            for (double& value : row)
                if (std::fabs(value) < 1e-15)
                    value = 0.0;
    // With rows on the left, the leftmost factor acts first: x, then y, then z.
    return *this *= rx * ry * rz;
}

MMatrix& MMatrix::Scale(double sx, double sy, double sz)
{
    MMatrix scale;
    scale(0, 0) = sx;
    scale(1, 1) = sy;
    scale(2, 2) = sz;
    return *this *= scale;
}

MMatrix& MMatrix::Translate(double dx, double dy, double dz)
{
    MMatrix move;
    // Offsets sit in the last row, where a row point's w of 1 picks them up.
    move(3, 0) = dx;
    move(3, 1) = dy;
    move(3, 2) = dz;
    return *this *= move;
}

MMatrix MMatrix::Inverse() const
{
    // Gauss-Jordan elimination: the left half starts as this matrix and the right half as the
    // identity; the row steps that turn the left into the identity turn the right into the
    // inverse.
    double a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            a[row][column] = m[row][column];
            a[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    for (int column = 0; column < 4; ++column) {
        // Taking the largest entry left in the column as divisor limits rounding errors and gets
        // past a zero on the diagonal.
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
                pivot = row;
        if (std::fabs(a[pivot][column]) < 1e-300)
            return MMatrix();
        if (pivot != column)
            for (int k = 0; k < 8; ++k)
                std::swap(a[pivot][k], a[column][k]);
        const double divisor = a[column][column];
        for (int k = 0; k < 8; ++k)
            a[column][k] /= divisor;
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            // Saved first, since the loop overwrites a[row][column] on the way.
            const double factor = a[row][column];
            for (int k = 0; k < 8; ++k)
                a[row][k] -= factor * a[column][k];
        }
    }
    MMatrix inverse;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            inverse.m[row][column] = a[row][column + 4];
    return inverse;
}

MMatrix MMatrix::operator*(const MMatrix& other) const
{
    // A separate result keeps both factors intact while they are read, so m *= m works too.
    MMatrix product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m[row][k] * other.m[k][column];
            product.m[row][column] = sum;
        }
    return product;
}

MMatrix& MMatrix::operator*=(const MMatrix& other)
{
    *this = *this * other;
    return *this;
}

bool MMatrix::operator==(const MMatrix& other) const
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (m[row][column] != other.m[row][column])
                return false;
    return true;
}
