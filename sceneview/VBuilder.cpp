/*
 * Turns a model object into representations in three stages. SetTarget binds the view object and
 * works out m_current, the matrix from the model to view space. Create dispatches on the kind and
 * descends from a cell or physical object to facets, segments and points, which are transformed by
 * that matrix. BuildSteps then hands the results to the view object and the viewport. Target and
 * matrices are members shared by these stages, so SetTarget has to run before Create.
 */
#include "VBuilder.h"

#include "OverlayItem.h"

#include "VObject.h"
#include "VRep.h"
#include "VViewport.h"

#include "CubeCell.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "CellObject.h"
#include "PObject.h"
#include "PRep.h"

#include "afxwin.h"
#include "db/DBException.h"

#include <algorithm>

namespace {

// The values are indexes into m_kinds, so this order and the order of the constructor's list must
// stay the same, or objects reach the wrong static_cast.
enum Kind { kindCell, kindFacet, kindPoint, kindSegment, kindObject, kindArrow, kindText };

const WORD kShapeField = 95;
const WORD kCapFacings[] = {406, 407, 408};

}  // namespace

VBuilder::VBuilder(VViewport* pViewport)
    : m_pViewport(pViewport),
      m_kinds{RUNTIME_CLASS(CCubeCell), RUNTIME_CLASS(PFacet),           RUNTIME_CLASS(PPoint),
              RUNTIME_CLASS(PSegment),  RUNTIME_CLASS(PObject),          RUNTIME_CLASS(FOverlayArrowItem),
              RUNTIME_CLASS(FOverlayTextItem)}
{
}

VBuilder::~VBuilder() = default;

int VBuilder::KindOf(const CObject& object) const
{
    for (size_t kind = 0; kind < m_kinds.size(); ++kind)
        if (object.IsKindOf(m_kinds[kind]))
            return static_cast<int>(kind);
    return -1;
}

// The viewport lets go of the old representations before the object deletes them; the other way
// round it would be left with pointers to deleted ones.
void VBuilder::operator()(VObject& object)
{
    m_pViewport->RemoveVReps(&object);
    object.DeleteVReps();
    BuildSteps(object, false);
}

void VBuilder::operator()(const CObject* pObject)
{
    if (!pObject)
        return;
    if (VObject* existing = m_pViewport->ViewObject(pObject)) {
        (*this)(*existing);
        return;
    }
    // This pointer owns the new object until BuildSteps has registered it with the viewport; on
    // false it still does and destroys it.
    auto object = std::make_unique<VObject>(pObject);
    // The mode flags must be in place before BuildSteps: the matrix depends on VSA_DATA_SIZED and
    // the facets on VSA_OUTLINE.
    object->SetAttribute(m_pViewport->Mode());
    object->SetCell(dynamic_cast<const CCubeCell*>(pObject));
    if (BuildSteps(*object, true))
        object.release();
}

bool VBuilder::BuildSteps(VObject& object, bool isNew)
{
    const CObject* model = object.Object();
    if (!model)
        return false;
    switch (KindOf(*model)) {
    case kindCell: SetTarget(static_cast<const CCubeCell&>(*model), object); break;
    case kindFacet:
    case kindPoint:
    case kindSegment: SetTarget(static_cast<const PRep&>(*model), object); break;
    case kindObject: SetTarget(static_cast<const PObject&>(*model), object); break;
    case kindArrow:
    case kindText: SetTarget(static_cast<const FOverlayItem&>(*model), object); break;
    default: break;
    }
    UPtrArray<VRep> reps;
    Create(*model, reps);
    for (VRep* rep : reps)
        object.AddRep(rep, m_current);
    NoTarget();
    // A rebuild skips this and keeps its outline rows. For a new object the outline comes first,
    // so one whose query raised never reaches the viewport.
    if (isNew) {
        if (!AttachOutline(object))
            return false;
        m_pViewport->AddVObject(&object);
    }
    m_pViewport->AddVReps(&object);
    object.SetForemostVRep();
    object.SetAttribute(VSA_REBUILD, 0);
    return true;
}

