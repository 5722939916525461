// The dimension matrix dialog on a real database and a real dialog window: the stored rows
// with their lookup descriptions, edits through the grid's cells, the rules a save keeps
// (codes, sizes, fill axis, duplicates, rows the quantity matrix uses), deletion, retrieving
// by the filter boxes, Cancel, and the main frame's command under the user's rights.
#include "layoutdlgs/DMatrix.h"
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

#include <memory>
#include <string>

namespace {

// One database serves the whole suite, while the matrix rows and the app are set up anew for each
// test. Anything else a test changes in the schema stays for the next one unless the test undoes
// it.
class DimensionMatrix : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // "Bottoms" stands under codes 2 and 3 so that looking up a code by its description is
        // ambiguous. Group 51 is granted the right and group 52 is not, which gives the command
        // test one user of each kind.
        s_database->Execute(
            "INSERT INTO tsydata.const_cat_lkup (const_cat_id, const_cat_desc) VALUES (1, 'Tops'), (2, 'Bottoms'),"
            " (3, 'Bottoms');"
            "INSERT INTO tsydata.consumer_seg_lkup (consumer_seg_id, consumer_seg_desc) VALUES (1, 'Women'), (2, 'Men');"
            "INSERT INTO tsydata.pres_mode_lkup (pres_mode_id, pres_mode_desc) VALUES (1, 'Hanging'), (2, 'Folded');"
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (51, 'Softlines'), (52, 'Hardlines');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1051, 'PLANNER51', 51),"
            " (1052, 'PLANNER52', 52);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES "
            "(51, 0, 1, 1), (52, 0, 1, 0)");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        // Quantity rows name a dim_matrix_id, so they are removed before the dimension rows. Of
        // the two new rows, 101 is used by a quantity row and 102 is free; the deletion tests
        // depend on that difference.
        s_database->Execute(
            "DELETE FROM tsydata.matrix_quantity; DELETE FROM tsydata.dimension_matrix;"
            "INSERT INTO tsydata.dimension_matrix (dim_matrix_id, const_cat_id, consumer_seg_id, pres_mode_id, height,"
            " width, depth, fill_axis) VALUES (101, 1, 1, 1, 10, 20, 30, 'Y'), (102, 2, 2, 2, 4, 5, 6, 'X');"
            "INSERT INTO tsydata.matrix_quantity (q_matrix_id, dim_matrix_id, lvxmast_id) VALUES (1, 101, 7)");
        OpenApp(*s_database, "oxel_dimensionmatrix", "planner pw 1051 51 dsn u p");
        // The grid library and the grid's window class are set up before any test creates the
        // dialog that holds the grid.
        GXInit();
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override { CloseApp(); }

    // Gives the table as one string in id order, so two calls can be compared directly; a row
    // reads like "101 1 1 1 10 20 30 Y". concat_ws skips nulls, so a row with a null column shows
    // fewer values.
    std::string Rows() const
    {
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws(' ', dim_matrix_id, const_cat_id, consumer_seg_id, pres_mode_id, height, "
            "width, depth, fill_axis), '; ' ORDER BY dim_matrix_id) FROM tsydata.dimension_matrix");
    }
    // DoModal blocks, so the action runs from the dialog hook while the dialog is up, and the
    // result is the button that closed it. An ASSERT inside the action leaves only the lambda, so
    // the checks after RunDialog still run.
    int RunDialog(std::function<void(CDMatrix&)> action)
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(458, [&](CDialog& dlg) { action(dynamic_cast<CDMatrix&>(dlg)); });
        CDMatrix dlg(m_app->GetLorvantiDb(), nullptr);
        return static_cast<int>(dlg.DoModal());
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(DimensionMatrix, OpensWithTheStoredRowsUnderTheirDescriptionsAndAllFilters)
{
    RunDialog([&](CDMatrix& dlg) {
        CTessGridWnd& grid = *dlg.GetGrid();
        EXPECT_EQ(grid.GetRowCount(), 2u);
        // Row 0 holds the column headings; data rows start at 1, and column 1 carries the id.
        EXPECT_EQ(shelltest::CellText(grid, 0, 2), "Construction Category");
        EXPECT_EQ(shelltest::CellText(grid, 0, 3), "Consumer Segment");
        EXPECT_EQ(shelltest::CellText(grid, 0, 4), "Presentation Mode");
        EXPECT_EQ(shelltest::CellText(grid, 0, 5), "Height");
        EXPECT_EQ(shelltest::CellText(grid, 0, 8), "Fill Axis");
        EXPECT_EQ(shelltest::CellText(grid, 1, 1), "101");
        EXPECT_EQ(shelltest::CellText(grid, 1, 2), "Tops");
        EXPECT_EQ(shelltest::CellText(grid, 1, 3), "Women");
        EXPECT_EQ(shelltest::CellText(grid, 1, 4), "Hanging");
        // Compared as a number, because the text may carry decimals.
        EXPECT_EQ(atof(shelltest::CellText(grid, 1, 5).c_str()), 10.0);
        EXPECT_EQ(shelltest::CellText(grid, 2, 8), "X");
        EXPECT_EQ(grid.GetColWidth(1), 0) << "the id column is hidden";
        CString label;
        dlg.GetDlgItemText(1003, label);
        EXPECT_STREQ(label, "Construction Category");
        for (int box : {1006, 1007, 1008}) {
            CString selected;
            dlg.GetDlgItemText(box, selected);
            EXPECT_STREQ(selected, "ALL") << box;
        }
        // A description twice in its table maps to its first code in description order.
        EXPECT_EQ(dlg.GetLookupId(CDMatrix::kConstCat, "Bottoms"), 2);
        // The lookup is case-sensitive, and 0 means that no code was found.
        EXPECT_EQ(dlg.GetLookupId(CDMatrix::kConstCat, "bottoms"), 0);
        testsupport::SaveScreenshot(dlg, "dimension-matrix");
        shelltest::ClickButton(dlg, IDCANCEL);
    });
}

