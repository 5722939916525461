#include "autofront/ModelingRun.h"

#include "autofront/ModelingServer.h"
#include "autofront/ViewRecords.h"

#include "PlancoreModule.h"

#include "LorvantiDb.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "ComRuntime.h"
#include "OleVariant.h"
#include "win32/Profile.h"

#include "afxdb.h"

namespace {

const UINT kRunIncomplete = 51885;
const UINT kRunNoAssortment = 51908;
const DWORD kRunServerMissing = 0x4EF60018;
const DWORD kRunServerBroke = 0x4EF60019;
const DWORD kRunServerError = 0x4EF6001A;
const long kRunNoSegment = -10;
const char kRunSettingsFile[] = "revaz.ini";
const char kRunDefaultExecutable[] = "\"C:\\Program Files\\Halvern\\Halvern 9.1\\halvern.exe\" ";

CString RunSetting(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue)
{
    char buffer[256] = {};
    GetPrivateProfileString(section, key, defaultValue, buffer, sizeof buffer, kRunSettingsFile);
    return buffer;
}

// A BSTR of the text for one call.
class CRunText {
public:
    explicit CRunText(const CString& text) : m_text(text) {}
    operator BSTR() const { return const_cast<BSTR>(static_cast<const OLECHAR*>(m_text)); }

private:
    _bstr_t m_text;
};

// Whether the statement returns a row. Database errors are shown and count as none.
bool RunStatementHasRow(CLorvantiDb* pDb, const CString& sql)
{
    try {
        return !QueryFirstColumn(pDb, sql).empty();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return false;
    }
}

}  // namespace

CModelingServerSettings CModelingServerSettings::Read()
{
    CModelingServerSettings settings;
    settings.executablePath = RunSetting("PARAMETERS", "halvern_exe_path", kRunDefaultExecutable);
    settings.webAppUrl = RunSetting("PARAMETERS", "webappurl_url", "");
    settings.webAppServer = RunSetting("PARAMETERS", "webappurl_server", "");
    settings.useWorkspaceServer = RunSetting("WorkSpace_Server", "use_workspace_server", "N").CompareNoCase("Y") == 0;
    settings.workspaceName = RunSetting("WorkSpace_Server", "ws_server_name", "");
    settings.workspacePort = RunSetting("WorkSpace_Server", "ws_server_port", "");
    settings.workspaceUser = RunSetting("WorkSpace_Server", "ws_server_user", "");
    settings.workspacePassword = RunSetting("WorkSpace_Server", "ws_server_password", "");
    return settings;
}

CModelingRun::CModelingRun(CLorvantiDb* pDb) : m_pDb(pDb) {}

CModelingRun::~CModelingRun()
{
    if (m_pServer)
        m_pServer->Release();
}

bool CModelingRun::MasterAssortmentPresent(long assortmentId)
{
    CString sql;
    sql.Format("SELECT * FROM tsydata.lv10spx_mast L10AM WHERE L10AM.spx_mast_id = %d", static_cast<int>(assortmentId));
    return RunStatementHasRow(m_pDb, sql);
}

bool CModelingRun::BptValid(const CModelingRunRecord& record)
{
    CString sql;
    if (record.bptId > 0) {
        sql.Format("SELECT BPT.lv7loc_id from tsydata.BPT_mast BPT WHERE BPT.lv7loc_id = %d AND BPT.merch_level = %d",
                   static_cast<int>(record.bptId), CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5));
        return RunStatementHasRow(m_pDb, sql);
    }
    if (record.resultId <= 0 || record.bptId != -1)
        return false;
    try {
        sql.Format("SELECT COUNT(*) FROM tsydata.map_bpt_results MAP WHERE MAP.mod_results_id = %d",
                   static_cast<int>(record.resultId));
        const std::vector<CString> mapped = QueryFirstColumn(m_pDb, sql);
        sql.Format("SELECT COUNT(*) FROM tsydata.map_bpt_results MAP JOIN tsydata.BPT_mast BPT on MAP.bpt_id = "
                   "BPT.lv7loc_id WHERE MAP.mod_results_id = %d",
                   static_cast<int>(record.resultId));
        const std::vector<CString> valid = QueryFirstColumn(m_pDb, sql);
        return !mapped.empty() && !valid.empty() && atol(mapped.front()) == atol(valid.front());
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return false;
    }
}

