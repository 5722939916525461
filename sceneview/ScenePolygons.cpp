// Polygon areas of the scene: a floor-plan outline from the view object's rows, scaled into the
// cell's box and extruded into a solid with its outline and label.
#include "TaluSceneGraph.h"
#include "VDrawer.h"
#include "VObject.h"
#include "VPenSelector.h"
#include "VRep.h"
#include "VViewport.h"

#include "CellObject.h"
#include "CubeCell.h"
#include "Highlight.h"
#include "Label.h"
#include "XMLMgr.h"

#include "core/Appearance.h"
#include "core/Extrusion.h"
#include "core/Light.h"
#include "core/Material.h"
#include "core/Shape.h"
#include "core/Texture.h"

#include "SceneTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace scenepolygons {

const WORD kAreaWidth = 17;
const WORD kAreaHeight = 18;
const WORD kAreaDepth = 19;
const WORD kAreaLabelOff = 173;
const WORD kAreaDisplayStyle = 174;
const WORD kAreaLabelPosition = 99;

}  // namespace scenepolygons

unsigned long VDrawer::SceneColour(const CCubeCell& cell) const
{
    return VCellColour(m_pHighlightMap.get(), cell);
}

const FLabel* VDrawer::GetLabelDefinition(HL_TYPE level) const
{
    if (level < 0 || level > HL_PRODUCT || !m_labelMaps[level])
        return nullptr;
    return &m_labelMaps[level]->GetLabel();
}

int TaluSceneGraph::OutlineOrientation(const CVMFVec3f& points)
{
    const int n = points.GetNum();
    if (n == 0)
        return 2;
    const double y0 = points[0].y, x0 = points[0].x;
    double A = 0;
    for (int i = 1; i < n; ++i)
        A += (points[i - 1].x - points[i].x) * ((points[i].y - y0) + (points[i - 1].y - y0));
    A += (points[n - 1].y - y0) * (points[n - 1].x - x0);
    if (std::fabs(A) < 1.1102230246251565e-13)
        return 2;
    return A > 0 ? 1 : 0;
}

