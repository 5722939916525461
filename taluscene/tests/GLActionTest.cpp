/*
 * Checks transforms, billboards and the actions that measure boxes and convert coordinates, with a
 * GL context current except in the test of an area that has none. Expected matrices are multiplied
 * together from plain translations, scales and rotations, so the nodes are compared with an
 * independent result. Scene tests reference the root, let the groups hold the nodes below it, and
 * drop everything with one Unref at the end, so the child pointers may be read only before that.
 * The UnitBox leaves count how often they are measured, which tells a traversal from a stored
 * result.
 */
#include "GLFixture.h"

#include "core/Billboard.h"
#include "core/GetBoundingBoxAction.h"
#include "core/GetTransformAction.h"
#include "core/Interpolators.h"
#include "core/Quaternion.h"
#include "core/SearchAction.h"
#include "core/Switch.h"
#include "core/Transform.h"

#include "core/Exception.h"

#include <GL/gl.h>

#include <cmath>

using scenetest::ExpectBox;
using scenetest::GLScene;
using scenetest::UnitBox;

namespace {

constexpr float kGLActionPi = 3.14159265f;

// The braces list rows, so the translation stands in the last column and matrices act on column
// vectors: in a product the rightmost factor is applied first.
CVMatrix Translation(const Point3fStruct& t)
{
    MatrixStruct m = {{{1, 0, 0, t.x}, {0, 1, 0, t.y}, {0, 0, 1, t.z}, {0, 0, 0, 1}}};
    return CVMatrix(m);
}

CVMatrix Scale(const Point3fStruct& s)
{
    MatrixStruct m = {{{s.x, 0, 0, 0}, {0, s.y, 0, 0}, {0, 0, s.z, 0}, {0, 0, 0, 1}}};
    return CVMatrix(m);
}

// The rotation matrix of an angle about a unit axis, from the rotated unit vectors.
CVMatrix Rotation(const CVRotation& r)
{
    const CVVector axis(r.x, r.y, r.z);
    const CVVector ex = CVVector(1, 0, 0).Rotate(axis, r.angle);
    const CVVector ey = CVVector(0, 1, 0).Rotate(axis, r.angle);
    const CVVector ez = CVVector(0, 0, 1).Rotate(axis, r.angle);
    // Each rotated unit vector becomes a column. A quarter turn about z sends x to (0, 1, 0), so
    // element [1][0] is 1 and [0][1] is -1.
    MatrixStruct m = {{{ex.x, ey.x, ez.x, 0}, {ex.y, ey.y, ez.y, 0}, {ex.z, ey.z, ez.z, 0}, {0, 0, 0, 1}}};
    return CVMatrix(m);
}

// The tolerance is absolute per element, so callers that compare longer chains of float products
// pass a looser one.
void ExpectMatrix(const CVMatrix& actual, const CVMatrix& expected, float tolerance = 1e-4f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "element " << r << "," << c;
}

CVMatrix ModelView()
{
    float values[16];
    // GL returns the values column by column. SetValue puts the translation, values 12 to 14, into
    // the last column, where the tests read it as after[0][3] and so on.
    glGetFloatv(GL_MODELVIEW_MATRIX, values);
    CVMatrix m;
    m.SetValue(values);
    return m;
}

}  // namespace

