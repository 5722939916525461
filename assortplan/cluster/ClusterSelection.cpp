/*
 * Offers the stored clusters in a list box and turns a choice of them into a list of stores. One
 * joined query, sorted by store, fetches the rows of the chosen clusters; AND and OR run the same
 * query and differ in how many adjacent rows a store needs before it is listed. The cursor is kept
 * in the object between button presses and remains after OK, when the listed ids are copied to the
 * heap for the caller to read. Database errors are shown in a message box and do not leave the
 * dialog.
 */
#include "cluster/ClusterSelection.h"
#include "cluster/ClusterRows.h"

#include "CellCursor.h"
#include "EntityBits.h"

#include "DV.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "afxdb.h"

#include <vector>

namespace {

WORD SelectionClusterField(int appField)
{
    return CFieldIdConv::AppField2MapField(appField, clusterrows::kLevel, clusterrows::kMasterEntity);
}
WORD SelectionStoreField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_STORE, ENTITY_LOCATION); }

void ReportSelectionCursor(CDBException* e, CCellCursor& cursor)
{
    // The text belongs to the exception, so it is shown before Delete. The cursor is closed but
    // not destroyed, which is why ListStores tests IsOpen as well as the pointer.
    AfxMessageBox(e->m_strError, MB_OK);
    cursor.SaveSQL();
    e->Delete();
    if (cursor.IsOpen())
        cursor.Close();
}

}  // namespace

BEGIN_MESSAGE_MAP(CClusterSelection, CDialog)
    ON_BN_CLICKED(IDC_AND, OnAnd)
    ON_BN_CLICKED(IDC_OR, OnOr)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
END_MESSAGE_MAP()

CClusterSelection::CClusterSelection(CLorvantiDb* pDb, CAssortmentDoc* pDoc, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_pDoc(pDoc)
{
}

CClusterSelection::~CClusterSelection()
{
    if (m_pStoreCursor) {
        if (m_pStoreCursor->IsOpen())
            m_pStoreCursor->Close();
        delete m_pStoreCursor;
    }
    if (m_pStoreIds) {
        // The list holds plain pointers and frees none of them, so each long is deleted before the
        // list.
        while (!m_pStoreIds->IsEmpty())
            delete static_cast<long*>(m_pStoreIds->RemoveHead());
        delete m_pStoreIds;
    }
}

void CClusterSelection::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STORE_LISTING, m_StoreListing);
    DDX_Control(pDX, IDC_CLUSTER_SET, m_ClusterSet);
    DDX_Control(pDX, IDC_AND, m_AndButton);
    DDX_Control(pDX, IDC_OR, m_OrButton);
    DDX_Control(pDX, IDC_CLEAR, m_ClearButton);
}

BOOL CClusterSelection::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the list boxes; they cannot be filled
    // before it.
    CDialog::OnInitDialog();
    if (!m_pDb)
        return TRUE;
    CDataDef def(m_pDb, clusterrows::kLevel, clusterrows::kMasterEntity);
    CCellCursor cursor(m_pDb, clusterrows::kLevel);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const WORD idField = SelectionClusterField(892);
    const WORD keyField = SelectionClusterField(891);
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const CDV* pId = cursor.GetValue(idField);
            const CDV* pKey = cursor.GetValue(keyField);
            long key = 0;
            if (pKey && !pKey->IsNull())
                pKey->GetNum(&key);
            // The key is attached at the index AddString returns, because a sorted list box may
            // not insert at the end. A null key is stored as 0.
            const int index = m_ClusterSet.AddString(pId && !pId->IsNull() ? pId->GetString() : CString());
            m_ClusterSet.SetItemData(index, static_cast<DWORD_PTR>(key));
        }
        cursor.Close();
    } catch (CDBException* e) {
        ReportSelectionCursor(e, cursor);
    }
    return TRUE;
}

