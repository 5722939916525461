// CFixtureAssembly: finds and orders the sub-fixtures of one fixture assembly, named by the two
// values its sub-fixtures carry in application fields 164 and 165, in a list of cells.
#pragma once

#include "afxcoll.h"

class CCubeCell;

class CFixtureAssembly {
public:
    CFixtureAssembly(long first, long second) : m_lFirst(first), m_lSecond(second) {}

    // The first sub-fixture of the assembly in the list; null (found untouched) when none.
    POSITION GetFirstSubfixtureOfThisAssembly(CObList& cells, CCubeCell*& found);
    // The sub-fixture that leads the assembly: the highest-ranked fixture type (8, 2, 6, 4,
    // 5, others), then the smallest depth position (16), then the smallest horizontal (14).
    POSITION GetMaxSubfixtureOfThisAssembly(CObList& cells, CCubeCell*& found);
    // Moves the leading sub-fixture to the place of the assembly's first one.
    void SortSubfixturesOfThisAssembly(CObList& cells);

private:
    bool IsMember(const CCubeCell* pCell) const;

    long m_lFirst;
    long m_lSecond;
};
