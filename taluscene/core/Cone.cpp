/*
 * Draws cones, cylinders and spheres from display lists that nodes with equal values share through
 * the cache manager. Each Render settles its dimensions and slice count, looks for a list under
 * them, and on a miss compiles one with Tessellate while drawing it. Whatever Tessellate reads
 * must therefore be part of the lookup key, or one node would show another's shape. A negative
 * height or sphere radius means wireframe; that mode is set around the list, so wire and filled
 * shapes can share it.
 */
#include "Cone.h"

#include "Appearance.h"
#include "Box3f.h"
#include "CacheManager.h"
#include "GLRenderArea.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

CV_IMPLEMENT_DYNAMIC(CVCone, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVCylinder, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVSphere, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVConeDetail, CVDetail)
CV_IMPLEMENT_DYNAMIC(CVCylinderDetail, CVDetail)

namespace {


struct RimPoint {
    float x, z;
};

// slices + 1 points of a circle of radius r from angle -pi/2 on; the last equals the first.
std::vector<RimPoint> Rim(int slices, float r)
{
    std::vector<RimPoint> rim(static_cast<size_t>(slices) + 1);
    for (int i = 0; i < slices; ++i) {
        // Four slices at radius 1 give (0, -1), (1, 0), (0, 1) and (-1, 0) as x and z.
        const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / slices;
        rim[static_cast<size_t>(i)] = {static_cast<float>(std::cos(a) * r), static_cast<float>(std::sin(a) * r)};
    }
    // Copied rather than computed, so that rounding cannot leave a gap at the seam.
    rim[static_cast<size_t>(slices)] = rim[0];
    return rim;
}

}  // namespace

CVCone::CVCone()
{
    bottomRadius.SetValue(1.0f);
    height.SetValue(2.0f);
    side.SetValue(1);
    bottom.SetValue(1);
}

void CVCone::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    const float r = std::fabs(bottomRadius.GetValue());
    UniteCentredBox(box, Point3fStruct{2 * r, height.GetValue(), 2 * r});
}

// The primitive number is ignored: a pick reports the cone as a whole.
CVDetail* CVCone::GetPickDetail(unsigned int) { return new CVConeDetail(this, eWholeCone); }

void CVCone::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    PreRenderGL(state, renderArea, appearance);
    float h = height.GetValue();
    const bool wire = h < 0;
    const int oldMode = wire ? SetLinePolygonMode() : GL_FILL;
    h = std::fabs(h);
    const float r = bottomRadius.GetValue();
    CVCacheManager* cache = CVGetCacheManagerPtr();
    // Reduced to 0 or 1, so that two different non-zero field values still find the same list.
    const int parts[2] = {bottom.GetValue() ? 1 : 0, side.GetValue() ? 1 : 0};
    if (const unsigned int list = cache->GetCachedCone(m_nSlices, r, h, parts[0], parts[1])) {
        glCallList(list);
    } else {
        // The name is taken first, then compiled and drawn in one pass, so a miss also shows the
        // cone in this frame.
        glNewList(cache->NewCachedCone(m_nSlices, r, h, parts[0], parts[1]), GL_COMPILE_AND_EXECUTE);
        Tessellate(r, h);
        glEndList();
        SetModifiedFlag(0);
    }
    if (wire)
        RestorePolygonMode(oldMode);
    PostRenderGL(state, renderArea, appearance);
}

