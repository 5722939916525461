// The cluster editor of the sample's in-progress cereal plan as a planner opens it from the
// cluster analysis: the stores of each axis in a grid with their fields, the group-start
// arrows, sorting, Sort by KPI, moving an arrow, Find, the cells' texts and the save.
#include "ClusterAnalysisFixture.h"

#include "cluster/ClusterViewGrid.h"

#include "DialogHooks.h"
#include "GridCommands.h"
#include "WindowPictures.h"

#include "DataDef.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "GridCfg.h"
#include "MapField.h"

#include "GXRange.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::MessageBoxScript;

// Drives the cluster editor's two grids, one for each axis of the plan, through the same calls and
// messages a planner's clicks would cause. A test starts with OpenEditor, which fills m_pX and
// m_pY; before that both are null. Store i of a grid's list stands in row i + 2, below the title
// row, and the TOT and AVG rows follow the last store. The helpers read the store list itself, so
// they see a sort or a move without going through the cells. Changes are checked twice over: in
// the stores and in the hints the document sends its views.
class ClusterEditor : public plantest::ClusterAnalysisTest {
protected:
    // The plan's stores with their sales of two cereal categories over the months of 2025.
    void SetUp() override
    {
        // The delete comes first, so rows left by an interrupted run do not collide with these
        // ids. Everything goes in before the base SetUp, so whatever that loads already finds the
        // categories and months.
        Execute("DELETE FROM tsydata.spx_cat WHERE spx_cat_id IN (9931, 9932);"
                "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id, cat_status, target_sales,"
                " target_units, target_margin) VALUES (9931, 3, 4, 33, 1, 0, 0, 0), (9932, 3, 4, 32, 1, 0, 0, 0);" +
                plantest::HistoryMonthsSql());
        ClusterAnalysisTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base fixture lets go first, then the rows it may have been
        // using are deleted.
        ClusterAnalysisTest::TearDown();
        Execute("DELETE FROM tsydata.spx_cat WHERE spx_cat_id IN (9931, 9932);"
                "DELETE FROM tsydata.spx_periods WHERE spx_periods_id > 9900;"
                "DELETE FROM tsyapp.period_lkup WHERE period_lkup_id BETWEEN 2501 AND 2512;");
    }
    // The editor's grids over the clustering step, from the cluster analysis.
    bool OpenEditor()
    {
        // The result has to be asserted by the caller, since a test that went on after false would
        // use null grids.
        if (!OpenAnalysis())
            return false;
        m_pFrame->OnClusterGrid();
        // The cast gives null for a missing window as well as for one of another kind, so one
        // check covers both.
        auto* pSplitter = dynamic_cast<CSplitterWnd*>(m_pFrame->GetClusterEditor());
        if (!pSplitter)
            return false;
        // The splitter has one column of two panes, the X axis above the Y axis.
        m_pX = dynamic_cast<CClusterViewGrid*>(pSplitter->GetPane(0, 0));
        m_pY = dynamic_cast<CClusterViewGrid*>(pSplitter->GetPane(1, 0));
        // Pending events are run here so that a test starts with the windows settled and not
        // halfway through opening.
        testsupport::ProcessPendingEvents();
        return m_pX && m_pY;
    }
    // The X layout made of the fields given (after the header definition), the grid refilled.
    void Layout(const std::vector<std::pair<WORD, int>>& fields)
    {
        // The first field given lands in column 2, because column 0 holds the row headers and
        // column 1 the arrows. With {name, sales} the name is column 2 and the sales column 3.
        std::vector<std::unique_ptr<CFieldDef>> defs;
        for (auto [id, summary] : fields) {
            auto pDef = std::make_unique<CFieldDef>();
            const CMapField* pField = m_app->GetMapField(id);
            pDef->SetFieldId(id);
            // An id without a map field still gets a column, titled "?" and of type text, so the
            // positions of the later columns hold.
            pDef->SetFieldTitle(pField ? pField->GetName() : CString("?"));
            pDef->SetFieldDataType(pField ? static_cast<DV_TYPE>(pField->GetDataType()) : DV_TEXT);
            pDef->SetFieldShowSummary(summary);
            defs.push_back(std::move(pDef));
        }
        // The definitions are handed over by move and the grid's configuration owns them from
        // here. The cells follow only with the refill below.
        m_pX->GetCurrentGridCfg()->SetFieldDefs(std::move(defs));
        m_pX->FillGrid();
    }
    // The map field of a column of the plan's location table.
    WORD LocationColumn(const char* column)
    {
        // Looks through the fields of the store level for one whose database column has this name,
        // whatever its case. The result is 0 if none matches, which the callers must rule out
        // before they lay out a column with it.
        CDataDef def(m_pDoc->GetDb(), HL_STORE, 2);
        for (WORD id : def.GetFieldIds())
            if (const CMapField* pField = m_app->GetMapField(id); pField && pField->GetField().CompareNoCase(column) == 0)
                return id;
        return 0;
    }
    // The store's own sales figure, read past the grid, so that it can serve as the expected value
    // for cells and sort orders.
    double Sales(CStore* pStore)
    {
        CDV value;
        pStore->GetValue(m_app->GetMapField(plantest::kBubbleSales), value, 0, HL_STORE);
        return CAssortmentDoc::TrimStringAndConvert(value.GetString());
    }
    // The sales in the present order of the X axis, top row first. Sorting reorders the store list
    // itself, so the list has to be read again after each sort.
    std::vector<double> SalesOrder()
    {
        std::vector<double> sales;
        for (CStore* pStore : *m_pX->GetStores())
            sales.push_back(Sales(pStore));
        return sales;
    }
    void SortColumn(ROWCOL col)
    {
        // The sort works on the selected column and refuses two of them, so an earlier selection
        // is dropped before this column is selected.
        m_pX->SetSelection(nullptr);
        m_pX->SelectRange(CGXRange().SetCols(col), TRUE);
        m_pX->SendMessage(WM_COMMAND, 109);
    }
    // The X group of each store in row order, which makes the groups before and after a move
    // comparable place by place.
    std::vector<int> XGroups()
    {
        std::vector<int> groups;
        for (CStore* pStore : *m_pX->GetStores())
            groups.push_back(pStore->m_XGroup);
        return groups;
    }

