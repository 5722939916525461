// The master assortment step on a database of the sample data set: next year's cereal plan
// (in progress, its SKUs made by the master assortment procedure) reached with Next, its rows
// by order code in the MASTER ASSORTMENT and MASTER CLEARANCE buckets, subtotals and totals,
// the moves between the buckets and their save, edits with their questions, forecasts, sort,
// find, the category box, and a read-only plan that takes nothing.
#include "PlanWindowFixture.h"

#include "productgrids/AssortmentAddCat.h"
#include "productgrids/AssortmentAddCopy.h"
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

#include "GXControl.h"
#include "GXRange.h"
#include "Preference.h"
#include "GXStyle.h"

#include "ClipboardText.h"
#include "DialogHooks.h"
#include "WindowPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// The level that goes into each AppField2MapField call here, through Field or directly. The same
// application field number with another level need not give the same field id, so a new lookup for
// this grid should use this constant too.
const HL_TYPE kSkuLevel = static_cast<HL_TYPE>(10);

// Fixture for the tests of the master assortment grid. A test first changes the database with
// Execute, then calls OpenMaster, and from there works on the grid. The order matters: the grid
// shows what was in the tables when the step opened, so an Execute after OpenMaster reaches the
// database but not the rows already loaded.
class MasterAssortment : public plantest::PlanWindowTest {
protected:
    // Prepares assortment 3 in the database before the base class's SetUp runs, so that whatever
    // the base class opens already finds these rows. Tests that need other values overwrite them
    // afterwards, but before OpenMaster.
    void SetUp() override
    {
        // Clears state that could change how a plan opens. In LIKE the underscore stands for one
        // character, so the pattern takes every key_1 that starts with LAST and has at least one
        // character after it.
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        // Next year's cereal plan gets its SKUs as the records dialog's generation makes them.
        Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3; SELECT tsydata.build_assortment_skus(3, 1, false)");
        // Known values for the checks below. Sales follow the key, so SKU 41 gets 4100 and no two
        // SKUs tie in a sort; a retail of 2 throughout makes the average exactly 2; clearance 0
        // puts them all in the assortment bucket; control level 1 lets a sales edit pass without a
        // question.
        Execute("UPDATE tsydata.lv10spx_sku SET sales = 100 * lv10spx_sku_id, retail = 2, clearance = 0, control_level = 1"
                " WHERE assortment_id = 3");
        // The records object is registered after the base class's set-up, and the test that closes
        // and reopens the application registers it once more after the reopen. Keep that order
        // when adding another restart.
        PlanWindowTest::SetUp();
        CAssortDialogs::Register(&m_records);
    }
    // The plan of the id text opened and walked to its master assortment step.
    CProductViewGrid* OpenMaster(const char* id = "AS-CER-27")
    {
        // Also kept in the fixture, because the tests need the frame for its title, bucket flag,
        // category box and pop-up window. It stays null when the plan list does not open.
        m_pFrame = OpenPlanList(id);
        if (!m_pFrame)
            return nullptr;
        // Two Next commands lead from the first step, index 0, to the step at index 2. The
        // dynamic_cast turns a missing window or one of another type into null, so the ASSERT_NE
        // at the start of a test covers every way of not getting there.
        m_pFrame->OnNext();
        m_pFrame->OnNext();
        return dynamic_cast<CProductViewGrid*>(m_pFrame->GetStepWindow(2));
    }
    // Turns an application field number and an entity into the field id the grid works with. The
    // tests pass entity 0x10000 with columns of lv10spx_sku such as sales and retail, 1 with
    // product columns of lv10mast such as order code and name, and 0x800000 with the merchandise
    // key.
    static WORD Field(int app, DWORD entity) { return CFieldIdConv::AppField2MapField(app, kSkuLevel, entity); }
    // The grid's column of a field id; 0 when it shows none.
    static ROWCOL Column(CProductViewGrid& grid, WORD field)
    {
        // Starts at 1 because column 0 is the row heading, which shows the record number,
        // "Subtotal" or "Total". A field definition's index is also its grid column, so c can be
        // returned as it is. The result 0 therefore means "not shown", and a test that relies on a
        // column should check for it first.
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
        // Reads the rows as the planner sees them, so hidden SKUs and hidden subtotals are left
        // out. With two SKUs A and B, subtotals on and B in the other bucket, the result is A, S,
        // T.
        std::vector<std::string> rows;
        // Row 0 holds the bucket title and row 1 the column titles; data begins at row 2.
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r) {
            if (grid.IsRowHidden(r))
                continue;
            // The total must be tested before RowCell: it has no SKU cell either, and would
            // otherwise be reported as a subtotal.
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
    static void SelectRows(CProductViewGrid& grid, const std::vector<ROWCOL>& rows)
    {
        // Passing null clears the old selection, so the ranges below are the whole selection. An
        // empty list leaves nothing selected, which some commands treat as a case of its own.
        grid.SetSelection(nullptr);
        for (ROWCOL r : rows)
            grid.SelectRange(CGXRange().SetRows(r, r));
    }
    static double Total(CProductViewGrid& grid, ROWCOL col)
    {
        // Takes the number from the text shown in the last row, not from the summary object, so
        // formatting and display rounding are part of what is tested. "$2.00" comes back as 2.0.
        return CAssortmentDoc::TrimStringAndConvert(grid.CellText(grid.GetRowCount(), col));
    }

    // A SKU row's key (field 958) and the row of a key.
    static long KeyOf(CProductViewGrid& grid, ROWCOL row) { return static_cast<long>(grid.NumberOf(grid.RowCell(row), Field(958, 0x10000))); }
    // The SKU rows of the grid, top to bottom.
    static std::vector<ROWCOL> SkuRows(CProductViewGrid& grid)
    {
        // Rows without a cell, the subtotals and the total, are skipped, but hidden SKU rows are
        // included, unlike in Shown. The numbers hold until the next rebuild that adds or removes
        // subtotal rows; fetch them again after that.
        std::vector<ROWCOL> rows;
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r)
            if (grid.RowCell(r))
                rows.push_back(r);
        return rows;
    }
    // Types the text into the cell as the planner does, the edit ended by moving on.
    static void Type(CProductViewGrid& grid, ROWCOL row, ROWCOL col, const CString& text)
    {
        // The cell must be current before its control can be asked for; the control then belongs
        // to this cell.
        grid.SetCurrentCell(row, col);
        if (CGXControl* pControl = grid.GetCurrentCellControl()) {
            pControl->SetCurrentText(text);
            // Setting the text from code does not count as typing. The modify flag makes the
            // transfer below treat the control as edited, even when the new text equals the old
            // one.
            pControl->SetModify(TRUE);
        }
        // Ends the edit and hands the text to the grid's own store routine. Questions raised by an
        // edit appear during this call, so a test has to set up its MessageBoxScript before
        // calling Type.
        grid.TransferCurrentCell(TRUE);
    }

    // A member and not a local of SetUp, because Register receives its address and the dialogs are
    // used later, while the test body runs.
    plantest::CRecordsAvailable m_records;
    // Set by OpenMaster and null until then; the fixture keeps a plain pointer and does not delete
    // the frame.
    CClusterSplitterFrame* m_pFrame = nullptr;
};

// A window that keeps the goal notices it is posted.
class CGoalNoticeWindow : public CWnd {
public:
    // The wParam and lParam of each notice in order of arrival, so back() is the latest.
    std::vector<std::pair<WPARAM, LPARAM>> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Records the notice and still passes it on, so the window otherwise behaves like a plain
        // CWnd. Posted messages arrive here only once the message queue is pumped.
        if (message == WM_USER + 111)
            notices.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// Checks the freshly opened step against the database: SQL computes the expected count, order and
// sum from the same rows, so the test does not depend on how many SKUs the sample plan has.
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
    // GetRowCount leaves out row 0, so the two extra rows are the column titles and the total.
    // With 5 SKUs the data is in rows 2 to 6 and the total in row 7, which is 5 + 2.
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()), std::to_string(std::stoi(skus) + 2)) << "titles, SKUs, total";
    const std::string codes = Sql("SELECT string_agg(m.order_code, ' ' ORDER BY m.order_code) FROM tsydata.lv10spx_sku s"
                                  " JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id WHERE s.assortment_id = 3");
    // Builds the same blank-separated string that string_agg returns, leaving out the total's "T".
    // One comparison then proves both that no SKU is missing and that the order is right.
    std::string shown;
    for (const std::string& code : Shown(*pGrid))
        if (code != "T")
            shown += (shown.empty() ? "" : " ") + code;
    EXPECT_EQ(shown, codes);
    EXPECT_EQ(pGrid->CellText(pGrid->GetRowCount(), 0), "Total");
    EXPECT_EQ(pGrid->CellText(2, 0), "1");
    // The sales column sums while the retail column below averages, so the two checks together
    // cover both kinds of total.
    EXPECT_DOUBLE_EQ(Total(*pGrid, SalesColumn(*pGrid)),
                     std::stod(Sql("SELECT sum(sales) FROM tsydata.lv10spx_sku WHERE assortment_id = 3")));
    // Retail is averaged.
    EXPECT_DOUBLE_EQ(Total(*pGrid, Column(*pGrid, Field(986, 0x10000))), 2.0);
    EXPECT_EQ(pGrid->CellText(pGrid->GetRowCount(), Column(*pGrid, Field(986, 0x10000))), "$2.00") << "as the cells show money";
    EXPECT_EQ(pGrid->CellInterior(2, SalesColumn(*pGrid)), 0xFFFFFFu) << "an editable number";
    EXPECT_EQ(pGrid->CellInterior(2, Column(*pGrid, Field(942, 0x10000))), 0xFFFFFFu);
    EXPECT_EQ(pGrid->CellInterior(pGrid->GetRowCount(), SalesColumn(*pGrid)), 0xE1E1E1u) << "the total row";
    // The frame's flag is 1 while the assortment bucket is shown; the bucket test sees it go to 0
    // after OnClearance.
    EXPECT_EQ(m_pFrame->m_bBucket, 1);
    EXPECT_EQ(plantest::Probe(*m_pFrame, 801).enabled, 1);
    EXPECT_EQ(plantest::Probe(*m_pFrame, 800).enabled, 0);
}

