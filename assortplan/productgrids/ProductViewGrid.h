// CProductViewGrid: the grid of the step "Build Master Assortment" of an assortment plan. It
// shows every SKU of the plan (level 10) as a row, in one of two buckets at a time: the SKUs
// that stay ("MASTER ASSORTMENT") and those marked for clearance ("MASTER CLEARANCE"). The rows
// follow the grid's sort keys; with subtotals on they are grouped by the first key's value,
// each group closed by a "Subtotal" row, and a "Total" row ends the grid. The frame's category
// box narrows the rows to one category. The view keeps no values: every cell is made from the
// SKU cell of its row when the grid asks, and edits go straight into those cells, which the
// plan's save writes.
#pragma once

#include "AssortmentDoc.h"
#include "TsyViewGrid.h"

#include "afxtempl.h"

#include <map>
#include <memory>
#include <vector>

class CClusterSplitterFrame;
class CCubeCell;
class CGridSummaryData;
class CLorvantiDb;
class CMapField;
class CPlane;
struct CGridFindChoice;

class CProductViewGrid : public CTsyViewGrid, public CAssortStep {
    DECLARE_DYNCREATE(CProductViewGrid)
public:
    // The cell controls and the context menu of the grid.
    enum { kNumericControl = 20010, kImageControl = 22222, kLookupControl = 51699, kContextMenu = 141 };
    // The configuration types: the grid set of a plan with (50) or without (24) an assortment
    // type, the highlight set and the printed header and footer.
    enum { kTypedGridSet = 50, kPlainGridSet = 24, kHighlightType = 30, kHeaderFooterType = 41 };
    static constexpr COLORREF kEditable = 0xFFFFFF;
    static constexpr COLORREF kReadOnly = 0xE1E1E1;

    CProductViewGrid();
    ~CProductViewGrid() override;

    // --- The step (the frame and the plan document) ---------------------------------------
    // Writes the plan's changed SKU cells in one transaction: 1 saved, 0 when a write failed
    // (nothing of it kept, the step still modified).
    int SaveStep() override;
    BOOL HasStepChanges() override { return m_bModified; }
    void ResetCurrentCell() override { CGXGridCore::ResetCurrentCell(TRUE); }
    BOOL IsModified() const { return m_bModified; }

