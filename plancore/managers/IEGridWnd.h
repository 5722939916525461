// CIEGridWnd: the two-column grid of one record's fields (titles in column 0, values in
// column 1), one row per field definition of a grid layout; typed values go into a change
// request, never to the database. A custom control of the window class "CIEGridWnd" on the
// add dialogs.
#pragma once

#include "GXGridWnd.h"

#include <map>
#include <vector>

#define IEGRID_WNDCLASS "CIEGridWnd"

class CCubeCell;
class CCubeDoc;
class CDV;
class CFieldDef;
class CGridCfg;
class CItemEditor;
class CMapField;
class CRequest;
class CScanMgr;

class CIEGridWnd : public CGXGridWnd {
    DECLARE_DYNAMIC(CIEGridWnd)
public:
    // The grid the window class creates: read-only, no layout, no request.
    CIEGridWnd();
    // The item editor's grid: its layout, read-only state, scan manager (scan mode only) and
    // whether master fields ask before they change.
    CIEGridWnd(CItemEditor* pItemEditor, CGridCfg* pCfg, int bReadOnly, CScanMgr* pScanMgr, int bPrompt);
    ~CIEGridWnd() override;

    // Registers the window class "CIEGridWnd" (global, double clicks) in the current module's
    // instance unless it is registered; returns the name. A failed registration raises the
    // framework's resource exception.
    static LPCTSTR RegisterClass();

    // Takes the layout and rebuilds the rows.
    void SetCurrentCfg(CGridCfg* pCfg);
    // Shows a cell's fields by the layout: a new layout (or a changed metric option) rebuilds
    // the rows; a new cell in an editable grid starts a change request for it.
    void SetCubeCell(const CCubeCell* pCell, CGridCfg* pCfg);
    const CCubeCell* GetCubeCell() const { return m_pCell; }
    // A change request of the grid's own for the cell (one made before is emptied): its root
    // container the cell's parent, a change item of the cell current.
    void CreateChangeRequest();
    // Applies the request's values on the document (the global one when none) as one undoable
    // "Item Edit"; the cell's foreign keys follow the new values once the document accepted
    // them. A refused request keeps the typed values pending in the grid. 1 when applied.
    int ApplyChanges(CCubeDoc* pDoc = nullptr);
    // Drops the request's values and shows the cell's again.
    void ClearChanges();
    const CRequest* GetRequest() const { return m_pRequest; }
    // Shows the request's current item (the caller keeps the request; one the grid made
    // itself is deleted); a layout given and new is taken first.
    void SetRequest(CRequest* pRequest, CGridCfg* pCfg);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) override;
    // Sets a cell's text as its control does and, in an editable grid, stores it.
    BOOL SetControlTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags = GX_UPDATENOW,
                              const CGXStyle* pOldStyle = nullptr) override;
    // 1 unless the request's first item has a new field.
    int IsRequestEmpty() const;
    int GetRows() { return static_cast<int>(GetRowCount()); }
    // Shows the current item's values (new, else old) in the rows.
    void PopulateGrid();
    // The field attributes dialog on a copy of the row's definition (item editor only): on
    // OK the copy takes the definition's place, the rows are built again.
    void EditFieldDef(ROWCOL nRow);

    CGridCfg* GetGridCfg() const { return m_pGridCfg; }
    int IsModified() const { return m_bModified; }
    void SetModified(int bModified) { m_bModified = bModified; }
    int IsReflectChanges() const { return m_bReflectChanges; }
    void SetPromptOnMasterChanges(int bPrompt) { m_bPromptOnMasterChanges = bPrompt; }

    // The numeric cell format of a field: the currency symbol first for the currency
    // formats (a blank after the pound sign), "%1.<d>f", "%%" after it for percents.
    static CString GetNumericFormat(int nDecimals, int formatType, char currencySymbol);
    // " (m.)", " (ft.)", " (mm.)" or " (in.)" for the length formats, else empty.
    static CString GetUnitSuffix(int format, BOOL bMetric);

protected:
    void OnGridInitialUpdate() override;
    void PostNcDestroy() override;
    BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    // A colour value cell of an editable grid: the colour dialog from the item's colour; the
    // chosen one is shown and stored.
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Hidden rows keep their height.
    BOOL OnTrackRowHeight(ROWCOL nRow) override;
    // A column dragged to no width keeps 2 pixels.
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    // The layout's definitions move with the rows.
    BOOL OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    void SetupGrid();
    void SetRowHeights();
    // The text metrics of the configuration's font on dc.
    TEXTMETRIC GridFontMetrics(CDC& dc) const;
    // Shows field definition i's value in row i (the value part of populating).
    void ShowValue(int i, BOOL bStyle);
    // The choice list of a lookup map, texts sorted without case; the field's keys kept in
    // the same order.
    CString BuildChoiceList(WORD fieldId, const std::map<long, CString>& lookup);
    // The typed text of (row, 1), or the text given, into the request; 1 always.
    int StoreCellValue(ROWCOL nRow, ROWCOL nCol, const CString* pText = nullptr);
    // Puts the item's old value back into the cell after a refused change.
    void RestoreOldValue(ROWCOL nRow, const CFieldDef& def, const CMapField& field);
    void RefreshRow(ROWCOL nRow);
    // The item's new value, else its old one; FALSE when neither is there.
    BOOL CurrentValue(WORD fieldId, CDV& value, BOOL bNewOnly) const;
    // The request item a value of the field goes to: the current item, or for a field of a
    // level above the cell's the change item of the cell's ancestor of that level, appended
    // when missing; -1 when the cell has no such ancestor.
    int ItemForField(const CMapField& field);
    // The request's items emptied, its root container kept.
    void EmptyRequest();

    CScanMgr* m_pScanMgr = nullptr;
    CItemEditor* m_pItemEditor = nullptr;
    const CCubeCell* m_pCell = nullptr;
    CGridCfg* m_pGridCfg = nullptr;
    int m_bReadOnly = 1;
    // The rows of a read-only grid have their controls for the layout: a browsed cell's
    // values only change their texts.
    bool m_bRowsStyled = false;
    // Per row of the layout, its field and the schema map's entry, found once per layout.
    std::vector<std::pair<WORD, const CMapField*>> m_rowFields;
    const CMapField* RowField(int row, WORD fieldId);
    CRequest* m_pRequest = nullptr;
    bool m_bOwnsRequest = false;
    int m_nCurrentItem = 0;
    int m_bModified = 0;
    int m_bReflectChanges = 0;
    int m_bStoreOnValidate = 1;
    int m_bPromptOnMasterChanges = 1;
    std::map<WORD, std::vector<long>> m_choiceKeys;
    // The metric option the rows were last built with.
    BOOL m_bMetric = FALSE;
};
