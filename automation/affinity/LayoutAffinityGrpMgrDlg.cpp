/*
 * Lets the user pick a merchandise in a tree, see its affinity groups and edit the members of the
 * selected group. Choosing a node fills the available and group lists, and choosing a group fills
 * the member list. Edits change only the records: each gets one state, removals are queued in
 * m_arrDeletions, and m_bPending is raised. OnSave then writes queue, groups and members in that
 * order. Before the user moves to another node or group, pending changes must be saved or
 * discarded. The arrays own candidates, groups and deletions; member records belong to the entries
 * of the member list.
 */
#include "LayoutAffinityGrpMgrDlg.h"

#include "AffinityNameDlgs.h"
#include "AutomationModule.h"

#include "ModelServices.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"

#include "afxdb.h"
#include "afxdlgs.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {


CString AffinityString(UINT id)
{
    // Stays empty when the resource has no such text.
    CString text;
    text.LoadString(id);
    return text;
}

CLorvantiDb* AffinityAppDb()
{
    CModelServices* pServices = CModelServices::FromApp();
    // Without application services this is null, and the query and execute helpers then return
    // FALSE without touching the database.
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

// Reads the rows of a query by column number; a database error is shown with its own text and
// what was read stays. FALSE after an error.
BOOL ReadAffinityRows(CLorvantiDb* pDb, const CString& sql, int nColumns, const std::function<void(const CString*)>& onRow)
{
    if (!pDb)
        return FALSE;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        // Room for six columns, the widest query here, so nColumns must not exceed 6. The array is
        // reused for every row; a callback has to copy what it keeps, not hold the pointer.
        CString columns[6];
        for (; !rows.IsEOF(); rows.MoveNext()) {
            for (int i = 0; i < nColumns; ++i)
                rows.GetFieldValue(static_cast<short>(i), columns[i]);
            onRow(columns);
        }
        rows.Close();
        return TRUE;
    } catch (CDBException* e) {
        // MFC throws the exception as a pointer, so it is deleted here once shown. Rows passed to
        // the callback before the error are not taken back.
        e->ReportError();
        e->Delete();
        return FALSE;
    }
}

// Empty or non-numeric text gives 0.
int AffinityNumber(const CString& text) { return std::atoi(text); }

void ShowAffinityNameTaken(const CString& name)
{
    CString text = AffinityString(CLayoutAffinityGrpMgrDlg::kNameTaken);
    text.Replace("%1", name);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

}  // namespace

// A double click runs the same handler as the Add or Remove button, even while that button is
// disabled, so those handlers test the button first. IDOK goes to OnOk, which saves before
// closing.
BEGIN_MESSAGE_MAP(CLayoutAffinityGrpMgrDlg, CDialog)
    ON_NOTIFY(TVN_SELCHANGED, kTree, OnSelchanged)
    ON_LBN_SELCHANGE(kGroups, OnSelchangeExistingGrp)
    ON_LBN_SELCHANGE(kAvailable, OnSelchangeAvailableMembers)
    ON_LBN_DBLCLK(kAvailable, OnAffinityGrpBtnAdd)
    ON_LBN_SELCHANGE(kSelected, OnSelchangeSelectedMembers)
    ON_LBN_DBLCLK(kSelected, OnAffinityGrpBtnRemove)
    ON_MESSAGE(WM_SELECTED_MEMBER_DRAGGED, OnSelectedMemberDragged)
    ON_BN_CLICKED(kNew, OnAffinityGrpBtnNew)
    ON_BN_CLICKED(kRename, OnAffinityGrpBtnRename)
    ON_BN_CLICKED(kDelete, OnAffinityGrpBtnDelete)
    ON_BN_CLICKED(kColor, OnAffinityGrpBtnColor)
    ON_BN_CLICKED(kAdd, OnAffinityGrpBtnAdd)
    ON_BN_CLICKED(kRemove, OnAffinityGrpBtnRemove)
    ON_BN_CLICKED(kRemoveAll, OnAffinityGrpBtnRemoveall)
    ON_BN_CLICKED(kMoveUp, OnAffinityGrpBtnMoveUp)
    ON_BN_CLICKED(kMoveDown, OnAffinityGrpBtnMoveDown)
    ON_BN_CLICKED(kListOrder, OnSequenceMethodRadio)
    ON_BN_CLICKED(kDisplayOrder, OnSequenceMethodRadio)
    ON_BN_CLICKED(kAnyOrder, OnSequenceMethodRadio)
    ON_BN_CLICKED(kSave, OnSave)
    ON_BN_CLICKED(IDOK, OnOk)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLayoutAffinityGrpMgrDlg::CLayoutAffinityGrpMgrDlg(CWnd* pParent, CLorvantiDb*)
    : CDialog(IDD, pParent),
      m_ctlTree(this, AffinityAppDb(), CPreference::GetSetting("AUTO_MLP_LEVEL", 4)),
      m_pDb(AffinityAppDb()),
      m_nMlpLevel(CPreference::GetSetting("AUTO_MLP_LEVEL", 4))
{
    EnsureAutomationLoaded();
}

CLayoutAffinityGrpMgrDlg::~CLayoutAffinityGrpMgrDlg()
{
    // OnDestroy normally has emptied these already; a second pass over an empty array does
    // nothing.
    EmptyTheArray(m_arrDeletions);
    EmptyTheArray(m_arrGroups);
    EmptyTheArray(m_arrCandidates);
}

void CLayoutAffinityGrpMgrDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTree, m_ctlTree);
    DDX_Control(pDX, kGroups, m_ctlExistingGroups);
    DDX_Control(pDX, kAvailable, m_ctlAvailable);
    DDX_Control(pDX, kSelected, m_ctlSelected);
}

BOOL CLayoutAffinityGrpMgrDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches the list and tree members, so it has to
    // come before their first use.
    CDialog::OnInitDialog();
    auto* pRoot = new CMerchItem;
    HTREEITEM hRoot = m_ctlTree.InsertItem("Total Merchandise", TVI_ROOT, TVI_LAST);
    m_ctlTree.SetItemData(hRoot, reinterpret_cast<DWORD_PTR>(pRoot));
    TVITEM item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hRoot;
    // Makes the tree show an expand button although no child has been inserted here.
    item.cChildren = 1;
    m_ctlTree.SetItem(&item);
    CheckRadioButton(kListOrder, kAnyOrder, kDisplayOrder);
    // New stays off until a node of the MLP level is chosen.
    GetDlgItem(kNew)->EnableWindow(FALSE);
    m_ctlAvailable.EnableWindow(TRUE);
    GetDlgItem(kSave)->EnableWindow(FALSE);
    EnableEditAffGroup(0);
    return TRUE;
}

// Closes without asking, so unsaved edits are dropped. What an earlier OnSave wrote stays in the
// database.
void CLayoutAffinityGrpMgrDlg::OnCancel() { CDialog::OnCancel(); }

// --- Choosing merchandise and groups --------------------------------------------------

