// CPegCollection: the pegs of one peg assembly, ordered left to right, and the products hanging
// on its head peg, ordered by depth. Made only by Create; the caller deletes it. The cells
// belong to their cubes.
#pragma once

#include "core/Types.h"

#include <vector>

class CCubeCell;

class CPegCollection {
public:
    // The collection of a peg (a level-9 fixture of type 4 or 6), or of the peg a product hangs
    // on; null for other cells, a peg without head peg or without products.
    static CPegCollection* Create(const CCubeCell* pCell);
    // A level-9 cell of fixture type 4 or 6 that has a parent.
    static int IsValidPeg(const CCubeCell* pCell);

    const CCubeCell* GetParentPeg() const { return m_pHeadPeg; }
    int GetTotalPegs() const { return static_cast<int>(m_pegs.size()); }
    int GetTotalProducts() const { return static_cast<int>(m_products.size()); }
    // Null outside the range.
    const CCubeCell* GetPegAt(int index) const;
    // Raises the framework's invalid-argument exception outside the range.
    const CCubeCell* GetProductAt(int index) const;

private:
    CPegCollection() = default;
    void SetPegs(const CCubeCell* pPeg);
    void SetProducts();

    std::vector<const CCubeCell*> m_pegs;
    std::vector<const CCubeCell*> m_products;
    const CCubeCell* m_pHeadPeg = nullptr;
};
