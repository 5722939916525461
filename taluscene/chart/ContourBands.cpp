// Contour bands of an elevation grid: marching squares per cell and level, one triangle fan per
// band piece (two where a saddle splits it), and the subdivision of cells whose corner colours
// differ.
#include "ElevationGrid.h"

#include "GridAxis.h"

#include "core/Interpolators.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

namespace {

// Case corners q0..q3 of a cell: (x0, z1), (x1, z1), (x1, z0), (x0, z0). Edge e joins qe and
// q(e+1): e01, e12, e23, e30.
enum { eEdge01 = 0, eEdge12 = 1, eEdge23 = 2, eEdge30 = 3 };

// The edges of crossing points 0..3 for each case; -1 past the segments.
const signed char kCaseEdges[16][4] = {
    {-1, -1, -1, -1}, {eEdge01, eEdge30, -1, -1}, {eEdge01, eEdge12, -1, -1}, {eEdge12, eEdge30, -1, -1},
    {eEdge12, eEdge23, -1, -1}, {eEdge01, eEdge30, eEdge12, eEdge23}, {eEdge01, eEdge23, -1, -1},
    {eEdge23, eEdge30, -1, -1}, {eEdge23, eEdge30, -1, -1}, {eEdge01, eEdge23, -1, -1},
    {eEdge01, eEdge12, eEdge23, eEdge30}, {eEdge12, eEdge23, -1, -1}, {eEdge12, eEdge30, -1, -1},
    {eEdge01, eEdge12, -1, -1}, {eEdge01, eEdge30, -1, -1}, {-1, -1, -1, -1},
};

// Band pieces by upper case: "lower: vertices; ...". qk a case corner, Uee / Lee the crossing
// of the upper / lower level on edge ee, "/" a new fan.
const char* const kBandPieces[16] = {
    "1: q0 L01 L30; 2: L01 q1 L12; 3: q0 q1 L12 L30; 4: L12 q2 L23; 5: q0 L01 L30 / L12 q2 L23; "
    "6: L01 q1 q2 L23; 7: q0 q1 q2 L23 L30; 8: L23 q3 L30; 9: q0 L01 L23 q3; 10: L01 q1 L12 / L23 q3 L30; "
    "11: q0 q1 L12 L23 q3; 12: L12 q2 q3 L30; 13: q0 L01 L12 q2 q3; 14: L01 q1 q2 q3 L30; 15: q0 q1 q2 q3",
    "1: U01 L01 L30 U30; 3: U01 q1 L12 L30 U30; 5: U01 L01 L30 U30 / L12 q2 L23; 7: U01 q1 q2 L23 L30 U30; "
    "9: U01 L01 L23 q3 U30; 11: U01 q1 L12 L23 q3 U30; 13: U01 L01 L12 q2 q3 U30; 15: U01 q1 q2 q3 U30",
    "2: L01 U01 U12 L12; 3: q0 U01 U12 L12 L30; 6: L01 U01 U12 q2 L23; 7: q0 U01 U12 q2 L23 L30; "
    "10: L01 U01 U12 L12 / L23 q3 L30; 11: U01 U12 L12 L23 q3 q0; 14: L01 U01 U12 q2 q3 L30; 15: q0 U01 U12 q2 q3",
    "3: U12 L12 L30 U30; 7: U12 q2 L23 L30 U30; 11: U12 L12 L23 q3 U30; 15: U12 q2 q3 U30",
    "4: L12 U12 U23 L23; 5: q0 L01 L30 / L12 U12 U23 L23; 6: L01 q1 U12 U23 L23; 7: q0 q1 U12 U23 L23 L30; "
    "12: L12 U12 U23 q3 L30; 13: L01 L12 U12 U23 q3 q0; 14: L01 q1 U12 U23 q3 L30; 15: q0 q1 U12 U23 q3",
    "5: U01 L01 L30 U30 / L12 U12 U23 L23; 7: U01 q1 U12 U23 L23 L30 U30; 13: U01 L01 L12 U12 U23 q3 U30; "
    "15: U01 q1 U12 U23 q3 U30",
    "6: L01 U01 U23 L23; 7: q0 U01 U23 L23 L30; 14: L01 U01 U23 q3 L30; 15: q0 U01 U23 q3",
    "7: U23 L23 L30 U30; 15: U23 q3 U30",
    "8: L23 U23 U30 L30; 9: L01 L23 U23 U30 q0; 10: L01 q1 L12 / L23 U23 U30 L30; 11: q0 q1 L12 L23 U23 U30; "
    "12: L12 q2 U23 U30 L30; 13: q0 L01 L12 q2 U23 U30; 14: L01 q1 q2 U23 U30 L30; 15: q0 q1 q2 U23 U30",
    "9: U01 L01 L23 U23; 11: U01 q1 L12 L23 U23; 13: U01 L01 L12 q2 U23; 15: U01 q1 q2 U23",
    "10: L01 U01 U12 L12 / L23 U23 U30 L30; 11: q0 U01 U12 L12 L23 U23 U30; 14: L01 U01 U12 q2 U23 U30 L30; "
    "15: q0 U01 U12 q2 U23 U30",
    "11: U12 L12 L23 U23; 15: U12 q2 U23",
    "12: L12 U12 U30 L30; 13: q0 L01 L12 U12 U30; 14: L01 q1 U12 U30 L30; 15: q0 q1 U12 U30",
    "13: U01 L01 L12 U12; 15: U01 q1 U12",
    "14: L01 U01 U30 L30; 15: q0 U01 U30",
    "",
};

// A vertex token: 0..3 a corner, 4..7 an upper crossing on edge 0..3, 8..11 a lower one,
// kNewFan a new fan; kEnd ends a list.
constexpr unsigned char kUpper = 4, kLower = 8, kNewFan = 12, kEnd = 255;
// The longest list in kBandPieces has nine tokens, a split saddle such as upper 5 with lower 5:
// four crossings, kNewFan, four crossings. A longer row must still fit here, since the parser does
// not check count.
constexpr int kMaxTokens = 16;

// Parses kBandPieces into token bytes indexed by [upper case][lower case][position], so that
// EmitBand only walks an array.
struct BandPieceTable {
    unsigned char tokens[16][16][kMaxTokens];

