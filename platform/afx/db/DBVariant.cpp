/*
 * Holds one column value whose m_dwType tells Clear which pointer to delete, so tag and pointer
 * must change together.
 */
#include "db/DBVariant.h"

CDBVariant::CDBVariant() : m_dwType(DBVT_NULL), m_dblVal(0) {}

CDBVariant::~CDBVariant()
{
    Clear();
}

void CDBVariant::Clear()
{
    if (m_dwType == DBVT_STRING)
        delete m_pstring;
    else if (m_dwType == DBVT_DATE)
        delete m_pdate;
    m_dwType = DBVT_NULL;
    m_dblVal = 0;
}
