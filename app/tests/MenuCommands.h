// The command ids a menu offers, its pop-ups' included: what the program's tests read of a
// loaded menu.
#pragma once

#include "afxwin.h"

#include <set>

namespace apptest {

inline void MenuCommands(CMenu* pMenu, std::set<UINT>& out)
{
    for (UINT pos = 0; pMenu && pos < pMenu->GetMenuItemCount(); ++pos) {
        if (CMenu* pPopup = pMenu->GetSubMenu(static_cast<int>(pos))) {
            MenuCommands(pPopup, out);
            continue;
        }
        if (!(pMenu->GetMenuState(pos, MF_BYPOSITION) & MF_SEPARATOR))
            out.insert(pMenu->GetMenuItemID(static_cast<int>(pos)));
    }
}

}  // namespace apptest
