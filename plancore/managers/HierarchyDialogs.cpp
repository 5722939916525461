#include "HierarchyDialogs.h"

#include "PlancoreModule.h"

#include "shell/DbWinApp.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kLocationTree = 537;
constexpr int kMerchandiseTree = 1005;
constexpr UINT kLocationCaption = 55140;      // "Location Hierarchy"
constexpr UINT kTotalCompany = 55141;         // "Total Company"
constexpr UINT kSelectLocation = 55142;       // "You have to select a location"
constexpr UINT kMerchandiseCaption = 55146;   // "Merchandise Hierarchy"
constexpr UINT kTotalMerchandise = 55147;     // "Total Merchandise"
constexpr UINT kSelectMerchandise = 55148;    // "You have to select a merchandise item"
constexpr UINT kSelectLevel = 55149;          // "You have to select an item at level %d"

// The tree item to expand when none is given: the one under the mouse, else the selected one.
HTREEITEM ItemToExpand(CTreeCtrl& tree, HTREEITEM hItem)
{
    if (hItem)
        return hItem;
    CPoint point;
    ::GetCursorPos(&point);
    tree.ScreenToClient(&point);
    UINT flags = 0;
    hItem = tree.HitTest(point, &flags);
    if (hItem && (flags & TVHT_ONITEM))
        return hItem;
    return tree.GetSelectedItem();
}

// The item has children to show (an expand button) or not.
void SetHasChildren(CTreeCtrl& tree, HTREEITEM hItem, BOOL bChildren)
{
    TVITEM item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    item.cChildren = bChildren ? 1 : 0;
    tree.SetItem(&item);
}

HTREEITEM InsertChild(CTreeCtrl& tree, HTREEITEM hParent, const CString& text, DWORD_PTR data, BOOL bChildren)
{
    HTREEITEM hItem = tree.InsertItem(text, hParent, TVI_LAST);
    tree.SetItemData(hItem, data);
    SetHasChildren(tree, hItem, bChildren);
    return hItem;
}

// Expands an item of a picker's tree; a database error of the query shows the framework's
// box for the exception (an exception must not leave a window's handler).
template <class Picker>
void ExpandOrReport(Picker& picker, HTREEITEM hItem)
{
    try {
        picker.ExpandItem(hItem);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

// Frees the records of the items from hItem on, each with its children.
template <class Record>
void DeleteRecords(CTreeCtrl& tree, HTREEITEM hItem)
{
    for (; hItem; hItem = tree.GetNextSiblingItem(hItem)) {
        delete reinterpret_cast<Record*>(tree.GetItemData(hItem));
        tree.SetItemData(hItem, 0);
        DeleteRecords<Record>(tree, tree.GetChildItem(hItem));
    }
}

// The item a key-down notification of the tree expands: the selected one, for the right arrow.
HTREEITEM ItemForKey(CTreeCtrl& tree, NMHDR* pNMHDR)
{
    return reinterpret_cast<NMTVKEYDOWN*>(pNMHDR)->wVKey == VK_RIGHT ? tree.GetSelectedItem() : nullptr;
}

}  // namespace

void ReadHierarchyRows(const CString& sql, int nColumns, const std::function<void(const CString* columns)>& onRow)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return;
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    std::vector<CString> columns(static_cast<size_t>(nColumns > 0 ? nColumns : 1));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        for (int i = 0; i < nColumns; ++i)
            rows.GetFieldValue(static_cast<short>(i), columns[static_cast<size_t>(i)]);
        onRow(columns.data());
    }
    rows.Close();
}

// --- Location --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLocationHierarchyDialog, CDialog)
    ON_WM_DESTROY()
    ON_NOTIFY(NM_DBLCLK, kLocationTree, OnDblclkLHtree)
    ON_NOTIFY(TVN_ITEMEXPANDING, kLocationTree, OnLocationItemExpanding)
    ON_NOTIFY(TVN_KEYDOWN, kLocationTree, OnKeydown)
END_MESSAGE_MAP()

CLocationHierarchyDialog::CLocationHierarchyDialog(int bRestrictToLogon, CWnd* pParent)
    : CDialog(IDD, pParent), m_bRestrictToLogon(bRestrictToLogon)
{
}

void CLocationHierarchyDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLocationTree, m_ctlTree);
}

BOOL CLocationHierarchyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(ResourceText(kLocationCaption));
    InsertChild(m_ctlTree, TVI_ROOT, ResourceText(kTotalCompany), reinterpret_cast<DWORD_PTR>(new LocationTreeItem), TRUE);
    return 1;
}

