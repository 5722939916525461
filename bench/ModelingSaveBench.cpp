// The modeling wizard's save of a new location-specific instance of 500 combinations (50
// stores x 10 merchandise nodes of level 5, each with one member BPT; CModelingWizardSheet::Save:
// validation, the instance row, the result rows with their merchandise names, the BPT rows,
// the commit, then the section copy and the recommended facings) against the same inserts and
// procedure calls as plain prepared ODBC statements in one transaction, in turns, on a
// database the benchmark fills itself (on the test server that scripts/pg-test-server starts).
// Prints the ratio of the medians at the end.
#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "afxwin.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "InTurns.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The product, 500, is the number of result rows one save writes, and the check at the end
// compares against it. kMerch also sets how many level 5 nodes SaveFillStatement creates, while
// the stores are only the ids 1 to 50 counted by the loops.
const int kStores = 50;
const int kMerch = 10;
const int kCombinations = kStores * kMerch;

// State shared by the setup, the benchmark body and main. The connection is declared after the
// database, so it is also destroyed first. The three figures stay 0 until SaveBesidePlainInserts
// has run.
struct SaveSetting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CLorvantiDb> db;
    int runs = 0;
    double ratio = 0, saveMs = 0, plainMs = 0;
};

// Built on the first call and kept to the end of the process, so every caller works on the same
// database and connection.
SaveSetting& TheSaveSetting()
{
    static SaveSetting setting;
    return setting;
}

// Merchandise Food > Grocery > Breakfast > Cereal > nodes 501..510; stores 1..50.
std::string SaveFillStatement()
{
    // Names go in before the tree rows that refer to them, and parents before children. Tree id
    // and name id of a level 5 node are the same number, so m = 3 gives 503 for both, with the
    // name "Cereal 3".
    return "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Food');"
           "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (2, 'Grocery');"
           "INSERT INTO tsydata.lv3cmast (lv3cmast_id, name) VALUES (3, 'Breakfast');"
           "INSERT INTO tsydata.lv4cmast (lv4cmast_id, name) VALUES (4, 'Cereal');"
           "INSERT INTO tsydata.lv5cmast (lv5cmast_id, name) SELECT 500 + m, 'Cereal ' || m FROM generate_series(1, " +
           std::to_string(kMerch) +
           ") m;"
           "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (21, 2, 1);"
           "INSERT INTO tsydata.lv3ctree (lv3ctree_id, lv3cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id)"
           " VALUES (31, 3, 1, 21, 2);"
           "INSERT INTO tsydata.lv4ctree (lv4ctree_id, lv4cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id, lv3ctree_id,"
           " lv3cmast_id) VALUES (41, 4, 1, 21, 2, 31, 3);"
           "INSERT INTO tsydata.lv5ctree (lv5ctree_id, lv5cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id, lv3ctree_id,"
           " lv3cmast_id, lv4ctree_id, lv4cmast_id) SELECT 500 + m, 500 + m, 1, 21, 2, 31, 3, 41, 4"
           " FROM generate_series(1, " +
           std::to_string(kMerch) + ") m;";
}

// Fills the sheet in memory with the values PlainSave::Run writes by hand. The two have to change
// together, or the comparison is no longer between equal rows. For store 2 and m = 3 both sides
// use merchandise 503, sequence 3, spx id 30 and BPT 92003.
void FillSheet(CModelingWizardSheet& sheet, const CString& name)
{
    sheet.SetModelingWizardMode(WizardMode_New);
    sheet.m_pInstanceHeader->nType = kLocationSpecific;
    sheet.m_pInstanceHeader->strName = name;
    sheet.m_pCycleSettings->lLayerId = 3;
    sheet.m_pCycleSettings->lPeriodLkupId = 51;
    for (int s = 1; s <= kStores; ++s)
        for (int m = 1; m <= kMerch; ++m) {
            auto combination = std::make_unique<stSelMerchLoc>();
            combination->lLv4LocId = s;
            combination->lMerchId = 500 + m;
            combination->lMerchLevel = 5;
            combination->lMerchSeq = m;
            combination->lAssortmentId = m;
            combination->lSpxMastId = m * 10;
            combination->lBptId = 92000 + m;
            // One member per combination: the BPT's id, sequence 1 and the node itself. The plain
            // run writes the same three numbers as the last columns of its map_bpt_results row.
            combination->vecBpts = {{92000 + m, 1, 500 + m}};
            combination->lProfileId = 1;
            combination->lKpiProfileId = -1;
            combination->nFillMode = 1;
            combination->dMinGapWidth = 0.0125;
            sheet.m_lstSelMerchLoc.push_back(std::move(combination));
        }
}

