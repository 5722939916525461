// CTsyViewGrid: the base of the system's grid views, a grid-kit view showing the records of
// one hierarchy level of a document, one record a row and one field a column (or swapped),
// with the columns, widths, font, formats, unit suffixes and lookup lists of the level's grid
// configuration. It owns the kit's set-up and cell controls, the per-level saved filters, the
// lookup lists, the marking of edited cells, the level switch and the status bar position;
// filling the grid (LoadData), its bars and writing edits back are each subclass's job.
#pragma once

#include "GXGridView.h"
#include "GXFont.h"

#include "CfgSet.h"
#include "GridFields.h"
#include "HierarchyLevel.h"
#include "MDILayoutWnd.h"
#include "NumericEditControl.h"

#include "afxcoll.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class CCellListItem;
class CCubeCell;
class CDV;
class CGridSummaryData;
class CData;
class CDataDef;
class CPrintInfo;
class CSavedOverlayItemInfo;
class CComboBox;
class CDialog;
class CFieldDef;
class CFldList;
class CGXStyle;
class CMapField;
class CFilterExp;
struct CGridFindChoice;
class CGridCfg;
class CGridDocument;
class CGridSet;
class CHighlightSet;
class COverlaySet;
class CSavedFilter;
class CStatusBar;
class CToolBar;
class FHighlight;

// The id of the level selector on a grid view's tool bar.
constexpr UINT kGridLevelComboId = 113;

class CTsyViewGrid : public CGXGridView, public CLayoutFrameView, public CNumericEditFields {
    DECLARE_DYNCREATE(CTsyViewGrid)
public:
    CTsyViewGrid();
    ~CTsyViewGrid() override;

    // --- What subclasses supply ---------------------------------------------------------
    // Fills the grid's rows; nothing in the base.
    virtual void LoadData(int nMode);
    // The level switch of the level combo box: the selected item's level is shown (its
    // document level and the grid set's configuration of it, titles and a redraw); the
    // current level again changes nothing, a level without a configuration leaves the grid.
    virtual void OnLevelChange();
    // Closes an add-record dialog before the level changes; nothing in the base.
    virtual void DismissAddDialog();
    // Zoom back to 100 and a full redraw (command 32940).
    virtual void OnViewRefresh();
    // Freezes the columns up to the first whole column selected (else the current cell's),
    // or, when they are frozen, lets them scroll again from the left column they had.
    virtual void OnFreezeCols();
    // Sort (109) and the filter: the dialog part in the base (OnSortRoutine, OnFilterRoutine);
    // the subclasses sort or select again from what the dialog chose.
    virtual void OnSort();
    virtual void OnFilter();
    // The configuration-manager type of the view's header/footer sets; 0 in the base.
    virtual CFGMGR_TYPES GetHeaderFooterType();
    // The level of the view's root container; 0 in the base.
    virtual HL_TYPE GetRootContainerLevel();
    // Field definition `index` of the current configuration; an index outside it (or no
    // configuration) raises the invalid-argument error.
    virtual CFieldDef* GetFieldDef(int index);
    virtual WORD GetFieldId(int index);
    // The application field number of field `index` (CFieldIdConv::MapField2AppField); 0 for
    // an index that is no field.
    virtual int GetFieldAppId(int index);
    // Whether the user's rights make the module's editor read-only at the level shown.
    virtual BOOL IsEditorReadOnly(int moduleId);
    // A cell a text paste filled; the subclass writes it into its document.
    virtual void DoPaste(DWORD row, DWORD col);
    // The subclass's close handling; the layout frame calls it before it closes.
    virtual void OnClose();
    BOOL OnLayoutFrameClose() override
    {
        OnClose();
        return TRUE;
    }
    // The grid takes its new size (scroll ranges, visible rows and columns).
    void OnLayoutFrameSize(CMDILayoutWnd*, int cx, int cy) override { OnSize(SIZE_RESTORED, cx, cy); }

