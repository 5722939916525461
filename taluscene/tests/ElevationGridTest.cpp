// The elevation grid node without drawing: fields, levels and colours, the source chain, cell
// decoding, the bounding box, the crossing finder, contour lines and vertex normals.
#include "ElevationFixture.h"

#include "core/Box3f.h"
#include "core/IndexedLineSet.h"
#include "core/Interpolators.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using elevationtest::Colors;
using elevationtest::Levels;
using elevationtest::SetHeights;

namespace {

// A counted grid released at the end of the test.
struct GridHolder {
    GridHolder() { grid->Ref(); }
    ~GridHolder() { grid->Unref(); }
    CVElevationGrid* operator->() const { return grid; }
    CVElevationGrid* grid = new CVElevationGrid;
};

const RGBColorStruct kA{1, 0, 0}, kB{0, 1, 0}, kC{0, 0, 1};

}  // namespace

TEST(ElevationGrid, StartsWithTheDefaultFields)
{
    GridHolder grid;
    EXPECT_EQ(grid->ccw.GetValue(), 1);
    EXPECT_EQ(grid->colorPerVertex.GetValue(), 1);
    EXPECT_EQ(grid->normalPerVertex.GetValue(), 1);
    EXPECT_EQ(grid->solid.GetValue(), 1);
    EXPECT_EQ(grid->xDimension.GetValue(), 0);
    EXPECT_EQ(grid->subdivisionDepthLimit.GetValue(), 4);
    EXPECT_FLOAT_EQ(grid->subdivisionTolerance.GetValue(), 0.01f);
    EXPECT_EQ(grid->contourBands.GetValue(), 0);
    EXPECT_EQ(grid->IsSetColorLevels(), 0);
    EXPECT_EQ(grid->IsModified() != 0, true);
    EXPECT_TRUE(grid->IsKindOf(RUNTIME_CLASS(CVGeometry)));
    EXPECT_EQ(CVElevationGrid::GetMissingValue(), FLT_MAX);
    EXPECT_EQ(CVElevationGrid::IsMissingValue(FLT_MAX), 1);
    EXPECT_EQ(CVElevationGrid::IsMissingValue(3.4e38f), 0);
    CString text("kept");
    EXPECT_EQ(grid->IsValid(text), 1);
    EXPECT_EQ(text, CString("kept"));
}

TEST(ElevationGrid, ColorIsTheFirstLevelAboveOrTheLast)
{
    GridHolder grid;
    RGBColorStruct out{0.5f, 0.5f, 0.5f};
    grid->GetColor(1, out);  // no levels: unchanged
    EXPECT_FLOAT_EQ(out.red, 0.5f);
    grid->SetColorLevels(Levels({1, 2, 3}, {kA, kB, kC}));
    const struct {
        float h;
        RGBColorStruct expected;
    } cases[] = {{-5, kA}, {0.99f, kA}, {1, kB}, {1.5f, kB}, {2, kC}, {3, kC}, {100, kC}};
    for (const auto& c : cases) {
        grid->GetColor(c.h, out);
        EXPECT_EQ(out.red, c.expected.red) << c.h;
        EXPECT_EQ(out.green, c.expected.green) << c.h;
        EXPECT_EQ(out.blue, c.expected.blue) << c.h;
    }
    CVColorInterpolator* before = grid->GetColorLevels();
    grid->SetColorLevels(nullptr);
    EXPECT_EQ(grid->IsSetColorLevels(), 1);
    EXPECT_EQ(grid->GetColorLevels(), before);
    EXPECT_EQ(before->GetRef(), 1);
}

