// CSplashWnd: the picture shown centred over the desktop while the application starts; a
// click or its timer minimises it, and the idle loop destroys it before the logon.
#pragma once

#include "afxwin.h"

class CSplashWnd : public CWnd {
public:
    CSplashWnd();
    ~CSplashWnd() override;

    // Loads bitmap 226 of the program and shows a top-most pop-up of its size centred over
    // the parent (start-up passes the desktop window). FALSE when either fails.
    virtual BOOL Create(CWnd* pParentWnd);
    using CWnd::Create;

    int m_nBitmapWidth = 0;
    int m_nBitmapHeight = 0;

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    CBitmap m_bitmap;

    DECLARE_MESSAGE_MAP()
};
