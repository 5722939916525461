// The elevation grid drawn on a real Mesa context: the recorded vertex lists of the surface,
// the bands and the walls, the display list, and real pixels, picks and image-map colours.
#include "GLFixture.h"
#include "ElevationFixture.h"
#include "GLRecorder.h"

#include "chart/ElevationGrid.h"

#include "core/Action.h"
#include "core/CacheManager.h"
#include "core/Camera.h"
#include "core/Group.h"
#include "core/Interpolators.h"
#include "core/RenderAction.h"
#include "core/Shape.h"
#include "core/Transform.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QString>

#include <cfloat>
#include <cmath>
#include <cstdlib>

using gltrace::GLRecorder;
using gltrace::Primitive;
using scenetest::GLScene;

using elevationtest::Colors;
using elevationtest::Levels;
using elevationtest::SetHeights;

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 255);
constexpr float kPi = 3.14159265f;
const RGBColorStruct kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kYellow{1, 1, 0};

struct Expected {
    float x, y, z;
};

void ExpectPositions(const Primitive& p, std::initializer_list<Expected> expected, const char* what)
{
    ASSERT_EQ(p.vertices.size(), expected.size()) << what;
    size_t i = 0;
    for (const Expected& e : expected) {
        EXPECT_NEAR(p.vertices[i].x, e.x, 1e-5) << what << " vertex " << i;
        EXPECT_NEAR(p.vertices[i].y, e.y, 1e-5) << what << " vertex " << i;
        EXPECT_NEAR(p.vertices[i].z, e.z, 1e-5) << what << " vertex " << i;
        ++i;
    }
}

void ExpectColor(const gltrace::Vertex& v, const RGBColorStruct& c, const char* what)
{
    EXPECT_TRUE(v.hasColor) << what;
    EXPECT_EQ(v.r, c.red) << what;
    EXPECT_EQ(v.g, c.green) << what;
    EXPECT_EQ(v.b, c.blue) << what;
}

// A grid on a live context; Draw runs the normal render pass under a recorder.
class ElevationCalls : public GLScene {
protected:
    ElevationCalls() { grid->Ref(); }
    ~ElevationCalls() override { grid->Unref(); }
    std::unique_ptr<GLRecorder> Draw()
    {
        auto recorder = std::make_unique<GLRecorder>();
        grid->Render(&state, area, nullptr);
        EXPECT_EQ(recorder->unmatchedEnds, 0);
        EXPECT_EQ(recorder->strayVertices, 0);
        return recorder;
    }

    CVState state;
    CVElevationGrid* grid = new CVElevationGrid;
};

