// The walks of a cell over its links and ancestors, marked on each cell they pass.
#pragma once

#include "CubeCell.h"

// Marks a cell as being on the path of one kind of walk over links and ancestors, so that a
// cycle of links ends instead of recursing without end.
class CCubeCell::CSearchGuard {
public:
    enum Walk { get = 1, set = 2, row = 4, roll = 8, copy = 16 };
    CSearchGuard(const CCubeCell* pCell, Walk walk) : m_pCell(pCell), m_walk(walk)
    {
        m_bEntered = (pCell->m_nSearchDepth & walk) == 0;
        if (m_bEntered)
            pCell->m_nSearchDepth |= walk;
    }
    ~CSearchGuard()
    {
        if (m_bEntered)
            m_pCell->m_nSearchDepth &= ~m_walk;
    }
    CSearchGuard(const CSearchGuard&) = delete;
    CSearchGuard& operator=(const CSearchGuard&) = delete;
    // False when the cell was already on the path.
    bool Entered() const { return m_bEntered; }

private:
    const CCubeCell* m_pCell;
    int m_walk;
    bool m_bEntered;
};
