#include "dialog/CommonDialog.h"

#include "dialog/DialogInternal.h"
#include "window/WindowRecord.h"
#include "window/WinApp.h"

#include <QDialog>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<LPCTSTR>(nullptr), pParentWnd) {}

CCommonDialog::~CCommonDialog() = default;

INT_PTR CCommonDialog::RunQtDialog(QDialog& dialog)
{
    HWND hOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!hOwner)
        if (CWnd* pMain = AfxGetMainWnd())
            hOwner = pMain->GetSafeHwnd();
    while (HWND__* rec = AfxWindowRecord(hOwner)) {
        if (!(rec->style & WS_CHILD))
            break;
        hOwner = rec->parent;
    }
    bool enableOwner = false;
    if (hOwner && ::IsWindowEnabled(hOwner)) {
        ::EnableWindow(hOwner, FALSE);
        enableOwner = true;
    }
    if (QWidget* ownerWidget = AfxGetWidget(hOwner))
        dialog.setParent(ownerWidget->window(), dialog.windowFlags() | Qt::Dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    m_pQtDialog = &dialog;
    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, [&finished](int) { finished = true; });
    dialog.show();
    AfxPushModalDialog(this);
    if (AFX_MODAL_DIALOG_HOOK hook = AfxGetModalDialogHook(); hook && !finished)
        hook(this);
    if (!finished)
        AfxRunModalLoop(nullptr, [&finished] { return finished; });
    AfxPopModalDialog(this);
    m_pQtDialog = nullptr;
    dialog.hide();
    if (enableOwner)
        ::EnableWindow(hOwner, TRUE);
    return dialog.result() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CCommonDialog::EndDialog(int nResult)
{
    if (!m_pQtDialog)
        return;
    if (nResult == IDOK)
        m_pQtDialog->accept();
    else
        m_pQtDialog->reject();
}

void CCommonDialog::OnOK() { EndDialog(IDOK); }

void CCommonDialog::OnCancel() { EndDialog(IDCANCEL); }
