// TaluSceneGraph: the scene-graph form of one viewport. A fixed skeleton (light model, one
// directional light, draw style, a camera, the oblique top-level transform with the content
// transform under it, and the highlight group) into which the representations add their
// nodes; it fits the content into a window or page, switches projections, converts between
// object and window coordinates, maps physical objects to their scene groups and writes X3D.
// CVSelectableNode is the transform every pickable object is built under; it leads picking
// back to its view object.
#pragma once

#include <vector>

#include "core/Base.h"
#include "core/Box3f.h"
#include "core/Controller.h"
#include "core/Node.h"
#include "core/Transform.h"

#include "core/Geometry.h"

#include <set>
#include <utility>

class CVDrawStyle;
class CVDirectionalLight;
class CVFontStyle;
class FLabel;
class MVector3D;
class CVGetTransformAction;
class CVGLRenderArea;
class CVGeometry;
class CVGrid;
class CVMaterial;
class CVMFVec3f;
class CVShape;
class CPtrList;
class CVImageTexture;
class CVPerspectiveCamera;
class CVRenderToDIBAction;
class PObject;
class VObject;

// 1 lines, 2 points, 3 the scene's own, other values filled.
typedef int TALU_DRAW_STYLE;
// 0 bitmap labels; other values the shared outline font (2 with a little depth).
typedef int TALU_FONT_STYLE;

class CVSelectableNode : public CVTransform {
    CV_DECLARE_DYNAMIC(CVSelectableNode)
public:
    CVSelectableNode() = default;
    ~CVSelectableNode() override = default;

    void SetVObject(VObject* object) { m_pVObject = object; }
    VObject* GetVObject() const { return m_pVObject; }

private:
    VObject* m_pVObject = nullptr;
};

class TaluSceneGraph {
public:
    // Raises the framework's invalid-argument exception when the content transform cannot be
    // found below the camera.
    TaluSceneGraph(CVGLRenderArea* renderArea, TaluProjection projection, TALU_DRAW_STYLE drawStyle,
                   TALU_FONT_STYLE fontStyle, float scaleFactor);
    ~TaluSceneGraph();
    TaluSceneGraph(const TaluSceneGraph&) = delete;
    TaluSceneGraph& operator=(const TaluSceneGraph&) = delete;

    void SetDrawStyle(TALU_DRAW_STYLE style);
    TALU_DRAW_STYLE GetDrawStyle() const { return m_drawStyle; }
    void SetProjection(TaluProjection projection);
    TaluProjection GetProjection() const { return m_projection; }
    TALU_FONT_STYLE GetFontStyle() const { return m_fontKind; }

    void CreateFloor();
    // Fits the content into the window rectangle, or the page rectangle, or the area's
    // viewport, scaled about its centre; a world box stands for the content's extent when the
    // content reaches beyond it.
    void ScaleAndCenterScene(const CRect* window, const CVBox3f* world, const CRect* page, int fit);
    // Through the front projection, window y downwards.
    void ConvertObjectToWindow(float x, float y, float z, float& wx, float& wy, float& wz);
    void ConvertWindowToObject(float wx, float wy, float wz, float& x, float& y, float& z);
    // The shift of the sheared front view at depth z; (0, 0) under every other projection.
    void WorldToWindowDepthOffset(float z, float& dx, float& dy);

    // An empty group under the parent, or under the content transform.
    CVGroup* CreateProductGrouping(CVGroup* parent);
    CVBox3f GetGroupBoundingBox(CVGroup* group);

    void AddParentNode(const PObject* object, CVGroup* group);
    // The group added first for the object, or null.
    CVGroup* LookupParentNode(const PObject* object) const;
    void ResetParentNodeList();
    // 1 the first time an object is asked for with a facet type, 0 after: the faces of one
    // block share its nodes (a product's facings one block, its caps another).
    int MarkBuilt(const VObject* object, int facetType = 0)
    {
        return m_built.insert({object, facetType}).second ? 1 : 0;
    }

