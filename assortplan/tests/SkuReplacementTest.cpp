// The SKU replacement dialog on a database of the sample data set: the socks plan (put in
// progress) walked to its master assortment, whose model socks (25, 26) are replaced by live
// SKUs of the sample: the batteries' pack (another category) and the black socks (in the plan
// already).
#include "PlanWindowFixture.h"

#include "productgrids/ProductViewGrid.h"
#include "productgrids/SkuReplacement.h"
#include "workflow/IdText.h"
#include "workflow/TsyDlgGrid.h"

#include "dbviews/FilterDlg.h"
#include "FilterGrid.h"

#include "Preference.h"

#include "GXRange.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// Each test opens the plan's master assortment with OpenMaster, which also sets the frame that
// RunDialog sends its command to, so OpenMaster has to come first. The action given to RunDialog
// then works on the open dialog through its own handlers and grids, with LoadLive filling the live
// grid and Choose marking a row in either grid. What the dialog wrote is checked afterwards with
// SQL. The database is shared between tests, so a test that changes plan rows or a setting puts
// them back itself.
class SkuReplacement : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        // All statements run before the base SetUp, so whatever that reads from the database
        // already has these values.
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'P' WHERE assortment_id = 2");
        // Softlines are planned below the category; weeks 7 to 10 from the history of 1 to 6.
        Execute("UPDATE tsyapp.tess_config SET soft_level = 5");
        // Deleted before the update below, whose CASE tests only for 7 and above and would mark
        // later periods 'P' as well.
        Execute("DELETE FROM tsydata.spx_periods WHERE assortment_id = 2 AND period_lkup_id > 10");
        Execute("UPDATE tsydata.spx_periods SET record_type = CASE WHEN period_lkup_id >= 7 THEN 'P' ELSE 'H' END"
                " WHERE assortment_id = 2");
        PlanWindowTest::SetUp();
        CAssortDialogs::Register(&m_records);
        CFilterGrid::RegisterClass();  // as the program's start-up does
    }
    void TearDown() override
    {
        PlanWindowTest::TearDown();
        Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 2");
    }
    // Null when the plan does not open or when step window 2 is of another class, so callers
    // assert on the result before they go on.
    CProductViewGrid* OpenMaster()
    {
        m_pFrame = OpenPlanList("AS-SOC-26");
        if (!m_pFrame)
            return nullptr;
        m_pFrame->OnNext();
        m_pFrame->OnNext();
        return dynamic_cast<CProductViewGrid*>(m_pFrame->GetStepWindow(2));
    }
    // The frame's Sku Replacement command with the dialog's actions.
    void RunDialog(const std::function<void(CSkuReplacement&)>& action)
    {
        // SendMessage returns only after the command is handled, so the action has run when
        // RunDialog returns and its captured locals are still alive. An ASSERT that fails inside
        // an action leaves only the action: the dialog is still ended and the test goes on after
        // RunDialog. Ending with IDCANCEL does not undo a replacement, which OnReplace has written
        // by then.
        DialogScript script;
        script.OnDialog(CSkuReplacement::IDD, [&](CDialog& dialog) {
            action(dynamic_cast<CSkuReplacement&>(dialog));
            dialog.EndDialog(IDCANCEL);
        });
        m_pFrame->SendMessage(WM_COMMAND, 819);
    }
    // The live filter confirmed as it stands.
    static void LoadLive(CSkuReplacement& dialog)
    {
        // The script has to be in place before the filter opens and stay alive until
        // OnLiveSkuFilter returns.
        DialogScript filter;
        filter.OnDialog(CFilterDlg::IDD, [](CDialog& shown) { shown.EndDialog(IDOK); });
        dialog.OnLiveSkuFilter();
    }
    static std::vector<long> Products(CTsyDlgGrid& grid)
    {
        std::vector<long> ids;
        // Rows 0 and 1 hold the headings, so data starts at row 2. A grid without data has a row
        // count of 1 and gives an empty list.
        for (ROWCOL row = 2; row <= grid.GetRowCount(); ++row)
            ids.push_back(std::atol(grid.GetValueRowCol(row, CSkuReplacement::kProductCol)));
        return ids;
    }
    // Gives the first match, or 0 when the product is not listed; row 0 is a heading, so 0 cannot
    // be mistaken for a data row.
    static ROWCOL RowOf(CTsyDlgGrid& grid, long product)
    {
        for (ROWCOL row = 2; row <= grid.GetRowCount(); ++row)
            if (std::atol(grid.GetValueRowCol(row, CSkuReplacement::kProductCol)) == product)
                return row;
        return 0;
    }
    // A row chosen as the planner clicks it: current and selected whole.
    static void Choose(CSkuReplacement& dialog, CTsyDlgGrid& grid, ROWCOL row)
    {
        grid.SetCurrentCell(row, CSkuReplacement::kFirstFieldCol);
        grid.SelectRange(CGXRange().SetRows(row), TRUE);
        // Sent rather than posted, so the dialog has handled the choice before the caller looks at
        // the Replace button.
        dialog.SendMessage(WM_USER + 53, row, 0);
    }
    static std::string Query(const std::string& sql) { return PlanWindowTest::Query(sql); }

    plantest::CRecordsAvailable m_records;
    CClusterSplitterFrame* m_pFrame = nullptr;
};

