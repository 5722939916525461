// CDbCatGridView: the "Database Catalog", a read-only list of the records of one hierarchy
// level over a CDatabaseDoc. It is the database editor's grid (loading, filter dialog, sort,
// field selection, field attributes, format, units, highlighting) with every cell read-only,
// the catalogue's own grid sets and saved filters (type 8), the user's initial location as a
// restriction of what it lists, and commands on the selected record: open it in a layout,
// layout editor or comparative window, publish it, set a store's default destination set
// (DbCatCommands.cpp).
#pragma once

#include "dbviews/DbGridView.h"

class CCubeCell;

class CDbCatGridView : public CDbGridView {
    DECLARE_DYNCREATE(CDbCatGridView)
public:
    CDbCatGridView();
    ~CDbCatGridView() override;

    DbGridCfgType GetCfgMgrType() const override { return 8; }
    DWORD GetFilterEntityMask() const override;
    // The saved filter's expression with the user's initial location added for the
    // document's select only: the saved filter never keeps it.
    void SetFilter(CFilterExp& filter) override;
    UINT GetCaptionId() const override { return 104; }
    BOOL HasEditRight() const override { return FALSE; }
    // Its bars: string 4033, the access object's module 8, the state "DbCatToolbars", the
    // location levels in the level box (the first selected for another level).
    UINT GetToolBarTextId() const override { return 4033; }
    int GetAccessModule() const override { return 8; }
    const char* GetBarStateKey() const override { return "DbCatToolbars"; }
    std::vector<std::pair<HL_TYPE, CString>> GetComboLevels() const override;
    BOOL SelectsFirstLevelWhenNotListed() const override { return TRUE; }
    // The "Totals" line under the records while Show Totals is on (at the start).
    BOOL ShowsTotalsAtStart() const override { return TRUE; }
    BOOL DrawsTotals() const override { return m_bShowTotals; }
    int HeaderColumnWidth() const override { return m_bShowTotals ? 60 : 40; }

    // The level's saved filter, the configuration manager's default one the first time.
    CFilterExp& GetDefaultFilterForLevel(HL_TYPE level);

    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    BOOL OnStartEditing(ROWCOL, ROWCOL) override { return FALSE; }
    // Records are never moved; fields may be.
    BOOL OnSelDragStart(ROWCOL nRow, ROWCOL nCol) override;

    // The record the record commands act on: the first selected row's, else the current
    // cell's row's, with no selection the first record. Its number (from 1) in row, 0 when
    // the row holds no record; the document stands on it.
    const CCubeCell* GetCommandRecord(long* pRecord = nullptr);

protected:
    void InitLevelFilter() override;
    // The current saved filter asks to be saved when changed.
    afx_msg void OnDestroy();

    afx_msg void OnWindowLayout();
    afx_msg void OnWindowLayoutEditor();
    afx_msg void OnWindowQuadrant();
    afx_msg void OnWindowQEditor();
    // One rule for the four window commands; the comparative ones not for the application
    // type without them.
    afx_msg void OnUpdateWindowLayout(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWindowQuadrant(CCmdUI* pCmdUI);
    afx_msg void OnPublish();
    afx_msg void OnUpdatePublish(CCmdUI* pCmdUI);
    afx_msg void OnSetDestination();
    afx_msg void OnUpdateSetDestination(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // Opens the command record's location in a view of the kind through the integration
    // library.
    void OpenRecordView(int viewKind, int flag);
    // The record id (application field 1) of the record at the level; 0 when it has none.
    long RecordId(const CCubeCell* pCell) const;
};
