/*
 * Places an object in its parent's frame from the object's own values; the box function puts the
 * size in front of that matrix.
 */
#include "PLocalFrame.h"

#include "MVector.h"
#include "PObject.h"

MMatrix GetLocalMatrix(const PObject& object)
{
    MMatrix matrix;
    matrix.Rotate(object.GetDouble(PObject::rotX), object.GetDouble(PObject::rotY), object.GetDouble(PObject::rotZ));
    matrix.Translate(object.GetDouble(PObject::posX), object.GetDouble(PObject::posY), object.GetDouble(PObject::posZ));
    return matrix;
}

MBoundingBox GetLocalBoundingBox(const PObject& object)
{
    MMatrix matrix;
    matrix.Scale(object.GetWidth(), object.GetHeight(), object.GetDepth());
    // The size acts first, along the object's own axes; applied after the turn it would distort a
    // turned box.
    matrix *= GetLocalMatrix(object);
    MBoundingBox box;
    // Bits 0, 1 and 2 are x, y and z: corner 5 is (1, 0, 1).
    for (int corner = 0; corner < 8; ++corner)
        box.Stretch(MVector3D(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1) * matrix);
    return box;
}

double BoxWidth(const MBoundingBox& box) { return box.IsValid() ? box.GetMax().x - box.GetMin().x : 0.0; }
double BoxHeight(const MBoundingBox& box) { return box.IsValid() ? box.GetMax().y - box.GetMin().y : 0.0; }
double BoxDepth(const MBoundingBox& box) { return box.IsValid() ? box.GetMax().z - box.GetMin().z : 0.0; }