TEST_F(SkuReplacement, TheDialogNamesTheSkuFieldAndListsThePlansModelSkus)
{
    ASSERT_NE(OpenMaster(), nullptr);
    RunDialog([&](CSkuReplacement& dialog) {
        CString text;
        dialog.GetWindowText(text);
        EXPECT_EQ(std::string(text), "Order Code Replacement");
        dialog.m_btnModelFilter.GetWindowText(text);
        EXPECT_EQ(std::string(text), "Model Order Code Filter ");
        dialog.m_btnLiveFilter.GetWindowText(text);
        EXPECT_EQ(std::string(text), "Live Order Code Filter ");
        ASSERT_NE(dialog.m_pModelGrid, nullptr);
        EXPECT_EQ(std::string(dialog.m_pModelGrid->GetValueRowCol(0, CSkuReplacement::kFirstFieldCol)), "Model Order Code");
        EXPECT_EQ(std::string(dialog.m_pModelGrid->GetValueRowCol(1, CSkuReplacement::kFirstFieldCol)), "Order Code");
        // The comparison is exact, in order as well as content: SKU 24 is also in this plan, but
        // as a live SKU it must not appear here.
        EXPECT_EQ(Products(*dialog.m_pModelGrid), (std::vector<long>{25, 26}));
        EXPECT_EQ(dialog.m_pLiveGrid->GetRowCount(), 1u) << "no live rows before a filter";
        EXPECT_FALSE(dialog.m_btnReplace.IsWindowEnabled());
    });
}

TEST_F(SkuReplacement, TheLiveListStopsAtTheMaximumRowsWithAWarning)
{
    ASSERT_NE(OpenMaster(), nullptr);
    const int live = std::stoi(Query("SELECT count(*) FROM tsydata.lv10mast WHERE record_type = 'L' AND lv4ctree_id > 0"));
    // The second load limits the rows to 2, which cuts the list short only if the sample has more
    // live SKUs than that.
    ASSERT_GT(live, 2);
    RunDialog([&](CSkuReplacement& dialog) {
        CPreference::WriteSetting("OPTIONS_MAXROWS", live);
        LoadLive(dialog);
        // The row count includes heading row 1 but not row 0, so one is taken off to get the
        // number of SKUs.
        EXPECT_EQ(static_cast<int>(dialog.m_pLiveGrid->GetRowCount()) - 1, live) << "exactly the limit: no warning";
        CPreference::WriteSetting("OPTIONS_MAXROWS", 2);
        {
            MessageBoxScript boxes;
            boxes.Expect("Result of query is more than user specified maximum number of rows.\nReturning first 2 only.", IDOK);
            LoadLive(dialog);
        }
        // Two SKUs and heading row 1 make 3.
        EXPECT_EQ(dialog.m_pLiveGrid->GetRowCount(), 3u);
        for (long id : Products(*dialog.m_pLiveGrid))
            EXPECT_NE(id, 25) << "live SKUs only";
    });
    // The setting outlives the dialog, so the limit of 2 must not remain for later tests.
    CPreference::WriteSetting("OPTIONS_MAXROWS", 1000);
}

