// The database editor on a real database under the offscreen platform: opened from the main
// menu it lists the records of its level with the columns of its grid set; typed, pasted and
// cleared cells are written to the database at once; refused values keep the stored text, and a
// record another user changed meanwhile is not written over (the user is told);
// whole records are deleted after one question; Enter walks the data cells.
#include "dbviews/DatabaseDoc.h"
#include "dbviews/DbGridView.h"
#include "AppOptions.h"
#include "CellControls.h"

#include "CubeCell.h"
#include "ViewCfg.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "GXControl.h"
#include "GXRange.h"

#include "afxdlgs.h"
#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Checks the database editor from the grid down to the stored row: the tests open a CDbGridView,
// act on it by keys, pasted text or commands, and mostly ask the database with Query what was
// written. The database lasts for the whole suite, while SetUp refills products, fixture masters
// and the grid set before each test. Rows are found by name through RowOf, so the tests seldom
// depend on where a record stands. Type goes through the cell's edit control and Paste through
// DoPaste, which covers two ways into the same write. DbGridViewViewer repeats the setup with a
// user who lacks the edit right.
class DbGridView : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Planners may edit master data (module 7); viewers may not.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (41, 'Planners'), (42, 'Viewers');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1041, 'PLANNER41', 41),"
            " (1042, 'VIEWER42', 42);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES"
            " (41, 7, 2, 1), (42, 7, 2, 0)");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The pegboard and the shelf differ in phys_type as well as in name; the test on zero hole
        // spacing needs one record of either kind.
        s_database->Execute(
            "DELETE FROM tsydata.lv10cat; DELETE FROM tsydata.lv10merch; DELETE FROM tsydata.lv10mast;"
            "DELETE FROM tsydata.lv8mast;"
            "INSERT INTO tsydata.lv10mast (lv10mast_id, name, price) VALUES (1, 'Apple', 1.5), (2, 'Bread', 2.25),"
            " (3, 'Cheese', 4);"
            // The product list reads the merchandise table beside the masters.
            "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id) VALUES (31, 1);"

            "INSERT INTO tsydata.lv8mast (lv8mast_id, name, phys_type, hole_spacing_x) VALUES"
            " (81, 'Pegboard', 3, 0.025), (82, 'Shelf', 2, 0.5)");
        // m_dataSource and m_logon are read only here, so a derived fixture can change them in its
        // constructor and get another user.
        OpenApp(*s_database, m_dataSource, m_logon);
        // The editor's default grid set (field ids need the map): name and price of
        // products; name, type and hole spacing of fixture masters.
        s_database->Execute(
            "DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
            "(9301, 'Editor', 7, 1);"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width) "
            "VALUES (9301, 10, 1, " + std::to_string(Fid(29, 10, 1)) + ", 'Name', 20), (9301, 10, 2, " +
            std::to_string(Fid(985, 10, 1)) + ", 'Price', 10), (9301, 10, 3, " +
            std::to_string(Fid(13, 10, 1)) + ", 'Colour', 8), (9301, 8, 1, " + std::to_string(Fid(29, 8, 1)) +
            ", 'Fixture', 20), (9301, 8, 2, " + std::to_string(Fid(25, 8, 1)) + ", 'Type', 6), (9301, 8, 3, " +
            std::to_string(Fid(40, 8, 1)) + ", 'Hole Spacing', 10)");
    }
    void TearDown() override { CloseApp(); }

    // Gives null when no child window is active or the active view is not a database grid.
    CDbGridView* OpenEditor()
    {
        SendCommandSilently(160);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CDbGridView*>(pChild->GetActiveView()) : nullptr;
    }
    // The row of the record whose first column shows the text; 0 when none.
    static ROWCOL RowOf(CDbGridView& grid, const char* name)
    {
        // Row 0 holds the column titles, so no record can stand there and 0 is free to mean that
        // nothing was found. If two records show the same text, the upper one is returned.
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            if (grid.GetValueRowCol(r, 1) == name)
                return r;
        return 0;
    }
    // Types the text into the cell's edit, as a user does, and leaves the cell.
    // With a selection, the cell is made current before the selection is set.
    static void Type(CDbGridView& grid, ROWCOL row, ROWCOL col, const char* text,
                     int control = IDS_CTRL_FULLSELEDIT, const CGXRange* pSelection = nullptr)
    {
        grid.SetFocus();
        grid.SetCurrentCell(row, col);
        if (pSelection)
            grid.SelectRange(*pSelection);
        // The first character arrives as a key press, which starts editing, and TypeText then
        // fills in the whole text. The text must therefore not be empty.
        testsupport::PressKey(static_cast<unsigned char>(text[0]));
        testsupport::TypeText(grid, control, text);
        // Moves the text from the edit control into the grid, and this is what sets off the write.
        // Without it the text stays in the control and the database keeps its old value.
        grid.TransferCurrentCell();
        testsupport::PumpMessages();
    }
    // Pastes the text into the cell as the grid's paste does.
    static void Paste(CDbGridView& grid, ROWCOL row, ROWCOL col, const char* text)
    {
        // The text stands in the cell before DoPaste looks at it. After a refused paste the grid
        // therefore has to put the stored value back, which the tests check by reading the cell
        // again.
        grid.SetValueRange(CGXRange(row, col), text);
        grid.DoPaste(row, col);
    }
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    const char* m_logon = "planner pw 1041 41 dsn u p";
    const char* m_dataSource = "oxel_dbgridview";
    // Shared by the tests of the suite and static, so that Query and the suite setup can reach it
    // without a fixture object.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

