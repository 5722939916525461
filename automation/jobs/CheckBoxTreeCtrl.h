// CCheckBoxTreeCtrl: a tree control whose items carry a check state of two or three values
// (0 clear, 1 checked, 2 partly checked) in a record of their own, shown as the item's check
// box. A click in an item's box moves its state on through the virtual SetCheck, so derived
// trees can spread a state, and posts the control's id as a message to the parent with the
// item and the new state. Every item must be inserted through InsertItem(insert structure,
// state) so that it has its record; the records are freed when the tree is emptied or destroyed.
#pragma once

#include "afxcmn.h"

class CCheckBoxTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CCheckBoxTreeCtrl)
public:
    CCheckBoxTreeCtrl() = default;
    ~CCheckBoxTreeCtrl() override;

    // The states a click cycles through: nStates when bAll is 1, else nStates - 1 (3 and 0:
    // clicks alternate clear and checked, the third state is set only by code). Turns the
    // check boxes on.
    void EnableCheckBoxes(int nStates, int bAll);
    // Inserts the item and gives it a record holding nState and, as caller data, the
    // structure's lParam.
    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct, int nState);
    using CTreeCtrl::InsertItem;
    virtual int GetCheck(HTREEITEM hItem) const;
    // Stores the state in the item's record and repaints the tree.
    virtual void SetCheck(HTREEITEM hItem, int nState);
    void* GetItemUserData(HTREEITEM hItem) const;
    // Frees every item's record and deletes all items.
    void DeleteAllCheckItems();

protected:
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

protected:
    // Whether the point lies in an item's check box; the item then.
    HTREEITEM ItemOfBox(CPoint point) const;
    // The box of the item shows its state.
    void ShowState(HTREEITEM hItem, int nState);

    BOOL m_bCheckBoxes = FALSE;
    int m_nStates = 2;

private:
    struct ItemRecord {
        int state;
        void* userData;
    };
    ItemRecord* RecordOf(HTREEITEM hItem) const;
    void FreeRecords(HTREEITEM hFirst);
};
