// CCheckBoxTreeCtrl: a tree control with a check box of two or three states before each
// item's text. Each item keeps a record of its state and the caller's value; a click on the
// box cycles the state through the virtual SetCheckState and posts the control's id to the
// parent (wParam the item, lParam the new state). The boxes are the tree's state images:
// image 1 clear, 2 ticked, 3 the third state.
#pragma once

#include "afxcmn.h"

class CCheckBoxTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CCheckBoxTreeCtrl)
public:
    CCheckBoxTreeCtrl() = default;
    ~CCheckBoxTreeCtrl() override;

    // nStates states, of which a click cycles through all (bAllByClick 1) or all but the last.
    void EnableCheckBoxes(int nStates, int bAllByClick);
    // Inserts a text item with its record (state, caller value 0).
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nState, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    // Inserts the item of the structure; its item parameter becomes the caller value.
    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct, int nState);
    // Inserts a clear item with the text and caller value after the parent's last child;
    // bButton shows it as having children before any is inserted.
    HTREEITEM InsertDataItem(LPCTSTR lpszText, DWORD_PTR data, HTREEITEM hParent = TVI_ROOT, BOOL bButton = FALSE);
    virtual int GetCheckState(HTREEITEM hItem) const;
    virtual void SetCheckState(HTREEITEM hItem, int nState);
    DWORD_PTR GetItemUserData(HTREEITEM hItem) const;
    void SetItemUserData(HTREEITEM hItem, DWORD_PTR data);
    // Frees the records of the item and of its children and deletes the item.
    BOOL DeleteItem(HTREEITEM hItem);

    // The helpers of trees whose states spread: the item whose box is at the point (null when
    // none); the state written into every descendant (stored and shown, nothing spread
    // further); the state the item's children share, 2 when they differ, 0 without children.
    HTREEITEM BoxAt(CPoint point);
    void SetChildren(HTREEITEM hItem, int nState);
    int ChildrenState(HTREEITEM hParent) const;

protected:
    struct CheckRecord {
        int state;
        DWORD_PTR data;
    };
    CheckRecord* Record(HTREEITEM hItem) const;
    // Stores the state and shows it, without anything else.
    void StoreCheckState(HTREEITEM hItem, int nState);
    void FreeRecords(HTREEITEM hItem);
    // The click on a box as the base handles it: TRUE when the point was on an item's box.
    BOOL ToggleAt(CPoint point);
    // The next state of a click, stored through SetCheckState and posted to the parent.
    void Cycle(HTREEITEM hItem);

    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    BOOL m_bCheckBoxes = FALSE;
    int m_nStates = 0;
};