// An orthographic view 8 wide and 4 high onto the 200 x 100 bitmap (25 pixels a unit); the
// grid under a transform that looks down on it from above (height toward the viewer, row z
// downwards) with grid x 0..4 at pixels 50..150 and grid z 0..2 at pixels 25..75.
class ElevationScene : public GLScene {
protected:
    ElevationScene() : action(area)
    {
        CVGLRenderArea::SetInflateWorld(0);
        action.SetViewport(0, 0, 200, 100);
        action.SetClearColor(0, 0, 1, 1);
        root->Ref();
        camera = new CVOrthographicCamera;
        camera->height.SetValue(4.0f);
        camera->farDistance.SetValue(100.0f);
        root->children.Add(camera);
        place = new CVTransform;
        place->rotation.SetValue(1, 0, 0, kPi / 2);
        place->translation.SetValue(-2, 1, 0);
        camera->children.Add(place);
        shape = new CVShape;
        shape->geometry.SetValue(grid);
        place->children.Add(shape);
        CVGetCacheManagerPtr()->InitGLColor();
    }
    ~ElevationScene() override
    {
        root->Unref();
        CVGLRenderArea::SetInflateWorld(1);
    }
    void Render()
    {
        ASSERT_EQ(action.Apply(root), 1);
        if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
            dib.Picture().save(QString::fromUtf8(dir) + "/elevation-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    // The names hit at a pixel (from the top) with the grid turned by `rotate` (x, y, z,
    // angle in degrees) and moved by `move`, the camera 10 units away.
    std::vector<unsigned int> Pick(int px, int py, const float rotate[4], const float move[3])
    {
        CVState picking;
        picking.SetRecordingPath(1);
        GLuint buffer[256];
        glSelectBuffer(256, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        int viewport[4] = {0, 0, 200, 100};
        glViewport(0, 0, 200, 100);
        gluPickMatrix(px + 0.5, 100 - py - 0.5, 1, 1, viewport);
        glOrtho(-4, 4, -2, 2, 1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -10);
        glTranslatef(move[0], move[1], move[2]);
        glRotatef(rotate[3], rotate[0], rotate[1], rotate[2]);
        shape->Render(&picking, area);
        const int hits = glRenderMode(GL_RENDER);
        std::vector<unsigned int> names;
        int at = 0;
        for (int h = 0; h < hits; ++h) {
            const GLuint count = buffer[at];
            if (count > 0)
                names.push_back(buffer[at + 3 + count - 1]);
            at += 3 + static_cast<int>(count);
        }
        return names;
    }

    CVRenderAction action;
    CVGroup* root = new CVGroup;
    CVOrthographicCamera* camera;
    CVTransform* place;
    CVShape* shape;
    CVElevationGrid* grid = new CVElevationGrid;
};

}  // namespace

TEST_F(ElevationCalls, PlainGridIsOneQuadStripPerRowWithTextureAndNormals)
{
    SetHeights(grid, 3, 3, std::vector<float>(9, 0.0f));
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 2u);
    for (int row = 0; row < 2; ++row) {
        const Primitive& p = r->primitives[static_cast<size_t>(row)];
        EXPECT_EQ(p.mode, static_cast<GLenum>(GL_QUAD_STRIP));
        const float z0 = static_cast<float>(row), z1 = z0 + 1;
        ExpectPositions(p, {{0, 0, z0}, {0, 0, z1}, {1, 0, z0}, {1, 0, z1}, {2, 0, z0}, {2, 0, z1}}, "strip");
        const float t0 = 1 - 0.5f * static_cast<float>(row);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(p.vertices[i].s, 0.5f * static_cast<float>(i / 2));
            EXPECT_FLOAT_EQ(p.vertices[i].t, i % 2 ? t0 - 0.5f : t0);
            EXPECT_TRUE(p.vertices[i].hasNormal);
            EXPECT_FLOAT_EQ(p.vertices[i].ny, 1);
        }
    }
    EXPECT_EQ(r->colorsSent, 0);
}

TEST_F(ElevationCalls, EdgeModesDrawQuadsWithEdgeFlags)
{
    SetHeights(grid, 3, 2, std::vector<float>(6, 0.0f));
    for (int mode : {1, 2}) {
        grid->edgeMode.SetValue(mode);
        grid->SetModifiedFlag(1);
        auto r = Draw();
        ASSERT_EQ(r->primitives.size(), 1u);
        const Primitive& p = r->primitives[0];
        EXPECT_EQ(p.mode, static_cast<GLenum>(GL_QUADS));
        ExpectPositions(p, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}},
                        "quads");
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(p.vertices[i].edge, (i % 2 == 1) == (mode == 1)) << mode << " " << i;
    }
}

TEST_F(ElevationCalls, SplitByColourTurnsTheDiagonalWhereCornerColoursDiffer)
{
    // Corners 0..3 red, blue, red, green: vertices 0, 2, 3, 1 in the colour node.
    SetHeights(grid, 2, 2, {0, 0, 0, 0});
    grid->color.SetValue(Colors({kRed, kGreen, kBlue, kRed}));
    grid->splitByColor.SetValue(1);
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);
    const Primitive& p = r->primitives[0];
    EXPECT_EQ(p.mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
    EXPECT_EQ(p.frontFace, static_cast<GLenum>(GL_CW));
    ExpectPositions(p, {{0, 0, 1}, {0, 0, 0}, {1, 0, 1}, {1, 0, 0}}, "split 1-0-2-3");
    ExpectColor(p.vertices[0], kBlue, "corner 1");
    ExpectColor(p.vertices[1], kRed, "corner 0");
    ExpectColor(p.vertices[3], kGreen, "corner 3");
}

