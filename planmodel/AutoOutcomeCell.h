// Cells of the automation records of a location: automation results (entity 0x8000000),
// auto-modeling records (entity 0x10000000) and planogram maintenance jobs (entity 0x20000000).
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

// The primary entity reported here is the one the constructor adds, so the two have to be changed
// together; the same holds for the two classes below.
class CAutoOutcomeCell : public CCubeCell {
    DECLARE_DYNCREATE(CAutoOutcomeCell)
public:
    CAutoOutcomeCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_AUTOMATION_RESULTS; }
    DWORD GetPrimaryEntity() const override { return ENTITY_AUTOMATION_RESULTS; }
    // Returns a freshly constructed cell of the same class, not a copy of this one's contents.
    CCubeCell* NewCell() const override { return new CAutoOutcomeCell; }
};

class CAutoModelingCell : public CCubeCell {
    DECLARE_DYNCREATE(CAutoModelingCell)
public:
    CAutoModelingCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_AUTOMODELING; }
    DWORD GetPrimaryEntity() const override { return ENTITY_AUTOMODELING; }
    CCubeCell* NewCell() const override { return new CAutoModelingCell; }
};

// Linked to location and master only, so it differs from its two neighbours in more than the
// entity and plane type.
class CPogMaintenanceCell : public CCubeCell {
    DECLARE_DYNCREATE(CPogMaintenanceCell)
public:
    CPogMaintenanceCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_POG_MAINTENANCE; }
    DWORD GetPrimaryEntity() const override { return ENTITY_POG_MAINTENANCE; }
    CCubeCell* NewCell() const override { return new CPogMaintenanceCell; }
};