TEST_F(DimensionMatrix, SavingAnAddedRowChecksItsValuesAndRefusesADuplicate)
{
    const std::string before = Rows();
    testsupport::MessageBoxScript boxes;
    // Three saves are refused, with one message each. The first finds an empty row but names only
    // the category, so checking stops at the first fault.
    boxes.Expect("You must select a construction category.", IDOK)
        .Expect("You must enter a height.", IDOK)
        .Expect("Tops , Women , Hanging already exists ", IDOK);
    const int result = RunDialog([&](CDMatrix& dlg) {
        CTessGridWnd& grid = *dlg.GetGrid();
        shelltest::ClickButton(dlg, 536);
        ASSERT_EQ(grid.GetRowCount(), 3u);
        // The new row has its id as soon as it is added, before any save.
        const long id = atol(shelltest::CellText(grid, 3, 1).c_str());
        EXPECT_GT(id, 0);
        shelltest::ClickButton(dlg, IDOK);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd)) << "a refused save keeps the dialog open";
        shelltest::EditCell(grid, 3, 2, "Tops");
        shelltest::EditCell(grid, 3, 3, "Women");
        shelltest::EditCell(grid, 3, 4, "Hanging");
        // Column 5, the height, is skipped on purpose, so the next save gets past the codes and
        // stops at the height.
        shelltest::EditCell(grid, 3, 6, "2");
        shelltest::EditCell(grid, 3, 7, "3");
        shelltest::EditCell(grid, 3, 8, "Z");
        shelltest::ClickButton(dlg, IDOK);
        // A negative height counts as entered: this save is refused only because Tops, Women,
        // Hanging is already stored as row 101.
        shelltest::EditCell(grid, 3, 5, "-1.5");
        shelltest::ClickButton(dlg, IDOK);
        EXPECT_EQ(Rows(), before) << "nothing was stored";
        // Changing one of the three codes is enough to end the duplicate; the row is then stored
        // with codes 1 2 1.
        shelltest::EditCell(grid, 3, 3, "Men");
        shelltest::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxes.Seen().size(), 3u);
    // The search text starts with the blank after the id, since the new row's id is not fixed.
    EXPECT_NE(Rows().find(" 1 2 1 -1.5 2 3 Z"), std::string::npos) << Rows();
}

