// A store clustering plan as a planner works it from the main frame's "New Clustering Plan"
// (135) on the sample data set: the plan chosen in the list, Next to the clustering criteria,
// both axes set on the stores by their sales, "Cluster Analysis" (812) showing the stores in
// their cells, "Clustering Criteria" back, and "Cluster Editor" (811) swapping in over the
// criteria. Screenshots of each.
#include "ClusterAnalysisFixture.h"

#include "cluster/AssortmentAxis.h"
#include "cluster/AxisStoreList.h"
#include "cluster/ClusterView.h"
#include "cluster/Store.h"

#include "DV.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::MessageBoxScript;

const WORD kPlanSales = 19133;

class ClusteringPlan : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%';" +
                plantest::ClusteringPlanSql());
        PlanWindowTest::SetUp();
        m_app->WriteProfileString("CLUSTER_ANALYZER", nullptr, nullptr);
    }
    void TearDown() override
    {
        if (CAssortmentDoc* pDoc = m_pFrame ? dynamic_cast<CAssortmentDoc*>(m_pFrame->GetActiveDocument()) : nullptr)
            pDoc->SetDocModifiedFlag(FALSE);
        PlanWindowTest::TearDown();
        Execute(plantest::ClusteringPlanCleanupSql());
    }
    // One form's axis on the stores by their sales in even groups; the first change asks
    // whether the stores may be sorted again.
    static void SetAxis(CAssortmentAxis& form, int groups)
    {
        MessageBoxScript boxes;
        boxes.Expect("resorted by KPI", IDYES);
        if (!form.IsDlgButtonChecked(CAssortmentAxis::IDC_LEVEL4)) {
            form.CheckDlgButton(CAssortmentAxis::IDC_LEVEL5, BST_UNCHECKED);
            form.CheckDlgButton(CAssortmentAxis::IDC_LEVEL4, BST_CHECKED);
            form.SendMessage(WM_COMMAND, MAKEWPARAM(CAssortmentAxis::IDC_LEVEL4, BN_CLICKED),
                             reinterpret_cast<LPARAM>(form.GetDlgItem(CAssortmentAxis::IDC_LEVEL4)->m_hWnd));
        }
        form.CheckDlgButton(CAssortmentAxis::IDC_PERCENT, BST_UNCHECKED);
        form.CheckDlgButton(CAssortmentAxis::IDC_EVEN, BST_CHECKED);
        ClickButton(form, CAssortmentAxis::IDC_EVEN);
        testsupport::TypeText(form, CAssortmentAxis::IDC_GROUPS, std::to_string(groups));
        form.SendMessage(WM_COMMAND, MAKEWPARAM(CAssortmentAxis::IDC_GROUPS, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(form.GetDlgItem(CAssortmentAxis::IDC_GROUPS)->m_hWnd));
        auto* pList = static_cast<CListBox*>(form.GetDlgItem(CAssortmentAxis::IDC_KPI_LIST));
        for (int i = 0; i < pList->GetCount(); ++i)
            if (pList->GetItemData(i) == kPlanSales)
                testsupport::ChooseEntry(form, CAssortmentAxis::IDC_KPI_LIST, i);
        EXPECT_EQ(pList->GetItemData(pList->GetCurSel()), kPlanSales);
    }
    static double Sales(CAxisStoreList& list, CStore* pStore)
    {
        CDV value;
        list.GetKpiValue(pStore, 1, value);
        double number = -1;
        value.GetNum(&number);
        return number;
    }

    CClusterSplitterFrame* m_pFrame = nullptr;
};

}  // namespace

