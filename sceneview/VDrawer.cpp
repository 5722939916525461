/*
 * Paints representations with GDI. A Draw method converts the view-space points to window points
 * in m_polygon, sets m_nPoints, selects a pen through m_pPenSelector, draws and releases the pen.
 * These two members are shared scratch state: the rectangle tests and the image-map report read
 * what the current Draw left there, so they must be filled first. Flags of the view object choose
 * between picture, line shape, plain polygon and wireframe, and labels come after the shape they
 * belong to.
 */
#include "VDrawer.h"

#include "VImageBitmap.h"
#include "VObject.h"
#include "VPenSelector.h"
#include "VRep.h"
#include "VViewport.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "XMLMgr.h"

#include "CellObject.h"

#include "Highlight.h"
#include "Label.h"
#include "OverlayItem.h"

#include "afxwin.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const WORD kWidthField = 17;
const WORD kDepthField = 19;

}  // namespace

VDrawer::VDrawer(VViewport* pViewport)
    : m_pViewport(pViewport), m_pPenSelector(std::make_unique<VPenSelector>(*pViewport)), m_polygon(10),
      m_pOverlayState(std::make_unique<FOverlayState>())
{
}

// Runs while the members still exist, since FlushMemory uses the pen selector and the bitmaps.
VDrawer::~VDrawer()
{
    FlushMemory();
}

void VDrawer::SetViewport(VViewport* pViewport)
{
    m_pViewport = pViewport;
    m_pPenSelector = std::make_unique<VPenSelector>(*pViewport);
}

// The old map of the level goes first, so a null label simply removes it; a level out of range
// changes nothing.
void VDrawer::operator()(const FLabel* pLabel, HL_TYPE level)
{
    if (level < 0 || level > HL_PRODUCT)
        return;
    m_labelMaps[level].reset();
    if (pLabel)
        m_labelMaps[level] = std::make_unique<FLabelMap>(*pLabel);
}

void VDrawer::operator()(const FHighlight* pHighlight)
{
    m_pPenSelector->Attach(pHighlight);
    m_pHighlightMap.reset();
    if (pHighlight)
        m_pHighlightMap = std::make_unique<FHighlightMap>(*pHighlight);
}

CString VDrawer::GetLabel(HL_TYPE level, const CCubeCell* pCell) const
{
    if (level < 0 || level > HL_PRODUCT || !m_labelMaps[level])
        return CString();
    return m_labelMaps[level]->GetLabel().GetString(pCell);
}

// The state keeps a pointer to the viewport's converter, not a copy, so it is good only as long as
// the viewport lives. Without a root the root cell is null.
void VDrawer::PrepareToDraw()
{
    FOverlayState& state = *m_pOverlayState;
    state.m_pRoot = m_pViewport->Root() ? m_pViewport->Root()->Cell() : nullptr;
    state.m_worldRect = m_pViewport->GetBoundingRect();
    state.m_bWorldRect = true;
    state.m_pageRect = m_pViewport->GetPageRect();
    state.m_bPageRect = true;
    state.m_nZero = 0;
    state.m_pConversion = &m_pViewport->Converter();
    state.m_bClipping = 0;
}

// Only the foremost representation passes, so an object made of several gets its label once. The
// label is fitted to the box of the whole object, normalized because the conversion may swap top
// and bottom.
void VDrawer::DrawLabel(const VRep& rep)
{
    CDC* pDC = DC();
    const VObject* object = rep.GetVObject();
    if (!pDC || !object || !rep.GetAttribute(VRA_FOREMOST) || !object->GetAttribute(VSA_LABEL))
        return;
    // A representation of a bare physical part has no cell and so no label.
    const CCubeCell* cell = object->Cell();
    if (!cell)
        return;
    const HL_TYPE level = cell->GetHierarchyLevel();
    if (level < 0 || level > HL_PRODUCT || !m_labelMaps[level])
        return;
    CRect rect = m_pViewport->Converter().Convert(object->GetBoundingBox().GetRect());
    rect.NormalizeRect();
    m_labelMaps[level]->Draw(pDC, cell, rect, nullptr);
}

void VDrawer::FlushMemory()
{
    m_imageBitmaps.DeleteAll();
    m_bInFrame = false;
    m_pPenSelector->EndFrame();
    m_framePathsRead = {};
}

CDC* VDrawer::DC() const
{
    return m_pViewport ? m_pViewport->GetDC() : nullptr;
}

// The comparison is exact: a pitch of 89.9 does not count. When it holds, objects with
// VSA_OUTLINE_SHAPE skip their segments and group members.
bool VDrawer::LooksStraightDown() const
{
    return m_pViewport->GetCameraPitch() == 90 && m_pViewport->GetCameraYaw() == 0;
}

