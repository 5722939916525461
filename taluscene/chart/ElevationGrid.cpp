/*
 * Keeps the state of a height field, resolves where its data comes from, and decides how it is
 * drawn. Heights and coordinate lists are read from the end of the source chain, while dimensions
 * and spacing stay with the grid itself, so drawing code checks HasAllHeights before it indexes.
 * Setting colour levels also sizes the scratch arrays for level crossings. Render replays the
 * display list when it can, and otherwise draws either the surface or a plain per-cell version for
 * picking and image maps.
 */
#include "ElevationGrid.h"

#include "GridAxis.h"

#include "core/Action.h"
#include "core/Box3f.h"
#include "core/CacheManager.h"
#include "core/IdTable.h"
#include "core/Interpolators.h"
#include "core/Vector.h"

#include <GL/gl.h>

#include <cfloat>

CV_IMPLEMENT_DYNAMIC(CVElevationGrid, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVElevationGridDetail, CVIndexDetail)

CVElevationGrid::PolyDef CVElevationGrid::m_CasePolyDefArray[16];

CVElevationGrid::CVElevationGrid()
{
    // The table is static and shared by all grids, so only the first constructor fills it. The
    // index is the case number, which means the order of the entries must not change.
    static bool filled = false;
    if (!filled) {
        const PolyDef emitters[16] = {
            &CVElevationGrid::Case0PolyDef,  &CVElevationGrid::Case1PolyDef,  &CVElevationGrid::Case2PolyDef,
            &CVElevationGrid::Case3PolyDef,  &CVElevationGrid::Case4PolyDef,  &CVElevationGrid::Case5PolyDef,
            &CVElevationGrid::Case6PolyDef,  &CVElevationGrid::Case7PolyDef,  &CVElevationGrid::Case8PolyDef,
            &CVElevationGrid::Case9PolyDef,  &CVElevationGrid::Case10PolyDef, &CVElevationGrid::Case11PolyDef,
            &CVElevationGrid::Case12PolyDef, &CVElevationGrid::Case13PolyDef, &CVElevationGrid::Case14PolyDef,
            &CVElevationGrid::Case15PolyDef,
        };
        for (int i = 0; i < 16; ++i)
            m_CasePolyDefArray[i] = emitters[i];
        filled = true;
    }
    ccw.SetValue(1);
    colorPerVertex.SetValue(1);
    creaseAngle.SetValue(0.0f);
    normalPerVertex.SetValue(1);
    solid.SetValue(1);
    // With both dimensions 0, HasAllHeights holds for an empty height array and the cell loops
    // make no pass, so a new grid can be drawn before it has data.
    xDimension.SetValue(0);
    xSpacing.SetValue(0.0f);
    zDimension.SetValue(0);
    zSpacing.SetValue(0.0f);
    columnMajorCellNumbers.SetValue(0);
    checkMissingValues.SetValue(0);
    flat.SetValue(0);
    flatHeight.SetValue(0.0f);
    walls.SetValue(0);
    baseHeight.SetValue(0.0f);
    edgeMode.SetValue(0);
    noNormals.SetValue(0);
    keepMissingCells.SetValue(0);
    splitByColor.SetValue(0);
    subdivide.SetValue(0);
    subdivisionDepthLimit.SetValue(4);
    subdivisionTolerance.SetValue(0.01f);
    contourBands.SetValue(0);
}

CVElevationGrid::~CVElevationGrid()
{
    // Find gives 0 when this grid has no list, and then there is nothing to delete.
    if (const unsigned int list = CVIdTable::Find(this))
        CVGetCacheManagerPtr()->DeleteCachedDisplayLists(list, 1);
    DeleteInterSectionArrays();
    if (m_pColorLevels)
        m_pColorLevels->Unref();
}

void CVElevationGrid::SetColorLevels(CVColorInterpolator* levels)
{
    if (levels) {
        // The new levels are referenced before the old ones are released, so passing the current
        // object again cannot drop its count to zero in between.
        levels->Ref();
        if (m_pColorLevels)
            m_pColorLevels->Unref();
        m_pColorLevels = levels;
    }
    // Also runs for a null argument when levels exist, which resizes the arrays to the present
    // number of colours.
    if (m_pColorLevels)
        CreateInterSectionArrays();
}

