// CVGeometry: the base of every drawable geometry node. One flag word tells the shape, the
// renderer, the picker and the image-map encoder how to treat the geometry; two indices are
// packed into image-map colours; two stipple values drive the selection highlight.
#pragma once

#include "Node.h"

class CVAppearance;
class CVBox3f;
class CVDetail;
class CVVector;

class CVGeometry : public CVNode {
    CV_DECLARE_DYNAMIC(CVGeometry)
public:
    // The bits of the flag word.
    enum Flag : unsigned int {
        eCached = 0x1,              // the cached bounding box is valid
        eModified = 0x2,            // fields changed since the last display list
        eAntialiased = 0x4,         // lines and points smoothed
        eTransparent = 0x8,         // transparent pass when the area allows transparency
        eDropShadowed = 0x10,       // transparent pass, blended
        eNotVRMLCompliant = 0x20,   // the system's own texture tiling and line colours
        eNotVisible = 0x40,         // not drawn
        eNotSelectable = 0x80,      // skipped when picking
        eDataPoint = 0x100,         // receives a projected drop shadow
        eDetailPieSlice = 0x200,    // image-map encoding as a pie slice
        eGraphShape = 0x400,        // image-map encoding as a graph shape
        eForceSorted = 0x800,       // always the transparent pass, without blending
        eStippled = 0x1000,         // selection highlight by polygon stipple
        eAnnotation = 0x2000,       // annotation geometry
        eMarker = 0x4000,           // marker geometry
        eTopoChart = 0x8000,        // topo chart geometry
        eYAxisExtrusion = 0x10000,  // the stippled overlay keeps its Y extent
        ePartialSelection = 0x20000,  // the primitive fills part of itself as highlight
        ePostJitter = 0x40000,      // drawn in the other accumulation-antialiasing pass
        eSortMask = 0x81C,
    };

    CVGeometry() = default;