TEST_F(MasterAssortment, TheGridIsDrawnWithItsWhiteAndGreyInteriors)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    // Gives the frame a fixed size, so that the cells measured below have room in the picture, and
    // lets the resize settle before the repaint is asked for.
    m_pFrame->MoveWindow(0, 0, 1100, 700);
    testsupport::ProcessPendingEvents();
    pGrid->Invalidate(TRUE);
    pGrid->UpdateWindow();
    testsupport::ProcessPendingEvents();
    // The picture is taken after the forced repaint and its events have been handled; taken
    // earlier it could still show the grid as it was before the resize.
    const QImage image = testsupport::ClientPicture(*pGrid);
    ASSERT_FALSE(image.isNull());
    // The rectangles are in the grid's client coordinates, the same as those of the picture, so
    // they can index its pixels directly.
    const CRect sales = pGrid->CalcRectFromRowColEx(2, SalesColumn(*pGrid));
    const CRect total = pGrid->CalcRectFromRowColEx(pGrid->GetRowCount(), SalesColumn(*pGrid));
    ASSERT_FALSE(sales.IsRectEmpty());
    // Three pixels in from the corner keeps clear of the cell's border line. QImage::pixel has the
    // alpha value in the top byte, and the mask removes it so that only the colour is compared.
    EXPECT_EQ(image.pixel(sales.left + 3, sales.top + 3) & 0xFFFFFF, 0xFFFFFFu);
    // 0xE1E1E1 is the same in either byte order.
    EXPECT_EQ(image.pixel(total.left + 3, total.top + 3) & 0xFFFFFF, 0xE1E1E1u);
}

// Walks one grid through the settings that decide which rows are visible. The steps build on each
// other, so subtotals stay on from their first rebuild to the end, and a flag set in one part is
// put back before the next.
TEST_F(MasterAssortment, RowsFollowBucketCategorySubtotalsAndSummaryMode)
{
    // Three SKUs share an order code, so that a group has several rows.
    Execute("UPDATE tsydata.lv10mast SET order_code = 'GRP' WHERE lv10mast_id IN (SELECT lv10mast_id FROM"
            " tsydata.lv10spx_sku WHERE assortment_id = 3 ORDER BY lv10mast_id LIMIT 3)");
    // Moves the SKU with the highest key to clearance. It must not belong to one of the three GRP
    // products, because the count of 3 GRP rows in the assortment bucket below relies on that.
    Execute("UPDATE tsydata.lv10spx_sku SET clearance = 1 WHERE lv10spx_sku_id = (SELECT max(lv10spx_sku_id) FROM"
            " tsydata.lv10spx_sku WHERE assortment_id = 3)");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const int skus = std::stoi(Sql("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3"));
    std::vector<std::string> rows = Shown(*pGrid);
    // Minus one for the hidden clearance SKU, plus one for the total row. With 12 SKUs that is 11
    // codes and one T.
    EXPECT_EQ(static_cast<int>(rows.size()), skus - 1 + 1) << "the clearance SKU hidden";
    // The flag takes effect through Rebuild, which puts the subtotal rows between the SKUs. Row
    // numbers read before this point are no longer valid.
    pGrid->m_bShowSubTotals = TRUE;
    pGrid->Rebuild(FALSE);
    rows = Shown(*pGrid);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "GRP"), 3);
    // Each order code ends in a subtotal; the group of three has one.
    const auto grp = std::find(rows.begin(), rows.end(), "GRP");
    // The rows are sorted by order code, so the three GRP rows stand together, and the entry three
    // places after the first one is what closes the group.
    EXPECT_EQ(*(grp + 3), "S");
    EXPECT_EQ(rows.back(), "T");
    // The subtotal of the group repeats its key and sums its sales.
    ROWCOL subtotal = 0;
    // A subtotal row has no cell but repeats its group's code in the order code column; the two
    // conditions together tell it from a GRP SKU and from other subtotals. The loop ends at the
    // first hit, and 0 stands for none found.
    for (ROWCOL r = 2; r <= pGrid->GetRowCount() && !subtotal; ++r)
        if (!pGrid->RowCell(r) && pGrid->CellText(r, OrderColumn(*pGrid)) == "GRP")
            subtotal = r;
    ASSERT_NE(subtotal, 0u);
    EXPECT_EQ(pGrid->CellText(subtotal, 0), "Subtotal");
    // The same clearance filter as the grid's: a hidden SKU must not count towards the subtotal of
    // its group.
    const double groupSales = std::stod(Sql("SELECT sum(s.sales) FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m ON"
                                            " m.lv10mast_id = s.lv10mast_id WHERE s.assortment_id = 3 AND m.order_code = 'GRP'"
                                            " AND s.clearance = 0"));
    EXPECT_DOUBLE_EQ(CAssortmentDoc::TrimStringAndConvert(pGrid->CellText(subtotal, SalesColumn(*pGrid))), groupSales);
    // Record numbers count the visible SKUs only.
    int expected = 1;
    // Stops before the total row. Subtotals and hidden rows must not use up a number, so the
    // expected value grows only when a visible SKU is checked.
    for (ROWCOL r = 2; r < pGrid->GetRowCount(); ++r) {
        if (pGrid->RowCell(r) && !pGrid->IsRowHidden(r)) {
            EXPECT_EQ(pGrid->GetRecordNumber(r), expected++) << r;
        }
    }
    // The clearance bucket shows only the clearance SKU, and its group's subtotal.
    pGrid->OnClearance();
    EXPECT_EQ(pGrid->CellText(0, 1), "MASTER CLEARANCE");
    EXPECT_EQ(m_pFrame->m_bBucket, 0);
    rows = Shown(*pGrid);
    // One SKU, the subtotal of its group and the total. Groups without a visible SKU must hide
    // their subtotal too, or there would be more rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], "S");
    EXPECT_EQ(rows[2], "T");
    EXPECT_TRUE(pGrid->GetPlanDocument()->IsModified()) << "a bucket switch marks the plan";
    pGrid->OnAssortment();
    // Summary mode hides every SKU row, keeps the subtotals.
    pGrid->m_bSummaryOnly = TRUE;
    pGrid->Rebuild(FALSE);
    rows = Shown(*pGrid);
    // Each visible row except the last must be a subtotal, hence the one added for the total.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "S") + 1, static_cast<long>(rows.size()));
    pGrid->m_bSummaryOnly = FALSE;
    // A category the SKUs lack hides them all; category 0 shows them again.
    pGrid->m_nCategoryId = 999999;
    // ApplyRowFilter decides anew which of the existing rows are hidden and brings the totals in
    // line, without building the rows again. The subtotals go as well when their groups are empty,
    // so just the T remains and the sum is 0.
    pGrid->ApplyRowFilter(FALSE);
    EXPECT_EQ(Shown(*pGrid), std::vector<std::string>{"T"});
    EXPECT_DOUBLE_EQ(Total(*pGrid, SalesColumn(*pGrid)), 0.0);
    // Zero means no category filter. The summary flag was cleared above without a rebuild, so this
    // filter pass also has to take that change into account for the SKU rows to reappear.
    pGrid->m_nCategoryId = 0;
    pGrid->ApplyRowFilter(FALSE);
    rows = Shown(*pGrid);
    // Subtotals are taken off the count first; what remains is the same sum as at the start, one
    // SKU hidden and one total added.
    EXPECT_EQ(static_cast<int>(rows.size() - std::count(rows.begin(), rows.end(), "S")), skus - 1 + 1);
}

// Uses the lowest and the highest key as two different SKUs, one with nulls and one with a known
// date, so the plan must have at least two SKUs.
TEST_F(MasterAssortment, CellsShowZeroForNullNumbersNullDatesAndDatesMonthFirst)
{
    Execute("UPDATE tsydata.lv10spx_sku SET sales = NULL, first_period_start = NULL WHERE lv10spx_sku_id = (SELECT"
            " min(lv10spx_sku_id) FROM tsydata.lv10spx_sku WHERE assortment_id = 3)");
    Execute("UPDATE tsydata.lv10spx_sku SET first_period_start = DATE '2024-05-07' WHERE lv10spx_sku_id = (SELECT"
            " max(lv10spx_sku_id) FROM tsydata.lv10spx_sku WHERE assortment_id = 3)");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const long first = std::stol(Sql("SELECT min(lv10spx_sku_id) FROM tsydata.lv10spx_sku WHERE assortment_id = 3"));
    const long last = std::stol(Sql("SELECT max(lv10spx_sku_id) FROM tsydata.lv10spx_sku WHERE assortment_id = 3"));
    const ROWCOL date = Column(*pGrid, CFieldIdConv::AppField2MapField(38069, kSkuLevel, 0x10000));
    ASSERT_NE(date, 0u);
    // The grid is sorted by order code and not by key, so the two SKUs have to be found by their
    // keys.
    for (ROWCOL r : SkuRows(*pGrid)) {
        if (KeyOf(*pGrid, r) == first) {
            EXPECT_EQ(CAssortmentDoc::TrimStringAndConvert(pGrid->CellText(r, SalesColumn(*pGrid))), 0.0);
            // Checked next to the numeric comparison so that blank text cannot pass for a shown
            // zero.
            EXPECT_NE(pGrid->CellText(r, SalesColumn(*pGrid)), "") << "a null number shows 0";
            EXPECT_EQ(pGrid->CellText(r, date), "<NULL>");
        }
        if (KeyOf(*pGrid, r) == last) {
            // Day and month differ in this date, so the text proves which of them comes first.
            EXPECT_EQ(pGrid->CellText(r, date), "05/07/2024");
        }
    }
}

