// VRep and its geometric kinds: the flat primitives of a view object in view space (x right,
// y up, z away from the viewer). Facets, segments and points are taken from the physical
// model's parts; a group holds the representations of one object. Each kind draws itself by
// calling the drawer's overload for its own kind.
#pragma once

#include "DepthArray.h"
#include "VAttributes.h"

#include "MBounding.h"
#include "MPolygon.h"
#include "MVector.h"
#include "PRep.h"

#include <memory>

class FOverlayArrowItem;
class FOverlayItem;
class FOverlayTextItem;
class MMatrix;
class VDrawer;
class VViewport;
class VObject;

class VRep {
public:
    VRep() = default;
    VRep(const VRep&) = delete;
    VRep& operator=(const VRep&) = delete;
    virtual ~VRep() = default;

    virtual void Draw(VDrawer* pDrawer) const = 0;
    // The scene-graph object of the representation; the scene-graph path builds it.
    virtual void CreateTaluObject(VDrawer* pDrawer) const = 0;
    // Takes the geometry from the physical part, transformed by the matrix.
    virtual void Initialize(const MMatrix& matrix) = 0;
    // Where this representation lies relative to the other's plane.
    virtual VSpatialRelationType RelationWith(const VRep& other) const = 0;
    // Whether the x-y projection holds the view-space point.
    virtual bool ContainsPoint(const MVector3D& point) const = 0;
    virtual MBoundingBox RecalcBoundingBox() = 0;
    virtual void RecalcNormal() = 0;
    virtual PSide GetSide() const = 0;
    virtual VSpatialRelationType RelationToPoint(const MVector3D& point) const;
    virtual void SetViewObject(VObject* pObject) { m_pViewObject = pObject; }
    virtual const MBoundingBox& GetBoundingBox() const { return m_box; }
    virtual void SetAttribute(VRepAttributeType type, int on) { m_attributes.SetAttribute(type, on); }
    virtual DWORD GetAttribute(VRepAttributeType type) const { return m_attributes.GetAttribute(type); }
    virtual VObject*& ViewObject() { return m_pViewObject; }
    virtual float& Diameter() { return m_diameter; }
    virtual const float& Diameter() const { return m_diameter; }
    virtual int IsStackLimitLine() const { return 0; }

    VObject* GetVObject() const { return m_pViewObject; }
    const MVector3D& Normal() const { return m_normal; }
    float PlaneOffset() const { return m_planeOffset; }

protected:
    VRepAttributes m_attributes;
    MVector3D m_normal{0, 0, 0, 0};
    float m_planeOffset = 0.0f;
    MBoundingBox m_box;
    VObject* m_pViewObject = nullptr;
    float m_diameter = 0.007f;
};

class VFacet : public VRep {
public:
    VFacet() = default;
    explicit VFacet(const PFacet& facet) : m_pPhysFacet(&facet), m_side(facet.GetSide()) {}

    void Draw(VDrawer* pDrawer) const override;
    void CreateTaluObject(VDrawer* pDrawer) const override;
    void Initialize(const MMatrix& matrix) override;
    VSpatialRelationType RelationWith(const VRep& other) const override;
    bool ContainsPoint(const MVector3D& point) const override;
    MBoundingBox RecalcBoundingBox() override;
    void RecalcNormal() override;
    PSide GetSide() const override;

    const MPolygon3D* Polygon() const { return m_polygon.get(); }
    const PFacet* PhysFacet() const { return m_pPhysFacet; }

private:
    std::unique_ptr<MPolygon3D> m_polygon;
    const PFacet* m_pPhysFacet = nullptr;
    // The physical facet's side, which it keeps for life: drawing asks it of every facet.
    PSide m_side = PSIDE_NONE;
};

class VSegment : public VRep {
public:
    explicit VSegment(const PSegment& segment) : m_pPhysSegment(&segment) {}

    void Draw(VDrawer* pDrawer) const override;
    void CreateTaluObject(VDrawer* pDrawer) const override;
    void Initialize(const MMatrix& matrix) override;
    VSpatialRelationType RelationWith(const VRep& other) const override;
    bool ContainsPoint(const MVector3D& point) const override;
    MBoundingBox RecalcBoundingBox() override;
    void RecalcNormal() override;
    PSide GetSide() const override;
    int IsStackLimitLine() const override { return m_bStackLimit; }