    using CVNode::Render;
    // Emits the geometry's OpenGL primitives; `appearance` may be null.
    virtual void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) = 0;

    unsigned int GetFlags() const { return m_flags; }

    unsigned int IsCached() const { return m_flags & eCached; }
    void SetCachedFlag(int on) { Set(eCached, on); }
    unsigned int IsModified() const { return m_flags & eModified; }
    // Also drops the cached bounding box, whatever the argument.
    void SetModifiedFlag(int on)
    {
        Set(eModified, on);
        m_flags &= ~eCached;
    }
    unsigned int IsAntialiased() const { return m_flags & eAntialiased; }
    void SetAntialiasedFlag(int on) { Set(eAntialiased, on); }
    unsigned int IsTransparent() const { return m_flags & eTransparent; }
    void SetTransparentFlag(int on) { Set(eTransparent, on); }
    unsigned int IsDropShadowed() const { return m_flags & eDropShadowed; }
    void SetDropShadowFlag(int on) { Set(eDropShadowed, on); }
    // True while the bit is clear; setting compliance clears it.
    unsigned int IsVRMLCompliant() const { return (m_flags & eNotVRMLCompliant) ? 0 : 1; }
    void SetVRMLCompliantFlag(int on) { Set(eNotVRMLCompliant, !on); }
    unsigned int IsNotVisible() const { return m_flags & eNotVisible; }
    void SetVisibleFlag(int on) { Set(eNotVisible, !on); }
    unsigned int IsNotSelectable() const { return m_flags & eNotSelectable; }
    void SetSelectableFlag(int on) { Set(eNotSelectable, !on); }
    unsigned int IsDataPointNode() const { return m_flags & eDataPoint; }
    void SetDataPointFlag(int on) { Set(eDataPoint, on); }
    unsigned int IsDetailPieSlice() const { return m_flags & eDetailPieSlice; }
    void SetDetailPieSlice(int on) { Set(eDetailPieSlice, on); }
    unsigned int IsGraphShape() const { return m_flags & eGraphShape; }
    void SetGraphShapeFlag(int on) { Set(eGraphShape, on); }
    unsigned int IsForceSorted() const { return m_flags & eForceSorted; }
    void SetForceSortFlag(int on) { Set(eForceSorted, on); }
    unsigned int IsStippled() const { return m_flags & eStippled; }
    void SetStippledFlag(int on) { Set(eStippled, on); }
    unsigned int IsAnnotationNode() const { return m_flags & eAnnotation; }
    void SetAnnotationFlag(int on) { Set(eAnnotation, on); }
    unsigned int IsMarkerNode() const { return m_flags & eMarker; }
    void SetMarkerFlag(int on) { Set(eMarker, on); }
    unsigned int IsTopoChart() const { return m_flags & eTopoChart; }
    void SetTopoChartFlag(int on) { Set(eTopoChart, on); }
    unsigned int IsYAxisExtrusion() const { return m_flags & eYAxisExtrusion; }
    void SetYAxisExtrusionFlag(int on) { Set(eYAxisExtrusion, on); }
    unsigned int IsPartialSelection() const { return m_flags & ePartialSelection; }
    void SetPartialSelectionFlag(int on) { Set(ePartialSelection, on); }
    unsigned int IsPostJitter() const { return m_flags & ePostJitter; }
    void SetPostJitterFlag(int on) { Set(ePostJitter, on); }
    // Force sorted, drop-shadowed, transparent and antialiased bits.
    unsigned int NeedsSorting() const { return m_flags & eSortMask; }

    void SetCrdIndex(int index) { m_nCrdIndex = index; }
    int GetCrdIndex() const { return m_nCrdIndex; }
    void SetCrdOverlayIndex(short index) { m_nCrdOverlayIndex = index; }
    short GetCrdOverlayIndex() const { return m_nCrdOverlayIndex; }
    // Only the low 8 bits are kept.
    void SetStippleIndex(unsigned short index) { m_stippleIndex = static_cast<unsigned char>(index); }
    unsigned short GetStippleIndex() const { return m_stippleIndex; }
    void SetStipplePercent(unsigned short percent) { m_stipplePercent = static_cast<unsigned char>(percent); }
    unsigned short GetStipplePercent() const { return m_stipplePercent; }

    // The polygon normal, not normalised: none below 3 points, a cross product for 3 and
    // 4, the area vector above; negated when ccw is 0.
    static void ComputeNormal(const Point3fStruct* points, int count, int ccw, CVVector& normal);

protected:
    // Pushes the enable bits, enables 2-D texturing for a textured appearance in a texturing
    // area, and loads the stipple pattern of a stippled geometry.
    void PreRenderGL(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance);
    // Pops the enable bits.
    void PostRenderGL(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance);
    // Whether the system's own texture tiling applies: not VRML-compliant, and the
    // appearance has a texture whose tiled value is above 0.
    int IsTextureTiling(CVAppearance* appearance) const;
    // Wire frames: both faces drawn as lines; the mode before is handed back for restoring.
    static int SetLinePolygonMode();
    static void RestorePolygonMode(int mode);
    // Scales the model-view matrix by the size; a negative x size scales by the negated size
    // and draws lines, and the polygon mode to restore is returned (else -1).
    static int ScaleBySize(const Point3fStruct& size);
    // The texture matrix scaled by (1, y / x, 1) for tiled side faces; false for x 0.
    static bool PushTileScale(const Point3fStruct& size);
    static void PopTileScale();
    // Unites the box of this size (taken absolute) centred on the origin into box.
    static void UniteCentredBox(CVBox3f* box, const Point3fStruct& size);
    // The area vector over the edges 0..n-3 and the closing edge n-3 -> 0, z negated.
    static void ComputeArea(const Point3fStruct* points, int count, CVVector& area);

private:
    void Set(unsigned int bit, int on)
    {
        if (on)
            m_flags |= bit;
        else
            m_flags &= ~bit;
    }

    unsigned int m_flags = eModified;
    int m_nCrdIndex = 0;
    short m_nCrdOverlayIndex = 0;
    unsigned char m_stippleIndex = 0;
    unsigned char m_stipplePercent = 0;
};