TEST_F(ClusteringPlan, NextThenClusterAnalysisShowsTheStoresByTheirSalesAndClusterEditorSwapsIn)
{
    ASSERT_EQ(assortplan::OnMessage(135), 1);
    m_pFrame = NewestFrame();
    CAssortSetup* pSetup = SetupOf(m_pFrame);
    ASSERT_NE(pSetup, nullptr);
    m_pFrame->MoveWindow(0, 0, 1100, 720);
    pSetup->Retrieve(0);
    CAssortmentDoc* pDoc = pSetup->GetDocument();
    ASSERT_EQ(pDoc->m_AssortmentId, 61) << "the single clustering plan chosen";
    EXPECT_TRUE(pDoc->m_bCluster);
    testsupport::ProcessPendingEvents();
    testsupport::SaveScreenshot(*m_pFrame, "assortplan_clustering_plan_setup");

    // Next: the clustering criteria, an axis form on each side.
    m_pFrame->OnNext();
    ASSERT_EQ(m_pFrame->GetCurrentStep(), 1);
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(m_pFrame->GetStepWindow(1));
    ASSERT_NE(pSplitter, nullptr);
    auto* pX = dynamic_cast<CAssortmentAxis*>(pSplitter->GetPane(0, 0));
    auto* pY = dynamic_cast<CAssortmentAxis*>(pSplitter->GetPane(0, 1));
    ASSERT_NE(pX, nullptr);
    ASSERT_NE(pY, nullptr);
    EXPECT_TRUE(pX->IsWindowVisible());
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(testsupport::Str(title), "Store Clustering - Review Clustering Criteria");
    EXPECT_EQ(pDoc->m_MerchLevel, 3) << "a clustering plan's departments";
    SetAxis(*pY, 2);
    SetAxis(*pX, 3);
    testsupport::ProcessPendingEvents();
    testsupport::SaveScreenshot(*m_pFrame, "assortplan_clustering_criteria");

    // Cluster Analysis: the chain's eight stores, highest sales first, in 3 x 2 cells.
    {
        MessageBoxScript boxes;
        pX->SendMessage(WM_COMMAND, 812);
    }
    auto* pView = dynamic_cast<CClusterView*>(m_pFrame->GetClusterAnalysis());
    ASSERT_NE(pView, nullptr);
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(pView->IsWindowVisible());
    EXPECT_FALSE(pX->IsWindowVisible());
    EXPECT_EQ(pView->GetXGroups(), 3);
    EXPECT_EQ(pView->GetYGroups(), 2);
    CAxisStoreList* pList = pDoc->m_pStoreList;
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->m_XStores.size(), 9u);
    // Store 8 sells most (its sales straight from the rows), the ninth store, without sales,
    // least.
    EXPECT_EQ(pList->m_XStores.front()->m_StoreId, 8);
    EXPECT_EQ(pList->m_XStores.back()->m_StoreId, 9);
    EXPECT_DOUBLE_EQ(Sales(*pList, pList->m_XStores.front()),
                     std::stod(Query("SELECT sum(measure1) FROM tsydata.mfinc WHERE loc_id = 8 AND merch_level = 3"
                                     " AND loc_level = 4 AND time_id BETWEEN 1 AND 13")));
    const std::vector<int> counts = pView->GetCellCounts();
    ASSERT_EQ(counts.size(), 6u);
    int placed = 0;
    for (int count : counts)
        placed += count;
    EXPECT_EQ(placed, 9);
    EXPECT_EQ(pList->m_XStores.front()->m_ClusterIndex, 0) << "top sales in the first cell";
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(testsupport::Str(title), "Store Clustering - Cluster Analysis");
    testsupport::SaveScreenshot(*m_pFrame, "assortplan_clustering_analysis");

    // "Clustering Criteria" from the analysis's menu goes back to the axis forms.
    pView->SendMessage(WM_COMMAND, 813);
    testsupport::ProcessPendingEvents();
    EXPECT_FALSE(pView->IsWindowVisible());
    EXPECT_TRUE(pX->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetCurrentStep(), 1);

    // Cluster Editor: its two grids swap in over the criteria (in this test program the step
    // window of the test's own under the editor's class name).
    {
        MessageBoxScript boxes;
        pX->SendMessage(WM_COMMAND, 811);
    }
    testsupport::ProcessPendingEvents();
    CWnd* pEditor = m_pFrame->GetClusterEditor();
    ASSERT_NE(pEditor, nullptr);
    EXPECT_TRUE(pEditor->IsWindowVisible());
    EXPECT_FALSE(pX->IsWindowVisible());
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(testsupport::Str(title), "Store Clustering - Cluster Editor");
    testsupport::SaveScreenshot(*m_pFrame, "assortplan_clustering_editor");
}
