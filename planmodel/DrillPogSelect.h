// cDrillPogSelect ("Select Planogram"): when the user drills from a planogram section into
// its fixtures and the section carries several planogram versions, lists the section's
// planogram master records, newest planned first, and lets the user pick the version to open.
#pragma once

#include "afxwin.h"

#include "TessGridWnd.h"

class CLorvantiDb;

// The item data of one listed version; the dialog deletes them when it goes.
class CPogSelectRow {
public:
    CPogSelectRow(long lPogLocId, const CString& strUserId, long lMvmtApplied, long lVersion, long lMasterKey);
    ~CPogSelectRow();
    CPogSelectRow(const CPogSelectRow&) = delete;
    CPogSelectRow& operator=(const CPogSelectRow&) = delete;

    long m_lPogLocId;      // the planogram (application field 895)
    CString m_strUserId;   // 892
    long m_lMvmtApplied;   // 902
    long m_lVersion;       // 2
    long m_lMasterKey;     // the planogram master key (894)

    // The records alive in the process.
    static int GetLiveCount();
};

class cDrillPogSelect : public CDialog {
public:
    enum { IDD = 20713 };

    // The versions of the section are read on the connection when the dialog opens.
    cDrillPogSelect(CLorvantiDb* pDb, long lSectionId, CWnd* pParent = nullptr);
    ~cDrillPogSelect() override;

    // The text shown for level 4, 5, 6 or 7; other levels are ignored.
    void SetLevelText(LPCTSTR lpszText, int nLevel);
    // The chosen planogram's id in decimal (the section's id before a choice).
    void GetSelectedId(CString& strId) const;

    // DoModal gives 0 for a confirmed row (OK or double click), 1 for Cancel or Escape.

    CButton m_btnOK;
    CTessGridWnd m_grid;
    CStatic m_stLevel7, m_stLevel6, m_stLevel5, m_stLevel4;
    CString m_strLevel4, m_strLevel5, m_strLevel6, m_strLevel7;
    long m_lSelectedId;
    CString m_strSelectedUserId;
    CLorvantiDb* m_pDb;
    long m_lSelectedVersion = 0;
    long m_lSelectedMasterKey = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Reads the versions into the grid; FALSE (the list stays empty) on a database error,
    // which is shown.
    BOOL LoadPlanograms();

    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDblClk(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Takes the row's record into the selection; FALSE for the header or an empty row.
    BOOL SelectRow(ROWCOL nRow);
    void FreeRows();

    long m_lSectionId;
};
