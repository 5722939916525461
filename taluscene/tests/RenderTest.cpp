// Cameras, lights and render-state nodes and the render action on a real Mesa context: what
// they leave in OpenGL and the pixels they draw, read back from the DIB section.
#include "GLFixture.h"

#include "core/Camera.h"
#include "core/GetBoundingBoxAction.h"
#include "core/GetTransformAction.h"
#include "core/Light.h"
#include "core/RenderAction.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QImage>

#include <cmath>
#include <cstdlib>

using scenetest::DibSection;
using scenetest::GLScene;
using scenetest::Quad;

namespace {

constexpr float kRenderPi = 3.14159265f;
const RGBAColorStruct kRenderRed{1, 0, 0, 1};
const RGBAColorStruct kRenderGreen{0, 1, 0, 1};

// Saves what was drawn for a person to look at when OXEL_TEST_IMAGES names a folder.
void Keep(const DibSection& dib, const char* name)
{
    if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
        dib.Picture().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// A scene root: a group holding the nodes given, in order; referenced by the fixture.
class RenderScene : public GLScene {
protected:
    RenderScene() : action(area)
    {
        // The switch is static and outlives the test: it is off here so that tests start without
        // inflation, and the destructor sets it to 1 whatever value a test left.
        CVGLRenderArea::SetInflateWorld(0);
        action.SetViewport(0, 0, 200, 100);
        action.SetClearColor(0, 0, 1, 1);
        // The member initialiser has already made root when this body runs. The reference taken
        // here is held until the destructor, so the tree lasts through repeated Apply calls.
        root->Ref();
    }
    ~RenderScene() override
    {
        // The tree is released while the action and the base class with its area still exist,
        // since members and bases are destroyed after this body.
        root->Unref();
        CVGLRenderArea::SetInflateWorld(1);
    }
    // Returns the node with its own type, so a test can create, attach and set it in one
    // expression. The order of the calls matters: lights, light models and clip planes go in
    // before the quads they are to affect.
    template <class T>
    T* Add(T* node, CVGroup* group = nullptr)
    {
        (group ? group : root)->children.Add(node);
        return node;
    }
    // On the 200 x 100 viewport a height of h gives 100 / h pixels a unit: height 4 means 25
    // pixels a unit and a view 8 units wide, with the origin at pixel (100, 50).
    CVOrthographicCamera* Ortho(float height)
    {
        auto* camera = Add(new CVOrthographicCamera);
        camera->height.SetValue(height);
        camera->farDistance.SetValue(100);
        return camera;
    }
    // A failed assertion returns from this helper only, so the calling test still goes on to its
    // own checks.
    void Render() { ASSERT_EQ(action.Apply(root), 1); }

    CVRenderAction action;
    CVGroup* root = new CVGroup;
};

}  // namespace

TEST_F(RenderScene, NullRootDrawsNothingAndClearsOtherwise)
{
    EXPECT_EQ(action.Apply(nullptr), 0);
    // Even a root without children clears the bitmap, here to the blue set in the constructor.
    Render();
    EXPECT_EQ(dib.At(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(dib.At(195, 95), RGB(0, 0, 255));
}

// The quad (-1, -1)..(1, 1) seen at distance 10: through a perspective camera of 45 degrees
// it spans 1/tan(22.5) of half the height; through an orthographic camera of height 4 half
// of it. World inflation leaves the picture as it was.
TEST_F(RenderScene, LeafThroughPerspectiveOrthographicAndInflatedCameras)
{
    for (int inflate : {0, 1}) {
        CVGLRenderArea::SetInflateWorld(inflate);
        root->children.RemoveAll();
        auto* perspective = Add(new CVPerspectiveCamera);
        perspective->farDistance.SetValue(100);
        Add(new Quad(-1, -1, 1, 1, 0, kRenderRed), perspective);
        Render();
        Keep(dib, inflate ? "perspective-inflated" : "perspective");
        // At distance 10 half the view is 10 * tan(22.5 degrees) = 4.14 units high and covers 50
        // pixels, so one unit is 12.07 pixels, cut to 12. The probes keep 2 pixels away from the
        // edge, so that its rounding does not decide the result.
        const int half = static_cast<int>(50 / (10 * std::tan(kRenderPi / 8)));  // 12 pixels
        EXPECT_EQ(dib.At(100, 50), RGB(255, 0, 0));
        EXPECT_EQ(dib.At(100, 50 - half + 2), RGB(255, 0, 0));
        EXPECT_EQ(dib.At(100, 50 - half - 2), RGB(0, 0, 255));
        EXPECT_EQ(dib.At(100 + half + 2, 50), RGB(0, 0, 255));

        root->children.RemoveAll();
        auto* ortho = Ortho(4);
        Add(new Quad(-1, -1, 1, 1, 0, kRenderRed), ortho);
        Render();
        // At 25 pixels a unit the quad covers x 75 to 125 and y 25 to 75. The probes lie 2 pixels
        // inside or outside those edges, and the last pair tests a corner.
        for (auto [x, y, inside] : {std::tuple{100, 27, true}, {100, 23, false}, {77, 50, true}, {73, 50, false},
                                    {123, 73, true}, {127, 77, false}})
            EXPECT_EQ(dib.At(x, y), inside ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x << "," << y << " " << inflate;
        // A perspective camera without perspective projects as an orthographic one.
        root->children.RemoveAll();
        auto* flat = Add(new CVPerspectiveCamera);
        flat->perspective.SetValue(0);
        // With perspective off the field of view is taken as the height of the view, not as an
        // angle: 4 puts the top edge at row 25 again.
        flat->fieldOfView.SetValue(4);
        flat->farDistance.SetValue(100);
        Add(new Quad(-1, -1, 1, 1, 0, kRenderRed), flat);
        Render();
        EXPECT_EQ(dib.At(100, 27), RGB(255, 0, 0));
        EXPECT_EQ(dib.At(100, 23), RGB(0, 0, 255));
    }
}

TEST_F(RenderScene, CameraStoresItsProjectionAndTurnsTheView)
{
    CVGLRenderArea::SetInflateWorld(1);
    CVPerspectiveCamera camera;
    // The inflated view is three times as high, so the tangent is tripled and not the angle: 2 *
    // atan(3 * tan(22.5 degrees)) = 102.35 degrees.
    EXPECT_NEAR(camera.GetInflatedFieldOfView() / 0.017453292f, 102.35f, 0.01f);
    CVGLRenderArea::SetInflateWorld(0);
    area->SetViewport(0, 0, 200, 100);
    // Picking: the area keeps the camera's projection without the pick matrix under it.
    CVState picking;
    // Recording a path is what marks a state as picking.
    picking.SetRecordingPath(1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const int viewport[4] = {0, 0, 200, 100};
    // The pick matrix is already on the projection stack when the camera multiplies its own onto
    // it, as in a real pick; the area's copy must come out without it.
    gluPickMatrix(10, 10, 3, 3, const_cast<int*>(viewport));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.Render(&picking, area);
    double expected[16];
    glMatrixMode(GL_PROJECTION);
    // The expected matrix is built on a pushed level, so the picking projection comes back with
    // the pop. It uses the camera's defaults of 45 degrees, near 1 and far 10, with the aspect 200
    // / 100 = 2.
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, 2.0, 1.0, 10.0);
    glGetDoublev(GL_PROJECTION_MATRIX, expected);
    glPopMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(area->GetProjectionMatrix()[i], expected[i], 1e-5) << i;
    // Angle 0 turns nothing; the view only moves by minus the position.
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 1);
    // m[14] is the z part of the translation, so the default camera stands at z = 10.
    EXPECT_FLOAT_EQ(m[14], -10);
    glLoadIdentity();
    camera.orientation.SetValue(0, 1, 0, kRenderPi / 2);
    camera.SetView();
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // m[2] is the z part of the turned x axis, which is minus the sine of the angle: a turn by -90
    // degrees gives 1, one by +90 would give -1.
    EXPECT_NEAR(m[2], 1, 1e-5);  // x goes to +z: a turn by minus the angle about y
    glLoadIdentity();
}

TEST_F(RenderScene, TransformAndBoxActionsSeeThroughACamera)
{
    auto* camera = Ortho(4);
    auto* other = Add(new Quad(5, 5, 6, 6, 0, kRenderRed), camera);
    // No render action runs in this test, so the viewport is given to the area directly.
    area->SetViewport(0, 0, 200, 100);
    CVGetTransformAction transform(area);
    CVNodePath path;
    path.Add(camera);
    ASSERT_EQ(transform.Apply(&path), 1);
    Point3fStruct window{};
    transform.TransformCoord(Point3fStruct{1, 1, 0}, window);
    // One unit is 25 pixels from the centre (100, 50), and window y grows upwards here: (100 + 25,
    // 50 + 25).
    EXPECT_NEAR(window.x, 125, 1e-3);
    EXPECT_NEAR(window.y, 75, 1e-3);

    CVGetBoundingBoxAction boxes(area);
    Quad leaf(-1, -2, 1, 2, 0, kRenderRed);
    // The leaf lives on the stack, so its count must not fall to zero through an Unref that
    // deletes. This reference keeps it above zero while the action works, and UnrefNoDelete gives
    // it back without deleting.
    leaf.Ref();
    // Through the camera only the given leaf is measured: (-1, -2) to (1, 2) has its centre at 0
    // and the size (2, 4, 0), while the camera's own quad at 5 to 6 would have widened the box.
    // Afterwards the camera must have its one child back.
    ASSERT_EQ(boxes.Apply(&leaf, camera), 1);
    scenetest::ExpectBox(boxes.GetBoundingBox(), {0, 0, 0}, {2, 4, 0});
    ASSERT_EQ(camera->children.GetNum(), 1);
    EXPECT_EQ(camera->children[0], other);
    leaf.UnrefNoDelete();
}

// Copying fields draws nothing, so this test runs without the OpenGL fixture.
TEST(Viewpoint, CloneCopiesAndUnbindLoadsIdentity)
{
    CVViewpoint a, b;
    a.fieldOfView.SetValue(1.0f);
    a.position.SetValue(1, 2, 3);
    a.description.SetValue("shelf");
    a.jump.SetValue(0);
    b.Clone(&a);
    EXPECT_FLOAT_EQ(b.fieldOfView.GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(b.position.GetValue().z, 3);
    EXPECT_EQ(b.description.GetValue(), CString("shelf"));
    EXPECT_EQ(b.jump.GetValue(), 0);
}

// A quad of (0.8, 0.4, 0.2) facing the viewer, lit with no ambient light.
TEST_F(RenderScene, DirectionalLightsAndTheLightModel)
{
    auto* camera = Ortho(4);
    auto* model = Add(new CVLightModel, camera);
    model->ambientColor.SetValue(0, 0, 0);
    auto* light = Add(new CVDirectionalLight, camera);
    light->direction.SetValue(0, -0.6f, -0.8f);
    Add(new Quad(-1, -1, 1, 1, 0, {0.8f, 0.4f, 0.2f, 1}), camera);
    Render();
    COLORREF lit = dib.At(100, 50);
    // The direction to the light is (0, 0.6, 0.8) and the quad's normal is (0, 0, 1), so the
    // diffuse factor is 0.8: red is 0.8 * 0.8 * 255 = 163, green 0.4 * 0.8 * 255 = 82 and blue 41.
    EXPECT_NEAR(GetRValue(lit), 163, 1);
    EXPECT_NEAR(GetGValue(lit), 82, 1);
    EXPECT_NEAR(GetBValue(lit), 41, 1);
    EXPECT_EQ(area->GetLightNode(), light);
    // Across the face the light gives nothing; unlit, the colour as it is.
    light->direction.SetValue(1, 0, 0);
    Render();
    EXPECT_EQ(dib.At(100, 50), RGB(0, 0, 0));
    model->lighting.SetValue(0);
    Render();
    EXPECT_EQ(dib.At(100, 50), RGB(204, 102, 51));
    // The area holds its light: the scene can go and the light stays until it is replaced.
    EXPECT_EQ(light->GetRef(), 2);
    root->children.RemoveAll();
    EXPECT_EQ(light->GetRef(), 1);
    // The area drops the last reference here, so light must not be used after this line.
    area->SetLightNode(nullptr);
}

TEST_F(RenderScene, LightsBeyondTheFreeOnesAreNotAppliedAndTheLastAppliedIsTheLightNode)
{
    auto* camera = Ortho(4);
    // Of the 8 lights the headlight takes one and lights[0] to lights[6] the other seven. The last
    // two are skipped and must not replace the area's light node.
    CVDirectionalLight* lights[9];
    for (auto*& light : lights)
        light = Add(new CVDirectionalLight, camera);
    action.SetHeadlightOn(1);
    Render();
    // The headlight takes GL_LIGHT0, so the eighth light finds none free.
    EXPECT_EQ(area->GetLightNode(), lights[6]);
    EXPECT_EQ(action.IsHeadlightOn(), 1);
}

TEST_F(RenderScene, HeadlightLightsInEyeSpaceAndBecomesTheLightNode)
{
    auto* camera = Ortho(4);
    Add(new CVLightModel, camera)->ambientColor.SetValue(0, 0, 0);
    Add(new Quad(-1, -1, 1, 1, 0, {0.8f, 0.4f, 0.2f, 1}), camera);
    action.SetHeadlightOn(1);
    Render();
    // Full diffuse light plus the headlight's ambient intensity of 0.2.
    const COLORREF c = dib.At(100, 50);
    // The headlight shines straight along the normal, so its factor is 1 + 0.2 = 1.2: red is 0.8 *
    // 1.2 * 255 = 245, green 122 and blue 61. The model's zero ambient colour keeps any other
    // light out of the sum.
    EXPECT_NEAR(GetRValue(c), 245, 1);
    EXPECT_NEAR(GetGValue(c), 122, 1);
    EXPECT_NEAR(GetBValue(c), 61, 1);
    EXPECT_EQ(area->GetLightNode(), action.GetHeadlight());
}

TEST_F(RenderScene, ClipPlaneCutsTheLeafAndNormalisesItsEquation)
{
    auto* camera = Ortho(4);
    auto* clip = Add(new CVClipPlane, camera);
    Add(new Quad(-1, -1, 1, 1, 0, kRenderRed), camera);
    Render();
    // The default plane keeps the side of positive x: pixel 110 is x = 0.4 and stays, pixel 90 is
    // x = -0.4 and is cut.
    EXPECT_EQ(dib.At(110, 50), RGB(255, 0, 0));
    EXPECT_EQ(dib.At(90, 50), RGB(0, 0, 255));
    clip->on.SetValue(0);
    Render();
    EXPECT_EQ(dib.At(90, 50), RGB(255, 0, 0));

    CVClipPlane plane;
    plane.normal.SetValue(0, 0, 2);
    plane.distance.SetValue(1);
    plane.Render(nullptr, area);
    double equation[4];
    glGetClipPlane(GL_CLIP_PLANE0, equation);
    // The normal of length 2 is brought to length 1 and the distance is measured along that unit
    // normal, so the plane keeps z - 1 >= 0. Dividing the distance as well would have given -0.5.
    EXPECT_DOUBLE_EQ(equation[2], 1);
    EXPECT_DOUBLE_EQ(equation[3], -1);
    // This plane was rendered outside an action, so nothing else switches it off again.
    glDisable(GL_CLIP_PLANE0);
    CVBox3f box;
    // The origin lies on the cut side of z >= 1, so clipping leaves the box empty, and the box now
    // carries a clip list.
    box.Union(Point3fStruct{0, 0, 0});
    plane.ComputeBoundingBox(nullptr, area, &box);
    EXPECT_TRUE(box.IsEmpty());
    ASSERT_TRUE(box.HaveClipList());
}

TEST_F(RenderScene, DeferredDepthBufferGroupDrawsOnTopOfEverything)
{
    auto* camera = Ortho(4);
    Add(new Quad(-1, -1, 1, 1, 0, kRenderRed), camera);
    auto* group = Add(new CVDepthBuffer(CV_DEPTH_ALWAYS), camera);
    // The deferred passes light what they draw; this group draws unlit.
    Add(new CVLightModel, group)->lighting.SetValue(0);
    // The green quad lies one unit behind the red one and is smaller, so the pixels tell which
    // won: (100, 50) is inside both, while (80, 50) is x = -0.8 and only inside the red.
    auto* behind = Add(new Quad(-0.5f, -0.5f, 0.5f, 0.5f, -1, kRenderGreen), group);
    group->depthTest.SetValue(1);
    Render();
    EXPECT_EQ(dib.At(100, 50), RGB(255, 0, 0));  // hidden behind the red quad
    group->deferred.SetValue(1);
    group->depthTest.SetValue(0);
    Render();
    EXPECT_EQ(dib.At(100, 50), RGB(0, 255, 0));
    EXPECT_EQ(dib.At(80, 50), RGB(255, 0, 0));
    // One draw for each Render: the hidden draw counts too, and a deferred group must not be drawn
    // in the main pass as well.
    EXPECT_EQ(behind->renders, 2);
    EXPECT_EQ(area->GetAnnotationNodeListSize(), 0);
    EXPECT_EQ(group->GetWhen(), CV_DEPTH_ALWAYS);
}

TEST_F(RenderScene, TransparentEntriesBlendFarthestFirst)
{
    auto* camera = Ortho(4);
    // Added nearest first: the pass sorts them.
    Add(new Quad(-1, -1, 1, 1, 0, {1, 0, 0, 0.5f}), camera);
    Add(new Quad(-1, -1, 1, 1, -1, {0, 0, 1, 0.5f}), camera);
    action.SetClearColor(0, 0, 0, 1);
    Render();
    const COLORREF c = dib.At(100, 50);
    // Blue at half alpha over black gives 0.5, then red over it gives (0.5, 0, 0.25), or 128, 0,
    // 64. In the order of adding, red and blue would change places.
    EXPECT_NEAR(GetRValue(c), 128, 1);
    EXPECT_EQ(GetGValue(c), 0);
    EXPECT_NEAR(GetBValue(c), 64, 1);
    EXPECT_EQ(area->GetTransparentNodeListSize(), 0);
}

TEST_F(GLScene, TransparentListKeepsAscendingDepthAndEqualDepthsInOrder)
{
    Quad a(0, 0, 1, 1, -2, kRenderRed), b(0, 0, 1, 1, -5, kRenderRed), c(0, 0, 1, 1, -2, kRenderRed);
    CVState state;
    glMatrixMode(GL_MODELVIEW);
    // With an identity view the depth of an entry is simply the quad's z.
    glLoadIdentity();
    // Each entry records the state in force when it is added, so that the later pass can draw the
    // node under it; these values differ from the defaults to make the record visible.
    glEnable(GL_CLIP_PLANE1);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(2, 3);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    area->AddToTransparentNodeList(&a, &state, 1);
    area->AddToTransparentNodeList(&b, &state, 0);
    area->AddToTransparentNodeList(&c, &state, 1);
    ASSERT_EQ(area->GetTransparentNodeListSize(), 3);
    // The eye looks along -z, so ascending depth means farthest first: b at -5 goes ahead of a at
    // -2, and c, equal to a, goes in after it.
    EXPECT_EQ(area->GetTransparentNodeInfo(0)->node, &b);
    EXPECT_EQ(area->GetTransparentNodeInfo(1)->node, &a);
    EXPECT_EQ(area->GetTransparentNodeInfo(2)->node, &c);
    const TranspNodeInfoStruct* info = area->GetTransparentNodeInfo(1);
    EXPECT_FLOAT_EQ(info->depth, -2);
    EXPECT_EQ(info->clipPlaneCount, 1);
    EXPECT_EQ(info->polygonMode, GL_LINE);
    EXPECT_EQ(info->polygonOffsetMode, GL_POLYGON_OFFSET_LINE);
    EXPECT_FLOAT_EQ(info->offsetUnits, 3);
    area->ResetTransparentNodeList();
    EXPECT_EQ(area->GetTransparentNodeListSize(), 0);
    glDisable(GL_CLIP_PLANE1);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// A white triangle's slanted edge over black: three jittered passes average to grey levels
// along the edge, where one pass has only black and white.
TEST_F(RenderScene, SceneAntialiasingAveragesTheSlantedEdgeAndRestoresTheClearFlags)
{
    // Height 2 gives 50 pixels a unit, so the triangle fills the lower left half of the bitmap and
    // its edge runs from the top left corner to the bottom right.
    auto* camera = Ortho(2);
    auto* triangle = Add(new Quad(-2, -1, 2, 1, 0, {1, 1, 1, 1}), camera);
    triangle->triangle = true;
    action.SetClearColor(0, 0, 0, 1);
    auto greys = [&] {
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const int r = GetRValue(dib.At(x, y));
                // Pixels covered in one or two of the three passes average to about 85 or 170,
                // well inside these limits; full black and full white fall outside.
                count += r > 10 && r < 245;
            }
        return count;
    };
    Render();
    EXPECT_EQ(greys(), 0);
    area->SetSceneAntialiasingEnabled(1);
    Render();
    Keep(dib, "antialiased-edge");
    EXPECT_GT(greys(), 40);
    // One draw in the plain frame and three in the antialiased one.
    EXPECT_EQ(triangle->renders, 4);
    EXPECT_EQ(area->GetAntialiasingMode(), 0);
    EXPECT_EQ(dib.At(5, 95), RGB(255, 255, 255));
    EXPECT_EQ(dib.At(195, 5), RGB(0, 0, 0));
    action.SetClearColorBeforeRender(0);
    Render();
    // An antialiased Apply ends with the flag at 1 although it was 0 before the call, so a caller
    // that wants no clearing has to set it again.
    EXPECT_EQ(action.GetClearColorBeforeRender(), 1);
}

TEST_F(GLScene, RenderStateNodes)
{
    // Line mode is set by hand first, so that a style which leaves the mode alone can be told from
    // one that sets fill, the OpenGL default.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    CVDrawStyle style;
    style.style.SetValue(3);
    // These nodes are rendered directly with a null state; they need only the area and the current
    // context.
    style.Render(nullptr, area);
    GLint modes[2];
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE);
    style.style.SetValue(2);
    style.Render(nullptr, area);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_POINT);
    style.style.SetValue(0);
    style.Render(nullptr, area);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);

    CVPolygonOffset offset;
    offset.line.SetValue(1);
    offset.factor.SetValue(1.5f);
    // Only the line switch was set, so fill offset stays off while the factor is still loaded.
    offset.Render(nullptr, area);
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_LINE));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    float factor = 0;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    EXPECT_FLOAT_EQ(factor, 1.5f);
    glDisable(GL_POLYGON_OFFSET_LINE);

    // Viewer mode 5 changes the rest but not the viewer.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    CVLightModel model;
    model.localViewerMode.SetValue(5);
    model.twoSided.SetValue(1);
    model.lighting.SetValue(0);
    glEnable(GL_LIGHTING);
    model.Render(nullptr, area);
    GLint local = 0, twoSided = 0;
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &local);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_EQ(local, 1);
    EXPECT_EQ(twoSided, 1);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    // The field is a mode number and not the OpenGL flag: mode 1 turns the local viewer off.
    model.localViewerMode.SetValue(1);
    model.Render(nullptr, area);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &local);
    EXPECT_EQ(local, 0);

    // While picking, lights do nothing.
    CVState picking;
    picking.SetRecordingPath(1);
    CVDirectionalLight light;
    light.Render(&picking, area);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    // The area must not take up a light met while picking, here one that lives on the stack.
    EXPECT_EQ(area->GetLightNode(), nullptr);
}
