// CSubAssortStepView: what the two "Build Sub-Assortments" steps share, the hard-lines grid
// (CAssignSubAssView) and the softlines grid (CSoftAssView): the plan, its sub-assortment set
// and the plane of SKU cells, the blocks of sub-assortments with stores, the save questions,
// the filter, field selection, highlighting, units, Find, freezing and the keys, an assignment
// box's click and the step's save. Each grid keeps its own columns, loading and totals.
#pragma once

#include "AssortmentDoc.h"
#include "TsyViewGrid.h"

#include "ViewCfg.h"

#include <unordered_map>
#include <vector>

class CClusterSplitterFrame;
class CCubeCell;
class CFieldDef;
class CPlane;
class CSubAssortmentSet;
struct CGridFindChoice;

class CSubAssortStepView : public CTsyViewGrid, public CAssortStep {
    DECLARE_DYNAMIC(CSubAssortStepView)
public:
    static constexpr COLORREF kReadOnly = 0xE1E1E1;
    enum { kImageControl = 22222, kContextMenu = 131, kFlowCommand = 32777 };

    ~CSubAssortStepView() override;

    // --- The step -------------------------------------------------------------------------
    // Every changed cell's rows written once, in one transaction: 1 saved (or nothing to
    // save), 0 when a write failed (nothing kept).
    int SaveStep() override;
    BOOL HasStepChanges() override { return m_bModified; }
    void ResetCurrentCell() override { CGXGridCore::ResetCurrentCell(TRUE); }

    // --- The view -------------------------------------------------------------------------
    // Redraw: after changes, asks first (Yes saves the plan, No reads it again).
    void OnViewRefresh() override;
    void OnFilter() override;
    void OnFreezeCols() override;
    WORD GetFieldId(int col) override;
    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override { CGXGridView::OnMovedCurrentCell(nRow, nCol); }

    // The field definition a column shows; null outside the grid's fields.
    virtual CFieldDef* ColumnFieldDef(ROWCOL col) const = 0;
    LRESULT FindChoice(const CGridFindChoice& choice);

    int BlockCount() const { return static_cast<int>(m_blocks.size()); }
    // The set row (1 to the count) block b (from 0) shows.
    int SetRowOfBlock(int b) const { return m_blocks[static_cast<size_t>(b)]; }
    CAssortmentDoc* GetPlanDocument() const { return m_pPlanDoc; }
    CSubAssortmentSet* GetSubAssortmentSet() const { return m_pSubAssortSet; }
    const CPlane* GetPlane() const { return m_pPlane; }
    BOOL IsPlanReadOnly() const { return !m_pPlanDoc || m_pPlanDoc->GetAccessFlag(); }
    BOOL IsChanged() const { return m_bModified; }
    BOOL GetReload() const { return m_bReload; }
    WORD SortField() const { return m_wSortField; }
    BOOL SortDescending() const { return m_bSortDescending; }
    CString CellText(ROWCOL row, ROWCOL col) { return GetValueRowCol(row, col); }

    // Application field ids at the grids' level (10).
    static WORD Field(int appField, DWORD entity);

    // --- What the grids share -----------------------------------------------------------------
    CAssortmentDoc* m_pPlanDoc = nullptr;
    CSubAssortmentSet* m_pSubAssortSet = nullptr;
    const CPlane* m_pPlane = nullptr;
    WORD m_wSortField = 0;
    BOOL m_bSortDescending = TRUE;
    BOOL m_bModified = FALSE;
    BOOL m_bReload = TRUE;
    int m_nColCount = 0;

protected:
    // frozenHeaderCols: the columns a freeze keeps as headers.
    explicit CSubAssortStepView(int frozenHeaderCols);

    // --- What each grid answers -----------------------------------------------------------------
    // The column of the position-th shown field (Find's field choice).
    virtual ROWCOL FindFieldColumn(int position) const = 0;
    // The entities the filter dialog and the field selection offer.
    virtual DWORD FilterEntityMask() const = 0;
    virtual DWORD FieldChoiceEntityMask() const = 0;
    // The hint a changed filter reloads with.
    virtual LPARAM FilterHint() const = 0;
    // The layout's fields arranged again (after the field selection).
    virtual void RebuildColumns() = 0;
    virtual void ApplyHighlighting(BOOL withEditor) = 0;
    // The cells the step's save writes, ready to be written.
    virtual std::vector<CCubeCell*> CellsToSave() = 0;
    // The rows and cells a grid keeps of its own, forgotten with its window.
    virtual void ForgetRows() {}

    CClusterSplitterFrame* PlanFrame() const;
    int Ask(LPCTSTR text, UINT type);
    void RestoreReadOnly();
    // The Yes of a save question: the whole plan saved, the grid not reloaded.
    void SavePlan();
    // The document update handler run with a hint.
    void Update(LPARAM hint) { OnUpdate(nullptr, hint, nullptr); }
    void MarkModified();
    void WriteCell(ROWCOL row, ROWCOL col, const CString& text);
    // The sort field and direction chosen, made the layout's first sort key.
    void KeepSortChoice();
    // The grid set's layout gets a shown column of the field (titled by the schema) unless it
    // holds the field already.
    void EnsureFieldDef(WORD field);
    // A click on the assignment box of set row setRow for master SKU k: the assignment
    // turned over, the set and the plan marked changed. FALSE (the box shown ticked again)
    // when it is the SKU's last sub-assortment with stores, which stays.
    BOOL ToggleAssignment(ROWCOL row, ROWCOL col, int setRow, int k);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    afx_msg void OnFieldSelection();
    afx_msg virtual void OnCategoryChange() = 0;
    afx_msg void OnHighlighting();
    afx_msg void OnOptionsMetric();
    afx_msg void OnOptionsUs();
    afx_msg LRESULT OnFindRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    std::vector<int> m_blocks;  // set row of each block
    std::unordered_map<long, std::vector<CCubeCell*>> m_skuCells;
    std::unordered_map<long, ROWCOL> m_skuRows;
    CViewCfg m_viewCfg;
    ROWCOL m_nFreezeLeftCol = 1;
    int m_nFrozenHeaderCols = 0;
};
