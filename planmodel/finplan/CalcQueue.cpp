/*
 * Links the elements into a doubly linked list and walks it by positions that are element
 * addresses. Growing the deque at its end moves no element, so links and positions hold until
 * Clear, which ends them all.
 */
#include "finplan/CalcQueue.h"

#include "core/Exception.h"

void CCalcQueue::Add(CRequestItem* pItem, int toTail, CFactCell* pCell, int index)
{
    CQueueElement* pElement = &m_elements.emplace_back();
    pElement->m_pItem = pItem;
    pElement->m_nIndex = index;
    pElement->m_pCell = pCell;
    if (!m_pHead) {
        m_pHead = m_pTail = pElement;
    } else if (toTail == 1) {
        pElement->m_pPrev = m_pTail;
        m_pTail->m_pNext = pElement;
        m_pTail = pElement;
    } else {
        pElement->m_pNext = m_pHead;
        m_pHead->m_pPrev = pElement;
        m_pHead = pElement;
    }
}

void CCalcQueue::Clear()
{
    m_elements.clear();
    m_pHead = m_pTail = nullptr;
}

CQueueElement* CCalcQueue::GetNext(POSITION& pos) const
{
    CQueueElement* pElement = ElementAt(pos);
    // A null position throws, so a loop must test the position before each call.
    if (!pElement)
        AfxThrowInvalidArgException();
    pos = At(pElement->m_pNext);
    return pElement;
}

CQueueElement* CCalcQueue::GetPrev(POSITION& pos) const
{
    CQueueElement* pElement = ElementAt(pos);
    if (!pElement)
        AfxThrowInvalidArgException();
    pos = At(pElement->m_pPrev);
    return pElement;
}

void CCalcQueue::MarkSpread(CQueueElement* pElement)
{
    // The state only moves forward here: an aggregated element (2) stays 2.
    if (pElement && pElement->m_nState < 1)
        pElement->m_nState = 1;
}

void CCalcQueue::MarkAggregated(CQueueElement* pElement)
{
    if (pElement)
        pElement->m_nState = 2;
}