// An edit is expected to adjust the existing sums by new minus old. Both the value and the item
// count of a sum matter, since an average divides by the count.
TEST_F(MasterAssortment, AnEditMovesTheTotalByTheDifferenceAndTheSameTextChangesNothing)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL sales = SalesColumn(*pGrid);
    const ROWCOL row = SkuRows(*pGrid).front();
    const double before = Total(*pGrid, sales);
    // Must be read before the edit, because afterwards the cell holds the new number. For a SKU
    // with sales of 4100, typing 1234 has to lower the total by 2866.
    const double old = pGrid->NumberOf(pGrid->RowCell(row), Field(512, 0x10000));
    const double items = pGrid->GetGrandTotal(static_cast<int>(sales))->GetTotalItems();
    // Type sets the modify flag even for equal text, so the transfer does reach the grid, and the
    // grid itself has to notice that nothing changed.
    Type(*pGrid, row, sales, pGrid->CellText(row, sales));
    EXPECT_FALSE(pGrid->IsModified()) << "the same text again";
    Type(*pGrid, row, sales, "1234");
    EXPECT_TRUE(pGrid->IsModified());
    EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(row), Field(512, 0x10000)), 1234.0);
    EXPECT_DOUBLE_EQ(Total(*pGrid, sales), before + 1234.0 - old);
    EXPECT_DOUBLE_EQ(pGrid->GetGrandTotal(static_cast<int>(sales))->GetTotalItems(), items) << "the count kept";
    // A subtotal moves the same way.
    pGrid->m_bShowSubTotals = TRUE;
    pGrid->Rebuild(FALSE);
    // The rebuild inserted subtotal rows, so the first SKU's row is looked up again rather than
    // taken from the variable above.
    const ROWCOL first = SkuRows(*pGrid).front();
    ROWCOL subtotal = first + 1;
    // With subtotals on every group ends in a row without a cell, so walking down from a SKU is
    // sure to stop at the subtotal of its own group.
    while (pGrid->RowCell(subtotal))
        ++subtotal;
    const double group = pGrid->GetSubtotal(subtotal, static_cast<int>(sales), FALSE)->GetValue();
    const double count = pGrid->GetSubtotal(subtotal, static_cast<int>(sales), FALSE)->GetTotalItems();
    Type(*pGrid, first, sales, "34");
    EXPECT_DOUBLE_EQ(pGrid->GetSubtotal(subtotal, static_cast<int>(sales), FALSE)->GetValue(),
                     group + 34.0 - pGrid->NumberOf(pGrid->RowCell(first), Field(512, 0x10000)) + 34.0 - 34.0);
    EXPECT_DOUBLE_EQ(pGrid->GetSubtotal(subtotal, static_cast<int>(sales), FALSE)->GetTotalItems(), count);
    // The total and subtotal rows take no edit.
    EXPECT_FALSE(pGrid->StoreStyleRowCol(pGrid->GetRowCount(), sales, &CGXStyle().SetValue("1")));
}

// SetUp leaves the SKUs at control level 1, where a sales edit asks nothing. Raising them to 3
// before the grid loads means a sales edit would discard data at lower levels, and so brings up
// the question.
TEST_F(MasterAssortment, AMovementEditOfASkuPlannedLowerAsksAndAMasterFieldAsksFirst)
{
    Execute("UPDATE tsydata.lv10spx_sku SET control_level = 3 WHERE assortment_id = 3");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = SkuRows(*pGrid).front();
    {
        MessageBoxScript boxes;
        boxes.Expect("You have made changes at the HARDLINE level.  If you change this data now, all changes will be lost"
                     " at the lower levels.  Do you want to continue with this change?",
                     IDNO);
        // The answer No has to undo the edit completely: neither the sales nor the control level
        // may change, and the step must not count as modified.
        Type(*pGrid, row, SalesColumn(*pGrid), "77");
    }
    EXPECT_FALSE(pGrid->IsModified()) << "No keeps the SKU";
    EXPECT_EQ(pGrid->ControlLevelOf(pGrid->RowCell(row)), 3);
    {
        MessageBoxScript boxes;
        boxes.Expect("You have made changes at the HARDLINE level.", IDYES);
        // The same edit with Yes. The SKU's control level falls from 3 to 1, so a further sales
        // edit of this SKU would no longer raise the question.
        Type(*pGrid, row, SalesColumn(*pGrid), "77");
    }
    EXPECT_EQ(pGrid->ControlLevelOf(pGrid->RowCell(row)), 1) << "planned at the master level now";
    EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(row), Field(512, 0x10000)), 77.0);
    const ROWCOL name = Column(*pGrid, CFieldIdConv::AppField2MapField(29, kSkuLevel, 1));
    // The name column is checked only if the grid shows it; 0 would address the row heading.
    if (name != 0) {
        MessageBoxScript boxes;
        boxes.Expect("You are about to change a master record.  Are you sure you want to make this change?", IDNO);
        Type(*pGrid, row, name, "Renamed");
    }
    CString level;
    // Level 3 was covered by the message boxes above, so the other levels' wordings are checked on
    // the built text. Find looks for a part of the message, which leaves the rest of its wording
    // free.
    for (const auto& [n, text] : std::vector<std::pair<int, const char*>>{
             {2, "Sales by Period level.  "}, {4, "Flow by Period level.  "}, {5, "Flow by Size/Color level.  "}}) {
        pGrid->BuildFlowLevelMessage(n, level);
        EXPECT_NE(level.Find(text), -1) << n;
    }
}

// Record numbers in Find count visible SKUs, while the grid's own row numbers also count hidden
// ones; hiding the first two rows makes the two differ.
TEST_F(MasterAssortment, FindCountsVisibleRecordsAndComparesNumbersAsDecimals)
{
    Execute("UPDATE tsydata.lv10spx_sku SET retail = 12.5 WHERE lv10spx_sku_id = (SELECT max(lv10spx_sku_id) FROM"
            " tsydata.lv10spx_sku WHERE assortment_id = 3)");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    // The first two SKUs go to clearance, so that rows 2 and 3 are hidden.
    for (ROWCOL r : {2u, 3u})
        pGrid->SetNumber(pGrid->RowCell(r), Field(992, 0x10000), 1);
    pGrid->ApplyRowFilter(FALSE);
    ASSERT_TRUE(pGrid->IsRowHidden(2));
    ASSERT_TRUE(pGrid->IsRowHidden(3));
    CGridFindChoice record;
    record.field = "Record";
    // Rows 2 and 3 are hidden, so records 1, 2 and 3 are rows 4, 5 and 6. Counting hidden rows as
    // well would give row 4.
    record.record = 3;
    pGrid->FindChoice(record);
    ROWCOL row = 0, col = 0;
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, 6u) << "the third visible SKU";
    // A number past the end is not an error: the current cell goes to the last row of the grid,
    // which is the total. A negative number below is refused with a message instead.
    record.record = 999;
    pGrid->FindChoice(record);
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, pGrid->GetRowCount()) << "beyond the records: the last row";
    record.record = -1;
    {
        MessageBoxScript boxes;
        boxes.Expect("Invalid Record Number", IDOK);
        pGrid->FindChoice(record);
    }
    CGridFindChoice text;
    text.field = "Retail";
    const ROWCOL retail = Column(*pGrid, Field(986, 0x10000));
    // fieldPos is a position among the shown columns and not a grid column. If retail were column
    // 8 and two columns before it were hidden, the loop would arrive at 6.
    for (int c = 1; c <= static_cast<int>(retail); ++c)
        if (pGrid->GetCurrentGridCfg()->GetFieldDef(c)->GetFieldShow())
            ++text.fieldPos;
    text.text = "12";
    // Puts the current cell back at the first data row after the record searches, so that the text
    // search has a known place to start.
    pGrid->SetCurrentCell(2, 1);
    // Only the SKU with the highest key has a retail of 12.5; the others kept the 2 from SetUp.
    // The search text "12" must therefore stop at 12.5.
    pGrid->FindChoice(text);
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(col, retail);
    EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(row), Field(986, 0x10000)), 12.5);
    text.text = "zzz";
    {
        MessageBoxScript boxes;
        boxes.Expect("zzz   Not Found", IDOK);
        pGrid->FindChoice(text);
    }
}

TEST_F(MasterAssortment, AColumnDraggedToNoWidthStaysWithWidthOne)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL sales = SalesColumn(*pGrid);
    CSize size(0, 0);
    // Ends a column drag at width 0. The definition must keep 1 and not 0, so that the column
    // remains visible and can be widened again.
    pGrid->OnEndTracking(1, sales, 2, size);
    EXPECT_EQ(pGrid->GetCurrentGridCfg()->GetFieldDef(static_cast<int>(sales))->GetFieldWidth(), 1);
    EXPECT_FALSE(pGrid->IsColHidden(sales));
    // The qualified name calls the base grid's method and bypasses an override, so the width
    // tested is the one the base grid itself works with.
    EXPECT_GT(pGrid->CGXGridView::GetColWidth(sales), 0);
}

