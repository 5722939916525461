// CGXComboBoxWnd: cells chosen from their style's choice list (one choice a line) in a
// drop-down combo box window over the current cell. The value is the chosen text, or its
// index when m_nIndexValue is 0 (zero-based) or 1 (one-based); with m_bDispChoice the cell
// shows the choice of an index value.
#pragma once

#include "GXStatic.h"
#include "controls/ComboBox.h"

#include <vector>

class CGXComboBoxWnd : public CComboBox, public CGXStatic {
    DECLARE_DYNAMIC(CGXComboBoxWnd)
public:
    explicit CGXComboBoxWnd(CGXGridCore* pGrid);
    ~CGXComboBoxWnd() override;

    // The window: a child of the grid window with the combo box styles given (CBS_DROPDOWNLIST
    // when none is), hidden until editing starts.
    BOOL Create(DWORD dwStyle, UINT nID);
    CWnd* GetWndPtr() const override;

    // Settings (public as in the kit): the entries come from the cell's choice list;
    // arrow keys move in the list (FALSE: they move the grid's current cell); -1 the value
    // is the text, 0 or 1 its zero- or one-based index; an index value shows its choice.
    BOOL m_bFillWithChoiceList = TRUE;
    BOOL m_bWantArrowKeys = FALSE;
    int m_nIndexValue = -1;
    BOOL m_bDispChoice = FALSE;

    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    BOOL ShowEditor(LPCTSTR pszTyped) override;
    void HideEditor() override;
    BOOL IsEditorShown() const override { return m_bShown; }
    // The drop-down button.
    int GetButtonsWidth() const override;
    BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    // The shown text of a value: the choice of an index value when m_bDispChoice.
    BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                        const CGXStyle& style) override;
    // Text set into a cell (pasted) becomes its value: an index combo stores the index of the
    // choice with that text, and refuses a text that is no choice.
    BOOL SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags = GX_UPDATENOW,
                        const CGXStyle* pOldStyle = nullptr) override;
    // The list's selection changes (CBN_SELCHANGE) become the cell's edited value.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    const CGXControlClass* GetControlClass() const override;

    // The choices of a choice list, one a line.
    static std::vector<CString> SplitChoices(const CString& choiceList);

protected:
    // Fills the list from the cell's choice list and selects the entry of its value.
    virtual void FillList(const CGXStyle& style);
    CRect GetButtonRect(const CRect& cellRect) const;

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The focus going outside the grid deactivates it.
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bShown = FALSE;
    BOOL m_bFilling = FALSE;
    DWORD m_dwStyle = CBS_DROPDOWNLIST | WS_VSCROLL;
    UINT m_nID = GX_IDS_CTRL_CBS_DROPDOWNLIST;
};
