// CSubAssortmentSet: the sub-assortments of one plan: named, coloured groups of cells of the
// clustering grid whose stores share one assortment. Row 0 stands for no sub-assortment, rows
// 1 to the count are the sub-assortments (row count + 1 gives the lower edge of the last one
// in the panel). It keeps each cell's row, each row's store count and allocation share, and
// per row which SKUs of the master assortment it carries. It reads them from the plan's rows;
// writing them back is not built yet.
#pragma once

#include "afxwin.h"

#include <vector>

class CAssortmentDoc;

// One row of the set.
struct SubAssortmentEntry {
    int top = 0;          // upper edge in the panel: row index times row height plus 125
    int storeCount = 0;   // stores in the row's cells (after CalculateAllocation), or as stored
    long id = 0;          // row id in TSYDATA.LV10SPX_MAST; 0 while not saved
    double allocation = 0;  // share in percent (after CalculateAllocation), or as stored
    COLORREF color = 0;
    CString description;          // at most kMaxDescription characters
    std::vector<BYTE> carried;    // per master SKU: 1 carried, 0 not
};

class CSubAssortmentSet {
public:
    enum { kRowHeight = 20, kPanelTop = 125, kMaxDescription = 83 };

    CSubAssortmentSet();

    // Reads the master assortment's SKUs, the plan's sub-assortments (sorted by id), the
    // allocation field and the SKUs each does not carry: the number of sub-assortments, 0
    // (the set unsized) when the plan has none or they could not be read (shown).
    int Load(long assortmentId);
    // Each stored cell row of the plan gives its cell the row of its sub-assortment; rows of
    // a vanished sub-assortment or a cell outside the grid are ignored.
    void LoadCellAssignments(long assortmentId);
    // Sizes the table to n sub-assortments: new rows get a name ("SubAssortment %i") and a
    // colour of the palette not in use; cells of rows above n become unassigned.
    void SetCount(int n);
    // Sizes the cell array; a larger one keeps the cells and leaves the new ones unassigned.
    void SetCellCount(int n);
    // The master assortment's SKU row ids, in query order: every row's carried flags are
    // sized to them (a new SKU is not carried).
    void SetMasterSkuIds(const std::vector<long>& ids);
    // Store counts and allocation shares from the plan's stores and the allocation field.
    void CalculateAllocation();
    // Row i's share of master SKU k among the rows that carry it, in percent with two
    // decimals (an exact half goes down); 0 when the row has no stores or does not carry it.
    double GetAllocationPercent(int row, int sku) const;
    // The index of a master SKU row id; -1.
    int FindIndex(long skuId) const;

    int GetCount() const { return m_nCount; }
    // Row 0 to count + 1.
    SubAssortmentEntry& GetEntry(int row) { return m_Entries[static_cast<size_t>(row)]; }
    const SubAssortmentEntry& GetEntry(int row) const { return m_Entries[static_cast<size_t>(row)]; }
    int GetCellCount() const { return m_nCellCount; }
    // The row of a cell (0: none); 0 outside the cells.
    int GetCell(int cell) const;
    // Assigns a cell to a row (0 to count); a cell or row outside the set is ignored.
    void SetCell(int cell, int row);
    int GetMasterSkuCount() const { return static_cast<int>(m_MasterSkuIds.size()); }
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified) { m_bModified = bModified; }

    CAssortmentDoc* m_pDoc = nullptr;  // set by the document
    WORD m_AllocationField = 0;        // the store field that weighs the rows

private:
    // The first row 1 to count of the id (with stores, when asked); 0.
    int RowOfId(long id, bool bWithStores) const;

    std::vector<SubAssortmentEntry> m_Entries;  // rows 0 to count + 1
    int m_nCount = 0;
    int m_nCapacity = 0;  // count + 1 after every SetCount; 0 while never sized
    BOOL m_bModified = TRUE;
    std::vector<int> m_Cells;
    int m_nCellCount = 0;
    std::vector<long> m_MasterSkuIds;
};