void CVCone::Tessellate(float r, float h)
{
    const int slices = std::max(m_nSlices, 1);
    const std::vector<RimPoint> rim = Rim(slices, r);
    const float y = -h / 2;
    if (side.GetValue()) {
        glBegin(GL_TRIANGLES);
        // The texture runs from 1 down to 0 around the rim, with the apex halfway between its two
        // rim points. With four slices the first triangle uses 1, 0.875 and 0.75. The apex sets no
        // normal and keeps that of the rim point before it.
        float u = 1;
        const float step = 1.0f / static_cast<float>(slices);
        for (int i = 0; i < slices; ++i) {
            const RimPoint& a = rim[static_cast<size_t>(i)];
            const RimPoint& b = rim[static_cast<size_t>(i) + 1];
            glTexCoord2f(u, 0);
            glNormal3f(a.x / 2, 0, a.z / 2);
            glVertex3f(a.x, y, a.z);
            glTexCoord2f(u - step / 2, 1);
            glVertex3f(0, h / 2, 0);
            glTexCoord2f(u - step, 0);
            glNormal3f(b.x / 2, 0, b.z / 2);
            glVertex3f(b.x, y, b.z);
            u -= step;
        }
        glEnd();
    }
    // The test on r also guards the divisions by 2 * r below. The rim repeats its first point,
    // which closes the fan.
    if (bottom.GetValue() && r != 0) {
        glNormal3f(0, -1, 0);
        glBegin(GL_TRIANGLE_FAN);
        glTexCoord2f(0.5f, 0.5f);
        glVertex3f(0, y, 0);
        for (const RimPoint& p : rim) {
            glTexCoord2f((r + p.x) / (2 * r), (r + p.z) / (2 * r));
            glVertex3f(p.x, y, p.z);
        }
        glEnd();
    }
}

CVCylinder::CVCylinder()
{
    radius.SetValue(1.0f);
    height.SetValue(2.0f);
    top.SetValue(1);
    bottom.SetValue(1);
    side.SetValue(1);
    SetAntialiasedFlag(1);
}

void CVCylinder::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    const float r = std::fabs(radius.GetValue());
    UniteCentredBox(box, Point3fStruct{2 * r, height.GetValue(), 2 * r});
}

CVDetail* CVCylinder::GetPickDetail(unsigned int) { return new CVCylinderDetail(this, eWholeCylinder); }

void CVCylinder::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    const bool tiling = IsTextureTiling(appearance) != 0;
    PreRenderGL(state, renderArea, appearance);
    float h = height.GetValue();
    const bool wire = h < 0;
    const int oldMode = wire ? SetLinePolygonMode() : GL_FILL;
    h = std::fabs(h);
    const float r = radius.GetValue();
    // Only a count of 14 is adjusted, before the key is built from it: radius 0.5 gives 26, 0.06
    // gives 20, and 0.05 stays at 14.
    if (m_nSlices == 14) {
        if (r > 0.1f)
            m_nSlices = 26;
        else if (r > 0.05f)
            m_nSlices = 20;
    }
    glPushMatrix();
    // The list has height 1 and the matrix stretches it, so cylinders that differ only in height
    // share a list; the constant 1 in the key stands in the height's place.
    glScalef(1, h, 1);
    const bool ownTexture = !IsVRMLCompliant();
    // The texture matrix stays the current one until after the drawing, and Tessellate's push for
    // the caps relies on that. When tiling, a cylinder of height 4 and radius 1 repeats the image
    // 4 / 2 = 2 times upwards.
    if (ownTexture) {
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glScalef(3, tiling && r != 0 ? h / (2 * r) : 1, 1);
    }
    // The list of a not-compliant cylinder resets the texture matrix for its caps, so the
    // compliance is part of the sharing key.
    const int key = ownTexture ? -m_nSlices : m_nSlices;
    CVCacheManager* cache = CVGetCacheManagerPtr();
    const int parts[3] = {top.GetValue() ? 1 : 0, bottom.GetValue() ? 1 : 0, side.GetValue() ? 1 : 0};
    if (const unsigned int list = cache->GetCachedCylinder(key, r, 1, parts[0], parts[1], parts[2])) {
        glCallList(list);
    } else {
        glNewList(cache->NewCachedCylinder(key, r, 1, parts[0], parts[1], parts[2]), GL_COMPILE_AND_EXECUTE);
        Tessellate(r);
        glEndList();
        SetModifiedFlag(0);
    }
    // Drawn outside the list because the percentage is not in the key, but still under the height
    // scale, so a fraction of the unit height is enough.
    if (IsStippled() && IsPartialSelection() && GetStipplePercent() != 0 && renderArea)
        RenderPartialSelection(GetStipplePercent() * 0.01f, renderArea->GetSelectionColor());
    if (ownTexture) {
        // The texture matrix is popped first; back in model-view mode, the next pop removes the
        // height scale.
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    glPopMatrix();
    if (wire)
        RestorePolygonMode(oldMode);
    PostRenderGL(state, renderArea, appearance);
}