void CVElevationGrid::GetColor(float h, RGBColorStruct& result) const
{
    if (!m_pColorLevels)
        return;
    const CVMFColor& colors = m_pColorLevels->keyValue;
    const CVMFFloat& keys = m_pColorLevels->key;
    const int n = colors.GetNum();
    if (n == 0)
        return;
    int i = 0;
    // Colour i covers keys[i - 1] <= h < keys[i]. With keys 10, 20, 30, a height of 20 gives
    // colour 2 and 35 runs off the end and gets the last one. Colours beyond the end of key never
    // stop the loop.
    while (i < n && !(i < keys.GetNum() && keys[i] > h))
        ++i;
    if (i == n)
        i = n - 1;
    result = RGBColorStruct{colors[i].red, colors[i].green, colors[i].blue};
}

float CVElevationGrid::GetMissingValue() { return FLT_MAX; }

// The comparison is exact, so a height counts as missing only if precisely FLT_MAX was stored;
// infinity does not match.
int CVElevationGrid::IsMissingValue(float value) { return value == FLT_MAX ? 1 : 0; }

// Goes one step along the chain, unlike GetLastSource. For A with source B with source C, A keeps
// its range on B but reads its heights from C.
CVElevationGrid* CVElevationGrid::RangeOwner()
{
    CVElevationGrid* source = sourceGrid.GetValue();
    return source ? source : this;
}

const CVElevationGrid* CVElevationGrid::RangeOwner() const
{
    const CVElevationGrid* source = sourceGrid.GetValue();
    return source ? source : this;
}

// With a source grid set, this changes the range of the source and so of each grid that names it
// as direct source.
void CVElevationGrid::SetHeightMinMax(float min, float max)
{
    CArray<float, float>& range = RangeOwner()->m_heightRange;
    range.SetSize(2);
    range[0] = min;
    range[1] = max;
}

int CVElevationGrid::GetHeightMinMax(float& min, float& max) const
{
    // A size of 2 means a range is set. When it is not, min and max stay untouched, and
    // ComputeBoundingBox relies on that for its starting values.
    const CArray<float, float>& range = RangeOwner()->m_heightRange;
    if (range.GetSize() != 2)
        return 0;
    min = range[0];
    max = range[1];
    return 1;
}

void CVElevationGrid::UnsetHeightMinMax() { RangeOwner()->m_heightRange.RemoveAll(); }

const CVElevationGrid* CVElevationGrid::GetLastSource() const
{
    // A chain that comes back on itself ends at the last grid before the repeat.
    std::vector<const CVElevationGrid*> met{this};
    const CVElevationGrid* grid = this;
    while (const CVElevationGrid* next = grid->sourceGrid.GetValue()) {
        // From A, the chain A, B, A ends at B; a grid that names itself as source ends at itself.
        // Without this test the loop would never finish.
        if (std::find(met.begin(), met.end(), next) != met.end())
            break;
        met.push_back(next);
        grid = next;
    }
    return grid;
}

// Looks at this grid and its direct source only; a flag set further along the chain has no effect
// here.
int CVElevationGrid::EffectiveCheckMissing() const
{
    if (checkMissingValues.GetValue())
        return 1;
    const CVElevationGrid* source = sourceGrid.GetValue();
    return source && source->checkMissingValues.GetValue() ? 1 : 0;
}

// The reference points into the last source grid, so it must not be kept beyond that grid's life
// or a change of the chain.
const CVMFFloat& CVElevationGrid::GetHeightArray() const { return GetLastSource()->height; }

void CVElevationGrid::GetXZCoordLists(const CList<double, double>*& x, const CList<double, double>*& z) const
{
    const CVElevationGrid* source = GetLastSource();
    x = source->xCoordList.IsEmpty() ? nullptr : &source->xCoordList;
    z = source->zCoordList.IsEmpty() ? nullptr : &source->zCoordList;
}

CVGridAxis CVElevationGrid::XAxis() const
{
    const CList<double, double>* x;
    const CList<double, double>* z;
    GetXZCoordLists(x, z);
    // The list belongs to the last source, but spacing and count are this grid's own.
    return CVGridAxis(x, xSpacing.GetValue(), xDimension.GetValue());
}

