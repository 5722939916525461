// The chart marker shapes on a real Mesa context: what they send to OpenGL, recorded through
// GL's feedback mode, and the pixels they leave in a DIB section.
#include "GLFixture.h"

#include "chart/MarkerShapes.h"
#include "core/Action.h"
#include "core/Box.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace {

using testsupport::DibSection;

// One primitive as feedback mode reports it: its kind and its vertices in model units (the
// fixture's projection maps model units one to one onto pixels around the centre).
struct FedPrimitive {
    GLenum token;
    struct Vertex {
        float x, y, z;
        float s, t;
    };
    std::vector<Vertex> vertices;
};

// A 100 x 100 bitmap looking down -z, one model unit a pixel, the origin at its centre.
class MarkerShapeScene : public ::testing::Test {
protected:
    MarkerShapeScene() : dib(100, 100), device(dib.hdc)
    {
        area = new CVGLRenderArea(&device);
        area->Ref();
        glViewport(0, 0, 100, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-50, 50, -50, 50, -50, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    ~MarkerShapeScene() override { area->Unref(); }

    std::vector<FedPrimitive> Feed(CVGeometry& shape, CVState* state = nullptr)
    {
        std::vector<GLfloat> buffer(200000);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        shape.Render(state, area, nullptr);
        const int n = glRenderMode(GL_RENDER);
        std::vector<FedPrimitive> out;
        constexpr int kVertexFloats = 3 + 4 + 4;
        auto vertex = [&](int at) {
            const GLfloat* v = &buffer[at];
            // Window depth 0..1 is model z 50..-50.
            return FedPrimitive::Vertex{v[0] - 50, v[1] - 50, 50 - 100 * v[2], v[7], v[8]};
        };
        for (int i = 0; i < n;) {
            const auto token = static_cast<GLenum>(buffer[i++]);
            FedPrimitive p{token, {}};
            int count = 0;
            if (token == GL_POLYGON_TOKEN)
                count = static_cast<int>(buffer[i++]);
            else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
                count = 2;
            else if (token == GL_POINT_TOKEN)
                count = 1;
            else if (token == GL_PASS_THROUGH_TOKEN)
                ++i;
            for (int k = 0; k < count; ++k, i += kVertexFloats)
                p.vertices.push_back(vertex(i));
            out.push_back(p);
        }
        return out;
    }
    void Draw(CVGeometry& shape)
    {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 0, 0);
        shape.Render(nullptr, area, nullptr);
        glFinish();
        area->SwapBuffers();
    }
    // Whether the pixel at model (x, y) is the shape's red.
    bool Red(int x, int y) const { return dib.At(50 + x, 49 - y) == RGB(255, 0, 0); }

    DibSection dib;
    CVBitmapDevice device;
    CVGLRenderArea* area;
};

template <class Shape>
std::unique_ptr<Shape> Sized(float x, float y, float z, bool marker = false)
{
    auto shape = std::make_unique<Shape>();
    shape->size.SetValue(x, y, z);
    shape->SetMarkerFlag(marker ? 1 : 0);
    return shape;
}

struct Extent {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
};
Extent ExtentOf(const std::vector<FedPrimitive>& fed)
{
    Extent e;
    for (const FedPrimitive& p : fed)
        for (const auto& v : p.vertices) {
            e.x0 = std::min(e.x0, v.x), e.x1 = std::max(e.x1, v.x);
            e.y0 = std::min(e.y0, v.y), e.y1 = std::max(e.y1, v.y);
            e.z0 = std::min(e.z0, v.z), e.z1 = std::max(e.z1, v.z);
        }
    return e;
}

}  // namespace

TEST_F(MarkerShapeScene, ClubAsMarkerStandsUprightWithItsStemAtTheBottom)
{
    auto club = Sized<CVClub>(40, 40, 40, true);
    const auto fed = Feed(*club);
    const Extent e = ExtentOf(fed);
    EXPECT_NEAR(e.x0, -18, 1e-3);
    EXPECT_NEAR(e.x1, 18, 1e-3);
    EXPECT_NEAR(e.y0, -20, 1e-3);
    EXPECT_NEAR(e.y1, 20, 1e-3);
    EXPECT_NEAR(e.z0, -20, 1e-3);
    EXPECT_NEAR(e.z1, 20, 1e-3);
    // 36 side quads, then the two caps; the stem's end (outline z = 0.5) is at the bottom.
    Draw(*club);
    EXPECT_TRUE(Red(0, -19));
    EXPECT_TRUE(Red(0, 12));
    EXPECT_FALSE(Red(-16, -16));
}

