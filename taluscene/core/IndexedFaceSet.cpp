/*
 * Turns indexed faces into OpenGL primitives, either recorded in a display list or drawn directly
 * with a name per face for picking. Render chooses between replaying the list and calling Compile,
 * which walks the coordinate indices, opens a face at its first corner and closes it at -1. Convex
 * faces go straight to OpenGL; others pass through the GLU tessellator, whose callbacks issue
 * vertices through a shared context. Vertex records and the context must outlive the tessellation,
 * because GLU keeps only pointers to them.
 */
#include "IndexedFaceSet.h"

#include "Action.h"
#include "CacheManager.h"
#include "Detail.h"
#include "IdTable.h"
#include "Vector.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cfloat>
#include <memory>
#include <vector>

CV_IMPLEMENT_DYNAMIC(CVIndexedFaceSet, CVIndexedSet)

namespace {

enum Mask { eVertexNormals = 1, eVertexColors = 2, eTexCoords = 4, eFaceNormals = 8, eFaceColors = 16, eCombined = 32 };

// One vertex as the tessellator carries it.
struct FaceVertex {
    double position[3];
    float color[4];
    float normal[3];
    float texCoord[2];
};

// What the tessellator's callbacks share while one set compiles.
struct TessContext {
    int mask = 0;
    std::vector<std::unique_ptr<FaceVertex>> combined;
};

void IssueVertex(const FaceVertex& v, int mask)
{
    if (mask & eVertexColors)
        glColor4fv(v.color);
    if (mask & eVertexNormals)
        glNormal3fv(v.normal);
    if (mask & eTexCoords)
        glTexCoord2fv(v.texCoord);
    // The position goes last because glVertex captures the colour, normal and texture coordinate
    // current at that moment.
    glVertex3dv(v.position);
}

void GLAPIENTRY TessVertex(void* vertex, void* data)
{
    IssueVertex(*static_cast<FaceVertex*>(vertex), static_cast<TessContext*>(data)->mask);
}

// GLU calls this where edges cross or vertices merge and a new vertex is needed. Its attributes
// are the weighted sum of up to four neighbours: weights of 0.5 on red 1 and red 0 give red 0.5.
// Unused neighbours may be null, hence the check before reading them.
void GLAPIENTRY TessCombine(GLdouble coords[3], void* neighbours[4], GLfloat weights[4], void** out, void* data)
{
    auto* context = static_cast<TessContext*>(data);
    auto made = std::make_unique<FaceVertex>();
    FaceVertex& v = *made;
    v = FaceVertex{{coords[0], coords[1], coords[2]}, {0, 0, 0, 0}, {0, 0, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
        if (weights[k] == 0 || !neighbours[k])
            continue;
        const auto& n = *static_cast<FaceVertex*>(neighbours[k]);
        for (int c = 0; c < 4; ++c)
            v.color[c] += weights[k] * n.color[c];
        for (int c = 0; c < 3; ++c)
            v.normal[c] += weights[k] * n.normal[c];
        for (int c = 0; c < 2; ++c)
            v.texCoord[c] += weights[k] * n.texCoord[c];
    }
    *out = made.get();
    context->combined.push_back(std::move(made));
    context->mask |= eCombined;
}

// Registering an edge flag callback makes GLU emit separate triangles instead of fans and strips,
// since edge flags have no meaning in those.
void GLAPIENTRY TessEdgeFlag(GLboolean flag) { glEdgeFlag(flag); }

// The generated texture mapping of one face.
struct FaceTexture {
    int sAxis = 0, tAxis = 1;
    float min[3] = {0, 0, 0};
    float sScale = 1, tScale = 1;

    // The z axis runs the other way: for z from 0 to 2 and a scale of 0.5, the coordinate goes
    // from 0 to -1, while x and y would go from 0 to 1.
    float Coordinate(const Point3fStruct& p, int axis, float scale) const
    {
        const float value[3] = {p.x, p.y, p.z};
        return axis == 2 ? (min[2] - p.z) * scale : (value[axis] - min[axis]) * scale;
    }
};

}  // namespace

CVIndexedFaceSet::CVIndexedFaceSet()
{
    ccw.SetValue(1);
    convex.SetValue(1);
    creaseAngle.SetValue(0.0f);
    normalPerVertex.SetValue(1);
    solid.SetValue(1);
    facesAreContours.SetValue(0);
    colorPerVertex.SetValue(1);
}

CVIndexedFaceSet::~CVIndexedFaceSet()
{
    // Find only looks the number up, so destroying a node that never had one does not reserve a
    // run for it.
    if (const unsigned int list = CVIdTable::Find(this))
        CVGetCacheManagerPtr()->DeleteCachedDisplayLists(list, 1);
}

void CVIndexedFaceSet::GetNormalIndex(int n, int& start, int& count, int& empty) const
{
    GetIndex(normalIndex, normalPerVertex.GetValue(), n, start, count, empty);
}

// The index is the face number that Compile loads as the selection name.
CVDetail* CVIndexedFaceSet::GetPickDetail(unsigned int index)
{
    return new CVIndexedFaceSetDetail(this, static_cast<int>(index));
}

// Extents 4, 0 and 2 give S along x and T along z, so a face lying flat in the xz plane is not
// mapped onto its missing y extent.
void CVIndexedFaceSet::TextureAxes(float dx, float dy, float dz, int& sAxis, int& tAxis)
{
    sAxis = dx <= dy && dx <= dz ? 2 : 0;
    tAxis = dy <= dx && dy <= dz ? 2 : 1;
}

void CVIndexedFaceSet::Begin(unsigned int type) { glBegin(type); }

void CVIndexedFaceSet::End() { glEnd(); }

void CVIndexedFaceSet::Vertex(double* vertex) { glVertex3dv(vertex); }

void CVIndexedFaceSet::TessError(unsigned int) {}

void CVIndexedFaceSet::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    PreRenderGL(state, renderArea, appearance);
    if (!solid.GetValue())
        glDisable(GL_CULL_FACE);
    if (!ccw.GetValue())
        glFrontFace(GL_CW);
    const unsigned int list = GetId();
    // The stale list goes even when this call only picks. Picking leaves the modified flag set, so
    // the next ordinary render compiles a new list.
    if (IsModified())
        CVGetCacheManagerPtr()->DeleteCachedDisplayLists(list, 1);
    // Picking names each face and is drawn as it comes; the list is kept for rendering, where
    // faces go without names so that quads can share one primitive.
    if (state && state->IsRecordingPath())
        Compile(renderArea, true);
    else if (!IsModified() && glIsList(list))
        glCallList(list);
    else
        Compile(renderArea, false);
    // The winding is global OpenGL state, so it is put back to counter-clockwise for whatever
    // draws next.
    if (!ccw.GetValue())
        glFrontFace(GL_CCW);
    PostRenderGL(state, renderArea, appearance);
}

