// The scene objects of groups, points, segments and the overlay arrows and texts, and the
// scene's point, segment and arrow-head builders.
#include "SceneObjects.h"
#include "TaluSceneGraph.h"
#include "VDrawer.h"
#include "VObject.h"
#include "VRep.h"
#include "VViewport.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "Label.h"
#include "OverlayItem.h"

#include "core/Appearance.h"
#include "core/GLRenderArea.h"
#include "core/IndexedFaceSet.h"
#include "core/IndexedLineSet.h"
#include "core/Material.h"
#include "core/Quaternion.h"
#include "core/Shape.h"

#include <algorithm>
#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVgrArrowHead, CVTransform)

namespace sceneobjects {

const WORD kCellColour = 13;
constexpr float kPi = 3.14159265358979f;

// The colour is packed with red in the lowest byte, then green, then blue, as in a Windows
// COLORREF. 0xFF8000 gives red 0, green 128/255 = 0.50 and blue 1.
RGBColorStruct Colour(unsigned long colour)
{
    return RGBColorStruct{(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f};
}

// An object without a cell, or no object at all, gives 0, which Colour turns into black.
unsigned long CellColour(const VObject* object)
{
    const CCubeCell* cell = object ? object->Cell() : nullptr;
    return cell ? static_cast<unsigned long>(cell->GetIntValue(kCellColour)) : 0;
}

}  // namespace sceneobjects

// Turns a view point into the scene's axes for one projection. The point (1, 2, 3) becomes (-3, 2,
// -1) for left and right, (1, -3, -2) for top and (1, 2, -3) otherwise. Both ends of a segment
// must go through the same projection, or the line joins points of two different frames.
Point3fStruct TaluSceneGraph::ToScenePoint(const MVector3D& p, int projection)
{
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
    switch (projection) {
    case TALU_PROJECTION_LEFT:
    case TALU_PROJECTION_RIGHT: return Point3fStruct{-z, y, -x};
    case TALU_PROJECTION_TOP: return Point3fStruct{x, -z, -y};
    default: return Point3fStruct{x, y, -z};
    }
}

// The point hangs in a plain group with no view object, and both the group and the point set are
// made unselectable. It is decoration only: Pick, which looks for a CVSelectableNode on the path,
// has nothing to return for it.
void TaluSceneGraph::CreatePoint(Point3fStruct point, unsigned long colour, int size)
{
    using namespace sceneobjects;
    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(Colour(colour));
    auto* coordinates = new CVCoordinate;
    coordinates->point.Add(point);
    auto* points = new CVPointSet;
    points->coord.SetValue(coordinates);
    points->pointSize.SetValue(static_cast<float>(size));
    points->SetSelectableFlag(0);
    if (size > 1)
        points->SetAntialiasedFlag(1);
    CVShape* shape = MakeShape(material, points);
    auto* group = new CVGroup;
    group->selectable.SetValue(0);
    group->children.Add(shape);
    m_pContent->children.Add(group);
}

// The object decides whether the line can be picked. With one, the line hangs in a
// CVSelectableNode that carries it, the node type that Pick, GetNode and SetHighlights look for;
// with nullptr it hangs in a plain unselectable group. A pattern of 0 or less leaves the line
// style at its default.
void TaluSceneGraph::CreateSegment(Point3fStruct start, Point3fStruct end, unsigned long colour, int width,
                                   int pattern, VObject* object)
{
    using namespace sceneobjects;
    auto* material = new CVMaterial;
    material->emissiveColor.SetValue(Colour(colour));
    CVGroup* node;
    if (object) {
        auto* selectable = new CVSelectableNode;
        selectable->SetVObject(object);
        node = selectable;
    } else {
        node = new CVGroup;
    }
    node->selectable.SetValue(object ? 1 : 0);
    auto* coordinates = new CVCoordinate;
    coordinates->point.Add(start);
    coordinates->point.Add(end);
    auto* line = new CVIndexedLineSet;
    line->coord.SetValue(coordinates);
    line->coordIndex.Add(0);
    line->coordIndex.Add(1);
    // The index -1 ends the polyline, as in VRML's indexed sets.
    line->coordIndex.Add(-1);
    line->lineWidth.SetValue(static_cast<float>(width));
    if (pattern > 0)
        line->lineStyle.SetValue(pattern);
    line->SetAntialiasedFlag(1);
    line->SetSelectableFlag(object ? 1 : 0);
    CVShape* shape = MakeShape(material, line);
    node->children.Add(shape);
    m_pContent->children.Add(node);
}

// Builds a flat triangle around the origin, turns it onto the direction from start to end, and
// moves it to one of the two ends. Here a is the length along the arrow and b the breadth across
// it. The object isn't used, and the head is unselectable, so an arrow is picked by its shaft
// alone.
void TaluSceneGraph::CreateArrowHead(Point3fStruct start, Point3fStruct end, int atStart, float a, float b,
                                     unsigned long colour, VObject*)
{
    using namespace sceneobjects;
    const bool top = m_projection == TALU_PROJECTION_TOP;
    auto* coordinates = new CVCoordinate;
    // The triangle lies in the plane the projection looks at: x and z for top, x and y otherwise.
    // With a = 4 and b = 2 the untop corners are (-1, -2), (1, -2) and the tip (0, 2), so the
    // unturned head points along the positive second axis, the same as u below.
    if (top) {
        coordinates->point.Add(-b / 2, 0, -a / 2);
        coordinates->point.Add(b / 2, 0, -a / 2);
        coordinates->point.Add(0, 0, a / 2);
    } else {
        coordinates->point.Add(-b / 2, -a / 2, 0);
        coordinates->point.Add(b / 2, -a / 2, 0);
        coordinates->point.Add(0, a / 2, 0);
    }
    auto* triangle = new CVIndexedFaceSet;
    triangle->coord.SetValue(coordinates);
    triangle->coordIndex.Add(0);
    triangle->coordIndex.Add(1);
    triangle->coordIndex.Add(2);
    triangle->solid.SetValue(0);
    triangle->convex.SetValue(1);
    auto* normals = new CVNormal;
    normals->vector.Add(0, 0, 1);
    triangle->normal.SetValue(normals);
    triangle->normalIndex.Add(0);
    triangle->normalPerVertex.SetValue(0);
    triangle->SetSelectableFlag(0);
    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(Colour(colour));
    CVShape* shape = MakeShape(material, triangle);

    auto* head = new CVgrArrowHead;
    head->selectable.SetValue(0);
    head->children.Add(shape);
    // The turn of the reference direction onto the arrow's: the quaternion (u x v, u . v) has
    // twice the angle between them.
    CVVector u = top ? CVVector(0, 0, 1) : CVVector(0, 1, 0);
    CVVector v(end.x - start.x, end.y - start.y, end.z - start.z);
    // An arrow of no length has no direction and would divide by zero here, so its head keeps the
    // reference direction, or the opposite one at the start.
    if (v.Length() > 0) {
        v = v * (1.0f / v.Length());
        const CVVector axis = u * v;
        // The operator * is the cross product and % the dot product. For u = (0, 1, 0) and v = (1,
        // 0, 0) this is (0, 0, -1, 0), a turn of 180 degrees about -z; halved below, it is the 90
        // degrees that carry u onto v.
        CVQuaternion turn(axis.x, axis.y, axis.z, u % v);
        CVVector turnAxis;
        float angle = 0;
        turn.Get(turnAxis, angle);
        angle /= 2;
        // The head at the start points away from the end, hence half a turn more about the same
        // axis.
        if (atStart)
            angle += kPi;
        // A direction parallel to the reference has a zero cross product and so gives no axis of
        // its own. The normal of the triangle's plane stands in, so that a half turn flips the
        // head within its plane.
        if (turnAxis.Length() == 0)
            turnAxis = top ? CVVector(0, 1, 0) : CVVector(0, 0, 1);
        head->rotation.SetValue(turnAxis.ToStruct(), angle);
    } else if (atStart) {
        head->rotation.SetValue(top ? Point3fStruct{0, 1, 0} : Point3fStruct{0, 0, 1}, kPi);
    }
    // The turn is about c, which therefore stays fixed, and the translation P - c puts it exactly
    // on the arrow's end at every angle. With a = 10 the tip is at 5 and c at 3, so the tip
    // reaches 2 beyond the end and covers the end of the shaft.
    const Point3fStruct c = top ? Point3fStruct{0, 0, 0.3f * a} : Point3fStruct{0, 0.3f * a, 0};
    head->center.SetValue(c);
    const Point3fStruct& P = atStart ? start : end;
    head->translation.SetValue(P.x - c.x, P.y - c.y, P.z - c.z);
    m_pContent->children.Add(head);
}

// The largest distance of the root's box from z = 0, but at least 5, used to lift overlay arrows
// and texts off the drawing. A box from z = -12 to 8 gives 12; one from -2 to 3, or no root, gives
// 5.
float VDrawer::OverlayDepth() const
{
    const VObject* root = m_pViewport->Root();
    float depth = 0;
    if (root) {
        const MBoundingBox& box = root->GetBoundingBox();
        depth = static_cast<float>(std::max(std::fabs(box.GetMin().z), std::fabs(box.GetMax().z)));
    }
    return std::max(depth, 5.0f);
}

// A suppressed group returns before its members are visited, so the whole branch stays out of the
// scene. Secondary members are passed over one by one.
void VDrawer::CreateTaluObject(const VGroupRep& group)
{
    if (group.GetAttribute(VRA_SUPPRESSED))
        return;
    const DepthArray& members = group.Reps();
    // The member is read at pos before GetNext moves pos on, so the head is included and the loop
    // ends after the last member.
    for (POSITION pos = members.GetHeadPosition(); pos; members.GetNext(pos)) {
        VRep* member = members.RepAt(pos);
        if (member && !member->GetAttribute(VRA_SECONDARY))
            member->CreateTaluObject(this);
    }
}

void VDrawer::CreateTaluObject(const VPoint& point)
{
    TaluSceneGraph* scene = m_pViewport->GetTaluSceneGraph();
    if (!scene || point.GetAttribute(VRA_SUPPRESSED))
        return;
    const MVector3D& p = point.Point();
    scene->CreatePoint(Point3fStruct{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)},
                       sceneobjects::CellColour(point.GetVObject()), 1);
}