    // Both grids are borrowed from the editor's splitter and are not deleted here.
    CClusterViewGrid* m_pX = nullptr;
    CClusterViewGrid* m_pY = nullptr;
};

}  // namespace

TEST_F(ClusterEditor, SortingByAColumnAlternatesAndOnlyTheKpiKeepsTheArrowsWhichSortByKpiBringsBack)
{
    ASSERT_TRUE(OpenEditor());
    EXPECT_TRUE(m_pX->IsXAxis());
    EXPECT_FALSE(m_pY->IsXAxis());
    const WORD name = CFieldIdConv::AppField2MapField(29, HL_STORE, 1);
    // Only the sales have the summary flag, so the totals are looked for in column 3.
    Layout({{name, 0}, {plantest::kBubbleSales, 1}});
    const size_t stores = m_pX->GetStores()->size();
    ASSERT_GE(stores, 3u);
    // Three rows beyond the stores: titles, TOT and AVG. Ten stores would give 13 rows, with the
    // stores in 2 to 11, TOT in 12 and AVG in 13.
    EXPECT_EQ(m_pX->GetRowCount(), stores + 3);
    EXPECT_EQ(testsupport::Str(m_pX->CellText(stores + 2, 0)), "TOT");
    EXPECT_EQ(testsupport::Str(m_pX->CellText(stores + 3, 0)), "AVG");
    double total = 0;
    for (CStore* pStore : *m_pX->GetStores())
        total += Sales(pStore);
    EXPECT_DOUBLE_EQ(CAssortmentDoc::TrimStringAndConvert(m_pX->CellText(stores + 2, 3)), total);
    // The average is read back from the cell's text, which may be rounded, hence the tolerance.
    EXPECT_NEAR(CAssortmentDoc::TrimStringAndConvert(m_pX->CellText(stores + 3, 3)), total / stores, 0.01);
    const QImage picture = Picture(*m_pX);
    picture.save(QDir::temp().filePath("assortplan_cluster_editor.png"));
    // A red arrow in column 1 of each group start.
    const std::vector<bool> starts = m_pX->GroupStarts();
    for (size_t i = 0; i < starts.size(); ++i) {
        const CRect cell = m_pX->CalcRectFromRowColEx(static_cast<ROWCOL>(i + 2), 1);
        // Counts pure red pixels only. An arrow must give more than 10, which leaves its exact
        // shape open, and a row without one must give none.
        const int red = Count(picture, cell, RGB(255, 0, 0));
        if (starts[i])
            EXPECT_GT(red, 10) << i;
        else
            EXPECT_EQ(red, 0) << i;
    }

    {
        const std::vector<double> sales = SalesOrder();
        // With equal sales everywhere, every order would count as sorted and the checks below
        // would prove nothing.
        ASSERT_NE(*std::min_element(sales.begin(), sales.end()), *std::max_element(sales.begin(), sales.end()))
            << "stores of different sales";
    }
    // Hints are recorded from here on, so those sent while the editor opened do not count.
    LogHints();
    // Sorts a copy of the values. Only figures are compared, so stores with equal sales may stand
    // in either order.
    auto sorted = [](std::vector<double> v, bool descending) {
        std::stable_sort(v.begin(), v.end(), [&](double a, double b) { return descending ? a > b : a < b; });
        return v;
    };
    // A sort by the name: no arrows (not the KPI).
    SortColumn(2);
    EXPECT_EQ(m_pX->GetArrowsShown(), 0) << "not the KPI";
    {
        // The flag alone could be right while the arrows are still drawn, so the pixels of column
        // 1 are counted too.
        const QImage unsorted = Picture(*m_pX);
        int red = 0;
        for (size_t i = 0; i < stores; ++i)
            red += Count(unsorted, m_pX->CalcRectFromRowColEx(static_cast<ROWCOL>(i + 2), 1), RGB(255, 0, 0));
        EXPECT_EQ(red, 0);
    }
    // The sales column, not the key now: largest first, then smallest first, then largest.
    for (bool descending : {true, false, true}) {
        SortColumn(3);
        const std::vector<double> order = SalesOrder();
        EXPECT_EQ(order, sorted(order, descending)) << descending;
        EXPECT_EQ(m_pX->GetArrowsShown(), 1);
    }
    // One hint for each sort: the name once and the sales three times.
    EXPECT_EQ(m_log.hints, (std::vector<int>{1006, 1006, 1006, 1006}));
    EXPECT_TRUE(m_pDoc->IsModified());
    // A fourth sort by sales turns the order to smallest first, so that Sort by KPI has something
    // to put right.
    SortColumn(3);
    m_log.hints.clear();
    // Sort by KPI. No message box is scripted because no arrow or store has been moved; the next
    // test covers the question. It announces itself with 1012 and not with the 1006 of a column
    // sort.
    m_pX->SendMessage(WM_COMMAND, 810);
    EXPECT_EQ(m_pX->GetArrowsShown(), 1);
    EXPECT_EQ(SalesOrder(), sorted(SalesOrder(), true));
    EXPECT_EQ(m_log.hints, std::vector<int>{1012});
    // Two columns selected: refused.
    m_pX->SetSelection(nullptr);
    // Columns 2 and 3 together, which the same command answers with a message.
    m_pX->SelectRange(CGXRange().SetCols(2, 3), TRUE);
    MessageBoxScript boxes;
    boxes.Expect("You can only select one column.", IDOK);
    m_pX->SendMessage(WM_COMMAND, 109);
}