TEST_F(GLScene, TransformMatrixIsTheProductOfItsSteps)
{
    struct Case {
        Point3fStruct translation, center, scale;
        CVRotation rotation, scaleOrientation;
    };
    // A zero angle about y means no rotation; the axis is still a unit vector, as Rotation needs.
    const CVRotation none(CVVector(0, 1, 0), 0);
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, none, none},
        {{10, 0, 0}, {0, 0, 0}, {1, 1, 1}, none, none},
        {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}, CVRotation(CVVector(0, 0, 1), kGLActionPi / 2), none},
        {{1, 2, 3}, {4, 5, 6}, {2, 3, 4}, CVRotation(CVVector(1, 0, 0), 0.3f), none},
        {{1, 2, 3}, {4, 5, 6}, {2, 3, 4}, CVRotation(CVVector(0, 1, 0), -1.1f), CVRotation(CVVector(0, 0, 1), 0.7f)},
    };
    for (const Case& c : cases) {
        CVTransform transform;
        transform.translation.SetValue(c.translation);
        transform.center.SetValue(c.center);
        transform.scale.SetValue(c.scale);
        transform.rotation.SetValue(c.rotation);
        transform.scaleOrientation.SetValue(c.scaleOrientation);
        const Point3fStruct minusCenter{-c.center.x, -c.center.y, -c.center.z};
        // Undoes the scale orientation, so that scaling happens along turned axes without leaving
        // the object turned.
        const CVRotation back(c.scaleOrientation.GetAxis(), -c.scaleOrientation.angle);
        // Read from the right: move the center to the origin, turn into the scale axes, scale,
        // turn back, rotate, then undo the center shift and translate. In the third case (1, 0, 0)
        // turns to (0, 1, 0) and ends at (1, 3, 3).
        const CVMatrix expected = Translation(c.translation) * Translation(c.center) * Rotation(c.rotation) *
                                  Rotation(c.scaleOrientation) * Scale(c.scale) * Rotation(back) *
                                  Translation(minusCenter);
        ExpectMatrix(transform.GetMatrix(), expected);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLScene, ADefaultTransformIssuesNoGlCall)
{
    // Matrix calls between glBegin and glEnd are errors: a render that makes none leaves none.
    struct Case {
        bool translated;
        GLenum error;
    };
    // The translated row proves that the method detects matrix calls at all; without it the clean
    // result of the default transform would mean little.
    for (const Case& c : {Case{false, GL_NO_ERROR}, Case{true, GL_INVALID_OPERATION}}) {
        CVTransform transform;
        if (c.translated)
            transform.translation.SetValue(1, 0, 0);
        glBegin(GL_POINTS);
        transform.Render(nullptr, nullptr);
        glEnd();
        // The error is read after glEnd because glGetError is itself not allowed between the two
        // calls. Reading it also clears the flag for the next row.
        EXPECT_EQ(glGetError(), c.error);
    }
}

