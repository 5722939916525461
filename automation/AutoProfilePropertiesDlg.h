// CAutoProfilePropertiesDlg: the "Profile Properties" dialog, which edits one optimisation
// profile held in memory: its name and description, the weight and pass score of every
// objective of the catalogue, the horizontal span, the run time and the placement switches.
// The caller fills m_Profile before DoModal and reads it after IDOK; with a status other than
// modified or new the dialog first reads the stored objectives and constraints of its id.
#pragma once

#include "AutoSettings.h"

#include "afxwin.h"

class CLorvantiDb;
class CTessGridWnd;

class CAutoProfilePropertiesDlg : public CDialog {
public:
    enum { IDD = 2083 };

    explicit CAutoProfilePropertiesDlg(CWnd* pParent = nullptr);
    ~CAutoProfilePropertiesDlg() override;

    // The objectives grid (control 2095) while the dialog is open.
    CTessGridWnd* GetGrid() const { return m_pGrid; }

    CProfile m_Profile;  // the profile being edited

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // IDOK: validates the weights and the name, then stores the settings into m_Profile.
    afx_msg void OnBnClickedOk();
    afx_msg void OnUseDefaultSpan();
    afx_msg void OnReplaceSpan();
    afx_msg void OnUseDefaultRunTime();
    afx_msg void OnReplaceRunTime();
    DECLARE_MESSAGE_MAP()

private:
    void SetUpGrid();
    // The stored objective entries of the profile's id replace its entries; the first of an
    // objective's rows (highest tab sequence, then lowest step) wins.
    void ReadObjectives(CLorvantiDb* pDb);
    // One grid row per objective of the catalogue, with the entry's or the default values.
    void FillGrid(CLorvantiDb* pDb);
    void ReadConstraints(CLorvantiDb* pDb);
    void ShowConstraints();
    // Millimetres or inches per metre, by the database layer's units.
    static double UnitFactor();

    CTessGridWnd* m_pGrid = nullptr;  // the window of control 2095; it deletes itself
    CEdit m_SpanEdit;
    CEdit m_RunTimeEdit;
    BOOL m_bAllowOutOfSequence = FALSE;
    BOOL m_bAllowFlexibleUsage = FALSE;
};
