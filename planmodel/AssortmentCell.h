// Cells of the assortment rows of products (master assortment, sub-assortment, sub-assortment
// by period, assortment by period, assortment) and of merchandise nodes (sub-assortment data).
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CMasterAssortmentCell : public CCubeCell {
    DECLARE_DYNCREATE(CMasterAssortmentCell)
public:
    CMasterAssortmentCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_MASTER_ASSORTMENT; }
    DWORD GetPrimaryEntity() const override { return ENTITY_MASTER_ASSORTMENT; }
    CCubeCell* NewCell() const override { return new CMasterAssortmentCell; }
    CRelative* GetParent() const override;
};

class CSubAssCell : public CCubeCell {
    DECLARE_DYNCREATE(CSubAssCell)
public:
    CSubAssCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_SUBASSORTMENT; }
    DWORD GetPrimaryEntity() const override { return ENTITY_SUBASSORTMENT; }
    CCubeCell* NewCell() const override { return new CSubAssCell; }
    CRelative* GetParent() const override;
};

// A product of a sub-assortment by period. From "product version" 5.2 on such rows are product
// master rows (or, with SEPARATE_MERCH_TABLE, product merchandise rows) of level 10 without a
// parent; the plane type, primary entity and parent follow the two preferences as they are
// when asked, the entity masks as they were at construction.
class CSubAssPdCell : public CCubeCell {
    DECLARE_DYNCREATE(CSubAssPdCell)
public:
    CSubAssPdCell();
    PLANE_TYPE GetPlaneType() const override;
    DWORD GetPrimaryEntity() const override;
    CCubeCell* NewCell() const override { return new CSubAssPdCell; }
    CRelative* GetParent() const override;
};

class CAssortmentByPdCell : public CCubeCell {
    DECLARE_DYNCREATE(CAssortmentByPdCell)
public:
    CAssortmentByPdCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_ASSORTMENT_PERIOD; }
    DWORD GetPrimaryEntity() const override { return ENTITY_ASSORTMENT_PERIOD; }
    CCubeCell* NewCell() const override { return new CAssortmentByPdCell; }
    CRelative* GetParent() const override;
};

class CAssortmentCell : public CCubeCell {
    DECLARE_DYNCREATE(CAssortmentCell)
public:
    CAssortmentCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_ASSORTMENT; }
    DWORD GetPrimaryEntity() const override { return ENTITY_ASSORTMENT; }
    CCubeCell* NewCell() const override { return new CAssortmentCell; }
    CRelative* GetParent() const override;
};

// Sub-assortment data of a merchandise node.
class CSbassortAupCell : public CCubeCell {
    DECLARE_DYNCREATE(CSbassortAupCell)
public:
    CSbassortAupCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_SUBASSORTMENT_MERCH; }
    DWORD GetPrimaryEntity() const override { return ENTITY_ASSORTMENT; }
    CCubeCell* NewCell() const override { return new CSbassortAupCell; }
    CRelative* GetParent() const override;
};
