/*
 * Wraps a double in a value holder and reads holders back as numbers, with 0 as fallback.
 */
#include "GenericData.h"

CGenericData::CGenericData(double value) : m_value(DV_DOUBLE)
{
    m_value.SetNum(value);
}

double CGenericData::GetDouble() const
{
    if (m_value.IsNull())
        return 0.0;
    if (m_value.IsDate())
        return m_value.GetDateTime().m_dt;
    double number = 0.0;
    return m_value.GetNum(&number) ? number : 0.0;
}
