// VViewport: the view of a subtree of cells: a view object for every model object added, all
// their representations, the root, the window conversion, the camera, the tiles of the GDI
// path, the builder and the drawer. Bounds, tiles and representations are brought up to date
// lazily by the next operation that needs them (RefreshAll).
#pragma once

#include "VAttributes.h"
#include "TaluWindowConversion.h"
#include "VCameraAngle.h"

#include "MBounding.h"
#include "UPtrArray.h"

#include "core/Geometry.h"
#include "core/TypedMaps.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CCubeCell;
class CDC;
class CFixtureLocCell;
class CObArray;
class CObList;
class CObject;
class CRequest;
class CVController;
class CVGLRenderArea;
class FOverlayState;
class VBuilder;
class VDrawer;
class VObject;
class VPartialViewport;
class VRep;
class TaluSceneGraph;
struct Chil;

class VViewport {
public:
    VViewport();
    // Unregisters the drawer from the image and line-shape caches, then deletes the builder,
    // the drawer, the tiles and the view objects.
    ~VViewport();
    VViewport(const VViewport&) = delete;
    VViewport& operator=(const VViewport&) = delete;

    // Object registry.
    void AddObject(const CObject& object);
    // Builds the object again (or anew) and widens the bounds by it.
    void UpdateObject(const CObject& object);
    void AddVObject(const VObject* pObject);
    void AddVReps(const VObject* pObject);
    void RemoveObject(const CObject& object);
    void RemoveVObject(VObject* pObject);
    void RemoveVReps(VObject* pObject);
    VObject* ViewObject(const CObject* pObject) const;
    VObject* Root() const { return m_pRoot; }
    // Makes the cell's view object the root and marks every view object for rebuild.
    void SetRootObject(const CCubeCell& cell);
    const UPtrArray<VObject>& VObjects() const { return m_objects; }
    const UPtrArray<VRep>& VReps() const { return m_reps; }

    // Print segments: the root's run along x cut into pieces of a fixed width, or of the
    // widths of an array of CDV values (one a segment, not owned), numbered from 1.
    void UseFixedSegments(int on) { m_bUseFixedSegments = on; }
    void SetFixedSegmentWidth(float width) { m_fFixedSegmentWidth = width; }
    void SetVariableSegmentWidths(CObArray* pWidths) { m_pVariableSegmentWidths = pWidths; }
    // Fixed: the root's width over the fixed width, rounded up (0 without a width); variable:
    // the number of widths, the fixed width set to 0.
    void CalculateTotalSegments();
    unsigned GetTotalSegments() const { return m_nTotalSegments; }
    // The world rectangle segment `segment` prints: its piece of the run up to the root's
    // height, the first also taking in everything to the left, the last everything to the
    // right, each reaching up to the highest cell; with `overlays` the overlay items (all of
    // them with `allOverlays`) widen it as well. With variable widths a number beyond the
    // array raises the framework's invalid-argument exception.
    MBoundingRect GetSegmentBoundingRect(unsigned segment, int overlays, int allOverlays);
    // Draws one segment on the device context, zoomed into the page (filling it with
    // `fillPage`): the cells clipped to the segment's own piece, then the other objects
    // clipped to the whole segment. The page fit is restored afterwards; clipping stays on.
    void RenderSegment(unsigned segment, int fillPage, const CRect& page);

    // Picking through the tiles. The view object of the first representation a tile finds
    // under the window point (topmost in that tile), or null.
    VObject* GetBackReference(const CPoint& point);
    // Lets each tile in turn add the cells under the point, stopping after the first tile
    // that leaves the list non-empty.
    void GetCellsAtPoint(const CPoint& point, CObList& cells);

    // Takes the drawer off the users of the image and line-shape caches, which frees the
    // entries no other viewport uses.
    void Unregister();

    VBuilder& Build() { return *m_pBuilder; }
    VDrawer& Drawer() { return *m_pDrawer; }
    VDrawer& Attach() { return *m_pDrawer; }
    const VWindowConversion& Converter() const { return m_conversion; }
    TaluWindowConversion& TaluConverter() { return m_conversion; }
    const VCameraAngle& Camera() const { return m_camera; }
    CDC*& GetDC() { return m_pDC; }
    CDC* GetDC() const { return m_pDC; }
    VSpecialAttributes& Mode() { return m_mode; }
    // Hands the opaque pointer to the drawer.
    void SetChilPointer(Chil* pChil);

