#include "reportpages/KWRReport.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"

#include "LorvantiDb.h"

#include "TsyLogon.h"

#include "Base64.h"

#include "afxdb.h"
#include "win32/Shell.h"

#include <string>

const char* const CKWRReport::kPasswordTag = "B64";

namespace {

const DWORD kWebReportsNotConfigured = 0xCEF6001C;

struct CKWRLevel {
    const char* type;
    const char* prefix;
};

CKWRLevel KWRLevelOf(HL_TYPE level, int section)
{
    switch (static_cast<int>(level)) {
    case 1: return {"company", "l1_"};
    case 2: return {"region", "l2_"};
    case 3: return {"district", "l3_"};
    case 4: return {"store", "l4_"};
    case 5: return {"department", "l5_"};
    case 6: return {"area", "l6_"};
    case 7: return section ? CKWRLevel{"section", "l7l_"} : CKWRLevel{"planogram", "l7m_"};
    default: return {"adhoc", ""};
    }
}

// The first row's address and server; false without a row or on a database error.
bool ReadWebAppUrl(CString& base, CString& server)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return false;
    bool found = false;
    try {
        const CString sql = "Select URL, SERVER from tsydata.webappurl";
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            rs.GetFieldValue(short(0), base);
            rs.GetFieldValue(short(1), server);
            found = true;
        }
        rs.Close();
    } catch (CDBException* e) {
        e->Delete();
        found = false;
    }
    return found;
}

}  // namespace

CString CKWRReport::BuildAddress(CString base, CString server, HL_TYPE level, long id, int section)
{
    base.TrimRight();
    server.TrimRight();
    const CKWRLevel kind = KWRLevelOf(level, section);
    CString address = base + "selectReport.jsp";
    address += CString("?type=") + kind.type;
    if (id > 0) {
        CString object;
        object.Format("&object=%s%ld", kind.prefix, id);
        address += object;
    }
    address += "&direct=true&lcl=en_US";
    address += "&server=" + server;
    address += "&user=" + CTsyLogon::GetUser();
    const CString& password = CTsyLogon::GetPWD();
    const std::string encoded = base64_encode(reinterpret_cast<const unsigned char*>(password.GetString()),
                                              static_cast<unsigned int>(password.GetLength()));
    address += CString("&session=%7B") + kPasswordTag + "%7D" + encoded.c_str() + "%3D";
    return address;
}

int CKWRReport::RunReport(HL_TYPE level, long id, int section)
{
    CString base;
    CString server;
    if (!ReadWebAppUrl(base, server)) {
        TableMessageBox(kWebReportsNotConfigured);
        return 0;
    }
    ShellExecute(nullptr, nullptr, BuildAddress(base, server, level, id, section), nullptr, nullptr, SW_SHOWNORMAL);
    return 1;
}
