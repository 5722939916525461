// A SKU's sales by period on a database of the sample data set: next year's cereal plan with
// three plan weeks, its master assortment reached with Next, the SKU menu's Sales By Period
// opening the dialog, its rows made for a SKU without them, the master figures spread over the
// weeks, edits with their totals, OK's question, the rows and the SKU read back, and a plan
// that is read-only or a write the database refuses.
#include "PlanWindowFixture.h"

#include "flowmix/FlowPeriods.h"
#include "flowmix/SpxMvmtDlg.h"
#include "productgrids/ProductViewGrid.h"
#include "workflow/TsyDlgGrid.h"

#include "CubeCell.h"
#include "DV.h"
#include "FieldIdConv.h"

#include "GXControl.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// The whole text the script expects for OK's question on a SKU at level 3, asked twice there: once
// answered Cancel, once No.
const char* const kLowerLevelQuestion =
    "You have made changes to a movement field.  If you accept these changes, all data will be lost at the lower "
    "levels.  Do you want to accept these changes?";

// Puts plan 3 into a known state, opens its master grid and reads the dialog's cells and the week
// rows back. Each test builds on three plan weeks, sales 10, first quantity 7 and level 1, so a
// change to these numbers in SetUp changes the expected figures throughout.
class SalesByPeriod : public plantest::PlanWindowTest {
protected:
    // The rows are written before the base SetUp and before a window opens, so the plan is first
    // loaded with these figures in place.
    void SetUp() override
    {
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        // The week rows go first, because they are found through the SKU rows that the next
        // statement deletes. The SKUs are then built anew and have no week rows, which the tests
        // rely on when they count the rows the dialog makes.
        Execute("DELETE FROM tsydata.lv10spx_sku_by_pd WHERE lv10spx_sku_id IN"
                " (SELECT lv10spx_sku_id FROM tsydata.lv10spx_sku WHERE assortment_id = 3);"
                "DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3; SELECT tsydata.build_assortment_skus(3, 1, false)");
        // Neither 10 nor 7 divides by three, so the spread has to show where the remainder goes.
        // The level matters too: at 1 the master figures are spread, at 3 they are not.
        Execute("UPDATE tsydata.lv10spx_sku SET sales = 10, master_qty1 = 7, master_qty2 = 0, clearance = 0,"
                " control_level = 1 WHERE assortment_id = 3");
        // Three plan weeks.
        Execute("DELETE FROM tsydata.spx_periods WHERE assortment_id = 3 AND record_type = 'P' AND spx_periods_id NOT IN"
                " (SELECT spx_periods_id FROM tsydata.spx_periods s JOIN tsyapp.period_lkup p USING (period_lkup_id)"
                "   WHERE s.assortment_id = 3 AND s.record_type = 'P' ORDER BY p.period_start_date LIMIT 3)");
        PlanWindowTest::SetUp();
        // Register is given the address of a member, not of a local, so the pointer still holds
        // while the test body runs.
        CAssortDialogs::Register(&m_records);
    }
    // Returns null when the plan list does not open or step window 2 is of another class, so
    // callers assert on the result before they use it. The frame is kept in m_pFrame, which the
    // tests pass on to the dialogs they construct themselves.
    CProductViewGrid* OpenMaster(const char* id = "AS-CER-27")
    {
        m_pFrame = OpenPlanList(id);
        if (!m_pFrame)
            return nullptr;
        m_pFrame->OnNext();
        m_pFrame->OnNext();
        return dynamic_cast<CProductViewGrid*>(m_pFrame->GetStepWindow(2));
    }
    static WORD SkuField(int app) { return CFieldIdConv::AppField2MapField(app, HL_PRODUCT, 0x10000); }
    // Row 1 is passed over, as are rows without a cell and hidden ones. A result of 0 means that
    // no SKU is visible.
    static ROWCOL FirstSkuRow(CProductViewGrid& grid)
    {
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r)
            if (grid.RowCell(r) && !grid.IsRowHidden(r))
                return r;
        return 0;
    }
    // Field 958 holds the key the tests use as lv10spx_sku_id in their queries, which ties a grid
    // row to its database rows.
    static long KeyOf(CProductViewGrid& grid, ROWCOL row)
    {
        return static_cast<long>(grid.NumberOf(grid.RowCell(row), SkuField(958)));
    }
    // The grid's texts of a row, from column 2 on.
    static std::vector<std::string> RowTexts(CSpxMvmtDlg& dialog, ROWCOL row)
    {
        std::vector<std::string> texts;
        // The last column is included, as the grid counts its columns from 1. Column 2 is the one
        // headed Period.
        for (ROWCOL c = 2; c <= dialog.GetGrid()->GetColCount(); ++c)
            texts.push_back(testsupport::Str(dialog.GetGrid()->GetValueRowCol(row, c)));
        return texts;
    }
    // A column's texts of the period rows and the total row.
    static std::vector<std::string> ColumnTexts(CSpxMvmtDlg& dialog, ROWCOL col)
    {
        std::vector<std::string> texts;
        // Row 1 holds the headings and is left out. With three weeks the result has four texts,
        // the total last.
        for (ROWCOL r = 2; r <= dialog.GetGrid()->GetRowCount(); ++r)
            texts.push_back(testsupport::Str(dialog.GetGrid()->GetValueRowCol(r, col)));
        return texts;
    }
    // Types the text into a cell as the planner does, the edit ended by moving on.
    static void Type(CSpxMvmtDlg& dialog, ROWCOL row, ROWCOL col, const CString& text)
    {
        CTsyDlgGrid* pGrid = dialog.GetGrid();
        // The cell has to be current first, since the control asked for next is the one of the
        // current cell.
        pGrid->SetCurrentCell(row, col);
        if (CGXControl* pControl = pGrid->GetCurrentCellControl()) {
            pControl->SetCurrentText(text);
            // Text set by code does not count as an edit. Without the modify flag
            // TransferCurrentCell would find nothing to store and the typed figure would be lost.
            pControl->SetModify(TRUE);
        }
        pGrid->TransferCurrentCell(TRUE);
        // Lets messages posted by the edit run, so that a caller reading the column next sees the
        // cells after them.
        testsupport::PumpMessages();
    }
    std::string PeriodRows(long sku, const char* column = "sales")
    {
        // Joins one column of the SKU's week rows, earliest week first, so "12,3,4" reads as weeks
        // one to three. The column name goes into the SQL as it stands and must be a column of the
        // week table.
        return Query(std::string("SELECT string_agg(") + column + "::text, ',' ORDER BY p.period_start_date)"
                     " FROM tsydata.lv10spx_sku_by_pd b JOIN tsyapp.period_lkup p USING (period_lkup_id)"
                     " WHERE b.lv10spx_sku_id = " + std::to_string(sku));
    }

    plantest::CRecordsAvailable m_records;
    // Null until OpenMaster has run; a dialog constructed before that would get no parent frame.
    CClusterSplitterFrame* m_pFrame = nullptr;
};

}  // namespace

