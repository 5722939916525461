// The merchandise layers of a planogram's store: which layer is valid at a date, and the
// merchandise that the layer objects beside the planogram link it to.
#include "Layout.h"

#include "PlanningLink.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "ModelServices.h"

#include "DV.h"
#include "FieldIdConv.h"

#include "Preference.h"

#include <cstdlib>
#include <functional>

namespace {

WORD LayerField(int appField, const CCubeCell& cell)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), cell.GetHierarchyLevel(), ENTITY_LOCATION);
}

long LayerNumber(const CCubeCell& cell, int appField)
{
    long value = 0;
    return ReadCellNumber(cell, LayerField(appField, cell), value) ? value : 0;
}

CString LayerText(const CCubeCell& cell, int appField)
{
    CDV value;
    if (!cell.GetValue(LayerField(appField, cell), &value) || value.IsNull())
        return CString();
    return value.GetString();
}

// Whether the period cell of the time member at the time level (loaded when needed) holds
// the date, both ends included. False when the period is unknown.
bool PeriodContains(const CString& timeMember, long timeLevel, const CTime& date)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || timeMember.IsEmpty() || timeLevel <= 0)
        return false;
    const CCubeCell* pPeriod = pDoc->GetCell(static_cast<HL_TYPE>(timeLevel), ENTITY_TIME, timeMember, 1);
    if (!pPeriod)
        return false;
    const HL_TYPE level = pPeriod->GetHierarchyLevel();
    CDV first, last;
    COleDateTime from, to;
    if (!pPeriod->GetValue(CFieldIdConv::AppField2MapField(996, level, ENTITY_TIME), &first) || first.IsNull() ||
        !first.GetDate(from))
        return false;
    if (!pPeriod->GetValue(CFieldIdConv::AppField2MapField(997, level, ENTITY_TIME), &last) || last.IsNull() ||
        !last.GetDate(to))
        return false;
    // Whole days: a period ending on the date holds the whole of that day.
    const COleDateTime day(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
    const COleDateTime fromDay(from.GetYear(), from.GetMonth(), from.GetDay(), 0, 0, 0);
    const COleDateTime toDay(to.GetYear(), to.GetMonth(), to.GetDay(), 0, 0, 0);
    return fromDay <= day && day <= toDay;
}

// Whether the layer object is associated (field 999) with the section of the id.
bool AssociatedWith(const CCubeCell& object, long sectionId)
{
    CDV value;
    if (!object.GetValue(LayerField(999, object), &value) || value.IsNull())
        return false;
    long id = 0;
    if (value.GetNum(&id))
        return id == sectionId;
    CString text = value.GetString();
    text.Trim();
    return !text.IsEmpty() && std::strtol(text, nullptr, 10) == sectionId && text.SpanIncluding("0123456789-") == text;
}

// Calls the action for each child of the section's parent (in child order) that is associated
// with the section.
void ForEachLayerObject(const CCubeCell* pSection, const std::function<void(const CCubeCell&)>& action)
{
    const auto* pStore = pSection ? static_cast<const CCubeCell*>(pSection->GetParent()) : nullptr;
    if (!pStore)
        return;
    const long sectionId = LayerNumber(*pSection, 1);
    POSITION pos = nullptr;
    for (const CRelative* p = pStore->GetFirstChild(pos); p; p = pStore->GetNextChild(pos)) {
        const auto& object = *static_cast<const CCubeCell*>(p);
        if (AssociatedWith(object, sectionId))
            action(object);
    }
}

CTime PlannedDate(long masterId)
{
    CPlanningLink* pLink = CPlanningLink::Get();
    return pLink ? pLink->GetPlannedDate(masterId) : CTime();
}

}  // namespace

int CLayout::GetLayer(CTime date, int& layer)
{
    layer = CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
    if (layer != 0)
        return 1;
    const long timeLevel = CPreference::GetSetting("AUTO_TIME_LEVEL", 51);
    std::vector<CPlanningLink::LayerPeriod> layers;
    if (CPlanningLink* pLink = CPlanningLink::Get())
        pLink->GetLayerPeriods(layers);
    int matched = 0;
    for (const CPlanningLink::LayerPeriod& period : layers) {
        if (period.timeLevel != timeLevel || !PeriodContains(period.timeMember, period.timeLevel, date))
            continue;
        // Two layers valid at one date: none is.
        if (matched)
            return 0;
        matched = 1;
        layer = static_cast<int>(period.layer);
    }
    return matched;
}

CString CLayout::GetLinkedMerchandise(long masterId)
{
    CString condition;
    int layer = 0;
    if (!GetLayer(PlannedDate(masterId), layer))
        return condition;
    ForEachLayerObject(m_pPlanogramCell, [&](const CCubeCell& object) {
        const long member = LayerNumber(object, 202);
        if (LayerNumber(object, 79) != layer || member == 0)
            return;
        CString term;
        term.Format("TSYDATA.LV10MAST.lv%ldctree_id = %ld", LayerNumber(object, 933), member);
        condition += condition.IsEmpty() ? "(" : " OR ";
        condition += term;
    });
    if (!condition.IsEmpty())
        condition += ")";
    return condition;
}

CString CLayout::GetLinkedMerchantise(long merchLevel, long masterId)
{
    CString members;
    const long single = CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
    const CTime planned = single == 0 ? PlannedDate(masterId) : CTime();
    ForEachLayerObject(m_pPlanogramCell, [&](const CCubeCell& object) {
        const long layer = LayerNumber(object, 79);
        if (layer <= 1 || LayerNumber(object, 933) != merchLevel)
            return;
        if (single != 0 ? layer != single
                        : !PeriodContains(LayerText(object, 960), LayerNumber(object, 362), planned))
            return;
        CString member;
        member.Format("%ld,", LayerNumber(object, 202));
        members += member;
    });
    members.Trim();
    if (!members.IsEmpty())
        members.Delete(members.GetLength() - 1);
    return members;
}
