// The clustering axis forms of a plan on the sample data set, driven as a planner does: the
// defaults of a plan without settings, the percent thresholds' checks, the level rule, the
// groups saved to the groups table and read back, the sub-assortments a change of the group
// count discards at the save, and Next computing both axes.
#include "PlanWindowFixture.h"

#include "cluster/AssortmentAxis.h"
#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"
#include "workflow/TsyDlgGrid.h"

#include "Hierarchy.h"

#include "DV.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::MessageBoxScript;

const WORD kAxisTestSales = 19133;

// The forms and the frame are held as plain pointers that the fixture never deletes. Closing the
// frame leaves them stale until OpenAxes fills all three again.
class AxisForm : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        // Queries in these tests read plan 3, so its saved groups and store rows and its eight
        // axis settings are cleared first. Without that, the values saved by one test would turn
        // up where the next one expects defaults.
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%';"
                "DELETE FROM tsydata.spx_groups WHERE assortment_id = 3;"
                "DELETE FROM tsydata.lv10spx_store WHERE assortment_id = 3;"
                "UPDATE tsydata.lv9spx_mast SET x_break_type = NULL, x_groups = NULL, x_loc_level = NULL, x_kpi = NULL,"
                " y_break_type = NULL, y_groups = NULL, y_loc_level = NULL, y_kpi = NULL WHERE assortment_id = 3");
        PlanWindowTest::SetUp();
        // With a null entry name the whole profile section is deleted, so no choice remembered
        // from an earlier run reaches the forms.
        m_app->WriteProfileString("CLUSTER_ANALYZER", nullptr, nullptr);
    }
    // The clustering step of the in-progress cereal plan, its X and Y forms.
    bool OpenAxes()
    {
        CAssortDialogs::Register(&m_records);
        m_pFrame = OpenPlanList("AS-CER-27");
        if (!m_pFrame)
            return false;
        // The result of OnNext is not looked at here. If a step refuses to move on, window 3 is
        // not the expected splitter, the cast gives null and the caller's ASSERT stops the test.
        for (int step = 1; step <= 3; ++step)
            m_pFrame->OnNext();
        auto* pSplitter = dynamic_cast<CSplitterWnd*>(m_pFrame->GetStepWindow(3));
        if (!pSplitter)
            return false;
        // The splitter has one row: the X form is the left pane and the Y form the right one. Both
        // must be there for the function to succeed.
        m_pX = dynamic_cast<CAssortmentAxis*>(pSplitter->GetPane(0, 0));
        m_pY = dynamic_cast<CAssortmentAxis*>(pSplitter->GetPane(0, 1));
        return m_pX && m_pY;
    }
    static void SetGroups(CAssortmentAxis& form, int groups)
    {
        // Writing the text does not take the focus out of the field, so the EN_KILLFOCUS of a user
        // leaving it is sent by hand. SendMessage returns after the form has handled it, so a box
        // the new count raises must be scripted before this call.
        form.SetDlgItemInt(CAssortmentAxis::IDC_GROUPS, static_cast<UINT>(groups));
        form.SendMessage(WM_COMMAND, MAKEWPARAM(CAssortmentAxis::IDC_GROUPS, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(form.GetDlgItem(CAssortmentAxis::IDC_GROUPS)->m_hWnd));
    }
    static void SetCell(CAssortmentAxis& form, ROWCOL row, ROWCOL col, const char* text)
    {
        CTsyDlgGrid* pGrid = form.GetGroupsGrid();
        // The cells are written with the read-only lock lifted, and the state found before is put
        // back. The cell is not left as a user would leave it, which is why the negative threshold
        // check sends WM_DLGGRID_VALIDATE itself.
        BOOL bLock = pGrid->LockReadOnly(FALSE);
        pGrid->SetValueRange(CGXRange(row, col), text);
        pGrid->LockReadOnly(bLock);
    }
    // The KPI chosen in the list; the first change of a form asks whether the stores may be
    // sorted again (Yes).
    static void ChooseKpi(CAssortmentAxis& form, WORD field)
    {
        CListBox* pList = static_cast<CListBox*>(form.GetDlgItem(CAssortmentAxis::IDC_KPI_LIST));
        MessageBoxScript boxes;
        // The box is expected only while m_bConfirm is set, so the helper serves the first change
        // of a form as well as later ones.
        if (form.m_bConfirm)
            boxes.Expect("You have made a change that will cause the stores to be resorted by KPI.", IDYES);
        // The entry is found by the field id in its item data, so neither the order nor the
        // captions of the list matter. A field that is not listed selects nothing.
        for (int i = 0; i < pList->GetCount(); ++i)
            if (pList->GetItemData(i) == field)
                testsupport::ChooseEntry(form, CAssortmentAxis::IDC_KPI_LIST, i);
    }
    static std::string Text(CWnd& form, int id)
    {
        CString text;
        form.GetDlgItemText(id, text);
        return static_cast<LPCTSTR>(text);
    }

    // Passed by address to CAssortDialogs::Register, so it has to live as long as the test and not
    // just as long as OpenAxes.
    plantest::CRecordsAvailable m_records;
    CClusterSplitterFrame* m_pFrame = nullptr;
    CAssortmentAxis* m_pX = nullptr;
    CAssortmentAxis* m_pY = nullptr;
};

