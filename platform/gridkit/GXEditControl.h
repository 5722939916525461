// CGXEditControl: cells edited in place in an edit window over the current cell. The window
// is a hidden child of the grid window until editing starts (typing, a second click, a
// double click or F2); its text is the control's edited text, checked and stored through
// the grid when the current cell moves or Enter is pressed, dropped on Escape.
#pragma once

#include "GXStatic.h"
#include "controls/Edit.h"

class CGXEditControl : public CEdit, public CGXStatic {
    DECLARE_DYNAMIC(CGXEditControl)
public:
    CGXEditControl(CGXGridCore* pGrid, UINT nID);
    ~CGXEditControl() override;

    // Makes the window when it does not exist yet (the grid's window must exist).
    BOOL CreateControl(DWORD dwStyle = 0);
    CWnd* GetWndPtr() const override;

    BOOL ShowEditor(LPCTSTR pszTyped) override;
    void HideEditor() override;
    BOOL IsEditorShown() const override { return m_bShown; }
    void SetValue(LPCTSTR pszRawValue) override;
    void SetCurrentText(const CString& str) override;
    BOOL GetModify() const override { return CGXStatic::GetModify(); }
    void SetModify(BOOL bModified) override { CGXStatic::SetModify(bModified); }
    // The cell's maximum length (SetMaxLength) refuses longer texts.
    BOOL ValidateString(const CString& sEdit) override;
    // Pastes the clipboard's text into the open editor; FALSE when nothing was pasted.
    virtual BOOL Paste();
    // The editor's notifications (EN_CHANGE) while it is shown, and commands sent to it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    const CGXControlClass* GetControlClass() const override;

protected:
    // Whether a text the user typed may replace the editor's text (checked on every change).
    virtual BOOL AcceptsTypedText(const CString& text);
    // Where the editor window goes over the cell's rectangle (inside its grid lines).
    virtual CRect EditorRect(const CRect& cellRect);
    void SetEditorText(const CString& text);

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The focus going outside the grid deactivates it.
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nID;
    BOOL m_bShown = FALSE;
    BOOL m_bSettingText = FALSE;
};

// CGXMaskControl: an edit cell whose text must fit a mask, the cell's user attribute
// GX_IDS_UA_INPUTMASK: "#" a digit, "?" a letter, "A" a letter or digit, "&" any character;
// other characters stand for themselves. Characters that do not fit are refused as typed.
class CGXMaskControl : public CGXEditControl {
public:
    CGXMaskControl(CGXGridCore* pGrid, UINT nID);
    ~CGXMaskControl() override;
    BOOL ValidateString(const CString& sEdit) override;
    const CGXControlClass* GetControlClass() const override;
    // Whether text fits the mask so far (a prefix of a complete entry).
    static BOOL FitsMask(const CString& text, const CString& mask);

protected:
    BOOL AcceptsTypedText(const CString& text) override;
    CString CellMask();
};
