/*
 * Sets up a cube with a fixed list of entities, one of them dependent on a preference, and makes
 * planes for nine accepted types.
 */
#include "ProductCube.h"

#include "Planes.h"

#include "EntityBits.h"
#include "Preference.h"

IMPLEMENT_DYNAMIC(CProductCube, CCube)

CProductCube::CProductCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name) : CCube(pDb, level, name)
{
    // The merchandise entity is added only when the setting is non-zero; its default of 0 leaves
    // it out.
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
    // The product cube makes no plane of another type.
    switch (type) {
    case PLANE_MASTER:
    case PLANE_LOCATION:
    case PLANE_FINANCIAL:
    case PLANE_MARKET_ROLL:
    case PLANE_ASSORTMENT:
    case PLANE_SUBASSORTMENT:
    case PLANE_SUBASSORTMENT_PERIOD:
    case PLANE_ASSORTMENT_PERIOD:
    case PLANE_MASTER_ASSORTMENT:
        // The plane takes the cube's own level, whatever level that was constructed with.
        return NewPlaneOfType(type, m_level);
    default:
        return nullptr;
    }
}
