#include "TimeCube.h"

#include "Planes.h"

#include "EntityBits.h"

IMPLEMENT_DYNAMIC(CTimeCube, CCube)

CTimeCube::CTimeCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name) : CCube(pDb, level, name)
{
    AddEntity(ENTITY_TIME);
}

CPlane* CTimeCube::CreatePlane(PLANE_TYPE type) const
{
    if (type == PLANE_TIME)
        return new CTimePlane(m_level);
    return new CPlane(m_level);
}
