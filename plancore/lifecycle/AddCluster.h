// AddCluster: the New Cluster dialog of the planogram assignment (template 102): the ID and
// description of a cluster made of the stores just assigned. The caller reads both after OK.
// (The assortment library has a New Cluster dialog of its own, in its namespace.)
#pragma once

#include "afxwin.h"

class AddCluster : public CDialog {
public:
    enum { IDD = 102 };

    explicit AddCluster(CWnd* pParent = nullptr);
    ~AddCluster() override;

    CString m_strClusterId;    // edit 20736, at most 20 characters
    CString m_strDescription;  // edit 20737, at most 255 characters

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Refuses an empty ID and keeps the dialog open; otherwise the framework's OK.
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
