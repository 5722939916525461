// CNotificationGridView: the notification log, a read-only grid of what background jobs
// logged for the logged-on user, newest first. Redraw reads the log again.
#pragma once

#include "TsyViewGrid.h"

#include "afxtempl.h"

class CLorvantiDb;
class CNotificationTableSet;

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

    CLorvantiDb* m_pLogDb = nullptr;                // the global document's connection
    CNotificationTableSet* m_pNotifySet = nullptr;  // owned
    CArray<NOTIFICATION_GRID_DATA*, NOTIFICATION_GRID_DATA*> m_arrRows;  // owned, in grid order

protected:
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
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FreeRows();
    int AverageCharWidth();
};
