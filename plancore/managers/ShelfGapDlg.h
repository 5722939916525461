// CShelfGapDlg: the modal "Shelf Gap Settings" dialog (template 5171) in which the planner
// sets where automatic planograms place gaps on a shelf (between products or between facings)
// and the minimum gap width. Widths come and go in metres; the dialog shows and takes them in
// millimetres with the metric option on, else in inches.
#pragma once

#include "afxwin.h"

class CShelfGapDlg : public CDialog {
public:
    enum { IDD = 5171 };

    explicit CShelfGapDlg(CWnd* pParent = nullptr);
    ~CShelfGapDlg() override {}

    // The mode (0 between products, 1 between facings) and the width in metres; unit kind 9
    // shows it in millimetres or inches, any other in metres or feet (the label only).
    void SetShelfGap(int nMode, double dWidth, int nUnitKind);
    // The width in metres.
    double GetShelfGap() const;
    // The unit label of the unit kind under the metric option.
    static void SetUnitLabel(int nUnitKind, CString& strLabel);

    CComboBox m_ctlMode;     // control 55033
    CEdit m_ctlWidth;        // control 55034
    CString m_strUnitLabel;  // static 791
    double m_dGapWidth = 0;  // in the shown units while the dialog is open
    int m_nGapMode = 0;      // the chosen mode after OK
    int m_nFirstIndex = 0;   // the entry selected before the mode's

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
