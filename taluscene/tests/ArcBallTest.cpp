// The arcball: drags giving rotation quaternions, constraint axes chosen and held, and the
// feedback it draws into a real context.
#include "GLFixture.h"

#include "core/ArcBall.h"

#include <GL/gl.h>

#include <cmath>

using scenetest::GLScene;

namespace {

const CVQuaternion kCameraAxes[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

void ExpectQuaternion(const CVQuaternion& q, float x, float y, float z, float w)
{
    EXPECT_NEAR(q.x, x, 1e-4f);
    EXPECT_NEAR(q.y, y, 1e-4f);
    EXPECT_NEAR(q.z, z, 1e-4f);
    EXPECT_NEAR(q.w, w, 1e-4f);
}

// Press at `from`, drag to `to`, release; the rotation after the drag.
CVQuaternion Drag(CVArcBall& ball, CVQuaternion from, CVQuaternion to)
{
    ball.SetMouse(from);
    ball.BeginDrag();
    ball.Update();
    ball.SetMouse(to);
    ball.Update();
    CVQuaternion q;
    ball.GetRotation(q);
    ball.EndDrag();
    return q;
}

}  // namespace

TEST(ArcBall, StartsWithoutRotation)
{
    CVArcBall ball;
    CVQuaternion q;
    ball.GetRotation(q);
    ExpectQuaternion(q, 0, 0, 0, 1);
    EXPECT_FALSE(ball.IsDragging());
    EXPECT_EQ(ball.GetConstraintSet(), CVArcBall::NoAxes);
}

TEST(ArcBall, MouseOnSphereLiftsInsidePointsAndPullsOutsidePointsToTheRim)
{
    struct Case {
        CVQuaternion mouse, center;
        float radius;
        CVQuaternion expected;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 1, {0, 0, 1, 0}},
        {{0.6f, 0, 0, 0}, {0, 0, 0, 0}, 1, {0.6f, 0, 0.8f, 0}},
        {{2, 0, 0, 0}, {0, 0, 0, 0}, 1, {1, 0, 0, 0}},
        {{3, 4, 0, 0}, {0, 0, 0, 0}, 1, {0.6f, 0.8f, 0, 0}},
        {{1.5f, 1, 0, 0}, {1, 1, 0, 0}, 0.5f, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouse.x);
        ExpectQuaternion(CVArcBall::MouseOnSphere(c.mouse, c.center, c.radius), c.expected.x, c.expected.y,
                         c.expected.z, c.expected.w);
    }
}

TEST(ArcBall, DragGivesTwiceTheArcAndComposesWithTheEarlierRotation)
{
    CVArcBall ball;
    // The arc from the top of the ball 30 degrees towards +x: 60 degrees about y.
    const CVQuaternion first = Drag(ball, {0, 0, 0, 0}, {0.5f, 0, 0, 0});
    ExpectQuaternion(first, 0, 0.5f, 0, std::sqrt(0.75f));
    // The same drag again adds another 60 degrees: 120 degrees about y.
    const CVQuaternion second = Drag(ball, {0, 0, 0, 0}, {0.5f, 0, 0, 0});
    ExpectQuaternion(second, 0, std::sqrt(0.75f), 0, 0.5f);
    EXPECT_FALSE(ball.IsDragging());
}

TEST(ArcBall, InitStartsFromTheRotationGiven)
{
    CVArcBall ball;
    const CVQuaternion start(0, 0, std::sin(0.25f), std::cos(0.25f));
    ball.Init(&start);
    const CVQuaternion q = Drag(ball, {0, 0, 0, 0}, {0, 0, 0, 0});
    ExpectQuaternion(q, start.x, start.y, start.z, start.w);
}

TEST(ArcBall, ConstraintSetIsRefusedUntilItsAxesAreGivenAndWhileDragging)
{
    CVArcBall ball;
    ball.SetConstraintSet(CVArcBall::CameraAxes);
    EXPECT_EQ(ball.GetConstraintSet(), CVArcBall::NoAxes);
    ball.SetConstraintAxes(CVArcBall::CameraAxes, kCameraAxes);
    ball.SetConstraintSet(CVArcBall::CameraAxes);
    EXPECT_EQ(ball.GetConstraintSet(), CVArcBall::CameraAxes);
    ball.BeginDrag();
    ball.SetConstraintSet(CVArcBall::NoAxes);
    EXPECT_EQ(ball.GetConstraintSet(), CVArcBall::CameraAxes);
    ball.EndDrag();
    ball.SetConstraintSet(CVArcBall::NoAxes);
    EXPECT_EQ(ball.GetConstraintSet(), CVArcBall::NoAxes);
}

