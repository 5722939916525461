#include "PSystem.h"
#include "PSShelf.h"

#include "CubeCell.h"
#include "Request.h"

#include "DV.h"

#include "FieldIdConv.h"

#include <vector>

#include "HierarchyLevel.h"

#include "MMatrix.h"
#include "MVector.h"
#include "PObject.h"

#include "afxwin.h"

#include <cmath>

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
const int kShelfType = 2;
const int kPegboardType = 4;
const double kTolerance = 0.001;

// The item's new value of an application field and its field id; the fallback and id 0 when
// the item gives none.
double NewValue(const CRequest& request, int i, int appField, double fallback, WORD& fieldId)
{
    fieldId = 0;
    POSITION pos = nullptr;
    for (WORD field = request.GetFirstNewFieldId(i, pos); field; field = request.GetNextNewFieldId(i, pos)) {
        if (CFieldIdConv::MapField2AppField(field) != appField)
            continue;
        fieldId = field;
        CDV value;
        double number = 0;
        if (request.GetNewValue(i, field, &value) && !value.IsNull() && value.GetNum(&number))
            return number;
    }
    return fallback;
}

// The item's new value of a position field (application field 14, 15 or 16) and its field id;
// the physical object's own value and id 0 when the item gives none.
double NewPosition(const CRequest& request, int i, int appField, const PObject& object, WORD& fieldId)
{
    return NewValue(request, i, appField, object.GetDouble(static_cast<WORD>(appField)), fieldId);
}

const CCubeCell* PlanogramOf(const CCubeCell* pCell)
{
    while (pCell && pCell->GetHierarchyLevel() > HL_SECTION)
        pCell = static_cast<const CCubeCell*>(pCell->GetParent());
    return pCell && pCell->GetHierarchyLevel() == HL_SECTION ? pCell : nullptr;
}

// The holders of products in the planogram: its sub-fixtures that are shelves or pegboards.
void CollectHolders(const CCubeCell& cell, std::vector<const CCubeCell*>& holders)
{
    POSITION pos = nullptr;
    for (CRelative* pChild = cell.GetFirstChild(pos); pChild; pChild = cell.GetNextChild(pos)) {
        const auto* pCell = static_cast<const CCubeCell*>(pChild);
        const HL_TYPE level = pCell->GetHierarchyLevel();
        if (level == HL_FIXTURE)
            CollectHolders(*pCell, holders);
        if (level != HL_SUBFIXTURE || !pCell->GetPObject())
            continue;
        const int type = PSystem::SmartGetInt(25, pCell);
        if (type == kShelfType || type == kPegboardType)
            holders.push_back(pCell);
    }
}

// The holder under a product's base point (its front left bottom corner, root frame): the
// pegboard whose front covers it, else the highest shelf whose top lies below it and whose
// width spans the product's middle; null when none does.
const CCubeCell* HolderUnder(const std::vector<const CCubeCell*>& holders, const MVector3D& base, double width)
{
    const double middle = base.x + width / 2;
    const CCubeCell* pBest = nullptr;
    double bestTop = -1e300;
    for (const CCubeCell* pHolder : holders) {
        const MBoundingBox box = pHolder->GetPObject()->GetBoundingBox();
        const bool spans = middle >= box.GetMin().x - kTolerance && middle <= box.GetMax().x + kTolerance;
        if (!spans)
            continue;
        if (PSystem::SmartGetInt(25, pHolder) == kPegboardType) {
            if (base.y >= box.GetMin().y - kTolerance && base.y <= box.GetMax().y + kTolerance)
                return pHolder;
            continue;
        }
        const double top = box.GetMax().y;
        if (top <= base.y + kTolerance && top > bestTop) {
            bestTop = top;
            pBest = pHolder;
        }
    }
    return pBest;
}