// Logs on as user 1042 of group 42, whose right row has granted = 0. The base class initialises
// the two members before this constructor runs and SetUp reads them after it, so assigning them
// here is early enough.
class DbGridViewViewer : public DbGridView {
protected:
    DbGridViewViewer()
    {
        m_logon = "viewer pw 1042 42 dsn u p";
        m_dataSource = "oxel_dbgridviewer";
    }
};

}  // namespace

TEST_F(DbGridView, TheMenuCommandOpensTheRecordsOfTheEditLevelWithTheGridSetsColumns)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_nLevel, HL_PRODUCT);
    ASSERT_EQ(pGrid->GetRowCount(), 3u);
    ASSERT_EQ(pGrid->GetColCount(), 3u);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 1)), "Name");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 2)), "Price");
    const ROWCOL bread = RowOf(*pGrid, "Bread");
    ASSERT_NE(bread, 0u);
    // Looks only for the digits, so the test holds whatever the price format puts around them.
    EXPECT_NE(std::string(pGrid->GetValueRowCol(bread, 2)).find("2.25"), std::string::npos)
        << pGrid->GetValueRowCol(bread, 2);
    // Column 0 is the row heading and shows the row's own number.
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(bread, 0)), std::to_string(bread));
    CString caption;
    pGrid->GetParentFrame()->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Database Editor");
    testsupport::SaveScreenshot(*m_pMain, "db-editor");
}

TEST_F(DbGridView, FindAndReplaceAreDisabledWhileTheEditorIsActive)
{
    ASSERT_NE(OpenEditor(), nullptr);
    for (UINT id : {57636u, 57641u}) {
        CTestCmdUI ui;
        ui.m_nID = id;
        // Starts enabled, so a FALSE afterwards comes from the update. The TRUE passed to DoUpdate
        // makes MFC disable a command that has no handler, which counts as disabled here as well.
        ui.m_bEnabled = TRUE;
        ui.DoUpdate(m_pMain, TRUE);
        EXPECT_FALSE(ui.m_bEnabled) << id;
    }
}

TEST_F(DbGridView, ATypedNameIsWrittenAtOnceAndTheShownTextWritesNothing)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL bread = RowOf(*pGrid, "Bread");
    ASSERT_NE(bread, 0u);
    // The database changes behind the grid: typing the text the grid shows writes nothing.
    s_database->Execute("UPDATE tsydata.lv10mast SET name = 'Elsewhere' WHERE lv10mast_id = 2");
    // The typed text equals what the grid read, so there is no change to write and the other
    // user's name stays.
    Type(*pGrid, bread, 1, "Bread");
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = 2"), "Elsewhere");
    // A new text is not written over the other change: the write matches what the grid read,
    // and the user is told; the cell shows what the grid read.
    {
        testsupport::MessageBoxScript boxes;
        // The expected box is announced before typing, because it comes up while Type is still
        // running.
        boxes.Expect(CCubeCell::kChangedByAnotherUser, IDOK);
        Type(*pGrid, bread, 1, "Rye Bread");
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = 2"), "Elsewhere");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(bread, 1)), "Bread");

    // Puts back the name the grid read, so the next write finds the value it compares with and
    // goes through.
    s_database->Execute("UPDATE tsydata.lv10mast SET name = 'Bread' WHERE lv10mast_id = 2");
    Type(*pGrid, bread, 1, "Rye Bread");
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = 2"), "Rye Bread");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(bread, 1)), "Rye Bread");
    // The record compares with what was written: the first name typed again is written.
    Type(*pGrid, bread, 1, "Bread");
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = 2"), "Bread");
    EXPECT_EQ(RowOf(*pGrid, "Bread"), bread) << "the record keeps its row";
}