TEST_F(ClusterEditor, AnArrowMovedToTheFirstRowEmptiesGroupZeroSortByKpiAsksAndTheGroupsAreSaved)
{
    ASSERT_TRUE(OpenEditor());
    const std::vector<bool> starts = m_pX->GroupStarts();
    // Finds the topmost arrow. If starts[3] is the first that is true, the arrow is in row 5 and
    // the stores of rows 2 to 4 lie before it.
    size_t first = 0;
    while (first < starts.size() && !starts[first])
        ++first;
    // There must be stores above the first arrow, otherwise group 0 is empty already and row 2 is
    // no new place for the arrow.
    ASSERT_GT(first, 0u);
    ASSERT_LT(first, starts.size());
    const ROWCOL from = static_cast<ROWCOL>(first + 2);
    LogHints();
    // A drop on a row that has an arrow, or a press on a row without one, changes nothing.
    const std::vector<int> before = XGroups();
    // Row 2 has no arrow, as asserted above, so this press takes hold of nothing and the release
    // on the arrow's row is ignored.
    m_pX->OnLButtonHitRowCol(2, 1, 2, 1, CPoint(), 0, GX_HITSTART);
    EXPECT_FALSE(m_pX->OnLButtonHitRowCol(2, 1, from, 1, CPoint(), 0, GX_HITEND));
    EXPECT_EQ(XGroups(), before);
    // The first arrow onto row 2: the first store starts group 1, none is left in group 0; the
    // plan has changed.
    m_pDoc->SetDocModifiedFlag(FALSE);
    m_pX->OnLButtonHitRowCol(from, 1, from, 1, CPoint(), 0, GX_HITSTART);
    // The groups change at the release, not at the press. The first pair of numbers is the cell
    // where the drag began, the second the cell under the mouse.
    m_pX->OnLButtonHitRowCol(from, 1, 2, 1, CPoint(), 0, GX_HITEND);
    const std::vector<int> groups = XGroups();
    EXPECT_EQ(groups.front(), 1);
    EXPECT_EQ(std::count(groups.begin(), groups.end(), 0), 0);
    // This mark is what makes Sort by KPI ask before it recalculates the groups.
    EXPECT_EQ(m_pX->GetStoresMoved(), 1);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_log.hints, std::vector<int>{1006});
    // Sort by KPI asks now; No keeps the moved groups.
    {
        MessageBoxScript boxes;
        boxes.Expect("You have moved an arrow or a store that is used to calculate store groups.\nDo you want to "
                     "recalculate the original positions based on the Even Groups Calculation?",
                     IDNO);
        m_pX->SendMessage(WM_COMMAND, 810);
    }
    EXPECT_EQ(XGroups(), groups);
    // Saved with the plan, the groups read back.
    EXPECT_EQ(m_pX->SaveStep(), 1);
    // Saving clears the mark, as the moved groups are now the plan's own.
    EXPECT_EQ(m_pX->GetStoresMoved(), 0);
    // The first store shows best that the move was written, since it went from group 0 to group 1.
    const CStore* pFirst = m_pX->GetStores()->front();
    EXPECT_EQ(Query("SELECT x_group FROM tsydata.lv10spx_store WHERE assortment_id = 3 AND lv4loc_id = " +
                    std::to_string(pFirst->m_StoreId)),
              "1");
}

