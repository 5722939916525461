// CCheckListBox: an owner-drawn list box (LBS_OWNERDRAWFIXED or VARIABLE, with LBS_HASSTRINGS)
// that draws a check box in front of each entry. A click on the box, or the space bar, changes
// the entry's check and tells the parent with CLBN_CHKCHANGE.
#pragma once

#include "controls/ListBox.h"

// WM_COMMAND notification: the user changed an entry's check.
#define CLBN_CHKCHANGE 40

class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox();
    ~CCheckListBox() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BS_CHECKBOX, BS_AUTOCHECKBOX (the default), BS_3STATE or BS_AUTO3STATE.
    void SetCheckStyle(UINT nStyle);
    UINT GetCheckStyle() const { return m_nStyle; }
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; GetCheck gives -1 for no entry.
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    // A disabled entry is drawn grey and its check cannot be changed by the user.
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;
    // The box of an entry whose row is rcItem, in client coordinates.
    CRect CheckBoxRect(const CRect& rcItem) const;

    // Draws the entry's text in the rectangle right of its check box (itemData is the
    // caller's data); overridden for other drawing.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // Draws the check box, then calls DrawItem with the rest of the row.
    void PreDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    void PreMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItemData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetItemData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    struct CheckData;
    CheckData* DataOf(int nIndex) const;
    LRESULT Added(LRESULT index, LPARAM lParam);
    void FreeAll();
    // The user's change of an entry's check: the next state of the style, and the parent told.
    void ToggleByUser(int nIndex);
    void InvalidateItem(int nIndex);

    UINT m_nStyle = BS_AUTOCHECKBOX;
};
