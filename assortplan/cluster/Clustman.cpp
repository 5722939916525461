/*
 * Runs the dialog that assigns stores to clusters: it fills the cluster box and the store list
 * from the database, lists the chosen cluster's stores beside them and writes the changes back.
 * Stores moved into the selected list wait there as kindMoved until OK, or until the user agrees
 * to save them on a change of cluster; adding or deleting a cluster and removing a stored member
 * write at once. m_lShownCluster holds the key of the cluster whose stores are listed, since the
 * box may already show another. m_items owns the entries both lists point to, so an entry must
 * leave its list before it is freed.
 */
#include "cluster/Clustman.h"
#include "cluster/ClusterRows.h"

#include "cluster/AddCluster.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "EntityBits.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "afxdb.h"

#include <algorithm>
#include <cstdlib>

namespace {

// These have to agree with the control ids of the dialog template, because both the message map
// and DoDataExchange find the controls by them.
const int kClusterBox = 20810;
const int kStoreList = 20811;
const int kMoveButton = 20812;
const int kSelectedList = 20813;
const int kAddClusterButton = 20814;
const int kDeleteClusterButton = 20815;
const int kRemoveStoreButton = 20816;

// Application field numbers. Cursors and rows take map field ids, so each number goes through
// CFieldIdConv first, mostly by way of ClusterField and StoreField.
const int kClusterKeyField = 891;
const int kClusterUserIdField = 892;
const int kDescriptionField = 901;
const int kStoreCountField = 16004;
const int kStoreIdField = 1;
const int kStoreNameField = 67;

// The entity is passed on because the cluster key is needed for the master row, for the member row
// and, with 0, for reading through a cursor.
WORD ClusterField(int appField, DWORD entity) { return CFieldIdConv::AppField2MapField(appField, clusterrows::kLevel, entity); }
WORD StoreField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_STORE, ENTITY_LOCATION); }

CDV Number(long value) { return planheader::NumberValue(value); }
CDV Text(const CString& text) { return planheader::TextValue(text); }

// The cursor's value of a field as text; empty for a null or missing one.
CString TextOf(const CCellCursor& cursor, WORD fieldId)
{
    const CDV* pValue = cursor.GetValue(fieldId);
    return pValue && !pValue->IsNull() ? pValue->GetString() : CString();
}

long NumberOf(const CCellCursor& cursor, WORD fieldId)
{
    // Stays 0 for a missing, null or non-numeric value, so a caller cannot tell those from a
    // stored 0.
    long number = 0;
    const CDV* pValue = cursor.GetValue(fieldId);
    if (!pValue || pValue->IsNull() || !pValue->GetNum(&number))
        return 0;
    return number;
}

