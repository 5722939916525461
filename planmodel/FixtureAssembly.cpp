/*
 * Picks out of a list the subfixture cells that carry the two numbers of this assembly, finds the
 * highest ranked of them and moves it ahead of the others. IsMember is the test both searches
 * share, and the sort is built on the two searches. Only the sort changes the list.
 */
#include "FixtureAssembly.h"

#include "CubeCell.h"

#include "EntityBits.h"

#include "DV.h"
#include "FieldIdConv.h"

namespace {

int FixtureTypeRank(int type)
{
    switch (type) {
    case 8: return 5;
    case 2: return 4;
    case 6: return 3;
    case 4: return 2;
    case 5: return 1;
    default: return 0;
    }
}

// A cell without the value gets 0, which ranks it ahead of a cell with a positive number.
float Position(const CCubeCell* pCell, int appField)
{
    CDV value;
    float number = 0;
    if (pCell->GetValue(CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SUBFIXTURE, ENTITY_LOCATION), &value) &&
        !value.IsNull())
        value.GetNum(&number);
    return number;
}

}  // namespace

bool CFixtureAssembly::IsMember(const CCubeCell* pCell) const
{
    if (!pCell || pCell->GetHierarchyLevel() != HL_SUBFIXTURE)
        return false;
    // Field 164 must equal the first number and field 165 the second; a cell lacking either is no
    // member.
    const long expected[] = {m_lFirst, m_lSecond};
    const int fields[] = {164, 165};
    for (int i = 0; i < 2; ++i) {
        CDV value;
        long number = 0;
        const WORD field = CFieldIdConv::AppField2MapField(static_cast<WORD>(fields[i]), pCell->GetHierarchyLevel(), ENTITY_LOCATION);
        if (!pCell->GetValue(field, &value) || value.IsNull() || !value.GetNum(&number) || number != expected[i])
            return false;
    }
    return true;
}

POSITION CFixtureAssembly::GetFirstSubfixtureOfThisAssembly(CObList& cells, CCubeCell*& found)
{
    INT_PTR left = cells.GetCount();
    for (POSITION pos = cells.GetHeadPosition(); pos && left-- > 0;) {
        POSITION at = pos;
        auto* pCell = static_cast<CCubeCell*>(cells.GetNext(pos));
        if (IsMember(pCell)) {
            found = pCell;
            return at;
        }
    }
    return nullptr;
}

// Rank decides first, then the smaller field 16, then the smaller field 14; a full tie keeps the
// cell met earlier. Type 2 (rank 4) at depth 9 beats type 6 (rank 3) at depth 1. Unlisted types
// have rank 0 and can still win through a depth below 1000000.
POSITION CFixtureAssembly::GetMaxSubfixtureOfThisAssembly(CObList& cells, CCubeCell*& found)
{
    int bestRank = 0;
    float bestDepth = 1000000, bestX = 1000000;
    POSITION best = nullptr;
    CCubeCell* pBest = nullptr;
    for (POSITION pos = cells.GetHeadPosition(); pos;) {
        POSITION at = pos;
        auto* pCell = static_cast<CCubeCell*>(cells.GetNext(pos));
        if (!IsMember(pCell))
            continue;
        CDV typeValue;
        int type = 0;
        if (pCell->GetValue(CFieldIdConv::AppField2MapField(25, HL_SUBFIXTURE, ENTITY_MASTER), &typeValue) && !typeValue.IsNull())
            typeValue.GetNum(&type);
        const int rank = FixtureTypeRank(type);
        const float depth = Position(pCell, 16), x = Position(pCell, 14);
        const bool better = rank > bestRank || (rank == bestRank && (depth < bestDepth || (depth == bestDepth && x < bestX)));
        if (!better)
            continue;
        bestRank = rank;
        bestDepth = depth;
        bestX = x;
        best = at;
        pBest = pCell;
    }
    if (best)
        found = pBest;
    return best;
}

void CFixtureAssembly::SortSubfixturesOfThisAssembly(CObList& cells)
{
    if (cells.IsEmpty())
        return;
    CCubeCell* pFirst = nullptr;
    CCubeCell* pBest = nullptr;
    POSITION first = GetFirstSubfixtureOfThisAssembly(cells, pFirst);
    POSITION best = GetMaxSubfixtureOfThisAssembly(cells, pBest);
    if (!first || !best || first == best)
        return;
    // A, B, C with C best becomes C, A, B. Inserting leaves the position of the old node valid, so
    // it can be removed afterwards.
    cells.InsertBefore(first, pBest);
    cells.RemoveAt(best);
}
