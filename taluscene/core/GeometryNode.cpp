/*
 * Supplies the OpenGL bracketing, polygon normals and size helpers that geometry nodes share.
 * PreRenderGL and PostRenderGL bracket a draw by pushing and popping the enable bits as a pair.
 * The scale, polygon-mode and texture-matrix helpers change GL state directly and leave it to the
 * caller to put it back. The normal and box helpers touch no GL state.
 */
#include "GeometryNode.h"

#include "Appearance.h"
#include "Box3f.h"
#include "GLRenderArea.h"
#include "Vector.h"

#include <GL/gl.h>

#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVGeometry, CVNode)

void CVGeometry::PreRenderGL(CVState*, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    // Pushed whatever the arguments, so that the pop in PostRenderGL matches even when nothing is
    // enabled here.
    glPushAttrib(GL_ENABLE_BIT);
    if (appearance && appearance->texture.GetValue() && renderArea && renderArea->IsTexturingEnabled())
        glEnable(GL_TEXTURE_2D);
    if (IsStippled() && renderArea)
        renderArea->SetStipplePattern(GetStippleIndex());
}

void CVGeometry::PostRenderGL(CVState*, CVGLRenderArea*, CVAppearance*) { glPopAttrib(); }

void CVGeometry::ComputeArea(const Point3fStruct* points, int count, CVVector& area)
{
    area = CVVector(0, 0, 0);
    if (count < 3)
        return;
    auto edge = [&](const Point3fStruct& a, const Point3fStruct& b) {
        area.x += (b.z - a.z) * (b.y + a.y) / 2;
        area.y += (b.x - a.x) * (a.z + b.z) / 2;
        area.z += (b.x - a.x) * (b.y + a.y) / 2;
    };
    for (int i = 0; i <= count - 4; ++i)
        edge(points[i], points[i + 1]);
    edge(points[count - 3], points[0]);
    area.z = -area.z;
}

void CVGeometry::ComputeNormal(const Point3fStruct* points, int count, int ccw, CVVector& normal)
{
    if (count < 3) {
        normal = CVVector(0, 0, 0);
        return;
    }
    if (count == 3) {
        normal = (CVVector(points[1]) - CVVector(points[0])) * (CVVector(points[2]) - CVVector(points[1]));
    } else if (count == 4) {
        // Crossing the two diagonals uses all four corners, so a slightly bent quad still gets a
        // balanced normal. The unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) gives (1,1,0) x
        // (-1,1,0) = (0,0,2).
        normal = (CVVector(points[2]) - CVVector(points[0])) * (CVVector(points[3]) - CVVector(points[1]));
    } else {
        ComputeArea(points, count, normal);
    }
    if (!ccw)
        normal = normal * -1.0f;
}

int CVGeometry::IsTextureTiling(CVAppearance* appearance) const
{
    if (IsVRMLCompliant() || !appearance)
        return 0;
    const CVTexture* texture = appearance->texture.GetValue();
    return texture && texture->IsTiled() ? 1 : 0;
}

int CVGeometry::SetLinePolygonMode()
{
    GLint modes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    return modes[0];
}

void CVGeometry::RestorePolygonMode(int mode) { glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(mode)); }

void CVGeometry::UniteCentredBox(CVBox3f* box, const Point3fStruct& size)
{
    if (!box)
        return;
    const Point3fStruct half{std::fabs(size.x) / 2, std::fabs(size.y) / 2, std::fabs(size.z) / 2};
    box->Union(Point3fStruct{-half.x, -half.y, -half.z});
    box->Union(half);
}

int CVGeometry::ScaleBySize(const Point3fStruct& s)
{
    // The sign of x alone decides: (-2,-3,-4) scales by (2,3,4) and switches to lines. A result
    // other than -1 has to go to RestorePolygonMode after drawing.
    if (s.x >= 0) {
        glScalef(s.x, s.y, s.z);
        return -1;
    }
    glScalef(-s.x, -s.y, -s.z);
    return SetLinePolygonMode();
}

bool CVGeometry::PushTileScale(const Point3fStruct& s)
{
    // Zero is refused before the push because x is the divisor below, so PopTileScale may follow
    // only a true result. A size of x 2 and y 6 scales t by 3.
    if (s.x == 0)
        return false;
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glScalef(1, s.y / s.x, 1);
    glMatrixMode(GL_MODELVIEW);
    return true;
}

void CVGeometry::PopTileScale()
{
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