bool SaveOnce(SaveSetting& s)
{
    CString name;
    // The counter is raised before use, so the first instance is "Bench Save 1", the name the row
    // check looks for. It lives in the shared setting, which gives each save a new name.
    name.Format("Bench Save %d", ++s.runs);
    CModelingWizardSheet sheet(s.db.get(), "Modeling");
    FillSheet(sheet, name);
    // The expected box has to be in place before Save is called, because the success message comes
    // up inside that call.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Modeling instance created successfully.", IDOK);
    return sheet.Save() != FALSE;
}

// The same rows and calls, plain: prepared statements with bound values in one transaction.
class PlainSave {
public:
    // The connection is borrowed: it must be open and outlive this object, which never closes it.
    explicit PlainSave(CDatabase* pDb) : m_pDb(pDb) {}

    // Writes one instance with its 500 result and 500 BPT rows in a first transaction, then makes
    // the two procedure calls in a second. Once the first has begun, each step runs only while ok
    // holds, so a failure falls through to the release of the handles and the rollback.
    bool Run(int run)
    {
        if (!m_pDb->BeginTrans())
            return false;
        // RETURNING hands back the generated id as a result set, which FetchId reads. The result
        // rows need this id, and the BPT rows need the one from their result row.
        SQLHSTMT instance = Statement("INSERT INTO tsydata.automod_instance (tsy_user_id, mod_inst_type_id,"
                                      " mod_instance_name) VALUES (?, ?, ?) RETURNING mod_instance_id");
        SQLHSTMT result = Statement(
            "INSERT INTO tsydata.automod_results (mod_instance_id, lv4loc_id, merch_id, merch_level, merch_seq,"
            " assortment_id, spx_mast_id, period_lkup_id, layer_id, bpt_id, profile_id, kpi_profile_id,"
            " auto_prod_fill_mode, auto_gap_mode, auto_min_gap_width, merch_name, p1_merch_name, p2_merch_name,"
            " p3_merch_name, p4_merch_name, p5_merch_name, p6_merch_name, p7_merch_name, p8_merch_name) VALUES"
            " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING mod_results_id");
        SQLHSTMT bpt = Statement("INSERT INTO tsydata.map_bpt_results (mod_results_id, lv4loc_id, merch_id, merch_level,"
                                 " bpt_id, bpt_sequence, bpt_merch_id) VALUES (?, ?, ?, ?, ?, ?, ?)");
        bool ok = instance && result && bpt;
        // ODBC keeps the addresses given at binding and reads the values at each execute, so these
        // buffers must live as long as the statements. The 24 lengths belong to the 14 integers (0
        // to 13), the width (14) and the nine names (15 to 23).
        SQLINTEGER numbers[14] = {};
        SQLLEN lengths[24] = {};
        double width = 0.0125;
        char nameText[64] = {};
        std::snprintf(nameText, sizeof nameText, "Plain Save %d", run);
        std::array<std::string, 9> names;
        SQLINTEGER user = 1042, type = 0, instanceId = 0, resultId = 0;
        // The name is passed with its byte count instead of relying on its terminator. "Plain Save
        // 20" gives 13, well within the declared 30.
        SQLLEN nameLength = static_cast<SQLLEN>(std::string(nameText).size()), zero = 0;
        // The chain stops at the first failure, so instanceId is read only after both binding and
        // insert have worked.
        ok = ok && Bind(instance, 1, &user, &zero) && Bind(instance, 2, &type, &zero) &&
             SQL_SUCCEEDED(SQLBindParameter(instance, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 30, 0, nameText, 0,
                                            &nameLength)) &&
             SQL_SUCCEEDED(SQLExecute(instance)) && FetchId(instance, instanceId);
        // Bound once, before the loop: from then on a new row only needs new values in numbers.
        for (SQLUSMALLINT n = 1; ok && n <= 14; ++n)
            ok = Bind(result, n, &numbers[n - 1], &lengths[n - 1]);
        ok = ok && SQL_SUCCEEDED(SQLBindParameter(result, 15, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &width, 0,
                                                  &lengths[14]));
        SQLINTEGER bptValues[7] = {};
        SQLLEN bptLengths[7] = {};
        for (SQLUSMALLINT n = 1; ok && n <= 7; ++n)
            ok = Bind(bpt, n, &bptValues[n - 1], &bptLengths[n - 1]);
        for (int s = 1; ok && s <= kStores; ++s)
            for (int m = 1; ok && m <= kMerch; ++m) {
                // In the column order of the insert. For s = 2 and m = 3 the row is the instance
                // id, 2, 503, 5, 3, 3, 30, 51, 3, 92003, 1, -1, 1, 0. It is copied into numbers
                // because that is the array the statement is bound to.
                const SQLINTEGER values[14] = {instanceId, s, 500 + m, 5, m, m, m * 10, 51, 3, 92000 + m, 1, -1, 1, 0};
                std::copy(std::begin(values), std::end(values), numbers);
                // The node's own name, then its parents from the nearest up to "Food", then four
                // empty strings for the levels that do not exist. The string storage can move when
                // names is assigned, so these nine parameters are bound anew for each row.
                names = {"Cereal " + std::to_string(m), "Cereal", "Breakfast", "Grocery", "Food", "", "", "", ""};
                for (SQLUSMALLINT n = 0; ok && n < 9; ++n) {
                    lengths[15 + n] = static_cast<SQLLEN>(names[n].size());
                    // An empty name still declares a column size of 1, as ODBC drivers may refuse
                    // 0. Its length of 0 makes it an empty string and not NULL.
                    ok = SQL_SUCCEEDED(SQLBindParameter(result, static_cast<SQLUSMALLINT>(16 + n), SQL_PARAM_INPUT,
                                                        SQL_C_CHAR, SQL_VARCHAR, names[n].empty() ? 1 : names[n].size(),
                                                        0, names[n].data(), 0, &lengths[15 + n]));
                }
                // FetchId also closes the cursor, without which the next execute of this statement
                // would fail.
                ok = ok && SQL_SUCCEEDED(SQLExecute(result)) && FetchId(result, resultId);
                const SQLINTEGER map[7] = {resultId, s, 500 + m, 5, 92000 + m, 1, 500 + m};
                std::copy(std::begin(map), std::end(map), bptValues);
                ok = ok && SQL_SUCCEEDED(SQLExecute(bpt));
            }
        // Runs on success and on failure alike, before the transaction is ended; a statement that
        // could not be prepared is null and is skipped.
        for (SQLHSTMT h : {instance, result, bpt})
            if (h)
                SQLFreeHandle(SQL_HANDLE_STMT, h);
        // The rollback takes the instance row and all rows written so far with it, so a failed run
        // leaves no partial instance.
        if (!ok) {
            m_pDb->Rollback();
            return false;
        }
        // The procedures start only after the rows are committed, in a transaction of their own.
        if (!m_pDb->CommitTrans() || !m_pDb->BeginTrans())
            return false;
        ok = Call("{ call tsydata.p_CopySection_mod(?)}", instanceId) && Call("{ call tsydata.p_CalcRecFaces_mod(?)}", instanceId);
        // The commit comes first in the expression, so the transaction is ended even when a call
        // failed; ok then still makes the result false.
        return m_pDb->CommitTrans() && ok;
    }

private:
    // Returns a prepared statement that the caller has to free, or a null handle. If preparing
    // fails, the handle is freed here.
    SQLHSTMT Statement(const char* sql)
    {
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_pDb->m_hdbc, &h)))
            return SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLPrepare(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS))) {
            SQLFreeHandle(SQL_HANDLE_STMT, h);
            return SQL_NULL_HSTMT;
        }
        return h;
    }
    // Binds an integer input. The length is set to 0 because for a fixed-size type only the NULL
    // marker would matter. Both pointers must stay valid until the last execute.
    static bool Bind(SQLHSTMT h, SQLUSMALLINT n, SQLINTEGER* value, SQLLEN* length)
    {
        *length = 0;
        return SQL_SUCCEEDED(SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, value, 0, length));
    }
    // Reads the single returned id. SQL_CLOSE drops only the cursor, also after a failed fetch;
    // the prepared statement and its bindings stay for the next row.
    static bool FetchId(SQLHSTMT h, SQLINTEGER& id)
    {
        SQLLEN indicator = 0;
        const bool ok = SQL_SUCCEEDED(SQLFetch(h)) && SQL_SUCCEEDED(SQLGetData(h, 1, SQL_C_SLONG, &id, 0, &indicator));
        SQLFreeStmt(h, SQL_CLOSE);
        return ok;
    }
    // Runs a procedure with the instance id as its one parameter. Unlike the inserts, it accepts
    // plain SQL_SUCCESS only, so a call that returns with a warning counts as failed.
    bool Call(const char* sql, SQLINTEGER instanceId)
    {
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_pDb->m_hdbc, &h)))
            return false;
        SQLLEN length = 0;
        const bool ok =
            SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_DECIMAL, 10, 0, &instanceId, 0, &length)) &&
            SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS) == SQL_SUCCESS;
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        return ok;
    }

    CDatabase* m_pDb;
};

