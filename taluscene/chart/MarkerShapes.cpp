/*
 * Draws the club, heart, spade, flag, hexagon, star, cross and x-shape markers with fixed-function
 * OpenGL calls, from vertex tables of unit thickness. Each Render hands its shape to
 * CVMarkerShapeRender, whose Frame sets up matrix, size and client state, lets a callback draw the
 * sides and then the two caps, and undoes the setup. The tables are function-local statics, built
 * on the first draw and only read afterwards. While the state records a path, the callbacks send
 * bare vertices without normals or texture coordinates. The x-shape turns the matrix and reuses
 * the cross's drawing.
 */
#include "MarkerShapes.h"

#include "core/Action.h"
#include "core/Vector.h"

#include <GL/gl.h>

#include <array>
#include <vector>

CV_IMPLEMENT_DYNAMIC(CVClub, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVHeart, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVSpade, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVFlag, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVHexagon, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVStar, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVCross, CVGeometry)

namespace {

// Once Frame turns a marker upright, z maps to -y, so the part of an outline with negative z ends
// up on top: the heart's notch at z = -0.325 stands above its tip at z = 0.5.
struct OutlinePoint {
    float x, z;
};

// Outlines in (x, z); the last point repeats the first.
const OutlinePoint kClubOutline[] = {
    {0, 0.1f},       {0.05f, 0.35f},  {0.1f, 0.5f},    {-0.1f, 0.5f},   {-0.05f, 0.35f}, {0, 0.1f},
    {-0.1f, 0.25f},  {-0.2f, 0.3f},   {-0.3f, 0.3f},   {-0.4f, 0.25f},  {-0.45f, 0.15f}, {-0.45f, 0.05f},
    {-0.4f, -0.05f}, {-0.3f, -0.1f},  {-0.2f, -0.1f},  {-0.05f, -0.05f}, {-0.15f, -0.15f}, {-0.2f, -0.25f},
    {-0.2f, -0.35f}, {-0.15f, -0.45f}, {-0.05f, -0.5f}, {0.05f, -0.5f},  {0.15f, -0.45f}, {0.2f, -0.35f},
    {0.2f, -0.25f},  {0.15f, -0.15f}, {0.05f, -0.05f}, {0.2f, -0.1f},   {0.3f, -0.1f},   {0.4f, -0.05f},
    {0.45f, 0.05f},  {0.45f, 0.15f},  {0.4f, 0.25f},   {0.3f, 0.3f},    {0.2f, 0.3f},    {0.1f, 0.25f},
    {0, 0.1f}};
// Like the other outlines for OutlinePrism, this one runs from +x towards +z: from the notch over
// the right half to the tip and back on the left. The outward side normals and the facing of both
// caps depend on that direction, so a new outline must be listed the same way round.
const OutlinePoint kHeartOutline[] = {
    {0, -0.325f},    {0.05f, -0.35f}, {0.1f, -0.45f},  {0.2f, -0.5f},  {0.25f, -0.5f},  {0.35f, -0.45f},
    {0.4f, -0.35f},  {0.4f, -0.15f},  {0.35f, 0},      {0.3f, 0.1f},   {0.2f, 0.25f},   {0, 0.5f},
    {-0.2f, 0.25f},  {-0.3f, 0.1f},   {-0.35f, 0},     {-0.4f, -0.15f}, {-0.4f, -0.35f}, {-0.35f, -0.45f},
    {-0.25f, -0.5f}, {-0.2f, -0.5f},  {-0.1f, -0.45f}, {-0.05f, -0.35f}, {0, -0.325f}};
// The point (0, 0.15) occurs twice: the outline leaves the right lobe there, goes round the stem
// and comes back to it before the left lobe.
const OutlinePoint kSpadeOutline[] = {
    {0, -0.5f},     {0.2f, -0.3f},  {0.35f, -0.1f},  {0.4f, 0.05f},   {0.4f, 0.15f},   {0.35f, 0.25f},
    {0.25f, 0.3f},  {0.15f, 0.3f},  {0.05f, 0.25f},  {0, 0.15f},      {0.05f, 0.35f},  {0.1f, 0.5f},
    {-0.1f, 0.5f},  {-0.05f, 0.35f}, {0, 0.15f},     {-0.05f, 0.25f}, {-0.15f, 0.3f},  {-0.25f, 0.3f},
    {-0.35f, 0.25f}, {-0.4f, 0.15f}, {-0.4f, 0.05f}, {-0.35f, -0.1f}, {-0.2f, -0.3f},  {0, -0.5f}};
// Four points give three side faces, as the repeated first point closes the triangle. The prism
// table has eight entries: entry 0 is (0, -0.5, 0.3) and its twin, entry 7, is (0, 0.5, 0.3).
const OutlinePoint kFlagOutline[] = {{0, 0.3f}, {0, -0.3f}, {0.6f, 0}, {0, 0.3f}};

// The vertex table of an outline prism: points 0..n-1 at y = -0.5, then the same outline in
// reverse at y = +0.5, so that point 2n-1-k is the twin of point k.
struct OutlinePrism {
    template <size_t N>
    explicit OutlinePrism(const OutlinePoint (&outline)[N]) : count(static_cast<int>(N)), vertices(2 * N)
    {
        // Reversing the upper half lets both caps be drawn by counting upwards through the table,
        // and still the low cap faces -y and the high cap +y.
        for (size_t k = 0; k < N; ++k) {
            vertices[k] = {outline[k].x, -0.5f, outline[k].z};
            vertices[2 * N - 1 - k] = {outline[k].x, 0.5f, outline[k].z};
        }
    }
    // Points per outline with the closing repeat included, so there are count - 1 side faces.
    int count;
    std::vector<std::array<GLfloat, 3>> vertices;
};

// One table per outline, built on first use.
template <const auto& Outline>
const OutlinePrism& PrismOf()
{
    // The outline array itself is the template argument, so every outline gets its own static. The
    // table is not changed or moved after that, which lets glVertexPointer take a bare pointer
    // into it.
    static const OutlinePrism prism(Outline);
    return prism;
}

// A prism of explicit faces: side quads (four vertices each, bottom, top, next top, next
// bottom) with one stored normal per face, and two caps with texture coordinates.
struct FacePrism {
    // The three side vectors must grow together: vertices and texture coordinates 4f to 4f + 3
    // belong to normal f.
    std::vector<std::array<GLfloat, 3>> sideVertices;
    std::vector<std::array<GLfloat, 2>> sideTexCoords;
    std::vector<std::array<GLfloat, 3>> sideNormals;
    std::vector<std::array<GLfloat, 3>> lowCap, highCap;  // y = -0.5 and y = +0.5
    std::vector<std::array<GLfloat, 2>> lowCapTexCoords, highCapTexCoords;

