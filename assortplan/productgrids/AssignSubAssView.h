// CAssignSubAssView: the step "Build Sub-Assortments" of a hard-lines plan. One row per SKU of
// the master assortment (its product columns first), then one block of columns per
// sub-assortment with stores: the membership check box, the SKU's allocation share and the
// further sub-assortment fields of the layout. Three header rows carry the sub-assortments'
// names in their colours, the titles and the store counts; the last row the column totals.
// Ticking a box recomputes the SKU's shares, rescales its master quantities and moves the
// totals; the plan's save writes the changed cells.
#pragma once

#include "AssortmentDoc.h"
#include "TsyViewGrid.h"

#include "ViewCfg.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CClusterSplitterFrame;
class CCubeCell;
class CFieldDef;
class CGridSummaryData;
class CMapField;
class CPlane;
class CSubAssortmentSet;
struct CGridFindChoice;

class CAssignSubAssView : public CTsyViewGrid, public CAssortStep {
    DECLARE_DYNCREATE(CAssignSubAssView)
public:
    // The configuration types of the grid set, the highlight set and the printed pages; the
    // context menu; the commands of its items.
    enum { kGridSetType = 26, kHighlightType = 33, kHeaderFooterType = 42, kContextMenu = 131 };
    enum { kFlowCommand = 32777, kViewSubAssortmentCommand = 32778, kLayoutPlanString = 51703 };
    enum { kHeaderRows = 3, kImageControl = 22222, kColorControl = 20012 };
    static constexpr COLORREF kReadOnly = 0xE1E1E1;

    CAssignSubAssView();
    ~CAssignSubAssView() override;

    // --- The step -------------------------------------------------------------------------
    // The calculated fields of every cell again, then every changed cell's rows written once
    // in one transaction: 1 saved (or nothing to save), 0 when a write failed (nothing kept).
    int SaveStep() override;
    BOOL HasStepChanges() override { return m_bChanged; }
    void ResetCurrentCell() override { CGXGridCore::ResetCurrentCell(TRUE); }

    // --- The view -------------------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnViewRefresh() override;
    void OnSort() override;
    void OnFilter() override;
    void OnFreezeCols() override;
    CFGMGR_TYPES GetHeaderFooterType() override { return kHeaderFooterType; }
    WORD GetFieldId(int col) override;
    int GetColWidth(ROWCOL nCol) override;
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override { CGXGridView::OnMovedCurrentCell(nRow, nCol); }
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
    void ApplyHighlighting(BOOL withEditor);
    void ApplyFrozenColumns();
    void RefreshSubAssortHeader(int number);
    void RefreshAllocations();
    void LoadLookupMaps();

    // --- Reading the layout -------------------------------------------------------------------
    int ProductFields() const { return m_nProductFields; }
    int SubAssortFields() const { return m_nSubAssortFields; }
    int BlockCount() const { return static_cast<int>(m_blocks.size()); }
    // The first column of block b (from 0).
    ROWCOL BlockStart(int b) const { return static_cast<ROWCOL>(m_nProductFields + 1 + b * m_nSubAssortFields); }
    // The block of a column, -1 for the product part; the block of a set row, -1 without stores.
    int BlockOfColumn(ROWCOL col) const;
    int BlockOfSubAssortment(int setRow) const;
    // The set row (1 to the count) a block shows.
    int SubAssortmentOfBlock(int b) const { return m_blocks[static_cast<size_t>(b)]; }
    // The field definition a column shows: product columns their own, every block the shared
    // sub-assortment fields. Null outside the grid's fields.
    CFieldDef* ColumnToFieldDef(ROWCOL col) const;
    int ColumnToPosition(ROWCOL col) const;
    ROWCOL TotalsRow() { return GetRowCount(); }
    ROWCOL DataRows() const { return static_cast<ROWCOL>(m_rows.size()); }
    // The SKU cell a data row shows (that of the row's sub-assortment); its SKU key.
    CCubeCell* RowCell(ROWCOL row) const;
    long RowSkuKey(ROWCOL row) const;
    // The cell of a row's SKU in the block's sub-assortment; null.
    CCubeCell* BlockCell(ROWCOL row, int b) const;
    CString CellText(ROWCOL row, ROWCOL col);
    const CGridSummaryData* ColumnSummary(ROWCOL col) const;
    static double ParseDisplayNumber(const CString& text);
    CAssortmentDoc* GetPlanDocument() const { return m_pPlanDoc; }
    CSubAssortmentSet* GetSubAssortmentSet() const { return m_pSubAssortSet; }
    BOOL IsChanged() const { return m_bChanged; }
    BOOL GetReload() const { return m_bReload; }
    WORD SortField() const { return m_wSortField; }
    BOOL SortDescending() const { return m_bSortDescending; }
    // Opens, or brings forward, the sub-assortment grid of the id.
    void OpenSubAssortmentView(long subAssortmentId);
    LRESULT FindChoice(const CGridFindChoice& choice);