TEST_F(ElevationCalls, MissingCornersLeaveATriangleOrNothing)
{
    grid->checkMissingValues.SetValue(1);
    // Corner 2 (vertex 3) missing: one triangle 3, 0, 1 whose third vertex ends the edges.
    SetHeights(grid, 2, 2, {1, 2, 3, FLT_MAX});
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);
    EXPECT_EQ(r->primitives[0].mode, static_cast<GLenum>(GL_TRIANGLES));
    ExpectPositions(r->primitives[0], {{1, 2, 0}, {0, 1, 0}, {0, 3, 1}}, "triangle");
    EXPECT_TRUE(r->primitives[0].vertices[1].edge);
    EXPECT_FALSE(r->primitives[0].vertices[2].edge);
    // Corners 1 and 2 missing: nothing.
    SetHeights(grid, 2, 2, {1, 2, FLT_MAX, FLT_MAX});
    EXPECT_TRUE(Draw()->primitives.empty());
    // Kept whole with split by colour: a strip through the marker height.
    SetHeights(grid, 2, 2, {1, 2, 3, FLT_MAX});
    grid->keepMissingCells.SetValue(1);
    grid->splitByColor.SetValue(1);
    r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);
    EXPECT_EQ(r->primitives[0].mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
    ExpectPositions(r->primitives[0], {{0, 1, 0}, {0, 3, 1}, {1, 2, 0}, {1, FLT_MAX, 1}}, "kept");
    // Kept without split by colour: the whole cell in a strip of its own, the face restored.
    grid->splitByColor.SetValue(0);
    grid->SetModifiedFlag(1);
    r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);
    EXPECT_EQ(r->primitives[0].mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
    EXPECT_EQ(r->primitives[0].vertices.size(), 4u);
}

TEST_F(ElevationCalls, SubdivisionSplitsCellsWithSteepDiagonalsOnly)
{
    grid->SetColorLevels(Levels({1, 10}, {kRed, kGreen}));
    grid->splitByColor.SetValue(1);
    grid->subdivide.SetValue(1);
    grid->subdivisionDepthLimit.SetValue(1);
    // Colours differ but the diagonals are within the tolerance: one strip.
    SetHeights(grid, 2, 2, {0.995f, 0.995f, 1.0f, 1.0f});
    grid->color.SetValue(Colors({kRed, kRed, kGreen, kGreen}));
    auto r = Draw();
    EXPECT_EQ(r->primitives.size(), 1u);
    // Steep: four quarters at depth 1, the first from (0, 0.5) to (0.5, 1).
    SetHeights(grid, 2, 2, {0, 0, 4, 4});
    r = Draw();
    ASSERT_EQ(r->primitives.size(), 4u);
    const Primitive& q1 = r->primitives[0];
    ASSERT_EQ(q1.vertices.size(), 4u);
    float minX = 9, maxX = -9, minZ = 9, maxZ = -9;
    for (const auto& v : q1.vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 0.5f);
    EXPECT_FLOAT_EQ(minZ, 0.5f);
    EXPECT_FLOAT_EQ(maxZ, 1);
    // The middle of the x0 side takes its band's colour: height 2 lies in the upper band.
    for (const auto& v : q1.vertices) {
        if (v.x == 0 && v.z == 0.5f) {
            EXPECT_FLOAT_EQ(v.y, 2);
            ExpectColor(v, kGreen, "m01");
        }
    }
}

