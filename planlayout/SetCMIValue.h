// CSetCMIValue: "Keyboard Movement Interval", the distance the selecting tool nudges a product
// by with Ctrl and an arrow key. It shows the interval kept in the preferences (metres) in the
// display's small length unit, millimetres or inches; the caller reads the typed text after
// OK. A text that is not a number above 0 is refused and the dialog stays open.
#pragma once

#include "afxwin.h"

class CSetCMIValue : public CDialog {
public:
    enum { IDD = 478 };

    explicit CSetCMIValue(CWnd* pParent = nullptr);

    // The preference key of the interval: the text of string 50140 ("CURSOR_MVM_INT").
    static CString PreferenceKey();
    // The interval stored, in metres (0.05 when none is, or what is stored is no number above
    // 0).
    static double StoredInterval();
    // Stores the interval given in the display unit, in metres with eight decimals; the
    // metres stored.
    static double StoreInterval(double displayValue);

    CString m_strValue;  // the interval in the display unit, "%1.3f" when opened

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
