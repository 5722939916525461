// Cells of the master plane: the level's own table (entity 0x1). The subclasses differ only in
// their run-time class, by which grids and layouts tell locations, fixtures and products apart
// (and the product master in the marketing rows it may link to).
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CMasterCell : public CCubeCell {
    DECLARE_DYNCREATE(CMasterCell)
public:
    CMasterCell();

    PLANE_TYPE GetPlaneType() const override { return PLANE_MASTER; }
    DWORD GetPrimaryEntity() const override { return ENTITY_MASTER; }
    // The base change; once it has succeeded, the location cells that link to this master
    // redraw their objects for the field.
    BOOL SetValue(WORD appField, CDV* pValue) override;

    // Each cell in the many links of a master updates its drawn object for the field.
    static void UpdateLinkedPObjects(const CCubeCell& master, WORD appField);
};

class CLocMstCell : public CMasterCell {
    DECLARE_DYNCREATE(CLocMstCell)
public:
    CCubeCell* NewCell() const override { return new CLocMstCell; }
};

class CFixtureMstCell : public CMasterCell {
    DECLARE_DYNCREATE(CFixtureMstCell)
public:
    CCubeCell* NewCell() const override { return new CFixtureMstCell; }
};

class CProductMstCell : public CMasterCell {
    DECLARE_DYNCREATE(CProductMstCell)
public:
    CProductMstCell();
    CCubeCell* NewCell() const override { return new CProductMstCell; }
};

// The product's merchandise attributes (entity 0x800000), kept in their own table; a change
// redraws the linked location cells as a master change does.
class CProductMerchCell : public CCubeCell {
    DECLARE_DYNCREATE(CProductMerchCell)
public:
    CProductMerchCell();

    PLANE_TYPE GetPlaneType() const override { return PLANE_MERCH_MASTER; }
    DWORD GetPrimaryEntity() const override { return ENTITY_PRODUCT_MERCH; }
    CCubeCell* NewCell() const override { return new CProductMerchCell; }
    BOOL SetValue(WORD appField, CDV* pValue) override;
};