void CVCylinder::Tessellate(float r)
{
    const int slices = std::max(m_nSlices, 1);
    const std::vector<RimPoint> rim = Rim(slices, r);
    if (side.GetValue()) {
        glBegin(GL_TRIANGLE_STRIP);
        float u = 1;
        for (const RimPoint& p : rim) {
            glTexCoord2f(u, 0);
            glNormal3f(p.x, 0, p.z);
            glVertex3f(p.x, -0.5f, p.z);
            glTexCoord2f(u, 1);
            glVertex3f(p.x, 0.5f, p.z);
            u -= 1.0f / static_cast<float>(slices);
        }
        glEnd();
    }
    // Cap edges must count as boundary edges to appear in line mode. This call and the next are
    // recorded in the list, so a replay repeats them.
    glEdgeFlag(GL_TRUE);
    glDisable(GL_CULL_FACE);
    const bool ownTexture = !IsVRMLCompliant();
    if (ownTexture) {
        // The caps drop the side's texture scale and map the image once across the disc.
        glPushMatrix();
        glLoadIdentity();
    }
    // A zero radius divides by 1 instead of 0 in the cap coordinates.
    const float d = r != 0 ? 2 * r : 1;
    if (top.GetValue()) {
        glNormal3f(0, 1, 0);
        glBegin(GL_POLYGON);
        // Going backwards round the rim makes the top counter-clockwise seen from above, in line
        // with its normal; the bottom goes forwards for the same seen from below. Each loop skips
        // the repeated point.
        for (int i = slices; i >= 1; --i) {
            const RimPoint& p = rim[static_cast<size_t>(i)];
            glTexCoord2f((r + p.x) / d, (r - p.z) / d);
            glVertex3f(p.x, 0.5f, p.z);
        }
        glEnd();
    }
    if (bottom.GetValue()) {
        glNormal3f(0, -1, 0);
        glBegin(GL_POLYGON);
        for (int i = 0; i < slices; ++i) {
            const RimPoint& p = rim[static_cast<size_t>(i)];
            glTexCoord2f((r + p.x) / d, (r + p.z) / d);
            glVertex3f(p.x, -0.5f, p.z);
        }
        glEnd();
    }
    if (ownTexture)
        glPopMatrix();
}

void CVCylinder::RenderPartialSelection(float fraction, const RGBColorStruct& color)
{
    if (!side.GetValue())
        return;
    const int slices = std::max(m_nSlices, 1);
    const std::vector<RimPoint> rim = Rim(slices, radius.GetValue());
    glColor3f(color.red, color.green, color.blue);
    const float f = std::min(fraction, 1.0f);
    // The unit cylinder starts at -0.5, so a fraction of 0.25 fills the side from -0.5 up to
    // -0.25.
    const float top = f - 0.5f;
    glEnable(GL_POLYGON_STIPPLE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the overlay towards the viewer, since it lies on the same surface as the side already
    // drawn and would otherwise flicker against it.
    glPolygonOffset(-1, -1);
    glBegin(GL_TRIANGLE_STRIP);
    for (const RimPoint& p : rim) {
        glVertex3f(p.x, -0.5f, p.z);
        glVertex3f(p.x, top, p.z);
    }
    glEnd();
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The exact comparison holds because std::min returns 1 itself for any fraction of 1 or more.
    // The local top hides the field, hence this.
    if (this->top.GetValue() && f == 1) {
        glBegin(GL_POLYGON);
        for (int i = slices; i >= 1; --i)
            glVertex3f(rim[static_cast<size_t>(i)].x, 0.5f, rim[static_cast<size_t>(i)].z);
        glEnd();
    }
    // Outlines the level reached, as a closed ring.
    const int oldMode = SetLinePolygonMode();
    glBegin(GL_POLYGON);
    for (int i = 0; i < slices; ++i)
        glVertex3f(rim[static_cast<size_t>(i)].x, top, rim[static_cast<size_t>(i)].z);
    glEnd();
    RestorePolygonMode(oldMode);
}

CVSphere::CVSphere() { radius.SetValue(1.0f); }

void CVSphere::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    const float d = 2 * std::fabs(radius.GetValue());
    UniteCentredBox(box, Point3fStruct{d, d, d});
}

