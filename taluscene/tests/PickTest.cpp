// Picking on real GL: the closest of overlapping shapes with its path and detail, forced and
// fallback depth-buffer hits, minimize mode, labels hit on their whole rectangle, and the
// aperture under stretch and scale.
#include "GLFixture.h"

#include "core/BitmapFontStyle.h"
#include "core/Box.h"
#include "core/Camera.h"
#include "core/Detail.h"
#include "core/Light.h"
#include "core/PickAction.h"
#include "core/Shape.h"
#include "core/Text.h"
#include "core/Transform.h"

#include <cstring>
#include <set>

using scenetest::GLScene;

namespace {

// An orthographic camera 8 wide and 4 high onto the 200 x 100 bitmap: 25 pixels a unit, the
// origin at pixel (100, 50), looking down -z from z = 10.
class PickScene : public GLScene {
protected:
    PickScene() : pick(area)
    {
        CVGLRenderArea::SetInflateWorld(0);
        area->SetViewport(0, 0, 200, 100);
        root->Ref();
        camera = new CVOrthographicCamera;
        camera->height.SetValue(4.0f);
        camera->position.SetValue(0, 0, 10);
        camera->farDistance.SetValue(100.0f);
        root->children.Add(camera);
    }
    ~PickScene() override
    {
        root->Unref();
        CVGLRenderArea::SetInflateWorld(1);
    }
    // A unit box at (x, 0, z) in its own transform under the parent.
    CVShape* AddBox(float x, float z, CVGroup* parent = nullptr)
    {
        auto* place = new CVTransform;
        place->translation.SetValue(x, 0, z);
        auto* shape = new CVShape;
        auto* box = new CVBox;
        box->size.SetValue(1, 1, 1);
        shape->geometry.SetValue(box);
        place->children.Add(shape);
        (parent ? parent : static_cast<CVGroup*>(camera))->children.Add(place);
        return shape;
    }
    // Picks a 3-pixel square around the window point (y down).
    CVPickedShape* PickAt(double x, double y)
    {
        pick.SetAperture(x, y, 3, 3);
        EXPECT_EQ(pick.Apply(root), 1);
        return pick.GetClosestPickedShape();
    }

    CVPickAction pick;
    CVGroup* root = new CVGroup;
    CVOrthographicCamera* camera;
};

// The protected test of bitmap text, as the layout scene's picking reaches it.
class LabelPick : public CVPickAction {
public:
    using CVPickAction::CVPickAction;
    using CVPickAction::IsBitmapText;
};

}  // namespace

TEST_F(PickScene, OfOverlappingBoxesThePointReturnsTheNearestWithItsPathAndDetail)
{
    CVShape* far = AddBox(0, 0);
    CVShape* near = AddBox(0.3f, 2);
    CVPickedShape* closest = PickAt(100, 50);
    ASSERT_NE(closest, nullptr);
    EXPECT_EQ(pick.GetPickedShapeList().GetSize(), 2);
    EXPECT_EQ(closest->GetShape(), near);
    const CVNodePath& path = closest->GetPath();
    ASSERT_EQ(path.GetSize(), 4);
    EXPECT_EQ(path[0], root);
    EXPECT_EQ(path[1], camera);
    EXPECT_EQ(path[2], camera->children[1]);
    auto* detail = closest->GetDetail();
    ASSERT_TRUE(detail && detail->IsKindOf(RUNTIME_CLASS(CVBoxDetail)));
    EXPECT_EQ(static_cast<CVBoxDetail*>(detail)->GetPart(), 2);
    EXPECT_EQ(static_cast<CVBoxDetail*>(detail)->GetGeometry(), near->geometry.GetValue());

    // Left of the near box only the far one is under the point; beside both, nothing.
    EXPECT_EQ(PickAt(100 - 10, 50)->GetShape(), far);
    EXPECT_EQ(PickAt(20, 50), nullptr);
    EXPECT_EQ(pick.GetPickedShapeList().GetSize(), 0);
}

TEST_F(PickScene, EqualDepthsGiveTheLaterHit)
{
    AddBox(0, 0);
    CVShape* second = AddBox(0, 0);
    EXPECT_EQ(PickAt(100, 50)->GetShape(), second);
}

TEST_F(PickScene, DepthBufferGroupsForceOrFallBack)
{
    auto* always = new CVDepthBuffer(CV_DEPTH_ALWAYS);
    camera->children.Add(always);
    CVShape* behind = AddBox(0, -3, always);
    AddBox(0, 0);
    EXPECT_EQ(PickAt(100, 50)->GetShape(), behind);

    // A fallback hit counts only where nothing else is hit.
    auto* fallback = new CVDepthBuffer(CV_DEPTH_IF_NOTHING_ELSE);
    camera->children.RemoveAll();
    camera->children.Add(fallback);
    CVShape* spare = AddBox(0, 3, fallback);
    CVShape* plain = AddBox(0.3f, 0);
    EXPECT_EQ(PickAt(100, 50)->GetShape(), plain);
    EXPECT_EQ(PickAt(100 - 10, 50)->GetShape(), spare);
}

TEST_F(PickScene, MinimizeModeNamesOnlyShapesAndTheGivenClass)
{
    CVShape* shape = AddBox(0, 0);
    pick.SetMinimizeNameStackDepth(nullptr);
    CVPickedShape* closest = PickAt(100, 50);
    ASSERT_NE(closest, nullptr);
    ASSERT_EQ(closest->GetPath().GetSize(), 1);
    EXPECT_EQ(closest->GetShape(), shape);
    EXPECT_NE(closest->GetDetail(), nullptr);

    pick.SetMinimizeNameStackDepth(RUNTIME_CLASS(CVTransform));
    closest = PickAt(100, 50);
    ASSERT_EQ(closest->GetPath().GetSize(), 2);
    EXPECT_EQ(closest->GetPath()[0], camera->children[0]);

    pick.UnSetMinimizeNameStackDepth();
    EXPECT_EQ(PickAt(100, 50)->GetPath().GetSize(), 4);
}

