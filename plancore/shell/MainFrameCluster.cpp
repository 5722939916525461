// The main frame's command that opens the assortment library's cluster manager.
#include "shell/AssortEntry.h"
#include "shell/MainFrame.h"

void CMainFrame::OnClusterManager()
{
    if (CAssortEntry* pEntry = CAssortEntry::Get())
        pEntry->ClusterManager();
}
