#include "VDrawValues.h"

#include "VObject.h"

#include "CubeCell.h"

VDrawValues& VDrawValues::Of(const VObject& object)
{
    VDrawValues& values = object.DrawValues();
    values.Sync(CCubeCell::ModelChangeCount());
    return values;
}

void VDrawValues::Sync(unsigned long count)
{
    if (m_bSynced && count == m_count)
        return;
    m_count = count;
    m_bSynced = true;
    m_numbersRead = 0;
    m_namesRead = 0;
}

bool VDrawValues::Keep()
{
    const unsigned long now = CCubeCell::ModelChangeCount();
    if (now == m_count)
        return true;
    Sync(now);
    return false;
}
