#include "MerchTreeCtrl.h"

#include "MerchItem.h"

#include "LorvantiDb.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

void ShowMerchExpandButton(CTreeCtrl& tree, HTREEITEM hItem, BOOL bChildren)
{
    TVITEM item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    item.cChildren = bChildren ? 1 : 0;
    tree.SetItem(&item);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMerchTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnItemexpanding)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
    ON_NOTIFY_REFLECT(TVN_KEYDOWN, OnKeydown)
    ON_NOTIFY_REFLECT(TVN_SELCHANGING, OnSelchanging)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMerchTreeCtrl::CMerchTreeCtrl(CLayoutAffinityGrpMgrDlg* pOwner, CLorvantiDb* pDb, int nLastLevel)
    : m_pOwner(pOwner), m_pDb(pDb), m_nLastLevel(nLastLevel)
{
}

CMerchTreeCtrl::~CMerchTreeCtrl() = default;

CString CMerchTreeCtrl::ChildQuery(int nLevel, int nId) const
{
    const int l = nLevel + 1;
    const int h = nLevel;
    const CString order = m_sortPref.GetMerchOrderBy(l + 10, l == 1 ? "A" : "C");
    if (l == 1)
        return CString("select A.lv1cmast_id, A.Name from tsydata.lv1cmast as A") + order;
    CString sql;
    sql.Format("SELECT C.lv%dcmast_id, A.lv%dctree_id, C.NAME ", l, l);
    sql += CTreeSortPref::MerchChildRows(h, nId);
    return sql + order;
}

void CMerchTreeCtrl::LoadChildItems(HTREEITEM hItem)
{
    if (!hItem)
        return;
    auto* pRecord = reinterpret_cast<CMerchItem*>(GetItemData(hItem));
    if (!pRecord)
        return;
    // Nothing is shown below the last level, however the item is opened.
    if (!pRecord->m_bChildrenLoaded && m_pDb && pRecord->m_nLevel < m_nLastLevel) {
        const int child = pRecord->m_nLevel + 1;
        try {
            const CString sql = ChildQuery(pRecord->m_nLevel, pRecord->m_nId);
            CLorvantiDb::SaveSQL(sql);
            CRecordset rows(m_pDb);
            rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            for (; !rows.IsEOF(); rows.MoveNext()) {
                CString id, treeId, name;
                rows.GetFieldValue(short(0), id);
                if (child == 1) {
                    rows.GetFieldValue(short(1), name);
                } else {
                    rows.GetFieldValue(short(1), treeId);
                    rows.GetFieldValue(short(2), name);
                }
                auto* pChild = new CMerchItem;
                pChild->m_nId = std::atoi(id);
                pChild->m_strName = name;
                pChild->m_nLevel = child;
                pChild->m_nMerchId = std::atoi(treeId);
                HTREEITEM hChild = InsertItem(name, hItem, TVI_LAST);
                SetItemData(hChild, reinterpret_cast<DWORD_PTR>(pChild));
                ShowMerchExpandButton(*this, hChild, child != m_nLastLevel);
            }
            rows.Close();
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    pRecord->m_bChildrenLoaded = 1;
    if (GetChildItem(hItem) == nullptr) {
        ShowMerchExpandButton(*this, hItem, FALSE);
        Invalidate();
    }
}

HTREEITEM CMerchTreeCtrl::ItemAtCursor() const
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);
    if (hItem && (flags & TVHT_ONITEM))
        return hItem;
    return GetSelectedItem();
}

void CMerchTreeCtrl::OnItemexpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The item being opened; the one under the mouse when the notification names none.
    auto* pTree = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    LoadChildItems(pTree->itemNew.hItem ? pTree->itemNew.hItem : ItemAtCursor());
    *pResult = 0;
}

void CMerchTreeCtrl::OnDblclk(NMHDR*, LRESULT* pResult)
{
    LoadChildItems(ItemAtCursor());
    *pResult = 0;
}

void CMerchTreeCtrl::OnKeydown(NMHDR*, LRESULT* pResult)
{
    LoadChildItems(GetSelectedItem());
    *pResult = 0;
}

void CMerchTreeCtrl::OnSelchanging(NMHDR*, LRESULT* pResult) { *pResult = 0; }

void CMerchTreeCtrl::OnDestroy()
{
    FreeRecords(GetRootItem());
    DeleteAllItems();
    CTreeCtrl::OnDestroy();
}

void CMerchTreeCtrl::FreeRecords(HTREEITEM hItem)
{
    for (; hItem; hItem = GetNextSiblingItem(hItem)) {
        FreeRecords(GetChildItem(hItem));
        delete reinterpret_cast<CMerchItem*>(GetItemData(hItem));
        SetItemData(hItem, 0);
    }
}
