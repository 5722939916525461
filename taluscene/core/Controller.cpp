/*
 * Turns window input into two kinds of change: drags and the wheel edit a stored rotation, scale
 * and translation and push them into the attached transform, while walk mode moves a viewpoint
 * held by the controller. In walk mode the mouse handlers record pointer offsets, and timer ticks
 * turn these into yaw, pitch and position in UpdateCameraPosition. Walking presses and arrow keys
 * share one counted timer. InitCameraInfo must supply the window size before turning, panning or
 * light dragging has an effect, and SetCamera must be called for a camera to receive the
 * viewpoint.
 */
#include "Controller.h"

#include "Camera.h"
#include "Light.h"
#include "Quaternion.h"
#include "Transform.h"

#include "win32/Input.h"
#include "win32/Messages.h"
#include "win32/VirtualKeys.h"
#include "win32/Window.h"
#include "window/View.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr UINT_PTR kWalkTimerId = 0;
constexpr UINT kWalkTimerMs = 30;
constexpr float kArrowStep = 0.03f;

// v turned by the rotation of `angle` radians about `axis`; v itself for a zero axis.
CVVector RotateVector(CVVector axis, float angle, const CVVector& v)
{
    if (axis.Normalize() == 0)
        return v;
    return v.Rotate(axis, angle);
}

// The quaternion multiplied on the right by the rotation (cos, sin . axis) about axis 1 (x),
// 2 (y) or 3 (z).
void RotateQuaternion(CVQuaternion& q, float cosine, float sine, int axis)
{
    // The caller passes the cosine and sine of half the turn, as a unit quaternion needs; the axis
    // number picks the component that receives the sine.
    const CVQuaternion turn(axis == 1 ? sine : 0, axis == 2 ? sine : 0, axis == 3 ? sine : 0, cosine);
    q = q * turn;
}

bool KeyHeld(int key)
{
    return GetKeyState(key) < 0;
}

}  // namespace

