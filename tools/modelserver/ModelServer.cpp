#include "ModelServer.h"

#include "db/Database.h"
#include "db/DBException.h"

#include <QCryptographicHash>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

// A password as the first 16 hex digits of its SHA-256: never the text itself.
std::string Digest(LPCTSTR text)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArray(text ? text : ""), QCryptographicHash::Sha256);
    return "#" + hash.toHex().left(16).toStdString();
}

std::string Quoted(LPCTSTR text) { return std::string("\"") + (text ? text : "") + "\""; }

// A connect text value in braces when it holds a separator.
std::string ConnectValue(LPCTSTR text)
{
    std::string value = text ? text : "";
    if (value.find_first_of(";{}") == std::string::npos)
        return value;
    std::string braced = "{";
    for (char c : value)
        braced += c == '}' ? std::string("}}") : std::string(1, c);
    return braced + "}";
}

}  // namespace

ModelServerOptions& ServerOptions()
{
    static ModelServerOptions options;
    return options;
}

IMPLEMENT_DYNCREATE(CModelServer, CCmdTarget)

// "ModelingServer.Server": {B84CD6AE-7B88-11D5-8063-0050DAD5B11F}
IMPLEMENT_OLECREATE(CModelServer, "ModelingServer.Server", 0xB84CD6AE, 0x7B88, 0x11D5, 0x80, 0x63, 0x00, 0x50, 0xDA,
                    0xD5, 0xB1, 0x1F)

BEGIN_DISPATCH_MAP(CModelServer, CCmdTarget)
    DISP_FUNCTION_ID(CModelServer, "Reserved1", 1, Reserved1, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CModelServer, "Reserved2", 2, Reserved2, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CModelServer, "Reserved3", 3, Reserved3, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CModelServer, "Reserved4", 4, Reserved4, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CModelServer, "RunModeling", 5, RunModeling, VT_EMPTY,
                     VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
    DISP_FUNCTION_ID(CModelServer, "Reserved6", 6, Reserved6, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CModelServer, "SetExecutablePath", 7, SetExecutablePath, VT_EMPTY, VTS_BSTR)
    DISP_FUNCTION_ID(CModelServer, "SetUserLogon", 8, SetUserLogon, VT_EMPTY, VTS_BSTR VTS_BSTR)
    DISP_FUNCTION_ID(CModelServer, "SetWebApplication", 9, SetWebApplication, VT_EMPTY, VTS_BSTR VTS_BSTR)
    DISP_FUNCTION_ID(CModelServer, "SetWorkspaceServer", 10, SetWorkspaceServer, VT_EMPTY,
                     VTS_I4 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
END_DISPATCH_MAP()

// {B84CD6AD-7B88-11D5-8063-0050DAD5B11F}
static const IID IID_IModelServerDual = {0xB84CD6AD, 0x7B88, 0x11D5, {0x80, 0x63, 0x00, 0x50, 0xDA, 0xD5, 0xB1, 0x1F}};

BEGIN_INTERFACE_MAP(CModelServer, CCmdTarget)
    INTERFACE_PART(CModelServer, IID_IModelServerDual, Dispatch)
END_INTERFACE_MAP()

CModelServer::CModelServer()
{
    EnableAutomation();
    AfxOleLockApp();
}

CModelServer::~CModelServer() { AfxOleUnlockApp(); }

void CModelServer::Call(const char* method, const std::string& arguments)
{
    const ModelServerOptions& options = ServerOptions();
    if (!options.journal.empty()) {
        std::ofstream journal(options.journal, std::ios::app);
        journal << method << (arguments.empty() ? "" : " ") << arguments << "\n";
    }
    if (options.hangMethod == method)
        std::this_thread::sleep_for(std::chrono::milliseconds(options.hangMs));
    if (options.exitMethod == method)
        std::_Exit(3);
    if (options.failMethod == method)
        AfxThrowOleDispatchException(1, options.failText.c_str());
}

void CModelServer::SetExecutablePath(LPCTSTR path)
{
    Call("SetExecutablePath", Quoted(path));
    m_executable = path ? path : "";
}

void CModelServer::SetUserLogon(LPCTSTR user, LPCTSTR password)
{
    Call("SetUserLogon", Quoted(user) + " " + Digest(password));
}

void CModelServer::SetWebApplication(LPCTSTR url, LPCTSTR server)
{
    Call("SetWebApplication", Quoted(url) + " " + Quoted(server));
}

void CModelServer::SetWorkspaceServer(long useWorkspace, LPCTSTR name, LPCTSTR port, LPCTSTR user, LPCTSTR password)
{
    Call("SetWorkspaceServer", std::to_string(useWorkspace) + " " + Quoted(name) + " " + Quoted(port) + " " +
                                   Quoted(user) + " " + Digest(password));
}

void CModelServer::RunModeling(long resultId, long instanceId, long merchId, long merchLevel, long storeId,
                               LPCTSTR dataSource, LPCTSTR databaseName, LPCTSTR serverName, LPCTSTR loginUser,
                               LPCTSTR loginPassword)
{
    Call("RunModeling", std::to_string(resultId) + " " + std::to_string(instanceId) + " " + std::to_string(merchId) +
                            " " + std::to_string(merchLevel) + " " + std::to_string(storeId) + " " +
                            Quoted(dataSource) + " " + Quoted(databaseName) + " " + Quoted(serverName) + " " +
                            Quoted(loginUser) + " " + Digest(loginPassword));
    // The model: the result recommends each product of its instance's target planograms at the
    // facings it has there, and is stamped with the time it was modeled.
    CDatabase db;
    const std::string connect = "DSN=" + ConnectValue(dataSource) + ";UID=" + ConnectValue(loginUser) +
                                ";PWD=" + ConnectValue(loginPassword) + ";";
    try {
        if (!db.OpenEx(connect.c_str(), CDatabase::noOdbcDialog))
            AfxThrowOleDispatchException(2, "The modeling server cannot log on to the database.");
        const std::string result = std::to_string(resultId);
        db.BeginTrans();
        db.ExecuteSQL(("DELETE FROM tsydata.automod_rec_facing WHERE mod_results_id = " + result).c_str());
        db.ExecuteSQL(("INSERT INTO tsydata.automod_rec_facing (mod_results_id, lv10mast_id, rec_facings) SELECT " +
                       result +
                       ", P.lv10mast_id, sum(P.facings_wide) FROM tsydata.automod_target_pog T JOIN tsydata.lv10loc P"
                       " ON P.lv7loc_id = T.target_pog_id WHERE T.mod_instance_id = " +
                       std::to_string(instanceId) + " GROUP BY P.lv10mast_id")
                          .c_str());
        db.ExecuteSQL(("UPDATE tsydata.automod_results SET last_update = localtimestamp(0) WHERE mod_results_id = " +
                       result)
                          .c_str());
        db.CommitTrans();
        db.Close();
    } catch (CDBException* e) {
        const CString text = e->m_strError;
        e->Delete();
        AfxThrowOleDispatchException(3, text);
    }
}