TEST_F(DimensionMatrix, ARowTheQuantityMatrixUsesKeepsItsCategoryAndIsNotDeleted)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Tops , Women , Hanging exists in Quantity Matrix.\nCannot Delete  .", IDOK)
        .Expect("Tops , Women , Hanging exists in Quantity Matrix.\nCannot Modify  .", IDOK);
    const int result = RunDialog([&](CDMatrix& dlg) {
        CTessGridWnd& grid = *dlg.GetGrid();
        // Delete works on the grid's current row, so the cell is set first. Row 1 is 101, which
        // the quantity matrix uses.
        grid.SetCurrentCell(1, 2);
        shelltest::ClickButton(dlg, 346);
        EXPECT_EQ(grid.GetRowCount(), 2u);
        // The change is refused at the edit itself, without waiting for a save.
        shelltest::EditCell(grid, 1, 2, "Bottoms");
        EXPECT_EQ(shelltest::CellText(grid, 1, 2), "Tops") << "the stored category shows again";
        shelltest::EditCell(grid, 1, 5, "12.25");
        // Only the category is held fast for a used row: its sizes and consumer segment can still
        // change, and no message is expected for them.
        shelltest::EditCell(grid, 1, 3, "Men");
        grid.SetCurrentCell(2, 2);
        shelltest::ClickButton(dlg, 346);
        EXPECT_EQ(grid.GetRowCount(), 1u);
        shelltest::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Row 101 keeps category 1 but has segment 2 and height 12.25. Row 102, which no quantity row
    // uses, is gone.
    EXPECT_EQ(Rows(), "101 1 2 1 12.25 20 30 Y");
}

// The quantity matrix locked by another connection and the check timing out: Delete marks
// nothing, and the save that follows deletes nothing.
TEST_F(DimensionMatrix, AUseCheckThatFailsDeletesNothing)
{
    shelltest::LockedTable locked(*s_database, "tsydata.matrix_quantity");
    const std::string before = Rows();
    testsupport::MessageBoxScript boxes;
    boxes.Expect("statement timeout", IDOK);
    const int result = RunDialog([&](CDMatrix& dlg) {
        CTessGridWnd& grid = *dlg.GetGrid();
        // Row 102 is not used, so a working check would let it be deleted. That it stays is due to
        // the failed check alone.
        grid.SetCurrentCell(2, 2);
        shelltest::LockedTable::TimingOut(*m_app->GetLorvantiDb(), [&] { shelltest::ClickButton(dlg, 346); });
        EXPECT_EQ(grid.GetRowCount(), 2u) << "the row is not marked deleted";
        // The lock is let go before OK so that it can't hold up the save; the outcome then rests
        // on what Delete marked.
        locked.Release();
        shelltest::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(Rows(), before);
}

// A row the database refuses ends the save with its error; the rows saved before it in the
// same save are rolled back and the dialog stays open.
TEST_F(DimensionMatrix, ARowTheDatabaseRefusesKeepsTheDialogOpenAndStoresNoRowOfTheSave)
{
    // The trigger fires on inserts only, so the update of a stored row goes through and there is
    // something to roll back.
    s_database->Execute(
        "CREATE FUNCTION refuse_dimension_rows() RETURNS trigger LANGUAGE plpgsql AS"
        " $$BEGIN RAISE EXCEPTION 'no new dimension rows today'; END$$;"
        "CREATE TRIGGER refuse_dimension BEFORE INSERT ON tsydata.dimension_matrix FOR EACH ROW EXECUTE FUNCTION"
        " refuse_dimension_rows()");
    const std::string before = Rows();
    testsupport::MessageBoxScript boxes;
    boxes.Expect("no new dimension rows today", IDOK);
    RunDialog([&](CDMatrix& dlg) {
        CTessGridWnd& grid = *dlg.GetGrid();
        shelltest::EditCell(grid, 2, 5, "7.5");  // an update before the refused insert
        shelltest::ClickButton(dlg, 536);
        ASSERT_EQ(grid.GetRowCount(), 3u);
        // Tops, Men, Folded matches neither stored row and all the sizes are filled in, so the
        // dialog's own checks pass and the insert reaches the database.
        shelltest::EditCell(grid, 3, 2, "Tops");
        shelltest::EditCell(grid, 3, 3, "Men");
        shelltest::EditCell(grid, 3, 4, "Folded");
        shelltest::EditCell(grid, 3, 5, "1");
        shelltest::EditCell(grid, 3, 6, "2");
        shelltest::EditCell(grid, 3, 7, "3");
        shelltest::EditCell(grid, 3, 8, "Z");
        shelltest::ClickButton(dlg, IDOK);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd)) << "a refused save keeps the dialog open";
        EXPECT_EQ(Rows(), before) << "the update before the refused row was rolled back";
        // The refused save has left the dialog open, so Cancel is needed to end DoModal.
        shelltest::ClickButton(dlg, IDCANCEL);
    });
    // The database is shared by the suite, and SetUp inserts dimension rows; with the trigger left
    // in place, the next test's setup would be refused.
    s_database->Execute("DROP TRIGGER refuse_dimension ON tsydata.dimension_matrix; DROP FUNCTION refuse_dimension_rows()");
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(Rows(), before);
}

TEST_F(DimensionMatrix, RetrieveListsTheRowsOfTheChosenCodesAndDropsEditsAndCancelStoresNothing)
{
    const std::string before = Rows();
    RunDialog([&](CDMatrix& dlg) {
        CTessGridWnd& grid = *dlg.GetGrid();
        // Changes the fill axis of row 102 from X to Q without saving, so the retrieve below has
        // an edit to drop.
        shelltest::EditCell(grid, 2, 8, "Q");
        auto* pCategories = static_cast<CComboBox*>(dlg.GetDlgItem(1006));
        // "Bottoms" filters by code 2, the first of its two codes, and so lists row 102.
        pCategories->SetCurSel(pCategories->FindStringExact(-1, "Bottoms"));
        shelltest::ClickButton(dlg, 1005);
        ASSERT_EQ(grid.GetRowCount(), 1u);
        EXPECT_EQ(shelltest::CellText(grid, 1, 1), "102");
        EXPECT_EQ(shelltest::CellText(grid, 1, 8), "X") << "the edit was dropped";
        pCategories->SetCurSel(pCategories->FindStringExact(-1, "ALL"));
        shelltest::ClickButton(dlg, 1005);
        EXPECT_EQ(grid.GetRowCount(), 2u);
        // A typed text that is no entry asks for rows without a category.
        pCategories->SetCurSel(-1);
        pCategories->SetWindowText("Shoes");
        shelltest::ClickButton(dlg, 1005);
        EXPECT_EQ(grid.GetRowCount(), 0u);
        shelltest::ClickButton(dlg, 536);
        // The grid was empty, so the added row is row 1. Cancel then has an unsaved row to
        // discard.
        shelltest::EditCell(grid, 1, 2, "Tops");
        shelltest::ClickButton(dlg, IDCANCEL);
    });
    EXPECT_EQ(Rows(), before);
}

TEST_F(DimensionMatrix, TheCommandFollowsTheSoftlinesRight)
{
    CTestCmdUI allowed;
    allowed.m_nID = 33036;
    allowed.DoUpdate(m_pMain, TRUE);
    EXPECT_TRUE(allowed.m_bEnabled);
    {
        // The block ends this dialog script before the app is closed and before the second script
        // is made.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(458, [](CDialog& dlg) { dlg.EndDialog(IDCANCEL); });
        // SendMessage returns only after the command has been handled, so the dialog has come and
        // gone when Seen is read.
        m_pMain->SendMessage(WM_COMMAND, 33036);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    // The app is opened again as user 1052, whose group 52 is denied the right. m_pMain is read
    // afresh after this, as the first main frame is closed; TearDown closes the second app.
    CloseApp();
    OpenApp(*s_database, "oxel_dimensionmatrix", "planner pw 1052 52 dsn u p");
    CTestCmdUI denied;
    denied.m_nID = 33036;
    denied.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(denied.m_bEnabled);
    testsupport::DialogScript none;
    // Sending the command directly goes past the disabled menu item, so only the handler's own
    // check can keep the dialog from opening.
    m_pMain->SendMessage(WM_COMMAND, 33036);
    EXPECT_TRUE(none.Seen().empty()) << "the handler checks the right again";
}
