// The quantity matrix dialog on a real database and real dialog windows: a fixture's stored
// rows, retrieving dimension rows and appending them with the default flag of their pair,
// moving a default, saving under the minimum, maximum and capacity rules, removing rows
// (a row a product uses stays), changing the level, Cancel, and the main frame's command.
#include "layoutdlgs/Quantmat.h"
#include "shell/MainFrame.h"

#include "TessGridWnd.h"

#include "GXInit.h"
#include "GXRange.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/DialogGrid.h"
#include "helpers/GlobalViews.h"
#include "helpers/LockedTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// The database is created once per suite and shared. SetUp puts the quantity rows back and opens
// the application anew before each test, so a test may change those rows freely but must undo
// anything else it adds to the database, such as a lock or a trigger.
class QuantityMatrix : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Dimension rows 201 and 202 share category 1 and segment 1 and differ in presentation
        // mode, so they form one pair that has to share a default; 203 is alone in pair 2/2.
        // Gondola and Endcap are fixtures of level 8, Shelf A is one of level 9. The last insert
        // grants the right to group 53 and denies it to group 54, which the command test relies
        // on.
        s_database->Execute(
            "INSERT INTO tsydata.const_cat_lkup (const_cat_id, const_cat_desc) VALUES (1, 'Tops'), (2, 'Bottoms');"
            "INSERT INTO tsydata.consumer_seg_lkup (consumer_seg_id, consumer_seg_desc) VALUES (1, 'Women'), (2, 'Men');"
            "INSERT INTO tsydata.pres_mode_lkup (pres_mode_id, pres_mode_desc) VALUES (1, 'Hanging'), (2, 'Folded');"
            "INSERT INTO tsydata.dimension_matrix (dim_matrix_id, const_cat_id, consumer_seg_id, pres_mode_id, height,"
            " width, depth, fill_axis) VALUES (201, 1, 1, 1, 10, 20, 30, 'Y'), (202, 1, 1, 2, 11, 21, 31, 'Y'),"
            " (203, 2, 2, 1, 12, 22, 32, 'X');"
            "INSERT INTO tsydata.lv8mast (lv8mast_id, name, phys_type) VALUES (11, 'Gondola', 2), (12, 'Endcap', 5);"
            "INSERT INTO tsydata.lv9mast (lv9mast_id, name, phys_type) VALUES (21, 'Shelf A', 2);"
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (53, 'Softlines'), (54, 'Hardlines');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1053, 'PLANNER53', 53),"
            " (1054, 'PLANNER54', 54);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES "
            "(53, 0, 1, 1), (54, 0, 1, 0)");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        // Quantity row 1 puts dimension 203 on Gondola with 1/2/3, and row 2 puts dimension 201 on
        // Shelf A with 4/5/6. The product locations are cleared too, because the row one test adds
        // there would make quantity row 1 count as in use in later tests.
        s_database->Execute(
            "DELETE FROM tsydata.matrix_quantity; DELETE FROM tsydata.lv10loc;"
            "INSERT INTO tsydata.matrix_quantity (q_matrix_id, dim_matrix_id, lvxmast_id, xlevel, min, max, capacity,"
            " default_pm) VALUES (1, 203, 11, 8, 1, 2, 3, '1'), (2, 201, 21, 9, 4, 5, 6, '1')");
        // The logon names user 1053 and group 53 from the suite's inserts, the group that holds
        // the right.
        OpenApp(*s_database, "oxel_quantitymatrix", "planner pw 1053 53 dsn u p");
        GXInit();
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override { CloseApp(); }

    // Flattens the stored rows into one string for a single comparison; quantity row 1 reads "203
    // 11 8 1 2 3 1". Sorting by dimension and fixture makes the text independent of storage order.
    // The row id is left out, and concat_ws skips a null column, so a null shows up as a shorter
    // row.
    std::string Rows() const
    {
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws(' ', dim_matrix_id, lvxmast_id, xlevel, min, max, capacity, default_pm), '; '"
            " ORDER BY dim_matrix_id, lvxmast_id) FROM tsydata.matrix_quantity");
    }
    // Selects whole rows of a grid, as clicks on their headers would.
    static void SelectRows(CTessGridWnd& grid, ROWCOL from, ROWCOL to)
    {
        // SelectRange adds to what is already selected, so the old selection has to be cleared
        // first.
        grid.SetSelection(nullptr);
        grid.SelectRange(CGXRange().SetRows(from, to));
    }
    // DoModal blocks until the dialog ends, so the action is registered beforehand and runs while
    // the dialog is open. The action has to close the dialog itself, by saving or by Cancel; the
    // result is the code the dialog ended with.
    int RunDialog(std::function<void(Quantmat&)> action)
    {
        testsupport::DialogScript dialogs;
        // The cast is to a reference, so a dialog 155 of another class throws instead of handing
        // the action a null.
        dialogs.OnDialog(155, [&](CDialog& dlg) { action(dynamic_cast<Quantmat&>(dlg)); });
        Quantmat dlg(m_app->GetLorvantiDb(), nullptr);
        return static_cast<int>(dlg.DoModal());
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(QuantityMatrix, OpensOnTheFirstFixtureWithItsRowsAndAppendsRetrievedRowsWithTheirPairsDefault)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Gondola assigned to the selected rows", IDOK);
    const int result = RunDialog([&](Quantmat& dlg) {
        CTessGridWnd& left = *dlg.GetLeftGrid();
        CTessGridWnd& right = *dlg.GetRightGrid();
        CString fixture;
        dlg.GetDlgItemText(20968, fixture);
        EXPECT_STREQ(fixture, "Gondola") << "an endcap (type 5) is not offered";
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(20968))->GetCount(), 1);
        EXPECT_EQ(right.GetCount(), 1u);
        // The checks below fix the column layout of the right grid: 1 category, 3 presentation
        // mode, 4 minimum, 5 maximum, 6 capacity, 7 default flag. Row 0 holds the headings.
        EXPECT_EQ(shelltest::CellText(right, 1, 1), "Bottoms");
        EXPECT_EQ(shelltest::CellText(right, 1, 3), "Hanging");
        EXPECT_EQ(shelltest::CellText(right, 1, 6), "3");
        EXPECT_EQ(shelltest::CellText(right, 1, 7), "1");
        EXPECT_EQ(shelltest::CellText(right, 0, 4), "Minimum");
        EXPECT_EQ(left.GetCount(), 0u) << "the left grid waits for Retrieve";

        shelltest::ClickButton(dlg, 20925);
        ASSERT_EQ(left.GetCount(), 3u);
        EXPECT_EQ(shelltest::CellText(left, 1, 1), "Tops");
        // Compared as a number, so the count of decimals in the cell's text does not matter.
        EXPECT_EQ(atof(shelltest::CellText(left, 1, 4).c_str()), 10.0);
        // Both Tops/Women rows in one click: the first becomes the pair's default. The row
        // already on the right grid is skipped.
        shelltest::ClickButton(dlg, 20914);
        shelltest::ClickButton(dlg, 20931);
        // One row was there and three were retrieved, but 203 is already assigned, so 1 + 2 = 3.
        ASSERT_EQ(right.GetCount(), 3u);
        EXPECT_EQ(shelltest::CellText(right, 2, 3), "Hanging");
        // Dimension 201 is already a default on Shelf A, yet it becomes the default here as well:
        // the flag is settled per fixture.
        EXPECT_EQ(shelltest::CellText(right, 2, 7), "1");
        EXPECT_EQ(shelltest::CellText(right, 3, 3), "Folded");
        EXPECT_EQ(shelltest::CellText(right, 3, 7), "0");
        // An appended row starts with a minimum of 1; the stored text at the end shows 1 for its
        // maximum and capacity too.
        EXPECT_EQ(shelltest::CellText(right, 3, 4), "1");
        shelltest::ClickButton(dlg, 20931);
        EXPECT_EQ(right.GetCount(), 3u) << "a row is appended once";

        // The default moves to the clicked row of the pair and cannot be cleared.
        right.SetValueRange(CGXRange(3, 7), "1");
        // Setting the cell changes just its value. The message, with the row and the column as its
        // parameters, is what lets the dialog move the flag within the pair.
        dlg.SendMessage(WM_DLGGRID_BUTTON, 3, 7);
        EXPECT_EQ(shelltest::CellText(right, 2, 7), "0");
        EXPECT_EQ(shelltest::CellText(right, 3, 7), "1");
        EXPECT_EQ(shelltest::CellText(right, 1, 7), "1") << "another pair is untouched";
        right.SetValueRange(CGXRange(3, 7), "0");
        dlg.SendMessage(WM_DLGGRID_BUTTON, 3, 7);
        // The cleared flag comes back, because the pair would otherwise be left without a default.
        EXPECT_EQ(shelltest::CellText(right, 3, 7), "1");

        // The row ends at 7/7/7: equal minimum, maximum and capacity pass the rules for saving.
        shelltest::EditCell(right, 2, 5, "7");
        shelltest::EditCell(right, 2, 6, "7");
        shelltest::EditCell(right, 2, 4, "7");
        testsupport::SaveScreenshot(dlg, "quantity-matrix");
        shelltest::ClickButton(dlg, 20933);
    });
    EXPECT_EQ(result, IDOK);
    // 201 on Gondola lost its default to 202, which was saved with its starting values 1/1/1. The
    // Shelf A row of 201 and the row of 203 are as SetUp stored them.
    EXPECT_EQ(Rows(), "201 11 8 7 7 7 0; 201 21 9 4 5 6 1; 202 11 8 1 1 1 1; 203 11 8 1 2 3 1");
}

