// The exceptions of a submitted worksheet: fact cells whose working measure 1 differs from a
// top-down plan's target or a bottom-up plan's sum by more than the global plan's tolerance.
#include "finplan/PlanContainer.h"

#include "finplan/GlobalPlanDef.h"
#include "finplan/PlanMeasures.h"
#include "finplan/Subcube.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/WorkingPlanDef.h"

#include "CubeCell.h"
#include "FactCell.h"
#include "Plane.h"

#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include <cmath>
#include <cstdlib>

namespace {

// The application field number is mapped for the cell's own hierarchy level, so one number serves
// cells of different levels. A null cell, a failed read and a null value all give 0, which a
// caller cannot tell from a stored 0.
long ExceptionMemberLong(const CCubeCell* pCell, int appField)
{
    CDV value;
    long number = 0;
    if (pCell && pCell->GetValue(CFieldIdConv::AppField2MapField(appField, pCell->GetHierarchyLevel(), 0), &value) &&
        !value.IsNull())
        value.GetNum(&number);
    return number;
}

// Text counterpart with the same mapping by level; a missing cell or value gives an empty string.
CString ExceptionMemberText(const CCubeCell* pCell, int appField)
{
    CDV value;
    if (pCell && pCell->GetValue(CFieldIdConv::AppField2MapField(appField, pCell->GetHierarchyLevel(), 0), &value) &&
        !value.IsNull())
        return value.GetString();
    return CString();
}

}  // namespace

// The difference is a percentage of b: a = 120 with b = 100 gives 20, and a = 80 gives -20. A zero
// b allows no division, so 0 against 0 counts as no variance and any other a as 100, whatever its
// size or sign.
double CPlanContainer::CalculateVariance(double a, double b)
{
    if (b != 0)
        return (a - b) / b * 100;
    return a == 0 ? 0 : 100;
}

int CPlanContainer::CalculateMerchExceptions(CExceptionList& items)
{
    return CalculateExceptions(items, true);
}

int CPlanContainer::CalculateLocExceptions(CExceptionList& items)
{
    return CalculateExceptions(items, false);
}

// Appends without emptying the list, so merchandise and location results can share one. The return
// value therefore also counts items that were in the list before the call.
int CPlanContainer::CalculateExceptions(CExceptionList& items, bool merchandise)
{
    auto collect = [&](const CPlane* pPlane, int topDown) {
        // A missing plane yields a null start position and adds nothing, so a plan without that
        // neighbour needs no special case.
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            const CFactCell* pFact = FactCellOfRow(pPlane->GetNext(pos));
            if (!pFact)
                continue;
            if (CExceptionItem* pItem = GenerateExceptionItem(pFact, topDown, merchandise))
                items.AddTail(pItem);
        }
    };
    collect(merchandise ? m_pTDMerchPlane : m_pTDLocPlane, 1);
    const CPlaneList& bottomUp = merchandise ? m_BUMerchPlanes : m_BULocPlanes;
    for (POSITION pos = bottomUp.GetHeadPosition(); pos;)
        collect(bottomUp.GetNext(pos), 0);
    return items.IsEmpty() ? 0 : 1;
}

CExceptionItem* CPlanContainer::GenerateMerchExceptionItem(const CCubeCell* pCell, int topDown)
{
    return GenerateExceptionItem(pCell, topDown, true);
}

CExceptionItem* CPlanContainer::GenerateLocationExceptionItem(const CCubeCell* pCell, int topDown)
{
    return GenerateExceptionItem(pCell, topDown, false);
}

