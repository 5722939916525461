// The viewport's scene on real Mesa contexts off screen: the skeleton, projections, fitting and
// the window conversion, parent groups, X3D read back with Xerces, and the facet boxes with
// their outlines, peg holes and notches, checked on the nodes and in rendered pixels.
#include "LineShape.h"
#include "SceneFacets.h"
#include "SceneLineShapes.h"
#include "TaluSceneGraph.h"
#include "TaluWindowConversion.h"
#include "SceneObjects.h"
#include "VObject.h"
#include "VRep.h"
#include "OverlayItem.h"
#include "VDrawer.h"
#include "VViewport.h"

#include "SceneFrame.h"
#include "SceneTextures.h"
#include "WebServer.h"
#include "Label.h"

#include "PObject.h"

#include "core/Appearance.h"
#include "core/Box.h"
#include "core/Camera.h"
#include "core/Extrusion.h"
#include "core/FontStyle.h"
#include "core/GLRenderArea.h"
#include "core/Grid.h"
#include "core/IndexedLineSet.h"
#include "core/Light.h"
#include "core/Material.h"
#include "core/RenderToDIBAction.h"
#include "core/Shape.h"
#include "core/SimpleDIB.h"
#include "core/Text.h"
#include "core/Texture.h"

#include "gdi/DC.h"
#include "win32/Errors.h"
#include "win32/UrlDownload.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cmath>
#include <ctime>
#include <memory>

#include <sys/stat.h>
#include <cstring>

namespace {


const unsigned long kRed = 0x0000FF;  // 0x00BBGGRR

// The frame as a test fixture.
class SceneFixture : public ::testing::Test, protected SceneFrame {
protected:
    // The assertion sits in a helper, so a failing Apply ends only Render itself; the calling test
    // carries on and fails at its pixel checks as well. GoogleTest allows a fatal assertion only
    // in a function that returns void, which is why nothing is returned here.
    void Render(TaluSceneGraph& scene) { ASSERT_EQ(action.Apply(scene.GetTopView()), 1); }
    static bool IsWhite(const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }
    // The limits are loose because lighting changes the shade: a face coloured 255 red may come
    // out much darker, so 120 is enough as long as green and blue stay below 60. White fails the
    // test on its green and blue parts.
    static bool IsReddish(const QColor& c) { return c.red() > 120 && c.green() < 60 && c.blue() < 60; }
    // The result of save is dropped, so a picture that can't be written does not fail a test. The
    // files go to the system's temporary folder under a constant name, and a later run writes over
    // them.
    void SavePicture(const char* name) const { Picture().save(QDir::temp().filePath(name)); }
    // A plain facet block at the position, one facing unless counts are given.
    CVGroup* Block(TaluSceneGraph& scene, Point3fStruct at, float w, float h, float d, unsigned long colour = kRed,
                   VObject* object = nullptr)
    {
        // The three ones are the facing counts across, up and deep. The 3 before the colour is the
        // draw style that leaves the shape to the scene, the 0 after it is the transparency, and
        // the empty name with a null texture gives a plain coloured block. The pointer before the
        // object is the parent group, which is left null here.
        return scene.CreateFacet(at, w, h, d, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, colour, 0, "", nullptr, 0,
                                 0, 0, 0, nullptr, nullptr, object);
    }
};

// Gives a test an empty group of its own, so that counts of children and the last child are not
// disturbed by what was added to the scene before.
CVGroup* CreateProductGroupingFor(TaluSceneGraph& scene) { return scene.CreateProductGrouping(nullptr); }

template <class T>
T* ChildOf(CVGroup* group, int index)
{
    // Null stands for two cases, an index past the end and a child of another class, so one
    // ASSERT_NE covers both. The index must not be negative, since only the upper end is checked.
    return index < group->children.GetNum() ? dynamic_cast<T*>(group->children[index]) : nullptr;
}

}  // namespace

// Walks the node tree of a new scene from the root down. The child positions are part of what is
// checked: other tests rely on them, for example on the grid being the content's first child.
TEST_F(SceneFixture, TheSkeletonHoldsLightCameraAndTransformsAndAWireframeSceneStaysUnlit)
{
    // The third argument, 1, makes this a wireframe scene; the scene named lit below passes 0 and
    // is lit. The last argument is the scale factor, which GetScaleFactor gives back as 2.5.
    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 1, 0, 2.5f);
    CVGroup* root = scene.GetTopView();
    // The four children are, in order, the light model, the directional light, the draw style and
    // the camera. The count is asserted so that the test stops here when the skeleton has another
    // shape.
    ASSERT_EQ(root->children.GetNum(), 4);
    auto* lightModel = ChildOf<CVLightModel>(root, 0);
    ASSERT_NE(lightModel, nullptr);
    EXPECT_EQ(lightModel->lighting.GetValue(), 0);
    // Draw style 0 is the filled one, yet choosing it must not switch the lighting on in a scene
    // made as wireframe: the value is still 0 afterwards.
    scene.SetDrawStyle(0);
    EXPECT_EQ(lightModel->lighting.GetValue(), 0);
    EXPECT_EQ(ChildOf<CVDirectionalLight>(root, 1), scene.GetDirectLight());
    EXPECT_EQ(scene.GetDirectLight()->direction.GetValue().y, -0.6f);
    auto* style = ChildOf<CVDrawStyle>(root, 2);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->style.GetValue(), 0);
    scene.SetDrawStyle(2);
    EXPECT_EQ(style->style.GetValue(), 2);
    // The scene's style numbers are not simply copied to the node: 0 stays 0 and 2 stays 2, but 3
    // comes out as 0.
    scene.SetDrawStyle(3);
    EXPECT_EQ(style->style.GetValue(), 0);

    CVPerspectiveCamera* camera = scene.GetCamera();
    ASSERT_EQ(ChildOf<CVPerspectiveCamera>(root, 3), camera);
    EXPECT_FLOAT_EQ(camera->nearDistance.GetValue(), 0.1f);
    EXPECT_FLOAT_EQ(camera->farDistance.GetValue(), 300.0f);
    // The content and the highlights are siblings below the camera: the oblique transform holds
    // the content transform, and the highlight group stands beside it. Emptying the highlight
    // group therefore leaves the products alone.
    ASSERT_EQ(camera->children.GetNum(), 2);
    EXPECT_EQ(ChildOf<CVObliqueTransform>(camera, 0), scene.GetTopLevelTransform());
    EXPECT_EQ(ChildOf<CVGroup>(camera, 1), scene.GetHighlightGroup());
    // The group of the feedback boxes is closed to picking, so a box drawn around a block does not
    // get in the way of a pick on the block.
    EXPECT_EQ(scene.GetHighlightGroup()->selectable.GetValue(), 0);
    EXPECT_EQ(ChildOf<CVTransform>(scene.GetTopLevelTransform(), 0), scene.GetContentTransform());
    // The grid is child 0 of the content transform from the start. What a test adds begins at
    // index 1, and a scene without products still has one child there.
    auto* gridShape = ChildOf<CVShape>(scene.GetContentTransform(), 0);
    ASSERT_NE(gridShape, nullptr);
    EXPECT_EQ(gridShape->geometry.GetValue(), scene.GetGrid());
    EXPECT_NE(scene.GetGrid()->color.GetValue(), nullptr);

    const RGBColorStruct& selection = area->GetSelectionColor();
    // With parts of at most 1 each, a sum of 3 means all three are 1, that is a white selection
    // colour.
    EXPECT_EQ(selection.red + selection.green + selection.blue, 3.0f);
    // The inflation factor is static and so shared by all render areas. The destructor of
    // SceneFrame sets it back to 1, which keeps one test from changing the drawing of the next.
    EXPECT_EQ(CVGLRenderArea::GetWorldInflationFactor(), 1.0f);
    EXPECT_FLOAT_EQ(scene.GetScaleFactor(), 2.5f);
    EXPECT_EQ(scene.GetMinBitmapFontLabelSizeFactor(), 0.0);
    EXPECT_NE(scene.GetOffscreenAction(), nullptr);

    // The same render area serves a second scene while the first one still exists. Only the light
    // model is looked at here, as the counterpart to the unlit scene above.
    TaluSceneGraph lit(area, TALU_PROJECTION_FRONT, 0, 2, 1.0f);
    EXPECT_EQ(ChildOf<CVLightModel>(lit.GetTopView(), 0)->lighting.GetValue(), 1);
}

// Runs one scene through the projections and checks the nodes that carry them: the two shear
// angles on the oblique transform, and the perspective flag and field of view on the camera.
TEST_F(SceneFixture, EachProjectionSetsTheObliqueAnglesAndTheCamera)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_OBLIQUE, 0, 0, 1.0f);
    // Angles are in radians. 1.5707964 is a right angle and means no shear, so only the oblique
    // row, with about 78 degrees, slants the depth. 0.5235988 is 30 degrees, the opening of the
    // perspective camera. The last row passes a plain 0 cast to the enum and expects the same
    // settings as the front view.
    struct {
        TaluProjection projection;
        float angle;
        int perspective;
        float fieldOfView;
    } cases[] = {
        {TALU_PROJECTION_OBLIQUE, 1.3659099f, 0, 3.0f},     {TALU_PROJECTION_PERSPECTIVE, 1.5707964f, 1, 0.5235988f},
        {TALU_PROJECTION_FRONT, 1.5707964f, 0, 3.0f},       {TALU_PROJECTION_LEFT, 1.5707964f, 0, 3.0f},
        {TALU_PROJECTION_TOP, 1.5707964f, 0, 3.0f},         {static_cast<TaluProjection>(0), 1.5707964f, 0, 3.0f},
    };
    // The scene is not rebuilt between rows, so each row also shows that the one before left
    // nothing behind: after the perspective row, the front row must bring the perspective flag
    // back to 0 and the field of view back to 3.
    for (const auto& c : cases) {
        scene.SetProjection(c.projection);
        EXPECT_EQ(scene.GetProjection(), c.projection);
        EXPECT_FLOAT_EQ(scene.GetTopLevelTransform()->obliqueAngleX.GetValue(), c.angle) << c.projection;
        EXPECT_FLOAT_EQ(scene.GetTopLevelTransform()->obliqueAngleY.GetValue(), c.angle) << c.projection;
        EXPECT_EQ(scene.GetTopLevelTransform()->obliqueDepth.GetValue(), 0.0f);
        EXPECT_EQ(scene.GetCamera()->perspective.GetValue(), c.perspective) << c.projection;
        EXPECT_FLOAT_EQ(scene.GetCamera()->fieldOfView.GetValue(), c.fieldOfView) << c.projection;
    }
}