    const MVector3D& Start() const { return m_start; }
    const MVector3D& End() const { return m_end; }
    const PSegment* PhysSegment() const { return m_pPhysSegment; }

private:
    MVector3D m_start;
    MVector3D m_end;
    const PSegment* m_pPhysSegment;
    int m_bStackLimit = 0;
};

class VPoint : public VRep {
public:
    explicit VPoint(const PPoint& point) : m_pPhysPoint(&point) {}

    void Draw(VDrawer* pDrawer) const override;
    void CreateTaluObject(VDrawer* pDrawer) const override;
    void Initialize(const MMatrix& matrix) override;
    VSpatialRelationType RelationWith(const VRep& other) const override;
    bool ContainsPoint(const MVector3D& point) const override;
    MBoundingBox RecalcBoundingBox() override;
    void RecalcNormal() override;
    PSide GetSide() const override;

    const MVector3D& Point() const { return m_point; }

private:
    MVector3D m_point;
    const PPoint* m_pPhysPoint;
};

class VGroupRep : public VRep {
public:
    // Deletes the members.
    ~VGroupRep() override;

    void Draw(VDrawer* pDrawer) const override;
    void CreateTaluObject(VDrawer* pDrawer) const override;
    void Initialize(const MMatrix&) override {}
    VSpatialRelationType RelationWith(const VRep& other) const override;
    bool ContainsPoint(const MVector3D& point) const override;
    MBoundingBox RecalcBoundingBox() override;
    void RecalcNormal() override;
    PSide GetSide() const override { return PSIDE_NONE; }
    VSpatialRelationType RelationToPoint(const MVector3D& point) const override;
    void SetViewObject(VObject* pObject) override;

    // Appends a member at the tail; the group owns it.
    void AddRep(const VRep& rep);
    // Members keep the order in which they were added.
    void ReSort() {}
    const DepthArray& Reps() const { return m_reps; }

private:
    DepthArray m_reps;
};

// A representation kept out of the depth sort and drawn after the sorted ones of its tile.
class VFloatingRep : public VRep {
public:
    VFloatingRep();

    VSpatialRelationType RelationWith(const VRep&) const override { return VSR_BOTH_SIDES; }
    VSpatialRelationType RelationToPoint(const MVector3D&) const override { return VSR_BOTH_SIDES; }
    void RecalcNormal() override {}
};

// An overlay item of the decorations bound to a viewport. Placed in window terms, its box is
// computed again from the viewport's overlay state at every call, so zooming or paging needs
// no rebuild.
class VOverlayRep : public VFloatingRep {
public:
    explicit VOverlayRep(VViewport* pViewport);

    void Initialize(const MMatrix&) override {}
    PSide GetSide() const override { return PSIDE_NONE; }
    MBoundingBox RecalcBoundingBox() override;
    const MBoundingBox& GetBoundingBox() const override;

protected:
    virtual const FOverlayItem& Item() const = 0;
    // The item's window rectangle for the current state, in view space.
    MBoundingRect WorldRect() const;

    VViewport* m_pViewport;
    std::unique_ptr<MBoundingBox> m_pBox;
};

class VOverlayArrowRep : public VOverlayRep {
public:
    VOverlayArrowRep(const FOverlayArrowItem& item, VViewport* pViewport);

    void Draw(VDrawer* pDrawer) const override;
    void CreateTaluObject(VDrawer* pDrawer) const override;
    // Within the band of the line's thickness between the two anchors, in window pixels;
    // never when both anchors give the same point.
    bool ContainsPoint(const MVector3D& point) const override;
    const FOverlayArrowItem& Arrow() const { return m_item; }

protected:
    const FOverlayItem& Item() const override;

private:
    const FOverlayArrowItem& m_item;
};

class VOverlayTextRep : public VOverlayRep {
public:
    VOverlayTextRep(const FOverlayTextItem& item, VViewport* pViewport);

    void Draw(VDrawer* pDrawer) const override;
    void CreateTaluObject(VDrawer* pDrawer) const override;
    // Inside the text's rectangle, in view space.
    bool ContainsPoint(const MVector3D& point) const override;
    const FOverlayTextItem& Text() const { return m_item; }

protected:
    const FOverlayItem& Item() const override;

private:
    const FOverlayTextItem& m_item;
};
