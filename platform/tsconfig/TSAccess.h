// CTSAccess: what the logged-on user's group may use. Its rights are the group's rows of
// tsyapp.tsy_group_rights (module level, right mode, granted); the group is the one of the
// command line's user as the user's row gives it, so a group id on the command line opens
// nothing by itself. The menus are rebuilt from the program's menu with the commands the
// group may use.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

#include <set>
#include <utility>

class CLorvantiDb;
class CMenu;

class CTSAccess {
public:
    CTSAccess();
    ~CTSAccess();

    // Reads the rights of the user's group on the connection (the current one when null);
    // without a connection, a user row or a group, nothing is granted. FALSE when they
    // could not be read.
    BOOL LoadRights(CLorvantiDb* pDb, long lUserId);

    // Non-zero when the group may not use the module in that right mode (1 view, 2 edit).
    // The rights are read for the command line's user on first use.
    int GetModuleRights(int nModule, int nRight);

    // The top-level item at the position (counted from 1) of the menu bar is enabled when
    // the group may use anything of the program's pop-up at that position, else greyed.
    // nApp and nFlags are the caller's application and option numbers (1 and 0 here).
    BOOL BuildMenubar(CMenu* pMenu, int nApp, int nFlags, int nPosition);
    // Fills the (emptied) pop-up with the items of the program's menu pop-up at the position
    // (counted from 1) whose command ids lie in the mask and that the group may use, sub
    // pop-ups copied likewise; separators are kept only between items.
    BOOL BuildMenu(CMenu* pPopup, int nApp, int nFlags, int nPosition, UINT nMask);

    // The program's menu the bars are built from.
    static const UINT kProgramMenu = 2;

private:
    void EnsureRights();
    BOOL MayUse(UINT nCommand);
    // Copies the source pop-up's usable items into the target; TRUE when one was copied.
    BOOL CopyUsable(HMENU hSource, HMENU hTarget, UINT nMask);

    BOOL m_bLoaded = FALSE;
    std::set<std::pair<int, int>> m_granted;  // (module, right) the group may use
};
