// Picking in the viewport's scene back to view objects, with the level, inside and layer filters
// of a rubber band, and the feedback boxes that show the selection.
#include "TaluSceneGraph.h"
#include "VObject.h"
#include "VViewport.h"

#include "CubeCell.h"

#include "core/Camera.h"
#include "core/GLRenderArea.h"
#include "core/GetBoundingBoxAction.h"
#include "core/GetTransformAction.h"
#include "core/Grid.h"
#include "core/PickAction.h"
#include "core/RenderToDIBAction.h"
#include "core/SearchAction.h"
#include "core/Shape.h"
#include "core/Text.h"

#include <cmath>
#include <unordered_map>
#include <cstdlib>

namespace scenepicking {

const WORD kPickLayer = 79;
// The selection buffer of a pick action as made, and the most a pick grows it to (64 MB).
const unsigned int kPickBufferWords = 50000;
const unsigned int kLargestPickBuffer = 1u << 24;

// Looks at direct children only, not at shapes nested in further groups. A null node gives
// nullptr, since the loop condition tests it before its children.
CVShape* FirstShape(CVGroup* node)
{
    for (int i = 0; node && i < node->children.GetNum(); ++i)
        if (auto* shape = dynamic_cast<CVShape*>(node->children[i]))
            return shape;
    return nullptr;
}

}  // namespace scenepicking

// Asks Pick for the closest shape alone, with the level, inside and layer filters off. If that
// shape leads to no pickable, visible object the result is nullptr; shapes behind it are not
// tried.
VObject* TaluSceneGraph::GetSelectedVObject(CPoint point, int unused, int width, int height)
{
    CPtrList list;
    Pick(list, 1, point, unused, width, height, 0, 0, 0);
    return list.IsEmpty() ? nullptr : static_cast<VObject*>(list.GetHead());
}

// Pick takes a centre and a size, not corners: a band from (10, 20) to (110, 80) becomes the
// centre (60, 50) with 100 by 60. Hits are added to the end of the list, whose earlier entries
// stay.
void TaluSceneGraph::GetSelectedVObjects(CPtrList& list, CRect& rect, int unused, int level, int inside, long layer)
{
    const CPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Pick(list, 0, centre, unused, rect.Width(), rect.Height(), level, inside, layer);
}

// Tells whether the window rectangle around a picked node lies wholly within the band; touching
// its edge counts as inside. A path that doesn't pass through m_pContent, or has nothing below it,
// and an empty box both give false.
bool TaluSceneGraph::LiesInside(const CVNodePath& path, CPoint point, int width, int height)
{
    // The part of the path below the content transform, measured in the content's frame.
    CVNodePath below;
    bool after = false;
    for (INT_PTR i = 0; i < path.GetSize(); ++i) {
        if (after)
            below.Add(path[i]);
        else if (path[i] == m_pContent)
            after = true;
    }
    if (below.GetSize() == 0)
        return false;
    // Measured through the nodes below the content: the box in the content's own frame.
    CVGetBoundingBoxAction measure(m_pRenderArea);
    measure.Apply(&below);
    const CVBox3f box = measure.GetBoundingBox();
    if (box.IsEmpty())
        return false;
    const Point3fStruct c = box.GetCenter(), s = box.GetSize();
    ApplyContentPath(CVGetTransformAction::OBJECT_TO_WINDOW);
    float x1, y1, z1, x2, y2, z2, dx, dy, dz;
    // These are the upper left and lower right corners of the box's face at the largest z. The
    // depth is transformed as a size, because it shows up in the window as extra height or width
    // in the projections tested below.
    m_pTransformAction->TransformCoord(c.x - s.x / 2, c.y + s.y / 2, c.z + s.z / 2, x1, y1, z1);
    m_pTransformAction->TransformCoord(c.x + s.x / 2, c.y - s.y / 2, c.z + s.z / 2, x2, y2, z2);
    m_pTransformAction->TransformSize(0, 0, s.z, dx, dy, dz);
    // Window y still grows upwards here, so adding the depth raises the top edge. This has to
    // happen before the flip below.
    if (m_projection == TALU_PROJECTION_TOP)
        y1 += std::fabs(dy);
    else if (m_projection == TALU_PROJECTION_LEFT)
        x1 -= std::fabs(dx);
    else if (m_projection == TALU_PROJECTION_RIGHT)
        x2 += std::fabs(dx);
    int vx, vy, vw, vh;
    m_pRenderArea->GetGLViewport(vx, vy, vw, vh);
    // Turns y from OpenGL's upward direction to the downward one of the mouse point. With a
    // viewport 600 high at vy = 0, a y of 450 becomes 150.
    y1 = static_cast<float>(vh) - y1 + static_cast<float>(vy);
    y2 = static_cast<float>(vh) - y2 + static_cast<float>(vy);
    return point.x - width / 2 <= x1 && x2 <= point.x + width / 2 && point.y - height / 2 <= y1 &&
           y2 <= point.y + height / 2;
}