// Leaves out segments that have no object, are suppressed, are stack limit lines while that option
// is off, belong to a cell of the product level, or belong to an outline shape seen from the top.
// These tests come before ReportImageMap, so a segment left out is not reported either.
void VDrawer::CreateTaluObject(const VSegment& segment)
{
    TaluSceneGraph* scene = m_pViewport->GetTaluSceneGraph();
    const VObject* object = segment.GetVObject();
    if (!scene || !object || segment.GetAttribute(VRA_SUPPRESSED))
        return;
    const bool stackLimit = segment.IsStackLimitLine() != 0;
    if (stackLimit && !CAppOptions::ViewStackLimitLineOn())
        return;
    const CCubeCell* cell = object->Cell();
    if (cell && cell->GetHierarchyLevel() == HL_PRODUCT)
        return;
    const int projection = scene->GetProjection();
    if (object->GetAttribute(VSA_OUTLINE_SHAPE) && projection == TALU_PROJECTION_TOP)
        return;
    const unsigned long colour = stackLimit ? 0 : sceneobjects::CellColour(object);
    // The converted ends go into m_polygon for the image map, while the scene gets the unconverted
    // ends through ToScenePoint. The two must not be mixed.
    m_nPoints = 2;
    m_polygon.SetAt(0, m_pViewport->Converter().Convert(segment.Start()));
    m_polygon.SetAt(1, m_pViewport->Converter().Convert(segment.End()));
    ReportImageMap(object, 2);
    // A stack limit line is black with pattern 3, other segments are solid in their cell's colour.
    // The nullptr keeps the line out of picking even though the object is known here.
    scene->CreateSegment(TaluSceneGraph::ToScenePoint(segment.Start(), projection),
                         TaluSceneGraph::ToScenePoint(segment.End(), projection), colour, 1, stackLimit ? 3 : 0,
                         nullptr);
}