CString CLocationHierarchyDialog::ChildQuery(int nLevel, long nId) const
{
    const int child = nLevel + 1;
    CString sql, where;
    if (nLevel == 0) {
        sql = "select  A.lv1loc_id, A.lv1loc_userid from tsydata.lv1loc as A, tsydata.lv1mast as B";
        where = " where A.lv1loc_id >= 0 and A.lv1mast_id = B.lv1mast_id";
    } else if (nLevel == 3 && CPreference::GetSetting("AUTO_CONCAT_MASTER_NAME", 0)) {
        sql.Format("SELECT A.lv%dloc_id, A.lv%dloc_userid, B.name from tsydata.lv%dloc as A, tsydata.lv%dmast as B",
                   child, child, child, child);
        where.Format(" where A.lv%dmast_id = B.lv%dmast_id and A.lv%dloc_id = %s and A.lv%dloc_id >= 0", child, child,
                     nLevel, static_cast<LPCTSTR>(CSqlLiteral::Number(nId)), nLevel);
    } else {
        sql.Format("SELECT A.lv%dloc_id, A.lv%dloc_userid from tsydata.lv%dloc as A, tsydata.lv%dmast as B", child,
                   child, child, child);
        where.Format(" where A.lv%dloc_id = %s and A.lv%dloc_id >= 0 and A.lv%dmast_id = B.lv%dmast_id", nLevel,
                     static_cast<LPCTSTR>(CSqlLiteral::Number(nId)), nLevel, child, child);
    }
    const int initial = CTsyLogon::GetInitialLocationLevel();
    if (m_bRestrictToLogon && initial != 0 && initial >= child) {
        where += where.IsEmpty() ? " where " : " and ";
        CString condition;
        condition.Format("A.lv%dloc_id = %s", child,
                         static_cast<LPCTSTR>(CSqlLiteral::Number(CTsyLogon::GetInitialLocationID(child))));
        where += condition;
    }
    return sql + where + m_sortPref.GetLocOrderBy(child, "A", "B");
}

void CLocationHierarchyDialog::ExpandItem(HTREEITEM hItem)
{
    hItem = ItemToExpand(m_ctlTree, hItem);
    if (!hItem)
        return;
    auto* pRecord = reinterpret_cast<LocationTreeItem*>(m_ctlTree.GetItemData(hItem));
    if (!pRecord)
        return;
    const int deepest = CPreference::GetSetting("AUTO_LOC_LEVEL", 4);
    if (pRecord->level == deepest || pRecord->expanded)
        return;
    const int child = pRecord->level + 1;
    const BOOL bConcat = pRecord->level == 3 && CPreference::GetSetting("AUTO_CONCAT_MASTER_NAME", 0);
    ReadHierarchyRows(ChildQuery(pRecord->level, pRecord->id), bConcat ? 3 : 2, [&](const CString* columns) {
        auto* pChild = new LocationTreeItem;
        pChild->level = child;
        pChild->id = std::atol(columns[0]);
        CString text = bConcat ? columns[1] + " " + columns[2] : columns[1];
        InsertChild(m_ctlTree, hItem, text, reinterpret_cast<DWORD_PTR>(pChild), child != deepest);
    });
    pRecord->expanded = 1;
    if (m_ctlTree.GetChildItem(hItem) == nullptr) {
        SetHasChildren(m_ctlTree, hItem, FALSE);
        m_ctlTree.Invalidate();
    }
}

void CLocationHierarchyDialog::OnDblclkLHtree(NMHDR*, LRESULT* pResult)
{
    ExpandOrReport(*this, nullptr);
    *pResult = 0;
}

void CLocationHierarchyDialog::OnLocationItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The item being expanded, wherever the mouse is (the keyboard expands items too).
    ExpandOrReport(*this, reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
    *pResult = 0;
}

void CLocationHierarchyDialog::OnKeydown(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (HTREEITEM hItem = ItemForKey(m_ctlTree, pNMHDR))
        ExpandOrReport(*this, hItem);
    *pResult = 0;
}

void CLocationHierarchyDialog::OnOK()
{
    HTREEITEM hItem = m_ctlTree.GetSelectedItem();
    auto* pRecord = hItem ? reinterpret_cast<LocationTreeItem*>(m_ctlTree.GetItemData(hItem)) : nullptr;
    if (!pRecord || pRecord->level == 0) {
        AfxMessageBox(ResourceText(kSelectLocation), MB_OK);
        return;
    }
    m_nSelectedId = pRecord->id;
    m_strSelectedText = m_ctlTree.GetItemText(hItem);
    m_nSelectedLevel = static_cast<HL_TYPE>(pRecord->level);
    if (m_ctlTree.GetNextSiblingItem(hItem) || m_ctlTree.GetPrevSiblingItem(hItem)) {
        m_bHasSiblings = 1;
        m_strParentText = m_ctlTree.GetItemText(m_ctlTree.GetParentItem(hItem));
    }
    EndDialog(IDOK);
}

void CLocationHierarchyDialog::DeleteData(HTREEITEM hItem) { DeleteRecords<LocationTreeItem>(m_ctlTree, hItem); }

void CLocationHierarchyDialog::OnDestroy()
{
    DeleteData(m_ctlTree.GetRootItem());
    CDialog::OnDestroy();
}

// --- Merchandise -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMerchandiseHierarchyDialog, CDialog)
    ON_WM_DESTROY()
    ON_NOTIFY(NM_DBLCLK, kMerchandiseTree, OnDblclkMHtree)
    ON_NOTIFY(TVN_ITEMEXPANDING, kMerchandiseTree, OnMerchandiseItemExpanding)
    ON_NOTIFY(TVN_KEYDOWN, kMerchandiseTree, OnKeydown)