TEST(ElevationGrid, SourceChainGivesHeightsListsRangeAndMissingCheck)
{
    GridHolder grid, source, last;
    SetHeights(last.grid, 2, 2, {1, 2, 3, 4});
    last->xCoordList.AddTail(0.0);
    last->xCoordList.AddTail(5.0);
    last->checkMissingValues.SetValue(1);
    source->sourceGrid.SetValue(last.grid);
    grid->sourceGrid.SetValue(source.grid);
    EXPECT_EQ(&grid->GetHeightArray(), &last->height);
    const CList<double, double>* x;
    const CList<double, double>* z;
    grid->GetXZCoordLists(x, z);
    EXPECT_EQ(x, &last->xCoordList);
    EXPECT_EQ(z, nullptr);

    // The range lives on the direct source only; the missing check comes from it too.
    grid->SetHeightMinMax(-1, 7);
    float min = 0, max = 0;
    EXPECT_EQ(grid->GetHeightMinMax(min, max), 1);
    EXPECT_EQ(min, -1);
    EXPECT_EQ(max, 7);
    EXPECT_EQ(last->GetHeightMinMax(min, max), 0);
    source->sourceGrid.SetValue(nullptr);
    min = max = 0;
    EXPECT_EQ(source->GetHeightMinMax(min, max), 1);
    EXPECT_EQ(max, 7);
    source->sourceGrid.SetValue(last.grid);
    grid->UnsetHeightMinMax();
    min = max = 42;
    EXPECT_EQ(grid->GetHeightMinMax(min, max), 0);
    EXPECT_EQ(min, 42);

    // A chain that comes back to a grid met before ends there.
    last->sourceGrid.SetValue(grid.grid);
    EXPECT_EQ(&grid->GetHeightArray(), &last->height);
    EXPECT_EQ(&source->GetHeightArray(), &grid->height);
    last->sourceGrid.SetValue(nullptr);
}

TEST(ElevationGrid, CellNumbersDecodeRowByRow)
{
    GridHolder grid;
    SetHeights(grid.grid, 5, 4, {});
    for (int i = 0; i < 20; ++i)
        grid->height.Add(static_cast<float>(i) * 10);
    grid->xSpacing.SetValue(2);
    grid->zSpacing.SetValue(3);
    int idx[4];
    grid->GetHeightIndex(7, idx);
    EXPECT_EQ(idx[0], 7);
    EXPECT_EQ(idx[1], 12);
    EXPECT_EQ(idx[2], 13);
    EXPECT_EQ(idx[3], 8);
    grid->columnMajorCellNumbers.SetValue(1);
    grid->GetHeightIndex(2, 1, idx);
    EXPECT_EQ(idx[0], 7);
    CVVector v[4];
    grid->GetCoord(7, v);
    EXPECT_FLOAT_EQ(v[0].x, 4);
    EXPECT_FLOAT_EQ(v[0].z, 3);
    EXPECT_FLOAT_EQ(v[0].y, 70);
    EXPECT_FLOAT_EQ(v[2].x, 6);
    EXPECT_FLOAT_EQ(v[2].z, 6);
    EXPECT_FLOAT_EQ(v[2].y, 130);

    // Colour and normal indices: none without the node, per vertex or per cell with it.
    grid->GetColorIndex(7, idx);
    EXPECT_EQ(idx[0], -1);
    grid->color.SetValue(new CVColor);
    grid->GetColorIndex(7, idx);
    EXPECT_EQ(idx[3], 8);
    grid->colorPerVertex.SetValue(0);
    grid->GetColorIndex(7, idx);
    EXPECT_EQ(idx[0], 6);  // 2 + 1 * 4
    EXPECT_EQ(idx[3], 6);
    grid->normal.SetValue(new CVNormal);
    grid->GetNormalIndex(7, idx);
    EXPECT_EQ(idx[2], 13);

    // Flat: indices untouched, every corner at the flat height.
    grid->flat.SetValue(1);
    grid->flatHeight.SetValue(-2);
    int untouched[4] = {9, 9, 9, 9};
    grid->GetHeightIndex(7, untouched);
    EXPECT_EQ(untouched[0], 9);
    grid->GetCoord(7, v);
    for (const CVVector& corner : v)
        EXPECT_FLOAT_EQ(corner.y, -2);
}