TEST_F(DbGridView, ANameStillBeingTypedIsWrittenWhenTheEditorCloses)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    pGrid->SetFocus();
    pGrid->SetCurrentCell(apple, 1);
    // Types by hand instead of calling Type, which would leave the cell and so write the name too
    // early.
    testsupport::PressKey('G');
    testsupport::TypeText(*pGrid, IDS_CTRL_FULLSELEDIT, "Green Apple");
    testsupport::PumpMessages();
    // Makes sure that nothing has been written yet, so the name found at the end can only come
    // from closing the editor.
    ASSERT_EQ(Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = 1"), "Apple");
    // Destroys the frame while the edit is still open; no step in between moves the text into the
    // grid.
    pGrid->GetParentFrame()->DestroyWindow();
    testsupport::PumpMessages();
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = 1"), "Green Apple");
}

TEST_F(DbGridView, APastedPriceLosesItsMoneySignsAndAWordKeepsTheStoredPrice)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL cheese = RowOf(*pGrid, "Cheese");
    ASSERT_NE(cheese, 0u);
    // Kept as shown, with its formatting, because the refused paste has to bring back this very
    // text.
    const std::string shown(pGrid->GetValueRowCol(cheese, 2));
    Paste(*pGrid, cheese, 2, "lots");
    EXPECT_EQ(Query("SELECT price FROM tsydata.lv10mast WHERE lv10mast_id = 3"), "4.00");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(cheese, 2)), shown) << "the stored price comes back";

    // The dollar sign and the thousands comma are dropped, which leaves 1234.50 to be stored.
    Paste(*pGrid, cheese, 2, "$1,234.50");
    EXPECT_EQ(Query("SELECT price FROM tsydata.lv10mast WHERE lv10mast_id = 3"), "1234.50");
    const std::string written(pGrid->GetValueRowCol(cheese, 2));
    EXPECT_NE(written.find("1234.50"), std::string::npos) << written;
    // A second refusal, now after a successful write: the cell must return to 1234.50 and not to
    // the 4.00 it had when the editor opened.
    Paste(*pGrid, cheese, 2, "lots");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(cheese, 2)), written) << "the written price comes back";
}

TEST_F(DbGridView, TheSameNumberTypedWithSeveralCellsSelectedWritesThemAll)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    // The arguments are top, left, bottom and right: rows 1 to 3 of column 2, the prices of the
    // three products.
    const CGXRange prices(1, 2, 3, 2);
    // Apple already costs 1.5, so its own cell does not change. The typed number must still reach
    // the other selected cells, which hold 2.25 and 4. The default control of Type is the one for
    // names, so the price cell's control is passed here.
    Type(*pGrid, apple, 2, "1.5", 20010, &prices);
    EXPECT_EQ(Query("SELECT string_agg(price::text, ',' ORDER BY lv10mast_id) FROM tsydata.lv10mast"),
              "1.50,1.50,1.50");
}