void CLayoutAffinityGrpMgrDlg::OnSelchanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM hItem = reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem;
    auto* pNode = hItem ? reinterpret_cast<CMerchItem*>(m_ctlTree.GetItemData(hItem)) : nullptr;
    // The test for the current node also ends the round trip when SavePendingChanges selects the
    // old node again: that selection sends this notification too, and without the test the user
    // would be asked twice.
    if (!pNode || hItem == m_ctlTree.GetRootItem() || pNode == m_pCurrentNode)
        return;
    OnMerchSelect(pNode);
}

void CLayoutAffinityGrpMgrDlg::OnMerchSelect(CMerchItem* pNode)
{
    GetDlgItem(kNew)->EnableWindow(pNode->m_nLevel == m_nMlpLevel);
    // When the user cancels the question, the current node and the lists stay as they were.
    if (m_bPending && !SavePendingChanges())
        return;
    m_pCurrentNode = pNode;
    // Forgets the old index, or a click on the group at the same position in the new list would
    // look like no change.
    m_nCurrentGroup = -1;
    if (pNode->m_nLevel == m_nMlpLevel) {
        PopulateAvailableMembersListBox();
        PopulateExistingGroupsListBox();
    } else {
        // The entries go before the records that their item data points to.
        m_ctlAvailable.ResetContent();
        EmptyTheArray(m_arrCandidates);
        m_ctlExistingGroups.ResetContent();
        EmptyTheArray(m_arrGroups);
    }
    EmptySelectedMembersList();
    EnableEditAffGroup(0);
}

void CLayoutAffinityGrpMgrDlg::GetMerchChildren()
{
    // Fills the candidates from one of two sources. Above or below the MLP level they are copies
    // of the child nodes present in the tree; on it they are read from the level below.
    EmptyTheArray(m_arrCandidates);
    HTREEITEM hNode = m_ctlTree.GetSelectedItem();
    auto* pNode = hNode ? reinterpret_cast<CMerchItem*>(m_ctlTree.GetItemData(hNode)) : nullptr;
    if (!pNode)
        return;
    if (pNode->m_nLevel != m_nMlpLevel) {
        // Copies are made because EmptyTheArray deletes the candidates, while the tree goes on
        // using its own records.
        for (HTREEITEM hChild = m_ctlTree.GetChildItem(hNode); hChild; hChild = m_ctlTree.GetNextSiblingItem(hChild))
            if (auto* pChild = reinterpret_cast<CMerchItem*>(m_ctlTree.GetItemData(hChild)))
                m_arrCandidates.Add(new CMerchItem(*pChild));
        return;
    }
    // With an MLP level of 4, h is 5 and g is 4: the query reads LV5CTREE, filters it by
    // lv4cmast_id and takes the names from LV5CMAST.
    const int h = m_nMlpLevel + 1;
    const int g = m_nMlpLevel;
    CString sql;
    sql.Format("SELECT C.lv%dcmast_id, A.lv%dctree_id, C.NAME "
               "FROM TSYDATA.LV%dCTREE AS A, TSYDATA.LV%dCMAST AS B, TSYDATA.LV%dCMAST AS C "
               "WHERE A.lv%dcmast_id = B.lv%dcmast_id AND A.lv%dcmast_id = C.lv%dcmast_id "
               "AND A.lv%dcmast_id = %d ORDER BY C.Name",
               h, h, h, g, h, g, g, h, h, g, pNode->m_nId);
    ReadAffinityRows(m_pDb, sql, 3, [&](const CString* columns) {
        auto* pCandidate = new CMerchItem;
        // Two different keys: m_nId is the master id, m_nMerchId the tree id. The affinity_tree
        // rows refer to the tree id, so swapping them would make every assignment lookup miss or
        // hit the wrong item.
        pCandidate->m_nId = AffinityNumber(columns[0]);
        pCandidate->m_nMerchId = AffinityNumber(columns[1]);
        pCandidate->m_strName = columns[2];
        pCandidate->m_nLevel = h;
        m_arrCandidates.Add(pCandidate);
    });
}

void CLayoutAffinityGrpMgrDlg::PopulateAvailableMembersListBox()
{
    GetMerchChildren();
    m_ctlAvailable.ResetContent();
    for (INT_PTR i = 0; i < m_arrCandidates.GetSize(); ++i) {
        CMerchItem* pCandidate = m_arrCandidates[i];
        // Zero for both location values means any location, so at this point a candidate counts as
        // assigned if some group anywhere has it.
        const COLORREF color = IsAssignedToAffinityGroup(pCandidate, 0, 0) ? kAssigned : kFree;
        const int index = m_ctlAvailable.AddString(pCandidate->m_strName, color);
        // The pointer serves ItemOf and also switches the entry to its own colour when drawn.
        if (index >= 0)
            m_ctlAvailable.SetItemDataPtr(index, pCandidate);
    }
}

BOOL CLayoutAffinityGrpMgrDlg::IsAssignedToAffinityGroup(CMerchItem* pItem, int nLocationId, int nLocationLevel)
{
    CString sql;
    sql.Format("select A.aff_grp_id, A.aff_name, B.affinity_tree_id, A.location_level, A.location_id "
               "from TSYDATA.AFFINITY_GROUP A, TSYDATA.AFFINITY_TREE B "
               "where A.aff_grp_id = B.aff_grp_id and B.merch_id = %d and B.merch_level = %d",
               pItem->m_nMerchId, pItem->m_nLevel);
    // The location filter is added as soon as one value is not 0, so location 12 at level 0 is
    // still filtered by both.
    if (nLocationId != 0 || nLocationLevel != 0) {
        CString location;
        location.Format(" and A.location_id = %d and A.location_level = %d", nLocationId, nLocationLevel);
        sql += location;
    }
    BOOL bFound = FALSE;
    ReadAffinityRows(m_pDb, sql, 5, [&](const CString* columns) {
        // Besides answering the question, this overwrites the item's group, row and location. With
        // several rows the last one wins; with none the former values stay, so they may be used
        // only after TRUE.
        pItem->m_nGroupId = AffinityNumber(columns[0]);
        pItem->m_strGroupName = columns[1];
        pItem->m_nTreeRowId = AffinityNumber(columns[2]);
        pItem->m_nLocationLevel = AffinityNumber(columns[3]);
        pItem->m_nLocationId = AffinityNumber(columns[4]);
        pItem->m_bAssigned = 1;
        bFound = TRUE;
    });
    return bFound;
}

