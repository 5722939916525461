// Links between the window classes of the common controls; not for use outside controls/.
#pragma once

#include "win32/CommCtrl.h"
#include "window/WindowRecord.h"

#include <QPalette>

// One registration per window class; each registers once and may be called again.
void AfxRegisterTreeViewClass();
void AfxRegisterListViewClass();
void AfxRegisterTabControlClass();
void AfxRegisterUpDownClass();
void AfxRegisterProgressClass();
void AfxRegisterTrackbarClass();
void AfxRegisterDateTimePickClass();
void AfxRegisterToolTipsClass();
void AfxRegisterScrollBarClass();

// Fills the header (sender, its id, the code) and sends WM_NOTIFY to the control's parent;
// returns the parent's answer, 0 when there is no parent.
LRESULT AfxNotifyParent(HWND hCtrl, UINT code, NMHDR* hdr);
// Sends a bare NMHDR notification.
LRESULT AfxNotifyParent(HWND hCtrl, UINT code);

// The widget of the control's class behind a handle: the nearest widget of that type from the
// client widget outwards, or null.
template <class W>
W* AfxControlWidget(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return nullptr;
    for (QWidget* w = rec->client; w; w = w->parentWidget()) {
        if (auto* typed = dynamic_cast<W*>(w))
            return typed;
        if (w == rec->widget)
            break;
    }
    return nullptr;
}

// Sets a colour of the control's widget (CLR_DEFAULT: the application's); returns the old one.
COLORREF AfxSetControlColor(QWidget* widget, QPalette::ColorRole role, COLORREF color);
COLORREF AfxControlColor(const QWidget* widget, QPalette::ColorRole role);

// Mouse positions of Qt events as the LPARAM of mouse messages.
inline POINT AfxPointOf(const QPoint& p) { return POINT{p.x(), p.y()}; }
