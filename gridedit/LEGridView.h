// CLEGridView: the layout editor, a grid view of the global layout document. It shows the
// cells of one plane (stores, sections, fixtures or products) one record a row, one field a
// column, and walks the location hierarchy level by level (drill down and up) as the layout
// view does; both views show the same document's cells.
#pragma once

#include "GridSubTotals.h"
#include "TsyViewGrid.h"

#include "PlaneCfg.h"
#include "PogKeyContext.h"
#include "SectionContext.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CCellListItem;
class CGridSummaryData;
class CRequest;
class FHighlight;
class FHighlightMap;
struct CGridFormatChoice;
class CCubeDoc;
class CCfgMgr;
class CDrillPlane;
class CFilterExp;
class CFrameWnd;
class CPlane;
class COleDataSource;
struct CubeCellKey;

// What a bookmark of the layout editor holds: the root level and the level shown at saving,
// the grid set, highlight set (0: highlighting was off) and saved filter ids (each used when
// above 0) and the five display flags.
struct CLEBookmarkState {
    long rootLevel = 0;
    long level = 0;
    long gridSetId = 0;
    long highlightSetId = 0;
    long filterId = 0;
    int gridLines = 1;
    int totals = 0;
    int subTotals = 0;
    int summaryOnly = 0;
    int recordsInRows = 1;
};

// The planogram the document loads fixtures and products of for this grid is its
// CPogKeyContext.
class CLEGridView : public CTsyViewGrid, public CSectionContext, public CPogKeyContext {
    DECLARE_DYNCREATE(CLEGridView)
public:
    CLEGridView();
    ~CLEGridView() override;

    // Takes the global document and its frame's levels, drill planes and planogram cell,
    // loads the level's plane and fills the grid.
    void OnInitialUpdate() override;