TEST_F(QuantityMatrix, SavingStopsAtARowWhoseMaximumBreaksItsCapacityOrMinimum)
{
    const std::string before = Rows();
    testsupport::MessageBoxScript boxes;
    boxes.Expect("5 is greater than 4 \nMaximum cannot be greater than Capacity", IDOK)
        .Expect("5 is less than 6 \nMaximum cannot be less than Minimum", IDOK);
    RunDialog([&](Quantmat& dlg) {
        CTessGridWnd& right = *dlg.GetRightGrid();
        // 3/5/4 breaks just the capacity rule: 5 is above 4 but not below the minimum of 3.
        shelltest::EditCell(right, 1, 4, "3");
        shelltest::EditCell(right, 1, 5, "5");
        shelltest::EditCell(right, 1, 6, "4");
        shelltest::ClickButton(dlg, 20933);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        // With the maximum still 5, 6/5/9 now satisfies the capacity rule and breaks the minimum
        // rule instead.
        shelltest::EditCell(right, 1, 4, "6");
        shelltest::EditCell(right, 1, 6, "9");
        shelltest::ClickButton(dlg, 20933);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        shelltest::ClickButton(dlg, IDCANCEL);
    });
    // Neither refused save wrote anything, not even the values of the row that were valid.
    EXPECT_EQ(Rows(), before);
}

