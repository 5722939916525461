// The choice of the planogram that stands for a merchandise member in a store, for the
// automation results' Composite command: the best planogram of each step of the optimisation
// run, the planogram generated without a passing score, or one assembled from the planograms
// assigned to the member's sections (chosen id 0).
#pragma once

#include "afxwin.h"

class CRecordset;

// One step's best planogram, read from a row of (planogram id, step number).
class CCompositePlanogramBestWorst {
public:
    CCompositePlanogramBestWorst() = default;
    virtual ~CCompositePlanogramBestWorst() = default;

    // Columns 0 and 1 of the recordset's current row; null reads as 0.
    void Read(CRecordset& rs);
    // "Best of GA Step " and the step number.
    CString GetText() const;
    long GetPlanogramId() const { return m_lPlanogramId; }
    long GetStep() const { return m_lStep; }

private:
    long m_lPlanogramId = 0;
    long m_lStep = 0;
};

class CCompositePlanogramSelectionDlg : public CDialog {
public:
    enum { IDD = 485 };

    // bNoAssembled leaves out the assembled choice.
    CCompositePlanogramSelectionDlg(long lScoreId, long lNoPassPlanogramId, int bNoAssembled, CWnd* pParent = nullptr);
    ~CCompositePlanogramSelectionDlg() override {}

    // After OK: the chosen planogram, 0 for one assembled from the assigned planograms.
    long GetPlanogramId() const { return m_lPlanogramId; }

    CListBox m_ctlChoices;  // list box 544

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDblclkChoices();
    DECLARE_MESSAGE_MAP()

    long m_lScoreId;
    long m_lNoPassPlanogramId;
    int m_bNoAssembled;
    long m_lPlanogramId = 0;
};