TEST(ElevationGrid, BoundingBoxFromHeightsRangeOrFlatHeight)
{
    GridHolder grid;
    SetHeights(grid.grid, 3, 2, {1, 5, 2, -3, 0, 4}, 2);
    CVBox3f box;
    grid->ComputeBoundingBox(nullptr, nullptr, &box);
    EXPECT_EQ(box.GetCenter().x, 2);
    EXPECT_EQ(box.GetCenter().y, 1);
    EXPECT_EQ(box.GetCenter().z, 1);
    EXPECT_EQ(box.GetSize().x, 4);
    EXPECT_EQ(box.GetSize().y, 8);
    EXPECT_EQ(box.GetSize().z, 2);
    grid->SetHeightMinMax(0, 10);
    grid->ComputeBoundingBox(nullptr, nullptr, &box);
    EXPECT_EQ(box.GetCenter().y, 5);
    EXPECT_EQ(box.GetSize().y, 10);
    grid->flat.SetValue(1);
    grid->flatHeight.SetValue(3);
    grid->ComputeBoundingBox(nullptr, nullptr, &box);
    EXPECT_EQ(box.GetCenter().y, 3);
    EXPECT_EQ(box.GetSize().y, 0);
}

TEST(ElevationGrid, PickDetailNamesTheCellAndTheGrid)
{
    GridHolder grid;
    CVDetail* detail = grid->GetPickDetail(9);
    auto* cell = dynamic_cast<CVElevationGridDetail*>(detail);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetIndex(), 9);
    EXPECT_EQ(cell->GetGeometry(), grid.grid);
    EXPECT_TRUE(cell->IsKindOf(RUNTIME_CLASS(CVIndexDetail)));
    delete detail;
}

// Corners q0..q3 at (0, 1), (1, 1), (1, 0), (0, 0) with heights 0, 2, 4, 6 against level h:
// the crossings of every case on their edges, in table order.
TEST(ElevationGrid, CrossingFinderCoversEverySixteenCases)
{
    // Points per case as (x, z); the heights make each edge's crossing a known fraction.
    struct Case {
        int caseIndex;
        int segments;
        std::vector<Point2fStruct> points;
    };
    // Corner heights chosen per case so the level 1 crosses each edge with f = 0.5: high
    // corners 2, low corners 0.
    const Point2fStruct e01{0.5f, 1}, e12{1, 0.5f}, e23{0.5f, 0}, e30{0, 0.5f};
    const Case cases[] = {
        {0, 0, {}},
        {1, 1, {e01, e30}},
        {2, 1, {e01, e12}},
        {3, 1, {e12, e30}},
        {4, 1, {e12, e23}},
        {5, 2, {e01, e30, e12, e23}},
        {6, 1, {e01, e23}},
        {7, 1, {e23, e30}},
        {8, 1, {e23, e30}},
        {9, 1, {e01, e23}},
        {10, 2, {e01, e12, e23, e30}},
        {11, 1, {e12, e23}},
        {12, 1, {e12, e30}},
        {13, 1, {e01, e12}},
        {14, 1, {e01, e30}},
        {15, 0, {}},
    };
    const Point3fStruct up{0, 1, 0}, side{1, 0, 0};
    const Point3fStruct* const normals[4] = {&up, &side, &up, &side};
    for (const Case& c : cases) {
        float corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = (c.caseIndex >> k) & 1 ? 2.0f : 0.0f;
        Point2fStruct points[4]{};
        TexCoord2fStruct tex[4]{};
        Point3fStruct outNormals[4]{};
        const int segments = CVElevationGrid::findintersections(0, 1, 1, 0, 1.0f, corners, c.caseIndex, points, 0, 1, 1,
                                                                0, tex, normals, outNormals);
        ASSERT_EQ(segments, c.segments) << c.caseIndex;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_FLOAT_EQ(points[i].x, c.points[i].x) << c.caseIndex << " " << i;
            EXPECT_FLOAT_EQ(points[i].y, c.points[i].y) << c.caseIndex << " " << i;
            // Texture runs with position here (s = x, t = z); normals are the half-way mean.
            EXPECT_FLOAT_EQ(tex[i].s, c.points[i].x) << c.caseIndex;
            EXPECT_FLOAT_EQ(tex[i].t, c.points[i].y) << c.caseIndex;
            EXPECT_FLOAT_EQ(outNormals[i].x, 0.5f) << c.caseIndex;
            EXPECT_FLOAT_EQ(outNormals[i].y, 0.5f) << c.caseIndex;
        }
    }
    // The fraction follows the heights: level 1 between 0 and 4 lies a quarter along e01.
    const float corners[4] = {4, 0, 0, 0};
    Point2fStruct points[4];
    TexCoord2fStruct tex[4];
    const Point3fStruct* const none[4] = {nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(CVElevationGrid::findintersections(0, 1, 1, 0, 1, corners, 1, points, 0, 0, 0, 0, tex, none, nullptr), 1);
    EXPECT_FLOAT_EQ(points[0].x, 0.75f);
    EXPECT_FLOAT_EQ(points[1].y, 0.25f);
}