// Sends the first `count` points of m_polygon as the cell's area and then locks the cell, so later
// representations of the same cell add nothing while the lock stands.
void VDrawer::ReportImageMap(const VObject* pObject, int count)
{
    const CCubeCell* cell = pObject ? pObject->Cell() : nullptr;
    if (!CXMLMgr::m_bEnabled || !cell)
        return;
    CXMLMgr* manager = CXMLMgr::GetXMLMgr();
    if (!manager || manager->IsLocked(cell))
        return;
    for (int i = 0; i < count; ++i)
        manager->AddPoint(cell, m_polygon[i]);
    manager->Lock(cell);
}

void VDrawer::Draw(const VFacet& facet)
{
    // A suppressed facet is not converted or painted and gets no label, but its fixture details
    // are still drawn. Picture and line shape need an upright rectangle at a square angle;
    // anything else falls back to the plain polygon.
    const bool drawn = !facet.GetAttribute(VRA_SUPPRESSED) && facet.Polygon();
    if (drawn) {
        const MPolygon3D& polygon = *facet.Polygon();
        m_nPoints = polygon.GetNumVertices();
        for (int i = 0; i < m_nPoints; ++i)
            m_polygon.SetAt(i, m_pViewport->Converter().Convert(polygon.GetVertex(i)));
        const VObject* object = facet.GetVObject();
        const bool square = CurrentPolygonIsRectangle() && object && m_pViewport->IsSquareAngle();
        if (square && object->GetAttribute(VSA_IMAGE))
            DrawVideoFacingsWall(facet);
        else if (square && object->GetAttribute(VSA_LINE_SHAPE))
            DrawLineShapeFacingsWall(facet);
        else
            DrawNormalPolygon(facet);
    }
    DrawFixtureDetails(facet);
    if (drawn)
        DrawLabel(facet);
}

void VDrawer::DrawNormalPolygon(const VFacet& facet)
{
    CDC* pDC = DC();
    const VObject* object = facet.GetVObject();
    if (!pDC || !object)
        return;
    m_pPenSelector->SelectPen(pDC, object, 1, VPenSelector::IMAGE_NORMAL);
    ReportImageMap(object, m_nPoints);
    // Polyline does not close the figure, so the first point is repeated at the end: four corners
    // become five points. Polygon closes and fills by itself.
    if (object->GetAttribute(VSA_WIREFRAME)) {
        m_polygon.SetAt(m_nPoints, m_polygon[0]);
        pDC->Polyline(m_polygon.GetData(), m_nPoints + 1);
    } else {
        pDC->Polygon(m_polygon.GetData(), m_nPoints);
    }
    DrawFacingDivisions(facet);
    m_pPenSelector->ReleasePen(pDC);
}

void VDrawer::Draw(const VSegment& segment)
{
    CDC* pDC = DC();
    const VObject* object = segment.GetVObject();
    if (!pDC || !object)
        return;
    if (segment.IsStackLimitLine() && !CAppOptions::ViewStackLimitLineOn())
        return;
    if (segment.GetAttribute(VRA_SUPPRESSED))
        return;
    const CCubeCell* cell = object->Cell();
    // Once a product's picture or line shape has been drawn at a square angle, its segments would
    // be painted over it, so they are left out.
    if (cell && cell->GetHierarchyLevel() == HL_PRODUCT && object->GetAttribute(VSA_IMAGE | VSA_LINE_SHAPE) &&
        object->GetAttribute(VSA_IMAGE_DRAWN) && m_pViewport->IsSquareAngle())
        return;
    m_nPoints = 2;
    m_polygon.SetAt(0, m_pViewport->Converter().Convert(segment.Start()));
    m_polygon.SetAt(1, m_pViewport->Converter().Convert(segment.End()));
    m_pPenSelector->SelectPen(pDC, object, 1, VPenSelector::IMAGE_NORMAL);
    if (!(object->GetAttribute(VSA_OUTLINE_SHAPE) && LooksStraightDown())) {
        ReportImageMap(object, 2);
        CPen dashed;
        CPen* previous = nullptr;
        if (segment.IsStackLimitLine()) {
            dashed.CreatePen(PS_DASH, 1, RGB(0, 0, 0));
            previous = pDC->SelectObject(&dashed);
        }
        pDC->MoveTo(m_polygon[0]);
        pDC->LineTo(m_polygon[1]);
        // The selector's pen goes back before `dashed` is destroyed at the end of the block,
        // because GDI must not delete a pen that is still selected; ReleasePen then finds its own
        // pen in place.
        if (previous)
            pDC->SelectObject(previous);
    }
    if (!segment.IsStackLimitLine())
        DrawLabel(segment);
    m_pPenSelector->ReleasePen(pDC);
}

void VDrawer::Draw(const VPoint& point)
{
    CDC* pDC = DC();
    if (!pDC || !point.GetVObject() || point.GetAttribute(VRA_SUPPRESSED))
        return;
    m_nPoints = 1;
    m_polygon.SetAt(0, m_pViewport->Converter().Convert(point.Point()));
    m_pPenSelector->SelectPen(pDC, point.GetVObject(), 1, VPenSelector::IMAGE_NORMAL);
    pDC->Ellipse(m_polygon[0].x, m_polygon[0].y, m_polygon[0].x + 1, m_polygon[0].y + 1);
    DrawLabel(point);
    m_pPenSelector->ReleasePen(pDC);
}