TEST_F(MarkerShapeScene, OutlinePrismSendsSidesThenBothCapsInElementOrder)
{
    auto flag = Sized<CVFlag>(10, 10, 10);
    const auto fed = Feed(*flag);
    // Feedback hands quads and polygons back as triangles: three side quads make six, then
    // the bottom cap and the top cap (four points each, the first repeated) two each.
    ASSERT_EQ(fed.size(), 10u);
    // A quad (a, b, c, d) comes back as (a, b, d), (b, c, d). The first side quad is the top
    // of point 0, the top of point 1, the bottom of 1, the bottom of 0.
    const auto& t1 = fed[0].vertices;
    const auto& t2 = fed[1].vertices;
    const FedPrimitive::Vertex quad[4] = {t1[0], t1[1], t2[1], t1[2]};
    const float expected[4][3] = {{0, 5, 3}, {0, 5, -3}, {0, -5, -3}, {0, -5, 3}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(quad[v].x, expected[v][0], 1e-3) << v;
        EXPECT_NEAR(quad[v].y, expected[v][1], 1e-3) << v;
        EXPECT_NEAR(quad[v].z, expected[v][2], 1e-3) << v;
    }
    for (size_t i = 6; i < 10; ++i)
        for (const auto& v : fed[i].vertices)
            EXPECT_NEAR(v.y, i < 8 ? -5 : 5, 1e-3) << i;
}

TEST_F(MarkerShapeScene, NegativeSizeDrawsLinesAtUnitSizeAndGivesBackThePolygonMode)
{
    auto hexagon = Sized<CVHexagon>(-20, -20, -20);
    const auto fed = Feed(*hexagon);
    ASSERT_FALSE(fed.empty());
    for (const auto& p : fed)
        EXPECT_TRUE(p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) << p.token;
    const Extent e = ExtentOf(fed);
    EXPECT_NEAR(e.x1 - e.x0, 20, 1e-3);
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
    EXPECT_EQ(modes[1], GL_FILL);
}

TEST_F(MarkerShapeScene, PickModeSendsOnlyVertices)
{
    CVState picking;
    picking.SetRecordingPath(1);
    const std::vector<CVGeometry*> shapes{new CVClub, new CVHexagon, new CVStar, new CVCross};
    for (CVGeometry* shape : shapes) {
        shape->Ref();
        glNormal3f(7, 7, 7);
        glTexCoord2f(9, 9);
        const auto fed = Feed(*shape, &picking);
        EXPECT_FALSE(fed.empty());
        for (const auto& p : fed)
            for (const auto& v : p.vertices) {
                EXPECT_FLOAT_EQ(v.s, 9);
                EXPECT_FLOAT_EQ(v.t, 9);
            }
        GLfloat normal[3];
        glGetFloatv(GL_CURRENT_NORMAL, normal);
        EXPECT_FLOAT_EQ(normal[0], 7) << shape->GetRuntimeClass()->m_lpszClassName;
        shape->Unref();
    }
}

