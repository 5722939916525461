/*
 * Registers the two marketing cell classes and sets the entity bit.
 */
#include "MarketingCell.h"

IMPLEMENT_DYNCREATE(CMarketingCell, CCubeCell)
IMPLEMENT_DYNCREATE(CProductMktCell, CMarketingCell)

CMarketingCell::CMarketingCell()
{
    AddEntity(ENTITY_MARKETING);
}
