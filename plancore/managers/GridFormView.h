// CGridFormView: the base of the tabular manager views: a form view whose template carries one
// grid control and ten command buttons. The grid window replaces control 202 at the initial
// update; the buttons in use are laid out in even rows above it.
#pragma once

#include "managers/MyGridCtrl.h"

#include "GridFields.h"

#include "HierarchyLevel.h"
#include "MDILayoutWnd.h"

#include "afxcoll.h"
#include "afxext.h"

#include <map>
#include <memory>

class CDatabaseDoc;
class CComboBox;
class CStatusBar;
class CToolBar;
class CGoToDlg;
class CFieldDef;
class CGridCfg;
class CGridSet;
class CSavedFilter;
class CFilterExp;
class CGXRange;
class CGXRangeList;
class CLegendBox;

class CGridFormView : public CFormView, public CLayoutFrameView {
    DECLARE_DYNCREATE(CGridFormView)
public:
    enum { IDD = 126, kGridId = 202, kFirstButton = 6301, kMaxButtons = 10 };

    CGridFormView();
    ~CGridFormView() override;

    // The form's window, with the grid's window class registered first for the form's grid
    // control.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // The grid in place of control 202, the document, the display defaults, then the layout.
    void OnInitialUpdate() override;
    // Buttons in rows from the top left, the grid below them to the client area's edges;
    // nothing before the initial update or when the view is narrower than its button rows.
    virtual void RepositionControls();
    // Its layout frame sized: the controls follow, and the frame's minimising or restoring
    // hides or shows the floating parts (ShowFloatingParts).
    void OnLayoutFrameSize(CMDILayoutWnd* pFrame, int cx, int cy) override;
    // The framework's sizing, then the layout again and the floating parts.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // On restore or maximise the legend is shown and, when this is the main window's active
    // view, the frame of a floating tool bar; on minimise both are hidden.
    void ShowFloatingParts(UINT nType);
    // Deactivated, or activated in a minimised frame: a floating tool bar's frame is hidden;
    // activated: the frame of a floating, visible tool bar is shown. The focus the framework
    // gives back is the grid when it was in or below the grid.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) override;
    // The small frame of the tool bar while it floats, else null.
    CFrameWnd* GetFloatingBarFrame() const;

    // The captions loaded from the string ids; a missing string: 0 and nothing changed.
    BOOL SetCommandButtons(const UINT* pStringIds, int count);
    // The first count buttons take the captions, the others are hidden; more than ten: 0 and
    // no buttons.
    BOOL SetCommandButtonTexts(const CStringArray& captions);
    // Button n (0 to 9), else null.
    CWnd* GetCommandButton(int n) const;
    // Accepted for 1 to 10; lays the controls out again.
    void SetMinButtonsPerRow(int n);

    // The four-pane status bar at the bottom of the parent frame, made once; FALSE when it
    // cannot be made. Panes 2 and 3 show the current cell's position.
    virtual BOOL CreateStatusBar();

    // The tool bar docked at the top of the parent frame, made once from the bitmap and the
    // buttons; with the level combo box (id 113) in place of buttons 1 and 2. FALSE when it
    // cannot be made.
    virtual BOOL CreateToolBar(UINT nBitmapId, const UINT* pButtons, int nButtons, BOOL bLevelCombo);

