// CAutoOutcomeCOMApp: the application object of the results COM server, started when the
// library is loaded and ended when it is unloaded.
#pragma once

#include "afxwin.h"

class CAutoOutcomeCOMApp : public CWinApp {
public:
    CAutoOutcomeCOMApp();

    // Records the module's file and type library for registration, then the framework's start.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The library's file, as registration writes it.
    const CString& GetModuleFile() const { return m_strModule; }

private:
    CString m_strModule;
};

extern CAutoOutcomeCOMApp theApp;
