/*
 * Collects the matrices along a path by letting OpenGL multiply them, then maps points and sizes
 * with GLU on the saved copies. Apply has to come first: it refreshes the viewport and both
 * matrices that the mapping methods read. Those methods need no current GL context, since they
 * work from the action's own members. The GL matrix stacks are pushed and popped around the work.
 */
#include "GetTransformAction.h"

#include "Base.h"
#include "Camera.h"
#include "GLRenderArea.h"
#include "Transform.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cfloat>
#include <cstring>

const double CVGetTransformAction::m_identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

CVGetTransformAction::CVGetTransformAction(CVGLRenderArea* renderArea) : CVGLAction(renderArea)
{
    std::memcpy(m_modelView, m_identity, sizeof m_modelView);
    std::memcpy(m_projection, m_identity, sizeof m_projection);
}

void CVGetTransformAction::Reset()
{
    CVGLAction::Reset();
    if (GetRenderArea())
        GetRenderArea()->GetViewport(m_viewport);
    std::memcpy(m_modelView, m_identity, sizeof m_modelView);
    std::memcpy(m_projection, m_identity, sizeof m_projection);
}

int CVGetTransformAction::Apply(CVNode* node)
{
    if (!node)
        return 0;
    // Ancestors are not looked up, so the matrix holds the node's own transform at most; pass a
    // full path to include those above it.
    CVNodePath path;
    path.Add(node);
    return Apply(&path);
}

int CVGetTransformAction::Apply(CVNodePath* path)
{
    // Runs ahead of the checks, so a failed call leaves identity matrices and not those of an
    // earlier path.
    Reset();
    if (!path || !MakeAreaCurrent())
        return 0;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (INT_PTR i = 0; i < path->GetSize(); ++i) {
        CVNode* node = (*path)[i];
        if (!node || !node->IsKindOf(RUNTIME_CLASS(CVCamera)))
            continue;
        // The camera's projection is read; its view stays on the model-view matrix.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        node->Render(GetState(), GetRenderArea());
        // Selected again because rendering the camera also writes its view to the model-view
        // matrix and may leave that one current.
        glMatrixMode(GL_PROJECTION);
        glGetDoublev(GL_PROJECTION_MATRIX, m_projection);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        break;
    }
    // A second pass puts the camera's view to the left of the transforms wherever the camera
    // stands in the path: view V with transforms A, then B, gives V * A * B.
    for (INT_PTR i = 0; i < path->GetSize(); ++i) {
        CVNode* node = (*path)[i];
        if (node && node->IsKindOf(RUNTIME_CLASS(CVTransform)))
            node->Render(GetState(), GetRenderArea());
    }
    glGetDoublev(GL_MODELVIEW_MATRIX, m_modelView);
    glPopMatrix();
    return 1;
}

int CVGetTransformAction::TransformCoord(float x, float y, float z, float& outX, float& outY, float& outZ)
{
    double wx = 0, wy = 0, wz = 0;
    // With identity matrices and a viewport of (0, 0, 100, 100), the object point (0,0,0) maps to
    // the window point (50, 50, 0.5).
    if (m_type == OBJECT_TO_WINDOW)
        gluProject(x, y, z, m_modelView, m_projection, m_viewport, &wx, &wy, &wz);
    else if (m_type == WINDOW_TO_OBJECT)
        gluUnProject(x, y, z, m_modelView, m_projection, m_viewport, &wx, &wy, &wz);
    auto inRange = [](double v) { return v > FLT_MAX ? 0.0f : static_cast<float>(v); };
    outX = inRange(wx);
    outY = inRange(wy);
    outZ = inRange(wz);
    return 1;
}

int CVGetTransformAction::TransformCoord(const Point3fStruct& in, Point3fStruct& out)
{
    return TransformCoord(in.x, in.y, in.z, out.x, out.y, out.z);
}

int CVGetTransformAction::TransformSize(float x, float y, float z, float& outX, float& outY, float& outZ)
{
    float dx, dy, dz, ox, oy, oz;
    TransformCoord(x, y, z, dx, dy, dz);
    // Subtracting the mapped origin removes the translation. In a 100 by 100 viewport with
    // identity matrices, (1,0,0) maps to x 100 and the origin to x 50, so the size is 50. Under a
    // perspective projection the answer holds for a size measured at the origin.
    TransformCoord(0, 0, 0, ox, oy, oz);
    outX = dx - ox;
    outY = dy - oy;
    outZ = dz - oz;
    return 1;
}

int CVGetTransformAction::TransformSize(const Point3fStruct& in, Point3fStruct& out)
{
    // The inputs are passed by value, so in and out may be the same struct.
    return TransformSize(in.x, in.y, in.z, out.x, out.y, out.z);
}
