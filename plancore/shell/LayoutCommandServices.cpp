// What the layout view's own commands ask of the application: the main frame's report forms
// and its integration library object.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

void CRivletApp::OpenReportForm(int kind, const CCubeCell* pCell)
{
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (!pFrame)
        return;
    if (kind == 0)
        pFrame->CreateReport(pCell);
    else if (kind == 1)
        pFrame->EditReport(pCell);
    else
        pFrame->RunReport(pCell);
}

CTsyIntApi* CRivletApp::GetIntApi()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return pFrame ? pFrame->GetIntApi() : nullptr;
}