    // Application field ids at the grid's level.
    static WORD Field(int appField, DWORD entity);

protected:
    CClusterSplitterFrame* PlanFrame() const;
    int Ask(LPCTSTR text, UINT type);
    BOOL IsPlanReadOnly() const { return !m_pPlanDoc || m_pPlanDoc->GetAccessFlag(); }
    void RestoreReadOnly();
    // The text of a value as a grid cell shows it with the field's format.
    CString FormatValue(const CCubeCell& cell, const CFieldDef& def) const;
    void WriteCell(ROWCOL row, ROWCOL col, const CString& text);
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
    // The Yes of a save question: the whole plan saved, the grid not reloaded.
    void SavePlan();
    // The document update handler run with a hint.
    void Update(LPARAM hint) { OnUpdate(nullptr, hint, nullptr); }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnUpdateChart(CCmdUI* pCmdUI);
    afx_msg void OnUpdateGridHTML(CCmdUI* pCmdUI);
    afx_msg void OnFieldSelection();
    afx_msg void OnCategoryChange();
    afx_msg void OnHighlighting();
    afx_msg void OnFlow();
    afx_msg void OnViewSubAssortment();
    afx_msg void OnOptionsMetricCommand();
    afx_msg void OnOptionsUsCommand();
    afx_msg LRESULT OnFindRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    int m_nColCount = 0;
    int m_nSubAssortCount = 0;
    int m_nSubAssortFields = 0;
    int m_nProductFields = 0;
    int m_nLastHeaderRow = 2;
    std::vector<CFieldDef*> m_pFieldDefs;  // the layout's, arranged; borrowed
    CSubAssortmentSet* m_pSubAssortSet = nullptr;
    WORD m_wSortField = 0;
    BOOL m_bSortDescending = TRUE;
    BOOL m_bChanged = FALSE;
    int m_nHeaderRows = kHeaderRows;
    std::vector<std::unique_ptr<CGridSummaryData>> m_arrSummaries;  // column - 1
    WORD m_wCategoryField = 0;
    CAssortmentDoc* m_pPlanDoc = nullptr;
    std::vector<CCubeCell*> m_mapCells;  // position in the cell list - 1
    int m_nSortColumn = 0;
    BOOL m_bReload = TRUE;

private:
    // A data row: its SKU, the cell that defined it, the clearance flag and the category.
    struct RowItem {
        CCubeCell* pCell = nullptr;
        long skuKey = 0;
        int clearance = 0;
        long category = 0;
    };
    std::vector<RowItem> m_rows;  // row - 3
    std::unordered_map<long, std::vector<CCubeCell*>> m_skuCells;
    std::unordered_map<long, ROWCOL> m_skuRows;
    std::vector<int> m_blocks;  // set row of each block
    CViewCfg m_viewCfg;
    const CPlane* m_pPlane = nullptr;
    BOOL m_bReady = FALSE;  // set up; updates before it are ignored
    BOOL m_bFreezeOn = FALSE;
    ROWCOL m_nFreezeLeftCol = 1;
};
