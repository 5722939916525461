// CItemIndexDlg: "Indexing Order", the reading order in which Index Items numbers a
// section's fixtures and products: left to right or right to left, top to bottom or bottom
// to top, row by row or column by column, and optionally pegs before shelves. Two example
// rows show how eight items in two rows would be numbered.
#pragma once

#include "afxwin.h"

class CItemIndexDlg : public CDialog {
public:
    enum { IDD = 465 };

    explicit CItemIndexDlg(CWnd* pParent = nullptr);

    // The order code 1 to 16: set by the caller before, read after OK. A code outside 1 to 16
    // opens as 3.
    int m_nIndexOrder = 3;

    // The two example rows of the code (row 1 above row 2), as the dialog shows them.
    static CString ExampleRow(int code, int row);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Every click on the radio buttons or the check box recomputes the code and the examples.
    afx_msg void OnOrderClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // The code of the controls' state.
    int CodeOfControls();
    void ShowExamples();

    CButton m_LeftToRight;           // 508
    CButton m_RightToLeft;           // 509
    CButton m_TopToBottom;           // 510
    CButton m_BottomToTop;           // 511
    CButton m_HorizontalFirst;       // 512
    CButton m_VerticalFirst;         // 513
    BOOL m_bSeparatePegShelf = FALSE;  // 514
    CStatic m_Row1;                  // 515
    CStatic m_Row2;                  // 516
};
