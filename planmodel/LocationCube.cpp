/*
 * Registers the entities that cells of the location levels may hold and names the plane types that
 * can be created for them. The entity list is fixed except for one addition that depends on the
 * level.
 */
#include "LocationCube.h"

#include "Planes.h"

#include "EntityBits.h"

IMPLEMENT_DYNAMIC(CLocationCube, CCube)

CLocationCube::CLocationCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name) : CCube(pDb, level, name)
{
    for (DWORD entity : {ENTITY_MASTER, ENTITY_LOCATION, ENTITY_FINANCIAL, ENTITY_MARKET_ROLL, ENTITY_LOCATION_ROLL,
                         ENTITY_HISTORY, ENTITY_PLAN, ENTITY_ADJUSTMENT, ENTITY_BPT})
        AddEntity(entity);
    // Only these two levels receive the market financials entity.
    if (level == HL_LOCATION1 || level == HL_STORE)
        AddEntity(ENTITY_MARKET_FINANCIALS);
}

CPlane* CLocationCube::CreatePlane(PLANE_TYPE type) const
{
    return NewPlaneAmong(type, m_level, {PLANE_MASTER, PLANE_LOCATION, PLANE_FINANCIAL, PLANE_MARKET_ROLL,
                                         PLANE_MARKET_FINANCIALS, PLANE_FINANCIAL_PLAN, PLANE_MARKET_HISTORY,
                                         PLANE_MARKET_PLAN});
}
