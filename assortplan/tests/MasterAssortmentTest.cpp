// The master assortment step on a database of the sample data set: next year's cereal plan
// (in progress, its SKUs made by the master assortment procedure) reached with Next, its rows
// by order code in the MASTER ASSORTMENT and MASTER CLEARANCE buckets, subtotals and totals,
// the moves between the buckets and their save, edits with their questions, forecasts, sort,
// find, the category box, and a read-only plan that takes nothing.
#include "PlanWindowFixture.h"

#include "productgrids/AssortmentForecast.h"
#include "productgrids/ForecastItem.h"
#include "productgrids/ProductViewGrid.h"
#include "workflow/TsyDlgGrid.h"

#include "GridCommands.h"
#include "GridCfg.h"
#include "GridSummaryData.h"
#include "SortDef.h"

#include "CubeCell.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::DialogScript;
using testsupport::MessageBoxScript;

const HL_TYPE kSkuLevel = static_cast<HL_TYPE>(10);

class MasterAssortment : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        // Next year's cereal plan gets its SKUs as the records dialog's generation makes them.
        Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3; SELECT tsydata.build_assortment_skus(3, 1, false)");
        Execute("UPDATE tsydata.lv10spx_sku SET sales = 100 * lv10spx_sku_id, retail = 2, clearance = 0, control_level = 1"
                " WHERE assortment_id = 3");
        PlanWindowTest::SetUp();
        CAssortDialogs::Register(&m_records);
    }
    // The plan of the id text opened and walked to its master assortment step.
    CProductViewGrid* OpenMaster(const char* id = "AS-CER-27")
    {
        m_pFrame = OpenPlanList(id);
        if (!m_pFrame)
            return nullptr;
        m_pFrame->OnNext();
        m_pFrame->OnNext();
        return dynamic_cast<CProductViewGrid*>(m_pFrame->GetStepWindow(2));
    }
    static WORD Field(int app, DWORD entity) { return CFieldIdConv::AppField2MapField(app, kSkuLevel, entity); }
    // The grid's column of a field id; 0 when it shows none.
    static ROWCOL Column(CProductViewGrid& grid, WORD field)
    {
        for (int c = 1; c < grid.FieldCount(); ++c)
            if (grid.GetCurrentGridCfg()->GetFieldDef(c)->GetFieldId() == field)
                return static_cast<ROWCOL>(c);
        return 0;
    }
    static ROWCOL OrderColumn(CProductViewGrid& grid) { return Column(grid, Field(437, 1)); }
    static ROWCOL SalesColumn(CProductViewGrid& grid) { return Column(grid, Field(512, 0x10000)); }
    // The visible rows' order codes, top to bottom (subtotals as "S", the total as "T").
    static std::vector<std::string> Shown(CProductViewGrid& grid)
    {
        std::vector<std::string> rows;
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r) {
            if (grid.IsRowHidden(r))
                continue;
            if (grid.IsTotalRow(r))
                rows.push_back("T");
            else if (!grid.RowCell(r))
                rows.push_back("S");
            else
                rows.emplace_back(static_cast<LPCTSTR>(grid.CellText(r, OrderColumn(grid))));
        }
        return rows;
    }
    static std::string Sql(const std::string& sql) { return Query(sql); }
    static void SelectRows(CProductViewGrid& grid, std::initializer_list<ROWCOL> rows)
    {
        grid.SetSelection(nullptr);
        for (ROWCOL r : rows)
            grid.SelectRange(CGXRange().SetRows(r, r));
    }
    static double Total(CProductViewGrid& grid, ROWCOL col)
    {
        return CAssortmentDoc::TrimStringAndConvert(grid.CellText(grid.GetRowCount(), col));
    }

    plantest::CRecordsAvailable m_records;
    CClusterSplitterFrame* m_pFrame = nullptr;
};

}  // namespace

