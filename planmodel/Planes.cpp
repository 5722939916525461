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
