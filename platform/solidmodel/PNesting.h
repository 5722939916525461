// PNesting: the directions products nest in (each unit sunk into the one before): 1 towards
// -x, 2 towards +x, 3 towards +y, 4 towards -y, 5 towards +z, 6 towards -z; 0 for none.
#pragma once

class PNesting {
public:
    // The direction as it lies after the product's turns about z, y and x (degrees): the
    // turned direction's largest component; the direction itself for values outside 1 to 6.
    static int GetTransformedNestingDirection(int direction, float rz, float ry, float rx);
};