// Characters of a UTF-8 text.
int CharacterCount(const CString& text)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted. An accented e stored as
    // C3 A9 counts once: C3 masked with C0 gives C0, A9 gives 80. The cast keeps bytes above 7F
    // from being handled as negative numbers.
    return static_cast<int>(std::count_if(text.GetString(), text.GetString() + text.GetLength(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

BEGIN_MESSAGE_MAP(CClustman, CDialog)
    ON_BN_CLICKED(kAddClusterButton, OnAddCluster)
    ON_BN_CLICKED(kDeleteClusterButton, OnDeleteCluster)
    ON_BN_CLICKED(kMoveButton, OnMoveStores)
    ON_BN_CLICKED(kRemoveStoreButton, OnRemoveStore)
    ON_CBN_SELCHANGE(kClusterBox, OnSelchangeCluster)
END_MESSAGE_MAP()

CClustman::CClustman(CLorvantiDb* pDb, CWnd* pParent) : CDialog(IDD, pParent), m_pDb(pDb) {}

CClustman::~CClustman() = default;

void CClustman::DoDataExchange(CDataExchange* pDX)
{
    // The list and box members are attached to their controls here, so nothing may use them before
    // the first data exchange.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kStoreList, m_storeList);
    DDX_Control(pDX, kSelectedList, m_selectedList);
    DDX_Control(pDX, kClusterBox, m_clusterBox);
}

BOOL CClustman::OnInitDialog()
{
    // The base call runs the data exchange that attaches the controls; the loading below fills
    // them and must come after it.
    CDialog::OnInitDialog();
    // Without a database the dialog still opens, with empty lists.
    if (!m_pDb)
        return TRUE;
    CWaitCursor wait;
    // The stores are read only once the clusters were, so a failure in the first query brings one
    // message and not two.
    if (LoadClusters())
        LoadStores();
    return TRUE;
}

// Takes over the exception: its text is shown first and then it is deleted, so a caller must not
// touch it afterwards. The cursor may have failed while opening or while reading, hence the test
// before closing it.
void CClustman::ReportCursorError(CDBException* e, CCellCursor& cursor)
{
    AfxMessageBox(e->m_strError, MB_OK);
    cursor.SaveSQL();
    e->Delete();
    if (cursor.IsOpen())
        cursor.Close();
}

// Returns FALSE after an error has been shown. Clusters added before the error stay in the box.
BOOL CClustman::LoadClusters()
{
    CDataDef def(m_pDb, clusterrows::kLevel, clusterrows::kMasterEntity);
    CCellCursor cursor(m_pDb, clusterrows::kLevel);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const WORD keyField = ClusterField(kClusterKeyField, 0);
    const WORD userIdField = ClusterField(kClusterUserIdField, 0);
    const WORD descriptionField = ClusterField(kDescriptionField, clusterrows::kMasterEntity);
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const int index = m_clusterBox.AddString(TextOf(cursor, userIdField) + " - " + TextOf(cursor, descriptionField));
            // The key travels as item data at the index AddString returned, which in a sorted box
            // need not be the last one. The other handlers take the key from here and never parse
            // it out of the text.
            m_clusterBox.SetItemData(index, static_cast<DWORD_PTR>(NumberOf(cursor, keyField)));
        }
        cursor.Close();
    } catch (CDBException* e) {
        ReportCursorError(e, cursor);
        return FALSE;
    }
    return TRUE;
}

void CClustman::LoadStores()
{
    CDataDef def(m_pDb, HL_STORE, ENTITY_LOCATION);
    CCellCursor cursor(m_pDb, HL_STORE);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const WORD idField = StoreField(kStoreIdField);
    const WORD nameField = StoreField(kStoreNameField);
    const CDV none = Number(0);
    // Restricts the list to stores whose id is above 0.
    cursor.AddWhere(idField, &none, 1, 0, 0, 0, ">");
    cursor.SetSort(nameField, 1);
    CString longest;
    int longestCount = 0;
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const CString name = TextOf(cursor, nameField);
            // The id goes into the entry, so later steps identify a store by id and not by its
            // name.
            AddEntry(m_storeList, name, ClusterStoreItem::kindStore, NumberOf(cursor, idField));
            const int count = CharacterCount(name);
            if (count > longestCount) {
                longest = name;
                longestCount = count;
            }
        }
        cursor.Close();
    } catch (CDBException* e) {
        ReportCursorError(e, cursor);
        return;
    }
    // With no store, or none with a name, there is nothing to measure and the scroll widths stay
    // as they are.
    if (longest.IsEmpty())
        return;
    CClientDC dc(&m_storeList);
    // A new device context does not carry the list's font, so it is selected for the measuring;
    // otherwise the width would be that of another font. The old font goes back before the context
    // is released.
    CFont* pOldFont = dc.SelectObject(m_storeList.GetFont());
    const int extent = dc.GetTextExtent(longest).cx;
    dc.SelectObject(pOldFont);
    m_storeList.SetHorizontalExtent(extent);
    // The selected list shows names taken from the same stores, so it gets the same scroll width.
    m_selectedList.SetHorizontalExtent(extent);
}

