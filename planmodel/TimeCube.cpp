/*
 * Gives the cube the time entity and names PLANE_TIME as the only plane type to choose from.
 */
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
    return NewPlaneAmong(type, m_level, {PLANE_TIME});
}
