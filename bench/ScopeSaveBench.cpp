// The scope of an assortment plan of 2,000 stores, 200 categories and 52 plan and 52 history
// periods saved by the plan scope form (SaveScope, every list changed: the periods and
// locations rewritten, the 200 categories exchanged for 200 others), against the same deletes
// and inserts sent as plain ODBC statements (the deletes by the plan, the inserts prepared once
// and bound row by row) in one transaction. The two run in turns on a database the benchmark
// fills itself (the sample data set on the test server that scripts/pg-test-server starts);
// prints the ratio of the medians at the end.
#include "AssortmentDoc.h"
#include "ClusterSplitterFrame.h"
#include "workflow/AssortSetup.h"
#include "workflow/AssortplanModule.h"
#include "workflow/ClusterSetup.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "Median.h"
#include "BenchApp.h"
#include "PlanBenchApp.h"
#include "OwnSessionBus.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kStores = 2000;
const int kCategories = 200;
const int kPeriods = 52;
const long kFirstStore = 20001;
const long kFirstCategory = 60001;
// The sample's plan in progress, planned at merchandise level 4.
const long kPlan = 3;
const int kPlanLevel = 4;

struct Setting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
    CMainFrame* pMain = nullptr;
    CClusterSetup* pScope = nullptr;
    CAssortmentDoc* pDoc = nullptr;
    // Saves so far, by either way: each exchanges the categories for the other 200.
    int saves = 0;
    std::vector<double> scopeMs, plainMs;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

std::vector<long> Ids(long first, int count)
{
    std::vector<long> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

// The categories of a save: the first 200 or the next 200, in turns, so every save exchanges them.
std::vector<long> Categories(int save) { return Ids(kFirstCategory + (save % 2) * kCategories, kCategories); }

// Hands the form a new list of the ids with the hint, as the plan list does.
void Tell(CAssortmentDoc& doc, int hint, const std::vector<long>& ids)
{
    auto* pList = new CPtrList;
    for (long id : ids)
        pList->AddTail(new long(id));
    doc.UpdateAllViews(nullptr, hint, reinterpret_cast<CObject*>(pList));
    CAssortmentDoc::ClearList(pList);
    delete pList;
}

bool Open()
{
    Setting& s = TheSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    testsupport::RunSqlScript(s.database->Server(), s.database->Name(), OXEL_SAMPLE_SQL,
                              {{"images_path", "/nonexistent"}});
    s.database->Execute("INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv3loc_id, lv2loc_id) SELECT " +
                        std::to_string(kFirstStore) + " + i, 'B' || i, (SELECT min(lv3loc_id) FROM tsydata.lv3loc),"
                        " (SELECT min(lv2loc_id) FROM tsydata.lv2loc) FROM generate_series(0, " +
                        std::to_string(kStores - 1) + ") AS i");
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 2 2 dsn u p", "oxel_bench_scope", s.map);
    if (!s.app)
        return false;
    CAppOptions::SetUser(2);
    CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", kPlanLevel);
    s.pMain = new CMainFrame;
    if (!s.pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800))) {
        std::fprintf(stderr, "no main frame\n");
        return false;
    }
    s.app->m_pMainWnd = s.pMain;
    s.pMain->ShowWindow(SW_SHOW);
    if (assortplan::OnMessage(118) != 1) {
        std::fprintf(stderr, "no plan window\n");
        return false;
    }
    auto* pFrame = dynamic_cast<CClusterSplitterFrame*>(s.pMain->MDIGetActive());
    auto* pSetup = pFrame ? dynamic_cast<CAssortSetup*>(pFrame->GetSetupForm()) : nullptr;
    if (!pSetup) {
        std::fprintf(stderr, "no plan list\n");
        return false;
    }
    pSetup->SetDlgItemText(CAssortSetup::IDC_ID_FILTER, "AS-CER-27");
    pSetup->Retrieve(0);
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(pFrame->GetStepWindow(0));
    s.pScope = pSplitter ? dynamic_cast<CClusterSetup*>(pSplitter->GetPane(0, 1)) : nullptr;
    s.pDoc = s.pScope ? dynamic_cast<CAssortmentDoc*>(s.pScope->GetDocument()) : nullptr;
    if (!s.pDoc || s.pDoc->m_AssortmentId != kPlan || s.pDoc->m_MerchLevel != kPlanLevel) {
        std::fprintf(stderr, "the plan AS-CER-27 was not chosen\n");
        return false;
    }
    // The scope: the North region's level-1 and level-2 location, the 2,000 stores, the periods.
    Tell(*s.pDoc, 1, {1});
    Tell(*s.pDoc, 2, {1});
    Tell(*s.pDoc, 4, Ids(kFirstStore, kStores));
    Tell(*s.pDoc, 191, Ids(1, kPeriods));
    Tell(*s.pDoc, 190, Ids(1 + kPeriods, kPeriods));
    return true;
}