// Fits the same block once with equal scales and once stretched, and checks the result three ways:
// the scale on the content transform, rendered pixels just inside and outside the edges, and the
// scissor rectangle.
TEST_F(SceneFixture, FittingKeepsTheProportionsAndFillingStretchesToTheWidth)
{
    // A 2 x 2 block in a 200 x 100 bitmap: fitted it is 98 pixels square in the middle; filled
    // it is 196 x 98, with a 2-pixel margin on either side.
    for (int fit : {1, 0}) {
        // A new scene for each pass, because ScaleAndCenterScene writes its scale into the content
        // transform and the second pass must not start from the first one's.
        TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
        Block(scene, Point3fStruct{-1, -1, 1}, 2, 2, 2);
        // With the box, the world and the page all null, the scene measures its own content and
        // uses the GL viewport of 200 x 100 as the target. The last argument chooses between
        // fitting, 1, and filling, 0.
        scene.ScaleAndCenterScene(nullptr, nullptr, nullptr, fit);
        const Point3fStruct s = scene.GetContentTransform()->scale.GetValue();
        Render(scene);
        SavePicture(fit ? "sceneview_scene_fit.png" : "sceneview_scene_fill.png");
        EXPECT_TRUE(IsReddish(At(100, 50))) << fit;
        // A height of 98 in 100 rows leaves one row free at the top and one at the bottom. Row 3
        // is therefore inside the block, while row 0 is still background, in both passes.
        EXPECT_TRUE(IsReddish(At(100, 3))) << fit;
        EXPECT_TRUE(IsWhite(At(100, 0))) << fit;
        if (fit) {
            EXPECT_FLOAT_EQ(s.x, s.y);
            // Fitted, the block covers columns 51 to 149. Column 53 lies just inside, and 49 and
            // 151 just outside.
            EXPECT_TRUE(IsReddish(At(53, 50)));
            EXPECT_TRUE(IsWhite(At(49, 50)));
            EXPECT_TRUE(IsWhite(At(151, 50)));
            // The content is 98 pixels wide: 51 on each side.
            EXPECT_EQ(scene.GetScissorRect(), CRect(51, 0, 149, 100));
        } else {
            // The block is 2 units each way: 196 pixels across make 98 pixels a unit, 98 pixels up
            // make 49, so the scale in x is twice that in y. The tolerance grows with the scale,
            // since the sizes of the two are not known here.
            EXPECT_NEAR(s.x, 2 * s.y, 1e-4f * s.x);
            EXPECT_TRUE(IsReddish(At(3, 50)));
            EXPECT_TRUE(IsWhite(At(0, 50)));
            EXPECT_TRUE(IsWhite(At(199, 50)));
            // Sideways the scissor follows the content, from 2 to 198. Up and down it spans the
            // full viewport, from 0 to 100, and leaves out the one-pixel margins.
            EXPECT_EQ(scene.GetScissorRect(), CRect(2, 0, 198, 100));
        }
        EXPECT_EQ(scene.GetProjection(), TALU_PROJECTION_FRONT);
        // The bounding box is in the units of the objects: the block is still 2 wide after the
        // content transform has been scaled.
        EXPECT_NEAR(scene.GetBoundingBox().GetSize().x, 2.0f, 1e-5f);
    }
}

// The block is 1 x 1 and the world box 4 x 2, so the world decides both the target and the centre.
// The scene starts in the oblique view to show that measuring does not leave it in another one.
TEST_F(SceneFixture, AWorldBoxLargerThanTheContentIgnoresThePageAndCentresOnTheBox)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_OBLIQUE, 0, 0, 1.0f);
    Block(scene, Point3fStruct{0, 0, 0}, 1, 1, 1);
    CVBox3f world;
    world.SetSize(Point3fStruct{4, 2, 0});
    world.SetCenter(Point3fStruct{1, 0.5f, 0});
    const CRect page(0, 0, 50, 50);
    // The page is 50 x 50 and the viewport 100 high. A scissor bottom of 100 tells which of the
    // two was taken.
    scene.ScaleAndCenterScene(nullptr, &world, &page, 1);
    // The GL viewport, not the page, was the target: the scissor spans it.
    EXPECT_EQ(scene.GetScissorRect().top, 0);
    EXPECT_EQ(scene.GetScissorRect().bottom, 100);
    // The centre is that of the world box, (1, 0.5). The block alone would have given (0.5, 0.5),
    // so x is the telling value.
    const Point3fStruct c = scene.GetContentTransform()->center.GetValue();
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    EXPECT_FLOAT_EQ(c.y, 0.5f);
    // The projection was switched for the measure and is back.
    EXPECT_EQ(scene.GetProjection(), TALU_PROJECTION_OBLIQUE);
    EXPECT_FLOAT_EQ(scene.GetTopLevelTransform()->obliqueAngleX.GetValue(), 1.3659099f);
}

// Follows one point from object units to window pixels and back, then checks the extra offset that
// the oblique view gives to points off the z = 0 plane.
TEST_F(SceneFixture, ObjectAndWindowPointsConvertBothWaysAndTheShearOnlyInTheObliqueView)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    Block(scene, Point3fStruct{-1, -1, 1}, 2, 2, 2);
    scene.ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    float wx, wy, wz;
    // The block is 2 units in 98 pixels, 49 a unit, and is centred at (100, 50). Its lower left
    // corner lands at x = 100 - 49 = 51 and y = 50 + 49 = 99, because window y is counted
    // downwards.
    scene.ConvertObjectToWindow(-1, -1, 0, wx, wy, wz);
    EXPECT_NEAR(wx, 51, 0.01);
    EXPECT_NEAR(wy, 99, 0.01);
    float x, y, z;
    // The depth wz from the first call has to be handed back, as a window point alone stands for a
    // whole line of object points.
    scene.ConvertWindowToObject(wx, wy, wz, x, y, z);
    EXPECT_NEAR(x, -1, 1e-4);
    EXPECT_NEAR(y, -1, 1e-4);

    float dx = 1, dy = 1;
    // dx and dy start at 1, so a 0 afterwards shows that the call wrote them. A front view has no
    // shear, hence no offset at any depth.
    scene.WorldToWindowDepthOffset(-1, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    scene.SetProjection(TALU_PROJECTION_OBLIQUE);
    float ox, oy, oz;
    // The shear leaves the plane z = 0 in place, so the same corner has to land on the same pixel
    // in the front and the oblique view. Points behind or in front of it are the ones that move.
    scene.ConvertObjectToWindow(-1, -1, 0, ox, oy, oz);
    EXPECT_NEAR(ox, wx, 0.01);
    EXPECT_NEAR(oy, wy, 0.01);
    scene.WorldToWindowDepthOffset(0, dx, dy);
    EXPECT_NEAR(dx, 0, 1e-3);
    EXPECT_NEAR(dy, 0, 1e-3);
    scene.WorldToWindowDepthOffset(-1, dx, dy);
    // A point behind the front is sheared to the right and up: one unit is 49 pixels.
    EXPECT_GT(dx, 1.0f);
    EXPECT_LT(dy, -1.0f);
    double sx, sy;
    // The expected value comes from the library's own shear for one unit of depth, in object
    // units; times 49 pixels a unit it must equal the offset above. The absolute value takes the
    // sign out, since only the size is compared.
    CVObliqueTransform::GetObliqueTranslation(-1, 1.3659099, 1.3659099, 0, sx, sy);
    EXPECT_NEAR(dx, std::fabs(sx) * 49, 0.05);
    EXPECT_EQ(scene.GetProjection(), TALU_PROJECTION_OBLIQUE);
}

// Covers four things that share the content transform: nested product groups, the box measured
// over them, the list from product objects to their groups, and the floor.
TEST_F(SceneFixture, GroupsParentEntriesAndBoxesOfTheScene)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    CVGroup* group = scene.CreateProductGrouping(nullptr);
    // A null parent puts the group straight under the content transform. It is child 1 because the
    // grid is child 0.
    ASSERT_EQ(ChildOf<CVGroup>(scene.GetContentTransform(), 1), group);
    CVGroup* inner = scene.CreateProductGrouping(group);
    EXPECT_EQ(ChildOf<CVGroup>(group, 0), inner);
    scene.CreateFacet(Point3fStruct{1, 2, 0}, 1, 2, 0.5f, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, kRed, 0, "",
                      nullptr, 0, 0, 0, 0, nullptr, inner, nullptr);
    // The facet sits in the inner group, and the outer one is measured, so the box has to reach
    // through the nesting. The position is the lower left front corner and the depth runs towards
    // negative z: from (1, 2, 0) with size 1 x 2 x 0.5 the centre is (1.5, 3, -0.25).
    const CVBox3f box = scene.GetGroupBoundingBox(group);
    EXPECT_NEAR(box.GetCenter().x, 1.5f, 1e-5f);
    EXPECT_NEAR(box.GetCenter().y, 3.0f, 1e-5f);
    EXPECT_NEAR(box.GetCenter().z, -0.25f, 1e-5f);
    EXPECT_NEAR(box.GetSize().y, 2.0f, 1e-5f);

    // Both objects are made alike, so finding a different group for each shows that the list goes
    // by the object's address and not by its contents.
    PObject first(3), second(3);
    CVGroup* other = scene.CreateProductGrouping(nullptr);
    EXPECT_EQ(scene.LookupParentNode(&first), nullptr);
    scene.AddParentNode(&first, group);
    // A second entry for the same object does not replace the first: the lookup below still
    // returns group. To change the parent of an object the list has to be reset first.
    scene.AddParentNode(&first, other);
    scene.AddParentNode(&second, other);
    EXPECT_EQ(scene.LookupParentNode(&first), group);
    EXPECT_EQ(scene.LookupParentNode(&second), other);
    scene.ResetParentNodeList();
    EXPECT_EQ(scene.LookupParentNode(&first), nullptr);

    scene.CreateFloor();
    // The floor has no getter in use here; it is found as the last child of the content, which
    // holds only directly after CreateFloor.
    auto* floor = ChildOf<CVTransform>(scene.GetContentTransform(), scene.GetContentTransform()->children.GetNum() - 1);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->selectable.GetValue(), 0);
    auto* floorBox = dynamic_cast<CVBox*>(ChildOf<CVShape>(floor, 0)->geometry.GetValue());
    ASSERT_NE(floorBox, nullptr);
    // Picking is closed twice, on the transform above and on the box itself.
    EXPECT_TRUE(floorBox->IsNotSelectable());
    EXPECT_FLOAT_EQ(floorBox->size.GetValue().x, 10000.0f);
}

// Writes a scene to a file, reads it back with an independent XML parser and counts elements by
// tag name.
TEST_F(SceneFixture, TheSceneIsWrittenAsX3DWithAViewpoint)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("scene.x3d").toStdString();
    {
        // The scene lives in a block of its own, so it is destroyed before the file is parsed.
        TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
        Block(scene, Point3fStruct{0, 0, 0}, 1, 1, 1);
        Block(scene, Point3fStruct{1, 0, 0}, 1, 1, 1);
        scene.WriteX3D(file.c_str());
    }
    using namespace xercesc;
    // Xerces has to be initialised before its first use and terminated after its last object is
    // gone. The braces that follow destroy the parser, and with it the document it owns, before
    // Terminate is called.
    XMLPlatformUtils::Initialize();
    {
        XercesDOMParser parser;
        parser.parse(file.c_str());
        DOMDocument* document = parser.getDocument();
        ASSERT_NE(document, nullptr);
        // Xerces works on its own character type, so the tag is transcoded for the search. The
        // buffer from transcode belongs to the caller and is released after the count is taken.
        auto count = [&](const char* tag) {
            XMLCh* name = XMLString::transcode(tag);
            const XMLSize_t n = document->getElementsByTagName(name)->getLength();
            XMLString::release(&name);
            return n;
        };
        // A front view projects orthographically.
        EXPECT_EQ(count("OrthoViewpoint"), 1u);
        // The search compares whole tag names, so the OrthoViewpoint counted above is not counted
        // again here.
        EXPECT_EQ(count("Viewpoint"), 0u);
        // The grid's shape and each block's box shape.
        EXPECT_EQ(count("Box"), 2u);
        // Only a lower bound: the check does not depend on how many transforms the skeleton adds
        // around the blocks.
        EXPECT_GE(count("Transform"), 4u);
    }
    XMLPlatformUtils::Terminate();
}

