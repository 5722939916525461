// The Business View Manager filling all its pages from 5,000 sets of 40 types (each page
// listing its types' sets grouped by type name, with the default ticked), against a plain
// ODBC fetch of the same rows per page, each set as "\tname\ttype" text with its tick into the
// same list control of the same sheet, side by side on a database the benchmark fills itself
// (on the test server that scripts/pg-test-server starts). Prints the ratio at the end.
#include "viewcfg/CfgSetPage.h"
#include "ColCheckListBox.h"

#include "SchemaMapping.h"

#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "BenchApp.h"
#include "OwnSessionBus.h"
#include "PlanBenchApp.h"
#include "RatioReporter.h"

#include "afxdlgs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kSets = 5000;

// Forty types of the pages: (type, basic type, its name as the library gives it).
struct BenchType {
    int type;
    int basicType;
    const char* name;
};
const std::vector<BenchType> kTypes = {
    {1, 0, "Layout Editor"}, {3, 0, "Item Editor"}, {4, 0, "Scanned Product"}, {5, 0, "Item Editor Products"},
    {7, 0, "Database Editor"}, {8, 0, "Database Catalog"}, {19, 0, "Add Record"}, {20, 0, "Add Planogram"},
    {21, 0, "Add Product"}, {22, 0, "Model Products Editor"}, {51, 0, "Planogram Manager"},
    {54, 0, "Planogram Assignments"}, {60, 0, "Assortment Layout Plan"}, {63, 0, "BPT Manager"},
    {65, 0, "BPT Assortment Layout Plan"}, {9, 1, "Comparative Analysis"}, {10, 1, "Layout"},
    {25, 1, "Assortment Layout"}, {11, 2, "Comparative Analysis"}, {12, 2, "Item Analysis"}, {13, 2, "Layout"},
    {14, 2, "Layout Editor"}, {15, 2, "Database Grid"}, {30, 2, "Assortment Plan Grid"}, {31, 2, "Cluster Grid"},
    {32, 2, "Assortment Products"}, {33, 2, "Assortment Targets"}, {46, 2, "Product Analysis"},
    {61, 2, "Assortment Layout Plan"}, {80, 2, "Planogram Maintenance"}, {37, 4, "Planogram Manager"},
    {38, 4, "Financial Targets"}, {39, 4, "Database Editor"}, {40, 4, "Cluster Editor"},
    {41, 4, "Model Products Editor"}, {42, 4, "BPT Manager"}, {43, 4, "Assortment Layout Plan"},
    {75, 4, "Layout Editor"}, {78, 4, "Layout"}, {74, 7, "Layout"}};

// The pages of the manager in its order: basic type and caption string.
const std::vector<std::pair<int, UINT>> kPages = {{0, 143}, {1, 144}, {2, 145}, {7, 178}, {4, 150}, {5, 176}, {6, 177}};

struct ListSetting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    std::unique_ptr<CPlanBenchApp> app;
    CSchemaMapping map;
};

ListSetting& TheListSetting()
{
    static ListSetting setting;
    return setting;
}

bool OpenListBench()
{
    ListSetting& s = TheListSetting();
    s.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    std::string types;
    for (size_t i = 0; i < kTypes.size(); ++i)
        types += (i ? "," : "") + std::to_string(kTypes[i].type);
    // 125 sets of each type, a third each the user's, the group's and everybody's; the first
    // of a type its default.
    s.database->Execute(
        "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (1, 'Planners');"
        "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type, tsy_group_id, group_config,"
        " global_config) VALUES (1, 'PLANNER', 'P', 1, 'Y', 'Y');"
        "INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) SELECT"
        " 'Set ' || lpad((n / 40)::text, 4, '0') || ' of ' || t, t, 1 + n % 3, CASE n % 3 WHEN 2 THEN 0 ELSE 1 END,"
        " CASE WHEN n < 40 THEN 1 ELSE 0 END FROM generate_series(0, " +
        std::to_string(kSets - 1) + ") n, LATERAL (SELECT (ARRAY[" + types +
        "])[1 + n % 40] AS t) picked");
    testsupport::InstallDialogHooks();
    s.app = OpenBenchApp<CPlanBenchApp>(*s.database, "PLANNER pw 1 1 dsn u p", "oxel_bench_business_views", s.map);
    if (!s.app)
        return false;
    CTsyLogon::ReadConfigRights(s.app->GetLorvantiDb(), 1);
    return true;
}