// The scope saved by the form, every list marked changed.
bool SaveByForm()
{
    Setting& s = TheSetting();
    Tell(*s.pDoc, 10 + kPlanLevel, Categories(s.saves++));
    s.pScope->m_bPlanChanged = s.pScope->m_bHistoryChanged = s.pScope->m_bLocationsChanged = 1;
    s.pScope->m_bMerchChanged = 1;
    const auto start = std::chrono::steady_clock::now();
    const int saved = s.pScope->SaveScope();
    s.scopeMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return saved == 1;
}

bool Succeeded(SQLRETURN rc, HSTMT hstmt)
{
    // A delete that found nothing answers SQL_NO_DATA.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return true;
    SQLCHAR state[6] = {}, text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(SQL_HANDLE_STMT, hstmt, 1, state, &native, text, sizeof text, &length);
    std::fprintf(stderr, "plain statement failed: %s %s\n", state, text);
    return false;
}

struct PlainStatement {
    explicit PlainStatement(CLorvantiDb* pDb) { SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt); }
    ~PlainStatement() { SQLFreeHandle(SQL_HANDLE_STMT, hstmt); }
    bool Run(std::string sql)
    {
        return Succeeded(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), hstmt);
    }
    HSTMT hstmt = SQL_NULL_HSTMT;
};

// Inserts rows of three whole numbers (key, plan, one more) and an optional kind, prepared once.
bool PlainInsert(CLorvantiDb* pDb, const std::string& sql, long firstKey, const std::vector<long>& values,
                 const std::vector<long>& extra, const char* kind)
{
    PlainStatement insert(pDb);
    std::string text = sql;
    if (!Succeeded(SQLPrepare(insert.hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS), insert.hstmt))
        return false;
    SQLINTEGER key = 0, plan = kPlan, value = 0, more = 0;
    char kindText[2] = {kind ? kind[0] : 'P', 0};
    SQLLEN kindLength = 1;
    SQLBindParameter(insert.hstmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &key, 0, nullptr);
    SQLBindParameter(insert.hstmt, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &plan, 0, nullptr);
    SQLBindParameter(insert.hstmt, 3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0, nullptr);
    if (!extra.empty())
        SQLBindParameter(insert.hstmt, 4, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &more, 0, nullptr);
    if (kind)
        SQLBindParameter(insert.hstmt, 4, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, kindText, 2, &kindLength);
    for (size_t i = 0; i < values.size(); ++i) {
        key = static_cast<SQLINTEGER>(firstKey + static_cast<long>(i));
        value = static_cast<SQLINTEGER>(values[i]);
        more = extra.empty() ? 0 : static_cast<SQLINTEGER>(extra[i]);
        if (!Succeeded(SQLExecute(insert.hstmt), insert.hstmt))
            return false;
    }
    return true;
}

