// CCommonDialog: the base of the common dialogs (file, colour, font, print, folder). Each
// shows either a Qt dialog modally through RunQtDialog, inside the framework's modal loop,
// or a dialog from a template of the standard controls through RunTemplateDialog; the
// modal-dialog hook reaches both like any other dialog.
#pragma once

#include "dialog/Dialog.h"

class QDialog;
class QLayout;

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override;

    // The Qt dialog while it is shown (for the hooks), else null.
    QDialog* GetQtDialog() const { return m_pQtDialog; }

    // Ends the shown Qt dialog as if its OK (IDOK) or Cancel (IDCANCEL) button was pressed;
    // a template dialog ends as any dialog does.
    void EndDialog(int nResult) override;

protected:
    // Shows the dialog with the owner disabled, runs the modal hook and the loop until the
    // dialog is closed; returns IDOK when it was accepted, else IDCANCEL.
    INT_PTR RunQtDialog(QDialog& dialog);
    // Lays out the form above OK and Cancel in the dialog, then runs it as RunQtDialog does.
    INT_PTR RunQtForm(QDialog& dialog, QLayout* form);
    // Runs the dialog modally from the template (a resource id or name).
    INT_PTR RunTemplateDialog(LPCTSTR lpszTemplateName);
    // The error CommDlgExtendedError reports after this dialog (0: none).
    static void SetExtendedError(DWORD error);

    void OnOK() override;
    void OnCancel() override;

private:
    QDialog* m_pQtDialog = nullptr;
    CString m_strCommonTemplate;
};
