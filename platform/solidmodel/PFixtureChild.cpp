/*
 * Returns value 305 only for fixture type 2 with value 26 non-zero.
 */
#include "PFixtureChild.h"

#include "PObject.h"

int PFixtureChild::GetUseXCoordGaps(const PObject& fixture)
{
    if (fixture.GetInt(PObject::fixtureType) != 2 || fixture.GetInt(26) == 0)
        return 0;
    return fixture.GetInt(305);
}