    // --- The view and the grid kit ------------------------------------------------------
    // The kit's set-up, then (with a grid configuration) the document, the display defaults,
    // the cell controls and user attributes, the print margins and InitializeGrid.
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Field column i is as wide as field definition i, 0 when hidden or beyond the fields.
    int GetColWidth(ROWCOL nCol) override;
    // The position goes to the status bar's panes 2 and 3; TRUE whatever the kit answered.
    BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;
    // The cell's item is marked dirty.
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override;
    // The position, counted in shown fields along the fields, goes to panes 2 and 3.
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
    // The format type of the map field of a cell's field, for the numeric edit's grouping.
    int GetNumericFieldFormat(ROWCOL nRow, ROWCOL nCol) override;
    // The paste rules of every grid of fields (PasteGridText); each pasted cell goes to DoPaste.
    BOOL PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range) override;
    // Hidden lines are not resized; a width drag keeps the field's width and never hides a
    // column; a height drag leaves the data rows one height.
    BOOL OnStartTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode) override;
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    // A header double click fits the column to its longest text.
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    // Dragged columns show the drag cursor; dropped fields take their definitions along,
    // dropped records are refused.
    BOOL OnSelDragColsMove(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol) override;
    BOOL OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol) override;
    BOOL OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow) override;

    // --- Routines of the commands (TsyViewGridCommands.cpp) -------------------------------
    // The Sort dialog on m_pGridCfg; 1 for OK.
    int OnSortRoutine(int unused = 0);
    // The filter dialog on a copy of the level's saved filter; OK makes the returned filter
    // the level's. The dialog's result is kept in m_nFilterResult.
    void OnFilterRoutine(BOOL bRedraw);
    // The application's unit of lengths, metric or U.S.; the cells show it at the redraw.
    void OnOptionsMetricRoutine(BOOL bRedraw);
    void OnOptionsUsRoutine(BOOL bRedraw);
    // Records in rows and columns swap places; the grid is loaded again once.
    void OnSwapGridRoutine(BOOL bRedraw);
    // The Highlight Editor on a copy of the highlight set, for the configuration type.
    void OnToolsHighlighting(CFGMGR_TYPES type);
    // The frozen columns (rows when swapped) follow the last field marked frozen.
    void FreezeCol();
    // The freeze toggle at the current cell: on, the columns (rows when records are columns)
    // up to it freeze, the field there marked frozen and the left column (top row) kept; off,
    // nothing frozen, no field marked, and the grid back at the kept left column (top row).
    void ToggleFreezeAtCurrentCell();
    // No field definition marked frozen.
    void UnFreezeColumn();
    // The Find dialog's search (WM_USER+35) with a choice; always 0.
    virtual LRESULT GoToChoice(const CGridFindChoice& choice);

    // --- Totals (TsyViewGridTotals.cpp) ----------------------------------------------------
    // With m_bShowTotals: the "Totals" line below the records (right of them when swapped),
    // appended unless m_bTotalsShown, with each shown field's summary text whose kind is set
    // and whose item the array holds; an index beyond the array raises the invalid-argument
    // error.
    void ShowSummaryValues(CObArray& summaries);
    // The text of the view's own summary item of a field; always 1.
    int GetSummaryText(int fieldIndex, CString& text);
    // Every item from index 1 deleted and the array emptied.
    static void ClearSummaryData(CObArray& summaries);
    void ClearSummaryData() { ClearSummaryData(m_arrSummary); }
    // Appends a summary line below the records (right of them when swapped): "Totals" or
    // "SubTotal" in its header, each shown field's summary text (sumOf of its index, null for
    // none), the group's key in the grouping field, every cell read-only with its item (group
    // start and line) kept in items; bFramed draws the line with a raised frame.
    void InsertSummaryLine(const std::function<const CGridSummaryData*(int)>& sumOf, int isTotal, const CDV* pKey,
                           int groupStart, std::vector<std::unique_ptr<CCellListItem>>& items, BOOL bFramed);

    // --- Output (TsyViewGridPrint.cpp) -------------------------------------------------------
    // m_pHeaderFooterSet = the configuration manager's set of the type for the root level
    // (a copy the view owns); null when there is none, and then nothing is written or printed.
    virtual COverlaySet* GetHeaderFooterConfigSet(CFGMGR_TYPES type);
    // The record whose fields fill the header and footer texts: the assortment document's
    // current record in the base; the layout editor gives its planogram.
    virtual void GetHeaderFooterRecord(const CCubeCell*& pRecord, long& id, const CData*& pMasterRec,
                                       const CDataDef*& pDataDef);
    // The seven texts and their fonts from the set's items of the root level (0: every item).
    void FillupHeaderFooter();
    CString FillFieldValues(CSavedOverlayItemInfo* pItem);
    LOGFONT GetFontForPrinting(CSavedOverlayItemInfo* pItem);
    // A header/footer text as HTML lines: markup expanded, escaped, joined with "<BR>".
    void ParseHeaderFooterLines(CString& text);
    void ParseHeaderFooterSpecialMarkup(CString& text);
    // The HTML table with the header, the footer and the legend; 1 when the file was written.
    int OnCreateHTMLTable(const char* pszPath, int unused);
    // Printing with the set's header and footer, the legend on a last page of its own when
    // the grid leaves no room; a distribution run prints on its DC with its page texts.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Measures every shown column's values and title words with the printer's font and
    // widens, for the printout only, the columns they do not fit.
    void MeasurePrintColumns(CDC* pDC);
    // Widens on the screen the columns whose values or title words the screen's font makes
    // wider than their fields' widths in characters; called once the grid is filled.
    void FitColumnsToScreen();
    // A printing DC is prepared with the PDF printer's progress window hidden.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // A page more when the legend finds no room below the grid on its last page.
    void UpdatePrintInfoMaxPages(CDC* pDC, CPrintInfo* pInfo);
    // --- Operations the subclasses use --------------------------------------------------
    // m_pGridSet = the configuration manager's default grid set of the type.
    void GetGridSet(CFGMGR_TYPES type, UINT unused = 0);
    // The configuration's font applied, then the document's level and the level's filter.
    void InitializeGrid();
    // The standard style's font from the LOGFONT.
    void ChangeFont(const LOGFONT& logFont);
    // The filter expression of the level's saved filter, made the first time a level asks.
    CFilterExp& GetFilterForLevel(HL_TYPE level);
    static CString GetFormat(int nDecimals, FMT_TYPE type) { return GetGridFormat(nDecimals, type); }
    // The unit suffix of the field's format type and 1; empty and 0 for other types.
    BOOL GetFormatSuffix(int fieldIndex, CString& suffix);
    FMT_TYPE GetFieldFormat(int index);
    BOOL GetFieldShow(int index);
    void SetFieldShow(int index, BOOL bShow);
    std::map<long, CString>& GetFieldLookup(int index);
    // The field coordinate of a cell: the column when records are rows, else the row.
    DWORD GetFieldNo(DWORD row, DWORD col) const { return m_bRecordsInRows ? col : row; }
    // Width 0 also hides the field; then the kit's column width.
    void SetColumnWidth(int col, int width);
    static int CharsToPixels(CDC* pDC, int chars) { return GridCharsToPixels(pDC, chars); }
    // The titles of the shown fields from (row, col) on, field i on line i, along the header
    // row when records are rows, else down the header column; with bRenumber the records
    // numbered.
    void SetColumnHeadings(DWORD row, DWORD col, BOOL bRenumber);
    // The editing grids' titles from (row, col) on: each shown field's title with a blank and
    // its unit suffix ("(in.)", "(mm.)"), read-only, the title its tool tip; a hidden field's
    // column (or row) hidden; records as columns, the header column as wide as the widest title.
    void SetUnitTitles(DWORD row, DWORD col);
    // A data cell's control and text by its field's kind: a colour's box (its number, "%ld")
    // and an image (3 decimals) read-only; a number right-aligned in the numeric edit with its
    // format, length and decimals, any other value in the full-select edit with its length;
    // the kit's read-only static display where the cell is not editable.
    // appField is the field's application number when the caller has it (-1: looked up).
    void SetFieldCellControl(CGXStyle& style, CString& text, const CMapField& field, const CDV& value, BOOL bFound,
                             BOOL bEditable, int appField = -1);
    // The number a record's header shows; FALSE leaves the header as it is (a summary record
    // keeps its label). The record's own number in the base.
    virtual BOOL GetRecordNumber(ROWCOL record, long& number);
    // Whether SetColumnHeadings writes the titles with their unit suffixes (SetUnitTitles).
    virtual BOOL HasUnitTitles() const { return FALSE; }
    void SetupLookupFieldsMap(int fieldCount);
    void DestroyAllLookupMaps();
    static CString FormatHeader(const CString& title, int& width) { return FormatGridHeader(title, width); }
    // Every data cell read-only and grey while the flag is set; clearing it changes no style.
    void SetGridReadOnly(BOOL bReadOnly);
    void SetReadOnlyGrid(BOOL bReadOnly) { m_bReadOnlyGrid = bReadOnly; }
    // Exactly one whole row (column) selected and nothing else: with a value below 0 the
    // selected index is returned in it, otherwise whether it is the one given.
    BOOL IsOneRowSelected(int& row);
    BOOL IsOneColSelected(int& col);
    // The row heights from the font and the wrapped titles; returns the header row's height.
    int AutoSetRowHeight();
    // Frozen lines follow the field definitions marked frozen.
    void DoFreezingFromConfig();
    // The Highlight Legend of the set's highlight at the level (command 33208): opened beside
    // the view when none is open, else closed.
    void ToggleLegendBox(CHighlightSet* pSet, HL_TYPE level);
    // The legend closed and deleted; nothing when none is open.
    void DeleteLegendBox();
    // After highlighting or the level changed: the legend closed, then opened again when
    // highlighting is on and the set shows its legend, and the main window activated.
    void ReopenLegendBox(BOOL bHighlighting, CHighlightSet* pSet, HL_TYPE level);
    // The Edit Field Attributes dialog on a copy of the definition of the header cell's field
    // (the column when records are rows, else the row), offering the list's fields. OK puts
    // the copy in its place, sizes its line and reloads the grid, where a title left as it
    // was keeps a wrapped header's width. TRUE after OK.
    BOOL EditFieldDefFrom(ROWCOL row, ROWCOL col, CFldList* pFieldList);
    // The field attributes dialog gave a definition another field; nothing in the base.
    virtual void OnFieldDefFieldChanged(WORD oldId, WORD newId);
    // A view that has a status bar makes it here; 1 in the base.
    virtual BOOL CreateStatusBar();
    static CString GetPathNameFromIni(LPCTSTR key) { return GetGridPathNameFromIni(key); }
    // The grid layout the view shows now; null for a view without one.
    CGridCfg* GetCurrentGridCfg() const { return m_pGridCfg; }
    // The grid and the layout it shows, for the shared layout code.
    CGridFieldLayout Layout() { return CGridFieldLayout{this, m_pGridCfg, m_bRecordsInRows}; }

    // --- State (see the README for the full table) ----------------------------------------
    std::map<HL_TYPE, std::unique_ptr<CSavedFilter>> m_mapLevelFilters;  // owned
    CSavedFilter* m_pSavedFilter = nullptr;  // the current level's
    CHighlightSet* m_pHighlightSet = nullptr;  // owned
    FHighlight* m_pHighlight = nullptr;        // the current level's; not owned
    BOOL m_bTotalsShown = FALSE;
    CObArray m_arrSummary;    // a CGridSummaryData per field index (0 stays empty); owned
    BOOL m_bFrozen = FALSE;   // the freeze-columns toggle
    DWORD m_nTotalRows = 0;   // rows with the summary line
    DWORD m_nTotalCols = 0;   // columns with the summary column
    HL_TYPE m_nLevel;         // the hierarchy level shown
    LOGFONT m_logFont{};      // the grid's font, from the configuration
    CGridCfg* m_pGridCfg = nullptr;  // the current level's layout (its grid set's); not owned
    CGridSet* m_pGridSet = nullptr;  // owned by the configuration manager
    CFGMGR_TYPES m_nCfgType = 0;
    CGridDocument* m_pDoc = nullptr;  // the view's document, taken at the initial update
    CDialog* m_pGoToDlg = nullptr;    // the modeless Find dialog while open
    std::map<int, CString> m_mapChoiceLists;  // field index to its choice list
    std::map<int, std::unique_ptr<CMapStringToString>> m_mapLookupMaps;  // field index to name-to-id
    CMapStringToString m_mapEditorStrings;    // kept for the layout editor
    CString m_strHeader[3];
    CString m_strFooter[3];
    CString m_strSubFooter;
    CGXFont m_fontHeader[3];
    CGXFont m_fontFooter[3];
    CGXFont m_fontSubFooter;
    CGXFont m_fontDefault;
    int m_nPrintState = 0;
    int m_nFilterResult = 0;
    DWORD m_nHeaderRow = 0;   // the row that follows the wrapped titles
    BOOL m_bGridLines = TRUE;
    BOOL m_bShowTotals = TRUE;
    BOOL m_bRecordsInRows = TRUE;
    BOOL m_bAutoSizeHeaders = FALSE;
    BOOL m_bRelayoutAfterFieldEdit = FALSE;  // set while the grid reloads after a field edit
    BOOL m_bTitleChanged = FALSE;            // the last field edit changed the title
    COverlaySet* m_pHeaderFooterSet = nullptr;  // m_pOwnHeaderFooterSet's
    std::unique_ptr<COverlaySet> m_pOwnHeaderFooterSet;
    CToolBar* m_pToolBar = nullptr;
    CComboBox* m_pLevelCombo = nullptr;  // owned
    CStatusBar* m_pStatusBar = nullptr;
    // While a printout is laid out: the columns its values need wider than on the screen.
    BOOL m_bPrintColWidths = FALSE;
    std::map<ROWCOL, int> m_printColWidths;
    // The columns the screen's font needs wider than their fields' widths.
    std::map<ROWCOL, int> m_screenColWidths;
    BOOL m_bSkipEndEditing = FALSE;      // the next end of editing is ignored once
    BOOL m_bEndEditingDone = FALSE;      // further editing and closing state of the subclasses
    BOOL m_bInEndEditing = FALSE;
    BOOL m_bClosing = FALSE;
    BOOL m_bCloseWithoutSave = FALSE;
    CDialog* m_pLegendBox = nullptr;     // the highlight legend; owned
    BOOL m_bReadOnlyGrid = FALSE;
    DWORD m_nSavedLeftCol = 1;   // the left column before freezing
    DWORD m_nSavedTopRow = 1;    // the top row before rows froze in the swapped orientation
    int m_nHeaderHeight[6] = {};
    int m_nPrintHeaderHeight = 0;
    int m_nPrintFooterHeight = 0;

