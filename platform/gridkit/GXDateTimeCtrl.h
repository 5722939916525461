// CGXDateTimeCtrl: date cells edited in a date picker with a pop-up calendar over the current
// cell. The value is the date as text in the user's short date format. The cell checks a
// typed or pasted text as its user attribute GX_IDS_UA_DATEVALIDMODE says, against the dates
// GX_IDS_UA_DATEMIN and GX_IDS_UA_DATEMAX (texts in the same format).
#pragma once

#include "GXStatic.h"
#include "controls/DateTimeCtrl.h"

class CGXDateTimeCtrl;

// The picker window of a date cell; its changes become the cell's edited text.
class CGXDateTimePickerWnd : public CDateTimeCtrl {
    DECLARE_DYNAMIC(CGXDateTimePickerWnd)
public:
    explicit CGXDateTimePickerWnd(CGXDateTimeCtrl* pOwner);
    ~CGXDateTimePickerWnd() override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The focus going outside the grid deactivates it.
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    CGXDateTimeCtrl* m_pOwner;
};

class CGXDateTimeCtrl : public CGXStatic {
public:
    CGXDateTimeCtrl(CGXGridCore* pGrid, UINT nID);
    ~CGXDateTimeCtrl() override;

    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    BOOL ShowEditor(LPCTSTR pszTyped) override;
    void HideEditor() override;
    BOOL IsEditorShown() const override { return m_bShown; }
    CWnd* GetWndPtr() const override { return m_pPicker; }
    BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    void SetValue(LPCTSTR pszRawValue) override;
    BOOL ValidateString(const CString& sEdit) override;
    const CGXControlClass* GetControlClass() const override;

    // The picker's date became the edited text (called by the picker window).
    void OnPickerChanged();
    // A date as the cells write it; a text that is no date gives FALSE.
    static BOOL ParseDate(const CString& text, COleDateTime& date);
    static CString FormatDate(const COleDateTime& date);

private:
    void ShowDateInPicker(const CString& text);

    UINT m_nID;
    CGXDateTimePickerWnd* m_pPicker = nullptr;
    BOOL m_bShown = FALSE;
    BOOL m_bSettingPicker = FALSE;
};