// A TaluWindowConversion that was never tied to a viewport has no scene to ask. It must then give
// the same scales as its plain counterpart, and no shear offset.
TEST(SceneWindowConversion, WithoutAViewportTheConversionFitsAsThePlainOneAndHasNoDepthOffset)
{
    TaluWindowConversion conversion;
    VWindowConversion plain;
    const MBoundingRect world(0, 0, 4, 2);
    const CRect page(0, 0, 200, 100);
    conversion.ScaleToFit(world, page);
    plain.ScaleToFit(world, page);
    // Compared for exact equality, not within a tolerance: both objects get the same world and
    // page and are expected to run the same arithmetic.
    EXPECT_EQ(conversion.m_xScale, plain.m_xScale);
    EXPECT_EQ(conversion.m_yOffset, plain.m_yOffset);
    conversion.ScaleToFillPage(MBoundingRect(0, 0, 1, 1), page);
    EXPECT_EQ(conversion.m_xScale, 100.0);
    // Filling is remembered as fit flag 0, together with the page and the world box. The centre of
    // 0.5 is that of the 1 x 1 rectangle just passed in.
    EXPECT_EQ(conversion.GetFitFlag(), 0);
    EXPECT_EQ(conversion.GetWindowRect(), page);
    EXPECT_FLOAT_EQ(conversion.GetWorldBox().GetCenter().x, 0.5f);
    float dx = 1, dy = 1;
    conversion.WorldToWindowDepthOffset(-1, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// Checks that the viewport's plain conversion, which GDI drawing uses, agrees with what GL
// rendered. Blocks are drawn by the scene, their corners are converted by Converter(), and pixels
// are probed on both sides of the edges.
TEST_F(SceneFixture, AfterTheSceneIsRenderedAPointDrawnWithGdiLandsOnItsPixel)
{
    VViewport viewport;
    viewport.CreateTaluSceneGraph(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* scene = viewport.GetTaluSceneGraph();
    ASSERT_NE(scene, nullptr);
    // The content is 3 wide and 1.75 high. The height decides the scale: 98 / 1.75 = 56 pixels a
    // unit against 196 / 3 = 65, so the small block is about 28 pixels square.
    Block(*scene, Point3fStruct{0, 0, 0}, 3, 1, 1);
    Block(*scene, Point3fStruct{0.5f, 1.25f, 0}, 0.5f, 0.5f, 0.5f, 0xFF0000);
    scene->ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    Render(*scene);
    // Carries the scene's current transformation over to the plain conversion. It has to follow
    // the fit, because the fit sets the scale and offset it takes over; without it the corners
    // converted below would not match the picture.
    viewport.TaluConverter().ComputeTaluScaleAndOffset();

    // The small blue block's corners, converted by the plain conversion, frame its pixels.
    const CPoint lowLeft = viewport.Converter().Convert(MVector3D(0.5, 1.25, 0));
    const CPoint highRight = viewport.Converter().Convert(MVector3D(1.0, 1.75, 0));
    // The higher corner has the smaller window y, since rows are counted from the top.
    EXPECT_LT(highRight.y, lowLeft.y);
    const QColor inside = At((lowLeft.x + highRight.x) / 2, (lowLeft.y + highRight.y) / 2);
    EXPECT_GT(inside.blue(), 120);
    EXPECT_LT(inside.red(), 60);
    // Each side of the blue block is probed along its middle, one or two pixels away from the
    // converted edge. That leaves room for rounding, but a shift of a few pixels between GL and
    // GDI would be noticed.
    EXPECT_TRUE(IsWhite(At(lowLeft.x - 2, (lowLeft.y + highRight.y) / 2)));
    EXPECT_GT(At(lowLeft.x + 1, (lowLeft.y + highRight.y) / 2).blue(), 120);
    EXPECT_TRUE(IsWhite(At(highRight.x + 1, (lowLeft.y + highRight.y) / 2)));
    EXPECT_GT(At(highRight.x - 2, (lowLeft.y + highRight.y) / 2).blue(), 120);
    EXPECT_TRUE(IsWhite(At((lowLeft.x + highRight.x) / 2, lowLeft.y + 2)));
    EXPECT_GT(At((lowLeft.x + highRight.x) / 2, lowLeft.y - 2).blue(), 120);

    // A dot drawn with GDI at the red block's top right corner sits on its last red pixel.
    CDC* dc = CDC::FromHandle(action.GetSimpleDIB()->GetDC());
    // The point (3, 1) is the red block's top right corner. The checks before the dot is drawn
    // look diagonally to both sides of it: one pixel in and down is red, one pixel out and two up
    // is background.
    const CPoint corner = viewport.Converter().Convert(MVector3D(3, 1, 0));
    EXPECT_TRUE(IsReddish(At(corner.x - 1, corner.y + 1)));
    EXPECT_TRUE(IsWhite(At(corner.x + 1, corner.y - 2)));
    // GDI draws into the same bitmap that At reads, so the dot can be checked by reading the pixel
    // back at the converted coordinates.
    dc->SetPixel(corner.x, corner.y, RGB(0, 255, 0));
    EXPECT_EQ(At(corner.x, corner.y), QColor(0, 255, 0));
    SavePicture("sceneview_scene_conversion.png");

    // Fitting while the scene draws: zoomed, a larger world leaves the zoom alone; unzoomed,
    // the scene viewport is marked dirty.
    const double xScale = viewport.GetXScale();
    // A scale of 2 on the top level transform stands for a zoomed view. The fit that follows must
    // then neither change the conversion nor mark the viewport dirty, or the zoom would be lost.
    scene->GetTopLevelTransform()->scale.SetValue(2, 2, 2);
    viewport.TaluConverter().ScaleToFit(MBoundingRect(-10, -10, 10, 10), CRect(0, 0, 200, 100));
    EXPECT_EQ(viewport.IsTaluViewportDirty(), 0);
    EXPECT_EQ(viewport.GetXScale(), xScale);
    scene->GetTopLevelTransform()->scale.SetValue(1, 1, 1);
    viewport.TaluConverter().ScaleToFit(MBoundingRect(-10, -10, 10, 10), CRect(0, 0, 200, 100));
    // Unzoomed, the fit is only noted: the dirty flag is set, while the x scale keeps its old
    // value at this point.
    EXPECT_EQ(viewport.IsTaluViewportDirty(), 1);
    EXPECT_EQ(viewport.GetXScale(), xScale);
    // After this the local scene pointer is no longer valid. The viewport reports null, which is
    // how callers can tell that no scene is there.
    viewport.DeleteTaluSceneGraph();
    EXPECT_EQ(viewport.GetTaluSceneGraph(), nullptr);
}

namespace {

// Finds the box shape of a facet node in either of its two forms: as a direct child, or wrapped
// with a draw style of its own. The first match in child order is returned, and null when there is
// none.
CVShape* FacetShape(CVGroup* node)
{
    for (int i = 0; i < node->children.GetNum(); ++i) {
        if (auto* shape = dynamic_cast<CVShape*>(node->children[i]))
            return shape;
        auto* group = dynamic_cast<CVGroup*>(node->children[i]);
        // The wrapper made for a facet's own draw style has exactly two children, the style and
        // then the shape. The count is checked before children[1] is read, so shorter groups are
        // passed over.
        if (group && group->children.GetNum() == 2)
            if (auto* shape = dynamic_cast<CVShape*>(group->children[1]))
                return shape;
    }
    return nullptr;
}

// The geometry of the last shape under the node's last group (outlines, peg holes, notches).
template <class T>
T* LastGroupGeometry(CVGroup* node)
{
    // Looks only at the node's last child, and the node must have at least one. Outlines, peg
    // holes and notches are added after the box, so the caller has to ask for the kind it added
    // last.
    auto* group = dynamic_cast<CVGroup*>(node->children[node->children.GetNum() - 1]);
    if (!group || group->children.GetNum() == 0)
        return nullptr;
    // The first child of that group is taken. Null comes back when it is no shape or when its
    // geometry is not of the class asked for.
    auto* shape = dynamic_cast<CVShape*>(group->children[0]);
    return shape ? dynamic_cast<T*>(shape->geometry.GetValue()) : nullptr;
}

}  // namespace

// The box has half sizes 1, 2 and 3, and three different texture starts and ends, so a mixed-up
// axis or end shows in the numbers. No scene or GL context is needed for it.
TEST(SceneFacetBox, CornersTextureCoordinatesAndFacesFollowTheFaceTable)
{
    CVgrBox box(2, 4, 6, 0.5f, 0.25f, 0.125f, 3, 2, 1);
    // Left, back, right and front have four points each, 16 in all. Top and bottom have five each
    // because they repeat their first corner: 16 + 10 = 26. Points are not shared between faces,
    // as each face needs its own texture coordinates.
    ASSERT_EQ(box.coord.GetValue()->point.GetNum(), 26);
    ASSERT_EQ(box.texCoord.GetValue()->point.GetNum(), 26);
    struct {
        int corner;
        Point3fStruct point;
        Point2fStruct texture;
    } cases[] = {
        {0, {-1, -2, 3}, {1, 0.25f}},        // left: (z end, y start)
        {2, {-1, 2, -3}, {0.125f, 2}},       // left: (z start, y end)
        {4, {-1, -2, -3}, {3, 0.25f}},       // back: (x end, y start)
        {11, {1, -2, 3}, {0.125f, 0.25f}},   // right: (z start, y start)
        {14, {-1, 2, 3}, {0.5f, 2}},         // front: (x start, y end)
        {16, {-1, 2, -3}, {0.5f, 1}},        // top: (x start, z end)
        {20, {-1, 2, -3}, {0.5f, 1}},        // top repeats its first corner
        {22, {1, -2, 3}, {3, 1}},            // bottom: (x end, z end)
        {25, {1, -2, -3}, {3, 0.125f}},      // bottom repeats its first corner
    };
    for (const auto& c : cases) {
        const Point3fStruct& p = box.coord.GetValue()->point[c.corner];
        const Point2fStruct& t = box.texCoord.GetValue()->point[c.corner];
        EXPECT_EQ(p.x, c.point.x) << c.corner;
        EXPECT_EQ(p.y, c.point.y) << c.corner;
        EXPECT_EQ(p.z, c.point.z) << c.corner;
        EXPECT_EQ(t.x, c.texture.x) << c.corner;
        EXPECT_EQ(t.y, c.texture.y) << c.corner;
    }
    // Four faces take four indices and a -1, that is 20. The top takes five and a -1, and the
    // bottom five without a closing -1: 20 + 6 + 5 = 31.
    ASSERT_EQ(box.coordIndex.GetNum(), 31);
    const int ends[] = {4, 9, 14, 19, 25};
    for (int end : ends)
        EXPECT_EQ(box.coordIndex[end], -1) << end;
    EXPECT_EQ(box.coordIndex[30], 25);
    // The bottom's indices start at 26, after the top's -1 at 25, and its first point is 21, after
    // the top's points 16 to 20.
    EXPECT_EQ(box.coordIndex[26], 21);
    ASSERT_EQ(box.normal.GetValue()->vector.GetNum(), 6);
    // The normals stand in the order of the faces, left, back, right, front, top, bottom, so
    // number 3 points to +z and number 5 to -y.
    EXPECT_EQ(box.normal.GetValue()->vector[3].z, 1.0f);
    EXPECT_EQ(box.normal.GetValue()->vector[5].y, -1.0f);
    // One normal serves a whole face, not a corner; the six vectors above match the six faces only
    // with this setting.
    EXPECT_EQ(box.normalPerVertex.GetValue(), 0);
    // Each flag is 0 or 1, so a sum of 3 means that all three are set.
    EXPECT_EQ(box.ccw.GetValue() + box.solid.GetValue() + box.convex.GetValue(), 3);
}

// A facet of several facings is one box, not several. The picture is repeated by letting the
// texture coordinates run past 1, which is checked first on the box and then in the rendered
// pixels.
TEST_F(SceneFixture, AFacetOfThreeFacingsRepeatsItsPictureOnceAFacing)
{
    QTemporaryDir dir;
    // Left half red, right half blue.
    QImage picture(64, 64, QImage::Format_RGB32);
    // Two halves of different colour show the direction as well as the number of repeats: a
    // mirrored or stretched picture would put blue where red is expected.
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            picture.setPixelColor(x, y, x < 32 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    const QString file = dir.filePath("facing.png");
    ASSERT_TRUE(picture.save(file));

    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    auto* texture = new CVImageTexture;
    texture->url.Add(file.toUtf8().constData());
    // The facet's own colour is green, so red and blue pixels later on can only come from the
    // picture.
    CVGroup* node = scene.CreateFacet(Point3fStruct{0, 0, 0}, 1, 1, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3,
                                      0x00FF00, 0, file.toUtf8().constData(), texture, 1, 0, 0, 0, nullptr, nullptr,
                                      nullptr);
    CVShape* shape = FacetShape(node);
    ASSERT_NE(shape, nullptr);
    auto* box = dynamic_cast<CVgrBox*>(shape->geometry.GetValue());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->texCoord.GetValue()->point[12].x, 3.0f);  // front: x end = the count
    EXPECT_EQ(shape->appearance.GetValue()->material.GetValue()->diffuseColor.GetValue().green, 1.0f);
    // The appearance holds the very texture node that was passed in, not another one made from the
    // file name.
    EXPECT_EQ(shape->appearance.GetValue()->texture.GetValue(), texture);

    scene.ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    Render(scene);
    SavePicture("sceneview_scene_facings.png");
    // 3 x 1 fills 196 x 65 pixels from x = 2: each facing about 65 pixels, red then blue.
    for (int facing = 0; facing < 3; ++facing) {
        // The facings start at columns 2, 67 and 132 and are about 65 wide. Column 14 of a facing
        // lies in its red half and column 50 in its blue half, both well away from the seams at 32
        // and 65.
        const int left = 2 + facing * 196 / 3;
        const QColor red = At(left + 14, 50), blue = At(left + 50, 50);
        EXPECT_GT(red.red(), 120) << facing;
        EXPECT_LT(red.blue(), 60) << facing;
        EXPECT_GT(blue.blue(), 120) << facing;
        EXPECT_LT(blue.red(), 60) << facing;
    }
}

// Goes through the options that change how a facet node is built: transparency, stipple, an own
// draw style, a turn about the vertical axis and a wireframe scene.
TEST_F(SceneFixture, TransparencyStipplesRotationAndDrawStylesShapeTheFacetNode)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    auto* texture = new CVImageTexture;
    texture->url.Add("missing.png");
    // The picture does not need to exist, as this scene is not rendered. Passing a texture is
    // enough to get the box with texture coordinates.
    CVGroup* glass = scene.CreateFacet(Point3fStruct{0, 0, 0}, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3,
                                       kRed, 0.5f, "missing.png", texture, 0, 0, 0, 0, nullptr, nullptr, nullptr);
    auto* box = dynamic_cast<CVgrBox*>(FacetShape(glass)->geometry.GetValue());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTransparent());
    // A solid shape has its back faces culled. A half transparent box must show them through the
    // front, so solid is off.
    EXPECT_EQ(box->solid.GetValue(), 0);
    // The same facet without a texture, with stipple 3 and draw style 1. It gets a plain CVBox,
    // and the stipple number turns into index 2, one less.
    CVGroup* plain = scene.CreateFacet(Point3fStruct{0, 0, 0}, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1,
                                       kRed, 0.5f, "", nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr);
    CVGeometry* plainBox = FacetShape(plain)->geometry.GetValue();
    EXPECT_TRUE(plainBox->IsKindOf(RUNTIME_CLASS(CVBox)));
    EXPECT_TRUE(plainBox->IsTransparent());
    EXPECT_TRUE(plainBox->IsStippled());
    EXPECT_EQ(plainBox->GetStippleIndex(), 2);
    EXPECT_EQ(plainBox->GetStipplePercent(), 100);
    // Not pickable without a pickable view object.
    EXPECT_TRUE(plainBox->IsNotSelectable());
    // Draw style 1 outlines this facet alone: a group of a line draw style and the shape,
    // after the polygon offset.
    ASSERT_EQ(plain->children.GetNum(), 2);
    EXPECT_NE(dynamic_cast<CVPolygonOffset*>(plain->children[0]), nullptr);
    auto* styled = dynamic_cast<CVGroup*>(plain->children[1]);
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(dynamic_cast<CVDrawStyle*>(styled->children[0])->style.GetValue(), 1);
    // Draw style 3 leaves the shape to the scene's draw style.
    EXPECT_NE(dynamic_cast<CVShape*>(glass->children[1]), nullptr);

    // An upright facet of 1 x 2 x 3 at the origin. Its node is moved to the middle of the box,
    // (0.5, 1, -1.5), because the box geometry is centred on its own origin while the position
    // names a corner.
    CVGroup* upright = Block(scene, Point3fStruct{0, 0, 0}, 1, 2, 3);
    float angle = 1;
    Point3fStruct axis;
    static_cast<CVTransform*>(upright)->rotation.GetValue(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    const Point3fStruct t = static_cast<CVTransform*>(upright)->translation.GetValue();
    EXPECT_FLOAT_EQ(t.x, 0.5f);
    EXPECT_FLOAT_EQ(t.y, 1.0f);
    EXPECT_FLOAT_EQ(t.z, -1.5f);
    auto* turned = static_cast<CVTransform*>(
        scene.CreateFacet(Point3fStruct{0, 0, 0}, 1, 2, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 90, 0, 0, 3, kRed, 0, "",
                          nullptr, 1, 0, 0, 0, nullptr, nullptr, nullptr));
    turned->rotation.GetValue(axis, angle);
    EXPECT_NEAR(angle, 1.5707964f, 1e-5f);
    EXPECT_NEAR(std::fabs(axis.y), 1.0f, 1e-5f);
    // The turn is made about the position and not about the middle of the box. Seen from the box's
    // centre, the lower left front corner is (-0.5, -1, 1.5), which is half of each size.
    const Point3fStruct c = turned->center.GetValue();
    EXPECT_FLOAT_EQ(c.x, -0.5f);
    EXPECT_FLOAT_EQ(c.y, -1.0f);
    EXPECT_FLOAT_EQ(c.z, 1.5f);
    // Turned, the outline closes the back face too: a depth loop at the back and the front.
    auto* turnedLines = LastGroupGeometry<CVIndexedLineSet>(turned);
    ASSERT_NE(turnedLines, nullptr);
    // Each loop takes five points and six indices. Two loops fill indices 0 to 11, so number 11 is
    // a -1 and the third loop starts at 12 with point 10. The first loop lies at z = -1.5 and the
    // second, from point 5, at z = 1.5.
    EXPECT_EQ(turnedLines->coordIndex[11], -1);
    EXPECT_EQ(turnedLines->coordIndex[12], 10);
    EXPECT_FLOAT_EQ(turnedLines->coord.GetValue()->point[0].z, -1.5f);
    EXPECT_FLOAT_EQ(turnedLines->coord.GetValue()->point[5].z, 1.5f);

    TaluSceneGraph wire(area, TALU_PROJECTION_FRONT, 1, 0, 1.0f);
    CVGroup* wired = Block(wire, Point3fStruct{0, 0, 0}, 1, 1, 1);
    // In a wireframe scene the shape is child 0: there is no polygon offset node in front of it,
    // as there is in the filled scene above.
    EXPECT_NE(dynamic_cast<CVShape*>(wired->children[0]), nullptr);
}

// Checks the lines that separate the facings of a block of 3 x 2 x 1, by reading the point and
// index arrays at the places where each loop starts.
TEST_F(SceneFixture, FacingOutlinesStepAcrossEveryAxis)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    CVGroup* node = scene.CreateFacet(Point3fStruct{0, 0, 0}, 1, 1, 1, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3,
                                      kRed, 0, "", nullptr, 1, 0, 0, 0, nullptr, nullptr, nullptr);
    auto* lines = LastGroupGeometry<CVIndexedLineSet>(node);
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->IsNotSelectable());
    // The arrays are sized by the number of facings, 3 x 2 x 1 = 6, giving 48 points and 72
    // indices, and are not cut down to what is used.
    const CVMFVec3f& points = lines->coord.GetValue()->point;
    // Room for 8 points and 12 indices a facing; used: two x loops, one y loop, one depth loop
    // and four depth edges.
    EXPECT_EQ(points.GetNum(), 48);
    EXPECT_EQ(lines->coordIndex.GetNum(), 72);
    // The box runs from -1.5 to 1.5 across and from -1 to 1 up. Adding one facing gives -0.5 for
    // the first x loop, 0.5 for the second and 0 for the y loop. A loop has five points, so they
    // start at 0, 5, 10 and 15, and the depth edges at 20.
    EXPECT_FLOAT_EQ(points[0].x, -0.5f);   // first x loop at x0 + w
    EXPECT_FLOAT_EQ(points[5].x, 0.5f);    // the second one facing on
    EXPECT_FLOAT_EQ(points[10].y, 0.0f);   // the y loop at y0 + h
    EXPECT_FLOAT_EQ(points[15].z, 0.5f);   // the depth loop at the front
    EXPECT_FLOAT_EQ(points[20].x, -1.5f);  // the depth edges
    EXPECT_FLOAT_EQ(points[21].z, 0.5f);
    // Four loops of six indices make 24 and four edges of three make 12, so the last used index is
    // 35, a -1, and number 36 is the first unused one.
    EXPECT_EQ(lines->coordIndex[28 + 7], -1);
    EXPECT_EQ(lines->coordIndex[28 + 8], 0);  // the rest left 0
}

