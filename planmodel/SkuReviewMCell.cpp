/*
 * Gives each new cell the item analysis entity and a link to the location entity.
 */
#include "SkuReviewMCell.h"

IMPLEMENT_DYNCREATE(CSkuReviewMCell, CCubeCell)

CSkuReviewMCell::CSkuReviewMCell()
{
    AddEntity(ENTITY_ITEM_ANALYSIS);
    AddLinkEntity(ENTITY_LOCATION);
}
