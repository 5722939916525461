// The softlines sub-assortment step on a database of the sample data set: the socks plan (put
// in progress, planned for weeks 7 to 10, every style in both sub-assortments with rows by
// period) walked to "SOFTLINE Build Sub-Assortments": its columns and header rows, the loads,
// totals, assignments with their shares and rescaled quantities, the cell controls, the
// fixture summary, the commands and the plan read-only.
#include "SubAssortStepFixture.h"

#include "productgrids/SoftAssView.h"
#include "productgrids/SoftCellControls.h"
#include "productgrids/SubAssortGridSupport.h"
#include "productgrids/FixtureSummary.h"
#include "productgrids/ProductGridSupport.h"

#include "GridCfg.h"

#include "CubeCell.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "GXRange.h"
#include "GXStyle.h"
#include "TessGridWnd.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include "window/Menu.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::DialogScript;
using testsupport::MessageBoxScript;

class SoftLinesGrid : public plantest::SubAssortStepTest {
protected:
    void SetUp() override
    {
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'P' WHERE assortment_id = 2");
        // Softlines are planned below the category, the plan's level.
        Execute("UPDATE tsyapp.tess_config SET soft_level = 5");
        // Weeks 7 to 10 are planned from the history of weeks 1 to 6.
        Execute("DELETE FROM tsydata.spx_periods WHERE assortment_id = 2 AND period_lkup_id > 10");
        Execute("UPDATE tsydata.spx_periods SET record_type = CASE WHEN period_lkup_id >= 7 THEN 'P' ELSE 'H' END"
                " WHERE assortment_id = 2");
        Execute("UPDATE tsydata.lv10spx_subsku SET included = 1, alloc_pct = 50 WHERE spx_mast_id IN (21, 22)");
        Execute("UPDATE tsydata.lv10spx_sku SET control_level = 1, sales = 1000, master_qty1 = 100, master_qty2 = 10"
                " WHERE assortment_id = 2");
        // Each style's rows by period: minimum presentation week + sub-assortment, quantity 10 times the week.
        Execute("DELETE FROM tsydata.lv10subasst_by_pd");
        Execute("INSERT INTO tsydata.lv10subasst_by_pd (lv10subasst_by_pd_id, lv10spx_subsku_id, period_lkup_id, min_pres, quantity)"
                " SELECT 1000 + s.lv10spx_subsku_id * 10 + w, s.lv10spx_subsku_id, w, w + s.spx_mast_id - 20, 10 * w"
                " FROM tsydata.lv10spx_subsku s CROSS JOIN generate_series(7, 10) w WHERE s.spx_mast_id IN (21, 22)");
        // The large stores present the socks on the bin unit, which carries them folded in
        // its bins or on pegs (the socks are hanging family goods).
        Execute("UPDATE tsydata.lv10spx_subsku SET fixture_id = CASE spx_mast_id WHEN 21 THEN 3 ELSE 0 END, pres_mode = 0,"
                " share_pct = 0, share_check = 0 WHERE spx_mast_id IN (21, 22)");
        Execute("UPDATE tsydata.lv10mast SET const_cat_id = 4, consumer_seg_id = 1 WHERE lv10mast_id IN"
                " (SELECT lv10mast_id FROM tsydata.lv10spx_sku WHERE assortment_id = 2)");
        Execute("INSERT INTO tsydata.matrix_quantity (q_matrix_id, dim_matrix_id, lvxmast_id, xlevel, min, max, capacity, default_pm)"
                " VALUES (5, 3, 3, 8, 4, 16, 32, '1'), (6, 4, 3, 8, 2, 8, 8, '0') ON CONFLICT DO NOTHING");
        SubAssortStepTest::SetUp();
        CAssortDialogs::Register(&m_records);
    }
    void TearDown() override
    {
        SubAssortStepTest::TearDown();
        Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 2");
    }
    CSoftAssView* Open(const char* id = "AS-SOC-26") { return OpenStep<CSoftAssView>(id); }
    static std::string Text(CSoftAssView& grid, ROWCOL row, ROWCOL col) { return static_cast<LPCTSTR>(grid.CellText(row, col)); }
    static double Number(CSoftAssView& grid, ROWCOL row, ROWCOL col)
    {
        return productgrids::ParseDisplayNumber(grid.CellText(row, col));
    }
    // The block column of a sub-assortment field; the fixed column of a field.
    static ROWCOL GroupColumn(CSoftAssView& grid, int block, int app)
    {
        for (int a = 0; a < grid.m_nGroupFieldCount; ++a)
            if (grid.m_arrGroupFields[static_cast<size_t>(a)]->GetFieldId() == CSoftAssView::Field(app, 0x20000))
                return grid.BlockStart(block) + static_cast<ROWCOL>(a);
        return 0;
    }
    static int PeriodField(CSoftAssView& grid, int app)
    {
        for (int k = 0; k < grid.m_nPeriodFieldCount; ++k)
            if (grid.m_arrPeriodFields[static_cast<size_t>(k)]->GetFieldId() == CSoftAssView::Field(app, 0x40000))
                return k;
        return -1;
    }
    static ROWCOL FixedColumn(CSoftAssView& grid, int app, DWORD entity)
    {
        for (int c = 1; c < grid.m_nFixedCols; ++c)
            if (grid.m_arrFixedFields[static_cast<size_t>(c)]->GetFieldId() == CSoftAssView::Field(app, entity))
                return static_cast<ROWCOL>(c);
        return 0;
    }
};

