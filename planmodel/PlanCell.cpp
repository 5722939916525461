#include "PlanCell.h"

#include "LinkedParent.h"

IMPLEMENT_DYNCREATE(CHistCell, CCubeCell)
IMPLEMENT_DYNCREATE(CPlanCell, CCubeCell)
IMPLEMENT_DYNCREATE(CMarketFincCell, CCubeCell)
IMPLEMENT_DYNCREATE(CMktFCHistCell, CCubeCell)
IMPLEMENT_DYNCREATE(CMktFCPlanCell, CCubeCell)

namespace {

// The links of a market financials cell: its location and its merchandise node.
void AddMarketLinks(CCubeCell& cell)
{
    cell.AddLinkEntity(ENTITY_LOCATION);
    cell.AddLinkEntity(ENTITY_MERCH_TREE);
    cell.AddLinkEntity(ENTITY_TREE_NODE);
}

}  // namespace

CHistCell::CHistCell()
{
    AddEntity(ENTITY_HISTORY);
}

CRelative* CHistCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_LOCATION);
}

CPlanCell::CPlanCell()
{
    AddEntity(ENTITY_PLAN);
}

CRelative* CPlanCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_LOCATION);
}

CMarketFincCell::CMarketFincCell()
{
    AddEntity(ENTITY_HISTORY);
    AddEntity(ENTITY_PLAN);
    AddMarketLinks(*this);
}

CRelative* CMarketFincCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_LOCATION);
}

CMktFCHistCell::CMktFCHistCell()
{
    AddEntity(ENTITY_HISTORY);
    AddMarketLinks(*this);
}

CRelative* CMktFCHistCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_LOCATION);
}

CMktFCPlanCell::CMktFCPlanCell()
{
    AddEntity(ENTITY_PLAN);
    AddMarketLinks(*this);
}

CRelative* CMktFCPlanCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_LOCATION);
}
