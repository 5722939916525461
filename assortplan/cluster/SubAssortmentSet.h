// CSubAssortmentSet: the sub-assortments of one plan: named, coloured groups of cells of the
// clustering grid whose stores share one assortment. Row 0 stands for no sub-assortment, rows
// 1 to the count are the sub-assortments (row count + 1 gives the lower edge of the last one
// in the panel). It keeps each cell's row, each row's store count and allocation share, and
// per row which SKUs of the master assortment it carries. It reads them from the plan's rows
// and writes them back in one save.
#pragma once

#include "afxwin.h"

#include <memory>
#include <vector>

class CAssortmentDoc;
class CButton;
class CComboBox;
class CEdit;
class CFilterExp;
class CLorvantiDb;
class CPlane;
class CViewCfg;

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
    ~CSubAssortmentSet();
    CSubAssortmentSet(const CSubAssortmentSet&) = delete;
    CSubAssortmentSet& operator=(const CSubAssortmentSet&) = delete;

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
    // The master SKUs in the order of a grid's rows: the ids given first, in their order (an
    // id not known yet is carried by no row), then the other SKUs as they were. Each SKU's
    // carried flags move with it, so that a grid showing some SKUs keeps the others' flags.
    void SetRowKeys(const std::vector<long>& ids);
    // Whether row r (1 to the count) carries master SKU k; 0 outside the set.
    int GetCarried(int row, int sku) const;
    void SetCarried(int row, int sku, int carried);
    // Store counts and allocation shares from the plan's stores and the allocation field.
    void CalculateAllocation();
    // Row i's share of master SKU k among the rows that carry it, in percent with two
    // decimals (an exact half goes down); 0 when the row has no stores or does not carry it.
    double GetAllocationPercent(int row, int sku) const;
    // The index of a master SKU row id; -1.
    int FindIndex(long skuId) const;
    // Writes the set when modified, in one transaction: the sub-assortments (one whose cells
    // hold no store is deleted and loses its id; new ones take ids), the plan's stores, the
    // cells' rows (moved, deleted or added), the SKU rows' carried flags and shares and the
    // plan's allocation field. FALSE, the stored plan unchanged and the set still modified,
    // when a write failed (shown).
    BOOL Save();
    // The master assortment's SKUs of the plan (clearance 0) as a plane of the document, with
    // the grid's configuration and filter; FALSE when none could be had.
    BOOL LoadMasterAssortmentPlane(CViewCfg* pCfg, CFilterExp filter, int refresh);
    const CPlane* GetMasterAssortmentPlane() const { return m_pMasterPlane; }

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

    // The panel on the left of the sub-assortment view (logical units of the view).
    // The allocation field box (210), the count edit (195), its Ok button (209) and the
    // description edit (194) as children of the view, once.
    void CreateControls(CWnd* pParent);
    // The market history, store and location fields by name, the allocation field selected.
    void FillAllocationFieldCombo();
    // The labels (on screen), the column headers and a row per sub-assortment with its
    // description and colour box, row 0's box for the cells of none; nothing without rows.
    void DrawTable(CDC* pDC);
    // The description row 1 to count strictly holding y, left of the colour column, made
    // current with the description edit over it; -1.
    int SelectDescriptionRow(CDC* pDC, int x, int y);
    // The row 0 to count whose colour box strictly holds the point; -1.
    int HitColorRow(UINT nFlags, int x, int y) const;
    // A panel from left of the width (at least 60): the colour column its last 40 units.
    void MovePanelControls(CDC* pDC, int left, int width);
    // A new number of sub-assortments, at most one per cell; the table area to repaint.
    CRect ApplyCount(int n);
    int GetCurrentRow() const { return m_nCurrentRow; }
    int GetPanelLeft() const { return m_nPanelLeft; }
    int GetColorLeft() const { return m_nColorLeft; }
    int GetPanelRight() const { return m_nPanelRight; }
    CComboBox* GetAllocationCombo() const { return m_pAllocationCombo.get(); }
    CEdit* GetCountEdit() const { return m_pCountEdit.get(); }
    CEdit* GetDescriptionEdit() const { return m_pDescriptionEdit.get(); }
    CButton* GetOkButton() const { return m_pOkButton.get(); }
    // The description cell of a row (panel left to the colour column, its top to the next's).
    CRect DescriptionCell(int row) const;

    CAssortmentDoc* m_pDoc = nullptr;  // set by the document
    WORD m_AllocationField = 0;        // the store field that weighs the rows

private:
    // The first row 1 to count of the id (with stores, when asked); 0.
    int RowOfId(long id, bool bWithStores) const;
    int RowTop(int row) const;
    // The row from first to count strictly holding y; -1.
    int RowAt(int y, int first) const;
    // The steps of Save; false when the step's rows could not be read or written.
    bool SaveSubAssortments(CLorvantiDb* pDb, std::vector<long>& deleted);
    bool SaveCells(CLorvantiDb* pDb);
    bool SaveSkuShares(CLorvantiDb* pDb, const std::vector<long>& deleted);
    bool SaveAllocationField(CLorvantiDb* pDb);

    std::vector<SubAssortmentEntry> m_Entries;  // rows 0 to count + 1
    int m_nCount = 0;
    int m_nCapacity = 0;  // count + 1 after every SetCount; 0 while never sized
    BOOL m_bModified = TRUE;
    std::vector<int> m_Cells;
    int m_nCellCount = 0;
    std::vector<long> m_MasterSkuIds;
    const CPlane* m_pMasterPlane = nullptr;  // the document's
    int m_nCurrentRow = 1;  // the row the description edit edits
    int m_nPanelLeft = 0;
    int m_nColorLeft = 60;
    int m_nPanelRight = 98;
    BOOL m_bControlsCreated = FALSE;
    std::unique_ptr<CComboBox> m_pAllocationCombo;
    std::unique_ptr<CEdit> m_pCountEdit;
    std::unique_ptr<CButton> m_pOkButton;
    std::unique_ptr<CEdit> m_pDescriptionEdit;
};
