// CIndexItems: numbers the fixtures of a planogram section and the products on them (item
// index, field 456) in a reading order the planner chose (the indexing order code 1 to 16,
// field 457 of the section). The numbers are written through change requests on the global
// document, so its views see them at once. One indexer serves one run.
#pragma once

#include "afxcoll.h"

class CCubeCell;

// The indexing order code: base 1 to 8 (horizontal, vertical and priority), plus 8 when pegs
// and shelves are numbered apart.
typedef int INDEX_ORDER;

// Whether the stored code is an order (1 to 16); any other, 0 included, counts as none chosen.
inline bool IsIndexOrder(long code) { return code >= 1 && code <= 16; }

class CIndexItems {
public:
    CIndexItems();
    virtual ~CIndexItems();
    CIndexItems(const CIndexItems&) = delete;
    CIndexItems& operator=(const CIndexItems&) = delete;

    // Numbers the fixtures of a level-7 cell, then the products of each fixture number (a
    // sequence group shares one); between the views' bulk hints 2000 and 2001.
    void SetItemsIndex(const CCubeCell* pPlanogram, INDEX_ORDER order);
    // Sorts the list of cells under the current order.
    void SortListItems(CObList& items);

protected:
    void StoreFixturesIndex(const CCubeCell* pPlanogram, CObList& fixtures);
    void StoreProductsIndex(const CCubeCell* pPlanogram, CObList& products);
    // The number the fixture shares with an earlier member of its sequence group, or -1; a
    // group of null or 0 is none.
    void CheckSequenceGroup(const CCubeCell* pFixture, CObList& fixtures, int position, long& index);

private:
    // A list entry as the sort sees it: the cell with its index position, read once per sort
    // rather than at every comparison.
    struct SortEntry {
        CObject* pCell;
        double x, y, z;
    };
    // Compares two sort entries.
    static int IndexCompare(const void* pFirst, const void* pSecond);
    static INDEX_ORDER m_nItemIndexOrder;

    CObList m_fixtures;  // not owning
    CObList m_products;  // not owning
};
