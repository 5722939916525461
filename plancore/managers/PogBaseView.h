// CPogBaseView: the base of the planogram list views (planogram manager, BPT, fixture
// assembly, maintenance, assignment, and the automation results and modeling views). It
// binds the grid form to a database document of planogram records, one planogram type per
// view, and takes its opening parameters from its database frame.
#pragma once

#include "dbviews/RecordHighlight.h"
#include "managers/GridFormView.h"

#include "GridSubTotals.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CCfgDlg;
class CCubeCell;
class CCubeDoc;
class CDV;
class CFilterExp;
class CGridCfg;
class CGridSet;
class CGridSummaryData;
class CHighlightSet;
class CLorvantiDb;
class CMapField;
class CRequest;
class CViewCfg;
class FHighlight;
class FHighlightMap;
struct CPogApprovalRow;

class CSavedFilter;

class CPogBaseView : public CGridFormView {
    DECLARE_DYNCREATE(CPogBaseView)
public:
    CPogBaseView();
    ~CPogBaseView() override;

    // The grid form's initial update, the maximum rows, the connection, then the frame's
    // drill planes, open flag and saved filter decide the level and where the records come
    // from.
    void OnInitialUpdate() override;

    // The "Open Planogram Assignments" start for a location cell: the dialog, then the
    // integration library's selection of its planograms (the request kept in m_nRequestId)
    // as the condition on the master key. FALSE when the user cancelled.
    BOOL OpenRequestedAssignments(const CCubeCell& location);
    // The master rows of the planogram (application field 895), and a definition of that
    // field in the layout of the level's saved filter.
    void AddDrillPlanogramCondition(long lPogId);
    // The frame closes with this view active: the view is no longer a listed grid view.
    virtual void OnClose();
    BOOL OnLayoutFrameClose() override
    {
        OnClose();
        return TRUE;
    }
    // The condition on the planogram type field (application field 903 of level 7).
    virtual CString GetPogTypeCondition() const;
    // The entity bits of the view's field lists (handed to the filter dialog).
    virtual DWORD GetFieldListEntities() const;
    // Whether the first load waits for the user's filter (the dialog first) when no filter
    // was given; a view whose own conditions select its records answers false.
    virtual bool AsksForFilterFirst() const { return true; }
    // The configuration manager's view type of the view (its default highlight set).
    virtual int GetCfgMgrViewType() const;

    int m_nMaxRows = 1000;           // the document never selects more records (OPTIONS_MAXROWS)
    BOOL m_bIncludeProducts = TRUE;
    CLorvantiDb* m_pDb = nullptr;    // the application's connection
    BOOL m_bShowSubTotals = FALSE;
    BOOL m_bSummaryOnly = FALSE;
    int m_nRequestId = 0;            // the request of an "Open Planogram Assignments" start
    long m_lDrillCellId = 0;         // the id of the cell the view was opened from; 0: none
    BOOL m_bFilterGiven = FALSE;     // the frame or a drill cell gave the records' filter
    // The filter context of the BPT and results views: the merchandise and location chosen in
    // their filter dialogs, handed to the dialog and back and kept out of the saved filter.
    long m_ctxMerchValue = -1;  // the merchandise node's tree id
    CString m_ctxText1;         // the merchandise text
    long m_ctxMerchIndex = -1;  // the merchandise level
    long m_ctxLocValue = -1;    // the location id
    CString m_ctxText2;         // the location text
    long m_ctxLocIndex = -1;    // the location level
    long m_ctxMode = 0;         // the merchandise node's master id
    CString m_ctxBptList;       // the lowest merchandise nodes' tree ids (BPT)

    // ---- Records, loading, editing and highlighting (PogListLoad.cpp, PogListRows.cpp,
    // PogListEdit.cpp, PogListHighlight.cpp) ----

    // The keys of the record of a record line, kept while the grid is loaded.
    struct RecordKeys {
        long bptKey = 0;        // application field 108
        long pogMasterKey = 0;  // 894, the planogram master row
        long masterKey = 0;     // 3
        long locationKey = 0;   // 1
        long rollKey = 0;       // 68
    };
    // One item per field line (slot 0 and fields that are not numbers stay empty).
    using SummaryArray = CGridSummaryArray;

