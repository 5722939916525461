#include "PSystem.h"
#include "PSShelf.h"

#include "CubeCell.h"
#include "Request.h"

#include "DV.h"

#include "FieldIdConv.h"

#include "HierarchyLevel.h"

namespace {
// Application fields of an object's extent: width, height, depth.
bool IsExtentField(WORD fieldId)
{
    const int appField = CFieldIdConv::MapField2AppField(fieldId);
    return appField == 17 || appField == 18 || appField == 19;
}

// Whether the item's new values give a physical object an extent below zero.
bool BreaksExtent(const CRequest& request, int i)
{
    const HL_TYPE level = request.GetHierarchyLevel(i);
    if (level < HL_FIXTURE || level > HL_PRODUCT)
        return false;
    POSITION pos = nullptr;
    for (WORD field = request.GetFirstNewFieldId(i, pos); field; field = request.GetNextNewFieldId(i, pos)) {
        if (!IsExtentField(field))
            continue;
        CDV value;
        double extent = 0;
        if (request.GetNewValue(i, field, &value) && !value.IsNull() && value.GetNum(&extent) && extent < 0)
            return true;
    }
    return false;
}
}  // namespace

PSystem::PSystem() = default;

PSystem::~PSystem() = default;

int PSystem::HandleRequest(CRequest& request)
{
    int passed = 1;
    for (int i = 0; i < request.GetCount(); ++i) {
        if (request.GetType(i) != REQITEM_CHANGE || !BreaksExtent(request, i))
            continue;
        request.Disapprove(i);
        passed = 0;
    }
    // An answer to all given while this request was checked lasts only for it, unless kept.
    PSShelf::EndRequest();
    return passed;
}

namespace {
template <class Number>
Number SmartGet(unsigned short field, const CCubeCell* pCell)
{
    if (!pCell)
        return 0;
    CDV value;
    Number number = 0;
    if (pCell->GetPObjectValue(field, &value) && !value.IsNull() && value.GetNum(&number))
        return number;
    value = CDV();
    if (pCell->GetValue(field, &value) && !value.IsNull() && value.GetNum(&number))
        return number;
    return 0;
}
}  // namespace

int PSystem::SmartGetInt(unsigned short field, const CCubeCell* pCell) { return SmartGet<int>(field, pCell); }

float PSystem::SmartGetFloat(unsigned short field, const CCubeCell* pCell) { return SmartGet<float>(field, pCell); }