// Peg holes are one point set over the whole face, while notches are separate boxes, one node
// each. Both are made relative to the middle of the facet.
TEST_F(SceneFixture, PegHolesFillTheFaceAndNotchesFollowTheirColumnMode)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    CVGroup* board = scene.CreateFacet(Point3fStruct{0, 0, 0}, 1, 0.5f, 0.1f, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 3, kRed, 0, "", nullptr, 0, 0, 0.1f, 0.1f, nullptr, nullptr, nullptr);
    auto* holes = LastGroupGeometry<CVPointSet>(board);
    ASSERT_NE(holes, nullptr);
    const CVMFVec3f& points = holes->coord.GetValue()->point;
    // Holes start one pitch in from the edge. Across, -0.4 to 0.4 in steps of 0.1 gives 9 columns;
    // up, -0.15 to 0.15 gives 4 rows. They lie at z = 0.05, half the depth, on the front face.
    ASSERT_EQ(points.GetNum(), 9 * 4);
    EXPECT_NEAR(points[0].x, -0.4f, 1e-6f);
    EXPECT_NEAR(points[0].y, -0.15f, 1e-6f);
    EXPECT_NEAR(points[0].z, 0.05f, 1e-6f);
    EXPECT_NEAR(points[1].y, -0.05f, 1e-6f);  // rows inside columns
    EXPECT_TRUE(holes->IsNotSelectable());
    EXPECT_FALSE(holes->IsVRMLCompliant());

    CVGroup* narrow = CreateProductGroupingFor(scene);
    // The board is narrower than one pitch, so no column has room. A point set is still made, with
    // no points in it, and readers of the node must cope with that.
    scene.CreatePegHoleMatrix(0.0127f, 1, 0.1f, 1, 0.1f, 0.1f, narrow);
    EXPECT_EQ(LastGroupGeometry<CVPointSet>(narrow)->coord.GetValue()->point.GetNum(), 0);

    // Mode 1 puts notches at the left, 2 at the right, 3 in the middle and 0 at both sides. The
    // left column is at -0.5 + 0.05 + 0.01 = -0.44: the board's edge, the offset and half a notch.
    // The last row has a pitch of 0.
    struct {
        int mode;
        float pitch;
        int columns;
        float firstX;
    } cases[] = {{1, 0.1f, 1, -0.44f}, {0, 0.1f, 2, -0.44f}, {2, 0.1f, 1, 0.44f}, {3, 0.1f, 1, 0.0f}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        PObject upright(3);
        upright.SetValue(300, 1);
        upright.SetValue(303, c.pitch);
        upright.SetValue(302, 0.05);
        upright.SetValue(169, 0.05);
        upright.SetValue(170, 0.02);
        upright.SetValue(171, 0.02);
        upright.SetValue(168, c.mode);
        CVGroup* parent = CreateProductGroupingFor(scene);
        scene.CreateNotches(1, 1, 0.2f, &upright, parent);
        // A pitch of 0 makes nothing at all, not even an empty group, unlike the peg holes above.
        // The division by the pitch that gives the row count does not come into play.
        if (c.columns == 0) {
            EXPECT_EQ(parent->children.GetNum(), 0);
            continue;
        }
        ASSERT_EQ(parent->children.GetNum(), 1) << c.mode;
        auto* notches = dynamic_cast<CVGroup*>(parent->children[0]);
        // (1 - 0.02 - 0.05) / 0.1 whole steps and one more: 10 rows.
        ASSERT_EQ(notches->children.GetNum(), 10 * c.columns) << c.mode;
        auto* first = dynamic_cast<CVTransform*>(notches->children[0]);
        EXPECT_NEAR(first->translation.GetValue().x, c.firstX, 1e-6f) << c.mode;
        // The first row is reckoned from the bottom edge, as the columns are from the side: the
        // offset plus half the height of the notch. Its depth of 0.1005 is half the board's 0.2
        // and a little more, which lifts it off the front face.
        EXPECT_NEAR(first->translation.GetValue().y, 0.05f - 0.5f + 0.01f, 1e-6f);
        EXPECT_NEAR(first->translation.GetValue().z, 0.1005f, 1e-6f);
        auto* notchBox = dynamic_cast<CVBox*>(dynamic_cast<CVShape*>(first->children[0])->geometry.GetValue());
        EXPECT_FLOAT_EQ(notchBox->size.GetValue().y, 0.02f);
        EXPECT_EQ(notchBox->size.GetValue().z, 0.0f);
    }
}

