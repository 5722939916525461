// The main frame's select-planogram message: the planogram picker's choice for the sender,
// opened as the planogram manager opens it when the sender asks so.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

#include "managers/PogBaseView.h"
#include "managers/PogSelect.h"

#include "MainFrameMessages.h"

LRESULT CMainFrame::OnSelectPlanogram(WPARAM wParam, LPARAM)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    long id = 0;
    {
        CPogSelect picker(pApp ? pApp->GetLorvantiDb() : nullptr, this);
        if (picker.DoModal() != IDOK)
            return 0;
        id = picker.GetSelectedPogId();
    }
    if (id > 0 && wParam == SELECT_PLANOGRAM_AND_OPEN)
        CPogBaseView::OpenPlanogramById(id);
    return id;
}