    // Flags of view objects.
    void SetFlag(const CObject* pObject, DWORD flag, int on);
    DWORD GetFlag(const CObject* pObject, DWORD flag) const;
    void SetAllFlags(DWORD flag, int on);
    void SetDefaultFlag(DWORD flag, int on) { m_mode.SetAttribute(flag, on); }
    DWORD GetDefaultFlag(DWORD flag) const { return m_mode.GetAttribute(flag); }
    void SetArrayFlag(const std::vector<const CObject*>& objects, DWORD flag, int on);
    void SetListFlag(const CObList& objects, DWORD flag, int on);
    void SetHierarchicalFlag(const CCubeCell& cell, DWORD flag, int on);
    // On every view object whose first representation is not floating and whose box reaches
    // at least the depth.
    void SetDeeperFlag(double depth, DWORD flag, int on);
    void SetRectangleFlag(const CRect& rect, DWORD flag, int on);
    void SetOutsideRectangleFlag(const CRect& rect, DWORD flag, int on);
    // Whether the object lies outside the window rectangle, as SetOutsideRectangleFlag judges.
    bool IsOutsideRectangle(const VObject& object, const CRect& rect) const;
    // The object's clipped flags (VSA_CLIPPED, VSA_USER_CLIPPED) as a drawing reads them:
    // while Render draws, judged from the clipping settings for the members its tiles reach;
    // otherwise as flagged.
    DWORD ClippedFlags(const VObject& object) const;

    // Bounds.
    const MBoundingRect& GetBoundingRect();
    MBoundingRect GetBoundingRect(const CObject& object);
    // The union of the boxes of the view objects whose masked flag word equals the value.
    MBoundingRect GetBoundingRect(DWORD flag, DWORD value);
    MBoundingRect GetHierarchicalBoundingRect(const CCubeCell& cell);
    // While kept, a cell's hierarchical box is measured once together with the boxes of its
    // subtree, so that asking for a fixture, then its shelves, then their products walks each
    // cell once. For a stretch that changes neither the model nor the view (a rectangle
    // selection); a refresh that finds the view dirty drops what was kept.
    void KeepHierarchicalBounds(bool keep);
    // Widen by the boxes of all representations of the cell's view object (its stack-limit
    // lines included).
    void AddStackLimitLineToBB(const CFixtureLocCell* pCell, MBoundingBox& box) const;
    void AddStackLimitLineToBR(const CFixtureLocCell* pCell, MBoundingRect& rect) const;
    const MBoundingRect& GetPageRect() const { return m_pageRect; }
    BOOL Dirty() const { return m_bBoundsDirty || m_bSubdivisionsDirty || m_bRebuildPending; }
    void SetDirtyBounds() { m_bBoundsDirty = 1; }

    // Window conversion and page.
    void SetXOffset(double offset);
    void SetYOffset(double offset);
    void SetXScale(double scale);
    void SetYScale(double scale);
    double GetXOffset() const { return m_conversion.m_xOffset; }
    double GetYOffset() const { return m_conversion.m_yOffset; }
    double GetXScale() const { return m_conversion.m_xScale; }
    double GetYScale() const { return m_conversion.m_yScale; }
    void ZoomToRect(const CRect& rect, const CRect& target);
    void ZoomToFillPage(const CRect& rect, const CRect& page);
    void ZoomToPoint(const CPoint& point, double factor, const CRect& rect);
    // Fits the world bounds into the page; 0, and nothing changed, for bounds that are not
    // valid or have no width or height.
    int SetPage(const CRect& page);

    // Clipping and drawing options.
    void SetClipping(int on);
    int GetClipping() const { return m_bClipping; }
    void SetUserClipping(int on);
    int GetUserClipping() const { return m_bUserClipping; }
    void SetPartialRedraw(int on);
    int GetPartialRedraw() const { return m_bPartialRedraw; }
    void SetRenderWithout(int on);
    int GetRenderWithout() const { return m_bRenderWithout; }
    void SetClippingRect(const CRect& rect);
    const CRect& GetClippingRect() const { return m_clipRect; }
    void SetUserClippingRect(const CRect& rect);
    const CRect& GetUserClippingRect() const { return m_userClipRect; }
    // Whether an outline root keeps its back, side and bottom faces as background.
    void SetBackboard(int on);
    int GetBackboard() const { return m_bBackboard; }
    void SetShowLabels(int on) { m_bShowLabels = on; }
    int GetShowLabels() const { return m_bShowLabels; }
    void SetExclusive(int on) { m_bExclusive = on; }
    int GetExclusive() const { return m_bExclusive; }
    void SetHierarchical(int on) { m_bHierarchical = on; }
    int GetHierarchical() const { return m_bHierarchical; }
    void SetOffscreenDirty(bool dirty) { m_bOffscreenDirty = dirty; }
    bool IsOffscreenDirty() const { return m_bOffscreenDirty; }

