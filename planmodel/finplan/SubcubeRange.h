// CSubcubeRange: the range of one hierarchy inside a plan: a top level, the member at that
// level whose subtree the range covers, and the lowest level. Levels order through
// LevelToInt, so the merchandise root (70) sits just above merchandise level 11.
#pragma once

#include "HierarchyLevel.h"

class CSubcubeRange {
public:
    // The level as an integer for ordering: 70 gives 10, every other level itself.
    static int LevelToInt(HL_TYPE level);
    // The level's position in its own hierarchy: 1 to 10 themselves, 11 to 20 minus 9, 70
    // gives 1, 50 to 55 minus 49; any other level 0.
    static int NormalizeLevel(HL_TYPE level);

    int operator==(const CSubcubeRange& other) const;
    // 1 when the two ranges can hold no common cell.
    int IsDisjoint(const CSubcubeRange& other) const;
    // 1 when this range starts where the other, spanning several levels, ends.
    int IsChild(const CSubcubeRange& other) const;
    // 1 when this range ends where the other starts.
    int IsParent(const CSubcubeRange& other) const;

    HL_TYPE m_fromLevel = HL_NONE;
    long m_fromMember = 0;
    HL_TYPE m_toLevel = HL_NONE;
};