void CVIndexedFaceSet::Compile(CVGLRenderArea*, bool named)
{
    const CVCoordinate* coordinates = coord.GetValue();
    const CVNormal* normals = normal.GetValue();
    const CVColor* colors = color.GetValue();
    const CVTextureCoordinate* texCoords = texCoord.GetValue();
    const int points = coordinates ? coordinates->point.GetNum() : 0;
    // An index outside the coordinate array yields the origin, so a bad entry still counts as a
    // corner and never reads past the array.
    auto pointAt = [&](int k) { return k >= 0 && k < points ? coordinates->point[k] : Point3fStruct{0, 0, 0}; };

    TessContext context;
    if (normals)
        context.mask |= normalPerVertex.GetValue() ? eVertexNormals : eFaceNormals;
    if (colors)
        context.mask |= colorPerVertex.GetValue() ? eVertexColors : eFaceColors;
    // OpenGL answers this query at once and does not record it, so the list holds texture
    // coordinates only if texturing was on while it was compiled.
    if (glIsEnabled(GL_TEXTURE_2D))
        context.mask |= eTexCoords;

    const bool isConvex = convex.GetValue() != 0;
    // All faces then become contours of a single polygon, begun before the loop and ended after
    // it.
    const bool oneSpanning = !isConvex && facesAreContours.GetValue();
    GLUtesselator* tess = nullptr;
    if (!isConvex) {
        tess = gluNewTess();
        gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&CVIndexedFaceSet::Begin));
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&TessEdgeFlag));
        // The _DATA callbacks also receive the context passed to gluTessBeginPolygon; the plain
        // ones for begin, end and edge flag do not need it.
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TessVertex));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&TessCombine));
        gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&CVIndexedFaceSet::End));
        gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&CVIndexedFaceSet::TessError));
        // A zero normal tells GLU to work out the plane from the contours themselves.
        gluTessNormal(tess, 0, 0, 0);
        // With the odd rule a region inside one contour is filled and a region inside two is a
        // hole, whichever way the inner contour winds.
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    }

    const int entries = coordIndex.GetNum();
    // Sized once for every entry and never grown, because gluTessVertex is given the addresses of
    // these records and GLU uses them until the polygon ends.
    std::vector<FaceVertex> records(static_cast<size_t>(entries));
    if (!named)
        glNewList(GetId(), GL_COMPILE_AND_EXECUTE);
    // Quads without per-vertex colours or normals draw as one GL_QUADS primitive: the same
    // pixels as a polygon each, in one draw instead of one a face.
    const bool batching = !named && isConvex && !(context.mask & (eVertexColors | eVertexNormals));
    bool quadsOpen = false, faceInQuads = false;
    int faceEntry = 0;  // the entries of the open face issued so far
    if (!isConvex && !normals)
        glNormal3f(0, 0, 1);
    if (oneSpanning)
        gluTessBeginPolygon(tess, &context);
    std::vector<Point3fStruct> facePoints;
    FaceTexture faceTexture;
    bool open = false;
    int face = 0;
    // Does nothing when no face is open, so the call after the loop closes a last face lacking its
    // -1 and is harmless when the list ended with one. The shared GL_QUADS primitive stays open
    // here for the next quad.
    auto endFace = [&]() {
        if (!open)
            return;
        if (isConvex) {
            if (!faceInQuads)
                glEnd();
        } else {
            gluTessEndContour(tess);
            if (!oneSpanning)
                gluTessEndPolygon(tess);
        }
        open = false;
        ++face;
    };
    for (int i = 0; i < entries; ++i) {
        const int k = coordIndex[i];
        if (k == -1) {
            endFace();
            continue;
        }
        // The corners are gathered ahead of drawing because the corner count, the computed normal
        // and the texture extents must be known before the first vertex is issued.
        if (!open) {
            int start = 0, count = 0;
            GetCoordinateIndex(face, start, count);
            facePoints.clear();
            for (int j = start; j < start + count; ++j)
                facePoints.push_back(pointAt(coordIndex[j]));
            // A closing corner repeating the first adds no area.
            const bool closed = facePoints.size() == 5 && facePoints[4].x == facePoints[0].x &&
                                facePoints[4].y == facePoints[0].y && facePoints[4].z == facePoints[0].z;
            const size_t corners = closed ? 4 : facePoints.size();
            faceInQuads = batching && corners == 4;
            faceEntry = 0;
            // glLoadName is not allowed between glBegin and glEnd. Named drawing never batches, so
            // no primitive is open at this point.
            if (named)
                glLoadName(static_cast<GLuint>(face));
            if (faceInQuads) {
                if (!quadsOpen)
                    glBegin(GL_QUADS);
                quadsOpen = true;
            } else if (quadsOpen) {
                // Primitives cannot nest, so the shared one ends before a face of another size.
                // Two quads, a triangle and a quad make three primitives: quads, a polygon, quads
                // again.
                glEnd();
                quadsOpen = false;
            }
            if (isConvex) {
                if (!faceInQuads)
                    glBegin(GL_POLYGON);
                // One normal serves the whole face, as it stays current until the next face
                // replaces it.
                if (!normals) {
                    CVVector n;
                    ComputeNormal(facePoints.data(), static_cast<int>(facePoints.size()), ccw.GetValue(), n);
                    glNormal3f(n.x, n.y, n.z);
                }
            } else {
                if (!oneSpanning)
                    gluTessBeginPolygon(tess, &context);
                gluTessBeginContour(tess);
            }
            // For separately tessellated faces the triangles are emitted at gluTessEndPolygon,
            // after this call, so the normal is already current for them.
            if (context.mask & eFaceNormals) {
                // Without normalIndex the face number picks the normal. With normalIndex {2, 0},
                // face 0 takes normal 2, face 1 takes normal 0, and face 2 gets -1 and leaves the
                // current normal alone.
                const int n = normalIndex.GetNum() ? (face < normalIndex.GetNum() ? normalIndex[face] : -1) : face;
                if (n >= 0 && n < normals->vector.GetNum())
                    glNormal3f(normals->vector[n].x, normals->vector[n].y, normals->vector[n].z);
            }
            if (context.mask & eFaceColors) {
                const int c = colorIndex.GetNum() ? (face < colorIndex.GetNum() ? colorIndex[face] : -1) : face;
                if (c >= 0 && c < colors->color.GetNum())
                    glColor4f(colors->color[c].red, colors->color[c].green, colors->color[c].blue,
                              colors->color[c].alpha);
            }
            // Without a texture coordinate node the image is stretched over each face's own box. A
            // face with x from 2 to 6 and y from 0 to 2 at constant z gets an S scale of 0.25, so
            // x = 3 maps to 0.25.
            if ((context.mask & eTexCoords) && !texCoords) {
                CVBox3f box;
                for (const Point3fStruct& p : facePoints)
                    box.Union(p);
                Point3fStruct lower, upper;
                box.ComputeMinMax(lower, upper);
                const float extent[3] = {upper.x - lower.x, upper.y - lower.y, upper.z - lower.z};
                TextureAxes(extent[0], extent[1], extent[2], faceTexture.sAxis, faceTexture.tAxis);
                faceTexture.min[0] = lower.x;
                faceTexture.min[1] = lower.y;
                faceTexture.min[2] = lower.z;
                // Avoids a division by zero on a flat extent. All corners then share that
                // coordinate, so the difference being scaled is 0 and so is the result.
                const float sExtent = extent[faceTexture.sAxis] == 0 ? FLT_MIN : extent[faceTexture.sAxis];
                const float tExtent = extent[faceTexture.tAxis] == 0 ? FLT_MIN : extent[faceTexture.tAxis];
                faceTexture.sScale = 1 / sExtent;
                faceTexture.tScale = 1 / tExtent;
            }
            open = true;
        }
        FaceVertex& v = records[static_cast<size_t>(i)];
        const Point3fStruct p = pointAt(k);
        // These defaults, opaque black and a +z normal, remain wherever an index below is missing
        // or out of range.
        v = FaceVertex{{p.x, p.y, p.z}, {0, 0, 0, 1}, {0, 0, 1}, {0, 0}};
        if (context.mask & eVertexNormals) {
            // A per-vertex index list runs parallel to coordIndex, its -1 slots included. For
            // coordIndex 0 1 2 -1 2 3 0 -1, the second face's first corner reads normalIndex[4];
            // without a normalIndex it uses its coordinate number, 2.
            const int n = normalIndex.GetNum() ? (i < normalIndex.GetNum() ? normalIndex[i] : -1) : k;
            if (n >= 0 && n < normals->vector.GetNum()) {
                const Point3fStruct& nv = normals->vector[n];
                v.normal[0] = nv.x;
                v.normal[1] = nv.y;
                v.normal[2] = nv.z;
            }
        }
        if (context.mask & eVertexColors) {
            const int c = colorIndex.GetNum() ? (i < colorIndex.GetNum() ? colorIndex[i] : -1) : k;
            if (c >= 0 && c < colors->color.GetNum()) {
                const RGBAColorStruct& cv = colors->color[c];
                v.color[0] = cv.red;
                v.color[1] = cv.green;
                v.color[2] = cv.blue;
                v.color[3] = cv.alpha;
            }
        }
        if (context.mask & eTexCoords) {
            if (texCoords) {
                const int t = texCoordIndex.GetNum() ? (i < texCoordIndex.GetNum() ? texCoordIndex[i] : -1) : k;
                if (t >= 0 && t < texCoords->point.GetNum()) {
                    v.texCoord[0] = texCoords->point[t].x;
                    v.texCoord[1] = texCoords->point[t].y;
                }
            } else {
                v.texCoord[0] = faceTexture.Coordinate(p, faceTexture.sAxis, faceTexture.sScale);
                v.texCoord[1] = faceTexture.Coordinate(p, faceTexture.tAxis, faceTexture.tScale);
            }
        }
        // Drops the repeated corner of a closed quad such as 0 1 2 3 0, since a fifth vertex would
        // shift every later quad in the shared primitive.
        if (faceInQuads && faceEntry++ >= 4)
            continue;
        if (isConvex)
            IssueVertex(v, context.mask);
        else
            gluTessVertex(tess, v.position, &v);
    }
    endFace();
    // The quads must end before glEndList so that the list holds a complete primitive.
    if (quadsOpen)
        glEnd();
    if (oneSpanning)
        gluTessEndPolygon(tess);
    if (!named) {
        glEndList();
        // The list was also drawn while being compiled, so clearing the flag is enough for the
        // next render to replay it.
        SetModifiedFlag(0);
    }
    if (tess)
        gluDeleteTess(tess);
}