    // Scene-graph path state.
    void SetUseTalu(int on) { m_bUseTalu = on; }
    int GetUseTalu() const { return m_bUseTalu; }
    void SetTaluSceneGraphDirty(int dirty) { m_bTaluSceneGraphDirty = dirty; }
    int IsTaluSceneGraphDirty() const { return m_bTaluSceneGraphDirty; }
    void SetTaluViewportDirty(int dirty) { m_bTaluViewportDirty = dirty; }
    int IsTaluViewportDirty() const { return m_bTaluViewportDirty; }
    TaluSceneGraph* GetTaluSceneGraph() const { return m_pTaluSceneGraph; }
    // Refreshes, replaces the scene graph by a new one on the render area and lets every tile
    // add its objects. The integer is not used.
    void CreateTaluSceneGraph(CVGLRenderArea* renderArea, int projection, int drawStyle, int fontStyle,
                              float scaleFactor, int, double labelSizeFactor);
    void DeleteTaluSceneGraph();
    // The view object picked in the scene at the point (aperture width and height after the
    // unused integer); null without a scene graph.
    VObject* GetTaluSelectedObject(const CPoint& point, int unused, int width, int height);
    // The feedback boxes of one object, or of all.
    void UnselectTaluObject(VObject* object);
    void UnselectTaluObjects();
    // Selection in the scene shows through the scene graph's own highlight, and a request
    // reaches the scene through the rebuild it marks: neither needs the viewport.
    void SelectTaluObject(VObject*) {}
    void Update(const CRequest&) {}
    // Prints the view onto the device context through a scene graph of its own on an
    // off-screen bitmap of the page's size at the printer's working resolution, stretched into
    // the conversion's page rectangle; the shown scene graph and the controller's transform
    // are kept. 0 when no bitmap or scene graph could be made.
    int PrintTalu(CVController* controller, int projection, int drawStyle, int fontStyle, float scaleFactor, int floor,
                  int conversionBox);
    // One print segment fitted into the page (filling it with `fillPage`); the page fit is
    // restored afterwards. The integer is not used.
    int PrintTaluSegment(CVController* controller, unsigned segment, int fillPage, const CRect& page, int projection,
                         int drawStyle, int fontStyle, float scaleFactor, int unused);
    // Renders the view into a bitmap of the size on the background colour and saves it (the
    // format by the name's ending); 0 when nothing was saved.
    int SaveTaluImage(LPCTSTR path, int width, int height, CVController* controller, int projection, int drawStyle,
                      int fontStyle, float scaleFactor, COLORREF background, int unused);

    // The data-driven dimension.
    void SetFakeField(WORD field);
    void SetFakeDimension(int dimension);
    void SetFakeCoefficient(float coefficient) { m_fakeCoefficient = coefficient; }
    WORD GetFakeField() const { return m_fakeField; }
    int GetFakeDimension() const { return m_fakeDimension; }
    float GetFakeCoefficient() const { return m_fakeCoefficient; }
    float GetRangeCorrection() const { return m_rangeCorrection; }

    FOverlayState GetOverlayState() const;

    // Camera and transforms.
    void SetCameraPitch(float pitch);
    void SetCameraYaw(float yaw);
    void SetCameraRoll(float roll);
    float GetCameraPitch() const { return m_camera.GetPitch(); }
    float GetCameraYaw() const { return m_camera.GetYaw(); }
    float GetCameraRoll() const { return m_camera.GetRoll(); }
    // Whether each angle is a whole number of quarter turns.
    bool IsSquareAngle() const;
    // The root's inverse child matrix (with a root cell that has a physical object) times the
    // camera matrix.
    MMatrix GetViewerTransform() const;
    MMatrix GetTotalTransform(const class PObject* pObject) const;
    MVector3D GetHeadOnRootCoordinates(const CPoint& point) const;
    MVector3D GetRootCoordinates(const CPoint& point) const;
    MVector3D InterpolateMove(const CCubeCell& cell, const CPoint& from, const CPoint& to);
    // A resize of the cell's window rectangle as a move and relative size changes along the
    // object's axes; 0 when the view is oblique or the anchor is on neither edge, or the old
    // rectangle has no width or height.
    int GetStretchResult(const CRect& oldRect, const CRect& newRect, const CCubeCell& cell, MVector3D& move,
                         MVector3D& scale);

    // Tiles and the GDI path.
    void AddRep(VRep* pRep);
    void RemoveRep(VRep* pRep);
    int GetBestNumSubdivisions() const;
    void ResetSubdivisions();
    const UPtrArray<VPartialViewport>& Tiles() const { return m_tiles; }
    void Render();