    // The view's conditions added to the level's filter for the document's selection: the
    // planogram type, or for the modeling view its two "is not null" conditions.
    virtual void ApplyViewFilter(CFilterExp& filter) const;
    // The record key (application field 3 of the view's level, master entity) of a cell.
    virtual void GetRecordKey(const CCubeCell* pCell, CDV& value) const;
    // The planogram of a record line: id (-1 for a summary line or a line without a record),
    // ID text, name and version (empty without a record).
    virtual int GetPogId(ROWCOL line);
    virtual CString GetPogIdText(ROWCOL line);
    virtual CString GetPogName(ROWCOL line);
    virtual CString GetPogVersion(ROWCOL line);

    // The grid layouts of the view kind (read once with the type the view kind gives) and the
    // layout of the view's level; null when there is none.
    CGridSet* GetGridSet();
    // The buttons follow the selection, except while the grid is being filled.
    void OnSelectionDone(const CGXRange* pRange, BOOL bIsDragging, BOOL bKey) override;
    CGridCfg* GetLevelGridCfg();
    // The Filter command (PogListFilter.cpp): the filter dialog, then the list again.
    afx_msg void OnFilter();

    // Selects the records of the level again through the document; the document's first
    // record, or null when nothing was found or the level has no layout.
    const CCubeCell* Requery();
    // The fields the view's own commands read of a record (its planogram's id, version, ID
    // text and name, type and status, a master row's approval fields ...), added to the
    // selection for the entities the record has.
    virtual void AddCommandFields(CViewCfg& cfg, DWORD entities) const;
    // The layout's fields and the highlight's: what the grid shows of each record.
    std::vector<WORD> GetShownFields(const CGridCfg& layout) const;
    // True when the records were selected and a field now shown is not among the fields the
    // selection read (a field newly chosen for a column, a highlight on another field).
    bool SelectionLacksShownFields();
    std::set<WORD> m_selectedFields;  // the shown fields of the last selection
    BOOL m_bListSelected = FALSE;     // the records were selected at least once
    DWORD m_dwSelectedEntities = 0;   // the entities of the fields the last selection read
    // The record being loaded: its cell, approved and movement flags (read at its first
    // field); and each field line's map field by the field id it was looked up for.
    struct LoadingRecord {
        const CCubeCell* pCell = nullptr;
        bool approved = false;
        bool movementApplied = false;
        std::vector<std::pair<WORD, const CMapField*>> fields;
    } m_loading;
    // Requery with the filter and layout in use, then the grid again.
    afx_msg void OnViewRefresh();
    // Fills the grid from the document's records.
    void LoadData();
    void LoadCell(int field, ROWCOL row, ROWCOL col, const CCubeCell* pCell);
    void FillHeaders(ROWCOL firstRow, ROWCOL firstCol);
    // A press in the grid: on a record header a record drag starts (with Shift or Ctrl held
    // too); a grid without records, and anything else, is the kit's.
    virtual BOOL OnGridLButtonDown(UINT flags, CPoint point);
    // Grows the grid to the rows and columns; never shrinks it.
    void EnsureGridSize(ROWCOL rows, ROWCOL cols);
    // The plane of the document's current cell named in the status bar.
    void SetPlaneTypeMsg();
    // The lookup texts of a coded field of the field line into its definition's lookup map;
    // the choice lists are built again from the definitions.
    void LoadLookup(int field, const CMapField& mapField);
    // Field header: its field attributes; record header: nothing yet; colour cell: the colour
    // dialog.
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col);
    // The field attributes of a field header's definition edited on a copy; on OK the copy
    // takes the definition's place in the layout and the grid is loaded again.
    void EditFieldDef(ROWCOL row, ROWCOL col);

    // The document cell of a record line; null for the header, subtotal and totals lines.
    const CCubeCell* GetCubeCell(ROWCOL line);
    int IsSummaryRow(ROWCOL line) const;
    // Zero-based position of the line's record; -1 for a summary line.
    int GetRecordIndex(ROWCOL line) const;
    // One-based position of the first record whose record key is the key; -1 when none.
    int FindRecordLine(long key);
    // A subtotal line (totals 0, with its group value) or the totals line after the last line.
    void AddSummaryLine(const SummaryArray& items, int totals, const CString& group);
    int GetSummaryText(const SummaryArray& items, int field, CString& text) const;
    // Hides (reset 0 and summary only on) or shows every record line that is no summary line.
    void ShowSummaryOnly(int reset);
    void FreeSubTotals();
    // Freezes again up to the last field marked frozen.
    void ApplyFrozenFields();
    // Hint 1017 reads the list from the database again; a request's changes rewrite their
    // lines; adds and deletes requery.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void RefreshChangedRecords(CRequest& request);

    // Editing: a read-only cell starts no edit; an edit ends in OnChangeMultiCells, which
    // copies the text into the selection and saves; OnCellModified records a cell to save;
    // SaveModifiedCells writes the recorded cells, one bulk write per table.
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    void OnCellModified(ROWCOL row, ROWCOL col) override;
    void OnChangeMultiCells(ROWCOL row, ROWCOL col);
    void OnAfterPaste() override { SaveModifiedCells(); }
    void OnAfterPasteRefresh() override { OnViewRefresh(); }
    BOOL SaveModifiedCells();

    // Highlighting: off after the initial update; the highlight of the view's level colours
    // the text of every cell while it is on.
    void InitHighlightSet();
    // The highlight of the view's level (a copy is kept); null: none.
    void SetLevelHighlight(const FHighlight* pHighlight);
    void ApplyHighlight();
    void SetHighlightMap(const FHighlight* pHighlight);
    COLORREF GetHighlightColor(const CCubeCell* pCell);
    int PrepareHighlightSort();
    afx_msg void OnToggleHighlighting();
    afx_msg void OnUpdateToggleHighlighting(CCmdUI* pCmdUI);
    // The highlight set's editor (32896) and the legend window (33208), PogListHighlightCmds.cpp.
    afx_msg void OnHighlightEditor();
    afx_msg void OnHighlightLegend();
    afx_msg void OnUpdateHighlightLegend(CCmdUI* pCmdUI);
    // The view's set becomes this one (owned), its level's highlight the one shown.
    void TakeHighlightSet(CHighlightSet* pSet);
    // A hint naming the view's set: the set is read again. TRUE when the hint was the set's.
    BOOL ReloadHighlightSet(long id);
    // After highlighting was switched: the legend goes, and comes back when the set shows it.
    void ShowLegendAfterToggle();
    CHighlightSet* m_pHighlightSet = nullptr;  // owned

    ROWCOL m_nRowCount = 0;
    ROWCOL m_nColCount = 0;
    BOOL m_bSkipEndEditing = FALSE;
    BOOL m_bCommitting = FALSE;
    CGridSubTotals m_subTotals;
    SummaryArray m_totals;
    std::map<ROWCOL, RecordKeys> m_recordKeys;
    std::set<ROWCOL> m_modifiedRecords;
    std::set<ROWCOL> m_modifiedFields;
    BOOL m_bHighlight = FALSE;
    FHighlight* m_pLevelHighlight = nullptr;  // owned
    FHighlightMap* m_pHighlightMap = nullptr;  // owned; null while highlighting is off
    CString m_strLastSaveError;  // the bulk writer's reason when a save failed
    // Each record's value of a ranked highlight, in document order, and the record being
    // loaded (-1 outside a load).
    CRecordHighlight m_ranking;
    int m_nLoadingRecord = -1;

