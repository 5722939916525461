// VDrawer: draws a viewport's representations on its device context with GDI: each kind's
// Draw calls the overload for it; geometry goes through the window conversion, pens and
// brushes through the pen selector. While the web layout writer collects pages, the first
// shape drawn for each cell is reported as the cell's image-map outline.
#pragma once

#include "UPtrArray.h"

#include "Polygon.h"

#include "HierarchyLevel.h"

#include "core/Geometry.h"
#include "core/String.h"

#include <array>
#include <memory>

class CCubeCell;
class CDC;
class FHighlight;
class FHighlightMap;
class FLabel;
class FLabelMap;
class FOverlayState;
class VFacet;
class VGroupRep;
class VImageBitmap;
class VObject;
class VPenSelector;
class VPoint;
class VRep;
class VSegment;
class VViewport;
struct Chil;

class VDrawer {
public:
    explicit VDrawer(VViewport* pViewport);
    ~VDrawer();
    VDrawer(const VDrawer&) = delete;
    VDrawer& operator=(const VDrawer&) = delete;

    // Takes the viewport and a new pen selector made for it.
    void SetViewport(VViewport* pViewport);
    // Keeps an opaque pointer for its caller.
    void SetChilPointer(Chil* pChil) { m_pChil = pChil; }
    Chil* GetChilPointer() const { return m_pChil; }
    VPenSelector& PenSelector() { return *m_pPenSelector; }
    // Puts a map of the label into the level's slot (levels 0 to 10); null empties the slot.
    void operator()(const FLabel* pLabel, HL_TYPE level);
    // Attaches the highlight to the pen selector and keeps a map of it; null detaches it.
    void operator()(const FHighlight* pHighlight);
    // The text of the level's label for the cell; empty when the slot is empty.
    CString GetLabel(HL_TYPE level, const CCubeCell* pCell) const;
    // Fills the drawer's own overlay state from the viewport as the viewport's overlay state
    // is filled; the root rectangle stays as it was.
    void PrepareToDraw();
    const FOverlayState& OverlayState() const { return *m_pOverlayState; }
    // Deletes the off-screen pictures; the viewport calls it after rendering.
    void FlushMemory();
    // Keeps an off-screen picture until the next FlushMemory.
    void AddImageBitmap(VImageBitmap* pBitmap) { m_imageBitmaps.Add(pBitmap); }
    // The viewport's device context, or null without a viewport.
    CDC* DC() const;

    void Draw(const VFacet& facet);
    void Draw(const VSegment& segment);
    void Draw(const VPoint& point);
    void Draw(const VGroupRep& group);
    // The scene-graph objects of the representations come with the scene-graph path.
    void CreateTaluObject(const VFacet&) {}
    void CreateTaluObject(const VSegment&) {}
    void CreateTaluObject(const VPoint&) {}
    void CreateTaluObject(const VGroupRep&) {}

    void DrawNormalPolygon(const VFacet& facet);
    // The label of the representation's cell into the window rectangle of its object's box,
    // for the foremost representation of an object that shows its label.
    void DrawLabel(const VRep& rep);
    // The floor-plan outline rows of the object, scaled into its box.
    void DrawOutlines(const VObject& object);
    // The outline in place of the representation's own drawing.
    void DrawOutlinesAndLabel(const VRep& rep, const VObject& object);

    // The rectangle of the current polygon's points 1 and 3, bottom and top one lower.
    CRect GetCurrentRectangle() const;
    // Whether the current polygon is an axis-parallel rectangle of four points.
    int CurrentPolygonIsRectangle() const;
    const CPolygon& CurrentPolygon() const { return m_polygon; }
    int CurrentCount() const { return m_nPoints; }

private:
    // Reports the first n points of the current polygon as the cell's image-map outline.
    void ReportImageMap(const VObject* pObject, int count);
    bool LooksStraightDown() const;

    VViewport* m_pViewport;
    std::unique_ptr<VPenSelector> m_pPenSelector;
    CPolygon m_polygon;
    int m_nPoints = 0;
    UPtrArray<VImageBitmap> m_imageBitmaps;
    Chil* m_pChil = nullptr;
    std::unique_ptr<FOverlayState> m_pOverlayState;
    std::array<std::unique_ptr<FLabelMap>, HL_PRODUCT + 1> m_labelMaps;
    std::unique_ptr<FHighlightMap> m_pHighlightMap;
};
