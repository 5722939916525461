#include "ProductCube.h"

#include "Planes.h"

#include "EntityBits.h"
#include "Preference.h"

IMPLEMENT_DYNAMIC(CProductCube, CCube)

CProductCube::CProductCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name) : CCube(pDb, level, name)
{
    AddEntity(ENTITY_MASTER);
    if (CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0))
        AddEntity(ENTITY_PRODUCT_MERCH);
    for (DWORD entity : {ENTITY_LOCATION, ENTITY_FINANCIAL, ENTITY_MARKETING, ENTITY_MARKET_ROLL, ENTITY_LOCATION_ROLL,
                         ENTITY_ASSORTMENT, ENTITY_MASTER_ASSORTMENT, ENTITY_SUBASSORTMENT,
                         ENTITY_SUBASSORTMENT_PERIOD, ENTITY_ASSORTMENT_PERIOD})
        AddEntity(entity);
}

CPlane* CProductCube::CreatePlane(PLANE_TYPE type) const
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
    case PLANE_ASSORTMENT:
        return new CAssortmentPlane(m_level);
    case PLANE_SUBASSORTMENT:
        return new CSubAssPlane(m_level);
    case PLANE_SUBASSORTMENT_PERIOD:
        return new CSubAssPDPlane(m_level);
    case PLANE_ASSORTMENT_PERIOD:
        return new CAssortmentByPdPlane(m_level);
    case PLANE_MASTER_ASSORTMENT:
        return new CMasterAssortmentPlane(m_level);
    default:
        return nullptr;
    }
}