// Appends to the selected list without emptying it; the caller clears it first. The entries are
// kindMember, meaning already stored, so SaveMovedStores passes over them.
void CClustman::LoadMembers(long clusterKey)
{
    CDataDef storeDef(m_pDb, HL_STORE, ENTITY_LOCATION);
    CDataDef masterDef(m_pDb, clusterrows::kLevel, clusterrows::kMasterEntity);
    CDataDef memberDef(m_pDb, clusterrows::kLevel, clusterrows::kStoreEntity);
    CCellCursor cursor(m_pDb, HL_STORE);
    // Three definitions on one cursor bring the store's name and id together with the cluster
    // fields that the condition below filters on.
    cursor.SetSQLFields(&storeDef, 0, 0, 0);
    cursor.SetSQLFields(&masterDef, 0, 0, 0);
    cursor.SetSQLFields(&memberDef, 0, 0, 0);
    // Always on the cluster's key: without it every cluster's members would be listed as the
    // chosen cluster's.
    const CDV key = Number(clusterKey);
    cursor.AddWhere(ClusterField(kClusterKeyField, 0), &key, 1, 0, 0, 0);
    const WORD idField = StoreField(kStoreIdField);
    const WORD nameField = StoreField(kStoreNameField);
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext())
            AddEntry(m_selectedList, TextOf(cursor, nameField), ClusterStoreItem::kindMember, NumberOf(cursor, idField));
        cursor.Close();
    } catch (CDBException* e) {
        ReportCursorError(e, cursor);
    }
}

// Returns CB_ERR when no entry carries the key; given to SetCurSel, that value clears the
// selection.
int CClustman::ClusterIndex(long clusterKey) const
{
    for (int i = 0; i < m_clusterBox.GetCount(); ++i)
        if (static_cast<long>(m_clusterBox.GetItemData(i)) == clusterKey)
            return i;
    return CB_ERR;
}

void CClustman::OnSelchangeCluster()
{
    // The box already shows the new choice when this runs, so the moved stores are saved under
    // m_lShownCluster. With stores moved under cluster 7 and 9 now chosen, Yes writes them to 7,
    // and then the list is refilled with the members of 9.
    if (m_bMoved) {
        const CString question = "Do you want to add the moved stores to the Cluster  " + m_strShownCluster;
        if (AfxMessageBox(question, MB_YESNO) == IDYES && !SaveMovedStores(m_lShownCluster)) {
            // Not all written: back to the cluster the moved stores are listed under.
            m_clusterBox.SetCurSel(ClusterIndex(m_lShownCluster));
            return;
        }
        // No: the moved stores are dropped with the list, not given to the newly chosen cluster.
    }
    m_bMoved = 0;
    ClearSelected();
    const int index = m_clusterBox.GetCurSel();
    if (index == CB_ERR) {
        m_lShownCluster = 0;
        m_strShownCluster.Empty();
        AfxMessageBox("Invalid Cluster Selected", MB_OK);
        return;
    }
    m_lShownCluster = static_cast<long>(m_clusterBox.GetItemData(index));
    m_clusterBox.GetLBText(index, m_strShownCluster);
    LoadMembers(m_lShownCluster);
}

