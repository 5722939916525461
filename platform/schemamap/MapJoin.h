// CMapJoin: a join of two tables of the schema map, field to field.
#pragma once

#include "afx.h"

// Both sides and the join kind are fixed at construction; there are no setters.
class CMapJoin : public CObject {
    DECLARE_DYNAMIC(CMapJoin)
public:
    // Each table comes before its field here, while GetLeftJoin and GetRightJoin hand the field
    // back first.
    CMapJoin(int leftTable, WORD leftField, int rightTable, WORD rightField, BOOL outer)
        : m_nLeftTable(leftTable), m_wLeftField(leftField), m_nRightTable(rightTable), m_wRightField(rightField),
          m_bOuter(outer)
    {
    }
    BOOL Inner() const { return !m_bOuter; }
    // Says that the join is outer, not which side may lack rows.
    BOOL Outer() const { return m_bOuter; }
    void GetLeftJoin(WORD& field, int& table) const
    {
        field = m_wLeftField;
        table = m_nLeftTable;
    }
    void GetRightJoin(WORD& field, int& table) const
    {
        field = m_wRightField;
        table = m_nRightTable;
    }

private:
    int m_nLeftTable;
    WORD m_wLeftField;
    int m_nRightTable;
    WORD m_wRightField;
    BOOL m_bOuter;
};