    BandPieceTable()
    {
        // Filling with kEnd first gives each list its terminator and makes any pair of cases
        // absent from the strings an empty list that draws nothing.
        std::memset(tokens, kEnd, sizeof tokens);
        for (int upper = 0; upper < 16; ++upper) {
            const char* p = kBandPieces[upper];
            while (*p) {
                char* end = nullptr;
                // strtol leaves end on the ':' after the lower case number. That number indexes
                // tokens directly, so a row must keep it within 0..15.
                const long lower = std::strtol(p, &end, 10);
                p = end + 1;  // past ':'
                int count = 0;
                while (*p && *p != ';') {
                    if (*p == ' ') {
                        ++p;
                    } else if (*p == '/') {
                        tokens[upper][lower][count++] = kNewFan;
                        ++p;
                    } else if (*p == 'q') {
                        tokens[upper][lower][count++] = static_cast<unsigned char>(p[1] - '0');
                        p += 2;
                    } else {
                        // The first digit alone names the edge, as edge e starts at corner e. U12
                        // becomes 4 + 1 = 5 and L30 becomes 8 + 3 = 11.
                        const int edge = p[1] - '0';  // 01 -> 0, 12 -> 1, 23 -> 2, 30 -> 3
                        tokens[upper][lower][count++] = static_cast<unsigned char>((*p == 'U' ? kUpper : kLower) + edge);
                        p += 3;
                    }
                }
                if (*p == ';')
                    ++p;
                while (*p == ' ')
                    ++p;
            }
        }
    }
};

const BandPieceTable& BandPieces()
{
    // Parsed once, on the first call, and shared by every cell after that.
    static const BandPieceTable table;
    return table;
}

// Inverts kCaseEdges: finds which of a level's four crossing slots holds the point on this edge.
// Edge 12 is in slot 2 for case 5 but in slot 1 for case 10, so the case must be the one that
// findintersections filled the slots with. Gives -1 if the case does not cross the edge. The edge
// must be 0..3, because -1 would match the padding.
int CrossingSlot(int caseIndex, int edge)
{
    for (int slot = 0; slot < 4; ++slot) {
        if (kCaseEdges[caseIndex][slot] == edge)
            return slot;
    }
    return -1;
}

// Taking the smaller count keeps an index valid in both lists: five keys with three colours give
// three levels.
int LevelCount(const CVColorInterpolator* levels)
{
    return std::min(levels->keyValue.GetNum(), levels->key.GetNum());
}

// A plain average that is not normalised: the mean of (1, 0, 0) and (0, 1, 0) has length of about
// 0.71.
Point3fStruct MeanOf(const Point3fStruct& a, const Point3fStruct& b)
{
    return Point3fStruct{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

}  // namespace

// Writes the points where one level cuts the cell's edges, in the slot order of kCaseEdges, and
// returns the number of line segments they form: 1, or 2 for the saddles 5 and 10. The corners
// arrive in case order, so za and ta belong to q0 and q1, and zb and tb to q2 and q3. The y of a
// Point2fStruct holds a z coordinate here.
int CVElevationGrid::findintersections(float xa, float xb, float za, float zb, float level, const float corners[4],
                                       int caseIndex, Point2fStruct points[4], float sa, float sb, float ta, float tb,
                                       TexCoord2fStruct texCoords[4], const Point3fStruct* const normals[4],
                                       Point3fStruct outNormals[4])
{
    // In cases 0 and 15 all corners lie on one side of the level, so no edge is crossed and the
    // output arrays stay untouched.
    if (caseIndex <= 0 || caseIndex >= 15)
        return 0;
    const float xs[4] = {xa, xb, xb, xa};
    const float zs[4] = {za, za, zb, zb};
    const float ss[4] = {sa, sb, sb, sa};
    const float ts[4] = {ta, ta, tb, tb};
    int count = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const int edge = kCaseEdges[caseIndex][slot];
        if (edge < 0)
            break;
        const int a = edge;
        const int b = (edge + 1) % 4;
        // The divisor cannot be zero for a caseIndex built from these corners and this level: a
        // listed edge has one end at or above the level and the other below it. With level 5 and
        // corners 2 and 10, f is 3 / 8 = 0.375.
        const float f = (level - corners[a]) / (corners[b] - corners[a]);
        points[slot] = Point2fStruct{xs[a] + f * (xs[b] - xs[a]), zs[a] + f * (zs[b] - zs[a])};
        texCoords[slot] = TexCoord2fStruct{ss[a] + f * (ss[b] - ss[a]), ts[a] + f * (ts[b] - ts[a])};
        // The first pointer decides for all four, so normals are given for every corner or for
        // none.
        if (normals[0]) {
            const Point3fStruct& na = *normals[a];
            const Point3fStruct& nb = *normals[b];
            outNormals[slot] = Point3fStruct{na.x + f * (nb.x - na.x), na.y + f * (nb.y - na.y), na.z + f * (nb.z - na.z)};
        }
        ++count;
    }
    return count / 2;
}

// Draws one cell as coloured bands. The first loop classifies every level and stores its
// crossings; the second draws band i between levels i - 1 and i from those results. The keys must
// ascend, so that a corner reaching level i also reaches level i - 1; kBandPieces lists only such
// pairs. Both corner arrays need five elements, because slot 4 is overwritten.
void CVElevationGrid::DoContourPolygons(float x0, float x1, float z0, float z1, const Point3fStruct* cornerNormals[5],
                                        float alpha, float cornerHeights[5], float s, float t, TexCoord2fStruct& step,
                                        WindingTypes& state)
{
    if (!m_pColorLevels)
        return;
    if (!m_caseIndices)
        CreateInterSectionArrays();
    const float s1 = s + step.s;
    const float t1 = t - step.t;
    cornerHeights[4] = cornerHeights[0];
    cornerNormals[4] = cornerNormals[0];
    // Copying corner 0 behind the others and starting one element later turns the caller's order,
    // which begins at (x0, z0), into the case order, which begins at (x0, z1).
    const float* q = cornerHeights + 1;
    const Point3fStruct* const* qn = cornerNormals + 1;
    const CVMFFloat& keys = m_pColorLevels->key;
    const CVMFColor& colors = m_pColorLevels->keyValue;
    const int n = LevelCount(m_pColorLevels);
    for (int i = 0; i < n; ++i) {
        int caseIndex = 0;
        for (int k = 0; k < 4; ++k) {
            // A corner exactly on the key counts as reached. Key 10 with corners 12, 10, 3, 10
            // sets bits 0, 1 and 3, which is case 11.
            if (keys[i] <= q[k])
                caseIndex |= 1 << k;
        }
        m_caseIndices[i] = caseIndex;
        // Level i owns slots 4 * i to 4 * i + 3 of the crossing arrays; EmitBand relies on the
        // same layout. z1 and t1 are passed first because q0 and q1 lie on that side.
        m_segmentCounts[i] = findintersections(x0, x1, z1, z0, keys[i], q, caseIndex, m_crossingPoints + 4 * i, s, s1, t1,
                                               t, m_crossingTexCoords + 4 * i, qn, m_crossingNormals + 4 * i);
    }
    const int withNormals = qn[0] ? 1 : 0;
    const bool isFlat = flat.GetValue() != 0;
    float flatCorners[4];
    float* emitted = cornerHeights + 1;
    // Only the emitted heights are flattened. The cases and crossings above used the real ones, so
    // the bands keep their outlines in x and z.
    if (isFlat) {
        flatCorners[0] = flatCorners[1] = flatCorners[2] = flatCorners[3] = flatHeight.GetValue();
        emitted = flatCorners;
    }
    int first = 0;
    // Levels that the whole cell reaches have no band to show. With keys 0, 10, 20 and heights
    // between 12 and 18 the cases are 15, 15, 0, so drawing starts at i = 2 and fills the whole
    // cell with colors[2].
    while (first < n - 1 && m_caseIndices[first] == 15)
        ++first;
    bool begun = false;
    for (int i = first; i < n; ++i) {
        const int upper = m_caseIndices[i];
        // The lowest band has no level beneath it. Case 15 stands in as a floor that all corners
        // reach, so everything under keys[0] takes colors[0].
        const int lower = i > 0 ? m_caseIndices[i - 1] : 15;
        // Case 15 means the cell lies above this band, and two zeros mean it lies wholly below it.
        if (upper == 15 || (upper == 0 && lower == 0))
            continue;
        glColor4f(colors[i].red, colors[i].green, colors[i].blue, alpha);
        // Ends the previous band's fan or, for the first band drawn, whatever primitive the caller
        // left open.
        if (begun || state != eNothingOpen)
            glEnd();
        glBegin(GL_TRIANGLE_FAN);
        begun = true;
        const float lowY = isFlat ? flatHeight.GetValue() : (i > 0 ? keys[i - 1] : keys[i]);
        const float highY = isFlat ? flatHeight.GetValue() : keys[i];
        (this->*m_CasePolyDefArray[upper])(lower, i - 1, i, lowY, highY, emitted, x0, x1, z0, z1, s, s1, t1, t, qn,
                                           withNormals);
    }
    // The last fan stays open; with nothing begun on an empty row nothing needs ending.
    if (begun || state != eNothingOpen)
        state = eMustEnd;
}

// Sends the vertices of one band to OpenGL. The caller must already have set the colour and begun
// a fan, and the last fan is still open on return.
void CVElevationGrid::EmitBand(int upperCase, int lowerCase, int lowerLevel, int upperLevel, float lowY, float highY,
                               const float* cornerHeights, float x0, float x1, float z0, float z1, float s0, float s1,
                               float t1, float t0, const Point3fStruct* const cornerNormals[4], int withNormals)
{
    const float cornerX[4] = {x0, x1, x1, x0};
    const float cornerZ[4] = {z1, z1, z0, z0};
    const float cornerS[4] = {s0, s1, s1, s0};
    const float cornerT[4] = {t1, t1, t0, t0};
    const unsigned char* token = BandPieces().tokens[upperCase][lowerCase];
    for (int i = 0; i < kMaxTokens && token[i] != kEnd; ++i) {
        const unsigned char v = token[i];
        if (v == kNewFan) {
            // The second piece of a split band needs its own fan, or triangles would join the two.
            // Upper 0 with lower 5 draws q0 L01 L30, then L12 q2 L23. The current colour carries
            // over.
            glEnd();
            glBegin(GL_TRIANGLE_FAN);
            continue;
        }
        if (v < kUpper) {
            // Normal and texture coordinate come before glVertex3f, which captures the current
            // values.
            if (withNormals)
                glNormal3f(cornerNormals[v]->x, cornerNormals[v]->y, cornerNormals[v]->z);
            glTexCoord2f(cornerS[v], cornerT[v]);
            glVertex3f(cornerX[v], cornerHeights[v], cornerZ[v]);
            continue;
        }
        const bool isUpper = v < kLower;
        const int level = isUpper ? upperLevel : lowerLevel;
        const int edge = v - (isUpper ? kUpper : kLower);
        const int slot = CrossingSlot(isUpper ? upperCase : lowerCase, edge);
        // For the lowest band lowerLevel is -1, which must not index the crossing arrays. Its
        // lower case of 15 has no crossings in the table either.
        if (level < 0 || slot < 0)
            continue;
        const int at = 4 * level + slot;
        if (withNormals)
            glNormal3f(m_crossingNormals[at].x, m_crossingNormals[at].y, m_crossingNormals[at].z);
        glTexCoord2f(m_crossingTexCoords[at].s, m_crossingTexCoords[at].t);
        glVertex3f(m_crossingPoints[at].x, isUpper ? highY : lowY, m_crossingPoints[at].y);
    }
}

// Each method passes its own number as upperCase, which lets DoContourPolygons choose it through
// m_CasePolyDefArray with the upper case as index.
#define CV_ELEVATION_CASE(n) \
    void CVElevationGrid::Case##n##PolyDef(int lowerCase, int lowerLevel, int upperLevel, float lowY, float highY, \
                                           float* cornerHeights, float x0, float x1, float z0, float z1, float s0, \
                                           float s1, float t1, float t0, const Point3fStruct* const cornerNormals[4], \
                                           int withNormals) \
    { \
        EmitBand(n, lowerCase, lowerLevel, upperLevel, lowY, highY, cornerHeights, x0, x1, z0, z1, s0, s1, t1, t0, \
                 cornerNormals, withNormals); \
    }