TEST_F(MasterAssortment, NextReachesTheStepWithThePlansSkusByOrderCodeAndATotal)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(title, "Assortment Planning - Build Master Assortment");
    EXPECT_FALSE(pGrid->m_bNotReady);
    EXPECT_EQ(pGrid->CellText(0, 1), "MASTER ASSORTMENT");
    EXPECT_EQ(pGrid->CellText(1, OrderColumn(*pGrid)), "Order Code");
    EXPECT_EQ(pGrid->CellText(1, SalesColumn(*pGrid)), "Sales");
    const std::string skus = Sql("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3");
    ASSERT_NE(skus, "0");
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()), std::to_string(std::stoi(skus) + 2)) << "titles, SKUs, total";
    const std::string codes = Sql("SELECT string_agg(m.order_code, ' ' ORDER BY m.order_code) FROM tsydata.lv10spx_sku s"
                                  " JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id WHERE s.assortment_id = 3");
    std::string shown;
    for (const std::string& code : Shown(*pGrid))
        if (code != "T")
            shown += (shown.empty() ? "" : " ") + code;
    EXPECT_EQ(shown, codes);
    EXPECT_EQ(pGrid->CellText(pGrid->GetRowCount(), 0), "Total");
    EXPECT_EQ(pGrid->CellText(2, 0), "1");
    EXPECT_DOUBLE_EQ(Total(*pGrid, SalesColumn(*pGrid)),
                     std::stod(Sql("SELECT sum(sales) FROM tsydata.lv10spx_sku WHERE assortment_id = 3")));
    // Retail is averaged.
    EXPECT_DOUBLE_EQ(Total(*pGrid, Column(*pGrid, Field(986, 0x10000))), 2.0);
    EXPECT_EQ(pGrid->CellInterior(2, SalesColumn(*pGrid)), 0xFFFFFFu) << "an editable number";
    EXPECT_EQ(pGrid->CellInterior(2, Column(*pGrid, Field(942, 0x10000))), 0xFFFFFFu);
    EXPECT_EQ(pGrid->CellInterior(pGrid->GetRowCount(), SalesColumn(*pGrid)), 0xE1E1E1u) << "the total row";
    EXPECT_EQ(m_pFrame->m_bBucket, 1);
    EXPECT_EQ(plantest::Probe(*m_pFrame, 801).enabled, 1);
    EXPECT_EQ(plantest::Probe(*m_pFrame, 800).enabled, 0);
}

TEST_F(MasterAssortment, TheGridIsDrawnWithItsWhiteAndGreyInteriors)
{
    Execute("UPDATE tsydata.lv10mast SET name = 'X' WHERE lv10mast_id IN (SELECT lv10mast_id FROM tsydata.lv10spx_sku"
            " WHERE assortment_id = 3)");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    m_pFrame->MoveWindow(0, 0, 1100, 700);
    testsupport::ProcessPendingEvents();
    pGrid->Invalidate(TRUE);
    pGrid->UpdateWindow();
    testsupport::ProcessPendingEvents();
    const QImage image = testsupport::ClientPicture(*pGrid);
    ASSERT_FALSE(image.isNull());
    const CRect sales = pGrid->CalcRectFromRowColEx(2, SalesColumn(*pGrid));
    const CRect total = pGrid->CalcRectFromRowColEx(pGrid->GetRowCount(), SalesColumn(*pGrid));
    ASSERT_FALSE(sales.IsRectEmpty());
    EXPECT_EQ(image.pixel(sales.left + 3, sales.top + 3) & 0xFFFFFF, 0xFFFFFFu);
    // 0xE1E1E1 is the same in either byte order.
    EXPECT_EQ(image.pixel(total.left + 3, total.top + 3) & 0xFFFFFF, 0xE1E1E1u);
}

