// The message boxes of the libraries' message tables: a message formatted from a module's
// table with its inserts, shown task-modal without owner with the icon of its severity.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

#include <cstdarg>

// The icon of a message id's severity (its two top bits): none, MB_ICONINFORMATION,
// MB_ICONWARNING or MB_ICONERROR.
UINT AfxTableMessageIcon(DWORD id);

// Formats message `id` of `module`'s table into `text`. `arguments` is a va_list*, or with
// `argumentArray` a DWORD_PTR array, as FormatMessage takes them. FALSE, text untouched,
// when the table has no such message or the inserts lack arguments.
BOOL AfxFormatTableMessage(HINSTANCE module, DWORD id, va_list* arguments, BOOL argumentArray, CString& text);

// Shows the text task-modal without owner, with the caption, the buttons and the icon of
// the id's severity; returns the button pressed.
int AfxShowTableMessage(DWORD id, const CString& text, LPCTSTR caption, UINT buttons);