// The database is created and filled before the connection opens, because the connect string comes
// from it. The user is set before the preferences are initialized.
bool OpenSaveSetting()
{
    SaveSetting& s = TheSaveSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    s.database->Execute(SaveFillStatement());
    testsupport::QtApp();
    testsupport::InstallDialogHooks();
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(strings, strings);
    CTsyLogon::InitUserInfo("planner pw 1042 42 dsn u p");
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(s.database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    CAppOptions::SetUser(2);
    if (!CPreference::Initialize()) {
        std::fprintf(stderr, "no preferences\n");
        return false;
    }
    return true;
}

void SaveBesidePlainInserts(benchmark::State& state)
{
    SaveSetting& s = TheSaveSetting();
    PlainSave plain(s.db.get());
    // Starts at 0 and is raised before each run, so the first plain instance is "Plain Save 1",
    // which the query below counts.
    int plainRuns = 0;
    auto save = [&] {
        if (!SaveOnce(s))
            state.SkipWithError("the instance was not saved");
    };
    auto baseline = [&] {
        if (!plain.Run(++plainRuns))
            state.SkipWithError("the plain inserts failed");
    };
    TimeInTurns(state, save, baseline);
    s.saveMs = state.counters["scene ms"];
    s.plainMs = state.counters["plain ms"];
    s.ratio = state.counters["ratio"];
    // Both wrote the same rows.
    const std::string saved = s.database->QueryValue(
        "SELECT count(*) FROM tsydata.automod_results r JOIN tsydata.automod_instance i USING (mod_instance_id)"
        " WHERE i.mod_instance_name = 'Bench Save 1'");
    const std::string plainRows = s.database->QueryValue(
        "SELECT count(*) FROM tsydata.automod_results r JOIN tsydata.automod_instance i USING (mod_instance_id)"
        " WHERE i.mod_instance_name = 'Plain Save 1'");
    // Only the first run of each side is counted, and only its result rows. Both counts arrive as
    // text, so 500 is compared as "500".
    if (saved != std::to_string(kCombinations) || plainRows != saved)
        state.SkipWithError("the two saves wrote different rows");
    state.counters["rows"] = kCombinations;
}

// Neither side deletes what it wrote, so the tables grow with each run. The fixed count keeps that
// growth from depending on the speed of the machine.
BENCHMARK(SaveBesidePlainInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!OpenSaveSetting()) {
        std::fprintf(stderr, "the benchmark's database could not be set up\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SaveSetting& s = TheSaveSetting();
    // The goal is only printed: the exit code is 0 whatever the ratio.
    std::printf("Save of %d combinations %.1f ms, the same inserts as plain statements %.1f ms: ratio %.2f (goal at most 2)\n",
                kCombinations, s.saveMs, s.plainMs, s.ratio);
    // Torn down by hand, since the setting is static and would otherwise live past main:
    // preferences, then the connection, then the database it was connected to.
    CPreference::Cleanup();
    s.db.reset();
    s.database.reset();
    return 0;
}