TEST_F(ElevationCalls, BandEmittersOfTheWorkedCells)
{
    grid->contourBands.SetValue(1);
    grid->SetColorLevels(Levels({1, 2}, {kRed, kGreen}));
    // Flat at 0: one fan q0 q1 q2 q3 in the first colour.
    SetHeights(grid, 2, 2, {0, 0, 0, 0});
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);
    EXPECT_EQ(r->primitives[0].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    ExpectPositions(r->primitives[0], {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}, "all low");
    ExpectColor(r->primitives[0].vertices[0], kRed, "band 0");

    // Corners 0..3 at 0.5, 1.5, 1.5, 0.5: band 0 U12 q2 q3 U30, band 1 q0 q1 L12 L30.
    SetHeights(grid, 2, 2, {0.5f, 0.5f, 1.5f, 1.5f});
    r = Draw();
    ASSERT_EQ(r->primitives.size(), 2u);
    ExpectPositions(r->primitives[0], {{1, 1, 0.5f}, {1, 0.5f, 0}, {0, 0.5f, 0}, {0, 1, 0.5f}}, "band 0");
    ExpectColor(r->primitives[0].vertices[0], kRed, "band 0");
    ExpectPositions(r->primitives[1], {{0, 1.5f, 1}, {1, 1.5f, 1}, {1, 1, 0.5f}, {0, 1, 0.5f}}, "band 1");
    ExpectColor(r->primitives[1].vertices[0], kGreen, "band 1");
    // Texture coordinates follow the crossings: U12 half way down the x1 side.
    EXPECT_FLOAT_EQ(r->primitives[0].vertices[0].s, 1);
    EXPECT_FLOAT_EQ(r->primitives[0].vertices[0].t, 0.5f);

    // Saddle q0..q3 = 2, 0, 2, 0, one level at 1: one fan joining the low corners.
    grid->SetColorLevels(Levels({1}, {kBlue}));
    SetHeights(grid, 2, 2, {0, 2, 2, 0});
    r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);
    ExpectPositions(r->primitives[0],
                    {{0.5f, 1, 1}, {1, 0, 1}, {1, 1, 0.5f}, {0.5f, 1, 0}, {0, 0, 0}, {0, 1, 0.5f}}, "saddle");

    // Wholly above the highest level: nothing, and no primitive left to end.
    SetHeights(grid, 2, 2, {5, 5, 5, 5});
    r = Draw();
    EXPECT_TRUE(r->primitives.empty());

    // Flat mode: the band shapes of the real heights at the flat height.
    grid->flat.SetValue(1);
    grid->flatHeight.SetValue(-3);
    SetHeights(grid, 2, 2, {0, 2, 2, 0});
    r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);
    ASSERT_EQ(r->primitives[0].vertices.size(), 6u);
    for (const auto& v : r->primitives[0].vertices)
        EXPECT_FLOAT_EQ(v.y, -3);
}

TEST_F(ElevationCalls, WallsWithOneColourOrAColourPerPosition)
{
    SetHeights(grid, 2, 2, {1, 2, 3, 4});
    grid->walls.SetValue(1);
    grid->baseHeight.SetValue(-1);
    grid->wallColor.SetValue(Colors({kYellow}));
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 5u);  // the surface, then four sides
    ExpectPositions(r->primitives[1], {{0, -1, 0}, {0, 1, 0}, {1, -1, 0}, {1, 2, 0}}, "side 0");
    ExpectPositions(r->primitives[2], {{1, -1, 0}, {1, 2, 0}, {1, -1, 1}, {1, 4, 1}}, "side 1");
    ExpectPositions(r->primitives[3], {{1, -1, 1}, {1, 4, 1}, {0, -1, 1}, {0, 3, 1}}, "side 2");
    ExpectPositions(r->primitives[4], {{0, -1, 1}, {0, 3, 1}, {0, -1, 0}, {0, 1, 0}}, "side 3");
    EXPECT_FLOAT_EQ(r->primitives[2].vertices[0].nx, 1);
    for (size_t i = 1; i < 5; ++i)
        ExpectColor(r->primitives[i].vertices[0], kYellow, "one colour");

    // One colour per position: bottoms in the base colour, tops in turn.
    std::vector<RGBColorStruct> perPosition;
    for (int w = 0; w < 8; ++w)
        perPosition.push_back(RGBColorStruct{static_cast<float>(w) / 8, 0.5f, 0});
    auto* node = new CVColor;
    for (const auto& c : perPosition)
        node->color.Add(c.red, c.green, c.blue, 1);
    grid->wallColor.SetValue(node);
    grid->wallBaseColor = kBlue;
    grid->SetModifiedFlag(1);
    r = Draw();
    ASSERT_EQ(r->primitives.size(), 5u);
    int w = 0;
    for (size_t side = 1; side < 5; ++side) {
        for (size_t i = 0; i < 4; i += 2, ++w) {
            ExpectColor(r->primitives[side].vertices[i], kBlue, "bottom");
            ExpectColor(r->primitives[side].vertices[i + 1], perPosition[static_cast<size_t>(w)], "top");
        }
    }

    // A node with too few colours paints nothing: the walls keep the current colour.
    grid->wallColor.SetValue(Colors({kRed, kGreen, kBlue}));
    grid->SetModifiedFlag(1);
    r = Draw();
    EXPECT_EQ(r->colorsSent, 0);
}

