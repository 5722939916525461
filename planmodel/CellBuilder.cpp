/*
 * Picks a cell class in two steps: CreateCell sorts the request by hierarchy level, and the helper
 * for that range chooses by entity, in some cases also by plane. The chosen class is allocated
 * through Make, so a failed allocation and an unserved combination both come back as null and look
 * alike to the caller.
 */
#include "CellBuilder.h"

#include "AdjustmentCell.h"
#include "AssortmentCell.h"
#include "AutoOutcomeCell.h"
#include "BPTCell.h"
#include "FactCell.h"
#include "FinancialCell.h"
#include "FixtureLocCell.h"
#include "LocLocCell.h"
#include "LocationRollCell.h"
#include "MarketRollCell.h"
#include "MarketingCell.h"
#include "MasterCell.h"
#include "MovementCell.h"
#include "PlanCell.h"
#include "PogMasterCell.h"
#include "ProductLocCell.h"
#include "TimeCell.h"
#include "TreeCell.h"

#include "SkuReviewMCell.h"

#include <new>

namespace {

// Every cell is made here; the outside item analysis cell too allocates an object of its
// own class, whatever its size.
template <class Cell>
CCubeCell* Make()
{
    // The nothrow form gives null when memory runs out; an exception thrown by a cell's
    // constructor would still pass through.
    return new (std::nothrow) Cell;
}

CCubeCell* LocationLevelCell(DWORD entity, PLANE_TYPE plane)
{
    switch (entity) {
    case ENTITY_MASTER: return Make<CLocMstCell>();
    case ENTITY_LOCATION: return Make<CLocLocCell>();
    case ENTITY_FINANCIAL: return Make<CLocFinCell>();
    case ENTITY_LOCATION_ROLL: return Make<CLocLrlCell>();
    case ENTITY_MARKET_ROLL: return Make<CLocMrlCell>();
    case ENTITY_MOVEMENT: return Make<CMovementCell>();
    // The plane only separates the market cell from the plain one: PLANE_MARKET_HISTORY gives
    // CMktFCHistCell, every other plane CHistCell. Plans work the same way, with a third class for
    // the financial plan.
    case ENTITY_HISTORY: return plane == PLANE_MARKET_HISTORY ? Make<CMktFCHistCell>() : Make<CHistCell>();
    case ENTITY_PLAN:
        if (plane == PLANE_FINANCIAL_PLAN)
            return Make<CFinPlanCell>();
        return plane == PLANE_MARKET_PLAN ? Make<CMktFCPlanCell>() : Make<CPlanCell>();
    case ENTITY_POGMASTER: return Make<CPogMasterCell>();
    // There is no general class to fall back on here, so another plane with this entity gets null.
    case ENTITY_MARKET_FINANCIALS: return plane == PLANE_MARKET_FINANCIALS ? Make<CMarketFincCell>() : nullptr;
    case ENTITY_ITEM_ANALYSIS: return Make<CSkuReviewMCell>();
    case ENTITY_ADJUSTMENT: return Make<CAdjustmentCell>();
    case ENTITY_BPT: return Make<CBPTCell>();
    case ENTITY_AUTOMATION_RESULTS: return Make<CAutoOutcomeCell>();
    case ENTITY_AUTOMODELING: return Make<CAutoModelingCell>();
    case ENTITY_POG_MAINTENANCE: return Make<CPogMaintenanceCell>();
    default: return nullptr;
    }
}

// Fixture levels take the location levels' roll cells.
CCubeCell* FixtureLevelCell(DWORD entity)
{
    // The plane is not passed in, since no fixture class depends on it. Entities such as history
    // and plan have no fixture cell and give null.
    switch (entity) {
    case ENTITY_MASTER: return Make<CFixtureMstCell>();
    case ENTITY_LOCATION: return Make<CFixtureLocCell>();
    case ENTITY_FINANCIAL: return Make<CFixtureFinCell>();
    case ENTITY_LOCATION_ROLL: return Make<CLocLrlCell>();
    case ENTITY_MARKET_ROLL: return Make<CLocMrlCell>();
    case ENTITY_MOVEMENT: return Make<CMovementCell>();
    default: return nullptr;
    }
}

CCubeCell* ProductLevelCell(DWORD entity)
{
    switch (entity) {
    case ENTITY_MASTER: return Make<CProductMstCell>();
    case ENTITY_LOCATION: return Make<CProductLocCell>();
    case ENTITY_MARKETING: return Make<CProductMktCell>();
    case ENTITY_FINANCIAL: return Make<CProductFinCell>();
    case ENTITY_LOCATION_ROLL: return Make<CProductLrlCell>();
    case ENTITY_MARKET_ROLL: return Make<CProductMrlCell>();
    // The same movement class serves location, fixture and product levels.
    case ENTITY_MOVEMENT: return Make<CMovementCell>();
    case ENTITY_MASTER_ASSORTMENT: return Make<CMasterAssortmentCell>();
    case ENTITY_SUBASSORTMENT: return Make<CSubAssCell>();
    case ENTITY_SUBASSORTMENT_PERIOD: return Make<CSubAssPdCell>();
    case ENTITY_ASSORTMENT_PERIOD: return Make<CAssortmentByPdCell>();
    case ENTITY_ASSORTMENT: return Make<CAssortmentCell>();
    case ENTITY_PRODUCT_MERCH: return Make<CProductMerchCell>();
    default: return nullptr;
    }
}

CCubeCell* MerchandiseLevelCell(DWORD entity, PLANE_TYPE plane)
{
    // The plane tests come before the entity test and their order matters: PLANE_CATEGORY_MASTER
    // gives a CCmastCell whatever the entity is, so a tree cell is made only for other planes.
    if (plane == PLANE_SUBASSORTMENT_MERCH && entity == ENTITY_ASSORTMENT)
        return Make<CSbassortAupCell>();
    if (plane == PLANE_CATEGORY_MASTER)
        return Make<CCmastCell>();
    if (entity == ENTITY_LOCATION || entity == ENTITY_MERCH_TREE || entity == ENTITY_TREE_NODE)
        return Make<CTreeCell>();
    return nullptr;
}

}  // namespace

CCubeCell* CCellBuilder::CreateCell(HL_TYPE level, DWORD entity, PLANE_TYPE plane)
{
    // Ranges are compared as numbers, so a level added to HL_TYPE between two bounds joins that
    // range without any change here.
    if (level >= HL_LOCATION1 && level <= HL_SECTION)
        return LocationLevelCell(entity, plane);
    if (level == HL_FIXTURE || level == HL_SUBFIXTURE)
        return FixtureLevelCell(entity);
    if (level == HL_PRODUCT)
        return ProductLevelCell(entity);
    if (level >= HL_MERCH1 && level <= HL_MERCH10)
        return MerchandiseLevelCell(entity, plane);
    // Only the first two time levels have a cell, and only for the time entity.
    if ((level == HL_TIME1 || level == HL_TIME1 + 1) && entity == ENTITY_TIME)
        return Make<CTimeCell>();
    // The merchandise root lies outside the merchandise range above and accepts only the tree node
    // entity.
    if (level == HL_MERCH_ROOT && entity == ENTITY_TREE_NODE)
        return Make<CTreeCell>();
    return nullptr;
}
