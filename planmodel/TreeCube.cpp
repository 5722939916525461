/*
 * Sets up the cube of a merchandise level: the entities it covers, the cells it makes for them and
 * the plane class for each plane type.
 */
#include "TreeCube.h"

#include "TreeCell.h"

#include "Planes.h"

#include "EntityBits.h"

IMPLEMENT_DYNAMIC(CTreeCube, CCube)

CTreeCube::CTreeCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name) : CCube(pDb, level, name)
{
    AddEntity(ENTITY_MERCH_TREE);
    AddEntity(ENTITY_TREE_NODE);
    if (level == HL_MERCH1)
        AddEntity(ENTITY_ASSORTMENT);
}

CCubeCell* CTreeCube::CreateCell(DWORD entity) const
{
    if (entity == ENTITY_MERCH_TREE || (entity == ENTITY_TREE_NODE && m_level == HL_MERCH1))
        return new CTreeCell;
    return nullptr;
}

CPlane* CTreeCube::CreatePlane(PLANE_TYPE type) const
{
    // Master and tree planes share one class; a type not named here gets a plain CPlane, never
    // null.
    if (type == PLANE_MASTER || type == PLANE_TREE)
        return new CTreePlane(m_level);
    if (type == PLANE_SUBASSORTMENT_MERCH)
        return new CSbassortAupPlane(m_level);
    return new CPlane(m_level);
}
