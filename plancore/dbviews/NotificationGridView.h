// CNotificationGridView: the notification log, a read-only grid of what background jobs
// logged for the logged-on user, newest first. Redraw reads the log again.
#pragma once

#include "TsyViewGrid.h"

#include "afxtempl.h"

class CLorvantiDb;
class CNotificationTableSet;
class CStatusBar;
class CToolBar;

// One row of the log as the grid shows it.
struct NOTIFICATION_GRID_DATA {
    long lJobId = 0;
    long lRequestId = 0;
    CString strFirstName;
    CString strLastName;
    CString strGroupName;
    CString strReference;
    CTime notifyDate;
    CString strStatus;
    CString strCode;
    CString strDescription;
};

class CNotificationGridView : public CTsyViewGrid {
    DECLARE_DYNCREATE(CNotificationGridView)
public:
    CNotificationGridView();
    ~CNotificationGridView() override;

    // The recordset on the global document's connection, the captions and the first read.
    void OnInitialUpdate() override;
    // Keeps the frame's tool bar state.
    void OnClose() override;
    // Reads the log again into the grid; a database error is shown and leaves the grid empty.
    virtual void OnViewRefresh();
    // The grid kit's own handling only: no cell position in a status bar, no width in a layout.
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;

    CLorvantiDb* m_pLogDb = nullptr;                // the global document's connection
    CNotificationTableSet* m_pNotifySet = nullptr;  // owned
    CArray<NOTIFICATION_GRID_DATA*, NOTIFICATION_GRID_DATA*> m_arrRows;  // owned, in grid order
    CToolBar* m_pToolBar = nullptr;      // in the frame: Redraw, Print, Print Preview, Copy; owned
    CStatusBar* m_pStatusBar = nullptr;  // in the frame, the editor's four panes; owned

protected:
    // Bitmap 194's four pictures on six buttons with string 4030 as the text, docked at the top.
    BOOL CreateToolBar();
    BOOL CreateStatusBar();
    // Sizes the frame so that the view is 900 pixels wide (at most the MDI client's width).
    void SizeFrameToViewWidth();
    afx_msg LRESULT OnSizeFrame(WPARAM, LPARAM);
    // Nine columns with their captions, no rows.
    void SetGridTitle();
    // The rows' records into the grid's cells, each row grey.
    void PoplateGrid();
    // Frees the row records and empties the grid.
    void DestroyGridData();

    afx_msg void OnRedraw();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnChart();
    afx_msg void OnUpdateGridHTML(CCmdUI* pCmdUI);
    // The bars made, else no view (-1); the view 900 pixels wide.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FreeRows();
    int AverageCharWidth();
};