TEST(ArcBall, HoveringChoosesTheNearestAxisAndTheDragTurnsOnlyAboutIt)
{
    CVArcBall ball;
    ball.SetConstraintAxes(CVArcBall::CameraAxes, kCameraAxes);
    ball.SetConstraintSet(CVArcBall::CameraAxes);
    struct Case {
        CVQuaternion mouse;
        int axis;
    } hovers[] = {{{0.3f, 0.8f, 0, 0}, 0}, {{0.8f, 0.3f, 0, 0}, 1}, {{0.7f, 0.7f, 0, 0}, 2}};
    for (const Case& c : hovers) {
        ball.SetMouse(c.mouse);
        ball.Update();
        EXPECT_EQ(ball.GetConstraintAxis(), c.axis) << c.mouse.x;
    }
    ball.SetMouse({0.3f, 0.8f, 0, 0});
    ball.Update();
    ASSERT_EQ(ball.GetConstraintAxis(), 0);
    // Dragging diagonally while held to x: the y part of the motion is dropped.
    const CVQuaternion q = Drag(ball, {0, 0, 0, 0}, {0.5f, 0.5f, 0, 0});
    const float up = 0.5f / std::sqrt(0.75f);
    const float toward = std::sqrt(0.5f) / std::sqrt(0.75f);
    ExpectQuaternion(q, -up, 0, 0, toward);
}

TEST(ArcBall, ConstrainToAxisTable)
{
    struct Case {
        CVQuaternion loose, axis, expected;
    } cases[] = {
        {{0, 0.6f, 0.8f, 0}, {1, 0, 0, 0}, {0, 0.6f, 0.8f, 0}},
        {{0.6f, 0, -0.8f, 0}, {0, 1, 0, 0}, {-0.6f, 0, 0.8f, 0}},  // kept on the front half
        {{0, 0, 1, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}},                // along the z axis
        {{1, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}},                // along another axis
    };
    for (const Case& c : cases) {
        const CVQuaternion p = CVArcBall::ConstrainToAxis(c.loose, c.axis);
        ExpectQuaternion(p, c.expected.x, c.expected.y, c.expected.z, 0);
    }
    EXPECT_EQ(CVArcBall::NearestConstraintAxis({0, 0, 1, 0}, kCameraAxes, 0), 0);
}

TEST(ArcBall, ResultArcEndsShowTheRotationAtThePress)
{
    struct Case {
        CVQuaternion q, from, to;
    } cases[] = {
        {{0, 0, 0, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}},
        {{0, 0.5f, 0, 0.866f}, {-1, 0, 0, 0}, {-0.866f, 0, 0.5f, 0}},
        {{0, 0.5f, 0, -0.866f}, {1, 0, 0, 0}, {0.866f, 0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        CVQuaternion from, to;
        CVArcBall::Qt_ToBallPoints(c.q, from, to);
        ExpectQuaternion(from, c.from.x, c.from.y, c.from.z, 0);
        ExpectQuaternion(to, c.to.x, c.to.y, c.to.z, 0);
    }
}

class ArcBallDrawing : public GLScene {
protected:
    ArcBallDrawing()
    {
        CVGLRenderArea::SetInflateWorld(0);
        area->SetViewport(0, 0, 200, 100);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Half a pixel off centre, so that lines through the ball's axes run through pixel centres.
        glOrtho(-3.015, 2.985, -1.515, 1.485, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~ArcBallDrawing() override { CVGLRenderArea::SetInflateWorld(1); }
    void Show() { area->SwapBuffers(); }
    // Whether the pixel or one of its eight neighbours has the colour: a thin line's exact
    // pixels are the rasteriser's choice.
    bool Near(int x, int y, COLORREF color) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dib.At(x + dx, y + dy) == color)
                    return true;
        return false;
    }
};

TEST_F(ArcBallDrawing, ConstraintAxesDrawTheAxisInUseYellowAndTheOthersOrange)
{
    CVArcBall ball;
    ball.SetConstraintAxes(CVArcBall::CameraAxes, kCameraAxes);
    ball.SetConstraintSet(CVArcBall::CameraAxes);
    ball.SetMouse({0.7f, 0.7f, 0, 0});
    ball.Update();  // z, drawn as the unit circle
    ball.DrawConstraints();
    Show();
    // The unit circle passes (0.954, 0.3) near pixel (132, 39); x's half arc runs down column 100.
    EXPECT_TRUE(Near(132, 39, RGB(255, 255, 63)));
    EXPECT_EQ(dib.At(100, 20), RGB(195, 127, 31));
    EXPECT_EQ(dib.At(120, 30), RGB(0, 0, 0));

    // While dragging only the axis in use is drawn.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ball.BeginDrag();
    ball.DrawConstraints();
    Show();
    EXPECT_TRUE(Near(132, 39, RGB(255, 255, 63)));
    EXPECT_FALSE(Near(100, 20, RGB(195, 127, 31)));
}

TEST_F(ArcBallDrawing, DragArcIsDrawnOnlyWhileDragging)
{
    CVArcBall ball;
    ball.SetMouse({0, 0, 0, 0});
    ball.BeginDrag();
    ball.SetMouse({2, 0, 0, 0});
    ball.Update();  // the arc from the top of the ball down to (1, 0, 0)
    ball.DrawDragArc();
    Show();
    EXPECT_EQ(dib.At(132, 49), RGB(127, 255, 255));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ball.EndDrag();
    ball.DrawDragArc();
    ball.SetShowResult(0);
    ball.DrawResultArc();
    Show();
    for (int x = 100; x < 134; ++x)
        EXPECT_EQ(dib.At(x, 49), RGB(0, 0, 0)) << x;
}
