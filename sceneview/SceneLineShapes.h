// Helpers of the scene's line shapes and turned blocks.
#pragma once

#include "core/MFields.h"

class MVector3D;

// The extents along x, y and z and the offset of a block of width, height and depth turned by
// quarter turns (degrees): 0, and nothing changed, for other angles or no turn at all.
int GetRightAngleLayout(float& width, float& height, float& depth, float pitch, float yaw, float roll, float& dx,
                        float& dy, float& dz);
// 2 for a cross section without area, else 1 or 0 by its turning sense.
int GetCrossSectionWinding(const CVMFVec2f& points, int count);
// |v|^2 / |v[axis]|: the step along the axis between copies of a turned edge; 999999995904
// for an axis above 2 or a component of at most 1e-12.
float GetAxisExtent(const MVector3D& v, int axis);
float GetMinAxisExtent(const MVector3D& a, const MVector3D& b, const MVector3D& c, int axis);
// The steps between copies of a block of w x h x d turned by pitch, yaw and roll (degrees)
// along x, y and z: the smallest axis extent of its turned edges.
void GetTurnedSteps(float w, float h, float d, float pitch, float yaw, float roll, float& stepX, float& stepY,
                    float& stepZ);
