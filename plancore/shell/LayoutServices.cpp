// What the layout view asks of the main frame through the application.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "shell/LayerData.h"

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
