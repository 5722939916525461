// The assortment wizard's financial targets step loading and working out its grid for 300
// categories and 6 measures (sales, units, margin, inventory, receipts and the calculated
// margin %): the sample's in-progress cereal plan with 300 categories of its own, chain history
// over 38 periods and plan rows over 26, reached from its set-up with Next, and the grid's rows
// rebuilt and loaded again (hint 1017: plan and history through the level-1 cube, the stored
// targets, totals, shares and goals) and repainted. Against a plain ODBC fetch of the same plan,
// history and target rows, summed per category and measure in plain loops, with the same totals,
// shares and margin %, set as texts into a grid-kit grid of the same rows and columns and
// repainted. The two are timed in turns; the medians and their ratio are printed.
#include "InTurns.h"
#include "PlanWindowBench.h"

#include "PlanWindowFixture.h"

#include "workflow/FincTargetViewGrid.h"

#include "DialogHooks.h"
#include "TestEnvironment.h"

#include "LorvantiDb.h"
#include "shell/RivletApp.h"

#include "GXGridWnd.h"
#include "GXRange.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCategories = 300;
constexpr int kFirstCategory = 40001;
constexpr int kStored = 5;  // sales, units, margin, inventory, receipts; the margin % is worked out

// 300 level-4 categories beside cereal (31) in the tree, the plan's categories and targets
// replaced by them, the chain's history (weeks 1 to 26, the months of 2025) and plan (weeks 1 to
// 26) rows for each, and inventory and receipts added to the grid set's measures.
std::string TargetsSql()
{
    const std::string ids = "generate_series(" + std::to_string(kFirstCategory) + ", " +
                            std::to_string(kFirstCategory + kCategories - 1) + ") c";
    const std::string measures = "measure1, measure2, measure3, measure4, measure5";
    const std::string values = "9000 + (c * 37) % 4000 + p * 10, 3000 + (c * 13) % 900 + p, 2700 + (c * 7) % 1300 + p * 3,"
                               " 500 + c % 250, 800 + (c * 3) % 600";
    return "INSERT INTO tsydata.lv4cmast (lv4cmast_id, name, lv4cmast_userid, const_cat_id, consumer_seg_id, sort_order)"
           " SELECT c, 'Category ' || c, 'K' || c, 1, 1, c FROM " + ids + ";"
           "INSERT INTO tsydata.lv4ctree (lv4ctree_id, lv4cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id, lv3ctree_id,"
           " lv3cmast_id, sort_order) SELECT c, c, t.lv1cmast_id, t.lv2ctree_id, t.lv2cmast_id, t.lv3ctree_id, t.lv3cmast_id, c"
           " FROM tsydata.lv4ctree t, " + ids + " WHERE t.lv4ctree_id = 31;"
           "DELETE FROM tsydata.spx_cat WHERE assortment_id = 3 AND category_level = 4;"
           "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id, cat_status, target_sales,"
           " target_units, target_margin, target_inventory, target_receipts) SELECT 800000 + c, 3, 4, c, 1,"
           " 250000 + c, 80000 + c, 75000 + c, 15000 + c, 22000 + c FROM " + ids + ";"
           "DELETE FROM tsydata.mfinc WHERE loc_level = 1; DELETE FROM tsydata.mplan WHERE loc_level = 1;"
           "INSERT INTO tsydata.mfinc (mfinc_id, merch_level, loc_id, time_id, loc_level, merch_id, time_level, market_type,"
           " period_year, period_no, " + measures + ") SELECT 2000000 + c * 100 + p, 4, 1, CASE WHEN p <= 26 THEN p ELSE"
           " 2474 + p END, 1, c, CASE WHEN p <= 26 THEN 54 ELSE 53 END, 1, CASE WHEN p <= 26 THEN 2026 ELSE 2025 END,"
           " CASE WHEN p <= 26 THEN p ELSE p - 26 END, " + values + " FROM " + ids + ", generate_series(1, 38) p;"
           "INSERT INTO tsydata.mplan (mplan_id, merch_level, loc_id, loc_level, time_id, time_level, merch_id, period_year,"
           " period_no, " + measures + ") SELECT 3000000 + c * 100 + p, 4, 1, 1, p, 54, c, 2026, p, " + values +
           " FROM " + ids + ", generate_series(1, 26) p;"
           "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width, shown,"
           " frozen, summary_kind) VALUES (33, 1, 5, 25272, 'Inventory', 12, 1, 0, 0), (33, 1, 6, 25273, 'Receipts', 12, 1, 0, 0)";
}