void TaluSceneGraph::CreatePolygonEx(const CVMFVec3f& outline, const CVMFVec3f& spine, unsigned long colour,
                                     float transparency, const CString& imagePath, int rootArea,
                                     const CString& labelText, const FLabel* label, int whiteText, int level,
                                     CVGroup* parent, VObject* object)
{
    const RGBColorStruct areaColour{(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                                    ((colour >> 16) & 0xFF) / 255.0f};
    auto* appearance = new CVAppearance;
    RGBColorStruct diffuse = areaColour;
    if (!imagePath.IsEmpty()) {
        auto* texture = new CVImageTexture;
        texture->url.Add(imagePath);
        texture->SetFallBackColor(areaColour);
        appearance->texture.SetValue(texture);
        diffuse = RGBColorStruct{1, 1, 1};
    }
    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(diffuse);
    material->transparency.SetValue(transparency);
    appearance->material.SetValue(material);

    auto* node = new CVSelectableNode;
    node->SetVObject(object);
    if (rootArea) {
        auto* lines = new CVDrawStyle;
        lines->style.SetValue(1);
        node->children.Add(lines);
    }
    auto* extrusion = new CVExtrusion;
    extrusion->creaseAngle.SetValue(1.064f);
    extrusion->spineCreaseAngle.SetValue(3.14f);
    extrusion->solid.SetValue(rootArea ? 0 : 1);
    extrusion->convex.SetValue(0);
    // The extrusion's hidden edges would take every line away: the root's plan, drawn as lines,
    // and the outline of other areas would not show at all.
    extrusion->hideEdges.SetValue(0);
    extrusion->ccw.SetValue(OutlineOrientation(outline) == 0 ? 1 : 0);
    extrusion->crossSection.RemoveAll();
    for (int i = 0; i < outline.GetNum(); ++i)
        extrusion->crossSection.Add(outline[i].x, outline[i].y);
    extrusion->spine.RemoveAll();
    for (int i = 0; i < spine.GetNum(); ++i)
        extrusion->spine.Add(spine[i]);
    extrusion->SetSelectableFlag(rootArea ? 0 : 1);
    if (transparency > 0)
        extrusion->SetTransparentFlag(1);
    extrusion->SetVRMLCompliantFlag(0);

    if (m_drawStyle != 1 && !rootArea) {
        auto* offset = new CVPolygonOffset;
        offset->factor.SetValue(1);
        offset->units.SetValue(1);
        node->children.Add(offset);
    }
    auto* shape = new CVShape;
    shape->appearance.SetValue(appearance);
    shape->geometry.SetValue(extrusion);
    node->children.Add(shape);

    if (!rootArea) {
        auto* edge = new CVMaterial;
        if (m_drawStyle == 1)
            edge->diffuseColor.SetValue(areaColour);
        else
            edge->diffuseColor.SetValue(0.15f, 0.15f, 0.15f);
        auto* outlineGroup = new CVGroup;
        auto* lines = new CVDrawStyle;
        lines->style.SetValue(1);
        outlineGroup->children.Add(lines);
        outlineGroup->children.Add(MakeShape(edge, extrusion));
        node->children.Add(outlineGroup);
    }

    if (!labelText.IsEmpty() && outline.GetNum() > 0 && spine.GetNum() > 0) {
        float x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
        for (int i = 1; i < outline.GetNum(); ++i) {
            x0 = std::min(x0, outline[i].x);
            x1 = std::max(x1, outline[i].x);
            y0 = std::min(y0, outline[i].y);
            y1 = std::max(y1, outline[i].y);
        }
        float s0 = spine[0].y, s1 = s0;
        for (int i = 1; i < spine.GetNum(); ++i) {
            s0 = std::min(s0, spine[i].y);
            s1 = std::max(s1, spine[i].y);
        }
        const float wx = x1 - x0, wy = y1 - y0, hy = s1 - s0, m = s0 + hy / 2;
        const float f = m_fScaleFactor;
        Point3fStruct at;
        switch (m_projection) {
        case TALU_PROJECTION_LEFT: at = Point3fStruct{x0 - f, m, -(y0 + wy / 2)}; break;
        case TALU_PROJECTION_RIGHT: at = Point3fStruct{x1 + f, m, -(y0 + wy / 2)}; break;
        case TALU_PROJECTION_TOP: at = Point3fStruct{x0 + wx / 2, s1 + f, -(y0 + wy / 2)}; break;
        default: at = Point3fStruct{x0 + wx / 2, m, f - y0}; break;
        }
        CreateLabel(labelText, label, at, m_projection, wx, m_projection == TALU_PROJECTION_TOP ? wy : hy, hy, 0,
                    whiteText, 0, level, node, nullptr);
    }
    (parent ? parent : m_pContent)->children.Add(node);
}

void VDrawer::CreateTaluPolygonEx(const VFacet& facet)
{
    using namespace scenepolygons;
    TaluSceneGraph* scene = m_pViewport->GetTaluSceneGraph();
    VObject* object = facet.GetVObject();
    const CCubeCell* cell = object ? object->Cell() : nullptr;
    CellObject* rows = object ? object->GetOutlines() : nullptr;
    const VObject* rootObject = m_pViewport->Root();
    const CCubeCell* root = rootObject ? rootObject->Cell() : nullptr;
    if (!scene || !cell || !rows || !rows->IsOpen() || !root || cell->GetHierarchyLevel() < root->GetHierarchyLevel())
        return;
    const float W = cell->GetFloatValue(kAreaWidth);
    const float D = cell->GetFloatValue(kAreaDepth);
    float H = cell->GetFloatValue(kAreaHeight);

    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    int count = 0;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++count) {
        const double x = std::atof(rows->GetColumnText("point_1x"));
        const double y = std::atof(rows->GetColumnText("point_1y"));
        if (count == 0) {
            minX = maxX = x;
            minY = maxY = y;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Without rows, or without an extent in x or y, there is no area to draw.
    if (count == 0 || !(maxX - minX > 0) || !(maxY - minY > 0))
        return;
    const double sx = W / (maxX - minX), sy = D / (maxY - minY);
    const MPolygon3D* polygon = facet.Polygon();
    const double z0 = polygon && polygon->GetNumVertices() > 0 ? -polygon->GetVertex(0).z : 0.0;
    const MBoundingBox& box = object->GetBoundingBox();
    const int projection = scene->GetProjection();
    double ox, oy;
    if (projection == TALU_PROJECTION_LEFT || projection == TALU_PROJECTION_RIGHT) {
        ox = -box.GetMin().z;
        oy = box.GetMin().x;
    } else if (projection == TALU_PROJECTION_TOP) {
        ox = box.GetMin().x;
        oy = box.GetMin().y;
    } else {
        ox = box.GetMin().x;
        oy = box.GetMin().z;
    }
    const bool deeper = root->GetHierarchyLevel() < cell->GetHierarchyLevel();
    CVMFVec3f outline;
    std::vector<MVector3D> layout;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const double x = std::atof(rows->GetColumnText("point_1x"));
        const double y = std::atof(rows->GetColumnText("point_1y"));
        rows->GetColumnText("point_1z");
        rows->GetColumnText("area_id");
        const double t = (y - minY) * sy;
        const MVector3D point = deeper ? MVector3D(ox + (x - minX) * sx, oy + t, z0 + t)
                                       : MVector3D((x - minX) * sx, t, t);
        layout.push_back(point);
        outline.Add(static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z));
    }
    outline.Add(outline[0]);

    m_nPoints = static_cast<int>(layout.size());
    for (int i = 0; i < m_nPoints; ++i)
        m_polygon.SetAt(i, m_pViewport->Converter().Convert(layout[i]));
    ReportImageMap(object, m_nPoints);

    const unsigned long colour = SceneColour(*cell);
    CString imagePath;
    if (object->GetAttribute(VSA_IMAGE))
        imagePath = GetTexturePath(GetImageFileName(cell, GetFieldId(SIDE_FRONT, 3)), GetImagePathList(facet), 0);
    CString text;
    FLabel placed;
    const FLabel* label = nullptr;
    int whiteText = 0;
    if (m_pViewport->GetShowLabels() && !facet.GetAttribute(VRA_SUPPRESSED) && object->GetAttribute(VSA_LABEL) &&
        cell->GetIntValue(kAreaLabelOff) != 1 && (label = GetLabelDefinition(cell->GetHierarchyLevel())) != nullptr) {
        text = GetLabel(cell->GetHierarchyLevel(), cell);
        whiteText = TaluSceneGraph::IsDarkColor(colour);
        if (const int position = cell->GetIntValue(kAreaLabelPosition)) {
            placed = TaluSceneGraph::LabelAtPosition(*label, position);
            label = &placed;
        }
    }
    if (H < 0.001f)
        H = 0.001f;
    CVMFVec3f spine;
    spine.Add(0, H, 0);
    spine.Add(0, 0, 0);
    float transparency = 0;
    if (object->GetAttribute(VSA_TRANSLUCENT) && cell->GetHierarchyLevel() != HL_PRODUCT)
        transparency = 0.5f;
    if (cell->GetIntValue(kAreaDisplayStyle) == 2)
        transparency = 1;
    scene->CreatePolygonEx(outline, spine, colour, transparency, imagePath,
                           root->GetHierarchyLevel() >= cell->GetHierarchyLevel(), text, label, whiteText,
                           cell->GetHierarchyLevel(), nullptr, object);
}