protected:
    // The list's grid (its editing events reach the view) in place of the form's grid
    // control, unless a derived view put its own there; the list's cell controls.
    void AttachListGrid();
    void RegisterListControls();
    // The grid-set type of the view kind: the planogram manager, BPT, fixture-type,
    // maintenance and assignment lists; 0 for the others.
    UINT GetKindGridSetType() const;
    // The record line and field line of a cell by the orientation.
    ROWCOL RecordLineOf(ROWCOL row, ROWCOL col) const { return m_bFieldsAcross ? row : col; }
    ROWCOL FieldLineOf(ROWCOL row, ROWCOL col) const { return m_bFieldsAcross ? col : row; }

    // The window of a list view with its bars: no lines yet, the children clipped, the form
    // view's creation, the tool bar of the bitmap and buttons (its caption the string when
    // not 0), the four-pane status bar and the view kind's grid set. -1 when the window or a
    // bar cannot be made.
    int CreateWithBars(LPCREATESTRUCT lpCreateStruct, UINT nBitmapId, const UINT* pButtons, int nButtons,
                       UINT nCaptionId);
    // The view goes (WM_DESTROY): the subtotal lines freed, a value still being typed into
    // the current cell written, the level combo box deleted, then the framework's destruction.
    afx_msg virtual void OnDestroy();
    // The frame's bar state saved under the name (the derived views' keys).
    void SaveFrameBarState(LPCTSTR name) const;
    void LoadFrameBarState(LPCTSTR name);
    // The view listed with the application's open grid views (OnClose takes it off).
    void ListAsGridView();
    // The title of the string into the parent frame's caption.
    void SetFrameTitle(UINT nStringId);
    DECLARE_MESSAGE_MAP()

    // --- commands of the planogram lists ---
