// CEditFieldsTextDlg: dialog 55045 "Edit Fields/Text", the text of a report page's
// fields/text pane: free text with encoded fields chosen from the field picker (replaced by
// the printed planogram's values), and its font. OK writes text, font and fields into the pane.
#pragma once

#include "reportpages/PaneDef.h"
#include "viewcfg/TelvoEdit.h"

#include "afxwin.h"

class CEditFieldsTextDlg : public CDialog {
public:
    enum { IDD = 55045 };
    // The fields the dialog keeps at most, as many as a pane holds.
    enum { kMaxFields = CPaneDef::kMaxEncodedFields };

    // The pane is edited in place on OK (not owned).
    CEditFieldsTextDlg(CPaneDef* pPane, CWnd* pParent);
    ~CEditFieldsTextDlg() override;

    const LOGFONT& GetFont() const { return m_logFont; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFields();
    afx_msg void OnFont();
    DECLARE_MESSAGE_MAP()

private:
    void FreeFields();

    CPaneDef* m_pPane;
    CTelvoEdit m_edText;
    CString m_strText;
    LOGFONT m_logFont{};
    EncodedFieldData* m_aFields[kMaxFields] = {};
    int m_nFields = 0;
};
