// The cluster analysis of the sample's in-progress cereal plan as a planner reaches it from the
// clustering criteria, with the helpers the tests of the bubble views and the store browser
// share: pictures, clicks, hint logging. Header only.
#pragma once

#include "PlanWindowFixture.h"

#include "cluster/AssortmentAxis.h"
#include "cluster/AxisStoreList.h"
#include "cluster/ClusterView.h"
#include "cluster/Store.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include "print/PrintDialog.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace plantest {

// The statements that plan the in-progress cereal plan (3) from the months of 2025 as well, the
// periods of the stores' history rows: the months as periods (2501 to 2512) and the plan's
// history periods of them (rows 9901 to 9912).
inline std::string HistoryMonthsSql()
{
    std::string sql = "DELETE FROM tsydata.spx_periods WHERE spx_periods_id > 9900;"
                      "DELETE FROM tsyapp.period_lkup WHERE period_lkup_id BETWEEN 2501 AND 2512;";
    for (int m = 1; m <= 12; ++m) {
        const std::string id = std::to_string(2500 + m), month = std::to_string(m);
        const std::string mm = (m < 10 ? "0" : "") + month;
        sql += "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_name, period_start_date,"
               " period_end_date, cycle_id, period_id, period_year, period_label) VALUES (" + id +
               ", 'Month', 'Month " + month + " 2025', DATE '2025-" + mm + "-01', DATE '2025-" + mm +
               "-01' + 27, 2025, " + month + ", 2025, 'M" + month + "');"
               "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) VALUES (" +
               std::to_string(9900 + m) + ", 3, " + id + ", 'H');";
    }
    return sql;
}

// A clustering plan in progress (61, "CL-27") over the chain's stores and two departments,
// planned from the first 13 weeks of 2026, and the weekly sales of those departments of the
// sample's eight stores (history rows 800000 on).
inline std::string ClusteringPlanSql()
{
    std::string sql = "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id, spx_status,"
                      " assort_desc, assort_kind, merchant_id) VALUES (61, 'CL-27', 'Store Clusters 2027', 1, 'P',"
                      " 'Stores by department sales', 1, 1);"
                      "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id) VALUES"
                      " (9961, 61, 3, 21), (9962, 61, 3, 22);"
                      "INSERT INTO tsydata.spx_location (spx_location_id, assortment_id, loc_id, loc_level) VALUES"
                      " (9961, 61, 1, 1);";
    for (int w = 1; w <= 26; ++w)
        sql += "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) VALUES (" +
               std::to_string(9960 + w) + ", 61, " + std::to_string(w) + ", '" + (w <= 13 ? "H" : "P") + "');";
    return sql + "INSERT INTO tsydata.mfinc (mfinc_id, merch_level, loc_id, time_id, loc_level, merch_id, time_level,"
                 " market_type, period_year, period_no, measure1, measure2) SELECT 800000 + s * 100 + d * 20 + w, 3, s,"
                 " w, 4, 20 + d, 54, 4, 2026, w, 1000 + s * 150 + d * 300 + w * 7, 300 + s * 20 FROM"
                 " generate_series(1, 8) s, generate_series(1, 2) d, generate_series(1, 13) w;";
}
inline std::string ClusteringPlanCleanupSql()
{
    return "DELETE FROM tsydata.mfinc WHERE mfinc_id >= 800000 AND mfinc_id < 900000;"
           "DELETE FROM tsydata.spx_groups WHERE assortment_id = 61; DELETE FROM tsydata.lv10spx_store WHERE"
           " assortment_id = 61; DELETE FROM tsydata.spx_periods WHERE assortment_id = 61; DELETE FROM"
           " tsydata.spx_location WHERE assortment_id = 61; DELETE FROM tsydata.spx_cat WHERE assortment_id = 61;"
           "DELETE FROM tsydata.lv9spx_mast WHERE assortment_id = 61";
}

// Every hint the plan's views are sent, in order.
class HintLog : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { hints.push_back(static_cast<int>(lHint)); }
    std::vector<int> hints;
};

inline constexpr WORD kBubbleSales = 19133;

