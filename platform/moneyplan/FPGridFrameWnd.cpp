#include "FPGridFrameWnd.h"

#include "FPTabgridView.h"
#include "MoneyplanResources.h"
#include "resources/PlanViewIds.h"

#include "finplan/PlanContainer.h"
#include "finplan/WorkingPlanDef.h"

IMPLEMENT_DYNCREATE(CFPGridFrameWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CFPGridFrameWnd, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CFPGridFrameWnd::CFPGridFrameWnd() = default;

CFPGridFrameWnd::~CFPGridFrameWnd() = default;

int CFPGridFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    JoinMoneyplanResources();
    if (!m_wndPlanBar.Create(this, IDD_MONEYPLAN_BAR, CBRS_TOP, IDD_MONEYPLAN_BAR))
        return -1;
    m_wndLocation.SubclassDlgItem(IDC_PLAN_LOCATION, &m_wndPlanBar);
    m_wndTabs.SubclassDlgItem(IDC_PLAN_TABS, &m_wndPlanBar);
    // A worksheet is wide (a column per period): it opens over the whole client area rather
    // than cascaded at a part of it.
    if (CWnd* pClient = GetParent()) {
        CRect area;
        pClient->GetClientRect(&area);
        if (area.Width() > 0 && area.Height() > 0)
            MoveWindow(&area, FALSE);
    }
    return 0;
}

void CFPGridFrameWnd::OnClose()
{
    auto* pGrid = dynamic_cast<CFPTabgridView*>(GetActiveView());
    CPlanContainer* pPlan = pGrid ? pGrid->GetPlan() : nullptr;
    if (pPlan && pPlan->IsModified()) {
        if (pGrid->IsPlanReadOnly()) {
            // Nothing of a read-only worksheet is written: its changes go with the window.
            pPlan->SetModifiedFlag(FALSE);
        } else {
            CString question;
            question.Format("Save changes to %s?", static_cast<LPCTSTR>(pPlan->GetWorkngPlanDef()->m_strName));
            switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDCANCEL:
                return;
            case IDYES:
                pGrid->OnPlanSave();
                if (pPlan->IsModified())
                    return;  // the save failed and said so: the worksheet stays open
                break;
            default:
                pPlan->SetModifiedFlag(FALSE);
                break;
            }
        }
    }
    CMDIChildWnd::OnClose();
}
