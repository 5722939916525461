// Registration of the common controls' window classes and their notifications to the parent.
#include "controls/ControlWindows.h"

#include "gdi/DeviceContext.h"

#include <QApplication>

void WINAPI InitCommonControls()
{
    AfxRegisterTreeViewClass();
    AfxRegisterListViewClass();
    AfxRegisterTabControlClass();
    AfxRegisterUpDownClass();
    AfxRegisterProgressClass();
    AfxRegisterTrackbarClass();
    AfxRegisterDateTimePickClass();
    AfxRegisterToolTipsClass();
    AfxRegisterScrollBarClass();
}

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    InitCommonControls();
    return TRUE;
}

LRESULT AfxNotifyParent(HWND hCtrl, UINT code, NMHDR* hdr)
{
    HWND__* rec = AfxWindowRecord(hCtrl);
    if (!rec || !hdr)
        return 0;
    HWND parent = GetParent(hCtrl);
    if (!AfxWindowRecord(parent))
        return 0;
    hdr->hwndFrom = hCtrl;
    hdr->idFrom = rec->id;
    hdr->code = code;
    return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(rec->id), reinterpret_cast<LPARAM>(hdr));
}

LRESULT AfxNotifyParent(HWND hCtrl, UINT code)
{
    NMHDR hdr{};
    return AfxNotifyParent(hCtrl, code, &hdr);
}

COLORREF AfxControlColor(const QWidget* widget, QPalette::ColorRole role)
{
    return widget ? afx::gdi::ToColorRef(widget->palette().color(role).rgb()) : CLR_NONE;
}

COLORREF AfxSetControlColor(QWidget* widget, QPalette::ColorRole role, COLORREF color)
{
    if (!widget)
        return CLR_NONE;
    COLORREF old = AfxControlColor(widget, role);
    if (color == CLR_NONE)
        return old;
    QPalette pal = widget->palette();
    pal.setColor(role, color == CLR_DEFAULT ? QApplication::palette().color(role) : QColor::fromRgb(afx::gdi::ToRgb(color)));
    widget->setPalette(pal);
    return old;
}