    // Brings rebuilds, bounds and tiles up to date.
    void RefreshAll();

private:
    void RebuildVObjects();
    // Clears and sets the clipped flags by the clipping settings, as a render begins.
    void SetClippedFlags();
    // Each tile draws the members of the kind, with the stock objects selected first.
    void DrawTiles(int drawType);
    // The columns and rows of the tile grid that can meet the clipping rectangle (two pixels
    // wider on each side against rounding); false when every tile must be asked (no clipping,
    // no grid).
    bool ClippedTileRange(int& i0, int& i1, int& j0, int& j1) const;
    void ResetBounds();
    void SetAllVObjectsDirty();
    // Marks for rebuild the view objects placed in window terms (overlay items), whose tiles
    // follow the window conversion; the representations of cells stand in view space, which a
    // new page or zoom leaves as it is.
    void SetWindowPlacedVObjectsDirty();
    void RecalcFakeRange();
    void CameraChanged();
    // 1 unless the root cell is a member of a peg collection.
    int PegFlag() const;
    // The union of the boxes of GetChildCubeCellList's cells, kept (KeepHierarchicalBounds).
    MBoundingBox SubtreeBox(const CCubeCell& cell, int pegFlag);
    struct KeptBounds;
    std::unique_ptr<KeptBounds> m_pKeptBounds;

    UPtrArray<VObject> m_objects;
    CDC* m_pDC = nullptr;
    UPtrArray<VPartialViewport> m_tiles;
    int m_nSubdivisions = 5;
    // The tiles' grid as ResetSubdivisions laid it: n columns of n tiles from the corner.
    struct TileGrid {
        double minX = 0, minY = 0, width = 0, height = 0;
        int n = 0;
    } m_tileGrid;
    // The tiles a representation was given to on the grid, so that its removal asks only them;
    // one added to every tile (no grid) is not listed and its removal asks every tile.
    std::unordered_map<const VRep*, std::vector<int>> m_repTiles;
    MBoundingRect m_worldRect;
    int m_bPageSet = 0;
    MBoundingRect m_pageRect;
    int m_bUseFixedSegments = 1;
    float m_fFixedSegmentWidth = 0.0f;
    CObArray* m_pVariableSegmentWidths = nullptr;
    unsigned m_nTotalSegments = 0;
    int m_bClipping = 0;
    int m_bUserClipping = 0;
    int m_bBackboard = 1;
    CRect m_clipRect;
    CRect m_userClipRect;
    int m_bPartialRedraw = 0;
    // While Render draws: the clipped flags are judged for the members the drawn tiles reach
    // instead of set on every object first (a small repaint of a large layout meets a few).
    bool m_bClipOnDemand = false;
    // Whether some object may carry a clipped flag (a flagging render, RenderSegment, set them).
    bool m_bClipFlagsSet = false;
    WORD m_fakeField = 0;
    int m_fakeDimension = 1;
    float m_rangeCorrection = 1.0f;
    float m_fakeCoefficient = 8.0f;
    CMapPtrToPtr m_objectMap;
    UPtrArray<VRep> m_reps;
    VObject* m_pRoot = nullptr;
    TaluWindowConversion m_conversion;
    VBuilder* m_pBuilder;
    VDrawer* m_pDrawer;
    VCameraAngle m_camera;
    VSpecialAttributes m_mode;
    int m_bBoundsDirty = 1;
    int m_bSubdivisionsDirty = 1;
    int m_bRebuildPending = 0;
    // A rebuild of every object drops all representations at once and deals the new ones to
    // the tiles when it ends: meanwhile removals and additions leave the tiles alone.
    bool m_bRebuildingAll = false;
    int m_bExclusive = 1;
    int m_bRenderWithout = 0;
    int m_bHierarchical = 1;
    int m_bUseTalu = 1;
    int m_bTaluSceneGraphDirty = 0;
    int m_bTaluViewportDirty = 0;
    int m_bShowLabels = 1;
    bool m_bOffscreenDirty = false;
    TaluSceneGraph* m_pTaluSceneGraph = nullptr;
};

// The divisor of a printer page into the off-screen bitmap of a scene print (printers print at
// 300 dpi in black and white and 200 in colour; huge pages one step coarser) and the global
// scale of the print; 1 and 1.0 for screen-like devices.
int TaluPrintDivisor(int dpiX, int dpiY, int colours, int width, int height, float& globalScale);

// The cell and its subtree; with the peg flag, the members of a peg collection stand for the
// subtree of a peg or a product on one.
void GetChildCubeCellList(const CCubeCell* pCell, std::vector<const CCubeCell*>& cells, int pegFlag);
