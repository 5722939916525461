// The financial targets step of the sample's in-progress cereal plan as a planner reaches it
// with Next: history, plan, adjustments, goals, shares and totals per category and measure,
// the calculated margin %, the category box and the totals-only rows, editing, the notices to
// the Plan vs Goal dialog and the save.
#include "PlanWindowFixture.h"

#include "workflow/FincTargetViewGrid.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include "GXRange.h"
#include "GridCfg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::MessageBoxScript;

// A window that keeps the goal notices posted to it, as the Plan vs Goal dialog receives them.
class CGoalReceiver : public CWnd {
public:
    // A plain copy of one message's values, kept because the posted data object is deleted as soon
    // as it has been read.
    struct Notice {
        WPARAM wParam;
        int appField;
        long category;
        double newGoal;
        double oldGoal;
    };
    std::vector<Notice> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message hands over a CGoalRefreshData on the heap, and its receiver owns it. The
        // values are copied into a notice first and the object deleted afterwards; every other
        // message goes on to CWnd.
        if (message == WM_PLANGOAL_REFRESH) {
            auto* pData = reinterpret_cast<CGoalRefreshData*>(lParam);
            notices.push_back({wParam, pData->m_nAppField, pData->m_lCategory, pData->m_dNewGoal, pData->m_dOldGoal});
            delete pData;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A test calls Open to shape the data and start the program, then OpenTargets to reach the step.
// The document, frame and grid pointers are valid from there until Close.
class FinancialTargets : public plantest::PlanWindowTest {
protected:
    // Each test on a database of its own, shaped by its statements before the program starts.
    void SetUp() override { SetUpTestSuite(); }
    // Runs after a failed assertion too, and does nothing when the test has already closed the
    // program itself.
    void TearDown() override { Close(); }
    // The given statements run after the clean-up and before the program starts, so the program
    // finds the shaped data from its first read. Without arguments the sample is used as it is.
    void Open(const std::string& sql = "", const char* user = "PLANNER", long id = 2)
    {
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%';" + sql);
        OpenApp(user, id);
        m_bOpen = true;
    }
    void Close()
    {
        // Makes a second call harmless: a test that closes the program inside a loop is followed
        // by TearDown, which calls Close again.
        if (!m_bOpen)
            return;
        // An MFC document with its modified flag set asks whether to save when it closes. Edits
        // made by a test would raise that box, so the flag is cleared first.
        if (m_pDoc)
            m_pDoc->SetDocModifiedFlag(FALSE);
        // The frame may still hold a pointer to a receiver on a test's stack if an assertion left
        // the test before its own reset.
        if (m_pFrame)
            m_pFrame->SetPopUpDlg(nullptr);
        CloseApp();
        m_bOpen = false;
        // The windows and the document belong to the program that has just closed, so the pointers
        // are cleared to keep a second start from using old ones.
        m_pFrame = nullptr;
        m_pDoc = nullptr;
        m_pGrid = nullptr;
    }
    // The step "Review Financial Plans" of the in-progress plan, from its set-up with Next.
    CFincTargetViewGrid* OpenTargets()
    {
        // Null when the plan cannot be opened. OpenTargets passes that on, and the tests check its
        // result before they touch the grid.
        m_pFrame = OpenPlanList("AS-CER-27");
        if (!m_pFrame)
            return nullptr;
        m_pFrame->OnNext();
        m_pDoc = SetupOf(m_pFrame)->GetDocument();
        // The cast gives null if step 1 holds another kind of window, so a wrong step fails the
        // caller's assertion instead of being used as a target grid.
        m_pGrid = dynamic_cast<CFincTargetViewGrid*>(m_pFrame->GetStepWindow(1));
        testsupport::ProcessPendingEvents();
        return m_pGrid;
    }
    // The plan's categories 31 to 34 (level 4) and its chain rows replaced by the given ones:
    // (table, category, period, location, sales, units, margin, working plan).
    struct Row {
        // Either "mfinc" for history or "mplan" for plan rows; PlanData chooses the columns of the
        // insert by this name.
        const char* table;
        int category;
        int period;
        int location;
        double sales, units, margin;
        // 0 stands for no working plan and is written as NULL. It has no effect on history rows,
        // which are inserted without that column.
        int workingPlan = 0;
    };
    // Returns the statements and does not run them, so a test can append its own changes and pass
    // everything to Open in one string.
    static std::string PlanData(const std::vector<Row>& rows, std::vector<int> categories = {31, 32, 33, 34})
    {
        // The chain rows of all categories go, not just those of 31 to 34. A test therefore knows
        // every chain amount that can enter a sum.
        std::string sql = "DELETE FROM tsydata.mfinc WHERE loc_level = 1; DELETE FROM tsydata.mplan WHERE loc_level = 1;"
                          "DELETE FROM tsydata.spx_cat WHERE assortment_id = 3 AND category_level = 4;";
        // Raised before use, so the first category gets 9801. A row a test adds by hand needs a
        // key beyond this run, as 9899 is.
        int key = 9800;
        for (int c : categories)
            sql += "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id, cat_status,"
                   " target_sales, target_units, target_margin) VALUES (" + std::to_string(++key) + ", 3, 4, " +
                   std::to_string(c) + ", 1, 0, 0, 0);";
        // One counter serves both tables, so a history row and a plan row never share a number;
        // the first row gets 700001.
        int id = 700000;
        for (const Row& r : rows) {
            // Decides the column list and the value list together. A plan row has workplan_id as
            // its second column and a history row does not, so both choices must agree or the
            // values shift by one column.
            const bool history = std::string(r.table) == "mfinc";
            sql += std::string("INSERT INTO tsydata.") + r.table + " (" + (history ? "mfinc_id" : "mplan_id, workplan_id") +
                   ", merch_level, loc_id, loc_level, time_id, merch_id, measure1, measure2, measure3) VALUES (" +
                   std::to_string(++id) + (history ? "" : ", " + (r.workingPlan ? std::to_string(r.workingPlan) : "NULL")) +
                   ", 4, " + std::to_string(r.location) + ", 1, " + std::to_string(r.period) + ", " +
                   std::to_string(r.category) + ", " + std::to_string(r.sales) + ", " + std::to_string(r.units) + ", " +
                   std::to_string(r.margin) + ");";
        }
        return sql;
    }
    // The block rows of a measure by its application number: its heading row.
    int Heading(int app)
    {
        // Row 0 holds the column titles, so the search starts at 1. Rows without an item are
        // passed over, and -1 tells that no block has this number.
        for (ROWCOL r = 1; r <= m_pGrid->GetRowCount(); ++r)
            if (CTargetCellItem* pItem = m_pGrid->RowItem(r);
                pItem && pItem->GetKind() == CTargetCellItem::kHeading && pItem->GetFieldId() == app)
                return static_cast<int>(r);
        return -1;
    }
    // An empty cell reads as 0 here, so a test that must tell "empty" from "zero" compares Text
    // instead.
    double Number(int row, int col) { return CFincTargetViewGrid::ParseAmount(m_pGrid->CellText(row, col)); }
    std::string Text(int row, int col) { return static_cast<LPCTSTR>(m_pGrid->CellText(row, col)); }
    // Types an adjustment into a category row as a planner does and leaves the cell.
    void Type(int row, const char* text)
    {
        // A failed ASSERT in this helper ends the helper, not the test that called it; the test
        // then goes on with its next check.
        ASSERT_TRUE(m_pGrid->SetCurrentCell(row, CFincTargetViewGrid::kAdjustment));
        CGXControl* pControl = m_pGrid->GetCurrentCellControl();
        ASSERT_NE(pControl, nullptr);
        pControl->SetActive(TRUE);
        pControl->SetCurrentText(text);
        // Setting the text from code is not a keystroke, so the modified mark and the OnModifyCell
        // call that typing would bring are made by hand before the cell is transferred.
        pControl->SetModify(TRUE);
        m_pGrid->OnModifyCell(row, CFincTargetViewGrid::kAdjustment);
        ASSERT_TRUE(m_pGrid->TransferCurrentCell(TRUE));
    }
    // The sample's chain rows of a category summed over the plan's periods.
    double Sum(const char* table, int category, int firstWeek, int lastWeek, const char* measure = "measure1")
    {
        // A sum over no rows is NULL in SQL, which stod could not read as a number; coalesce turns
        // it into 0. Both week limits are included.
        return std::stod(Query(std::string("SELECT coalesce(sum(") + measure + "), 0) FROM tsydata." + table +
                               " WHERE loc_level = 1 AND merch_level = 4 AND merch_id = " + std::to_string(category) +
                               " AND time_id BETWEEN " + std::to_string(firstWeek) + " AND " + std::to_string(lastWeek)));
    }

    // True from a finished OpenApp to Close; it is what tells Close whether there is a program to
    // shut down.
    bool m_bOpen = false;
    CClusterSplitterFrame* m_pFrame = nullptr;
    CAssortmentDoc* m_pDoc = nullptr;
    CFincTargetViewGrid* m_pGrid = nullptr;
};

// A plain TEST, because ParseAmount is static and needs neither the database nor a window.
TEST(FinancialTargetsAmounts, ParseAmountReadsTheNumberACellShows)
{
    // The pound sign is split from "7" because a hex escape would otherwise take the digit as part
    // of itself. In "1M5k" the digits join to 15 and only the closing k counts, giving 15000. Text
    // without digits gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"$1,234.50", 1234.5}, {"2.5K", 2500},      {"1.2m", 1200000}, {"12.50%", 12.5}, {"\xC2\xA3" "7", 7},
                 {"", 0},               {"abc", 0},          {"-3.5", -3.5},    {"  42 ", 42},    {"1M5k", 15000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CFincTargetViewGrid::ParseAmount(c.text), c.value) << c.text;
}

TEST_F(FinancialTargets, TheStepShowsHistoryPlanAdjustmentGoalAndSharesPerCategoryAndMeasure)
{
    Open();
    ASSERT_NE(OpenTargets(), nullptr);
    EXPECT_EQ(m_pFrame->GetCurrentStep(), 1);
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(title, "Assortment Planning - Review Financial Plans");
    EXPECT_TRUE(m_pFrame->GetComboPtr()->IsWindowVisible());
    // Sales, units, margin and margin %, one category (31) each.
    ASSERT_EQ(m_pGrid->GetCategoryCount(), 1);
    // With one category a block has three rows: heading, category and total. The four headings
    // therefore stand at rows 1, 4, 7 and 10, and the fixed row numbers below rest on this.
    const int sales = Heading(501);
    ASSERT_EQ(sales, 1);
    EXPECT_EQ(Heading(502), 4);
    EXPECT_EQ(Heading(503), 7);
    EXPECT_EQ(Heading(504), 10);
    EXPECT_EQ(m_pGrid->CellText(0, 1), "History");
    EXPECT_EQ(m_pGrid->CellText(0, 7), "Goal as Percentage of Plan");
    EXPECT_EQ(m_pGrid->CellText(2, 0), "   CER - Cereal");
    EXPECT_EQ(m_pGrid->CellText(3, 0), "Total Sales");
    // History covers periods 1 to 13 and the plan periods 14 to 26. The expected sums are read
    // from the tables, so they follow the sample's data.
    const double history = Sum("mfinc", 31, 1, 13), plan = Sum("mplan", 31, 14, 26);
    EXPECT_DOUBLE_EQ(Number(2, 1), history);
    EXPECT_DOUBLE_EQ(Number(2, 3), plan);
    EXPECT_DOUBLE_EQ(Number(2, 5), 250000);
    // The goal is the plan plus the adjustment, here the 250,000 stored as the category's sales
    // target.
    EXPECT_DOUBLE_EQ(Number(2, 6), plan + 250000);
    CString share;
    share.Format("%3.2f%%", (plan + 250000) / plan * 100);
    EXPECT_EQ(m_pGrid->CellText(2, 7), share);
    // The only category holds the whole of its measure, so its share of the history is 100%.
    EXPECT_EQ(m_pGrid->CellText(2, 2), "100.00%");
    EXPECT_DOUBLE_EQ(Number(3, 1), history) << "the total of one category";
    EXPECT_DOUBLE_EQ(Number(3, 6), plan + 250000);
    // Margin % is the margin over the sales, of the category and of the totals.
    const double margin = Sum("mplan", 31, 14, 26, "measure3");
    // Row 11 is the category row of the margin % block and row 12 its total. With one category
    // both must give the same ratio.
    EXPECT_NEAR(Number(11, 3), margin * 100 / plan, 0.01);
    // The margin target of 80,000 over the sales target of 250,000 gives 32%.
    EXPECT_NEAR(Number(11, 5), 80000.0 * 100 / 250000, 0.01) << "the adjustment of margin % from its components'";
    EXPECT_NEAR(Number(12, 3), margin * 100 / plan, 0.01);
    // The picture of the grid, looked at.
    const QImage picture = testsupport::ClientPicture(*m_pGrid);
    // The test checks that a picture exists and no more; the file in the temp folder is for a
    // person to look at.
    ASSERT_FALSE(picture.isNull());
    picture.save(QDir::temp().filePath("financial-targets.png"));
}


TEST_F(FinancialTargets, CategoryValuesAreSumsOrMeansAndCategoriesWithoutRowsShowZeroOnlyAfterTheLast)
{
    // Units averaged over a category's rows (category type 2), sales summed; 31 and 33 have
    // plan rows, 32 between them none, 34 after the last none. Chain 2 is not in the scope.
    Open(PlanData({{"mplan", 31, 14, 1, 10, 10, 1}, {"mplan", 31, 15, 1, 20, 20, 2}, {"mplan", 31, 16, 1, 30, 30, 3},
                   {"mplan", 31, 17, 2, 1000, 1000, 3},
                   {"mplan", 33, 14, 1, 5, 7, 1}, {"mfinc", 31, 1, 1, 100, 1, 1}}) +
         "UPDATE tsyapp.map_fields SET cat_type = 2 WHERE field_id IN (15205, 29177);");
    {
        MessageBoxScript boxes;
        // The plan's question is expected ahead of the history's, since the step asks about the
        // plan first.
        boxes.Expect("Plan information is incomplete.\nDo you want to work with incomplete data", IDYES);
        boxes.Expect("History information is incomplete.\nDo you want to work with incomplete data", IDYES);
        ASSERT_NE(OpenTargets(), nullptr);
    }
    // Four categories make blocks of six rows: the heading, categories 31 to 34 at +1 to +4, and
    // the total at +5.
    ASSERT_EQ(m_pGrid->GetCategoryCount(), 4);
    const int sales = Heading(501), units = Heading(502);
    ASSERT_GT(sales, 0);
    // The row of 1,000 at location 2 would make this 1,060 if it were counted.
    EXPECT_DOUBLE_EQ(Number(sales + 1, 3), 60) << "10 + 20 + 30 of the scope's chain";
    EXPECT_DOUBLE_EQ(Number(units + 1, 3), 20) << "the mean of 10, 20 and 30";
    // Compared as text, because Number would give 0 for an empty cell and for a zero alike.
    EXPECT_EQ(Text(sales + 2, 3), "") << "a category between two with rows stays empty";
    EXPECT_DOUBLE_EQ(Number(sales + 3, 3), 5);
    EXPECT_EQ(Text(sales + 4, 3), "0.0000") << "after the last category with rows: 0";
    EXPECT_DOUBLE_EQ(Number(sales + 5, 3), 65) << "the total";
    EXPECT_DOUBLE_EQ(Number(sales + 1, 1), 100);
    // Category 31's part of the plan total: 60 of 65 is 92.31%.
    EXPECT_EQ(Text(sales + 1, 4), "92.31%");
    // A reload after the currency switch asks nothing (an unexpected box fails the test).
    {
        MessageBoxScript boxes;
        m_pGrid->OnUpdate(nullptr, 1017, nullptr);
        EXPECT_TRUE(boxes.Seen().empty());
    }
    // A reload that added to the old values would show 120 here. The same 60 proves that they are
    // replaced.
    EXPECT_DOUBLE_EQ(Number(sales + 1, 3), 60);
    EXPECT_DOUBLE_EQ(Number(units + 1, 3), 20);
}

TEST_F(FinancialTargets, NoAnswerToTheIncompletenessQuestionLeavesThatColumnEmpty)
{
    Open(PlanData({{"mplan", 31, 14, 1, 10, 10, 1}, {"mfinc", 31, 1, 1, 100, 1, 1}}));
    {
        MessageBoxScript boxes;
        // The two answers are independent: No to the plan empties column 3, while Yes to the
        // history still fills column 1.
        boxes.Expect("Plan information is incomplete.", IDNO);
        boxes.Expect("History information is incomplete.", IDYES);
        ASSERT_NE(OpenTargets(), nullptr);
    }
    const int sales = Heading(501);
    EXPECT_EQ(Text(sales + 1, 3), "");
    EXPECT_DOUBLE_EQ(Number(sales + 1, 1), 100);
}

TEST_F(FinancialTargets, OnlyTargetsNumbered500To600AreReadFromTheTargetTable)
{
    // Both limits and their outer neighbours: 500 and 600 are still read, 499 and 601 are not.
    const struct {
        int app;
        bool read;
    } cases[] = {{499, false}, {500, true}, {600, true}, {601, false}};
    for (const auto& c : cases) {
        // Each pass changes the field table, so it starts on a fresh database. The program of the
        // pass before has been closed by then.
        SetUpTestSuite();
        const std::string app = std::to_string(c.app);
        // All three field rows of the units measure get the new number together, so Heading finds
        // the block by it.
        Open("UPDATE tsyapp.map_fields SET app_id = " + app + " WHERE field_id IN (15205, 29177, 17707);");
        ASSERT_NE(OpenTargets(), nullptr) << c.app;
        const int units = Heading(c.app);
        ASSERT_GT(units, 0) << c.app;
        EXPECT_EQ(Number(units + 1, 5), c.read ? 90000 : 0) << c.app;
        // A target that is not read leaves the cell empty rather than 0, which the line above
        // cannot tell apart.
        EXPECT_EQ(Text(units + 1, 5).empty(), !c.read) << c.app;
        Close();
    }
}

TEST_F(FinancialTargets, CalculatedMeasuresBringTheirComponentsOnceAsHiddenBlocksAndUnpairedMeasuresGo)
{
    // The layout: margin %, a second calculation on sales (half of it) and a plan field
    // without a history counterpart (markdowns have no application number).
    const std::string copy = "CREATE TEMP TABLE f AS SELECT * FROM tsyapp.map_fields WHERE field_id IN (15114, 19113);"
                             "UPDATE f SET field_id = field_id + 80, app_id = 590, field_name = 'Half Sales',"
                             " long_name = 'Half Sales', calculation = '{' || CASE WHEN entity = 2048 THEN 15204 ELSE"
                             " 19133 END || '} / 2'; INSERT INTO tsyapp.map_fields SELECT * FROM f; DROP TABLE f;"
                             "DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 33;"
                             "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title,"
                             " field_width, shown, frozen, summary_kind) VALUES (33, 1, 1, 15114, 'Margin %', 8, 1, 0, 0),"
                             " (33, 1, 2, 15194, 'Half Sales', 8, 1, 0, 0), (33, 1, 3, 25274, 'Markdowns', 8, 1, 0, 0);";
    // The copied fields get numbers 80 higher, so 15114 becomes 15194, the number the layout
    // names. The plan copy halves field 15204 and the other copy 19133, so each side calculates
    // from its own sales.
    Open(copy);
    ASSERT_NE(OpenTargets(), nullptr);
    std::vector<std::string> measures;
    // Measures count from 1. A field width of -1 marks a component that was brought in for a
    // calculation and is not in the layout.
    for (int i = 1; i < m_pGrid->GetMeasureCount(); ++i)
        measures.push_back(static_cast<LPCTSTR>(m_pGrid->GetMeasure(i)->GetFieldTitle()) +
                           std::string(m_pGrid->GetMeasure(i)->GetFieldWidth() == -1 ? " (hidden)" : ""));
    EXPECT_EQ(measures, (std::vector<std::string>{"Margin %", "Half Sales", "Margin (hidden)", "Sales (hidden)"}))
        << "sales comes once for two calculations; markdowns have no history and go";
    // Hidden blocks stand after all the visible ones, so one row number separates them: each row
    // from here on is hidden and none before it is.
    const int firstHidden = Heading(503);
    EXPECT_EQ(m_pGrid->GetFirstHiddenRow(), firstHidden);
    for (ROWCOL r = 1; r <= m_pGrid->GetRowCount(); ++r)
        EXPECT_EQ(m_pGrid->IsRowHidden(r), static_cast<int>(r) >= firstHidden) << r;
    const double plan = Sum("mplan", 31, 14, 26), margin = Sum("mplan", 31, 14, 26, "measure3");
    EXPECT_NEAR(Number(Heading(504) + 1, 3), margin * 100 / plan, 0.01);
    EXPECT_NEAR(Number(Heading(590) + 1, 3), plan / 2, 0.01);
    // The category box keeps the components hidden.
    CComboBox* pBox = m_pFrame->GetComboPtr();
    // SetCurSel does not send CBN_SELCHANGE, so the notice that a planner's choice would cause is
    // sent to the grid by hand.
    pBox->SetCurSel(0);
    m_pGrid->SendMessage(WM_COMMAND, MAKEWPARAM(113, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pBox->m_hWnd));
    for (ROWCOL r = static_cast<ROWCOL>(firstHidden); r <= m_pGrid->GetRowCount(); ++r)
        EXPECT_TRUE(m_pGrid->IsRowHidden(r)) << r;
}

TEST_F(FinancialTargets, AnAdjustmentMakesTheGoalItsShareTheDependentMarginAndTheTotals)
{
    // Plan sales of 1,000 in category 31, 0 in 32; margins of 300 and 0.
    Open(PlanData({{"mplan", 31, 14, 1, 1000, 40, 300}, {"mplan", 32, 14, 1, 0, 30, 0}, {"mfinc", 31, 1, 1, 900, 40, 270},
                   {"mfinc", 32, 1, 1, 100, 30, 20}},
                  {31, 32}) +
         "UPDATE tsyapp.map_fields SET summary_type = 2 WHERE field_id = 17707;");
    {
        MessageBoxScript boxes;
        boxes.Expect("Plan information is incomplete.", IDYES);
        boxes.Expect("History information is incomplete.", IDYES);
        ASSERT_NE(OpenTargets(), nullptr);
    }
    // Two categories make blocks of four rows: 31 at +1, 32 at +2 and the total at +3.
    const int sales = Heading(501), units = Heading(502), margin = Heading(503), pct = Heading(504);
    EXPECT_EQ(Text(sales + 1, 7), "100.00%");
    Type(sales + 1, "250");
    // The plan of 1,000 plus 250 makes 1,250, which is 125% of the plan.
    EXPECT_DOUBLE_EQ(Number(sales + 1, 6), 1250);
    EXPECT_EQ(Text(sales + 1, 7), "125.00%");
    EXPECT_EQ(m_pGrid->IsDirty(), 1);
    EXPECT_TRUE(m_pDoc->IsModified());
    Type(sales + 2, "50");
    EXPECT_DOUBLE_EQ(Number(sales + 2, 6), 50);
    // The goal of 50 has no plan to be divided by, so the share shows 0.00%.
    EXPECT_EQ(Text(sales + 2, 7), "0.00%") << "a plan of 0";
    EXPECT_DOUBLE_EQ(Number(sales + 3, 5), 300);
    // The goals of both rows: 1,250 and 50.
    EXPECT_DOUBLE_EQ(Number(sales + 3, 6), 1300);
    // Typing 0 or nothing stores "0".
    Type(sales + 2, "");
    EXPECT_EQ(Text(sales + 2, 5), "0");
    EXPECT_DOUBLE_EQ(Number(sales + 3, 5), 250);
    Type(sales + 2, "0");
    EXPECT_EQ(Text(sales + 2, 5), "0");
    // Editing one cell twice moves the total by the difference, a mean total by the mean's.
    Type(units + 1, "100");
    // The starting value is kept because the check is on the change. A total that added the new
    // amount without taking the old one off would move by 300 / 2 instead of 200 / 2.
    const double unitsMean = Number(units + 3, 5);
    Type(units + 1, "300");
    EXPECT_DOUBLE_EQ(Number(units + 3, 5) - unitsMean, 100) << "the mean of two categories moves by 200 / 2";
    Type(sales + 1, "100");
    const double salesTotal = Number(sales + 3, 5);
    Type(sales + 1, "300");
    // The summed total moves by the full 300 - 100, where the mean of the units moved by half its
    // difference.
    EXPECT_DOUBLE_EQ(Number(sales + 3, 5) - salesTotal, 200);
    // The margin's adjustment changes margin % of its category only, through the scratch cells.
    const std::string otherBefore = Text(pct + 2, 5);
    // Sales of category 31 now has an adjustment of 300 and a goal of 1,300. The margin of 100
    // makes 33.33% as adjustment and, with the plan's 300, 400 / 1,300 = 30.77% as goal.
    Type(margin + 1, "100");
    EXPECT_NEAR(Number(pct + 1, 5), 100.0 * 100 / 300, 0.01) << "adjustment: margin 100 over sales 300";
    EXPECT_NEAR(Number(pct + 1, 6), 400.0 * 100 / 1300, 0.01) << "goal: margin goal over sales goal";
    CString share;
    share.Format("%3.2f%%", Number(pct + 1, 6) / Number(pct + 1, 3) * 100);
    EXPECT_EQ(m_pGrid->CellText(pct + 1, 7), share);
    // Category 32 shares the measures but not the row, so its margin % must keep the text it had
    // before the edit.
    EXPECT_EQ(Text(pct + 2, 5), otherBefore);
    // Margin %'s total is the total margin over the total sales, not a sum of its rows.
    EXPECT_NEAR(Number(pct + 3, 3), 300.0 * 100 / 1000, 0.01);
    // The history margins of 270 and 20 over sales of 900 and 100 give 29%. The rows show 30% and
    // 20%, whose sum of 50% would be meaningless.
    EXPECT_NEAR(Number(pct + 3, 1), 290.0 * 100 / 1000, 0.01);
    EXPECT_NE(Number(pct + 3, 1), Number(pct + 1, 1) + Number(pct + 2, 1));
}

TEST_F(FinancialTargets, ThePlanVsGoalDialogHearsEachEditAndOnRequestEveryEditedRow)
{
    Open(PlanData({{"mplan", 31, 14, 1, 1000, 40, 300}, {"mplan", 32, 14, 1, 500, 30, 100}, {"mplan", 33, 14, 1, 200, 10, 40}},
                  {31, 32, 33}));
    {
        MessageBoxScript boxes;
        boxes.Expect("Plan information is incomplete.", IDYES);
        boxes.Expect("History information is incomplete.", IDYES);
        ASSERT_NE(OpenTargets(), nullptr);
    }
    CGoalReceiver receiver;
    // The notices are posted to a window, so the receiver needs a real one, although it is never
    // shown.
    ASSERT_TRUE(receiver.CreateEx(0, AfxRegisterWndClass(0), "Plan vs Goal", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const int sales = Heading(501);
    // Made before the frame knows a dialog, so it sends nothing, but the row still counts as
    // edited and comes with the later request.
    Type(sales + 1, "250");
    // Posted messages wait in the queue, so they must be pumped before the list of notices says
    // anything.
    testsupport::PumpMessages();
    EXPECT_TRUE(receiver.notices.empty()) << "no dialog, no notice";
    m_pFrame->SetPopUpDlg(&receiver);
    Type(sales + 2, "20");
    Type(sales + 3, "30");
    testsupport::PumpMessages();
    ASSERT_EQ(receiver.notices.size(), 2u);
    EXPECT_EQ(receiver.notices[0].wParam, 1u);
    EXPECT_EQ(receiver.notices[0].appField, 501);
    EXPECT_EQ(receiver.notices[0].category, 32);
    // The plan of 500 for category 32 with the typed 20; the old goal is the plan alone, as
    // nothing had been typed there.
    EXPECT_DOUBLE_EQ(receiver.notices[0].newGoal, 520);
    EXPECT_DOUBLE_EQ(receiver.notices[0].oldGoal, 500);
    receiver.notices.clear();
    m_pFrame->OnSpxPopup();
    testsupport::PumpMessages();
    ASSERT_EQ(receiver.notices.size(), 3u) << "the three edited rows";
    for (const auto& notice : receiver.notices) {
        // A requested notice differs from an edit's: wParam is -1 instead of 1, and the old goal
        // is 0 because there is no change to report.
        EXPECT_EQ(notice.wParam, static_cast<WPARAM>(-1));
        EXPECT_EQ(notice.appField, 501);
        EXPECT_DOUBLE_EQ(notice.oldGoal, 0);
    }
    // First and last of the three edited rows: 1,000 + 250 for category 31 and 200 + 30 for
    // category 33.
    EXPECT_DOUBLE_EQ(receiver.notices[0].newGoal, 1250);
    EXPECT_DOUBLE_EQ(receiver.notices[2].newGoal, 230);
    // The frame must drop its pointer before the window is destroyed, or a later edit would post
    // to a window that is gone.
    m_pFrame->SetPopUpDlg(nullptr);
    receiver.DestroyWindow();
}

TEST_F(FinancialTargets, SavingRewritesTheTargetRowsAndAddsTheMissingOne)
{
    // Category 33 has no target row yet.
    Open(PlanData({{"mplan", 31, 14, 1, 1000, 40, 300}, {"mplan", 32, 14, 1, 500, 30, 100}}, {31, 32}) +
         "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id, cat_status) VALUES (9899, 3, 3, 33, 1);");
    {
        MessageBoxScript boxes;
        boxes.Expect("Plan information is incomplete.", IDYES);
        boxes.Expect("History information is incomplete.", IDYES);
        ASSERT_NE(OpenTargets(), nullptr);
    }
    // Nothing changed: nothing written.
    const std::string before = Query("SELECT string_agg(spx_cat_id || ':' || target_sales, ',' ORDER BY spx_cat_id) FROM"
                                     " tsydata.spx_cat WHERE assortment_id = 3");
    EXPECT_TRUE(m_pGrid->SaveAdjustments());
    EXPECT_EQ(Query("SELECT string_agg(spx_cat_id || ':' || target_sales, ',' ORDER BY spx_cat_id) FROM tsydata.spx_cat"
                    " WHERE assortment_id = 3"),
              before);
    // The category of 32 loses its row: the save adds it again with the grid's values.
    Execute("DELETE FROM tsydata.spx_cat WHERE assortment_id = 3 AND ctree_id = 32");
    const int sales = Heading(501), margin = Heading(503);
    Type(sales + 1, "1500");
    // A pasted amount is read as the cell shows it.
    ASSERT_TRUE(m_pGrid->SetCurrentCell(sales + 1, 5));
    m_pGrid->PasteTextFromBuffer("$2,000", 6, CGXRange(sales + 1, 5));
    // The pasted 2,000 replaces the typed 1,500 and is not added to it: 1,000 + 2,000 = 3,000.
    EXPECT_DOUBLE_EQ(Number(sales + 1, 6), 3000);
    Type(sales + 2, "75");
    Type(margin + 2, "12.5");
    // Saves through the document, as the program does, and the grid's own changed mark must be
    // gone afterwards.
    EXPECT_EQ(m_pDoc->OnSaveDocument(""), 1);
    EXPECT_EQ(m_pGrid->IsDirty(), 0);
    EXPECT_EQ(Query("SELECT target_sales || '/' || target_margin FROM tsydata.spx_cat WHERE assortment_id = 3 AND"
                    " category_level = 4 AND ctree_id = 31"),
              "2000/0");
    // The added row carries both typed amounts, and the units nobody typed are written as 0. The
    // count shows that one row was added, not one per measure.
    EXPECT_EQ(Query("SELECT count(*) || ':' || max(target_sales) || '/' || max(target_margin) || '/' || max(target_units) FROM"
                    " tsydata.spx_cat WHERE assortment_id = 3 AND category_level = 4 AND ctree_id = 32"),
              "1:75/12.5/0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.spx_cat WHERE assortment_id = 3 AND ctree_id = 33"), "1")
        << "another level's row is not touched";
}

TEST_F(FinancialTargets, TheCategoryBoxAndTheTotalsOnlyModeChooseTheRowsShown)
{
    Open(PlanData({{"mplan", 31, 14, 1, 1000, 40, 300}, {"mplan", 32, 14, 1, 500, 30, 100}}, {31, 32}));
    {
        MessageBoxScript boxes;
        boxes.Expect("Plan information is incomplete.", IDYES);
        boxes.Expect("History information is incomplete.", IDYES);
        ASSERT_NE(OpenTargets(), nullptr);
    }
    // The block rows: headings 1, 5, 9, 13, totals 4, 8, 12, 16; measure indexes by block.
    for (int app : {501, 502, 503, 504}) {
        const int heading = Heading(app);
        // A block is heading, 31, 32 and total, so the total stands three rows below the heading,
        // and measures 501 to 504 have the indexes 1 to 4.
        EXPECT_EQ(m_pGrid->FindTotalRow(app), heading + 3) << app;
        for (int r = heading; r <= heading + 3; ++r)
            EXPECT_EQ(m_pGrid->GetMeasureIndex(r), app - 500) << r;
        EXPECT_EQ(m_pGrid->FindCategoryRow(32, app), heading + 2);
    }
    // An unknown measure or category gives -1, which a caller must check before using the result
    // as a row.
    EXPECT_EQ(m_pGrid->FindTotalRow(599), -1);
    EXPECT_EQ(m_pGrid->FindCategoryRow(99, 501), -1);
    CComboBox* pBox = m_pFrame->GetComboPtr();
    // One entry per category and "All Categories" as the last, so index 1 is category 32 and index
    // 2 shows everything.
    ASSERT_EQ(pBox->GetCount(), 3);
    CString last;
    pBox->GetLBText(2, last);
    EXPECT_EQ(last, "All Categories");
    // A hint logger beside the grid: the box's change is told to the other views once.
    struct CHintLog : public CView {
        std::vector<LPARAM> hints;
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, LPARAM lHint, CObject*) override { hints.push_back(lHint); }
    } log;
    m_pDoc->AddView(&log);
    auto choose = [&](int index) {
        pBox->SetCurSel(index);
        m_pGrid->SendMessage(WM_COMMAND, MAKEWPARAM(113, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pBox->m_hWnd));
    };
    // One character per row from row 1, so a whole layout of 16 rows is compared at once and a
    // failure shows which row differs.
    auto shown = [&]() {
        std::string rows;
        for (ROWCOL r = 1; r <= m_pGrid->GetRowCount(); ++r)
            rows += m_pGrid->IsRowHidden(r) ? '-' : '+';
        return rows;
    };
    choose(1);
    EXPECT_EQ(shown(), "+-+-+-+-+-+-+-+-") << "headings and the chosen category, no totals";
    EXPECT_EQ(log.hints, (std::vector<LPARAM>{1011}));
    log.hints.clear();
    // The same hint coming from another view must not be passed on, or two views would keep
    // answering each other.
    m_pGrid->OnUpdate(&log, 1011, nullptr);
    EXPECT_TRUE(log.hints.empty()) << "a received 1011 is not sent again";
    choose(2);
    EXPECT_EQ(shown(), "++++++++++++++++");
    // Filter: totals only, the box on "All" and disabled; again: everything back.
    m_pGrid->SendMessage(WM_COMMAND, 32906);
    EXPECT_EQ(shown(), "---+---+---+---+");
    EXPECT_EQ(m_pGrid->GetRowMode(), 2);
    EXPECT_FALSE(pBox->IsWindowEnabled());
    m_pGrid->SendMessage(WM_COMMAND, 32906);
    EXPECT_EQ(shown(), "++++++++++++++++");
    EXPECT_EQ(m_pGrid->GetRowMode(), 1);
    EXPECT_TRUE(pBox->IsWindowEnabled());
    EXPECT_EQ(pBox->GetCurSel(), 2);
    m_pDoc->RemoveView(&log);
    // Rows do not move, and Find, Sort, the grid format and the window command are off.
    EXPECT_FALSE(m_pGrid->MoveRows(2, 2, 3));
    for (UINT id : {32798u, 109u, 32959u, 50038u, 33042u})
        EXPECT_EQ(plantest::Probe(*m_pGrid, id).enabled, 0) << id;
    EXPECT_EQ(plantest::Probe(*m_pGrid, 32906u).enabled, 1);
}

TEST_F(FinancialTargets, AReadOnlyPlanTakesNoAdjustment)
{
    Open("", "ANALYST", 3);
    {
        // No answer is prepared, so a question about incomplete data would fail the test.
        MessageBoxScript boxes;
        ASSERT_NE(OpenTargets(), nullptr);
    }
    ASSERT_TRUE(m_pDoc->GetAccessFlag());
    const int sales = Heading(501);
    EXPECT_TRUE(m_pGrid->IsReadOnly());
    m_pGrid->SetCurrentCell(sales + 1, 5);
    // Writes past the keyboard path, so this checks that the grid itself refuses the text and
    // keeps the sample's 250,000.
    m_pGrid->SetControlTextRowCol(sales + 1, 5, "999");
    EXPECT_DOUBLE_EQ(Number(sales + 1, 5), 250000);
}

TEST_F(FinancialTargets, TheWorkingPlanOfTheAssortmentsFinancialPlanChoosesThePlanRows)
{
    // Global plan 1's working plan 3 (the sample's "Chain") starts at the chain and ends at the
    // category level.
    Open(PlanData({{"mplan", 31, 14, 1, 1000, 40, 300, 3}, {"mplan", 31, 15, 1, 7, 1, 1, 2}}, {31}) +
         "UPDATE tsydata.lv9spx_mast SET globalplan_id = 1 WHERE assortment_id = 3;");
    {
        MessageBoxScript boxes;
        boxes.Expect("Plan information is incomplete.", IDYES);
        boxes.Expect("History information is incomplete.", IDYES);
        ASSERT_NE(OpenTargets(), nullptr);
    }
    // The rows given belong to working plans 3 and 2. Without the choice of plan 3 the sales would
    // come to 1,000 + 7 = 1,007.
    EXPECT_EQ(m_pGrid->FindWorkingPlanId(), 3);
    EXPECT_DOUBLE_EQ(Number(Heading(501) + 1, 3), 1000) << "only the working plan's rows";
}

}  // namespace