BOOL CLayoutAffinityGrpMgrDlg::PopulateExistingGroupsListBox()
{
    // The list is cleared first, since its entries point into the array emptied next.
    m_ctlExistingGroups.ResetContent();
    EmptyTheArray(m_arrGroups);
    HTREEITEM hNode = m_ctlTree.GetSelectedItem();
    auto* pNode = hNode ? reinterpret_cast<CMerchItem*>(m_ctlTree.GetItemData(hNode)) : nullptr;
    if (!pNode)
        return FALSE;
    CString sql;
    sql.Format("select AFF_GRP_ID, AFF_NAME, LOCATION_LEVEL, LOCATION_ID, SEQUENCE_METHOD, AFF_COLOR "
               "from tsydata.affinity_group where MERCH_LEVEL = %d and MERCH_ID = %d order by AFF_NAME",
               pNode->m_nLevel, pNode->m_nMerchId);
    ReadAffinityRows(m_pDb, sql, 6, [&](const CString* columns) {
        auto* pGroup = new CMerchItem;
        pGroup->m_nGroupId = AffinityNumber(columns[0]);
        pGroup->m_strGroupName = columns[1];
        pGroup->m_nLocationLevel = AffinityNumber(columns[2]);
        pGroup->m_nLocationId = AffinityNumber(columns[3]);
        pGroup->m_nSequenceMethod = AffinityNumber(columns[4]);
        pGroup->m_nColor = AffinityNumber(columns[5]);
        m_arrGroups.Add(pGroup);
    });
    // The location names need queries of their own and are fetched only after the group query is
    // finished and closed.
    for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i) {
        CMerchItem* pGroup = m_arrGroups[i];
        GetLocationName(pGroup->m_nLocationLevel, pGroup->m_nLocationId, pGroup->m_strName);
        pGroup->m_strName.TrimRight();
        CString text;
        // OnAffinityGrpBtnRename splits this text at the first colon, so both places must keep the
        // same form, such as "East: Tea".
        text.Format("%s: %s", static_cast<LPCTSTR>(pGroup->m_strName), static_cast<LPCTSTR>(pGroup->m_strGroupName));
        const int index = m_ctlExistingGroups.AddString(text, static_cast<COLORREF>(pGroup->m_nColor));
        if (index >= 0)
            m_ctlExistingGroups.SetItemDataPtr(index, pGroup);
    }
    return m_arrGroups.GetSize() > 0;
}

void CLayoutAffinityGrpMgrDlg::GetLocationName(int nLocationLevel, int nLocationId, CString& strName)
{
    CString sql;
    // Level 0 has only a user id to show. Other levels take the name from the master table, and at
    // the level set in AUTO_LOC_LEVEL the code goes in front: code S01 and name East give "S01
    // East". When no row is found, strName keeps what the caller passed.
    if (nLocationLevel == 0) {
        sql.Format("select A.lv1loc_userid from tsydata.lv1loc as A where A.lv1loc_id = %d ", nLocationId);
        ReadAffinityRows(AffinityAppDb(), sql, 1, [&](const CString* columns) { strName = columns[0]; });
        return;
    }
    sql.Format("select A.name, B.lv%dloc_userid from tsydata.lv%dmast as A, tsydata.lv%dloc as B "
               "where B.lv%dloc_id = %d and A.lv%dmast_id = B.lv%dmast_id",
               nLocationLevel, nLocationLevel, nLocationLevel, nLocationLevel, nLocationId, nLocationLevel,
               nLocationLevel);
    const BOOL bWithCode = nLocationLevel == CPreference::GetSetting("AUTO_LOC_LEVEL", 4);
    ReadAffinityRows(AffinityAppDb(), sql, 2, [&](const CString* columns) {
        strName = bWithCode ? columns[1] + " " + columns[0] : columns[0];
    });
}

void CLayoutAffinityGrpMgrDlg::OnSelchangeExistingGrp()
{
    const int index = m_ctlExistingGroups.GetCurSel();
    // Clicking the current group again must not ask about pending changes or reload the members.
    if (index < 0 || index == m_nCurrentGroup)
        return;
    // On a cancel, SavePendingChanges has already put the selection back on the former group.
    if (m_bPending && !SavePendingChanges())
        return;
    // Read again, because a discard rebuilds the group list and selects anew.
    m_nCurrentGroup = m_ctlExistingGroups.GetCurSel();
    EnableEditAffGroup(1);
    PopulateSelectedMembersListBox();
    SetAvailableMemberColor();
    // Repeated because Remove All and the Move buttons depend on the number of members, which is
    // known only after the list has been filled.
    EnableEditAffGroup(1);
}

BOOL CLayoutAffinityGrpMgrDlg::PopulateSelectedMembersListBox()
{
    // Also deletes the former group's member records, so no pointer to them may be kept across
    // this call.
    EmptySelectedMembersList();
    CMerchItem* pGroup = SelectedGroup();
    if (!pGroup)
        return FALSE;
    const int h = m_nMlpLevel + 1;
    CString sql;
    sql.Format("select C.Sequence, B.NAME, C.affinity_tree_id, C.merch_id, C.merch_level "
               "from TSYDATA.LV%dCTREE A, TSYDATA.LV%dCMAST B, TSYDATA.AFFINITY_TREE C "
               "where A.lv%dcmast_id = B.lv%dcmast_id and A.lv%dctree_id = C.merch_id and C.aff_grp_id = %d "
               "order by C.Sequence",
               h, h, h, h, h, pGroup->m_nGroupId);
    BOOL bFound = FALSE;
    ReadAffinityRows(m_pDb, sql, 5, [&](const CString* columns) {
        auto* pMember = new CMerchItem;
        pMember->m_nSequence = AffinityNumber(columns[0]);
        pMember->m_strName = columns[1];
        pMember->m_nTreeRowId = AffinityNumber(columns[2]);
        pMember->m_nMerchId = AffinityNumber(columns[3]);
        pMember->m_nLevel = AffinityNumber(columns[4]);
        // Each member carries its group's id, colour and names, so it can be written later without
        // looking up the group.
        pMember->m_nGroupId = pGroup->m_nGroupId;
        pMember->m_nColor = pGroup->m_nColor;
        pMember->m_strGroupName = pGroup->m_strGroupName;
        pMember->m_strText2 = pGroup->m_strText2;
        pMember->m_bAssigned = 1;
        const int index = m_ctlSelected.AddString(pMember->m_strName, static_cast<COLORREF>(pGroup->m_nColor));
        if (index < 0) {
            // A record that got no list entry has no owner and would be lost.
            delete pMember;
            return;
        }
        m_ctlSelected.SetItemDataPtr(index, pMember);
        bFound = TRUE;
    });
    return bFound;
}

void CLayoutAffinityGrpMgrDlg::SetAvailableMemberColor()
{
    // Without a group there is no location to compare with, and every candidate is shown as free.
    if (m_ctlExistingGroups.GetCount() == 0) {
        for (int i = 0; i < m_ctlAvailable.GetCount(); ++i) {
            CString text;
            m_ctlAvailable.GetText(i, text);
            m_ctlAvailable.SetItemColor(text, kFree);
        }
        return;
    }
    CMerchItem* pGroup = SelectedGroup();
    if (!pGroup)
        return;
    for (int i = 0; i < m_ctlAvailable.GetCount(); ++i) {
        CMerchItem* pCandidate = ItemOf(m_ctlAvailable, i);
        if (!pCandidate)
            continue;
        // Judged at the selected group's location only: a product in a group at location 7 shows
        // as free while a group at location 8 is selected. Each entry costs one query.
        const BOOL bAssigned = IsAssignedToAffinityGroup(pCandidate, pGroup->m_nLocationId, pGroup->m_nLocationLevel);
        CString text;
        m_ctlAvailable.GetText(i, text);
        m_ctlAvailable.SetItemColor(text, bAssigned ? kAssigned : kFree);
    }
}