CVController::CVController(CView* view) : m_pView(view), m_pViewpoint(new CVViewpoint)
{
    // Limits this wide leave the clamp in UpdateCameraPosition without effect until
    // SetCameraConstraints narrows them.
    m_minimum = Point3fStruct{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    m_maximum = Point3fStruct{FLT_MAX, FLT_MAX, FLT_MAX};
    m_pViewpoint->Ref();
    m_pViewpoint->orientation.SetValue(Point3fStruct{0, 0, 1}, 0);
    m_pViewpoint->position.SetValue(0, 0, 10);
    Reset();
}

CVController::~CVController()
{
    m_pViewpoint->Unref();
}

void CVController::SetTopLevelTransformNode(CVTransform* node)
{
    // A null node detaches: the setters then just store their own values again. With a node,
    // values stored earlier without apply reach the scene here.
    m_pTransform = node;
    SetRotation(m_fA, m_fB, m_fC, 1);
    SetScale(m_fScale, 1);
    SetTranslation(m_fTranslateX, m_fTranslateY, m_fTranslateZ, 1);
}

void CVController::SetCamera(CVCamera* camera)
{
    if (!camera)
        return;
    camera->orientation.SetValue(m_pViewpoint->orientation.GetValue());
    camera->position.SetValue(m_pViewpoint->position.GetValue());
    if (m_nHeight > 0)
        camera->aspectRatio.SetValue(static_cast<float>(m_nWidth) / static_cast<float>(m_nHeight));
}

void CVController::SetCameraConstraints(Point3fStruct minimum, Point3fStruct maximum)
{
    // Each minimum must not exceed its maximum, because std::clamp requires ordered bounds. A
    // camera outside the new box is moved into it at the next walk step.
    m_minimum = minimum;
    m_maximum = maximum;
}

void CVController::SetRotation(float a, float b, float c, int apply)
{
    m_fA = a;
    m_fB = b;
    m_fC = c;
    if (!apply || !m_pTransform)
        return;
    if (a == 0 && b == 0 && c == 0) {
        m_pTransform->rotation.SetValue(Point3fStruct{1, 0, 0}, 0);
        return;
    }
    CVQuaternion q;
    // b goes first and a second because b turns about x and a about y: the left view's (90, 0, 0)
    // is a quarter turn about the vertical axis.
    q.ConvertXYZtoQuaternion(b, a, c, CVQuaternion::eXYZ);
    CVVector axis;
    float angle;
    q.Get(axis, angle);
    if (angle == 0)
        m_pTransform->rotation.SetValue(Point3fStruct{1, 0, 0}, 0);
    else
        m_pTransform->rotation.SetValue(Point3fStruct{axis.x, axis.y, axis.z}, angle);
}

void CVController::SetRotation(Point3fStruct angles)
{
    SetRotation(angles.x, angles.y, angles.z, 0);
}

void CVController::SetScale(float scale, int apply)
{
    m_fScale = scale;
    if (apply && m_pTransform)
        m_pTransform->scale.SetValue(scale, scale, scale);
}

void CVController::SetTranslation(float x, float y, float z, int apply)
{
    m_fTranslateX = x;
    m_fTranslateY = y;
    m_fTranslateZ = z;
    if (!apply || !m_pTransform)
        return;
    m_pTransform->translation.SetValue(x, y, z);
    m_pTransform->center.SetValue(-x, -y, z);
}

void CVController::SetTranslation(Point3fStruct translation)
{
    SetTranslation(translation.x, translation.y, translation.z, 0);
}

void CVController::Reset()
{
    // These angles are stored without apply, so an attached transform keeps its look until a later
    // call applies them; the viewpoint below changes at once.
    switch (m_projection) {
    case TALU_PROJECTION_LEFT: SetRotation(90, 0, 0, 0); break;
    case TALU_PROJECTION_RIGHT: SetRotation(-90, 0, 0, 0); break;
    case TALU_PROJECTION_TOP: SetRotation(0, 90, 0, 0); break;
    default: SetRotation(0, 0, 0, 0); break;
    }
    SetScale(1, 0);
    SetTranslation(0, 0, 0, 0);
    SetViewpoint(Point3fStruct{0, 0, m_fCameraDistance}, Point3fStruct{0, 0, 1}, 0);
}

void CVController::SetViewpoint(Point3fStruct position, Point3fStruct axis, float angle)
{
    m_pViewpoint->position.SetValue(position);
    m_pViewpoint->orientation.SetValue(axis, angle);
    InitCameraInfo(m_nWidth, m_nHeight);
}

void CVController::InitCameraInfo(int width, int height)
{
    m_fYaw = m_fPitch = 0;
    m_fPressYaw = m_fPressPitch = 0;
    m_nWidth = width;
    m_nHeight = height;
    const Point3fStruct& position = m_pViewpoint->position.GetValue();
    m_fCameraX = position.x;
    m_fCameraY = position.y;
    m_fCameraZ = position.z;
    Point3fStruct axis;
    float angle;
    m_pViewpoint->orientation.GetValue(axis, angle);
    // A rotation keeps length, so this is 1 up to rounding and a walk step at speed 1 covers
    // 0.0875.
    m_fLookLength = RotateVector(CVVector(axis.x, axis.y, axis.z), angle, CVVector(0, 0, -1)).Length();
    // 0.6 pi per window width; a window without width does not turn.
    m_fTurnFactor = width > 0 ? 1.8849558f / static_cast<float>(width) : 0;
    // 0.7 / height / look x (height x 0.125): the height cancels.
    m_fStepLength = m_fLookLength > 0 ? 0.0875f / m_fLookLength : 0;
}

void CVController::Repaint()
{
    if (m_pView && m_pView->GetSafeHwnd())
        ::InvalidateRect(m_pView->GetSafeHwnd(), nullptr, TRUE);
}

void CVController::PressWithLeftButton(CPoint point)
{
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->SetCapture();
    m_nLastX = point.x;
    m_nLastY = point.y;
    if (m_mouseMode != TALU_MOUSE_WALK)
        return;
    m_fPressYaw = m_fYaw;
    m_fPressPitch = m_fPitch;
    m_nPitchOffset = 0;
    // A press off centre turns the view without any mouse move: in a window 800 pixels wide, a
    // press at x = 470 gives an offset of 70.
    m_nTurnOffset = point.x - m_nWidth / 2;
    StartTimer();
}

void CVController::ReleaseLeftButton(CPoint point)
{
    ::ReleaseCapture();
    m_nTurnOffset = 0;
    m_nPitchOffset = 0;
    m_nLastX = point.x;
    m_nLastY = point.y;
    StopTimer();
}

void CVController::OnLButtonDown(UINT, CPoint point)
{
    PressWithLeftButton(point);
}

void CVController::OnLButtonUp(UINT, CPoint point)
{
    ReleaseLeftButton(point);
}

void CVController::OnRButtonDown(UINT, CPoint point)
{
    if (m_mouseMode != TALU_MOUSE_WALK)
        return;
    // The right button acts as a held Shift, which UpdateCameraPosition reads as walking forward.
    m_bShift = 1;
    PressWithLeftButton(point);
}

void CVController::OnRButtonUp(UINT, CPoint point)
{
    if (m_mouseMode != TALU_MOUSE_WALK)
        return;
    m_bShift = 0;
    ReleaseLeftButton(point);
}

void CVController::OnMouseMove(UINT flags, CPoint point)
{
    if (!(flags & (MK_LBUTTON | MK_RBUTTON)))
        return;
    // While walking, a move just records offsets; they stay in force between moves and the timer
    // applies them. m_nLastY is left alone, so the pitch offset is measured from the press point.
    if (m_mouseMode == TALU_MOUSE_WALK) {
        m_nTurnOffset = point.x - m_nWidth / 2;
        m_nPitchOffset = point.y - m_nLastY;
        return;
    }
    // Last position minus current: a move right or down gives a negative value, and the signs in
    // the On... methods rely on this.
    const float dx = static_cast<float>(m_nLastX - point.x);
    const float dy = static_cast<float>(m_nLastY - point.y);
    if (flags & MK_LBUTTON) {
        const bool ctrl = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT), alt = KeyHeld(VK_MENU);
        // Ctrl+Alt is tested before Ctrl alone, which would otherwise claim it. Except in light
        // mode, the modifiers override the mouse mode, so Shift pans even while the mode is
        // rotate.
        if ((ctrl && alt) || m_mouseMode == TALU_MOUSE_LIGHT)
            OnLightPosition(dx, dy);
        else if (ctrl)
            OnScale(dy);
        else if (shift)
            OnTranslate(dx, dy);
        else if (m_mouseMode == TALU_MOUSE_ROTATE || alt)
            OnRotate(dx, dy);
        else if (m_mouseMode == TALU_MOUSE_ZOOM)
            OnScale(dy);
        else if (m_mouseMode == TALU_MOUSE_PAN)
            OnTranslate(dx, dy);
    }
    m_nLastX = point.x;
    m_nLastY = point.y;
}

