/*
 * Keeps an axis-aligned box as size and centre, and converts to lower and upper corners and back
 * through ComputeMinMax and Set whenever it grows, is transformed or is clipped. A negative size
 * marks the empty box, whose reversed corners let a union start without a special case. Clip
 * records are owned by the box, copied as boxes are united and reapplied after each union with
 * another box, so the result stays clipped as it grows.
 */
#include "Box3f.h"

#include <algorithm>
#include <cfloat>

CVBox3f::CVBox3f() { MakeEmpty(); }

// The clip list pointer stays null in the copy, so two boxes never free the same records.
CVBox3f::CVBox3f(const CVBox3f& other) : CVBase(), m_size(other.m_size), m_center(other.m_center) {}

CVBox3f& CVBox3f::operator=(const CVBox3f& other)
{
    // Without this test, assigning a box to itself would empty its clip list before the records
    // could be copied.
    if (this == &other)
        return *this;
    m_size = other.m_size;
    m_center = other.m_center;
    if (m_pClipList || other.m_pClipList) {
        if (m_pClipList)
            EmptyClipList(m_pClipList);
        AppendToClipInfoList(other.m_pClipList);
    }
    return *this;
}

CVBox3f::~CVBox3f() { DeleteClipList(); }

void CVBox3f::MakeEmpty()
{
    // Size 0 is a valid flat box, so emptiness needs a negative size. The clip records are kept
    // and still apply to later unions.
    m_size = Point3fStruct{-1, -1, -1};
    m_center = Point3fStruct{0, 0, 0};
}

void CVBox3f::ComputeMinMax(Point3fStruct& lower, Point3fStruct& upper) const
{
    if (IsEmpty()) {
        // Lower above upper on purpose: for coordinates within this range, the first min and max
        // both yield the new point. Adding (3, 4, 5) to an empty box gives size 0 and centre (3,
        // 4, 5), which no longer counts as empty.
        lower = Point3fStruct{1e7f, 1e7f, 1e7f};
        upper = Point3fStruct{-1e7f, -1e7f, -1e7f};
        return;
    }
    lower = Point3fStruct{m_center.x - m_size.x / 2, m_center.y - m_size.y / 2, m_center.z - m_size.z / 2};
    upper = Point3fStruct{m_center.x + m_size.x / 2, m_center.y + m_size.y / 2, m_center.z + m_size.z / 2};
}

void CVBox3f::Set(const Point3fStruct& lower, const Point3fStruct& upper)
{
    m_size = Point3fStruct{upper.x - lower.x, upper.y - lower.y, upper.z - lower.z};
    // For lower 1 and upper 4 the size is 3 and the centre 2.5.
    m_center = Point3fStruct{lower.x + m_size.x / 2, lower.y + m_size.y / 2, lower.z + m_size.z / 2};
}

void CVBox3f::Union(const Point3fStruct& point)
{
    Point3fStruct lower, upper;
    ComputeMinMax(lower, upper);
    lower = Point3fStruct{std::min(lower.x, point.x), std::min(lower.y, point.y), std::min(lower.z, point.z)};
    upper = Point3fStruct{std::max(upper.x, point.x), std::max(upper.y, point.y), std::max(upper.z, point.z)};
    Set(lower, upper);
}

void CVBox3f::Union(const Point3dStruct& point)
{
    auto inRange = [](double v) { return v > FLT_MAX ? 0.0f : static_cast<float>(v); };
    Union(Point3fStruct{inRange(point.x), inRange(point.y), inRange(point.z)});
}

void CVBox3f::Union(const CVBox3f* other)
{
    if (!other)
        return;
    // An empty box takes over the other's extent directly, and an empty other adds no extent, but
    // its clip records are still appended below.
    if (IsEmpty()) {
        m_size = other->m_size;
        m_center = other->m_center;
    } else if (!other->IsEmpty()) {
        Point3fStruct lower, upper, otherLower, otherUpper;
        ComputeMinMax(lower, upper);
        other->ComputeMinMax(otherLower, otherUpper);
        Set(Point3fStruct{std::min(lower.x, otherLower.x), std::min(lower.y, otherLower.y),
                          std::min(lower.z, otherLower.z)},
            Point3fStruct{std::max(upper.x, otherUpper.x), std::max(upper.y, otherUpper.y),
                          std::max(upper.z, otherUpper.z)});
    }
    AppendToClipInfoList(other->m_pClipList);
    if (!m_pClipList)
        return;
    // Clipping comes last because the union may have grown past limits applied earlier. Every
    // record cuts the whole united box, not just the part it arrived with.
    for (POSITION pos = m_pClipList->GetHeadPosition(); pos;) {
        const CClipInfo* clip = m_pClipList->GetNext(pos);
        SubtractPlane(clip->normal, clip->distance);
    }
}