TEST(FlowPeriods, DaysCountTheLastDayAndHalfADayMore)
{
    struct Case {
        int days, hours;
        int counted;
    };
    // The counts fit the span in days plus 1.5, cut to a whole number. 6 days 11 hours gives 7.96
    // and so 7, 6 days 12 hours gives exactly 8, and 27 days 23 hours gives 29.46 and so 29.
    const Case cases[] = {{6, 0, 7}, {6, 11, 7}, {6, 12, 8}, {0, 0, 1}, {27, 23, 29}};
    for (const Case& c : cases) {
        const COleDateTime start(2026, 1, 4, 0, 0, 0);
        const COleDateTime end = start + COleDateTimeSpan(c.days, c.hours, 0, 0);
        EXPECT_EQ(flowmix::PeriodDays(start, end), c.counted) << c.days << " days " << c.hours << " hours";
    }
}

TEST(FlowPeriods, TheDisplayFormatTakesTheCurrencyTheDecimalsAndThePercentSign)
{
    // The first argument settles the decimals, where 12 stands for three of them. A currency is
    // passed in all four calls but appears only with 3 and 18. The percent sign is doubled so that
    // formatting a number with the result prints a single one.
    EXPECT_EQ(testsupport::Str(flowmix::GetDisplayFormat(2, 3, "$")), "$%1.2f");
    EXPECT_EQ(testsupport::Str(flowmix::GetDisplayFormat(0, 18, "\xC2\xA3")), "\xC2\xA3 %1.0f");
    EXPECT_EQ(testsupport::Str(flowmix::GetDisplayFormat(12, 0, "$")), "%1.3f");
    EXPECT_EQ(testsupport::Str(flowmix::GetDisplayFormat(1, 20, "$")), "%1.1f%%");
    flowmix::FlowPeriod week{7, "2026", "01", "Week 1 2026", "W1", 7};
    EXPECT_EQ(testsupport::Str(flowmix::SpacedPeriodText(week)), "2026 - 01 - Week 1 2026( W1 )");
    EXPECT_EQ(testsupport::Str(flowmix::CompactPeriodText(week)), "2026-01-Week 1 2026(W1)");
    week.name = "A very long name of a week of the year";
    // Uncut, the text would have 50 characters: 8 for "2026-01-", 38 for the name and 4 for
    // "(W1)". The compact form stops at 29.
    EXPECT_EQ(flowmix::CompactPeriodText(week).GetLength(), 29);
}

