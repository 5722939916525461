// CCommonDialog: the base of the common dialogs (file, colour, font, print, folder). They
// have no template of their own: each shows a Qt dialog modally through RunQtDialog, inside
// the framework's modal loop, where the modal-dialog hook reaches it like any other dialog.
#pragma once

#include "dialog/Dialog.h"

class QDialog;

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override;

    // The Qt dialog while it is shown (for the hooks), else null.
    QDialog* GetQtDialog() const { return m_pQtDialog; }

    // Ends the shown Qt dialog as if its OK (IDOK) or Cancel (IDCANCEL) button was pressed.
    void EndDialog(int nResult) override;

protected:
    // Shows the dialog with the owner disabled, runs the modal hook and the loop until the
    // dialog is closed; returns IDOK when it was accepted, else IDCANCEL.
    INT_PTR RunQtDialog(QDialog& dialog);

    void OnOK() override;
    void OnCancel() override;

private:
    QDialog* m_pQtDialog = nullptr;
};