END_MESSAGE_MAP()

CMerchandiseHierarchyDialog::CMerchandiseHierarchyDialog(int bAnyLevel, int nRequiredLevel, CWnd* pParent)
    : CDialog(IDD, pParent), m_bAnyLevel(bAnyLevel), m_nRequiredLevel(nRequiredLevel)
{
}

void CMerchandiseHierarchyDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMerchandiseTree, m_ctlTree);
}

BOOL CMerchandiseHierarchyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(ResourceText(kMerchandiseCaption));
    InsertChild(m_ctlTree, TVI_ROOT, ResourceText(kTotalMerchandise), reinterpret_cast<DWORD_PTR>(new MerchandiseTreeItem),
                TRUE);
    return 1;
}

CString CMerchandiseHierarchyDialog::ChildQuery(int nLevel, long nMerchId) const
{
    if (nLevel == 0)
        return "select  A.lv1cmast_id , A.lv1cmast_id, A.Name from tsydata.lv1cmast as A" +
               m_sortPref.GetMerchOrderBy(11, "A");
    const int child = nLevel + 1;
    CString sql;
    sql.Format("SELECT A.lv%dctree_id , C.lv%dcmast_id, C.NAME "
               "FROM TSYDATA.LV%dCTREE AS A, TSYDATA.LV%dCMAST AS B, TSYDATA.LV%dCMAST AS C "
               "WHERE A.lv%dcmast_id = B.lv%dcmast_id AND A.lv%dcmast_id = C.lv%dcmast_id "
               "AND A.lv%dcmast_id = %s ",
               child, child, child, nLevel, child, nLevel, nLevel, child, child, nLevel,
               static_cast<LPCTSTR>(CSqlLiteral::Number(nMerchId)));
    return sql + m_sortPref.GetMerchOrderBy(nLevel + 11, "C");
}

void CMerchandiseHierarchyDialog::ExpandItem(HTREEITEM hItem)
{
    hItem = ItemToExpand(m_ctlTree, hItem);
    if (!hItem)
        return;
    auto* pRecord = reinterpret_cast<MerchandiseTreeItem*>(m_ctlTree.GetItemData(hItem));
    if (!pRecord || pRecord->level == m_nRequiredLevel || pRecord->expanded)
        return;
    const int child = pRecord->level + 1;
    ReadHierarchyRows(ChildQuery(pRecord->level, pRecord->merchId), 3, [&](const CString* columns) {
        auto* pChild = new MerchandiseTreeItem;
        pChild->level = child;
        pChild->treeId = std::atol(columns[0]);
        pChild->merchId = std::atol(columns[1]);
        InsertChild(m_ctlTree, hItem, columns[2], reinterpret_cast<DWORD_PTR>(pChild), child != m_nRequiredLevel);
    });
    pRecord->expanded = 1;
    if (m_ctlTree.GetChildItem(hItem) == nullptr) {
        SetHasChildren(m_ctlTree, hItem, FALSE);
        m_ctlTree.Invalidate();
    }
}

void CMerchandiseHierarchyDialog::OnDblclkMHtree(NMHDR*, LRESULT* pResult)
{
    ExpandOrReport(*this, nullptr);
    *pResult = 0;
}

void CMerchandiseHierarchyDialog::OnMerchandiseItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The item being expanded, wherever the mouse is (the keyboard expands items too).
    ExpandOrReport(*this, reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
    *pResult = 0;
}

void CMerchandiseHierarchyDialog::OnKeydown(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (HTREEITEM hItem = ItemForKey(m_ctlTree, pNMHDR))
        ExpandOrReport(*this, hItem);
    *pResult = 0;
}

void CMerchandiseHierarchyDialog::OnOK()
{
    HTREEITEM hItem = m_ctlTree.GetSelectedItem();
    auto* pRecord = hItem ? reinterpret_cast<MerchandiseTreeItem*>(m_ctlTree.GetItemData(hItem)) : nullptr;
    if (!pRecord) {
        AfxMessageBox(ResourceText(kSelectMerchandise), MB_OK);
        return;
    }
    if (!m_bAnyLevel && pRecord->level != m_nRequiredLevel) {
        CString text;
        text.Format(ResourceText(kSelectLevel), m_nRequiredLevel);
        AfxMessageBox(text, MB_OK);
        return;
    }
    m_nSelectedId = pRecord->merchId;
    m_nSelectedTreeId = pRecord->treeId;
    m_strSelectedText = m_ctlTree.GetItemText(hItem);
    m_nSelectedLevel = pRecord->level;
    EndDialog(IDOK);
}

void CMerchandiseHierarchyDialog::DeleteData(HTREEITEM hItem) { DeleteRecords<MerchandiseTreeItem>(m_ctlTree, hItem); }

void CMerchandiseHierarchyDialog::OnDestroy()
{
    DeleteData(m_ctlTree.GetRootItem());
    CDialog::OnDestroy();
}
