/*
 * Keeps a check state and the caller's own value for each tree item in a heap record, whose
 * pointer occupies the item's data slot. The insert methods create the record, and lookups go
 * through Record. DeleteItem and OnDestroy free the records while the items still exist to lead to
 * them. Clicks on a box and the space bar both end in Cycle, which stores the next state, shows it
 * and notifies the parent window.
 */
#include "CheckBoxTreeCtrl.h"

IMPLEMENT_DYNAMIC(CCheckBoxTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CCheckBoxTreeCtrl, CTreeCtrl)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CCheckBoxTreeCtrl::~CCheckBoxTreeCtrl() = default;

void CCheckBoxTreeCtrl::EnableCheckBoxes(int nStates, int bAllByClick)
{
    // Cycle's modulus: with nStates 3 and bAllByClick 1 the user steps through 0, 1, 2; otherwise
    // through 0 and 1, and state 2 is set by code alone.
    m_nStates = bAllByClick == 1 ? nStates : nStates - 1;
    ModifyStyle(0, TVS_CHECKBOXES);
    m_bCheckBoxes = TRUE;
}

HTREEITEM CCheckBoxTreeCtrl::InsertItem(LPCTSTR lpszItem, int nState, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    HTREEITEM hItem = CTreeCtrl::InsertItem(lpszItem, hParent, hInsertAfter);
    if (hItem) {
        CTreeCtrl::SetItemData(hItem, reinterpret_cast<DWORD_PTR>(new CheckRecord{nState, 0}));
        // Must follow SetItemData, since StoreCheckState finds the record through the item's data.
        StoreCheckState(hItem, nState);
    }
    return hItem;
}

HTREEITEM CCheckBoxTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct, int nState)
{
    if (!lpInsertStruct)
        return nullptr;
    // lParam counts only when the mask says it is filled in; otherwise the record starts with 0.
    const DWORD_PTR data = (lpInsertStruct->item.mask & TVIF_PARAM) ? static_cast<DWORD_PTR>(lpInsertStruct->item.lParam) : 0;
    HTREEITEM hItem = CTreeCtrl::InsertItem(lpInsertStruct);
    if (hItem) {
        CTreeCtrl::SetItemData(hItem, reinterpret_cast<DWORD_PTR>(new CheckRecord{nState, data}));
        StoreCheckState(hItem, nState);
    }
    return hItem;
}

HTREEITEM CCheckBoxTreeCtrl::InsertDataItem(LPCTSTR lpszText, DWORD_PTR data, HTREEITEM hParent, BOOL bButton)
{
    TVINSERTSTRUCT insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    // With TVIF_CHILDREN the item shows an expand button before it has any child.
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | (bButton ? TVIF_CHILDREN : 0);
    insert.item.pszText = const_cast<LPSTR>(lpszText);
    insert.item.cChildren = bButton ? 1 : 0;
    insert.item.lParam = static_cast<LPARAM>(data);
    return InsertItem(&insert, 0);
}

CCheckBoxTreeCtrl::CheckRecord* CCheckBoxTreeCtrl::Record(HTREEITEM hItem) const
{
    return hItem ? reinterpret_cast<CheckRecord*>(CTreeCtrl::GetItemData(hItem)) : nullptr;
}

int CCheckBoxTreeCtrl::GetCheckState(HTREEITEM hItem) const
{
    const CheckRecord* pRecord = Record(hItem);
    return pRecord ? pRecord->state : 0;
}

void CCheckBoxTreeCtrl::StoreCheckState(HTREEITEM hItem, int nState)
{
    CheckRecord* pRecord = Record(hItem);
    if (!pRecord)
        return;
    pRecord->state = nState;
    // State image 0 means no image, so state 0 takes index 1 and state 2 index 3. Any other state
    // stays in the record without changing the picture.
    if (m_bCheckBoxes && nState >= 0 && nState <= 2)
        SetItemState(hItem, INDEXTOSTATEIMAGEMASK(nState + 1), TVIS_STATEIMAGEMASK);
}