TEST_F(DbGridView, ADoubleClickedColourCellWritesTheChosenColour)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    // 16777215 is 0xFFFFFF, the same value as RGB(255, 255, 255), which the dialog has to offer
    // below.
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(apple, 3)), "16777215") << "white, the column's default";
    testsupport::DialogScript script;
    COLORREF offered = 0;
    script.OnDialog(0, [&](CDialog& d) {
        // Read before ChooseColor replaces it, so this is the colour the cell handed to the
        // dialog.
        offered = static_cast<CColorDialog&>(d).m_cc.rgbResult;
        testsupport::ChooseColor(d, RGB(10, 20, 30));
    });
    EXPECT_TRUE(pGrid->OnLButtonDblClkRowCol(apple, 3, 0, CPoint(0, 0)));
    EXPECT_EQ(offered, RGB(255, 255, 255));
    // RGB puts red in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210 is the number stored
    // and shown.
    EXPECT_EQ(Query("SELECT loc_color FROM tsydata.lv10mast WHERE lv10mast_id = 1"),
              std::to_string(RGB(10, 20, 30)));
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(apple, 3)), std::to_string(RGB(10, 20, 30)));
}

TEST_F(DbGridView, AZeroHoleSpacingIsRefusedOnAPegboardAndTakenOnAShelf)
{
    CAppOptions::SetMeasureToMetric(FALSE);  // an earlier test may have left the metric units on
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    // The grid set also has fields for fixture masters, so this change of level finds a layout.
    ASSERT_TRUE(pGrid->ChangeLevel(HL_FIXTURE));
    ASSERT_EQ(pGrid->GetRowCount(), 2u);
    // The layout's title is just 'Hole Spacing'; the grid adds the unit.
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 3)), "Hole Spacing (ft.)") << "the length's unit, U.S.";
    const ROWCOL pegboard = RowOf(*pGrid, "Pegboard");
    const ROWCOL shelf = RowOf(*pGrid, "Shelf");
    ASSERT_NE(pegboard, 0u);
    ASSERT_NE(shelf, 0u);
    const std::string before(pGrid->GetValueRowCol(pegboard, 3));
    {
        // The recorder lives in its own block, so it is gone before the next one starts and the
        // shelf's paste is counted separately.
        BoxRecorder boxes;
        Paste(*pGrid, pegboard, 3, "0");
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(std::string(boxes.boxes[0].text), "Peg hole spacing must be greater than zero.");
        EXPECT_EQ(boxes.boxes[0].icon, static_cast<UINT>(MB_ICONHAND));
    }
    EXPECT_EQ(Query("SELECT hole_spacing_x FROM tsydata.lv8mast WHERE lv8mast_id = 81"), "0.025");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(pegboard, 3)), before);

    // The same zero on a record of the other phys_type must go through without a message.
    BoxRecorder none;
    Paste(*pGrid, shelf, 3, "0");
    EXPECT_TRUE(none.boxes.empty());
    EXPECT_EQ(Query("SELECT hole_spacing_x FROM tsydata.lv8mast WHERE lv8mast_id = 82"), "0");
}

TEST_F(DbGridView, ALevelWithoutALayoutKeepsTheShownLevel)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    // The grid set holds fields for products and fixtures but none for sections, so the change is
    // refused and the product list stays as it was.
    EXPECT_FALSE(pGrid->ChangeLevel(HL_SECTION));
    EXPECT_EQ(pGrid->m_nLevel, HL_PRODUCT);
    EXPECT_EQ(pGrid->GetRowCount(), 3u);
}

TEST_F(DbGridView, DeletingWholeRecordsAsksOnceAndNoKeepsThem)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    const ROWCOL cheese = RowOf(*pGrid, "Cheese");
    // The two calls add up: whole rows for Apple and Cheese are selected, and Bread is left out.
    pGrid->SelectRange(CGXRange().SetRows(apple));
    pGrid->SelectRange(CGXRange().SetRows(cheese));
    {
        BoxRecorder no(IDNO);
        // Answering No makes ProcessKeys return FALSE. One box for two records shows that the
        // question is asked for the selection and not per record.
        EXPECT_FALSE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE));
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(std::string(no.boxes[0].text), "You are deleting a master record. Do you want to continue?");
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10mast"), "3");

    BoxRecorder yes(IDYES);
    // The rows are not selected again: the selection outlives the refusal, and the same key now
    // deletes both records.
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE));
    EXPECT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(Query("SELECT string_agg(name, ',') FROM tsydata.lv10mast"), "Bread");
    ASSERT_EQ(pGrid->GetRowCount(), 1u);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(1, 1)), "Bread");
}

