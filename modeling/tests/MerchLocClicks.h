// A planner's click on a member or location of the merchandise and location page: the tab
// chosen first (with the notification the tab control sends), then the item's check box, as
// the page's trees deliver the click.
#pragma once

#include "MTreeCtrl.h"
#include "MerchLocSel.h"

#include "TreeClicks.h"

#include <string>

namespace testsupport {

inline void ClickMerchLoc(CMerchLocSel& page, int tab, const std::string& label)
{
    if (page.m_tabMerchLoc.GetCurSel() != tab) {
        NMHDR changing{page.m_tabMerchLoc.m_hWnd, 590, static_cast<UINT>(TCN_SELCHANGING)};
        page.SendMessage(WM_NOTIFY, 590, reinterpret_cast<LPARAM>(&changing));
        page.m_tabMerchLoc.SetCurSel(tab);
    }
    CMTreeCtrl& tree = tab == 0 ? page.m_treeMerch : page.m_treeLoc;
    ClickTreeItem(tree, label, true);
    NMHDR header{tree.m_hWnd, static_cast<UINT_PTR>(tree.GetDlgCtrlID()), static_cast<UINT>(NM_CLICK)};
    page.SendMessage(WM_NOTIFY, tree.GetDlgCtrlID(), reinterpret_cast<LPARAM>(&header));
}

}  // namespace testsupport