    // One side face per outline edge, in the order of the edges from `first`; s of face f
    // runs from sStart(f) to sEnd(f).
    template <class SStart, class SEnd>
    void AddSides(const std::vector<OutlinePoint>& outline, size_t first, SStart sStart, SEnd sEnd)
    {
        const size_t n = outline.size();
        for (size_t f = 0; f < n; ++f) {
            // The outlines passed here do not repeat their first point; the modulo closes them.
            // With ten points and first = 1, face 9 runs from point 0 to point 1.
            const OutlinePoint a = outline[(first + f) % n];
            const OutlinePoint b = outline[(first + f + 1) % n];
            sideVertices.push_back({a.x, -0.5f, a.z});
            sideVertices.push_back({a.x, 0.5f, a.z});
            sideVertices.push_back({b.x, 0.5f, b.z});
            sideVertices.push_back({b.x, -0.5f, b.z});
            const float s0 = sStart(static_cast<int>(f)), s1 = sEnd(static_cast<int>(f));
            sideTexCoords.push_back({s0, 0});
            sideTexCoords.push_back({s0, 1});
            sideTexCoords.push_back({s1, 1});
            sideTexCoords.push_back({s1, 0});
            // An edge (dx, dz) gives the normal (dz, 0, -dx), which points outwards only if the
            // outline runs from +x towards +z. The hexagon's first edge, (-0.25, -0.5) to (0.25,
            // -0.5), gives (0, 0, -0.5): the length is that of the edge, not 1.
            sideNormals.push_back({b.z - a.z, 0, -(b.x - a.x)});
        }
    }
    // The caps take separate points because they must run in opposite directions for both to face
    // away from the prism; callers get this by mirroring one of the two. Texture coordinates move
    // -0.5..0.5 to 0..1, and the high cap also flips z, so that t grows upwards on an upright
    // marker.
    void AddCapPoint(const OutlinePoint& low, const OutlinePoint& high)
    {
        lowCap.push_back({low.x, -0.5f, low.z});
        lowCapTexCoords.push_back({low.x + 0.5f, low.z + 0.5f});
        highCap.push_back({high.x, 0.5f, high.z});
        highCapTexCoords.push_back({high.x + 0.5f, 0.5f - high.z});
    }
};

const FacePrism& HexagonPrism()
{
    static const FacePrism prism = [] {
        const std::vector<OutlinePoint> outline{{-0.5f, 0},     {-0.25f, 0.5f},  {0.25f, 0.5f},
                                                {0.5f, 0},      {0.25f, -0.5f},  {-0.25f, -0.5f}};
        FacePrism p;
        // The edges from (-0.25, -0.5) on through (0.25, -0.5), (0.5, 0) ...: the outline walked
        // backwards from its last point.
        const std::vector<OutlinePoint> backwards(outline.rbegin(), outline.rend());
        // Going round, s falls from 3 to 0, half a unit per face: face 0 runs from 3 to 2.5, face
        // 5 from 0.5 to 0. A repeating texture thus appears three times, each time across two
        // faces.
        p.AddSides(backwards, 0, [](int f) { return 3 - 0.5f * f; }, [](int f) { return 2.5f - 0.5f * f; });
        // The forward order suits the high cap. Negating z reverses the direction for the low cap
        // and still gives the same hexagon, which is symmetric in z.
        for (const OutlinePoint& q : outline)
            p.AddCapPoint({q.x, -q.z}, q);
        return p;
    }();
    return prism;
}

// The star's outline: outer radius 0.5 and inner radius 0.25 alternating from (0, -0.5).
const std::vector<OutlinePoint> kStarOutline{
    {0, -0.5f},           {0.1469f, -0.2023f}, {0.4755f, -0.1546f}, {0.2378f, 0.0773f},  {0.2939f, 0.4045f},
    {0, 0.25f},           {-0.2939f, 0.4045f}, {-0.2378f, 0.0773f}, {-0.4755f, -0.1546f}, {-0.1469f, -0.2023f}};

const FacePrism& StarPrism()
{
    static const FacePrism prism = [] {
        FacePrism p;
        // s falls by a third per face: 3 down to 2/3 over the first seven, 4 down to 3 over the
        // last three.
        const auto start = [](int f) { return f < 7 ? 3 - f / 3.0f : 4 - (f - 7) / 3.0f; };
        const auto end = [](int f) { return f < 7 ? 3 - (f + 1) / 3.0f : 4 - (f - 6) / 3.0f; };
        p.AddSides(kStarOutline, 1, start, end);
        // Fifteen cap vertices: each inner point twice, so every point triangle has its own.
        for (int k = 0; k < 10; ++k) {
            const OutlinePoint& q = kStarOutline[k];
            // Inner points have odd k. Their two copies exist to carry different edge flags: inner
            // point 1 becomes entry 1, which starts a hidden edge, and entry 2, which starts a
            // visible one.
            const int copies = k % 2 ? 2 : 1;
            for (int c = 0; c < copies; ++c)
                p.AddCapPoint(q, {-q.x, q.z});
        }
        return p;
    }();
    return prism;
}
// Five triangles, each of an inner, an outer and an inner point. The first joins the second copy
// of inner point 9 (entry 14), the tip at entry 0 and the first copy of inner point 1 (entry 1);
// its base, starting at entry 1, is hidden.
const GLubyte kStarPointIndices[15] = {14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// The first copies of the five inner points. Their edge flags are all 0, so the pentagon adds no
// lines when polygons are drawn as lines.
const GLubyte kStarPentagonIndices[5] = {1, 4, 7, 10, 13};
// Hides the edges inside the star's outline.
const GLboolean kStarEdgeFlags[15] = {1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1};
const GLubyte kHexagonCapIndices[6] = {0, 1, 2, 3, 4, 5};

// Half the width of a bar: each bar takes up a third of the unit square.
constexpr float kSixth = 1.0f / 6;
// The cross's cap outline (x, y) at z = -0.5; the z = +0.5 cap mirrors it in x.
const float kCrossOutline[12][2] = {{-kSixth, -0.5f}, {-kSixth, -kSixth}, {-0.5f, -kSixth}, {-0.5f, kSixth},
                                    {-kSixth, kSixth}, {-kSixth, 0.5f},   {kSixth, 0.5f},    {kSixth, kSixth},
                                    {0.5f, kSixth},   {0.5f, -kSixth},    {kSixth, -kSixth}, {kSixth, -0.5f}};
// The four arm ends and the centre square.
const GLubyte kCrossCapIndices[20] = {1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 10, 11, 0, 1, 1, 4, 7, 10};

// Twelve outline edges give 48 side vertices, four per face. Corners are stored once for each face
// that meets there, because the faces need different texture coordinates at them.
struct CrossTables {
    GLfloat sideVertices[48][3];
    GLfloat sideTexCoords[48][2];
    GLfloat sideNormals[12][3];
    GLfloat lowCap[12][3], highCap[12][3];
    GLfloat lowCapTexCoords[12][2], highCapTexCoords[12][2];
};

// 1/3 and 2/3 as the texture tables store them.
float CrossTex(float v)
{
    // The windows catch the rounded results of 0.5 - 1/6 and 0.5 + 1/6, which an exact comparison
    // could miss. A low cap corner at x = -1/6 gives about 0.66667 and is stored as 0.666; 0 and 1
    // pass unchanged.
    if (v > 0.3333f && v < 0.3334f)
        return 0.333f;
    if (v > 0.6666f && v < 0.6667f)
        return 0.666f;
    return v;
}

const CrossTables& CrossTablesOf()
{
    static const CrossTables tables = [] {
        CrossTables t{};
        // The ten edges of the arms' sides in outline order, then the ends of the vertical bar
        // (y = 0.5, then y = -0.5).
        const int edges[12] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 0, 5, 11};
        // The rows follow the quad's vertices: a at z = -0.5, a at +0.5, b at +0.5, b at -0.5. On
        // the arms' sides s runs along the edge and t along z; on the two bar ends the axes are
        // swapped.
        const GLfloat plainTex[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
        const GLfloat topTex[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
        const GLfloat bottomTex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int f = 0; f < 12; ++f) {
            const float* a = kCrossOutline[edges[f]];
            // Edge k joins points k and k + 1; the modulo lets edge 11 close the outline from
            // (1/6, -0.5) to (-1/6, -0.5).
            const float* b = kCrossOutline[(edges[f] + 1) % 12];
            const GLfloat quad[4][3] = {{a[0], a[1], -0.5f}, {a[0], a[1], 0.5f}, {b[0], b[1], 0.5f}, {b[0], b[1], -0.5f}};
            const GLfloat(*tex)[2] = f < 10 ? plainTex : f == 10 ? topTex : bottomTex;
            for (int v = 0; v < 4; ++v) {
                for (int c = 0; c < 3; ++c)
                    t.sideVertices[4 * f + v][c] = quad[v][c];
                t.sideTexCoords[4 * f + v][0] = tex[v][0];
                t.sideTexCoords[4 * f + v][1] = tex[v][1];
            }
            // The outline runs clockwise seen from +z: outwards is the edge turned left.
            const float dx = b[0] - a[0], dy = b[1] - a[1];
            // Each edge is parallel to an axis and both its ends take the shared coordinate from
            // the same constant, so that difference is exactly 0 and needs no tolerance. Edge 5,
            // from (-1/6, 0.5) to (1/6, 0.5), has dx > 0 and gets (0, 1, 0).
            t.sideNormals[f][0] = dy > 0 ? -1.0f : dy < 0 ? 1.0f : 0.0f;
            t.sideNormals[f][1] = dx > 0 ? 1.0f : dx < 0 ? -1.0f : 0.0f;
            t.sideNormals[f][2] = 0;
        }
        for (int k = 0; k < 12; ++k) {
            const float x = kCrossOutline[k][0], y = kCrossOutline[k][1];
            // Mirroring x reverses the direction of the outline, so the low cap faces -z and the
            // high cap +z. The form stays the same, as the cross is symmetric in x.
            const GLfloat low[3] = {x, y, -0.5f}, high[3] = {-x, y, 0.5f};
            for (int c = 0; c < 3; ++c) {
                t.lowCap[k][c] = low[c];
                t.highCap[k][c] = high[c];
            }
            // Seen from behind, x grows to the left, so 0.5 - x makes s grow to the right. The
            // high cap has the same formula because its vertex lies at -x, so s is simply the
            // vertex position plus 0.5.
            t.lowCapTexCoords[k][0] = CrossTex(0.5f - x);
            t.lowCapTexCoords[k][1] = CrossTex(y + 0.5f);
            t.highCapTexCoords[k][0] = CrossTex(-x + 0.5f);
            t.highCapTexCoords[k][1] = CrossTex(y + 0.5f);
        }
        return t;
    }();
    return tables;
}

// The caps of the x-z outlines lie across y, those of the cross across z.
const GLfloat kLowNormal[3] = {0, -1, 0}, kHighNormal[3] = {0, 1, 0};
const GLfloat kBackNormal[3] = {0, 0, -1}, kFrontNormal[3] = {0, 0, 1};

}  // namespace

// The frame every marker shape draws in, and the three kinds of tables.
class CVMarkerShapeRender {
public:
    // Pushes the matrix, turns an x-z outline upright for a marker, scales by the size (lines
    // for a negative size) and enables the vertex array; undone in reverse, the polygon mode
    // included, so that later geometry is not drawn as lines.
    template <class Shape, class Draw>
    static void Frame(Shape& shape, CVState* state, CVGLRenderArea* area, CVAppearance* appearance, bool turns, Draw draw)
    {
        const Point3fStruct& s = shape.size.GetValue();
        glPushMatrix();
        if (turns && shape.IsMarkerNode())
            glRotatef(90, 1, 0, 0);
        // The scale is issued after the turn and so acts on the outline's own axes: for an upright
        // marker size.x is the width, size.z the height and size.y the depth. A negative result
        // means there is no polygon mode to put back.
        const int oldMode = Shape::ScaleBySize(s);
        glEnableClientState(GL_VERTEX_ARRAY);
        // A null state takes the normal branch. While a path is recorded, PreRenderGL and
        // PostRenderGL are left out too.
        if (state && state->IsRecordingPath()) {
            draw(true);
        } else {
            shape.PreRenderGL(state, area, appearance);
            // The star draws its caps with an edge flag array, after which OpenGL leaves the
            // current flag undefined, so each shape sets it again before its sides.
            glEdgeFlag(GL_TRUE);
            draw(false);
            shape.PostRenderGL(state, area, appearance);
            // Sides and Cross enable this array and leave it on for the caps, so it is turned off
            // here, after the whole shape.
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        if (oldMode >= 0)
            Shape::RestorePolygonMode(oldMode);
        glPopMatrix();
    }

    template <class Shape>
    static void Outline(Shape& shape, CVState* state, CVGLRenderArea* area, CVAppearance* appearance, const OutlinePrism& prism)
    {
        Frame(shape, state, area, appearance, true, [&](bool picking) {
            const int n = prism.count;
            const auto& v = prism.vertices;
            glVertexPointer(3, GL_FLOAT, 0, v.data());
            glBegin(GL_QUADS);
            // Edge i joins points i - 1 and i, and the repeated last point brings in the closing
            // edge. For the flag (n = 4), i = 2 uses entries 6, 5, 2 and 1: the upper twins of
            // points 1 and 2, then points 2 and 1 themselves.
            for (int i = 1; i < n; ++i) {
                if (!picking) {
                    // (B - A) x (C - B) over the top points of the edge and the bottom twin of B.
                    const CVVector a(v[2 * n - i][0], v[2 * n - i][1], v[2 * n - i][2]);
                    const CVVector b(v[2 * n - 1 - i][0], v[2 * n - 1 - i][1], v[2 * n - 1 - i][2]);
                    const CVVector c(v[i][0], v[i][1], v[i][2]);
                    // For the flag's edge from (0, -0.3) to (0.6, 0), b - a is (0.6, 0, 0.3) and c
                    // - b is (0, -1, 0), which gives (0.3, 0, -0.6), away from the triangle. The
                    // result is not brought to length 1.
                    const CVVector normal = (b - a) * (c - b);
                    glNormal3f(normal.x, normal.y, normal.z);
                }
                glArrayElement(2 * n - i);
                glArrayElement(2 * n - 1 - i);
                glArrayElement(i);
                glArrayElement(i - 1);
            }
            glEnd();
            glBegin(GL_POLYGON);
            for (int k = 0; k < n; ++k) {
                if (!picking)
                    glNormal3fv(kLowNormal);
                glArrayElement(k);
            }
            glEnd();
            glBegin(GL_POLYGON);
            for (int k = n; k < 2 * n; ++k) {
                if (!picking)
                    glNormal3fv(kHighNormal);
                glArrayElement(k);
            }
            glEnd();
        });
    }

    // The side quads of a face prism, the texture matrix scaled for tiled textures.
    template <class Shape>
    static void Sides(Shape& shape, CVAppearance* appearance, const FacePrism& prism, bool picking)
    {
        glVertexPointer(3, GL_FLOAT, 0, prism.sideVertices.data());
        bool scaled = false;
        if (!picking) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, prism.sideTexCoords.data());
            // The result is kept so that PopTileScale runs only if PushTileScale returned true.
            // The pop comes before the caps, which therefore use their texture coordinates without
            // this scale.
            scaled = shape.IsTextureTiling(appearance) && Shape::PushTileScale(shape.size.GetValue());
        }
        glBegin(GL_QUADS);
        // There is one normal per face, not per vertex, so normals are sent by hand while
        // glArrayElement fetches the rest.
        for (size_t f = 0; f < prism.sideNormals.size(); ++f) {
            if (!picking)
                glNormal3fv(prism.sideNormals[f].data());
            for (int v = 0; v < 4; ++v)
                glArrayElement(static_cast<GLint>(4 * f + v));
        }
        glEnd();
        if (scaled)
            Shape::PopTileScale();
    }

