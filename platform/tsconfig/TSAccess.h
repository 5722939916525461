// CTSAccess: the logged-on user's module rights, from the rights of the user's group, and the
// tool bars they allow.
#pragma once

#include "afx.h"

class CToolBar;

class CTSAccess {
public:
    CTSAccess() = default;

    // Rights modes.
    enum { RIGHT_VIEW = 1, RIGHT_EDIT = 2 };

    // Non-zero when the user is denied the right on the module (a level): the group's rights
    // row for them says not granted, or there is no group or open connection to ask. A group
    // without a row for them is not limited. Read at each call: rights change with the logon.
    int GetModuleRights(int module, int right) const;
    // Fills the tool bar with the buttons of the module (1 the main window) that the user's
    // rights allow; level and group select among a module's bars (0: its first). FALSE when
    // the buttons could not be set.
    BOOL BuildToolbar(CToolBar* pToolBar, int module, int level, int group) const;
};
