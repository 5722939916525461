#include "managers/PogApproval.h"

#include "PlancoreModule.h"
#include "shell/DimensionsMatch.h"
#include "shell/OdbcValues.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <set>
#include <sstream>
#include <string>

namespace {

CString ApprovalNumber(long value) { return CSqlLiteral::Number(value); }

constexpr UINT kDimensionsQuestion = 52035;
constexpr UINT kNotApprovedRules = 52037;
constexpr UINT kBulkApprovalFailed = 52038;
constexpr UINT kLeadTimeQuestion = 52082;
constexpr UINT kPastDateQuestion = 52083;

// The list written again from the whole numbers it holds, so that nothing but decimal keys
// reaches the IN lists of the statements.
CString CleanKeyList(const CString& keys, int* pnKeys = nullptr)
{
    CString clean;
    std::set<long> seen;
    std::stringstream list{std::string(keys)};
    std::string item;
    while (std::getline(list, item, ',')) {
        const char* begin = item.c_str();
        while (*begin == ' ' || *begin == '\t')
            ++begin;
        char* end = nullptr;
        errno = 0;
        const long key = std::strtol(begin, &end, 10);
        while (end && (*end == ' ' || *end == '\t'))
            ++end;
        if (end == begin || !end || *end != '\0' || errno != 0 || !seen.insert(key).second)
            continue;
        if (!clean.IsEmpty())
            clean += ",";
        clean += ApprovalNumber(key);
    }
    if (pnKeys)
        *pnKeys = static_cast<int>(seen.size());
    return clean;
}

CTime Today()
{
    const CTime now = CTime::GetCurrentTime();
    return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

void Execute(CLorvantiDb* pDb, const CString& sql)
{
    CLorvantiDb::SaveSQL(sql);
    pDb->ExecuteSQL(sql);
}

long CountOf(CLorvantiDb* pDb, const CString& sql)
{
    CLorvantiDb::SaveSQL(sql);
    return std::atol(FirstColumnText(pDb, sql));
}

// The run number: the low 32 bits of the time in seconds, moved on to the next number free
// in the work table, so that two runs started in the same second keep their rows apart.
int NewRunNumber(CLorvantiDb* pDb)
{
    static int s_lastRun = 0;
    int run = static_cast<int>(static_cast<unsigned long long>(std::time(nullptr)) & 0xFFFFFFFFu);
    if (run == s_lastRun)
        ++run;
    for (int tries = 0; tries < 1000; ++tries, ++run) {
        if (CountOf(pDb, "SELECT COUNT(*) FROM tsydata.t_pogmaster WHERE session_id = " + ApprovalNumber(run)) == 0)
            break;
    }
    s_lastRun = run;
    return run;
}

bool AskYesNo(UINT nId) { return AfxMessageBox(ResourceText(nId), MB_YESNO | MB_ICONWARNING) == IDYES; }

CString RunCondition(int run) { return "session_id = " + ApprovalNumber(run); }

void RemoveWorkRows(CLorvantiDb* pDb, int run)
{
    try {
        Execute(pDb, "DELETE FROM tsydata.t_pogmaster WHERE " + RunCondition(run));
    } catch (CDBException* e) {
        e->Delete();
    }
}

}  // namespace

int CheckLeadTime(CLorvantiDb* pDb, const CString& keys, int nDays, int nRun)
{
    const CString list = CleanKeyList(keys);
    if (!pDb || list.IsEmpty())
        return 1;
    const CString condition =
        "tsydata.t_pogmaster.pog_actual_start <= " + CLorvantiDb::DatePlusDays(Today(), "(" + ApprovalNumber(nDays) + ")");
    const CString sql = "SELECT COUNT(*) FROM tsydata.t_pogmaster WHERE tsydata.t_pogmaster.pog_master_id IN (" + list +
                        ") AND tsydata.t_pogmaster.valid = 1 AND (" + condition +
                        ") AND tsydata.t_pogmaster.session_id = " + ApprovalNumber(nRun);
    try {
        return CountOf(pDb, sql) == 0 ? 1 : 0;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
}

int HasPastStartDates(CLorvantiDb* pDb, const CString& keys, int nRun)
{
    return CheckLeadTime(pDb, keys, -1, nRun) == 0 ? 1 : 0;
}

int ValidatePogsForApproval(CLorvantiDb* pDb, const CString& keys, int bInteractive)
{
    int listed = 0;
    const CString list = CleanKeyList(keys, &listed);
    if (!pDb || list.IsEmpty())
        return 0;
    const int leadTime = CPreference::GetSetting("POG Lead Time - Days", 0);
    bool refuseDimensions = !bInteractive;
    if (bInteractive && !DimensionsMatch(list, false))
        refuseDimensions = !AskYesNo(kDimensionsQuestion);

    int run = 0;
    const CTime today = Today();
    const CString todayText = CSqlLiteral::Date(today);
    const CString userId = ApprovalNumber(std::atol(CTsyLogon::GetUserId()));
    const auto failed = [&](CDBException* e) {
        if (bInteractive) {
            CString text;
            text.Format(ResourceText(kBulkApprovalFailed), static_cast<LPCTSTR>(e->m_strError));
            AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        }
        e->Delete();
        if (run)
            RemoveWorkRows(pDb, run);
        return -1;
    };

    // The listed rows into the work table, then the rules that need no question.
    try {
        run = NewRunNumber(pDb);
        Execute(pDb,
                "INSERT INTO tsydata.t_pogmaster (session_id, valid, pog_master_id, pog_mvmt_applied, "
                "approval_status, pog_actual_start, live_lv7loc_id, close_date, lv7_diff_width, lv7_diff_height, "
                "lv7_diff_depth) SELECT " + ApprovalNumber(run) +
                    ", 1, pm.pog_master_id, pm.pog_mvmt_applied, pm.approval_status, pm.pog_actual_start, "
                    "pm.live_lv7loc_id, lv4.close_date, pm.lv7_diff_width, pm.lv7_diff_height, pm.lv7_diff_depth "
                    "FROM tsydata.pogmaster pm INNER JOIN tsydata.lv4loc lv4 ON pm.pog_lv4loc_id = lv4.lv4loc_id "
                    "WHERE pm.pog_master_id IN (" + list + ")");
        if (refuseDimensions)
            DimensionsMatch(list, true);
        Execute(pDb, "UPDATE tsydata.t_pogmaster SET valid = 0 WHERE close_date IS NOT NULL AND "
                     "close_date <= pog_actual_start AND " + RunCondition(run));
        Execute(pDb, "UPDATE tsydata.t_pogmaster SET valid = 0 WHERE (pog_mvmt_applied = 1 OR approval_status = 1 "
                     "OR pog_actual_start is NULL) AND " + RunCondition(run));
    } catch (CDBException* e) {
        return failed(e);
    }

    // Set dates before today.
    bool waiveLeadTime = false;
    try {
        bool refusePast = true;
        if (bInteractive && !CPreference::GetSetting("PROHIBIT_BACKDATE_POGASSIGN", 0)) {
            refusePast = false;
            if (HasPastStartDates(pDb, list, run)) {
                refusePast = !AskYesNo(kPastDateQuestion);
                waiveLeadTime = !refusePast;
            }
        }
        if (refusePast)
            Execute(pDb, "UPDATE tsydata.t_pogmaster SET valid = 0 WHERE pog_actual_start < " + todayText + " AND " +
                             RunCondition(run));
    } catch (CDBException* e) {
        return failed(e);
    }

    // A section may have one approved assignment per set date.
    try {
        Execute(pDb, "UPDATE tsydata.t_pogmaster SET valid = 0 WHERE EXISTS (SELECT 1 FROM tsydata.pogmaster pm "
                     "WHERE tsydata.t_pogmaster.live_lv7loc_id = pm.live_lv7loc_id AND "
                     "tsydata.t_pogmaster.pog_actual_start = pm.pog_actual_start AND pm.approval_status = 1 AND "
                     "tsydata.t_pogmaster.session_id = " + ApprovalNumber(run) + ")");
        Execute(pDb, "UPDATE tsydata.t_pogmaster SET valid = 0 WHERE EXISTS (SELECT pog_actual_start, live_lv7loc_id "
                     "from tsydata.t_pogmaster t WHERE tsydata.t_pogmaster.pog_actual_start = t.pog_actual_start "
                     "AND tsydata.t_pogmaster.live_lv7loc_id = t.live_lv7loc_id "
                     "AND tsydata.t_pogmaster.session_id = t.session_id AND t.session_id = " + ApprovalNumber(run) +
                         " GROUP BY pog_actual_start, live_lv7loc_id, session_id HAVING COUNT(1) > 1)");
    } catch (CDBException* e) {
        return failed(e);
    }

    // The lead time, the approval itself, the count of rows left out.
    int notApproved = 0;
    try {
        if (leadTime >= 1 && !waiveLeadTime && !CheckLeadTime(pDb, list, leadTime, run)) {
            bool refuse = true;
            if (bInteractive) {
                CString question;
                question.Format(ResourceText(kLeadTimeQuestion), leadTime);
                refuse = AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES;
            }
            if (refuse)
                Execute(pDb, "UPDATE tsydata.t_pogmaster SET valid = 0 WHERE pog_actual_start <= " +
                                 CLorvantiDb::DatePlusDays(today, ApprovalNumber(leadTime)) + " AND " + RunCondition(run));
        }
        Execute(pDb, " UPDATE tsydata.pogmaster SET approval_status = 1, appr_exception=0, approval_date = " +
                         todayText + ",approved_by = " + userId +
                         ", manually_approved = 1 WHERE EXISTS (SELECT 1 FROM tsydata.t_pogmaster tmppog "
                         "WHERE tsydata.pogmaster.pog_master_id = tmppog.pog_master_id AND tmppog.valid = 1 "
                         "AND tmppog.session_id = " + ApprovalNumber(run) + ")");
        // A listed key without a row (or without its store) was not approved either.
        notApproved = listed - static_cast<int>(CountOf(
            pDb, "SELECT COUNT(*) FROM tsydata.t_pogmaster WHERE valid = 1 AND " + RunCondition(run)));
        Execute(pDb, "DELETE FROM tsydata.t_pogmaster WHERE " + RunCondition(run));
    } catch (CDBException* e) {
        return failed(e);
    }
    return notApproved;
}
