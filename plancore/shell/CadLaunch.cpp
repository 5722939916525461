// The store CAD launch (33171): the CAD drawing program the registry names is attached to.
#include "shell/RivletApp.h"

#include "shell/RegistryKey.h"

#include "CadDocumentsHelper.h"
#include "TsyLogon.h"
#include "cad/CadLink.h"

void CRivletApp::OnCadLaunch()
{
    // The hosted web application has no desktop to show a drawing on.
    if (CTsyLogon::IsASPApp())
        return;
    // The program shows itself; the launch lets go of it at once.
    CCadDocumentsHelper::AttachToChosenServer();
}

void CRivletApp::OnUpdateCadLaunch(CCmdUI* pCmdUI)
{
    CRegistryKey key;
    pCmdUI->Enable(!CTsyLogon::IsASPApp() && key.Open(HKEY_LOCAL_MACHINE, kCadProductKey, FALSE));
}