namespace {

// Makes a label centred both ways, so a test that does not ask for another placement gets the text
// at the given point, without the shift by half the box.
FLabel LabelOfHeight(int height)
{
    FLabel label;
    // The font is changed in a local copy and has to be set again; writing to the copy alone would
    // leave the label as it was.
    LOGFONT font = label.GetLogicalFont();
    font.lfHeight = height;
    label.SetLogicalFont(font);
    label.SetHorizontalJustification(JUSTIFY_HCENTER);
    label.SetVerticalJustification(JUSTIFY_VCENTER);
    return label;
}

// Returns the text of the label added last, to the parent given or else to the scene's content. It
// is meant to be called directly after a label is made: when something else was added last, or the
// node has no children, the result is null.
CVText* LastText(TaluSceneGraph& scene, CVGroup* parent = nullptr)
{
    CVGroup* group = parent ? parent : scene.GetContentTransform();
    auto* node = dynamic_cast<CVTransform*>(group->children[group->children.GetNum() - 1]);
    if (!node || node->children.GetNum() == 0)
        return nullptr;
    auto* shape = dynamic_cast<CVShape*>(node->children[0]);
    return shape ? dynamic_cast<CVText*>(shape->geometry.GetValue()) : nullptr;
}

}  // namespace

// Both rules are static functions and need no scene: the one that tells a dark background from a
// light one, and the one that turns a position number into two justifications.
TEST(SceneLabelRules, DarkColoursAndTheNineLabelPositions)
{
    EXPECT_TRUE(TaluSceneGraph::IsDarkColor(0x000000));
    EXPECT_TRUE(TaluSceneGraph::IsDarkColor(0xFF0000));   // blue
    EXPECT_FALSE(TaluSceneGraph::IsDarkColor(0xFFFFFF));
    EXPECT_FALSE(TaluSceneGraph::IsDarkColor(0x00FFFF));  // yellow
    // These two greys are neighbours: 145 / 255 = 0.5686 counts as dark and 146 / 255 = 0.5725 as
    // light, so the limit lies between them.
    EXPECT_TRUE(TaluSceneGraph::IsDarkColor(0x919191));   // 0.56863
    EXPECT_FALSE(TaluSceneGraph::IsDarkColor(0x929292));  // 0.573

    const FLabel label = LabelOfHeight(12);
    // Positions 1 to 9 read like text, three across and three down: 6 is the right end of the
    // middle row. A number outside that range, here 12, is placed in the middle.
    struct {
        int position;
        FHorizontalJustification h;
        FVerticalJustification v;
    } cases[] = {{1, JUSTIFY_LEFT, JUSTIFY_TOP},       {2, JUSTIFY_HCENTER, JUSTIFY_TOP},
                 {3, JUSTIFY_RIGHT, JUSTIFY_TOP},      {4, JUSTIFY_LEFT, JUSTIFY_VCENTER},
                 {5, JUSTIFY_HCENTER, JUSTIFY_VCENTER}, {6, JUSTIFY_RIGHT, JUSTIFY_VCENTER},
                 {7, JUSTIFY_LEFT, JUSTIFY_BOTTOM},    {8, JUSTIFY_HCENTER, JUSTIFY_BOTTOM},
                 {9, JUSTIFY_RIGHT, JUSTIFY_BOTTOM},   {12, JUSTIFY_HCENTER, JUSTIFY_VCENTER}};
    for (const auto& c : cases) {
        // The label passed in is const and the placed one comes back as a new object, so every row
        // starts from the same centred label.
        const FLabel placed = TaluSceneGraph::LabelAtPosition(label, c.position);
        EXPECT_EQ(placed.GetHorizontalJustification(), c.h) << c.position;
        EXPECT_EQ(placed.GetVerticalJustification(), c.v) << c.position;
    }
}

// The fourth argument of the scene chooses how labels are made: 1 gives outline labels, cut to the
// room they have, and 0 gives labels that keep all their lines.
TEST_F(SceneFixture, OutlineLabelsKeepTheirFirstLineCutToTheBoxAndPixelLabelsKeepEveryLine)
{
    TaluSceneGraph outline(area, TALU_PROJECTION_FRONT, 0, 1, 1.0f);
    const FLabel label = LabelOfHeight(10);  // hf = 1: 50 characters a unit
    const int before = outline.GetContentTransform()->children.GetNum();
    // A box 0.03 wide has room for 0.03 x 50 = 1.5 characters. That is too little, and no node is
    // added.
    outline.CreateLabel("AB", &label, Point3fStruct{0, 0, 0}, TALU_PROJECTION_FRONT, 0.03f, 1, 0, 0, 0, 0, 3,
                        nullptr, nullptr);
    EXPECT_EQ(outline.GetContentTransform()->children.GetNum(), before);
    // The leading line break and the blanks are dropped, so the first line is "Cola Light 330". At
    // 0.1 x 50 = 5 characters it is cut to "Cola ", with the blank as its fifth character, and the
    // truncation is remembered by the scene.
    outline.CreateLabel("\n  Cola Light 330  \nsecond\nthird", &label, Point3fStruct{1, 2, 3}, TALU_PROJECTION_FRONT,
                        0.1f, 1, 0, 0, 0, 0, 8, nullptr, nullptr);
    CVText* text = LastText(outline);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->string.GetNum(), 1);
    EXPECT_EQ(text->string[0], CString("Cola "));
    EXPECT_EQ(outline.IsLabelTruncated(), 1);
    EXPECT_NEAR(dynamic_cast<CVFontStyle*>(text->fontStyle.GetValue())->size.GetValue(), 0.035f, 1e-6f);
    EXPECT_TRUE(text->IsNotSelectable());

    TaluSceneGraph bitmap(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    // With the flag after the three zeros set to 1, the text is split at its line breaks into one
    // string a line, and the carriage return does not stay in the first one.
    bitmap.CreateLabel("Cola\r\nLight", &label, Point3fStruct{0, 0, 0}, TALU_PROJECTION_FRONT, 1, 1, 0, 0, 0, 1, 0,
                       nullptr, nullptr);
    text = LastText(bitmap);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->string.GetNum(), 2);
    EXPECT_EQ(text->string[0], CString("Cola"));
    EXPECT_EQ(text->string[1], CString("Light"));
    EXPECT_FALSE(text->IsNotSelectable());
    // With the same flag at 0 the text stays a single string with its line breaks in it and one
    // more at the end, and the box's width is given to the text node as a limit.
    bitmap.CreateLabel("Cola\nLight", &label, Point3fStruct{0, 0, 0}, TALU_PROJECTION_FRONT, 1, 1, 0, 0, 0, 0, 0,
                       nullptr, nullptr);
    text = LastText(bitmap);
    ASSERT_EQ(text->string.GetNum(), 1);
    EXPECT_EQ(text->string[0], CString("Cola\nLight\n"));
    EXPECT_EQ(text->GetMaxWidth(), 1.0f);

    // A label aligned to the bottom right moves by half the box; in the top view along z.
    const FLabel corner = TaluSceneGraph::LabelAtPosition(label, 9);
    bitmap.CreateLabel("x", &corner, Point3fStruct{0, 0, 0}, TALU_PROJECTION_TOP, 2, 1, 0, 0, 0, 0, 0, nullptr,
                       nullptr);
    // The box is 2 x 1, so the bottom right corner is 1 to the right and 0.5 down. Seen from the
    // top, down is +z, and so y is not the coordinate that changes. The height limit is negated in
    // this view.
    const Point3fStruct at = dynamic_cast<CVTransform*>(bitmap.GetContentTransform()->children[
        bitmap.GetContentTransform()->children.GetNum() - 1])->translation.GetValue();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 0.5f);
    EXPECT_EQ(LastText(bitmap)->GetMaxHeight(), -1.0f);
}

// Makes labels through the viewport's drawer, which has to find the product's box from its group,
// choose a readable colour and decide on which side of the block the text goes.
TEST_F(SceneFixture, ALabelOnADarkBlockIsWhiteAndATurnedProductsLabelGoesToItsSide)
{
    VViewport viewport;
    viewport.CreateTaluSceneGraph(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* scene = viewport.GetTaluSceneGraph();
    const unsigned long navy = 0x600000;
    ASSERT_TRUE(TaluSceneGraph::IsDarkColor(navy));
    CVGroup* group = scene->CreateProductGrouping(nullptr);
    scene->CreateFacet(Point3fStruct{0, 0, 0}, 2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, navy, 0, "",
                       nullptr, 0, 0, 0, 0, nullptr, group, nullptr);
    FLabel label = LabelOfHeight(-24);
    // The font is replaced as a whole by one that starts from zeros, so height, weight and face
    // are all set here. A negative height in GDI means the height of the characters without the
    // internal leading.
    label.SetLogicalFont([] {
        LOGFONT font{};
        font.lfHeight = -24;
        font.lfWeight = FW_BOLD;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        return font;
    }());
    // The block has to be in the group before its label is made, as only the group is handed over
    // and no position.
    viewport.Drawer().CreateTaluCenterLabel("WWWW", &label, 0, 1, 10, group);
    scene->ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    Render(*scene);
    SavePicture("sceneview_scene_label.png");
    int white = 0, navyPixels = 0;
    // The block of 2 x 1 fills the picture up to margins of one or two pixels. Leaving out ten
    // pixels on each side keeps the white background out of the count, so the white found here
    // belongs to the letters.
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 190; ++x) {
            const QColor c = At(x, y);
            if (IsWhite(c))
                ++white;
            else if (c.blue() > 40 && c.red() < 30)
                ++navyPixels;
        }
    // The block fills the middle; the label's strokes show white inside it.
    EXPECT_GT(navyPixels, 8000);
    EXPECT_GT(white, 150);
    EXPECT_TRUE(IsWhite(At(100, 3)) || At(100, 3).blue() > 40);

    // Turned by 270 degrees in the front view: laid out as in the left view, beside the box.
    CVGroup* turned = scene->CreateProductGrouping(nullptr);
    Block(*scene, Point3fStruct{0, 0, 0}, 1, 1, 2);
    scene->CreateFacet(Point3fStruct{4, 0, 0}, 1, 1, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, navy, 0, "",
                       nullptr, 0, 0, 0, 0, nullptr, turned, nullptr);
    viewport.Drawer().CreateTaluCenterLabel("side", &label, 270, 0, 10, turned);
    auto* node = dynamic_cast<CVTransform*>(turned->children[turned->children.GetNum() - 1]);
    ASSERT_NE(node, nullptr);
    const Point3fStruct at = node->translation.GetValue();
    // The box spans x from 4 to 5, with its middle at 4.5. Half its width to the left is its side,
    // and another 0.1 puts the text clear of that side, at 3.9. In z the label is in the middle of
    // the depth of 2, at -1.
    EXPECT_NEAR(at.x, 4.5f - 0.5f - 0.1f, 1e-5f);
    EXPECT_NEAR(at.z, -1.0f, 1e-5f);
    CVText* text = LastText(*scene, turned);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetMaxWidth(), -2.0f);  // the depth across, negated in the side views
}

