// The library's frame: its resources, linked into the program under the module name
// "planmodel", and the message boxes of its message table.
#pragma once

#include "core/Types.h"

// Shows message `id` of the library's message table in a task-modal box with an OK button,
// the icon of the id's severity (its two top bits) and the application's name as caption.
// An id the table does not hold shows an empty text.
int ShowTableMessage(DWORD id);