TEST_F(AxisForm, APlanWithoutSettingsOpensWithTheDefaults)
{
    ASSERT_TRUE(OpenAxes());
    EXPECT_EQ(m_pX->IsXAxis(), 1);
    EXPECT_EQ(m_pY->IsXAxis(), 0);
    EXPECT_EQ(Text(*m_pX, CAssortmentAxis::IDC_TITLE), "X AXIS");
    EXPECT_EQ(Text(*m_pY, CAssortmentAxis::IDC_TITLE), "Y AXIS");
    for (CAssortmentAxis* pForm : {m_pX, m_pY}) {
        EXPECT_EQ(Text(*pForm, CAssortmentAxis::IDC_GROUPS), "3");
        EXPECT_TRUE(pForm->IsDlgButtonChecked(CAssortmentAxis::IDC_PERCENT));
        EXPECT_FALSE(pForm->IsDlgButtonChecked(CAssortmentAxis::IDC_EVEN));
        // LB_ERR means that no entry is selected: the group count, break type and level have
        // defaults, the KPI has none.
        EXPECT_EQ(static_cast<CListBox*>(pForm->GetDlgItem(CAssortmentAxis::IDC_KPI_LIST))->GetCurSel(), LB_ERR);
        EXPECT_EQ(pForm->GetGroupsGrid()->GetRowCount(), 3u);
        EXPECT_FALSE(pForm->GetDlgItem(CAssortmentAxis::IDC_DEVIATION)->IsWindowEnabled());
    }
    EXPECT_TRUE(m_pX->IsDlgButtonChecked(CAssortmentAxis::IDC_LEVEL4));
    EXPECT_TRUE(m_pY->IsDlgButtonChecked(CAssortmentAxis::IDC_LEVEL5));
    CAssortmentDoc* pDoc = SetupOf(m_pFrame)->GetDocument();
    EXPECT_EQ(pDoc->m_XAxis.Level, HL_STORE);
    // The two defaults differ, and the X axis is the one on the stores. That already satisfies the
    // rule OneAxisMustUseTheStores checks.
    EXPECT_EQ(pDoc->m_YAxis.Level, static_cast<HL_TYPE>(5));
    // The document reaches the form through its CAxisGroupCells base. The cast makes the
    // comparison use the address of that base, which can differ from the address of the form.
    EXPECT_EQ(pDoc->m_XAxis.pGroupCells, static_cast<CAxisGroupCells*>(m_pX));
}