TEST_F(GLScene, ObliqueMatrixIsTheShearTimesTheTransform)
{
    CVObliqueTransform oblique;
    oblique.obliqueAngleX.SetValue(1.3659099f);
    oblique.obliqueAngleY.SetValue(1.2f);
    oblique.obliqueDepth.SetValue(0.5f);
    oblique.translation.SetValue(1, 2, 3);
    const float kx = float(CVObliqueTransform::ShearFactor(1.3659099f));
    const float ky = float(CVObliqueTransform::ShearFactor(1.2f));
    // A point moves in x by kx * (z - 0.5), and in y likewise with ky, so the plane at the oblique
    // depth stays fixed and z = 1.5 shifts by the full factor. The shear stands on the left and so
    // acts after the translation.
    MatrixStruct shear = {{{1, 0, kx, -kx * 0.5f}, {0, 1, ky, -ky * 0.5f}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    ExpectMatrix(oblique.GetMatrix(), CVMatrix(shear) * Translation({1, 2, 3}));
    // With both angles pi/2 nothing is sheared.
    oblique.obliqueAngleX.SetValue(kGLActionPi / 2);
    oblique.obliqueAngleY.SetValue(kGLActionPi / 2);
    ExpectMatrix(oblique.GetMatrix(), Translation({1, 2, 3}));
}

TEST_F(GLScene, BillboardTurnsTowardsTheViewer)
{
    // The eye looks from a turned, shifted place.
    glMatrixMode(GL_MODELVIEW);
    struct Case {
        Point3fStruct axis;
    };
    for (const Case& c : {Case{{0, 1, 0}}, Case{{0, 0, 0}}, Case{{0, 0, 1}}}) {
        // Render multiplies into the current matrix, so each case has to start again from the
        // identity.
        glLoadIdentity();
        glTranslatef(0, 0, -10);
        glRotatef(35, 0, 1, 0);
        glRotatef(20, 1, 0, 0);
        const CVMatrix before = ModelView();
        CVBillboard billboard;
        billboard.axisOfRotation.SetValue(c.axis);
        billboard.Render(nullptr, nullptr);
        const CVMatrix after = ModelView();
        if (c.axis.z == 1) {
            ExpectMatrix(after, before);  // an axis along z leaves the matrix alone
            continue;
        }
        // The added turn R = before^-1 . after, and where the eye lies for the children.
        const CVMatrix turn = before.Inverse() * after;
        CVVector eye;
        // The eye is the origin of eye space; the inverse of the model-view matrix carries it into
        // the children's coordinates.
        after.Inverse().MultVecMatrix(CVVector(0, 0, 0), eye);
        // The z axis case has already left the loop body, so the else branch serves only the zero
        // axis. There the expected matrix borrows the translation from the result itself, which
        // means only the upper 3 by 3 part is tested, and it must be the identity.
        if (c.axis.y == 1) {
            // A turn about y only, so that the eye lies in the children's y-z plane, in front.
            EXPECT_NEAR(turn[1][1], 1, 1e-4f);
            EXPECT_NEAR(eye.x, 0, 1e-3f);
            EXPECT_GT(eye.z, 0);
        } else {
            // Facing the viewer entirely: the children's axes are the eye's.
            ExpectMatrix(CVMatrix(after), Translation({after[0][3], after[1][3], after[2][3]}), 1e-3f);
        }
    }
}

TEST_F(GLScene, BoxOfATranslatedLeafAndTheStoredGroupBox)
{
    auto* root = new CVGroup;
    // The test's own reference keeps the graph alive across the actions.
    root->Ref();
    auto* transform = new CVTransform;
    transform->translation.SetValue(10, 0, 0);
    auto* leaf = new UnitBox;
    transform->children.Add(leaf);
    root->children.Add(transform);
    root->children.Add(new CVColorInterpolator);  // adds nothing to the box
    CVGetBoundingBoxAction action(area);
    EXPECT_EQ(action.Apply(root), 1);
    ExpectBox(action.GetBoundingBox(), {10, 0, 0}, {1, 1, 1});
    // Every state and matrix push of the traversal was popped again.
    GLint attributes = -1, matrices = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributes);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrices);
    EXPECT_EQ(attributes, 0);
    EXPECT_EQ(matrices, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The transform stores its box in its own coordinates, the root in its own.
    EXPECT_EQ(transform->bboxCenter.GetValue().x, 0);
    EXPECT_EQ(transform->bboxSize.GetValue().x, 1);
    EXPECT_EQ(root->bboxCenter.GetValue().x, 10);
    // One measurement so far; this count is the baseline for telling below whether FastApply
    // visited the leaf.
    EXPECT_EQ(leaf->measured, 1);

    // FastApply reads the stored boxes without traversing.
    CVGetBoundingBoxAction fast(area);
    EXPECT_EQ(fast.FastApply(root), 1);
    ExpectBox(fast.GetBoundingBox(), {10, 0, 0}, {1, 1, 1});
    EXPECT_EQ(fast.FastApply(transform), 1);
    ExpectBox(fast.GetBoundingBox(), {10, 0, 0}, {1, 1, 1});  // transformed by its matrix
    EXPECT_EQ(leaf->measured, 1);

    // Without stored boxes FastApply traverses.
    fast.SetNodeBoundingBoxes(0);
    EXPECT_EQ(fast.FastApply(root), 1);
    EXPECT_EQ(leaf->measured, 2);
    ExpectBox(fast.GetBoundingBox(), {10, 0, 0}, {1, 1, 1});
    root->Unref();
}

TEST_F(GLScene, BoxOfThePathsLastNodeInTheFirstNodesCoordinates)
{
    auto* root = new CVGroup;
    root->Ref();
    auto* outer = new CVTransform;
    outer->scale.SetValue(2, 2, 2);
    auto* inner = new CVTransform;
    inner->translation.SetValue(0, 3, 0);
    auto* leaf = new UnitBox;
    // Sits 50 units aside, so visiting it by mistake would visibly widen the box as well as raise
    // its count.
    auto* other = new UnitBox({50, 0, 0});
    inner->children.Add(leaf);
    inner->children.Add(other);
    outer->children.Add(inner);
    root->children.Add(outer);
    CVNodePath path;
    path.Add(root);
    path.Add(outer);
    path.Add(inner);
    path.Add(leaf);
    CVGetBoundingBoxAction action(area);
    EXPECT_EQ(action.Apply(&path), 1);
    // The leaf's unit box moves up by 3 in the inner transform and is then doubled by the outer
    // one: center (0, 6, 0), size 2.
    ExpectBox(action.GetBoundingBox(), {0, 6, 0}, {2, 2, 2});
    EXPECT_EQ(other->measured, 0);                   // only the path is visited
    // A size of -1 marks a box that was not stored.
    EXPECT_EQ(inner->bboxSize.GetValue().x, -1);     // node boxes are off for a path
    EXPECT_EQ(action.GetNodeBoundingBoxes(), 1);     // and on again afterwards
    // A path without nodes has nothing to measure, and Apply rejects it by throwing an exception
    // that the catcher must delete.
    CVNodePath empty;
    bool thrown = false;
    try {
        action.Apply(&empty);
    } catch (CInvalidArgException* e) {
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    // A shared leaf found by the search measures along each of its paths.
    CVSearchAction search;
    search.SetNode(leaf);
    search.Apply(root);
    // The leaf has a single parent chain, so one path is expected; the assertion also guards the
    // index below.
    ASSERT_EQ(search.GetPathList().GetSize(), 1);
    // The same action is used again after the failed call, and the box must match the first one,
    // with nothing accumulated from earlier runs.
    EXPECT_EQ(action.Apply(search.GetPathList()[0]), 1);
    ExpectBox(action.GetBoundingBox(), {0, 6, 0}, {2, 2, 2});
    root->Unref();
}

namespace {

// A leaf that clips the boxes of its group at x = 0.
class ClipLeaf : public CVChild {
public:
    // Adds a clip record but no extent of its own. The plane has its normal along +x and passes
    // through the origin; the half with positive x is kept.
    void ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box) override { box->AddClipInfo({1, 0, 0}, 0); }
};

}  // namespace

TEST_F(GLScene, ClipRecordsActInsideTheirGroupOnly)
{
    auto* root = new CVGroup;
    root->Ref();
    auto* clipped = new CVGroup;
    // The box is added before the clip record, so the record has to cut what its group has already
    // collected. The unit box from -0.5 to 0.5 shrinks to 0 to 0.5, which gives center 0.25 and
    // size 0.5.
    clipped->children.Add(new UnitBox({0, 0, 0}));
    clipped->children.Add(new ClipLeaf);
    root->children.Add(clipped);
    // Covers -5.5 to -4.5, wholly on the side that is cut away. It would vanish if the record
    // reached beyond its group, so the lower bound of -5.5 below is the real check.
    root->children.Add(new UnitBox({-5, 0, 0}));
    CVGetBoundingBoxAction action(area);
    action.Apply(root);
    // The clipped group's box is cut at x = 0; the sibling after it is not.
    EXPECT_NEAR(clipped->bboxCenter.GetValue().x, 0.25f, 1e-5f);
    EXPECT_NEAR(clipped->bboxSize.GetValue().x, 0.5f, 1e-5f);
    const CVBox3f box = action.GetBoundingBox();
    Point3fStruct lower, upper;
    box.ComputeMinMax(lower, upper);
    EXPECT_NEAR(lower.x, -5.5f, 1e-5f);
    EXPECT_NEAR(upper.x, 0.5f, 1e-5f);
    root->Unref();
}

TEST_F(GLScene, TransformCoordThereAndBack)
{
    // The window coordinates expected below are worked out from this size.
    area->SetViewport(0, 0, 200, 100);
    auto* root = new CVGroup;
    root->Ref();
    auto* transform = new CVTransform;
    transform->translation.SetValue(0.25f, -0.5f, 0);
    transform->scale.SetValue(0.5f, 0.5f, 0.5f);
    root->children.Add(transform);
    CVNodePath path;
    path.Add(root);
    path.Add(transform);
    CVGetTransformAction action(area);
    EXPECT_EQ(action.Apply(&path), 1);
    // The array is column-major as in GL: element 0 is the x scale and element 12 the x
    // translation.
    const double* mv = action.GetModelViewMatrix();
    EXPECT_DOUBLE_EQ(mv[0], 0.5);
    EXPECT_DOUBLE_EQ(mv[12], 0.25);
    // Identity projection: object (x, y) maps to ((0.5x + 0.25 + 1) 100, (0.5y - 0.5 + 1) 50).
    struct Case {
        Point3fStruct object, window;
    };
    // Depth maps to (z + 1) / 2 after the scale of 0.5: an object z of 0 gives 0.5, and 0.5 gives
    // (0.25 + 1) / 2 = 0.625. For (1, 1, 0) the window x is 1.75 * 100 = 175 and y is 1 * 50 = 50.
    const Case cases[] = {{{0, 0, 0}, {125, 25, 0.5f}}, {{1, 1, 0}, {175, 50, 0.5f}}, {{-1, 2, 0.5f}, {75, 75, 0.625f}}};
    for (const Case& c : cases) {
        Point3fStruct window, back;
        action.SetTransformType(CVGetTransformAction::OBJECT_TO_WINDOW);
        EXPECT_EQ(action.TransformCoord(c.object, window), 1);
        EXPECT_NEAR(window.x, c.window.x, 1e-3f);
        EXPECT_NEAR(window.y, c.window.y, 1e-3f);
        EXPECT_NEAR(window.z, c.window.z, 1e-3f);
        action.SetTransformType(CVGetTransformAction::WINDOW_TO_OBJECT);
        // Feeds back the computed window point, depth included, because the depth is needed to
        // recover the object's z.
        action.TransformCoord(window, back);
        EXPECT_NEAR(back.x, c.object.x, 1e-3f);
        EXPECT_NEAR(back.y, c.object.y, 1e-3f);
        EXPECT_NEAR(back.z, c.object.z, 1e-3f);
    }
    action.SetTransformType(CVGetTransformAction::OBJECT_TO_WINDOW);
    Point3fStruct size;
    // A size is not a position: zero stays zero although the path translates. A size of 2 becomes
    // 2 * 0.5 * 100 = 100 across and 2 * 0.5 * 50 = 50 up.
    action.TransformSize(Point3fStruct{0, 0, 0}, size);
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 0);
    EXPECT_EQ(size.z, 0);
    action.TransformSize(Point3fStruct{2, 2, 0}, size);
    EXPECT_NEAR(size.x, 100, 1e-3f);
    EXPECT_NEAR(size.y, 50, 1e-3f);
    // The value 2 is neither of the two directions used above; the point then reads as zero, not
    // as the input.
    action.SetTransformType(2);
    Point3fStruct nothing;
    action.TransformCoord(Point3fStruct{1, 2, 3}, nothing);
    EXPECT_EQ(nothing.x, 0);
    EXPECT_EQ(nothing.y, 0);
    EXPECT_EQ(nothing.z, 0);
    // The node form: the path of that one node.
    EXPECT_EQ(action.Apply(transform), 1);
    EXPECT_DOUBLE_EQ(action.GetModelViewMatrix()[12], 0.25);
    root->Unref();
}

