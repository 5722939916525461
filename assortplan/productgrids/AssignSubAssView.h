// CAssignSubAssView: the step "Build Sub-Assortments" of a hard-lines plan. One row per SKU of
// the master assortment (its product columns first), then one block of columns per
// sub-assortment with stores: the membership check box, the SKU's allocation share and the
// further sub-assortment fields of the layout. Three header rows carry the sub-assortments'
// names in their colours, the titles and the store counts; the last row the column totals.
// Ticking a box recomputes the SKU's shares, rescales its master quantities and moves the
// totals; the plan's save writes the changed cells.
#pragma once

#include "productgrids/SubAssortStepView.h"

#include <memory>
#include <vector>

class CGridSummaryData;
class CMapField;

class CAssignSubAssView : public CSubAssortStepView {
    DECLARE_DYNCREATE(CAssignSubAssView)
public:
    // The configuration types of the grid set, the highlight set and the printed pages; the
    // context menu; the commands of its items.
    enum { kGridSetType = 26, kHighlightType = 33, kHeaderFooterType = 42 };
    enum { kViewSubAssortmentCommand = 32778, kLayoutPlanString = 51703 };
    enum { kHeaderRows = 3, kColorControl = 20012 };

    CAssignSubAssView();
    ~CAssignSubAssView() override;

    // --- The view -------------------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnSort() override;
    CFGMGR_TYPES GetHeaderFooterType() override { return kHeaderFooterType; }
    int GetColWidth(ROWCOL nCol) override;
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;

    // --- Layout ----------------------------------------------------------------------------
    // Product fields first, then the sub-assortment fields; the key, membership and share
    // fields where the grid needs them.
    void SetupFields();
    void SetCategoryField();
    void LayoutHeader();
    void ApplyColumnStyles();
    // Reads the plan's SKU cells, builds the rows and fills the blocks; FALSE when the set
    // yielded no cells (the former rows kept).
    BOOL LoadGrid();
    void BuildRows();
    void ShowTotalsRow();
    void ApplyCategoryFilter();
    void ApplyHighlighting(BOOL withEditor) override;
    void ApplyFrozenColumns();
    void RefreshSubAssortHeader(int number);
    void RefreshAllocations();
    void LoadLookupMaps();

    // --- Reading the layout -------------------------------------------------------------------
    int ProductFields() const { return m_nProductFields; }
    int SubAssortFields() const { return m_nSubAssortFields; }
    // The first column of block b (from 0).
    ROWCOL BlockStart(int b) const { return static_cast<ROWCOL>(m_nProductFields + 1 + b * m_nSubAssortFields); }
    // The block of a column, -1 for the product part; the block of a set row, -1 without stores.
    int BlockOfColumn(ROWCOL col) const;
    int BlockOfSubAssortment(int setRow) const;
    // The field definition a column shows: product columns their own, every block the shared
    // sub-assortment fields. Null outside the grid's fields.
    CFieldDef* ColumnFieldDef(ROWCOL col) const override;
    int ColumnToPosition(ROWCOL col) const;
    ROWCOL TotalsRow() { return GetRowCount(); }
    ROWCOL DataRows() const { return static_cast<ROWCOL>(m_rows.size()); }
    // The SKU cell a data row shows (that of the row's sub-assortment); its SKU key.
    CCubeCell* RowCell(ROWCOL row) const;
    long RowSkuKey(ROWCOL row) const;
    // The cell of a row's SKU in the block's sub-assortment; null.
    CCubeCell* BlockCell(ROWCOL row, int b) const;
    const CGridSummaryData* ColumnSummary(ROWCOL col) const;
    static double ParseDisplayNumber(const CString& text);
    // Opens, or brings forward, the sub-assortment grid of the id.
    void OpenSubAssortmentView(long subAssortmentId);

protected:
    ROWCOL FindFieldColumn(int position) const override;
    DWORD FilterEntityMask() const override { return 0x30005; }
    DWORD FieldChoiceEntityMask() const override { return 0x830005; }
    LPARAM FilterHint() const override { return 0; }
    void RebuildColumns() override { SetupFields(); }
    // The calculated fields of every cell again first.
    std::vector<CCubeCell*> CellsToSave() override;
    void ForgetRows() override;

    // The text of a value as a grid cell shows it with the field's format.
    CString FormatValue(const CCubeCell& cell, const CFieldDef& def) const;
    void StyleProductCell(ROWCOL row, ROWCOL col, const CCubeCell& cell, CGXStyle& style, CString& text);
    void WriteSummaryCell(ROWCOL col);
    // The share and fields of a membership change; the quantities of a SKU rescaled.
    void OnMembershipChanged(ROWCOL row, ROWCOL col, int flag);
    void RescaleMasterQuantities(int flag, ROWCOL row, CCubeCell& cell, double share);
    void RefreshRowSubAssortValues(ROWCOL row);
    void WriteProductCells(ROWCOL row, const CCubeCell& cell);
    // The cells of a SKU, one per sub-assortment.
    const std::vector<CCubeCell*>* SkuCells(long skuKey) const;
    void PostGoalRefresh();

    afx_msg void OnCategoryChange() override;
    afx_msg void OnFlow();
    afx_msg void OnViewSubAssortment();
    DECLARE_MESSAGE_MAP()

public:
    int m_nSubAssortCount = 0;
    int m_nSubAssortFields = 0;
    int m_nProductFields = 0;
    int m_nLastHeaderRow = 2;
    std::vector<CFieldDef*> m_pFieldDefs;  // the layout's, arranged; borrowed
    int m_nHeaderRows = kHeaderRows;
    std::vector<std::unique_ptr<CGridSummaryData>> m_arrSummaries;  // column - 1
    WORD m_wCategoryField = 0;
    std::vector<CCubeCell*> m_mapCells;  // position in the cell list - 1
    int m_nSortColumn = 0;

private:
    // A data row: its SKU, the cell that defined it, the clearance flag and the category.
    struct RowItem {
        CCubeCell* pCell = nullptr;
        long skuKey = 0;
        int clearance = 0;
        long category = 0;
    };
    std::vector<RowItem> m_rows;  // row - 3
    BOOL m_bReady = FALSE;  // set up; updates before it are ignored
};
