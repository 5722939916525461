// CClusterSelection: the Cluster Selection dialog (template 136) with which the plan scope
// form takes a plan's stores from the clusters kept on the database: the stores that belong to
// all of the chosen clusters (AND) or to any of them (OR). OK hands over the listed store ids
// and the cursor of the last search, whose rows hold each store's location fields. The dialog
// only reads.
#pragma once

#include "afxwin.h"

class CAssortmentDoc;
class CCellCursor;
class CLorvantiDb;
class CPtrList;

class CClusterSelection : public CDialog {
public:
    enum {
        IDD = 136,
        IDC_STORE_LISTING = 1032,
        IDC_CLUSTER_SET = 1029,
        IDC_AND = 1031,
        IDC_OR = 1034,
        IDC_CLEAR = 1049,
    };

    CClusterSelection(CLorvantiDb* pDb, CAssortmentDoc* pDoc, CWnd* pParent);
    ~CClusterSelection() override;

    // Replaces the store cursor by one over the chosen clusters' stores (their cluster, member
    // and store rows), ordered by store; without a chosen cluster it says so and keeps it.
    void QueryClusterStores();
    // The id list of the Store Listing, in its order.
    void BuildStoreIdList();

    CListBox m_StoreListing;
    CListBox m_ClusterSet;
    CButton m_AndButton;
    CButton m_OrButton;
    CButton m_ClearButton;
    CCellCursor* m_pStoreCursor = nullptr;  // owned; the rows of the last search
    CPtrList* m_pStoreIds = nullptr;        // owned; of long, made at OK
    CLorvantiDb* m_pDb;
    CAssortmentDoc* m_pDoc;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnAnd();
    afx_msg void OnOr();
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    // Lists the stores of the last search's rows: a store when its run of rows reaches
    // the count (0: at its first row).
    void ListStores(int nClusters);
};