bool VBuilder::AttachOutline(VObject& object)
{
    const CCubeCell* cell = object.Cell();
    if (!cell || cell->GetHierarchyLevel() < HL_STORE)
        return true;
    const int shapeId = cell->GetIntValue(kShapeField);
    if (shapeId == 0)
        return true;
    object.GetOutlinesRecordSetPtr() = std::make_unique<CellObject>(CLorvantiDb::GetDB());
    object.SetAttribute(VSA_OUTLINE_SHAPE, 1);
    // Goes from the shape to the area that is its top view and on to that area's points. The sort
    // matters because the drawer joins the points in row order.
    const CString sql = "SELECT c.* FROM tsydata.tsxcurve c"
                        " INNER JOIN tsydata.tsxoutlinearea a ON a.area_id = c.area_id"
                        " INNER JOIN tsydata.tsxshape s ON s.top_view = a.area_id"
                        " WHERE s.shape_id = " + CSqlLiteral::Number(static_cast<long>(shapeId)) +
                        " ORDER BY c.area_id, c.sequence_num";
    try {
        CellObject* outlines = object.GetOutlines();
        // Reported once per shape, not at every rebuild of the view.
        if (outlines->Open(-1, sql) && outlines->IsEOF() && m_reportedShapes.insert(shapeId).second)
            AfxMessageBox("No outlines data", MB_OK);
    } catch (CException* e) {
        e->ReportError(MB_OK);
        e->Delete();
        return false;
    }
    return true;
}

// Targets and matrices

void VBuilder::SetTarget(const CCubeCell& cell, VObject& object)
{
    object.SetCell(&cell);
    object.SetObject(&cell);
    const PObject* physical = cell.GetPObject();
    if (physical) {
        // A flag missing on the physical object takes the matching one from the view object; a
        // cell without a physical object leaves both alone.
        if (!(physical->m_dwFlags & PObject::flagSelectable))
            object.SetAttribute(VSA_PICKABLE, 0);
        if (!(physical->m_dwFlags & PObject::flagDisplayable))
            object.SetAttribute(VSA_PARTIAL, 0);
    }
    // Must come before GetGenerationMatrix, which reads VSA_DATA_SIZED from the target.
    m_pTarget = &object;
    m_generation = GetGenerationMatrix(physical);
    m_bGeneration = true;
    SetMatrix();
}

void VBuilder::SetTarget(const PRep& part, VObject& object)
{
    object.SetCell(nullptr);
    object.SetObject(&part);
    m_pTarget = &object;
    m_bGeneration = false;
    SetMatrix();
}

void VBuilder::SetTarget(const PObject& physical, VObject& object)
{
    object.SetCell(nullptr);
    object.SetObject(&physical);
    m_pTarget = &object;
    m_generation = GetGenerationMatrix(&physical);
    m_bGeneration = true;
    SetMatrix();
}

void VBuilder::SetTarget(const FOverlayItem& item, VObject& object)
{
    // Overlays are placed in window terms: the matrices stay as they are.
    object.SetCell(nullptr);
    object.SetObject(&item);
    m_pTarget = &object;
}

void VBuilder::NoTarget()
{
    m_bGeneration = false;
    m_bRootInverse = false;
    m_pTarget = nullptr;
}

void VBuilder::SetMatrix()
{
    const VObject* root = m_pViewport->Root();
    const PObject* rootPhysical = root && root->Cell() ? root->Cell()->GetPObject() : nullptr;
    // A root cell without a physical object gives no root inverse.
    m_bRootInverse = rootPhysical != nullptr;
    if (rootPhysical)
        m_rootInverse = rootPhysical->GetChildMatrix().Inverse();
    m_current = GetCurrentMatrix();
}

// Places the object in the world, takes it into the root's space and then turns it by the camera;
// the products must keep this order. With a root whose child matrix is a plain shift of 4 along x,
// a point at global x 10 stands at 6 before the camera turns it.
MMatrix VBuilder::GetCurrentMatrix() const
{
    MMatrix matrix;
    if (m_bGeneration)
        matrix = m_generation;
    if (m_bRootInverse)
        matrix *= m_rootInverse;
    return matrix * m_pViewport->Camera().GetMatrix();
}