TEST_F(PickScene, OutlineTextReportsTheLineHit)
{
    auto* shape = new CVShape;
    auto* text = new CVText;
    text->string.Add("HH");
    text->string.Add("HHHHHHHH");  // reaches farther right
    shape->geometry.SetValue(text);
    camera->children.Add(shape);
    std::set<int> lines;
    PickAt(100 + 15, 45);
    for (INT_PTR i = 0; i < pick.GetPickedShapeList().GetSize(); ++i) {
        auto* detail = pick.GetPickedShapeList()[i]->GetDetail();
        ASSERT_TRUE(detail && detail->IsKindOf(RUNTIME_CLASS(CVTextDetail)));
        EXPECT_EQ(static_cast<CVTextDetail*>(detail)->GetGeometry(), text);
        lines.insert(static_cast<CVTextDetail*>(detail)->GetLineNumber());
    }
    EXPECT_EQ(lines, (std::set<int>{0, 1}));
    PickAt(100 + 120, 45);
    EXPECT_EQ(pick.GetPickedShapeList().GetSize(), 0);
    PickAt(100 + 80, 45);
    ASSERT_EQ(pick.GetPickedShapeList().GetSize(), 1);
    EXPECT_EQ(static_cast<CVTextDetail*>(pick.GetClosestPickedShape()->GetDetail())->GetLineNumber(), 1);
}

TEST_F(PickScene, ABitmapLabelIsHitAnywhereOnItsRectangle)
{
    auto* shape = new CVShape;
    auto* text = new CVText;
    auto* style = new CVBitmapFontStyle;
    LOGFONT font{};
    font.lfHeight = 16;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    style->SetFont(&font);
    style->background.SetValue(TRUE);
    text->fontStyle.SetValue(style);
    text->string.Add("I");  // a thin letter in a wide margin
    shape->geometry.SetValue(text);
    camera->children.Add(shape);
    LabelPick labels(area);
    CVText* found = nullptr;
    CVBitmapFontStyle* foundStyle = nullptr;
    EXPECT_EQ(labels.IsBitmapText(shape, found, foundStyle), 1);
    EXPECT_EQ(found, text);
    EXPECT_EQ(foundStyle, style);
    EXPECT_EQ(labels.IsBitmapText(camera, found, foundStyle), 0);

    // The rectangle reaches the margin of 4 pixels around the letter (at x 100 to about 104).
    for (int x : {99, 103, 107}) {
        CVPickedShape* hit = PickAt(x, 45);
        ASSERT_NE(hit, nullptr) << x;
        EXPECT_EQ(hit->GetShape(), shape);
    }
    EXPECT_EQ(PickAt(125, 45), nullptr);
    EXPECT_EQ(PickAt(100, 75), nullptr);
}

TEST_F(PickScene, ApertureFollowsStretchScaleAndTheViewport)
{
    struct Case {
        float stretch, scale;
        double x, y, w, h;
        double gx, gy, gw, gh;
    } cases[] = {
        {2.0f, 1.0f, 100, 40, 3, 3, 50, 280, 3, 3},
        {1.0f, 0.5f, 100, 40, 3, 3, 200, 220, 6, 6},
        {1.0f, 1.0f, 100, 40, 3, 3, 100, 260, 3, 3},
    };
    area->SetViewport(0, 0, 400, 300);
    for (const Case& c : cases) {
        area->SetGlobalStretchFactor(c.stretch);
        area->SetGlobalScaleFactor(c.scale);
        pick.SetAperture(c.x, c.y, c.w, c.h);
        EXPECT_DOUBLE_EQ(pick.GetAperture().x, c.gx);
        EXPECT_DOUBLE_EQ(pick.GetAperture().y, c.gy);
        EXPECT_DOUBLE_EQ(pick.GetAperture().width, c.gw);
        EXPECT_DOUBLE_EQ(pick.GetAperture().height, c.gh);
    }
    area->SetGlobalStretchFactor(1);
    area->SetGlobalScaleFactor(1);
    area->SetViewport(0, 0, 200, 100);
}

TEST_F(PickScene, OverflowGivesNoHitsAndACameraPicksOneNodeAlone)
{
    AddBox(0, 0);
    pick.SetPickBufferSize(2);
    EXPECT_EQ(PickAt(100, 50), nullptr);
    EXPECT_LT(pick.GetHitCount(), 0);
    EXPECT_EQ(pick.GetPickedShapeList().GetSize(), 0);
    pick.SetPickBufferSize(50000);

    // Through the camera: only the given node is picked, and the camera keeps its children.
    auto* other = new CVTransform;
    other->Ref();
    auto* shape = new CVShape;
    auto* box = new CVBox;
    shape->geometry.SetValue(box);
    other->children.Add(shape);
    pick.SetAperture(20, 50, 3, 3);  // left of the camera's box
    other->translation.SetValue(-3.2f, 0, 0);
    ASSERT_EQ(pick.Apply(other, camera), 1);
    ASSERT_NE(pick.GetClosestPickedShape(), nullptr);
    EXPECT_EQ(pick.GetClosestPickedShape()->GetShape(), shape);
    EXPECT_EQ(camera->children.GetNum(), 1);
    EXPECT_EQ(other->GetRef(), 1);
    other->Unref();
    EXPECT_EQ(pick.Apply(nullptr), 0);
}