TEST_F(AxisForm, PercentThresholdsMustFallAndBeGiven)
{
    ASSERT_TRUE(OpenAxes());
    {
        // No box is scripted: the plan has no groups saved, so going from the default 3 to 4 asks
        // nothing. Four groups are cut by three thresholds, which is why the cases below fill rows
        // 1 to 3 only.
        MessageBoxScript boxes;
        SetGroups(*m_pX, 4);
    }
    ChooseKpi(*m_pX, kAxisTestSales);
    struct Case {
        std::vector<const char*> thresholds;
        const char* message;  // null: valid
    };
    // Equal neighbours such as 120 and 120 pass, only a rise such as 80 to 120 is refused. A 0 or
    // an empty text counts as not given, and that message comes before the order one: in 120, 0,
    // 50 the values also rise from 0 to 50, yet "required" is expected.
    const Case cases[] = {
        {{"120", "120", "80"}, nullptr},
        {{"150", "100", "50"}, nullptr},
        {{"80", "120", "50"}, "First 'Percent of Average' must be greater than second 'Percent of Average'."},
        {{"120", "0", "50"}, "'Percent of Average' values required."},
        {{"", "100", "50"}, "'Percent of Average' values required."},
    };
    for (const Case& c : cases) {
        for (ROWCOL row = 1; row <= 3; ++row)
            SetCell(*m_pX, row, 3, c.thresholds[row - 1]);
        MessageBoxScript boxes;
        if (c.message)
            boxes.Expect(c.message, IDOK);
        EXPECT_EQ(m_pX->ValidateAxes(), c.message ? 0 : 1) << c.thresholds[0] << " " << c.thresholds[1];
    }
    // A negative threshold is refused as it is left.
    SetCell(*m_pX, 2, 3, "-5");
    {
        MessageBoxScript boxes;
        boxes.Expect("Negative Percent of Average not allowed.", IDOK);
        // The message carries the row and the column of the cell being left, here the one that
        // just received -5.
        m_pX->SendMessage(WM_DLGGRID_VALIDATE, 2, 3);
    }
    EXPECT_EQ(std::string(m_pX->GetGroupsGrid()->GetValueRowCol(2, 3)), "0.00");
    // Without a KPI the axis cannot be used.
    SetCell(*m_pY, 1, 3, "150");
    SetCell(*m_pY, 2, 3, "90");
    {
        MessageBoxScript boxes;
        boxes.Expect("resorted by KPI", IDYES);
        // Choosing a location is the first change of the Y form that asks the question. The
        // thresholds written above went straight into the grid and did not ask.
        testsupport::ChooseEntry(*m_pY, CAssortmentAxis::IDC_LOCATION, 0);
    }
    MessageBoxScript boxes;
    boxes.Expect("You must select a Y axis KPI.", IDOK);
    // The three groups of Y have their two falling thresholds, 150 and 90, so the KPI is the only
    // thing left to refuse.
    EXPECT_EQ(m_pY->ValidateAxes(), 0);
}

TEST_F(AxisForm, OneAxisMustUseTheStores)
{
    ASSERT_TRUE(OpenAxes());
    CAssortmentDoc* pDoc = SetupOf(m_pFrame)->GetDocument();
    CString storeLevel;
    // The message names the store level as the hierarchy does, so the expected text is put
    // together from that name. If it were empty, the comparison would say nothing about the level.
    CHierarchy(CHierarchy::Location).GetName(HL_STORE, storeLevel);
    ASSERT_FALSE(storeLevel.IsEmpty());
    // CheckDlgButton changes the buttons without notifying the form, so they are first set as a
    // click would leave them and BN_CLICKED follows. With X on level 6 and Y on its default level
    // 5, neither axis would use the stores.
    m_pX->CheckDlgButton(CAssortmentAxis::IDC_LEVEL4, BST_UNCHECKED);
    m_pX->CheckDlgButton(CAssortmentAxis::IDC_LEVEL6, BST_CHECKED);
    {
        MessageBoxScript boxes;
        boxes.Expect("You must select " + std::string(storeLevel) + " data as one of the axis.", IDOK);
        m_pX->SendMessage(WM_COMMAND, MAKEWPARAM(CAssortmentAxis::IDC_LEVEL6, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_pX->GetDlgItem(CAssortmentAxis::IDC_LEVEL6)->m_hWnd));
    }
    // The refusal puts the buttons back as they were, and the level in the document stays in step
    // with them.
    EXPECT_TRUE(m_pX->IsDlgButtonChecked(CAssortmentAxis::IDC_LEVEL4));
    EXPECT_FALSE(m_pX->IsDlgButtonChecked(CAssortmentAxis::IDC_LEVEL6));
    EXPECT_EQ(pDoc->m_XAxis.Level, HL_STORE);
    // The store level's fields and the market financials are the KPIs offered.
    CListBox* pList = static_cast<CListBox*>(m_pX->GetDlgItem(CAssortmentAxis::IDC_KPI_LIST));
    bool sales = false;
    for (int i = 0; i < pList->GetCount(); ++i)
        sales = sales || pList->GetItemData(i) == kAxisTestSales;
    EXPECT_TRUE(sales);
}

