#include "finplan/CalcQueue.h"

void CCalcQueue::Add(CRequestItem* pItem, int toTail)
{
    CQueueElement* pElement = &m_elements.emplace_back();
    pElement->m_pItem = pItem;
    if (toTail == 1)
        m_list.AddTail(pElement);
    else
        m_list.AddHead(pElement);
}

void CCalcQueue::Clear()
{
    m_list.RemoveAll();
    m_elements.clear();
}

void CCalcQueue::MarkSpread(CQueueElement* pElement)
{
    if (pElement && pElement->m_nState < 1)
        pElement->m_nState = 1;
}

void CCalcQueue::MarkAggregated(CQueueElement* pElement)
{
    if (pElement)
        pElement->m_nState = 2;
}
