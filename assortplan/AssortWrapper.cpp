/*
 * Serves the main frame's commands for the assortment modules. A static entry object registers
 * itself during static initialisation, and each command it receives runs on a temporary
 * CAssortWrapper that reaches the database and the document templates through the application
 * object.
 */
#include "AssortWrapper.h"

#include "cluster/Clustman.h"

#include "shell/AssortEntry.h"
#include "shell/RivletApp.h"

#include "HierarchyLevel.h"

namespace {

// Null when the running application is of another class; the three commands then return without
// opening anything.
CRivletApp* RivletApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

// The library's entry for the main frame: each call on a wrapper of its own.
class CAssortWrapperEntry : public CAssortEntry {
public:
    CAssortWrapperEntry() { Register(this); }
    void ClusterManager() override { CAssortWrapper().ClusterManager(); }
    void AssortmentManager() override { CAssortWrapper().AssortmentManager(); }
    void StandaloneCluster() override { CAssortWrapper().StandaloneCluster(); }
};

CAssortWrapperEntry s_assortWrapperEntry;

}  // namespace

void CAssortWrapper::ClusterManager()
{
    CRivletApp* pApp = RivletApp();
    if (!pApp)
        return;
    CClustman dialog(pApp->GetLorvantiDb(), nullptr);
    dialog.DoModal();
}

void CAssortWrapper::AssortmentManager()
{
    if (CRivletApp* pApp = RivletApp())
        pApp->OnDbDocOpen(nullptr, DBDOC_ASSORTMENT, HL_STORE, 0, nullptr);
}

void CAssortWrapper::StandaloneCluster()
{
    if (CRivletApp* pApp = RivletApp())
        pApp->OnDbDocOpen(nullptr, DBDOC_CLUSTER, HL_NONE, 0, nullptr);
}
