// VDrawer: draws a viewport's representations on its device context with GDI: each kind's
// Draw calls the overload for it; geometry goes through the window conversion, pens and
// brushes through the pen selector. While the web layout writer collects pages, the first
// shape drawn for each cell is reported as the cell's image-map outline.
#pragma once

#include "UPtrArray.h"

#include "PRep.h"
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
class VOverlayArrowRep;
class VOverlayTextRep;
class VObject;
class VPenSelector;
class VPoint;
class VRep;
class VSegment;
class VViewport;
struct Chil;

// The cell's value of the field when it is text, else empty.
CString GetTextValue(const CCubeCell* pCell, WORD appField);
// The picture (or line-shape) file name of a cell's field: its text, or, when empty, a name
// derived from the UPC or the order code by the preferences IMAGE_NAMES (read once a process)
// and USE_LEGACY_IMAGE_NAMING, with the side's letter for the picture fields 49 to 54.
CString GetImageFileName(const CCubeCell* pCell, WORD appField);

class VDrawer {
public:
    // The side of an object the camera sees.
    enum SIDE { SIDE_FRONT = 0, SIDE_BACK = 1, SIDE_LEFT = 2, SIDE_RIGHT = 3, SIDE_TOP = 4, SIDE_BOTTOM = 5 };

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
    // Starts a frame: until FlushMemory the search-path preferences are read once.
    void BeginFrame() { m_bInFrame = true; }
    // Deletes the off-screen pictures and ends the frame; the viewport calls it after rendering.
    void FlushMemory();
    // Keeps an off-screen picture until the next FlushMemory.
    void AddImageBitmap(VImageBitmap* pBitmap) { m_imageBitmaps.Add(pBitmap); }
    // The viewport's device context, or null without a viewport.
    CDC* DC() const;

    void Draw(const VFacet& facet);
    void Draw(const VSegment& segment);
    void Draw(const VPoint& point);
    void Draw(const VGroupRep& group);
    // Overlay items draw themselves with a copy of the viewport's overlay state, a selected
    // one inside a dotted black frame (OverlayDrawing.cpp).
    void Draw(const VOverlayArrowRep& arrow);
    void Draw(const VOverlayTextRep& text);
    // A fixture, shelf or product facet with its facings, picture, label and layer offset
    // (SceneProducts.cpp); floor-plan areas and other polygons go to CreateTaluPolygonEx.
    void CreateTaluObject(const VFacet& facet);
    // A floor-plan area: its outline rows scaled into the cell's box, extruded to its height
    // (ScenePolygons.cpp). Nothing without rows or when they have no extent in x or y.
    void CreateTaluPolygonEx(const VFacet& facet);
    // The scene colour of a cell: the highlight's when one is attached, else the cell's own.
    unsigned long SceneColour(const CCubeCell& cell) const;
    // The label of the level's slot, or null.
    const FLabel* GetLabelDefinition(HL_TYPE level) const;
    // Groups, points, segments and overlays (SceneObjects.cpp).
    void CreateTaluObject(const VSegment& segment);
    void CreateTaluObject(const VPoint& point);
    void CreateTaluObject(const VGroupRep& group);
    void CreateTaluObject(const VOverlayArrowRep& arrow);
    void CreateTaluObject(const VOverlayTextRep& text);
    // The label of an object group of the scene, beside it or in front of it by the projection
    // and the object's rotation (degrees); nothing for an empty text (SceneLabels.cpp).
    void CreateTaluCenterLabel(const CString& text, const FLabel* label, int rotation, int whiteText, int level,
                               class CVGroup* group);

    void DrawNormalPolygon(const VFacet& facet);
    // The label of the representation's cell into the window rectangle of its object's box,
    // for the foremost representation of an object that shows its label.
    void DrawLabel(const VRep& rep);
    // The floor-plan outline rows of the object, scaled into its box.
    void DrawOutlines(const VObject& object);
    // The outline in place of the representation's own drawing.
    void DrawOutlinesAndLabel(const VRep& rep, const VObject& object);

