#include "CheckBoxTreeCtrl.h"

IMPLEMENT_DYNAMIC(CCheckBoxTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CCheckBoxTreeCtrl, CTreeCtrl)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CCheckBoxTreeCtrl::~CCheckBoxTreeCtrl()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        FreeRecords(GetRootItem());
}

void CCheckBoxTreeCtrl::EnableCheckBoxes(int nStates, int bAll)
{
    m_nStates = bAll == 1 ? nStates : nStates - 1;
    if (m_nStates < 1)
        m_nStates = 1;
    ModifyStyle(0, TVS_CHECKBOXES);
    m_bCheckBoxes = TRUE;
}

HTREEITEM CCheckBoxTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct, int nState)
{
    TVINSERTSTRUCT insert = *lpInsertStruct;
    auto* pRecord = new ItemRecord{nState, reinterpret_cast<void*>(lpInsertStruct->item.lParam)};
    insert.item.mask |= TVIF_PARAM;
    insert.item.lParam = reinterpret_cast<LPARAM>(pRecord);
    HTREEITEM hItem = CTreeCtrl::InsertItem(&insert);
    if (!hItem) {
        delete pRecord;
        return nullptr;
    }
    ShowState(hItem, nState);
    return hItem;
}

int CCheckBoxTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    const ItemRecord* pRecord = RecordOf(hItem);
    return pRecord ? pRecord->state : 0;
}

void CCheckBoxTreeCtrl::SetCheck(HTREEITEM hItem, int nState)
{
    ItemRecord* pRecord = RecordOf(hItem);
    if (!pRecord)
        return;
    pRecord->state = nState;
    ShowState(hItem, nState);
    Invalidate();
}

void* CCheckBoxTreeCtrl::GetItemUserData(HTREEITEM hItem) const
{
    const ItemRecord* pRecord = RecordOf(hItem);
    return pRecord ? pRecord->userData : nullptr;
}

void CCheckBoxTreeCtrl::DeleteAllCheckItems()
{
    FreeRecords(GetRootItem());
    DeleteAllItems();
}

void CCheckBoxTreeCtrl::OnDestroy()
{
    DeleteAllCheckItems();
    CTreeCtrl::OnDestroy();
}

void CCheckBoxTreeCtrl::OnLButtonDown(UINT, CPoint point)
{
    HTREEITEM hItem = ItemOfBox(point);
    if (!hItem) {
        Default();
        return;
    }
    // The box is ours: the state moves on here, and the tree's own toggle of its box is
    // left out so that the box keeps showing the record's state.
    SelectItem(hItem);
    SetCheck(hItem, (GetCheck(hItem) + 1) % m_nStates);
    GetParent()->PostMessage(GetDlgCtrlID(), reinterpret_cast<WPARAM>(hItem), GetCheck(hItem));
}

void CCheckBoxTreeCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    // The space bar would toggle the box behind the record's back: boxes change by clicks only.
    if (nChar == VK_SPACE && m_bCheckBoxes)
        return;
    Default();
}

HTREEITEM CCheckBoxTreeCtrl::ItemOfBox(CPoint point) const
{
    if (!m_bCheckBoxes)
        return nullptr;
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);
    return hItem && (flags & TVHT_ONITEMSTATEICON) ? hItem : nullptr;
}

void CCheckBoxTreeCtrl::ShowState(HTREEITEM hItem, int nState)
{
    if (!m_bCheckBoxes && !(GetStyle() & TVS_CHECKBOXES))
        return;
    // State images: 1 clear, 2 checked, 3 partly checked.
    int image = nState == 1 ? 2 : nState == 2 ? 3 : 1;
    CTreeCtrl::SetItemState(hItem, INDEXTOSTATEIMAGEMASK(image), TVIS_STATEIMAGEMASK);
}

CCheckBoxTreeCtrl::ItemRecord* CCheckBoxTreeCtrl::RecordOf(HTREEITEM hItem) const
{
    if (!hItem)
        return nullptr;
    return reinterpret_cast<ItemRecord*>(CTreeCtrl::GetItemData(hItem));
}

void CCheckBoxTreeCtrl::FreeRecords(HTREEITEM hFirst)
{
    for (HTREEITEM hItem = hFirst; hItem; hItem = GetNextSiblingItem(hItem)) {
        FreeRecords(GetChildItem(hItem));
        delete RecordOf(hItem);
        CTreeCtrl::SetItemData(hItem, 0);
    }
}
