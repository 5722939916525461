// CLabelFont: the font dialog of a label's text format. Beside the font and text colour of
// the standard dialog it holds the label settings: scale to fit, the smallest size scaling
// goes down to, and a transparent or opaque background in a chosen colour.
#pragma once

#include "afxdlgs.h"

class CLabelFont : public CFontDialog {
public:
    enum { IDD = 1543 };

    // The standard font dialog on these arguments; the LOGFONT is also copied into
    // m_logFont. Callers set m_cf.lpTemplateName to IDD and m_cf.hInstance to the
    // application's resources before DoModal.
    CLabelFont(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    ~CLabelFont() override;

    // Set before DoModal, read back after OK.
    int m_bScaleToFit = 0;
    int m_nBackground = 0;     // 0 transparent, 1 opaque
    int m_nMinFontSize = 0;    // points
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBackground = RGB(255, 255, 255);
    LOGFONT m_logFont{};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnTransparent();
    afx_msg void OnOpaque();
    afx_msg void OnCloseupBackgroundColor();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    // The colour held as item data by the selected entry of a colour list; fallback
    // without a selection.
    COLORREF SelectedColor(int nId, COLORREF fallback);
    // Selects the entry of the colour, adding it when the list lacks it.
    void SelectColor(int nId, COLORREF colour);
    void RepaintSample();

    CBrush m_brSample;             // the opaque sample's brush, of m_crSampleBrush
    COLORREF m_crSampleBrush = 0;
};
