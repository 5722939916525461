// The approval cascade of the main frame: an approval change of an assignment reaches the
// automation results of the merchandise related to it, in the automation period of its
// planned set date.
#include "shell/MainFrame.h"

#include "shell/DbWinApp.h"
#include "shell/RelatedMerch.h"

#include "PlancoreModule.h"

#include "LorvantiDb.h"

#include "AutoOutcome.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A statement handle of the connection, freed on every way out.
struct CascadeStatement {
    // Starts as SQL_NULL_HSTMT, so a failed allocation leaves the destructor nothing to free.
    HSTMT hstmt = SQL_NULL_HSTMT;
    ~CascadeStatement()
    {
        if (hstmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    }
};

// Shows a database error and passes it on.
[[noreturn]] void ReportAndRethrow(CDBException* e)
{
    // The exception object is not deleted here: the same pointer travels on, and whoever finally
    // catches it has to delete it.
    e->ReportError();
    throw e;
}

// The id of the period of the type whose dates hold the day (day/month/year text); 0 when
// there is none. Raises CDBException.
long PeriodOfDay(CLorvantiDb* pDb, const CString& periodType, const CString& dayText)
{
    // The day is joined into the SQL as the text DayMonthYearDate makes of it; only the period
    // type is a bound parameter. Both ends count, so a day equal to a period's start or end date
    // belongs to that period.
    const CString day = CLorvantiDb::DayMonthYearDate(dayText);
    const CString sql = "select period_lkup_id from tsyapp.period_lkup where period_type = ? and period_start_date <= " +
                        day + " and period_end_date >= " + day;
    CLorvantiDb::SaveSQL(sql);
    CascadeStatement statement;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &statement.hstmt);
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDb, SQL_NULL_HSTMT);
    SQLLEN typeLength = periodType.GetLength();
    // An empty type still declares a column size of 1, because ODBC refuses size 0 for a varchar;
    // its real length of 0 goes through typeLength. The driver reads typeLength only at
    // SQLExecDirect, so the variable has to live until then.
    rc = SQLBindParameter(statement.hstmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, typeLength ? typeLength : 1, 0,
                          const_cast<char*>(static_cast<const char*>(periodType)), typeLength, &typeLength);
    if (SQL_SUCCEEDED(rc))
        rc = SQLExecDirect(statement.hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(static_cast<const char*>(sql))),
                           SQL_NTS);
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDb, statement.hstmt);
    long period = 0;
    // Only the first row is read. No row, a failed fetch or a null id all leave the period at 0.
    if (SQL_SUCCEEDED(SQLFetch(statement.hstmt))) {
        SQLINTEGER value = 0;
        SQLLEN length = 0;
        if (SQL_SUCCEEDED(SQLGetData(statement.hstmt, 1, SQL_C_SLONG, &value, 0, &length)) && length != SQL_NULL_DATA)
            period = value;
    }
    return period;
}

}  // namespace

// Works in steps: the preference, the assignment's store and planned start, the period holding
// that day, the related merchandise, then one SetApproval for each merchandise node. Database
// errors in the first two queries are shown and thrown on to the caller, while those of
// GetRelatedMerch end in a message box.
void CMainFrame::CascadeApprove(long lPogMasterId, bool bApprove)
{
    if (!CPreference::GetSetting("AUTO_CASCADE_APPROVE", 0))
        return;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return;

    // Zero stands for unknown: when the assignment has no row these stay 0, and nothing is
    // approved further down.
    long store = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    CString sql;
    sql.Format("select pog_planned_start, pog_lv4loc_id from tsydata.pogmaster where pog_master_id = %d",
               static_cast<int>(lPogMasterId));
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            CString planned;
            CString storeText;
            rs.GetFieldValue(short(0), planned);
            rs.GetFieldValue(short(1), storeText);
            // The text is read as year-month-day, but PeriodOfDay wants day/month/year: 2031-04-09
            // gives 2031, 4 and 9 here and 9/4/2031 below.
            std::sscanf(planned, "%d-%d-%d", &year, &month, &day);
            store = std::atol(storeText);
        }
        rs.Close();
    } catch (CDBException* e) {
        ReportAndRethrow(e);
    }

    long period = 0;
    // Without a planned start the year is still 0, so the period query is skipped.
    if (year > 0) {
        CString dayText;
        dayText.Format("%d/%d/%d", day, month, year);
        try {
            period = PeriodOfDay(pDb, CPreference::GetSetting("AUTO_PERIOD_TYPE", ""), dayText);
        } catch (CDBException* e) {
            ReportAndRethrow(e);
        }
    }

    std::vector<std::pair<int, int>> merchandise;
    CString dbMessage;
    switch (GetRelatedMerch(pDb, lPogMasterId, bApprove ? 1 : 0, merchandise, dbMessage)) {
    case RelatedMerchResult::bindFailed:
        TableMessageBox(0xCEF6000F);
        return;
    case RelatedMerchResult::dbError:
        // Find returns 0 only when the message begins with the preference's name, which selects
        // the message about the period type.
        TableMessageBox(dbMessage.Left(24).Find("AUTO_PERIOD_TYPE") == 0 ? 0x4EF60010 : 0x4EF60011);
        return;
    case RelatedMerchResult::ok:
        break;
    }
    if (merchandise.empty())
        return;
    const CString connect =
        CLorvantiDb::ConnectText(CTsyLogon::GetDSN(), CTsyLogon::GetLogUser(), CTsyLogon::GetLogPass());
    CAutoOutcome results(connect, CDatabase::useCursorLib | CDatabase::noOdbcDialog, PLAN_TYPE_PLANOGRAM, false);
    // With either one unknown, no result is changed.
    if (store == 0 || period == 0)
        return;
    for (const auto& [merch, level] : merchandise)
        results.SetApproval(static_cast<int>(store), merch, level, bApprove, 0, true, static_cast<int>(period));
}
