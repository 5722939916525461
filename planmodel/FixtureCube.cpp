#include "FixtureCube.h"

#include "Planes.h"

#include "EntityBits.h"

IMPLEMENT_DYNAMIC(CFixtureCube, CCube)

CFixtureCube::CFixtureCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name) : CCube(pDb, level, name)
{
    for (DWORD entity : {ENTITY_MASTER, ENTITY_LOCATION, ENTITY_FINANCIAL, ENTITY_MARKET_ROLL, ENTITY_LOCATION_ROLL})
        AddEntity(entity);
}

CPlane* CFixtureCube::CreatePlane(PLANE_TYPE type) const
{
    switch (type) {
    case PLANE_MASTER:
        return new CMasterPlane(m_level);
    case PLANE_LOCATION:
        return new CLocationPlane(m_level);
    case PLANE_FINANCIAL:
        return new CFinancialPlane(m_level);
    default:
        return new CPlane(m_level);
    }
}