TEST_F(AxisForm, FewerGroupsLeaveExactlyTheGridsRowsAndSubAssortmentsGoOnlyAtTheSave)
{
    ASSERT_TRUE(OpenAxes());
    CAssortmentDoc* pDoc = SetupOf(m_pFrame)->GetDocument();
    {
        MessageBoxScript boxes;
        SetGroups(*m_pX, 4);
    }
    ChooseKpi(*m_pX, kAxisTestSales);
    const char* names[] = {"Top", "High", "Low", "Bottom"};
    const char* percents[] = {"150.00", "100.00", "50.00"};
    // Column 1 is saved as max_value, column 2 as the name and column 3 as the percent, so row 2
    // comes back as 2:High:100.00:2000. The last row gets no percent, because the last group takes
    // what the thresholds above it leave.
    for (ROWCOL row = 1; row <= 4; ++row) {
        SetCell(*m_pX, row, 2, names[row - 1]);
        if (row < 4)
            SetCell(*m_pX, row, 3, percents[row - 1]);
        SetCell(*m_pX, row, 1, std::to_string(1000 * row).c_str());
    }
    ASSERT_EQ(m_pX->SaveStep(), 1);
    // A NULL joined with || makes the whole text NULL, and string_agg skips such a row silently.
    // The coalesce keeps a group without a Max Value in the result.
    const std::string groups = "SELECT string_agg(group_no || ':' || name || ':' || round(pct_threshold::numeric, 2) || ':' || "
                               "coalesce(max_value, ''), ',' ORDER BY group_no) FROM tsydata.spx_groups WHERE assortment_id = 3 "
                               "AND axis = 'X'";
    EXPECT_EQ(Query(groups), "1:Top:150.00:1000,2:High:100.00:2000,3:Low:50.00:3000,4:Bottom:0.00:4000");
    // The text reads as 4 groups, break type P and KPI field 19133.
    EXPECT_EQ(Query("SELECT x_groups || x_break_type || x_kpi FROM tsydata.lv9spx_mast WHERE assortment_id = 3"), "4P19133");

    // The plan gets a sub-assortment; taking a group away asks, and deletes it with the save.
    Execute("INSERT INTO tsydata.lv10spx_mast (spx_mast_id, name, assortment_id, store_count) VALUES (9931, 'Sub', 3, 1);"
            "INSERT INTO tsydata.lv10spx_groups (lv10spx_groups_id, assortment_id, spx_mast_id, cell_no) VALUES (9931, 3, 9931, 0)");
    {
        MessageBoxScript boxes;
        boxes.Expect("You have changed the number of groups on the X axis from 4 to 3.", IDYES);
        SetGroups(*m_pX, 3);
    }
    // Answering Yes only marks the document. The sub-assortment rows stay in the database until
    // SaveStep succeeds.
    EXPECT_EQ(pDoc->m_bSubAssortmentsDiscarded, 1);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_mast WHERE assortment_id = 3"), "1") << "kept until the save";
    // A groups write the database refuses takes the settings and the deletion back with it.
    Execute("ALTER TABLE tsydata.spx_groups ADD CONSTRAINT axis_test_refused CHECK (name <> 'Refused')");
    // The constraint could be added because no saved group has this name. Now row 3 breaks it, so
    // the save fails at the groups, after the new count and the deletion have become part of the
    // same save.
    SetCell(*m_pX, 3, 2, "Refused");
    {
        MessageBoxScript boxes;
        // Expect is given a part of the text, here the constraint's name, which shows that the
        // database's own error reaches the user.
        boxes.Expect("axis_test_refused", IDOK);
        EXPECT_EQ(m_pX->SaveStep(), 0);
    }
    // Between adding and dropping the constraint there are only EXPECT checks and no ASSERT, so a
    // failed one does not end the test with the constraint still on the table.
    Execute("ALTER TABLE tsydata.spx_groups DROP CONSTRAINT axis_test_refused");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_mast WHERE assortment_id = 3"), "1") << "not deleted alone";
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_groups WHERE assortment_id = 3"), "1");
    EXPECT_EQ(Query("SELECT x_groups FROM tsydata.lv9spx_mast WHERE assortment_id = 3"), "4");
    EXPECT_EQ(Query(groups), "1:Top:150.00:1000,2:High:100.00:2000,3:Low:50.00:3000,4:Bottom:0.00:4000");
    SetCell(*m_pX, 3, 2, "Rest");
    ASSERT_EQ(m_pX->SaveStep(), 1);
    // Row 3 is the last group now: its 50.00 is dropped and 0.00 saved, while its Max Value of
    // 3000 stays. The row of group 4 is gone.
    EXPECT_EQ(Query(groups), "1:Top:150.00:1000,2:High:100.00:2000,3:Rest:0.00:3000");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_mast WHERE assortment_id = 3"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_groups WHERE assortment_id = 3"), "0");

    // A plan whose settings were saved opens with them.
    {
        MessageBoxScript boxes;
        boxes.Expect("Do you want to save changes to database?", IDNO);
        // The frame asks although SaveStep has already written the step, and No must not undo what
        // is in the database. The pending events are handled so that the old windows are finished
        // with before the plan is opened again.
        m_pFrame->SendMessage(WM_CLOSE);
        testsupport::ProcessPendingEvents();
    }
    ASSERT_TRUE(OpenAxes());
    EXPECT_EQ(Text(*m_pX, CAssortmentAxis::IDC_GROUPS), "3");
    EXPECT_EQ(std::string(m_pX->GetGroupsGrid()->GetValueRowCol(3, 2)), "Rest");
    // The thresholds are compared as numbers, so the decimals the grid shows after loading do not
    // matter.
    EXPECT_EQ(CAssortmentDoc::TrimStringAndConvert(m_pX->GetGroupsGrid()->GetValueRowCol(1, 3)), 150.0);
    EXPECT_EQ(CAssortmentDoc::TrimStringAndConvert(m_pX->GetGroupsGrid()->GetValueRowCol(2, 3)), 100.0);
}