    // The scene with a viewpoint from the camera; nothing without root or camera.
    void WriteX3D(LPCTSTR path);

    // One block of facings (the notch fixture is the fixture's physical object): a box, or a textured box repeating the image once a facing, with
    // facing outlines, peg holes and notches, under a selectable node for the view object.
    CVGroup* CreateFacet(Point3fStruct position, float w, float h, float d, float nx, float ny, float nz, float px,
                         float py, float pz, int reverse, float portionX, float portionY, float portionZ, float rx,
                         float ry, float rz, int stipple, TALU_DRAW_STYLE drawStyle, unsigned long color,
                         float transparency, const CString& imagePath, CVImageTexture* texture, int outlines,
                         int whiteText, float pegSpacingX, float pegSpacingY, const PObject* notchFixture,
                         CVGroup* parent, VObject* object);
    void CreatePegHoleMatrix(float width, float height, float depth, float pointSize, float dx, float dy,
                             CVGroup* parent);
    void CreateNotches(float width, float height, float depth, const PObject* fixture, CVGroup* parent);

    // One label: its text fitted to the box A x B at the position, in the scene's outline font
    // or as a pixel label; overlay texts are pixel labels that zoom with the scene and can be
    // picked.
    void CreateLabel(const CString& text, const FLabel* label, Point3fStruct position, TaluProjection projection,
                     float A, float B, float depth, int vertical, int whiteText, int overlay, int level,
                     CVGroup* parent, VObject* object);
    // A point of the given size, not pickable.
    void CreatePoint(Point3fStruct point, unsigned long colour, int size);
    // A line; pickable, under a selectable node, only with a view object.
    void CreateSegment(Point3fStruct start, Point3fStruct end, unsigned long colour, int width, int pattern,
                       VObject* object);
    // The head of an arrow from start to end, at the end or at the start; the view object is
    // not used.
    void CreateArrowHead(Point3fStruct start, Point3fStruct end, int atStart, float length, float width,
                         unsigned long colour, VObject* object);
    // A layout point in scene axes for the projection (the scene's z points at the viewer).
    static Point3fStruct ToScenePoint(const MVector3D& point, int projection);

    // An area: the outline (closed, its x and y the cross section) swept along the spine, solid
    // with an outline, or for the root's own area lines only and not pickable; with a label.
    void CreatePolygonEx(const CVMFVec3f& outline, const CVMFVec3f& spine, unsigned long colour, float transparency,
                         const CString& imagePath, int rootArea, const CString& labelText, const FLabel* label,
                         int whiteText, int level, CVGroup* parent, VObject* object);
    // 2 for an outline without area, 1 or 0 by its turning sense (0 draws counter-clockwise).
    static int OutlineOrientation(const CVMFVec3f& points);
    // Picking (closest to the viewer at a point, or all in a rubber band with the level, inside
    // and layer filters, 0 for none) back to the view objects of the innermost pickable
    // selectable nodes of the paths.
    VObject* GetSelectedVObject(CPoint point, int unused, int width, int height);
    void GetSelectedVObjects(CPtrList& list, CRect& rect, int unused, int level, int inside, long layer);
    // Feedback boxes in the highlight group: one for each selectable node of the object, or one
    // around the node's first shape.
    void SetHighlight(VObject* object);
    void SetHighlight(CVSelectableNode* node, CVNodePath& path);
    // Boxes for every object of the list not yet highlighted, in the list's order, found by one
    // walk of the scene (a selection of thousands of products is highlighted at each paint).
    void SetHighlights(const std::vector<VObject*>& objects);
    // The first box of the object, or every box.
    void UnSetHighlight(VObject* object);
    void UnSetHighlight();
    int IsHighlighted(VObject* object) const;
    // Highlights every selectable node of the object; `path` ends as the last one's path (all
    // of it from the camera with `fullPath`, else its last two nodes) and its first shape.
    void GetNode(VObject* object, CVNode*& node, CVNodePath& path, int fullPath);

