// COverlayDlg: "Edit Overlay Text" (template 274), the text, font and alignment of one overlay
// text box of a layout view, for a new text or one the view edits.
#pragma once

#include "viewcfg/TelvoEdit.h"

#include "afxext.h"
#include "afxwin.h"

class CLayout;

class COverlayDlg : public CDialog {
public:
    enum { IDD = 274 };
    enum { kText = 267, kFont = 220, kLeft = 282, kCentre = 283, kRight = 284 };
    // The longest text, in characters.
    enum { kMaxText = 250 };

    explicit COverlayDlg(CWnd* pParent);

    // Set by the caller before the dialog shows, read after OK.
    CString m_strText;
    LOGFONT m_logFont{};
    int m_nAlignment = 2;  // 0 left, 1 right, 2 centre
    CLayout* m_pLayout = nullptr;
    // The caller's two values (a point or two position codes); the dialog keeps them.
    int m_nX = 0;
    int m_nY = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAlignLeft();
    afx_msg void OnAlignCentre();
    afx_msg void OnAlignRight();
    afx_msg void OnFont();
    DECLARE_MESSAGE_MAP()

private:
    // Shows only the button of the current alignment pressed.
    void ShowAlignment();
    // Whether the text's characters and lines are large enough to be seen on the layout.
    bool TextIsVisible(const CString& text, int lines, int longest);

    CTelvoEdit m_edText;
    CBitmapButton m_btnLeft;
    CBitmapButton m_btnCentre;
    CBitmapButton m_btnRight;
};
