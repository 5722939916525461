// The master assortment step of the sample's in-progress cereal plan with 10,000 SKUs of its
// own, grouped by their merchandise type (a lookup field shown by its names) with subtotals and
// totals: the grid's SKUs read again through the plan's document, sorted by the lookup's texts,
// grouped, summed and laid out, then painted, then the bucket switched to clearance and back,
// painted each time. Against a plain ODBC fetch of the statement the grid ran (from the SQL
// trace), each column read as text into a grid-kit grid sized once (`PlainGridFetch.h`), the
// rows ordered by the lookup's texts and the groups' sums (sales and quantity) and averages
// (retail and cost) of the shown bucket worked out in a plain loop and set into their rows,
// painted, and the same for the other bucket and back. The two are timed in turns; the medians,
// their ratio and the process's peak memory are printed. The goal is a ratio of at most 2.
#include "InTurns.h"
#include "PlainGridFetch.h"
#include "PlanWindowBench.h"

#include "PlanWindowFixture.h"

#include "productgrids/ProductViewGrid.h"

#include "GridCfg.h"
#include "FieldIdConv.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "GXGridWnd.h"
#include "GXRange.h"

#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Named, not anonymous: the benchmarks build together in batches.
namespace masterloadbench {

constexpr int kSkus = 10000;
constexpr int kTypes = 40;  // merchandise types added beside the sample's four

// 40 more merchandise types, 10,000 products of the plan's category (copies of one of its
// products) spread over the 44 types, the plan's SKUs made for them as the records dialog
// makes them, every tenth in clearance.
std::string SkusSql()
{
    const std::string skus = std::to_string(kSkus);
    return "INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) SELECT 100 + t, 'Type ' || lpad(t::text, 2, '0')"
           " FROM generate_series(1, " + std::to_string(kTypes) + ") t;"
           "CREATE TEMP TABLE bench_products AS SELECT m.*, i AS bench_i FROM tsydata.lv10mast m, generate_series(1, " + skus +
           ") i WHERE m.lv10mast_id = (SELECT min(lv10mast_id) FROM tsydata.assortment_products(3));"
           "UPDATE bench_products SET lv10mast_id = 7000000 + bench_i, upc = lpad((7000000 + bench_i)::text, 12, '0'),"
           " order_code = 'MA-' || lpad(bench_i::text, 5, '0'), name = 'Master ' || bench_i,"
           " merch_lkup = (SELECT merch_id FROM tsyapp.merch_lkup ORDER BY merch_id OFFSET bench_i % 44 LIMIT 1);"
           "ALTER TABLE bench_products DROP COLUMN bench_i;"
           "INSERT INTO tsydata.lv10mast SELECT * FROM bench_products; DROP TABLE bench_products;"
           "DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%';"
           "DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3; SELECT tsydata.build_assortment_skus(3, 1, false);"
           "UPDATE tsydata.lv10spx_sku SET sales = 100 + lv10spx_sku_id % 900, master_qty1 = 10 + lv10spx_sku_id % 50,"
           " retail = 2 + (lv10spx_sku_id % 7) * 0.5, cost = 1 + (lv10spx_sku_id % 5) * 0.25,"
           " clearance = CASE WHEN lv10spx_sku_id % 10 = 0 THEN 1 ELSE 0 END, control_level = 1 WHERE assortment_id = 3";
}

// The plain program: the statement's rows as texts in a grid-kit grid, ordered by the lookup's
// names, each group ending in a row of its sums and averages for the shown bucket, and a total.
class PlainMaster {
public:
    struct Places {
        SQLUSMALLINT type = 0, clearance = 0;
        std::vector<SQLUSMALLINT> summed, averaged;
    };

    PlainMaster(CLorvantiDb* pDb, std::string statement, Places places, std::map<long, std::string> typeNames)
        : m_pDb(pDb), m_statement(std::move(statement)), m_places(std::move(places)), m_typeNames(std::move(typeNames))
    {
    }

    void Create(CWnd* pParent, const CRect& rect)
    {
        m_grid.Create(WS_VISIBLE, rect, pParent, 7100);
        m_grid.Initialize();
    }