TEST_F(ClusterEditor, FindGoesToRecordsAndTextsAndTheCellsShowDatesNullsAndNumbers)
{
    ASSERT_TRUE(OpenEditor());
    const WORD name = CFieldIdConv::AppField2MapField(29, HL_STORE, 1);
    const WORD date = LocationColumn("date_user7");
    const WORD number = LocationColumn("num_user1");
    // Zero means that no such column was found, and Layout would turn it into a "?" column without
    // complaint.
    ASSERT_NE(date, 0);
    ASSERT_NE(number, 0);
    // The columns become 2 name, 3 sales, 4 date and 5 number. The second store, changed below, is
    // in row 3.
    Layout({{name, 0}, {plantest::kBubbleSales, 0}, {date, 0}, {number, 0}});
    CStore* pSecond = (*m_pX->GetStores())[1];
    CDV text(DV_TEXT);
    text.SetString("xABCx");
    // The value goes into the store's location cell behind the grid's back. The text is read from
    // there, so it shows without a refill.
    pSecond->m_pXLocCell->SetValue(name, &text);
    ASSERT_EQ(testsupport::Str(m_pX->CellText(3, 2)), "xABCx");
    CDV day(DV_DATE);
    day.SetString("2026-03-07");
    pSecond->m_pXLocCell->SetValue(date, &day);
    EXPECT_EQ(testsupport::Str(m_pX->CellText(3, 4)), "03/07/2026");
    EXPECT_EQ(testsupport::Str(m_pX->CellText(2, 4)), "<NULL>");
    // The first store has no number. The text must not be empty before its first character is
    // looked at.
    const CString none = m_pX->CellText(2, 5);
    ASSERT_FALSE(none.IsEmpty());
    EXPECT_EQ(none[0], '0') << "a null number shows 0: " << testsupport::Str(none);
    EXPECT_EQ(CAssortmentDoc::TrimStringAndConvert(none), 0.0);
    EXPECT_EQ(testsupport::Str(m_pX->CellText(3, 0)), "2") << "the row's number";

    // Runs one search without the Find dialog and returns the cell it ends on. The field position
    // counts from 1, so 1 is column 2 and 2 is column 3; record n is row n + 1.
    auto find = [&](const char* field, int record, const char* what, BOOL matchCase, int fieldPos) {
        CGridFindChoice choice;
        choice.field = field;
        choice.record = record;
        choice.text = what;
        choice.matchCase = matchCase;
        choice.fieldPos = fieldPos;
        m_pX->FindChoice(choice);
        ROWCOL row = 0, col = 0;
        m_pX->GetCurrentCell(row, col);
        return std::make_pair(row, col);
    };
    // Starting on the first store means that a hit in row 3 really has to move the current cell.
    m_pX->SetCurrentCell(2, 2);
    EXPECT_EQ(find("Field", 0, "abc", FALSE, 1), std::make_pair(ROWCOL(3), ROWCOL(2)));
    {
        MessageBoxScript boxes;
        boxes.Expect("abc   Not Found", IDOK);
        // The same text fails once case counts, because the cell holds "xABCx". The message
        // repeats the text searched for.
        find("Field", 0, "abc", TRUE, 1);
    }
    // A number against its "%f" text.
    CStore* pThird = (*m_pX->GetStores())[2];
    char wanted[64];
    // Sales of 1250, for instance, are searched for as "1250.000000", with the six decimals "%f"
    // gives.
    std::snprintf(wanted, sizeof wanted, "%f", Sales(pThird));
    EXPECT_EQ(find("Field", 0, wanted, FALSE, 2), std::make_pair(ROWCOL(4), ROWCOL(3)));
    // Only the row is compared, as a search by record number is about the row alone.
    EXPECT_EQ(find("Record", 2, "", FALSE, 0).first, ROWCOL(3));
    {
        MessageBoxScript boxes;
        boxes.Expect("Invalid Record Number", IDOK);
        find("Record", -1, "", FALSE, 0);
    }
    // Without rows, even record 1, otherwise a valid number, gets the message about missing
    // records.
    m_pX->SetRowCount(0);
    {
        MessageBoxScript boxes;
        boxes.Expect("There are no records", IDOK);
        find("Record", 1, "", FALSE, 0);
    }
}

