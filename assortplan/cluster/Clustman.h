// CClustman: the Cluster Manager dialog over the clusters kept on the database (level 21: a
// cluster master row per cluster, a cluster store row per member store). The planner chooses
// a cluster, sees its stores, moves stores into it from the list of all stores, removes
// stores, adds and deletes clusters. Adding and deleting a cluster, removing a store and
// saving moved stores on a cluster change are written at once; OK writes the chosen
// cluster's store count and the stores moved into it; Cancel writes nothing further.
#pragma once

#include "afxwin.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCellCursor;
class CData;
class CDataDef;
class CDV;
class CDBException;
class CLorvantiDb;

// The item data of an entry of the cluster manager's two store lists.
struct ClusterStoreItem {
    enum { kindStore = 1, kindMember = 2, kindMoved = 3 };
    // 1 a store of the Store Selection List; 2 a stored member of the chosen cluster; 3 a
    // store moved into the chosen cluster and not yet saved.
    int32_t kind = kindStore;
    int32_t storeId = 0;
};

class CClustman : public CDialog {
public:
    enum { IDD = 486 };

    // The dialog on the connection (borrowed).
    CClustman(CLorvantiDb* pDb, CWnd* pParent);
    ~CClustman() override;

    // Nonzero when a cluster master row has the user id (a failed lookup counts as none).
    BOOL ClusterIdExists(const CString& userId);

    CListBox m_storeList;     // 20811: every store; multiple selection
    CListBox m_selectedList;  // 20813: the stores of the chosen cluster
    CComboBox m_clusterBox;   // 20810: one entry per cluster, its key as item data
    int m_bMoved = 0;         // 1 while stores were moved in and not yet saved

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Writes the chosen cluster's store count and the moved stores, then closes; a failed
    // write is shown and keeps the dialog open.
    void OnOK() override;

    afx_msg void OnAddCluster();
    afx_msg void OnDeleteCluster();
    afx_msg void OnMoveStores();
    afx_msg void OnRemoveStore();
    afx_msg void OnSelchangeCluster();
    DECLARE_MESSAGE_MAP()

private:
    // The cluster box's entries; FALSE after a shown failure.
    BOOL LoadClusters();
    // The Store Selection List's entries, and the horizontal extent of both lists.
    void LoadStores();
    // Lists the stored members of the cluster in Selected Stores.
    void LoadMembers(long clusterKey);
    // The cluster box's entry of the key; CB_ERR when none.
    int ClusterIndex(long clusterKey) const;
    // Inserts a cluster store row for each moved entry of Selected Stores, in list order;
    // FALSE after a shown failure (the rows before it stay written).
    BOOL SaveMovedStores(long clusterKey);
    // Inserts one cluster store row; FALSE after a shown failure.
    BOOL SaveMember(long clusterKey, long storeId);
    // Writes a row by its mark; FALSE after the saver's failure was shown.
    BOOL SaveRow(CData& row);
    // Reads and deletes each row of the definition (cluster master or cluster store) with the
    // cluster key, and with storeId of that store only; the number deleted, -1 after a shown
    // failure (the rows before it stay deleted).
    int DeleteRows(CDataDef& def, const CDV& clusterKey, long storeId);
    int DeleteMembers(long clusterKey, long storeId);
    // Empties Selected Stores and frees its items.
    void ClearSelected();
    // An entry of a list, with a new item owned by the dialog.
    int AddEntry(CListBox& list, const CString& text, int kind, long storeId);
    void RemoveEntry(CListBox& list, int index);
    static ClusterStoreItem* ItemOf(const CListBox& list, int index);
    // Shows the driver's text and traces the statement; the cursor is closed.
    static void ReportCursorError(CDBException* e, CCellCursor& cursor);

    CLorvantiDb* m_pDb;  // borrowed
    // The cluster whose stores Selected Stores lists (0: none): the one that receives the
    // moved stores when the planner confirms them on a cluster change.
    long m_lShownCluster = 0;
    CString m_strShownCluster;
    std::vector<std::unique_ptr<ClusterStoreItem>> m_items;
};