// The shaft is drawn first and then up to two heads, all from the same placed start and end, so
// that the heads share the shaft's direction.
void VDrawer::CreateTaluObject(const VOverlayArrowRep& arrow)
{
    TaluSceneGraph* scene = m_pViewport->GetTaluSceneGraph();
    if (!scene || arrow.GetAttribute(VRA_SUPPRESSED))
        return;
    VObject* object = arrow.GetVObject();
    const unsigned long colour = sceneobjects::CellColour(object);
    const FOverlayArrowItem& item = arrow.Arrow();
    const FOverlayState state = m_pViewport->GetOverlayState();
    const MVector3D from = m_pViewport->Converter().Convert(item.GetStart().GetPoint(state));
    const MVector3D to = m_pViewport->Converter().Convert(item.GetEnd().GetPoint(state));
    const int projection = scene->GetProjection();
    const float m = OverlayDepth();
    // Puts an end in front of the drawing as the projection sees it. With m = 5 the point (1, 2,
    // 3) goes to (1, 2, 5) for front and (1, 10, -2) for top.
    auto place = [&](const MVector3D& p) {
        const float x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
        switch (projection) {
        case TALU_PROJECTION_FRONT: return Point3fStruct{x, y, m};
        case TALU_PROJECTION_LEFT:
        case TALU_PROJECTION_RIGHT: return Point3fStruct{-z, y, -x};
        case TALU_PROJECTION_TOP: return Point3fStruct{x, 2 * m, -y};
        default: return Point3fStruct{x, y, z + 0.1f};
        }
    };
    const Point3fStruct start = place(from), end = place(to);
    const int thickness = item.GetLineThickness();
    // Dashed is one of the thickness values, not a width, so it is replaced by width 1 and passed
    // on as pattern 6.
    const int width = thickness == FOverlayArrowItem::lineDashed ? 1 : thickness;
    scene->CreateSegment(start, end, colour, width, thickness == FOverlayArrowItem::lineDashed ? 6 : 0, object);

    const int heads = item.GetArrowhead();
    if (heads == FOverlayArrowItem::arrowNone)
        return;
    const float sizes[] = {1.1f, 1.2f, 1.3f, 1.4f};
    // Widths 2 to 5 pick an entry, such as 1.2 for width 3; the range test also guards the index,
    // and other widths use 1.
    const float size = width >= 2 && width <= 5 ? sizes[width - 2] : 1.0f;
    CVGLRenderArea* area = scene->GetRenderArea();
    float zoom = 0.72f;
    if (!area->IsViewportFontScalingEnabled()) {
        int vx, vy, vw, vh;
        area->GetGLViewport(vx, vy, vw, vh);
        // A viewport 512 high gives 0.5; from 1024 upwards the factor stays at 1, so heads shrink
        // in small viewports but don't grow in large ones.
        zoom = std::min(1.0f, vh / 1024.0f);
    }
    // The head's size starts as 16 by 14 in the converter's CPoint units, and the difference of
    // two converted points turns it into the units of the arrow's ends. For width 3 and zoom 0.5
    // the factor is 0.6, which makes it 8.4 long and 9.6 broad before conversion.
    const MVector3D a = m_pViewport->Converter().Convert(CPoint(0, 0));
    const MVector3D b = m_pViewport->Converter().Convert(CPoint(16, 14));
    const float length = static_cast<float>(std::fabs(b.y - a.y)) * size * zoom;
    const float breadth = static_cast<float>(std::fabs(b.x - a.x)) * size * zoom;
    if (heads == FOverlayArrowItem::arrowEnd || heads == FOverlayArrowItem::arrowBoth)
        scene->CreateArrowHead(start, end, 0, length, breadth, colour, object);
    if (heads == FOverlayArrowItem::arrowStart || heads == FOverlayArrowItem::arrowBoth)
        scene->CreateArrowHead(start, end, 1, length, breadth, colour, object);
}

