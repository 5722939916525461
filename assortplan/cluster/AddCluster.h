// AddCluster: the New Cluster dialog. The user types a new cluster's id and description and,
// in the worksheet mode, whether its productivity worksheet is made now, in batch or not at
// all. It writes nothing: the caller reads the values after OK, checks that the id is not
// another cluster's and writes the cluster. (The planogram assignment has a New Cluster
// dialog of its own; this one lives in the library's namespace.)
#pragma once

#include "afxwin.h"

namespace assortplan {

class AddCluster : public CDialog {
public:
    enum { IDD = 469 };
    // Worksheet choices.
    enum { worksheetNone = 0, worksheetNow = 1, worksheetBatch = 2 };

    // Mode 0: plain (no worksheet choice shown); any other: the choice is shown, Now preset.
    AddCluster(int mode, CWnd* pParent);
    ~AddCluster() override;

    CString m_strClusterId;    // edit 20736, at most 20 characters; the cluster's user id
    CString m_strDescription;  // edit 20737, at most 255 characters
    int m_nWorksheet = worksheetNow;
    CButton m_btnNow;          // 1024
    CButton m_btnBatch;        // 1025
    CButton m_btnDontCreate;   // 1026
    CStatic m_worksheetFrame;  // 1027, the group box of the three buttons

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Refuses an empty id; otherwise takes the worksheet choice and closes.
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nMode;
};

}  // namespace assortplan
