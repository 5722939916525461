/*
 * Declares which entities the three automation cells carry: each constructor adds its own record's
 * entity first, then links the entities whose data may accompany it.
 */
#include "AutoOutcomeCell.h"

IMPLEMENT_DYNCREATE(CAutoOutcomeCell, CCubeCell)
IMPLEMENT_DYNCREATE(CAutoModelingCell, CCubeCell)
IMPLEMENT_DYNCREATE(CPogMaintenanceCell, CCubeCell)

CAutoOutcomeCell::CAutoOutcomeCell()
{
    AddEntity(ENTITY_AUTOMATION_RESULTS);
    AddLinkEntity(ENTITY_MERCH_TREE);
    AddLinkEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_MASTER);
}

CAutoModelingCell::CAutoModelingCell()
{
    AddEntity(ENTITY_AUTOMODELING);
    AddLinkEntity(ENTITY_MERCH_TREE);
    AddLinkEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_MASTER);
}

// Unlike the two cells above, this one has no link to the merchandise tree.
CPogMaintenanceCell::CPogMaintenanceCell()
{
    AddEntity(ENTITY_POG_MAINTENANCE);
    AddLinkEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_MASTER);
}
