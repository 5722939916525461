// The small records the grids attach to cells: a cell's position and whether it was changed
// (CCellListItem), the same for a subtotal record (CSubTotalCellItem), and an id with its
// text (CSortedLookup).
#pragma once

#include "core/Object.h"
#include "core/String.h"
#include "core/Types.h"

// A grid attaches one to a cell as the item data of its style and lists it in a list of its
// own, which it frees.
class CCellListItem {
public:
    CCellListItem(DWORD row, DWORD col) : m_nRow(row), m_nCol(col) {}
    CCellListItem(const CCellListItem&) = default;
    CCellListItem& operator=(const CCellListItem&) = default;
    virtual ~CCellListItem() = default;

    DWORD GetRow() const { return m_nRow; }
    DWORD GetCol() const { return m_nCol; }
    void SetRow(DWORD row) { m_nRow = row; }
    void SetCol(DWORD col) { m_nCol = col; }
    // 1 once the cell was modified; 0 when made.
    int GetDirty() const { return m_bDirty; }
    void SetDirty(int bDirty) { m_bDirty = bDirty; }

private:
    DWORD m_nRow;
    DWORD m_nCol;
    int m_bDirty = 0;
};

// The item of a subtotal record: the record where its group starts and its summary record
// (both -1 when made).
class CSubTotalCellItem : public CCellListItem {
public:
    CSubTotalCellItem(DWORD row, DWORD col) : CCellListItem(row, col) {}

    long GetGroupStart() const { return m_nGroupStart; }
    void SetGroupStart(long record) { m_nGroupStart = record; }
    long GetSummaryRecord() const { return m_nSummaryRecord; }
    void SetSummaryRecord(long record) { m_nSummaryRecord = record; }

private:
    long m_nGroupStart = -1;
    long m_nSummaryRecord = -1;
};

// An id and its text, as a lookup list sorted by text keeps them.
class CSortedLookup : public CObject {
    DECLARE_DYNAMIC(CSortedLookup)
public:
    CSortedLookup(WORD id, const CString& text) : m_nId(id), m_strText(text) {}

    WORD m_nId;
    CString m_strText;
};
