// Cells of the financial (history) rows of an entity (entity 0x10), under the parent of the
// location they belong to.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CFinancialCell : public CCubeCell {
    DECLARE_DYNCREATE(CFinancialCell)
public:
    CFinancialCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_FINANCIAL; }
    DWORD GetPrimaryEntity() const override { return ENTITY_FINANCIAL; }
    CRelative* GetParent() const override;
};

class CLocFinCell : public CFinancialCell {
    DECLARE_DYNCREATE(CLocFinCell)
public:
    CCubeCell* NewCell() const override { return new CLocFinCell; }
};

class CFixtureFinCell : public CFinancialCell {
    DECLARE_DYNCREATE(CFixtureFinCell)
public:
    CCubeCell* NewCell() const override { return new CFixtureFinCell; }
};

class CProductFinCell : public CFinancialCell {
    DECLARE_DYNCREATE(CProductFinCell)
public:
    CCubeCell* NewCell() const override { return new CProductFinCell; }
};