// The minimum presentation's calculation type in the schema map: 2 average, 3 largest, 4
// smallest.
class SoftLinesTotals : public SoftLinesGrid, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Execute("UPDATE tsyapp.map_fields SET calc_type = " + std::to_string(GetParam()) +
                " WHERE column_name = 'min_pres' AND table_no = (SELECT table_no FROM tsyapp.map_tables"
                " WHERE stored_name = 'TSYDATA.LV10SUBASST_BY_PD')");
        SoftLinesGrid::SetUp();
    }
};

COLORREF SoftPixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

TEST_F(SoftLinesGrid, TheHeaderRowsNameTheStylesTotalsBlocksPeriodsAndTheColumnsMapToTheirFields)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->BlockCount(), 2);
    EXPECT_EQ(std::string(m_pFrame->StepTitle()), "SOFTLINE Build Sub-Assortments");
    const int F = pGrid->m_nFixedCols, N20 = pGrid->m_nGroupFieldCount, N40 = pGrid->m_nPeriodFieldCount;
    EXPECT_EQ(pGrid->m_nPeriods, 4);
    EXPECT_EQ(N40, 2);
    EXPECT_EQ(pGrid->m_nGroupWidth, N20 + N40 * 5);
    EXPECT_EQ(pGrid->m_nFirstGroupCol, F + N40);
    EXPECT_EQ(static_cast<int>(pGrid->GetColCount()), pGrid->m_nFirstGroupCol + 2 * pGrid->m_nGroupWidth - 1);
    EXPECT_EQ(Text(*pGrid, 0, 1), "Styles");
    EXPECT_EQ(Text(*pGrid, 1, 1), "Order Code");
    EXPECT_EQ(Text(*pGrid, 0, static_cast<ROWCOL>(F)), "Totals");
    EXPECT_EQ(Text(*pGrid, 1, static_cast<ROWCOL>(F)), "Period Total");
    const char* names[] = {"Large Stores", "Small Stores"};
    const COLORREF colours[] = {255, 65280};
    // The plan's stores by their cells: the four large ones, and the small ones with the ninth.
    const char* counts[] = {"Store Count\n4", "Store Count\n5"};
    const QImage picture = testsupport::ClientPicture(*pGrid);
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const ROWCOL G = pGrid->BlockStart(b);
        EXPECT_EQ(Text(*pGrid, 0, G), names[b]);
        EXPECT_EQ(Text(*pGrid, 1, G), counts[b]);
        EXPECT_EQ(Text(*pGrid, 1, G + 1), "Allocation %") << "the share second";
        EXPECT_EQ(Text(*pGrid, 1, G + static_cast<ROWCOL>(N20)), "Period Total");
        EXPECT_EQ(Text(*pGrid, 1, pGrid->PeriodColumn(b, 1, 0)), "2026-07-Week 7 2026(W7)");
        EXPECT_EQ(Text(*pGrid, 1, pGrid->PeriodColumn(b, 4, 0)), "2026-10-Week 10 2026(W10)");
        CGXStyle style;
        pGrid->GetStyleRowCol(0, G, style, gxCopy, 0);
        EXPECT_EQ(style.GetInterior().GetColor(), colours[b]);
        EXPECT_EQ(style.GetTextColor(), ~colours[b] & 0xFFFFFF);
        if (b == 0) {
            // The name's cell in its colour, its letters in the complement.
            const CRect cell = pGrid->CalcRectFromRowCol(0, G, 0, G + static_cast<ROWCOL>(pGrid->m_nGroupWidth) - 1);
            int background = 0, letters = 0;
            for (int y = cell.top + 1; y < cell.bottom - 1 && y < picture.height(); ++y)
                for (int x = cell.left + 1; x < cell.right - 1 && x < picture.width(); ++x) {
                    background += SoftPixel(picture, x, y) == colours[b];
                    letters += SoftPixel(picture, x, y) == (~colours[b] & 0xFFFFFF);
                }
            EXPECT_GT(background, 50);
            EXPECT_GT(letters, 5);
        }
    }
    // N40 = 2: the first column of the second period's group maps to the first period field,
    // the next to the second; the block's first columns to the sub-assortment fields.
    const ROWCOL second = pGrid->PeriodColumn(1, 2, 0);
    EXPECT_EQ(pGrid->ColumnFieldDef(second), pGrid->m_arrPeriodFields[0]);
    EXPECT_EQ(pGrid->ColumnFieldDef(second + 1), pGrid->m_arrPeriodFields[1]);
    EXPECT_EQ(pGrid->ColumnFieldDef(pGrid->BlockStart(1)), pGrid->m_arrGroupFields[0]);
    EXPECT_EQ(pGrid->GetColumnPeriod(second), 8);
    EXPECT_EQ(pGrid->GetColumnPeriod(pGrid->PeriodColumn(1, 0, 1)), 0) << "the block's period total";
    EXPECT_EQ(pGrid->GetColumnSubAssortment(second), 22);
    EXPECT_EQ(pGrid->GetColumnSubAssortment(1), 21);
    // Rows: every style once, numbered.
    EXPECT_EQ(pGrid->GetRowCount(), static_cast<ROWCOL>(2 + pGrid->GetSubAssortmentSet()->GetMasterSkuCount()));
    EXPECT_EQ(Text(*pGrid, 3, 0), "1");
}

