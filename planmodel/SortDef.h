// The sort definitions of a grid configuration: CSortDef, one sort column (a field and its
// direction), and CSortCols, the columns of a multi-key sort in order.
#pragma once

#include "SortObList.h"

#include "afx.h"

class CSortDef : public CObject {
    DECLARE_DYNAMIC(CSortDef)
public:
    CSortDef(WORD fieldId = 0, int descending = 0) : m_wFieldId(fieldId), m_nDescending(descending) {}
    CSortDef(const CSortDef& other) : CObject(), m_wFieldId(other.m_wFieldId), m_nDescending(other.m_nDescending) {}
    CSortDef& operator=(const CSortDef& other)
    {
        m_wFieldId = other.m_wFieldId;
        m_nDescending = other.m_nDescending;
        return *this;
    }

    SORT_TYPE GetSortType() const { return m_nDescending ? SORT_DESCENDING : SORT_ASCENDING; }

    WORD m_wFieldId;
    int m_nDescending;  // 1 descending, 0 ascending
};

class CSortCols {
public:
    // A multi-key sort has seven slots.
    enum { MaxColumns = 7 };

    CSortCols() = default;
    CSortCols(const CSortCols& other);
    CSortCols& operator=(const CSortCols& other);
    ~CSortCols();

    // Appends a column; FALSE, and nothing added, when the seven slots are taken.
    BOOL Add(WORD fieldId, SORT_TYPE type);
    INT_PTR GetSize() const { return m_columns.GetSize(); }
    const CSortDef* GetAt(INT_PTR index) const { return static_cast<const CSortDef*>(m_columns.GetAt(index)); }
    void RemoveAll();
    bool operator==(const CSortCols& other) const;

private:
    CObArray m_columns;  // CSortDef, owned
};