TEST_F(SkuReplacement, ReplacingPointsThePlansRowsAtTheLiveSkuAndAddsItsCategory)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const std::string category = Query("SELECT lv4ctree_id FROM tsydata.lv10mast WHERE lv10mast_id = 16");
    // The plan must lack the category beforehand, otherwise finding it after the replacement would
    // prove nothing.
    ASSERT_EQ(Query("SELECT count(*) FROM tsydata.spx_cat WHERE assortment_id = 2 AND ctree_id = " + category), "0");
    const std::string rows = Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 2 AND lv10mast_id = 25");
    ASSERT_NE(rows, "0");
    CAssortmentDoc* pDoc = pGrid->GetPlanDocument();
    ASSERT_NE(pDoc, nullptr);
    // Counted before the dialog runs, as the replacement is expected to append one entry to this
    // same list.
    const INT_PTR categories = pDoc->m_pCategoryList ? pDoc->m_pCategoryList->GetCount() : 0;
    RunDialog([&](CSkuReplacement& dialog) {
        LoadLive(dialog);
        CTsyDlgGrid& model = *dialog.m_pModelGrid;
        CTsyDlgGrid& liveGrid = *dialog.m_pLiveGrid;
        // Without this check a missing SKU would give row 0, and a heading would be chosen.
        ASSERT_NE(RowOf(liveGrid, 16), 0u);
        Choose(dialog, model, RowOf(model, 25));
        EXPECT_FALSE(dialog.m_btnReplace.IsWindowEnabled()) << "one grid chosen";
        Choose(dialog, liveGrid, RowOf(liveGrid, 16));
        EXPECT_TRUE(dialog.m_btnReplace.IsWindowEnabled());
        dialog.OnReplace();
        EXPECT_EQ(dialog.m_lModelSkuId, 25);
        EXPECT_EQ(dialog.m_lLiveSkuId, 16);
        EXPECT_EQ(Products(model), (std::vector<long>{26})) << "the model grid read again";
        EXPECT_EQ(RowOf(liveGrid, 16) != 0, true) << "the live grid is kept";
    });
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 2 AND lv10mast_id = 25"), "0");
    // The same number of rows as SKU 25 had: they were repointed, not copied or merged. It also
    // shows that SKU 16 had no rows in the plan before, so the clean-up below can turn every row
    // of 16 back to 25.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 2 AND lv10mast_id = 16"), rows);
    // The merchandise id has to move together with the SKU id; DISTINCT reduces the plan's rows to
    // one value when they agree.
    EXPECT_EQ(Query("SELECT DISTINCT lv10merch_id FROM tsydata.lv10spx_sku WHERE assortment_id = 2 AND lv10mast_id = 16"),
              Query("SELECT lv10merch_id FROM tsydata.lv10merch WHERE lv10mast_id = 16"));
    EXPECT_EQ(Query("SELECT category_level FROM tsydata.spx_cat WHERE assortment_id = 2 AND ctree_id = " + category),
              std::to_string(pDoc->m_MerchLevel));
    if (pDoc->m_pCategoryList) {
        // The new category is expected at the tail, so the count is asserted before the tail is
        // read.
        ASSERT_EQ(pDoc->m_pCategoryList->GetCount(), categories + 1);
        auto* pLast = static_cast<CIdText*>(pDoc->m_pCategoryList->GetTail());
        EXPECT_EQ(std::to_string(pLast->GetId()), category);
        EXPECT_NE(std::string(pLast->GetText()).find(" - "), std::string::npos);
    }
    // The master grid is read again: the live SKU in the model's place.
    bool shown = false;
    for (ROWCOL row = 1; row <= pGrid->GetRowCount(); ++row)
        shown = shown || std::string(pGrid->GetValueRowCol(row, 1)).find("LRK-00016") != std::string::npos;
    EXPECT_TRUE(shown);
    // The sample's plan as it was, for the suite's later tests.
    Execute("UPDATE tsydata.lv10spx_sku SET lv10mast_id = 25, lv10merch_id = 25 WHERE assortment_id = 2 AND lv10mast_id = 16");
    Execute("DELETE FROM tsydata.spx_cat WHERE assortment_id = 2 AND ctree_id = " + category);
}

TEST_F(SkuReplacement, ALiveSkuThePlanCarriesIsRefusedByNameAndNothingIsWritten)
{
    ASSERT_NE(OpenMaster(), nullptr);
    // The refusal depends on SKU 24 being in the plan already.
    ASSERT_NE(Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 2 AND lv10mast_id = 24"), "0");
    // One string of SKU ids in row key order, so a row added, removed or pointed at another SKU
    // changes it, while the order in which the database returns rows does not.
    const std::string before = Query("SELECT string_agg(lv10mast_id::text, ',' ORDER BY lv10spx_sku_id) FROM tsydata.lv10spx_sku"
                                     " WHERE assortment_id = 2");
    RunDialog([&](CSkuReplacement& dialog) {
        LoadLive(dialog);
        Choose(dialog, *dialog.m_pModelGrid, RowOf(*dialog.m_pModelGrid, 26));
        Choose(dialog, *dialog.m_pLiveGrid, RowOf(*dialog.m_pLiveGrid, 24));
        const std::vector<long> models = Products(*dialog.m_pModelGrid);
        MessageBoxScript boxes;
        boxes.Expect("The live SKU LRK-00024 is in this plan's master assortment already.", IDOK);
        dialog.OnReplace();
        // A refusal leaves the model list as it was, with 26 still in it.
        EXPECT_EQ(Products(*dialog.m_pModelGrid), models);
    });
    EXPECT_EQ(Query("SELECT string_agg(lv10mast_id::text, ',' ORDER BY lv10spx_sku_id) FROM tsydata.lv10spx_sku"
                    " WHERE assortment_id = 2"),
              before);
}

}  // namespace