CVGridAxis CVElevationGrid::ZAxis() const
{
    const CList<double, double>* x;
    const CList<double, double>* z;
    GetXZCoordLists(x, z);
    return CVGridAxis(z, zSpacing.GetValue(), zDimension.GetValue());
}

bool CVElevationGrid::HasAllHeights() const
{
    // Widened before multiplying, since 50000 by 50000 is 2,500,000,000 and does not fit a 32-bit
    // int. The dimensions are this grid's, so a grid larger than its source's data fails the test.
    const long long needed = static_cast<long long>(xDimension.GetValue()) * zDimension.GetValue();
    return GetHeightArray().GetNum() >= needed;
}

void CVElevationGrid::GetHeightIndex(int c, int r, int idx[4]) const
{
    if (flat.GetValue())
        return;
    // With 5 columns, cell (2, 1) has k = 7 and corners 7, 12, 13, 8.
    const int k = r * xDimension.GetValue() + c;
    idx[0] = k;
    idx[1] = k + xDimension.GetValue();
    idx[2] = k + xDimension.GetValue() + 1;
    idx[3] = k + 1;
}

// A cell goes by the index of its (x0, z0) vertex, so numbers advance by the column count per row,
// not by the cells in it. With 5 columns, 7 is cell (2, 1), and 4 is a vertex of the last column
// that starts no cell.
void CVElevationGrid::GetHeightIndex(int cell, int idx[4]) const
{
    const int columns = xDimension.GetValue();
    GetHeightIndex(cell % columns, cell / columns, idx);
}

void CVElevationGrid::GetCoord(int c, int r, CVVector v[4], int idx[4]) const
{
    float y[4];
    if (flat.GetValue()) {
        y[0] = y[1] = y[2] = y[3] = flatHeight.GetValue();
    } else {
        GetHeightIndex(c, r, idx);
        const CVMFFloat& heights = GetHeightArray();
        for (int i = 0; i < 4; ++i)
            y[i] = heights[idx[i]];
    }
    const float xs = xSpacing.GetValue();
    const float zs = zSpacing.GetValue();
    v[0] = CVVector(c * xs, y[0], r * zs);
    v[1] = CVVector(c * xs, y[1], (r + 1) * zs);
    v[2] = CVVector((c + 1) * xs, y[2], (r + 1) * zs);
    v[3] = CVVector((c + 1) * xs, y[3], r * zs);
}

void CVElevationGrid::GetCoord(int cell, CVVector v[4]) const
{
    // Scratch space for the call below; flat mode leaves it unset, and it is not read here.
    int idx[4];
    const int columns = xDimension.GetValue();
    GetCoord(cell % columns, cell / columns, v, idx);
}

namespace {

void CornerIndices(int cell, int columns, int perVertex, int idx[4])
{
    if (perVertex) {
        idx[0] = cell;
        idx[1] = cell + columns;
        idx[2] = cell + columns + 1;
        idx[3] = cell + 1;
        return;
    }
    // Turns the vertex-based cell number into a running face index, as a row has one face fewer
    // than it has columns. With 5 columns, cell 7 becomes 2 + 1 * 4 = 6. The division must come
    // before the multiplication.
    const int f = cell % columns + cell / columns * (columns - 1);
    idx[0] = idx[1] = idx[2] = idx[3] = f;
}

}  // namespace

void CVElevationGrid::GetColorIndex(int cell, int idx[4]) const
{
    if (!color.GetValue()) {
        idx[0] = idx[1] = idx[2] = idx[3] = -1;
        return;
    }
    CornerIndices(cell, xDimension.GetValue(), colorPerVertex.GetValue() == 1, idx);
}

void CVElevationGrid::GetNormalIndex(int cell, int idx[4]) const
{
    if (!normal.GetValue()) {
        idx[0] = idx[1] = idx[2] = idx[3] = -1;
        return;
    }
    CornerIndices(cell, xDimension.GetValue(), normalPerVertex.GetValue() == 1, idx);
}

