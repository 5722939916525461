/*
 * Sweeps a 2D cross section along a 3D spine and draws the resulting surface with OpenGL, with
 * optional caps at both ends. Render builds one ring of vertices per spine point, oriented by the
 * axes from ComputeZAxes, then derives face normals, crease flags and texture coordinates and
 * compiles the quads and caps into a display list. While the node is unmodified and that list
 * exists, later calls only replay it. ComputeBoundingBox runs the same Render with
 * m_bBoundingBoxOnly set, which stops after the vertices and fills m_cachedBox without touching
 * OpenGL. Vertices and face normals share one numbering, j + nc * i, with i along the spine and j
 * along the cross section.
 */
#include "Extrusion.h"

#include "CacheManager.h"
#include "GLRenderArea.h"
#include "IdTable.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

CV_IMPLEMENT_DYNAMIC(CVExtrusion, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVExtrusionDetail, CVDetail)

namespace {

// The comparison is exact, so a spine whose last point misses the first by a rounding error counts
// as open: its ends are then neither smoothed together nor given a shared axis.
bool SamePoint(const Point3fStruct& a, const Point3fStruct& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool SamePoint(const Point2fStruct& a, const Point2fStruct& b) { return a.x == b.x && a.y == b.y; }

// Newell's normal of a polygon, not normalised.
CVVector NewellNormal(const CVVector* corners, int count)
{
    // Sums over the edges, so a bent quad or one with two coinciding corners still gives a usable
    // normal. The length is twice the area: the unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0)
    // gives (0,0,2), pointing towards the side from which the corners run counter-clockwise.
    CVVector n(0, 0, 0);
    for (int k = 0; k < count; ++k) {
        const CVVector& a = corners[k];
        const CVVector& b = corners[(k + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// A cap vertex as the tessellator carries it.
struct CapVertex {
    double position[3];
    float texCoord[2];
};

// Owns the vertices made during tessellation. GLU keeps raw pointers to them until the polygon
// ends; since the vector holds pointers, its growth never moves the vertices themselves.
struct CapContext {
    std::vector<std::unique_ptr<CapVertex>> combined;
};

void GLAPIENTRY CapTessBegin(GLenum type) { glBegin(type); }
void GLAPIENTRY CapTessEnd() { glEnd(); }
void GLAPIENTRY CapTessError(GLenum) {}

// Sends no normal, so the one DrawCap sets before tessellating holds for the whole cap.
void GLAPIENTRY CapTessVertex(void* vertex, void*)
{
    const auto* v = static_cast<CapVertex*>(vertex);
    glTexCoord2fv(v->texCoord);
    glVertex3dv(v->position);
}

// GLU calls this where contour edges cross or vertices are merged. The new vertex takes the given
// position and blends the texture coordinates by weight: two neighbours at 0.5 with s of 0 and 1
// give s = 0.5.
void GLAPIENTRY CapTessCombine(GLdouble coords[3], void* neighbours[4], GLfloat weights[4], void** out, void* data)
{
    auto made = std::make_unique<CapVertex>(CapVertex{{coords[0], coords[1], coords[2]}, {0, 0}});
    for (int k = 0; k < 4; ++k) {
        // Fewer than four neighbours may be supplied; the unused slots have weight 0 and a null
        // pointer.
        if (weights[k] == 0 || !neighbours[k])
            continue;
        const auto* n = static_cast<CapVertex*>(neighbours[k]);
        made->texCoord[0] += weights[k] * n->texCoord[0];
        made->texCoord[1] += weights[k] * n->texCoord[1];
    }
    *out = made.get();
    static_cast<CapContext*>(data)->combined.push_back(std::move(made));
}

// A segment number mapped into 0..last: wrapped on a closed direction, held on an open one.
int MapSegment(int segment, int last, int closed)
{
    // With last = 2, segment -1 becomes 2 on a closed direction and 0 on an open one; segment 3
    // becomes 0 or 2.
    if (segment < 0)
        return closed ? last : 0;
    if (segment > last)
        return closed ? 0 : last;
    return segment;
}

}  // namespace

// The defaults give a solid, counter-clockwise shape with both caps. Crease angles of 0 mean flat
// shading, and the antialiased flag makes Render thin its lines slightly.
CVExtrusion::CVExtrusion()
{
    beginCap.SetValue(1);
    endCap.SetValue(1);
    hideEdges.SetValue(0);
    ccw.SetValue(1);
    convex.SetValue(1);
    solid.SetValue(1);
    lineWidth.SetValue(1.0f);
    creaseAngle.SetValue(0.0f);
    spineCreaseAngle.SetValue(0.0f);
    SetAntialiasedFlag(1);
}

CVExtrusion::~CVExtrusion()
{
    // The display list is tied to this object's id and has to go with it; an id of 0 means there
    // is nothing to delete.
    if (const unsigned int list = CVIdTable::Find(this))
        CVGetCacheManagerPtr()->DeleteCachedDisplayLists(list, 1);
}

CVDetail* CVExtrusion::GetPickDetail(unsigned int) { return new CVExtrusionDetail(this); }

void CVExtrusion::ComputeBoundingBox(CVState* state, CVGLRenderArea*, CVBox3f* box)
{
    // An empty box means nothing has been measured yet. Render gets null for the area and
    // appearance, which is fine only because the flag makes it return before either is used.
    if (m_cachedBox.IsEmpty()) {
        m_bBoundingBoxOnly = 1;
        Render(state, nullptr, nullptr);
        m_bBoundingBoxOnly = 0;
    }
    if (box)
        box->Union(&m_cachedBox);
}

// Picks repeat counts that keep a texture from stretching too far on long or very short
// extrusions; compliant nodes keep 1 by 1. A ratio of 3.7 gives ft = 3, and 0.05 gives fs = 4 and
// ft = 0.15. The cross length must not be 0, which Render ensures.
void CVExtrusion::TextureRepeats(int notCompliant, float spineLength, float crossLength, float& fs, float& ft)
{
    fs = ft = 1;
    if (!notCompliant)
        return;
    const float r = spineLength / crossLength;
    if (r > 2)
        ft = std::floor(r);
    else if (r < 0.1f) {
        fs = 4;
        ft = 3 * r;
    }
}

// Finds the four faces around vertex (i, j), in the order (i-1, j-1), (i, j-1), (i, j), (i-1, j).
// For 4 spine points and 5 cross points, vertex (0, 0) yields 13, 3, 0, 10 when both directions
// are closed, and 0 four times when both are open.
void CVExtrusion::CalcNormalIndexes(int i, int j, int faces[4]) const
{
    const int ns = spine.GetNum(), nc = crossSection.GetNum();
    // n points make n - 1 segments, so the last segment number is n - 2. This also keeps lookups
    // away from the last row and column of the normals array, which Render leaves at zero.
    const int ds = ns - 2, dc = nc - 2;
    const int closedSpine = ns > 1 && SamePoint(spine[0], spine[ns - 1]);
    const int closedCross = nc > 1 && SamePoint(crossSection[0], crossSection[nc - 1]);
    const int i0 = MapSegment(i - 1, ds, closedSpine), i1 = MapSegment(i, ds, closedSpine);
    const int j0 = MapSegment(j - 1, dc, closedCross), j1 = MapSegment(j, dc, closedCross);
    faces[0] = j0 + nc * i0;
    faces[1] = j0 + nc * i1;
    faces[2] = j1 + nc * i1;
    faces[3] = j1 + nc * i0;
}

// Blends the normals around a vertex as the crease flags allow: bit 1 joins neighbours along the
// spine, bit 2 neighbours along the cross section. The corner (1 to 4) names which of the four
// surrounding faces is being drawn, so without flags the result is that face's own normal.
// Averages are not normalised again.
CVVector CVExtrusion::CalcAveragedNormal(int i, int j, const CVVector* normals, int flags, int corner) const
{
    int f[4];
    CalcNormalIndexes(i, j, f);
    const CVVector a = normals[f[0]], b = normals[f[1]], c = normals[f[2]], d = normals[f[3]];
    if (corner < 1 || corner > 4)
        return CVVector(0, 0, 0);
    switch (flags & 3) {
    case 3: return (a + b + c + d) * 0.25f;
    case 1: return corner <= 2 ? (a + b) * 0.5f : (c + d) * 0.5f;
    case 2: return corner == 1 || corner == 4 ? (a + d) * 0.5f : (b + c) * 0.5f;
    default: {
        const CVVector own[4] = {a, b, c, d};
        return own[corner - 1];
    }
    }
}

// Fills one unit Z axis per spine point, perpendicular to the bend of the spine there. Between
// CVVectors, * is the cross product and % the dot product.
void CVExtrusion::ComputeZAxes(CVVector* z) const
{
    const int ns = spine.GetNum();
    const bool closed = ns > 1 && SamePoint(spine[0], spine[ns - 1]);
    auto point = [&](int k) { return CVVector(spine[k]); };
    bool found = false;
    if (ns > 2) {
        auto raw = [&](int i) {
            if (i > 0 && i < ns - 1)
                return (point(i + 1) - point(i)) * (point(i - 1) - point(i));
            // On a closed spine the first and last points coincide, so both use the neighbours 1
            // and ns - 2 and get the same plane.
            if (closed)
                return (point(1) - point(0)) * (point(ns - 2) - point(0));
            // An open end has no bend of its own and borrows that of the nearest inner point.
            const int k = i == 0 ? 1 : ns - 2;
            return (point(k + 1) - point(k)) * (point(k - 1) - point(k));
        };
        int leading = 0;
        for (int i = 0; i < ns; ++i) {
            CVVector v = raw(i);
            // A straight stretch has a zero cross product. It takes the previous axis, or, at the
            // start of the spine, waits for the first axis found, which is then copied back over
            // the leading points.
            if (v.Normalize() == 0) {
                if (!found) {
                    ++leading;
                    continue;
                }
                v = z[i - 1];
            }
            // The cross product flips where the spine starts bending the other way; turning the
            // axis back keeps neighbouring rings from twisting by half a turn.
            if (found && (v % z[i - 1]) < 0)
                v = v * -1.0f;
            if (!found) {
                found = true;
                for (int k = 0; k < leading; ++k)
                    z[k] = v;
            }
            z[i] = v;
        }
    }
    if (found)
        return;
    // No bend anywhere: the spine is straight or has fewer than three points. The axis (0,0,1) is
    // tilted by the rotation between +Y and the first non-zero direction.
    CVVector axisZ(0, 0, 1);
    for (int k = 1; k < ns; ++k) {
        CVVector d = point(k) - point(0);
        if (d.Normalize() == 0)
            continue;
        // Straight up or down would leave the rotation axis below at zero length, so both are
        // handled apart. For a spine along +X the axis is (0,0,-1) and the angle 90 degrees, which
        // leaves Z unchanged.
        if (d.y == -1)
            axisZ = CVVector(0, 0, -1);
        else if (d.y != 1) {
            CVVector axis(d.z, 0, -d.x);
            axis.Normalize();
            axisZ = CVVector(0, 0, 1).Rotate(axis, std::acos(d.y));
        }
        break;
    }
    for (int i = 0; i < ns; ++i)
        z[i] = axisZ;
}

void CVExtrusion::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    const int ns = spine.GetNum();
    if (ns < 2)
        return;
    // The default cross section, a closed square of side 2, is written into the field itself, so
    // it stays there for later calls and for DrawCap.
    if (crossSection.GetNum() == 0) {
        crossSection.Add(-1, 1);
        crossSection.Add(1, 1);
        crossSection.Add(1, -1);
        crossSection.Add(-1, -1);
        crossSection.Add(-1, 1);
    }
    const int nc = crossSection.GetNum();
    if (nc == 1)
        return;
    const bool drawing = !m_bBoundingBoxOnly;
    if (drawing) {
        float factor = renderArea ? renderArea->GetGlobalScaleFactor() : 1.0f;
        // Zooming out does not thin lines that are already one pixel or less.
        if (factor < 1 && lineWidth.GetValue() <= 1)
            factor = 1;
        float w = lineWidth.GetValue() * factor;
        if (IsAntialiased() && w > 0.3f)
            w -= 0.3f;
        // Sizes are set outside the display list, so a replayed list follows the current scale
        // factor; they go back to 1 on each way out after this point.
        glPointSize(w);
        glLineWidth(w);
        const unsigned int list = GetId();
        if (!IsModified() && glIsList(list)) {
            glCallList(list);
            glPointSize(1);
            glLineWidth(1);
            return;
        }
    }

    m_cachedBox.MakeEmpty();
    const Point2fStruct scale0 = scale.GetNum() ? scale[0] : Point2fStruct{1, 1};
    const bool hasOrientation = orientation.GetNum() > 0;
    m_bSpineClosed = SamePoint(spine[0], spine[ns - 1]) ? 1 : 0;
    m_bCrossSectionClosed = SamePoint(crossSection[0], crossSection[nc - 1]) ? 1 : 0;

    std::vector<CVVector> zAxes(static_cast<size_t>(ns));
    ComputeZAxes(zAxes.data());
    std::vector<CVVector> vertices(static_cast<size_t>(ns) * static_cast<size_t>(nc));
    // One ring lies contiguously, which lets DrawCap take a ring as a plain pointer to its first
    // vertex.
    auto at = [&](int i, int j) -> CVVector& { return vertices[static_cast<size_t>(i) * nc + static_cast<size_t>(j)]; };
    for (int i = 0; i < ns; ++i) {
        CVVector y;
        // The Y axis is the tangent: from the previous to the next point inside, across the seam
        // on a closed spine, and along the single end segment on an open one.
        if (i > 0 && i < ns - 1)
            y = CVVector(spine[i + 1]) - CVVector(spine[i - 1]);
        else if (m_bSpineClosed)
            y = CVVector(spine[1]) - CVVector(spine[ns - 2]);
        else if (i == 0)
            y = CVVector(spine[1]) - CVVector(spine[0]);
        else
            y = CVVector(spine[ns - 1]) - CVVector(spine[ns - 2]);
        // Coinciding neighbours leave no tangent; +Y stands in for it.
        if (y.Length() == 0)
            y = CVVector(0, 1, 0);
        CVVector z = zAxes[static_cast<size_t>(i)];
        CVVector x = y * z;
        x.Normalize();
        y.Normalize();
        // A list shorter than the spine falls back to its first entry: with 3 scales and 5 spine
        // points, points 3 and 4 use scale 0. Orientations follow the same rule.
        const Point2fStruct sc = scale.GetNum() > 1 && i < scale.GetNum() ? scale[i] : scale0;
        if (hasOrientation) {
            const CVRotation& r = orientation.GetNum() > 1 && i < orientation.GetNum() ? orientation[i] : orientation[0];
            if (r.angle != 0) {
                CVVector axis = r.GetAxis();
                axis.Normalize();
                x = x.Rotate(axis, r.angle);
                y = y.Rotate(axis, r.angle);
                z = z.Rotate(axis, r.angle);
            }
        }
        const CVVector origin(spine[i]);
        for (int j = 0; j < nc; ++j) {
            const Point2fStruct& c = crossSection[j];
            // The cross section's first coordinate runs along X and its second along Z, each
            // scaled separately.
            at(i, j) = origin + x * (sc.x * c.x) + z * (sc.y * c.y);
            m_cachedBox.Union(at(i, j).ToStruct());
        }
    }
    if (!drawing)
        return;

    // Face normals, numbered j + nc * i.
    std::vector<CVVector> normals(static_cast<size_t>(ns) * static_cast<size_t>(nc), CVVector(0, 0, 0));
    for (int i = 0; i + 1 < ns; ++i)
        for (int j = 0; j + 1 < nc; ++j) {
            // The same corner order as the quads drawn below, so the normal matches their winding;
            // a clockwise shape has it reversed.
            const CVVector corners[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
            CVVector n = NewellNormal(corners, 4);
            n.Normalize();
            normals[static_cast<size_t>(j + nc * i)] = ccw.GetValue() ? n : n * -1.0f;
        }
    const float across = creaseAngle.GetValue();
    // Compliant nodes use one crease angle for both directions; others have a separate one along
    // the spine.
    const float along = IsVRMLCompliant() ? creaseAngle.GetValue() : spineCreaseAngle.GetValue();
    std::vector<int> flags(vertices.size(), 0);
    if (across != 0 || along != 0) {
        for (int i = 0; i < ns; ++i)
            for (int j = 0; j < nc; ++j) {
                int f[4];
                CalcNormalIndexes(i, j, f);
                int flag = 0;
                if (normals[static_cast<size_t>(f[1])].Angle(normals[static_cast<size_t>(f[2])]) < across)
                    flag |= 2;
                if (normals[static_cast<size_t>(f[2])].Angle(normals[static_cast<size_t>(f[3])]) < along)
                    flag |= 1;
                flags[static_cast<size_t>(i) * nc + static_cast<size_t>(j)] = flag;
            }
    }

    // Texture coordinates from the cumulative lengths.
    std::vector<float> spineLength(static_cast<size_t>(ns), 0), crossLength(static_cast<size_t>(nc), 0);
    for (int i = 1; i < ns; ++i)
        spineLength[static_cast<size_t>(i)] =
            spineLength[static_cast<size_t>(i) - 1] + (CVVector(spine[i]) - CVVector(spine[i - 1])).Length();
    for (int j = 1; j < nc; ++j) {
        const float dx = crossSection[j].x - crossSection[j - 1].x, dz = crossSection[j].y - crossSection[j - 1].y;
        crossLength[static_cast<size_t>(j)] = crossLength[static_cast<size_t>(j) - 1] + std::sqrt(dx * dx + dz * dz);
    }
    // Avoids dividing by zero when all the points coincide.
    const float spineTotal = spineLength.back() == 0 ? 1e-6f : spineLength.back();
    const float crossTotal = crossLength.back() == 0 ? 1e-6f : crossLength.back();
    float fs = 1, ft = 1;
    TextureRepeats(!IsVRMLCompliant(), spineTotal, crossTotal, fs, ft);
    std::vector<float> capTex(static_cast<size_t>(nc) * 2, 0);
    if ((beginCap.GetValue() || endCap.GetValue()) && nc > 2) {
        float minX = crossSection[0].x, maxX = minX, minZ = crossSection[0].y, maxZ = minZ;
        for (int j = 1; j < nc; ++j) {
            minX = std::min(minX, crossSection[j].x);
            maxX = std::max(maxX, crossSection[j].x);
            minZ = std::min(minZ, crossSection[j].y);
            maxZ = std::max(maxZ, crossSection[j].y);
        }
        const float width = maxX - minX == 0 ? 0.0001f : maxX - minX;
        const float depth = maxZ - minZ == 0 ? 0.0001f : maxZ - minZ;
        for (int j = 0; j < nc; ++j) {
            capTex[static_cast<size_t>(j) * 2] = (crossSection[j].x - minX) / width;
            // The second coordinate is flipped: in the default square, corner (-1, 1) gets (0, 0)
            // and (1, -1) gets (1, 1).
            capTex[static_cast<size_t>(j) * 2 + 1] = 1 - (crossSection[j].y - minZ) / depth;
        }
    }

    const unsigned int list = GetId();
    if (IsModified())
        CVGetCacheManagerPtr()->DeleteCachedDisplayLists(list, 1);
    // Compiles and draws in one pass, so the first frame needs no separate call of the list.
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    PreRenderGL(state, renderArea, appearance);
    if (!solid.GetValue()) {
        glDisable(GL_CULL_FACE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    }
    if (!ccw.GetValue())
        glFrontFace(GL_CW);
    const bool hide = hideEdges.GetValue() != 0;
    if (hide)
        glEdgeFlag(GL_FALSE);
    glBegin(GL_QUADS);
    for (int i = 0; i + 1 < ns; ++i)
        for (int j = 0; j + 1 < nc; ++j) {
            // Each corner number selects this quad's own face from the four around its vertex: for
            // vertex (i, j) that is face 3, for (i + 1, j + 1) face 1.
            const int corner[4][3] = {{i, j, 3}, {i, j + 1, 2}, {i + 1, j + 1, 1}, {i + 1, j, 4}};
            for (int k = 0; k < 4; ++k) {
                const int vi = corner[k][0], vj = corner[k][1];
                if (!hide) {
                    // An edge flag governs the edge starting at its vertex. Edges along the spine
                    // (k = 1 and 3) show in wireframe, while cross-section rings show only at the
                    // two ends; with ns = 4 that is k = 0 at i = 0 and k = 2 at i = 2.
                    const bool edge = k == 1 || k == 3 || (k == 0 && i == 0) || (k == 2 && i == ns - 2);
                    glEdgeFlag(edge ? GL_TRUE : GL_FALSE);
                }
                const CVVector n = CalcAveragedNormal(vi, vj, normals.data(),
                                                      flags[static_cast<size_t>(vi) * nc + static_cast<size_t>(vj)],
                                                      corner[k][2]);
                glNormal3f(n.x, n.y, n.z);
                glTexCoord2f(crossLength[static_cast<size_t>(vj)] * fs / crossTotal,
                             spineLength[static_cast<size_t>(vi)] * ft / spineTotal);
                const CVVector& p = at(vi, vj);
                glVertex3f(p.x, p.y, p.z);
            }
        }
    glEnd();
    if (nc > 2) {
        if (beginCap.GetValue())
            DrawCap(&at(0, 0), capTex.data(), true);
        if (endCap.GetValue())
            DrawCap(&at(ns - 1, 0), capTex.data(), false);
    }
    if (!ccw.GetValue())
        glFrontFace(GL_CCW);
    if (!solid.GetValue())
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    PostRenderGL(state, renderArea, appearance);
    glEndList();
    // Only now is the list complete, so the next Render may replay it.
    SetModifiedFlag(0);
    glPointSize(1);
    glLineWidth(1);
}

// Draws one end ring as a filled cap. The begin cap is wound backwards and its normal negated so
// that it faces away from the end cap.
void CVExtrusion::DrawCap(const CVVector* ring, const float* capTex, bool begin)
{
    const int nc = crossSection.GetNum();
    // The begin cap runs nc-1 down to 0, the end cap 0 up to nc-1.
    std::vector<int> order(static_cast<size_t>(nc));
    for (int k = 0; k < nc; ++k)
        order[static_cast<size_t>(k)] = begin ? nc - 1 - k : k;
    // Taken in ring order, the normal of the default square points along the spine, which is
    // outward at the end cap. The begin cap therefore negates it, and a clockwise shape swaps the
    // two cases.
    const bool negate = begin ? ccw.GetValue() != 0 : ccw.GetValue() == 0;
    if (!hideEdges.GetValue())
        glEdgeFlag(GL_TRUE);
    if (convex.GetValue()) {
        const CVVector& p0 = ring[0];
        // Three points spread around the ring are enough for a convex outline; with 5 points they
        // are 0, 1 and 3.
        const CVVector& p1 = ring[nc / 3];
        const CVVector& p2 = ring[2 * nc / 3];
        CVVector n = (p1 - p0) * (p2 - p1);
        if (negate)
            n = n * -1.0f;
        glNormal3f(n.x, n.y, n.z);
        glBegin(GL_POLYGON);
        for (int k : order) {
            glTexCoord2f(capTex[2 * k], capTex[2 * k + 1]);
            glVertex3f(ring[k].x, ring[k].y, ring[k].z);
        }
        glEnd();
        return;
    }
    CVVector n = NewellNormal(ring, nc);
    n.Normalize();
    if (negate)
        n = n * -1.0f;
    glNormal3f(n.x, n.y, n.z);
    CapContext context;
    // Sized up front, because GLU holds pointers into these records until the polygon ends.
    std::vector<CapVertex> records(static_cast<size_t>(nc));
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&CapTessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&CapTessVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&CapTessCombine));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&CapTessEnd));
    gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&CapTessError));
    // A zero normal lets GLU work out the plane from the contour, and the triangles then follow
    // the contour's direction.
    gluTessNormal(tess, 0, 0, 0);
    // The context pointer reaches the vertex and combine callbacks as their last argument, since
    // those two are registered in their DATA form.
    gluTessBeginPolygon(tess, &context);
    gluTessBeginContour(tess);
    for (int k : order) {
        CapVertex& v = records[static_cast<size_t>(k)];
        v = CapVertex{{ring[k].x, ring[k].y, ring[k].z}, {capTex[2 * k], capTex[2 * k + 1]}};
        gluTessVertex(tess, v.position, &v);
    }
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}
