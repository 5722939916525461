/*
 * Gives the master and merchandise cells their entity and link bits, and passes a successful value
 * change on to the drawn objects of the many-linked cells.
 */
#include "MasterCell.h"

IMPLEMENT_DYNCREATE(CMasterCell, CCubeCell)
IMPLEMENT_DYNCREATE(CLocMstCell, CMasterCell)
IMPLEMENT_DYNCREATE(CFixtureMstCell, CMasterCell)
IMPLEMENT_DYNCREATE(CProductMstCell, CMasterCell)
IMPLEMENT_DYNCREATE(CProductMerchCell, CCubeCell)

CMasterCell::CMasterCell()
{
    AddEntity(ENTITY_MASTER);
}

BOOL CMasterCell::SetValue(WORD appField, CDV* pValue)
{
    if (!CCubeCell::SetValue(appField, pValue))
        return FALSE;
    // A change the base refuses returns before this, so it redraws nothing.
    UpdateLinkedPObjects(*this, appField);
    return TRUE;
}

void CMasterCell::UpdateLinkedPObjects(const CCubeCell& master, WORD appField)
{
    POSITION pos = nullptr;
    for (CCubeCell* linked = master.GetFirstManyLink(pos); linked; linked = master.GetNextManyLink(pos)) {
        linked->BeginUpdate();
        linked->UpdatePObject(appField);
        linked->EndUpdate();
    }
}

CProductMstCell::CProductMstCell()
{
    AddLinkEntity(ENTITY_MARKETING);
}

CProductMerchCell::CProductMerchCell()
{
    AddEntity(ENTITY_PRODUCT_MERCH);
    AddLinkEntity(ENTITY_MASTER);
    AddLinkEntity(ENTITY_MARKETING);
}

BOOL CProductMerchCell::SetValue(WORD appField, CDV* pValue)
{
    if (!CCubeCell::SetValue(appField, pValue))
        return FALSE;
    // This class does not derive from CMasterCell, so it borrows the static helper, which takes
    // any cell as master.
    CMasterCell::UpdateLinkedPObjects(*this, appField);
    return TRUE;
}