// Copies the selected stores into the selected list without writing anything; the store list keeps
// its own entries. The rows are written later by SaveMovedStores.
void CClustman::OnMoveStores()
{
    if (m_clusterBox.GetCurSel() == CB_ERR) {
        AfxMessageBox("Invalid Cluster Selected", MB_OK);
        return;
    }
    const int selected = m_storeList.GetSelCount();
    // GetSelCount gives LB_ERR, a negative number, on a single-selection list; the lower bound of
    // 0 keeps that from becoming a huge vector size.
    std::vector<int> indexes(std::max(selected, 0));
    if (selected > 0)
        m_storeList.GetSelItems(selected, indexes.data());
    for (int index : indexes) {
        const ClusterStoreItem* pStore = ItemOf(m_storeList, index);
        if (!pStore)
            continue;
        // Compares ids against members and moved stores alike, so a store is listed once. With 4,
        // 5 and 6 selected and 5 already listed, only 4 and 6 are added.
        bool listed = false;
        for (int i = 0; i < m_selectedList.GetCount() && !listed; ++i)
            listed = ItemOf(m_selectedList, i) && ItemOf(m_selectedList, i)->storeId == pStore->storeId;
        if (listed)
            continue;
        CString text;
        m_storeList.GetText(index, text);
        AddEntry(m_selectedList, text, ClusterStoreItem::kindMoved, pStore->storeId);
        m_bMoved = 1;
    }
    // Index -1 clears the selection of the whole list.
    m_storeList.SetSel(-1, FALSE);
}

void CClustman::OnRemoveStore()
{
    const int index = m_selectedList.GetCurSel();
    if (index == LB_ERR) {
        AfxMessageBox("Cannot delete.Store not selected", MB_OK);
        return;
    }
    CString text;
    m_selectedList.GetText(index, text);
    if (AfxMessageBox("Do you want to remove the store " + text, MB_YESNO) != IDYES)
        return;
    const ClusterStoreItem* pItem = ItemOf(m_selectedList, index);
    if (!pItem)
        return;
    // A moved store has no row in the database yet, so dropping its entry is enough.
    if (pItem->kind == ClusterStoreItem::kindMoved) {
        RemoveEntry(m_selectedList, index);
        return;
    }
    // A stored member leaves the list only when at least one row was deleted. On an error (-1) or
    // no matching row (0) the entry stays. The id is read before RemoveEntry frees the item.
    if (DeleteMembers(m_lShownCluster, pItem->storeId) > 0)
        RemoveEntry(m_selectedList, index);
}

BOOL CClustman::ClusterIdExists(const CString& userId)
{
    CCellCursor cursor(m_pDb, clusterrows::kLevel);
    const CDV value = Text(userId);
    return cursor.DBLookup(ClusterField(kClusterUserIdField, 0), &value) ? TRUE : FALSE;
}

// Asks again after a duplicate id, with a new dialog each round; cancelling, a failed key request
// or a failed save ends the loop.
void CClustman::OnAddCluster()
{
    for (;;) {
        assortplan::AddCluster dialog(0, this);
        if (dialog.DoModal() != IDOK)
            return;
        // Tested before a key is requested, so a refused id does not use one up.
        if (ClusterIdExists(dialog.m_strClusterId)) {
            AfxMessageBox("Cluster id already exists.", MB_OK);
            continue;
        }
        long key = 0;
        try {
            CIdGen ids(m_pDb);
            key = std::atol(ids.GetNextId(clusterrows::kLevel, clusterrows::kMasterEntity));
        } catch (CDBException* e) {
            AfxMessageBox(e->m_strError, MB_OK);
            e->Delete();
            return;
        }
        CDataDef def(m_pDb, clusterrows::kLevel, clusterrows::kMasterEntity);
        std::unique_ptr<CData> row(def.NewData());
        const CDV keyValue = Number(key);
        const CDV userId = Text(dialog.m_strClusterId);
        const CDV description = Text(dialog.m_strDescription);
        row->SetValue(ClusterField(kClusterKeyField, clusterrows::kMasterEntity), &keyValue, nullptr, 0);
        row->SetValue(ClusterField(kClusterUserIdField, clusterrows::kMasterEntity), &userId, nullptr, 0);
        row->SetValue(ClusterField(kDescriptionField, clusterrows::kMasterEntity), &description, nullptr, 0);
        // Marks the row as a new one, unlike the row OnOK builds to update an existing cluster.
        row->MarkAdded();
        if (!SaveRow(*row))
            return;
        // The box gets the cluster only after the row was saved, so it offers no key that failed
        // to be stored.
        const int index = m_clusterBox.AddString(dialog.m_strClusterId);
        m_clusterBox.SetItemData(index, static_cast<DWORD_PTR>(key));
        return;
    }
}