TEST_F(ElevationCalls, FlatGridSendsOneNormalAndWallTopsKeepTheHeights)
{
    SetHeights(grid, 2, 2, {1, 2, 3, 4});
    grid->flat.SetValue(1);
    grid->flatHeight.SetValue(7);
    grid->walls.SetValue(1);
    grid->noNormals.SetValue(0);
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 5u);
    for (const auto& v : r->primitives[0].vertices)
        EXPECT_FLOAT_EQ(v.y, 7);
    EXPECT_EQ(r->normalsSent, 1);  // the one (0, 1, 0); no wall normals without normals
    EXPECT_FLOAT_EQ(r->primitives[1].vertices[1].y, 1);
}

TEST_F(ElevationCalls, ShortNodesAndHeightsAreNeverReadPastTheirEnd)
{
    SetHeights(grid, 3, 2, std::vector<float>(6, 0.0f));
    grid->color.SetValue(Colors({kRed, kGreen}));  // 6 needed per vertex
    auto* normals = new CVNormal;
    normals->vector.Add(1, 0, 0);
    grid->normal.SetValue(normals);  // 6 needed: the computed normals instead
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);
    EXPECT_EQ(r->colorsSent, 0);
    EXPECT_FLOAT_EQ(r->primitives[0].vertices[0].ny, 1);
    grid->colorPerVertex.SetValue(0);  // 2 cells: now long enough per cell
    grid->SetModifiedFlag(1);
    r = Draw();
    EXPECT_EQ(r->colorsSent, 2);

    SetHeights(grid, 3, 2, {0, 0, 0, 0, 0});
    r = Draw();
    EXPECT_TRUE(r->primitives.empty());
    EXPECT_EQ(r->listsCompiled.size(), 1u);
}

TEST_F(ElevationCalls, PerCellFaceNormalsTakeTheMeanForAMissingCorner)
{
    // Cell 0 misses its corner 2 (vertex 4): its height becomes (1 + 2 + 4) / 3 for the
    // face of cell 1, whose own triangle carries that face normal.
    SetHeights(grid, 3, 2, {1, 4, 4, 2, FLT_MAX, 4});
    grid->checkMissingValues.SetValue(1);
    grid->creaseAngle.SetValue(0.5f);
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 2u);
    const gltrace::Vertex& v = r->primitives[1].vertices[0];
    const float length = std::sqrt(34.0f);
    EXPECT_NEAR(v.nx, 0, 1e-5);
    EXPECT_NEAR(v.ny, 3 / length, 1e-5);
    EXPECT_NEAR(v.nz, 5 / length, 1e-5);
}

TEST_F(ElevationCalls, DisplayListIsBuiltOnceAndReplayedUntilModified)
{
    SetHeights(grid, 3, 3, std::vector<float>(9, 1.0f));
    auto first = Draw();
    EXPECT_EQ(first->listsCompiled.size(), 1u);
    EXPECT_GT(first->verticesSent, 0);
    EXPECT_EQ(grid->IsModified(), 0u);
    auto again = Draw();
    EXPECT_TRUE(again->listsCompiled.empty());
    EXPECT_EQ(again->listsCalled.size(), 1u);
    EXPECT_EQ(again->verticesSent, 0);
    grid->SetModifiedFlag(1);
    auto rebuilt = Draw();
    EXPECT_EQ(rebuilt->listsCompiled.size(), 1u);
    EXPECT_EQ(rebuilt->verticesSent, first->verticesSent);
}