void CVController::OnMouseWheel(UINT, short delta, CPoint)
{
    if (m_mouseMode == TALU_MOUSE_WALK) {
        // A wheel message walks two units at once, without the timer. The Shift and Ctrl flags are
        // borrowed to choose forward or backward.
        m_bShift = delta > 0;
        m_bCtrl = delta <= 0;
        UpdateCameraPosition(2);
        m_bShift = m_bCtrl = 0;
        return;
    }
    // A standard notch of 120 becomes 24, which OnScale turns into a scale 1.1 times as large.
    if (m_bShift)
        OnTranslate(-0.2f * delta, 0);
    else if (m_bCtrl)
        OnTranslate(0, 0.2f * delta);
    else
        OnScale(0.2f * delta);
}

int CVController::OnKeyDown(UINT key, UINT, UINT)
{
    // F1 to F9 index this table, so F1 and F4 both give normal speed. An arrow step takes the
    // speed in force when its key goes down; a later change does not alter it.
    static const float speeds[] = {1, 0.2f, 0.5f, 1, 1.5f, 2, 4, 6, 8};
    switch (key) {
    case VK_SHIFT: m_bShift = 1; break;
    case VK_CONTROL: m_bCtrl = 1; break;
    case VK_MENU: m_bAlt = 1; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // Auto-repeat starts nothing again: the key is already down.
        if (m_bKeyDown || m_mouseMode == TALU_MOUSE_NONE)
            break;
        if (key == VK_LEFT || key == VK_RIGHT)
            m_fHorizontalStep = (key == VK_LEFT ? -kArrowStep : kArrowStep) * m_fSpeed;
        else
            m_fVerticalStep = (key == VK_UP ? kArrowStep : -kArrowStep) * m_fSpeed;
        StartTimer();
        break;
    default:
        if (key < VK_F1 || key > VK_F9)
            return 0;
        m_fSpeed = speeds[key - VK_F1];
        break;
    }
    m_bKeyDown = 1;
    return 1;
}

