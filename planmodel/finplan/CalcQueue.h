// CCalcQueue: the request items an engine pass works through, each with how far it has got
// (queued, spread, aggregated). The queue owns its elements, not the items. A spread queues an
// item for every cell it reaches, so the elements are kept in blocks and linked among
// themselves; a position is an element's address.
#pragma once

#include "core/Position.h"

#include <deque>

class CFactCell;
class CRequestItem;

struct CQueueElement {
    CRequestItem* m_pItem = nullptr;  // borrowed from the request; null while not made
    int m_nIndex = -1;                // the item's index in the request
    CFactCell* m_pCell = nullptr;     // the fact cell the item changes; null for none
    int m_nState = 0;                 // 0 queued, 1 spread, 2 aggregated
    CQueueElement* m_pPrev = nullptr;
    CQueueElement* m_pNext = nullptr;
};

class CCalcQueue {
public:
    CCalcQueue() = default;
    CCalcQueue(const CCalcQueue&) = delete;
    CCalcQueue& operator=(const CCalcQueue&) = delete;

    // A new queued element at the tail (flag 1) or the head: the item, or (null) the index of
    // a change its request keeps as numbers.
    void Add(CRequestItem* pItem, int toTail, CFactCell* pCell = nullptr, int index = -1);
    void Clear();
    bool IsEmpty() const { return m_elements.empty(); }
    int GetCount() const { return static_cast<int>(m_elements.size()); }

    POSITION GetHeadPosition() const { return At(m_pHead); }
    POSITION GetTailPosition() const { return At(m_pTail); }
    // The element at the position; the position moves on (null after the last).
    CQueueElement* GetNext(POSITION& pos) const;
    CQueueElement* GetPrev(POSITION& pos) const;
    // The element's item; null for a null element.
    static CRequestItem* GetItem(const CQueueElement* pElement) { return pElement ? pElement->m_pItem : nullptr; }
    static CFactCell* GetCell(const CQueueElement* pElement) { return pElement ? pElement->m_pCell : nullptr; }

    static void MarkSpread(CQueueElement* pElement);
    static void MarkAggregated(CQueueElement* pElement);
    static bool IsSpread(const CQueueElement* pElement) { return pElement && pElement->m_nState >= 1; }
    static bool IsAggregated(const CQueueElement* pElement) { return pElement && pElement->m_nState >= 2; }

private:
    static POSITION At(CQueueElement* pElement) { return reinterpret_cast<POSITION>(pElement); }
    static CQueueElement* ElementAt(POSITION pos) { return reinterpret_cast<CQueueElement*>(pos); }

    std::deque<CQueueElement> m_elements;  // in the order they were made
    CQueueElement* m_pHead = nullptr;
    CQueueElement* m_pTail = nullptr;
};
