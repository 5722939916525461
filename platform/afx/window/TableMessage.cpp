/*
 * Turns a message id into box text and icon: the text is formatted into a buffer the system
 * allocates and copied into the caller's string, the icon follows from the id itself.
 */
#include "window/TableMessage.h"

#include "win32/FormatMessage.h"
#include "window/MessageBox.h"

UINT AfxTableMessageIcon(DWORD id)
{
    // Id 0xC0000005 shifted by 30 gives 3, the error icon.
    switch (id >> 30) {
    case 1: return MB_ICONINFORMATION;
    case 2: return MB_ICONWARNING;
    case 3: return MB_ICONERROR;
    default: return 0;
    }
}

BOOL AfxFormatTableMessage(HINSTANCE module, DWORD id, va_list* arguments, BOOL argumentArray, CString& text)
{
    LPTSTR buffer = nullptr;
    DWORD flags = FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER;
    if (argumentArray)
        flags |= FORMAT_MESSAGE_ARGUMENT_ARRAY;
    // At least 10 characters, as the boxes have always asked for.
    DWORD length = FormatMessageA(flags, module, id, 0, reinterpret_cast<LPTSTR>(&buffer), 10, arguments);
    if (length != 0 && buffer != nullptr)
        text = buffer;
    LocalFree(buffer);
    return length != 0;
}

int AfxShowTableMessage(DWORD id, const CString& text, LPCTSTR caption, UINT buttons)
{
    // The mask keeps only the button set, so icon bits in buttons are ignored.
    return MessageBox(nullptr, text, caption, (buttons & MB_TYPEMASK) | AfxTableMessageIcon(id) | MB_TASKMODAL);
}