public:
    // Copies include the planogram's products (m_bIncludeProducts toggled; command 33055).
    afx_msg void OnIncludeProducts();
    // Copies include the store assignments: the application option toggled (command 33056).
    afx_msg void OnIncludeAssignments();
    // 1 when the user may not edit planograms (module right) or the planogram is read-only.
    static int IsPogReadOnly(long lPogId);
    // The financial roll records of the planogram through tsydata.p_pog_analyzer, called over
    // ODBC with the id bound; a failure is shown with the driver's text. FALSE only when no
    // statement could be allocated (the callers stop there).
    BOOL GenerateRollRecords(long lPogId);
    // GenerateRollRecords for each id in order, stopping when a statement cannot be made.
    void GenerateFinancials(const std::vector<long>& pogIds);
    // Opens the planogram of a record's cell in the layout of the list's kind: an approved or
    // assigned planogram asks first (outside the BPT, fixture-type and maintenance lists), an
    // auto-split or read-only one opens read-only, and the layout one joins the recent list.
    void OpenPlanogramOfCell(const CCubeCell* pCell);
    // The routine of both: the planogram (id, its level-7 cell) opened as a list of the kind
    // opens it (the BPT, fixture-type and maintenance lists ask nothing and open their own
    // layouts). Nothing without a cell or for an id that is not positive.
    static void OpenPlanogramOfCell(const CCubeCell* pCell, long lPogId, BOOL bBptMode, BOOL bFixtureTypeMode,
                                    BOOL bMaintenanceMode);
    // A planogram chosen outside the lists (Select Planogram) opened as the planogram
    // manager's Open does: its master cell is read from the global document first.
    static void OpenPlanogramById(long lPogId);

    // Approval of selected assignments. rows: position in the selection to the assignment;
    // lines: the selected record lines by position (the numbers the messages show).
    // Reports one kind of refused rows (0 not available, 1 already approved) and empties the
    // map; 1 when the approval goes on.
    int ReportRefused(std::map<int, CPogApprovalRow>& rows, int nSelected, int nKind, const CRowColArray& lines);
    // The one approvable row through the planogram master service and its checks; 1 when
    // approved.
    int ApproveOneAssignment(const std::map<int, CPogApprovalRow>& rows);
    // Several rows through the bulk approval; 1 when at least one of them was approved.
    int ApproveSeveralAssignments(const std::map<int, CPogApprovalRow>& rows);

    // Planogram deletion. 1 when the planogram may be deleted, its assignments then removed;
    // each refusal says why.
    int CanDeletePog(long lPogId);
    // Removes the planograms' rows (tsydata.bpt_mast in BPT mode, else tsydata.lv7loc); a
    // database error is shown. TRUE when the statement ran.
    BOOL DeletePogRows(const std::vector<long>& pogIds);

    // Fixture types (tsydata.fixture_type_lkup) on the view's connection; the name is always
    // a bound parameter. A database error is shown and gives false.
    bool FindFixtureTypeByName(const CString& name, long& lPogId);
    bool FixtureTypeExists(long lPogId);
    bool InsertFixtureType(const CString& name, long lPogId);
    bool UpdateFixtureType(const CString& name, long lPogId);
    // Registers the planogram of the cell as a fixture type under its ID text and appends the
    // change of its fixture-type marker to the request. 1 when the marker is to change, 0
    // when nothing was to be done or the name belongs to another planogram (said), -1 after
    // a failed statement.
    int DefineFixtureType(const CCubeCell* pCell, CRequest& request);
    // DefineFixtureType for each cell, each record's change applied to the cells' document,
    // all in one transaction when the connection has them: committed when a marker changed,
    // else rolled back. TRUE when something changed.
    BOOL DefineFixtureTypes(CCubeDoc* pDoc, const std::vector<const CCubeCell*>& cells);

    // Field Selection (PogListFields.cpp): runs the dialog made on a copy of the view's grid
    // set; OK makes the dialog's set the view's and reads the records again with its layout,
    // Cancel discards it.
    void RunFieldSelection(CCfgDlg& dialog);
    // Its two steps: the dialog, whose set on OK becomes the view's (false after Cancel, the
    // dialog's set discarded); then the records selected again and the grid loaded.
    bool TakeFieldSelection(CCfgDlg& dialog);
    void ReloadAfterFieldSelection();
    // --- sorting and subtotals (PogListSort.cpp) ---
