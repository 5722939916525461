// The message boxes of the libraries' message tables that the views and the shell share: one
// convention, one caption for the process.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

#include <cstdarg>

// Boxes on the message table of `source` (a module handle): message `id` with the inserts
// of `arguments` ("%1!s!" a text, "%1!d!" an int), task-modal without owner, the icon of
// the id's severity and the application's name as caption, taken at the first box of the
// process. The forms return the button pressed.
void TableMessageBoxV(HINSTANCE source, DWORD id, va_list* arguments);
int TableMessageBoxOkCancelV(HINSTANCE source, DWORD id, va_list* arguments);
int TableMessageBoxYesNoV(HINSTANCE source, DWORD id, va_list* arguments);
int TableMessageBoxYesNoCancelV(HINSTANCE source, DWORD id, va_list* arguments);
