#include "LocationCell.h"

IMPLEMENT_DYNCREATE(CLocationCell, CCubeCell)

CLocationCell::CLocationCell()
{
    AddEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_MASTER);
    AddLinkEntity(ENTITY_LOCATION_ROLL);
    AddLinkEntity(ENTITY_MOVEMENT);
}
