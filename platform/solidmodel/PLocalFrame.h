// An object's place in its parent's frame alone, without its ancestors': the turn (values 20,
// 21, 22) and move (14, 15, 16) of the object itself, and the box its corners span there.
#pragma once

#include "MBounding.h"
#include "MMatrix.h"

class PObject;

// Turn, then move: takes the object's own frame, in metres, to its parent's.
MMatrix GetLocalMatrix(const PObject& object);
// The box of the object's eight corners in its parent's frame; the minimum corner is the
// object's position for an object that is not turned.
MBoundingBox GetLocalBoundingBox(const PObject& object);

// A box's extents along x, y and z; 0 for an empty box.
double BoxWidth(const MBoundingBox& box);
double BoxHeight(const MBoundingBox& box);
double BoxDepth(const MBoundingBox& box);
