/*
 * Splits the command line into seven tokens, passes the data source and database login among them
 * on to the connection class, and reads the user's initial location and configuration rights from
 * the user's row. All state is static, so the process holds one logon at a time and a new one
 * replaces the old. InitUserInfo has to run first, because IsInitialLocationValid and
 * IsAdministrator take the user id from its third token. Database errors in the location and
 * configuration reads are caught here and leave the values empty.
 */
#include "TsyLogon.h"

#include "Tsyuser.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <algorithm>
#include <cstdlib>
#include <string>

int CTsyLogon::m_locationLevel = 0;
long CTsyLogon::s_locationIds[8] = {};
CString CTsyLogon::s_tokens[7];
CString CTsyLogon::s_groupConfigRights;
CString CTsyLogon::s_globalConfigRights;
BOOL CTsyLogon::s_bLaunchedFromWeb = FALSE;
BOOL CTsyLogon::s_bASPApp = FALSE;
CString CTsyLogon::s_initialContext;

namespace {

// The text's characters overwritten before it is emptied: it may hold a password.
void Wipe(CString& text)
{
    // The cast reaches the string's own buffer, so the characters themselves are overwritten and
    // not those of a copy.
    std::string& bytes = const_cast<std::string&>(text.str());
    // Writes through a volatile pointer may not be dropped by the compiler, although nothing reads
    // the zeros before the text is emptied.
    volatile char* p = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        p[i] = 0;
    text.Empty();
}

// The first row's columns as numbers (null as 0); FALSE when there is no row.
BOOL ReadRow(CLorvantiDb* pDb, const CString& sql, long* values, int count)
{
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    if (rows.IsEOF()) {
        rows.Close();
        return FALSE;
    }
    // The array must have room for count values, filled in the order of the SELECT list. A
    // CDBException passes through to the caller, which has to catch it.
    for (int i = 0; i < count; ++i) {
        CString text;
        rows.GetFieldValue(static_cast<short>(i), text);
        values[i] = std::atol(text);
    }
    rows.Close();
    return TRUE;
}

}  // namespace

void CTsyLogon::ClearInitialLocation()
{
    m_locationLevel = 0;
    for (long& id : s_locationIds)
        id = 0;
}

BOOL CTsyLogon::ReadInitialLocation(CLorvantiDb* pDb, long lUserId)
{
    // Cleared before any check, so that every early return below leaves the user without an
    // initial location.
    ClearInitialLocation();
    if (!pDb || !pDb->IsOpen())
        return FALSE;
    try {
        long user[2] = {};
        CString sql = "SELECT init_loc_level, init_loc_id FROM tsyapp.tsy_user WHERE tsy_user_id = " +
                      CSqlLiteral::Number(lUserId);
        if (!ReadRow(pDb, sql, user, 2) || user[0] == 0)
            return TRUE;
        const int level = static_cast<int>(user[0]);
        // The level becomes part of a table name and an index into arrays of eight, so it is
        // checked before either use.
        if (level < 1 || level > 7)
            return FALSE;
        // The location row holds the ids of its ancestors: lv1loc_id ... lv<level-1>loc_id.
        CString columns;
        // The location's own id comes first, then its ancestors from the top. Level 3 gives
        // "lv3loc_id, lv1loc_id, lv2loc_id", so ids[0] is the location and ids[1] and ids[2] are
        // its ancestors at levels 1 and 2.
        columns.Format("lv%dloc_id", level);
        for (int above = 1; above < level; ++above) {
            CString column;
            column.Format(", lv%dloc_id", above);
            columns += column;
        }
        CString table;
        table.Format("tsydata.lv%dloc", level);
        CString idColumn;
        idColumn.Format("lv%dloc_id", level);
        long ids[8] = {};
        sql = "SELECT " + columns + " FROM " + table + " WHERE " + idColumn + " = " + CSqlLiteral::Number(user[1]);
        if (!ReadRow(pDb, sql, ids, level))
            return FALSE;
        s_locationIds[level] = ids[0];
        for (int above = 1; above < level; ++above)
            s_locationIds[above] = ids[above];
        // Set last: while the level is 0, GetInitialLocationID answers 0 whatever the array holds.
        m_locationLevel = level;
        return TRUE;
    } catch (CDBException* e) {
        e->Delete();
        ClearInitialLocation();
        return FALSE;
    }
}

long CTsyLogon::GetInitialLocationID(int nLevel)
{
    if (m_locationLevel == 0 || nLevel < 1 || nLevel > m_locationLevel)
        return 0;
    return s_locationIds[nLevel];
}

void CTsyLogon::ClearUserInfo()
{
    for (CString& token : s_tokens)
        Wipe(token);
    s_bLaunchedFromWeb = FALSE;
    s_initialContext.Empty();
    s_groupConfigRights.Empty();
    s_globalConfigRights.Empty();
}

BOOL CTsyLogon::InitUserInfo(LPCTSTR lpszCmdLine)
{
    // A shorter command line must not leave tokens of the previous logon behind.
    ClearUserInfo();
    std::string line = lpszCmdLine ? lpszCmdLine : "";
    std::size_t start = 0;
    int count = 0;
    BOOL fits = TRUE;
    // Each blank ends a token, so two in a row give an empty one, and a trailing blank gives a
    // last empty one because start may equal the size. An empty line skips the loop and keeps
    // count at 0.
    while (start <= line.size() && !line.empty()) {
        std::size_t blank = line.find(' ', start);
        std::string token = line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        // Tokens beyond the accepted form only turn the result to FALSE; the first seven are kept
        // and used all the same.
        if (count < 7)
            s_tokens[count] = token.c_str();
        else if (count == 7 && token == "-WebLaunch")
            s_bLaunchedFromWeb = TRUE;
        else if (count == 8 && s_bLaunchedFromWeb)
            s_initialContext = token.c_str();
        else
            fits = FALSE;
        std::fill(token.begin(), token.end(), '\0');
        ++count;
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    std::fill(line.begin(), line.end(), '\0');
    // Without a logon string the connection keeps the logon it has.
    if (count > 0)
        CLorvantiDb::SetLogon(GetDSN(), GetLogUser(), GetLogPass());
    return fits;
}

BOOL CTsyLogon::IsInitialLocationValid(CLorvantiDb* pDb)
{
    const long userId = std::atol(GetUserId());
    // Called even for user id 0, since it then empties the rights of an earlier user without a
    // query.
    ReadConfigRights(pDb, userId);
    if (userId == 0) {
        ClearInitialLocation();
        return TRUE;
    }
    return ReadInitialLocation(pDb, userId);
}

void CTsyLogon::ReadConfigRights(CLorvantiDb* pDb, long lUserId)
{
    s_groupConfigRights.Empty();
    s_globalConfigRights.Empty();
    if (!pDb || !pDb->IsOpen() || lUserId == 0)
        return;
    const CString sql = "SELECT group_config, global_config FROM tsyapp.tsy_user WHERE tsy_user_id = " +
                        CSqlLiteral::Number(lUserId);
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF()) {
            rows.GetFieldValue(static_cast<short>(0), s_groupConfigRights);
            rows.GetFieldValue(static_cast<short>(1), s_globalConfigRights);
        }
        rows.Close();
    } catch (CDBException* e) {
        e->Delete();
        // The first column may already have been read when the second fails, so both are emptied.
        s_groupConfigRights.Empty();
        s_globalConfigRights.Empty();
    }
}

BOOL CTsyLogon::IsAdministrator(CLorvantiDb* pDb)
{
    CTsyuser user(pDb);
    return user.GetUserIdent(std::atol(GetUserId())) && user.IsAdministrator();
}
