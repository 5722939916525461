// The walks of a cell over its links and ancestors, marked on the path they take.
#pragma once

#include "CubeCell.h"

#include <algorithm>
#include <vector>

// Marks a cell as being on the path of one kind of walk over links and ancestors, so that a
// cycle of links ends instead of recursing without end. Walks after one field (the value
// lookup, writing a value, the search of the holding row) are marked for that field only: a
// walk after another field of the same cell, started while the first runs (a physical object
// reading the cell's own values), is a walk of its own.
class CCubeCell::CSearchGuard {
public:
    enum Walk { get = 1, set = 2, row = 4, roll = 8, copy = 16 };
    CSearchGuard(const CCubeCell* pCell, Walk walk, WORD fieldId = 0) : m_step{pCell, walk, fieldId}
    {
        m_bEntered = !OnPath(pCell, walk, fieldId);
        if (m_bEntered)
            Path().push_back(m_step);
    }
    ~CSearchGuard()
    {
        if (!m_bEntered)
            return;
        std::vector<Step>& path = Path();
        // Guards live on the stack, so the last step is nearly always this one.
        if (path.back() == m_step) {
            path.pop_back();
            return;
        }
        auto found = std::find(path.rbegin(), path.rend(), m_step);
        if (found != path.rend())
            path.erase(std::next(found).base());
    }
    CSearchGuard(const CSearchGuard&) = delete;
    CSearchGuard& operator=(const CSearchGuard&) = delete;
    // False when the cell was already on the path of this walk for this field.
    bool Entered() const { return m_bEntered; }
    // Whether no walk is running at all.
    static bool Idle() { return Path().empty(); }
    // Whether a walk of the kind is running through the cell for the field.
    static bool OnPath(const CCubeCell* pCell, Walk walk, WORD fieldId = 0)
    {
        const std::vector<Step>& path = Path();
        return std::find(path.begin(), path.end(), Step{pCell, walk, fieldId}) != path.end();
    }

private:
    struct Step {
        const CCubeCell* pCell;
        Walk walk;
        WORD fieldId;
        bool operator==(const Step&) const = default;
    };
    // Cells are used on the user-interface thread; the path is short (links and ancestors).
    static std::vector<Step>& Path()
    {
        thread_local std::vector<Step> path;
        return path;
    }

    Step m_step;
    bool m_bEntered;
};
