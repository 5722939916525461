// CUserFieldDlg: "Select Field" (445), the report designer's field picker: a level and one of
// its fields, opened at the mouse position inside the designer's window.
#pragma once

#include "HierarchyLevel.h"

#include "afxwin.h"

class CUserFieldDlg : public CDialog {
public:
    enum { IDD = 445 };
    CUserFieldDlg(HL_TYPE reportLevel, HL_TYPE fieldLevel, CPoint at, CWnd* pParent);

    HL_TYPE m_fieldLevel;  // the level whose fields are listed (chosen in the combo)
    WORD m_wFieldId = 0;   // the chosen field after OK

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelchangeLevel();
    afx_msg void OnSelchangeField();
    afx_msg void OnDblclkField() { OnOK(); }
    DECLARE_MESSAGE_MAP()

private:
    void FillFields();
    void PlaceAtMouse();

    HL_TYPE m_reportLevel;
    CPoint m_at;
    CComboBox m_ctlLevels;
    CListBox m_ctlFields;
};
