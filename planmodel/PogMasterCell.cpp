/*
 * Gives each new cell one entity of its own and three link entities.
 */
#include "PogMasterCell.h"

IMPLEMENT_DYNCREATE(CPogMasterCell, CCubeCell)

CPogMasterCell::CPogMasterCell()
{
    AddEntity(ENTITY_POGMASTER);
    AddLinkEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_LOCATION_ROLL);
    AddLinkEntity(ENTITY_MASTER);
}
