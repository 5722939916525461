// PFixtureChild: what the physical model says of the fixture a product stands on.
#pragma once

class PObject;

class PFixtureChild {
public:
    // Whether the products of the fixture are placed at x-coordinate gaps: a shelf (fixture
    // type 2) with an x justification (value 26) whose "Use X Gaps" value (305) is set.
    static int GetUseXCoordGaps(const PObject& fixture);
};