// Without VSA_DATA_SIZED the object's own global matrix serves. With it one of the three sizes is
// replaced, so the matrix is put together again from size, turn, position and parent.
MMatrix VBuilder::GetGenerationMatrix(const PObject* pObject) const
{
    if (!pObject)
        return MMatrix();
    if (!m_pTarget || !m_pTarget->GetAttribute(VSA_DATA_SIZED))
        return pObject->GetGlobalMatrix();
    double size[3] = {pObject->GetFloat(PObject::width), pObject->GetFloat(PObject::height),
                      pObject->GetFloat(PObject::depth)};
    const int dimension = std::clamp(m_pViewport->GetFakeDimension(), 0, 2);
    const double driven = static_cast<double>(pObject->GetFloat(m_pViewport->GetFakeField())) *
                          m_pViewport->GetFakeCoefficient() * m_pViewport->GetRangeCorrection();
    // A field value of 4 with coefficient 0.5 and correction 1.5 gives a size of 3. A product of
    // zero or less becomes 0.001, since a scale of 0 would flatten the object and leave a matrix
    // without an inverse.
    size[dimension] = std::max(driven, 0.001);
    MMatrix matrix;
    // Scaling comes first so that the sizes run along the object's own axes; after the turn they
    // would stretch it askew.
    matrix.Scale(size[0], size[1], size[2]);
    matrix.Rotate(pObject->GetFloat(PObject::rotX), pObject->GetFloat(PObject::rotY), pObject->GetFloat(PObject::rotZ));
    matrix.Translate(pObject->GetFloat(PObject::posX), pObject->GetFloat(PObject::posY),
                     pObject->GetFloat(PObject::posZ));
    if (pObject->GetParent())
        matrix *= pObject->GetParent()->GetChildMatrix();
    return matrix;
}

// Representations

VRep* VBuilder::CreatePrimitive(const PFacet& facet)
{
    VRep* rep = new VFacet(facet);
    InitiateVRep(*rep);
    return rep;
}

VRep* VBuilder::CreatePrimitive(const PSegment& segment)
{
    VRep* rep = new VSegment(segment);
    InitiateVRep(*rep);
    return rep;
}

VRep* VBuilder::CreatePrimitive(const PPoint& point)
{
    VRep* rep = new VPoint(point);
    InitiateVRep(*rep);
    return rep;
}

// The normal is worked out after the matrix is applied, and Create for facets reads
// VRA_BACK_FACING right after this.
void VBuilder::InitiateVRep(VRep& rep)
{
    rep.Initialize(m_current);
    rep.RecalcNormal();
}

void VBuilder::Create(const CObject& object, UPtrArray<VRep>& reps)
{
    switch (KindOf(object)) {
    case kindCell:
        if (const PObject* physical = static_cast<const CCubeCell&>(object).GetPObject())
            Create(*physical, reps);
        break;
    case kindFacet: Create(static_cast<const PFacet&>(object), reps); break;
    case kindPoint: Create(static_cast<const PPoint&>(object), reps); break;
    case kindSegment: Create(static_cast<const PSegment&>(object), reps); break;
    case kindObject: Create(static_cast<const PObject&>(object), reps); break;
    case kindArrow: Create(static_cast<const FOverlayArrowItem&>(object), reps); break;
    case kindText: Create(static_cast<const FOverlayTextItem&>(object), reps); break;
    default: break;
    }
}

void VBuilder::Create(const FOverlayArrowItem& item, UPtrArray<VRep>& reps)
{
    VRep* rep = CreatePrimitive(item);
    rep->SetAttribute(VRA_ON_TOP, 1);
    reps.Add(rep);
}

void VBuilder::Create(const FOverlayTextItem& item, UPtrArray<VRep>& reps)
{
    VRep* rep = CreatePrimitive(item);
    rep->SetAttribute(VRA_ON_TOP, 1);
    reps.Add(rep);
}

// Overlay representations are built from the item and the viewport and skip InitiateVRep.
VRep* VBuilder::CreatePrimitive(const FOverlayArrowItem& item)
{
    return new VOverlayArrowRep(item, m_pViewport);
}

VRep* VBuilder::CreatePrimitive(const FOverlayTextItem& item)
{
    return new VOverlayTextRep(item, m_pViewport);
}

void VBuilder::Create(const PSegment& segment, UPtrArray<VRep>& reps)
{
    reps.Add(CreatePrimitive(segment));
}

void VBuilder::Create(const PPoint& point, UPtrArray<VRep>& reps)
{
    reps.Add(CreatePrimitive(point));
}