TEST_F(AxisForm, NextFromTheYAxisComputesBothAxesAndMovesOn)
{
    ASSERT_TRUE(OpenAxes());
    CAssortmentDoc* pDoc = SetupOf(m_pFrame)->GetDocument();
    // Both axes on the stores, by sales, even groups.
    for (CAssortmentAxis* pForm : {m_pY, m_pX}) {
        {
            // Asked once: the next changes of the form follow without a question.
            MessageBoxScript boxes;
            // The two forms ask at different moments. Y starts on level 5, so moving it to the
            // stores is already a change. X is on the stores from the start, so the same click
            // changes nothing and its question comes with the break type further down.
            if (pForm == m_pY)
                boxes.Expect("resorted by KPI", IDYES);
            pForm->CheckDlgButton(CAssortmentAxis::IDC_LEVEL5, BST_UNCHECKED);
            pForm->CheckDlgButton(CAssortmentAxis::IDC_LEVEL4, BST_CHECKED);
            pForm->SendMessage(WM_COMMAND, MAKEWPARAM(CAssortmentAxis::IDC_LEVEL4, BN_CLICKED),
                               reinterpret_cast<LPARAM>(pForm->GetDlgItem(CAssortmentAxis::IDC_LEVEL4)->m_hWnd));
            if (pForm == m_pX)
                boxes.Expect("resorted by KPI", IDYES);
            pForm->CheckDlgButton(CAssortmentAxis::IDC_PERCENT, BST_UNCHECKED);
            pForm->CheckDlgButton(CAssortmentAxis::IDC_EVEN, BST_CHECKED);
            ClickButton(*pForm, CAssortmentAxis::IDC_EVEN);
        }
        ChooseKpi(*pForm, kAxisTestSales);
    }
    {
        MessageBoxScript boxes;
        // Next is called on the Y form alone. The X order and groups checked below therefore come
        // from this one call.
        m_pY->OnNext();
    }
    EXPECT_EQ(m_pFrame->GetCurrentStep(), 4) << "the X form moved the frame on";
    CAxisStoreList* pList = pDoc->m_pStoreList;
    ASSERT_NE(pList, nullptr);
    ASSERT_FALSE(pList->m_XStores.empty());
    // Highest sales first, three even groups over the stores.
    CDV first, last;
    pList->GetKpiValue(pList->m_XStores.front(), 1, first);
    pList->GetKpiValue(pList->m_XStores.back(), 1, last);
    // Equal sales at both ends would be a valid order too, hence "greater or equal".
    EXPECT_GE(first.Compare(last), 0);
    EXPECT_EQ(pList->m_XStores.front()->m_XGroup, 0);
    // Groups count from 0, so with three of them the last store is in group 2.
    EXPECT_EQ(pList->m_XStores.back()->m_XGroup, 2);
    EXPECT_EQ(pDoc->m_XAxis.NumGroups, 3);
}

}  // namespace
