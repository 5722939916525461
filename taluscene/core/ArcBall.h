// CVArcBall: the quaternion arcball. Mouse points (window-normalised, w = 0) are mapped onto a
// virtual sphere; the arc from the press point to the current point is the drag rotation,
// optionally held to one axis of a constraint set. The caller applies GetRotation itself.
#pragma once

#include "Quaternion.h"

class CVArcBall : public CVBase {
public:
    // 0 no constraint; sets 1 and 2 hold three axes, set 3 one.
    enum ConstraintAxisSet { NoAxes = 0, CameraAxes = 1, BodyAxes = 2, OtherAxes = 3 };

    CVArcBall();

    // No rotation for a null q.
    void Init(const CVQuaternion* q);
    void Place(CVQuaternion center, float radius);
    void SetMouse(CVQuaternion point);
    // The axes of a set (as many as the set holds, unit vectors, w ignored). A set can be
    // chosen only once its axes are given.
    void SetConstraintAxes(ConstraintAxisSet set, const CVQuaternion* axes);
    // Ignored while dragging, and for a set whose axes were never given.
    void SetConstraintSet(ConstraintAxisSet set);
    ConstraintAxisSet GetConstraintSet() const { return m_axisSet; }
    // The index of the constraint axis in use (chosen by Update while not dragging).
    int GetConstraintAxis() const { return m_axisIndex; }
    void SetShowResult(int show) { m_showResult = show; }
    void BeginDrag();
    void EndDrag();
    int IsDragging() const { return m_dragging; }
    void Update();
    void GetRotation(CVQuaternion& q) const { q = m_qNow; }

    // Feedback into the current GL context, as line strips in ball coordinates.
    void DrawConstraints();
    void DrawDragArc();
    void DrawResultArc();
    static void DrawAnyArc(const CVQuaternion& from, const CVQuaternion& to);
    static void DrawHalfArc(const CVQuaternion& n);
    static void Circle(float x, float y, float r);

    static CVQuaternion MouseOnSphere(const CVQuaternion& mouse, const CVQuaternion& center, float radius);
    static CVQuaternion Qt_FromBallPoints(const CVQuaternion& from, const CVQuaternion& to);
    static void Qt_ToBallPoints(const CVQuaternion& q, CVQuaternion& arcFrom, CVQuaternion& arcTo);
    static CVQuaternion ConstrainToAxis(const CVQuaternion& loose, const CVQuaternion& axis);
    static int NearestConstraintAxis(const CVQuaternion& loose, const CVQuaternion* axes, int count);

    // The arc end points, for callers drawing their own feedback.
    const CVQuaternion& GetFrom() const { return m_vFrom; }
    const CVQuaternion& GetTo() const { return m_vTo; }
    const CVQuaternion& GetResultFrom() const { return m_vrFrom; }
    const CVQuaternion& GetResultTo() const { return m_vrTo; }

private:
    const CVQuaternion* SetAxes(ConstraintAxisSet set) const;

    CVQuaternion m_center;
    float m_radius = 1;
    CVQuaternion m_qNow, m_qDown, m_qDrag;
    CVQuaternion m_vNow, m_vDown;
    CVQuaternion m_vFrom, m_vTo;
    CVQuaternion m_vrFrom, m_vrTo;
    int m_showResult = 0;
    int m_dragging = 0;
    // Set 0 stays empty; given[] says which sets have their axes.
    CVQuaternion m_axes[4][3];
    int m_given[4] = {0, 0, 0, 0};
    int m_setSizes[4] = {0, 3, 3, 1};
    ConstraintAxisSet m_axisSet = NoAxes;
    int m_axisIndex = 0;
};
