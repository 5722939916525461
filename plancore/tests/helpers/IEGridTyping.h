#pragma once

// Typing into an item editor grid the way a user does: the first key opens the cell's control,
// the rest of the text goes into it, and moving off transfers it to the grid.

#include "managers/IEGridWnd.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include <cctype>

namespace shelltest {

inline void TypeInIEGrid(CIEGridWnd& grid, ROWCOL row, WORD control, const char* text)
{
    grid.SetFocus();
    grid.SetCurrentCell(row, 1);
    testsupport::PressKey(static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(text[0]))));
    testsupport::TypeText(grid, control, text);
    grid.TransferCurrentCell();
    testsupport::PumpMessages();
}

}  // namespace shelltest
