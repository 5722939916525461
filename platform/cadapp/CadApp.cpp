// The CAD program stand-in: serves "AutoCAD.Application" (and "AutoCAD.Application.15") and
// "PlanmoorApp.PlanmoorApp". "-Embedding": started for automation, it ends with its last
// object. "-RegServer" / "-UnregServer": writes or removes its registry entries.
#include "CadObjects.h"

#include "win32/Registry.h"
#include "window/WinApp.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The versioned ProgID of the AutoCAD class, as its installer writes it beside the plain one.
const char kAcadVersioned[] = "AutoCAD.Application.15";

void RegisterVersionedProgId(BOOL bRegister)
{
    const CString key = CString(kAcadVersioned) + "\\CLSID";
    if (!bRegister) {
        RegDeleteKey(HKEY_CLASSES_ROOT, key);
        RegDeleteKey(HKEY_CLASSES_ROOT, kAcadVersioned);
        return;
    }
    CLSID clsid;
    if (FAILED(CLSIDFromProgID("AutoCAD.Application", &clsid)))
        return;
    TCHAR text[39];
    AfxGuidToText(clsid, text);
    RegSetValue(HKEY_CLASSES_ROOT, kAcadVersioned, REG_SZ, kAcadVersioned, sizeof kAcadVersioned - 1);
    RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, text, 38);
}

}  // namespace

class CCadApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (!AfxOleInit())
            return FALSE;
        // Switches in any letter case ("-UnregServer", "/regserver").
        std::string options = m_lpCmdLine ? m_lpCmdLine : "";
        std::transform(options.begin(), options.end(), options.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (options.find("regserver") != std::string::npos) {
            BOOL bRegister = options.find("unregserver") == std::string::npos;
            COleObjectFactory::UpdateRegistryAll(bRegister);
            RegisterVersionedProgId(bRegister);
            return FALSE;
        }
        AfxOleSetUserCtrl(options.find("embedding") == std::string::npos);
        return COleObjectFactory::RegisterAll();
    }
    int Run() override { return CWinThread::Run(); }
    int ExitInstance() override
    {
        COleObjectFactory::RevokeAll();
        return CWinApp::ExitInstance();
    }
};

CCadApp theApp;

int main(int argc, char** argv) { return AfxMain(argc, argv); }
