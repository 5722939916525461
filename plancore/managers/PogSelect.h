// CPogSelect: the modal "Select Planogram" picker (template 454): model planograms filtered by
// ID pattern, group and state, retrieved into a list grid, one picked. CPogRetriever fills the
// grid and the group list for it.
#pragma once

#include "afxcoll.h"
#include "afxwin.h"

class CComboBox;
class CLorvantiDb;
class CTessGridWnd;

// One retrieved planogram; the grid row owns it as its item data.
struct CPogListRecord {
    BOOL bNotReadOnly = TRUE;
    long lPogId = 0;       // the level-7 location id
    CString strPogId;      // the ID text
    CString strName;
    BOOL bAssigned = FALSE;
    BOOL bApproved = FALSE;
    int nVersion = 0;
};

// Fills a planogram list grid and a group list of a dialog from the database.
class CPogRetriever {
public:
    // mode: 0 picker, 1 assignment (with the version edit and the row limit); the three
    // states of the Active, Inactive and In Progress boxes.
    void Init(CWnd* pOwner, CTessGridWnd* pGrid, CComboBox* pGroups, CWnd* pIdEdit, CWnd* pVersionEdit, int mode,
              BOOL active, BOOL inactive, BOOL inProgress);
    // The planogram groups: a blank entry (item data -1), then each group with its id.
    void FillLookupCombo();
    // The model planograms that pass the filters, one row each, until the end or Stop.
    void RetrievePlanograms();

private:
    CLorvantiDb* Db() const;

    CWnd* m_pOwner = nullptr;
    CTessGridWnd* m_pGrid = nullptr;
    CComboBox* m_pGroups = nullptr;
    CWnd* m_pIdEdit = nullptr;
    CWnd* m_pVersionEdit = nullptr;
    int m_nMode = 0;
    BOOL m_bActive = FALSE;
    BOOL m_bInactive = FALSE;
    BOOL m_bInProgress = FALSE;
};

class CPogSelect : public CDialog {
public:
    enum { IDD = 454 };

    explicit CPogSelect(CWnd* pParent = nullptr);
    CPogSelect(CLorvantiDb* pDb, CWnd* pParent);
    ~CPogSelect() override;

    // The chosen planogram after OK; 0 when none.
    long GetSelectedPogId() const { return m_lPogId; }
    const CString& GetSelectedPogIdText() const { return m_strPogId; }
    const CString& GetSelectedPogName() const { return m_strPogName; }
    int GetSelectedPogVersion() const { return m_nVersion; }
    // The ids of the rows chosen together, in selection order.
    void GetSelectedPogIds(CDWordArray& ids, int& count) const;
    BOOL IsSeveralSelected() const { return m_bSeveral; }

    CTessGridWnd* m_pGrid = nullptr;  // the window of control 528

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnActive();
    afx_msg void OnInactive();
    afx_msg void OnInProgress();
    afx_msg void OnRetrieve();
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDelKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridTabKey(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Checking one state box unchecks the other two.
    void CheckOnly(int id);
    void FreeRows();
    BOOL IsChecked(int id) const;

    CComboBox m_ctlGroups;
    CDWordArray m_selectedIds;  // the ids of a multiple selection
    long m_lPogId = 0;
    CString m_strPogId;
    CString m_strPogName;
    int m_nVersion = 0;
    BOOL m_bAssigned = FALSE;
    BOOL m_bApproved = FALSE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bSeveral = FALSE;
};
