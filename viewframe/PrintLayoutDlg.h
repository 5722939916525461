// CPrintLayoutDlg: the layout view's print dialog: the print dialog on the program's template
// 438 with the layout's options (the print view, what to print of a section, fill page, side
// view). The layout sets the options before DoModal and reads them after it.
#pragma once

#include "afxdlgs.h"

#include "SegmentPrint.h"

class CPrintLayoutDlg : public CPrintDialog {
public:
    enum { IDD = 438 };

    CPrintLayoutDlg(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd = nullptr);
    ~CPrintLayoutDlg() override;

    // Segments may be printed; the segments option becomes 2 (Both) when allowed, else 0.
    void AllowSegments(int bAllow);
    int GetAllowSegments() const { return m_bAllowSegments; }
    int GetFillPage() const { return m_bFillPage; }
    int GetPrintSideView() const { return m_bPrintSideView; }
    // 0 Block, 1 Image, 2 Frame, 3 Line Shape, 4 Fill Pattern.
    void SetPrintViewOption(UINT option);
    UINT GetPrintViewOption() const { return m_nPrintViewOption; }
    // The view mode of the layout on screen, kept for the caller.
    void SetScreenViewOption(UINT option) { m_nScreenViewOption = option; }
    UINT GetScreenViewOption() const { return m_nScreenViewOption; }
    // 0 Section, 1 Segments, 2 Both; other values set the option and leave the buttons alone.
    void SetSegmentsOption(UINT option);
    UINT GetSegmentsOption() const { return m_nSegmentsOption; }

    CButton m_btnSection;
    CButton m_btnSegments;
    CButton m_btnBoth;
    int m_nSegmentsRadio = 0;
    int m_nPrintViewRadio = 0;
    int m_bFillPage = 0;       // set by the layout before DoModal
    int m_bShowFillPage = 0;   // the "Fill Page" box shows only when set
    int m_bPrintSideView = 0;  // set by the layout before DoModal
    CSegmentPrint m_SegmentPrint;  // the segments chosen for "Segments"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnPrintBlock();
    afx_msg void OnPrintFrame();
    afx_msg void OnPrintImage();
    afx_msg void OnPrintLineShape();
    afx_msg void OnPrintPattern();
    afx_msg void OnSegmentsSection();
    afx_msg void OnSegmentsSegments();
    afx_msg void OnSegmentsBoth();
    DECLARE_MESSAGE_MAP()

    // Takes the print view from the buttons.
    void TakePrintView(UINT option);

    int m_bAllowSegments = 0;
    UINT m_nPrintViewOption = 0;
    UINT m_nScreenViewOption = 0;
    UINT m_nSegmentsOption = 0;
};
