/*
 * Draws a box from one table of unit-cube faces that the current matrix stretches to the node's
 * size. Render scales, then either sends bare vertices while a path is being recorded or draws
 * with normals and texture coordinates between PreRenderGL and PostRenderGL. The vertex arrays are
 * shared client state, so BoxArrays must be followed by UnsetBoxArrays, and the matrix and polygon
 * mode are put back before Render returns. The diamond reuses all of this under a rotation.
 */
#include "Box.h"

#include "Action.h"
#include "Appearance.h"
#include "Box3f.h"
#include "GLRenderArea.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVBox, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVDiamond, CVBox)
CV_IMPLEMENT_DYNAMIC(CVBoxDetail, CVDetail)

namespace {

// Top, bottom, front, back, right, left: four corners each.
const GLfloat kBoxVertices[24][3] = {
    {-.5f, .5f, .5f},   {.5f, .5f, .5f},   {.5f, .5f, -.5f},   {-.5f, .5f, -.5f},    // top
    {-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, -.5f, .5f},   {-.5f, -.5f, .5f},    // bottom
    {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},    {-.5f, .5f, .5f},     // front
    {.5f, -.5f, -.5f},  {-.5f, -.5f, -.5f}, {-.5f, .5f, -.5f}, {.5f, .5f, -.5f},     // back
    {.5f, -.5f, .5f},   {.5f, -.5f, -.5f}, {.5f, .5f, -.5f},   {.5f, .5f, .5f},      // right
    {-.5f, -.5f, -.5f}, {-.5f, -.5f, .5f}, {-.5f, .5f, .5f},   {-.5f, .5f, -.5f}};   // left
const GLfloat kBoxNormals[24][3] = {
    {0, 1, 0},  {0, 1, 0},  {0, 1, 0},  {0, 1, 0},  {0, -1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0},
    {0, 0, 1},  {0, 0, 1},  {0, 0, 1},  {0, 0, 1},  {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1},
    {1, 0, 0},  {1, 0, 0},  {1, 0, 0},  {1, 0, 0},  {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}};
const GLfloat kBoxTexCoords[24][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1},
                                      {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1},
                                      {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Vertex indices into the tables. The front face is the first side face, so a count of 4 from 8
// draws the front alone and a count of 16 draws all four sides.
constexpr int kTopAndBottom = 0, kFront = 8, kSides = 8;

// Turned off again by UnsetBoxArrays; cheaper than saving the client state per box.
void BoxArrays(bool withNormals)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, kBoxVertices);
    if (withNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, kBoxNormals);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, kBoxTexCoords);
    }
}

// The quad x0..x1 by y0..y1 at depth z (front and back faces) or, with `side`, at x = z
// across depth x0..x1.
void FillQuad(float a0, float a1, float y0, float y1, float at, bool side)
{
    // The corners run y0 to y1 along a0 to a1, so the order of a0 and a1 decides which way the
    // quad faces. The back face passes 0.5 before -0.5 to face outward.
    glBegin(GL_QUADS);
    if (side) {
        glVertex3f(at, y0, a0);
        glVertex3f(at, y0, a1);
        glVertex3f(at, y1, a1);
        glVertex3f(at, y1, a0);
    } else {
        glVertex3f(a0, y0, at);
        glVertex3f(a1, y0, at);
        glVertex3f(a1, y1, at);
        glVertex3f(a0, y1, at);
    }
    glEnd();
}

void UnsetBoxArrays()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

// With 2 on each axis the unit table, -0.5 to 0.5, spans -1 to 1.
CVBox::CVBox() { size.SetValue(2, 2, 2); }

void CVBox::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    UniteCentredBox(box, size.GetValue());
}

// The index is ignored because the box has only one part to report. The new detail keeps a plain
// pointer to this box.
CVDetail* CVBox::GetPickDetail(unsigned int) { return new CVBoxDetail(this, eWholeBox); }

void CVBox::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    const Point3fStruct& s = size.GetValue();
    const bool tiling = IsTextureTiling(appearance) != 0;
    // Counts side faces, not all faces: a box with depth has four and also gets top and bottom,
    // while a box with z size 0 is drawn as its front face only.
    const int faceCount = s.z != 0 ? 4 : 1;
    glPushMatrix();
    // A result of 0 or more is a polygon mode to restore at the end; a negative one means there is
    // nothing to restore.
    const int oldMode = ScaleBySize(s);
    if (state && state->IsRecordingPath()) {
        BoxArrays(false);
        if (faceCount == 4)
            glDrawArrays(GL_QUADS, 0, 24);
        else
            glDrawArrays(GL_QUADS, kFront, 4);
    } else {
        PreRenderGL(state, renderArea, appearance);
        // In line mode OpenGL leaves out edges whose flag is false, so a flag left over from
        // earlier drawing would drop edges of the frame.
        glEdgeFlag(GL_TRUE);
        BoxArrays(true);
        if (faceCount == 4 && !tiling) {
            glDrawArrays(GL_QUADS, kTopAndBottom, 24);  // top and bottom, then the sides
        } else {
            // Top and bottom are drawn before the tile scale is pushed, so that it affects the
            // side faces only. PopTileScale runs only when PushTileScale reported a push, which
            // keeps the two balanced.
            if (faceCount == 4)
                glDrawArrays(GL_QUADS, kTopAndBottom, 8);
            const bool scaled = tiling && PushTileScale(s);
            glDrawArrays(GL_QUADS, kSides, faceCount == 4 ? 16 : 4);
            if (scaled)
                PopTileScale();
        }
        if (faceCount == 1) {
            // Starting from GL_FILL means a failed query adds no points. In line mode a flat box
            // also gets a point at each of its four corners.
            GLint modes[2] = {GL_FILL, GL_FILL};
            glGetIntegerv(GL_POLYGON_MODE, modes);
            if (modes[0] == GL_LINE)
                glDrawArrays(GL_POINTS, kFront, 4);
        }
        if (IsStippled() && IsPartialSelection() && GetStipplePercent() != 0)
            RenderPartialSelection(GetStipplePercent() * 0.01f, faceCount, renderArea->GetSelectionColor());
        PostRenderGL(state, renderArea, appearance);
    }
    UnsetBoxArrays();
    if (oldMode >= 0)
        RestorePolygonMode(oldMode);
    glPopMatrix();
}

void CVBox::RenderPartialSelection(float fraction, int faceCount, const RGBColorStruct& color)
{
    glColor3f(color.red, color.green, color.blue);
    glEnable(GL_POLYGON_STIPPLE);
    // Still in unit coordinates, as the size scale is active: 30 percent arrives as 0.3 and gives
    // a top edge at -0.2, and anything over 100 percent stops at 0.5. The faces lie at 0.5005
    // rather than 0.5 so that they don't fight the box's own faces for depth.
    const float top = std::min(fraction, 1.0f) - 0.5f;
    FillQuad(-0.5f, 0.5f, -0.5f, top, 0.5005f, false);
    if (faceCount < 2)
        return;
    FillQuad(0.5f, -0.5f, -0.5f, top, -0.5005f, false);
    FillQuad(0.5f, -0.5f, -0.5f, top, 0.5005f, true);
    FillQuad(-0.5f, 0.5f, -0.5f, top, -0.5005f, true);
}

void CVDiamond::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    glPushMatrix();
    // The rotation goes on the matrix before the base class adds its scale, so vertices are scaled
    // first and turned afterwards; the other order would skew a box of unequal width and height.
    glRotatef(45, 0, 0, 1);
    CVBox::Render(state, renderArea, appearance);
    glPopMatrix();
}
