// The store CAD launch (33171): the CAD drawing program the registry names is attached to.
#include "shell/RivletApp.h"

#include "shell/RegistryKey.h"

#include "CadDocumentsHelper.h"
#include "TsyLogon.h"

namespace {
const char* const kCadProductKey = "Software\\Tessary Planmoor Plus";

// Planmoor Plus is the program when the product's "OEM Flag" is a non-zero 4-byte DWORD.
bool PlanmoorChosen()
{
    CRegistryKey key;
    DWORD flag = 0;
    return key.Open(HKEY_LOCAL_MACHINE, kCadProductKey, FALSE) && key.ReadDWORD("OEM Flag", flag) && flag != 0;
}
}  // namespace

void CRivletApp::OnCadLaunch()
{
    // The hosted web application has no desktop to show a drawing on.
    if (CTsyLogon::IsASPApp())
        return;
    if (PlanmoorChosen()) {
        IPlanmoorDocumentsHelper documents;
        if (!documents.AttachToServer())
            AfxMessageBox("Error connecting to Planmoor Plus.");
        return;
    }
    IAcadDocumentsHelper documents;
    if (!documents.AttachToServer())
        AfxMessageBox("Error connecting to AutoCAD.");
}

void CRivletApp::OnUpdateCadLaunch(CCmdUI* pCmdUI)
{
    CRegistryKey key;
    pCmdUI->Enable(!CTsyLogon::IsASPApp() && key.Open(HKEY_LOCAL_MACHINE, kCadProductKey, FALSE));
}
