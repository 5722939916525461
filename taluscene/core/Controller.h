// CVController: turns the mouse, wheel, key and timer events of one view window into changes
// of a scene: it rotates, scales and translates the scene's top-level transform, moves a
// directional light, walks or flies a camera of its own through the scene on a window timer,
// and drags transform nodes. It draws nothing: each change sets node fields and asks the
// view's window to repaint.
#pragma once

#include "Base.h"

#include "core/Geometry.h"

#include <vector>

class CView;
class CVCamera;
class CVDirectionalLight;
class CVTransform;
class CVViewpoint;

// The mouse mode: plain left drags do nothing in any other mode (0 when the view's tool
// does its own mouse work).
enum TaluMouseMode {
    TALU_MOUSE_NONE = 0,
    TALU_MOUSE_ROTATE = 1,
    TALU_MOUSE_ZOOM = 2,
    TALU_MOUSE_PAN = 3,
    TALU_MOUSE_WALK = 4,  // walk or fly, driven by the timer
    TALU_MOUSE_LIGHT = 5,
};

// How the scene is looked at; the controller treats 1 to 3 (and any other value) as front.
enum TaluProjection {
    TALU_PROJECTION_PERSPECTIVE = 1,
    TALU_PROJECTION_OBLIQUE = 2,
    TALU_PROJECTION_FRONT = 3,
    TALU_PROJECTION_LEFT = 4,
    TALU_PROJECTION_RIGHT = 5,
    TALU_PROJECTION_TOP = 6,
};

class CVController : public CObject {
public:
    explicit CVController(CView* view);
    ~CVController() override;
    CVController(const CVController&) = delete;
    CVController& operator=(const CVController&) = delete;

    // Attaches the transform (not owned) and applies the stored rotation, scale and translation.
    void SetTopLevelTransformNode(CVTransform* node);
    void SetDirectLightNode(CVDirectionalLight* light) { m_pLight = light; }
    // Copies the walk viewpoint's orientation and position into the camera, and the window's
    // aspect ratio.
    void SetCamera(CVCamera* camera);
    // The box the walking camera stays inside.
    void SetCameraConstraints(Point3fStruct minimum, Point3fStruct maximum);
    void SetCameraDistance(float distance) { m_fCameraDistance = distance; }
    float GetCameraDistance() const { return m_fCameraDistance; }
    void SetMouseMode(TaluMouseMode mode) { m_mouseMode = mode; }
    TaluMouseMode GetMouseMode() const { return m_mouseMode; }
    void SetProjection(TaluProjection projection) { m_projection = projection; }
    TaluProjection GetProjection() const { return m_projection; }

    // Angles in degrees: a about the vertical axis, b about the horizontal one. Each setter
    // stores; with apply set and a transform attached it also changes the transform.
    void SetRotation(float a, float b, float c, int apply);
    void SetRotation(Point3fStruct angles);  // stores only
    Point3fStruct GetRotation() const { return Point3fStruct{m_fA, m_fB, m_fC}; }
    void SetScale(float scale, int apply);
    float GetScale() const { return m_fScale; }
    void SetTranslation(float x, float y, float z, int apply);
    void SetTranslation(Point3fStruct translation);  // stores only
    Point3fStruct GetTranslation() const { return Point3fStruct{m_fTranslateX, m_fTranslateY, m_fTranslateZ}; }
    // The walk viewpoint's position and orientation (axis, angle in radians).
    void SetViewpoint(Point3fStruct position, Point3fStruct axis, float angle);
    CVViewpoint* GetViewpoint() const { return m_pViewpoint; }
    // The window's client size; resets the walk's yaw and pitch from the viewpoint.
    void InitCameraInfo(int width, int height);
    // The rotation of the projection's side view, scale 1, no translation (all stored only),
    // and the viewpoint at the camera distance on the z axis.
    void Reset();
    void SetShowFloor(int show) { m_bShowFloor = show; }
    int GetShowFloor() const { return m_bShowFloor; }
    int IsShiftKeyPressed() const { return m_bShift; }
    int IsCtrlKeyPressed() const { return m_bCtrl; }
    int IsAltKeyPressed() const { return m_bAlt; }
    int IsKeyDown() const { return m_bKeyDown; }
    float GetWalkSpeed() const { return m_fSpeed; }
    // How many starts of the walk timer are not yet stopped.
    int GetTimerCount() const { return m_nTimerCount; }

    // The view's window messages, with their arguments.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseWheel(UINT flags, short delta, CPoint point);
    // 1 when the key is one the controller handles, else 0.
    int OnKeyDown(UINT key, UINT repeat, UINT flags);
    int OnKeyUp(UINT key, UINT repeat, UINT flags);
    // One walk step at the walk speed for the controller's own timer.
    void OnTimer(UINT_PTR id);

    // Direct changes, in mouse pixels.
    void OnRotate(float dx, float dy);
    void OnScale(float d);
    void OnTranslate(float dx, float dy);
    void OnLightPosition(float dx, float dy);

    // Dragging transform nodes: each moves with the pointer from its translation at the start.
    void OnEnableDrag(UINT flags, CPoint point, CVTransform* node);
    void AddSelectNode(CPoint point, CVTransform* node);
    void OnDragNode(UINT flags, CPoint point);
    void OnDropNode();
    int IsDragEnabled() const { return !m_dragNodes.empty(); }

protected:
    void StartTimer();
    void StopTimer();
    void UpdateCameraPosition(float step);
    void Repaint();
    void PressWithLeftButton(CPoint point);
    void ReleaseLeftButton(CPoint point);

private:
    struct DragNode {
        CVTransform* node;
        float x, y, z;
    };

    CView* m_pView;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nLastX = 0;
    int m_nLastY = 0;
    int m_nTurnOffset = 0;   // pointer x from the window centre
    int m_nPitchOffset = 0;  // pointer y from the press point
    int m_bCtrl = 0;
    int m_bShift = 0;
    int m_bAlt = 0;
    int m_bKeyDown = 0;
    int m_bShowFloor = 0;
    CVViewpoint* m_pViewpoint;
    float m_fCameraX = 0, m_fCameraY = 0, m_fCameraZ = 0;
    float m_fLookLength = 0;
    float m_fYaw = 0, m_fPitch = 0;
    float m_fPressYaw = 0, m_fPressPitch = 0;
    float m_fTurnFactor = 0;
    float m_fStepLength = 0;
    Point3fStruct m_minimum;
    Point3fStruct m_maximum;
    TaluMouseMode m_mouseMode = TALU_MOUSE_NONE;
    TaluProjection m_projection = TaluProjection(0);
    float m_fSpeed = 1;
    float m_fVerticalStep = 0;
    float m_fHorizontalStep = 0;
    int m_nTimerId = 0;
    int m_nTimerCount = 0;
    CVDirectionalLight* m_pLight = nullptr;
    CVTransform* m_pTransform = nullptr;
    float m_fA = 0, m_fB = 0, m_fC = 0;
    float m_fCameraDistance = 5.8f;
    float m_fScale = 1;
    float m_fTranslateX = 0, m_fTranslateY = 0, m_fTranslateZ = 0;
    std::vector<DragNode> m_dragNodes;
};
