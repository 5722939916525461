// CRunDBProcSelDlg: the automation cycle wizard's last page. Finish saves the cycle chosen on
// the first two pages in one transaction and, in procedure mode 1, runs the cycle's database
// procedures at once, ticking each one as it ends; other modes leave them to an off-line run.
#pragma once

#include "afxdlgs.h"

class CDatabase;
class CExecStoreProc;

class CRunDBProcSelDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CRunDBProcSelDlg)
public:
    CRunDBProcSelDlg();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;
    BOOL OnQueryCancel() override;

    int m_nProcMode = 0;               // preference AUTO_CYCLE_PROC_MODE
    CDatabase* m_pDatabase = nullptr;  // the application's connection, not owned
    int m_bRunning = 0;                // 1 while the procedures run

private:
    // The cycle's settings written in one transaction; FALSE after a reported failure.
    BOOL SaveCycle();
    // The procedures run in order; FALSE when the runner could not connect, or after a
    // reported failure.
    BOOL RunProcedures();
    void RunOne(CExecStoreProc& runner, int nProc);
    void ReportRunFailure(const CString& description);
};