TEST_F(ElevationCalls, GridDrawsItsSourcesHeightsWithItsOwnFlags)
{
    auto* source = new CVElevationGrid;
    SetHeights(source, 2, 2, {1, 2, 3, 4});
    source->walls.SetValue(1);
    grid->sourceGrid.SetValue(source);
    grid->xDimension.SetValue(2);
    grid->zDimension.SetValue(2);
    grid->xSpacing.SetValue(1);
    grid->zSpacing.SetValue(1);
    auto r = Draw();
    ASSERT_EQ(r->primitives.size(), 1u);  // the source's walls are not this grid's
    ExpectPositions(r->primitives[0], {{0, 1, 0}, {0, 3, 1}, {1, 2, 0}, {1, 4, 1}}, "source heights");
}

TEST_F(ElevationCalls, PickPathNamesCellsAndWalls)
{
    SetHeights(grid, 3, 2, std::vector<float>(6, 1.0f));
    grid->walls.SetValue(1);
    CVState picking;
    picking.SetRecordingPath(1);
    GLRecorder r;
    grid->Render(&picking, area, nullptr);
    // Cell 0: its name, first-row wall, last-row wall (named again), first-column wall;
    // cell 1: first-row, last-row, then the last-column wall under 1 + 1.
    EXPECT_EQ(r.names, (std::vector<unsigned int>{0, 0, 1, 1, 2}));
    ASSERT_EQ(r.primitives.size(), 8u);
    EXPECT_EQ(r.primitives.back().name, 2u);
    EXPECT_TRUE(r.listsCompiled.empty());
    EXPECT_EQ(r.colorsSent + r.normalsSent, 0);
}

TEST_F(ElevationScene, BandedGridFromAboveShowsEachBandAndNothingAboveTheTop)
{
    // Heights rise with x from 0 to 4; bands below 1.5 red, below 3 green.
    std::vector<float> heights;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            heights.push_back(static_cast<float>(c));
    SetHeights(grid, 5, 3, heights);
    grid->contourBands.SetValue(1);
    grid->SetColorLevels(Levels({1.5f, 3}, {kRed, kGreen}));
    Render();
    EXPECT_EQ(dib.At(60, 40), RGB(255, 0, 0));   // x 0.4
    EXPECT_EQ(dib.At(85, 60), RGB(255, 0, 0));   // x 1.4
    EXPECT_EQ(dib.At(92, 40), RGB(0, 255, 0));   // x 1.7
    EXPECT_EQ(dib.At(120, 60), RGB(0, 255, 0));  // x 2.8
    EXPECT_EQ(dib.At(130, 40), kBackground);     // x 3.2: above the top level
    EXPECT_EQ(dib.At(30, 50), kBackground);      // outside the grid
}

TEST_F(ElevationScene, MissingCornerLeavesAHoleAndFlatModeLaysTheGridAtOneHeight)
{
    SetHeights(grid, 5, 3, std::vector<float>(15, 0.0f));
    grid->height[7] = CVElevationGrid::GetMissingValue();  // vertex (2, 1) at pixel (100, 50)
    grid->checkMissingValues.SetValue(1);
    Render();
    const COLORREF grey = RGB(204, 204, 204);
    EXPECT_EQ(dib.At(78, 28), grey);
    EXPECT_EQ(dib.At(97, 47), kBackground);
    EXPECT_EQ(dib.At(103, 53), kBackground);
    EXPECT_EQ(dib.At(122, 72), grey);

    // Behind a white quad at height 2: a flat grid at 3 shows, at 1 it hides.
    grid->checkMissingValues.SetValue(0);
    SetHeights(grid, 5, 3, std::vector<float>(15, 0.0f));
    camera->children.Add(new scenetest::Quad(-4, -2, 4, 2, 2, RGBAColorStruct{1, 1, 1, 1}));
    grid->flat.SetValue(1);
    for (auto [flatHeight, seen] : {std::pair{3.0f, grey}, {1.0f, RGB(255, 255, 255)}}) {
        grid->flatHeight.SetValue(flatHeight);
        grid->SetModifiedFlag(1);
        Render();
        EXPECT_EQ(dib.At(100, 50), seen) << flatHeight;
    }
}