void CClustman::OnDeleteCluster()
{
    const int index = m_clusterBox.GetCurSel();
    if (index == CB_ERR) {
        AfxMessageBox("Cannot delete .Invalid cluster selected", MB_OK);
        return;
    }
    const long key = static_cast<long>(m_clusterBox.GetItemData(index));
    // Store id 0 selects all members. They go before the cluster's own row, so a failure here
    // leaves the cluster in place. A result of 0 is fine, since a cluster may have no stores; only
    // a negative one stops.
    if (DeleteMembers(key, 0) < 0)
        return;

    CDataDef def(m_pDb, clusterrows::kLevel, clusterrows::kMasterEntity);
    if (DeleteRows(def, Number(key), 0) < 0)
        return;
    ClearSelected();
    if (key == m_lShownCluster)
        m_lShownCluster = 0;
    m_clusterBox.DeleteString(index);
    // With no cluster selected, OnMoveStores refuses to add stores until one is chosen again.
    m_clusterBox.SetCurSel(-1);
}

// Closes the dialog only when the writes succeeded; after a failed one it stays open for another
// attempt. Without a selected cluster nothing is written and it simply closes.
void CClustman::OnOK()
{
    const int index = m_clusterBox.GetCurSel();
    if (index != CB_ERR) {
        const long key = static_cast<long>(m_clusterBox.GetItemData(index));
        // The moved stores first, so that the count never counts a store that was not written.
        if (m_bMoved && !SaveMovedStores(key))
            return;
        m_bMoved = 0;
        CDataDef def(m_pDb, clusterrows::kLevel, clusterrows::kMasterEntity);
        std::unique_ptr<CData> row(def.NewData());
        const CDV keyValue = Number(key);
        // By now the moved stores are written, so the list length is the member count: 5 members
        // and 2 moved stores give 7.
        const CDV count = Number(m_selectedList.GetCount());
        // The key as stored, the count as a change: the row updates the cluster's.
        row->SetValue(ClusterField(kClusterKeyField, clusterrows::kMasterEntity), &keyValue, nullptr, 1);
        row->SetValue(CFieldIdConv::AppField2MapField(kStoreCountField, clusterrows::kLevel, clusterrows::kMasterEntity), &count, nullptr, 0);
        if (!SaveRow(*row))
            return;
    }
    CDialog::OnOK();
}

// Writes the moved stores one by one and stops at the first failure. If 11, 12 and 13 were moved
// and 12 fails, 11 is now a member while 12 and 13 stay moved, and the next attempt starts with
// 12.
BOOL CClustman::SaveMovedStores(long clusterKey)
{
    for (int i = 0; i < m_selectedList.GetCount(); ++i) {
        ClusterStoreItem* pItem = ItemOf(m_selectedList, i);
        if (!pItem || pItem->kind != ClusterStoreItem::kindMoved)
            continue;
        if (!SaveMember(clusterKey, pItem->storeId))
            return FALSE;
        // Written: a second attempt after a later failure does not insert it again.
        pItem->kind = ClusterStoreItem::kindMember;
    }
    return TRUE;
}

// Adds one member row, made of the cluster's key and the store's id.
BOOL CClustman::SaveMember(long clusterKey, long storeId)
{
    CDataDef def(m_pDb, clusterrows::kLevel, clusterrows::kStoreEntity);
    std::unique_ptr<CData> row(def.NewData());
    const CDV key = Number(clusterKey);
    const CDV store = Number(storeId);
    row->SetValue(ClusterField(kClusterKeyField, clusterrows::kStoreEntity), &key, nullptr, 0);
    row->SetValue(ClusterField(kStoreIdField, clusterrows::kStoreEntity), &store, nullptr, 0);
    row->MarkAdded();
    return SaveRow(*row);
}