TEST_F(ClusterEditor, AYAxisOfOneGroupShowsOnlyTheTitleRow)
{
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(m_pY->GetRowCount(), m_pY->GetStores()->size() + 3);
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(testsupport::Str(title), "Assortment Planning - Cluster Editor");
    Picture(*m_pFrame).save(QDir::temp().filePath("assortplan_cluster_editor_frame.png"));
    // The number of groups is set directly in the document, so the views learn of it only through
    // the update with hint 1007.
    m_pDoc->m_YAxis.NumGroups = 1;
    m_pDoc->UpdateAllViews(nullptr, 1007, nullptr);
    EXPECT_EQ(m_pY->GetRowCount(), 1u) << "the titles only";
    EXPECT_EQ(m_pX->GetRowCount(), m_pX->GetStores()->size() + 3) << "every store across";
    // The axis gets its two groups back. The checks above do not end the test when they fail, so
    // this line is reached either way.
    m_pDoc->m_YAxis.NumGroups = 2;
}

TEST_F(ClusterEditor, DraggedStoreRowsMoveTheirStoresAndTakeTheGroupsOfTheirNewPlaces)
{
    ASSERT_TRUE(OpenEditor());
    // A reference to the grid's own list, which shows the new order as soon as the rows have
    // moved. The copy in before keeps the old one.
    std::vector<CStore*>& stores = *const_cast<std::vector<CStore*>*>(m_pX->GetStores());
    // The move takes in the first four stores, rows 2 to 5.
    ASSERT_GE(stores.size(), 4u);
    const std::vector<CStore*> before = stores;
    const std::vector<int> groups = XGroups();
    LogHints();
    m_pDoc->SetDocModifiedFlag(FALSE);
    // Rows 2 and 3 (the first two stores) to row 4: both move, in their order.
    EXPECT_TRUE(m_pX->MoveRows(2, 3, 4));
    // Stores A, B, C, D become C, D, A, B: the first row moved ends up in row 4, the row named as
    // the target.
    EXPECT_EQ(stores, (std::vector<CStore*>{before[2], before[3], before[0], before[1]}));
    // Groups belong to places. With groups 0, 0, 1, 1, store A goes from group 0 to 1 and store C
    // from 1 to 0, while the list of groups reads the same.
    EXPECT_EQ(XGroups(), groups) << "the marks stay at their rows";
    EXPECT_EQ(m_log.hints, std::vector<int>{1005});
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pX->GetStoresMoved(), 1);
    // Not onto the titles or the summary rows.
    EXPECT_FALSE(m_pX->MoveRows(2, 2, 1));
    // This is the TOT row, the first one below the stores.
    EXPECT_FALSE(m_pX->MoveRows(2, 2, static_cast<ROWCOL>(stores.size() + 2)));
}
