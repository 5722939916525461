/*
 * Gives the BPT cell its own entity and links to location and master.
 */
#include "BPTCell.h"

IMPLEMENT_DYNCREATE(CBPTCell, CCubeCell)

CBPTCell::CBPTCell()
{
    AddEntity(ENTITY_BPT);
    AddLinkEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_MASTER);
}
