// CSearchComboBox: an edit with a drop-down list that opens, scrolls and selects as the user
// types (a whole item first, else the first item that begins with the text, letter case
// ignored). Its parts: CSearchEdit (child 1001) and CSearchListBox (child 1002).
#pragma once

#include "afxwin.h"

// Posted to the combo by its parts: close the list; wParam 1 takes the selected item.
inline constexpr UINT WM_SEARCHCOMBO_CLOSEUP = 2999;

// Page and arrow keys go to the list; Enter takes the selected item and Escape closes the
// list, both before the dialog sees them; losing the focus closes the list.
class CSearchEdit : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocusReflect();
    DECLARE_MESSAGE_MAP()
};

// Selects the item under the pointer; a press takes the selected item.
class CSearchListBox : public CListBox {
protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

class CSearchComboBox : public CWnd {
public:
    enum { kEditId = 1001, kListId = 1002 };
    CSearchComboBox() = default;
    using CWnd::Create;

    // Closed, the control is one item height high; open, it covers the rectangle. FALSE when
    // the rectangle is narrower or lower than one item height, or a part cannot be made.
    BOOL Create(DWORD dwEditStyle, DWORD dwListStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddString(LPCTSTR lpszString) { return m_list.AddString(lpszString); }
    int GetCount() const { return m_list.GetCount(); }
    int GetCurSel() const { return m_list.GetCurSel(); }
    int SetCurSel(int nSelect) { return m_list.SetCurSel(nSelect); }
    DWORD_PTR GetItemData(int nIndex) const { return m_list.GetItemData(nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return m_list.SetItemData(nIndex, dwItemData); }
    void GetLBText(int nIndex, CString& text) const { m_list.GetText(nIndex, text); }
    // The text of the edit part.
    void GetWindowText(CString& text) const { m_edit.GetWindowText(text); }
    void ShowDropDown(BOOL bShow = TRUE);
    BOOL IsDropped() const { return m_bDropped; }

    CSearchEdit& GetEdit() { return m_edit; }
    CSearchListBox& GetList() { return m_list; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnEditChange();
    afx_msg LRESULT OnCloseUp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRect ButtonRect() const;

    int m_nItemHeight = 19;   // closed height and the button's width
    CSearchListBox m_list;
    CSearchEdit m_edit;
    int m_bDropped = 0;
    CRect m_rectFull;         // the open control, in the parent's coordinates
};
