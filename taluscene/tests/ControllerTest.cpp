// The viewer controller on a real view window under the offscreen platform: mouse, wheel,
// key and timer events giving the transform, light and walk-camera fields.
#include "afxwin.h"
#include "window/WindowRecord.h"

#include "core/Camera.h"
#include "core/Controller.h"
#include "core/Light.h"
#include "core/Transform.h"

#include "QtApp.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A view that hands its mouse and timer messages to its controller, as the layout view does.
class CSteeredView : public CView {
public:
    // CView leaves OnDraw pure virtual, so it must be defined. Nothing is painted; the tests look
    // at the update region instead.
    void OnDraw(CDC*) override {}
    // SetUp fills this right after building the controller, which itself needs the view to exist.
    // The handlers below use it without a check.
    CVController* controller = nullptr;
    int ticks = 0;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point) { controller->OnLButtonDown(flags, point); }
    afx_msg void OnLButtonUp(UINT flags, CPoint point) { controller->OnLButtonUp(flags, point); }
    afx_msg void OnMouseMove(UINT flags, CPoint point) { controller->OnMouseMove(flags, point); }
    afx_msg void OnTimer(UINT_PTR id)
    {
        // Every timer message counts, even if the controller does nothing with it. Ticks() waits
        // on this number.
        ++ticks;
        controller->OnTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

// The handlers are not virtual and are reached only through these entries. Wheel, key and
// right-button messages have none, so the tests call the controller directly for those.
BEGIN_MESSAGE_MAP(CSteeredView, CView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

void ExpectPoint(const Point3fStruct& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

class ControllerTest : public ::testing::Test {
protected:
    // The order follows the dependencies: application, frame, view as a child of the frame, and
    // then the controller, which is given the view. Frame and view are never deleted here because,
    // as in MFC, they delete themselves when their windows are destroyed.
    void SetUp() override
    {
        testsupport::QtApp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Steering", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        view = new CSteeredView;
        // Leaving out the border keeps the client area at the full 400 x 300, the size told to the
        // controller below, so that (200, 150) is the centre in the walk tests.
        ASSERT_TRUE(view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, CRect(0, 0, 400, 300), frame,
                                 AFX_IDW_PANE_FIRST, nullptr));
        frame->ShowWindow(SW_SHOW);
        controller = new CVController(view);
        view->controller = controller;
        // Pan, light and camera aspect are computed from this size; the last test shows a
        // controller that was not given one.
        controller->InitCameraInfo(400, 300);
        transform = new CVTransform;
        // A node starts with a count of 0. This reference is the test's own, so the node can still
        // be read and released after the controller is deleted.
        transform->Ref();
        light = new CVDirectionalLight;
        light->Ref();
        // A known start for the light tests, which expect x and y to move from 0 and z to stay at
        // -1.
        light->direction.SetValue(0, 0, -1);
    }
    void TearDown() override
    {
        // The controller goes first, while the view and the nodes it works on still exist.
        // Destroying the frame afterwards takes the child view with it.
        delete controller;
        transform->Unref();
        light->Unref();
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // Whether a repaint was asked for since the last call.
    bool RepaintAsked()
    {
        // GetUpdateRect returns nonzero while part of the window waits to be painted. Validating
        // afterwards clears that, so a call whose result is ignored serves as a reset.
        const bool asked = ::GetUpdateRect(view->m_hWnd, nullptr, FALSE);
        ::ValidateRect(view->m_hWnd, nullptr);
        return asked;
    }
    // The handlers are called directly, without messages, and the whole distance arrives as one
    // move. The controller counts start minus end: from (100, 100) to (112, 108) is dx = -12, dy =
    // -8.
    void Drag(CPoint from, CPoint to, UINT flags = MK_LBUTTON)
    {
        controller->OnLButtonDown(flags, from);
        controller->OnMouseMove(flags, to);
        controller->OnLButtonUp(0, to);
    }
    // Pumps the message loop until the view has had `count` more timer messages.
    bool Ticks(int count)
    {
        // The target is relative to the ticks already seen, so the helper can be used repeatedly.
        // More than `count` may have arrived by the time it returns, and callers must allow for
        // that.
        const int target = view->ticks + count;
        return testsupport::ProcessEventsUntil([&] {
            MSG msg;
            // Timer messages reach OnTimer only when dispatched here, so the queue is emptied
            // before the count is looked at.
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessage(&msg);
            return view->ticks >= target;
        });
    }
    // The angle is in radians; the axis is written only when the caller asks for it.
    float ViewpointAngle(Point3fStruct* axis = nullptr)
    {
        Point3fStruct a;
        float angle;
        controller->GetViewpoint()->orientation.GetValue(a, angle);
        if (axis)
            *axis = a;
        return angle;
    }

    CFrameWnd* frame = nullptr;
    CSteeredView* view = nullptr;
    CVController* controller = nullptr;
    CVTransform* transform = nullptr;
    CVDirectionalLight* light = nullptr;
};

}  // namespace

TEST_F(ControllerTest, StartsWithItsViewpointAtTheCameraDistance)
{
    ExpectPoint(controller->GetViewpoint()->position.GetValue(), 0, 0, 5.8f);
    EXPECT_EQ(ViewpointAngle(), 0);
    EXPECT_EQ(controller->GetMouseMode(), TALU_MOUSE_NONE);
    EXPECT_EQ(controller->GetScale(), 1);
    EXPECT_FLOAT_EQ(controller->GetCameraDistance(), 5.8f);
    EXPECT_EQ(controller->GetWalkSpeed(), 1);
}

TEST_F(ControllerTest, WithoutATransformRotateScaleAndPanDoNothingAndAskNoRepaint)
{
    // Discards the repaint still pending from creating and showing the window, which would
    // otherwise be taken for one asked for by the calls below.
    RepaintAsked();
    controller->OnRotate(12, 8);
    controller->OnScale(50);
    controller->OnTranslate(9, 18);
    EXPECT_FALSE(RepaintAsked());
    ExpectPoint(controller->GetRotation(), 0, 0, 0);
    EXPECT_EQ(controller->GetScale(), 1);
}

TEST_F(ControllerTest, AttachingTheTransformAppliesWhatWasStored)
{
    // No transform is attached yet, so these two calls can only store their values;
    // SetTopLevelTransformNode then writes them to the node. The centre is the translation with x
    // and y negated and z kept: (1, 2, 3) gives (-1, -2, 3).
    controller->SetScale(2, 0);
    controller->SetTranslation(Point3fStruct{1, 2, 3});
    controller->SetTopLevelTransformNode(transform);
    ExpectPoint(transform->scale.GetValue(), 2, 2, 2);
    ExpectPoint(transform->translation.GetValue(), 1, 2, 3);
    ExpectPoint(transform->center.GetValue(), -1, -2, 3);
    Point3fStruct axis;
    float angle;
    transform->rotation.GetValue(axis, angle);
    ExpectPoint(axis, 1, 0, 0);
    EXPECT_EQ(angle, 0);
}

TEST_F(ControllerTest, RotateDragTurnsAboutTheVerticalAxisForXAndTheHorizontalForY)
{
    controller->SetTopLevelTransformNode(transform);
    controller->SetMouseMode(TALU_MOUSE_ROTATE);
    RepaintAsked();
    // Horizontal movement turns 1 degree for 6 pixels and vertical movement 1 degree for 8, so 12
    // and 8 pixels give 2 and 1. The x of GetRotation is the turn about the vertical axis.
    Drag(CPoint(100, 100), CPoint(112, 108));  // dx = -12, dy = -8
    ExpectPoint(controller->GetRotation(), 2, 1, 0);
    EXPECT_TRUE(RepaintAsked());
    // 1 degree about x, then 2 degrees about y.
    const float hx = 0.5f * kRadiansPerDegree, hy = 1.0f * kRadiansPerDegree;
    // The product of two half-angle quaternions, 0.5 degrees about x and 1 degree about y. The
    // sign of qz is what tells the order apart: turning about y first would make it negative.
    const float qx = std::sin(hx) * std::cos(hy), qy = std::cos(hx) * std::sin(hy), qz = std::sin(hx) * std::sin(hy);
    const float qw = std::cos(hx) * std::cos(hy);
    Point3fStruct axis;
    float angle;
    transform->rotation.GetValue(axis, angle);
    EXPECT_NEAR(angle, 2 * std::acos(qw), 1e-5f);
    // The vector part of a unit quaternion has the length sin(angle / 2), so dividing by it gives
    // the unit axis.
    const float s = std::sin(angle / 2);
    ExpectPoint(axis, qx / s, qy / s, qz / s);
}

TEST_F(ControllerTest, ZoomScalesByTheDragAndNeverBelowAHundredth)
{
    controller->SetTopLevelTransformNode(transform);
    // Enlarging divides the pixels by 240 and shrinking by 256: 1 + 120 / 240 = 1.5, but 1 - 128 /
    // 256 = 0.5. The last case would fall below the floor and is held at 0.01.
    struct Case {
        float start, d, expected;
    } cases[] = {
        {1, 120, 1.5f},
        {1, -128, 0.5f},
        {1, -500, 1 - 180.0f / 256},  // more than 180 pixels counts as 180
        {0.011f, -180, 0.01f},
    };
    for (const Case& c : cases) {
        // OnScale works from the current scale, so each case must set its start again.
        controller->SetScale(c.start, 1);
        controller->OnScale(c.d);
        EXPECT_FLOAT_EQ(controller->GetScale(), c.expected) << c.d;
        ExpectPoint(transform->scale.GetValue(), c.expected, c.expected, c.expected);
    }
    // A zoom drag of 300 pixels downward in zoom mode.
    controller->SetMouseMode(TALU_MOUSE_ZOOM);
    controller->SetScale(1, 1);
    // Start minus end is -300 here, so a downward drag shrinks, and it is capped at 180 pixels.
    Drag(CPoint(50, 0), CPoint(50, 300));
    EXPECT_FLOAT_EQ(controller->GetScale(), 1 - 180.0f / 256);
}

TEST_F(ControllerTest, PanMovesInThePlaneOfTheProjectionAndZeroesTheDepthAxis)
{
    controller->SetTopLevelTransformNode(transform);
    // From (1, 2, 3), u = 0.1 and v = 0.2 move the two axes of the viewing plane: the left view
    // gives z = 3 + 0.1, the right view, seen from the other side, z = 3 - 0.1. The third axis is
    // set to 0, not kept.
    struct Case {
        TaluProjection projection;
        Point3fStruct expected;
    } cases[] = {
        {TALU_PROJECTION_LEFT, {0, 2.2f, 3.1f}},
        {TALU_PROJECTION_RIGHT, {0, 2.2f, 2.9f}},
        {TALU_PROJECTION_TOP, {0.9f, 0, 3.2f}},
        {TALU_PROJECTION_FRONT, {0.9f, 2.2f, 0}},
        {TALU_PROJECTION_PERSPECTIVE, {0.9f, 2.2f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projection);
        controller->SetProjection(c.projection);
        // Panning adds to the stored translation, so it is put back for each projection.
        controller->SetTranslation(1, 2, 3, 1);
        controller->OnTranslate(9, 18);  // k = 300 x 0.3: u = 0.1, v = 0.2
        ExpectPoint(controller->GetTranslation(), c.expected.x, c.expected.y, c.expected.z);
        ExpectPoint(transform->translation.GetValue(), c.expected.x, c.expected.y, c.expected.z);
        ExpectPoint(transform->center.GetValue(), -c.expected.x, -c.expected.y, c.expected.z);
    }
}

TEST_F(ControllerTest, KeyboardModifiersHeldDuringTheDragChooseTheOperation)
{
    controller->SetTopLevelTransformNode(transform);
    controller->SetDirectLightNode(light);
    controller->SetMouseMode(TALU_MOUSE_ROTATE);
    QWidget* widget = AfxGetClientWidget(view->m_hWnd);
    // Real Qt events are needed because Win32 mouse flags have no bit for Alt, so Drag could not
    // express Ctrl+Alt. sendEvent delivers at once, and results can be checked without pumping
    // events.
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers) {
        QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
        QApplication::sendEvent(widget, &e);
    };
    auto drag = [&](Qt::KeyboardModifiers modifiers) {
        mouse(QEvent::MouseButtonPress, QPoint(100, 100), modifiers);
        mouse(QEvent::MouseMove, QPoint(100, 90), modifiers);  // dy = 10
        mouse(QEvent::MouseButtonRelease, QPoint(100, 90), modifiers);
    };
    // The modifier wins over the rotate mode set above: the scale changes and the rotation stays
    // 0. Later drags build on this one.
    drag(Qt::ControlModifier);
    EXPECT_FLOAT_EQ(controller->GetScale(), 1 + 10.0f / 240);
    ExpectPoint(controller->GetRotation(), 0, 0, 0);
    drag(Qt::ShiftModifier);
    // The pan distance is divided by the scale, which the Ctrl drag left at about 1.0417: 10 / (90
    // x 1.0417) = 0.1067.
    ExpectPoint(controller->GetTranslation(), 0, 10 / (300 * 0.3f * controller->GetScale()), 0);
    drag(Qt::ControlModifier | Qt::AltModifier);
    ExpectPoint(light->direction.GetValue(), 0, -0.1f, -1);
    drag(Qt::NoModifier);
    // Without a modifier the mouse mode decides again: 10 pixels / 8 = 1.25 degrees.
    ExpectPoint(controller->GetRotation(), 0, -1.25f, 0);
}

TEST_F(ControllerTest, TheLightStaysInsideTheSquareOfTwo)
{
    controller->SetDirectLightNode(light);
    controller->SetMouseMode(TALU_MOUSE_LIGHT);
    // A third of the window side is worth one unit: 100 / (400 / 3) = 0.75 and 30 / (300 / 3) =
    // 0.3.
    Drag(CPoint(0, 0), CPoint(100, -30));  // dx = -100, dy = 30
    ExpectPoint(light->direction.GetValue(), -0.75f, -0.3f, -1);
    // The drag continues from (-0.75, -0.3). It would add 7.5 and 10, so x and y are each stopped
    // at 2 while z is untouched.
    Drag(CPoint(0, 0), CPoint(-1000, 1000));
    ExpectPoint(light->direction.GetValue(), 2, 2, -1);
    Drag(CPoint(0, 0), CPoint(5000, -5000));
    ExpectPoint(light->direction.GetValue(), -2, -2, -1);
}

TEST_F(ControllerTest, WheelZoomsOrPansByTheControllersKeyFlags)
{
    controller->SetTopLevelTransformNode(transform);
    // One notch of 120 counts as 24 pixels, so the scale becomes 1 + 24 / 240 = 1.1.
    controller->OnMouseWheel(0, 120, CPoint(0, 0));
    EXPECT_FLOAT_EQ(controller->GetScale(), 1.1f);
    // Back to 1 because panning divides by the scale; at 1.1 the divisor would be 99 instead of
    // 90.
    controller->SetScale(1, 1);
    // The wheel's own flags argument is 0 throughout. What selects panning is the key state the
    // controller keeps from OnKeyDown until OnKeyUp.
    EXPECT_EQ(controller->OnKeyDown(VK_SHIFT, 1, 0), 1);
    controller->OnMouseWheel(0, 120, CPoint(0, 0));  // OnTranslate(-24, 0)
    ExpectPoint(controller->GetTranslation(), 24 / 90.0f, 0, 0);
    EXPECT_EQ(controller->OnKeyUp(VK_SHIFT, 1, 0), 1);
    controller->OnKeyDown(VK_CONTROL, 1, 0);
    controller->OnMouseWheel(0, -120, CPoint(0, 0));  // OnTranslate(0, -24)
    ExpectPoint(controller->GetTranslation(), 24 / 90.0f, -24 / 90.0f, 0);
    controller->OnKeyUp(VK_CONTROL, 1, 0);
    EXPECT_FALSE(controller->IsCtrlKeyPressed());
}

TEST_F(ControllerTest, WheelInWalkModeStepsTheCameraForwardAndBack)
{
    controller->SetMouseMode(TALU_MOUSE_WALK);
    // One notch makes two steps of 0.0875, so z goes from 5.8 to 5.625. The two notches back then
    // end one notch behind the start, at 5.975.
    controller->OnMouseWheel(0, 120, CPoint(0, 0));
    ExpectPoint(controller->GetViewpoint()->position.GetValue(), 0, 0, 5.8f - 2 * 0.0875f);
    controller->OnMouseWheel(0, -120, CPoint(0, 0));
    controller->OnMouseWheel(0, -120, CPoint(0, 0));
    ExpectPoint(controller->GetViewpoint()->position.GetValue(), 0, 0, 5.8f + 2 * 0.0875f);
    EXPECT_FALSE(controller->IsShiftKeyPressed());
    EXPECT_FALSE(controller->IsCtrlKeyPressed());
}

TEST_F(ControllerTest, FunctionKeysSetTheWalkSpeed)
{
    const float speeds[] = {1, 0.2f, 0.5f, 1, 1.5f, 2, 4, 6, 8};
    // Runs from F9 down to F1 so that each press changes the speed. Starting with F1 would prove
    // nothing, as its speed of 1 is also the initial one.
    for (int i = 8; i >= 0; --i) {
        EXPECT_EQ(controller->OnKeyDown(VK_F1 + i, 1, 0), 1);
        EXPECT_FLOAT_EQ(controller->GetWalkSpeed(), speeds[i]) << i;
        EXPECT_TRUE(controller->IsKeyDown());
        // Releasing a function key clears the key-down state but reports 0, unlike the press and
        // unlike releasing Shift, Ctrl or an arrow key.
        EXPECT_EQ(controller->OnKeyUp(VK_F1 + i, 1, 0), 0);
        EXPECT_FALSE(controller->IsKeyDown());
    }
    EXPECT_EQ(controller->OnKeyDown('A', 1, 0), 0);
    EXPECT_EQ(controller->OnKeyDown(VK_F10, 1, 0), 0);
}

TEST_F(ControllerTest, ArrowKeysStartTheTimerOnceAndOnlyWithAMouseMode)
{
    // The key is reported as handled even though no mouse mode is set and no timer starts.
    EXPECT_EQ(controller->OnKeyDown(VK_LEFT, 1, 0), 1);
    EXPECT_EQ(controller->GetTimerCount(), 0);  // mouse mode 0
    controller->OnKeyUp(VK_LEFT, 1, 0);

    controller->SetMouseMode(TALU_MOUSE_WALK);
    controller->OnKeyDown(VK_F6, 1, 0);  // speed 2
    controller->OnKeyUp(VK_F6, 1, 0);
    controller->OnKeyDown(VK_UP, 1, 0);
    // Repeated key-down calls must not add to the timer count, since a single release follows them
    // and has to bring it back to 0.
    controller->OnKeyDown(VK_UP, 1, 0);  // auto-repeat
    controller->OnKeyDown(VK_UP, 1, 0);
    EXPECT_EQ(controller->GetTimerCount(), 1);
    ASSERT_TRUE(Ticks(2));
    const float y = controller->GetViewpoint()->position.GetValue().y;
    // At least two ticks of 0.03 x 2 have passed, possibly more, so only a lower bound and whole
    // multiples can be checked.
    EXPECT_GE(y, 2 * 0.06f - 1e-5f);
    // The small shift keeps a value just below a multiple from wrapping: 0.119999 alone would
    // leave nearly 0.06, whereas 0.120099 leaves about 0.0001.
    EXPECT_NEAR(std::fmod(y + 1e-4f, 0.06f), 1e-4f, 1e-3f);  // whole steps of 0.03 x 2
    EXPECT_EQ(controller->OnKeyUp(VK_UP, 1, 0), 1);
    EXPECT_EQ(controller->GetTimerCount(), 0);
    // No timer message arrives any more.
    const Point3fStruct stopped = controller->GetViewpoint()->position.GetValue();
    // The condition is never true, so this waits out its full time, long enough for a timer still
    // running to show itself. The loop below then delivers whatever was queued.
    testsupport::ProcessEventsUntil([] { return false; }, 100);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    ExpectPoint(controller->GetViewpoint()->position.GetValue(), stopped.x, stopped.y, stopped.z);
}

TEST_F(ControllerTest, WalkTimerTurnsTheCameraByThePointerOffsetFromTheCentre)
{
    controller->SetMouseMode(TALU_MOUSE_WALK);
    QWidget* widget = AfxGetClientWidget(view->m_hWnd);
    const QPoint at(200 + 120, 150);  // 120 pixels right of the centre
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    EXPECT_EQ(controller->GetTimerCount(), 1);
    ASSERT_TRUE(Ticks(1));
    // Each tick: yaw += (1.8849558 / 400) x ((120 - 20) x 0.04)^2; the quaternion's half-angle
    // is -yaw / 20, so the camera turns right about y by yaw / 10.
    const float perTick = 1.8849558f / 400 * 16 / 10;
    Point3fStruct axis;
    const float angle = ViewpointAngle(&axis);
    // The number of ticks is not fixed, so it is recovered from the angle. At about 0.00754 a
    // tick, an angle of 0.0151 means 2, and the next check requires the angle to be a whole
    // multiple.
    const float ticks = std::round(angle / perTick);
    EXPECT_GE(ticks, 1);
    EXPECT_NEAR(angle, ticks * perTick, 1e-4f);
    // The axis comes back from the quaternion in float precision: its direction is what counts.
    CVVector direction(axis);
    direction.Normalize();
    ExpectPoint(direction.ToStruct(), 0, -1, 0);
    // Without Shift or Ctrl the left button only turns.
    ExpectPoint(controller->GetViewpoint()->position.GetValue(), 0, 0, 5.8f);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    EXPECT_EQ(controller->GetTimerCount(), 0);
}

TEST_F(ControllerTest, WalkPointerNearTheCentreDoesNotTurnAndTheRightButtonWalksForwardInsideTheBox)
{
    controller->SetMouseMode(TALU_MOUSE_WALK);
    // The near side of the box is only 0.1 in front of the start at z = 5.8. The first tick
    // reaches 5.7125; the second would reach 5.625 and is held at 5.7.
    controller->SetCameraConstraints(Point3fStruct{-1, -1, 5.7f}, Point3fStruct{1, 1, 10});
    // The right button sets the same state as the Shift key, which makes the walk timer step
    // forward as well as turn.
    controller->OnRButtonDown(MK_RBUTTON, CPoint(200 + 19, 150));
    EXPECT_TRUE(controller->IsShiftKeyPressed());
    controller->OnMouseMove(MK_RBUTTON, CPoint(200 - 19, 150 + 39));  // inside both dead zones
    // Calling OnTimer directly gives exactly three ticks, as no messages are pumped in between.
    for (int i = 0; i < 3; ++i)
        controller->OnTimer(0);
    EXPECT_EQ(ViewpointAngle(), 0);
    // Forward by 0.0875 a tick, held at z = 5.7.
    ExpectPoint(controller->GetViewpoint()->position.GetValue(), 0, 0, 5.7f);
    controller->OnRButtonUp(0, CPoint(200, 150));
    EXPECT_FALSE(controller->IsShiftKeyPressed());
    EXPECT_EQ(controller->GetTimerCount(), 0);
    controller->OnTimer(0);  // no timer running: nothing
    ExpectPoint(controller->GetViewpoint()->position.GetValue(), 0, 0, 5.7f);
}

TEST_F(ControllerTest, NestedTimerStartsNeedAsManyStops)
{
    controller->SetMouseMode(TALU_MOUSE_WALK);
    // A held button and a held arrow key each count as one start, and the timer runs until both
    // are let go. The pointer is at the centre, so no turn is involved.
    controller->OnLButtonDown(MK_LBUTTON, CPoint(200, 150));
    controller->OnKeyDown(VK_LEFT, 1, 0);
    EXPECT_EQ(controller->GetTimerCount(), 2);
    controller->OnKeyUp(VK_LEFT, 1, 0);
    EXPECT_EQ(controller->GetTimerCount(), 1);
    controller->OnLButtonUp(0, CPoint(200, 150));
    EXPECT_EQ(controller->GetTimerCount(), 0);
    // A release without a matching press leaves the count at 0; if it went negative, the next
    // start would be lost.
    controller->OnLButtonUp(0, CPoint(200, 150));
    EXPECT_EQ(controller->GetTimerCount(), 0);
}

TEST_F(ControllerTest, ResetTurnsToTheSideOfTheProjection)
{
    struct Case {
        TaluProjection projection;
        Point3fStruct rotation;
    } cases[] = {
        {TALU_PROJECTION_LEFT, {90, 0, 0}},
        {TALU_PROJECTION_RIGHT, {-90, 0, 0}},
        {TALU_PROJECTION_TOP, {0, 90, 0}},
        {TALU_PROJECTION_OBLIQUE, {0, 0, 0}},
    };
    controller->SetCameraDistance(3);
    for (const Case& c : cases) {
        controller->SetProjection(c.projection);
        // Gives Reset something to undo, so that the scale of 1 below is its doing. The viewpoint
        // returns to the camera distance set before the loop, not to the initial 5.8.
        controller->SetScale(4, 0);
        controller->Reset();
        ExpectPoint(controller->GetRotation(), c.rotation.x, c.rotation.y, c.rotation.z);
        EXPECT_EQ(controller->GetScale(), 1);
        ExpectPoint(controller->GetViewpoint()->position.GetValue(), 0, 0, 3);
    }
}

TEST_F(ControllerTest, SetCameraCopiesTheWalkViewpointAndTheWindowAspect)
{
    CVPerspectiveCamera* camera = new CVPerspectiveCamera;
    camera->Ref();
    // The viewpoint must be set before SetCamera, which copies it into the camera's fields during
    // the call. The aspect ratio comes from the 400 x 300 given in SetUp.
    controller->SetViewpoint(Point3fStruct{1, 2, 3}, Point3fStruct{0, 1, 0}, 0.5f);
    controller->SetCamera(camera);
    ExpectPoint(camera->position.GetValue(), 1, 2, 3);
    Point3fStruct axis;
    float angle;
    camera->orientation.GetValue(axis, angle);
    ExpectPoint(axis, 0, 1, 0);
    EXPECT_FLOAT_EQ(angle, 0.5f);
    EXPECT_FLOAT_EQ(camera->aspectRatio.GetValue(), 400.0f / 300);
    camera->Unref();
}

TEST_F(ControllerTest, DraggedNodesFollowThePointerFromWhereTheyStarted)
{
    CVTransform* other = new CVTransform;
    other->Ref();
    transform->translation.SetValue(1, 1, 1);
    controller->OnEnableDrag(MK_LBUTTON, CPoint(10, 10), transform);
    controller->AddSelectNode(CPoint(10, 10), other);
    // A null node is accepted and leaves the selection as it was.
    controller->AddSelectNode(CPoint(10, 10), nullptr);
    EXPECT_TRUE(controller->IsDragEnabled());
    // Two moves show that the offset is taken from the start point and not piled up: from (10, 10)
    // to (60, 30) is 50 and 20 pixels, at 50 pixels a unit +1 in x and -0.4 in y. Adding both
    // offsets would give 1.4 in x.
    controller->OnDragNode(MK_LBUTTON, CPoint(30, 30));
    controller->OnDragNode(MK_LBUTTON, CPoint(60, 30));
    ExpectPoint(transform->translation.GetValue(), 2, 0.6f, 1);
    ExpectPoint(other->translation.GetValue(), 1, -0.4f, 0);
    controller->OnDropNode();
    EXPECT_FALSE(controller->IsDragEnabled());
    // After the drop the selection is no longer moved, so the translation stays where the last
    // drag left it.
    controller->OnDragNode(MK_LBUTTON, CPoint(90, 90));
    ExpectPoint(transform->translation.GetValue(), 2, 0.6f, 1);
    other->Unref();
}

TEST_F(ControllerTest, BeforeTheWindowIsSizedPanAndLightDoNothingAndWalkingStaysFinite)
{
    // A second controller on the same view, without InitCameraInfo, so it has no window size to
    // divide by. The view still sends its messages to the fixture's controller; this one is only
    // called directly.
    CVController unsized(view);
    CVPerspectiveCamera* camera = new CVPerspectiveCamera;
    camera->Ref();
    camera->aspectRatio.SetValue(1.5f);
    unsized.SetTopLevelTransformNode(transform);
    unsized.SetDirectLightNode(light);
    unsized.OnTranslate(9, 18);
    unsized.OnLightPosition(10, 10);
    ExpectPoint(transform->translation.GetValue(), 0, 0, 0);
    ExpectPoint(light->direction.GetValue(), 0, 0, -1);
    unsized.SetMouseMode(TALU_MOUSE_WALK);
    unsized.OnMouseWheel(0, 120, CPoint(0, 0));
    const Point3fStruct p = unsized.GetViewpoint()->position.GetValue();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    // The walking step does not depend on the window size: it is the same 2 x 0.0875 as with a
    // sized window.
    EXPECT_FLOAT_EQ(p.z, 5.8f - 2 * 0.0875f);
    unsized.SetCamera(camera);
    // With no window size there is no aspect to copy, so the camera keeps the ratio it had.
    EXPECT_FLOAT_EQ(camera->aspectRatio.GetValue(), 1.5f);
    camera->Unref();
}
