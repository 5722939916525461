// The modeling server object: the dual interface of the Modeling Manager's run, whose
// RunModeling logs on to the database it is given and writes the result's recommended facings.
#pragma once

#include "afxdisp.h"

#include <string>

// What the program was started to do besides serving (its switches).
struct ModelServerOptions {
    std::string journal;      // --journal=FILE: each call's name and arguments, one a line
    std::string failMethod;   // --fail=METHOD:TEXT: that call raises an error with TEXT
    std::string failText;
    std::string hangMethod;   // --hang=METHOD:MS: that call waits MS milliseconds first
    int hangMs = 0;
    std::string exitMethod;   // --exit=METHOD: the program ends during that call
};
ModelServerOptions& ServerOptions();

class CModelServer : public CCmdTarget {
    DECLARE_DYNCREATE(CModelServer)
public:
    CModelServer();
    ~CModelServer() override;

protected:
    void Reserved1() { Unused("Reserved1"); }
    void Reserved2() { Unused("Reserved2"); }
    void Reserved3() { Unused("Reserved3"); }
    void Reserved4() { Unused("Reserved4"); }
    void Reserved6() { Unused("Reserved6"); }
    void RunModeling(long resultId, long instanceId, long merchId, long merchLevel, long storeId, LPCTSTR dataSource,
                     LPCTSTR databaseName, LPCTSTR serverName, LPCTSTR loginUser, LPCTSTR loginPassword);
    void SetExecutablePath(LPCTSTR path);
    void SetUserLogon(LPCTSTR user, LPCTSTR password);
    void SetWebApplication(LPCTSTR url, LPCTSTR server);
    void SetWorkspaceServer(long useWorkspace, LPCTSTR name, LPCTSTR port, LPCTSTR user, LPCTSTR password);

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
    DECLARE_OLECREATE(CModelServer)

private:
    void Unused(const char* method) { Call(method, ""); }
    // Journals the call and applies the switches that name it.
    void Call(const char* method, const std::string& arguments);

    std::string m_executable;
};
