// The copy of a modeling instance under a new name: the instance row (owner and modeling type
// of the source), its results and target planograms in one transaction, then the procedures
// that copy its sections and compute its recommended facings.
#pragma once

#include "afxwin.h"

class CLorvantiDb;

class CCopyModelingInstance : public CDialog {
public:
    enum { IDD = 501 };

    explicit CCopyModelingInstance(long sourceInstanceId, CWnd* pParent = nullptr);
    ~CCopyModelingInstance() override;

    // Copies the source under the name (trimmed by the caller): true when the rows were
    // committed and both procedures ran. A failure after the commit deletes the half copy
    // again, so that a retry can take the same name. Errors are shown; pNewId gets the id.
    static bool CopyInstance(CLorvantiDb* pDb, long sourceId, const CString& newName, long* pNewId = nullptr);

    const CString& GetSourceName() const { return m_strSourceName; }
    const CString& GetNewName() const { return m_strNewName; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeNewName();
    DECLARE_MESSAGE_MAP()

    long m_lSourceId;
    CString m_strSourceName;
    CString m_strNewName;  // trimmed of blanks at both ends
    CButton m_ctlOk;
    CEdit m_ctlNewName;
    CLorvantiDb* m_pDb = nullptr;
};
