// VBuilder: makes the view object of a model object (a cell, a physical object or one of its
// parts) and its representations in view space, and registers them with the viewport. For a
// location whose cell names a floor-plan shape it opens the outline rows the drawer draws.
#pragma once

#include "MMatrix.h"
#include "UPtrArray.h"

#include <memory>
#include <set>
#include <vector>

class CCubeCell;
class CObject;
struct CRuntimeClass;
class PFacet;
class PObject;
class PPoint;
class PRep;
class FOverlayArrowItem;
class FOverlayItem;
class FOverlayTextItem;
class PSegment;
class VObject;
class VRep;
class VViewport;

class VBuilder {
public:
    explicit VBuilder(VViewport* pViewport);
    ~VBuilder();
    VBuilder(const VBuilder&) = delete;
    VBuilder& operator=(const VBuilder&) = delete;

    // Rebuilds an existing view object: its old representations go first.
    void operator()(VObject& object);
    // Builds the view object of a model object, or rebuilds the one it has; a null object
    // builds nothing.
    void operator()(const CObject* pObject);

protected:
    void SetTarget(const CCubeCell& cell, VObject& object);
    void SetTarget(const PRep& part, VObject& object);
    void SetTarget(const PObject& physical, VObject& object);
    void SetTarget(const FOverlayItem& item, VObject& object);
    void Create(const CObject& object, UPtrArray<VRep>& reps);
    void Create(const PFacet& facet, UPtrArray<VRep>& reps);
    void Create(const PSegment& segment, UPtrArray<VRep>& reps);
    void Create(const PPoint& point, UPtrArray<VRep>& reps);
    void Create(const PObject& physical, UPtrArray<VRep>& reps);
    void Create(const FOverlayArrowItem& item, UPtrArray<VRep>& reps);
    void Create(const FOverlayTextItem& item, UPtrArray<VRep>& reps);
    VRep* CreatePrimitive(const PFacet& facet);
    VRep* CreatePrimitive(const PSegment& segment);
    VRep* CreatePrimitive(const PPoint& point);
    VRep* CreatePrimitive(const FOverlayArrowItem& item);
    VRep* CreatePrimitive(const FOverlayTextItem& item);
    void InitiateVRep(VRep& rep);
    void NoTarget();
    MMatrix GetGenerationMatrix(const PObject* pObject) const;
    MMatrix GetCurrentMatrix() const;
    void SetMatrix();

private:
    // The kind of a model object, by the first class identity it is a kind of; -1 for none.
    int KindOf(const CObject& object) const;
    // Target, representations, registration; false when the object was dropped.
    bool BuildSteps(VObject& object, bool isNew);
    // Opens the floor-plan outline of a new location object; false when the open raised.
    bool AttachOutline(VObject& object);
    // The representations of one part of a physical object, into the array.
    void CreatePart(const PRep& part, UPtrArray<VRep>& reps);

    VViewport* m_pViewport;
    MMatrix m_generation;
    bool m_bGeneration = false;
    MMatrix m_rootInverse;
    bool m_bRootInverse = false;
    MMatrix m_current;
    std::vector<std::unique_ptr<PSegment>> m_edges;
    VObject* m_pTarget = nullptr;
    std::vector<CRuntimeClass*> m_kinds;
    std::set<int> m_reportedShapes;  // shapes whose missing outline rows were shown
};