// Shows the saver's error itself, so callers just stop on FALSE without a message of their own.
BOOL CClustman::SaveRow(CData& row)
{
    CDataSaver saver(m_pDb, &row);
    if (saver.Save(&row, 1, 7))
        return TRUE;
    AfxMessageBox(saver.GetLastError(), MB_OK);
    return FALSE;
}

// Returns the number of rows deleted, 0 when none matched, or -1 after an error that was already
// shown. Rows are saved one at a time, so after a failure on the third the first two deletions
// have already been saved.
int CClustman::DeleteRows(CDataDef& def, const CDV& clusterKey, long storeId)
{
    CCellCursor cursor(m_pDb, clusterrows::kLevel);
    cursor.SetSQLFields(&def, 0, 0, 0);
    cursor.AddWhere(ClusterField(kClusterKeyField, def.GetEntity()), &clusterKey, 1, 0, 0, 0);
    const CDV store = Number(storeId);
    // A store id of 0 means no condition on the store. The condition names the member entity's
    // field, so a store id belongs only with the member definition; OnDeleteCluster passes 0 for
    // the cluster row.
    if (storeId)
        cursor.AddWhere(ClusterField(kStoreIdField, clusterrows::kStoreEntity), &store, 1, 0, 0, 0);
    std::vector<std::unique_ptr<CData>> rows;
    try {
        rows = planheader::ReadRows(cursor, def);
    } catch (CDBException* e) {
        ReportCursorError(e, cursor);
        return -1;
    }
    for (const auto& row : rows) {
        row->MarkDeleted();
        if (!SaveRow(*row))
            return -1;
    }
    return static_cast<int>(rows.size());
}

int CClustman::DeleteMembers(long clusterKey, long storeId)
{
    CDataDef def(m_pDb, clusterrows::kLevel, clusterrows::kStoreEntity);
    return DeleteRows(def, Number(clusterKey), storeId);
}

// Creates the entry, links it to the list line and gives it to m_items. The list holds a plain
// pointer, which stays valid when the vector grows, because only the unique_ptrs move and not the
// entries they own.
int CClustman::AddEntry(CListBox& list, const CString& text, int kind, long storeId)
{
    auto item = std::make_unique<ClusterStoreItem>();
    item->kind = kind;
    item->storeId = static_cast<int32_t>(storeId);
    const int index = list.AddString(text);
    // Uses the index AddString returned, as a sorted list may place the text anywhere.
    list.SetItemDataPtr(index, item.get());
    m_items.push_back(std::move(item));
    return index;
}

ClusterStoreItem* CClustman::ItemOf(const CListBox& list, int index)
{
    // An index outside the list, LB_ERR included, gives null here; the list box itself would
    // answer with an error value that is not a usable pointer.
    if (index < 0 || index >= list.GetCount())
        return nullptr;
    return static_cast<ClusterStoreItem*>(list.GetItemDataPtr(index));
}

void CClustman::RemoveEntry(CListBox& list, int index)
{
    // Fetched before the line is deleted, since afterwards the index belongs to the next entry or
    // to none. The line goes first and the entry is freed after it, so the list never points to
    // freed memory. Pointers to the entry held by a caller are invalid from then on.
    const ClusterStoreItem* pItem = ItemOf(list, index);
    list.DeleteString(index);
    std::erase_if(m_items, [pItem](const std::unique_ptr<ClusterStoreItem>& item) { return item.get() == pItem; });
}

void CClustman::ClearSelected()
{
    // Removes from the end, so no remaining line has to shift. Going through RemoveEntry frees
    // just these entries, while those of the store list stay in m_items.
    while (m_selectedList.GetCount() > 0)
        RemoveEntry(m_selectedList, m_selectedList.GetCount() - 1);
}
