// What the layout view asks of the main frame through the application.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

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

CString CRivletApp::GetCurrencySymbol() const
{
    return m_chCurrencySymbol != '$' ? CString("\xc2\xa3") : CString("$");
}
