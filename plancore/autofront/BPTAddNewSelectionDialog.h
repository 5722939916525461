// CBPTAddNewSelectionDialog: "BPT Coordinate Conflict" (template 484) asks what to do when a
// new BPT would have the coordinates of an active one: make the new one active (542), add it
// inactive (543) or open the existing one (544). DoModal returns the choice, or IDCANCEL.
#pragma once

#include "afxwin.h"

class CBPTAddNewSelectionDialog : public CDialog {
public:
    enum { IDD = 484 };
    enum : int { IDC_MAKE_ACTIVE = 542, IDC_KEEP_EXISTING = 543, IDC_OPEN_EXISTING = 544 };

    explicit CBPTAddNewSelectionDialog(CWnd* pParent = nullptr);

    int m_nChoice = 0;  // the radio group from 542: 0, 1 or 2

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
