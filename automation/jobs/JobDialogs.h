// The small dialogs of the job manager: the job name (new or renamed, unique within the plan
// type), the job monitor (the latest submission's progress, with pause, resume and cancel),
// and the sort dialog that puts a job's merchandise or location members in the order the
// server works through them.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include <vector>

class CGXGridWnd;
class CLorvantiDb;

// Template 2013 "Job Name". The name is unique within the plan type; in rename mode the
// unchanged name counts as taken.
class CJobNameDlg : public CDialog {
public:
    enum { IDD = 2013 };
    CJobNameDlg(int nPlanType, CWnd* pParent, CLorvantiDb* pDb);

    BOOL m_bRename = FALSE;
    CString m_strName;  // in: the current name; out: the accepted name

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeName();
    DECLARE_MESSAGE_MAP()

    // Whether another definition of the plan type has the name; TRUE when it cannot be told.
    BOOL NameTaken(const CString& name);

    int m_nPlanType;
    CLorvantiDb* m_pDb;
    CEdit m_ctlName;
};

// Template 2019 "Job Monitor": six rows of figures of the job's latest submission, read again
// on Refresh, Pause/Resume and Cancel Job only.
class JobMonitorDlg : public CDialog {
public:
    enum { IDD = 2019 };
    JobMonitorDlg(CLorvantiDb* pDb, int nPlanType, CWnd* pParent);

    long m_lJobId = 0;
    int m_nStatus = -1;  // the status last shown; read by the job manager afterwards

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter runs Cancel Job, as the button does.
    void OnOK() override { OnCancelJob(); }
    afx_msg void OnRefreshBtn() { Refresh(); }
    afx_msg void OnPauseBtn();
    afx_msg void OnCancelJob();
    DECLARE_MESSAGE_MAP()

    void Refresh();
    void Execute(const CString& sql);

    CLorvantiDb* m_pDb;
    int m_nPlanType;
    CString m_strStatusName;
    CListCtrl m_ctlList;
};

// Template 2042: the members of one dimension (1 merchandise, 0 location) in a grid whose rows
// the user moves; OK hands back the order shown.
class CSortAutoJobsDlg : public CDialog {
public:
    enum { IDD = 2042 };
    explicit CSortAutoJobsDlg(CWnd* pParent);
    ~CSortAutoJobsDlg() override;

    int m_nDimension = 1;
    std::vector<long> m_Keys;
    CStringArray m_Names;

    CGXGridWnd* GetGrid() const { return m_pGrid; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CGXGridWnd* m_pGrid = nullptr;  // owned
};
