// The main frame's commands that open the assortment library's plan windows.
#include "shell/AssortEntry.h"
#include "shell/MainFrame.h"

void CMainFrame::OnAssortmentManager()
{
    if (CAssortEntry* pEntry = CAssortEntry::Get())
        pEntry->AssortmentManager();
}

void CMainFrame::OnStandaloneCluster()
{
    if (CAssortEntry* pEntry = CAssortEntry::Get())
        pEntry->StandaloneCluster();
}
