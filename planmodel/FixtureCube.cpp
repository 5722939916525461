/*
 * Gives cells of the fixture levels their entities in the constructor, and limits the planes they
 * can be shown in to three types.
 */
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
    return NewPlaneAmong(type, m_level, {PLANE_MASTER, PLANE_LOCATION, PLANE_FINANCIAL});
}