    // --- What other views and the document read ---------------------------------------------
    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_DrillPlaneArray; }
    // The cell whose children are shown (the top drill plane's cell).
    CCubeCell* GetRootCell() const override { return m_pRootCell; }
    HL_TYPE GetCurrentLevel() const override { return m_nLevel; }
    CCubeCell* GetContextCell() const override { return m_pContextCell; }
    CCubeCell* GetCalcCell() const override { return m_pCalcCell; }
    void SetCalcCell(CCubeCell* pCell) override { m_pCalcCell = pCell; }
    CSavedFilter* GetSavedFilter() const { return m_pEditorFilter; }
    CHighlightSet* GetHighlightSet() const { return m_pHighlightSet; }
    long GetPogMasterId() const { return m_PogMasterId; }
    // The planogram-master record and its definition the header and footer texts read; the
    // view owns what a caller puts here.
    CData*& GetPogMasterRec() { return m_pPogMasterRec; }
    CDataDef*& GetPogDataDef() { return m_pPogDataDef; }
    // The plane whose cells are the records; null before one is loaded.
    const CPlane* GetPlane() const { return m_pPlane; }

    // Planogram-assignment mode: the grid is read-only from the section level down.
    void SetToBeReadOnlyPlanogram();
    // Model-planogram mode: the grid shows one planogram on its own (title prefix, no root
    // level in the level list).
    void SetModelGrid();

    // --- Levels and planes --------------------------------------------------------------------
    // The root level's plane, filtered by its saved filter and the root cell.
    void SetRootPlane();
    // The top drill plane's cell and plane become the root and the records; a level whose
    // plane cannot be had keeps the old one ("Unable to switch to this level. ").
    void SetCurrentLevel();
    // The level list of the tool bar's combo box, from the root level (or the one below).
    void SetComboBox();
    void SetPlaneTypeMsg();
    // The frame's title: "Layout Editor: " and the layout title of the cell.
    void SetTitle(const CCubeCell* pCell);
    // The combo box's level: the filter dialog first for levels 4 to 7 unless forced.
    void OnLevelChange() override;
    void OnLevelChange(bool bForce);
    void OnDrillLevelChange(HL_TYPE level);
    // The cell of the one selected record is drilled into; refused for a summary record.
    afx_msg void OnDrillDown();
    afx_msg void OnDrillUp();
    afx_msg void OnUpdateDrillDown(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDrillUp(CCmdUI* pCmdUI);
    BOOL CanDrillDown();
    BOOL CanDrillUp();
    HL_TYPE GetRootContainerLevel() override { return m_RootLevel; }

    // --- Filters --------------------------------------------------------------------------------
    // The level's saved filter (made the first time a level asks) becomes m_pEditorFilter.
    CFilterExp& GetFilterForLevel(HL_TYPE level);
    bool DeleteFilterForLevel(CSavedFilter*& pFilter);
    // A layout with a finance field (entity 16) after the header.
    BOOL IsFinancialView(const CGridCfg* pCfg) const;
    long GetCurrentPeriod();
    long GetCurrentCycle();
    // A finance layout's filter asks for the current period and cycle once; any other
    // layout's loses both.
    void AdjustFilterForFinc(CFilterExp& filter, const CGridCfg* pCfg, HL_TYPE level);

    // --- Loading (LEGridViewLoad.cpp) -----------------------------------------------------------
    // The plane's cells into the grid, one record each, with the totals record when asked.
    void LoadData(int nMode) override;
    void LoadData() { LoadData(0); }
    // The grid record of the index-th (0-based) plane cell; -1 when none.
    int MapPlaneIndextoGridRow(int index);
    // The plane index of a grid record; -1 for a summary record.
    int MapGridRowtoPlaneIndex(int row);
    // Under subtotals a record's number is its plane index + 1; summary records keep their label.
    BOOL GetRecordNumber(ROWCOL record, long& number) override;
    // The editor's titles carry their measures' units, on screen and on paper.
    BOOL HasUnitTitles() const override { return TRUE; }
    // Whether the record is a subtotal record or the totals record.
    BOOL IsSummaryRow(const int& record);
    // The cell of a grid record; null for a summary record or none.
    CCubeCell* GetRecordCell(int record);
    // A record's field cell: its value as the field shows it, read-only where the field is.
    void GridCellSetup(int field, ROWCOL row, ROWCOL col, const CCubeCell* pCell);
    // The grid grows to reach the position; the last row (column) is kept in m_nTotalRows
    // (m_nTotalCols).
    void GridSetup(ROWCOL row, ROWCOL col);
    // The layout's field ids after the header are the fields the planes are read with.
    void BuildViewFieldList();
    void OnViewRefresh() override;
    // The item records of the data and summary cells freed.
    void ClearCellItemData();
    // With subtotals shown under a sort key the header column is 10000 logical units wide.
    int GetColWidth(ROWCOL nCol) override;

    // --- Subtotals (LEGridViewSubTotals.cpp) ------------------------------------------------
    // The plane's records grouped by the first sort key, a subtotal record after each group.
    void LoadDataWithSubTotals();
    // Appends a summary record: the totals record ("Totals", no key, group start -1) or a
    // group's subtotal record ("SubTotal", the group's key in its field).
    void InsertSubTotal(const CObArray* pSums, int isTotal, const CDV* pKey, int groupStart);
    void InsertSubTotal(const CGridSummaryArray& sums, int isTotal, const CDV* pKey, int groupStart);
    // The total (summary kind 1) or average (2) text of a numeric field's slot; always 1.
    int GetSubTotalText(const CGridSummaryArray& sums, int field, CString& text);
    // The totals array computed again over all cells of the plane.
    void UpdateSummaryData();
    // The subtotal records of the changed records' groups computed again for the changed
    // fields; 1.
    int UpdateSubtotals(const std::set<DWORD>& changedRecords, const std::set<int>& changedFields);
    void ReCalculateSubtotal(DWORD subtotalRecord, const std::set<int>& changedFields);
    // The subtotal record whose group covers the record.
    DWORD GetSubtotalRow(DWORD record);
    // Summary only hides the records that are not summary records; showAll shows them all.
    void OnViewSummary(BOOL showAll);
    void ClearSubTotals();
    BOOL HasSubTotalRows() const { return !m_SubTotalMap.IsEmpty(); }

    // --- Sort, filter, fields, format, highlighting (LEGridViewColumns.cpp) ------------------
    // Whole field columns (rows when swapped) selected: a quick sort by them; else the Sort
    // dialog.
    void OnSort() override;
    // The filter dialog on a copy of the level's filter; OK reads the plane again with it.
    void OnFilter() override;
    // The filter dialog of a level (no reload); true for OK.
    bool SimpleFilterDlg(HL_TYPE level);
    // Field Selection (32858) on a copy of the grid set.
    afx_msg void OnDisplayColumns();
    // Headers/Footers (33040) and its update handler: the application's.
    afx_msg void OnHeaderFooterSubMenuCfgMgr();
    afx_msg void OnUpdateToolsCfgMgr(CCmdUI* pCmdUI);
    void SetCurrentCfg(CGridCfg* pCfg);
    // The set's layout of the current level becomes the grid's and the level's plane is read
    // with it; the set then replaces the editor's. When no plane comes, 4004 is shown, the old
    // layout stays and the set is discarded: FALSE.
    BOOL AdoptGridSet(CGridSet* pSet, CGridCfg* pCfg);
    // Format Spreadsheet (32959), swap (32934 and F9), units (32967, 32849).
    afx_msg void OnFormatGrid();
    void ApplyFormat(const CGridFormatChoice& before, const CGridFormatChoice& choice);
    afx_msg void OnSwapGrid();
    afx_msg void OnToggleGridFormat();
    afx_msg void OnOptionsMetric();
    afx_msg void OnOptionsUs();
    void OnFreezeCols() override;
    // The user's default highlight set of type 14; highlighting off.
    void LoadHighlightSets();
    void SetHighlightMap(const FHighlight* pHighlight);
    // The highlight's colour of the cell while highlighting is on; else black.
    COLORREF GetHighlightTextColor(const CCubeCell* pCell);
    BOOL FindBoundsForViewPlane();
    void ShowHighlightsForLevel();
    afx_msg void OnViewHighlighting();
    afx_msg void OnUpdateViewHighlighting(CCmdUI* pCmdUI);
    afx_msg void OnToolsHighlightingCommand();
    // The Highlight Legend of the level (33208): opened, or closed when open; checked while
    // open and enabled only with highlighting on.
    afx_msg void OnShowLegendBox();
    afx_msg void OnUpdateShowLegendBox(CCmdUI* pCmdUI);
    void CloseLegendBox() { DeleteLegendBox(); }
    // A field title's double click: the Edit Field Attributes dialog on its definition,
    // offering the level's fields.
    void EditFieldDef(ROWCOL row, ROWCOL col);
    // The planes are read with the edited definition's field in place of the old one.
    void OnFieldDefFieldChanged(WORD oldId, WORD newId) override;
    BOOL m_bShowHighlights = FALSE;
    // The planogram's kind (field 903) of the cell's level-7 ancestor; "F" when it has none.
    static CString PlanogramKindAbove(const CCubeCell& cell);
    // A fixture assembly's measure that its members at levels 8 and 9 take from the assembly.
    static BOOL IsFixedByAssembly(const CCubeCell& cell, const CMapField& field);

    // --- Editing (LEGridViewEdit.cpp) --------------------------------------------------------
    // The edited cell's text goes to the document as one "Edit" command; the cell then shows
    // the document's value. A multi-cell selection takes the text into its other cells.
    BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
    // A pasted cell's text goes to the document the same way (no check of unchanged text).
    void DoPaste(DWORD row, DWORD col) override;
    virtual void OnChangeMultiCells(ROWCOL nRow, ROWCOL nCol, const CString& text);
    // The text into every editable cell of the selection but the one given, each then pasted.
    void PasteIntoSelection(const CString& text, ROWCOL skipRow, ROWCOL skipCol);
    // The text a cell of the field shows for the record's cell (lookups by their names).
    CString FieldText(const CCubeCell& cell, int field);
    // TRUE when a request with the new value was applied.
    BOOL ChangeCellText(ROWCOL row, ROWCOL col, CString text, BOOL bPaste);
    // The assembly's members all move by the difference in the field, as one "Edit" command;
    // a refused member undoes the move. FALSE when it did not move (no member, or refused).
    BOOL MoveEntireFixtureAssembly(CCubeCell* pCell, WORD fieldId, double difference);
    std::vector<CCubeCell*> AssemblyMembersToMove(CCubeCell& cell, const CMapField& field);
    // A fixture-type planogram's name (67) or fixture-type mark (101) is changed only after a
    // Yes to 4022 (4023); TRUE for any other field or planogram.
    BOOL ConfirmFixtureTypeChange(const CCubeCell& cell, WORD fieldId);
    // After a record's field changed: its group's subtotal and the totals record again.
    void RefreshSummaries(DWORD record, int field);
    // The totals record's texts computed again over the plane, when it is shown.
    void RewriteTotals();
    // Delete, Enter, Tab and the arrows in the headers (the kit's keys otherwise).
    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    // Delete on whole records asks 4008 and deletes their cells as one "Delete" command;
    // on cells it empties each into a change request.
    BOOL OnDeleteKey(CWnd* pSender, UINT nMessage, UINT flags);
    BOOL DeleteRecords(const std::vector<ROWCOL>& records);
    // A fixture assembly's id (application field 164) and number (165) of the cell's level.
    static void GetFixtureAssemblyAttributes(const CCubeCell* pCell, long& assemblyId, long& assemblyNumber);
    // The cell's level-7 ancestor (itself at level 7); null when none.
    static const CCubeCell* PlanogramAbove(const CCubeCell& cell);
    static std::vector<const CCubeCell*> ChildrenOf(const CCubeCell* pCell);
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    BOOL m_bMasterPromptShown = FALSE;
    BOOL m_bDestroying = FALSE;

    // --- The document's changes (LEGridViewEdit.cpp) --------------------------------------------
    // An applied change request rewrites the cells it touched, or reloads the grid when it
    // added, deleted, restored or moved cells; between the bulk hints of the root cell nothing
    // is shown and the end reloads once when anything arrived; hint 1017 reloads.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The touched records' shown fields (and calculated fields) set up again, their subtotals
    // recomputed; FALSE when the grid must be reloaded instead.
    BOOL UpdateOnlyModifiedRows(CRequest* pRequest);
    // The plane's indices by the entities' keys and by the cells above them, each table built
    // on its first use during one update.
    struct PlaneRecordIndex;
    // The records showing the entity's key (with a parent: the records below that cell).
    void WhichCubeCell(DWORD entity, long id, std::vector<DWORD>& records, const CCubeCell* pParent,
                       PlaneRecordIndex& index);
    int m_bBulkUpdate = 0;
    int m_bBulkPending = 0;

    // --- Other windows, Find, bookmarks, mouse (LEGridViewSync.cpp) ----------------------------
    // Layout Window (32871): the layout one level below the one selected record (a finance
    // record's linked location), else of the current drill path; model and read-only marks
    // carried. Its rule: not at the root level, nor for a summary record, an assembly member
    // or the sub-fixtures of a fixture-assembly planogram.
    afx_msg void OnWindowLayout();
    afx_msg void OnUpdateWindowLayout(CCmdUI* pCmdUI);
    BOOL CanOpenLayoutWindow();
    // Layout Editor (32924): a second editor one level below the selected record.
    afx_msg void OnWindowLayoutEditor();
    afx_msg void OnUpdateWindowLayoutEditor(CCmdUI* pCmdUI);
    // The comparative windows (32936, 32938) and the period analysis (32939) on level 11 of
    // the planogram's (else the top step's) locations; none in the edition of type 0.
    afx_msg void OnWindowQuadrant();
    afx_msg void OnWindowQEditor();
    afx_msg void OnWindowMFEditor();
    afx_msg void OnUpdateWindowQuadrant(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWindowMFEditor(CCmdUI* pCmdUI);
    void OpenAnalysisView(int viewType);
    // Under subtotals "Record" n is the n-th plane cell.
    LRESULT GoToChoice(const CGridFindChoice& choice) override;
    // The editor's state as a bookmark keeps it, and the restore of one.
    CLEBookmarkState GetBookmarkState() const;
    void ApplyBookMark(const CLEBookmarkState& mark);
    // A drag from a record header; whole records only, never moved inside the grid.
    BOOL DoLButtonDown(UINT flags, CPoint point) override;
    BOOL OnSelDragStart(ROWCOL nRow, ROWCOL nCol) override;
    // The selected records' keys (last selected first) under "Tessary CubeCell"; a summary
    // record among them offers nothing.
    BOOL OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                              ROWCOL& nDndColExt) override;
    BOOL CollectDragKeys(std::vector<CubeCellKey>& keys);
    // A double click: a field's title edits its attributes, a record's number drills into it,
    // a colour cell opens the colour dialog and writes the colour into the cells acted on.
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    // A right click on a product record's header: the user's product menu (menu 280's second
    // pop-up as the access object fills it).
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    void DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem) override;
    // Category (33140): the category dialog of the selected record's cell.
    afx_msg void OnCategory();
    // The selection's cells when the cell lies in it, else the cell alone.
    std::vector<std::pair<ROWCOL, ROWCOL>> CellsToActOn(ROWCOL row, ROWCOL col);
    // One "Edit" command per cell; FALSE when a summary record stopped it.
    BOOL WriteColour(ROWCOL row, ROWCOL col, WORD fieldId, COLORREF colour);
    COleDataSource* m_pDragDataSource = nullptr;  // the kit's, of the drag in progress

    // --- Publishing, reports, preview, panes (LEGridViewPublish.cpp) ------------------------------
    // Distribute Package (33161) for the selected record's location, else the root cell's.
    afx_msg void OnPublish();
    afx_msg void OnUpdatePublish(CCmdUI* pCmdUI);
    // Set Destination (33162): the store's default destination set; enabled for one selected
    // record at the store level for a planner (user kind "P"), and checked again when run.
    afx_msg void OnSetDestination();
    afx_msg void OnUpdateSetDestination(CCmdUI* pCmdUI);
    BOOL CanSetDestination();
    // Reports (33213): the web reports of the root planogram; enabled while its row exists
    // (asked once per root cell; a database error disables it).
    afx_msg void OnLaunchKWRReports();
    afx_msg void OnUpdateLaunchKWRReports(CCmdUI* pCmdUI);
    BOOL RootSectionExists();
    // Report forms (33013 new, 33015 edit, 33014 run) for the selected record or the root cell.
    afx_msg void OnReportNew();
    afx_msg void OnReportEdit();
    afx_msg void OnReportRun();
    // Print Preview (57609) with the header/footer preview view under bar 517; the framework's
    // prompt 61705 when it cannot start.
    afx_msg void OnPrintPreview();
    // The grid drawn into the print rectangle, scaled to fit (raised while its smallest font
    // would be 5 points or less); with to above 0 only the records whose horizontal extent
    // meets [from, to].
    void RenderGridInPane(CDC* pDC, CPrintInfo* pInfo, float from, float to);
    // One pass: measuring (draw FALSE) sets the scale, drawing uses it.
    void GridToRectangle(CDC* pDC, CPrintInfo* pInfo, BOOL draw, float& scale, float from, float to);
    static BOOL RecordInSegment(const CCubeCell& cell, float from, float to);

    // --- Header and footer ------------------------------------------------------------------
    CFGMGR_TYPES GetHeaderFooterType() override { return 75; }
    // The imposed set while its use is on, else the configuration manager's of the type.
    COverlaySet* GetHeaderFooterConfigSet(CFGMGR_TYPES type) override;
    // The planogram the editor was opened for (else its root cell) with the planogram master.
    void GetHeaderFooterRecord(const CCubeCell*& pRecord, long& id, const CData*& pMasterRec,
                               const CDataDef*& pDataDef) override;
    // The grid owns the set given (one held before goes, unless it is the same); the
    // non-default set is borrowed and used instead while its use is on.
    void SetOverlaySet(COverlaySet* pSet);
    COverlaySet* GetOverlaySet() const { return m_pOwnHeaderFooterSet.get(); }
    void SetNonDefaultHFSet(COverlaySet* pSet) { m_pNonDefaultHFSet = pSet; }
    void UseNonDefaultHFSet(int bUse) { m_bUseNonDefaultHFSet = bUse; }
    COverlaySet* GetNonDefaultHFSet() const { return m_pNonDefaultHFSet; }
    int IsUsingNonDefaultHFSet() const { return m_bUseNonDefaultHFSet; }
    // The set the printout uses; TRUE when there is one.
    BOOL GetHeaderFooterConfigSet();
    // The set the job that began last printed with; null when none.
    COverlaySet* GetPrintHFSet() const { return m_pPrintHFSet; }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // --- State --------------------------------------------------------------------------------
    CCubeDoc* m_pDocument = nullptr;
    CArray<CDrillPlane*, CDrillPlane*> m_DrillPlaneArray;  // owned; the top is shown
    CCubeCell* m_pRootCell = nullptr;
    const CPlane* m_pPlane = nullptr;
    CGridSet* m_pEditorGridSet = nullptr;  // the user's default set of type 1
    HL_TYPE m_RootLevel = HL_NONE;
    HL_TYPE m_TopLevel = HL_NONE;
    int m_nLevelCount = 0;
    int m_bSubTotals = 0;
    int m_bSummaryOnly = 0;
    int m_bReadOnlyPlanogram = 0;
    int m_bModelGrid = 0;
    std::map<HL_TYPE, std::unique_ptr<CSavedFilter>> m_mapEditorFilters;
    CSavedFilter* m_pEditorFilter = nullptr;
    long m_nCurrentPeriod = -1;
    long m_nCurrentCycle = -1;
    long m_PogMasterId = 0;
    CData* m_pPogMasterRec = nullptr;  // owned
    CDataDef* m_pPogDataDef = nullptr;  // owned
    CPlaneCfg m_viewCfg;  // the fields the planes are read with
    CGridSubTotals m_SubTotalMap;  // the subtotal records and their values
    std::vector<std::unique_ptr<CCellListItem>> m_CellItems;      // of the data cells
    std::vector<std::unique_ptr<CCellListItem>> m_SubTotalItems;  // of the summary cells
    // The planogram-section cell (level 7) the grid shows, taken from its frame.
    CCubeCell* m_pContextCell = nullptr;
    // Written by the cells' value lookup: the location-roll cell whose calculated value was
    // found (null when none).
    CCubeCell* m_pCalcCell = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnUpdateNeedText(CCmdUI* pCmdUI);
    void OnClose() override;
    BOOL CreateToolBar();
    BOOL CreateStatusBar() override;
    // The user's default grid set of type 1 (the configuration manager's); null when none.
    virtual CGridSet* ReadEditorGridSet();
    DECLARE_MESSAGE_MAP()

