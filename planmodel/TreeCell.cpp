/*
 * Gives the tree and category master cells their entity bits, and picks a tree cell's primary
 * entity from its current level.
 */
#include "TreeCell.h"

IMPLEMENT_DYNCREATE(CTreeCell, CCubeCell)
IMPLEMENT_DYNCREATE(CCmastCell, CCubeCell)

CTreeCell::CTreeCell()
{
    AddEntity(ENTITY_MERCH_TREE);
    AddEntity(ENTITY_TREE_NODE);
}

DWORD CTreeCell::GetPrimaryEntity() const
{
    const HL_TYPE level = GetHierarchyLevel();
    return level == HL_MERCH1 || level == HL_MERCH_ROOT ? ENTITY_TREE_NODE : ENTITY_MERCH_TREE;
}

CCmastCell::CCmastCell()
{
    AddEntity(ENTITY_TREE_NODE);
}
