// CGXPrintSupportDialog: a dialog that prints, as a view does: its print command (ID_FILE_PRINT,
// or ID_FILE_PRINT_DIRECT without the print dialog) takes the printer for the job and runs the
// framework's print loop through the steps below, which a dialog overrides to print its grid
// (the grid's OnGridBeginPrinting, OnGridPrint and OnGridEndPrinting).
#pragma once

#include "dialog/Dialog.h"

class CDC;
class CPrintInfo;

class CGXPrintSupportDialog : public CDialog {
    DECLARE_DYNAMIC(CGXPrintSupportDialog)
public:
    CGXPrintSupportDialog();
    explicit CGXPrintSupportDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CGXPrintSupportDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CGXPrintSupportDialog() override;

    // The steps of the print loop, in the order it calls them. OnPreparePrinting takes the
    // printer (DoPreparePrinting) and answers FALSE to print nothing; the others do nothing
    // but let a job whose last page is unknown print one page (OnPrepareDC).
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog (none when printing directly), then the printer's DC; FALSE when the
    // user cancels or no printer can be had.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    // The print command: prepares the job and prints it under the dialog's title.
    afx_msg void OnFilePrint();

protected:
    DECLARE_MESSAGE_MAP()
};
