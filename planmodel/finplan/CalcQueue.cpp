#include "finplan/CalcQueue.h"

void CCalcQueue::Add(CRequestItem* pItem, int toTail)
{
    auto* pElement = new CQueueElement;
    pElement->m_pItem = pItem;
    if (toTail == 1)
        m_list.AddTail(pElement);
    else
        m_list.AddHead(pElement);
}

void CCalcQueue::Clear()
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        delete m_list.GetNext(pos);
    m_list.RemoveAll();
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