    // Only points the arrays and sets the one normal that holds for the whole cap; the caller
    // issues the draw calls. Cap indices start again at 0, so without this call they would pick
    // vertices from the table used before. The texture coordinate array must already be enabled.
    static void Cap(const GLfloat* vertices, const GLfloat* texCoords, const GLfloat* normal, bool picking)
    {
        glVertexPointer(3, GL_FLOAT, 0, vertices);
        if (picking)
            return;
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glNormal3fv(normal);
    }

    static void Hexagon(CVHexagon& shape, CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
    {
        Frame(shape, state, area, appearance, true, [&](bool picking) {
            const FacePrism& prism = HexagonPrism();
            Sides(shape, appearance, prism, picking);
            Cap(prism.highCap[0].data(), prism.highCapTexCoords[0].data(), kHighNormal, picking);
            glDrawElements(GL_POLYGON, 6, GL_UNSIGNED_BYTE, kHexagonCapIndices);
            Cap(prism.lowCap[0].data(), prism.lowCapTexCoords[0].data(), kLowNormal, picking);
            glDrawElements(GL_POLYGON, 6, GL_UNSIGNED_BYTE, kHexagonCapIndices);
        });
    }

    static void Star(CVStar& shape, CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
    {
        Frame(shape, state, area, appearance, true, [&](bool picking) {
            const FacePrism& prism = StarPrism();
            Sides(shape, appearance, prism, picking);
            if (!picking) {
                // Enabled only after Sides: its glArrayElement calls go up to index 39, while the
                // flag table has 15 entries.
                glEnableClientState(GL_EDGE_FLAG_ARRAY);
                glEdgeFlagPointer(0, kStarEdgeFlags);
            }
            Cap(prism.lowCap[0].data(), prism.lowCapTexCoords[0].data(), kLowNormal, picking);
            glDrawElements(GL_TRIANGLES, 15, GL_UNSIGNED_BYTE, kStarPointIndices);
            glDrawElements(GL_POLYGON, 5, GL_UNSIGNED_BYTE, kStarPentagonIndices);
            Cap(prism.highCap[0].data(), prism.highCapTexCoords[0].data(), kHighNormal, picking);
            glDrawElements(GL_TRIANGLES, 15, GL_UNSIGNED_BYTE, kStarPointIndices);
            glDrawElements(GL_POLYGON, 5, GL_UNSIGNED_BYTE, kStarPentagonIndices);
            if (!picking)
                glDisableClientState(GL_EDGE_FLAG_ARRAY);
        });
    }

    static void Cross(CVCross& shape, CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
    {
        Frame(shape, state, area, appearance, false, [&](bool picking) {
            const CrossTables& t = CrossTablesOf();
            // The cross points the arrays at its own tables instead of calling Sides, and applies
            // no tile scale to the texture matrix.
            glVertexPointer(3, GL_FLOAT, 0, t.sideVertices);
            if (!picking) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(2, GL_FLOAT, 0, t.sideTexCoords);
            }
            glBegin(GL_QUADS);
            for (int f = 0; f < 12; ++f) {
                if (!picking)
                    glNormal3fv(t.sideNormals[f]);
                for (int v = 0; v < 4; ++v)
                    glArrayElement(4 * f + v);
            }
            glEnd();
            Cap(t.lowCap[0], t.lowCapTexCoords[0], kBackNormal, picking);
            // Both caps can share one index table, because the mirroring is already in the
            // vertices.
            glDrawElements(GL_QUADS, 20, GL_UNSIGNED_BYTE, kCrossCapIndices);
            Cap(t.highCap[0], t.highCapTexCoords[0], kFrontNormal, picking);
            glDrawElements(GL_QUADS, 20, GL_UNSIGNED_BYTE, kCrossCapIndices);
        });
    }
};

// Constructor and bounding box of the shapes listed below; CVXShape inherits both from CVCross.
// The starting size of 2 makes a unit outline such as the hexagon's span -1 to 1 on each axis.
#define CV_MARKER_SHAPE_BODY(Class)                                                                      \
    Class::Class()                                                                                       \
    {                                                                                                    \
        size.SetValue(2, 2, 2);                                                                          \
        SetAntialiasedFlag(1);                                                                           \
    }                                                                                                    \
    void Class::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box) { UniteCentredBox(box, size.GetValue()); }

CV_MARKER_SHAPE_BODY(CVClub)
CV_MARKER_SHAPE_BODY(CVHeart)
CV_MARKER_SHAPE_BODY(CVSpade)
CV_MARKER_SHAPE_BODY(CVFlag)
CV_MARKER_SHAPE_BODY(CVHexagon)
CV_MARKER_SHAPE_BODY(CVStar)
CV_MARKER_SHAPE_BODY(CVCross)
#undef CV_MARKER_SHAPE_BODY

void CVClub::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    CVMarkerShapeRender::Outline(*this, state, area, appearance, PrismOf<kClubOutline>());
}

void CVHeart::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    CVMarkerShapeRender::Outline(*this, state, area, appearance, PrismOf<kHeartOutline>());
}

void CVSpade::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    CVMarkerShapeRender::Outline(*this, state, area, appearance, PrismOf<kSpadeOutline>());
}

void CVFlag::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    CVMarkerShapeRender::Outline(*this, state, area, appearance, PrismOf<kFlagOutline>());
}

void CVHexagon::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    CVMarkerShapeRender::Hexagon(*this, state, area, appearance);
}

void CVStar::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    CVMarkerShapeRender::Star(*this, state, area, appearance);
}

void CVCross::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    CVMarkerShapeRender::Cross(*this, state, area, appearance);
}

void CVXShape::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    // This turn is issued before the cross's own scaling and so acts on the cross once scaled:
    // with unequal sizes the bars still meet at a right angle. The push nests around the one in
    // Frame, so drawing takes two levels of the matrix stack.
    glPushMatrix();
    glRotatef(45, 0, 0, 1);
    CVCross::Render(state, area, appearance);
    glPopMatrix();
}