void CLayoutAffinityGrpMgrDlg::EnableEditAffGroup(int bEnable)
{
    auto enable = [this](int id, BOOL b) { GetDlgItem(id)->EnableWindow(b); };
    const int memberButtons[] = {kRename, kDelete, kColor, kAdd, kRemove, kRemoveAll, kMoveUp, kMoveDown};
    // With bEnable 0, or with no group in the list, everything that edits a group goes off. With
    // 1, each control is set from the current selections and counts, so callers pass 1 after any
    // change to the lists.
    if (m_ctlExistingGroups.GetCount() == 0 || !bEnable) {
        for (int id : memberButtons)
            enable(id, FALSE);
        m_ctlSelected.EnableWindow(FALSE);
        // The loop and CheckRadioButton both need the three radio ids to be consecutive, with
        // kListOrder first and kAnyOrder last.
        for (int id = kListOrder; id <= kAnyOrder; ++id)
            enable(id, FALSE);
        return;
    }
    m_ctlSelected.EnableWindow(TRUE);
    for (int id = kListOrder; id <= kAnyOrder; ++id)
        enable(id, TRUE);
    enable(kAdd, m_ctlAvailable.GetCurSel() >= 0);
    enable(kRemove, m_ctlSelected.GetCurSel() >= 0);
    enable(kRemoveAll, m_ctlSelected.GetCount() > 0);
    CMerchItem* pGroup = SelectedGroup();
    if (!pGroup) {
        for (int id : {kRename, kDelete, kColor, kMoveUp, kMoveDown})
            enable(id, FALSE);
        m_ctlSelected.EnableDragDrop(FALSE);
        return;
    }
    // A group that is not in the database yet cannot be renamed, deleted or recoloured until it
    // has been saved.
    const BOOL bSaved = pGroup->m_nState != AFF_NEW_GROUP;
    enable(kRename, bSaved);
    enable(kDelete, bSaved);
    enable(kColor, bSaved);
    const int method = pGroup->m_nSequenceMethod;
    // 0 is list order and 2 is any order; any other value shows as display order.
    CheckRadioButton(kListOrder, kAnyOrder, method == 0 ? kListOrder : method == 2 ? kAnyOrder : kDisplayOrder);
    SetDragging(method);
}

// Move Up, Move Down and dragging follow the group's method: only list order (0) lets the
// user order the members.
void CLayoutAffinityGrpMgrDlg::SetDragging(int nMethod)
{
    const BOOL bOrdered = nMethod == 0;
    const BOOL bMembers = m_ctlSelected.GetCount() > 0;
    GetDlgItem(kMoveUp)->EnableWindow(bOrdered && bMembers);
    GetDlgItem(kMoveDown)->EnableWindow(bOrdered && bMembers);
    // Dragging needs no member count, as an empty list has nothing to drag.
    m_ctlSelected.EnableDragDrop(bOrdered);
}

void CLayoutAffinityGrpMgrDlg::OnSelchangeAvailableMembers()
{
    if (SelectedGroup())
        EnableEditAffGroup(1);
}

void CLayoutAffinityGrpMgrDlg::OnSelchangeSelectedMembers() { EnableEditAffGroup(1); }

void CLayoutAffinityGrpMgrDlg::OnSequenceMethodRadio()
{
    // Display order, 1, is what remains when neither of the other two buttons is checked.
    int method = 1;
    if (IsDlgButtonChecked(kListOrder))
        method = 0;
    else if (IsDlgButtonChecked(kAnyOrder))
        method = 2;
    CMerchItem* pGroup = SelectedGroup();
    if (!pGroup)
        return;
    // The value is stored even when MarkGroupChanged keeps an older state; the statement for that
    // state writes the method as well.
    pGroup->m_nSequenceMethod = method;
    SetDragging(method);
    MarkGroupChanged(pGroup, AFF_METHOD_CHANGED);
    MarkPending();
}