std::string List(const std::vector<long>& ids)
{
    std::string list;
    for (long id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return list;
}

// The same deletes and inserts as plain statements in one transaction: the plan's header
// marked, the periods and locations deleted by the plan and inserted again, the stores that
// left the scope dropped, the categories not chosen any more deleted and the new ones inserted.
bool SavePlainly()
{
    Setting& s = TheSetting();
    CLorvantiDb* pDb = s.app->GetLorvantiDb();
    const std::vector<long> categories = Categories(s.saves++);
    const std::vector<long> stores = Ids(kFirstStore, kStores);
    const std::string plan = std::to_string(kPlan);
    const auto start = std::chrono::steady_clock::now();
    SQLSetConnectAttr(pDb->m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    bool ok = true;
    {
        PlainStatement statement(pDb);
        CIdGen keys(pDb);
        ok = statement.Run("UPDATE tsydata.lv9spx_mast SET generation_state = 5 WHERE assortment_id = " + plan) &&
             statement.Run("DELETE FROM tsydata.spx_periods WHERE assortment_id = " + plan);
        const int periodsTable = 133, locationsTable = 132, categoriesTable = 131;
        ok = ok &&
             PlainInsert(pDb,
                         "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type)"
                         " VALUES (?, ?, ?, ?)",
                         keys.GetNextId(periodsTable, 0, kPeriods), Ids(1 + kPeriods, kPeriods), {}, "P") &&
             PlainInsert(pDb,
                         "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type)"
                         " VALUES (?, ?, ?, ?)",
                         keys.GetNextId(periodsTable, 0, kPeriods), Ids(1, kPeriods), {}, "H");
        ok = ok && statement.Run("DELETE FROM tsydata.lv10spx_store WHERE assortment_id = " + plan +
                                 " AND lv4loc_id NOT IN (SELECT lv4loc_id FROM tsydata.lv4loc WHERE lv4loc_id IN (" +
                                 List(stores) + "))");
        ok = ok && statement.Run("DELETE FROM tsydata.spx_location WHERE assortment_id = " + plan);
        std::vector<long> locations = {1, 1};
        std::vector<long> levels = {1, 2};
        for (long store : stores) {
            locations.push_back(store);
            levels.push_back(4);
        }
        ok = ok && PlainInsert(pDb,
                               "INSERT INTO tsydata.spx_location (spx_location_id, assortment_id, loc_id, loc_level)"
                               " VALUES (?, ?, ?, ?)",
                               keys.GetNextId(locationsTable, 0, static_cast<int>(locations.size())), locations, levels,
                               nullptr);
        ok = ok && statement.Run("DELETE FROM tsydata.spx_cat WHERE assortment_id = " + plan +
                                 " AND category_level = " + std::to_string(kPlanLevel) + " AND ctree_id NOT IN (" +
                                 List(categories) + ")");
        ok = ok && PlainInsert(pDb,
                               "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, ctree_id, category_level)"
                               " VALUES (?, ?, ?, ?)",
                               keys.GetNextId(categoriesTable, 0, kCategories), categories,
                               std::vector<long>(categories.size(), kPlanLevel), nullptr);
    }
    ok = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, pDb->m_hdbc, ok ? SQL_COMMIT : SQL_ROLLBACK)) && ok;
    SQLSetConnectAttr(pDb->m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    s.plainMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return ok;
}

// What a save left in the tables, for both ways alike.
std::string Stored()
{
    Setting& s = TheSetting();
    return s.database->QueryValue(
        "SELECT (SELECT count(*) FROM tsydata.spx_location WHERE assortment_id = 3) || ' ' || (SELECT count(*) FROM"
        " tsydata.spx_periods WHERE assortment_id = 3) || ' ' || (SELECT count(*) || ' ' || max(ctree_id) FROM"
        " tsydata.spx_cat WHERE assortment_id = 3)");
}

// Each iteration both, the first of the pair alternating.
void SaveScopeInTurns(benchmark::State& state)
{
    Setting& s = TheSetting();
    bool formFirst = true;
    for (auto _ : state) {
        bool ok = true;
        if (formFirst) {
            ok = SaveByForm() && SavePlainly();
        } else {
            ok = SavePlainly() && SaveByForm();
        }
        formFirst = !formFirst;
        if (!ok) {
            state.SkipWithError("a save failed");
            break;
        }
    }
    const double form = Median(s.scopeMs), plain = Median(s.plainMs);
    state.counters["form ms"] = form;
    state.counters["plain ms"] = plain;
    state.counters["ratio"] = plain > 0 ? form / plain : 0;
}

BENCHMARK(SaveScopeInTurns)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!Open()) {
        std::fprintf(stderr, "the plan scope form could not be opened on the benchmark's database\n");
        return 1;
    }
    // Both ways store the same: checked once each before timing.
    Setting& s = TheSetting();
    const std::string expected = std::to_string(kStores + 2) + " " + std::to_string(2 * kPeriods) + " " +
                                 std::to_string(kCategories + 1) + " ";
    const bool formSaved = SaveByForm();
    const std::string afterForm = Stored();
    const bool plainSaved = SavePlainly();
    const std::string afterPlain = Stored();
    std::fprintf(stderr, "stored (locations, periods, categories, last category) by the form %s, plainly %s\n",
                afterForm.c_str(), afterPlain.c_str());
    const bool byForm = formSaved && afterForm == expected + std::to_string(Categories(0).back());
    const bool plainly = plainSaved && afterPlain == expected + std::to_string(Categories(1).back());
    if (!byForm || !plainly) {
        std::fprintf(stderr, "the two ways did not store the same scope (form %d %d, plain %d %d)\n", formSaved, byForm, plainSaved, plainly);
        return 1;
    }
    s.scopeMs.clear();
    s.plainMs.clear();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double form = Median(s.scopeMs), plain = Median(s.plainMs);
    if (plain > 0)
        std::printf("scope save %.1f ms, plain statements %.1f ms (medians) for %d stores, %d categories, %d + %d periods:"
                    " ratio %.2f (goal at most 2)\n",
                    form, plain, kStores, kCategories, kPeriods, kPeriods, form / plain);
    if (s.pMain)
        s.pMain->DestroyWindow();
    s.app.reset();
    s.database.reset();
    return 0;
}