// A product moved by a change item of a move (the request's move flag) goes to the holder of
// its planogram under its new position, at the same place in the holder's frame (standing on a
// shelf's top). A product with no holder there keeps its parent; none leaves its planogram.
void PlaceMovedProduct(CRequest& request, int i)
{
    if (request.GetType(i) != REQITEM_CHANGE || request.GetHierarchyLevel(i) != HL_PRODUCT)
        return;
    const CCubeCell* pCell = request.GetOldCell(i);
    const auto* pParent = request.GetNewParent(i);
    const PObject* pObject = pCell ? pCell->GetPObject() : nullptr;
    const PObject* pParentObject = pParent ? pParent->GetPObject() : nullptr;
    if (!pObject || !pParentObject)
        return;
    WORD ids[3] = {};
    const double x = NewPosition(request, i, 14, *pObject, ids[0]);
    const double y = NewPosition(request, i, 15, *pObject, ids[1]);
    const double z = NewPosition(request, i, 16, *pObject, ids[2]);
    if (!ids[0] && !ids[1] && !ids[2])
        return;
    const CCubeCell* pPlanogram = PlanogramOf(pParent);
    if (!pPlanogram)
        return;
    std::vector<const CCubeCell*> holders;
    CollectHolders(*pPlanogram, holders);
    const MVector3D base = MVector3D(x, y, z) * pParentObject->GetChildMatrix();
    const CCubeCell* pHolder = HolderUnder(holders, base, pObject->GetWidth());
    if (!pHolder || pHolder == pParent)
        return;
    const PObject* pHolderObject = pHolder->GetPObject();
    MVector3D local = base * pHolderObject->GetChildMatrix().Inverse();
    if (PSystem::SmartGetInt(25, pHolder) == kShelfType)
        local.y = pHolderObject->GetHeight();
    request.SetNewParent(i, pHolder);
    const double values[3] = {local.x, local.y, local.z};
    for (int k = 0; k < 3; ++k) {
        const WORD field = ids[k] ? ids[k] : CFieldIdConv::AppField2MapField(static_cast<WORD>(14 + k), HL_PRODUCT, 0);
        if (!field)
            continue;
        CDV value;
        value.SetNum(std::fabs(values[k]) < 1e-9 ? 0.0 : values[k]);
        request.SetNewValue(i, field, &value);
    }
}

// A moved product that would stand past an end of its shelf is placed there only when the
// planner says so (or said so for all shelves of the edit); otherwise its item is refused and
// the product stays where it was.
bool AcceptsShelfEnds(CRequest& request, int i)
{
    if (request.GetType(i) != REQITEM_CHANGE || request.GetHierarchyLevel(i) != HL_PRODUCT)
        return true;
    const CCubeCell* pCell = request.GetOldCell(i);
    const auto* pShelf = request.GetNewParent(i);
    const PObject* pObject = pCell ? pCell->GetPObject() : nullptr;
    if (!pObject || !pShelf)
        return true;
    const HL_TYPE shelfLevel = pShelf->GetHierarchyLevel();
    if ((shelfLevel != HL_FIXTURE && shelfLevel != HL_SUBFIXTURE) || PSystem::SmartGetInt(25, pShelf) != kShelfType)
        return true;
    WORD id = 0;
    const double x = NewPosition(request, i, 14, *pObject, id);
    if (!id)
        return true;
    // The product's width (its facings across), as its own field gives it or the item's new one.
    const long facings = pCell->GetLongValue(403);
    const long n = facings > 0 ? facings : 1;
    const double w = NewValue(request, i, 17, pCell->GetDoubleValue(17), id) / n;
    if (!PSShelf::StandsPastEnd(*pShelf, x, w, n) && !PSShelf::StandsPastStart(x, w))
        return true;
    // A product that stood past the end of this shelf already is not asked about again.
    const double oldX = pCell->GetDoubleValue(14);
    if (pShelf == pCell->GetParent() && (PSShelf::StandsPastEnd(*pShelf, oldX, w, n) || PSShelf::StandsPastStart(oldX, w)))
        return true;
    if (PSShelf::GetYes2All())
        return true;
    return AfxMessageBox("The product would stand past the end of its shelf.\n\nPlace it there anyway?",
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}
}  // namespace

PSystem::PSystem() = default;

PSystem::~PSystem() = default;

int PSystem::HandleRequest(CRequest& request)
{

    int passed = 1;
    for (int i = 0; i < request.GetCount(); ++i) {
        if (request.GetType(i) != REQITEM_CHANGE)
            continue;
        if (!BreaksExtent(request, i)) {
            if (!request.GetMoveFlag())
                continue;
            PlaceMovedProduct(request, i);
            if (AcceptsShelfEnds(request, i))
                continue;
        }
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