// Overlay parts come in two kinds: with a view object they become selectable nodes that carry it,
// and without one they become plain groups closed to picking.
TEST_F(SceneFixture, SegmentsPointsAndArrowHeadsAreBuiltWithTheirColoursAndPickability)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    CVGroup* content = scene.GetContentTransform();
    VObject object(nullptr);
    // Without a view object there is nothing a pick could return, so the group is not selectable
    // and its line is marked not selectable as well.
    scene.CreateSegment(Point3fStruct{0, 0, 0}, Point3fStruct{1, 0, 0}, 0x0000FF, 2, 3, nullptr);
    auto* plain = dynamic_cast<CVGroup*>(content->children[content->children.GetNum() - 1]);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<CVSelectableNode*>(plain), nullptr);
    EXPECT_EQ(plain->selectable.GetValue(), 0);
    auto* shape = dynamic_cast<CVShape*>(plain->children[0]);
    auto* line = dynamic_cast<CVIndexedLineSet*>(shape->geometry.GetValue());
    ASSERT_NE(line, nullptr);
    // One line takes three indices: its two points and the closing -1.
    EXPECT_EQ(line->coordIndex.GetNum(), 3);
    EXPECT_EQ(line->coordIndex[2], -1);
    EXPECT_EQ(line->lineStyle.GetValue(), 3);
    EXPECT_EQ(line->lineWidth.GetValue(), 2.0f);
    EXPECT_TRUE(line->IsNotSelectable());
    // Lines are not lit, so their colour has to be in the emissive part of the material; a diffuse
    // colour would not show.
    EXPECT_EQ(shape->appearance.GetValue()->material.GetValue()->emissiveColor.GetValue().red, 1.0f);

    scene.CreateSegment(Point3fStruct{0, 0, 0}, Point3fStruct{0, 1, 0}, 0, 1, 0, &object);
    auto* picked = dynamic_cast<CVSelectableNode*>(content->children[content->children.GetNum() - 1]);
    ASSERT_NE(picked, nullptr);
    // The node keeps the pointer to the view object itself, which is how a pick gets back from a
    // node to the object.
    EXPECT_EQ(picked->GetVObject(), &object);
    EXPECT_EQ(picked->selectable.GetValue(), 1);
    EXPECT_FALSE(dynamic_cast<CVShape*>(picked->children[0])->geometry.GetValue()->IsNotSelectable());

    scene.CreatePoint(Point3fStruct{1, 2, 3}, 0x00FF00, 3);
    auto* dotGroup = dynamic_cast<CVGroup*>(content->children[content->children.GetNum() - 1]);
    EXPECT_EQ(dotGroup->selectable.GetValue(), 0);
    auto* dot = dynamic_cast<CVPointSet*>(dynamic_cast<CVShape*>(dotGroup->children[0])->geometry.GetValue());
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->pointSize.GetValue(), 3.0f);
    EXPECT_TRUE(dot->IsAntialiased());
    EXPECT_EQ(dot->coord.GetValue()->point[0].y, 2.0f);

    // An arrow along +x: the head turns from +y by a quarter turn, its tip 0.2 a beyond the end;
    // the head at the start is turned half a turn more.
    scene.CreateArrowHead(Point3fStruct{0, 0, 0}, Point3fStruct{2, 0, 0}, 0, 1, 0.5f, 0, &object);
    auto* head = dynamic_cast<CVgrArrowHead*>(content->children[content->children.GetNum() - 1]);
    ASSERT_NE(head, nullptr);
    Point3fStruct axis;
    float angle;
    head->rotation.GetValue(axis, angle);
    EXPECT_NEAR(angle, 1.5707964f, 1e-5f);
    EXPECT_NEAR(axis.z, -1.0f, 1e-5f);
    // The node is moved to (2, -0.3) and turns about the point 0.3 up its own y axis, so the pivot
    // sits exactly on the arrow's end at (2, 0). The triangle's tip is 0.5 up that axis and so
    // lies 0.2 beyond the end after the turn.
    EXPECT_FLOAT_EQ(head->translation.GetValue().x, 2.0f);
    EXPECT_FLOAT_EQ(head->translation.GetValue().y, -0.3f);
    EXPECT_FLOAT_EQ(head->center.GetValue().y, 0.3f);
    auto* triangle = dynamic_cast<CVIndexedFaceSet*>(dynamic_cast<CVShape*>(head->children[0])->geometry.GetValue());
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->coord.GetValue()->point[2].y, 0.5f);
    // The triangle is flat and has to be seen from both sides, so back faces are not culled.
    EXPECT_EQ(triangle->solid.GetValue(), 0);
    scene.CreateArrowHead(Point3fStruct{0, 0, 0}, Point3fStruct{2, 0, 0}, 1, 1, 0.5f, 0, &object);
    auto* back = dynamic_cast<CVgrArrowHead*>(content->children[content->children.GetNum() - 1]);
    back->rotation.GetValue(axis, angle);
    // A quarter turn and a half turn more make three quarters, 1.5 times pi. The absolute value is
    // compared because the sign depends on which way the axis points.
    EXPECT_NEAR(std::fabs(angle), 1.5f * 3.14159265f, 1e-4f);
    EXPECT_FLOAT_EQ(back->translation.GetValue().x, 0.0f);

    // The top view lays the triangle on the ground and turns it from +z.
    TaluSceneGraph top(area, TALU_PROJECTION_TOP, 0, 0, 1.0f);
    top.CreateArrowHead(Point3fStruct{0, 0, 0}, Point3fStruct{0, 0, 2}, 0, 1, 0.5f, 0, nullptr);
    auto* flat = dynamic_cast<CVgrArrowHead*>(
        top.GetContentTransform()->children[top.GetContentTransform()->children.GetNum() - 1]);
    auto* flatTriangle =
        dynamic_cast<CVIndexedFaceSet*>(dynamic_cast<CVShape*>(flat->children[0])->geometry.GetValue());
    // In the top view the triangle is built in the x-z plane, so its tip is 0.5 along z. The shift
    // of 0.3 back from the end at z = 2 is then made along z too, where the front view made it
    // along y.
    EXPECT_EQ(flatTriangle->coord.GetValue()->point[2].z, 0.5f);
    EXPECT_FLOAT_EQ(flat->translation.GetValue().z, 2.0f - 0.3f);
}

// Takes overlay items the whole way, from the item through its view object and representation to
// nodes in the scene, first an arrow in the front view and then a text in the top view.
TEST_F(SceneFixture, OverlayArrowsAndTextsOfAViewportJoinItsScene)
{
    // The ends are ratios of the page: 10 and 90 percent across at half the height, which makes
    // the arrow horizontal.
    FOverlayArrowItem arrow(new FRootRatioAttachment(0.1, 0.5), new FRootRatioAttachment(0.9, 0.5));
    arrow.SetLineThickness(FOverlayArrowItem::lineDashed);
    arrow.SetArrowhead(FOverlayArrowItem::arrowBoth);
    FOverlayTextItem text(new FRootRatioAttachment(0.1, 0.9), new FRootRatioAttachment(0.4, 0.7), "Soups");
    VViewport viewport;
    viewport.SetPage(CRect(0, 0, 200, 100));
    viewport.AddObject(arrow);
    viewport.AddObject(text);
    viewport.SetPage(CRect(0, 0, 200, 100));
    viewport.CreateTaluSceneGraph(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* scene = viewport.GetTaluSceneGraph();
    CVGroup* content = scene->GetContentTransform();
    const int before = content->children.GetNum();
    VObject* arrowView = viewport.ViewObject(&arrow);
    ASSERT_NE(arrowView, nullptr);
    // The representation draws itself into the scene of the viewport that the drawer belongs to,
    // so the scene must have been created before this call.
    arrowView->Reps()[0]->CreateTaluObject(&viewport.Drawer());
    // One arrow with heads at both ends adds three children in a set order: the line, the head at
    // the end and the head at the start.
    ASSERT_EQ(content->children.GetNum(), before + 3);
    auto* segment = dynamic_cast<CVSelectableNode*>(content->children[before]);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetVObject(), arrowView);
    auto* line = dynamic_cast<CVIndexedLineSet*>(dynamic_cast<CVShape*>(segment->children[0])->geometry.GetValue());
    // The dashed setting is no thickness of its own: it gives a line of width 1 with line style 6.
    EXPECT_EQ(line->lineWidth.GetValue(), 1.0f);
    EXPECT_EQ(line->lineStyle.GetValue(), 6);
    // In the front view overlays lie at the overlay depth, at least 5.
    EXPECT_EQ(line->coord.GetValue()->point[0].z, 5.0f);
    auto* endHead = dynamic_cast<CVgrArrowHead*>(content->children[before + 1]);
    auto* startHead = dynamic_cast<CVgrArrowHead*>(content->children[before + 2]);
    ASSERT_NE(endHead, nullptr);
    ASSERT_NE(startHead, nullptr);
    Point3fStruct axis;
    float endAngle, startAngle;
    endHead->rotation.GetValue(axis, endAngle);
    startHead->rotation.GetValue(axis, startAngle);
    EXPECT_NEAR(std::fabs(startAngle) - std::fabs(endAngle), 3.14159265f, 1e-4f);
    // The head's size: 16 x 14 window pixels in layout units, zoomed by the viewport's height
    // over 1024, size factor 1 for a width-1 line.
    const float triangleTip = dynamic_cast<CVIndexedFaceSet*>(
        dynamic_cast<CVShape*>(endHead->children[0])->geometry.GetValue())->coord.GetValue()->point[2].y;
    const MVector3D a = viewport.Converter().Convert(CPoint(0, 0)), b = viewport.Converter().Convert(CPoint(16, 14));
    // The tip is half the height of the head, because the triangle is centred on its own origin. A
    // height of 14 window pixels, put into layout units, is scaled by 100 / 1024 and halved.
    EXPECT_NEAR(triangleTip, std::fabs(b.y - a.y) * (100.0 / 1024) / 2, 1e-5);

    scene->ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    Render(*scene);
    SavePicture("sceneview_scene_arrow.png");
    // Counts non-white pixels in the twenty rows around the middle, where the arrow runs. The
    // limit is low enough to allow for the gaps between the dashes.
    int dark = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 40; y < 60; ++y)
            dark += !IsWhite(At(x, y));
    // The dashed line crosses the picture: dashes over most of its width.
    EXPECT_GT(dark, 100);

    viewport.DeleteTaluSceneGraph();
    // A scene is made for one projection here, so the old one is deleted first and a new one
    // created. The pointers scene and content still lead to the old scene until they are fetched
    // again below.
    viewport.CreateTaluSceneGraph(area, TALU_PROJECTION_TOP, 0, 0, 1.0f, 0, 0.0);
    scene = viewport.GetTaluSceneGraph();
    VObject* textView = viewport.ViewObject(&text);
    textView->Reps()[0]->CreateTaluObject(&viewport.Drawer());
    content = scene->GetContentTransform();
    auto* label = dynamic_cast<CVSelectableNode*>(content->children[content->children.GetNum() - 1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetVObject(), textView);
    EXPECT_EQ(label->selectable.GetValue(), 1);
    // In the top view the overlay depth is a height, so the distance that keeps the text above the
    // products is in y, here 10.
    EXPECT_FLOAT_EQ(label->translation.GetValue().y, 10.0f);
    CVText* words = LastText(*scene);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->string[0], CString("Soups"));
}

