/*
 * Registers the location-roll entity in the base constructor, so both derived classes have it.
 */
#include "LocationRollCell.h"

IMPLEMENT_DYNCREATE(CLocationRollCell, CCubeCell)
IMPLEMENT_DYNCREATE(CLocLrlCell, CLocationRollCell)
IMPLEMENT_DYNCREATE(CProductLrlCell, CLocationRollCell)

CLocationRollCell::CLocationRollCell()
{
    AddEntity(ENTITY_LOCATION_ROLL);
}
