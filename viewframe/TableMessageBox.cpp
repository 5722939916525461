/*
 * Formats a message from a module's table and shows it with the buttons each public form passes to
 * one shared helper. The forms differ only in that button set, and the plain form drops the
 * result.
 */
#include "TableMessageBox.h"

#include "core/String.h"
#include "window/MessageBox.h"
#include "window/TableMessage.h"
#include "window/WinApp.h"

namespace {

int ShowTableBox(HINSTANCE source, DWORD id, va_list* arguments, UINT buttons)
{
    static CString caption;  // fixed by the first box of the process
    CString text;
    AfxFormatTableMessage(source, id, arguments, FALSE, text);
    // The static caption is filled once and then reused; while the application name is empty, the
    // next box asks again.
    if (caption.IsEmpty())
        caption = AfxGetAppName();
    return AfxShowTableMessage(id, text, caption, buttons);
}

}  // namespace

void TableMessageBoxV(HINSTANCE source, DWORD id, va_list* arguments) { ShowTableBox(source, id, arguments, MB_OK); }

int TableMessageBoxOkCancelV(HINSTANCE source, DWORD id, va_list* arguments)
{
    return ShowTableBox(source, id, arguments, MB_OKCANCEL);
}

int TableMessageBoxYesNoV(HINSTANCE source, DWORD id, va_list* arguments)
{
    return ShowTableBox(source, id, arguments, MB_YESNO);
}

int TableMessageBoxYesNoCancelV(HINSTANCE source, DWORD id, va_list* arguments)
{
    return ShowTableBox(source, id, arguments, MB_YESNOCANCEL);
}