    // A shape of the geometry with an appearance of the material.
    static CVShape* MakeShape(CVMaterial* material, CVGeometry* geometry);
    // Whether labels on the colour (0x00BBGGRR) are drawn white.
    static int IsDarkColor(unsigned long colour);
    // A copy of the label aligned by a label position, 1 (top left) to 9 (bottom right).
    static FLabel LabelAtPosition(const FLabel& label, int position);

    CVGroup* GetTopView() const { return m_pRoot; }
    CVPerspectiveCamera* GetCamera() const { return m_pCamera; }
    CVDirectionalLight* GetDirectLight() const { return m_pLight; }
    CVObliqueTransform* GetTopLevelTransform() const { return m_pTopTransform; }
    CVTransform* GetContentTransform() const { return m_pContent; }
    CVGroup* GetHighlightGroup() const { return m_pHighlightGroup; }
    CVGetTransformAction* GetTransformAction() const { return m_pTransformAction; }
    CVRenderToDIBAction* GetOffscreenAction() const { return m_pOffscreen; }
    CVGLRenderArea* GetRenderArea() const { return m_pRenderArea; }
    const CVBox3f& GetBoundingBox() const { return m_box; }
    CVGrid* GetGrid() const { return m_pGrid; }
    const CRect& GetScissorRect() const { return m_scissor; }
    float GetScaleFactor() const { return m_fScaleFactor; }
    void SetStretchFactor(int factor) { m_nStretchFactor = factor; }
    void SetMinBitmapFontLabelSizeFactor(double factor) { m_dMinLabelSizeFactor = factor; }
    double GetMinBitmapFontLabelSizeFactor() const { return m_dMinLabelSizeFactor; }
    int IsLabelTruncated() const { return m_bLabelTruncated; }

private:
    struct ParentNode {
        const PObject* object;
        CVGroup* group;
    };

    void Pick(CPtrList& list, int closestOnly, CPoint point, int unused, int width, int height, int level, int inside,
              long layer);
    // Whether the box of the path's part below the content lies wholly inside the aperture.
    bool LiesInside(const CVNodePath& path, CPoint point, int width, int height);
    // The transform action along the content path, of the type given.
    void ApplyContentPath(int type);
    // One point through the content path under the front projection, the projection kept.
    void TransformInFront(int type, float x, float y, float z, float& ox, float& oy, float& oz);

    CVGLRenderArea* m_pRenderArea;
    CVFontStyle* m_pFontStyle = nullptr;
    CVGroup* m_pRoot = nullptr;
    CVPerspectiveCamera* m_pCamera = nullptr;
    CVDirectionalLight* m_pLight = nullptr;
    CVRenderToDIBAction* m_pOffscreen = nullptr;
    CVTransform* m_pContent = nullptr;
    CVObliqueTransform* m_pTopTransform = nullptr;
    CVGroup* m_pHighlightGroup = nullptr;
    CVDrawStyle* m_pDrawStyleNode = nullptr;
    CVNodePath* m_pContentPath = nullptr;
    CVGetTransformAction* m_pTransformAction = nullptr;
    CVBox3f m_box;
    CVGrid* m_pGrid = nullptr;
    TALU_DRAW_STYLE m_drawStyle = 0;
    TaluProjection m_projection = TALU_PROJECTION_FRONT;
    TALU_FONT_STYLE m_fontKind = 0;
    float m_fScaleFactor;
    int m_bLabelTruncated = 0;
    int m_nStretchFactor = 1;
    CRect m_scissor;
    double m_dMinLabelSizeFactor = 0.0;
    CArray<ParentNode*, ParentNode*> m_parentNodes;
    std::set<std::pair<const VObject*, int>> m_built;
};
