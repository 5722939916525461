// The cluster analysis laying out and painting 2,000 stores in a 4 x 3 grid with their labels:
// the clustering criteria's "Cluster Analysis" (812) on a fresh store list (the plan's stores
// read with their sales, sorted, cut into even groups, the view laid out again) and the view's
// window repainted, on a clustering plan over the sample's chain with 2,000 more stores (a
// database of the test server that scripts/pg-test-server starts), opened by "New Clustering
// Plan" (135) and Next. Against a plain ODBC fetch
// of the same store and sales rows, summed, sorted and cut in plain loops, and QPainter drawing
// the same cell backgrounds and counts, ellipses with their rims, labels and group names into a
// window of the same size. The two are timed in turns; the medians and their ratio are printed.
#include "InTurns.h"
#include "PlanWindowBench.h"

#include "ClusterAnalysisFixture.h"

#include "DialogHooks.h"
#include "TestEnvironment.h"

#include "LorvantiDb.h"
#include "shell/RivletApp.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStores = 2000;
constexpr int kFirstStore = 20001;
constexpr int kXGroups = 4;
constexpr int kYGroups = 3;

// Stores 20001 to 22000 in the sample's chain with 13 weeks of department sales each, spread
// over the range, and the clustering plan over the chain with both axes on the stores by
// sales, 4 even groups across and 3 down.
std::string StoresSql()
{
    const std::string last = std::to_string(kFirstStore + kStores - 1);
    return "INSERT INTO tsydata.lv4mast (lv4mast_id, name) SELECT s, 'Store ' || s FROM generate_series(20001, " + last +
           ") s;"
           "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv3loc_id, lv2loc_id, lv1loc_id)"
           " SELECT s, 'B' || s, s, 1, 1, 1 FROM generate_series(20001, " + last + ") s;"
           "INSERT INTO tsydata.mfinc (mfinc_id, merch_level, loc_id, time_id, loc_level, merch_id, time_level, market_type,"
           " period_year, period_no, measure1, measure2) SELECT 1000000 + (s - 20001) * 13 + w, 3, s, w, 4, 21, 54, 4,"
           " 2026, w, 3000 + (s * 7919) % 5000 + w * 10, 100 + s % 50 FROM generate_series(20001, " + last +
           ") s, generate_series(1, 13) w;" +
           plantest::ClusteringPlanSql() +
           "UPDATE tsydata.lv9spx_mast SET x_break_type = 'G', x_groups = 4, x_loc_level = 4, x_kpi = 19133,"
           " y_break_type = 'G', y_groups = 3, y_loc_level = 4, y_kpi = 19133 WHERE assortment_id = 61";
}

// What the plain painter draws.
struct PlainStore {
    long id = 0;
    QString code;
    double sales = 0;
    int x = 0, y = 0;  // groups
};