    // --- The view ---------------------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnSort() override;
    void OnFilter() override;
    void OnFreezeCols() override;
    CFGMGR_TYPES GetHeaderFooterType() override { return kHeaderFooterType; }
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt = gxCopy, int nType = 0) override;
    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt = gxOverride,
                          int nType = 0) override;
    BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
    int GetRowHeight(ROWCOL nRow) override;
    int GetColWidth(ROWCOL nCol) override { return CGXGridView::GetColWidth(nCol); }
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override { CGXGridView::OnModifyCell(nRow, nCol); }
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override { CGXGridView::OnMovedCurrentCell(nRow, nCol); }
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    BOOL OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol) override;
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

    // --- Commands the frame calls -------------------------------------------------------------
    // Move the selected SKUs to the bucket, or show that bucket when nothing is selected.
    void OnAssortment();
    void OnClearance();
    void OnForecast();
    // Add Item (804) and Copy Item (805): a new SKU from the add-or-copy dialog.
    void OnAddItem();
    void OnCopyItem();
    // Saves and reloads the grid after the frame's SKU replacement; the arguments are unused.
    void RefreshAfterSkuReplacement(CString fieldName, int unused1, int unused2);

    // --- The rows -------------------------------------------------------------------------------
    void LoadGridSet(CFGMGR_TYPES type);
    void DiscardGridSet();
    void LoadAssortmentPlane();
    void BuildPlanFilter(CFilterExp& filter);
    WORD GetMerchLevelFieldId() const;
    void SortPlane();
    void BuildRows();
    void LayoutGrid();
    // Hides and shows rows by bucket, category and summary mode, numbers the shown SKUs and,
    // unless keepTotals, sums the subtotals and totals of the shown SKUs again.
    void ApplyRowFilter(BOOL keepTotals);
    void ResetGrandTotals();
    void ResetSubtotals();
    void AdjustGrandTotals(BOOL remove, CCubeCell* pCell);
    void ShiftSubtotals(ROWCOL row, BOOL toClearance, CCubeCell* pCell);
    // Steps SKUs planned at a lower level back to level 2 (rows by period kept) or 1; writes
    // nothing on a read-only plan.
    void RecheckControlLevels();
    void ClearSortKeys();
    // The reload (plane read again), the rebuild (rows again from the plane) and the new sort.
    void Reload(BOOL resetCell = FALSE);
    void Rebuild(BOOL keepTotals);
    void Resort();
    // Under a locked grid: from 1 the plane read and sorted, from 2 sorted; the rows, the
    // layout and the row filter; the current cell reset when asked; then one redraw.
    void RefreshRows(int from, BOOL keepTotals, BOOL resetCell);

    // --- Adding and copying (ProductViewAdd.cpp) -------------------------------------------------
    // TRUE when a SKU was made (its rows written in one transaction).
    BOOL AddOrCopyItem(BOOL add);
    // The selection check before the dialog (copying needs exactly one SKU row).
    BOOL CanCopyItem(BOOL add);
    // The days of the plan's periods; 1 after a database error.
    int GetPlanDays();
    // The start of the plan's first plan period; FALSE when there is none.
    BOOL FirstPeriodStart(COleDateTime& date);

    // --- Cells (ProductViewCells.cpp) --------------------------------------------------------
    BOOL PrepareHighlight();
    void FitColumnHeaders();
    CString BuildFlowLevelMessage(int level, CString& text) const;
    LRESULT FindChoice(const CGridFindChoice& choice);

    // --- What the commands, the dialogs and tests read -------------------------------------------
    CCubeCell* RowCell(ROWCOL row) const;
    BOOL IsSubtotalRow(ROWCOL row) const;
    BOOL IsTotalRow(ROWCOL row);
    // The last row that holds a SKU or a subtotal.
    ROWCOL LastDataRow();
    int FieldCount() const;
    int GetRecordNumber(ROWCOL row) const;
    const CGridSummaryData* GetSubtotal(ROWCOL row, int field, BOOL clearance) const;
    const CGridSummaryData* GetGrandTotal(int field) const;
    CString CellText(ROWCOL row, ROWCOL col);
    COLORREF CellInterior(ROWCOL row, ROWCOL col);
    // A number field of a SKU, 0 for null; and the same written (the cell's own row).
    double NumberOf(const CCubeCell* pCell, WORD fieldId) const;
    void SetNumber(CCubeCell* pCell, WORD fieldId, double value) const;
    WORD MasterField(int appField) const;
    int ClearanceOf(const CCubeCell* pCell) const;
    int ControlLevelOf(const CCubeCell* pCell) const;
    BOOL MatchesCategory(const CCubeCell* pCell) const;
    CAssortmentDoc* GetPlanDocument() const { return m_pPlanDoc; }
    CClusterSplitterFrame* PlanFrame() const;
    // The rows selected as whole rows.
    ROWCOL SelectedRows(CRowColArray& rows);
    void PostGoalRefresh();
    void DropLaterSteps();

    BOOL m_bClearanceHighlightOff = TRUE;
    BOOL m_bAssortmentHighlightOff = FALSE;
    BOOL m_bHighlightApplied = FALSE;
    CLorvantiDb* m_pDb = nullptr;
    CAssortmentDoc* m_pPlanDoc = nullptr;
    BOOL m_bAssortmentBucket = TRUE;
    BOOL m_bBroadcastCategory = TRUE;
    long m_nCategoryId = 0;
    BOOL m_bNotReady = TRUE;
    BOOL m_bModified = FALSE;
    COLORREF m_crEditable = kEditable;
    COLORREF m_crReadOnly = kReadOnly;
    using CSummaryRow = std::vector<std::unique_ptr<CGridSummaryData>>;
    std::vector<CCubeCell*> m_aRowCells;
    std::vector<std::unique_ptr<CSummaryRow>> m_aAssortmentSubtotals;
    std::vector<std::unique_ptr<CSummaryRow>> m_aClearanceSubtotals;
    std::vector<int> m_aRecordNumbers;  // 0: no number
    int m_nRowCount = 2;
    int m_nTitleRowHeight = -1;
    CMap<long, long, CString, CString> m_mapSortText;
    CMap<long, long, CMap<long, long, CString, CString>*, CMap<long, long, CString, CString>*> m_mapMultiSortText;
    // The format switches the grid format dialog sets (the base view keeps grid lines and totals).
    BOOL m_bShowSubTotals = FALSE;
    BOOL m_bSummaryOnly = FALSE;
    BOOL m_bGridReadOnly = FALSE;
    int m_nFirstDataRow = 2;
    int m_nHeightRow = 1;

protected:
    void FreeMultiSortText();
    const CPlane* Plane() const;
    const CMapField* FieldOfColumn(int col) const;
    // The view's message box (tests answer it through the box hook).
    int Ask(LPCTSTR text, UINT type);
    // Moves the visible selected SKUs of the chosen category; the row after the last one looked
    // at, -1 when a subtotal row alone was selected (refused, nothing moved).
    int MoveSelectionToBucket(int target);
    void MoveToBucket(int target);
    // The summary of a field in a row of summaries, made when missing.
    CGridSummaryData* SummaryOf(CSummaryRow& summaries, int field);
    ROWCOL GroupSubtotalRow(ROWCOL row) const;
    void ApplyForecast();
    // The plan offered for saving, the SKU made, then the grid read again.
    void AddOrCopy(BOOL add);
    // The cell of an edit, with the text it gets.
    BOOL StoreEdit(ROWCOL row, ROWCOL col, const CString& text);
    // Product, subtotal and total cells.
    BOOL ProductCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style);
    BOOL SubtotalCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style);
    BOOL TotalCellStyle(ROWCOL col, CGXStyle& style);
    CString SummaryText(const CGridSummaryData& summary, const CFieldDef& def, const CMapField& field) const;
    // Asks a question before an edit, with the kit's current cell scrolled into view.
    BOOL Confirm(ROWCOL row, ROWCOL col, const CString& question);
    void RestoreReadOnly();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnUpdateChart(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAssortmentCommand(CCmdUI* pCmdUI);
    afx_msg void OnFieldSelection();
    afx_msg void OnOptionsMetricCommand();
    afx_msg void OnOptionsUsCommand();
    afx_msg void OnFormatGridCommand();
    afx_msg void OnUndelete();
    afx_msg void OnAddItemCommand();
    afx_msg void OnCopyItemCommand();
    afx_msg void OnForecastCommand();
    afx_msg void OnCategoryChange();
    afx_msg void OnHighlighting();
    afx_msg void OnSalesByPeriod();
    afx_msg void OnEditPasteCommand();
    afx_msg LRESULT OnFindRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
