/*
 * Arithmetic of row vectors whose x, y and z are the geometry and whose w decides whether a
 * matrix's last row, the move, reaches them: a point (w 1) is moved, a direction (w 0) is only
 * turned. Sums and scalings keep the left operand's w, differences and cross products set it to 0,
 * and the dot product and the length leave it out.
 */
#include "MVector.h"

#include "MMatrix.h"

#include <cmath>

const MVector3D MVector3D::unit_x(1, 0, 0, 0);
const MVector3D MVector3D::unit_y(0, 1, 0, 0);
const MVector3D MVector3D::unit_z(0, 0, 1, 0);
const MVector3D MVector3D::origin(0, 0, 0, 1);

double& MVector3D::operator[](int index)
{
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: return w;
    }
}

double MVector3D::operator[](int index) const
{
    return const_cast<MVector3D&>(*this)[index];
}

MVector3D MVector3D::operator+(const MVector3D& other) const
{
    return {x + other.x, y + other.y, z + other.z, w};
}

MVector3D MVector3D::operator-(const MVector3D& other) const
{
    return {x - other.x, y - other.y, z - other.z, 0.0};
}

MVector3D MVector3D::operator*(double factor) const
{
    return {x * factor, y * factor, z * factor, w};
}

double MVector3D::operator*(const MVector3D& other) const
{
    return x * other.x + y * other.y + z * other.z;
}

MVector3D MVector3D::operator*(const MMatrix& matrix) const
{
    // The product is gathered apart from the operand because each column needs all four old
    // components; operator*= can therefore assign it back to its own vector.
    MVector3D result(0, 0, 0, 0);
    for (int column = 0; column < 4; ++column) {
        double sum = 0.0;
        for (int row = 0; row < 4; ++row)
            sum += (*this)[row] * matrix(row, column);
        result[column] = sum;
    }
    return result;
}

MVector3D& MVector3D::operator*=(const MMatrix& matrix)
{
    *this = *this * matrix;
    return *this;
}

bool MVector3D::operator==(const MVector3D& other) const
{
    // The comparison is exact, w included, so corners match only when their coordinates are
    // identical.
    return x == other.x && y == other.y && z == other.z && w == other.w;
}

MVector3D MVector3D::CrossProduct(const MVector3D& other) const
{
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x, 0.0};
}

double MVector3D::Magnitude() const
{
    return std::sqrt(x * x + y * y + z * z);
}

MVector3D& MVector3D::Normalize()
{
    const double length = Magnitude();
    if (length > 0.0) {
        x /= length;
        y /= length;
        z /= length;
    }
    return *this;
}
