// "Select BPTs": the members of an aggregate BPT, one row each with the member's name and its
// BPT chosen from the BPTs that suit it; the rows' order at OK becomes the members' sequence.
// Opened by the modeling options page for the combination of the selected row.
#pragma once

#include "GXComboBoxWnd.h"

#include "afxwin.h"

#include <list>
#include <vector>

class CModelingWizardSheet;
class CTessGridWnd;
struct stBptItem;

// The drop-down list of the BPT column; a change of its entry marks the dialog modified.
class CSelectBPTCombo : public CGXComboBoxWnd {
public:
    explicit CSelectBPTCombo(CGXGridCore* pGrid);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    DECLARE_MESSAGE_MAP()
};

class CSelectBPTsDlg : public CDialog {
public:
    enum { IDD = 528 };
    // The combination at nIndex of the sheet's list.
    CSelectBPTsDlg(CWnd* pSheet, int nIndex);
    ~CSelectBPTsDlg() override;

    CModelingWizardSheet* m_pSheet;
    int m_nIndex;
    CTessGridWnd* m_pGrid = nullptr;
    BOOL m_bModified = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg LRESULT OnGridSelStart(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ReleaseIdLists();

    // The candidates' BPT ids of each row's cell, owned by the dialog.
    std::list<std::vector<long>> m_idLists;
};