// Reads every row of a statement with SQLGetData as texts.
std::vector<std::vector<std::string>> Fetch(CLorvantiDb* pDb, std::string sql)
{
    std::vector<std::vector<std::string>> rows;
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
    SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(hstmt, &columns);
    char buffer[256];
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
        std::vector<std::string>& row = rows.emplace_back(static_cast<size_t>(columns));
        for (SQLUSMALLINT i = 1; i <= columns; ++i) {
            SQLLEN indicator = 0;
            SQLGetData(hstmt, i, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            if (indicator != SQL_NULL_DATA)
                row[i - 1] = buffer;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return rows;
}

// The plain program: the plan's stores and their sales fetched, summed, sorted, cut into even
// groups on both axes and painted into its window.
class PlainClusters : public QWidget {
public:
    PlainClusters(CLorvantiDb* pDb, std::string periods) : m_pDb(pDb), m_periods(std::move(periods)) {}

    void Compute()
    {
        std::map<long, size_t> index;
        m_stores.clear();
        for (const auto& row : Fetch(m_pDb, "SELECT l.lv4loc_id, l.lv4loc_userid, m.name FROM tsydata.lv4loc l JOIN"
                                            " tsydata.lv4mast m ON m.lv4mast_id = l.lv4mast_id WHERE l.lv1loc_id = 1"
                                            " AND l.lv4loc_id > 0")) {
            PlainStore store;
            store.id = std::atol(row[0].c_str());
            store.code = QString::fromStdString(row[1]);
            index[store.id] = m_stores.size();
            m_stores.push_back(store);
        }
        std::string ids;
        for (const PlainStore& store : m_stores)
            ids += (ids.empty() ? "" : ",") + std::to_string(store.id);
        const std::string where = " FROM tsydata.mfinc WHERE time_id IN (" + m_periods +
                                  ") AND merch_id IN (21, 22) AND merch_level IN (3) AND loc_id IN (" + ids +
                                  ") AND loc_level IN (4)";
        for (const auto& row : Fetch(m_pDb, "SELECT loc_id, sum(measure1), max(mfinc_id)" + where + " GROUP BY loc_id"))
            m_stores[index[std::atol(row[0].c_str())]].sales = std::atof(row[1].c_str());
        double categories = 0;
        for (const auto& row :
             Fetch(m_pDb, "SELECT loc_id, merch_id, sum(measure1), max(mfinc_id)" + where + " GROUP BY loc_id, merch_id"))
            categories += std::atof(row[2].c_str());
        benchmark::DoNotOptimize(categories);
        // Highest sales first on both axes, cut into even groups, the last group taking the rest.
        std::stable_sort(m_stores.begin(), m_stores.end(), [](const PlainStore& a, const PlainStore& b) { return a.sales > b.sales; });
        const size_t n = m_stores.size();
        for (size_t i = 0; i < n; ++i) {
            m_stores[i].x = std::min<int>(kXGroups - 1, static_cast<int>(i / (n / kXGroups)));
            m_stores[i].y = std::min<int>(kYGroups - 1, static_cast<int>(i / (n / kYGroups)));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const int left = 40, top = 40;
        const int cw = (width() - left) / kXGroups, ch = (height() - top) / kYGroups;
        std::vector<int> counts(kXGroups * kYGroups, 0);
        for (const PlainStore& store : m_stores)
            ++counts[static_cast<size_t>(store.y * kXGroups + store.x)];
        const int fullest = *std::max_element(counts.begin(), counts.end());
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(fullest))));
        const int rows = std::max(1, (fullest + columns - 1) / columns);
        const int sw = cw / columns, sh = ch / rows;
        QFont font("Arial");
        font.setPixelSize(11);
        painter.setFont(font);
        // Group names along the edges, the cells with their counts.
        for (int x = 0; x < kXGroups; ++x)
            painter.drawText(QRect(left + x * cw, 0, cw, top), Qt::AlignCenter, QString("Group %1").arg(x + 1));
        for (int y = 0; y < kYGroups; ++y) {
            painter.save();
            painter.translate(0, top + (y + 1) * ch);
            painter.rotate(-90);
            painter.drawText(QRect(0, 0, ch, left), Qt::AlignCenter, QString("Group %1").arg(y + 1));
            painter.restore();
        }
        painter.setPen(Qt::black);
        painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
        for (int y = 0; y < kYGroups; ++y)
            for (int x = 0; x < kXGroups; ++x) {
                const QRect cell(left + x * cw + 2, top + y * ch + 2, cw - 3, ch - 3);
                painter.drawRect(cell);
                painter.drawText(cell.adjusted(0, 0, -1, -1), Qt::AlignRight | Qt::AlignBottom,
                                 QString::number(counts[static_cast<size_t>(y * kXGroups + x)]));
            }
        // Each store in the next slot of its cell: the ellipse, its two-tone rim and its code.
        std::vector<int> placed(counts.size(), 0);
        const QPen white(Qt::white), face(QColor(0xF0, 0xF0, 0xF0)), shadow(QColor(0xA0, 0xA0, 0xA0));
        for (const PlainStore& store : m_stores) {
            const size_t cell = static_cast<size_t>(store.y * kXGroups + store.x);
            const int slot = placed[cell]++;
            const QRect box(left + store.x * cw + (slot % columns) * sw + 1, top + store.y * ch + (slot / columns) * sh + 1,
                            sw - 3, sh - 3);
            painter.setPen(white);
            painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
            painter.drawEllipse(box);
            painter.drawArc(box, 45 * 16, 180 * 16);
            painter.setPen(face);
            painter.drawArc(box, 225 * 16, 180 * 16);
            painter.setPen(shadow);
            painter.drawArc(box.adjusted(0, 0, -1, -1), 225 * 16, 180 * 16);
            painter.setPen(QColor(0, 0, 0xFF));
            painter.drawText(box, Qt::AlignCenter, store.code);
        }
    }

private:
    CLorvantiDb* m_pDb;
    std::string m_periods;
    std::vector<PlainStore> m_stores;
};

