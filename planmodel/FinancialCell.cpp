/*
 * The constructor registers the financial entity and a link to the location entity, and GetParent
 * looks for the parent through that same entity.
 */
#include "FinancialCell.h"

#include "LinkedParent.h"

IMPLEMENT_DYNCREATE(CFinancialCell, CCubeCell)
IMPLEMENT_DYNCREATE(CLocFinCell, CFinancialCell)
IMPLEMENT_DYNCREATE(CFixtureFinCell, CFinancialCell)
IMPLEMENT_DYNCREATE(CProductFinCell, CFinancialCell)

CFinancialCell::CFinancialCell()
{
    AddEntity(ENTITY_FINANCIAL);
    AddLinkEntity(ENTITY_LOCATION);
}

CRelative* CFinancialCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_LOCATION);
}