TEST_F(MarkerShapeScene, HexagonAndStarSendTheirTextureTables)
{
    auto hexagon = Sized<CVHexagon>(10, 10, 10);
    const auto fed = Feed(*hexagon);
    ASSERT_FALSE(fed.empty());
    // The first face spans s from 3 to 2.5 along the edge from (-0.25, -0.5) to (0.25, -0.5).
    const auto& first = fed.front().vertices;
    ASSERT_GE(first.size(), 3u);
    EXPECT_FLOAT_EQ(first[0].s, 3);
    EXPECT_FLOAT_EQ(first[0].t, 0);
    EXPECT_NEAR(first[0].x, -2.5, 1e-3);
    EXPECT_NEAR(first[0].z, -5, 1e-3);
    EXPECT_FLOAT_EQ(first[1].t, 1);
    EXPECT_FLOAT_EQ(first[2].s, 2.5);
    // The last cap drawn is the y = -0.5 one: s = x + 0.5 and t = z + 0.5.
    const auto& cap = fed.back().vertices;
    for (const auto& v : cap) {
        EXPECT_NEAR(v.y, -5, 1e-3);
        EXPECT_NEAR(v.s, v.x / 10 + 0.5f, 1e-4);
        EXPECT_NEAR(v.t, v.z / 10 + 0.5f, 1e-4);
    }
    // The star's edge flags hide the edges inside its caps: as lines, upright, its outline
    // shows and the inner pentagon does not.
    auto star = Sized<CVStar>(-80, -80, -80, true);
    Draw(*star);
    // The outline edge from (0, -0.5) to (0.1469, -0.2023) and the inner edge from
    // (0.1469, -0.2023) to (0.2378, 0.0773), at their middles.
    int outer = 0, inner = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            outer += Red(6 + dx, 28 + dy) ? 1 : 0;
            inner += Red(15 + dx, 5 + dy) ? 1 : 0;
        }
    EXPECT_GT(outer, 0);
    EXPECT_EQ(inner, 0);
}

TEST_F(MarkerShapeScene, BoundingBoxIsTheSizeWhateverTheTurn)
{
    auto flag = Sized<CVFlag>(2, 0.2f, 2, true);
    CVBox3f box;
    box.MakeEmpty();
    flag->ComputeBoundingBox(nullptr, area, &box);
    scenetest::ExpectBox(box, {0, 0, 0}, {2, 0.2f, 2});
    auto star = Sized<CVStar>(-1, -3, -1);
    box.MakeEmpty();
    star->ComputeBoundingBox(nullptr, area, &box);
    scenetest::ExpectBox(box, {0, 0, 0}, {1, 3, 1});
}

TEST_F(MarkerShapeScene, EveryShapeDrawsItsOutlineInPixels)
{
    struct Case {
        const char* name;
        CVGeometry* shape;
        std::vector<std::pair<int, int>> inside, outside;
    };
    auto marker = [](auto* shape) {
        shape->size.SetValue(80, 80, 80);
        shape->SetMarkerFlag(1);
        return shape;
    };
    auto* diamond = new CVDiamond;
    diamond->size.SetValue(40, 40, 40);
    const std::vector<Case> cases{
        {"club", marker(new CVClub), {{0, -36}, {-26, 4}, {26, 4}, {0, 24}}, {{-30, -30}, {30, -30}}},
        {"heart", marker(new CVHeart), {{-20, 30}, {20, 30}, {0, -36}}, {{0, 36}, {-30, -30}}},
        {"spade", marker(new CVSpade), {{0, 36}, {-26, -6}, {0, -36}}, {{-30, 30}, {30, 30}}},
        {"flag", marker(new CVFlag), {{4, 0}, {40, 0}, {2, 20}}, {{-4, 0}, {20, 20}}},
        {"hexagon", marker(new CVHexagon), {{-38, 0}, {0, 38}, {0, -38}}, {{-36, 36}, {36, -36}}},
        {"star", marker(new CVStar), {{0, 38}, {-36, 10}, {20, -28}}, {{0, -30}, {-30, -30}}},
        {"cross", marker(new CVCross), {{38, 0}, {0, -38}}, {{30, 30}, {-30, -30}}},
        {"x-shape", marker(new CVXShape), {{26, 26}, {-26, -26}}, {{38, 0}, {0, 38}}},
        {"diamond", diamond, {{0, 26}, {26, 0}}, {{18, 18}}},
    };
    for (const Case& c : cases) {
        c.shape->Ref();
        Draw(*c.shape);
        for (auto [x, y] : c.inside)
            EXPECT_TRUE(Red(x, y)) << c.name << " at " << x << ", " << y;
        for (auto [x, y] : c.outside)
            EXPECT_FALSE(Red(x, y)) << c.name << " at " << x << ", " << y;
        c.shape->Unref();
    }
}
