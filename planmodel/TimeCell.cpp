/*
 * Gives each new cell the time entity.
 */
#include "TimeCell.h"

IMPLEMENT_DYNCREATE(CTimeCell, CCubeCell)

CTimeCell::CTimeCell()
{
    AddEntity(ENTITY_TIME);
}
