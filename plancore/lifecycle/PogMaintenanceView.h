// CPogMaintenanceView: the Planogram Maintenance Manager, the planogram manager in its
// maintenance mode: one line per job item (a planogram of a maintenance job) with the columns
// of the default grid set of type 79. Its commands open a line's planogram, list its job's
// products, open the assignments of the job's planogram for approval, accept maintained items
// and delete items; it is listed with the application's grid views while it is open.
#pragma once

#include "managers/POGView.h"

#include <vector>

class CPogMaintenanceView : public CPOGView {
    DECLARE_DYNCREATE(CPogMaintenanceView)
public:
    CPogMaintenanceView();
    ~CPogMaintenanceView() override;

    // The job item fields added to the layout, the approval statuses worked out again, the
    // list base's initial update, "Planogram Maintenance Manager", the six buttons, the view
    // listed as a grid view, the bar state "PogMaintenanceToolbars".
    void OnInitialUpdate() override;
    void OnClose() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;
    // The list's fields and a job item's job, status, kind and planogram, which the commands
    // read of a line.
    void AddCommandFields(CViewCfg& cfg, DWORD entities) const override;

    // Delete (46) deletes the selected job items after the question, and the jobs they leave
    // empty; any other key is the planogram manager's.
    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) override;
    void UpdateCommandButtons() override;
    // Every job item's approval status from its job's assignments (the rule of the job rows);
    // a database error is reported and the list goes on.
    void UpdateApprovalStatus();

    // A number of the maintenance fields (job item, job, status, type, planogram) of a line's
    // cell; 0 without a cell.
    long LineNumber(ROWCOL line, WORD appField);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The maintenance wizard; a job to run now runs at once, with the wait text 4059 and its
    // outcome box, and the list is read again.
    afx_msg void OnNewJob();
    afx_msg void OnSkuList();
    afx_msg void OnApproveJobItem();
    afx_msg void OnSetStatusOk();
    afx_msg void OnDeleteJobItems();
    afx_msg void OnRefreshJobs();
    afx_msg void OnFilterJobs();
    DECLARE_MESSAGE_MAP()

private:
    // The grid emptied and filled again from a new selection.
    void ReloadGrid();
    // The single selected record line with a cell, else 0.
    ROWCOL SingleRecordLine();
};