int CVBox3f::Intersect(const CVBox3f& other) const
{
    Point3fStruct a0, a1, b0, b1;
    ComputeMinMax(a0, a1);
    other.ComputeMinMax(b0, b1);
    // The comparisons are strict, so boxes that merely touch don't overlap: 0..1 and 1..2 end in 1
    // < 1, which is false.
    auto overlaps = [](float lowA, float highA, float lowB, float highB) {
        return lowA >= lowB ? lowA < highB : lowB < highA;
    };
    return overlaps(a0.x, a1.x, b0.x, b1.x) && overlaps(a0.y, a1.y, b0.y, b1.y) && overlaps(a0.z, a1.z, b0.z, b1.z);
}

void CVBox3f::Transform(const CVMatrix& matrix)
{
    Point3fStruct lower, upper;
    ComputeMinMax(lower, upper);
    Point3fStruct newLower{1000000, 1000000, 1000000};
    Point3fStruct newUpper{-1000000, -1000000, -1000000};
    // Each bit of the counter picks lower or upper on one axis; corner 5 is upper x, lower y,
    // upper z. All eight are needed since a rotation can make any of them the extreme. An empty
    // box would pass its reversed limits through here and come out huge and no longer empty.
    for (int corner = 0; corner < 8; ++corner) {
        const CVVector p((corner & 1) ? upper.x : lower.x, (corner & 2) ? upper.y : lower.y,
                         (corner & 4) ? upper.z : lower.z);
        CVVector q;
        matrix.MultVecMatrix(p, q);
        newLower = Point3fStruct{std::min(newLower.x, q.x), std::min(newLower.y, q.y), std::min(newLower.z, q.z)};
        newUpper = Point3fStruct{std::max(newUpper.x, q.x), std::max(newUpper.y, q.y), std::max(newUpper.z, q.z)};
    }
    Set(newLower, newUpper);
}

void CVBox3f::SubtractPlane(const Point3fStruct& normal, float distance)
{
    if (IsEmpty())
        return;
    Point3fStruct lower, upper;
    ComputeMinMax(lower, upper);
    float* lowers[3] = {&lower.x, &lower.y, &lower.z};
    float* uppers[3] = {&upper.x, &upper.y, &upper.z};
    const float n[3] = {normal.x, normal.y, normal.z};
    for (int axis = 0; axis < 3; ++axis) {
        const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
        // Only normals along a single axis can be cut without leaving an axis-aligned box. The
        // tests are exact, so a normal that is slightly off is ignored.
        if (n[other1] != 0 || n[other2] != 0)
            continue;
        // A +1 normal raises the lower side to distance. A -1 normal means -p >= distance, so the
        // upper side drops to -distance: normal (0, -1, 0) with distance -3 keeps y <= 3.
        if (n[axis] == 1 && distance > *lowers[axis])
            *lowers[axis] = distance;
        else if (n[axis] == -1 && -distance < *uppers[axis])
            *uppers[axis] = -distance;
    }
    // A plane beyond the box flattens it instead of making it empty: x 0..5 cut at x >= 8 becomes
    // 8..8, with size 0.
    for (int axis = 0; axis < 3; ++axis)
        if (*uppers[axis] < *lowers[axis])
            *uppers[axis] = *lowers[axis];
    Set(lower, upper);
}

void CVBox3f::AddClipInfo(const Point3fStruct& normal, float distance)
{
    if (!m_pClipList)
        m_pClipList = new CClipList(10);
    m_pClipList->AddTail(new CClipInfo{normal, distance});
}

void CVBox3f::DeleteClipList()
{
    if (!m_pClipList)
        return;
    EmptyClipList(m_pClipList);
    delete m_pClipList;
    // Cleared so that a second call does nothing and AddClipInfo can start a new list.
    m_pClipList = nullptr;
}

void CVBox3f::EmptyClipList(CClipList* list)
{
    while (!list->IsEmpty())
        delete list->RemoveHead();
}

void CVBox3f::AppendToClipInfoList(const CClipList* list)
{
    // Appending a list to itself would lengthen it while it is being walked, and the loop would
    // never end.
    if (!list || list == m_pClipList)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        const CClipInfo* clip = list->GetNext(pos);
        AddClipInfo(clip->normal, clip->distance);
    }
}