// Without VSA_OUTLINE on the target, a facet turned away from the viewer is deleted and any other
// is kept. With it, the facet's unique edges become representations, and a facet facing the viewer
// stays on, suppressed.
void VBuilder::Create(const PFacet& facet, UPtrArray<VRep>& reps)
{
    VRep* rep = CreatePrimitive(facet);
    const bool isRoot = m_pTarget && m_pTarget == m_pViewport->Root();
    if (!m_pTarget || !m_pTarget->GetAttribute(VSA_OUTLINE)) {
        if (rep->GetAttribute(VRA_BACK_FACING))
            delete rep;
        else
            reps.Add(rep);
        return;
    }
    rep->SetAttribute(VRA_SUPPRESSED, 1);
    m_edges.clear();
    for (int i = 0; i < facet.GetNumVertices(); ++i) {
        if (!facet.HasUniqueEdge(i))
            continue;
        m_edges.emplace_back(facet.GetSegment(i));
        VRep* edge = CreatePrimitive(*m_edges.back());
        // The root's edges stay out of the depth sort: those of a facet facing the viewer are
        // drawn after the sorted contents, those of one facing away before them.
        if (isRoot) {
            edge->SetAttribute(VRA_FLOATING, 1);
            edge->SetAttribute(VRA_ON_TOP, !rep->GetAttribute(VRA_BACK_FACING));
        }
        reps.Add(edge);
    }
    if (!rep->GetAttribute(VRA_BACK_FACING)) {
        reps.Add(rep);
        return;
    }
    // With a backboard, the root's back, left, right and bottom are drawn before the sorted
    // contents, which so appear in front of them. Otherwise the facet is deleted below while its
    // edges stay.
    const PSide side = facet.GetSide();
    const bool background = side == PSIDE_BACK || side == PSIDE_LEFT || side == PSIDE_RIGHT || side == PSIDE_BOTTOM;
    if (isRoot && m_pViewport->GetBackboard() && background) {
        rep->SetAttribute(VRA_FLOATING, 1);
        rep->SetAttribute(VRA_ON_TOP, 0);
        rep->SetAttribute(VRA_SUPPRESSED, 0);
        reps.Add(rep);
        return;
    }
    delete rep;
}

void VBuilder::CreatePart(const PRep& part, UPtrArray<VRep>& reps)
{
    if (const PFacet* facet = dynamic_cast<const PFacet*>(&part))
        Create(*facet, reps);
    else if (const PSegment* segment = dynamic_cast<const PSegment*>(&part))
        Create(*segment, reps);
    else if (const PPoint* point = dynamic_cast<const PPoint*>(&part))
        Create(*point, reps);
}

void VBuilder::Create(const PObject& physical, UPtrArray<VRep>& reps)
{
    UPtrArray<VRep> local;
    const bool simple = m_pViewport->GetUseTalu() && !(m_pTarget && m_pTarget->GetAttribute(VSA_OUTLINE)) &&
                        std::none_of(std::begin(kCapFacings), std::end(kCapFacings),
                                     [&](WORD field) { return physical.GetFloat(field) > 0; });
    bool primaryFound = false;
    for (const PRep* part : physical.GetReps()) {
        const int before = local.GetSize();
        CreatePart(*part, local);
        if (!simple || !dynamic_cast<const PFacet*>(part) || local.GetSize() == before)
            continue;
        // Simple excludes outline mode, so a facet adds at most one representation and the last
        // entry is the one just made. Of three facets facing the viewer, the second and third are
        // marked; one facing away added nothing and does not count.
        if (primaryFound)
            local[local.GetSize() - 1]->SetAttribute(VRA_SECONDARY, 1);
        primaryFound = true;
    }
    if (physical.HasSideReps()) {
        bool sides[7] = {};
        for (const VRep* rep : local)
            if (rep->GetSide() >= 0 && rep->GetSide() <= 6)
                sides[rep->GetSide()] = true;
        // Side parts are added just for sides that already have a representation: with sides 0 and
        // 3 present, parts of side 5 are left out. Clearing VRA_PLANE keeps them from serving as
        // planes in the relation tests.
        for (int side = 0; side <= 6; ++side) {
            if (!sides[side])
                continue;
            for (const PRep* part : physical.GetSideReps()) {
                if (part->GetSide() != side)
                    continue;
                const int before = local.GetSize();
                CreatePart(*part, local);
                for (int i = before; i < local.GetSize(); ++i)
                    local[i]->SetAttribute(VRA_PLANE, 0);
            }
        }
    }
    if (local.IsEmpty())
        return;
    // The root's parts go in one by one, so the depth sort can treat them separately; the parts of
    // another object go into one group.
    if (m_pTarget && m_pTarget == m_pViewport->Root()) {
        for (VRep* rep : local)
            reps.Add(rep);
        return;
    }
    auto group = std::make_unique<VGroupRep>();
    int members = 0;
    for (VRep* rep : local) {
        // Stack-limit lines stay outside the group. If there was nothing else, the group has no
        // members and is freed with its pointer.
        if (rep->IsStackLimitLine()) {
            reps.Add(rep);
            continue;
        }
        group->AddRep(*rep);
        ++members;
    }
    if (members > 0)
        reps.Add(group.release());
}
