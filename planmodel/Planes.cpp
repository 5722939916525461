/*
 * Names the base entity of the planes that need one and creates planes by type. NewPlaneOfType
 * maps a type to its class, and NewPlaneAmong builds on it for callers that accept only certain
 * types.
 */
#include "Planes.h"

#include "EntityBits.h"

DWORD CMarketFincPlane::GetBaseEntity() const
{
    return ENTITY_MARKET_FINANCIALS;
}

DWORD CMktFCHistPlane::GetBaseEntity() const
{
    return ENTITY_HISTORY;
}

DWORD CMktFCPlanPlane::GetBaseEntity() const
{
    return ENTITY_PLAN;
}

DWORD CSbassortAupPlane::GetBaseEntity() const
{
    return ENTITY_ASSORTMENT;
}

// The caller owns the new plane. A null result means the type has no class here, which lets
// NewPlaneAmong fall back to a plain plane.
CPlane* NewPlaneOfType(PLANE_TYPE type, HL_TYPE level)
{
    switch (type) {
    case PLANE_MASTER:
        return new CMasterPlane(level);
    case PLANE_LOCATION:
        return new CLocationPlane(level);
    case PLANE_FINANCIAL:
        return new CFinancialPlane(level);
    case PLANE_MARKET_ROLL:
        return new CMarketRollPlane(level);
    case PLANE_TREE:
        return new CTreePlane(level);
    case PLANE_ASSORTMENT:
        return new CAssortmentPlane(level);
    case PLANE_SUBASSORTMENT:
        return new CSubAssPlane(level);
    case PLANE_SUBASSORTMENT_PERIOD:
        return new CSubAssPDPlane(level);
    case PLANE_ASSORTMENT_PERIOD:
        return new CAssortmentByPdPlane(level);
    case PLANE_MARKET_FINANCIALS:
        return new CMarketFincPlane(level);
    case PLANE_FINANCIAL_PLAN:
        return new CFinPlanPlane(level);
    case PLANE_MASTER_ASSORTMENT:
        return new CMasterAssortmentPlane(level);
    case PLANE_MARKET_HISTORY:
        return new CMktFCHistPlane(level);
    case PLANE_MARKET_PLAN:
        return new CMktFCPlanPlane(level);
    case PLANE_TIME:
        return new CTimePlane(level);
    case PLANE_SUBASSORTMENT_MERCH:
        return new CSbassortAupPlane(level);
    default:
        return nullptr;
    }
}

CPlane* NewPlaneAmong(PLANE_TYPE type, HL_TYPE level, std::initializer_list<PLANE_TYPE> types)
{
    for (PLANE_TYPE t : types)
        if (t == type)
            if (CPlane* pPlane = NewPlaneOfType(type, level))
                return pPlane;
    // Reached when the type is not in the list, or is listed but has no class of its own, so the
    // caller gets a plane either way.
    return new CPlane(level);
}