TEST(GLActions, OnAnAreaWithoutAContextApplyReturnsZero)
{
    // A device without a device context. It is declared before the actions so that it outlives the
    // area that refers to it.
    CVBitmapDevice nowhere(nullptr);
    auto* area = new CVGLRenderArea(&nowhere);
    CVGroup* group = new CVGroup;
    group->Ref();
    {
        CVGetBoundingBoxAction box(area);
        // The count is 1 with only the action holding the area, so a new area starts unreferenced
        // and belongs to the actions that take it. The test therefore does not touch it after this
        // block.
        EXPECT_EQ(area->GetRef(), 1);
        EXPECT_EQ(box.Apply(group), 0);
        EXPECT_EQ(box.FastApply(group), 0);
        CVGetTransformAction transform(area);
        EXPECT_EQ(area->GetRef(), 2);
        EXPECT_EQ(transform.Apply(group), 0);
    }
    group->Unref();
}

TEST_F(GLScene, GlActionsCountTheirArea)
{
    // The fixture holds this one reference; the checks below count from it.
    EXPECT_EQ(area->GetRef(), 1);
    {
        CVGetTransformAction first(area);
        EXPECT_EQ(area->GetRef(), 2);
        scenetest::DibSection other(4, 4);
        CVBitmapDevice device(other.hdc);
        auto* second = new CVGLRenderArea(&device);
        // Switching areas moves the reference: the old area drops back to the fixture's one, and
        // the new area gains its first.
        first.SetRenderArea(second);
        EXPECT_EQ(area->GetRef(), 1);
        EXPECT_EQ(second->GetRef(), 1);
        // Drops the only reference to the second area while its device and bitmap still exist;
        // both are destroyed before the action at the end of the block.
        first.SetRenderArea(area);
    }
    EXPECT_EQ(area->GetRef(), 1);
    // The test worked with another area in between, so it ends with the fixture's area made
    // current.
    area->MakeCurrent();
}
