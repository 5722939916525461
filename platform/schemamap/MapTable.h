// CMapTable: one table of the schema map.
#pragma once

#include "HierarchyLevel.h"

#include "afx.h"

class CMapTable : public CObject {
    DECLARE_DYNAMIC(CMapTable)
public:
    CMapTable(int id, LPCTSTR storedName, LPCTSTR shortName, LPCTSTR name, int level, DWORD entity, BOOL lookup);

    // Schema-qualified, upper case, as SQL names it ("TSYDATA.LV7LOC").
    const CString& GetStoredName() const { return m_strStoredName; }
    // Without the schema ("LV7LOC").
    const CString& GetShortName() const { return m_strShortName; }
    // The display name.
    const CString& GetName() const { return m_strName; }
    // The table number.
    int GetId() const { return m_nId; }
    // "Y" for a lookup table, else "N".
    CString GetLkupFlag() const { return m_bLookup ? "Y" : "N"; }
    HL_TYPE GetLevel() const { return static_cast<HL_TYPE>(m_nLevel); }
    DWORD GetEntity() const { return m_dwEntity; }

private:
    int m_nId;
    CString m_strStoredName, m_strShortName, m_strName;
    int m_nLevel;
    DWORD m_dwEntity;
    BOOL m_bLookup;
};
