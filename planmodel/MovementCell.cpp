/*
 * Sets the movement cell's own entity bit and its location link.
 */
#include "MovementCell.h"

IMPLEMENT_DYNCREATE(CMovementCell, CCubeCell)

CMovementCell::CMovementCell()
{
    AddEntity(ENTITY_MOVEMENT);
    AddLinkEntity(ENTITY_LOCATION);
}
