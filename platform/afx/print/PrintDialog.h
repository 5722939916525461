// CPrintDialog: the print dialog (printer, pages, copies, print to file) and, set up for
// print set-up only, the print set-up dialog (printer, paper, orientation). It edits the
// printer blocks of m_pd (hDevNames, hDevMode) and makes the printer DC with PD_RETURNDC.
// With PD_ENABLEPRINTTEMPLATE the print dialog is made from the program's template
// (m_pd.lpPrintTemplateName), whose standard controls it fills and reads; else it is a Qt
// dialog.
#pragma once

#include "dialog/CommonDialog.h"
#include "print/PrintTypes.h"

#include <string>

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
    // A template dialog: its standard controls are filled before the program's OnInitDialog
    // and read on OK.
    void PreInitDialog() override;
    void OnOK() override;

private:
    // What the person chose in either form of the dialog.
    struct Choice {
        std::string printer;
        bool pages = false;
        bool selection = false;
        bool toFile = false;
        std::string file;      // the file printed to, when named
        int from = 1;
        int to = 1;
        int copies = 1;
        bool collate = false;
    };
    // Writes the choice (and the settings in dm) into m_pd and its blocks.
    void StoreChoice(const Choice& choice, DEVMODE dm);
    DEVMODE CurrentDevMode() const;
};