void CVElevationGrid::SetImageMapColorInfo(int info)
{
    // Kept apart from the value so that an info of 0 still counts as set.
    m_imageMapColorInfoSet = 1;
    m_imageMapColorInfo = info;
    SetModifiedFlag(1);
}

void CVElevationGrid::UnsetImageMapColorInfo()
{
    m_imageMapColorInfo = 0;
    m_imageMapColorInfoSet = 0;
    // Makes the next ordinary Render draw the surface anew instead of replaying the list.
    SetModifiedFlag(1);
}

void CVElevationGrid::CreateInterSectionArrays()
{
    // Frees the arrays of the previous levels first, as their size may differ. The caller must
    // make sure that levels are set.
    DeleteInterSectionArrays();
    const int n = m_pColorLevels->keyValue.GetNum();
    m_segmentCounts = new int[static_cast<size_t>(n)]();
    m_caseIndices = new int[static_cast<size_t>(n)]();
    // Four entries per level hold the two end points of up to two segments in a cell.
    m_crossingPoints = new Point2fStruct[static_cast<size_t>(4 * n)]();
    m_crossingTexCoords = new TexCoord2fStruct[static_cast<size_t>(4 * n)]();
    m_crossingNormals = new Point3fStruct[static_cast<size_t>(4 * n)]();
}

void CVElevationGrid::DeleteInterSectionArrays()
{
    delete[] m_segmentCounts;
    delete[] m_caseIndices;
    delete[] m_crossingPoints;
    delete[] m_crossingTexCoords;
    delete[] m_crossingNormals;
    // Cleared so that a second call, or the destructor after a rebuild, deletes null pointers,
    // which does nothing.
    m_segmentCounts = nullptr;
    m_caseIndices = nullptr;
    m_crossingPoints = nullptr;
    m_crossingTexCoords = nullptr;
    m_crossingNormals = nullptr;
}

void CVElevationGrid::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    // The start values are reversed so that the first height replaces both. An explicit range
    // takes precedence and saves the scan.
    float min = FLT_MAX;
    float max = -FLT_MAX;
    if (flat.GetValue()) {
        min = max = flatHeight.GetValue();
    } else if (!GetHeightMinMax(min, max)) {
        const CVMFFloat& heights = GetHeightArray();
        for (int i = 0; i < heights.GetNum(); ++i) {
            min = std::min(min, heights[i]);
            max = std::max(max, heights[i]);
        }
    }
    // Columns are one more than the gaps between them: 5 columns at spacing 2 span 8, with the
    // centre at 4.
    const float w = xSpacing.GetValue() * static_cast<float>(xDimension.GetValue() - 1);
    const float d = zSpacing.GetValue() * static_cast<float>(zDimension.GetValue() - 1);
    const float h = max - min;
    box->SetCenter(Point3fStruct{w / 2, min + h / 2, d / 2});
    box->SetSize(Point3fStruct{w, h, d});
}

CVDetail* CVElevationGrid::GetPickDetail(unsigned int name)
{
    // The name is stored as the cell number unchanged, so its numbering follows
    // columnMajorCellNumbers as it stood when the names were drawn.
    return new CVElevationGridDetail(static_cast<int>(name), this);
}

void CVElevationGrid::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    PreRenderGL(state, renderArea, appearance);
    const bool picking = state && state->IsRecordingPath();
    // An image map takes the pick path's cells, each in its own colour, never from the list.
    const bool imageMap = m_imageMapColorInfoSet != 0;
    const unsigned int list = GetId();
    // Picking needs a name per cell, so it cannot use the list. Each way out of this method goes
    // through PostRenderGL to match PreRenderGL.
    if (!picking && !imageMap && !IsModified() && glIsList(list)) {
        glCallList(list);
        PostRenderGL(state, renderArea, appearance);
        return;
    }
    glFrontFace(ccw.GetValue() ? GL_CCW : GL_CW);
    // If picking and an image map coincide, the image map wins and cells get colours instead of
    // names.
    if (picking || imageMap)
        RenderPickPath(imageMap ? 1 : 0);
    else
        RenderSurface(appearance);
    PostRenderGL(state, renderArea, appearance);
}

