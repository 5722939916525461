#include "AssortmentCell.h"

#include "LinkedParent.h"

#include "Preference.h"

IMPLEMENT_DYNCREATE(CMasterAssortmentCell, CCubeCell)
IMPLEMENT_DYNCREATE(CSubAssCell, CCubeCell)
IMPLEMENT_DYNCREATE(CSubAssPdCell, CCubeCell)
IMPLEMENT_DYNCREATE(CAssortmentByPdCell, CCubeCell)
IMPLEMENT_DYNCREATE(CAssortmentCell, CCubeCell)
IMPLEMENT_DYNCREATE(CSbassortAupCell, CCubeCell)

namespace {

BOOL SeparateMerchTable()
{
    return CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) != 0;
}

// From this version on, sub-assortment products by period are read as product rows.
BOOL ProductRowsByPeriod()
{
    return CPreference::GetSetting("product version", 0.0f) >= 5.2f;
}

}  // namespace

CMasterAssortmentCell::CMasterAssortmentCell()
{
    AddEntity(ENTITY_MASTER_ASSORTMENT);
    if (SeparateMerchTable())
        AddLinkEntity(ENTITY_PRODUCT_MERCH);
    AddLinkEntity(ENTITY_MASTER);
    AddLinkEntity(ENTITY_MARKETING);
    AddLinkEntity(ENTITY_LOCATION);
}

CRelative* CMasterAssortmentCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_MASTER);
}

CSubAssCell::CSubAssCell()
{
    AddEntity(ENTITY_SUBASSORTMENT);
    AddLinkEntity(ENTITY_MASTER_ASSORTMENT);
    if (SeparateMerchTable())
        AddLinkEntity(ENTITY_PRODUCT_MERCH);
    AddLinkEntity(ENTITY_MASTER);
    AddLinkEntity(ENTITY_LOCATION);
}

CRelative* CSubAssCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_MASTER_ASSORTMENT);
}

CSubAssPdCell::CSubAssPdCell()
{
    const BOOL separate = SeparateMerchTable();
    if (!ProductRowsByPeriod()) {
        AddEntity(ENTITY_SUBASSORTMENT_PERIOD);
        AddLinkEntity(ENTITY_MASTER_ASSORTMENT);
        if (separate)
            AddLinkEntity(ENTITY_PRODUCT_MERCH);
        AddLinkEntity(ENTITY_MASTER);
        AddLinkEntity(ENTITY_SUBASSORTMENT);
        return;
    }
    SetLevel(HL_PRODUCT);
    if (separate) {
        AddEntity(ENTITY_PRODUCT_MERCH);
        AddLinkEntity(ENTITY_MASTER);
    } else {
        AddEntity(ENTITY_MASTER);
    }
    for (DWORD link : {ENTITY_LOCATION, ENTITY_MARKETING, ENTITY_PLAN, ENTITY_TREE_NODE, ENTITY_MERCH_TREE})
        AddLinkEntity(link);
}

PLANE_TYPE CSubAssPdCell::GetPlaneType() const
{
    if (!ProductRowsByPeriod())
        return PLANE_SUBASSORTMENT_PERIOD;
    return SeparateMerchTable() ? PLANE_MERCH_MASTER : PLANE_MASTER;
}

DWORD CSubAssPdCell::GetPrimaryEntity() const
{
    if (!ProductRowsByPeriod())
        return ENTITY_SUBASSORTMENT_PERIOD;
    return SeparateMerchTable() ? ENTITY_PRODUCT_MERCH : ENTITY_MASTER;
}

CRelative* CSubAssPdCell::GetParent() const
{
    return ProductRowsByPeriod() ? nullptr : LinkedParent(*this, ENTITY_SUBASSORTMENT);
}

CAssortmentByPdCell::CAssortmentByPdCell()
{
    AddEntity(ENTITY_ASSORTMENT_PERIOD);
}

CRelative* CAssortmentByPdCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_MASTER);
}

CAssortmentCell::CAssortmentCell()
{
    AddEntity(ENTITY_ASSORTMENT);
}

CRelative* CAssortmentCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_MASTER);
}

CSbassortAupCell::CSbassortAupCell()
{
    AddEntity(ENTITY_ASSORTMENT);
    AddLinkEntity(ENTITY_MASTER);
    AddLinkEntity(ENTITY_MERCH_TREE);
    AddLinkEntity(ENTITY_TREE_NODE);
}

CRelative* CSbassortAupCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_MASTER);
}
