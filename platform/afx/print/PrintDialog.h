// CPrintDialog: the print dialog (printer, pages, copies, print to file) and, set up for
// print set-up only, the print set-up dialog (printer, paper, orientation). It edits the
// printer blocks of m_pd (hDevNames, hDevMode) and makes the printer DC with PD_RETURNDC.
#pragma once

#include "dialog/CommonDialog.h"
#include "print/PrintTypes.h"

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    PRINTDLG m_pd{};

    // Shows the dialog; on OK the blocks hold the choice and, with PD_RETURNDC, m_pd.hDC the
    // printer DC (the caller deletes it). A PD_RETURNDEFAULT dialog shows nothing.
    INT_PTR DoModal() override;
    // Fills the blocks with the default printer and its settings, without showing anything.
    BOOL GetDefaults();

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // The settings block, locked (null without one).
    LPDEVMODE GetDevMode() const;
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // Makes m_pd.hDC from the blocks (deleting one made before); null when it cannot be made.
    HDC CreatePrinterDC();

    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const;
    int GetToPage() const;

protected:
    INT_PTR RunDialog();
};
