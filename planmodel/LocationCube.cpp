#include "LocationCube.h"

#include "Planes.h"

#include "EntityBits.h"

IMPLEMENT_DYNAMIC(CLocationCube, CCube)

CLocationCube::CLocationCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name) : CCube(pDb, level, name)
{
    for (DWORD entity : {ENTITY_MASTER, ENTITY_LOCATION, ENTITY_FINANCIAL, ENTITY_MARKET_ROLL, ENTITY_LOCATION_ROLL,
                         ENTITY_HISTORY, ENTITY_PLAN, ENTITY_ADJUSTMENT, ENTITY_BPT})
        AddEntity(entity);
    if (level == HL_LOCATION1 || level == HL_STORE)
        AddEntity(ENTITY_MARKET_FINANCIALS);
}

CPlane* CLocationCube::CreatePlane(PLANE_TYPE type) const
{
    switch (type) {
    case PLANE_MASTER:
        return new CMasterPlane(m_level);
    case PLANE_LOCATION:
        return new CLocationPlane(m_level);
    case PLANE_FINANCIAL:
        return new CFinancialPlane(m_level);
    case PLANE_MARKET_ROLL:
        return new CMarketRollPlane(m_level);
    case PLANE_MARKET_FINANCIALS:
        return new CMarketFincPlane(m_level);
    case PLANE_FINANCIAL_PLAN:
        return new CFinPlanPlane(m_level);
    case PLANE_MARKET_HISTORY:
        return new CMktFCHistPlane(m_level);
    case PLANE_MARKET_PLAN:
        return new CMktFCPlanPlane(m_level);
    default:
        return new CPlane(m_level);
    }
}
