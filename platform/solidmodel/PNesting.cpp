/*
 * Turns a nesting direction's unit vector with the product and reads the dominant axis back as a
 * direction number.
 */
#include "PNesting.h"

#include "MMatrixManager.h"
#include "MVector.h"

#include <cmath>

int PNesting::GetTransformedNestingDirection(int direction, float rz, float ry, float rx)
{
    static const double axes[7][3] = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    if (direction < 1 || direction > 6)
        return direction;
    MMatrixManager turn;
    turn.SetPitch(rx);
    turn.SetYaw(ry);
    turn.SetRoll(rz);
    const double* a = axes[direction];
    const MVector3D v = MVector3D(a[0], a[1], a[2], 0) * turn.GetMatrix();
    const double c[3] = {v.x, v.y, v.z};
    int axis = 0;
    // A later axis wins only when larger by more than 1e-9, so rounding does not settle a tie:
    // equal x and y parts give x.
    for (int k = 1; k < 3; ++k)
        if (std::fabs(c[k]) > std::fabs(c[axis]) + 1e-9)
            axis = k;
    const bool positive = c[axis] > 0;
    switch (axis) {
    case 0: return positive ? 2 : 1;
    case 1: return positive ? 3 : 4;
    default: return positive ? 5 : 6;
    }
}
