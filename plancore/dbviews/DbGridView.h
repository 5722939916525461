// CDbGridView: the database editor, an editable grid of the master records of one hierarchy
// level over a CDatabaseDoc: one record a row and one field a column (or swapped). The
// columns come from the level's layout in the editor's default grid set; every edit is a
// change request the document writes to the database at once (DbGridEdit.cpp).
#pragma once

#include "TsyViewGrid.h"

#include "dbviews/DbViewFrame.h"
#include "dbviews/RecordHighlight.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CCubeCell;
class CDatabaseDoc;
class CDV;
class CHighlightSet;
class CLegendBox;
class FHighlight;
class FHighlightMap;
class CFieldDef;
class CFilterExp;
class CFldList;
class CGridCfg;
class CGridSet;
class CIEAddDlg;
class CLorvantiDb;
class CMapField;
class CRequest;
class CSavedFilter;
class CViewCfg;

// The configuration manager's types (CFGMGR_TYPES of the configuration library).
using DbGridCfgType = UINT;

class CDbGridView : public CTsyViewGrid {
    DECLARE_DYNCREATE(CDbGridView)
public:
    CDbGridView();
    ~CDbGridView() override;

    // What the database catalogue (a read-only list on the same machinery) does otherwise.
    // The configuration manager's type of the view's grid sets and saved filters.
    virtual DbGridCfgType GetCfgMgrType() const { return 7; }
    // The header/footer sets of the database grids: the configuration library's header/footer
    // type of the database editor, beside the layout's 78 and the layout editor's 75. (76 is
    // the Fixture Assembly Manager's list layout, a grid set.)
    CFGMGR_TYPES GetHeaderFooterType() override { return 39; }
    // The entity bits of the fields the filter dialog offers at the level.
    virtual DWORD GetFilterEntityMask() const;
    // The fields the filter dialog, the field editor and Display Columns offer, a new list
    // the caller owns; null: those of the level's entities.
    virtual CFldList* CreateOfferedFieldList() { return nullptr; }
    // Hands the level's filter to the document before a select.
    virtual void SetFilter(CFilterExp& filter);
    // The frame's caption (a string id).
    virtual UINT GetCaptionId() const { return 103; }
    // The user may edit the level's records here (the editor's module right).
    virtual BOOL HasEditRight() const;
    // The tool bar's text (a string id), the module whose bar the access object builds, and
    // the key the frame keeps the bars' state under.
    virtual UINT GetToolBarTextId() const { return 4034; }
    virtual int GetAccessModule() const { return 7; }
    virtual const char* GetBarStateKey() const { return "DbEdToolbars"; }
    // The levels of the level box with their names: the location levels, then the product
    // levels down to the last merchandise level's parent.
    virtual std::vector<std::pair<HL_TYPE, CString>> GetComboLevels() const;
    // The box selects its first entry when the level shown is not among them.
    virtual BOOL SelectsFirstLevelWhenNotListed() const { return FALSE; }
    // Totals: whether a view starts with Show Totals, whether it draws the "Totals" line now
    // (the editor never does), and the header column's width.
    // Opening asks for the filter first (unless the application is silent).
    virtual BOOL AsksFilterAtOpening() const { return TRUE; }
    // The add dialog's preset flag (CIEAddDlg's bPresetType) for Add New.
    virtual int AddPresetType() const { return 0; }
    virtual BOOL ShowsTotalsAtStart() const { return FALSE; }
    virtual BOOL DrawsTotals() const { return FALSE; }
    virtual int HeaderColumnWidth() const { return 30; }

