// The merchandise layout plan requests that the money-plan library answers through its
// exported entry points, and the look-ups of its tab grid views.
#include "shell/RivletApp.h"

#include "TabgridView.h"

namespace {

const char* const kMoneyPlanLibrary = "moneyplan.dll";
const UINT kCreateMerLayoutPlan = 41002;
const UINT kCreateMLPLayoutPlan = 41004;

using OnMessageProc = void (*)(UINT command, int flag, const CCubeCell* pCell);
using OnMLPLayoutMessageProc = void (*)(UINT command, int flag, const CCubeCell* pCell, CView* pLayoutView);

// The library's entry point. A library loaded here is never freed: the plans and windows it
// made live on after the call and run its code.
FARPROC MoneyPlanEntry(const char* name)
{
    HMODULE library = GetModuleHandle(kMoneyPlanLibrary);
    if (!library)
        library = LoadLibrary(kMoneyPlanLibrary);
    return library ? GetProcAddress(library, name) : nullptr;
}

}  // namespace

void CRivletApp::CreateMerLayoutPlan(const CCubeCell* pCell)
{
    if (auto onMessage = reinterpret_cast<OnMessageProc>(MoneyPlanEntry("OnMessage")))
        onMessage(kCreateMerLayoutPlan, 0, pCell);
}

void CRivletApp::CreateMLPLayoutPlan(const CCubeCell* pCell, int, CView* pLayoutView)
{
    if (auto onLayoutMessage = reinterpret_cast<OnMLPLayoutMessageProc>(MoneyPlanEntry("OnMLPLayoutMessage")))
        onLayoutMessage(kCreateMLPLayoutPlan, 0, pCell, pLayoutView);
}

BOOL CRivletApp::IsMLPGridOpened(MLP_GRIDVIEW_TYPE type)
{
    auto* pGrid = dynamic_cast<CTabgridView*>(GetView(VIEWTYPE_TAB_GRID, nullptr));
    if (!pGrid)
        return FALSE;
    return type == 0 || pGrid->m_nPlanState == 0;
}