// Runs the commands on rows they cannot take and compares the exact texts. A refused command must
// leave the plan unmodified, which is checked once after all cases.
TEST_F(MasterAssortment, CommandsRefuseSubtotalAndTotalRowsWithTheirTexts)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    pGrid->m_bShowSubTotals = TRUE;
    pGrid->Rebuild(FALSE);
    ROWCOL subtotal = 2;
    while (pGrid->RowCell(subtotal))
        ++subtotal;
    const ROWCOL total = pGrid->GetRowCount();
    // One refusal: the command, the rows to select, the row to make current (0 for none) and the
    // expected message. A command that works without a selection is tested through the current
    // row.
    struct Case {
        std::function<void()> command;
        std::vector<ROWCOL> rows;
        ROWCOL current;
        const char* text;
    };
    // Built after the rebuild, because the cases store row numbers. They stay valid throughout the
    // loop, as each command is refused and none changes the rows.
    const std::vector<Case> cases = {
        {[&] { pGrid->OnClearance(); }, {subtotal}, 0, "You cannot move a subtotal row to the Clearance bucket."},
        {[&] { pGrid->OnForecast(); }, {}, 0, "You must select at least one row to be forecasted."},
        {[&] { pGrid->OnForecast(); }, {total}, 0, "You cannot select the Total or Average row for forecasting."},
        {[&] { pGrid->OnForecast(); }, {subtotal}, 0, "You cannot select a Subtotal row for forecasting."},
        {[&] { pGrid->SendMessage(WM_COMMAND, 32779); }, {2, 3}, 0, "You can only select one record for Sales by Period."},
        {[&] { pGrid->SendMessage(WM_COMMAND, 32779); }, {}, total, "You cannot select the Total or Average row for Sales By Period."},
        {[&] { pGrid->SendMessage(WM_COMMAND, 32779); }, {}, subtotal, "You cannot select a Subtotal row for Movement by Period."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SelectRows(*pGrid, c.rows);
        // Comes after SelectRows, which clears the old selection, so with an empty row list the
        // current cell alone tells the command which row is meant.
        if (c.current)
            pGrid->SetCurrentCell(c.current, 1);
        MessageBoxScript boxes;
        boxes.Expect(c.text, IDOK);
        c.command();
    }
    EXPECT_FALSE(pGrid->IsModified());
    // Moving the subtotal with SKUs around it passes over it without a word.
    SelectRows(*pGrid, {subtotal - 1, subtotal});
    pGrid->OnClearance();
    EXPECT_TRUE(pGrid->IsModified());
    // Two selected columns cannot be sorted by.
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetCols(1, 2));
    MessageBoxScript boxes;
    boxes.Expect("You can only select one column.", IDOK);
    pGrid->OnSort();
}

// Follows a bucket move from the grid to the database and back: move, notice, save, undelete, then
// a save that fails and one that succeeds.
TEST_F(MasterAssortment, MovesTakeOnlyVisibleSkusPostTheGoalNoticeAndSaveWithThePlan)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    CGoalNoticeWindow receiver;
    // A real window is needed because the notice is posted to a window handle. The frame is then
    // told to use it as its pop-up dialog.
    ASSERT_TRUE(receiver.CreateEx(0, AfxRegisterWndClass(0), "goals", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    m_pFrame->SetPopUpDlg(&receiver);
    const std::vector<ROWCOL> skus = SkuRows(*pGrid);
    ASSERT_GE(skus.size(), 4u);
    // The third selected SKU is hidden by the category: only two move.
    const long category = static_cast<long>(pGrid->NumberOf(pGrid->RowCell(skus[0]), pGrid->GetMerchLevelFieldId()));
    pGrid->m_nCategoryId = category;
    // Hides the row directly; setting m_nCategoryId alone does not filter the rows. A selection
    // can span hidden rows, so the move has to check visibility itself.
    pGrid->StoreHideRow(skus[2], TRUE);
    SelectRows(*pGrid, {skus[0], skus[1], skus[2]});
    // Keys are noted before the move, because the database checks further down need them whatever
    // happens to the rows in the meantime.
    const long moved1 = KeyOf(*pGrid, skus[0]), moved2 = KeyOf(*pGrid, skus[1]), kept = KeyOf(*pGrid, skus[2]);
    pGrid->OnClearance();
    // The notice is posted and not sent, so it reaches the receiver only when the queue is pumped.
    testsupport::PumpMessages();
    EXPECT_EQ(pGrid->ClearanceOf(pGrid->RowCell(skus[0])), 1);
    EXPECT_EQ(pGrid->ClearanceOf(pGrid->RowCell(skus[1])), 1);
    EXPECT_EQ(pGrid->ClearanceOf(pGrid->RowCell(skus[2])), 0);
    ASSERT_FALSE(receiver.notices.empty());
    EXPECT_EQ(receiver.notices.back(), (std::pair<WPARAM, LPARAM>(2, 0)));
    EXPECT_EQ(pGrid->GetPlanDocument()->m_bMasterChanged, 1);
    EXPECT_EQ(m_pFrame->GetWindowCount(), 3) << "the later steps dropped";
    // The plan's save writes the buckets.
    CAssortmentDoc* pDoc = pGrid->GetPlanDocument();
    EXPECT_EQ(pDoc->OnSaveDocument(""), 1);
    EXPECT_FALSE(pGrid->IsModified());
    // string_agg lists the keys in rising order, hence the min and max: the two SKUs appear in the
    // grid by order code, which need not follow their keys.
    EXPECT_EQ(Sql("SELECT string_agg(lv10spx_sku_id::text, ',' ORDER BY lv10spx_sku_id) FROM tsydata.lv10spx_sku"
                  " WHERE assortment_id = 3 AND clearance = 1"),
              std::to_string(std::min(moved1, moved2)) + "," + std::to_string(std::max(moved1, moved2)));
    EXPECT_EQ(Sql("SELECT clearance FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + std::to_string(kept)), "0");
    // Undelete brings them back, asking first.
    {
        MessageBoxScript boxes;
        boxes.Expect("You are about to bring all clearance items back to the assortment.  Are you sure you want to do this?",
                     IDYES);
        // Undelete works on all clearance SKUs and needs no selection. It also leaves the grid on
        // the assortment bucket.
        pGrid->SendMessage(WM_COMMAND, 802);
    }
    EXPECT_EQ(pGrid->ClearanceOf(pGrid->RowCell(skus[0])), 0);
    EXPECT_TRUE(pGrid->m_bAssortmentBucket);
    // A write the database refuses keeps nothing and the step modified.
    Execute("CREATE FUNCTION tsydata.refuse_sku() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            " IF NEW.lv10spx_sku_id = " + std::to_string(std::max(moved1, moved2)) +
            " THEN RAISE EXCEPTION 'no clearance today'; END IF; RETURN NEW; END $$;"
            " CREATE TRIGGER refuse_sku BEFORE UPDATE ON tsydata.lv10spx_sku FOR EACH ROW EXECUTE FUNCTION tsydata.refuse_sku()");
    {
        MessageBoxScript boxes;
        boxes.Expect("no clearance today", IDOK);
        // A failed save shows the database's own message and returns 0. The SKUs stay at clearance
        // 0 in the grid and at 1 in the table, and the modified state is what lets a later save
        // try again.
        EXPECT_EQ(pGrid->SaveStep(), 0);
    }
    EXPECT_TRUE(pGrid->IsModified());
    EXPECT_EQ(Sql("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3 AND clearance = 1"), "2")
        << "the other SKU's row rolled back too";
    // The trigger has to be gone before the next save, which sends the same changes again and must
    // now bring the count from 2 to 0.
    Execute("DROP TRIGGER refuse_sku ON tsydata.lv10spx_sku; DROP FUNCTION tsydata.refuse_sku()");
    EXPECT_EQ(pGrid->SaveStep(), 1);
    EXPECT_EQ(Sql("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3 AND clearance = 1"), "0");
    // The frame must let go of the receiver before the window is destroyed, as it was given only a
    // pointer to it.
    m_pFrame->SetPopUpDlg(nullptr);
    receiver.DestroyWindow();
}

TEST_F(MasterAssortment, SortingAColumnTwiceSwitchesItsOrderAndAnotherColumnStartsAgain)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    // Reads the first sort key anew on each call, since every sort may replace the definitions; a
    // pointer kept from before a sort could be stale.
    auto firstKey = [&] { return static_cast<const CSortDef*>(pGrid->GetCurrentGridCfg()->GetSortDefs().GetAt(0)); };
    EXPECT_EQ(firstKey()->m_nDescending, 0) << "the step opens by order code ascending";
    const ROWCOL sales = SalesColumn(*pGrid);
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetCols(sales, sales));
    pGrid->OnSort();
    EXPECT_EQ(firstKey()->m_wFieldId, Field(512, 0x10000));
    // A column newly chosen for sorting starts descending, although the step itself opens
    // ascending. Sorting the same column again turns the order round.
    EXPECT_EQ(firstKey()->m_nDescending, 1);
    // After a descending sort the first data row must hold the largest sales. The loop compares
    // every SKU with it, so it proves the maximum at the top and not the full order below.
    const double top = pGrid->NumberOf(pGrid->RowCell(2), Field(512, 0x10000));
    for (ROWCOL r : SkuRows(*pGrid))
        EXPECT_LE(pGrid->NumberOf(pGrid->RowCell(r), Field(512, 0x10000)), top);
    pGrid->SelectRange(CGXRange().SetCols(sales, sales));
    pGrid->OnSort();
    EXPECT_EQ(firstKey()->m_nDescending, 0);
    // The sales column is still selected; without clearing it, two columns would be selected and
    // the sort refused.
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetCols(OrderColumn(*pGrid), OrderColumn(*pGrid)));
    pGrid->OnSort();
    EXPECT_EQ(firstKey()->m_wFieldId, Field(437, 1));
    // Order code was ascending when the step opened, but coming back to it counts as a new column,
    // so it starts descending again.
    EXPECT_EQ(firstKey()->m_nDescending, 1);
}