TEST_F(QuantityMatrix, RemovingAsksFirstKeepsARowAProductUsesAndPassesTheDefaultOn)
{
    // Rows 3 and 4 put the pair 201/202 on Gondola with 201 as its default, and product location
    // 501 refers to quantity row 1, which makes the row of 203 undeletable for the dialog.
    s_database->Execute(
        "INSERT INTO tsydata.matrix_quantity (q_matrix_id, dim_matrix_id, lvxmast_id, xlevel, min, max, capacity,"
        " default_pm) VALUES (3, 201, 11, 8, 1, 1, 1, '1'), (4, 202, 11, 8, 1, 1, 1, '0');"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, q_matrix_id) VALUES (501, 1)");
    testsupport::MessageBoxScript boxes;
    // The boxes come in this order: the question answered No, the question answered Yes, then the
    // refusal for the row in use.
    boxes.Expect("Do you want to remove the assignment from Gondola", IDNO)
        .Expect("Do you want to remove the assignment from Gondola", IDYES)
        .Expect("Used by a product cannot Delete", IDOK);
    RunDialog([&](Quantmat& dlg) {
        CTessGridWnd& right = *dlg.GetRightGrid();
        ASSERT_EQ(right.GetCount(), 3u);
        // The range covers the row in use and the default of the pair, so one removal shows both
        // the refusal and the handing on of the flag.
        SelectRows(right, 1, 2);
        shelltest::ClickButton(dlg, 20935);
        EXPECT_EQ(right.GetCount(), 3u) << "No changes nothing";
        // The rows are not selected again: the selection outlives the answer No.
        shelltest::ClickButton(dlg, 20935);
        ASSERT_EQ(right.GetCount(), 2u);
        EXPECT_EQ(shelltest::CellText(right, 1, 1), "Bottoms") << "the row a product uses stays";
        EXPECT_EQ(shelltest::CellText(right, 2, 3), "Folded");
        EXPECT_EQ(shelltest::CellText(right, 2, 7), "1") << "the pair's other row became its default";
        // Removal takes no lines from the grid itself. GetCount gives the filled rows, here 2,
        // while GetRowCount stays at the grid's 256.
        EXPECT_EQ(right.GetRowCount(), 256u);
        shelltest::ClickButton(dlg, IDCANCEL);
    });
    // 202 is stored with flag 0 although the grid showed 1. The delete goes to the table straight
    // away, but the default passed on would be written by a save, and Cancel drops it.
    EXPECT_EQ(Rows(), "201 21 9 4 5 6 1; 202 11 8 1 1 1 0; 203 11 8 1 2 3 1")
        << "the removal is stored at once; Cancel writes nothing else";
}