    // Fetch, order, group and sum the assortment bucket, and paint.
    void Load()
    {
        Fetch();
        Order();
        Show(0);
    }
    // The other bucket's rows and sums, painted.
    void Show(int bucket)
    {
        const size_t width = m_columns;
        const size_t sums = m_places.summed.size() + m_places.averaged.size();
        const BOOL bUpdate = m_grid.LockUpdate(TRUE);
        m_grid.SetRowCount(0);
        m_grid.SetColCount(static_cast<ROWCOL>(width));
        m_grid.SetRowCount(static_cast<ROWCOL>(m_order.size() + m_groups + 1));
        ROWCOL row = 1;
        std::vector<double> group(sums, 0), total(sums, 0);
        long groupCount = 0, totalCount = 0;
        auto closeGroup = [&](long type) {
            m_grid.SetValueRange(CGXRange(row, 1), m_typeNames[type].c_str());
            for (size_t i = 0; i < sums; ++i) {
                const double value = i < m_places.summed.size() ? group[i] : (groupCount ? group[i] / groupCount : 0);
                m_grid.SetValueRange(CGXRange(row, static_cast<ROWCOL>(i + 2)), Amount(value).c_str());
                total[i] += group[i];
                group[i] = 0;
            }
            totalCount += groupCount;
            groupCount = 0;
            ++row;
        };
        for (size_t k = 0; k < m_order.size(); ++k) {
            const size_t r = m_order[k];
            const long type = TypeOf(r);
            if (k > 0 && TypeOf(m_order[k - 1]) != type)
                closeGroup(TypeOf(m_order[k - 1]));
            if (std::atoi(m_texts[r * width + m_places.clearance - 1].c_str()) != bucket)
                continue;
            for (size_t c = 0; c < width; ++c)
                m_grid.SetValueRange(CGXRange(row, static_cast<ROWCOL>(c + 1)), m_texts[r * width + c].c_str());
            size_t i = 0;
            for (SQLUSMALLINT place : m_places.summed)
                group[i++] += std::atof(m_texts[r * width + place - 1].c_str());
            for (SQLUSMALLINT place : m_places.averaged)
                group[i++] += std::atof(m_texts[r * width + place - 1].c_str());
            ++groupCount;
            ++row;
        }
        if (!m_order.empty())
            closeGroup(TypeOf(m_order.back()));
        m_grid.SetValueRange(CGXRange(row, 1), "Total");
        for (size_t i = 0; i < sums; ++i) {
            const double value = i < m_places.summed.size() ? total[i] : (totalCount ? total[i] / totalCount : 0);
            m_grid.SetValueRange(CGXRange(row, static_cast<ROWCOL>(i + 2)), Amount(value).c_str());
        }
        m_grid.SetRowCount(row);
        m_grid.LockUpdate(bUpdate);
        m_grid.Redraw();
        m_grid.UpdateWindow();
    }
    size_t Rows() const { return m_order.size(); }

private:
    static std::string Amount(double value)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }
    long TypeOf(size_t row) const { return std::atol(m_texts[row * m_columns + m_places.type - 1].c_str()); }
    void Fetch()
    {
        m_texts.clear();
        SQLSMALLINT columns = 0;
        const ROWCOL rows = PlainTextRows(m_pDb, m_statement, m_texts, columns);
        m_columns = static_cast<size_t>(columns);
        m_order.resize(rows);
        for (size_t r = 0; r < rows; ++r)
            m_order[r] = r;
    }
    // By the lookup's names, then the order of the fetch; the number of groups counted.
    void Order()
    {
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](size_t a, size_t b) { return m_typeNames[TypeOf(a)] < m_typeNames[TypeOf(b)]; });
        m_groups = 0;
        for (size_t k = 0; k < m_order.size(); ++k)
            m_groups += k == 0 || TypeOf(m_order[k]) != TypeOf(m_order[k - 1]) ? 1 : 0;
    }

    CLorvantiDb* m_pDb;
    std::string m_statement;
    Places m_places;
    std::map<long, std::string> m_typeNames;
    CGXGridWnd m_grid;
    std::vector<std::string> m_texts;
    std::vector<size_t> m_order;
    size_t m_columns = 0, m_groups = 0;
};

class Bench : public plantest::PlanWindowTest {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        SetUpTestSuite();
        Execute(SkusSql());
    }
    static void DropDatabase() { TearDownTestSuite(); }
    void Start()
    {
        SetUp();
        CAssortDialogs::Register(&m_records);
    }
    void Stop()
    {
        if (m_pFrame)
            if (auto* pDoc = dynamic_cast<CDocument*>(m_pFrame->GetActiveDocument()))
                pDoc->SetModifiedFlag(FALSE);
        TearDown();
    }
    // The plan's master assortment step, reached with Next twice, with the SQL trace on for
    // the grid's first load; the statement it ran kept.
    CProductViewGrid* OpenMaster()
    {
        if (chdir(testsupport::ProcessDir().c_str()) != 0)
            return nullptr;
        std::ofstream(CLorvantiDb::GetSQLFilePath().GetString()).flush();
        m_pFrame = OpenPlanList("AS-CER-27");
        if (!m_pFrame)
            return nullptr;
        m_pFrame->OnNext();
        CAppOptions::SetSaveSQL(TRUE);
        m_pFrame->OnNext();
        CAppOptions::SetSaveSQL(FALSE);
        std::ifstream traced(CLorvantiDb::GetSQLFilePath().GetString());
        m_statement = LastTracedSelect(std::string(std::istreambuf_iterator<char>(traced), {}), "LV10SPX_SKU");
        m_pFrame->MoveWindow(0, 0, 1100, 700);
        testsupport::ProcessPendingEvents();
        return dynamic_cast<CProductViewGrid*>(m_pFrame->GetStepWindow(2));
    }
    const std::string& Statement() const { return m_statement; }
    CWnd* Frame() const { return m_pFrame; }
    CLorvantiDb* Db() const { return m_app->GetLorvantiDb(); }

