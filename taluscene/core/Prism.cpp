/*
 * Draws a prism and a flat disc from static tables of unit size, scaled by each node's size field.
 * Both Render methods save the matrix and the client array state, set up the vertex array and then
 * take one of two paths. While the state records a path, only bare positions are drawn; otherwise
 * the drawing stands between PreRenderGL and PostRenderGL, with normals and texture coordinates.
 * Vertex, normal and texture tables share one index, so a change to the order of one must be made
 * in the others.
 */
#include "Prism.h"

#include "Action.h"
#include "Box3f.h"

#include <GL/gl.h>

#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVPrism, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVDisc, CVGeometry)

namespace {

// Right slope, left slope, back, then the bottom and top triangles with their first corner
// repeated.
const GLfloat kPrismVertices[20][3] = {
    {.5f, -.5f, -.5f},  {.5f, .5f, -.5f},   {0, .5f, .5f},     {0, -.5f, .5f},
    {0, -.5f, .5f},     {0, .5f, .5f},      {-.5f, .5f, -.5f}, {-.5f, -.5f, -.5f},
    {-.5f, -.5f, -.5f}, {-.5f, .5f, -.5f},  {.5f, .5f, -.5f},  {.5f, -.5f, -.5f},
    {.5f, -.5f, -.5f},  {0, -.5f, .5f},     {-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f},
    {-.5f, .5f, -.5f},  {0, .5f, .5f},      {.5f, .5f, -.5f},  {-.5f, .5f, -.5f}};
// The slopes run half a unit in x over one unit in z, so their normal is (1, 0, 0.5) divided by
// its length 1.118, which gives 0.894427 and 0.447214.
const GLfloat kPrismNormals[20][3] = {
    {0.894427f, 0, 0.447214f},  {0.894427f, 0, 0.447214f},  {0.894427f, 0, 0.447214f},  {0.894427f, 0, 0.447214f},
    {-0.894427f, 0, 0.447214f}, {-0.894427f, 0, 0.447214f}, {-0.894427f, 0, 0.447214f}, {-0.894427f, 0, 0.447214f},
    {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0},
    {0, 1, 0},  {0, 1, 0},  {0, 1, 0},  {0, 1, 0}};
const GLfloat kPrismTexCoords[20][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0},    {1, 1}, {0, 1},
                                        {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0},    {1, 0}, {0.5f, 1},
                                        {0, 0}, {1, 0}, {0, 1}, {0.5f, 0}, {1, 1}, {0, 1}};
// Three quads of four vertices make the sides, and two more, from vertex 12, the caps. They are
// split so that the tile scale can apply to the sides alone.
constexpr int kPrismSides = 0, kPrismSideCount = 12, kPrismCaps = 12, kPrismCapCount = 8;

const GLfloat kDiscVertices[6][3] = {{-.5f, 0, 0}, {-.25f, -.5f, 0}, {.25f, -.5f, 0},
                                     {.5f, 0, 0},  {.25f, .5f, 0},   {-.25f, .5f, 0}};
// Each pair is the corner's x and y plus 0.5: corner (-0.25, -0.5) gives (0.25, 0).
const GLfloat kDiscTexCoords[6][2] = {{0, .5f}, {.25f, 0}, {.75f, 0}, {1, .5f}, {.75f, 1}, {.25f, 1}};

}  // namespace

CVPrism::CVPrism()
{
    // The tables reach from -0.5 to 0.5, so a size of 2 spans -1 to 1 on each axis.
    size.SetValue(2, 2, 2);
    SetAntialiasedFlag(1);
}

void CVPrism::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box) { UniteCentredBox(box, size.GetValue()); }

void CVPrism::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    const Point3fStruct& s = size.GetValue();
    const bool tiling = IsTextureTiling(appearance) != 0;
    glPushMatrix();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // Issued before the scaling, the turn acts on the already sized prism: its extrusion along y
    // then points along z.
    if (IsMarkerNode())
        glRotatef(90, 1, 0, 0);
    const int oldMode = ScaleBySize(s);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, kPrismVertices);
    if (state && state->IsRecordingPath()) {
        // One call covers sides and caps, as no tile scale has to come between them.
        glDrawArrays(GL_QUADS, 0, 20);
    } else {
        PreRenderGL(state, renderArea, appearance);
        // The current edge flag may be left from other drawing; when polygons are drawn as lines,
        // a false flag would hide edges.
        glEdgeFlag(GL_TRUE);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, kPrismNormals);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, kPrismTexCoords);
        // PushTileScale is called only when tiling, and its result decides whether there is a
        // scale to pop before the caps.
        const bool scaled = tiling && PushTileScale(s);
        glDrawArrays(GL_QUADS, kPrismSides, kPrismSideCount);
        if (scaled)
            PopTileScale();
        glDrawArrays(GL_QUADS, kPrismCaps, kPrismCapCount);
        PostRenderGL(state, renderArea, appearance);
    }
    // A negative mode means there is nothing to restore. The test stands after both paths because
    // ScaleBySize ran before either.
    if (oldMode >= 0)
        RestorePolygonMode(oldMode);
    glPopClientAttrib();
    glPopMatrix();
}

CVDisc::CVDisc() { size.SetValue(2, 2, 2); }

void CVDisc::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box) { UniteCentredBox(box, size.GetValue()); }

void CVDisc::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    const Point3fStruct& s = size.GetValue();
    glPushMatrix();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // The z factor moves no corner, since all have z 0.
    glScalef(s.x, s.y, s.z);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, kDiscVertices);
    if (state && state->IsRecordingPath()) {
        glDrawArrays(GL_POLYGON, 0, 6);
    } else {
        PreRenderGL(state, renderArea, appearance);
        // A single flat polygon would vanish from one side under culling. This follows PreRenderGL
        // so that it has the last word.
        glDisable(GL_CULL_FACE);
        // One current normal serves all six corners, which run counter-clockwise seen from +z.
        glNormal3f(0, 0, 1);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, kDiscTexCoords);
        glDrawArrays(GL_POLYGON, 0, 6);
        PostRenderGL(state, renderArea, appearance);
    }
    glPopClientAttrib();
    glPopMatrix();
}