    // ---- Bars (DbGridBars.cpp) ----
    // The tool bar in the parent frame with the access object's buttons and the level box on
    // button 0; FALSE when a window could not be made.
    virtual BOOL CreateToolBar();
    // Four panes: pane 1 the plane name, 2 and 3 the cell position.
    BOOL CreateStatusBar() override;
    void DestroyBars();
    // The level box filled with the levels, the level shown selected, its drop-down as high
    // as its entries.
    void SetComboBox();
    void SelectComboLevel(HL_TYPE level);
    // The level box's choice: the level's filter dialog, then its records; Cancel (or a level
    // the grid set has no layout of) keeps the old level, its rows and its entry in the box.
    void OnLevelChange() override;
    // Pane 1 names the plane of the document's current cell.
    virtual void SetPlaneTypeMsg();
    // The caption, and a floating tool bar shown or hidden with the view.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    CDatabaseDoc* GetDocument() const;
    HL_TYPE GetCurrentLevel() const { return m_nLevel; }
    void SetCurrentCfg(CGridCfg* pCfg) { m_pGridCfg = pCfg; }
    // The Filter command (DbGridFilter.cpp): the filter dialog, then the level's records
    // selected by the chosen filter.
    void OnFilter() override;
    // 1 when the user confirmed the dialog; Cancel marks the document's opening cancelled.
    int DoFilter();
    // Re-selects the level's records in the document (no reload); nothing when the grid set
    // has no layout of the level.
    void SetCurrentLevel();
    // Shows another level: its records selected and loaded. FALSE, the old level kept, when
    // the grid set has no layout of it.
    BOOL ChangeLevel(HL_TYPE level);
    // Fills the grid from the document's records.
    void LoadData(int nMode = 0) override;
    // The records a load walks, in order: the document's list here. Null after the last.
    virtual const CCubeCell* FirstGridRecord();
    virtual const CCubeCell* NextGridRecord();
    // The grid emptied for a load of the layout's fields: no records, the header line's size,
    // the field definitions prepared, the lookup maps made again, the totals cleared (and
    // sized for the fields with bSummaries).
    void ResetGridForLoad(int fieldCount, BOOL bSummaries);
    // Writes one record's fields at its line (from 1).
    virtual void LoadRecordLine(ROWCOL record, const CCubeCell& cell, int fieldCount);
    void GridSetup(ROWCOL row, ROWCOL col);
    // The layout's field definitions take their map fields' format and type (unit suffixes,
    // totals) and the names of coded fields, where the set did not give them.
    void PrepareFieldDefs();
    void GridCellSetup(int field, ROWCOL row, ROWCOL col, const CCubeCell* pCell);
    // The header line's titles with their unit suffixes (wrapped with m_bAutoSizeHeaders) and the
    // records' numbers; swapped, the header column as wide as the widest title.
    void SetColumnHeadings(DWORD row, DWORD col, BOOL bRenumber);
    // The name a coded field shows for the value: its key's entry in the field's lookup, the
    // sort prefix cut; the number itself when the lookup has no entry, empty for no value.
    CString LookupText(int field, const CMapField& mapField, const CDV& value, BOOL found);
    // A numeric field's shown value added to its column's summary (made at its first value).
    void AddToSummary(int field, const CFieldDef& def, const CMapField& mapField, const CString& text, BOOL found);
    void SetTitle();
    void OnFreezeCols() override;
    void OnClose() override;
    // The highlight legend (the base keeps it as a dialog).
    CLegendBox* GetLegendBox() const;

