// CGXCheckListComboBox: cells whose value is a set of checked choices. The cell shows the
// value with a drop button; editing drops a check list of the choices below the cell
// (CGXCheckListComboLBox, one entry a choice, the choices of the value checked). The kit's own
// value is the checked choices joined by ", "; the three hooks let a grid keep its own:
// making the list, filling it, and storing its checks as the cell's edited value.
#pragma once

#include "GXStatic.h"
#include "controls/CheckListBox.h"

class CGXCheckListComboLBox : public CCheckListBox {
    DECLARE_DYNAMIC(CGXCheckListComboLBox)
public:
    explicit CGXCheckListComboLBox(CGXControl* pOwner);
    ~CGXCheckListComboLBox() override;
    CGXControl* GetOwnerControl() const { return m_pOwner; }

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The focus going outside the grid deactivates it.
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    CGXControl* m_pOwner;
};

class CGXCheckListComboBox : public CGXStatic {
public:
    CGXCheckListComboBox(CGXGridCore* pGrid, UINT nEditID = 0, UINT nListBoxID = 0);
    ~CGXCheckListComboBox() override;

    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    BOOL ShowEditor(LPCTSTR pszTyped) override;
    void HideEditor() override;
    BOOL IsEditorShown() const override { return m_pListBox != nullptr && m_bShown; }
    BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CWnd* GetWndPtr() const override;
    const CGXControlClass* GetControlClass() const override;

    // Makes the dropped list as a child of pParentWnd under nID.
    virtual CWnd* CreateListBox(CWnd* pParentWnd, UINT nID);
    // Fills the list from the cell's choice list and checks the choices of its value (a
    // list that is no check list gets them selected instead).
    virtual void OnFillDroppedList(CListBox* lbox);
    // The checks (or the selection) of the list become the cell's edited value.
    virtual void OnStoreDroppedList(CListBox* lbox);

    // The list while it exists.
    CListBox* GetListBox() const { return m_pListBox; }

private:
    UINT m_nListBoxID;
    CListBox* m_pListBox = nullptr;
    BOOL m_bShown = FALSE;
    BOOL m_bFilling = FALSE;
};