    // Grid events handed on by the grid window; the defaults are the kit's.
    virtual void OnCellModified(ROWCOL nRow, ROWCOL nCol);
    virtual BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
    virtual BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
    virtual BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
    virtual BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol);
    virtual BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol);
    virtual void OnModifyCell(ROWCOL nRow, ROWCOL nCol);
    // Dragged columns show the drag cursor.
    virtual BOOL OnSelDragColsMove(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol);
    virtual void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol);
    // Called before the grid moves columns; FALSE stops the move.
    virtual BOOL OnStoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, BOOL bProcessed);
    // The paste rules: only rows or only columns, never into read-only cells, a short text
    // repeated over the selection; refusals are shown and change nothing.
    virtual BOOL PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range);
    virtual BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags);
    virtual BOOL ClearCells(const CGXRangeList& selList, BOOL bStyleOrValue);
    // The grid's selection has changed (the arguments are the grid's): the command buttons
    // follow it.
    virtual void OnSelectionDone(const CGXRange* pRange, BOOL bIsDragging, BOOL bKey);
    // Derived views enable their buttons for the selection.
    virtual void UpdateCommandButtons() {}
    virtual void OnAfterPaste() {}
    virtual void OnAfterPasteRefresh() {}

    // Edit, display and unit commands.
    afx_msg virtual void OnEditCopy();
    afx_msg virtual void OnEditCut();
    afx_msg virtual void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg virtual void OnFreeze();
    afx_msg void OnUpdateFreeze(CCmdUI* pCmdUI);
    // Chart (50038): no chart of these lists; the command stays disabled.
    afx_msg void OnDisabledCommand() {}
    afx_msg void OnUpdateDisabledCommand(CCmdUI* pCmdUI);
    afx_msg virtual void OnRedraw();
    afx_msg virtual void OnMetric();
    afx_msg virtual void OnUSUnits();
    afx_msg virtual void OnCurrencyFormat();
    afx_msg void OnUpdateCurrencyFormat(CCmdUI* pCmdUI);
    afx_msg virtual void OnExportHtml();
    // Sort: the Sort dialog on the layout (GridFormViewSort.cpp).
    afx_msg virtual void OnSort();
    // Find: the modeless Find dialog, its requests and its closing.
    afx_msg virtual void OnFind();
    afx_msg LRESULT OnFindRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindClosed(WPARAM wParam, LPARAM lParam);
    // The visible grid as an HTML table with its cell colours; "grid.html" in the working
    // folder without a path. FALSE when the file cannot be written.
    BOOL ExportHtml(LPCTSTR pszPath);

    // Printing: the grid's pages.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // The field layout of the grid configuration: definition i (0 the header), or null.
    CFieldDef* GetFieldDef(int i) const;
    WORD GetFieldId(int i) const;
    BOOL IsFieldShown(int i) const;
    int GetFieldFormat(int i) const;
    void SetFieldShow(int i, BOOL bShow);
    // Width 0 also hides the field; sets the width of column i.
    void ShowField(int i, int nWidth);
    // The device width of field i: its width in characters, 0 when hidden; a position that is
    // no field is ten characters wide.
    int GetColumnWidth(int i) const;
    // The count times the average character width of the DC's font.
    static int GetTextWidth(CDC* pDC, int nChars);
    // The unit of a length field ("(mm.)", "(m.)", "(in.)", "(ft.)"); FALSE and empty for
    // other formats.
    BOOL GetUnitSuffix(int i, CString& strSuffix) const;
    // The printf format of a numeric field of the format type.
    static CString GetNumberFormat(int nDecimals, int nFormatType);
    // The header text broken at blanks into lines of about the longest word's width.
    static CString WrapHeaderText(const CString& text, int& nWidth);
    // Every data cell read-only and silver while the flag is set.
    void SetReadOnly(BOOL bReadOnly);
    // Records selected whole (rows, or columns in the transposed layout).
    int GetSelectedCount();
    BOOL HasSelection() { return GetSelectedCount() > 0; }
    // Data rows one line of the view's font high; with fields across the header row as high
    // as its longest wrapped header needs, plus a line.
    void AdjustRowHeights();
    // The folder the preference names, ending in a folder separator unless empty.
    static CString GetPathNameFromIni(LPCTSTR pszKey);
    // Frozen columns (rows) follow the definitions marked frozen.
    void ResetFrozenColumns();
    // The filter expression of the level's saved filter; a level without one gets a new
    // saved filter (the document, the configuration manager, the level, the grid set's
    // type). That filter becomes m_pFilter.
    CFilterExp& GetViewFilter(HL_TYPE level);
    // The saved filter becomes the level's (owned from now on; the one it replaces is
    // deleted) and m_pFilter.
    void SetLevelFilter(HL_TYPE level, CSavedFilter* pFilter);
    // The logon library's module right of the view's level for the user (nonzero: the right
    // is set); 0 without a main frame.
    int GetModuleRights(int right) const;
    // The default grid set of the configuration type becomes the view's (the one it held is
    // given back) and the type is kept; nothing without a connection.
    void SetGridSet(UINT cfgType);
    // The grid and the layout it shows, for the shared layout code.
    CGridFieldLayout Layout() const { return CGridFieldLayout{m_pGrid, m_pGridCfg, m_bFieldsAcross}; }
    // The field index of a grid position.
    ROWCOL FieldIndex(ROWCOL nRow, ROWCOL nCol) const { return m_bFieldsAcross ? nCol : nRow; }

    CGridCfg* m_pGridCfg = nullptr;   // the field layout of the current level; not owned
    CGridSet* m_pGridSet = nullptr;   // the view's grid configuration set; one reference held
    UINT m_nCfgType = 0;              // the type the grid set was fetched with; 0: the view kind's
    CDatabaseDoc* m_pDoc = nullptr;   // the view's document
    CGoToDlg* m_pFindDlg = nullptr;   // the Find dialog while it is open
    CStatusBar* m_pStatusBar = nullptr;  // owned
    CToolBar* m_pToolBar = nullptr;      // owned
    CComboBox* m_pLevelCombo = nullptr;  // on the tool bar; owned
    long m_nFirstPasteRow = 0;        // a paste writes nothing above or left of these
    long m_nFirstPasteCol = 0;
    ROWCOL m_nHeaderRow = 0;          // the row fitted to the header texts
    BOOL m_bAutosizeHeaders = FALSE;
    LOGFONT m_logFont{};              // the grid font, from the grid configuration
    CMyGridCtrl* m_pGrid = nullptr;   // owned
    HL_TYPE m_level = HL_NONE;        // the level the view shows
    std::map<int, std::unique_ptr<CSavedFilter>> m_filters;  // each level's saved filter; owned
    CSavedFilter* m_pFilter = nullptr;  // the current level's saved filter (one of m_filters)
    BOOL m_bGridLines = TRUE;
    BOOL m_bShowTotals = FALSE;
    BOOL m_bFieldsAcross = TRUE;      // one record per row (0: one record per column)
    BOOL m_bFrozen = FALSE;
    BOOL m_bReadOnly = FALSE;
    ROWCOL m_nSavedLeftCol = 0;
    int m_nButtons = 0;               // command buttons in use
    int m_nMinButtonsPerRow = 2;
    BOOL m_bInitialized = FALSE;      // the layout waits for the initial update
    int m_bFixtureTypeMode = 0;       // the kinds of planogram list, set by the derived views
    int m_bBptMode = 0;
    int m_bMaintenanceMode = 0;
    CLegendBox* m_pLegend = nullptr;  // the highlight legend window of derived views; owned

    // The legend (GridFormLegend.cpp): its height added to the page count, and its drawing on
    // the last page.
    void AddLegendPage(CDC* pDC, CPrintInfo* pInfo);
    void PrintLegend(CDC* pDC, CPrintInfo* pInfo);
    void DeleteLegend();
    // The page added for the legend alone (0: none); the grid prints nothing there.
    UINT m_nLegendOnlyPage = 0;

    // The choice lists of the editable lookup fields, rebuilt from their definitions' lookup
    // maps: by field index the sorted texts (sort prefixes dropped), each followed by a line
    // feed, and each text's lookup id written "%ld".
    void BuildChoiceLists(int nFieldCount);
    void ClearChoiceLists();
    std::map<int, CString> m_choiceLists;
    std::map<int, std::unique_ptr<CMapStringToString>> m_lookupNames;
    // Set by the planogram lists while they reload after one field definition was edited, and
    // when that edit changed the title.
    BOOL m_bFieldEditReload = FALSE;
    BOOL m_bTitleChanged = FALSE;

protected:
    explicit CGridFormView(UINT nIDTemplate);
    // Closes the Find dialog without letting it call back.
    void CloseFindDialog();
    DECLARE_MESSAGE_MAP()
};
