// CCalcQueue: the request items an engine pass works through, each with how far it has got
// (queued, spread, aggregated). The queue owns its elements, not the items; they are kept in
// blocks, as a spread queues an item for every cell it reaches.
#pragma once

#include "core/List.h"

#include <deque>

class CRequestItem;

struct CQueueElement {
    CRequestItem* m_pItem = nullptr;  // borrowed from the request
    int m_nState = 0;                 // 0 queued, 1 spread, 2 aggregated
};

class CCalcQueue {
public:
    CCalcQueue() : m_list(10) {}
    ~CCalcQueue() { Clear(); }
    CCalcQueue(const CCalcQueue&) = delete;
    CCalcQueue& operator=(const CCalcQueue&) = delete;

    // A new queued element at the tail (flag 1) or the head.
    void Add(CRequestItem* pItem, int toTail);
    void Clear();
    bool IsEmpty() const { return m_list.IsEmpty(); }
    int GetCount() const { return static_cast<int>(m_list.GetCount()); }

    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    POSITION GetTailPosition() const { return m_list.GetTailPosition(); }
    CQueueElement* GetNext(POSITION& pos) const { return m_list.GetNext(pos); }
    CQueueElement* GetPrev(POSITION& pos) const { return m_list.GetPrev(pos); }
    // The element's item; null for a null element.
    static CRequestItem* GetItem(const CQueueElement* pElement) { return pElement ? pElement->m_pItem : nullptr; }

    static void MarkSpread(CQueueElement* pElement);
    static void MarkAggregated(CQueueElement* pElement);
    static bool IsSpread(const CQueueElement* pElement) { return pElement && pElement->m_nState >= 1; }
    static bool IsAggregated(const CQueueElement* pElement) { return pElement && pElement->m_nState >= 2; }

private:
    CList<CQueueElement*, CQueueElement*> m_list;
    std::deque<CQueueElement> m_elements;  // the elements of m_list, in the order they were made
};