TEST(ElevationGrid, ContourLinesPerLevelAtTheLevelOrFlatHeight)
{
    GridHolder grid;
    // 3 x 2 vertices; level 1 crosses both cells, level 5 none, level 2.5 only the saddle-free
    // right cell.
    SetHeights(grid.grid, 3, 2, {0, 2, 3, 0, 2, 3});
    grid->SetColorLevels(Levels({1, 2.5f, 5}, {kA, kB, kC}));
    CVIndexedLineSet* out[3] = {};
    grid->CreateContourLineNodes(out);
    ASSERT_NE(out[0], nullptr);
    ASSERT_NE(out[1], nullptr);
    EXPECT_EQ(out[2], nullptr);
    const CVCoordinate* points = out[0]->coord.GetValue();
    ASSERT_EQ(points->point.GetNum(), 2);
    // Cell 0: q0 = 0, q1 = 2 at z1; q2 = 2, q3 = 0 at z0: case 6, e01 then e23.
    EXPECT_FLOAT_EQ(points->point[0].x, 0.5f);
    EXPECT_FLOAT_EQ(points->point[0].z, 1);
    EXPECT_FLOAT_EQ(points->point[0].y, 1);
    EXPECT_FLOAT_EQ(points->point[1].x, 0.5f);
    EXPECT_FLOAT_EQ(points->point[1].z, 0);
    EXPECT_EQ(out[0]->colorPerVertex.GetValue(), 0);
    ASSERT_EQ(out[0]->coordIndex.GetNum(), 3);
    EXPECT_EQ(out[0]->coordIndex[0], 0);
    EXPECT_EQ(out[0]->coordIndex[1], 1);
    EXPECT_EQ(out[0]->coordIndex[2], -1);
    EXPECT_EQ(out[0]->GetRef(), 0);
    EXPECT_FLOAT_EQ(out[1]->coord.GetValue()->point[0].x, 1.5f);
    EXPECT_FLOAT_EQ(out[1]->coord.GetValue()->point[0].y, 2.5f);
    for (CVIndexedLineSet* lines : out) {
        if (lines) {
            lines->Ref();
            lines->Unref();
        }
    }

    // Flat: every point at the flat height; a saddle gives two segments in table order.
    SetHeights(grid.grid, 2, 2, {0, 2, 2, 0});  // q0 = 2, q1 = 0, q2 = 2, q3 = 0
    grid->flat.SetValue(1);
    grid->flatHeight.SetValue(-4);
    grid->SetColorLevels(Levels({1}, {kA}));
    CVIndexedLineSet* saddle[1] = {};
    grid->CreateContourLineNodes(saddle);
    ASSERT_NE(saddle[0], nullptr);
    saddle[0]->Ref();
    const CVMFVec3f& p = saddle[0]->coord.GetValue()->point;
    ASSERT_EQ(p.GetNum(), 4);
    EXPECT_FLOAT_EQ(p[0].x, 0.5f);  // e01 around q0
    EXPECT_FLOAT_EQ(p[1].x, 0);     // e30
    EXPECT_FLOAT_EQ(p[2].x, 1);     // e12 around q2
    EXPECT_FLOAT_EQ(p[3].x, 0.5f);  // e23
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(p[i].y, -4);
    EXPECT_EQ(saddle[0]->coordIndex.GetNum(), 6);
    saddle[0]->Unref();

    // Below every level: all null. Without levels the output stays as it was.
    SetHeights(grid.grid, 2, 2, {0, 0, 0, 0});
    CVIndexedLineSet* below[1] = {reinterpret_cast<CVIndexedLineSet*>(&grid)};
    grid->CreateContourLineNodes(below);
    EXPECT_EQ(below[0], nullptr);
    GridHolder bare;
    CVIndexedLineSet* untouched[1] = {reinterpret_cast<CVIndexedLineSet*>(&grid)};
    bare->CreateContourLineNodes(untouched);
    EXPECT_EQ(untouched[0], reinterpret_cast<CVIndexedLineSet*>(&grid));
}

