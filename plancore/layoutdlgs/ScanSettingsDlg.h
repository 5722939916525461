// CScanSettingsDlg: the "Scan Settings" dialog, in which the user edits a copy of the barcode
// scanner's settings; the caller takes the copy back after OK.
#pragma once

#include "layoutdlgs/ScanSettings.h"

#include "afxwin.h"

class CScanSettingsDlg : public CDialog {
public:
    enum { IDD = 276 };

    // Copies the settings into the dialog.
    CScanSettingsDlg(const CScanSettings* pSettings, CWnd* pParent = nullptr);

    // The dialog's settings, as the user left them.
    const CScanSettings& GetScanSettings() const { return m_ScanSettings; }

protected:
    // Validates that the start digit and length edits each hold a whole number from 1 to 99.
    void DoDataExchange(CDataExchange* pDX) override;
    // Fills the baud rates, shows the settings and centres the dialog over its parent.
    BOOL OnInitDialog() override;

    afx_msg void OnComPort(UINT nID);
    afx_msg void OnSelchangeBaudRate();
    afx_msg void OnUpc();
    afx_msg void OnOrderCode();
    afx_msg void OnExpandUpc();
    afx_msg void OnChangeStartDigit();
    afx_msg void OnChangeLength();
    afx_msg void OnToEnd();
    afx_msg void OnLeftToRight();
    afx_msg void OnRightToLeft();
    afx_msg void OnPlaceFirstFound();
    afx_msg void OnPickFromList();
    afx_msg void OnAddNew();
    afx_msg void OnTopToBottom();
    afx_msg void OnBottomToTop();
    DECLARE_MESSAGE_MAP()

    // Shows the settings in the controls.
    void RefreshControls();
    // The leading integer of the edit's text, 0 without one.
    int EditNumber(int id) const;

    CScanSettings m_ScanSettings;  // the copy every control changes at once
    int m_nStartDigitEdit = 1;     // the edits' numbers, only to validate them at OK
    int m_nLengthEdit = 1;
    CComboBox m_ctlBaud;
    bool m_bFilling = false;       // the dialog fills its edits: their changes are not the user's
};