void CModelingRun::ReadTarget(const CModelingRunRecord& record, long& targetId, long& segmentId)
{
    CString sql;
    if (record.modelingType != 0)
        sql.Format("Select ATP.target_pog_id,coalesce(ATP.seg_mast_id, %d) seg_mast_id from tsydata.automod_target_pog "
                   "ATP where ATP.mod_instance_id = %ld",
                   static_cast<int>(kRunNoSegment), record.instanceId);
    else
        sql.Format("Select ATP.target_pog_id,coalesce(ATP.seg_mast_id, %d) seg_mast_id from tsydata.automod_target_pog "
                   "ATP,tsydata.lv7loc LVL,tsydata.automod_results AUTO where LVL.lv4loc_id = %ld  and  LVL.merch_id = "
                   "%ld  and  LVL.merch_level = %ld  and  LVL.record_type = 'L' and   LVL.layer = %ld and  "
                   "ATP.section_id = LVL.loc_link_id and AUTO.mod_instance_id = ATP.mod_instance_id and "
                   "ATP.mod_instance_id= %ld",
                   static_cast<int>(kRunNoSegment), record.storeId, record.merchId, record.merchLevel, record.layer,
                   record.instanceId);
    targetId = 0;
    segmentId = kRunNoSegment;
    CLorvantiDb::SaveSQL(sql);
    CRecordset rs(m_pDb);
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    if (!rs.IsEOF()) {
        CString target, segment;
        rs.GetFieldValue(short(0), target);
        rs.GetFieldValue(short(1), segment);
        targetId = atol(target);
        segmentId = atol(segment);
    }
    rs.Close();
}

CString CModelingRun::ConnectionInfo(unsigned short item) const
{
    char buffer[100] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(m_pDb->m_hdbc, item, buffer, sizeof buffer, &length)))
        return CString();
    return buffer;
}

bool CModelingRun::Run(const std::vector<CModelingRunRecord>& records)
{
    CWaitCursor wait;
    for (const CModelingRunRecord& record : records) {
        long targetId = 0;
        long segmentId = kRunNoSegment;
        const bool assortment = MasterAssortmentPresent(record.assortmentId);
        try {
            ReadTarget(record, targetId, segmentId);
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            return false;
        }
        if (!assortment) {
            AfxMessageBox(ResourceText(kRunNoAssortment), MB_OK);
            return false;
        }
        const bool bpt = BptValid(record);
        const bool complete = record.resultId && record.instanceId && record.storeId && record.merchId &&
                              record.assortmentId && record.profileId && targetId && record.bptId != 0 &&
                              record.bptId != -2 && bpt;
        if (!complete || segmentId == kRunNoSegment) {
            AfxMessageBox(ResourceText(kRunIncomplete), MB_OK);
            return false;
        }
        if (!m_pServer) {
            RegisterModelingServerInterface();
            if (FAILED(CoCreateInstance(CLSID_ModelingServer, nullptr, CLSCTX_SERVER, IID_IModelingServer,
                                        reinterpret_cast<void**>(&m_pServer))) ||
                !m_pServer) {
                m_pServer = nullptr;
                TableMessageBox(kRunServerMissing);
                return false;
            }
        }
        if (!CallServer(record))
            return false;
    }
    return true;
}

bool CModelingRun::CallServer(const CModelingRunRecord& record)
{
    const CModelingServerSettings settings = CModelingServerSettings::Read();
    HRESULT hr = m_pServer->SetExecutablePath(CRunText(settings.executablePath));
    if (SUCCEEDED(hr))
        hr = m_pServer->SetUserLogon(CRunText(CTsyLogon::GetUser()), CRunText(CTsyLogon::GetPWD()));
    if (SUCCEEDED(hr))
        hr = m_pServer->SetWebApplication(CRunText(settings.webAppUrl), CRunText(settings.webAppServer));
    if (SUCCEEDED(hr))
        hr = m_pServer->SetWorkspaceServer(settings.useWorkspaceServer ? 1 : 0, CRunText(settings.workspaceName),
                                           CRunText(settings.workspacePort), CRunText(settings.workspaceUser),
                                           CRunText(settings.workspacePassword));
    if (SUCCEEDED(hr))
        hr = m_pServer->RunModeling(record.resultId, record.instanceId, record.merchId, record.merchLevel,
                                    record.storeId, CRunText(CTsyLogon::GetDSN()),
                                    CRunText(ConnectionInfo(SQL_DATABASE_NAME)),
                                    CRunText(ConnectionInfo(SQL_SERVER_NAME)), CRunText(CTsyLogon::GetLogUser()),
                                    CRunText(CTsyLogon::GetLogPass()));
    if (SUCCEEDED(hr))
        return true;
    // A server that stopped answering or went away is no error of the modeling.
    if (HRESULT_FACILITY(hr) == 1) {
        TableMessageBox(kRunServerBroke);
        return false;
    }
    CString description;
    IErrorInfo* pInfo = nullptr;
    if (GetErrorInfo(0, &pInfo) == S_OK && pInfo) {
        BSTR text = nullptr;
        if (SUCCEEDED(pInfo->GetDescription(&text)) && text)
            description = static_cast<const char*>(_bstr_t(text, false));
        pInfo->Release();
    }
    TableMessageBox(kRunServerError, static_cast<LPCTSTR>(description));
    return false;
}
