// CClusterViewGrid: the cluster editor, one of two grids stacked over the clustering step: the
// upper shows the plan's stores in X order, the lower in Y order, each with the fields of its
// axis's layout, a red arrow on every store that starts a group, and a total and an average
// row. The planner sorts the stores, drags arrows to move group boundaries, drags store rows
// across them, recalculates the groups from the KPI, picks fields and highlights and finds
// values. Cells are made from the stores when the grid asks; the grid keeps no values.
#pragma once

#include "AssortmentDoc.h"
#include "TsyViewGrid.h"

#include <functional>
#include <vector>

class CStore;

// What the Find of the assortment step grids asks of its grid: whether a row counts as a
// record, the column of the p-th shown field, whether a column holds numbers (compared as
// "%f") and a cell's text as shown.
struct CStepGridRows {
    std::function<bool(ROWCOL)> isRecord;
    std::function<ROWCOL(int)> fieldColumn;
    std::function<bool(ROWCOL)> isNumeric;
    std::function<CString(ROWCOL, ROWCOL)> text;
};

class CClusterViewGrid : public CTsyViewGrid, public CAssortStep {
    DECLARE_DYNCREATE(CClusterViewGrid)
public:
    enum { kArrowControl = 51219, kArrowBitmap = 454 };

    CClusterViewGrid();
    ~CClusterViewGrid() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    void OnSort() override;
    CFGMGR_TYPES GetHeaderFooterType() override { return 40; }
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt = gxCopy, int nType = 0) override;
    BOOL MoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, UINT flags = GX_UPDATENOW) override;
    BOOL OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol) override;
    int GetColWidth(ROWCOL nCol) override;
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    void OnModifyCell(ROWCOL, ROWCOL) override {}
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point, UINT flags,
                            WORD nHitState) override;
    // Writes the plan's stores; always 1 (a failed write is told by the store list).
    int SaveStep() override;

    // The rows, columns, lookup maps and summaries from the axis's stores and layout.
    void FillGrid();
    // The summary items' totals and counts, and which columns show.
    void ComputeSummaries();
    // Per store of the axis array: whether it starts a group (its group above the last one's).
    std::vector<bool> GroupStarts() const;
    // The text a cell shows (as GetStyleRowCol makes it).
    CString CellText(ROWCOL nRow, ROWCOL nCol);
    // The Find dialog's request: a record number ("Record") or a text in a field.
    LRESULT FindChoice(const CGridFindChoice& choice);
    // The same on any of the step grids: a record number counts the rows that are records and
    // not hidden (the last row when they run out); a text is searched in the chosen field's
    // column from the row after the current one, once round, hidden rows passed over. The
    // found cell becomes current; "There are no records", "Invalid Record Number" and the
    // text with "   Not Found" are warnings.
    static LRESULT FindChoice(CGXGridCore& grid, const CGridFindChoice& choice, const CStepGridRows& rows);

    int IsXAxis() const { return m_nAxis; }
    int GetStoresMoved() const { return m_bStoresMoved; }
    int GetArrowsShown() const { return m_bArrowsShown; }
    const std::vector<CStore*>* GetStores() const { return m_pStores; }
    CAssortmentDoc* GetPlanDocument() const { return m_pAssortDoc; }

protected:
    int m_nAxis = 1;  // 1 X (the upper pane), 0 Y
    CAssortmentDoc* m_pAssortDoc = nullptr;
    std::vector<CStore*>* m_pStores = nullptr;  // the store list's array of the axis
    int m_bStoresMoved = 0;
    int m_bArrowsShown = 1;
    int m_nPressedRow = 0;  // the row an arrow drag started on; 0 none

    AXIS_SETTINGS& Axis() const;
    // The number of field definitions of the layout.
    int FieldCount() const;
    // The sort key reset to the field in the direction (1 largest first).
    void SetSortKey(WORD field, int direction);
    // Store rows 2 to the row count - 2.
    bool IsStoreRow(ROWCOL row);
    // Each store's group on the axis from the marked rows (a mark starts the next group).
    void Renumber(const std::vector<bool>& marks);
    // Takes the layout the document now has for the axis; true when it changed.
    bool ReadAxisLayout();
    void Refresh();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSortByKpi();
    afx_msg void OnUpdateSortByKpi(CCmdUI* pCmdUI);
    afx_msg void OnClusterAnalysis();
    afx_msg void OnClusteringCriteria();
    afx_msg void OnFieldSelection();
    afx_msg void OnHighlighting();
    afx_msg void OnSwapGridCommand();
    afx_msg void OnFormatGridCommand();
    afx_msg void OnUpdateFormatGrid(CCmdUI* pCmdUI);
    afx_msg void OnMetricUnits();
    afx_msg void OnUsUnits();
    afx_msg void OnUpdateFilePrintPreview(CCmdUI* pCmdUI);
    afx_msg LRESULT OnFindRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