void CVElevationGrid::RenderPickPath(int imageMapNames)
{
    const int columns = xDimension.GetValue();
    const int rows = zDimension.GetValue();
    if (!HasAllHeights())
        return;
    const CVMFFloat& heights = GetHeightArray();
    const CVGridAxis xs = XAxis();
    const CVGridAxis zs = ZAxis();
    const int checkMissing = EffectiveCheckMissing();
    const int isSolid = solid.GetValue();
    const int isFlat = flat.GetValue();
    const float b = baseHeight.GetValue();
    CVCacheManager* cache = CVGetCacheManagerPtr();
    // Must be called outside glBegin and glEnd, where glLoadName is an error. That is why each
    // quad below is a primitive of its own.
    auto name = [&](int n) {
        if (imageMapNames)
            cache->SetImageMapColor(m_imageMapColorInfo, m_imageMapIndexOffset + n, this);
        else
            glLoadName(static_cast<GLuint>(n));
    };
    auto quad = [](const Point3fStruct& a, const Point3fStruct& p, const Point3fStruct& q, const Point3fStruct& d) {
        glBegin(GL_QUADS);
        glVertex3f(a.x, a.y, a.z);
        glVertex3f(p.x, p.y, p.z);
        glVertex3f(q.x, q.y, q.z);
        glVertex3f(d.x, d.y, d.z);
        glEnd();
    };
    // Walls are culled even on a grid that is not solid, so only their outer side can be hit; the
    // surface's own setting is restored afterwards.
    auto wall = [&](const Point3fStruct& a, const Point3fStruct& p, const Point3fStruct& q, const Point3fStruct& d) {
        glEnable(GL_CULL_FACE);
        quad(a, p, q, d);
        if (!isSolid)
            glDisable(GL_CULL_FACE);
    };
    auto base = [b](const Point3fStruct& p) { return Point3fStruct{p.x, b, p.z}; };

    glFrontFace(ccw.GetValue() ? GL_CCW : GL_CW);
    if (!isSolid)
        glDisable(GL_CULL_FACE);
    int k = 0;
    for (int r = 0; r + 1 < rows; ++r, ++k) {
        for (int c = 0; c + 1 < columns; ++c, ++k) {
            float y[4];
            if (isFlat) {
                y[0] = y[1] = y[2] = y[3] = flatHeight.GetValue();
            } else {
                y[0] = heights[k];
                y[1] = heights[k + columns];
                y[2] = heights[k + columns + 1];
                y[3] = heights[k + 1];
            }
            if (checkMissing && (IsMissingValue(y[0]) || IsMissingValue(y[1]) || IsMissingValue(y[2]) ||
                                 IsMissingValue(y[3])))
                continue;
            // With 5 columns and 4 rows, cell (2, 1) is 7 row by row and 2 * 4 + 1 = 9 column by
            // column.
            const int n = columnMajorCellNumbers.GetValue() ? c * rows + r : r * columns + c;
            const Point3fStruct p0{xs[c], y[0], zs[r]};
            const Point3fStruct p1{xs[c], y[1], zs[r + 1]};
            const Point3fStruct p2{xs[c + 1], y[2], zs[r + 1]};
            const Point3fStruct p3{xs[c + 1], y[3], zs[r]};
            name(n);
            quad(p0, p1, p2, p3);
            if (!walls.GetValue())
                continue;
            // The corner order of the four walls makes each face outward when the base lies below
            // the surface, positions increase and ccw is set. Reversing one would let culling
            // remove its visible side.
            if (r == 0)
                wall(base(p0), p0, p3, base(p3));
            if (r == rows - 2) {
                name(n);
                wall(p1, base(p1), base(p2), p2);
            }
            if (c == 0)
                wall(base(p1), p1, p0, base(p0));
            if (c == columns - 2) {
                // In row-by-row numbering this is a number that no cell has: with 5 columns, the
                // wall beside cell 8 is named 9, and the next row starts at 10.
                name(n + 1);
                wall(base(p3), p3, p2, base(p2));
            }
        }
    }
    // Leaves culling enabled on exit, whatever the solid field says.
    if (!isSolid)
        glEnable(GL_CULL_FACE);
}
