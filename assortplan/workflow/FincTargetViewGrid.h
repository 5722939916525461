// CFincTargetViewGrid: the grid of the step "Review Financial Plans" of an assortment plan.
// For each measure of its layout (the default grid set of type 28) it shows a block of rows:
// a heading, one row per plan category with the category's history, financial plan, the
// planner's adjustment (the plan's target, kept in tsydata.spx_cat), the assortment goal and
// the shares, and a total row. Calculated measures are computed from their components through
// scratch cells of the data model, so the components' blocks are added (hidden) after the
// chosen measures. Edits of the Adjustment column recompute the row, the dependent calculated
// measures and the totals at once, and tell the Plan vs Goal dialog; the document's save
// writes the adjustments back.
#pragma once

#include "AssortmentDoc.h"
#include "CellItems.h"
#include "GridSummaryData.h"
#include "TsyViewGrid.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCellCursor;
class CClusterSplitterFrame;
class CGridSummaryData;
class CCubeCell;
class CData;
class CDataDef;
class CFilterExp;
class CLorvantiDb;
class CMapField;
class CPlane;

// The window messages between the grid and the Plan vs Goal dialog.
inline constexpr UINT WM_PLANGOAL_REFRESH = WM_USER + 111;
inline constexpr UINT WM_PLANGOAL_REQUEST = WM_USER + 112;

// One goal notice to the Plan vs Goal dialog: the dialog deletes it after use.
class CGoalRefreshData {
public:
    CGoalRefreshData(int appField, long category, double newGoal, double oldGoal, int flag)
        : m_nAppField(appField), m_lCategory(category), m_dNewGoal(newGoal), m_dOldGoal(oldGoal), m_nFlag(flag)
    {
    }
    int m_nAppField;
    long m_lCategory;
    double m_dNewGoal;
    double m_dOldGoal;
    int m_nFlag;
};

// The item of a row's column-0 cell (and of a category row's Adjustment cell): the row kind
// and, for heading and total rows, the measure's application field number, for category rows
// the category id (0 on the Adjustment item).
class CTargetCellItem : public CCellListItem {
public:
    enum { kCategory = 0, kHeading = 1, kTotal = 2 };
    CTargetCellItem(DWORD row, DWORD col, int kind, long id) : CCellListItem(row, col), m_nKind(kind), m_lId(id) {}
    int GetKind() const { return m_nKind; }
    long GetFieldId() const { return m_lId; }

private:
    int m_nKind;
    long m_lId;
};

class CFincTargetViewGrid : public CTsyViewGrid, public CAssortStep {
    DECLARE_DYNCREATE(CFincTargetViewGrid)
public:
    // The grid's columns.
    enum { kName = 0, kHistory = 1, kHistoryShare = 2, kPlan = 3, kPlanShare = 4, kAdjustment = 5, kGoal = 6, kGoalShare = 7 };
    // The entities of a measure's three fields.
    static constexpr DWORD kPlanEntity = 0x800;
    static constexpr DWORD kHistoryEntity = 0x400;
    static constexpr DWORD kTargetEntity = 0x2000000;
    // The edit control of the Adjustment cells.
    enum { kAdjustmentControl = 20010 };

    CFincTargetViewGrid();
    ~CFincTargetViewGrid() override;