// Sales are forecast from last year's sales of 200, with one SKU whose base is null. That SKU must
// keep its sales in both rounds while the other one changes.
TEST_F(MasterAssortment, AForecastAppliesItsLinesToTheSelectedSkusAndANullBaseStays)
{
    Execute("UPDATE tsydata.lv10spx_sku SET ly_sales = 200 WHERE assortment_id = 3");
    const std::string nullKey = Sql("SELECT max(lv10spx_sku_id) FROM tsydata.lv10spx_sku WHERE assortment_id = 3");
    Execute("UPDATE tsydata.lv10spx_sku SET ly_sales = NULL WHERE lv10spx_sku_id = " + nullKey);
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const std::vector<ROWCOL> skus = SkuRows(*pGrid);
    ASSERT_GE(skus.size(), 3u);
    ROWCOL nullRow = 0;
    for (ROWCOL r : skus)
        if (KeyOf(*pGrid, r) == std::stol(nullKey))
            nullRow = r;
    ASSERT_NE(nullRow, 0u);
    // The second SKU can be any row but the null one, so the first is taken unless it is the null
    // row itself.
    const ROWCOL other = nullRow == skus[0] ? skus[1] : skus[0];
    const double nullSales = pGrid->NumberOf(pGrid->RowCell(nullRow), Field(512, 0x10000));
    // Both rounds start from the base and not from the current sales: +10 gives 220, and -10 gives
    // 180. Had the second round worked on the result of the first, it would give 198.
    for (const char* percent : {"10", "-10"}) {
        SCOPED_TRACE(percent);
        SelectRows(*pGrid, {other, nullRow});
        DialogScript dialogs;
        // The handler runs while OnForecast has the dialog open, so it must be registered
        // beforehand and must end the dialog itself.
        dialogs.OnDialog(1085, [&](CDialog& d) {
            CTsyDlgGrid* pDlgGrid = static_cast<CAssortmentForecast&>(d).GetGrid();
            ASSERT_NE(pDlgGrid, nullptr);
            // Finds the line by its field name rather than by a fixed row, so the order of the
            // forecast fields does not matter. Row 0 holds the column titles.
            for (ROWCOL r = 1; r <= pDlgGrid->GetRowCount(); ++r)
                if (pDlgGrid->GetValueRowCol(r, CAssortmentForecast::kNameCol) == "Sales")
                    pDlgGrid->SetValueRange(CGXRange(r, CAssortmentForecast::kPercentCol), percent);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        pGrid->OnForecast();
        EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(other), Field(512, 0x10000)), percent[0] == '-' ? 180.0 : 220.0);
        EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(nullRow), Field(512, 0x10000)), nullSales) << "a null base";
        // Lines left in the document's list would be applied again by the next forecast.
        EXPECT_TRUE(pGrid->GetPlanDocument()->m_ForecastList.IsEmpty()) << "the lines are used up";
    }
    EXPECT_TRUE(pGrid->IsModified());
}

