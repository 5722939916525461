// The application's printer: the printer blocks it keeps, the print dialogs run on them,
// and the DCs made from them.
#include "window/WinApp.h"

#include "gdi/DC.h"
#include "gdi/DeviceContext.h"
#include "print/PrintDialog.h"
#include "print/PrinterSettings.h"
#include "print/Printers.h"

using namespace afx::print;

// Keeps the current printer while its name is still found among the printers. Otherwise, or when
// forced, it takes the default printer's blocks from a print dialog that is not shown. If
// GetDefaults fails, the old blocks stay.
void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    if (!bForceDefaults && m_hDevNames) {
        DeviceNames names;
        if (ReadDevNames(m_hDevNames, &names) && FindPrinter(names.device, nullptr))
            return;
    }
    CPrintDialog pd(TRUE, PD_RETURNDEFAULT);
    if (pd.GetDefaults())
        SelectPrinter(pd.m_pd.hDevNames, pd.m_pd.hDevMode);
}

BOOL CWinApp::GetPrinterDeviceDefaults(tagPDA* pPrintDlg)
{
    UpdatePrinterSelection(m_hDevNames == nullptr);
    if (!m_hDevNames || !pPrintDlg)
        return FALSE;
    // These are the application's own handles, not copies: freeing them would leave m_hDevNames
    // and m_hDevMode dangling.
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    UpdatePrinterSelection(FALSE);
    HDC hdc = afx::print::CreatePrinterDC(m_hDevNames, m_hDevMode);
    if (!hdc)
        return FALSE;
    if (!dc.Attach(hdc)) {
        // No CDC has taken the handle yet, so it is destroyed here.
        afx::gdi::DestroyDC(hdc);
        return FALSE;
    }
    dc.m_bPrinting = TRUE;
    return TRUE;
}

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        // A handle passed in again is kept, because freeing it would leave the member naming a
        // freed block.
        if (m_hDevNames && m_hDevNames != hDevNames)
            FreeBlock(m_hDevNames);
        if (m_hDevMode && m_hDevMode != hDevMode)
            FreeBlock(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    UpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    INT_PTR result = pPD->DoModal();
    // The dialog may have replaced the blocks (and freed the old ones).
    m_hDevMode = pPD->m_pd.hDevMode;
    // Both handles are taken back whatever the result, on a cancel too.
    m_hDevNames = pPD->m_pd.hDevNames;
    return result;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    DoPrintDialog(&pd);
}
