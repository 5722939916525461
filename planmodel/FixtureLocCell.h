// CFixtureLocCell: the location cell of a fixture or sub-fixture (levels 8 and 9), whose
// object's kind follows its fixture type. CShelfLocCell answers a shelf's x-gap setting.
#pragma once

#include "LocationCell.h"

class CFixtureLocCell : public CLocationCell {
    DECLARE_DYNCREATE(CFixtureLocCell)
public:
    CCubeCell* NewCell() const override { return new CFixtureLocCell; }
    // Level 8: a bin for fixture type 3; level 9: a pegboard for type 4; else a plain
    // object; none at other levels.
    PObject* CreatePObject() override;
    // An edit of a fixture in a BPT section resets the section's BPT record first.
    BOOL SetValue(WORD appField, CDV* pValue) override;

    // A shelf (fixture type 2) with a stack height limit above 0.000001.
    BOOL IsShelfWithStackHeightLimit() const;
    // Whether any child is such a shelf.
    BOOL IsFixtureWithStackHeightLimit() const;
};

class CShelfLocCell : public CFixtureLocCell {
    DECLARE_DYNCREATE(CShelfLocCell)
public:
    CCubeCell* NewCell() const override { return new CFixtureLocCell; }

    // The x-gap setting (field 305) of a shelf that justifies its products (field 26); 0 for
    // other fixtures. The static form answers for any fixture-location cell from its fields.
    int GetUseXCoordGaps() const { return GetUseXCoordGaps(*this); }
    static int GetUseXCoordGaps(const CCubeCell& fixture);
};
