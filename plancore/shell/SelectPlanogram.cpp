// The main frame's select-planogram message: the planogram picker's choice for the sender.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

#include "managers/PogSelect.h"

LRESULT CMainFrame::OnSelectPlanogram(WPARAM, LPARAM)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CPogSelect picker(pApp ? pApp->GetLorvantiDb() : nullptr, this);
    if (picker.DoModal() != IDOK)
        return 0;
    return picker.GetSelectedPogId();
}
