// Cells of the history (entity 0x400) and plan (entity 0x800) rows of a location, and of the
// market financials that merge both for a merchandise node; all stand under the parent of
// the location they belong to.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CHistCell : public CCubeCell {
    DECLARE_DYNCREATE(CHistCell)
public:
    CHistCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_PLAN_HISTORY; }
    DWORD GetPrimaryEntity() const override { return ENTITY_HISTORY; }
    CCubeCell* NewCell() const override { return new CHistCell; }
    CRelative* GetParent() const override;
};

class CPlanCell : public CCubeCell {
    DECLARE_DYNCREATE(CPlanCell)
public:
    CPlanCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_PLAN_HISTORY; }
    DWORD GetPrimaryEntity() const override { return ENTITY_PLAN; }
    CCubeCell* NewCell() const override { return new CPlanCell; }
    CRelative* GetParent() const override;
};

// History and plan of a location for a merchandise node in one cell.
class CMarketFincCell : public CCubeCell {
    DECLARE_DYNCREATE(CMarketFincCell)
public:
    CMarketFincCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_MARKET_FINANCIALS; }
    DWORD GetPrimaryEntity() const override { return ENTITY_MARKET_FINANCIALS; }
    CCubeCell* NewCell() const override { return new CMarketFincCell; }
    CRelative* GetParent() const override;
};

class CMktFCHistCell : public CCubeCell {
    DECLARE_DYNCREATE(CMktFCHistCell)
public:
    CMktFCHistCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_MARKET_HISTORY; }
    DWORD GetPrimaryEntity() const override { return ENTITY_HISTORY; }
    CCubeCell* NewCell() const override { return new CMktFCHistCell; }
    CRelative* GetParent() const override;
};

class CMktFCPlanCell : public CCubeCell {
    DECLARE_DYNCREATE(CMktFCPlanCell)
public:
    CMktFCPlanCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_MARKET_PLAN; }
    DWORD GetPrimaryEntity() const override { return ENTITY_PLAN; }
    CCubeCell* NewCell() const override { return new CMktFCPlanCell; }
    CRelative* GetParent() const override;
};
