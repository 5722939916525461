/*
 * Builds the physical object of a fixture or sub-fixture and answers questions about shelves from
 * the cell's own fields. Writes pass through SetValue, which resets the section's BPT record
 * before the base class stores the value.
 */
#include "FixtureLocCell.h"

#include "SolidMgr.h"

IMPLEMENT_DYNCREATE(CFixtureLocCell, CLocationCell)
IMPLEMENT_DYNCREATE(CShelfLocCell, CFixtureLocCell)

namespace {

const WORD kSection = 10;
const WORD kFixtureType = 25;
const WORD kStackHeightLimit = 175;
const int kShelf = 2;

}  // namespace

PObject* CFixtureLocCell::CreatePObject()
{
    // The type is read as 0 when the field has no value, which gives a plain object at both
    // levels.
    const int type = GetIntValue(kFixtureType, 0, HL_NONE);
    POBJ_TYPE kind = POBJ_NONE;
    switch (GetHierarchyLevel()) {
    case HL_FIXTURE: kind = type == 3 ? POBJ_BIN : POBJ_SOLID; break;
    case HL_SUBFIXTURE: kind = type == 4 ? POBJ_PEGBOARD : POBJ_SOLID; break;
    default: return nullptr;
    }
    return SolidMgr().CreatePObject(kind);
}

BOOL CFixtureLocCell::SetValue(WORD appField, CDV* pValue)
{
    // Field 10 holds the section's id; with null for the section, the base class looks the section
    // up by that id.
    ResetSectionBPT(GetLongValue(kSection), nullptr);
    return CLocationCell::SetValue(appField, pValue);
}

BOOL CFixtureLocCell::IsShelfWithStackHeightLimit() const
{
    return GetIntValue(kFixtureType, 0, HL_NONE) == kShelf && GetFloatValue(kStackHeightLimit, 0, HL_NONE) > 0.000001f;
}

BOOL CFixtureLocCell::IsFixtureWithStackHeightLimit() const
{
    POSITION pos = nullptr;
    for (CRelative* child = GetFirstChild(pos); child; child = GetNextChild(pos)) {
        const CFixtureLocCell* fixture = dynamic_cast<const CFixtureLocCell*>(child);
        if (fixture && fixture->IsShelfWithStackHeightLimit())
            return TRUE;
    }
    return FALSE;
}

int CShelfLocCell::GetUseXCoordGaps(const CCubeCell& fixture)
{
    // A type 2 fixture with field 26 at 1 and field 305 at 3 gives 3; with field 26 at 0 it gives
    // 0.
    if (fixture.GetIntValue(kFixtureType, 0, HL_NONE) != kShelf || fixture.GetIntValue(26, 0, HL_NONE) == 0)
        return 0;
    return fixture.GetIntValue(305, 0, HL_NONE);
}