// Collects picked shapes, leads each back to a view object and appends those that pass the
// filters. The level filter counts for bands only; 0 turns off the level, inside or layer filter.
void TaluSceneGraph::Pick(CPtrList& list, int closestOnly, CPoint point, int, int width, int height, int level,
                          int inside, long layer)
{
    using namespace scenepicking;
    // The pick runs in the offscreen area, which first takes over the viewport of the visible one
    // so that the aperture's window coordinates mean the same place in both.
    CVGLRenderArea* area = m_pOffscreen->GetRenderArea();
    CVViewport viewport;
    m_pRenderArea->GetViewport(viewport);
    area->SetViewport(viewport);
    CVPickAction pick(area);
    pick.SetAperture(point.x, point.y, width, height);
    pick.Apply(m_pCamera);
    // A band over thousands of objects overflows the selection buffer, which then holds no hit
    // at all: picked again with a buffer four times the size until every hit has its place.
    for (unsigned int size = kPickBufferWords * 4; pick.GetHitCount() < 0 && size <= kLargestPickBuffer; size *= 4) {
        pick.SetPickBufferSize(size);
        pick.Apply(m_pCamera);
    }

    std::vector<CVPickedShape*> shapes;
    if (closestOnly) {
        if (CVPickedShape* closest = pick.GetClosestPickedShape())
            shapes.push_back(closest);
    } else {
        const auto& all = pick.GetPickedShapeList();
        for (INT_PTR i = all.GetSize() - 1; i >= 0; --i)
            shapes.push_back(all[i]);
    }
    for (CVPickedShape* shape : shapes) {
        const CVNodePath& path = shape->GetPath();

        VObject* object = nullptr;
        // Walks from the shape up towards the root and stops at the innermost object that is
        // pickable and not hidden. A part that can't be picked itself thus leads to the nearest
        // enclosing object that can.
        for (INT_PTR i = path.GetSize() - 1; i >= 0 && !object; --i) {
            auto* node = dynamic_cast<CVSelectableNode*>(path[i]);
            VObject* candidate = node ? node->GetVObject() : nullptr;
            if (candidate && candidate->GetAttribute(VSA_PICKABLE) && !candidate->GetAttribute(VSA_HIDDEN))
                object = candidate;
        }
        if (!object)
            continue;
        const CCubeCell* cell = object->Cell();
        // With a level asked for, an object without a cell is dropped, as it has no level to
        // match.
        if (!closestOnly && level != 0 && (!cell || cell->GetHierarchyLevel() == 0 || cell->GetHierarchyLevel() != level))
            continue;
        if (inside && !LiesInside(path, point, width, height))
            continue;
        // This filter is more lenient than the level's: objects without a cell and cells whose
        // layer is null pass, and only a layer that is set and different excludes.
        if (layer != 0 && cell) {
            int isNull = 1;
            cell->IsNull(kPickLayer, isNull);
            if (!isNull && cell->GetIntValue(kPickLayer) != layer)
                continue;
        }
        // There is no test for duplicates, so an object reached from two picked shapes is in the
        // list twice.
        list.AddTail(object);
    }
}

// The box is made by GetNode, which highlights what it finds; node and path are needed only as its
// arguments. The test with IsHighlighted keeps a second call from adding boxes again.
void TaluSceneGraph::SetHighlight(VObject* object)
{
    if (m_pHighlightGroup && object && !IsHighlighted(object)) {
        CVNode* node = nullptr;
        CVNodePath path;
        GetNode(object, node, path, 1);
    }
}