// A use check that fails (the product table locked by another connection, the statement
// timing out at 1 ms) is no "not in use": the stored row stays, in the grid and the table.
TEST_F(QuantityMatrix, RemoveKeepsTheRowWhenItsUseCannotBeChecked)
{
    shelltest::LockedTable locked(*s_database, "tsydata.lv10loc");
    // Rows reads the quantity table alone, so the lock on the product table does not hold it up.
    const std::string before = Rows();
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to remove the assignment from Gondola", IDYES).Expect("statement timeout", IDOK);
    RunDialog([&](Quantmat& dlg) {
        CTessGridWnd& right = *dlg.GetRightGrid();
        ASSERT_EQ(right.GetCount(), 1u);
        SelectRows(right, 1, 1);
        // The short timeout covers just this click; the dialog's other statements run with the
        // usual limit.
        shelltest::LockedTable::TimingOut(*m_app->GetLorvantiDb(), [&] { shelltest::ClickButton(dlg, 20935); });
        EXPECT_EQ(right.GetCount(), 1u) << "the row stays in the grid";
        shelltest::ClickButton(dlg, IDCANCEL);
    });
    // The lock has to be gone before the next SetUp, whose delete on the same table would wait for
    // it.
    locked.Release();
    // Two boxes mean the question and the error, with no further message about the row.
    EXPECT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(Rows(), before);
}