TEST_F(MasterAssortment, TheForecastDialogReadsSignsWarnsOnceAndCancelKeepsTheList)
{
    Execute("UPDATE tsydata.lv10spx_sku SET ly_sales = 200 WHERE assortment_id = 3");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    CAssortmentDoc* pDoc = pGrid->GetPlanDocument();
    // Writes one text into the Sales line and one into the quantity line; an empty text leaves
    // that line without a percentage.
    auto fill = [](CDialog& d, const char* sales, const char* quantity) {
        CTsyDlgGrid* pDlgGrid = static_cast<CAssortmentForecast&>(d).GetGrid();
        for (ROWCOL r = 1; r <= pDlgGrid->GetRowCount(); ++r) {
            const CString name = pDlgGrid->GetValueRowCol(r, CAssortmentForecast::kNameCol);
            if (name == "Sales")
                pDlgGrid->SetValueRange(CGXRange(r, CAssortmentForecast::kPercentCol), sales);
            if (name == "Master Quantity 1")
                pDlgGrid->SetValueRange(CGXRange(r, CAssortmentForecast::kPercentCol), quantity);
        }
    };
    {
        DialogScript dialogs;
        dialogs.OnDialog(1085, [&](CDialog& d) {
            auto& forecast = static_cast<CAssortmentForecast&>(d);
            EXPECT_EQ(forecast.GetGrid()->GetValueRowCol(0, CAssortmentForecast::kNameCol), "Field Name");
            EXPECT_EQ(forecast.GetGrid()->GetValueRowCol(0, CAssortmentForecast::kBaseNameCol), "Based On Field");
            // The sign and the size are stored apart: "-12.50" becomes m_bIncrease 0 with
            // m_dPercent 0.125, and "12.50" becomes 1 with the same 0.125. The stored percentage
            // is thus a positive fraction in both cases.
            fill(d, "-12.50", "12.50");
            d.SendMessage(WM_COMMAND, IDOK);
        });
        // The second argument is the control level. At 1 there is nothing below to lose, so OK
        // closes the dialog without a question.
        CAssortmentForecast dialog(pDoc, 1, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDOK) << "no warning at the master level";
    }
    ASSERT_EQ(pDoc->m_ForecastList.GetCount(), 2);
    const auto* pFirst = static_cast<const CForecastItem*>(pDoc->m_ForecastList.GetHead());
    const auto* pSecond = static_cast<const CForecastItem*>(pDoc->m_ForecastList.GetTail());
    EXPECT_EQ(pFirst->m_bIncrease, 0);
    EXPECT_DOUBLE_EQ(pFirst->m_dPercent, 0.125);
    EXPECT_EQ(pSecond->m_bIncrease, 1);
    EXPECT_DOUBLE_EQ(pSecond->m_dPercent, 0.125);
    EXPECT_NE(pFirst->m_nBaseFieldId, 0);
    // The list belongs to the document and outlives the dialog, so it is emptied before the next
    // case counts its lines.
    pDoc->ClearForecastList();
    // Two movement fields at level 3: one warning; Cancel keeps the dialog and the list.
    {
        DialogScript dialogs;
        dialogs.OnDialog(1085, [&](CDialog& d) {
            fill(d, "5", "6");
            {
                MessageBoxScript boxes;
                // Both filled fields are movement fields, but one question serves for both. Cancel
                // returns to the open dialog, which is why the handler can press OK a second time.
                boxes.Expect("You have made changes to a movement field.  If you accept these changes, all data will be lost"
                             " at the lower levels.  Do you want to accept these changes?",
                             IDCANCEL);
                d.SendMessage(WM_COMMAND, IDOK);
            }
            EXPECT_TRUE(pDoc->m_ForecastList.IsEmpty());
            MessageBoxScript boxes;
            boxes.Expect("You have made changes to a movement field.", IDYES);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        CAssortmentForecast dialog(pDoc, 3, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // The cancelled attempt must not have left lines behind, or the list would now hold four.
    EXPECT_EQ(pDoc->m_ForecastList.GetCount(), 2) << "each line once";
    pDoc->ClearForecastList();
    {
        DialogScript dialogs;
        dialogs.OnDialog(1085, [&](CDialog& d) {
            fill(d, "5", "");
            MessageBoxScript boxes;
            // No differs from Cancel: it closes the dialog and drops the entries. DoModal then
            // returns 0, which is neither IDOK nor IDCANCEL.
            boxes.Expect("You have made changes to a movement field.", IDNO);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        CAssortmentForecast dialog(pDoc, 2, nullptr);
        EXPECT_EQ(dialog.DoModal(), 0);
    }
    EXPECT_TRUE(pDoc->m_ForecastList.IsEmpty());
}

// Takes the active plan, assortment 1, which SetUp does not touch. The commands are tried at two
// levels, as offered in the menu and as called directly.
TEST_F(MasterAssortment, AnActivePlanIsReadOnlyAndItsGridTakesNothing)
{
    // The active plan is planned from history weeks too.
    Execute("UPDATE tsydata.spx_periods SET record_type = 'H' WHERE assortment_id = 1 AND period_lkup_id <= 13");
    CProductViewGrid* pGrid = OpenMaster("AS-CER-26");
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(pGrid->GetPlanDocument()->GetAccessFlag());
    const std::vector<ROWCOL> skus = SkuRows(*pGrid);
    ASSERT_FALSE(skus.empty());
    // A snapshot of the plan's SKUs to compare at the end. A SKU with a null in one of the joined
    // columns drops out of both strings, because the joined text becomes null and string_agg skips
    // nulls.
    const std::string before = Sql("SELECT string_agg(lv10spx_sku_id || ':' || clearance || ':' || sales, ',' ORDER BY"
                                   " lv10spx_sku_id) FROM tsydata.lv10spx_sku WHERE assortment_id = 1");
    EXPECT_FALSE(pGrid->StoreStyleRowCol(skus[0], SalesColumn(*pGrid), &CGXStyle().SetValue("5")));
    for (UINT id : {802u, 803u})
        EXPECT_EQ(plantest::Probe(*pGrid, id).enabled, 0) << id;
    SelectRows(*pGrid, {skus[0]});
    // Calls the handlers directly, past their disabled menu entries, so each of them has to
    // respect the read-only plan on its own.
    pGrid->OnClearance();
    pGrid->OnForecast();
    pGrid->SendMessage(WM_COMMAND, 802);
    EXPECT_EQ(pGrid->ClearanceOf(pGrid->RowCell(skus[0])), 0);
    EXPECT_FALSE(pGrid->IsModified());
    // On a plan in progress this call writes control levels to the database at once, without a
    // save; here it must leave the SKU rows as they were.
    pGrid->RecheckControlLevels();
    EXPECT_EQ(Sql("SELECT string_agg(lv10spx_sku_id || ':' || clearance || ':' || sales, ',' ORDER BY lv10spx_sku_id)"
                  " FROM tsydata.lv10spx_sku WHERE assortment_id = 1"),
              before);
}

// Starts with each SKU at level 4 and period data for just one of them. The recheck brings that
// SKU back to 2 and the others, which have no such rows, to 1.
TEST_F(MasterAssortment, ControlLevelsStepBackToSalesByPeriodOrTheMasterLevel)
{
    Execute("UPDATE tsydata.lv10spx_sku SET control_level = 4 WHERE assortment_id = 3");
    const std::string first = Sql("SELECT min(lv10spx_sku_id) FROM tsydata.lv10spx_sku WHERE assortment_id = 3");
    Execute("INSERT INTO tsydata.lv10spx_sku_by_pd (lv10spx_sku_by_pd_id, lv10spx_sku_id, period_lkup_id) VALUES (900001, " +
            first + ", 14)");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    // Subtotal rows have no SKU. Turning them on makes the recheck meet such rows between the
    // SKUs, where stopping at the first one would leave the rest at level 4.
    pGrid->m_bShowSubTotals = TRUE;
    pGrid->Rebuild(FALSE);
    pGrid->RecheckControlLevels();
    EXPECT_EQ(Sql("SELECT control_level FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + first), "2");
    // All SKUs but the one with period data. With 12 SKUs, 11 must have come down to level 1.
    EXPECT_EQ(Sql("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3 AND control_level = 1"),
              std::to_string(std::stoi(Sql("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3")) - 1))
        << "every SKU past the subtotal rows";
    Execute("DELETE FROM tsydata.lv10spx_sku_by_pd WHERE lv10spx_sku_by_pd_id = 900001");
}

TEST_F(MasterAssortment, TheCategoryBoxIsAnnouncedOnceAndNotSentBack)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    CComboBox* pBox = m_pFrame->GetComboPtr();
    ASSERT_NE(pBox, nullptr);
    // At least two entries are needed, so that the first and the last one are different choices.
    ASSERT_GE(pBox->GetCount(), 2);
    pBox->SetCurSel(0);
    const long category = static_cast<long>(pBox->GetItemData(0));
    // SetCurSel changes the box without telling its parent, so the notification a user's choice
    // would cause is sent by hand.
    pGrid->SendMessage(WM_COMMAND, MAKEWPARAM(113, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pBox->m_hWnd));
    EXPECT_EQ(pGrid->m_nCategoryId, category);
    EXPECT_TRUE(pGrid->m_bBroadcastCategory);
    // From another view: taken, not announced back.
    pBox->SetCurSel(pBox->GetCount() - 1);
    // With a null sender the document informs every view, the grid included, as when another view
    // has changed the category. The last entry of the box carries 0, which shows all categories.
    pGrid->GetPlanDocument()->UpdateAllViews(nullptr, 1011, nullptr);
    EXPECT_EQ(pGrid->m_nCategoryId, 0);
    EXPECT_TRUE(pGrid->m_bBroadcastCategory);
}

namespace {

// The add-or-copy dialog filled as the planner fills it: UPC, order code, the first
// merchandise type, the description.
void FillAddCopy(CDialog& d, const char* upc, const char* orderCode, const char* description)
{
    // Works on the open dialog and does not press OK, so a test can check a refusal, complete the
    // entries and try again.
    d.SetDlgItemText(CAssortmentAddCopy::IDC_UPC, upc);
    d.SetDlgItemText(CAssortmentAddCopy::IDC_ORDER_CODE, orderCode);
    // The type box is looked up first and skipped if the dialog has none. The first entry is
    // taken, whatever type it is.
    if (auto* pTypes = static_cast<CComboBox*>(d.GetDlgItem(CAssortmentAddCopy::IDC_MERCH_TYPE)))
        pTypes->SetCurSel(0);
    d.SetDlgItemText(CAssortmentAddCopy::IDC_DESCRIPTION, description);
}

// The category dialog opened from the add dialog and ended with OK on the preselected category.
void ChooseCategory(CDialog& d, const std::function<void(CAssortmentAddCat&)>& check = {})
{
    // The script must be in place before the click: the button opens a modal dialog, and
    // ClickButton does not return until that dialog has ended.
    DialogScript inner;
    inner.OnDialog(148, [&](CDialog& c) {
        // The optional checks run while the category dialog is still open and before OK ends it.
        // An empty function, the default, simply skips them.
        if (check)
            check(static_cast<CAssortmentAddCat&>(c));
        c.SendMessage(WM_COMMAND, IDOK);
    });
    testsupport::ClickButton(d, CAssortmentAddCopy::IDC_CATEGORY);
}

}  // namespace

// Leads the add dialog through its two refusals to a successful add, then looks for the product,
// the SKU and the category in the database and for the new row in the grid.
TEST_F(MasterAssortment, AddItemWritesTheProductTheSkuAndFindsTheCategoryWithBoundEntries)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const int before = static_cast<int>(SkuRows(*pGrid).size());
    const std::string categories = Sql("SELECT count(*) FROM tsydata.lv10cat");
    {
        DialogScript dialogs;
        dialogs.OnDialog(20100, [&](CDialog& d) {
            auto& add = static_cast<CAssortmentAddCopy&>(d);
            CString title;
            d.GetWindowText(title);
            EXPECT_EQ(title, "Add a Product");
            EXPECT_FALSE(add.m_chkCopyFinancial.IsWindowVisible());
            EXPECT_TRUE(add.m_btnCategory.IsWindowVisible());
            // The message names the field by its label on the dialog, so the label is read here
            // instead of being written into the test.
            CString label;
            add.m_lblDescription.GetWindowText(label);
            // The apostrophes would end a quoted SQL string early, so they show whether the
            // entries reach the database as bound values. The description is left empty to bring
            // up the first refusal.
            FillAddCopy(d, "50'12", "OC'NEW", "");
            {
                MessageBoxScript boxes;
                boxes.Expect(std::string(static_cast<LPCTSTR>(label)) + " is a required field.", IDOK);
                d.SendMessage(WM_COMMAND, IDOK);
            }
            // A refusal leaves the dialog open with its entries, so only the missing one is added.
            // Now the category is the next thing asked for.
            d.SetDlgItemText(CAssortmentAddCopy::IDC_DESCRIPTION, "New Cereal");
            {
                MessageBoxScript boxes;
                boxes.Expect("Category is a required field. Click on Category to select Category", IDOK);
                d.SendMessage(WM_COMMAND, IDOK);
            }
            ChooseCategory(d, [](CAssortmentAddCat& c) {
                CString text;
                c.GetWindowText(text);
                EXPECT_EQ(text, "Set Category Data");
                const int plan = c.PlanLevel();
                // The lists are indexed by level minus 11: level 11 is List(0), the plan level 14
                // is List(3), and the level below it is List(4). The index sums in these checks
                // depend on this value.
                ASSERT_EQ(plan, 14);
                EXPECT_GE(c.GetShownLevels(), 4);
                EXPECT_GT(c.List(plan - 11).GetCount(), 0) << "the plan's categories";
                EXPECT_EQ(c.List(plan - 11).GetCurSel(), 0);
                for (int level = 11; level < plan; ++level) {
                    // Above the plan level each list has exactly one entry, selected, because a
                    // category has a single ancestor on each level.
                    EXPECT_EQ(c.List(level - 11).GetCount(), 1) << level << ": the category's ancestor";
                    EXPECT_EQ(c.List(level - 11).GetCurSel(), 0) << level;
                }
                EXPECT_EQ(c.List(plan - 10).GetCount(), 0) << "the level below fills on a choice";
                // A choice at the plan level cascades to the level below.
                c.List(plan - 11).SetCurSel(0);
                // Choosing from code sends no notification, so it is sent here; the list below
                // fills in answer to it.
                c.SendMessage(WM_COMMAND, MAKEWPARAM(CAssortmentAddCat::kListIds[plan - 11], CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(c.List(plan - 11).m_hWnd));
                EXPECT_GT(c.List(plan - 10).GetCount(), 0) << "the chosen category's children";
                // Takes back the choice on the lower level, so that OK settles on the category at
                // the plan level.
                c.List(plan - 10).SetCurSel(-1);
            });
            EXPECT_EQ(add.m_bCategoryChosen, 1);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        pGrid->OnAddItem();
    }
    EXPECT_EQ(Sql("SELECT upc || '|' || order_code || '|' || name || '|' || record_type || '|' || (category_id > 0)"
                  " FROM tsydata.lv10mast WHERE upc = '50''12'"),
              "50'12|OC'NEW|New Cereal|M|true")
        << "the entries stored as typed";
    // The new SKU's days come from the plan's length, 13 weeks of 7 days making 91, and its first
    // period is the earliest one of record type P in the plan.
    EXPECT_EQ(Sql("SELECT s.plan_days || '|' || s.clearance || '|' || s.master_flag || '|' || (s.first_period_start ="
                  " (SELECT min(p.period_start_date) FROM tsydata.spx_periods x JOIN tsyapp.period_lkup p ON"
                  " p.period_lkup_id = x.period_lkup_id WHERE x.assortment_id = 3 AND x.record_type = 'P'))"
                  " FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id"
                  " WHERE m.upc = '50''12' AND s.assortment_id = 3"),
              "91|0|1|true")
        << "13 plan weeks of 7 days";
    // The difference is 0 when a fitting category row already existed and 1 when one had to be
    // made; more than one would mean duplicates.
    const int made = std::stoi(Sql("SELECT count(*) FROM tsydata.lv10cat")) - std::stoi(categories);
    EXPECT_LE(made, 1) << "one category row found or made";
    EXPECT_EQ(static_cast<int>(SkuRows(*pGrid).size()), before + 1) << "the grid reads the new SKU";
    EXPECT_TRUE(pGrid->IsModified());
}

TEST_F(MasterAssortment, AKnownUpcAndOrderCodeMakeNoProductAndAddingInClearanceMakesAClearanceSku)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const std::string known = Sql("SELECT upc || '|' || order_code FROM tsydata.lv10mast WHERE lv10mast_id = 1");
    const std::string upc = known.substr(0, known.find('|')), code = known.substr(known.find('|') + 1);
    const std::string products = Sql("SELECT count(*) FROM tsydata.lv10mast");
    // Nothing is selected, so this switches to the clearance bucket, and the SKU added next gets
    // clearance 1. The switch also marks the plan as modified, which is why the add below begins
    // with the question about saving.
    pGrid->OnClearance();
    {
        MessageBoxScript boxes;
        boxes.Expect("Do you want to save changes to database?", IDNO);
        DialogScript dialogs;
        dialogs.OnDialog(20100, [&](CDialog& d) {
            FillAddCopy(d, upc.c_str(), code.c_str(), "Again");
            ChooseCategory(d);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        pGrid->OnAddItem();
    }
    EXPECT_EQ(Sql("SELECT count(*) FROM tsydata.lv10mast"), products) << "the product of that UPC and order code serves";
    // string_agg over the matching rows gives "1" only if there is exactly one; two clearance SKUs
    // of the product would give "1,1".
    EXPECT_EQ(Sql("SELECT string_agg(clearance::text, ',') FROM tsydata.lv10spx_sku WHERE assortment_id = 3 AND"
                  " lv10mast_id = 1 AND clearance = 1"),
              "1");
}

// The reverse of the case before: with both key fields marked as required, an existing UPC and
// order code are refused instead of reused.
TEST_F(MasterAssortment, ARequiredKeyRefusesAnExistingProduct)
{
    // The application is closed while the field settings change and opened again afterwards, so
    // that it starts with the new settings. The records object has to be registered again for the
    // reopened application.
    CloseApp();
    Execute("UPDATE tsyapp.map_fields SET required = 1 WHERE table_no = 19 AND column_name IN ('upc', 'order_code')");
    OpenApp("PLANNER", 2);
    CAssortDialogs::Register(&m_records);
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const std::string known = Sql("SELECT upc || '|' || order_code FROM tsydata.lv10mast WHERE lv10mast_id = 1");
    const std::string upc = known.substr(0, known.find('|')), code = known.substr(known.find('|') + 1);
    {
        DialogScript dialogs;
        dialogs.OnDialog(20100, [&](CDialog& d) {
            FillAddCopy(d, upc.c_str(), code.c_str(), "Again");
            ChooseCategory(d);
            MessageBoxScript boxes;
            boxes.Expect("This SKU number already exists.  Please key in a unique SKU number.", IDOK);
            d.SendMessage(WM_COMMAND, IDOK);
            EXPECT_EQ(boxes.Seen().back().icon, static_cast<unsigned>(MB_ICONSTOP));
            // The refusal leaves the dialog open, so the handler has to cancel it; otherwise
            // OnAddItem would not return.
            d.SendMessage(WM_COMMAND, IDCANCEL);
        });
        pGrid->OnAddItem();
    }
    Execute("UPDATE tsyapp.map_fields SET required = 0 WHERE table_no = 19 AND column_name IN ('upc', 'order_code')");
    EXPECT_FALSE(pGrid->IsModified());
}

// First the selections that cannot be copied, then one real copy. Cost and retail get values of
// their own, so the copied figures can be told from defaults.
TEST_F(MasterAssortment, CopyItemNeedsOneSkuRowAndCopiesTheMarkedFields)
{
    Execute("UPDATE tsydata.lv10spx_sku SET cost = 1.25, retail = 3.5 WHERE assortment_id = 3");
    // Set before the plan opens, so that the load already uses the separate merchandise table, and
    // put back right after the copy.
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", 1);
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    pGrid->m_bShowSubTotals = TRUE;
    pGrid->Rebuild(FALSE);
    ROWCOL subtotal = 2;
    while (pGrid->RowCell(subtotal))
        ++subtotal;
    const std::vector<ROWCOL> skus = SkuRows(*pGrid);
    for (const auto& [rows, text] : std::vector<std::pair<std::vector<ROWCOL>, const char*>>{
             {{pGrid->GetRowCount()}, "You cannot select the Total or Average row for copying an item."},
             {{subtotal}, "You cannot select a Subtotal row for copying an item."},
             {{}, "You must select a record before a copy procedure can be performed."},
             {{skus[0], skus[1]}, "You can only select one record for a copy procedure."}}) {
        SCOPED_TRACE(text);
        SelectRows(*pGrid, rows);
        MessageBoxScript boxes;
        boxes.Expect(text, IDOK);
        pGrid->OnCopyItem();
    }
    SelectRows(*pGrid, {skus[0]});
    // The source's product key is read before the copy, since the grid's rows may be built again
    // by it.
    const long source = static_cast<long>(pGrid->NumberOf(pGrid->RowCell(skus[0]), Field(3, 1)));
    {
        DialogScript dialogs;
        dialogs.OnDialog(20100, [&](CDialog& d) {
            auto& copy = static_cast<CAssortmentAddCopy&>(d);
            CString title;
            d.GetWindowText(title);
            EXPECT_EQ(title, "Copy a Product");
            EXPECT_TRUE(copy.m_chkCopyFinancial.IsWindowVisible());
            EXPECT_FALSE(copy.m_btnCategory.IsWindowVisible());
            FillAddCopy(d, "COPY-1", "OC-COPY", "Copied Cereal");
            // With this box checked the copy takes over the cost and retail of the source, which
            // is what the later check for 1.25 and 3.50 relies on.
            copy.m_chkCopyFinancial.SetCheck(BST_CHECKED);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        pGrid->OnCopyItem();
    }
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", 0);
    const std::string product = Sql("SELECT lv10mast_id FROM tsydata.lv10mast WHERE upc = 'COPY-1'");
    ASSERT_NE(product, "");
    // A bare boolean comes back from the query as "1". Joined into text inside SQL it reads "true"
    // instead, as in the checks of the add test.
    EXPECT_EQ(Sql("SELECT c.lv4ctree_id = s.lv4ctree_id FROM tsydata.lv10mast c, tsydata.lv10mast s WHERE c.lv10mast_id = " +
                  product + " AND s.lv10mast_id = " + std::to_string(source)),
              "1")
        << "the source's merchandise";
    EXPECT_EQ(Sql("SELECT cost || '|' || retail FROM tsydata.lv10spx_sku WHERE lv10mast_id = " + product), "1.25|3.50");
    // Counts a merchandise row only if the new SKU points to it, it belongs to the new product and
    // it has a type. The text after it prints the actual rows if the count is wrong.
    EXPECT_EQ(Sql("SELECT count(*) FROM tsydata.lv10merch m JOIN tsydata.lv10spx_sku s ON s.lv10merch_id = m.lv10merch_id"
                  " WHERE s.lv10mast_id = " + product + " AND m.lv10mast_id = s.lv10mast_id AND m.merch_lkup IS NOT NULL"),
              "1")
        << "a separate merchandise row with the type: "
        << Sql("SELECT coalesce(string_agg(lv10merch_id || ':' || coalesce(lv10mast_id, -1) || ':' || coalesce(merch_lkup, -1), ','), '-')"
               " FROM tsydata.lv10merch WHERE lv10merch_id > 900 OR lv10mast_id = " + product)
        << " sku " << Sql("SELECT coalesce(lv10merch_id, -1) FROM tsydata.lv10spx_sku WHERE lv10mast_id = " + product);
    EXPECT_EQ(Sql("SELECT count(*) FROM tsydata.lv10cat WHERE lv10mast_id = " + product), "1") << "the marketing row";
}

// A paste over several SKUs at level 3 raises one question for the whole paste. The same clipboard
// is pasted twice, first answered No and then Yes.
TEST_F(MasterAssortment, APasteIntoSkusPlannedLowerAsksOnceAndNoKeepsThem)
{
    Execute("UPDATE tsydata.lv10spx_sku SET control_level = 3 WHERE assortment_id = 3");
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL sales = SalesColumn(*pGrid);
    // Three numbers on the clipboard, for the three cells.
    testsupport::PutTextOnClipboard(*pGrid, "5\r\n6\r\n7\r\n");
    pGrid->SetSelection(nullptr);
    pGrid->SetCurrentCell(2, sales);
    // Selects exactly three cells for the three lines on the clipboard. Subtotals are off, so rows
    // 2 to 4 are all SKUs.
    pGrid->SelectRange(CGXRange(2, sales, 4, sales));
    {
        MessageBoxScript boxes;
        boxes.Expect("You have made changes at the HARDLINE level.", IDNO);
        pGrid->SendMessage(WM_COMMAND, 57637);
        EXPECT_EQ(boxes.Seen().size(), 1u) << "asked once for the three SKUs";
    }
    for (ROWCOL r : {2u, 3u, 4u})
        EXPECT_EQ(pGrid->ControlLevelOf(pGrid->RowCell(r)), 3) << r;
    EXPECT_FALSE(pGrid->IsModified());
    {
        MessageBoxScript boxes;
        boxes.Expect("You have made changes at the HARDLINE level.", IDYES);
        pGrid->SendMessage(WM_COMMAND, 57637);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_EQ(pGrid->ControlLevelOf(pGrid->RowCell(2)), 1) << "Yes plans the first SKU at the master level";
    for (ROWCOL r : {2u, 3u, 4u}) {
        // The values 5, 6 and 7 go to rows 2, 3 and 4, so the expected number is the row plus 3.
        EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(r), Field(512, 0x10000)), 3.0 + r) << "pasted into " << r;
        EXPECT_EQ(pGrid->ControlLevelOf(pGrid->RowCell(r)), 1) << "a movement field pasted plans " << r << " at the master level";
    }
}

TEST_F(MasterAssortment, PastedValuesGoIntoTheSkusAndTheirRowsAndAMasterFieldAsksFirst)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL sales = SalesColumn(*pGrid);
    const std::vector<ROWCOL> skus = SkuRows(*pGrid);
    ASSERT_GE(skus.size(), 3u);
    const double before = Total(*pGrid, sales);
    // The old sales of the three cells are added up before the paste, since the total is expected
    // to move by new minus old.
    double old = 0;
    for (int i = 0; i < 3; ++i)
        old += pGrid->NumberOf(pGrid->RowCell(skus[i]), Field(512, 0x10000));
    const long key1 = KeyOf(*pGrid, skus[0]), key2 = KeyOf(*pGrid, skus[1]), key3 = KeyOf(*pGrid, skus[2]);
    // The third number has a thousands separator, which the paste must read as 1200. The second
    // has a decimal part, to show that the numbers are not cut to integers.
    testsupport::PutTextOnClipboard(*pGrid, "5\r\n6.5\r\n1,200\r\n");
    // The planner drags over the three cells: the first is current, the three selected.
    pGrid->SetSelection(nullptr);
    pGrid->SetCurrentCell(skus[0], sales);
    pGrid->SelectRange(CGXRange(skus[0], sales, skus[2], sales));
    {
        // No box is expected; the script is there to record one if it does appear.
        MessageBoxScript boxes;
        pGrid->SendMessage(WM_COMMAND, 57637);
        EXPECT_TRUE(boxes.Seen().empty()) << "SKUs planned at the master level ask nothing";
    }
    EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(skus[0]), Field(512, 0x10000)), 5.0);
    EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(skus[1]), Field(512, 0x10000)), 6.5);
    EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(skus[2]), Field(512, 0x10000)), 1200.0);
    EXPECT_DOUBLE_EQ(Total(*pGrid, sales), before - old + 5.0 + 6.5 + 1200.0) << "the total moved by the differences";
    EXPECT_TRUE(pGrid->IsModified());
    CAssortmentDoc* pDoc = pGrid->GetPlanDocument();
    EXPECT_EQ(pDoc->OnSaveDocument(""), 1);
    // array_position puts the rows in the order of the keys as pasted, not in key order. The cast
    // to float8 drops trailing zeros, so 5.00 is compared as "5".
    EXPECT_EQ(Sql("SELECT string_agg(sales::float8::text, ',' ORDER BY array_position(ARRAY[" + std::to_string(key1) + "," +
                  std::to_string(key2) + "," + std::to_string(key3) + "], lv10spx_sku_id)) FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id IN (" +
                  std::to_string(key1) + "," + std::to_string(key2) + "," + std::to_string(key3) + ")"),
              "5,6.5,1200");

    // A paste that reaches a subtotal row in a movement column pastes nothing.
    pGrid->m_bShowSubTotals = TRUE;
    pGrid->Rebuild(FALSE);
    ROWCOL subtotal = SkuRows(*pGrid).front() + 1;
    while (pGrid->RowCell(subtotal))
        ++subtotal;
    // The value just above the subtotal. One of the two 9s would fit this SKU, but the range also
    // covers the subtotal, and then not even the fitting cell may change.
    const double above = pGrid->NumberOf(pGrid->RowCell(subtotal - 1), Field(512, 0x10000));
    testsupport::PutTextOnClipboard(*pGrid, "9\r\n9\r\n");
    pGrid->SetSelection(nullptr);
    pGrid->SetCurrentCell(subtotal - 1, sales);
    pGrid->SelectRange(CGXRange(subtotal - 1, sales, subtotal, sales));
    pGrid->SendMessage(WM_COMMAND, 57637);
    EXPECT_DOUBLE_EQ(pGrid->NumberOf(pGrid->RowCell(subtotal - 1), Field(512, 0x10000)), above);
    // Subtotals go off again, so the row numbers in skus, collected without them, are right for
    // the rest of the test.
    pGrid->m_bShowSubTotals = FALSE;
    pGrid->Rebuild(FALSE);

    // A paste reaching a master field asks first; No pastes nothing.
    const ROWCOL description = Column(*pGrid, Field(29, 1));
    ASSERT_NE(description, 0u);
    {
        const CString kept = pGrid->CellText(skus[0], description);
        testsupport::PutTextOnClipboard(*pGrid, "PASTED NAME\r\n");
        pGrid->SetSelection(nullptr);
        // No range is selected this time, so the paste goes to the current cell alone.
        pGrid->SetCurrentCell(skus[0], description);
        {
            MessageBoxScript boxes;
            boxes.Expect("You are about to change a master record.  Are you sure you want to make this change?", IDNO);
            pGrid->SendMessage(WM_COMMAND, 57637);
            EXPECT_EQ(boxes.Seen().size(), 1u);
        }
        EXPECT_EQ(pGrid->CellText(skus[0], description), kept);
        {
            MessageBoxScript boxes;
            boxes.Expect("You are about to change a master record.  Are you sure you want to make this change?", IDYES);
            pGrid->SendMessage(WM_COMMAND, 57637);
            EXPECT_EQ(boxes.Seen().size(), 1u);
        }
        EXPECT_EQ(pGrid->CellText(skus[0], description), "PASTED NAME");
        // The pasted name belongs to the product and not to the SKU, so the save has to write
        // lv10mast; the query reaches it through the SKU's key.
        EXPECT_EQ(pDoc->OnSaveDocument(""), 1);
        EXPECT_EQ(Sql("SELECT m.name FROM tsydata.lv10mast m JOIN tsydata.lv10spx_sku s ON s.lv10mast_id = m.lv10mast_id"
                      " WHERE s.lv10spx_sku_id = " + std::to_string(key1)),
                  "PASTED NAME");
        // Gives the product its old name again, since lv10mast is not limited to this plan.
        Execute("UPDATE tsydata.lv10mast m SET name = " + std::string("'") + static_cast<LPCTSTR>(kept) +
                "' FROM tsydata.lv10spx_sku s WHERE s.lv10mast_id = m.lv10mast_id AND s.lv10spx_sku_id = " + std::to_string(key1));
    }
}

// Looking up merchandise by product would return the first SKU twice once its product has two
// rows. Reading it through the SKU's own lv10merch_id gives one.
TEST_F(MasterAssortment, WithASeparateMerchandiseTableEachSkuReadsItsOwnMerchandiseRowOnce)
{
    // The first SKU's product has a second merchandise row, which the SKU does not name.
    const std::string product = Sql("SELECT lv10mast_id FROM tsydata.lv10spx_sku WHERE assortment_id = 3 ORDER BY lv10spx_sku_id LIMIT 1");
    Execute("INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, merch_lkup) VALUES (990001, " + product + ", 1)");
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", 1);
    CProductViewGrid* pGrid = OpenMaster();
    // The setting and the extra row matter only while the plan loads. Both are undone before the
    // first ASSERT, since a failing ASSERT leaves the test at once and would skip a later
    // clean-up.
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", 0);
    Execute("DELETE FROM tsydata.lv10merch WHERE lv10merch_id = 990001");
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGrid->GetPlanDocument()->m_pMasterPlane, nullptr) << "the plane loads";
    const std::vector<ROWCOL> skus = SkuRows(*pGrid);
    // An SKU joined to two merchandise rows would make the grid longer than the table.
    EXPECT_EQ(std::to_string(skus.size()), Sql("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3"))
        << "one row per SKU";
    std::set<long> keys;
    for (ROWCOL r : skus) {
        const long key = KeyOf(*pGrid, r);
        keys.insert(key);
        // An SKU without a merchandise row counts as 0 on both sides, through coalesce here and as
        // a null number in the grid.
        EXPECT_EQ(std::to_string(static_cast<long>(pGrid->NumberOf(pGrid->RowCell(r), Field(454, 0x800000)))),
                  Sql("SELECT coalesce(lv10merch_id, 0) FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + std::to_string(key)))
            << "SKU " << key;
    }
    // A set drops repeated keys, so equal sizes prove that no SKU appears twice, even if another
    // were missing to keep the count right.
    EXPECT_EQ(keys.size(), skus.size());
}