TEST(ElevationGrid, LevelsWithFewerKeysThanColoursUseOnlyTheKeyedLevels)
{
    GridHolder grid;
    SetHeights(grid.grid, 2, 2, {0, 2, 0, 2});
    grid->SetColorLevels(Levels({1}, {kA, kB}));
    CVIndexedLineSet* out[2] = {};
    grid->CreateContourLineNodes(out);
    ASSERT_NE(out[0], nullptr);
    EXPECT_EQ(out[1], nullptr);
    out[0]->Ref();
    out[0]->Unref();
    RGBColorStruct color{0, 0, 0};
    grid->GetColor(5, color);  // above the only key: the last colour
    EXPECT_EQ(color.green, 1);
}

TEST(ElevationGrid, ContourLinesSkipCellsWithMissingCornersAndShortHeights)
{
    GridHolder grid;
    SetHeights(grid.grid, 3, 2, {0, 2, 0, 0, FLT_MAX, 0});
    grid->SetColorLevels(Levels({1}, {kA}));
    grid->checkMissingValues.SetValue(1);
    CVIndexedLineSet* out[1] = {};
    grid->CreateContourLineNodes(out);
    EXPECT_EQ(out[0], nullptr);
    grid->checkMissingValues.SetValue(0);
    grid->height.SetSize(5);  // one short: nothing is read
    grid->CreateContourLineNodes(out);
    EXPECT_EQ(out[0], nullptr);
}

TEST(ElevationGrid, VertexNormalsAverageTheFacesAround)
{
    // Faces of a 3 x 3 grid (two cells a row, repeated column and row).
    CVMFVec3f faces;
    const Point3fStruct f[9] = {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0},
                                {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
    for (const Point3fStruct& n : f)
        faces.Add(n.x, n.y, n.z);
    Point3fStruct out[2];
    CVElevationGrid::ComputeVertexNormals(out, 0, 3, 0, 0, faces);
    EXPECT_FLOAT_EQ(out[0].x, 1);  // (0, 0): the first face as stored
    const float r2 = 1 / std::sqrt(2.0f);
    EXPECT_FLOAT_EQ(out[1].x, r2);  // (0, 1): faces (0, 0) and (0, 1)
    EXPECT_FLOAT_EQ(out[1].z, r2);
    CVElevationGrid::ComputeVertexNormals(out, 1, 3, 0, 1, faces);
    EXPECT_FLOAT_EQ(out[0].x, r2);  // (1, 0): faces (0, 0) and (1, 0)
    EXPECT_FLOAT_EQ(out[0].y, r2);
    // (1, 1): (0, 0), (1, 0), (0, 1), (1, 1) = (1, 2, 1) normalised.
    const float r6 = 1 / std::sqrt(6.0f);
    EXPECT_FLOAT_EQ(out[1].x, r6);
    EXPECT_FLOAT_EQ(out[1].y, 2 * r6);
    EXPECT_FLOAT_EQ(out[1].z, r6);
}
