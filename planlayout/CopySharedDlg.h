// CopySharedDlg: the small modeless window that says how far the copying of shared assortment
// attributes onto a layout's products has come. Its Stop button stays hidden: the copying
// runs to its end. It deletes itself when its window goes.
#pragma once

#include "afxwin.h"

#include <functional>

class CopySharedDlg : public CDialog {
public:
    enum { IDD = 20707 };

    // Makes the window at once, visible and centred, without parent.
    explicit CopySharedDlg(CWnd* pParent = nullptr);
    ~CopySharedDlg() override;

    // Shows the text in the window's static control.
    void SetText(LPCTSTR lpszText);

    // Called with each text the window shows, when set (by whoever watches the copying).
    static std::function<void(const CString&)> s_textObserver;

    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Escape does not close the window; only its owner's DestroyWindow does.
    void OnCancel() override {}
    void OnOK() override {}
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
