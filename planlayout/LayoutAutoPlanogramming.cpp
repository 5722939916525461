// Auto Planogramming (33151): the layout shown goes to the outside component, with its plan
// root when it has one. The connection is set up at the first run and kept for the next.
#include "Layout.h"

#include "AuPlgmHelper.h"
#include "ModelServices.h"
#include "SbAssortHelper.h"

void CLayout::OnAutoPlanogramming()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (CAuPlgmHelper::m_times == 0) {
        if (!CAuPlgmHelper::LoadDataAPIDll())
            return;
        if (!CAuPlgmHelper::CreateAuPlgmMgr(1, pDoc)) {
            AfxMessageBox("Can not create AuPlgm Mgr");
            return;
        }
        if (!CAuPlgmHelper::InitAuPlgmMgr()) {
            AfxMessageBox("Can not initialize AuPlgm Mgr");
            return;
        }
        if (!CAuPlgmHelper::CreateCOMInterface()) {
            AfxMessageBox("Can not create COM API ");
            return;
        }
        if (!CAuPlgmHelper::CreateAuPlgmClient()) {
            AfxMessageBox("Can not create AuPlgm Client");
            return;
        }
    }
    ++CAuPlgmHelper::m_times;
    // The plan root belongs to the helper, which replaces it at its next call: the list holds
    // it only for the run's hand-over.
    CPtrList planRoots(10);
    if (CCubeCell* pPlanRoot = CSbAssortHelper::GetRoot(GetRootCell(), pDoc))
        planRoots.AddTail(pPlanRoot);
    if (!CAuPlgmHelper::InitAuPlgmContext(GetRootCell(), &planRoots)) {
        AfxMessageBox("Can not initialize AuPlgm Document");
        return;
    }
    if (!CAuPlgmHelper::Start())
        AfxMessageBox("Can not start AuPlgm process");
}
