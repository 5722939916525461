/*
 * Fills a modal dialog with a sentence built from the two strings set beforehand, and ends it with
 * the pressed button's own control id, so the caller tells the choices apart by DoModal's result.
 */
#include "workflow/RecordLock.h"

BEGIN_MESSAGE_MAP(CRecordLock, CDialog)
    ON_BN_CLICKED(IDC_READ_ONLY, OnReadOnly)
    ON_BN_CLICKED(IDC_CREATE_COPY, OnCreateCopy)
END_MESSAGE_MAP()

CRecordLock::CRecordLock(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CRecordLock::LockText(const CString& plan, const CString& user)
{
    CString text;
    text.Format("The plan %s is currently being edited by %s.  You may open it in read-only mode or create a copy of "
                "the plan.",
                static_cast<LPCTSTR>(plan), static_cast<LPCTSTR>(user));
    return text;
}

BOOL CRecordLock::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_LOCK_TEXT, LockText(m_strPlan, m_strUser));
    // TRUE lets the dialog manager give the focus to its first control.
    return TRUE;
}

void CRecordLock::OnReadOnly() { EndDialog(IDC_READ_ONLY); }

void CRecordLock::OnCreateCopy() { EndDialog(IDC_CREATE_COPY); }
