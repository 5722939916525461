#include "CfgSet.h"

IMPLEMENT_DYNAMIC(CCfgSet, CObject)
IMPLEMENT_DYNAMIC(CGridSet, CCfgSet)

CCfgSet::CCfgSet(long id, const CString& name, CFGMGR_TYPES type) : m_lId(id), m_strName(name), m_Type(type) {}

BOOL CCfgSet::Release()
{
    if (m_nRefCount > 0 || !CanFree())
        return FALSE;
    delete this;
    return TRUE;
}