TEST_F(ElevationScene, WallsShowInTheirColour)
{
    // Seen from the front: the wall along the last row faces the viewer.
    place->rotation.SetValue(1, 0, 0, 0);
    place->translation.SetValue(-2, 0, 0);
    SetHeights(grid, 5, 3, std::vector<float>(15, 1.0f));
    grid->walls.SetValue(1);
    grid->baseHeight.SetValue(-1);
    grid->wallColor.SetValue(Colors({kYellow}));
    Render();
    EXPECT_EQ(dib.At(100, 50), RGB(255, 255, 0));
    EXPECT_EQ(dib.At(60, 40), RGB(255, 255, 0));
    EXPECT_EQ(dib.At(100, 20), kBackground);  // above the tops
}

TEST_F(ElevationScene, PickGivesCellNumbersAndTheLastColumnWallItsOwnName)
{
    SetHeights(grid, 5, 3, std::vector<float>(15, 1.0f));
    const float above[4] = {1, 0, 0, 90}, centre[3] = {-2, 1, 0};
    EXPECT_EQ(Pick(112, 62, above, centre), (std::vector<unsigned int>{7}));  // column 2, row 1
    EXPECT_EQ(Pick(62, 37, above, centre), (std::vector<unsigned int>{0}));
    EXPECT_EQ(Pick(87, 62, above, centre), (std::vector<unsigned int>{6}));
    grid->columnMajorCellNumbers.SetValue(1);
    EXPECT_EQ(Pick(87, 62, above, centre), (std::vector<unsigned int>{4}));   // 1 * 3 + 1
    EXPECT_EQ(Pick(112, 37, above, centre), (std::vector<unsigned int>{6}));  // 2 * 3 + 0
    grid->columnMajorCellNumbers.SetValue(0);

    // From the +x side the last-column wall of row 1 is picked as cell 8 + 1.
    grid->walls.SetValue(1);
    grid->baseHeight.SetValue(-1);
    const float side[4] = {0, 1, 0, -90}, none[3] = {0, 0, 0};
    EXPECT_EQ(Pick(62, 62, side, none), (std::vector<unsigned int>{9}));
    EXPECT_EQ(Pick(87, 62, side, none), (std::vector<unsigned int>{4}));

    // A height array too short for the grid picks nothing.
    grid->height.SetSize(14);
    EXPECT_TRUE(Pick(112, 62, above, centre).empty());
}

TEST_F(ElevationScene, ImageMapNamesEveryCellInItsOwnColour)
{
    SetHeights(grid, 5, 3, std::vector<float>(15, 1.0f));
    grid->SetTopoChartFlag(1);
    grid->SetImageMapIndexOffset(100);
    grid->SetImageMapColorInfo(24);
    EXPECT_NE(grid->IsModified(), 0u);
    Render();
    auto expected = [&](int cell) {
        CVGetCacheManagerPtr()->SetImageMapColor(24, 100 + cell, grid);
        float c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        return RGB(std::lround(c[0] * 255), std::lround(c[1] * 255), std::lround(c[2] * 255));
    };
    const COLORREF cell7 = dib.At(112, 62), cell0 = dib.At(62, 37);
    EXPECT_EQ(cell7, expected(7));
    EXPECT_EQ(cell0, expected(0));
    EXPECT_NE(cell7, cell0);
    grid->UnsetImageMapColorInfo();
    EXPECT_NE(grid->IsModified(), 0u);
    Render();
    EXPECT_EQ(dib.At(112, 62), RGB(204, 204, 204));
}
