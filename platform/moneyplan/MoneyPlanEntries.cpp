/*
 * Turns the exported message handlers' commands into open worksheets. The handlers that take a
 * cell find its store and the worksheets for it, then open the only one or let the user pick; the
 * one that takes a plan goes straight to OpenWorksheet. Every opening passes through there: a
 * worksheet already open comes forward, otherwise read-only state, mode and time range are settled
 * on a copy before the document is requested.
 */
#include "MoneyPlanEntries.h"

#include "FPTabgridView.h"
#include "PlanPickerDlg.h"
#include "TabgridServices.h"

#include "finplan/PlanContainer.h"
#include "finplan/WorkingPlanDef.h"

#include "CubeCell.h"
#include "ModelServices.h"
#include "TsyLogon.h"

#include <cstdlib>

namespace {

const char* const kNoLayoutPlan = "No merchandise layout plan covers this store.";
const char* const kCannotOpen = "The worksheet could not be opened.";

// The store (level 4) at or above the cell; null when there is none.
const CCubeCell* StoreOfCell(const CCubeCell* pCell)
{
    // Deeper levels have higher numbers, so a cell at level 6 climbs until it reaches level 4,
    // while one at level 2 never enters the loop and gives null.
    while (pCell && pCell->GetHierarchyLevel() > HL_STORE)
        pCell = dynamic_cast<const CCubeCell*>(pCell->GetParent());
    return pCell && pCell->GetHierarchyLevel() == HL_STORE ? pCell : nullptr;
}

// The open container of the worksheet, if any.
CPlanContainer* OpenContainerOf(long workingPlanId)
{
    for (POSITION pos = CPlanContainer::m_docMap.GetStartPosition(); pos;) {
        CPlanContainer* pPlan = nullptr;
        bool present = false;
        CPlanContainer::m_docMap.GetNextAssoc(pos, pPlan, present);
        // A container without a view is passed over, since ActivatePlan needs a view to reach the
        // frame.
        if (pPlan && pPlan->GetWorkngPlanDef() && pPlan->GetWorkngPlanDef()->m_lWorkingPlanId == workingPlanId &&
            pPlan->GetFirstViewPosition())
            return pPlan;
    }
    return nullptr;
}

void ActivatePlan(CPlanContainer* pPlan)
{
    POSITION pos = pPlan->GetFirstViewPosition();
    CView* pView = pos ? pPlan->GetNextView(pos) : nullptr;
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (!pFrame)
        return;
    pFrame->ActivateFrame(SW_RESTORE);
    // When the plan has a frame apart from the main window, the main frame is activated as well;
    // -1 leaves its show state to MFC.
    if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain != pFrame)
        if (auto* pMainFrame = dynamic_cast<CFrameWnd*>(pMain))
            pMainFrame->ActivateFrame(-1);
}

// The picker over the worksheets; the chosen one opened. Nothing when cancelled.
void PickAndOpen(std::vector<std::unique_ptr<CWorkingPlanDef>> plans, CView* pLayoutView, MLP_GRIDVIEW_TYPE mode)
{
    CPlanPickerDlg picker(std::move(plans), AfxGetMainWnd());
    if (picker.DoModal() != IDOK || !picker.GetChosen())
        return;
    // OpenWorksheet copies the definition, so the chosen one need only last while the picker is in
    // scope.
    CMoneyPlanEntries::OpenWorksheet(*picker.GetChosen(), pLayoutView, mode);
}

}  // namespace