private:
    // The plane's cell at the index; null outside the plane.
    const CCubeCell* PlaneCellAt(int index) const;
    // The one record selected (0 the header); -1 when not exactly one.
    int SelectedSingleRecord();
    // A copy of the level's filter; the editor's current filter stays.
    CFilterExp FilterCopyForLevel(HL_TYPE level);
    CFrameWnd* OpenGlobalView(int viewType, CArray<CDrillPlane*, CDrillPlane*>* pPlanes, HL_TYPE level,
                              HL_TYPE rootLevel, CCubeCell* pPlanogram);
    BOOL PlaneNeedsSort(const CPlane* pPlane, int typeBefore, BOOL sortChanged) const;
    void ApplyBookmarkGridSet(CCfgMgr& cfgMgr, long id, int typeBefore);
    CDrillPlane* TopDrillPlane() const;
    void ApplyBookmarkFilter(CCfgMgr& cfgMgr, long id, CDrillPlane* pTop, int typeBefore);
    static BOOL SameSortColumns(const CGridCfg& a, const CGridCfg& b);
    BOOL IsRecordHeader(ROWCOL row, ROWCOL col) const;
    void EditColourCells(ROWCOL row, ROWCOL col, WORD fieldId);
    // The grid's selecting is off from a colour edit until the next end of editing.
    void RestoreSelection();
    // The selected record's cell, else the root cell; summary set for a summary record.
    CCubeCell* CommandTargetCell(BOOL& summary);
    void OpenReportForm(int kind);
    const CCubeCell* m_pReportCheckedRoot = nullptr;
    BOOL m_bRootSectionExists = FALSE;
    BOOL m_bSelectionOff = FALSE;
    UINT m_nSelectionBeforeColour = 0;
    // The level's layout of the editor's grid set into m_pGridCfg; FALSE when it has none.
    BOOL FetchGridCfg(HL_TYPE level);
    // A child plane of the drill plane's selection at its level, read with the layout's fields.
    const CPlane* FetchChildPlane(CDrillPlane& step, HL_TYPE level);
    void ReleaseChildPlane(CDrillPlane& step);
    // The plane sorted by the layout's sort keys.
    void SortPlane();
    // The planogram's kind (field 903) above the root cell: "F" a fixture assembly.
    CString RootPlanogramKind() const;
    BOOL RootKindIsNotAssembly() const;
    // The read-only rule of a level at or below the planogram level in assignment mode.
    BOOL ReadOnlyBelowPlanogram() const;
    void CommitPendingEdit();
    void LoadTitleFields(const CCubeCell& cell);
    void ReloadKeepingPosition();
    // Whether a request adds, deletes, restores or moves cells (the records change).
    static BOOL RequestChangesRecords(CRequest& request);
    // Re-sorts the plane and reloads the grid, first committing the pending edit when asked.
    void ReloadAfterChange(BOOL bCommit = TRUE);
    // The highlight set in use read again from the configuration manager (it was saved
    // elsewhere): its highlight of the current level shown.
    void ReloadHighlightSet();
    void UpdateUndoRedoItem(CCmdUI* pCmdUI, BOOL bUndo);
    BOOL m_bMultiCellEdit = FALSE;
    void AfterLevelChange();
    // The layout's settings a load starts with (counts, font, header sizes, totals array).
    void PrepareLoad(int nFields, int headerWidth);
    // The records' cells of one plane cell at its record.
    void LoadRecord(ROWCOL record, const CCubeCell& cell, int nFields, WORD idField);
    // After a load: headings, totals record, locks back, frozen fields, read-only, heights.
    void FinishLoad(BOOL wasLocked, BOOL wasReadOnly, BOOL undo);
    BOOL ShowsSubTotals() const;
    // The whole records selected, in order.
    std::vector<ROWCOL> SelectedWholeRecords();
    void AppendRecordDeletion(CRequest& request, const CCubeCell& cell, std::set<const CCubeCell*>& listed,
                              std::set<long>& assemblies);
    std::vector<const CCubeCell*> AssemblyMembersToDelete(const CCubeCell& cell, long number);
    // The fields whose whole columns (rows when swapped) are selected, in selection order;
    // none when anything else is selected.
    std::vector<int> SelectedWholeFields();
    void ApplySortAndReload();
    // The top drill plane follows the plane shown (a sort gives a new one).
    void SyncTopDrillPlane();
    void ReplaceFilterForLevel(HL_TYPE level, CSavedFilter* pFilter);
    void ReloadInUnits(int metric);
    std::unique_ptr<FHighlightMap> m_pHighlightMap;
    void InsertSummaryRecord(const std::function<const CGridSummaryData*(int)>& sumOf, int isTotal, const CDV* pKey,
                             int groupStart);
    // The cell's value of a field as the editor reads it (through this view).
    BOOL ReadFieldValue(const CCubeCell& cell, WORD fieldId, CDV& value);
    BOOL ReadFieldValue(const CCubeCell& cell, WORD fieldId, const CMapField* pField, CDV& value);
    // The layout's map fields and application numbers by field index, which a load looks up
    // once for all its cells; null outside a load.
    struct CLoadField {
        const CMapField* pField;
        int appField;
    };
    const std::vector<CLoadField>* m_pLoadFields = nullptr;

    COverlaySet* m_pNonDefaultHFSet = nullptr;  // borrowed
    int m_bUseNonDefaultHFSet = 0;
    COverlaySet* m_pPrintHFSet = nullptr;
};
