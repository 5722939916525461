/*
 * Copies encoded field records; assignment and the copy constructor both go through Copy, which
 * ignores null and self.
 */
#include "EncodedFieldData.h"

void EncodedFieldData::Copy(const EncodedFieldData* pOther)
{
    if (!pOther || pOther == this)
        return;
    m_strEncoded = pOther->m_strEncoded;
    m_nFieldId = pOther->m_nFieldId;
    m_nStart = pOther->m_nStart;
    m_nEnd = pOther->m_nEnd;
    m_bFound = pOther->m_bFound;
}

EncodedFieldData& EncodedFieldData::operator=(const EncodedFieldData& other)
{
    Copy(&other);
    return *this;
}
