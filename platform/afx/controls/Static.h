// CStatic: a static control ("STATIC"): a label, a frame or rectangle, an icon or a bitmap.
#pragma once

#include "window/Wnd.h"
#include "win32/ControlMessages.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic();
    ~CStatic() override;

    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    using CWnd::Create;

    // The bitmap shown by an SS_BITMAP static (the control does not own it); the previous one.
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};