protected:
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnSortCommand();
    // Swap rows and columns (32934) and Grid... (32959): nothing in the base.
    afx_msg void OnSwapGrid();
    afx_msg void OnFormatGrid();
    // Find (32798): the modeless Find dialog, focused when open.
    afx_msg void OnGoto();
    afx_msg LRESULT GoToData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT NullifyGoTo(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOptionsMetric();
    afx_msg void OnOptionsUs();
    // The currency display switch (50040): toggled, hint 1017 to the view, then a redraw.
    afx_msg void OnCurrencyFormat();
    afx_msg void OnUpdateCurrencyFormat(CCmdUI* pCmdUI);
    // HTML table (33130): the Save As dialog, then the table; the user is told when none was
    // written.
    afx_msg void OnGridHTML();
    // Chart (50038): the bars of the current cell's field over the records, modal.
    afx_msg void OnChart();
    afx_msg void OnFreezeColsCommand();
    afx_msg void OnUpdateFreezeCols(CCmdUI* pCmdUI);
    afx_msg void OnViewRefreshCommand();
    afx_msg void OnLevelComboChange();
    // Registers the library's cell controls for this view: the numeric edit (20010), the
    // full-select edit (51698), the lookup drop-down (51699), the colour box (20012) and the
    // image display (22222), with the user attributes 20007 to 20009.
    void RegisterCellControls();
    // The child id of the lookup drop-down's window; a view whose grid gives it another says so.
    virtual UINT LookupComboWindowId() const;
    DECLARE_MESSAGE_MAP()

private:
    // The DC printing goes to: a distribution run's own, else the one given.
    CDC* PrintingDC(CDC* pDC);
    // Writes the two coordinates into panes 2 ("%05d") and 3 ("%04d").
    void ShowPosition(ROWCOL row, ROWCOL col);
};