void CCheckBoxTreeCtrl::SetCheckState(HTREEITEM hItem, int nState)
{
    StoreCheckState(hItem, nState);
    Invalidate();
}

DWORD_PTR CCheckBoxTreeCtrl::GetItemUserData(HTREEITEM hItem) const
{
    const CheckRecord* pRecord = Record(hItem);
    return pRecord ? pRecord->data : 0;
}

void CCheckBoxTreeCtrl::SetItemUserData(HTREEITEM hItem, DWORD_PTR data)
{
    if (CheckRecord* pRecord = Record(hItem))
        pRecord->data = data;
}

void CCheckBoxTreeCtrl::FreeRecords(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild))
        FreeRecords(hChild);
    delete Record(hItem);
    // Cleared so that a later lookup finds no record instead of a freed one.
    CTreeCtrl::SetItemData(hItem, 0);
}

BOOL CCheckBoxTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    if (!hItem)
        return FALSE;
    // Covers the whole subtree, because the control removes the descendants along with the item.
    FreeRecords(hItem);
    return CTreeCtrl::DeleteItem(hItem);
}

void CCheckBoxTreeCtrl::OnDestroy()
{
    for (HTREEITEM hItem = GetRootItem(); hItem; hItem = GetNextSiblingItem(hItem))
        FreeRecords(hItem);
    DeleteAllItems();
    CTreeCtrl::OnDestroy();
}

BOOL CCheckBoxTreeCtrl::ToggleAt(CPoint point)
{
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);
    if (!hItem || !(flags & TVHT_ONITEMSTATEICON) || !m_bCheckBoxes || m_nStates <= 0)
        return FALSE;
    // The default click handling is skipped after a toggle, so the selection has to be moved here.
    SelectItem(hItem);
    Cycle(hItem);
    return TRUE;
}

HTREEITEM CCheckBoxTreeCtrl::BoxAt(CPoint point)
{
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);
    return hItem && (flags & TVHT_ONITEMSTATEICON) ? hItem : nullptr;
}

void CCheckBoxTreeCtrl::SetChildren(HTREEITEM hItem, int nState)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild)) {
        // The qualified call keeps to this class's version even if a derived class has its own.
        CCheckBoxTreeCtrl::SetCheckState(hChild, nState);
        SetChildren(hChild, nState);
    }
}

int CCheckBoxTreeCtrl::ChildrenState(HTREEITEM hParent) const
{
    int common = -1;
    for (HTREEITEM hChild = GetChildItem(hParent); hChild; hChild = GetNextSiblingItem(hChild)) {
        const int state = GetCheckState(hChild);
        // Children 1, 1 give 1; 1, 0 give 2, which then stays 2 whatever follows. No children give
        // 0.
        common = common == -1 || common == state ? state : 2;
    }
    return common < 0 ? 0 : common;
}

void CCheckBoxTreeCtrl::Cycle(HTREEITEM hItem)
{
    // Needs m_nStates above 0, which both callers check. With two states, an item at 2 goes to (2
    // + 1) % 2 = 1.
    SetCheckState(hItem, (GetCheckState(hItem) + 1) % m_nStates);
    // The message number is the control's own ID; being posted, it is handled after this call
    // returns.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(static_cast<UINT>(GetDlgCtrlID()), reinterpret_cast<WPARAM>(hItem),
                             static_cast<LPARAM>(GetCheckState(hItem)));
}

void CCheckBoxTreeCtrl::OnLButtonDown(UINT, CPoint point)
{
    // The tree's own handling of a box would change the shown state behind the record's back.
    if (!ToggleAt(point))
        Default();
}

void CCheckBoxTreeCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    // The space bar ticks the selected item as a click on its box does.
    HTREEITEM hItem = GetSelectedItem();
    if (nChar != VK_SPACE || !hItem || !m_bCheckBoxes || m_nStates <= 0) {
        Default();
        return;
    }
    Cycle(hItem);
}
