// CFormatGridDlg: the modal "Format Spreadsheet" dialog (template 283) in which a grid view's
// user chooses the orientation of records and fields, grid lines, totals, subtotals, a summary
// and header sizing. The caller sets the public members, runs it and reads them after OK.
#pragma once

#include "afxwin.h"

class CTabgridView;

class CFormatGridDlg : public CDialog {
public:
    enum { IDD = 283 };

    explicit CFormatGridDlg(CWnd* pParent = nullptr);
    ~CFormatGridDlg() override = default;

    int m_bAcrossColumns = 1;    // field names across the columns (one record per row); 0 down the rows
    int m_bGridLines = 0;
    int m_bShowTotals = 0;
    int m_bShowSubTotals = 0;
    int m_bSummary = 0;
    int m_bAutosizeHeaders = 0;
    int m_bAllowAcross = 1;      // 0 disables "Across Columns"
    int m_bAllowDown = 1;        // 0 disables "Down Rows"
    CTabgridView* m_pTabGridView;  // the parent when it is a money-plan tab grid, else null

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnByColumn();
    afx_msg void OnByrow();
    afx_msg void OnShowTotals();
    afx_msg void OnShowSubTotals();
    DECLARE_MESSAGE_MAP()

private:
    // "Summary" is offered only with totals or subtotals.
    void UpdateSummary(int clickedId, int otherId);
};