// An area is given as an outline on the ground and a spine that tells its height. The node gets
// its parts in a set order: polygon offset, solid, edges and label.
TEST_F(SceneFixture, AnAreaIsExtrudedToItsHeightWithADarkOutlineAndItsLabelInFront)
{
    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    CVMFVec3f outline, spine;
    // The outline repeats its first point at the end, so the extruded walls close. The points go
    // counter-clockwise, which decides the ccw flag checked below.
    for (auto p : {Point2fStruct{0, 0}, Point2fStruct{4, 0}, Point2fStruct{4, 2}, Point2fStruct{0, 2},
                   Point2fStruct{0, 0}})
        outline.Add(p.x, p.y, 0);
    // The spine runs from the top, y = 2, down to the ground, and its length is the height of the
    // area.
    spine.Add(0, 2, 0);
    spine.Add(0, 0, 0);
    VObject object(nullptr);
    const FLabel label = LabelOfHeight(12);
    scene.CreatePolygonEx(outline, spine, 0x0000C0, 0, "", 0, "Dairy", &label, 1, 5, nullptr, &object);
    CVGroup* content = scene.GetContentTransform();
    auto* node = dynamic_cast<CVSelectableNode*>(content->children[content->children.GetNum() - 1]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetVObject(), &object);
    ASSERT_EQ(node->children.GetNum(), 4);
    EXPECT_NE(dynamic_cast<CVPolygonOffset*>(node->children[0]), nullptr);
    auto* extrusion = dynamic_cast<CVExtrusion*>(dynamic_cast<CVShape*>(node->children[1])->geometry.GetValue());
    ASSERT_NE(extrusion, nullptr);
    EXPECT_EQ(extrusion->solid.GetValue(), 1);
    EXPECT_FALSE(extrusion->IsNotSelectable());
    EXPECT_EQ(extrusion->ccw.GetValue(), 0);  // counter-clockwise rows give orientation 1
    auto* edges = dynamic_cast<CVGroup*>(node->children[2]);
    ASSERT_NE(edges, nullptr);
    // The outline is a second drawing in line style. The polygon offset in front of the solid
    // keeps the two from competing for the same depth.
    EXPECT_EQ(dynamic_cast<CVDrawStyle*>(edges->children[0])->style.GetValue(), 1);
    auto* labelNode = dynamic_cast<CVTransform*>(node->children[3]);
    ASSERT_NE(labelNode, nullptr);
    // In front of the area: x at the middle, y half the height up, z the scale factor before
    // the outline's y start.
    EXPECT_FLOAT_EQ(labelNode->translation.GetValue().x, 2.0f);
    EXPECT_FLOAT_EQ(labelNode->translation.GetValue().y, 1.0f);
    EXPECT_FLOAT_EQ(labelNode->translation.GetValue().z, 1.0f);
    scene.ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    Render(scene);
    SavePicture("sceneview_scene_area.png");
    // Probed well to the left of the middle, because the label is in front of the area there.
    EXPECT_TRUE(IsReddish(At(30, 50)));
}

// Checks the plain functions behind line shapes and labels: right-angle turns worked out without a
// matrix, the direction of a cross section, and the extent of a vector along an axis.
TEST(SceneLineShapeRules, TheRightAngleTableWindingAndAxisExtents)
{
    struct {
        float pitch, yaw, roll;
        float x, y, z, dx, dy, dz;
    } cases[] = {
        {0, 0, 90, 2, 1, 3, 0, -1, 0},   {0, 90, 0, 3, 2, 1, 0, 0, 1},   {90, 0, 0, 1, 3, 2, 0, 0, 2},
        {90, 90, 90, 1, 3, 2, -1, -3, 2}, {180, 180, 180, 1, 2, 3, 0, 0, 0}, {270, 270, 270, 1, 3, 2, 0, -3, 0},
    };
    for (const auto& c : cases) {
        // The sizes go in as 1, 2 and 3 and are changed in place. A roll of 90 swaps width and
        // height to give 2, 1, 3. The offsets start at 9, so a 0 in the table shows that it was
        // really written.
        float w = 1, h = 2, d = 3, dx = 9, dy = 9, dz = 9;
        ASSERT_EQ(GetRightAngleLayout(w, h, d, c.pitch, c.yaw, c.roll, dx, dy, dz), 1) << c.pitch << c.yaw << c.roll;
        EXPECT_EQ(w, c.x) << c.pitch << " " << c.yaw << " " << c.roll;
        EXPECT_EQ(h, c.y) << c.pitch << " " << c.yaw << " " << c.roll;
        EXPECT_EQ(d, c.z) << c.pitch << " " << c.yaw << " " << c.roll;
        EXPECT_EQ(dx, c.dx) << c.pitch << " " << c.yaw << " " << c.roll;
        EXPECT_EQ(dy, c.dy) << c.pitch << " " << c.yaw << " " << c.roll;
        EXPECT_EQ(dz, c.dz) << c.pitch << " " << c.yaw << " " << c.roll;
    }
    float w = 1, h = 2, d = 3, dx = 9, dy = 9, dz = 9;
    // With no turn at all the function returns 0, as it does for 45 degrees, which is no right
    // angle. The sum 1 + 2 + 3 + 9 = 15 shows that sizes and offset are then left as they were.
    EXPECT_EQ(GetRightAngleLayout(w, h, d, 0, 0, 0, dx, dy, dz), 0);
    EXPECT_EQ(GetRightAngleLayout(w, h, d, 0, 45, 0, dx, dy, dz), 0);
    EXPECT_EQ(w + h + d + dx, 15.0f);

    CVMFVec2f flat, counter;
    flat.Add(0, 0);
    flat.Add(1, 1);
    flat.Add(2, 2);
    for (auto p : {Point2fStruct{0, 0}, Point2fStruct{1, 0}, Point2fStruct{1, 1}, Point2fStruct{0, 1}})
        counter.Add(p.x, p.y);
    // The result 2 means no direction: the three points lie on one line. An empty cross section
    // gives the same, and the counter-clockwise square gives 1.
    EXPECT_EQ(GetCrossSectionWinding(flat, 3), 2);
    EXPECT_EQ(GetCrossSectionWinding(counter, 4), 1);
    EXPECT_EQ(GetCrossSectionWinding(counter, 0), 2);

    EXPECT_FLOAT_EQ(GetAxisExtent(MVector3D(1, 1, 0, 0), 0), 2.0f);
    // A vector with no part along the axis has no extent there and gets 1e12, which as a float is
    // 999999995904. The same comes back for an axis number past z. Being so large, it drops out
    // when the smallest extent is taken.
    EXPECT_EQ(GetAxisExtent(MVector3D(1, 1, 0, 0), 2), 999999995904.0f);
    EXPECT_EQ(GetAxisExtent(MVector3D(1, 1, 0, 0), 3), 999999995904.0f);
    EXPECT_FLOAT_EQ(GetMinAxisExtent(MVector3D(1, 1, 0, 0), MVector3D(3, 0, 0, 0), MVector3D(0, 0, 1, 0), 0), 2.0f);
}