int CVController::OnKeyUp(UINT key, UINT, UINT)
{
    m_bKeyDown = 0;
    switch (key) {
    case VK_SHIFT: m_bShift = 0; return 1;
    case VK_CONTROL: m_bCtrl = 0; return 1;
    case VK_MENU: m_bAlt = 0; return 1;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        m_fHorizontalStep = m_fVerticalStep = 0;
        StopTimer();
        return 1;
    default: return 0;
    }
}

void CVController::OnTimer(UINT_PTR id)
{
    if (m_nTimerCount > 0 && id == static_cast<UINT_PTR>(m_nTimerId))
        UpdateCameraPosition(m_fSpeed);
}

void CVController::StartTimer()
{
    // Starts are counted, so a mouse walk and an arrow key held together run on one timer until
    // both have stopped.
    if (++m_nTimerCount != 1)
        return;
    HWND hwnd = m_pView ? m_pView->GetSafeHwnd() : nullptr;
    m_nTimerId = hwnd ? static_cast<int>(::SetTimer(hwnd, kWalkTimerId, kWalkTimerMs, nullptr)) : 0;
}

void CVController::StopTimer()
{
    // Button releases outside walk mode arrive without a matching start; this test keeps the count
    // from going below zero.
    if (m_nTimerCount <= 0)
        return;
    if (--m_nTimerCount > 0)
        return;
    if (HWND hwnd = m_pView ? m_pView->GetSafeHwnd() : nullptr)
        ::KillTimer(hwnd, static_cast<UINT_PTR>(m_nTimerId));
    m_nTimerId = 0;
    m_nTimerCount = 0;
}

void CVController::UpdateCameraPosition(float step)
{
    // Offsets of less than 20 pixels do not turn. Beyond that the turning speed grows with the
    // square: an offset of 70 gives s = 2, so yaw grows by 4 turn factors per step.
    const float h = static_cast<float>(m_nTurnOffset);
    if (h >= 20) {
        const float s = (h - 20) * 0.04f;
        m_fYaw += m_fTurnFactor * s * s;
    } else if (h <= -20) {
        const float s = (h + 20) * 0.04f;
        m_fYaw -= m_fTurnFactor * s * s;
    }
    const float v = static_cast<float>(m_nPitchOffset);
    // Pitch restarts from its value at the press, so it follows the pointer's height instead of
    // building up as yaw does. At 60 pixels below the press, s = 3 and 9 turn factors are added.
    m_fPitch = m_fPressPitch;
    if (v >= 40) {
        const float s = (v - 40) * 0.15f;
        m_fPitch = m_fPressPitch + m_fTurnFactor * s * s;
    } else if (v <= -40) {
        const float s = (v + 40) * 0.15f;
        m_fPitch = m_fPressPitch - m_fTurnFactor * s * s;
    }

    CVQuaternion q(0, 0, 0, 1);
    // These are half angles, so the view turns by a tenth of the stored yaw. Pitch is multiplied
    // in second and so turns about the already yawed x axis.
    RotateQuaternion(q, std::cos(-m_fYaw / 20), std::sin(-m_fYaw / 20), 2);
    RotateQuaternion(q, std::cos(-m_fPitch / 20), std::sin(-m_fPitch / 20), 1);
    CVVector axis;
    float angle;
    q.Get(axis, angle);

    CVVector direction = RotateVector(axis, angle, CVVector(0, 0, 1));
    // y is neither scaled nor used: walking keeps its height, and a tilted view covers less ground
    // per step.
    direction.x *= m_fStepLength;
    direction.z *= m_fStepLength;
    // The camera looks along its -z: Shift moves it forward, Ctrl backward.
    if (m_bCtrl) {
        m_fCameraX += step * direction.x;
        m_fCameraZ += step * direction.z;
    } else if (m_bShift) {
        m_fCameraX -= step * direction.x;
        m_fCameraZ -= step * direction.z;
    }
    // Arrow steps follow the world axes whatever the view direction. They already contain the walk
    // speed, so step is not applied to them.
    m_fCameraY += m_fVerticalStep;
    m_fCameraX += m_fHorizontalStep;
    m_fCameraX = std::clamp(m_fCameraX, m_minimum.x, m_maximum.x);
    m_fCameraY = std::clamp(m_fCameraY, m_minimum.y, m_maximum.y);
    m_fCameraZ = std::clamp(m_fCameraZ, m_minimum.z, m_maximum.z);

    m_pViewpoint->orientation.SetValue(Point3fStruct{axis.x, axis.y, axis.z}, angle);
    m_pViewpoint->position.SetValue(m_fCameraX, m_fCameraY, m_fCameraZ);
    Repaint();
}