class Bench : public plantest::PlanWindowTest {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        SetUpTestSuite();
        Execute(StoresSql());
    }
    static void DropDatabase() { TearDownTestSuite(); }
    void Start()
    {
        SetUp();
        m_app->WriteProfileString("CLUSTER_ANALYZER", nullptr, nullptr);
    }
    void Stop()
    {
        if (m_pDoc)
            m_pDoc->SetDocModifiedFlag(FALSE);
        TearDown();
    }
    // The plan's clustering criteria after New Clustering Plan and Next, and its analysis.
    CClusterView* OpenAnalysis()
    {
        if (assortplan::OnMessage(135) != 1)
            return nullptr;
        m_pFrame = NewestFrame();
        CAssortSetup* pSetup = SetupOf(m_pFrame);
        if (!pSetup)
            return nullptr;
        pSetup->Retrieve(0);
        m_pDoc = pSetup->GetDocument();
        m_pFrame->OnNext();
        auto* pSplitter = dynamic_cast<CSplitterWnd*>(m_pFrame->GetStepWindow(1));
        m_pX = pSplitter ? dynamic_cast<CAssortmentAxis*>(pSplitter->GetPane(0, 0)) : nullptr;
        if (!m_pX)
            return nullptr;
        m_pX->SendMessage(WM_COMMAND, 812);
        testsupport::ProcessPendingEvents();
        return dynamic_cast<CClusterView*>(m_pFrame->GetClusterAnalysis());
    }
    CAssortmentAxis* XAxisForm() const { return m_pX; }
    CAssortmentDoc* Document() const { return m_pDoc; }
    CLorvantiDb* Db() const { return m_app->GetLorvantiDb(); }

private:
    CClusterSplitterFrame* m_pFrame = nullptr;
    CAssortmentDoc* m_pDoc = nullptr;
    CAssortmentAxis* m_pX = nullptr;
};

double g_view = 0, g_plain = 0;

void LayOutAndPaint(benchmark::State& state, Bench& bench)
{
    CClusterView* pView = bench.OpenAnalysis();
    CAssortmentAxis* pX = pView ? bench.XAxisForm() : nullptr;
    CAssortmentDoc* pDoc = bench.Document();
    if (!pX || !pDoc || !pDoc->m_pStoreList || pDoc->m_pStoreList->m_XStores.size() < kStores || pView->GetXGroups() != kXGroups ||
        pView->GetYGroups() != kYGroups) {
        state.SkipWithError("the plan's 2,000 stores did not come up in a 4 x 3 grid");
        return;
    }
    std::string periods;
    for (POSITION pos = pDoc->m_pHistoryPeriods->GetHeadPosition(); pos;)
        periods += (periods.empty() ? "" : ",") + std::to_string(*static_cast<const long*>(pDoc->m_pHistoryPeriods->GetNext(pos)));
    CRect client;
    pView->GetClientRect(&client);
    PlainClusters plain(bench.Db(), periods);
    plain.resize(client.Width(), client.Height());
    plain.show();
    testsupport::ProcessPendingEvents();

    TimeInTurns(
        state,
        [&] {
            // A fresh store list, as before the plan's first Cluster Analysis.
            delete pDoc->m_pStoreList;
            pDoc->m_pStoreList = nullptr;
            pX->SendMessage(WM_COMMAND, 812);
            pView->Invalidate(TRUE);
            pView->UpdateWindow();
        },
        [&] {
            plain.Compute();
            plain.repaint();
        });
    g_view = state.counters["scene ms"];
    g_plain = state.counters["plain ms"];
    plain.hide();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<Bench>(argc, argv, "lay out and paint 2,000 stores in 4 x 3 cells", LayOutAndPaint, "view ms",
                                     "2,000 stores, 4 x 3, labels", g_view, g_plain);
}
