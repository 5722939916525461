#include "Preference.h"

#include "AppOptions.h"
#include "LogonDlg.h"
#include "LogonUser.h"
#include "PasswordHash.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"
#include "StoreSupport.h"
#include "UserMaintDlg.h"
#include "UserTypeDlg.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cctype>
#include <cstdio>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

namespace {

// What the logon says when it cannot let the user in.
const char* const kLogonRefused = "The user name or the password is not correct.";
const char* const kLogonNoDatabase = "The database cannot be reached; the logon cannot be checked.";

// Rows of tsyapp.userpref that hold the settings every user shares.
const long kGlobalUser = -1;

using Settings = std::map<std::string, std::string>;  // by upper-case key

struct Store {
    bool initialized = false;
    long user = 0;      // whose settings `own` holds
    Settings own;
    Settings global;
    std::string userType;  // the user's type in tsyapp.tsy_user
    // Settings not yet in the database, by upper-case key: the key as written and the value.
    std::map<std::string, std::pair<std::string, std::string>> unsaved;
};

Store& TheStore()
{
    static Store store;
    return store;
}

std::string KeyOf(LPCTSTR lpszKey)
{
    std::string key = lpszKey ? lpszKey : "";
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

CLorvantiDb* OpenConnection() { return optionstore::StoreConnection(); }

// The settings of the users, read into `own` (the user's) and `global`. Raises CDBException.
void Read(CLorvantiDb* pDb, long user, Store& store)
{
    CString sql = "SELECT tsy_user_id, key_1, value_1 FROM tsyapp.userpref WHERE tsy_user_id IN (" +
                  CSqlLiteral::Number(kGlobalUser) + ", " + CSqlLiteral::Number(user) + ")";
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString owner, key, value;
        rows.GetFieldValue(static_cast<short>(0), owner);
        rows.GetFieldValue(static_cast<short>(1), key);
        rows.GetFieldValue(static_cast<short>(2), value);
        Settings& settings = atol(owner) == kGlobalUser ? store.global : store.own;
        settings[KeyOf(key)] = static_cast<LPCTSTR>(value);
    }
    rows.Close();
}

// The user's type, empty for no such user. Raises CDBException.
std::string ReadUserType(CLorvantiDb* pDb, long user)
{
    CString sql = "SELECT user_type FROM tsyapp.tsy_user WHERE tsy_user_id = " + CSqlLiteral::Number(user);
    CLorvantiDb::SaveSQL(sql);
    auto rows = optionstore::ReadRows(pDb, sql, 1);
    return rows.empty() ? std::string() : std::string(rows.front().front().GetString());
}

BOOL Load(Store& store)
{
    store.own.clear();
    store.global.clear();
    store.userType.clear();
    store.user = CAppOptions::GetUser();
    store.initialized = true;
    CLorvantiDb* pDb = OpenConnection();
    // What was set but not yet written is newer than the rows.
    auto keepUnsaved = [&store] {
        for (const auto& [key, setting] : store.unsaved)
            store.own[key] = setting.second;
    };
    if (!pDb) {
        keepUnsaved();
        return FALSE;
    }
    try {
        Read(pDb, store.user, store);
        keepUnsaved();
        store.userType = ReadUserType(pDb, store.user);
    } catch (CDBException* e) {
        e->Delete();
        store.own.clear();
        store.global.clear();
        return FALSE;
    }
    return TRUE;
}

// The store of the current user: read again when another user has logged on since.
Store& CurrentStore()
{
    Store& store = TheStore();
    if (store.initialized && store.user != CAppOptions::GetUser())
        Load(store);
    return store;
}

std::optional<std::string> Find(LPCTSTR lpszKey)
{
    const Store& store = CurrentStore();
    std::string key = KeyOf(lpszKey);
    if (auto own = store.own.find(key); own != store.own.end())
        return own->second;
    if (auto global = store.global.find(key); global != store.global.end())
        return global->second;
    return std::nullopt;
}

// The whole text as a number (blanks around it allowed), or nothing.
template <typename Number>
std::optional<Number> Parse(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    Number value{};
    if constexpr (std::is_same_v<Number, float>)
        value = std::strtof(begin, &end);
    else {
        long number = std::strtol(begin, &end, 10);
        if (number < INT_MIN || number > INT_MAX)
            errno = ERANGE;
        value = static_cast<Number>(number);
    }
    if (end == begin || errno == ERANGE)
        return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end)
        return std::nullopt;
    return value;
}