CV_ELEVATION_CASE(0)
CV_ELEVATION_CASE(1)
CV_ELEVATION_CASE(2)
CV_ELEVATION_CASE(3)
CV_ELEVATION_CASE(4)
CV_ELEVATION_CASE(5)
CV_ELEVATION_CASE(6)
CV_ELEVATION_CASE(7)
CV_ELEVATION_CASE(8)
CV_ELEVATION_CASE(9)
CV_ELEVATION_CASE(10)
CV_ELEVATION_CASE(11)
CV_ELEVATION_CASE(12)
CV_ELEVATION_CASE(13)
CV_ELEVATION_CASE(14)
CV_ELEVATION_CASE(15)
#undef CV_ELEVATION_CASE

int CVElevationGrid::DoDivide(float heights[4], const int* missing, int depth) const
{
    // DoSplit raises depth by one for each generation of quarters, so this limit bounds the
    // recursion.
    if (depth >= subdivisionDepthLimit.GetValue())
        return 0;
    if (missing && (missing[0] || missing[1] || missing[2] || missing[3]))
        return 0;
    // Compares opposite corners only, and a difference equal to the tolerance does not divide.
    // With tolerance 3 and heights 0, 1, 4, 2 the diagonals differ by 1 and 4, so the result is 1.
    const float tolerance = subdivisionTolerance.GetValue();
    return tolerance < std::fabs(heights[1] - heights[3]) || tolerance < std::fabs(heights[0] - heights[2]) ? 1 : 0;
}