public:
    // Selected whole field lines sort by those fields (the same selection again turns every
    // direction round), else the Sort dialog edits the keys; then the records are read again
    // in the new order and the selection is restored.
    void OnSort() override;
    // The document's selection in the layout's key order: unsorted without keys.
    int SelectSorted(CViewCfg& cfg, CGridCfg& layout);
    // The records with a subtotal line after each group of the first key (LoadData's path
    // when subtotals are on and the layout has keys).
    void LoadDataWithSubTotals(int fieldCount);
    // The field line of the first sort key's field; 0 when none.
    int GroupFieldLine() const;
    // The text of the first key's field of a record as its group line shows it.
    CString GetGroupText(const CCubeCell* pCell) const;
    // A value typed into the current cell and not yet ended is written now; its own end of
    // editing is then skipped.
    void CommitCurrentCell();
    // --- commands on the selected records (PogListSelectionCmds.cpp) ---
    // The planogram ids of the selected records in selection order, summary lines left out;
    // 0 when there is none.
    int GetSelectedPogIds(std::vector<long>& ids);
    // Opens the planogram of a record line (nothing for a summary line).
    void OpenPlanogram(ROWCOL line);
    // Sorts the selected assignments: refused ones are reported by kind, the approvable ones
    // are left in the map; 1 when the approval goes on.
    int ClassifySelection(std::map<int, CPogApprovalRow>& approvable);
    afx_msg void OnAddNewPog();
    afx_msg void OnOpenPog();
    afx_msg void OnCopyPog();
    afx_msg void OnGroupPogs();
    // Opens the Assign Planogram dialog for the one selected record, after the save question.
    afx_msg void OnAssignPog();
    afx_msg void OnDeletePog() {}
    afx_msg void OnPrintPogs();
    afx_msg void OnViewFinancials();
    afx_msg void OnGenerateFinancials();
    afx_msg void OnApprovePogs();
    afx_msg void OnUnapprovePogs();
    // Greying: Add New while the list is editable; one record; at least one record.
    afx_msg void OnUpdateAddNew(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOneRecord(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAnyRecord(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);

    // How the records are shown (PogListLayoutCmds.cpp): the Format Spreadsheet dialog,
    // rows and columns swapped, the measurement units; each reloads the grid.
    afx_msg void OnFormatGrid();
    afx_msg void OnSwapRowsCols();
    afx_msg void OnMetric() override;
    afx_msg void OnUSUnits() override;
    // Freezes the columns (rows when transposed) up to the current cell's and marks its field
    // frozen in the layout, which keeps the mark with the grid set; again: unfrozen, no field
    // marked, scrolled back to where the freeze began.
    afx_msg void OnFreeze() override;
    // Every field loses its freeze mark.
    void ClearFrozenFields();
    ROWCOL m_nFrozenLeftCol = 0;  // the left column when columns were frozen
    ROWCOL m_nFrozenTopRow = 0;   // the top row when rows were frozen

protected:
    void ReloadInUnits(BOOL bMetric);
    // The layout view type planograms of this list open in: BPT, fixture assembly or layout.
    int PlanogramViewType() const;
    // Opens the planogram of a record's cell under the given id.
    void OpenPlanogramOfCell(const CCubeCell* pCell, long lPogId);
};
