/*
 * Turns mouse movement into a rotation by mapping two points onto a unit sphere and taking the
 * quaternion between them. SetMouse only stores a point; Update does the mapping, so it has to run
 * after each move and before GetRotation or the drawing calls. BeginDrag fixes the press point and
 * EndDrag makes the current rotation the base of the next drag. Outside a drag, Update picks the
 * constraint axis, which then stays put while the drag lasts.
 */
#include "ArcBall.h"

#include <GL/gl.h>

#include <cmath>

namespace {

void ArcColor(int red, int green, int blue)
{
    glColor3f(red / 255.0f, green / 255.0f, blue / 255.0f);
}

}  // namespace

CVArcBall::CVArcBall()
{
    Init(nullptr);
}

// Axes given earlier survive: m_axes and m_given are not touched, only the choice of set goes back
// to NoAxes.
void CVArcBall::Init(const CVQuaternion* q)
{
    m_center = CVQuaternion::MultIdentity;
    m_radius = 1;
    m_vNow = m_vDown = CVQuaternion::MultIdentity;
    m_qNow = m_qDown = q ? *q : CVQuaternion::MultIdentity;
    m_qDrag = CVQuaternion::MultIdentity;
    m_showResult = 0;
    m_dragging = 0;
    m_axisSet = NoAxes;
    m_axisIndex = 0;
    m_setSizes[1] = 3;
    m_setSizes[2] = 3;
    m_setSizes[3] = 1;
}

void CVArcBall::Place(CVQuaternion center, float radius)
{
    m_center = center;
    m_radius = radius;
}

void CVArcBall::SetMouse(CVQuaternion point)
{
    m_vNow = point;
}

void CVArcBall::SetConstraintAxes(ConstraintAxisSet set, const CVQuaternion* axes)
{
    if (set <= NoAxes || set > OtherAxes || !axes)
        return;
    for (int i = 0; i < m_setSizes[set]; ++i)
        m_axes[set][i] = CVQuaternion(axes[i].x, axes[i].y, axes[i].z, 0);
    m_given[set] = 1;
}

void CVArcBall::SetConstraintSet(ConstraintAxisSet set)
{
    if (m_dragging || set < NoAxes || set > OtherAxes)
        return;
    if (set != NoAxes && !m_given[set])
        return;
    m_axisSet = set;
    m_axisIndex = 0;
}

const CVQuaternion* CVArcBall::SetAxes(ConstraintAxisSet set) const
{
    return set == NoAxes ? nullptr : m_axes[set];
}

void CVArcBall::BeginDrag()
{
    m_dragging = 1;
    // The press point is the last point given to SetMouse, so SetMouse comes before BeginDrag.
    m_vDown = m_vNow;
}

void CVArcBall::EndDrag()
{
    m_dragging = 0;
    // Takes the rotation of the last Update; a mouse point set after that Update has no effect on
    // it.
    m_qDown = m_qNow;
}

void CVArcBall::Update()
{
    m_vFrom = MouseOnSphere(m_vDown, m_center, m_radius);
    m_vTo = MouseOnSphere(m_vNow, m_center, m_radius);
    const CVQuaternion* axes = SetAxes(m_axisSet);
    if (m_dragging) {
        if (axes) {
            m_vFrom = ConstrainToAxis(m_vFrom, axes[m_axisIndex]);
            m_vTo = ConstrainToAxis(m_vTo, axes[m_axisIndex]);
        }
        m_qDrag = Qt_FromBallPoints(m_vFrom, m_vTo);
        // Each Update starts again from m_qDown, so the drag is replaced and not accumulated from
        // move to move.
        m_qNow = m_qDrag * m_qDown;
    } else if (axes) {
        m_axisIndex = NearestConstraintAxis(m_vTo, axes, m_setSizes[m_axisSet]);
    }
    Qt_ToBallPoints(m_qDown, m_vrFrom, m_vrTo);
}

CVQuaternion CVArcBall::MouseOnSphere(const CVQuaternion& mouse, const CVQuaternion& center, float radius)
{
    // Points inside the circle are lifted onto the front of the sphere: an offset of (0.3, 0.4) at
    // radius 1 gives mag 0.25 and z 0.866. Points outside are pulled back to the rim, where z is
    // 0.
    CVQuaternion ball((mouse.x - center.x) / radius, (mouse.y - center.y) / radius, 0, 0);
    const float mag = ball.x * ball.x + ball.y * ball.y;
    if (mag > 1) {
        const float scale = 1 / std::sqrt(mag);
        ball.x *= scale;
        ball.y *= scale;
    } else {
        ball.z = std::sqrt(1 - mag);
    }
    return ball;
}

CVQuaternion CVArcBall::Qt_FromBallPoints(const CVQuaternion& from, const CVQuaternion& to)
{
    // The dot product, the cosine of the arc, becomes w, the cosine of half the rotation angle.
    // The rotation is therefore twice the arc: points 90 degrees apart give w 0, a turn of 180
    // degrees.
    CVQuaternion q = from.Cross(to);
    q.w = from.Dot(to);
    return q;
}