TEST_F(SalesByPeriod, TheMenuOpensTheSkusWeeksWithItsFiguresSpreadAndOkWithoutAnEditChangesNothing)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = FirstSkuRow(*pGrid);
    ASSERT_GT(row, 0u);
    const long sku = KeyOf(*pGrid, row);
    CDV orderCode(DV_TEXT);
    // The code is taken from the grid before the dialog opens, so the title is compared with a
    // value the dialog did not supply.
    pGrid->RowCell(row)->GetValue(CFieldIdConv::AppField2MapField(437, HL_PRODUCT, 1), &orderCode);
    const std::string code = testsupport::Str(orderCode.GetString());
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku_by_pd WHERE lv10spx_sku_id = " + std::to_string(sku)), "0");
    // Filled while the dialog is up and compared after it has closed, when its grid can no longer
    // be asked.
    std::vector<std::string> title, heads, days, sales, quantities;
    int shown = 0;
    {
        DialogScript dialogs;
        // The script has to close the dialog itself: the menu command below does not return before
        // the modal loop ends.
        dialogs.OnDialog(CSpxMvmtDlg::IDD, [&](CDialog& d) {
            auto& dialog = dynamic_cast<CSpxMvmtDlg&>(d);
            ++shown;
            CString text;
            dialog.GetWindowText(text);
            title.push_back(testsupport::Str(text));
            heads = RowTexts(dialog, 1);
            days = ColumnTexts(dialog, CSpxMvmtDlg::kDaysCol);
            sales = ColumnTexts(dialog, CSpxMvmtDlg::kFirstFieldCol);
            quantities = ColumnTexts(dialog, CSpxMvmtDlg::kFirstFieldCol + 1);
            EXPECT_EQ(testsupport::Str(dialog.GetGrid()->GetValueRowCol(dialog.TotalRow(), 0)), "TOTAL");
            ClickButton(dialog, IDOK);
        });
        // The command carries no row, so the SKU's row is made current first. The title check
        // further down proves that the dialog opened for that SKU.
        pGrid->SetCurrentCell(row, 2);
        pGrid->SendMessage(WM_COMMAND, 32779);
    }
    ASSERT_EQ(shown, 1);
    // The weeks' rows are made as the dialog opens, and kept without an edit.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku_by_pd WHERE lv10spx_sku_id = " + std::to_string(sku)), "3");
    EXPECT_EQ(Query("SELECT count(DISTINCT lv10spx_sku_by_pd_id) FROM tsydata.lv10spx_sku_by_pd WHERE lv10spx_sku_id = " +
                    std::to_string(sku)),
              "3");
    // The grid showed 3, 3 and 4 at this point, yet the rows hold zeros: the spread lives in the
    // dialog until an OK with an edit writes it.
    EXPECT_EQ(PeriodRows(sku), "0,0,0") << "OK without an edit writes no figures";
    EXPECT_EQ(title[0], "Assortment Planning - Sales By Period   ( SKU:  " + code + " )");
    EXPECT_EQ(heads, (std::vector<std::string>{"Period", "Days In Period", "Sales", "Master Quantity 1", "Master Quantity 2"}));
    EXPECT_EQ(days, (std::vector<std::string>{"7", "7", "7", ""}));
    // Ten over three weeks is 3.33, cut to 3 for the first two, and the last week takes the
    // remaining 4 so the sum stays 10. By the same rule 7 becomes 2, 2 and 3. Only the total row
    // carries the display format.
    EXPECT_EQ(sales, (std::vector<std::string>{"3", "3", "4", "$10.0000"})) << "10 over three weeks";
    EXPECT_EQ(quantities, (std::vector<std::string>{"2", "2", "3", "7.0000"}));
    EXPECT_EQ(Query("SELECT control_level FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + std::to_string(sku)), "1");
    // Field 942 is the grid's side of control_level; a spread alone leaves it at 1 here as in the
    // database.
    EXPECT_EQ(pGrid->NumberOf(pGrid->RowCell(row), SkuField(942)), 1);

    // The period texts, as the lookup gives them.
    const std::string first = Query(
        "SELECT period_year || ' - ' || lpad(period_id::text, 2, '0') || ' - ' || period_name || '( ' || period_label || ' )'"
        " FROM tsyapp.period_lkup p JOIN tsydata.spx_periods s USING (period_lkup_id)"
        " WHERE s.assortment_id = 3 AND s.record_type = 'P' ORDER BY period_year, period_id LIMIT 1");
    CCubeCell* pSku = pGrid->RowCell(row);
    // Opened a second time without the menu, because only a direct DoModal shows the test its
    // result.
    CSpxMvmtDlg dialog(pGrid->GetPlanDocument(), pSku, m_pFrame);
    DialogScript dialogs;
    std::string period;
    dialogs.OnDialog(CSpxMvmtDlg::IDD, [&](CDialog& d) {
        period = testsupport::Str(static_cast<CSpxMvmtDlg&>(d).GetGrid()->GetValueRowCol(2, CSpxMvmtDlg::kPeriodCol));
        ClickButton(d, IDOK);
    });
    // With nothing changed, OK ends like Cancel, so IDOK tells a caller that edits were taken.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "OK without an edit";
    EXPECT_EQ(period, first);
}

TEST_F(SalesByPeriod, AnEditIsTruncatedTheTotalFollowsAndOkSavesTheWeeksTheTotalsAndLevelTwo)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = FirstSkuRow(*pGrid);
    const long sku = KeyOf(*pGrid, row);
    CSpxMvmtDlg dialog(pGrid->GetPlanDocument(), pGrid->RowCell(row), m_pFrame);
    std::vector<std::string> sales;
    DialogScript dialogs;
    dialogs.OnDialog(CSpxMvmtDlg::IDD, [&](CDialog& d) {
        auto& dlg = static_cast<CSpxMvmtDlg&>(d);
        // The fraction is dropped, not rounded: 12.7 becomes 12. The total follows as 12 + 3 + 4 =
        // 19.
        Type(dlg, 2, CSpxMvmtDlg::kFirstFieldCol, "12.7");
        sales = ColumnTexts(dlg, CSpxMvmtDlg::kFirstFieldCol);
        // The edit itself moves the dialog to level 2, before OK. The SKU's cell in the master
        // grid is checked for it after the dialog has closed.
        EXPECT_EQ(dlg.GetLevel(), 2);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(sales, (std::vector<std::string>{"12", "3", "4", "$19.0000"})) << "12.7 taken as 12, the total at once";
    EXPECT_EQ(PeriodRows(sku), "12,3,4");
    // This quantity was never edited, but its spread is saved as well: one edit makes OK write the
    // untouched figures on show too.
    EXPECT_EQ(PeriodRows(sku, "master_qty1"), "2,2,3");
    CCubeCell* pSku = pGrid->RowCell(row);
    EXPECT_EQ(pGrid->NumberOf(pSku, SkuField(512)), 19);
    EXPECT_EQ(pGrid->NumberOf(pSku, SkuField(942)), 2);
    EXPECT_TRUE(pGrid->GetPlanDocument()->IsModified());
    // The master figures go with the plan's save.
    {
        MessageBoxScript boxes;
        // The saves come in two stages. OK has already written the week rows, while the SKU's own
        // row receives 19 and level 2 only with this save of the document.
        EXPECT_EQ(pGrid->GetPlanDocument()->OnSaveDocument(""), 1);
    }
    EXPECT_EQ(Query("SELECT sales || ',' || control_level FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " +
                    std::to_string(sku)),
              "19,2");
}

TEST_F(SalesByPeriod, ASkuPlannedLowerAsksNoCancelsAndCancelKeepsTheEdits)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = FirstSkuRow(*pGrid);
    const long sku = KeyOf(*pGrid, row);
    CCubeCell* pSku = pGrid->RowCell(row);
    // Set in the grid only and before the dialog is built; the database row still says 1. The
    // dialog therefore takes the level from the SKU's cell.
    pGrid->SetNumber(pSku, SkuField(942), 3);
    CSpxMvmtDlg dialog(pGrid->GetPlanDocument(), pSku, m_pFrame);
    std::vector<std::string> kept;
    int answered = 0;
    DialogScript dialogs;
    dialogs.OnDialog(CSpxMvmtDlg::IDD, [&](CDialog& d) {
        auto& dlg = static_cast<CSpxMvmtDlg&>(d);
        // At level 3 the SKU's master figures are not spread.
        EXPECT_EQ(ColumnTexts(dlg, CSpxMvmtDlg::kFirstFieldCol), (std::vector<std::string>{"0", "0", "0", "$0.0000"}));
        // Row 3 is the second week, so the 5 is expected between two zeros.
        Type(dlg, 3, CSpxMvmtDlg::kFirstFieldCol, "5");
        {
            // A block of its own ends this script before the next one starts, so each Seen count
            // covers a single click and the two add up to 2.
            MessageBoxScript boxes;
            boxes.Expect(kLowerLevelQuestion, IDCANCEL);
            ClickButton(d, IDOK);
            answered += static_cast<int>(boxes.Seen().size());
        }
        kept = ColumnTexts(dlg, CSpxMvmtDlg::kFirstFieldCol);
        MessageBoxScript boxes;
        boxes.Expect(kLowerLevelQuestion, IDNO);
        ClickButton(d, IDOK);
        answered += static_cast<int>(boxes.Seen().size());
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "No";
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(kept, (std::vector<std::string>{"0", "5", "0", "$5.0000"})) << "Cancel stays with the edits";
    EXPECT_EQ(PeriodRows(sku), "0,0,0");
    // An accepted edit would have brought the SKU to level 2; after No it is still at 3.
    EXPECT_EQ(pGrid->NumberOf(pSku, SkuField(942)), 3);
}

TEST_F(SalesByPeriod, AWriteTheDatabaseRefusesKeepsTheDialogAndTheSkuAndARollBackLeavesNoWeek)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = FirstSkuRow(*pGrid);
    const long sku = KeyOf(*pGrid, row);
    CCubeCell* pSku = pGrid->RowCell(row);
    // The trigger fires on updates only, so the rows made when the dialog opens pass, and only the
    // save of the figure 99 fails.
    Execute("CREATE FUNCTION tsydata.refuse_week() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            " IF NEW.sales = 99 THEN RAISE EXCEPTION 'no sales of 99'; END IF; RETURN NEW; END $$;"
            " CREATE TRIGGER refuse_week BEFORE UPDATE ON tsydata.lv10spx_sku_by_pd FOR EACH ROW"
            " EXECUTE FUNCTION tsydata.refuse_week()");
    CSpxMvmtDlg dialog(pGrid->GetPlanDocument(), pSku, m_pFrame);
    bool stayed = false;
    DialogScript dialogs;
    dialogs.OnDialog(CSpxMvmtDlg::IDD, [&](CDialog& d) {
        auto& dlg = static_cast<CSpxMvmtDlg&>(d);
        Type(dlg, 2, CSpxMvmtDlg::kFirstFieldCol, "1");
        // One acceptable edit and one refused edit go into the same OK. The first week's 1 must
        // not survive on its own, which shows that the weeks are written as one unit.
        Type(dlg, 4, CSpxMvmtDlg::kFirstFieldCol, "99");
        {
            MessageBoxScript boxes;
            boxes.Expect("no sales of 99", IDOK);
            ClickButton(d, IDOK);
        }
        // The handle is tested first, since asking a destroyed window whether it is visible has no
        // meaning.
        stayed = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The trigger goes before the function, which PostgreSQL will not drop while a trigger depends
    // on it.
    Execute("DROP TRIGGER refuse_week ON tsydata.lv10spx_sku_by_pd; DROP FUNCTION tsydata.refuse_week()");
    EXPECT_TRUE(stayed) << "the dialog stays after the refused write";
    EXPECT_EQ(PeriodRows(sku), "0,0,0") << "the first week's 1 rolled back with the refused one";
    // The SKU's cell is untouched as well: sales 10 and level 1, as before the dialog opened.
    EXPECT_EQ(pGrid->NumberOf(pSku, SkuField(512)), 10);
    EXPECT_EQ(pGrid->NumberOf(pSku, SkuField(942)), 1);
}

TEST_F(SalesByPeriod, AnActivePlanWritesNoWeeksAndItsOkTakesNothing)
{
    // The active plan is planned from history weeks too.
    Execute("UPDATE tsydata.spx_periods SET record_type = 'H' WHERE assortment_id = 1 AND period_lkup_id <= 13");
    CProductViewGrid* pGrid = OpenMaster("AS-CER-26");
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(pGrid->GetPlanDocument()->GetAccessFlag());
    const ROWCOL row = FirstSkuRow(*pGrid);
    ASSERT_GT(row, 0u);
    const long sku = KeyOf(*pGrid, row);
    // Counts the whole table, not just this SKU's rows, so a row made for any other SKU would show
    // too.
    const std::string before = Query("SELECT count(*) FROM tsydata.lv10spx_sku_by_pd");
    CSpxMvmtDlg dialog(pGrid->GetPlanDocument(), pGrid->RowCell(row), m_pFrame);
    // Starts as true, so a dialog script that never ran makes the later check fail instead of
    // pass.
    bool okEnabled = true;
    DialogScript dialogs;
    dialogs.OnDialog(CSpxMvmtDlg::IDD, [&](CDialog& d) {
        okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        auto& dlg = static_cast<CSpxMvmtDlg&>(d);
        // The button's command sent all the same.
        dlg.m_bModified = TRUE;
        // Sent straight to the dialog, past the disabled button. The modified flag is set
        // beforehand because an OK without an edit takes nothing on any plan and would prove
        // nothing about a read-only one.
        d.SendMessage(WM_COMMAND, IDOK);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku_by_pd"), before) << "sku " << sku;
}

TEST_F(SalesByPeriod, APlanWithoutWeeksShowsOnlyTheTotalAndWritesNoRows)
{
    CProductViewGrid* pGrid = OpenMaster();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = FirstSkuRow(*pGrid);
    const long sku = KeyOf(*pGrid, row);
    // The plan's weeks gone from its scope as it stands in the window.
    CAssortmentDoc* pDoc = pGrid->GetPlanDocument();
    CPtrList* pIds = pDoc->m_pPlanPeriods;
    ASSERT_NE(pIds, nullptr);
    // Takes over the pointers while the dialog runs. CPtrList does not free what it points to, so
    // the ids survive and go back in their old order afterwards. Only the document's list is
    // emptied; the plan's period rows stay in the database.
    CPtrList kept;
    while (!pIds->IsEmpty())
        kept.AddTail(pIds->RemoveHead());
    CSpxMvmtDlg dialog(pDoc, pGrid->RowCell(row), m_pFrame);
    ROWCOL rows = 0;
    std::string total;
    DialogScript dialogs;
    dialogs.OnDialog(CSpxMvmtDlg::IDD, [&](CDialog& d) {
        auto& dlg = static_cast<CSpxMvmtDlg&>(d);
        rows = dlg.GetGrid()->GetRowCount();
        total = testsupport::Str(dlg.GetGrid()->GetValueRowCol(rows, 0));
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    while (!kept.IsEmpty())
        pIds->AddTail(kept.RemoveHead());
    // Row 1 holds the headings and row 2 the total. Week rows are made per plan week of the
    // document, so none are added for the SKU.
    EXPECT_EQ(rows, 2u) << "the headers and the total row";
    EXPECT_EQ(total, "TOTAL");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku_by_pd WHERE lv10spx_sku_id = " + std::to_string(sku)), "0");
}
