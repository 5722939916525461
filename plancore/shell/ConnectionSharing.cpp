// The application's side of the connection-sharing server "TSXCon.Document": the logon
// string it publishes there, reads back for an "-Embedding" start and closes at exit.
#include "shell/RivletApp.h"

#include "afxdisp.h"

#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "window/MessageBox.h"

#include <cstdlib>

namespace {

const char kServerProgId[] = "TSXCon.Document";

// The server's members, by dispatch id.
enum : DISPID {
    kConnectionString = 1,
    kPublish = 3,
    kClose = 4,
    kDatabaseType = 6,
    kWebLaunch = 7,
};

// The class of the server; FALSE when its ProgID is not registered.
BOOL ServerClass(CLSID& clsid) { return SUCCEEDED(CLSIDFromProgID(kServerProgId, &clsid)); }

// The running server's dispatch interface (a reference the caller releases), or null.
LPDISPATCH ActiveServer(const CLSID& clsid)
{
    // GetActiveObject finds only a server already running and starts none. The IUnknown reference
    // is released here; if the server has no IDispatch, the result stays null.
    LPUNKNOWN active = nullptr;
    if (FAILED(GetActiveObject(clsid, nullptr, &active)) || !active)
        return nullptr;
    LPDISPATCH dispatch = nullptr;
    active->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    active->Release();
    return dispatch;
}

void ShowServerError(CException* e)
{
    char text[256] = {};
    e->GetErrorMessage(text, sizeof text);
    AfxMessageBox(CString("Error in TSXCon.Document: ") + text, MB_OK);
}

}  // namespace

// An empty token keeps its place: "a", "", "c" give "a", two spaces, "c".
CString CRivletApp::JoinLogonTokens(const LogonTokens& tokens)
{
    CString logon;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0)
            logon += ' ';
        logon += tokens[i];
    }
    return logon;
}

CString CRivletApp::LogonString()
{
    return JoinLogonTokens({CTsyLogon::GetUser(), CTsyLogon::GetPWD(), CTsyLogon::GetUserId(), CTsyLogon::GetGroupId(),
                            CTsyLogon::GetDSN(), CTsyLogon::GetLogUser(), CTsyLogon::GetLogPass()});
}

// GetLorvantiDb connects on first use, so this call may open the database; 7 is sent when there is
// no open connection.
short CRivletApp::SharedDatabaseType()
{
    return GetLorvantiDb() ? static_cast<short>(CLorvantiDb::m_DatabaseType) : 7;
}

// An empty string covers every failure: server not registered, not running, or the read raised an
// error. No message is shown.
CString CRivletApp::GetConnectionInfo()
{
    CLSID clsid;
    if (!ServerClass(clsid))
        return CString();
    LPDISPATCH dispatch = ActiveServer(clsid);
    if (!dispatch)
        return CString();
    // The driver takes over the reference from ActiveServer and releases it when it goes out of
    // scope.
    COleDispatchDriver server(dispatch);
    CString logon;
    try {
        server.GetProperty(kConnectionString, VT_BSTR, &logon);
    } catch (CException* e) {
        e->Delete();
        return CString();
    }
    return logon;
}

// TRUE only when this call itself started the server. FALSE means either a failure or that the
// server was already running and took the values, so it cannot be read as an error.
BOOL CRivletApp::SetConnectionInfo(const CString& text)
{
    CString logon = text.IsEmpty() ? LogonString() : text;
    short databaseType = SharedDatabaseType();
    CLSID clsid;
    if (!ServerClass(clsid))
        return FALSE;
    COleDispatchDriver server;
    BOOL created = FALSE;
    if (LPDISPATCH dispatch = ActiveServer(clsid))
        server.AttachDispatch(dispatch);
    else if (!(created = server.CreateDispatch(clsid)))
        return FALSE;
    try {
        // The string and the database type are handed over first, and kPublish is invoked after
        // both.
        server.SetProperty(kConnectionString, VT_BSTR, static_cast<LPCTSTR>(logon));
        server.InvokeHelper(kDatabaseType, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2, databaseType);
        server.InvokeHelper(kPublish, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    } catch (CException* e) {
        if (!m_bSilentMode)
            ShowServerError(e);
        e->Delete();
        return FALSE;
    }
    return created;
}

// TRUE says a running server was asked to close, even if the request raised an error; FALSE says
// there was none to ask.
BOOL CRivletApp::CloseTSXCon()
{
    CLSID clsid;
    if (!ServerClass(clsid))
        return FALSE;
    LPDISPATCH dispatch = ActiveServer(clsid);
    if (!dispatch)
        return FALSE;
    COleDispatchDriver server(dispatch);
    try {
        server.InvokeHelper(kClose, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    } catch (CException* e) {
        e->Delete();
    }
    return TRUE;
}

// Compares how the running server was launched with how this program was. No running server means
// no conflict and gives TRUE; an unregistered server or a failed call gives FALSE.
BOOL CRivletApp::VerifyWebLaunch()
{
    CLSID clsid;
    if (!ServerClass(clsid))
        return FALSE;
    LPDISPATCH dispatch = ActiveServer(clsid);
    if (!dispatch)
        return TRUE;
    COleDispatchDriver server(dispatch);
    short serverWebLaunch = 0;
    try {
        server.InvokeHelper(kWebLaunch, DISPATCH_METHOD, VT_I2, &serverWebLaunch, VTS_NONE);
    } catch (CException* e) {
        ShowServerError(e);
        e->Delete();
        return FALSE;
    }
    // Both sides are reduced to zero or not zero first, so -1 from the server and 1 here agree,
    // while 0 and 1 end the program.
    if ((serverWebLaunch != 0) == (CTsyLogon::IsLaunchedFromWeb() != 0))
        return TRUE;
    AfxMessageBox("Oxel or Planmoor has already been launced. Please close it and try again.", MB_OK);
    // Ends without ExitInstance's saves, so the running program's settings stay.
    std::exit(0);
}
