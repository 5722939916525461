// The rules of the schema map for a (level, entity): what deleting a row does to its
// children, what inserting one needs, which rows a new row brings along, and the foreign keys.
#pragma once

#include "HierarchyLevel.h"

#include "afx.h"

class CMapDelRule : public CObject {
    DECLARE_DYNAMIC(CMapDelRule)
public:
    CMapDelRule(int childLevel, DWORD childEntity, int rule)
        : m_nChildLevel(childLevel), m_dwChildEntity(childEntity), m_nRule(rule) {}
    // 1 cascade, 2 re-parent the children, else keep them.
    int GetRule() const { return m_nRule; }
    HL_TYPE GetChildLevel() const { return static_cast<HL_TYPE>(m_nChildLevel); }
    DWORD GetChildEntity() const { return m_dwChildEntity; }

private:
    int m_nChildLevel;
    DWORD m_dwChildEntity;
    int m_nRule;
};

class CMapInsRule : public CObject {
    DECLARE_DYNAMIC(CMapInsRule)
public:
    CMapInsRule(int parentLevel, DWORD parentEntity, int rule)
        : m_nParentLevel(parentLevel), m_dwParentEntity(parentEntity), m_nRule(rule) {}
    int GetRule() const { return m_nRule; }
    HL_TYPE GetParentLevel() const { return static_cast<HL_TYPE>(m_nParentLevel); }
    DWORD GetParentEntity() const { return m_dwParentEntity; }

private:
    int m_nParentLevel;
    DWORD m_dwParentEntity;
    int m_nRule;
};

class CMapTrigger : public CObject {
    DECLARE_DYNAMIC(CMapTrigger)
public:
    CMapTrigger(int createLevel, DWORD createEntity) : m_nCreateLevel(createLevel), m_dwCreateEntity(createEntity) {}
    // The row a new row of the trigger's (level, entity) brings along.
    HL_TYPE GetCreateLevel() const { return static_cast<HL_TYPE>(m_nCreateLevel); }
    DWORD GetCreateEntity() const { return m_dwCreateEntity; }

private:
    int m_nCreateLevel;
    DWORD m_dwCreateEntity;
};

class CMapForeignKey : public CObject {
    DECLARE_DYNAMIC(CMapForeignKey)
public:
    CMapForeignKey(WORD field, int foreignTable, WORD foreignField, int foreignLevel, DWORD foreignEntity)
        : m_wField(field), m_nForeignTable(foreignTable), m_wForeignField(foreignField),
          m_nForeignLevel(foreignLevel), m_dwForeignEntity(foreignEntity) {}
    WORD GetField() const { return m_wField; }
    int GetForeignTable() const { return m_nForeignTable; }
    WORD GetForeignField() const { return m_wForeignField; }
    HL_TYPE GetForeignLevel() const { return static_cast<HL_TYPE>(m_nForeignLevel); }
    DWORD GetForeignEntity() const { return m_dwForeignEntity; }

private:
    WORD m_wField;
    int m_nForeignTable;
    WORD m_wForeignField;
    int m_nForeignLevel;
    DWORD m_dwForeignEntity;
};