private:
    plantest::CRecordsAvailable m_records;
    CClusterSplitterFrame* m_pFrame = nullptr;
    std::string m_statement;
};

double g_view = 0, g_plain = 0;

// The grid's column of a field; 0 when it shows none.
ROWCOL ColumnOf(CProductViewGrid& grid, WORD field)
{
    for (int c = 1; c < grid.FieldCount(); ++c)
        if (grid.GetCurrentGridCfg()->GetFieldDef(c)->GetFieldId() == field)
            return static_cast<ROWCOL>(c);
    return 0;
}

void LoadMaster(benchmark::State& state, Bench& bench)
{
    CProductViewGrid* pGrid = bench.OpenMaster();
    if (!pGrid || pGrid->GetRowCount() < static_cast<ROWCOL>(kSkus)) {
        std::fprintf(stderr, "rows: %lu\n", pGrid ? static_cast<unsigned long>(pGrid->GetRowCount()) : 0ul);
        state.SkipWithError("the master assortment did not come up with its 10,000 SKUs");
        return;
    }
    const std::string& statement = bench.Statement();
    if (std::getenv("OXEL_BENCH_SHOW_SQL"))
        std::fprintf(stderr, "%s\n", statement.c_str());
    // Grouped by the merchandise type, with subtotals, as Format > Grid and a sort on its column make it.
    const ROWCOL typeColumn = ColumnOf(*pGrid, CFieldIdConv::AppField2MapField(926, HL_PRODUCT, 1));
    if (!typeColumn) {
        state.SkipWithError("the grid shows no merchandise type");
        return;
    }
    pGrid->m_bShowSubTotals = TRUE;
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetCols(typeColumn, typeColumn));
    pGrid->OnSort();
    pGrid->SetSelection(nullptr);
    ROWCOL subtotals = 0;
    for (ROWCOL r = 2; r < pGrid->GetRowCount(); ++r)
        subtotals += pGrid->IsSubtotalRow(r) ? 1 : 0;
    if (subtotals < 40) {
        std::fprintf(stderr, "subtotal rows: %lu\n", static_cast<unsigned long>(subtotals));
        state.SkipWithError("the grid is not grouped by the merchandise type");
        return;
    }

    PlainMaster::Places places;
    const auto one = [&](const char* table, const char* column) {
        const std::vector<SQLUSMALLINT> found = SelectedColumns(statement, table, {column});
        return found.empty() ? SQLUSMALLINT(0) : found[0];
    };
    places.type = one("LV10MAST", "merch_lkup");
    places.clearance = one("LV10SPX_SKU", "clearance");
    places.summed = SelectedColumns(statement, "LV10SPX_SKU", {"sales", "master_qty1"});
    places.averaged = SelectedColumns(statement, "LV10SPX_SKU", {"retail", "cost"});
    if (!places.type || !places.clearance || places.summed.size() != 2 || places.averaged.size() != 2) {
        std::fprintf(stderr, "the statement: \"%s\"\n", statement.c_str());
        state.SkipWithError("the grid's statement does not select the fields the plain program sums");
        return;
    }
    std::map<long, std::string> names;
    for (const auto& [code, text] : pGrid->GetFieldLookup(static_cast<int>(typeColumn)))
        names[code] = static_cast<LPCTSTR>(text);
    CRect client;
    pGrid->GetClientRect(&client);
    PlainMaster plain(bench.Db(), statement, places, std::move(names));
    plain.Create(bench.Frame(), client);
    plain.Load();
    if (plain.Rows() < static_cast<size_t>(kSkus)) {
        state.SkipWithError("the plain fetch read fewer rows than the grid shows");
        return;
    }

    TimeInTurns(
        state,
        [&] {
            pGrid->Reload();
            pGrid->UpdateWindow();
            // Nothing selected: Clearance switches the shown bucket.
            pGrid->SetSelection(nullptr);
            pGrid->OnClearance();
            pGrid->UpdateWindow();
            pGrid->OnAssortment();
            pGrid->UpdateWindow();
        },
        [&] {
            plain.Load();
            plain.Show(1);
            plain.Show(0);
        });
    g_view = state.counters["scene ms"];
    g_plain = state.counters["plain ms"];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.0f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace masterloadbench

int main(int argc, char** argv)
{
    using namespace masterloadbench;
    return RunPlanWindowBench<Bench>(argc, argv, "load 10,000 SKUs grouped by type and switch buckets", LoadMaster,
                                     "grid ms", "10,000 SKUs, 44 groups, subtotals, totals", g_view, g_plain);
}