    // Facings walls (FacingsWall.cpp). Tiles the facet's rectangle with the picture of its
    // side, one a facing (caps, nesting, gapped shelves and the object's turn as they show);
    // a picture that fails gives way to the side's line shape, and that to a plain polygon.
    void DrawVideoFacingsWall(const VFacet& facet);
    // Tiles the facet's rectangle with the line shape of the side the viewer sees, one a
    // facing; a plain polygon when there is no shape.
    void DrawLineShapeFacingsWall(const VFacet& facet);
    // The lines between the facings of a product's block drawn as one polygon, as the scene
    // outlines its units: seen square-on, unturned and not nested; on a gapped shelf both
    // sides of each gap. The pen of the polygon is the one selected.
    void DrawFacingDivisions(const VFacet& facet);
    // The side seen and the facings shown across and up (1 each in other views).
    SIDE GetDimensions(const VFacet& facet, int& across, int& up) const;
    // The side of the object facing the viewer; the angles become the quarter turns the
    // object shows about x, y and z.
    SIDE GetSide(const VFacet& facet, float& aboutX, float& aboutY, float& aboutZ) const;
    // The angle by which the image of facet side `facet` is turned when the viewer sees side
    // `view` of an object turned by (x, y, z) degrees; 0 where no rule applies.
    static float GetImageRotation(SIDE view, PSide facet, float x, float y, float z);
    // The application field naming the image (or, in line-shape mode, the line shape) of a side.
    static WORD GetFieldId(SIDE side, int imageMode);
    static WORD GetFieldId(PSide side, int imageMode);
    // The search list of the representation's mode: each entry trimmed and ended by a separator.
    static CString GetImagePathList(const VRep& rep);
    // The same, read once a frame.
    const CString& FramePathList(const VRep& rep);
    const CString& FramePathList(bool lineShapes);

    // Fixture details on the front facet of a fixture (FixtureDetails.cpp): the notch columns
    // of uprights and the hole grid of pegboards, in black, when their options are on and
    // the camera looks square-on.
    void DrawFixtureNotches(const VFacet& facet);
    void DrawPegHoleMatrix(const VFacet& facet);

    // The rectangle of the current polygon's points 1 and 3, bottom and top one lower.
    CRect GetCurrentRectangle() const;
    // Whether the current polygon is an axis-parallel rectangle of four points.
    int CurrentPolygonIsRectangle() const;
    const CPolygon& CurrentPolygon() const { return m_polygon; }
    int CurrentCount() const { return m_nPoints; }

private:
    // The line shape drawn stretched into the rectangle with the facet's line-shape pen.
    int DrawFacetLineShape(const VFacet& facet, const CString& name, const CRect& rect);
    // Reports the first n points of the current polygon as the cell's image-map outline.
    void ReportImageMap(const VObject* pObject, int count);
    // The depth overlays lie at in the scene: the root's greatest |z|, at least 5.
    float OverlayDepth() const;
    bool LooksStraightDown() const;
    void DrawOverlay(const VRep& rep, const class FOverlayItem& item);
    // Peg holes and notches of the facet's fixture, drawn also for suppressed facets.
    void DrawFixtureDetails(const VFacet& facet);

    VViewport* m_pViewport;
    std::unique_ptr<VPenSelector> m_pPenSelector;
    CPolygon m_polygon;
    int m_nPoints = 0;
    UPtrArray<VImageBitmap> m_imageBitmaps;
    Chil* m_pChil = nullptr;
    std::unique_ptr<FOverlayState> m_pOverlayState;
    std::array<std::unique_ptr<FLabelMap>, HL_PRODUCT + 1> m_labelMaps;
    std::unique_ptr<FHighlightMap> m_pHighlightMap;
    bool m_bInFrame = false;
    // The frame's search lists of pictures [0] and line shapes [1], once read.
    std::array<CString, 2> m_framePaths;
    std::array<bool, 2> m_framePathsRead{};
};