class ClusterAnalysisTest : public PlanWindowTest {
protected:
    void SetUp() override
    {
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%';"
                "DELETE FROM tsydata.spx_groups WHERE assortment_id = 3;"
                "DELETE FROM tsydata.lv10spx_store WHERE assortment_id = 3;"
                "UPDATE tsydata.lv9spx_mast SET x_break_type = 'G', x_groups = 3, x_loc_level = 4, x_kpi = 19133,"
                " y_break_type = 'G', y_groups = 2, y_loc_level = 4, y_kpi = 19133 WHERE assortment_id = 3");
        PlanWindowTest::SetUp();
        m_app->WriteProfileString("CLUSTER_ANALYZER", nullptr, nullptr);
    }
    void TearDown() override
    {
        if (m_pDoc && m_bLogging)
            m_pDoc->RemoveView(&m_log);
        if (m_pDoc)
            m_pDoc->SetDocModifiedFlag(FALSE);
        PlanWindowTest::TearDown();
        Execute("DELETE FROM tsydata.cluster_store WHERE cluster_id > 4; DELETE FROM tsydata.cluster WHERE cluster_id > 4;"
                "UPDATE tsydata.lv9spx_mast SET x_break_type = NULL, x_groups = NULL, x_loc_level = NULL, x_kpi = NULL,"
                " y_break_type = NULL, y_groups = NULL, y_loc_level = NULL, y_kpi = NULL WHERE assortment_id = 3");
    }
    // The cluster analysis of the in-progress cereal plan, reached from the clustering
    // criteria's Cluster Analysis command: stores by sales, 3 even groups across, 2 down.
    CClusterView* OpenAnalysis()
    {
        CAssortDialogs::Register(&m_records);
        m_pFrame = OpenPlanList("AS-CER-27");
        if (!m_pFrame)
            return nullptr;
        for (int step = 1; step <= 3; ++step)
            m_pFrame->OnNext();
        auto* pSplitter = dynamic_cast<CSplitterWnd*>(m_pFrame->GetStepWindow(3));
        if (!pSplitter)
            return nullptr;
        auto* pX = dynamic_cast<CAssortmentAxis*>(pSplitter->GetPane(0, 0));
        if (!pX)
            return nullptr;
        pX->SendMessage(WM_COMMAND, 812);
        m_pDoc = SetupOf(m_pFrame)->GetDocument();
        auto* pView = dynamic_cast<CClusterView*>(m_pFrame->GetClusterAnalysis());
        if (pView)
            testsupport::ProcessPendingEvents();
        return pView;
    }
    void LogHints()
    {
        m_pDoc->AddView(&m_log);
        m_bLogging = true;
    }
    static CRect SlotOf(const CBubbleView& view, const CStore& store)
    {
        const auto& sx = view.GetSlotColumnEdges();
        const auto& sy = view.GetSlotRowEdges();
        return CRect(sx[store.m_XSlot], sy[store.m_YSlot], sx[store.m_XSlot + 1], sy[store.m_YSlot + 1]);
    }
    static QImage Picture(CWnd& view)
    {
        view.Invalidate(TRUE);
        view.UpdateWindow();
        testsupport::ProcessPendingEvents();
        return testsupport::ClientPicture(view);
    }
    static COLORREF At(const QImage& image, CPoint point)
    {
        const QRgb pixel = image.pixel(point.x, point.y);
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }
    static int Count(const QImage& image, const CRect& rect, COLORREF colour)
    {
        int n = 0;
        for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, image.height()); ++y)
            for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, image.width()); ++x)
                n += At(image, CPoint(x, y)) == colour;
        return n;
    }
    // The pixels of the rectangle that are not of the colour.
    static int CountOther(const QImage& image, const CRect& rect, COLORREF colour)
    {
        const int all = std::max<int>(rect.Width(), 0) * std::max<int>(rect.Height(), 0);
        return all - Count(image, rect, colour);
    }
    // A press and release of the left button at a client point.
    static void Click(CWnd& view, CPoint press, CPoint release)
    {
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    }
    static CPoint Centre(const CRect& rect) { return rect.CenterPoint(); }
    // The view printed on the PDF printer into a fresh folder of the name: the file, or an
    // empty path when none came.
    static std::filesystem::path PrintToPdf(CWnd& view, const std::string& name)
    {
        namespace fs = std::filesystem;
        const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        afx::print::SetPdfOutputFolder(folder.string());
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [](CDialog& dialog) {
            auto* pPrint = dynamic_cast<CPrintDialog*>(&dialog);
            ASSERT_NE(pPrint, nullptr);
            pPrint->GetQtDialog()->findChild<QComboBox*>("printer")->setCurrentText(afx::print::PdfPrinterName);
            pPrint->EndDialog(IDOK);
        });
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".pdf")
                return entry.path();
        return {};
    }
    static std::vector<long> Ids(const CAxisStoreList::StoreArray& stores)
    {
        std::vector<long> ids;
        for (const CStore* pStore : stores)
            ids.push_back(pStore->m_StoreId);
        return ids;
    }

    CRecordsAvailable m_records;
    CClusterSplitterFrame* m_pFrame = nullptr;
    CAssortmentDoc* m_pDoc = nullptr;
    HintLog m_log;
    bool m_bLogging = false;
};

}  // namespace plantest
