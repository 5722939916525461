// What the planning commands of the layout view share with the planogram lists of the shell.
#pragma once

#include "core/Types.h"

// Before a planogram is assigned or approved: with SAVE_PROMPT on and the global document
// modified, the question of the string (Yes/No) and, on Yes, the save. True when the command
// may go on: nothing to ask, or Yes and the save succeeded.
bool SavePendingChanges(UINT questionId);
