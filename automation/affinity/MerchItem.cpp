#include "MerchItem.h"

bool CMerchItem::operator==(const CMerchItem& o) const
{
    return m_nId == o.m_nId && m_strName == o.m_strName && m_nLevel == o.m_nLevel && m_nMerchId == o.m_nMerchId &&
           m_nLocationLevel == o.m_nLocationLevel && m_nLocationId == o.m_nLocationId && m_strText2 == o.m_strText2 &&
           m_nGroupId == o.m_nGroupId && m_nTreeRowId == o.m_nTreeRowId && m_nSequence == o.m_nSequence &&
           m_nSequenceMethod == o.m_nSequenceMethod && m_strGroupName == o.m_strGroupName &&
           m_bAssigned == o.m_bAssigned && m_nState == o.m_nState && m_bChildrenLoaded == o.m_bChildrenLoaded &&
           m_nColor == o.m_nColor;
}