// The text is centred on its object's bounding box, with the box's width and height passed on as A
// and B. Unlike the arrow's ends, the position comes straight from the box and not through the
// converter.
void VDrawer::CreateTaluObject(const VOverlayTextRep& textRep)
{
    TaluSceneGraph* scene = m_pViewport->GetTaluSceneGraph();
    VObject* object = textRep.GetVObject();
    if (!scene || !object || textRep.GetAttribute(VRA_SUPPRESSED))
        return;
    const FOverlayTextItem& item = textRep.Text();
    const MBoundingBox& box = object->GetBoundingBox();
    const float cx = static_cast<float>((box.GetMin().x + box.GetMax().x) / 2);
    const float cy = static_cast<float>((box.GetMin().y + box.GetMax().y) / 2);
    const float A = static_cast<float>(box.GetMax().x - box.GetMin().x);
    const float B = static_cast<float>(box.GetMax().y - box.GetMin().y);
    const float m = OverlayDepth();
    const int projection = scene->GetProjection();
    Point3fStruct position;
    switch (projection) {
    case TALU_PROJECTION_LEFT:
    case TALU_PROJECTION_RIGHT: position = Point3fStruct{m, cy, -cx}; break;
    case TALU_PROJECTION_TOP: position = Point3fStruct{cx, 2 * m, -cy}; break;
    case TALU_PROJECTION_FRONT: position = Point3fStruct{cx, cy, m}; break;
    // A higher box moves the text slightly back: a top of 20 gives 0.1 - 0.2 = -0.1.
    default: position = Point3fStruct{cx, cy, 0.1f - static_cast<float>(box.GetMax().z) / 100}; break;
    }
    // The label is a local, so the address given to CreateLabel is valid only during this call.
    FLabel label;
    label.SetLogicalFont(item.GetFont());
    label.SetHorizontalJustification(item.GetHorizontalJustification());
    label.SetVerticalJustification(JUSTIFY_VCENTER);
    label.SetColor(item.GetColor());
    label.SetBackgroundColor(item.GetBackgroundColor());
    scene->CreateLabel(item.GetText(), &label, position, static_cast<TaluProjection>(projection), A, B, 0, 0, 0, 1, 0,
                       nullptr, object);
}
