// CLocationCell: a cell of the location plane (entity 0x2): an entity placed somewhere (a
// store or section, a fixture, a product on a fixture), drawn through its physical object.
#pragma once

#include "PhysicalCell.h"

class CLocationCell : public TPhysicalCell<CLocationCell> {
    DECLARE_DYNCREATE(CLocationCell)
public:
    CLocationCell();

    PLANE_TYPE GetPlaneType() const override { return PLANE_LOCATION; }
    DWORD GetPrimaryEntity() const override { return ENTITY_LOCATION; }
    CCubeCell* NewCell() const override { return new CLocationCell; }

protected:
    // Before an edit of a BPT section (field 903 "T") or of anything placed in one: the BPT
    // record of the section (the global document's, level 7) is marked not valid (field 117
    // becomes 0). The section is given, or found in the global document by its id; nothing
    // happens without an id, a section or a BPT record.
    static void ResetSectionBPT(long sectionId, const CCubeCell* pSection);
};