// Does the work of SetHighlight for many objects with a single search of the scene instead of one
// for each object. The matches are first sorted by object, then boxed in the order of the given
// list.
void TaluSceneGraph::SetHighlights(const std::vector<VObject*>& objects)
{
    using namespace scenepicking;
    if (!m_pHighlightGroup || objects.empty())
        return;
    std::unordered_map<const VObject*, std::vector<INT_PTR>> wanted;
    // wanted[object] enters the object with an empty list, to be filled with indices of its search
    // matches.
    for (VObject* object : objects)
        if (object && !wanted.count(object) && !IsHighlighted(object))
            wanted[object];
    if (wanted.empty())
        return;
    CVSearchAction search;
    search.SetType(RUNTIME_CLASS(CVSelectableNode));
    search.SetInterest(CVSearchAction::ALL);
    search.Apply(m_pCamera);
    const auto& found = search.GetPathList();
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
        const CVNodePath* match = found[i];
        auto* node = static_cast<CVSelectableNode*>((*match)[match->GetSize() - 1]);
        if (auto at = wanted.find(node->GetVObject()); at != wanted.end() && FirstShape(node))
            at->second.push_back(i);
    }
    // Erasing the entry once its boxes are made means that an object given twice is boxed only at
    // its first place.
    for (VObject* object : objects) {
        auto at = wanted.find(object);
        if (at == wanted.end())
            continue;
        for (INT_PTR i : at->second) {
            const CVNodePath* match = found[i];
            auto* node = static_cast<CVSelectableNode*>((*match)[match->GetSize() - 1]);
            CVNodePath path;
            for (INT_PTR k = 0; k < match->GetSize(); ++k)
                path.Add((*match)[k]);
            path.Add(FirstShape(node));
            SetHighlight(node, path);
        }
        wanted.erase(at);
    }
}

// The path must end with the node's first shape, as the model view matrix is taken along it while
// the bounds are measured on the shape alone. The box's user data is the key by which
// IsHighlighted and UnSetHighlight find it again.
void TaluSceneGraph::SetHighlight(CVSelectableNode* node, CVNodePath& path)
{
    using namespace scenepicking;
    CVShape* shape = FirstShape(node);
    if (!shape)
        return;
    auto* box = new CVFeedbackBox;
    box->SetUserData(node->GetVObject());
    box->SetOnOff(1);
    m_pHighlightGroup->children.Add(box);
    CVGetTransformAction transform(m_pRenderArea);
    transform.Apply(&path);
    box->SetModelViewMatrix(transform.GetModelViewMatrix());
    CVGetBoundingBoxAction measure(m_pRenderArea);
    measure.Apply(shape);
    const CVBox3f bounds = measure.GetBoundingBox();
    Point3fStruct size = bounds.GetSize();
    // The centre stays, so each side gets half the margin: at scale factor 2 the box grows by 0.2,
    // or 0.1 per side.
    const float margin = 0.1f * m_fScaleFactor;
    size.x += margin;
    size.y += margin;
    size.z += margin;
    if (m_projection == TALU_PROJECTION_TOP && dynamic_cast<CVText*>(shape->geometry.GetValue()))
        std::swap(size.y, size.z);
    box->SetCenter(bounds.GetCenter());
    box->SetSize(size);
}

void TaluSceneGraph::UnSetHighlight(VObject* object)
{
    for (int i = 0; i < m_pHighlightGroup->children.GetNum(); ++i) {
        auto* box = dynamic_cast<CVFeedbackBox*>(m_pHighlightGroup->children[i]);
        if (box && box->GetUserData() == object) {
            // RemoveAt changes the children the loop runs over, so the method returns straight
            // after it.
            m_pHighlightGroup->children.RemoveAt(i);
            return;
        }
    }
}

void TaluSceneGraph::UnSetHighlight()
{
    m_pHighlightGroup->children.RemoveAll();
}

// Uses m_pHighlightGroup untested; SetHighlight and SetHighlights check it before they call this.
int TaluSceneGraph::IsHighlighted(VObject* object) const
{
    for (int i = 0; i < m_pHighlightGroup->children.GetNum(); ++i) {
        auto* box = dynamic_cast<CVFeedbackBox*>(m_pHighlightGroup->children[i]);
        if (box && box->GetUserData() == object)
            return 1;
    }
    return 0;
}

// Visits every node of the object that has a shape and highlights each one as it goes. The found
// node and path are those of the last match, and both stay unchanged if there is none.
void TaluSceneGraph::GetNode(VObject* object, CVNode*& found, CVNodePath& path, int fullPath)
{
    using namespace scenepicking;
    CVSearchAction search;
    search.SetType(RUNTIME_CLASS(CVSelectableNode));
    search.SetInterest(CVSearchAction::ALL);
    search.Apply(m_pCamera);
    for (INT_PTR i = 0; i < search.GetPathList().GetSize(); ++i) {
        const CVNodePath* match = search.GetPathList()[i];
        auto* node = static_cast<CVSelectableNode*>((*match)[match->GetSize() - 1]);
        CVShape* shape = FirstShape(node);
        if (node->GetVObject() != object || !shape)
            continue;
        path.RemoveAll();
        // Without fullPath only the last two nodes are kept: for a match of 5 nodes k starts at 3.
        // The shape is appended in either case, as SetHighlight expects.
        for (INT_PTR k = fullPath ? 0 : std::max<INT_PTR>(0, match->GetSize() - 2); k < match->GetSize(); ++k)
            path.Add((*match)[k]);
        path.Add(shape);
        found = node;
        SetHighlight(node, path);
    }
}
