/*
 * Hides the PDF driver's progress window, found by title alone.
 */
#include "PrintProgress.h"

#include "afxwin.h"

void HideAdobeProgressWindow()
{
    if (CWnd* pProgress = CWnd::FindWindow(nullptr, kPdfProgressWindowTitle))
        pProgress->ShowWindow(SW_HIDE);
}
