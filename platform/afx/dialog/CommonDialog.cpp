/*
 * Runs the common dialogs modally by one of two routes: a Qt dialog inside the framework's modal
 * loop, or a resource template through CDialog::DoModal. RunQtDialog sets m_pQtDialog for as long
 * as the dialog is up, and EndDialog and OnOK test that pointer to pick the route.
 */
#include "dialog/CommonDialog.h"

#include "dialog/CommonDialogIds.h"
#include "dialog/DialogInternal.h"
#include "resources/Resource.h"
#include "window/WindowRecord.h"
#include "window/WinApp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

namespace {
// One code per thread, kept until the next SetExtendedError call.
thread_local DWORD t_extendedError = 0;
}

DWORD CommDlgExtendedError() { return t_extendedError; }

void CCommonDialog::SetExtendedError(DWORD error) { t_extendedError = error; }

INT_PTR CCommonDialog::RunTemplateDialog(LPCTSTR lpszTemplateName)
{
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    } else {
        // The name is copied into a member because m_lpszTemplateName only points to its text.
        m_strCommonTemplate = lpszTemplateName;
        m_lpszTemplateName = m_strCommonTemplate;
    }
    INT_PTR result = CDialog::DoModal();
    if (result == -1) {
        SetExtendedError(CDERR_FINDRESFAILURE);
        return IDCANCEL;
    }
    return result;
}

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<LPCTSTR>(nullptr), pParentWnd) {}

CCommonDialog::~CCommonDialog() = default;

INT_PTR CCommonDialog::RunQtDialog(QDialog& dialog)
{
    AfxModalOwnerScope owner(m_pParentWnd);
    // setParent replaces the window flags, so Qt::Dialog is passed again to keep the dialog a
    // window of its own instead of a child inside the owner.
    if (QWidget* ownerWidget = AfxGetWidget(owner.Owner()))
        dialog.setParent(ownerWidget->window(), dialog.windowFlags() | Qt::Dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    m_pQtDialog = &dialog;
    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, [&finished](int) { finished = true; });
    dialog.show();
    AfxPushModalDialog(this);
    if (AFX_MODAL_DIALOG_HOOK hook = AfxGetModalDialogHook(); hook && !finished)
        hook(this);
    // The hook may already have closed the dialog; the loop is then not entered.
    if (!finished)
        AfxRunModalLoop(nullptr, [&finished] { return finished; });
    AfxPopModalDialog(this);
    m_pQtDialog = nullptr;
    dialog.hide();
    owner.Restore(nullptr);
    return dialog.result() == QDialog::Accepted ? IDOK : IDCANCEL;
}

INT_PTR CCommonDialog::RunQtForm(QDialog& dialog, QLayout* form)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    return RunQtDialog(dialog);
}

void CCommonDialog::EndDialog(int nResult)
{
    if (!m_pQtDialog) {
        CDialog::EndDialog(nResult);
        return;
    }
    // Any result but IDOK counts as a cancel: IDYES also ends in IDCANCEL. Either call emits
    // finished, which stops the loop in RunQtDialog.
    if (nResult == IDOK)
        m_pQtDialog->accept();
    else
        m_pQtDialog->reject();
}

void CCommonDialog::OnOK()
{
    if (m_pQtDialog)
        EndDialog(IDOK);
    else
        CDialog::OnOK();
}

void CCommonDialog::OnCancel() { EndDialog(IDCANCEL); }