CExceptionItem* CPlanContainer::GenerateExceptionItem(const CCubeCell* pCell, int topDown, bool merchandise)
{
    using namespace PlanMeasures;
    if (!pCell || !m_pWorkingPlanDef)
        return nullptr;
    const CWorkingPlanDef* pTopDown = merchandise ? m_pTDMerchPlanDef : m_pTDLocPlanDef;
    // Only the top-down case needs the neighbouring plan here, because its id goes into the item
    // below; the bottom-up case looks its plan up later and can do without it.
    if (topDown && !pTopDown)
        return nullptr;
    const WORD* pReference = topDown ? (merchandise ? TopDownMerch : TopDownLocation)
                                     : (merchandise ? BottomUpMerch : BottomUpLocation);
    double reference[3], working[3];
    for (int i = 0; i < 3; ++i) {
        reference[i] = PlanMeasures::Number(pCell, pReference[i]);
        working[i] = PlanMeasures::Number(pCell, Working[i]);
    }
    const double variance = CalculateVariance(working[0], reference[0]);
    const CGlobalPlanDef* pGlobal = m_pWorkingPlanDef->GetGlobalPlan();
    const float threshold = (pGlobal ? pGlobal->m_fTolerance : 0.0f) / 100;
    // The comparison is strict, so a variance equal to the threshold is no exception, and the
    // negated form also drops a variance that is not a number. Without a global plan the threshold
    // is 0 and any non-zero variance produces an item.
    if (!(threshold < std::fabs(variance)))
        return nullptr;

    // The item is handed out as a raw pointer, so whoever receives it or the list must free it.
    auto* pItem = new CExceptionItem;
    const CCubeCell* pLocation = pCell->GetSingleLink(ENTITY_LOCATION);
    if (pLocation) {
        pItem->m_lLocationId = ExceptionMemberLong(pLocation, 1);
        pItem->m_locationLevel = pLocation->GetHierarchyLevel();
        pItem->m_strLocationName = ExceptionMemberText(pLocation, 29);
    }
    CDV stored;
    long k = 0;
    if (pCell->GetValue(CSubcube::PlanField(933), &stored) && !stored.IsNull())
        k = std::atol(stored.GetString());
    // A stored level other than the root is raised by 10 to match the level constants, for example
    // 2 becomes 12. The result decides below which entity link is followed and which field holds
    // the member id.
    if (k != HL_MERCH_ROOT)
        k += 10;
    const CCubeCell* pMerch =
        pCell->GetSingleLink(k == HL_MERCH1 || k == HL_MERCH_ROOT ? ENTITY_TREE_NODE : ENTITY_MERCH_TREE);
    if (pMerch) {
        pItem->m_merchLevel = pMerch->GetHierarchyLevel();
        if (pItem->m_merchLevel == HL_MERCH_ROOT) {
            pItem->m_lMerchId = 0;
            pItem->m_strMerchName = "Total Merchandise";
        } else {
            pItem->m_lMerchId = ExceptionMemberLong(pMerch, k == HL_MERCH1 ? 200 : 202);
            pItem->m_strMerchName = ExceptionMemberText(pMerch, 201);
        }
    }
    if (const CCubeCell* pTime = pCell->GetSingleLink(ENTITY_TIME)) {
        pItem->m_lTimeId = ExceptionMemberLong(pTime, 960);
        pItem->m_timeLevel = pTime->GetHierarchyLevel();
    }
    pItem->m_lGlobalPlanId = m_pWorkingPlanDef->m_lGlobalPlanId;
    // Upper and lower describe the plans' positions, not which value is larger. In a bottom-up
    // comparison this plan is the upper one; in a top-down comparison the two swap. The variance
    // is not swapped: it stays working against reference in both cases.
    const double* pUpper = working;
    const double* pLower = reference;
    if (topDown) {
        pItem->m_lUpperPlanId = pTopDown->m_lWorkingPlanId;
        pItem->m_lLowerPlanId = m_pWorkingPlanDef->m_lWorkingPlanId;
        pUpper = reference;
        pLower = working;
    } else {
        pItem->m_lUpperPlanId = m_pWorkingPlanDef->m_lWorkingPlanId;
        const CWorkingPlanMap& plans = merchandise ? m_BUMerchPlanDefs : m_BULocPlanDefs;
        CWorkingPlanDef* pLowerPlan = nullptr;
        // The lower plan is found by the member id stored above, so this must follow the location
        // and merchandise blocks. Without a match the item is still reported, with the lower plan
        // id it was constructed with.
        if (plans.Lookup(merchandise ? pItem->m_lMerchId : pItem->m_lLocationId, pLowerPlan) && pLowerPlan)
            pItem->m_lLowerPlanId = pLowerPlan->m_lWorkingPlanId;
    }
    pItem->m_fUpperMeasure1 = static_cast<float>(pUpper[0]);
    pItem->m_fUpperMeasure2 = static_cast<float>(pUpper[1]);
    pItem->m_fUpperMeasure3 = static_cast<float>(pUpper[2]);
    pItem->m_fLowerMeasure1 = static_cast<float>(pLower[0]);
    pItem->m_fLowerMeasure2 = static_cast<float>(pLower[1]);
    pItem->m_fLowerMeasure3 = static_cast<float>(pLower[2]);
    pItem->m_fVariance = static_cast<float>(variance);
    pItem->m_nKind = merchandise ? 0 : 1;
    return pItem;
}