TEST_F(SoftLinesGrid, PeriodValuesAndTheirTotalsByCalculationTypeAndTheFixtureSummaryOfTheGrid)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const int minPres = PeriodField(*pGrid, 918), quantity = PeriodField(*pGrid, 981);
    ASSERT_GE(minPres, 0);
    ASSERT_GE(quantity, 0);
    // Block 0 (sub-assortment 21): minimum presentation week + 1; block 1: week + 2.
    EXPECT_EQ(Number(*pGrid, 3, pGrid->PeriodColumn(0, 1, minPres)), 8);
    EXPECT_EQ(Number(*pGrid, 3, pGrid->PeriodColumn(1, 4, minPres)), 12);
    EXPECT_EQ(Number(*pGrid, 3, pGrid->PeriodColumn(0, 2, quantity)), 80);
    // Sums: block 0's minimum presentations 8+9+10+11, the Totals both blocks'.
    EXPECT_EQ(Number(*pGrid, 3, pGrid->PeriodColumn(0, 0, minPres)), 38);
    EXPECT_EQ(Number(*pGrid, 3, pGrid->PeriodColumn(1, 0, minPres)), 42);
    EXPECT_EQ(Number(*pGrid, 3, pGrid->TotalsColumn(minPres)), 80);
    // The fixture summary (818) totals the quantities of the grid's fixtures: the bin unit of
    // the large stores (the small stores' "None" names no fixture).
    DialogScript script;
    script.OnDialog(CFixtureSummary::IDD, [&](CDialog& dialog) {
        auto* pSummary = dynamic_cast<CFixtureSummary*>(&dialog);
        ASSERT_NE(pSummary, nullptr);
        CTessGridWnd* pTable = pSummary->m_pGrid;
        ASSERT_NE(pTable, nullptr);
        EXPECT_EQ(pSummary->m_nPeriods, 4);
        EXPECT_EQ(pTable->GetRowCount(), 2u) << "one fixture";
        EXPECT_EQ(std::string(pTable->GetValueRowCol(2, 0)), "Bin Unit 4ft");
        // Every style's week 7 quantity of the large stores: 70 a style.
        const double styles = static_cast<double>(pGrid->GetRowCount() - 2);
        EXPECT_DOUBLE_EQ(productgrids::ParseDisplayNumber(pTable->GetValueRowCol(2, 1)), 70 * styles);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    pGrid->SendMessage(WM_COMMAND, CSoftAssView::kFixtureSummaryCommand);
    EXPECT_EQ(script.Seen().size(), 1u);
}

TEST_F(SoftLinesGrid, AssignmentsMoveSharesAndQuantitiesAndTheLastStays)
{
    const std::string first = Query("SELECT s.lv10spx_sku_id FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m USING (lv10mast_id)"
                                    " WHERE s.assortment_id = 2 ORDER BY m.order_code LIMIT 1");
    Execute("UPDATE tsydata.lv10spx_subsku SET included = 0 WHERE spx_mast_id = 22 AND lv10spx_sku_id = " + first);
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(std::to_string(pGrid->RowSkuKey(3)), first);
    CSubAssortmentSet& set = *pGrid->GetSubAssortmentSet();
    set.GetEntry(1).allocation = 60;
    set.GetEntry(2).allocation = 40;
    pGrid->RefreshAllocationColumns();
    const ROWCOL large = pGrid->BlockStart(0), small = pGrid->BlockStart(1);
    const ROWCOL qty = FixedColumn(*pGrid, 512, 0x10000);
    ASSERT_NE(qty, 0u);
    EXPECT_EQ(Text(*pGrid, 3, small), "0");
    EXPECT_EQ(Number(*pGrid, 3, qty), 1000);
    // Joining with a share of 40: 1000 * 100 / 60.
    pGrid->SetValueRange(CGXRange(3, small), "1");
    pGrid->SetCurrentCell(3, small);
    pGrid->OnClickedButtonRowCol(3, small);
    EXPECT_EQ(Text(*pGrid, 3, small), "1");
    EXPECT_EQ(Number(*pGrid, 3, qty), 1667);
    EXPECT_EQ(Number(*pGrid, 3, small + 1), 40);
    EXPECT_EQ(Number(*pGrid, 3, large + 1), 60);
    EXPECT_TRUE(pGrid->GetPlanDocument()->IsModified());
    // The second style leaves the small stores' with its 40: 1000 - 400.
    pGrid->SetValueRange(CGXRange(4, small), "0");
    pGrid->SetCurrentCell(4, small);
    pGrid->OnClickedButtonRowCol(4, small);
    EXPECT_EQ(Number(*pGrid, 4, qty), 600);
    EXPECT_EQ(Number(*pGrid, 4, large + 1), 100);
    // Its last one stays ticked.
    pGrid->SetValueRange(CGXRange(4, large), "0");
    pGrid->OnClickedButtonRowCol(4, large);
    EXPECT_EQ(Text(*pGrid, 4, large), "1");
    EXPECT_EQ(set.GetCarried(1, 1), 1);
    // A share of 100 leaves the quantities as they are.
    set.GetEntry(1).allocation = 0;
    pGrid->SetValueRange(CGXRange(4, small), "1");
    pGrid->OnClickedButtonRowCol(4, small);
    EXPECT_EQ(Number(*pGrid, 4, qty), 600);

    // The plan's save writes the rows: the assignments, the shares of the allocations as the
    // set holds them now (the large stores' 0: the small stores' share is 100), the quantities.
    {
        MessageBoxScript boxes;
        EXPECT_EQ(pGrid->GetPlanDocument()->OnSaveDocument(""), 1);
    }
    const std::string second = std::to_string(pGrid->RowSkuKey(4));
    EXPECT_EQ(Query("SELECT included FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 22 AND lv10spx_sku_id = " + first), "1");
    EXPECT_EQ(Query("SELECT alloc_pct::int FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 22 AND lv10spx_sku_id = " + first),
              "100");
    EXPECT_EQ(Query("SELECT sales::int FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + first), "1667");
    EXPECT_EQ(Query("SELECT master_qty1::int FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + first), "167");
    EXPECT_EQ(Query("SELECT sales::int FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + second), "600");
    EXPECT_EQ(Query("SELECT included FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 22 AND lv10spx_sku_id = " + second), "1");
    EXPECT_FALSE(pGrid->IsChanged());
    EXPECT_FALSE(pGrid->GetPlanDocument()->IsModified());
}

TEST_P(SoftLinesTotals, BlockAndTotalsColumnsCombineThePeriodsByTheFieldsCalculationType)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const int minPres = PeriodField(*pGrid, 918);
    ASSERT_GE(minPres, 0);
    // Block 0 shows 8, 9, 10, 11 and block 1 9 to 12; the Totals average divides by every
    // sub-assortment of the set.
    const double block0[] = {0, 0, 9.5, 11, 8};
    const double totals[] = {0, 0, (9.5 + 10.5) / 2, 12, 8};
    EXPECT_DOUBLE_EQ(Number(*pGrid, 3, pGrid->PeriodColumn(0, 0, minPres)), block0[GetParam()]);
    EXPECT_DOUBLE_EQ(Number(*pGrid, 3, pGrid->TotalsColumn(minPres)), totals[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(CalculationTypes, SoftLinesTotals, ::testing::Values(2, 3, 4));

TEST_F(SoftLinesGrid, ThePercentEditTheShareBoxAndTheListsWriteTheStylesCell)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    // The percent edit: keys as typed, values up to 100, shown with two decimals.
    CString typed;
    for (char c : std::string("12.5.a-+ "))
        if (CPercentEdit::AcceptsKey(static_cast<unsigned char>(c), typed))
            typed += c;
    EXPECT_EQ(std::string(typed), "12.5");
    CPercentEdit* pEdit = pGrid->PercentEdit();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->ValidateString("100"));
    EXPECT_FALSE(pEdit->ValidateString("100.01"));
    EXPECT_TRUE(pEdit->ValidateString(""));
    CString shown;
    pEdit->GetControlText(shown, 3, 1, "7.5", CGXStyle());
    EXPECT_EQ(std::string(shown), "7.50%");
    const ROWCOL percent = GroupColumn(*pGrid, 0, 923);
    ASSERT_NE(percent, 0u);
    pGrid->SetCurrentCell(3, percent);
    pGrid->SetValueRange(CGXRange(3, percent), "12.5");
    pGrid->CommitPercent();
    const long key = pGrid->RowSkuKey(3);
    ASSERT_NE(pGrid->SkuCell(key, 21), nullptr);
    EXPECT_DOUBLE_EQ(productgrids::CellNumber(pGrid->SkuCell(key, 21), CSoftAssView::Field(923, 0x20000)), 12.5);
    // The share box flips the style's flag.
    const ROWCOL share = GroupColumn(*pGrid, 0, 994);
    ASSERT_NE(share, 0u);
    pGrid->SetCurrentCell(3, share);
    pGrid->ToggleShareFlag();
    EXPECT_EQ(productgrids::CellNumber(pGrid->SkuCell(key, 21), CSoftAssView::Field(994, 0x20000)), 1);
    EXPECT_EQ(Text(*pGrid, 3, share), "1");
    // The fixture list: "None" and the fixtures with matrix quantities.
    CSLComboBox* pFixtures = pGrid->FixtureList();
    ASSERT_NE(pFixtures, nullptr);
    ASSERT_GE(pFixtures->GetCount(), 1);
    bool none = false;
    for (int i = 0; i < pFixtures->GetCount(); ++i) {
        CString item;
        pFixtures->GetLBText(i, item);
        none = none || (item == "None" && pFixtures->GetItemData(i) == 0);
    }
    EXPECT_TRUE(none);
    // The presentation modes: the bin unit's for the socks' dimensions; a style without a
    // fixture has "Unassigned" only.
    auto modes = [&] {
        std::vector<std::string> texts;
        CSLComboBox* pList = pGrid->PresentationModeList();
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString text;
            pList->GetLBText(i, text);
            texts.emplace_back(text);
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    const ROWCOL fixture = GroupColumn(*pGrid, 0, 920);
    ASSERT_NE(fixture, 0u);
    EXPECT_EQ(Text(*pGrid, 3, fixture), "Bin Unit 4ft");
    const ROWCOL mode = GroupColumn(*pGrid, 0, 916);
    ASSERT_NE(mode, 0u);
    pGrid->SetCurrentCell(3, mode);
    pGrid->FillPresentationModeList();
    EXPECT_EQ(modes(), (std::vector<std::string>{"Bin", "Peg", "Unassigned"}));
    pGrid->SetCurrentCell(3, GroupColumn(*pGrid, 1, 916));
    pGrid->FillPresentationModeList();
    EXPECT_EQ(modes(), (std::vector<std::string>{"Unassigned"}));
    // The small stores' fixture becomes the bin unit: its modes follow.
    pGrid->SetCurrentCell(3, GroupColumn(*pGrid, 1, 920));
    for (int i = 0; i < pFixtures->GetCount(); ++i)
        if (pFixtures->GetItemData(i) == 3)
            pFixtures->SetCurSel(i);
    pGrid->CommitFixture();
    pGrid->SetCurrentCell(3, GroupColumn(*pGrid, 1, 916));
    pGrid->FillPresentationModeList();
    EXPECT_EQ(modes(), (std::vector<std::string>{"Bin", "Peg", "Unassigned"}));
    // The save writes the percent and the flag.
    {
        MessageBoxScript boxes;
        EXPECT_EQ(pGrid->GetPlanDocument()->OnSaveDocument(""), 1);
    }
    EXPECT_EQ(Query("SELECT share_pct || ' ' || share_check FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 21 AND lv10spx_sku_id = " +
                    std::to_string(key)),
              "12.5 1");
    EXPECT_EQ(Query("SELECT fixture_id FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 22 AND lv10spx_sku_id = " +
                    std::to_string(key)),
              "3");
}

TEST_F(SoftLinesGrid, SortingRefusesTotalsFlipsOnTheSameColumnAndHintsReloadOnlyAfterAMasterChange)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    {
        MessageBoxScript boxes;
        boxes.Expect("Cannot sort on this field.", IDOK);
        pGrid->SelectRange(CGXRange().SetCols(pGrid->TotalsColumn(0)), TRUE);
        pGrid->OnSort();
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, "Cannot sort on this field.");
    }
    const ROWCOL name = FixedColumn(*pGrid, 437, 0x1) ? FixedColumn(*pGrid, 437, 0x1) : 1;
    pGrid->SelectRange(CGXRange().SetTable(), FALSE);
    pGrid->SelectRange(CGXRange().SetCols(name), TRUE);
    pGrid->OnSort();
    const long firstKey = pGrid->RowSkuKey(3);
    const ROWCOL last = pGrid->GetRowCount();
    const long lastKey = pGrid->RowSkuKey(last);
    pGrid->SelectRange(CGXRange().SetCols(name), TRUE);
    pGrid->OnSort();
    EXPECT_EQ(pGrid->RowSkuKey(3), lastKey) << "sorted twice: reversed";
    EXPECT_EQ(pGrid->RowSkuKey(last), firstKey);
    // 1007 without a master change leaves the grid; with one it reloads.
    pGrid->GetPlanDocument()->m_bMasterChanged = 0;
    const BOOL wasLocked = pGrid->LockReadOnly(FALSE);
    pGrid->SetValueRange(CGXRange(3, 1), "changed");
    pGrid->LockReadOnly(wasLocked);
    pGrid->OnUpdate(nullptr, 1007, nullptr);
    EXPECT_EQ(Text(*pGrid, 3, 1), "changed");
    pGrid->GetPlanDocument()->m_bMasterChanged = 1;
    pGrid->OnUpdate(nullptr, 1007, nullptr);
    EXPECT_NE(Text(*pGrid, 3, 1), "changed");
    EXPECT_EQ(pGrid->GetPlanDocument()->m_bMasterChanged, 0);
    // Redraw without changes asks nothing.
    MessageBoxScript boxes;
    pGrid->OnViewRefresh();
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(SoftLinesGrid, ASubAssortmentWithoutStoresHasNoBlockAndTheMenuOffersTheSkusDialogs)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    CSubAssortmentSet& set = *pGrid->GetSubAssortmentSet();
    for (int c = 0; c < set.GetCellCount(); ++c)
        if (set.GetCell(c) == 1)
            set.SetCell(c, 0);
    pGrid->OnUpdate(nullptr, 1004, nullptr);
    ASSERT_EQ(pGrid->BlockCount(), 1);
    EXPECT_EQ(Text(*pGrid, 0, pGrid->BlockStart(0)), "Small Stores");
    EXPECT_EQ(pGrid->GetColumnSubAssortment(pGrid->BlockStart(0) + 1), 22);
    EXPECT_EQ(static_cast<int>(pGrid->GetColCount()), pGrid->m_nFirstGroupCol + pGrid->m_nGroupWidth - 1);
    // The SKU menu on a data row.
    std::vector<std::string> items;
    const AFX_POPUPMENU_HOOK previous = AfxSetPopupMenuHook([&](HMENU hMenu, HWND) -> UINT {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            char text[64] = {};
            ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.emplace_back(text);
        }
        return 0;
    });
    pGrid->OnRButtonClickedRowCol(3, 1, 0, CPoint(5, 5));
    AfxSetPopupMenuHook(previous);
    EXPECT_EQ(items, (std::vector<std::string>{"&Color", "&Size", "&Flow"}));
    // The Delete key keeps the assignment box.
    pGrid->SetCurrentCell(3, pGrid->BlockStart(0));
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE));
}

TEST_F(SoftLinesGrid, AnActivePlanIsReadOnlyAndItsClicksChangeNothing)
{
    Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 2");
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_TRUE(pGrid->IsPlanReadOnly());
    const ROWCOL small = pGrid->BlockStart(1);
    const std::string before = Text(*pGrid, 3, small);
    pGrid->OnClickedButtonRowCol(3, small);
    EXPECT_EQ(Text(*pGrid, 3, small), before);
    pGrid->SetCurrentCell(3, GroupColumn(*pGrid, 0, 920));
    EXPECT_TRUE(pGrid->FixtureList()->OnCommand(MAKEWPARAM(51221, CBN_SELCHANGE),
                                                reinterpret_cast<LPARAM>(pGrid->FixtureList()->m_hWnd)));
    EXPECT_FALSE(pGrid->GetPlanDocument()->IsModified());
    EXPECT_FALSE(pGrid->HasStepChanges());
}

}  // namespace
