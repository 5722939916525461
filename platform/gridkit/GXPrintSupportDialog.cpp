/*
 * Gives a dialog the printing sequence of a view. OnFilePrint prepares a job description and, if
 * that succeeds, hands it to the framework's print loop, which reaches the virtual steps through
 * an adapter around this dialog.
 */
#include "GXPrintSupportDialog.h"

#include "afxres.h"
#include "afxwin.h"
#include "print/PrintInfo.h"
#include "print/PrintLoop.h"

IMPLEMENT_DYNAMIC(CGXPrintSupportDialog, CDialog)

BEGIN_MESSAGE_MAP(CGXPrintSupportDialog, CDialog)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
END_MESSAGE_MAP()

CGXPrintSupportDialog::CGXPrintSupportDialog() = default;

CGXPrintSupportDialog::CGXPrintSupportDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CGXPrintSupportDialog::CGXPrintSupportDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CDialog(lpszTemplateName, pParentWnd)
{
}

CGXPrintSupportDialog::~CGXPrintSupportDialog() = default;

void CGXPrintSupportDialog::OnPrint(CDC*, CPrintInfo*) {}

void CGXPrintSupportDialog::OnPrepareDC(CDC*, CPrintInfo* pInfo) { AfxDefaultPrepareDC(pInfo); }

// An override that knows its page count sets it in pInfo before calling DoPreparePrinting, so that
// the print dialog can show the range.
BOOL CGXPrintSupportDialog::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CGXPrintSupportDialog::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CGXPrintSupportDialog::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CGXPrintSupportDialog::DoPreparePrinting(CPrintInfo* pInfo) { return AfxDoPreparePrinting(pInfo); }

void CGXPrintSupportDialog::OnFilePrint()
{
    CPrintInfo printInfo;
    // Both print commands share this handler, so the command id in the low word of wParam tells
    // them apart. With no current message the job is treated as a normal print, with the dialog.
    if (const MSG* msg = GetCurrentMessage(); msg && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;
    CString title;
    GetWindowText(title);
    CPrintLoopStepsOf<CGXPrintSupportDialog> steps(this);
    AfxRunPrintLoop(steps, printInfo, title);
}