void VDrawer::Draw(const VGroupRep& group)
{
    if (group.GetAttribute(VRA_SUPPRESSED))
        return;
    const DepthArray& members = group.Reps();
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        const VRep* member = members.RepAt(pos);
        members.GetNext(pos);
        const VObject* object = member->GetVObject();
        if (object && object->GetAttribute(VSA_OUTLINE_SHAPE) && LooksStraightDown())
            continue;
        member->Draw(this);
    }
    DrawLabel(group);
}

void VDrawer::DrawOutlines(const VObject& object)
{
    CDC* pDC = DC();
    CellObject* rows = object.GetOutlines();
    const CCubeCell* cell = object.Cell();
    if (!pDC || !rows || !rows->IsOpen() || !cell)
        return;
    double minX = 5000.0, minY = 5000.0, maxX = 0.0, maxY = 0.0;
    int count = 0;
    // This first pass measures the extent, which the scales need before any point can be placed;
    // the second pass converts the points.
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++count) {
        const double x = std::atof(rows->GetColumnText("point_1x"));
        const double y = std::atof(rows->GetColumnText("point_1y"));
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // No rows, or rows without an extent in x or y, draw nothing.
    if (count == 0 || maxX - minX <= 0.0 || maxY - minY <= 0.0)
        return;

    const COLORREF colour = m_pPenSelector->GetColor(&object);
    const bool outline = object.GetAttribute(VSA_OUTLINE | VSA_WIREFRAME) != 0;
    const CCubeCell* root = m_pViewport->Root() ? m_pViewport->Root()->Cell() : nullptr;
    // True for a cell below the root's level. It is placed from its box's corner and filled;
    // otherwise the points start from 0 and a closed line is drawn without fill.
    const bool deeper = root && cell->GetHierarchyLevel() > root->GetHierarchyLevel();
    CBrush brush;
    brush.CreateSolidBrush(outline ? RGB(255, 255, 255) : colour);
    CPen pen;
    pen.CreatePen(PS_SOLID, 2, outline || !deeper ? colour : RGB(0, 0, 0));
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);

    // Stretches the outline to the cell's own size. With a width of 40 and x running from 10 to 90
    // the scale is 0.5, so x 50 lands 20 from the left edge.
    const double sx = cell->GetFloatValue(kWidthField) / (maxX - minX);
    const double sy = cell->GetFloatValue(kDepthField) / (maxY - minY);
    const MVector3D& corner = object.GetBoundingBox().GetMin();
    std::vector<CPoint> points;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const double x = std::atof(rows->GetColumnText("point_1x"));
        const double y = std::atof(rows->GetColumnText("point_1y"));
        rows->GetColumnText("point_1z");
        rows->GetColumnText("area_id");
        const double along = (y - minY) * sy;
        const MVector3D point = deeper ? MVector3D((x - minX) * sx + corner.x, corner.y + along, corner.z + along)
                                       : MVector3D((x - minX) * sx, along, along);
        points.push_back(m_pViewport->Converter().Convert(point));
    }
    m_nPoints = static_cast<int>(points.size());
    for (int i = 0; i < m_nPoints; ++i)
        m_polygon.SetAt(i, points[i]);
    ReportImageMap(&object, m_nPoints);
    if (deeper) {
        pDC->Polygon(m_polygon.GetData(), m_nPoints);
    } else {
        pDC->MoveTo(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            pDC->LineTo(points[i]);
        pDC->LineTo(points.front());
    }
    // Stock objects take the place of the pen and brush, which can be deleted only when no longer
    // selected.
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SelectStockObject(WHITE_BRUSH);
    pen.DeleteObject();
    brush.DeleteObject();
}

void VDrawer::DrawOutlinesAndLabel(const VRep& rep, const VObject& object)
{
    DrawOutlines(object);
    DrawLabel(rep);
}

// Needs four corners in m_polygon, of which 1 and 3 lie opposite each other. With (10, 50) and
// (30, 20) the sides are 10, 20, 30, 50; the shift down by one makes top 21 and bottom 51 and
// keeps the height of 30.
CRect VDrawer::GetCurrentRectangle() const
{
    CRect rect(m_polygon[1].x, m_polygon[3].y, m_polygon[3].x, m_polygon[1].y);
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    ++rect.top;
    ++rect.bottom;
    return rect;
}

// The two cases are a first edge that runs vertically or horizontally. (10, 50), (10, 20), (30,
// 20), (30, 50) passes the first; a corner off by one pixel fails both.
int VDrawer::CurrentPolygonIsRectangle() const
{
    if (m_nPoints != 4)
        return 0;
    const CPolygon& p = m_polygon;
    return (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y) ||
           (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x);
}
