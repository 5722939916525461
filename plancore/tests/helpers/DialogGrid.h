// What a user does in a dialog with list grids, for the tests of the matrix dialogs: typing
// into a cell and leaving it, clicking a button, reading a cell. Header only.
#pragma once

#include "TessGridWnd.h"

#include "GXControl.h"

#include "WindowPictures.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <string>

namespace shelltest {

// The user's edit of a cell: typed into the cell's control and validated as on leaving it,
// with the messages the grid posts delivered.
inline void EditCell(CTessGridWnd& grid, ROWCOL row, ROWCOL col, const char* text)
{
    ASSERT_TRUE(grid.SetCurrentCell(row, col));
    CGXControl* pControl = grid.GetCurrentCellControl();
    ASSERT_NE(pControl, nullptr);
    pControl->SetCurrentText(text);
    pControl->SetModify(TRUE);
    ASSERT_TRUE(grid.TransferCurrentCell());
    testsupport::PumpMessages();
}

inline void ClickButton(CDialog& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, id)));
    testsupport::PumpMessages();
}

inline std::string CellText(CTessGridWnd& grid, ROWCOL row, ROWCOL col)
{
    return static_cast<LPCTSTR>(grid.GetValueRowCol(row, col));
}

}  // namespace shelltest
