// CDialog: a window made from a dialog template of the resources, modal (DoModal runs a
// nested message loop until EndDialog) or modeless (Create), with its controls, the dialog
// keys (Tab, Enter for the default button, Escape for Cancel) and data exchange.
#pragma once

#include "window/Wnd.h"
#include "win32/ControlMessages.h"

#include <functional>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: makes the window from the template; FALSE when the template or a control
    // cannot be made.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    using CWnd::Create;
    // Modal: shows the dialog with its owner disabled and returns the result of EndDialog
    // (IDOK, IDCANCEL or any code), or -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // Ends a modal dialog with the result (its loop returns); hides a modeless one.
    virtual void EndDialog(int nResult);

    // Called once the controls exist: runs the initial data (DLGINIT) and UpdateData(FALSE).
    // TRUE gives the focus to the first control that takes it; FALSE when the handler set it.
    virtual BOOL OnInitDialog();
    // Called with the font the template gives, before the controls are made.
    virtual void OnSetFont(CFont* pFont);

    // Focus among the controls, the default button, dialog units.
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    LPCTSTR m_lpszTemplateName = nullptr;   // the template: MAKEINTRESOURCE(id) or a name
    UINT m_nIDHelp = 0;                      // the template's id (help context)
    CWnd* m_pParentWnd = nullptr;            // the owner given to the constructor or Create

    // While DoModal runs: its loop goes on (EndDialog clears it).
    BOOL ContinueModal() const { return m_bContinueModal; }
    BOOL IsModal() const { return m_bModal; }
    int GetModalResult() const { return m_nModalResult; }

protected:
    // OK: UpdateData(TRUE) and, when it succeeds, EndDialog(IDOK). Cancel: EndDialog(IDCANCEL).
    virtual void OnOK();
    virtual void OnCancel();
    // Runs the nested loop until EndDialog, the window's end or WM_QUIT (which it passes on).
    int RunModalLoop();
    // Called just before OnInitDialog.
    virtual void PreInitDialog();

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);

    // Sets m_lpszTemplateName (keeping a copy of a name) and m_nIDHelp.
    void SetTemplate(LPCTSTR lpszTemplateName);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strTemplateName;   // a named template's text, kept for m_lpszTemplateName
    BOOL m_bContinueModal = FALSE;
    BOOL m_bModal = FALSE;
    int m_nModalResult = -1;
    friend LRESULT WINAPI DefDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// A modal dialog the test hooks (or an unattended run) act on: called once each modal
// dialog has initialised, inside its loop. An empty function removes the hook; returns the
// previous one.
using AFX_MODAL_DIALOG_HOOK = std::function<void(CDialog* pDialog)>;
AFX_MODAL_DIALOG_HOOK AfxSetModalDialogHook(AFX_MODAL_DIALOG_HOOK hook);
AFX_MODAL_DIALOG_HOOK AfxGetModalDialogHook();

// The dialogs whose modal loop runs now, innermost last.
int AfxModalDialogDepth();
CDialog* AfxGetModalDialog(int depth = -1);

// Runs a modal loop for the window until done() holds, the window ends (a null window: never)
// or WM_QUIT arrives (passed on to the outer loop); the owner windows are disabled by the
// caller. Dialogs and common dialogs use it. Returns false when the loop ended for WM_QUIT
// or the window's end.
bool AfxRunModalLoop(HWND hWnd, const std::function<bool()>& done);

// The window class of dialogs ("#32770").
#define AFX_WNDDIALOG "#32770"
