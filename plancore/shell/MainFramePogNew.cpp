// The main frame's New Planogram command: a new section filled in on the Add dialog, added
// to the global document under the planogram library and opened for editing.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "managers/IEAddDlg.h"
#include "managers/PogListGrid.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "Request.h"

#include "TSAccess.h"

#include <memory>

namespace {
const int kNewPlanogramModule = 7;
}  // namespace

void CMainFrame::OnPlanogramNew()
{
    // The handler asks again: a command can come without its update first.
    if (Denied(kNewPlanogramModule, CTSAccess::RIGHT_EDIT))
        return;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pDoc)
        return;
    // New planograms belong to the library.
    auto request = NewSectionRequest(pDoc, ENTITY_LOCATION, "M");

    int result = 0;
    long sectionId = 0;
    CString userId;
    long version = 0;
    {
        CIEAddDlg dialog(request.get(), IEADD_PLANOGRAM, HL_SECTION, pDoc, 1, ENTITY_LOCATION, this, 0, 0);
        result = static_cast<int>(dialog.DoModal());
        const CCubeCell* pNew = dialog.GetNewCell();
        if (result == IDOK && pNew) {
            sectionId = pNew->GetLongValue(1);
            userId = pNew->GetStringValue(67);
            version = pNew->GetLongValue(2);
        }
    }
    request.reset();
    if (result != IDOK || sectionId == 0)
        return;
    CString recent;
    recent.Format("%s %ld", static_cast<LPCTSTR>(userId), version);
    pApp->AddToRecentFileList(recent);
    pApp->LoadPlanogram(sectionId, 0, TSWA_LAYOUT);
    pDoc->SetPending(1);
}

void CMainFrame::OnUpdatePlanogramNew(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Denied(kNewPlanogramModule, CTSAccess::RIGHT_EDIT));
}