// A delete the database refuses keeps the row in the grid and shows the driver's text.
TEST_F(QuantityMatrix, RemoveKeepsTheRowInTheGridWhenItsDeleteFails)
{
    // The trigger raises before any row is deleted, so the statement fails as a whole and its text
    // reaches the dialog through the driver.
    s_database->Execute(
        "CREATE FUNCTION keep_quantity_rows() RETURNS trigger LANGUAGE plpgsql AS"
        " $$BEGIN RAISE EXCEPTION 'quantity rows may not be deleted'; END$$;"
        "CREATE TRIGGER keep_quantity BEFORE DELETE ON tsydata.matrix_quantity FOR EACH ROW EXECUTE FUNCTION"
        " keep_quantity_rows()");
    const std::string before = Rows();
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to remove the assignment from Gondola", IDYES)
        .Expect("quantity rows may not be deleted", IDOK);
    RunDialog([&](Quantmat& dlg) {
        CTessGridWnd& right = *dlg.GetRightGrid();
        ASSERT_EQ(right.GetCount(), 1u);
        SelectRows(right, 1, 1);
        shelltest::ClickButton(dlg, 20935);
        EXPECT_EQ(right.GetCount(), 1u) << "the row stays in the grid";
        EXPECT_EQ(shelltest::CellText(right, 1, 1), "Bottoms");
        shelltest::ClickButton(dlg, IDCANCEL);
    });
    // The database is shared, and SetUp deletes from this table: a trigger left behind would break
    // the tests that follow. A failed ASSERT inside the action leaves just the lambda, so this
    // line is still reached.
    s_database->Execute("DROP TRIGGER keep_quantity ON tsydata.matrix_quantity; DROP FUNCTION keep_quantity_rows()");
    EXPECT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(Rows(), before);
}

TEST_F(QuantityMatrix, TheLevelBoxListsTheSubFixturesAndTheirRows)
{
    RunDialog([&](Quantmat& dlg) {
        auto* pLevels = static_cast<CComboBox*>(dlg.GetDlgItem(20971));
        ASSERT_EQ(pLevels->GetCount(), 2);
        int subFixture = -1;
        // The entry is found by the level stored as its item data, not by its position or text.
        for (int i = 0; i < 2; ++i)
            if (pLevels->GetItemData(i) == 9)
                subFixture = i;
        ASSERT_GE(subFixture, 0);
        pLevels->SetCurSel(subFixture);
        // SetCurSel sends no notification, so the CBN_SELCHANGE a user's choice would cause is
        // sent by hand. Without it the dialog would stay on its old level.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(20971, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pLevels->m_hWnd));
        testsupport::PumpMessages();
        EXPECT_EQ(dlg.GetCurrentLevel(), 9);
        CString fixture;
        dlg.GetDlgItemText(20968, fixture);
        EXPECT_STREQ(fixture, "Shelf A");
        CTessGridWnd& right = *dlg.GetRightGrid();
        // Quantity row 2 is the one row stored for Shelf A, with the maximum of 5 checked below.
        ASSERT_EQ(right.GetCount(), 1u);
        EXPECT_EQ(shelltest::CellText(right, 1, 1), "Tops");
        EXPECT_EQ(shelltest::CellText(right, 1, 5), "5");
        // Nothing on the right, nothing to save: OK leaves the dialog open.
        shelltest::ClickButton(dlg, 20935);
        shelltest::ClickButton(dlg, IDCANCEL);
    });
}

TEST_F(QuantityMatrix, TheCommandFollowsTheSoftlinesRight)
{
    {
        testsupport::DialogScript dialogs;
        // The dialog is ended at once, since SendMessage does not return while it is open.
        dialogs.OnDialog(155, [](CDialog& dlg) { dlg.EndDialog(IDCANCEL); });
        m_pMain->SendMessage(WM_COMMAND, 33037);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    // The second part needs a new logon, as user 1054 of group 54, whose right is not granted. The
    // script above is already out of scope, so the two do not overlap.
    CloseApp();
    OpenApp(*s_database, "oxel_quantitymatrix", "planner pw 1054 54 dsn u p");
    CTestCmdUI denied;
    denied.m_nID = 33037;
    denied.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(denied.m_bEnabled);
    testsupport::DialogScript none;
    // Sending the command directly goes past the disabled menu entry, and still no dialog opens.
    m_pMain->SendMessage(WM_COMMAND, 33037);
    EXPECT_TRUE(none.Seen().empty());
}