// Writes the user's row of the key. Raises nothing.
BOOL WriteRow(LPCTSTR lpszKey, const std::string& value)
{
    CLorvantiDb* pDb = OpenConnection();
    long user = CAppOptions::GetUser();
    if (!pDb || !user)
        return FALSE;
    // The key keeps the spelling of its existing row, whatever the case it is written in.
    CString owner = CSqlLiteral::Number(user), key = CSqlLiteral::Text(lpszKey ? lpszKey : ""),
            text = CSqlLiteral::Text(value.c_str());
    CString sql = "WITH changed AS (UPDATE tsyapp.userpref SET value_1 = " + text + " WHERE tsy_user_id = " + owner +
                  " AND upper(key_1) = upper(" + key + ") RETURNING 1) "
                  "INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) SELECT " +
                  owner + ", " + key + ", " + text + " WHERE NOT EXISTS (SELECT 1 FROM changed)";
    CLorvantiDb::SaveSQL(sql);
    try {
        pDb->ExecuteSQL(sql);
    } catch (CDBException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL Write(LPCTSTR lpszKey, const std::string& value)
{
    Store& store = CurrentStore();
    const std::string key = KeyOf(lpszKey);
    store.own[key] = value;
    if (WriteRow(lpszKey, value)) {
        store.unsaved.erase(key);
        return TRUE;
    }
    store.unsaved[key] = {lpszKey ? lpszKey : "", value};
    return FALSE;
}

struct LogonRow {
    long user = 0;
    std::string hash;
};

// The user's id and password hash by user name (without regard to case). Raises CDBException.
std::optional<LogonRow> ReadLogonRow(CLorvantiDb* pDb, const CString& userName)
{
    CString sql = "SELECT tsy_user_id, password_hash FROM tsyapp.tsy_user WHERE upper(userident) = upper(" +
                  CSqlLiteral::Text(userName) + ")";
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    std::optional<LogonRow> row;
    if (!rows.IsEOF()) {
        CString id, hash;
        rows.GetFieldValue(static_cast<short>(0), id);
        rows.GetFieldValue(static_cast<short>(1), hash);
        row = LogonRow{std::atol(id), static_cast<LPCTSTR>(hash)};
    }
    rows.Close();
    return row;
}

}  // namespace

BOOL CPreference::Initialize()
{
    return Load(TheStore());
}

namespace {
// The user name the logon dialog offers: the one it was last left with in this process, or
// the one offered before.
CString& LastLogonUser()
{
    static CString user;
    return user;
}
}  // namespace

void CPreference::Cleanup()
{
    TheStore() = Store();
    LastLogonUser().Empty();
}

namespace {
constexpr int kRecentPlanogramSlots = 4;

CString RecentPlanogramKey(int slot)
{
    CString key;
    key.Format("RUPOG_%d", slot);
    return key;
}
}  // namespace

CString CPreference::GetRUPOGs(int slot)
{
    if (slot < 0 || slot >= kRecentPlanogramSlots)
        return CString();
    return GetSetting(RecentPlanogramKey(slot), "");
}

BOOL CPreference::SetRUPOGs(int slot, LPCTSTR lpszText)
{
    if (slot < 0 || slot >= kRecentPlanogramSlots)
        return FALSE;
    return WriteSetting(RecentPlanogramKey(slot), lpszText ? lpszText : "");
}

CString CPreference::GetUserType() { return CurrentStore().userType.c_str(); }

BOOL CPreference::IsAdminUser() { return GetUserType().CompareNoCase("ADMIN") == 0; }

int CPreference::GetSetting(LPCTSTR lpszKey, int nDefault)
{
    std::optional<std::string> text = Find(lpszKey);
    std::optional<int> value = text ? Parse<int>(*text) : std::nullopt;
    return value ? *value : nDefault;
}

float CPreference::GetSetting(LPCTSTR lpszKey, float fDefault)
{
    std::optional<std::string> text = Find(lpszKey);
    std::optional<float> value = text ? Parse<float>(*text) : std::nullopt;
    return value ? *value : fDefault;
}

CString CPreference::GetSetting(LPCTSTR lpszKey, LPCTSTR lpszDefault)
{
    std::optional<std::string> text = Find(lpszKey);
    return text ? CString(text->c_str()) : CString(lpszDefault ? lpszDefault : "");
}

BOOL CPreference::WriteSetting(LPCTSTR lpszKey, int nValue)
{
    return Write(lpszKey, std::to_string(nValue));
}

BOOL CPreference::WriteSetting(LPCTSTR lpszKey, float fValue)
{
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(fValue));
        if (std::strtof(text, nullptr) == fValue)
            break;
    }
    return Write(lpszKey, text);
}