void CVArcBall::Qt_ToBallPoints(const CVQuaternion& q, CVQuaternion& arcFrom, CVQuaternion& arcTo)
{
    // arcFrom lies on the rim, at right angles to the rotation axis. When the axis has no x or y
    // part, (0, 1, 0) serves; the identity then gives two equal points, an arc of no length.
    const float s = std::sqrt(q.x * q.x + q.y * q.y);
    arcFrom = s == 0 ? CVQuaternion(0, 1, 0, 0) : CVQuaternion(-q.y / s, q.x / s, 0, 0);
    arcTo = CVQuaternion(q.w * arcFrom.x - q.z * arcFrom.y, q.w * arcFrom.y + q.z * arcFrom.x,
                         q.x * arcFrom.y - q.y * arcFrom.x, 0);
    if (q.w < 0)
        arcFrom = CVQuaternion(-arcFrom.x, -arcFrom.y, 0, 0);
}

CVQuaternion CVArcBall::ConstrainToAxis(const CVQuaternion& loose, const CVQuaternion& axis)
{
    // Removes the part of the point along the axis, leaving its projection on the plane across it.
    // Negating a result with z below 0 keeps it on the front half, which the viewer sees. A point
    // lying on the axis leaves nothing to scale, so some direction across the axis is returned.
    CVQuaternion onPlane = loose - axis * axis.Dot(loose);
    const float norm = onPlane.Norm();
    if (norm > 0) {
        if (onPlane.z < 0)
            onPlane.Negate();
        return onPlane * (1 / std::sqrt(norm));
    }
    if (axis.z == 1)
        return CVQuaternion(1, 0, 0, 0);
    CVQuaternion perpendicular(-axis.y, axis.x, 0, 0);
    perpendicular.Normalize();
    return perpendicular;
}

int CVArcBall::NearestConstraintAxis(const CVQuaternion& loose, const CVQuaternion* axes, int count)
{
    if (count < 1)
        return 0;
    float best = -1;
    int nearest = 0;
    for (int i = 0; i < count; ++i) {
        // The larger the dot product, the less the constraint moves the point. On a tie the lower
        // index wins.
        const float dot = ConstrainToAxis(loose, axes[i]).Dot(loose);
        if (dot > best) {
            best = dot;
            nearest = i;
        }
    }
    return nearest;
}

void CVArcBall::DrawAnyArc(const CVQuaternion& from, const CVQuaternion& to)
{
    constexpr int kPoints = 17;
    CVQuaternion points[kPoints];
    points[0] = from;
    points[1] = to;
    // Four halvings bring points[1] to a sixteenth of the arc. Each later point follows from the
    // two before it as 2 cos(step) * p[i-1] - p[i-2], without further trigonometry; a 90 degree
    // arc gets steps of 5.625 degrees and the 17th point falls on the end.
    for (int i = 0; i < 4; ++i)
        points[1] = points[0].Bisect(points[1]);
    const float dot2 = 2 * points[0].Dot(points[1]);
    for (int i = 2; i < kPoints; ++i)
        points[i] = points[i - 1] * dot2 - points[i - 2];
    glBegin(GL_LINE_STRIP);
    for (const CVQuaternion& p : points)
        glVertex3f(p.x, p.y, p.z);
    glEnd();
}

void CVArcBall::DrawHalfArc(const CVQuaternion& n)
{
    CVQuaternion p(0, 1, 0, 0);
    if (n.z != 1) {
        p = CVQuaternion(n.y, -n.x, 0, 0);
        p.Normalize();
    }
    // The half circle is drawn as two quarter arcs through m, because its two ends are opposite
    // points and have no single midpoint direction.
    const CVQuaternion m = p.Cross(n);
    DrawAnyArc(p, m);
    DrawAnyArc(m, CVQuaternion(-p.x, -p.y, -p.z, 0));
}

void CVArcBall::Circle(float, float, float r)
{
    constexpr int kSegments = 50;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= kSegments; ++i) {
        const double t = 2 * M_PI * i / kSegments;
        glVertex3f(static_cast<float>(std::cos(t)) * r, static_cast<float>(std::sin(t)) * r, 0);
    }
    glEnd();
}

void CVArcBall::DrawResultArc()
{
    ArcColor(195, 31, 31);
    if (m_showResult)
        DrawAnyArc(m_vrFrom, m_vrTo);
}

void CVArcBall::DrawDragArc()
{
    ArcColor(127, 255, 255);
    if (m_dragging)
        DrawAnyArc(m_vFrom, m_vTo);
}

void CVArcBall::DrawConstraints()
{
    const CVQuaternion* axes = SetAxes(m_axisSet);
    if (!axes)
        return;
    for (int i = 0; i < m_setSizes[m_axisSet]; ++i) {
        if (i == m_axisIndex)
            ArcColor(255, 255, 63);
        else if (m_dragging)
            continue;
        else
            ArcColor(195, 127, 31);
        // An axis pointing at the viewer has its whole circle on the rim, so a full circle is
        // drawn instead of the front half.
        if (axes[i].z == 1)
            Circle(0, 0, 1);
        else
            DrawHalfArc(axes[i]);
    }
}