// Shows the sheet, makes each page active in turn (action on each), and cancels it.
void VisitPages(CCfgMgrDialog& sheet, const std::function<void(int, CPropertyPage&)>& action)
{
    testsupport::SheetScript script(60000);
    for (size_t i = 0; i < kPages.size(); ++i)
        script.OnPage(272, [&, i](CPropertySheet& shown, CPropertyPage& page) {
            action(static_cast<int>(i), page);
            if (i + 1 < kPages.size())
                shown.SetActivePage(static_cast<int>(i) + 1);
            else
                shown.PressButton(PSBTN_CANCEL);
        });
    sheet.DoModal();
}

long ListedRows(CPropertyPage& page) { return static_cast<CListBox*>(page.GetDlgItem(261))->GetCount(); }

void BusinessViewManagerPages(benchmark::State& state)
{
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        CCfgMgrDialog sheet("Business View Manager");
        for (const auto& [basicType, caption] : kPages)
            sheet.AddPage(basicType == 4 ? new CHFSetPage : new CCfgSetPage(basicType, caption));
        VisitPages(sheet, [&](int, CPropertyPage& page) { rows += ListedRows(page); });
    }
    if (rows != kSets)
        state.SkipWithError("the pages did not list every set");
    state.SetItemsProcessed(state.iterations() * kSets);
}

// A page of the same template whose set list is the same list control, filled plainly.
class CPlainListPage : public CPropertyPage {
public:
    explicit CPlainListPage(UINT nIDCaption) : CPropertyPage(272, nIDCaption) {}
    CColCheckListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CPropertyPage::DoDataExchange(pDX);
        DDX_Control(pDX, 261, m_list);
    }
};

// The same rows of a basic type fetched plainly (name, type, default flag, in the pages'
// order), each set into the page's list as its text and tick.
void PlainFill(CLorvantiDb* pDb, int basicType, CColCheckListBox& list)
{
    std::map<int, std::string> names;
    std::string types;
    for (const BenchType& t : kTypes)
        if (t.basicType == basicType) {
            names[t.type] = t.name;
            types += (types.empty() ? "" : ",") + std::to_string(t.type);
        }
    if (types.empty())
        return;
    std::string sql = "SELECT cfg_set_name, cfgmgr_type, default_flag FROM tsyapp.cfg_sets WHERE cfgmgr_type IN (" +
                      types +
                      ") AND ((owner_scope = 1 AND owner_id = 1) OR (owner_scope = 2 AND owner_id = 1) OR owner_scope"
                      " = 3) ORDER BY cfgmgr_type, cfg_set_name";
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
    SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    char name[256], type[32], flag[8];
    SQLLEN indicator = 0;
    list.SetRedraw(FALSE);
    list.ResetContent();
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
        SQLGetData(hstmt, 1, SQL_C_CHAR, name, sizeof name, &indicator);
        SQLGetData(hstmt, 2, SQL_C_CHAR, type, sizeof type, &indicator);
        SQLGetData(hstmt, 3, SQL_C_CHAR, flag, sizeof flag, &indicator);
        const int row = list.AddString(("\t" + std::string(name) + "\t" + names[std::atoi(type)]).c_str());
        list.SetCheck(row, flag[0] == '1' ? 1 : 0);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    list.SetRedraw(TRUE);
}

void PlainFetchIntoTheLists(benchmark::State& state)
{
    CLorvantiDb* pDb = TheListSetting().app->GetLorvantiDb();
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        CCfgMgrDialog sheet("Business View Manager");
        for (const auto& page : kPages)
            sheet.AddPage(new CPlainListPage(page.second));
        VisitPages(sheet, [&](int index, CPropertyPage& page) {
            PlainFill(pDb, kPages[static_cast<size_t>(index)].first, static_cast<CPlainListPage&>(page).m_list);
            rows += ListedRows(page);
        });
    }
    if (rows != kSets)
        state.SkipWithError("the lists did not get every set");
    state.SetItemsProcessed(state.iterations() * kSets);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (!OpenListBench())
        return 1;
    benchmark::RegisterBenchmark("BusinessViewManagerPages", BusinessViewManagerPages)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    benchmark::RegisterBenchmark("PlainFetchIntoTheLists", PlainFetchIntoTheLists)->Unit(benchmark::kMillisecond)->MinTime(2);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double manager = reporter.TimeOf("BusinessViewManagerPages");
    const double plain = reporter.TimeOf("PlainFetchIntoTheLists");
    if (plain > 0)
        std::printf("business view manager / plain fetch into the lists: %.2f\n", manager / plain);
    TheListSetting().app.reset();
    TheListSetting().database.reset();
    return 0;
}
