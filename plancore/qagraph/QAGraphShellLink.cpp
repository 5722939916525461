#include "qagraph/QAGraphShellLink.h"

#include "qagraph/QADialog.h"
#include "qagraph/QAGraph.h"

#include "shell/RivletApp.h"

#include "QAGraphView.h"

#include "QuadSet.h"

#include "CubeCell.h"

namespace {
CRivletApp* LinkApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }
}  // namespace

CQAGraphShellLink& CQAGraphShellLink::Instance()
{
    static CQAGraphShellLink link;
    return link;
}

CQAGraphBase* CQAGraphShellLink::NewGraph(CQAGraphView*) { return new CQAGraph(nullptr, QAGRAPH_NORMAL, nullptr); }

CCfgMgr* CQAGraphShellLink::GetCfgMgr()
{
    CRivletApp* pApp = LinkApp();
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

void CQAGraphShellLink::Customize(CQAGraphView* pView)
{
    CQuadSet* pSet = pView->GetQuadSet();
    if (!pSet)
        return;
    // The graph's level is the view's; only its configuration is offered and saved here.
    CQADialog dialog(pSet, pView->GetCurrentLocLevel(), pView->GetCurrentProdLevel(), pSet->GetCfgMgrType(), 0, 1, 0,
                     pView);
    if (dialog.DoModal() != IDOK) {
        pView->RefreshGraph();
        return;
    }
    if (dialog.GetQuadSet() != pSet)
        pView->SetQuadSet(dialog.GetQuadSet());
    else
        pView->RefreshGraph();
}

void CQAGraphShellLink::DrillDown(CQAGraphView*, const CCubeCell* pCell)
{
    CRivletApp* pApp = LinkApp();
    if (!pApp || !pCell)
        return;
    CObList cells;
    cells.AddTail(const_cast<CCubeCell*>(pCell));
    pApp->OnGlobalViewOpen(&cells, TSWA_LAYOUT, 0, 0, nullptr);
}