// Reads every row of a statement with SQLGetData as numbers.
std::vector<std::vector<double>> Fetch(CLorvantiDb* pDb, std::string sql)
{
    std::vector<std::vector<double>> rows;
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
    SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(hstmt, &columns);
    char buffer[64];
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
        std::vector<double>& row = rows.emplace_back(static_cast<size_t>(columns), 0.0);
        for (SQLUSMALLINT i = 1; i <= columns; ++i) {
            SQLLEN indicator = 0;
            SQLGetData(hstmt, i, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            if (indicator != SQL_NULL_DATA)
                row[i - 1] = std::atof(buffer);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return rows;
}

std::string IdList(const CPtrList* pList)
{
    std::string ids;
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        ids += (ids.empty() ? "" : ",") + std::to_string(*static_cast<const long*>(pList->GetNext(pos)));
    return ids;
}

std::string Amount(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The plain program: plan, history and target rows fetched and summed per category and
// measure, each measure a block of a heading, its categories and a total, with the shares of
// the totals, the goals and the margin % of the sums, set as texts into its grid.
class PlainTargets {
public:
    PlainTargets(CLorvantiDb* pDb, std::string planPeriods, std::string historyPeriods, std::vector<std::pair<long, std::string>> categories)
        : m_pDb(pDb), m_planPeriods(std::move(planPeriods)), m_historyPeriods(std::move(historyPeriods)),
          m_categories(std::move(categories))
    {
        for (const auto& [id, name] : m_categories)
            m_categoryIds += (m_categoryIds.empty() ? "" : ",") + std::to_string(id);
    }

    void Create(CWnd* pParent, const CRect& rect, ROWCOL columns)
    {
        m_columns = columns;
        m_grid.Create(WS_VISIBLE, rect, pParent, 7100);
        m_grid.SetColCount(columns);
        m_grid.SetRowCount(static_cast<ROWCOL>((kStored + 1) * (m_categories.size() + 2)));
    }

    // Sales, units, margin, inventory, receipts of each category: history, plan and target.
    using Sums = std::map<long, std::array<double, kStored>>;
    Sums Sum(const std::string& sql)
    {
        Sums sums;
        for (const auto& row : Fetch(m_pDb, sql)) {
            std::array<double, kStored>& sum = sums[static_cast<long>(row[0])];
            for (int m = 0; m < kStored; ++m)
                sum[static_cast<size_t>(m)] += row[static_cast<size_t>(m) + 1];
        }
        return sums;
    }

    void Load()
    {
        const std::string facts = "merch_id, measure1, measure2, measure3, measure4, measure5";
        const std::string where = " WHERE loc_level = 1 AND loc_id IN (1) AND merch_level = 4 AND merch_id IN (" + m_categoryIds +
                                  ") AND time_id IN (";
        const Sums history = Sum("SELECT " + facts + " FROM tsydata.mfinc" + where + m_historyPeriods + ")");
        const Sums plan = Sum("SELECT " + facts + " FROM tsydata.mplan" + where + m_planPeriods + ")");
        const Sums targets = Sum("SELECT ctree_id, target_sales, target_units, target_margin, target_inventory, target_receipts"
                                 " FROM tsydata.spx_cat WHERE assortment_id = 3 AND category_level = 4");
        // Per measure: the columns' totals, then the rows.
        auto value = [](const Sums& sums, long id, int m) {
            const auto found = sums.find(id);
            if (found == sums.end())
                return 0.0;
            if (m < kStored)
                return found->second[static_cast<size_t>(m)];
            return found->second[0] != 0 ? found->second[2] * 100 / found->second[0] : 0.0;
        };
        ROWCOL row = 1;
        static const char* const names[] = {"Sales", "Units", "Margin", "Inventory", "Receipts", "Margin %"};
        for (int m = 0; m <= kStored; ++m) {
            std::array<double, 3> total{};
            for (const auto& [id, name] : m_categories) {
                total[0] += value(history, id, m < kStored ? m : 0);
                total[1] += value(plan, id, m < kStored ? m : 0);
                total[2] += value(targets, id, m < kStored ? m : 0);
            }
            if (m == kStored) {
                std::array<double, 3> margin{};
                for (const auto& [id, name] : m_categories) {
                    margin[0] += value(history, id, 2);
                    margin[1] += value(plan, id, 2);
                    margin[2] += value(targets, id, 2);
                }
                for (size_t c = 0; c < 3; ++c)
                    total[c] = total[c] != 0 ? margin[c] * 100 / total[c] : 0;
            }
            m_grid.SetValueRange(CGXRange(row++, 0), names[m]);
            for (const auto& [id, name] : m_categories) {
                const double h = value(history, id, m), p = value(plan, id, m), t = value(targets, id, m);
                const std::string texts[] = {name, Amount(h), Amount(total[0] ? h * 100 / total[0] : 0), Amount(p),
                                             Amount(total[1] ? p * 100 / total[1] : 0), Amount(t), Amount(t),
                                             Amount(p ? t * 100 / p : 0)};
                for (ROWCOL c = 0; c <= m_columns && c < 8; ++c)
                    m_grid.SetValueRange(CGXRange(row, c), texts[c].c_str());
                ++row;
            }
            const std::string texts[] = {"Total", Amount(total[0]), "100.00", Amount(total[1]), "100.00", Amount(total[2]),
                                         Amount(total[2]), Amount(total[1] ? total[2] * 100 / total[1] : 0)};
            for (ROWCOL c = 0; c <= m_columns && c < 8; ++c)
                m_grid.SetValueRange(CGXRange(row, c), texts[c].c_str());
            ++row;
        }
        m_planSales = 0;
        for (const auto& [id, sums] : plan)
            m_planSales += sums[0];
    }
    void Repaint()
    {
        m_grid.Invalidate(TRUE);
        m_grid.UpdateWindow();
    }
    double PlanSales() const { return m_planSales; }

private:
    CLorvantiDb* m_pDb;
    std::string m_planPeriods, m_historyPeriods, m_categoryIds;
    std::vector<std::pair<long, std::string>> m_categories;
    CGXGridWnd m_grid;
    ROWCOL m_columns = 0;
    double m_planSales = 0;
};

class Bench : public plantest::PlanWindowTest {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        SetUpTestSuite();
        Execute(TargetsSql());
    }
    static void DropDatabase() { TearDownTestSuite(); }
    void Start() { SetUp(); }
    void Stop()
    {
        if (m_pDoc)
            m_pDoc->SetDocModifiedFlag(FALSE);
        TearDown();
    }
    // The targets step of the in-progress plan, from its set-up with Next.
    CFincTargetViewGrid* OpenTargets()
    {
        testsupport::MessageBoxScript boxes;
        m_pFrame = OpenPlanList("AS-CER-27");
        if (!m_pFrame)
            return nullptr;
        m_pFrame->OnNext();
        m_pDoc = SetupOf(m_pFrame)->GetDocument();
        testsupport::ProcessPendingEvents();
        return dynamic_cast<CFincTargetViewGrid*>(m_pFrame->GetStepWindow(1));
    }
    CAssortmentDoc* Document() const { return m_pDoc; }
    CWnd* Frame() const { return m_pFrame; }
    CLorvantiDb* Db() const { return m_app->GetLorvantiDb(); }

private:
    CClusterSplitterFrame* m_pFrame = nullptr;
    CAssortmentDoc* m_pDoc = nullptr;
};

double g_view = 0, g_plain = 0;

void LoadTargets(benchmark::State& state, Bench& bench)
{
    CFincTargetViewGrid* pGrid = bench.OpenTargets();
    CAssortmentDoc* pDoc = bench.Document();
    if (!pGrid || !pDoc || pGrid->GetCategoryCount() != kCategories || pGrid->GetMeasureCount() - 1 < kStored + 1) {
        state.SkipWithError("the plan's targets did not come up with 300 categories and 6 measures");
        return;
    }
    std::vector<std::pair<long, std::string>> categories;
    for (POSITION pos = pDoc->m_pCategoryList->GetHeadPosition(); pos;) {
        const auto* pCategory = static_cast<const CIdText*>(pDoc->m_pCategoryList->GetNext(pos));
        categories.emplace_back(pCategory->GetId(), static_cast<LPCTSTR>(pCategory->GetText()));
    }
    CRect client;
    pGrid->GetClientRect(&client);
    PlainTargets plain(bench.Db(), IdList(pDoc->m_pPlanPeriods), IdList(pDoc->m_pHistoryPeriods), std::move(categories));
    plain.Create(bench.Frame(), client, pGrid->GetColCount());
    plain.Load();
    // Both show the same plan: the grid's plan sales total is the plain sum.
    pGrid->OnUpdate(nullptr, 1017, nullptr);
    double shown = 0;
    for (ROWCOL r = 1; r <= pGrid->GetRowCount(); ++r)
        if (CTargetCellItem* pItem = pGrid->RowItem(r); pItem && pItem->GetKind() == CTargetCellItem::kTotal) {
            shown = CFincTargetViewGrid::ParseAmount(pGrid->CellText(r, CFincTargetViewGrid::kPlan));
            break;
        }
    if (std::fabs(shown - plain.PlanSales()) > 0.5) {
        std::fprintf(stderr, "plan sales: grid %.2f, plain %.2f\n", shown, plain.PlanSales());
        state.SkipWithError("the grid's plan sales differ from the plain sum");
        return;
    }

    TimeInTurns(
        state,
        [&] {
            pGrid->OnUpdate(nullptr, 1017, nullptr);
            pGrid->UpdateWindow();
        },
        [&] {
            plain.Load();
            plain.Repaint();
        });
    g_view = state.counters["scene ms"];
    g_plain = state.counters["plain ms"];
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<Bench>(argc, argv, "load the targets of 300 categories x 6 measures", LoadTargets, "grid ms",
                                     "300 categories x 6 measures, one calculated", g_view, g_plain);
}
