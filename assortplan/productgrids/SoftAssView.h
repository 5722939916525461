// CSoftAssView: the step "Build Sub-Assortments" of a softlines plan. One row per style (SKU)
// of the master assortment: its own fields, a "Totals" group summing the sub-assortment blocks
// per period field, then one block per sub-assortment with stores: the assignment box, the
// allocation share and the other sub-assortment fields (fixture, presentation mode, percent,
// share box), the block's period totals and one group of period fields per plan period. The
// cells are the plan's SKUs by sub-assortment and period; edits change them in place and the
// plan's save writes them.
#pragma once

#include "productgrids/SoftBlockLayout.h"
#include "productgrids/SubAssortStepView.h"

#include <map>
#include <memory>
#include <vector>

class CPercentEdit;
class CSLComboBox;
class CTikBox;

class CSoftAssView : public CSubAssortStepView, public CSoftBlockLayout {
    DECLARE_DYNCREATE(CSoftAssView)
public:
    enum { kGridSetType = 27, kHighlightType = 32, kHeaderFooterType = 37 };
    enum { kColorCommand = 32771, kSizeCommand = 32772, kFixtureSummaryCommand = 818 };
    enum { kFixtureControl = 51222, kModeControl = 51223, kShareControl = 51224, kPercentControl = 51225 };
    enum { kHeaderRows = 2 };

    CSoftAssView();
    ~CSoftAssView() override;

    // --- The view -------------------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnSort() override;
    CFGMGR_TYPES GetHeaderFooterType() override { return kHeaderFooterType; }
    int GetColWidth(ROWCOL nCol) override;
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override { CGXGridView::OnModifyCell(nRow, nCol); }
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;

    // --- The block layout the fixture summary reads ----------------------------------------
    ROWCOL GetBlockRowCount() const override { return const_cast<CSoftAssView*>(this)->GetRowCount(); }
    CString GetBlockCellText(ROWCOL nRow, ROWCOL nCol) const override
    {
        return const_cast<CSoftAssView*>(this)->GetValueRowCol(nRow, nCol);
    }

    // --- Layout -----------------------------------------------------------------------------
    void SetupColumns();
    void BuildHeaders();
    void ApplyColumnStyles();
    void ShowSubAssortmentTitle(int index);
    CFieldDef* ColumnFieldDef(ROWCOL col) const override;
    long GetColumnSubAssortment(ROWCOL col) const;
    long GetColumnPeriod(ROWCOL col) const;
    // The first column of block b (from 0); the block of a column (-1 left of the blocks).
    ROWCOL BlockStart(int b) const { return static_cast<ROWCOL>(m_nFirstGroupCol + b * m_nGroupWidth); }
    int BlockOfColumn(ROWCOL col) const;
    // The block of a sub-assortment id, -1 without stores; the set row of block b.
    int BlockOfSubAssortment(long id) const;
    // The column of period field k of period p (0 the block's period total, 1.. the periods).
    ROWCOL PeriodColumn(int b, int p, int k) const
    {
        return BlockStart(b) + static_cast<ROWCOL>(m_nGroupFieldCount + p * m_nPeriodFieldCount + k);
    }
    ROWCOL TotalsColumn(int k) const { return static_cast<ROWCOL>(m_nFixedCols + k); }

    // --- Loading and totals -------------------------------------------------------------------
    void LoadPresentationModes();
    void LoadPeriods();
    BOOL LoadGridData(int hint);
    void ShowRowTotals(ROWCOL row);
    void ApplyHighlighting(BOOL ask) override;
    void RefreshAllocationColumns();
    long FindPresentationModeCode(long matrixQuantityId);
    // The process-wide presentation modes: code to text.
    static std::map<WORD, CString>& PresentationModes();

    // --- Edits of the current cell (the cell controls call them) -------------------------------
    void CommitPercent();
    void ToggleShareFlag();
    void CommitFixture();
    void CommitPresentationMode();
    void FillPresentationModeList();
    void CreateFixtureList();
    void CreatePresentationModeList();
    void RefreshRowPeriods(long subAssortmentId);
    void RefreshCalculatedColumns();
    void UpdateShares(ROWCOL row, ROWCOL col);
    void ScaleQuantities(int assigned, ROWCOL row, CCubeCell& cell, double share);
    void RefreshRowGroupColumns(ROWCOL row);

    // --- Reading the grid --------------------------------------------------------------------
    // The SKU key of a data row; 0.
    long RowSkuKey(ROWCOL row) const;
    // The cell of a SKU in a sub-assortment (the first of its periods), of a period; null.
    CCubeCell* SkuCell(long skuKey, long subAssortmentId) const;
    CCubeCell* SkuPeriodCell(long skuKey, long subAssortmentId, long periodId) const;
    // The cell the current cell edits: its row's SKU in its column's sub-assortment.
    CCubeCell* CurrentCubeCell() const;
    CSLComboBox* FixtureList() const { return m_pFixtureList; }
    CSLComboBox* PresentationModeList() const { return m_pPresentationModeList; }
    CPercentEdit* PercentEdit() const { return m_pPercentEdit; }

    // The members the layout and the commands share.
    int m_nFixedCols = 0;
    int m_nPeriods = 0;
    int m_nHeaderRows = kHeaderRows;
    int m_nSubAssortments = 0;
    int m_nRowCount = 0;
    std::vector<CFieldDef*> m_arrFixedFields;  // index 0 the row-header column's; borrowed
    std::vector<std::pair<long, CString>> m_arrPeriods;  // id and label
    CSLComboBox* m_pFixtureList = nullptr;            // the grid's
    CSLComboBox* m_pPresentationModeList = nullptr;   // the grid's
    CPercentEdit* m_pPercentEdit = nullptr;           // the grid's
    BOOL m_bInitialized = FALSE;
    ROWCOL m_nSortCol = 0;

protected:
    ROWCOL FindFieldColumn(int position) const override;
    DWORD FilterEntityMask() const override { return 0x70005; }
    DWORD FieldChoiceEntityMask() const override { return 0x870005; }
    LPARAM FilterHint() const override { return 1020; }
    void RebuildColumns() override { SetupColumns(); }
    // Every cell of the plane: those changed are written with their linked rows.
    std::vector<CCubeCell*> CellsToSave() override;

    // A sub-assortment field of a cell as its column shows it (fixture and mode as texts).
    CString GroupFieldText(CCubeCell& cell, const CFieldDef& def);
    void ShowGroupFields(ROWCOL row, int b, CCubeCell& cell, bool asLoaded);
    void ShowPeriodFields(ROWCOL row, int b, int p, const CCubeCell& cell);
    // The row of the current cell when it is a data row; 0.
    ROWCOL CurrentDataRow() const;
    void ApplyFrozenColumns();
    void IndexCells();

    afx_msg void OnUpdateSort(CCmdUI* pCmdUI);
    afx_msg void OnFixtureSummary();
    afx_msg void OnSkuSize();
    afx_msg void OnSkuFlow();
    afx_msg void OnSkuColor();
    afx_msg void OnCategoryChange() override;
    DECLARE_MESSAGE_MAP()

private:
    std::vector<long> m_rowKeys;  // row - 3
    CTikBox* m_pShareBox = nullptr;  // the grid's
};
