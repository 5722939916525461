// CPageSetupDialog: the page set-up dialog (paper, orientation, margins). It edits the
// printer settings block of m_psd in place, so that settings the application keeps reach
// its next print; margins and paper size come back in thousandths of an inch or hundredths
// of a millimetre.
#pragma once

#include "dialog/CommonDialog.h"
#include "print/PrintTypes.h"

#define PSD_INWININIFORMAT 0x00000000

class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIFORMAT, CWnd* pParentWnd = nullptr);
    ~CPageSetupDialog() override;

    PAGESETUPDLG m_psd{};

    // IDOK with the settings block, m_psd.ptPaperSize and m_psd.rtMargin holding the choice;
    // without printer blocks it starts from the default printer (and the blocks then belong
    // to the caller). IDCANCEL changes nothing.
    INT_PTR DoModal() override;

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    LPDEVMODE GetDevMode() const;
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    // A printer DC for the chosen settings (the caller deletes it), or null.
    HDC CreatePrinterDC();

private:
    // Units per millimetre of the dialog's measurements.
    double UnitsPerMM() const;
};