// Reads a shape from a small text file, repeats it over the facings as lines, then makes the same
// shape as a solid, and last asks for a file that isn't there.
TEST_F(SceneFixture, ALineShapeIsRepeatedOnceAFacingAsLinesOrAsASolid)
{
    QTemporaryDir dir;
    // A square with a diagonal, in the file's own units.
    ASSERT_FALSE(WriteTestFile(dir.path(), "crate.shp", "REM crate\n0 0 10 0\n10 0 10 10\n10 10 0 10\n0 10 0 0\n0 0 10 10\n")
                     .isEmpty());
    // The path is put in front of the file name as it is, so it must end in a slash.
    const CString path = CString(dir.path().toUtf8().constData()) + "/";
    CLineShapeHolder* holder = CLineShapeHolder::Instance();
    // The holder is one object for the whole program and keeps the shapes it has loaded. Flushing
    // it first means that this test reads its own file.
    holder->Flush();
    // Only the address of this variable matters: it names the user in the holder's books, and the
    // same address is given to Unregister at the end.
    int user = 0;

    TaluSceneGraph scene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    CVGroup* group = scene.CreateProductGrouping(nullptr);
    CVGroup* last = holder->CreateTaluLineShape(&user, path, "crate.shp", TALU_PROJECTION_FRONT, Point3fStruct{0, 0, 0},
                                                1, 1, 0.5f, 3, 2, 1, 0.1f, 0, 0, 0, 0, 0, 0, 0, 0x000000, group,
                                                nullptr);
    ASSERT_NE(last, nullptr);
    // Three across by two up by one deep gives six nodes. Columns run inside rows, so child 1 is
    // the next column and child 3 the start of the second row.
    ASSERT_EQ(group->children.GetNum(), 6);
    EXPECT_EQ(group->selectable.GetValue(), 1);
    auto* first = dynamic_cast<CVSelectableNode*>(group->children[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->translation.GetValue().x, 0.5f);
    EXPECT_FLOAT_EQ(first->translation.GetValue().z, -0.25f);
    // Columns step by the width and the gap, rows by the height.
    EXPECT_FLOAT_EQ(dynamic_cast<CVTransform*>(group->children[1])->translation.GetValue().x, 1.6f);
    EXPECT_FLOAT_EQ(dynamic_cast<CVTransform*>(group->children[3])->translation.GetValue().y, 1.5f);
    auto* lines = dynamic_cast<CVIndexedLineSet*>(dynamic_cast<CVShape*>(first->children[0])->geometry.GetValue());
    ASSERT_NE(lines, nullptr);
    // The file has five segments, each with two points and a closing -1.
    EXPECT_EQ(lines->coordIndex.GetNum(), 15);
    // The file's square of 10 x 10 is scaled to the facing's 1 x 1 and centred, so its corner (0,
    // 0) comes to -0.5. The lines lie on the front, at half the depth of 0.5.
    EXPECT_FLOAT_EQ(lines->coord.GetValue()->point[0].x, -0.5f);
    EXPECT_FLOAT_EQ(lines->coord.GetValue()->point[0].z, 0.25f);
    auto* pick = dynamic_cast<CVBox*>(dynamic_cast<CVShape*>(first->children[1])->geometry.GetValue());
    ASSERT_NE(pick, nullptr);
    // Lines are thin and leave most of the facing empty. The box takes the picks for the whole
    // facing while staying out of the picture.
    EXPECT_TRUE(pick->IsNotVisible());
    EXPECT_FALSE(pick->IsNotSelectable());
    // Both children are shared by every facing.
    EXPECT_EQ(dynamic_cast<CVGroup*>(group->children[5])->children[0], first->children[0]);
    EXPECT_NE(holder->Lookup("crate.shp"), nullptr);

    scene.ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    Render(scene);
    SavePicture("sceneview_scene_lineshape.png");
    // The diagonal of the first facing crosses its middle; the middle of the gap stays white.
    int dark = 0;
    // Row 70 lies in the lower of the two rows of facings. It crosses the two upright sides of
    // three facings, which makes at least six dark pixels even without the diagonals.
    for (int x = 0; x < 200; ++x)
        dark += At(x, 70).lightness() < 128;
    EXPECT_GE(dark, 6);

    TaluSceneGraph solidScene(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f);
    CVGroup* solidGroup = solidScene.CreateProductGrouping(nullptr);
    // The name with an s at its end asks for the solid form; the file it comes from is still
    // crate.shp, the only one written.
    ASSERT_NE(holder->CreateTaluLineShape(&user, path, "crate.shps", TALU_PROJECTION_FRONT, Point3fStruct{0, 0, 0}, 1,
                                          1, 0.5f, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x0000FF, solidGroup, nullptr),
              nullptr);
    auto* solidNode = dynamic_cast<CVSelectableNode*>(solidGroup->children[0]);
    auto* extrusion = dynamic_cast<CVExtrusion*>(dynamic_cast<CVShape*>(solidNode->children[0])->geometry.GetValue());
    ASSERT_NE(extrusion, nullptr);
    EXPECT_EQ(extrusion->crossSection.GetNum(), 6);
    EXPECT_EQ(extrusion->spine[1].z, 0.25f);
    EXPECT_NE(dynamic_cast<CVGroup*>(solidNode->children[1]), nullptr);
    // Without segments or a loadable file nothing is made.
    EXPECT_EQ(holder->CreateTaluLineShape(&user, path, "missing.shp", TALU_PROJECTION_FRONT, Point3fStruct{0, 0, 0}, 1,
                                          1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, solidGroup, nullptr),
              nullptr);
    // A file that could not be loaded leaves no entry behind in the holder.
    EXPECT_EQ(holder->Lookup("missing.shp"), nullptr);
    // The holder outlives this test, while the variable user does not, so the registration is
    // taken back before its address goes out of scope.
    holder->Unregister(&user);
}

namespace {

// The inode tells whether a path still leads to the same file, which equal contents can't. 0
// stands for a file that can't be found.
ino_t InodeOf(const CString& file)
{
    struct stat status {};
    return ::stat(file, &status) == 0 ? status.st_ino : 0;
}

// A file that can't be opened reads as empty, the same as one without contents, so the tests
// compare with a text that is not empty.
QByteArray Contents(const CString& file)
{
    QFile in(QString::fromUtf8(file.GetString()));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace

// Follows one texture through its life in the cache: not there, fetched, asked after and
// unchanged, asked after and replaced, and at last used without asking.
TEST(SceneTextures, FoldersComeFirstThenWebEntriesWhoseCopiesAreAskedAfterUnlessFresh)
{
    QTemporaryDir dir;
    const QString cache = dir.filePath("cache");
    QDir().mkpath(cache);
    // The cache is moved into the temporary folder for this test, so a user's own cache is neither
    // read nor changed. The old value is kept, to be put back at the end.
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.toUtf8());
    QDir().mkpath(dir.filePath("local"));
    QDir().mkpath(dir.filePath("site"));
    ASSERT_FALSE(WriteTestFile(dir.filePath("local"), "both.png", "local").isEmpty());
    ASSERT_FALSE(WriteTestFile(dir.filePath("site"), "both.png", "web").isEmpty());
    ASSERT_FALSE(WriteTestFile(dir.filePath("site"), "web.png", "first").isEmpty());
    {
        // The server is held by pointer because it has to be stopped in the middle of the test,
        // while the variables around it live on.
        auto server = std::make_unique<testsupport::WebServer>(dir.filePath("site").toStdString());
        ASSERT_GT(server->Port(), 0);
        const CString site = CString("http://127.0.0.1:") + std::to_string(server->Port()).c_str();
        // The entries are separated by semicolons: the web server first, then a folder that
        // doesn't exist and is passed over, then the local folder.
        const CString list = site + ";/nowhere/;" + dir.filePath("local").toUtf8().constData() + "/";

        // A folder entry wins over a web entry listed before it.
        EXPECT_EQ(Contents(GetTexturePath("both.png", list)), "local");
        // The 0 forbids going to the web. No folder has this file and no copy has been fetched so
        // far, so the path is empty.
        EXPECT_EQ(GetTexturePath("web.png", list, 0), CString());
        const CString copy = GetTexturePath("web.png", list);
        EXPECT_EQ(Contents(copy), "first");
        // The server gave no expiry: the copy is not fresh, and the cache entry says so.
        char fresh[MAX_PATH] = {};
        EXPECT_FALSE(IsUrlCacheFresh(site + "/web.png", fresh));
        DWORD size = 0;
        // The usual way to ask for a size: with no buffer the call fails, but sets size to what is
        // needed. It is more than the structure alone, as the strings of the entry are stored
        // behind it. An address that isn't in the cache fails with another error code.
        EXPECT_FALSE(GetUrlCacheEntryInfoA(site + "/web.png", nullptr, &size));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_GT(size, sizeof(INTERNET_CACHE_ENTRY_INFOA));
        EXPECT_FALSE(GetUrlCacheEntryInfoA(site + "/other.png", nullptr, &size));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

        // Unchanged, the server answers "not modified" and the copy stays the same file.
        const ino_t before = InodeOf(copy);
        EXPECT_EQ(GetTexturePath("web.png", list), copy);
        // The same inode means that the file was left alone and not written again with equal
        // contents.
        EXPECT_EQ(InodeOf(copy), before);
        // Changed (and newer), it is fetched anew.
        const QString served = dir.filePath("site/web.png");
        ASSERT_FALSE(WriteTestFile(dir.filePath("site"), "web.png", "second").isEmpty());
        QFile touched(served);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        // HTTP dates have a resolution of one second, and the whole test may run within one.
        // Moving the time five seconds ahead makes the file newer than the copy beyond doubt.
        touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
        touched.close();
        EXPECT_EQ(Contents(GetTexturePath("web.png", list)), "second");

        // A copy whose expiry holds is used without asking: it survives the server going.
        QFile meta(QString::fromUtf8(copy.GetString()) + ".meta");
        // The expiry is kept in a file beside the copy, with .meta added to the name. It is
        // overwritten here with a time one hour ahead, which makes the copy fresh without the
        // server's doing.
        ASSERT_TRUE(meta.open(QIODevice::WriteOnly | QIODevice::Truncate));
        meta.write(("expires " + std::to_string(std::time(nullptr) + 3600) + "\n").c_str());
        meta.close();
        EXPECT_TRUE(IsUrlCacheFresh(site + "/web.png", fresh));
        EXPECT_EQ(CString(fresh), copy);
        // With the server gone, any question to it would fail, so the right contents afterwards
        // come from the copy.
        server.reset();
        EXPECT_EQ(Contents(GetTexturePath("web.png", list)), "second");

        // Names from product data stay inside their entries.
        for (const char* bad : {"../both.png", "/etc/passwd", "http://127.0.0.1/web.png", "c:both.png", ""})
            EXPECT_EQ(GetTexturePath(bad, list), CString()) << bad;
    }
    // An unset variable and an empty one are different: qgetenv returns a null array only for the
    // first, which must be removed again and not set to an empty text.
    if (oldCache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);
}

// Picks at single points and with a rubber band, on blocks that differ only in the attributes of
// their view objects.
TEST_F(SceneFixture, PicksFindTheViewObjectsOfPickableBlocksAndRubberBandsHonourTheInsideFlag)
{
    VViewport viewport;
    viewport.CreateTaluSceneGraph(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph& scene = *viewport.GetTaluSceneGraph();
    VObject left(nullptr), right(nullptr), ghost(nullptr), hidden(nullptr);
    // The hidden object is made pickable as well, so when it isn't found, that is due to its
    // hidden attribute alone.
    for (VObject* o : {&left, &right, &hidden})
        o->SetAttribute(VSA_PICKABLE, 1);
    ghost.SetAttribute(VSA_PICKABLE, 0);
    hidden.SetAttribute(VSA_HIDDEN, 1);
    // Four blocks of 1 x 1 in a row with gaps: 0-1, 2-3, 4-5 and 6-7 across.
    Block(scene, Point3fStruct{0, 0, 0}, 1, 1, 1, kRed, &left);
    Block(scene, Point3fStruct{2, 0, 0}, 1, 1, 1, kRed, &right);
    Block(scene, Point3fStruct{4, 0, 0}, 1, 1, 1, kRed, &ghost);
    Block(scene, Point3fStruct{6, 0, 0}, 1, 1, 1, kRed, &hidden);
    // The row is 7 units wide and fills 196 pixels, so a unit is 28 pixels. The pick window of 3 x
    // 3 fits well inside a block or a gap.
    scene.ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    // The floor comes after the fit, as the layout view adds it: it is hit but never picked.
    scene.CreateFloor();
    Render(scene);
    // Turns a position along the row into a window column at half the height of the blocks. The
    // conversion uses the fit made above, so it must not be called before that.
    auto windowX = [&](float x) {
        float wx, wy, wz;
        scene.ConvertObjectToWindow(x, 0.5f, 0, wx, wy, wz);
        return static_cast<int>(wx);
    };
    float wx, midY, wz;
    scene.ConvertObjectToWindow(0, 0.5f, 0, wx, midY, wz);
    const int y = static_cast<int>(midY);
    EXPECT_EQ(viewport.GetTaluSelectedObject(CPoint(windowX(0.5f), y), 0, 3, 3), &left);
    EXPECT_EQ(scene.GetSelectedVObject(CPoint(windowX(2.5f), y), 0, 3, 3), &right);
    // Between the blocks, and on blocks not pickable or hidden, nothing.
    EXPECT_EQ(scene.GetSelectedVObject(CPoint(windowX(1.5f), y), 0, 3, 3), nullptr);
    EXPECT_EQ(scene.GetSelectedVObject(CPoint(windowX(4.5f), y), 0, 3, 3), nullptr);
    EXPECT_EQ(scene.GetSelectedVObject(CPoint(windowX(6.5f), y), 0, 3, 3), nullptr);

    // A band over the whole of the left block and half of the right one.
    float top, bottom;
    scene.ConvertObjectToWindow(0, 1.2f, 0, wx, top, wz);
    scene.ConvertObjectToWindow(0, -0.2f, 0, wx, bottom, wz);
    // Across, the band goes from -0.2 to 2.5: it holds the left block, 0 to 1, entirely, and the
    // right one, 2 to 3, only up to its middle. Up and down it reaches 0.2 past the blocks on both
    // sides.
    CRect band(windowX(-0.2f), static_cast<int>(top), windowX(2.5f), static_cast<int>(bottom));
    CPtrList touched, inside;
    // The two calls differ only in the fifth argument. With 0 a block counts when the band touches
    // it, and with 1 only when it lies wholly inside.
    scene.GetSelectedVObjects(touched, band, 0, 0, 0, 0);
    scene.GetSelectedVObjects(inside, band, 0, 0, 1, 0);
    EXPECT_TRUE(touched.Find(&left) && touched.Find(&right));
    EXPECT_TRUE(inside.Find(&left));
    EXPECT_FALSE(inside.Find(&right));
}

// An object may stand behind several nodes, and highlights are counted by node: one feedback box
// each, all held in the scene's highlight group.
TEST_F(SceneFixture, FeedbackBoxesFrameEachSelectableNodeAndGoOneAtATime)
{
    VViewport viewport;
    // The scale factor of 2 goes into the size of the boxes: a block 2 high gets a box of 2 + 2 /
    // 10 = 2.2.
    viewport.CreateTaluSceneGraph(area, TALU_PROJECTION_FRONT, 0, 0, 2.0f, 0, 0.0);
    TaluSceneGraph& scene = *viewport.GetTaluSceneGraph();
    VObject twice(nullptr), once(nullptr);
    Block(scene, Point3fStruct{0, 0, 0}, 1, 2, 1, kRed, &twice);
    Block(scene, Point3fStruct{2, 0, 0}, 1, 1, 1, kRed, &twice);
    Block(scene, Point3fStruct{4, 0, 0}, 1, 1, 1, kRed, &once);
    CVGroup* highlights = scene.GetHighlightGroup();
    scene.SetHighlight(&twice);
    ASSERT_EQ(highlights->children.GetNum(), 2);
    // Highlighting an object that already has its boxes adds none, so the count stays at 2.
    scene.SetHighlight(&twice);
    EXPECT_EQ(highlights->children.GetNum(), 2);
    EXPECT_TRUE(scene.IsHighlighted(&twice));
    EXPECT_FALSE(scene.IsHighlighted(&once));
    auto* box = dynamic_cast<CVFeedbackBox*>(highlights->children[0]);
    ASSERT_NE(box, nullptr);
    // The box carries the view object as user data, which ties a box in the highlight group to its
    // object.
    EXPECT_EQ(box->GetUserData(), &twice);
    // The shape's size and a tenth of the scene's scale factor.
    EXPECT_NEAR(box->GetLineBox()->size.GetValue().y, 2.2f, 1e-5f);
    scene.SetHighlight(&once);
    EXPECT_EQ(highlights->children.GetNum(), 3);
    // Takes away a single box, not all those of the object: three become two, and the object still
    // counts as highlighted because of its other box.
    viewport.UnselectTaluObject(&twice);
    EXPECT_EQ(highlights->children.GetNum(), 2);
    EXPECT_TRUE(scene.IsHighlighted(&twice));
    viewport.UnselectTaluObjects();
    EXPECT_EQ(highlights->children.GetNum(), 0);

    // Shown in white around the block, and never picked; boxes are made after the fit, as the
    // layout view makes them again before each render.
    once.SetAttribute(VSA_PICKABLE, 1);
    scene.ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    scene.SetHighlight(&once);
    // The boxes are white and would not show on the white background, so it is made black for this
    // picture. The white pixels counted below are then those of the box.
    action.SetClearColor(0, 0, 0, 1);
    Render(scene);
    SavePicture("sceneview_scene_highlight.png");
    int white = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            white += IsWhite(At(x, y));
    EXPECT_GT(white, 60);
    float wx, wy, wz;
    scene.ConvertObjectToWindow(4.5f, 0.5f, 0, wx, wy, wz);
    // The point lies inside the box around the block. The pick goes to the block's own object, as
    // the highlight group is not selectable.
    EXPECT_EQ(scene.GetSelectedVObject(CPoint(static_cast<int>(wx), static_cast<int>(wy)), 0, 3, 3), &once);
}