void CClusterSelection::QueryClusterStores()
{
    std::vector<long> keys;
    for (int i = 0; i < m_ClusterSet.GetCount(); ++i)
        if (m_ClusterSet.GetSel(i) > 0)
            keys.push_back(static_cast<long>(m_ClusterSet.GetItemData(i)));
    if (keys.empty()) {
        AfxMessageBox("You must select at least one cluster.", MB_OK | MB_ICONSTOP);
        return;
    }
    if (m_pStoreCursor) {
        if (m_pStoreCursor->IsOpen())
            m_pStoreCursor->Close();
        delete m_pStoreCursor;
    }
    m_pStoreCursor = new CCellCursor(m_pDb, HL_STORE);
    CDataDef master(m_pDb, clusterrows::kLevel, clusterrows::kMasterEntity);
    CDataDef member(m_pDb, clusterrows::kLevel, clusterrows::kStoreEntity);
    CDataDef store(m_pDb, HL_STORE, ENTITY_LOCATION);
    m_pStoreCursor->SetSQLFields(&master, 0, 0, 0);
    m_pStoreCursor->SetSQLFields(&member, 0, 0, 0);
    m_pStoreCursor->SetSQLFields(&store, 0, 0, 0);
    // ListStores counts runs of equal ids, so the rows of one store must be adjacent.
    m_pStoreCursor->SetSort(SelectionStoreField(1), 1);
    const WORD keyField = SelectionClusterField(891);
    const size_t last = keys.size() - 1;
    // With three keys the last four arguments are 1,0,1,0, then 0,1,0,0, then 0,1,0,1: the group
    // opens at the first key and closes at the last.
    for (size_t i = 0; i < keys.size(); ++i) {
        CDV key(DV_LONG);
        key.SetNum(keys[i]);
        // One cluster: a plain condition; several: one OR group in parentheses.
        if (keys.size() == 1)
            m_pStoreCursor->AddWhere(keyField, &key, 1, 0, 0, 0);
        else
            m_pStoreCursor->AddWhere(keyField, &key, i == 0, i > 0, i == 0, i == last);
    }
    try {
        m_pStoreCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0);
        m_pStoreCursor->SaveSQL();
    } catch (CDBException* e) {
        ReportSelectionCursor(e, *m_pStoreCursor);
    }
}

// For AND over two clusters, rows with ids 5, 5, 7 give counts 1, 2, 1, so 5 is listed at its
// second row and 7 is not. With 0 the target is 1 and both are listed. Further rows of a run
// exceed the target, so a store appears once. AND relies on one row per store and cluster.
void CClusterSelection::ListStores(int nClusters)
{
    if (!m_pStoreCursor)
        return;
    m_StoreListing.ResetContent();
    if (!m_pStoreCursor->IsOpen())
        return;
    const WORD idField = SelectionStoreField(1);
    const WORD nameField = SelectionStoreField(67);
    long previous = 0;
    int count = 0;
    try {
        for (; !m_pStoreCursor->IsEOF(); m_pStoreCursor->MoveNext()) {
            const CDV* pId = m_pStoreCursor->GetValue(idField);
            long id = 0;
            if (pId && !pId->IsNull())
                pId->GetNum(&id);
            // Testing count first keeps an initial id of 0 from matching the starting value of
            // previous.
            count = count > 0 && id == previous ? count + 1 : 1;
            previous = id;
            if (count != (nClusters > 0 ? nClusters : 1))
                continue;
            const CDV* pName = m_pStoreCursor->GetValue(nameField);
            if (!pName || pName->IsNull())
                continue;
            m_StoreListing.SetItemData(m_StoreListing.AddString(pName->GetString()), static_cast<DWORD_PTR>(id));
        }
    } catch (CDBException* e) {
        ReportSelectionCursor(e, *m_pStoreCursor);
        // A read that fails midway leaves an empty listing rather than a partial one.
        m_StoreListing.ResetContent();
    }
}

void CClusterSelection::OnAnd()
{
    const int nClusters = m_ClusterSet.GetSelCount();
    QueryClusterStores();
    ListStores(nClusters);
}

void CClusterSelection::OnOr()
{
    QueryClusterStores();
    ListStores(0);
}

void CClusterSelection::OnClear() { m_StoreListing.ResetContent(); }

void CClusterSelection::BuildStoreIdList()
{
    if (!m_pStoreIds)
        m_pStoreIds = new CPtrList(10);
    // Ids are appended to whatever the list already holds; the destructor frees them.
    for (int i = 0; i < m_StoreListing.GetCount(); ++i)
        m_pStoreIds->AddTail(new long(static_cast<long>(m_StoreListing.GetItemData(i))));
}

void CClusterSelection::OnOK()
{
    // The ids are copied while the list box still exists, since its window is gone once DoModal
    // returns.
    BuildStoreIdList();
    EndDialog(IDOK);
}

void CClusterSelection::OnCancel() { CDialog::OnCancel(); }