void CMoneyPlanEntries::OpenStoreLayoutPlan(const CCubeCell* pCell, CView* pLayoutView, MLP_GRIDVIEW_TYPE mode)
{
    // Stays 0 when no cell was given. A cell with no store at or above it ends the command without
    // a message instead of searching with 0.
    long storeId = 0;
    if (pCell) {
        const CCubeCell* pStore = StoreOfCell(pCell);
        if (!pStore)
            return;
        storeId = pStore->GetLongValue(1);
    }
    std::vector<std::unique_ptr<CWorkingPlanDef>> plans = CPlanPickerDlg::ReadWorksheets(true, storeId);
    if (plans.empty()) {
        AfxMessageBox(kNoLayoutPlan, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A single worksheet needs no picker; its memory check is made here, and a refusal shows the
    // text the check put in message.
    if (plans.size() == 1) {
        CString message;
        if (!plans.front()->IsThereEnoughMemoryForPlan(message)) {
            AfxMessageBox(message, MB_OK | MB_ICONSTOP);
            return;
        }
        OpenWorksheet(*plans.front(), pLayoutView, mode);
        return;
    }
    PickAndOpen(std::move(plans), pLayoutView, mode);
}

void CMoneyPlanEntries::OpenAnyWorksheet()
{
    PickAndOpen(CPlanPickerDlg::ReadWorksheets(false, 0), nullptr, MLP_GRIDVIEW_STANDALONE);
}

CPlanContainer* CMoneyPlanEntries::OpenWorksheet(const CWorkingPlanDef& plan, CView* pLayoutView,
                                                MLP_GRIDVIEW_TYPE mode)
{
    // Two containers of one worksheet would save over each other: the open one comes forward.
    if (CPlanContainer* pOpen = OpenContainerOf(plan.m_lWorkingPlanId)) {
        // The open container is returned as it stands: the mode and layout view of this call are
        // not applied to it.
        ActivatePlan(pOpen);
        return pOpen;
    }
    CTabgridServices* pServices = CTabgridServices::Get();
    if (!pServices)
        return nullptr;
    CWorkingPlanDef worksheet(plan);
    // The flag is only ever added, so a definition that came in read-only stays so whoever the
    // user is.
    worksheet.m_bReadOnly |= CPlanPickerDlg::IsReadOnlyFor(worksheet, std::atol(CTsyLogon::GetUserId()));
    // This must precede the linked block, which asks the layout view for its root cell.
    if (mode == MLP_GRIDVIEW_LINKED && !pServices->IsLayoutView(pLayoutView))
        mode = MLP_GRIDVIEW_STANDALONE;  // nothing to link to
    if (mode == MLP_GRIDVIEW_LINKED) {
        // The working time range is the plan's, from the period of the layout's active layer
        // when that period is one of the plan's levels.
        const CGlobalPlanDef* pGlobal = worksheet.GetGlobalPlan();
        // The plan's whole range is set first and stands if a test below fails.
        if (pGlobal)
            worksheet.m_workingTimeRange = pGlobal->m_timeRange;
        const CCubeCell* pRoot = pServices->GetLayoutRoot(pLayoutView);
        CModelServices* pModel = CModelServices::FromApp();
        long timeMember = 0;
        int timeLevel = 0;
        // GetLayerPeriod fills timeMember and timeLevel before the later tests read them. With
        // plan levels 2 to 4, a layer period at level 3 becomes the start and the plan's end is
        // kept; a period at level 5 changes nothing.
        if (pGlobal && pRoot && pModel && pModel->GetLayerPeriod(pRoot->GetLongValue(80), timeMember, timeLevel) &&
            timeLevel >= pGlobal->m_timeRange.m_fromLevel && timeLevel <= pGlobal->m_timeRange.m_toLevel &&
            timeMember > 0) {
            worksheet.m_workingTimeRange.m_fromLevel = static_cast<HL_TYPE>(timeLevel);
            worksheet.m_workingTimeRange.m_fromMember = timeMember;
        }
    }
    // The layout view is passed on only in linked mode, so a call that fell back to standalone
    // leaves no tie to it. A null result is reported here and also returned.
    CPlanContainer* pPlan =
        pServices->OpenPlanDocument(worksheet, mode == MLP_GRIDVIEW_LINKED ? pLayoutView : nullptr, mode);
    if (!pPlan)
        AfxMessageBox(kCannotOpen, MB_OK | MB_ICONSTOP);
    return pPlan;
}

extern "C" {

// C linkage and default visibility keep this name unmangled and exported from the library. Other
// commands are ignored.
__attribute__((visibility("default"))) void OnMessage(UINT command, int, const CCubeCell* pCell)
{
    if (command == CMoneyPlanEntries::kMerLayoutPlan)
        CMoneyPlanEntries::OpenStoreLayoutPlan(pCell, nullptr, MLP_GRIDVIEW_STANDALONE);
}

__attribute__((visibility("default"))) void OnMLPLayoutMessage(UINT command, int, const CCubeCell* pCell,
                                                               CView* pLayoutView)
{
    if (command == CMoneyPlanEntries::kMLPLayoutPlan)
        CMoneyPlanEntries::OpenStoreLayoutPlan(pCell, pLayoutView, MLP_GRIDVIEW_LINKED);
}

__attribute__((visibility("default"))) void OnMLPMessage(UINT command, int, const CWorkingPlanDef* pPlan,
                                                         CView* pLayoutView, int)
{
    // The caller already names the worksheet, so there is no store search, picker or memory check
    // here; a null plan does nothing.
    if (command == CMoneyPlanEntries::kMLPMessage && pPlan)
        CMoneyPlanEntries::OpenWorksheet(*pPlan, pLayoutView, MLP_GRIDVIEW_LINKED);
}

}  // extern "C"
