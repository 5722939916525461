/*
 * Registers the market-roll entity and its four link entities; the parent is reached through the
 * location link, so a cell without that link has none.
 */
#include "MarketRollCell.h"

#include "LinkedParent.h"

IMPLEMENT_DYNCREATE(CMarketRollCell, CCubeCell)
IMPLEMENT_DYNCREATE(CLocMrlCell, CMarketRollCell)
IMPLEMENT_DYNCREATE(CProductMrlCell, CMarketRollCell)

CMarketRollCell::CMarketRollCell()
{
    AddEntity(ENTITY_MARKET_ROLL);
    AddLinkEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_MERCH_TREE);
    AddLinkEntity(ENTITY_TREE_NODE);
    AddLinkEntity(ENTITY_MASTER);
}

CRelative* CMarketRollCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_LOCATION);
}