    // Editing (DbGridEdit.cpp).
    BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
    // A colour cell opens the colour dialog; the chosen colour is written at once.
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    // Writes the cell's current text as the record's field, as pasting and clearing do.
    void DoPaste(DWORD row, DWORD col) override;
    // FALSE, after saying why, for a value the record may not take.
    BOOL IsDataValid(const CCubeCell* pCell, const CMapField* pField, CDV* pValue);
    void OnChangeMultiCells(ROWCOL row, ROWCOL col);
    void UpdateOnlyModifiedRows(CRequest* pRequest);
    // The field of the level's record id.
    WORD RecordIdField() const;
    // The record number (from 1) of the record with the id; -1 when none.
    int WhichRow(long id);
    // A pending edit of the current cell is written now; its own end of editing is skipped.
    void CommitPendingEdit();
    // The field attributes of a field title's definition edited on a copy; on OK the copy
    // takes the definition's place in the layout and the grid is loaded again.
    void EditFieldDef(ROWCOL row, ROWCOL col);
    // The add dialog closed and deleted; nothing when none is open.
    void DismissAddDialog() override;
    // A right click on a product's record header selects it and opens the product menu.
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    // A press on a record header drags the selected records (without Shift and Ctrl).
    BOOL DoLButtonDown(UINT flags, CPoint point) override;
    // Records are never reordered by dragging their headers.
    BOOL OnSelDragStart(ROWCOL nRow, ROWCOL nCol) override;
    // The drag's data: the selected records' cells (DragRecord) as their keys ("Tessary
    // CubeCell").
    BOOL OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                              ROWCOL& nDndColExt) override;
    // Nothing is cleared while the grid is the source of a drag.
    BOOL ClearCells(const CGXRangeList& selList, BOOL bStyleOrValue = TRUE) override;
    // Headers are drawn selected only in a grid the user may edit.
    void DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem) override;
    void ClearCubeCellList();
    // The record a drag offers for a record line; null leaves the line out (here a product
    // whose field 25 is set).
    virtual const CCubeCell* DragRecord(ROWCOL record);
    // The copy of a dragged record before it is offered (nothing by default).
    virtual void TrimDragCopy(CCubeCell&) {}

    CIEAddDlg* m_pAddDlg = nullptr;            // the modeless add dialog while open; owned
    // The add dialog's request: the dialog's own once it quits (it deletes it then), this
    // view's while the dialog's window stands.
    CRequest* m_pAddRequest = nullptr;
    std::vector<CCubeCell*> m_lstDragCells;    // copies of the last drag's cells; owned

    CDbViewOpening m_opening;  // what the frame handed over
    int m_nMaxRows = 1000;
    BOOL m_bGreyReadOnlyCells = TRUE;  // read-only cells get the grey interior
    CGridSet* m_pDbGridSet = nullptr;  // the editor's default grid set; a reference of ours
    CLorvantiDb* m_pDb = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // A pending edit is written before the window goes; the level filters are freed.
    afx_msg void OnDestroy();
    afx_msg void OnSwapGrid();
    afx_msg void OnViewRefresh() override;
    afx_msg void OnOptionsMetric();
    afx_msg void OnOptionsUs();
    afx_msg void OnUpdateNeedText(CCmdUI* pCmdUI);
    // Field Selection (command 32858, DbGridFields.cpp): the dialog on a copy of the grid
    // set; OK makes the copy the view's set and selects and loads the records again.
    afx_msg void OnDisplayColumns();
    // Format Spreadsheet (32959): orientation, grid lines and header sizing; then a reload.
    afx_msg void OnFormatGrid();
    // Add New (32978): a new record of the level in the modeless add dialog.
    afx_msg void OnAddNew();
    // Category (33140): the category dialog of the one selected record when it is a product.
    afx_msg void OnCategory();
    // The add dialog opened on a new add item of the level, which the subclass may preset.
    void OpenAddDialog(DWORD entity, int bPresetType);
    // The entity of a new record of the level.
    DWORD NewRecordEntity() const;
    // Values a new record starts with; none here.
    virtual void PresetNewRecord(CRequest&) {}
    afx_msg void OnUpdateAddNew(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()


protected:
    // The level's saved filter at the initial update: the level's own, empty at first.
    virtual void InitLevelFilter() { GetFilterForLevel(m_nLevel); }
    // Close, SetLevel, SetFilter, SetMaxRows, Select by the layout's sort.
    virtual void Reselect();

private:
    // The layout's fields as the view configuration the document selects.
    void MakeViewCfg(CViewCfg& cfg) const;
    // Moves the document to the record of a grid cell; its cell, or null.
    const CCubeCell* GoToRecord(ROWCOL row, ROWCOL col);
    int FieldOf(ROWCOL row, ROWCOL col) const;
    CFieldDef* FieldDefOf(ROWCOL row, ROWCOL col) const;
    // The record's field as the grid shows it.
    CString OldText(const CCubeCell* pCell, int field, WORD fieldId, const CMapField* pField);
    // The field's text of the record with the id as the document holds it now; the fallback
    // when the record is gone.
    CString StoredText(long recordId, int field, WORD fieldId, const CMapField* pField, const CString& fallback);
    // Converts a typed text and writes it; shows the outcome in the cell when bShow.
    int WriteCell(ROWCOL row, ROWCOL col, CString text, BOOL bCompare, BOOL bMulti);
    BOOL IsCellReadOnly(ROWCOL row, ROWCOL col);
    // Lengths in metric or U.S. units, the grid filled again.
    void SetUnits(BOOL bMetric);
    // FALSE when the user answered No.
    BOOL DeleteSelectedRecords();

    // ---- Sorting (DbGridSort.cpp) ----
public:
    // Whole field columns (rows) selected sort by those fields, the same selection again in
    // the other direction; otherwise the Sort dialog edits the layout's keys. Then the records
    // are read again in the new order.
    afx_msg void OnSort() override;
    // The document's selection in the layout's key order, equal keys (and a layout without
    // keys) in the order of the record ids.
    virtual int SelectSorted(CViewCfg& cfg);
    // Set around a select that sorts by the layout's first sort definition alone.
    BOOL m_bFirstSortOnly = FALSE;

    // ---- Highlighting (DbGridHighlight.cpp) ----
public:
    // The configuration manager's type of the view's highlight sets.
    virtual DbGridCfgType GetHighlightSetType() const { return 15; }
    // The default highlight set of the view's type; highlighting off.
    void LoadHighlightSets();
    // The highlight map follows the switch and the level's highlight; then a reload.
    void ShowHighlightsForLevel();
    void SetHighlightMap(const FHighlight* pHighlight);
    // The ranking and the map of the level's highlight made again, without a reload.
    void RefreshHighlightMap();
    // Ranks the records for a ranked highlight of the level; 0 when highlighting is off, the
    // level has no highlight, or a record has no cell.
    virtual int FindBoundsForViewPlane();
    // The record's text colour: black without highlighting.
    virtual COLORREF GetHighlightTextColor(const CCubeCell* pCell);

    BOOL m_bHighlighting = FALSE;
    FHighlightMap* m_pHighlightMap = nullptr;  // owned; null while highlighting is off
    CRecordHighlight m_ranking;
    int m_nLoadingRecord = -1;  // the record being loaded (from 0), -1 outside a load

protected:
    // The Highlight Editor (32896) on a copy of the set; OK takes the edited set and
    // highlighting follows its "Show Highlights".
    afx_msg void OnToolsHighlighting();
    // Highlighting on or off (32866, checked while on), the legend with it when the set asks.
    afx_msg void OnViewHighlighting();
    afx_msg void OnUpdateViewHighlighting(CCmdUI* pCmdUI);
    // The legend window (33208): opened or closed; enabled while highlighting is on.
    afx_msg void OnShowLegendBox();
    afx_msg void OnUpdateShowLegendBox(CCmdUI* pCmdUI);
};