// Cuts the cell at its midpoints and hands four quarters to DoQuad. Corners run (x0, z0), (x0,
// z1), (x1, z1), (x1, z0), and each quarter must list its heights, colours and normals in that
// order.
void CVElevationGrid::DoSplit(float x0, float x1, float z0, float z1, const Point3fStruct* const normals[4],
                              const RGBColorStruct* const colors[4], float alpha, float heights[4], float s, float t,
                              TexCoord2fStruct& step, const int* missing, int depth, int doSubdivide, int doSplitByColor,
                              int stripAllowed, WindingTypes& state)
{
    const float xm = (x0 + x1) * 0.5f;
    const float zm = (z0 + z1) * 0.5f;
    const float y0 = heights[0], y1 = heights[1], y2 = heights[2], y3 = heights[3];
    const float m01 = y1 + (y0 - y1) * 0.5f;
    const float m12 = y1 + (y2 - y1) * 0.5f;
    const float m23 = y2 + (y3 - y2) * 0.5f;
    const float m03 = y0 + (y3 - y0) * 0.5f;
    // Halfway between two opposite edge midpoints is the mean of all four corners: heights 0, 2,
    // 6, 4 give m12 = 4, m03 = 2 and m = 3.
    const float m = m12 + (m03 - m12) * 0.5f;
    RGBColorStruct c01{0, 0, 0}, c12{0, 0, 0}, c23{0, 0, 0}, c03{0, 0, 0}, cm{0, 0, 0};
    // Midpoint colours are looked up from the midpoint heights, not averaged from the corner
    // colours.
    GetColor(m01, c01);
    GetColor(m12, c12);
    GetColor(m23, c23);
    GetColor(m03, c03);
    GetColor(m, cm);
    Point3fStruct n01{}, n12{}, n23{}, n30{}, nm{};
    const bool withNormals = normals[0] != nullptr;
    if (withNormals) {
        n01 = MeanOf(*normals[0], *normals[1]);
        n12 = MeanOf(*normals[1], *normals[2]);
        n23 = MeanOf(*normals[2], *normals[3]);
        n30 = MeanOf(*normals[3], *normals[0]);
        nm = MeanOf(n30, n12);
    }
    // Without normals the quarters must carry null pointers, since the addresses of the zeroed
    // locals would pass the null test that switches normals on.
    auto pick = [withNormals](const Point3fStruct* p) { return withNormals ? p : nullptr; };
    TexCoord2fStruct half{step.s / 2, step.t / 2};

    // The pointers refer to locals of this DoSplit call or to the caller's corners, so a Quarter
    // must not outlive the call.
    struct Quarter {
        float x0, x1, z0, z1;
        float heights[4];
        const RGBColorStruct* colors[4];
        const Point3fStruct* normals[4];
        float s, t;
    };
    // t falls as z rises, so the two quarters on the z1 side start at t - half.t. With t = 1 and
    // step.t = 0.5 they start at 0.75.
    Quarter quarters[4] = {
        {x0, xm, zm, z1, {m01, y1, m12, m}, {&c01, colors[1], &c12, &cm},
         {pick(&n01), normals[1], pick(&n12), pick(&nm)}, s, t - half.t},
        {xm, x1, zm, z1, {m, m12, y2, m23}, {&cm, &c12, colors[2], &c23},
         {pick(&nm), pick(&n12), normals[2], pick(&n23)}, s + half.s, t - half.t},
        {xm, x1, z0, zm, {m03, m, m23, y3}, {&c03, &cm, &c23, colors[3]},
         {pick(&n30), pick(&nm), pick(&n23), normals[3]}, s + half.s, t},
        {x0, xm, z0, zm, {y0, m01, m, m03}, {colors[0], &c01, &cm, &c03},
         {normals[0], pick(&n01), pick(&nm), pick(&n30)}, s, t},
    };
    for (Quarter& quarter : quarters) {
        // Each quarter ends what the one before left open; nothing to end when nothing is.
        if (state != eNothingOpen)
            state = eMustEnd;
        // The same half goes by reference to all four calls, so a change made to it in one would
        // shift the texture of the next.
        DoQuad(quarter.x0, quarter.x1, quarter.z0, quarter.z1, quarter.normals, quarter.colors, alpha, quarter.heights,
               quarter.s, quarter.t, half, missing, depth + 1, doSubdivide, doSplitByColor, stripAllowed, state);
    }
    if (state != eNothingOpen)
        state = eMustEnd;
}
