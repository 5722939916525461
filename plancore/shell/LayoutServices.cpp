// What the layout view asks of the main frame through the application.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "shell/LayerData.h"

#include "layoutdlgs/SetPercent.h"
#include "layoutdlgs/StatusBarDlg.h"
#include "lifecycle/PogMaster.h"

#include "LEGridView.h"
#include "TSAccess.h"

int CRivletApp::GetModuleRights(HL_TYPE level, int right)
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return pMain && pMain->GetAccess() ? pMain->GetAccess()->GetModuleRights(level, right) : 1;
}

int CRivletApp::GetAttachType()
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return pMain ? pMain->GetAttachType() : 1;
}

void CRivletApp::SetCurrentLayoutAttachType(int type)
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd))
        pMain->SetCurrentLayoutAttachType(type);
}

CTSAccess* CRivletApp::GetAccess()
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return pMain ? pMain->GetAccess() : nullptr;
}

void CRivletApp::GetLayerItems(std::vector<LayerItem>& layers)
{
    layers.clear();
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos;) {
        const CLayerData& layer = m_LayerList.GetNext(pos);
        layers.push_back(LayerItem{layer.m_Name.GetString(), layer.GetPopupId(), layer.IsDispInView()});
    }
}

CString CRivletApp::GetCurrencySymbol() const
{
    return m_chCurrencySymbol != '$' ? CString("\xc2\xa3") : CString("$");
}

int CRivletApp::CanEditPog(long planogramId, long& assignmentId)
{
    CPogMaster master;
    return master.CanEditPog(planogramId, assignmentId);
}

CFrameWnd* CRivletApp::OpenGlobalView(CObList* pCells, int viewType, CArray<CDrillPlane*, CDrillPlane*>* pDrillPlanes,
                                      HL_TYPE level, HL_TYPE rootLevel, CCubeCell* pPlanogramCell)
{
    return OpenDocumentGlobal(pCells, static_cast<TSWA_VIEW_TYPE>(viewType), pDrillPlanes, level, rootLevel,
                              pPlanogramCell);
}

BOOL CRivletApp::HandOnToLayoutEditor(CView* pView, int readOnly, int modelGrid)
{
    auto* pEditor = dynamic_cast<CLEGridView*>(pView);
    if (!pEditor)
        return FALSE;
    if (readOnly)
        pEditor->SetToBeReadOnlyPlanogram();
    if (modelGrid)
        pEditor->SetModelGrid();
    return TRUE;
}

void CRivletApp::EditFillPercentages(CCubeCell* pCell)
{
    SetPercent dialog(pCell);
    dialog.DoModal();
}

int CRivletApp::EditStatusBarSet(CStatusBarSet*& pSet, HL_TYPE level, CWnd* pParent)
{
    CStatusBarDlg dialog(pSet, level, HL_NONE, 74, pParent, 0, 1, 1);
    if (dialog.DoModal() != IDOK)
        return 0;
    pSet = dialog.GetStatusBarSet();
    return pSet ? 1 : 0;
}