    // --- The view (layout, filter, field selection, hints) -------------------------------
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnFilter() override;
    CFGMGR_TYPES GetHeaderFooterType() override { return 38; }
    CFieldDef* GetFieldDef(int) override { return nullptr; }
    WORD GetFieldId(int) override { return 0; }
    // The numeric edit groups an Adjustment by its measure's target field.
    int GetNumericFieldFormat(ROWCOL nRow, ROWCOL nCol) override;
    BOOL MoveRows(ROWCOL, ROWCOL, ROWCOL, UINT = GX_UPDATENOW) override { return FALSE; }
    int GetColWidth(ROWCOL nCol) override;
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override { CGXGridView::OnMovedCurrentCell(nRow, nCol); }
    // Editing (the Adjustment column).
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range) override;
    // The document's save: the adjustments written.
    int SaveStep() override { return SaveAdjustments(); }
    void ResetCurrentCell() override { CGXGridCore::ResetCurrentCell(TRUE); }

    void SortCategories();
    void BuildRows();
    void AddCategoryRows(ROWCOL& row);
    void SetColumnHeaders();
    void ApplyRowMode();
    // The rows of the row mode shown: every row (normal) or the totals only, with the
    // category box enabled or on "All" and disabled; the component blocks stay hidden.
    void ShowRowsOfMode();
    void FreeCellItems();
    int GetMeasureIndex(ROWCOL row) const;
    int FindCategoryRow(long category, int appField);
    int FindTotalRow(int appField);
    int GetBlockTotalRow(ROWCOL row);
    static double ParseAmount(const CString& text);

    // --- Loading ------------------------------------------------------------------------
    void LoadGridSet();
    void ExpandCalculatedMeasures();
    void AddCalculationComponents(const CMapField* pField);
    BOOL HasMeasureField(WORD field, int* pIndex) const;
    void PruneMeasures();
    // The conditions of the plan's (entity 2048) or history (any other) rows; FALSE when the
    // plan rows may not be read (the working plan lookup failed).
    BOOL BuildPlanFilter(DWORD entity, CFilterExp* pFilter);
    int GetTopLocationId();
    // The level-1 locations of the plan's scope; empty when it has none.
    std::vector<long> GetTopLocationIds();
    long FindWorkingPlanId();
    void LoadPlan(BOOL buildPlane, HL_TYPE level, BOOL ask);
    void LoadHistory(BOOL buildPlane, HL_TYPE level, BOOL ask);
    void SetCellValue(int measure, WORD field, int row, int column, CDV value);
    int ZeroRemainingRows(int measure, WORD appField, int row, int column);
    void SetAdjustmentControls();
    void LoadAdjustments();
    // The plan's target rows of its category level by category, through the adjustment cursor;
    // FALSE after the driver's error.
    BOOL ReadTargetRows(CDataDef& def, std::vector<std::unique_ptr<CData>>& rows);

    // --- Computation --------------------------------------------------------------------
    void CreateScratchCell(DWORD entity);
    void RecalculateGoal(int row);
    void UpdateDependentMeasures(WORD appField, long category);
    BOOL FindDependentMeasures(WORD field, CDWordArray& result);
    // FALSE when a component has no row (the calculation then has no value).
    BOOL FillCalculationInputs(int column, const CMapField* pField, long key, CCubeCell* pCell, BOOL totals);
    double GetComponentValue(WORD appField, long key, int column, BOOL totals);
    void ComputeColumnTotals(int column);
    void ComputePercentColumns();

    // --- Editing and saving -------------------------------------------------------------
    void NotifyGoalChange(int row, int column, int appField, double newGoal, double oldGoal);
    LRESULT OnGoalRequest(WPARAM wParam, LPARAM lParam);
    BOOL SaveAdjustments();

    // --- What tests and the frame read ------------------------------------------------------
    // The measure list: entry 0 the layout's header, then the measures (the components of
    // calculated ones, width -1, last).
    int GetMeasureCount() const { return static_cast<int>(m_Measures.size()); }
    CFieldDef* GetMeasure(int i) const { return i >= 0 && i < GetMeasureCount() ? m_Measures[i].get() : nullptr; }
    int GetCategoryCount() const { return m_nCategoryCount; }
    int GetRowMode() const { return m_nRowMode; }
    int GetFirstHiddenRow() const { return m_nFirstHiddenRow; }
    int IsDirty() const { return m_bDirty; }
    CString CellText(ROWCOL row, ROWCOL col) { return GetValueRowCol(row, col); }
    CTargetCellItem* RowItem(ROWCOL row, ROWCOL col = kName);
    // The measure's field of an entity, 0 when the schema map has none.
    static WORD EntityField(const CFieldDef* pMeasure, DWORD entity);

protected:
    // A measure: its field in the entity, the field's map entry.
    const CMapField* MeasureField(int measure, DWORD entity) const;
    // Each shown measure's field of the entity: stored fields first, then the calculated ones that read them.
    void ForEachShownField(DWORD entity, const std::function<void(int, const CMapField*)>& visit) const;
    // A measure is adjustable: a stored target field numbered 500 to 600.
    BOOL IsAdjustable(int measure) const;
    int AppFieldOf(int measure) const;
    // The column's entity: history 1, plan 3, target 5 and 6.
    static DWORD ColumnEntity(int column);
    CCubeCell* ScratchCell(DWORD entity) const;
    CString FormatNumber(double value, const CMapField* pField, int formatType = -1) const;
    static CString ShareText(double part, double whole);
    void WriteCell(ROWCOL row, ROWCOL col, const CString& text);
    // The whole load after the rows are laid out: plan, history, adjustments and totals.
    void LoadValues(BOOL ask);
    // The rows rebuilt from the measure list and loaded (field selection, hint 1017).
    void Rebuild(BOOL expand);
    void HideComponentRows();
    void LoadColumn(DWORD entity, BOOL buildPlane, BOOL ask);
    // The current category box's selection applied to the rows.
    void FilterRows();
    CComboBox* CategoryBox() const;
    CClusterSplitterFrame* PlanFrame() const;
    void Recalculate(int row, double plan, double oldGoal, double oldAdjustment, const CString& typed);

    CDataDef* m_pPlanDef = nullptr;
    CDataDef* m_pHistoryDef = nullptr;
    CDataDef* m_pTargetDef = nullptr;
    CPtrList* m_pCategories = nullptr;  // of CIdText, the document's
    CCellCursor* m_pAdjustmentCursor = nullptr;
    CLorvantiDb* m_pDb = nullptr;
    std::vector<std::unique_ptr<CFieldDef>> m_Measures;
    std::vector<std::unique_ptr<CFieldDef>> m_Working;
    const CPlane* m_pPlane = nullptr;
    CCubeCell* m_pPlanCell = nullptr;
    CCubeCell* m_pHistoryCell = nullptr;
    CCubeCell* m_pTargetCell = nullptr;
    int m_bDirty = 0;
    int m_nCategoryCount = 0;
    int m_nPlanLocationCount = 0;
    int m_nHistoryLocationCount = 0;
    int m_nRowMode = 1;
    int m_nFirstHiddenRow = -1;
    int m_nBroadcast = 1;
    int m_nLastComponentMissing = 0;  // the last component asked for had no row
    CAssortmentDoc* m_pAssortDoc = nullptr;
    std::vector<std::unique_ptr<CTargetCellItem>> m_Items;
    std::map<std::pair<long, long>, int> m_CategoryRows;  // (measure's number, category): row
    // Per measure, the running sums of columns 1 to 6 (slot 0 unused).
    std::vector<std::array<std::unique_ptr<CGridSummaryData>, 7>> m_Summary;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnFieldSelection();
    afx_msg void OnFilterCommand();
    afx_msg void OnUpdateFilter(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    afx_msg void OnSelChangeCategory();
    DECLARE_MESSAGE_MAP()
};