void CVController::OnRotate(float dx, float dy)
{
    if (!m_pTransform)
        return;
    // A move of 60 pixels to the right arrives as dx = -60 and adds 10 degrees to a; 80 pixels
    // down adds 10 to b.
    SetRotation(m_fA - dx / 6, m_fB - dy * 0.125f, 0, 1);
    Repaint();
}

void CVController::OnScale(float d)
{
    if (!m_pTransform)
        return;
    // At -180 the scale shrinks to about 0.3 of itself (1 - 180 / 256), so one large move cannot
    // make it zero or negative; the 0.01 floor limits repeated ones.
    d = std::max(d, -180.0f);
    const float scale = d >= 0 ? m_fScale + m_fScale * d / 240 : m_fScale + m_fScale * d / 256;
    SetScale(std::max(scale, 0.01f), 1);
    Repaint();
}

void CVController::OnTranslate(float dx, float dy)
{
    if (!m_pTransform)
        return;
    // The pan per pixel shrinks as the window height and the scale grow: at height 500 and scale
    // 1, k is 150 and 30 pixels move the scene by 0.2.
    const float k = static_cast<float>(m_nHeight) * 0.3f * m_fScale;
    // Without a window height there is no pixel size to pan by.
    if (k <= 0)
        return;
    const float u = dx / k, v = dy / k;
    // Panning stays in the plane the view faces: the coordinate along the line of sight is set to
    // 0, and the signs follow the side looked from.
    switch (m_projection) {
    case TALU_PROJECTION_LEFT: SetTranslation(0, m_fTranslateY + v, m_fTranslateZ + u, 1); break;
    case TALU_PROJECTION_RIGHT: SetTranslation(0, m_fTranslateY + v, m_fTranslateZ - u, 1); break;
    case TALU_PROJECTION_TOP: SetTranslation(m_fTranslateX - u, 0, m_fTranslateZ + v, 1); break;
    default: SetTranslation(m_fTranslateX - u, m_fTranslateY + v, 0, 1); break;
    }
    Repaint();
}

void CVController::OnLightPosition(float dx, float dy)
{
    if (!m_pLight || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    const Point3fStruct& d = m_pLight->direction.GetValue();
    // A drag over a third of the window changes the component by 1, within -2 to 2; z keeps its
    // value.
    const float x = std::clamp(d.x + 3 * dx / static_cast<float>(m_nWidth), -2.0f, 2.0f);
    const float y = std::clamp(d.y - 3 * dy / static_cast<float>(m_nHeight), -2.0f, 2.0f);
    m_pLight->direction.SetValue(x, y, d.z);
    Repaint();
}

void CVController::OnEnableDrag(UINT, CPoint point, CVTransform* node)
{
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->SetCapture();
    AddSelectNode(point, node);
}

void CVController::AddSelectNode(CPoint point, CVTransform* node)
{
    if (!node)
        return;
    // The start point is shared, so OnDragNode measures the whole selection from the point given
    // with the last node added. The raw node pointers must stay valid until OnDropNode.
    m_nLastX = point.x;
    m_nLastY = point.y;
    const Point3fStruct& t = node->translation.GetValue();
    m_dragNodes.push_back(DragNode{node, t.x, t.y, t.z});
}

void CVController::OnDragNode(UINT, CPoint point)
{
    if (m_dragNodes.empty())
        return;
    const float dx = static_cast<float>(point.x - m_nLastX);
    const float dy = static_cast<float>(point.y - m_nLastY);
    // Positions come from the start of the drag, not the previous move, so repeated moves do not
    // add up: 50 pixels right is the starting x plus 1. Window y grows downward, hence the minus.
    for (const DragNode& drag : m_dragNodes)
        drag.node->translation.SetValue(drag.x + 0.02f * dx, drag.y - 0.02f * dy, drag.z);
    Repaint();
}

void CVController::OnDropNode()
{
    ::ReleaseCapture();
    m_dragNodes.clear();
}
