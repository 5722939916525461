// MMatrix: a 4 x 4 transform of the physical model for row vectors (p' = p x M): scale, then
// rotate, then translate is Scale * Rotate * Translate.
#pragma once

class MVector3D;

class MMatrix {
public:
    // The identity.
    MMatrix();

    double& operator()(int row, int column) { return m[row][column]; }
    double operator()(int row, int column) const { return m[row][column]; }

    MMatrix& Identity();
    // Appends a turn about x by pitch, then about y by yaw, then about z by roll (degrees).
    // Pitch 90 looks straight down on the floor plane; yaw 90 shows the left side.
    MMatrix& Rotate(double pitch, double yaw, double roll);
    MMatrix& Scale(double sx, double sy, double sz);
    MMatrix& Translate(double dx, double dy, double dz);
    // The inverse; the identity for a singular matrix.
    MMatrix Inverse() const;

    MMatrix operator*(const MMatrix& other) const;
    MMatrix& operator*=(const MMatrix& other);
    bool operator==(const MMatrix& other) const;

private:
    double m[4][4];
};
