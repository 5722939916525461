// The header/footer manager the views open from their header/footer submenus.
#include "shell/RivletApp.h"

#include "viewcfg/CfgSetPage.h"

long CRivletApp::OnHeaderFooterSubMenuCfgMgr()
{
    CCfgMgrDialog sheet("Business View Manager");
    sheet.AddPage(new CHFSetPage(nullptr));
    CString title;
    title.LoadString(52047);
    sheet.SetTitle(title);
    if (sheet.DoModal() != IDOK)
        return -1;
    return CCfgSetPage::GetSelectedSetId();
}

void CRivletApp::OnUpdateToolsCfgMgr(CCmdUI* pCmdUI) { pCmdUI->Enable(GetCfgMgr() != nullptr); }