int CVSphere::CalculateSpherePrecision(float size)
{
    // The tests below go from the largest down, so their order matters. Size 0.05 gives 18 and so
    // 24 slices; 0.2 gives 72 and so 48. Each result is even and at most 48, so Render keeps it
    // for a filled sphere.
    const int n = static_cast<int>(std::fabs(size) * 360);
    if (n <= 11)
        return 12;
    if (n > 36)
        return 48;
    if (n > 24)
        return 36;
    if (n > 16)
        return 24;
    if (n > 12)
        return 16;
    return 12;
}

void CVSphere::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    // Tessellate makes half as many stacks as slices, so the count must be even. It is settled
    // here, before the lookup, because the key and Tessellate both read it: 49 becomes 50 and then
    // 48.
    if (m_nSlices % 2)
        ++m_nSlices;
    float r = radius.GetValue();
    const bool wire = r < 0;
    if (wire) {
        m_nSlices = 12;
        r = -r;
    } else if (m_nSlices > 48) {
        m_nSlices = 48;
    }
    if (m_nSlices < 2)
        m_nSlices = 2;
    PreRenderGL(state, renderArea, appearance);
    const int oldMode = wire ? SetLinePolygonMode() : GL_FILL;
    CVCacheManager* cache = CVGetCacheManagerPtr();
    if (const unsigned int list = cache->GetCachedSphere(m_nSlices, r)) {
        glCallList(list);
    } else {
        glNewList(cache->NewCachedSphere(m_nSlices, r), GL_COMPILE_AND_EXECUTE);
        Tessellate(r);
        glEndList();
        SetModifiedFlag(0);
    }
    if (wire)
        RestorePolygonMode(oldMode);
    PostRenderGL(state, renderArea, appearance);
}

void CVSphere::Tessellate(float r)
{
    const int slices = m_nSlices;
    const int stacks = slices / 2;
    // k runs from the top pole (y = r) to the bottom one, and j goes once round from the negative
    // z side. The centre is the origin, so the position also gives the direction of the normal.
    auto point = [&](int k, int j) {
        const double b = std::numbers::pi / 2 + k * 2 * std::numbers::pi / slices;
        const double c = std::numbers::pi / 2 + j * 2 * std::numbers::pi / slices;
        const float p[3] = {static_cast<float>(r * std::cos(c) * std::cos(b)), static_cast<float>(r * std::sin(b)),
                            static_cast<float>(r * std::cos(b) * std::sin(c))};
        glTexCoord2f(1 - static_cast<float>(j) / slices, 1 - static_cast<float>(k) / stacks);
        glNormal3fv(p);
        glVertex3fv(p);
    };
    for (int k = 0; k < stacks; ++k) {
        glBegin(GL_TRIANGLE_STRIP);
        // The last step returns to the starting points but with texture coordinate 0 instead of 1,
        // so the image does not run backwards across the seam. Sending the lower point before the
        // upper one makes the outside counter-clockwise.
        for (int j = 0; j <= slices; ++j) {
            point(k + 1, j);
            point(k, j);
        }
        glEnd();
    }
}
