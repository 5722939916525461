/*
 * Collects the representations of one model object and keeps a bounding box that grows as they are
 * added. Attribute changes that affect what must be built raise VSA_REBUILD, which a new object
 * carries from the start.
 */
#include "VObject.h"

#include "VRep.h"

#include "CellObject.h"
#include "OverlayItem.h"

#include <cfloat>

VObject::VObject(const CObject* pObject) : m_pObject(pObject), m_pCell(nullptr)
{
    m_attributes.SetAttribute(VSA_REBUILD, 1);
}

VObject::~VObject()
{
    DeleteVReps();
}

void VObject::SetAttribute(DWORD type, int on)
{
    m_attributes.SetAttribute(type, on);
    if (type == VSA_SELECTED && !on)
        m_attributes.SetAttribute(VSA_GDI_SELECTED, 0);
    if (type == VSA_OUTLINE || type == VSA_RESERVED_0x10 || type == VSA_DATA_SIZED)
        m_attributes.SetAttribute(VSA_REBUILD, 1);
}

void VObject::SetAttribute(const VSpecialAttributes& attributes)
{
    m_attributes.SetAttribute(attributes);
    m_attributes.SetAttribute(VSA_REBUILD, 1);
}

void VObject::AddRep(VRep* pRep, const MMatrix&)
{
    // The representation's box is recomputed before it is read below; m_box would otherwise grow
    // by an outdated extent.
    m_reps.Add(pRep);
    pRep->RecalcBoundingBox();
    pRep->SetViewObject(this);
    if (!pRep->IsStackLimitLine())
        m_box.Stretch(pRep->GetBoundingBox());
}

void VObject::DeleteVReps()
{
    m_reps.DeleteAll();
    // Stretch only widens a box, so without this reset the next representations would add to the
    // old extent.
    m_box.Initialize();
}

void VObject::SetForemostVRep()
{
    // Clearing all first leaves at most one marked after repeated calls. With minimum z of 4, -2
    // and -2 the second is chosen; with only stack-limit lines none is.
    for (VRep* rep : m_reps)
        rep->SetAttribute(VRA_FOREMOST, 0);
    VRep* foremost = nullptr;
    double nearest = FLT_MAX;
    for (VRep* rep : m_reps) {
        if (rep->IsStackLimitLine())
            continue;
        const double z = rep->GetBoundingBox().GetMin().z;
        if (z < nearest) {
            nearest = z;
            foremost = rep;
        }
    }
    if (foremost)
        foremost->SetAttribute(VRA_FOREMOST, 1);
}

bool VObject::Is_Associate_PrintSpecific_FOverlayTextItem() const
{
    // A cell's object is no overlay item: no walk of the class tree for it.
    if (m_pCell)
        return false;
    const auto* item = dynamic_cast<const FOverlayTextItem*>(m_pObject);
    return item && item->GetAssociation() == FOverlayItem::associatePrintSpecific;
}