TEST_F(DbGridView, ThreeDeletedRecordsGoOneAtATimeFromTheLastOfTheSelection)
{
    // The server notes the order in which the rows go, and in which transaction.
    s_database->Execute(
        "CREATE TABLE tsydata.gone_rows (n serial, id int, tx bigint);"
        "CREATE FUNCTION tsydata.note_gone() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " INSERT INTO tsydata.gone_rows (id, tx) VALUES (OLD.lv10mast_id, txid_current()); RETURN OLD; END $$;"
        "CREATE TRIGGER note_gone AFTER DELETE ON tsydata.lv10mast FOR EACH ROW EXECUTE FUNCTION tsydata.note_gone()");
    // The table, function and trigger sit in the database shared by the suite, and the trigger
    // would fire in later tests too. A destructor removes them even when an ASSERT leaves the test
    // early. The trigger goes first because it depends on the function.
    struct Cleanup {
        ~Cleanup()
        {
            s_database->Execute("DROP TRIGGER note_gone ON tsydata.lv10mast; DROP FUNCTION tsydata.note_gone();"
                                "DROP TABLE tsydata.gone_rows");
        }
    } cleanup;
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    // Picked in the order Cheese, Apple, Bread; the grid gives the selected records in their
    // rows' order, and they go from the last of them to the first.
    for (const char* name : {"Cheese", "Apple", "Bread"}) {
        const ROWCOL row = RowOf(*pGrid, name);
        ASSERT_NE(row, 0u) << name;
        pGrid->SelectRange(CGXRange().SetRows(row));
    }
    BoxRecorder yes(IDYES);
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE));
    EXPECT_EQ(yes.boxes.size(), 1u);
    // The serial n numbers the rows as the trigger fires, so sorting by it gives the true order of
    // deletion.
    EXPECT_EQ(Query("SELECT string_agg(id::text, ',' ORDER BY n) FROM tsydata.gone_rows"), "3,2,1");
    // txid_current() stays the same within one transaction, so three distinct values mean three
    // separate transactions.
    EXPECT_EQ(Query("SELECT count(DISTINCT tx) FROM tsydata.gone_rows"), "3") << "one application per record";
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10mast"), "0");
    EXPECT_EQ(pGrid->GetRowCount(), 0u);
}

TEST_F(DbGridView, DeleteClearsSelectedCellsOneByOneAndAWholeFieldNotAtAll)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    pGrid->SelectRange(CGXRange(apple, 1));
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE));
    // nullif and coalesce treat an empty name and NULL alike, so the test accepts either as a
    // cleared cell.
    EXPECT_EQ(Query("SELECT coalesce(nullif(name, ''), '<empty>') FROM tsydata.lv10mast WHERE lv10mast_id = 1"),
              "<empty>");

    // The cell selected before must go first, or the whole column would only be added to it.
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetCols(2));
    EXPECT_FALSE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE));
    // The prices 1.5, 2.25 and 4 are all above zero; one that was cleared to 0 or NULL would drop
    // out of the count.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10mast WHERE price > 0"), "3");
}

TEST_F(DbGridView, EnterOnTheLastCellGoesToTheFirstAndSwappingTurnsRecordsIntoColumns)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    pGrid->SetCurrentCell(1, 1);
    // Enter moves to the right within the record, from (1, 1) to (1, 2).
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_RETURN));
    ROWCOL row = 0, col = 0;
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(col, 2u);
    // Tab walks the same way: (1, 2) to (1, 3), then over the end of the row to (2, 1).
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_TAB));
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_TAB));
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(col, 1u);
    pGrid->SetCurrentCell(3, 3);
    // (3, 3) is the last data cell, so Enter wraps round to (1, 1).
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_RETURN));
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(col, 1u);

    pGrid->SendMessage(WM_COMMAND, 32934);
    EXPECT_FALSE(pGrid->m_bRecordsInRows);
    // Three records with three fields give the same counts either way round, so the flag and the
    // heading in column 0 are what prove the swap.
    EXPECT_EQ(pGrid->GetRowCount(), 3u);
    EXPECT_EQ(pGrid->GetColCount(), 3u);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(1, 0)), "Name");
    // Swapped, a pasted cell is still the record of its column.
    Paste(*pGrid, 1, 1, "First");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10mast WHERE name = 'First'"), "1");
    testsupport::SaveScreenshot(*m_pMain, "db-editor-swapped");
}

