// The plane classes by plane type: each keeps its level and names its type and, for planes
// that combine rows of several entities, the entity of their cells.
#pragma once

#include "Plane.h"

#include <initializer_list>

// The stores, sections or products themselves.
class CMasterPlane : public CPlane {
public:
    explicit CMasterPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_MASTER; }
};

// Rows placed in a location.
class CLocationPlane : public CPlane {
public:
    explicit CLocationPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_LOCATION; }
};

// Financial history.
class CFinancialPlane : public CPlane {
public:
    explicit CFinancialPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_FINANCIAL; }
};

// Marketing rolls.
class CMarketRollPlane : public CPlane {
public:
    explicit CMarketRollPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_MARKET_ROLL; }
};

// Merchandise tree nodes.
class CTreePlane : public CPlane {
public:
    explicit CTreePlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_TREE; }
};

// Assortment rows.
class CAssortmentPlane : public CPlane {
public:
    explicit CAssortmentPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_ASSORTMENT; }
};

// Sub-assortment rows.
class CSubAssPlane : public CPlane {
public:
    explicit CSubAssPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_SUBASSORTMENT; }
};

// Sub-assortment rows by period.
class CSubAssPDPlane : public CPlane {
public:
    explicit CSubAssPDPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_SUBASSORTMENT_PERIOD; }
};

// Assortment rows by period.
class CAssortmentByPdPlane : public CPlane {
public:
    explicit CAssortmentByPdPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_ASSORTMENT_PERIOD; }
};

// Market history and plan merged.
class CMarketFincPlane : public CPlane {
public:
    explicit CMarketFincPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_MARKET_FINANCIALS; }
    DWORD GetBaseEntity() const override;
};

// Financial plan rows.
class CFinPlanPlane : public CPlane {
public:
    explicit CFinPlanPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_FINANCIAL_PLAN; }
};

// Master assortment rows.
class CMasterAssortmentPlane : public CPlane {
public:
    explicit CMasterAssortmentPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_MASTER_ASSORTMENT; }
};

// Market forecast history.
class CMktFCHistPlane : public CPlane {
public:
    explicit CMktFCHistPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_MARKET_HISTORY; }
    DWORD GetBaseEntity() const override;
};

// Market forecast plan.
class CMktFCPlanPlane : public CPlane {
public:
    explicit CMktFCPlanPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_MARKET_PLAN; }
    DWORD GetBaseEntity() const override;
};

// Periods.
class CTimePlane : public CPlane {
public:
    explicit CTimePlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_TIME; }
};

// Sub-assortment by unit of planning.
class CSbassortAupPlane : public CPlane {
public:
    explicit CSbassortAupPlane(HL_TYPE level) : CPlane(level) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_SUBASSORTMENT_MERCH; }
    DWORD GetBaseEntity() const override;
};

// A new plane of the class of a type, or null for a type without a class of its own.
CPlane* NewPlaneOfType(PLANE_TYPE type, HL_TYPE level);
// A new plane of the class of a type when the type is one of those given, else a plain plane.
CPlane* NewPlaneAmong(PLANE_TYPE type, HL_TYPE level, std::initializer_list<PLANE_TYPE> types);
