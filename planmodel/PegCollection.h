// CPegCollection: the pegs of one peg assembly, ordered left to right, and the products hanging
// on its head peg, ordered by depth. Made only by Create; the caller deletes it. The cells
// belong to their cubes.
#pragma once

#include "core/Types.h"

#include "afxtempl.h"

#include <utility>
#include <vector>

class CCubeCell;
class CRequest;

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
    // The peg a hole (0 to 2) of the first product hangs on: counted over its used holes;
    // null for an unused hole or one above 2.
    const CCubeCell* GetPegAtHole(int hole) const;
    int IsMemberPeg(const CCubeCell* pCell) const;
    int IsMemberProduct(const CCubeCell* pCell) const;
    int IsMember(const CCubeCell* pCell) const { return IsMemberPeg(pCell) || IsMemberProduct(pCell); }
    // Whether the first product's used holes lie whole numbers of the pegboard's hole spacings
    // (fields 40, 41) apart, within the preference PACK_TO_PEG_HOLE_VARIANCE; a null pegboard
    // is the first peg's parent. A spacing of 0 fails.
    int IsValidCoordIntervalSpace(const CCubeCell* pPegboard) const;

    // A product's hole flags (433 to 435) and offsets (430 to 432 horizontal, 427 to 429
    // vertical) as the collection uses them: a product of a single peg keeps one hole, the
    // correction living here, not in the product's fields.
    struct Holes {
        bool used[3] = {false, false, false};
        double offsetX[3] = {0, 0, 0};
        double offsetY[3] = {0, 0, 0};
    };
    Holes GetHoles(const CCubeCell* pProduct) const;

    // A request item deleting a peg of the collection: delete items for every product and
    // every other peg are appended; 1 when handled.
    int HandleDeleteRequest(CRequest& request, int item);
    // A request item moving a product of the collection (fields 14, 15): the product stays on
    // its peg and the whole assembly moves by the same distance; newItems gets the indexes of
    // the pegs' change items. 1 when handled.
    int HandleProductMovementRequest(CRequest& request, int item, CArray<int, int>& newItems);
    // A request item moving a peg of the collection (14, 15, 47, 48): every peg moves by the
    // same distance. 1 when handled.
    int HandlePegMovementRequest(CRequest& request, int item, CArray<int, int>& newItems);

private:
    CPegCollection() = default;
    void SetPegs(const CCubeCell* pPeg);
    void SetProducts();
    int IsWithinVariance(double first, double second, double spacing, double tolerance) const;
    void HandlePegRequest(CRequest& request, int item, const CCubeCell* pPeg, CArray<int, int>& newItems);
    void ApplyDiff(double diff, WORD field, CRequest& request, CMap<const CCubeCell*, const CCubeCell*, int, int>& items);

    std::vector<std::pair<const CCubeCell*, Holes>> m_corrected;

    std::vector<const CCubeCell*> m_pegs;
    std::vector<const CCubeCell*> m_products;
    const CCubeCell* m_pHeadPeg = nullptr;
};