TEST_F(DbGridViewViewer, WithoutTheEditRightEveryCellIsGreyAndNothingIsWritten)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_TRUE(pGrid->m_bReadOnlyGrid);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    ASSERT_NE(apple, 0u);
    const CGXStyle& style = pGrid->LookupStyleRowCol(apple, 1);
    EXPECT_TRUE(style.GetReadOnly());
    // The missing right shows in the cell's style, as read-only and as grey, and not just in the
    // grid's flag.
    EXPECT_EQ(style.GetInterior().GetColor(), RGB(192, 192, 192));
    // The paste helper sets the cell's text directly, so the stored name is what shows that the
    // write was held back.
    Paste(*pGrid, apple, 1, "Pear");
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = 1"), "Apple");
    pGrid->SelectRange(CGXRange().SetRows(apple));
    BoxRecorder none;
    EXPECT_FALSE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE));
    // The deletion is refused before the question, so a viewer is never asked about records that
    // cannot be deleted.
    EXPECT_TRUE(none.boxes.empty());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10mast"), "3");
}

TEST_F(DbGridView, TheDocumentsRowLimitAsksBeyondItAndALimitPastSixteenBitsIsHeldAtTheLargest)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    CDatabaseDoc* pDoc = pGrid->GetDocument();
    ASSERT_NE(pDoc, nullptr);
    CViewCfg cfg;
    cfg.AddField(Fid(29, 10, 1));
    // Closes the document first, because it may still hold the rows of the grid or of an earlier
    // call. Level, filter and limit are set before Select, which runs with them.
    const auto select = [&](long limit) {
        pDoc->Close();
        pDoc->SetLevel(HL_PRODUCT);
        pDoc->SetFilter(pGrid->GetFilterForLevel(HL_PRODUCT));
        pDoc->SetMaxRows(limit);
        return pDoc->Select(cfg, 0, 1);
    };
    {
        BoxRecorder no(IDNO);
        // Three records against a limit of 2 bring up the question. No is not a failure: Select
        // still returns 1 and the document keeps the first 2 rows.
        ASSERT_EQ(select(2), 1);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_NE(std::string(no.boxes[0].text).find("Number of rows meeting filter criteria is 3"), std::string::npos)
            << no.boxes[0].text;
        EXPECT_EQ(pDoc->GetCount(), 2);
    }
    // 65538 is not cut to its low bits (2).
    BoxRecorder none;
    // 65538 is 65536 + 2. Cut to sixteen bits it would be 2, and three records would bring up the
    // question again.
    ASSERT_EQ(select(65538), 1);
    EXPECT_TRUE(none.boxes.empty());
    EXPECT_EQ(pDoc->GetCount(), 3);
    int records = 0;
    // GoTop and GoNext return zero when there is no further record. Walking the rows checks that
    // the count matches what can really be read.
    for (int more = pDoc->GoTop(); more; more = pDoc->GoNext())
        ++records;
    EXPECT_EQ(records, 3);
}

TEST_F(DbGridView, TheReloadHintWritesAnOpenEditAndReadsTheRecordsAgain)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    // The edit is left open on purpose, so that the hint arrives while the new name is still only
    // in the control.
    pGrid->SetFocus();
    pGrid->SetCurrentCell(apple, 1);
    testsupport::PressKey('G');
    testsupport::TypeText(*pGrid, IDS_CTRL_FULLSELEDIT, "Green Apple");
    testsupport::PumpMessages();
    // A record added behind the grid, as after a lost connection the list is out of date.
    s_database->Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, price) VALUES (4, 'Dates', 3)");
    // The grid does not see the new record by itself, so its appearance below must come from the
    // hint.
    ASSERT_EQ(RowOf(*pGrid, "Dates"), 0u);
    // The open edit has to be written before the records are read again; in the other order the
    // reload would bring back Apple and the typed name would be lost.
    pGrid->OnUpdate(nullptr, 1017, nullptr);
    testsupport::PumpMessages();
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = 1"), "Green Apple");
    EXPECT_NE(RowOf(*pGrid, "Dates"), 0u);
    EXPECT_NE(RowOf(*pGrid, "Green Apple"), 0u);
}