// --- Group operations -------------------------------------------------------------------

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnNew()
{
    HTREEITEM hNode = m_ctlTree.GetSelectedItem();
    auto* pNode = hNode ? reinterpret_cast<CMerchItem*>(m_ctlTree.GetItemData(hNode)) : nullptr;
    // The button is enabled only on a node of the MLP level; a command sent otherwise is refused.
    if (!pNode || pNode->m_nLevel != m_nMlpLevel)
        return;
    // Settled before the new group appears, because the member list is about to be emptied and can
    // hold the changes of one group only.
    if (m_bPending && !SavePendingChanges())
        return;
    CNewAffinityGroupDlg dlg(m_ctlTree.GetItemText(hNode), this);
    if (dlg.DoModal() != IDOK)
        return;
    CString location;
    GetLocationName(dlg.m_nLocationLevel, dlg.m_nLocationId, location);
    location.Trim();
    auto* pGroup = new CMerchItem;
    pGroup->m_strGroupName = dlg.m_strGroupName;
    pGroup->m_strName = pNode->m_strName;
    pGroup->m_nLevel = pNode->m_nLevel;
    pGroup->m_nMerchId = pNode->m_nMerchId;
    pGroup->m_nLocationLevel = dlg.m_nLocationLevel;
    pGroup->m_nLocationId = dlg.m_nLocationId;
    pGroup->m_nColor = dlg.m_nColor;
    // A new group starts with display order, so its members cannot be moved by hand until the user
    // picks list order.
    pGroup->m_nSequenceMethod = 1;
    pGroup->m_nState = AFF_NEW_GROUP;
    const int index = m_ctlExistingGroups.AddString(location + ": " + dlg.m_strGroupName, static_cast<COLORREF>(dlg.m_nColor));
    // The array takes ownership before the index is checked, so the record is freed even when the
    // list refused the entry.
    m_arrGroups.Add(pGroup);
    if (index < 0)
        return;
    m_ctlExistingGroups.SetItemDataPtr(index, pGroup);
    EmptySelectedMembersList();
    m_ctlExistingGroups.SetCurSel(index);
    // SetCurSel sends no selection message, so OnSelchangeExistingGrp does not run and its
    // bookkeeping is done here.
    m_nCurrentGroup = index;
    SetAvailableMemberColor();
    MarkPending();
    EnableEditAffGroup(1);
}

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnRename()
{
    CMerchItem* pGroup = SelectedGroupSavedUnless(AFF_RENAMED);
    if (!pGroup)
        return;
    const int index = m_ctlExistingGroups.GetCurSel();
    CString text;
    m_ctlExistingGroups.GetText(index, text);
    // "East: Tea" splits into the leading "East:", kept as it is, and the name "Tea", which the
    // dialog offers for editing.
    const int colon = text.Find(':');
    const CString leading = colon >= 0 ? text.Left(colon + 1) : CString();
    CString current = colon >= 0 ? text.Mid(colon + 1) : text;
    current.Trim();
    CAffinityGroupRenameDlg dlg(pGroup->m_nLocationId, pGroup->m_nLocationLevel, current, this);
    // An unchanged name counts as a cancel and marks nothing.
    if (dlg.DoModal() != IDOK || dlg.m_strNewName == current)
        return;
    pGroup->m_strGroupName = dlg.m_strNewName;
    MarkGroupChanged(pGroup, AFF_RENAMED);
    const COLORREF color = static_cast<COLORREF>(pGroup->m_nColor);
    // A list box cannot change an entry's text, so the entry is replaced. Deleting also drops the
    // colour under the old text, and the new text needs it recorded afresh.
    m_ctlExistingGroups.DeleteString(static_cast<UINT>(index));
    const int newIndex = m_ctlExistingGroups.AddString(leading + " " + dlg.m_strNewName, color);
    if (newIndex >= 0) {
        m_ctlExistingGroups.SetItemDataPtr(newIndex, pGroup);
        m_ctlExistingGroups.SetCurSel(newIndex);
    }
    // The entry may come back at another position, and the current group has to follow it.
    m_nCurrentGroup = newIndex;
    MarkPending();
}

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnColor()
{
    CMerchItem* pGroup = SelectedGroupSavedUnless(AFF_RECOLOURED);
    if (!pGroup)
        return;
    CColorDialog dlg(static_cast<COLORREF>(pGroup->m_nColor), CC_SHOWHELP, this);
    if (dlg.DoModal() != IDOK)
        return;
    // Stored in the record even if a pending rename keeps its state, since the rename writes the
    // colour too.
    pGroup->m_nColor = static_cast<int>(dlg.GetColor());
    MarkGroupChanged(pGroup, AFF_RECOLOURED);
    const int index = m_ctlExistingGroups.GetCurSel();
    CString text;
    m_ctlExistingGroups.GetText(index, text);
    m_ctlExistingGroups.SetItemColor(text, dlg.GetColor());
    m_ctlExistingGroups.SetCurSel(index);
    // Members show their group's colour, so they change with it.
    m_ctlSelected.SetAllItemsColor(dlg.GetColor());
    MarkPending();
}

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnDelete()
{
    CMerchItem* pGroup = SelectedGroup();
    if (!pGroup)
        return;
    // Changes to this very group need no question, as it is about to go. Other pending changes,
    // such as a candidate moved from elsewhere, are settled first.
    if (m_bPending && !IfAffGrpModified()) {
        if (!SavePendingChanges())
            return;
        // A discard has deleted and reread the group records, so the old pointer is no longer
        // valid.
        if (!(pGroup = SelectedGroup()))
            return;
    }
    if (AfxMessageBox(AffinityString(kConfirmDelete), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    AddPendingDeletion(pGroup->m_nGroupId, 0, AFF_DELETE_GROUP);
    const int index = m_ctlExistingGroups.GetCurSel();
    // OnSave walks the list entries, so an update still pending on the deleted group is not
    // written. The record itself stays in m_arrGroups until that is emptied.
    m_ctlExistingGroups.DeleteString(static_cast<UINT>(index));
    PopulateAvailableMembersListBox();
    const int count = m_ctlExistingGroups.GetCount();
    if (count > 0) {
        // Keeps the position, or takes the last entry: deleting group 2 of 0 to 2 selects group 1.
        m_nCurrentGroup = std::min(index, count - 1);
        m_ctlExistingGroups.SetCurSel(m_nCurrentGroup);
        PopulateSelectedMembersListBox();
    } else {
        m_nCurrentGroup = -1;
        EmptySelectedMembersList();
        m_ctlTree.SetFocus();
    }
    // Deleting a group is written at once and does not wait for the Save button.
    OnSave();
    // Runs after the save, because the colours come from the database and the deleted rows must be
    // gone by then.
    SetAvailableMemberColor();
}

BOOL CLayoutAffinityGrpMgrDlg::IfAffGrpModified()
{
    if (CMerchItem* pGroup = SelectedGroup()) {
        const int state = pGroup->m_nState;
        if (state == AFF_RENAMED || state == AFF_RECOLOURED || state == AFF_METHOD_CHANGED || state == AFF_DELETE_MEMBERS)
            return TRUE;
    }
    // Member edits count as well, whether or not the group record itself carries a change state.
    for (int i = 0; i < m_ctlSelected.GetCount(); ++i)
        if (CMerchItem* pMember = ItemOf(m_ctlSelected, i))
            if (pMember->m_nState == AFF_NEW_MEMBER || pMember->m_nState == AFF_DELETE_MEMBER)
                return TRUE;
    return FALSE;
}

// --- Member operations ------------------------------------------------------------------

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnAdd()
{
    const int candidateIndex = m_ctlAvailable.GetCurSel();
    CMerchItem* pGroup = SelectedGroup();
    // A double click arrives here even while Add is disabled.
    if (!GetDlgItem(kAdd)->IsWindowEnabled() || candidateIndex < 0 || !pGroup)
        return;
    CMerchItem* pCandidate = ItemOf(m_ctlAvailable, candidateIndex);
    if (!pCandidate)
        return;
    CString text;
    m_ctlAvailable.GetText(candidateIndex, text);
    // A merchandise already in the list is not added twice. The whole text must match: a
    // name that merely begins another member's name is a different merchandise.
    if (m_ctlSelected.GetCount() > 0 && m_ctlSelected.FindStringExact(-1, text) != LB_ERR)
        return;
    // The call also refreshes the candidate's group fields, so the comparison and the question use
    // the group that holds it at this location now.
    if (IsAssignedToAffinityGroup(pCandidate, pGroup->m_nLocationId, pGroup->m_nLocationLevel) &&
        pCandidate->m_nGroupId != pGroup->m_nGroupId) {
        CString name = pCandidate->m_strName;
        name.TrimRight();
        CString question = AffinityString(kAlreadyLinked);
        question.Replace("%1", pCandidate->m_strGroupName);
        question.Replace("%2", pGroup->m_strGroupName);
        if (AfxMessageBox("'" + name + "' " + question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The item moves: its one row in the other group is queued for deletion, and OnSave runs
        // the queue before it inserts the new row.
        AddPendingDeletion(pCandidate->m_nGroupId, pCandidate->m_nTreeRowId, AFF_DELETE_MEMBER);
        MarkPending();
    } else {
        pCandidate->m_bAssigned = 1;
        m_ctlAvailable.SetItemColor(text, kAssigned);
    }
    // A record separate from the candidate, since the member list deletes its records while the
    // candidate stays in m_arrCandidates.
    auto* pMember = new CMerchItem;
    pMember->m_nGroupId = pGroup->m_nGroupId;
    pMember->m_strGroupName = pGroup->m_strGroupName;
    pMember->m_nColor = pGroup->m_nColor;
    pMember->m_strText2 = pGroup->m_strText2;
    pMember->m_strName = text;
    pMember->m_nLevel = pCandidate->m_nLevel;
    pMember->m_nMerchId = pCandidate->m_nMerchId;
    pMember->m_nLocationLevel = pCandidate->m_nLocationLevel;
    pMember->m_nLocationId = pCandidate->m_nLocationId;
    pMember->m_nSequenceMethod = pCandidate->m_nSequenceMethod;
    // No database row exists yet; InsertAffinityGroup fills this in after the insert.
    pMember->m_nTreeRowId = 0;
    pMember->m_bAssigned = 1;
    pMember->m_nState = AFF_NEW_MEMBER;
    const int index = m_ctlSelected.AddString(text, static_cast<COLORREF>(pGroup->m_nColor));
    if (index < 0) {
        delete pMember;
        return;
    }
    pMember->m_nSequence = index;
    m_ctlSelected.SetItemDataPtr(index, pMember);
    EnableEditAffGroup(1);
    MarkPending();
}

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnRemove()
{
    const int index = m_ctlSelected.GetCurSel();
    if (!GetDlgItem(kRemove)->IsWindowEnabled() || index < 0)
        return;
    CString text;
    m_ctlSelected.GetText(index, text);
    // Done while the text is known, so the merchandise shows as free again on the left.
    UnassignCandidates(text);
    // The entry holds the only pointer to the record, so the record is deleted before the entry.
    delete ItemOf(m_ctlSelected, index);
    m_ctlSelected.DeleteString(static_cast<UINT>(index));
    const int count = m_ctlSelected.GetCount();
    if (m_ctlExistingGroups.GetCount() > 0 && count > 0)
        m_ctlSelected.SetCurSel(std::min(index, count - 1));
    if (count == 0)
        EnableEditAffGroup(1);
    // No single row is queued for deletion. All rows of the group are replaced by the members
    // left, and with none left only the deletion remains.
    OnSetSelectedMemberSequence(1);
}

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnRemoveall()
{
    CMerchItem* pGroup = SelectedGroup();
    if (!pGroup)
        return;
    // A new group has no rows in the database to delete.
    if (pGroup->m_nState != AFF_NEW_GROUP) {
        MarkGroupChanged(pGroup, AFF_DELETE_MEMBERS);
        AddPendingDeletion(pGroup->m_nGroupId, 0, AFF_DELETE_MEMBERS);
        MarkPending();
    }
    // The texts must be read before the list is emptied.
    for (int i = 0; i < m_ctlSelected.GetCount(); ++i) {
        CString text;
        m_ctlSelected.GetText(i, text);
        UnassignCandidates(text);
    }
    EmptySelectedMembersList();
    EnableEditAffGroup(1);
}

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnMoveUp()
{
    const int index = m_ctlSelected.GetCurSel();
    if (index <= 0)
        return;
    CString text;
    m_ctlSelected.GetText(index, text);
    // The record is carried over to the new entry; it is not copied or deleted.
    void* pData = m_ctlSelected.GetItemDataPtr(index);
    // The list's own deletion keeps the colour recorded under the text.
    m_ctlSelected.CListBox::DeleteString(static_cast<UINT>(index));
    m_ctlSelected.InsertString(index - 1, text);
    m_ctlSelected.SetItemDataPtr(index - 1, pData);
    m_ctlSelected.SetCurSel(index - 1);
    OnSetSelectedMemberSequence(1);
}

void CLayoutAffinityGrpMgrDlg::OnAffinityGrpBtnMoveDown()
{
    const int index = m_ctlSelected.GetCurSel();
    if (index < 0 || index >= m_ctlSelected.GetCount() - 1)
        return;
    CString text;
    m_ctlSelected.GetText(index, text);
    void* pData = m_ctlSelected.GetItemDataPtr(index);
    m_ctlSelected.CListBox::DeleteString(static_cast<UINT>(index));
    // The entry is already out of the list, so index + 1 lands behind its former neighbour: A, B,
    // C without A is B, C, and inserting at 1 gives B, A, C.
    m_ctlSelected.InsertString(index + 1, text);
    m_ctlSelected.SetItemDataPtr(index + 1, pData);
    m_ctlSelected.SetCurSel(index + 1);
    OnSetSelectedMemberSequence(1);
}

LRESULT CLayoutAffinityGrpMgrDlg::OnSelectedMemberDragged(WPARAM, LPARAM)
{
    const int index = m_ctlSelected.GetCurSel();
    CMerchItem* pMember = index >= 0 ? ItemOf(m_ctlSelected, index) : nullptr;
    // The drop leaves the moved entry selected. Its stored sequence still tells the old place, so
    // equal values mean there is nothing to rewrite.
    if (pMember && pMember->m_nSequence != index && m_ctlSelected.IsDragDropEnabled())
        OnSetSelectedMemberSequence(1);
    return 0;
}

void CLayoutAffinityGrpMgrDlg::OnSetSelectedMemberSequence(int bSet)
{
    if (!bSet)
        return;
    CMerchItem* pGroup = SelectedGroup();
    if (pGroup && pGroup->m_nState != AFF_NEW_GROUP) {
        // A second reorder before saving adds no second deletion; AddPendingDeletion finds the
        // first.
        MarkGroupChanged(pGroup, AFF_DELETE_MEMBERS);
        AddPendingDeletion(pGroup->m_nGroupId, 0, AFF_DELETE_MEMBERS);
    }
    // The group's member rows are deleted and written again in the new order.
    for (int i = 0; i < m_ctlSelected.GetCount(); ++i)
        if (CMerchItem* pMember = ItemOf(m_ctlSelected, i)) {
            // Sequence numbers start at 0 and follow the list. Members that were stored before are
            // marked new too, as their rows are among those deleted.
            pMember->m_nSequence = i;
            pMember->m_nState = AFF_NEW_MEMBER;
        }
    MarkPending();
}

// --- Saving ---------------------------------------------------------------------------

BOOL CLayoutAffinityGrpMgrDlg::SavePendingChanges()
{
    // TRUE lets the caller go on, after a save or a discard. FALSE means the user cancelled and
    // the former selection has been restored, so the caller must stop.
    switch (AfxMessageBox(AffinityString(kSaveChanges), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        OnSave();
        return TRUE;
    case IDNO:
        ClearPreviousChanges();
        return TRUE;
    default:
        break;
    }
    // Back to where the user was.
    for (HTREEITEM hItem = m_ctlTree.GetRootItem(); hItem; hItem = m_ctlTree.GetNextVisibleItem(hItem)) {
        // Records are compared by value, and the walk covers only items shown in expanded
        // branches.
        auto* pRecord = reinterpret_cast<CMerchItem*>(m_ctlTree.GetItemData(hItem));
        if (pRecord && m_pCurrentNode && *pRecord == *m_pCurrentNode) {
            m_ctlTree.SelectItem(hItem);
            break;
        }
    }
    // The list selection has moved by the time the question appears; an index of -1 clears it.
    m_ctlExistingGroups.SetCurSel(m_nCurrentGroup);
    return FALSE;
}

void CLayoutAffinityGrpMgrDlg::ClearPreviousChanges()
{
    // Both positions are noted before the lists are rebuilt, which clears the selections.
    const int group = m_ctlExistingGroups.GetCurSel();
    const int candidate = m_ctlAvailable.GetCurSel();
    for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i)
        m_arrGroups[i]->m_nState = AFF_NONE;
    for (int i = 0; i < m_ctlSelected.GetCount(); ++i)
        if (CMerchItem* pMember = ItemOf(m_ctlSelected, i))
            pMember->m_nState = AFF_NONE;
    // The queue must go as well, or the next save would still delete rows for the discarded edits.
    EmptyTheArray(m_arrDeletions);
    PopulateAvailableMembersListBox();
    PopulateExistingGroupsListBox();
    m_ctlExistingGroups.SetCurSel(group);
    m_ctlAvailable.SetCurSel(candidate);
    // Read back from the list and not taken from the noted index, because a discarded new group is
    // no longer in it.
    m_nCurrentGroup = m_ctlExistingGroups.GetCurSel();
    PopulateSelectedMembersListBox();
    if (m_ctlSelected.GetCount() > 0)
        m_ctlSelected.SetCurSel(0);
    GetDlgItem(kSave)->EnableWindow(FALSE);
    EnableEditAffGroup(0);
    m_bPending = FALSE;
}

void CLayoutAffinityGrpMgrDlg::OnSave()
{
    CWaitCursor wait;
    // Deletions come first: a reordered group has its rows deleted and then inserted again, and
    // the other way round the new rows would be lost.
    for (INT_PTR i = 0; i < m_arrDeletions.GetSize(); ++i)
        SaveChanges(m_arrDeletions[i]);
    EmptyTheArray(m_arrDeletions);
    // Groups come before members for two reasons. Inserting a new group gives its id to the
    // waiting members, and a group marked AFF_DELETE_MEMBERS deletes its rows once more here,
    // which must happen before they are inserted.
    for (int i = 0; i < m_ctlExistingGroups.GetCount(); ++i)
        if (CMerchItem* pGroup = ItemOf(m_ctlExistingGroups, i))
            SaveChanges(pGroup);
    // Only the selected group's members are in this list, which is why a change of group first
    // settles pending changes.
    for (int i = 0; i < m_ctlSelected.GetCount(); ++i)
        if (CMerchItem* pMember = ItemOf(m_ctlSelected, i))
            SaveChanges(pMember);
    GetDlgItem(kSave)->EnableWindow(FALSE);
    m_bPending = FALSE;
    EnableEditAffGroup(1);
}

void CLayoutAffinityGrpMgrDlg::OnOk()
{
    OnSave();
    EndDialog(IDOK);
}

void CLayoutAffinityGrpMgrDlg::SaveChanges(CMerchItem* pItem)
{
    // The state alone selects the statement. Groups, members and queued deletions all pass through
    // here, and a record without a pending change is left alone.
    switch (pItem->m_nState) {
    case AFF_NEW_GROUP:
    case AFF_NEW_MEMBER:
        InsertAffinityGroup(pItem);
        break;
    case AFF_RENAMED:
    case AFF_RECOLOURED:
    case AFF_METHOD_CHANGED:
        UpdateAffinityGroup(pItem);
        break;
    case AFF_DELETE_GROUP:
    case AFF_DELETE_MEMBER:
    case AFF_DELETE_MEMBERS:
        DeleteAffinityGroup(pItem);
        break;
    default:
        return;
    }
    // A failed change is not tried again.
    pItem->m_nState = AFF_NONE;
}

BOOL CLayoutAffinityGrpMgrDlg::InsertAffinityGroup(CMerchItem* pItem)
{
    CString sql;
    if (pItem->m_nState == AFF_NEW_GROUP) {
        // The name is checked again at the moment of writing, as other users work on the same
        // table.
        if (!ValidateName(pItem->m_nLocationId, pItem->m_nLocationLevel, pItem->m_strGroupName)) {
            // Someone took the name since the group was made: it is not written, and the user
            // is told so rather than left to think it saved.
            ShowAffinityNameTaken(pItem->m_strGroupName);
            return FALSE;
        }
        sql.Format("insert into tsydata.affinity_group (aff_name, plan_type_id, merch_level, merch_id, "
                   "location_level, location_id, sequence_method, aff_color) values (%s, 1, %d, %d, %d, %d, %d, %d)",
                   static_cast<LPCTSTR>(CSqlLiteral::Text(pItem->m_strGroupName)), pItem->m_nLevel,
                   pItem->m_nMerchId, pItem->m_nLocationLevel, pItem->m_nLocationId, pItem->m_nSequenceMethod,
                   pItem->m_nColor);
        if (!Execute(sql))
            return FALSE;
        // Must follow the insert directly, before another insert changes the identity.
        pItem->m_nGroupId = GetIdentityValue();
        // The new members of the group (those without a group yet) belong to it now.
        for (int i = 0; i < m_ctlSelected.GetCount(); ++i)
            if (CMerchItem* pMember = ItemOf(m_ctlSelected, i))
                if (pMember->m_nState == AFF_NEW_MEMBER && pMember->m_nGroupId == 0)
                    pMember->m_nGroupId = pItem->m_nGroupId;
        return TRUE;
    }
    // A member still without a group id belongs to a group whose insert did not succeed, so there
    // is nothing to attach it to.
    if (pItem->m_nGroupId == 0)
        return FALSE;
    sql.Format("insert into tsydata.affinity_tree (aff_grp_id, merch_level, merch_id, Sequence) values (%d, %d, %d, %d)",
               pItem->m_nGroupId, pItem->m_nLevel, pItem->m_nMerchId, pItem->m_nSequence);
    if (!Execute(sql))
        return FALSE;
    pItem->m_nTreeRowId = GetIdentityValue();
    return TRUE;
}

BOOL CLayoutAffinityGrpMgrDlg::UpdateAffinityGroup(CMerchItem* pItem)
{
    CString sql;
    if (pItem->m_nState == AFF_RENAMED) {
        if (!ValidateName(pItem->m_nLocationId, pItem->m_nLocationLevel, pItem->m_strGroupName)) {
            // Only the name is skipped; the method and colour below are still written.
            ShowAffinityNameTaken(pItem->m_strGroupName);
        } else {
            sql.Format("update tsydata.affinity_group set aff_name = %s where aff_grp_id = %d",
                       static_cast<LPCTSTR>(CSqlLiteral::Text(pItem->m_strGroupName)), pItem->m_nGroupId);
            if (!Execute(sql))
                return FALSE;
        }
    }
    // A record holds one change state, so the method and the colour are written together:
    // a change of one never drops a pending change of the other.
    sql.Format("update tsydata.affinity_group set sequence_method = %d, aff_color = %d where aff_grp_id = %d",
               pItem->m_nSequenceMethod, pItem->m_nColor, pItem->m_nGroupId);
    return Execute(sql);
}

BOOL CLayoutAffinityGrpMgrDlg::DeleteAffinityGroup(CMerchItem* pItem)
{
    if (!pItem || !m_pDb)
        return FALSE;
    CString tree, group;
    // The default removes all member rows of the group. AFF_DELETE_MEMBER narrows it to one row,
    // and AFF_DELETE_GROUP adds a second statement for the group itself.
    tree.Format("delete from tsydata.affinity_tree where aff_grp_id = %d ", pItem->m_nGroupId);
    if (pItem->m_nState == AFF_DELETE_MEMBER)
        tree.Format("delete from tsydata.affinity_tree where aff_grp_id = %d and affinity_tree_id = %d ",
                    pItem->m_nGroupId, pItem->m_nTreeRowId);
    if (pItem->m_nState == AFF_DELETE_GROUP)
        group.Format("delete from tsydata.affinity_group where aff_grp_id = %d ", pItem->m_nGroupId);
    try {
        // Member rows go before the group row, so no member is left pointing to a missing group,
        // and the transaction makes both deletions stand or fall together.
        m_pDb->BeginTrans();
        CLorvantiDb::SaveSQL(tree);
        m_pDb->ExecuteSQL(tree);
        if (!group.IsEmpty()) {
            CLorvantiDb::SaveSQL(group);
            m_pDb->ExecuteSQL(group);
        }
        m_pDb->CommitTrans();
        return TRUE;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // An error that leaves no transaction open must not lead to a rollback.
        if (m_pDb->IsInTransaction())
            m_pDb->Rollback();
        return FALSE;
    }
}

int CLayoutAffinityGrpMgrDlg::GetIdentityValue()
{
    if (!m_pDb)
        return 0;
    try {
        return static_cast<int>(m_pDb->GetLastIdentity());
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // 0 stands for no id, the value that the member insert refuses as a group.
        return 0;
    }
}

BOOL CLayoutAffinityGrpMgrDlg::ValidateName(int nLocationId, int nLocationLevel, const CString& strName)
{
    CString sql;
    sql.Format("select count(*) from tsydata.affinity_group where location_id = %d and location_level = %d "
               "and aff_name = %s",
               nLocationId, nLocationLevel, static_cast<LPCTSTR>(CSqlLiteral::Text(strName)));
    // TRUE only for a count of exactly 0. A failed query returns FALSE and a missing row leaves
    // -1, so in doubt the name is not written. The same name at another location is allowed.
    int count = -1;
    if (!ReadAffinityRows(AffinityAppDb(), sql, 1, [&](const CString* columns) { count = AffinityNumber(columns[0]); }))
        return FALSE;
    return count == 0;
}

BOOL CLayoutAffinityGrpMgrDlg::Execute(const CString& sql)
{
    if (!m_pDb)
        return FALSE;
    try {
        CLorvantiDb::SaveSQL(sql);
        m_pDb->ExecuteSQL(sql);
        return TRUE;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
}

// --- Records --------------------------------------------------------------------------

void CLayoutAffinityGrpMgrDlg::EmptyTheArray(CMerchItemArray& array)
{
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        delete array[i];
    array.RemoveAll();
}

void CLayoutAffinityGrpMgrDlg::EmptySelectedMembersList()
{
    // The records can be reached only through the list window, so this has to run while that
    // window exists.
    if (!m_ctlSelected.m_hWnd)
        return;
    for (int i = 0; i < m_ctlSelected.GetCount(); ++i)
        delete ItemOf(m_ctlSelected, i);
    m_ctlSelected.ResetContent();
}

CMerchItem* CLayoutAffinityGrpMgrDlg::SelectedGroupSavedUnless(int nState)
{
    CMerchItem* pGroup = SelectedGroup();
    // A further change of the same kind goes on without a question: recolouring twice does not
    // ask, but renaming after recolouring does. Null means that no group is selected or the user
    // cancelled.
    if (!pGroup || !m_bPending || pGroup->m_nState == nState)
        return pGroup;
    if (!SavePendingChanges())
        return nullptr;
    // A discard reads the lists again.
    return SelectedGroup();
}

CMerchItem* CLayoutAffinityGrpMgrDlg::SelectedGroup()
{
    const int index = m_ctlExistingGroups.GetCurSel();
    return index >= 0 ? ItemOf(m_ctlExistingGroups, index) : nullptr;
}

CMerchItem* CLayoutAffinityGrpMgrDlg::ItemOf(CListBox& list, int index) const
{
    void* pData = list.GetItemDataPtr(index);
    // The list returns -1 cast to a pointer for an invalid index; it is turned into null so that
    // callers need one test only.
    return pData == reinterpret_cast<void*>(-1) ? nullptr : static_cast<CMerchItem*>(pData);
}

void CLayoutAffinityGrpMgrDlg::AddPendingDeletion(int nGroupId, int nTreeRowId, int nState)
{
    // Deleting all member rows of a group once is enough.
    if (nState == AFF_DELETE_MEMBERS)
        for (INT_PTR i = 0; i < m_arrDeletions.GetSize(); ++i)
            if (m_arrDeletions[i]->m_nGroupId == nGroupId && m_arrDeletions[i]->m_nState == AFF_DELETE_MEMBERS)
                return;
    // The array owns this record. A row id of 0 goes with deletions that cover the whole group.
    auto* pDeletion = new CMerchItem;
    pDeletion->m_nGroupId = nGroupId;
    pDeletion->m_nTreeRowId = nTreeRowId;
    pDeletion->m_nState = nState;
    m_arrDeletions.Add(pDeletion);
}

void CLayoutAffinityGrpMgrDlg::MarkGroupChanged(CMerchItem* pGroup, int nState)
{
    const int state = pGroup->m_nState;
    // A new group is inserted with all its values; a rename writes the method and colour too;
    // member rows are deleted through the pending deletions, so that mark never replaces an
    // update still to be written.
    if (state == AFF_NEW_GROUP)
        return;
    if (state == AFF_RENAMED && (nState == AFF_RECOLOURED || nState == AFF_METHOD_CHANGED || nState == AFF_DELETE_MEMBERS))
        return;
    if ((state == AFF_RECOLOURED || state == AFF_METHOD_CHANGED) && nState == AFF_DELETE_MEMBERS)
        return;
    // A recolouring followed by a new method ends as AFF_METHOD_CHANGED, and a later rename as
    // AFF_RENAMED. Nothing is lost, because each of these writes the method and the colour from
    // the record.
    pGroup->m_nState = nState;
}

void CLayoutAffinityGrpMgrDlg::MarkPending()
{
    GetDlgItem(kSave)->EnableWindow(TRUE);
    m_bPending = TRUE;
}

void CLayoutAffinityGrpMgrDlg::UnassignCandidates(const CString& strText)
{
    for (int i = 0; i < m_ctlAvailable.GetCount(); ++i) {
        CMerchItem* pCandidate = ItemOf(m_ctlAvailable, i);
        // Case is ignored, and the loop does not stop at the first match, so every candidate with
        // this name becomes free.
        if (!pCandidate || pCandidate->m_strName.CompareNoCase(strText) != 0)
            continue;
        pCandidate->m_bAssigned = 0;
        m_ctlAvailable.SetItemColor(pCandidate->m_strName, kFree);
    }
}

void CLayoutAffinityGrpMgrDlg::OnDestroy()
{
    // WM_DESTROY reaches the dialog before its child windows are destroyed, so the lists can still
    // be read. Entries are cleared before the arrays they point into, and the member list deletes
    // its own records.
    m_ctlAvailable.ResetContent();
    m_ctlExistingGroups.ResetContent();
    EmptySelectedMembersList();
    EmptyTheArray(m_arrDeletions);
    EmptyTheArray(m_arrGroups);
    EmptyTheArray(m_arrCandidates);
    m_pCurrentNode = nullptr;
    CDialog::OnDestroy();
}