TEST_F(MasterAssortment, RowsFollowBucketCategorySubtotalsAndSummaryMode)
{
    // Three SKUs share an order code, so that a group has several rows.
    Execute("UPDATE tsydata.lv10mast SET order_code = 'GRP' WHERE lv10mast_id IN (SELECT lv10mast_id FROM"
            " tsydata.lv10spx_sku WHERE assortment_id = 3 ORDER BY lv10mast_id LIMIT 3)");
    Execute("UPDATE tsydata.lv10spx_sku SET clearance = 1 WHERE lv10spx_sku_id = (SELECT max(lv10spx_sku_id) FROM"
            " tsydata.lv10spx_sku WHERE assortment_id = 3)");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const int skus = std::stoi(Sql("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3"));
    std::vector<std::string> rows = Shown(*pGrid);
    EXPECT_EQ(static_cast<int>(rows.size()), skus - 1 + 1) << "the clearance SKU hidden";
    pGrid->m_bShowSubTotals = TRUE;
    pGrid->Rebuild(FALSE);
    rows = Shown(*pGrid);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "GRP"), 3);
    // Each order code ends in a subtotal; the group of three has one.
    const auto grp = std::find(rows.begin(), rows.end(), "GRP");
    EXPECT_EQ(*(grp + 3), "S");
    EXPECT_EQ(rows.back(), "T");
    // The subtotal of the group repeats its key and sums its sales.
    ROWCOL subtotal = 0;
    for (ROWCOL r = 2; r <= pGrid->GetRowCount() && !subtotal; ++r)
        if (!pGrid->RowCell(r) && pGrid->CellText(r, OrderColumn(*pGrid)) == "GRP")
            subtotal = r;
    ASSERT_NE(subtotal, 0u);
    EXPECT_EQ(pGrid->CellText(subtotal, 0), "Subtotal");
    const double groupSales = std::stod(Sql("SELECT sum(s.sales) FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m ON"
                                            " m.lv10mast_id = s.lv10mast_id WHERE s.assortment_id = 3 AND m.order_code = 'GRP'"
                                            " AND s.clearance = 0"));
    EXPECT_DOUBLE_EQ(CAssortmentDoc::TrimStringAndConvert(pGrid->CellText(subtotal, SalesColumn(*pGrid))), groupSales);
    // Record numbers count the visible SKUs only.
    int expected = 1;
    for (ROWCOL r = 2; r < pGrid->GetRowCount(); ++r)
        if (pGrid->RowCell(r) && !pGrid->IsRowHidden(r))
            EXPECT_EQ(pGrid->GetRecordNumber(r), expected++) << r;
    // The clearance bucket shows only the clearance SKU, and its group's subtotal.
    pGrid->OnClearance();
    EXPECT_EQ(pGrid->CellText(0, 1), "MASTER CLEARANCE");
    EXPECT_EQ(m_pFrame->m_bBucket, 0);
    rows = Shown(*pGrid);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], "S");
    EXPECT_EQ(rows[2], "T");
    EXPECT_TRUE(pGrid->GetPlanDocument()->IsModified()) << "a bucket switch marks the plan";
    pGrid->OnAssortment();
    // Summary mode hides every SKU row, keeps the subtotals.
    pGrid->m_bSummaryOnly = TRUE;
    pGrid->Rebuild(FALSE);
    rows = Shown(*pGrid);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "S") + 1, static_cast<long>(rows.size()));
    pGrid->m_bSummaryOnly = FALSE;
    // A category the SKUs lack hides them all; category 0 shows them again.
    pGrid->m_nCategoryId = 999999;
    pGrid->ApplyRowFilter(FALSE);
    EXPECT_EQ(Shown(*pGrid), std::vector<std::string>{"T"});
    EXPECT_DOUBLE_EQ(Total(*pGrid, SalesColumn(*pGrid)), 0.0);
    pGrid->m_nCategoryId = 0;
    pGrid->ApplyRowFilter(FALSE);
    rows = Shown(*pGrid);
    EXPECT_EQ(static_cast<int>(rows.size() - std::count(rows.begin(), rows.end(), "S")), skus - 1 + 1);
}
