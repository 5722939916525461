// CSavedInfo: one listed configuration set: its name, configuration-manager type and owner
// (its user set type: 0 the user's own, 1 the group's, 2 everybody's).
#pragma once

#include "afx.h"

#include "CfgSet.h"

class CSavedInfo : public CObject {
public:
    CSavedInfo(const CString& name, long id, CFGMGR_TYPES mgrType, int userSetType)
        : m_strName(name), m_lId(id), m_MgrType(mgrType), m_nUserSetType(userSetType)
    {
    }

    const CString& GetName() const { return m_strName; }
    long GetId() const { return m_lId; }
    CFGMGR_TYPES GetMgrType() const { return m_MgrType; }
    int GetUserSetType() const { return m_nUserSetType; }

private:
    CString m_strName;
    long m_lId;
    CFGMGR_TYPES m_MgrType;
    int m_nUserSetType;
};