BOOL CPreference::WriteSetting(LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    return Write(lpszKey, lpszValue ? lpszValue : "");
}

const char* const CPreference::kScanSettingKeys[kScanSettingCount] = {
    "SCAN_COM_PORT",   "SCAN_BAUD_RATE", "SCAN_BARCODE_TYPE", "SCAN_START_DIGIT", "SCAN_CODE_LENGTH",
    "SCAN_EXPAND_UPC", "SCAN_PLACE_FIRSTFOUND", "SCAN_ADD_NEW", "SCAN_HORZ_PLACE",  "SCAN_VERT_PLACE"};

BOOL CPreference::UpdatePrefFile(const int (&scanSettings)[kScanSettingCount])
{
    BOOL written = TRUE;
    for (int i = 0; i < kScanSettingCount; ++i)
        if (!WriteSetting(kScanSettingKeys[i], scanSettings[i]))
            written = FALSE;
    return written;
}

void optionstore::OfferLogonUser(const char* user) { LastLogonUser() = user ? user : ""; }

int CPreference::LogOn()
{
    optionstore::JoinStoreResources();
    // The name typed last is offered again: after a failed attempt only the password is new.
    // Before any, the logon's own user is (OfferLogonUser).
    CString& lastUser = LastLogonUser();
    CLogonDlg dialog(AfxGetMainWnd());
    dialog.m_strUser = lastUser;
    if (dialog.DoModal() != IDOK)
        return -1;
    lastUser = dialog.m_strUser;
    CLorvantiDb* pDb = OpenConnection();
    if (!pDb) {
        CLorvantiDb* pAny = CLorvantiDb::GetDB();
        CString reason = pAny ? pAny->GetLastConnectError() : CString();
        AfxMessageBox(kLogonNoDatabase + (reason.IsEmpty() ? CString() : "\n\n" + reason), MB_OK | MB_ICONSTOP);
        return 0;
    }
    std::optional<LogonRow> row;
    try {
        row = ReadLogonRow(pDb, dialog.m_strUser);
    } catch (CDBException* e) {
        // The driver's text, never the statement.
        AfxMessageBox(kLogonNoDatabase + CString("\n\n") + e->m_strError, MB_OK | MB_ICONSTOP);
        e->Delete();
        return 0;
    }
    if (!row || !optionstore::CheckPassword(dialog.m_strPassword.str(), row->hash)) {
        AfxMessageBox(kLogonRefused, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CAppOptions::SetUser(row->user);
    Initialize();
    return 1;
}

BOOL CPreference::UpdateUserPref(int)
{
    Store& store = CurrentStore();
    for (auto it = store.unsaved.begin(); it != store.unsaved.end();) {
        if (WriteRow(it->second.first.c_str(), it->second.second))
            it = store.unsaved.erase(it);
        else
            ++it;
    }
    return store.unsaved.empty();
}

BOOL CPreference::Maintain()
{
    // Asked again here: the command may come without its update first.
    if (!IsAdminUser())
        return FALSE;
    optionstore::JoinStoreResources();
    CUserMaintDlg dialog(AfxGetMainWnd());
    dialog.DoModal();
    // The logged-on user's own type may have changed.
    Initialize();
    return TRUE;
}

int CPreference::EditUserType()
{
    if (!CAppOptions::GetUser())
        return IDCANCEL;
    optionstore::JoinStoreResources();
    CUserTypeDlg dialog(AfxGetMainWnd());
    return static_cast<int>(dialog.DoModal());
}
