// The Set Percentage dialog on a real database and real dialog windows: which rows a
// planogram's containers list, new-product shares, the fixture filter and the summary, the
// edit rules of the percentage and the share mode, and the rows OK writes back.
#include "layoutdlgs/SetPercent.h"

#include "TessGridWnd.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CommandHistory.h"
#include "CubeDoc.h"

#include "FieldIdConv.h"
#include "KeySearch.h"
#include "EntityBits.h"

#include "VObject.h"

#include "GXInit.h"
#include "GXRange.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/DialogGrid.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Planogram 7001: fixture F1 holds shelf S1 (manual) with socks A (40 %) and B (30 %) and a
// hammer; fixture F2 holds the bins B1 (automatic, sock A at 50 % and a T-shirt whose entry the
// bin does not offer) and B2 (empty); fixture E1 holds the hook H1 (type 5, no matrix rows)
// with a T-shirt. S1 offers "Folded" (7 units) before "Hanging" (10), by their default flags.
const char* const kPlanogram =
    "INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) VALUES (1, 'Hardlines'), (2, 'Softlines');"
    "INSERT INTO tsydata.pres_mode_lkup (pres_mode_id, pres_mode_desc) VALUES (1, 'Hanging'), (2, 'Folded');"
    "INSERT INTO tsydata.dimension_matrix (dim_matrix_id, const_cat_id, consumer_seg_id, pres_mode_id) VALUES"
    " (301, 4, 1, 1), (302, 4, 1, 2), (303, 3, 1, 1);"
    "INSERT INTO tsydata.lv8mast (lv8mast_id, name, phys_type) VALUES (81, 'Gondola', 2);"
    "INSERT INTO tsydata.lv9mast (lv9mast_id, name, phys_type) VALUES (91, 'Bin', 3), (93, 'Shelf', 2),"
    " (94, 'Hook', 5);"
    "INSERT INTO tsydata.matrix_quantity (q_matrix_id, dim_matrix_id, lvxmast_id, xlevel, max, default_pm) VALUES"
    " (11, 301, 93, 9, 10, '1'), (12, 302, 93, 9, 7, '0'), (13, 303, 93, 9, 5, '0'), (21, 302, 91, 9, 10, '1'),"
    " (31, 301, 93, 8, 9, '0');"
    "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (7001, 'Socks');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, record_type) VALUES (7001, 7001, 'POG-T', 'L');"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, userid) VALUES"
    " (801, 7001, 81, 'F1'), (802, 7001, 81, 'F2'), (803, 7001, 81, 'E1');"
    "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, lv9mast_id, userid, share_mode) VALUES"
    " (901, 7001, 802, 91, 'B1', 'A'), (902, 7001, 802, 91, 'B2', 'A'), (903, 7001, 801, 93, 'S1', 'M'),"
    " (904, 7001, 803, 94, 'H1', 'M');"
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name, merch_lkup, const_cat_id, consumer_seg_id) VALUES"
    " (1, 'Sock A', 2, 4, 1), (2, 'Sock B', 2, 4, 1), (3, 'Hammer', 1, 4, 1), (4, 'T-Shirt', 2, 4, 1);"
    "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, merch_lkup) VALUES (1, 1, 2), (2, 2, 2), (3, 3, 1),"
    " (4, 4, 2);"
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv10merch_id, lv7loc_id, lv8loc_id, lv9loc_id, fill_pct,"
    " q_matrix_id, facings_wide, facings_high, facings_deep) VALUES"
    " (5001, 1, 1, 7001, 801, 903, 40, 11, 1, 1, 1), (5002, 2, 2, 7001, 801, 903, 30, 12, 3, 1, 1),"
    " (5003, 3, 3, 7001, 801, 903, 0, NULL, 1, 1, 1), (5004, 1, 1, 7001, 802, 901, 50, 21, 1, 1, 2),"
    " (5005, 4, 4, 7001, 802, 901, 20, 11, 1, 1, 1), (5006, 4, 4, 7001, 803, 904, 25, NULL, 1, 1, 1)";

// Every detail row as the dialog first shows the planogram.
const char* const kLoadedRows = "S1|Sock A|1|40.00|4|M|1; S1|Sock B|0|30.00|2|M|0; B1|Sock A|0|50.00|5|A|2;"
                                " B1|T-Shirt|0|0.00|0|A|1; H1|T-Shirt|0|0.00|0|M|1";

// The cell of the level and id among the cell and its descendants; null when none.
CCubeCell* FindPercentCell(CCubeCell* pCell, HL_TYPE level, long id)
{
    // A child that is not a cube cell fails the cast in the loop below and arrives here as null,
    // so this check also ends the walk for such children.
    if (!pCell)
        return nullptr;
    CDV value;
    // The level is compared first, so the id field is read only from cells of the wanted level;
    // ids of different levels can then be equal without a mix-up. The ids are compared as text.
    if (pCell->GetHierarchyLevel() == level &&
        pCell->GetValue(CFieldIdConv::AppField2MapField(1, level, ENTITY_LOCATION), &value) &&
        value.GetString() == std::to_string(id).c_str())
        return pCell;
    POSITION pos = nullptr;
    // Depth first: the first match in child order ends the search, and the parent is tested before
    // its children.
    for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos))
        if (CCubeCell* pFound = FindPercentCell(dynamic_cast<CCubeCell*>(pChild), level, id))
            return pFound;
    return nullptr;
}

// Runs every test on one database that the suite shares, but with freshly written planogram rows
// and a newly opened application. A test takes a cell from the loaded layout, hands it to a
// dialog, drives that dialog through Run, and then checks the grid, the document or the stored
// rows. The dialog's changes land in the document first; the tables show them only after
// Doc().Save.
class SetPercentDialog : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        // The database is built once for the suite. The group, user and rights rows below stay for
        // all tests, because SetUp does not delete from those tables.
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The planner edits every level.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (1, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1, 'ADMIN', 1);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted)"
            " SELECT 1, l, m, 1 FROM generate_series(1, 10) l, generate_series(1, 2) m");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        // The planogram is inserted with fixed ids, so what the previous test left must go first,
        // including rows it added (planogram 7002) or changed (a matrix maximum set to 20). Rows
        // that refer to others are deleted before the rows they refer to: placements before
        // products and containers, matrix quantities before the masters and the dimension matrix.
        s_database->Execute(
            "DELETE FROM tsydata.lv10loc; DELETE FROM tsydata.lv10merch; DELETE FROM tsydata.lv10mast;"
            "DELETE FROM tsydata.lv9loc;"
            "DELETE FROM tsydata.lv8loc; DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.lv7mast;"
            "DELETE FROM tsydata.matrix_quantity; DELETE FROM tsydata.lv9mast; DELETE FROM tsydata.lv8mast;"
            "DELETE FROM tsydata.dimension_matrix; DELETE FROM tsydata.pres_mode_lkup; DELETE FROM tsyapp.merch_lkup");
        s_database->Execute(kPlanogram);
        // The application is opened after the rows are written, so nothing it reads at the start
        // can come from the previous test.
        OpenApp(*s_database, "oxel_setpercent", "ADMIN pw 1 1 dsn u p");
        // The grid library and the grid's window class are set up before a dialog is created,
        // because a dialog template can only create controls whose window class is registered.
        GXInit();
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override { CloseApp(); }

    CCubeDoc& Doc() { return *m_app->GetGlobalDocument(); }
    // A cell of the planogram as the layout view that shows it holds it.
    CCubeCell* Cell(HL_TYPE level, long id)
    {
        // Loaded on first use and then kept for the rest of the test, so later calls see the same
        // document with its unsaved changes. A test that reopens the application must do so before
        // its first call, or the kept pointer would belong to the closed one.
        if (!m_pLayout)
            m_pLayout = m_app->LoadPlanogramAuto(7001, 0, TSWA_LAYOUT);
        testsupport::ProcessPendingEvents();
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void; the next
        // line therefore handles null itself.
        EXPECT_NE(m_pLayout, nullptr);
        return m_pLayout ? FindPercentCell(m_pLayout->GetRootCell(), level, id) : nullptr;
    }
    // Shows the dialog modally and runs the action on it. DoModal returns only when the dialog has
    // ended, so the action is registered beforehand and has to end the dialog itself, with OK
    // (20982) or Cancel (20985).
    int Run(SetPercent& dlg, std::function<void(SetPercent&)> action)
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(SetPercent::IDD, [&](CDialog& shown) { action(dynamic_cast<SetPercent&>(shown)); });
        return static_cast<int>(dlg.DoModal());
    }
    // Each row as "container|product|presentation index|percent|units|mode|facing".
    static std::string Rows(SetPercent& dlg, bool visibleOnly = true)
    {
        CTessGridWnd& grid = *dlg.GetGrid();
        std::string rows;
        // Row 0 holds the column headings, so the data starts at 1. A filtered row is hidden
        // rather than removed, and its number stays the same; tests can address a row by number
        // whatever entry is selected.
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
            if (visibleOnly && grid.IsRowHidden(row))
                continue;
            std::string line;
            // The third column yields the index in the row's choice list, not its text. On S1 the
            // list is "Folded", "Hanging", so Sock A with its "Hanging" entry reads 1.
            for (ROWCOL col = 1; col <= 7; ++col)
                line += (col > 1 ? "|" : "") + shelltest::CellText(grid, row, col);
            rows += (rows.empty() ? "" : "; ") + line;
        }
        return rows;
    }
    // Joins the entries of the fixture list with commas and keeps their leading blanks, which show
    // the depth: none for the planogram, two for a fixture, six for a container.
    static std::string ListEntries(SetPercent& dlg)
    {
        auto* pList = static_cast<CListBox*>(dlg.GetDlgItem(20980));
        std::string entries;
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString text;
            pList->GetText(i, text);
            entries += (i ? "," : "") + std::string(static_cast<LPCTSTR>(text));
        }
        return entries;
    }
    static void SelectEntry(SetPercent& dlg, int index, bool doubleClick = false)
    {
        auto* pList = static_cast<CListBox*>(dlg.GetDlgItem(20980));
        // SetCurSel does not notify the parent, so the WM_COMMAND that a user's click would cause
        // is sent by hand, with the control id in the low word and the notification code in the
        // high word.
        pList->SetCurSel(index);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(20980, doubleClick ? LBN_DBLCLK : LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(pList->m_hWnd));
        testsupport::PumpMessages();
    }
    // Reads the mode from the container's cell in the document, not from the grid, so it tells
    // what remains after the dialog has closed. "A" is automatic, "M" manual.
    static std::string ShareMode(const CCubeCell* pContainer)
    {
        CDV mode;
        const int level = pContainer->GetHierarchyLevel();
        pContainer->GetValue(CFieldIdConv::AppField2MapField(927, static_cast<HL_TYPE>(level), ENTITY_LOCATION), &mode);
        return static_cast<LPCTSTR>(mode.GetString());
    }
    // Reads columns of one placement from the database, joined by blanks. The text goes into the
    // query as it is, so it may hold expressions such as round(...). concat_ws leaves out nulls: a
    // null column shortens the result instead of leaving a gap. A deleted placement is expected to
    // give an empty string.
    std::string Stored(const char* columns, long id)
    {
        return s_database->QueryValue("SELECT concat_ws(' ', " + std::string(columns) +
                                      ") FROM tsydata.lv10loc WHERE lv10loc_id = " + std::to_string(id));
    }

    // Belongs to the application; the fixture only remembers it. Each test has its own fixture
    // object and so starts with null.
    CLayout* m_pLayout = nullptr;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(SetPercentDialog, ListsTheSoftlinesProductsOfEveryContainerWithTheirEntriesAndUnits)
{
    SetPercent dlg(Cell(HL_PRODUCT, 5002));
    Run(dlg, [&](SetPercent& shown) {
        // The open mode follows from the cell or constructor used: 4 for a product, 3 for a
        // container, 2 for a fixture, and 1 for the constructor that takes a planogram id and a
        // new product.
        EXPECT_EQ(shown.GetOpenMode(), 4);
        EXPECT_EQ(shown.GetPlanogramId(), 7001);
        // The hook is missing from this list but its T-shirt still has a row in the grid, so the
        // list and the rows are not filled by the same rule.
        EXPECT_EQ(ListEntries(shown), "POG-T,  F1,      S1,  F2,      B1,      B2,  E1") << "the hook (type 5) is not listed";
        CTessGridWnd& grid = *shown.GetGrid();
        EXPECT_EQ(shelltest::CellText(grid, 0, 3), "Presentation Mode");
        EXPECT_EQ(shelltest::CellText(grid, 0, 5), "Maximum Quantity");
        EXPECT_EQ(Rows(shown), kLoadedRows)
            << "no hammer; 7 × 30 % gives 2 units; a T-shirt whose entry is not offered shows 0";
        // Row 5 is the T-shirt on the hook. No matrix quantity exists for the hook's master, so
        // the only choice is "NONE", and the stored 25 % is shown as 0.
        EXPECT_EQ(static_cast<LPCTSTR>(grid.LookupStyleRowCol(5, 3).GetChoiceList()), std::string("NONE\n"));
        // Row 4 is the T-shirt on B1. Its stored entry 11 belongs to the shelf's master 93, while
        // the bin (master 91) offers only entry 21. Its 20 % is shown as 0, and the row is in
        // state 3 without any edit, so a later OK deals with it too. The states seen in these
        // tests are 1 for a new row, 2 for a loaded one and 3 for a changed one.
        EXPECT_EQ(shown.GetRow(4)->state, 3) << "an entry not offered counts as changed";
        EXPECT_EQ(shown.GetRow(1)->state, 2);
        // The caller's product is shaded, the others are not.
        EXPECT_EQ(grid.LookupStyleRowCol(2, 2).GetInterior().GetColor(), RGB(224, 224, 224));
        EXPECT_NE(grid.LookupStyleRowCol(1, 2).GetInterior().GetColor(), RGB(224, 224, 224));
        testsupport::SaveScreenshot(shown, "set-percentage-detail");
        shelltest::ClickButton(shown, 20985);
    });
    EXPECT_EQ(Stored("fill_pct, q_matrix_id", 5005), "20 11") << "Cancel writes nothing";
}

TEST_F(SetPercentDialog, TheFixtureFilterAndTheSummaryShowTheRowsOfTheSelectedEntry)
{
    SetPercent dlg(Cell(HL_FIXTURE, 802));
    Run(dlg, [&](SetPercent& shown) {
        EXPECT_EQ(shown.GetOpenMode(), 2);
        // Indexes count the lines of the list, not the fixtures: 0 POG-T, 1 F1, 2 S1, 3 F2, 4 B1,
        // 5 B2, 6 E1. A fixture shows the rows of its containers, a container its own rows, and
        // the planogram all rows.
        SelectEntry(shown, 1);
        EXPECT_EQ(Rows(shown), "S1|Sock A|1|40.00|4|M|1; S1|Sock B|0|30.00|2|M|0");
        SelectEntry(shown, 4);
        EXPECT_EQ(Rows(shown), "B1|Sock A|0|50.00|5|A|2; B1|T-Shirt|0|0.00|0|A|1");
        EXPECT_EQ(Rows(shown, false), kLoadedRows) << "the other rows are only hidden";
        SelectEntry(shown, 0);
        EXPECT_EQ(Rows(shown), kLoadedRows);
        // The summary: one row per product, the average percentage and the summed units.
        CheckDlgButton(shown.m_hWnd, 20983, BST_UNCHECKED);
        shelltest::ClickButton(shown, 20983);
        EXPECT_EQ(shown.GetView(), 2);
        CTessGridWnd& grid = *shown.GetGrid();
        // The visible columns: the product, the average percentage and the units.
        std::string summary;
        // The summary uses the same grid, where the detail rows may still be present but hidden,
        // so hidden rows are skipped here.
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
            if (!grid.IsRowHidden(row))
                summary += shelltest::CellText(grid, row, 4) + "/" + shelltest::CellText(grid, row, 6) + "/" +
                           shelltest::CellText(grid, row, 7) + ";";
        // Columns 4, 6 and 7 stay visible; 1 to 3 and 5 are hidden.
        for (ROWCOL col = 1; col <= 7; ++col)
            EXPECT_EQ(grid.IsColHidden(col), col < 4 || col == 5) << col;
        // Sock A is on S1 and B1: (40 + 50) / 2 = 45 % and 4 + 5 = 9 units. Sock B has one
        // placement, so its average is its own 30 %. Both T-shirt rows count with 0.
        EXPECT_EQ(summary, "Sock A/45.00/9;Sock B/30.00/2;T-Shirt/0.00/0;");
        testsupport::SaveScreenshot(shown, "set-percentage-summary");
        CheckDlgButton(shown.m_hWnd, 20983, BST_CHECKED);
        shelltest::ClickButton(shown, 20983);
        EXPECT_EQ(Rows(shown), kLoadedRows) << "the detail rows and columns come back as they were";
        shelltest::ClickButton(shown, 20985);
    });
}

TEST_F(SetPercentDialog, APercentageStaysWithinWhatItsContainerLeaves)
{
    SetPercent dlg(Cell(HL_PRODUCT, 5001));
    testsupport::MessageBoxScript boxes;
    // One box for each refused edit, the 61 and the 41. The accepted 60 between them must raise
    // none.
    boxes.Expect("Percentage cannot execeed 100", IDOK).Expect("Percentage cannot execeed 100", IDOK);
    Run(dlg, [&](SetPercent& shown) {
        CTessGridWnd& grid = *shown.GetGrid();
        shelltest::EditCell(grid, 2, 4, "61");
        EXPECT_EQ(shelltest::CellText(grid, 2, 4), "30.00") << "40 + 61 is more than 100";
        EXPECT_EQ(shown.GetRow(2)->state, 2);
        // The limit includes 100 itself: 40 + 60 is accepted. The cell keeps the text as typed,
        // without the two decimals a loaded value has, and the units are cut to whole ones: 7 ×
        // 0.6 = 4.2 gives 4.
        shelltest::EditCell(grid, 2, 4, "60");
        EXPECT_EQ(shelltest::CellText(grid, 2, 4), "60");
        EXPECT_EQ(shelltest::CellText(grid, 2, 5), "4") << "7 × 60 %";
        EXPECT_EQ(shown.GetRow(2)->state, 3);
        // After an accepted edit loadedPercent holds the new value, no longer the 30 read from the
        // database.
        EXPECT_EQ(shown.GetRow(2)->loadedPercent, 60.0f);
        // The check uses the percentages now in the grid: 41 + 60 = 101 is refused although the
        // stored 30 would have left room. The cell goes back to its previous value.
        shelltest::EditCell(grid, 1, 4, "41");
        EXPECT_EQ(shelltest::CellText(grid, 1, 4), "40.00") << "40 + 60 leave nothing more";
        shelltest::ClickButton(shown, 20985);
    });
}

TEST_F(SetPercentDialog, TheSwitchToManualIsAskedAndNoStillMarksTheRowChanged)
{
    SetPercent dlg(Cell(HL_PRODUCT, 5004));
    testsupport::MessageBoxScript boxes;
    // The same edit is made twice, so the answers are consumed in this order: No at the first
    // edit, Yes at the second.
    boxes.Expect("Do you want to change from Auto to Manual mode", IDNO)
        .Expect("Do you want to change from Auto to Manual mode", IDYES);
    Run(dlg, [&](SetPercent& shown) {
        CTessGridWnd& grid = *shown.GetGrid();
        shelltest::EditCell(grid, 3, 4, "70");
        EXPECT_EQ(shelltest::CellText(grid, 3, 4), "50.00");
        // No restores the percentage, yet the row's state moves from 2 to 3, so OK would treat it
        // as changed.
        EXPECT_EQ(shown.GetRow(3)->state, 3);
        shelltest::EditCell(grid, 3, 4, "70");
        EXPECT_EQ(shelltest::CellText(grid, 3, 4), "70");
        EXPECT_EQ(shelltest::CellText(grid, 3, 6), "M");
        EXPECT_EQ(shelltest::CellText(grid, 4, 6), "M") << "every row of the bin";
        // The bin's entry holds 10 units, so 70 % gives 7.
        EXPECT_EQ(shelltest::CellText(grid, 3, 5), "7");
        shelltest::ClickButton(shown, 20985);
    });
    EXPECT_EQ(ShareMode(Cell(HL_SUBFIXTURE, 901)), "M") << "the mode is the bin's own, also after Cancel";
}

TEST_F(SetPercentDialog, ANewProductTakesWhatAManualContainerLeavesOrAnEqualShareOfAnAutomaticOne)
{
    CDWordArray fixtures, subFixtures;
    // Empty fixture and container lists mean no filter. The product cell only names the product to
    // place: Sock B gets a new row on S1 although it already has a placement there.
    SetPercent dlg(7001, Cell(HL_PRODUCT, 5002), HL_SECTION, fixtures, subFixtures, nullptr);
    Run(dlg, [&](SetPercent& shown) {
        EXPECT_EQ(shown.GetOpenMode(), 1);
        // S1 (manual, 40 + 30 loaded): the new row takes 30. B1 (automatic, two soft-lines
        // products): every row of it 33.33. B2 (automatic, empty): 100. No row on the hook.
        EXPECT_EQ(Rows(shown), "S1|Sock B|0|30.00|2|M|1; S1|Sock A|1|40.00|4|M|1; S1|Sock B|0|30.00|2|M|0;"
                               " B1|Sock B|0|33.33|3|A|1; B1|Sock A|0|33.33|3|A|2; B1|T-Shirt|0|33.33|3|A|1;"
                               " B2|Sock B|0|100.00|10|A|1; H1|T-Shirt|0|0.00|0|M|1");
        EXPECT_EQ(shown.GetRow(1)->state, 1);
        // Row 5 is Sock A on B1: its 50 % became 100 / 3 = 33.33 when the new row joined the
        // automatic bin.
        EXPECT_EQ(shown.GetRow(5)->state, 3) << "a row the automatic share changed";
        // The new row carries the ids of the fixture and container that would receive the
        // placement, here F2 and B2.
        EXPECT_EQ(shown.GetRow(7)->fixtureId, 802);
        EXPECT_EQ(shown.GetRow(7)->subFixtureId, 902);
        shelltest::ClickButton(shown, 20985);
    });
}

TEST_F(SetPercentDialog, ASubFixtureFilterListsOnlyTheRowsOfTheListedSubFixtures)
{
    CDWordArray fixtures, subFixtures;
    subFixtures.Add(901);
    SetPercent dlg(7001, Cell(HL_PRODUCT, 5002), HL_SECTION, fixtures, subFixtures, nullptr);
    Run(dlg, [&](SetPercent& shown) {
        // The filter does not alter the shares: B1's three rows have the same 33.33 as in the
        // unfiltered dialog.
        EXPECT_EQ(Rows(shown), "B1|Sock B|0|33.33|3|A|1; B1|Sock A|0|33.33|3|A|2; B1|T-Shirt|0|33.33|3|A|1")
            << "only the listed bin";
        shelltest::ClickButton(shown, 20985);
    });
}

TEST_F(SetPercentDialog, SpreadingAContainerGivesEachRowAnEqualShareAndOkWritesItsUnits)
{
    SetPercent dlg(Cell(HL_SUBFIXTURE, 903));
    testsupport::MessageBoxScript boxes;
    // Neither T-shirt row is touched in this test, but both were loaded as changed at 0 %, so OK
    // asks about each in row order: Yes answers for B1 (5005), No for H1 (5006).
    boxes.Expect("You have set 0% for T-Shirt\nDo you want to delete it ", IDYES)
        .Expect("You have set 0% for T-Shirt\nDo you want to delete it ", IDNO);
    Run(dlg, [&](SetPercent& shown) {
        EXPECT_EQ(shown.GetOpenMode(), 3);
        // S1 is manual: a double click makes it automatic and spreads it over its two rows.
        SelectEntry(shown, 2, true);
        CTessGridWnd& grid = *shown.GetGrid();
        // Spreading gives 100 / 2 = 50 % to each row. The units are not cut to whole ones here: 7
        // × 0.5 shows as 3.5, and OK later writes 3.
        EXPECT_EQ(Rows(shown).substr(0, 50), "S1|Sock A|1|50.00|5|A|1; S1|Sock B|0|50.00|3.5|A|0");
        EXPECT_EQ(ShareMode(Cell(HL_SUBFIXTURE, 903)), "A");
        // The last column is the direction the units are counted in: 0 wide, 1 high, 2 deep. Sock
        // B was three wide; with 1 its units go into the height and the other directions fall back
        // to 1.
        shelltest::EditCell(grid, 2, 7, "1");
        shelltest::ClickButton(shown, 20982);
    });
    // The rows are the document's changes: saved as a planner saves the layout.
    ASSERT_TRUE(Doc().Save(0));
    EXPECT_EQ(s_database->QueryValue("SELECT share_mode FROM tsydata.lv9loc WHERE lv9loc_id = 903"), "A");
    EXPECT_EQ(Stored("fill_pct, q_matrix_id, facings_wide, max_facings_wide, facings_deep, max_facings_deep,"
                     " facings_high, max_facings_high", 5002),
              "50 12 1 1 1 1 3 3")
        << "7 × 50 % gives 3 units high (direction Y)";
    // Sock A already had direction 1, so its 10 × 0.5 = 5 units are written as the height.
    EXPECT_EQ(Stored("fill_pct, q_matrix_id, facings_wide, facings_high, max_facings_high", 5001), "50 11 1 5 5");
    EXPECT_EQ(Stored("fill_pct", 5004), "50") << "an unchanged row is not written";
    EXPECT_EQ(Stored("lv10loc_id", 5005), "") << "Yes deletes the placement at 0 %";
    EXPECT_EQ(Stored("fill_pct, q_matrix_id, facings_wide", 5006), "0 0 0") << "No keeps it at 0 with no units wide";
}


TEST_F(SetPercentDialog, TheShareModeSwitchIsAnEditUndoTakesBack)
{
    SetPercent dlg(Cell(HL_SUBFIXTURE, 903));
    Run(dlg, [&](SetPercent& shown) {
        SelectEntry(shown, 2, true);
        shelltest::ClickButton(shown, 20985);
    });
    EXPECT_EQ(ShareMode(Cell(HL_SUBFIXTURE, 903)), "A") << "Cancel leaves the switch made";
    ASSERT_NE(Doc().GetHistory(), nullptr);
    // UndoCommand reports 1 for the step taken back. The switch entered the history at the double
    // click, not at OK, which is why it can be undone after Cancel.
    EXPECT_EQ(Doc().GetHistory()->UndoCommand(), 1);
    EXPECT_EQ(ShareMode(Cell(HL_SUBFIXTURE, 903)), "M");
}

TEST_F(SetPercentDialog, OkPlacesTheNewProductOnEveryContainerWithAShareAndSkipsZero)
{
    CDWordArray fixtures, subFixtures;
    SetPercent dlg(7001, Cell(HL_PRODUCT, 5002), HL_SECTION, fixtures, subFixtures, nullptr);
    testsupport::MessageBoxScript boxes;
    // Only the T-shirt on H1 is at 0 % with a placement to keep or delete. The one on B1 has 33.33
    // %, and the new row on B2 is passed over without a question because nothing is placed there
    // yet.
    boxes.Expect("You have set 0% for T-Shirt", IDNO);
    Run(dlg, [&](SetPercent& shown) {
        CTessGridWnd& grid = *shown.GetGrid();
        ASSERT_EQ(shelltest::CellText(grid, 7, 1), "B2");
        // The value is set directly instead of being typed with EditCell, so the question about
        // leaving the automatic mode is not expected, although B2 is automatic.
        grid.SetValueRange(CGXRange(7, SetPercent::kColPercent), "0");
        shelltest::ClickButton(shown, 20982);
    });
    ASSERT_TRUE(Doc().Save(0));
    // Product 2 is Sock B. Placement 5002 is left out because it was there before, so what remains
    // is what OK added: on B1 10 × 33.33 % = 3 units, on S1 7 × 30 % = 2.1, cut to 2.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(concat_ws(' ', lv9loc_id, round(fill_pct::numeric, 2), q_matrix_id,"
                                     " facings_wide,"
                                     " facings_high, max_facings_high), '; ' ORDER BY lv9loc_id) FROM tsydata.lv10loc"
                                     " WHERE lv10mast_id = 2 AND lv10loc_id <> 5002"),
              "901 33.33 21 1 3 3; 903 30.00 12 1 2 2")
        << "S1 takes the 30 left at 7 units, B1 a third of 10; B2 at 0 % gets nothing";
    EXPECT_EQ(Stored("round(fill_pct::numeric, 2)", 5004), "33.33") << "the bin's other rows take the same share";
}

TEST_F(SetPercentDialog, APlanogramWithoutFixturesShowsItsEntryAndOkDoesNothing)
{
    s_database->Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, record_type) VALUES"
                        " (7002, 7001, 'POG-E', 'L')");
    CDWordArray none;
    // The product cell is taken before planogram 7002 is loaded, because Cell loads planogram
    // 7001, the one that contains it.
    CCubeCell* pProduct = Cell(HL_PRODUCT, 5002);
    ASSERT_NE(m_app->LoadPlanogramAuto(7002, 0, TSWA_LAYOUT), nullptr);
    testsupport::ProcessPendingEvents();
    SetPercent dlg(7002, pProduct, HL_SECTION, none, none, nullptr);
    Run(dlg, [&](SetPercent& shown) {
        EXPECT_EQ(ListEntries(shown), "POG-E");
        EXPECT_EQ(shown.GetGrid()->GetRowCount(), 0u);
        shelltest::ClickButton(shown, 20982);
        EXPECT_TRUE(::IsWindowVisible(shown.m_hWnd)) << "OK on an empty grid leaves the dialog open";
        shelltest::ClickButton(shown, 20985);
    });
}

namespace {

// Runs the dialog on the sample database instead of the small planogram above. The rows are not
// reset between tests, so a test here should leave the database unchanged, as the one below does
// by ending with Cancel.
class SetPercentOnSample : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_setpercent_sample", "ADMIN pw 1 1 dsn u p");
        GXInit();
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(SetPercentOnSample, TheSockBinsOfferTheirEntriesWithTheUnitsOfTheirShares)
{
    CLayout* pLayout = m_app->LoadPlanogramAuto(90006, 0, TSWA_LAYOUT);
    testsupport::ProcessPendingEvents();
    ASSERT_NE(pLayout, nullptr);
    CCubeCell* pBin = FindPercentCell(pLayout->GetRootCell(), HL_SUBFIXTURE, 9000601);
    ASSERT_NE(pBin, nullptr);
    SetPercent dlg(pBin);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(SetPercent::IDD, [&](CDialog& shown) {
        auto& set = dynamic_cast<SetPercent&>(shown);
        CTessGridWnd& grid = *set.GetGrid();
        ASSERT_EQ(grid.GetRowCount(), 3u);
        EXPECT_EQ(shelltest::CellText(grid, 1, 1), "POG-SOC-4-B1");
        EXPECT_EQ(shelltest::CellText(grid, 1, 2), "Cotton Socks 3 Pack Black");
        // The index 1 checked next counts in this list: 0 is "Peg", 1 is "Bin".
        EXPECT_EQ(static_cast<LPCTSTR>(grid.LookupStyleRowCol(1, 3).GetChoiceList()), std::string("Peg\nBin\n"));
        EXPECT_EQ(shelltest::CellText(grid, 1, 3), "1") << "the bin entry, after the peg's by their default flags";
        EXPECT_EQ(shelltest::CellText(grid, 1, 4), "100.00");
        // At 100 % the units are the entry's whole maximum.
        EXPECT_EQ(shelltest::CellText(grid, 1, 5), "16");
        EXPECT_EQ(shelltest::CellText(grid, 1, 6), "A");
        EXPECT_EQ(shelltest::CellText(grid, 1, 7), "0") << "three facings wide";
        // The dialog was opened on a container, so the shading marks that container's rows rather
        // than one product.
        EXPECT_EQ(grid.LookupStyleRowCol(1, 2).GetInterior().GetColor(), RGB(224, 224, 224)) << "the bin's row";
        EXPECT_NE(grid.LookupStyleRowCol(2, 2).GetInterior().GetColor(), RGB(224, 224, 224));
        testsupport::SaveScreenshot(shown, "set-percentage-sample");
        shelltest::ClickButton(shown, 20985);
    });
    dlg.DoModal();
}

TEST_F(SetPercentDialog, PercentageUsedOpensTheDialogOnTheOneSelectedObject)
{
    CCubeCell* pProduct = Cell(HL_PRODUCT, 5002);
    ASSERT_NE(pProduct, nullptr);
    CObList cells;
    cells.AddTail(pProduct);
    m_pLayout->GetSelectObjectList().SelectObjects(&cells);
    // The command works on the selection of the layout, so the test first makes sure that exactly
    // one object with a cell is selected and that the layout can be edited.
    ASSERT_EQ(m_pLayout->GetSelectObjectList().GetCount(), 1);
    EXPECT_FALSE(m_pLayout->IsReadOnly());
    ASSERT_NE(m_pLayout->GetSelectObjectList().GetHeadObject()->Cell(), nullptr);
    // Keeps -1 when no dialog comes up, so a command that does nothing fails the last check
    // instead of passing unnoticed.
    int mode = -1;
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(SetPercent::IDD, [&](CDialog& shown) {
            auto& set = dynamic_cast<SetPercent&>(shown);
            mode = set.GetOpenMode();
            EXPECT_EQ(set.GetGrid()->LookupStyleRowCol(2, 2).GetInterior().GetColor(), RGB(224, 224, 224));
            shelltest::ClickButton(shown, 20985);
        });
        // SendMessage returns after the command has been handled, which includes the whole modal
        // dialog, so the script is still in place while the dialog is shown.
        m_pLayout->SendMessage(WM_COMMAND, 33028);
    }
    EXPECT_EQ(mode, 4);
}

TEST_F(SetPercentDialog, TheQuantityMatrixButtonOpensTheMatrixAndReadsTheRowsAgain)
{
    SetPercent dlg(Cell(HL_PRODUCT, 5001));
    Run(dlg, [&](SetPercent& shown) {
        // The summary is switched on first to show that coming back from the matrix also returns
        // to the detail view and checks the box again.
        CheckDlgButton(shown.m_hWnd, 20983, BST_UNCHECKED);
        shelltest::ClickButton(shown, 20983);
        ASSERT_EQ(shown.GetView(), 2);
        bool matrixShown = false;
        {
            // A second script for the matrix dialog, which opens while the percentage dialog is
            // still on the screen. It must be registered before the button is clicked.
            testsupport::DialogScript matrix;
            matrix.OnDialog(155, [&](CDialog& quantities) {
                matrixShown = true;
                // A new entry for the shelf while the matrix is open: the rows read it after.
                s_database->Execute("UPDATE tsydata.matrix_quantity SET max = 20 WHERE q_matrix_id = 12");
                shelltest::ClickButton(quantities, IDCANCEL);
            });
            shelltest::ClickButton(shown, 20984);
        }
        EXPECT_TRUE(matrixShown);
        EXPECT_EQ(shown.GetView(), 1);
        EXPECT_EQ(IsDlgButtonChecked(shown.m_hWnd, 20983), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(ListEntries(shown), "POG-T,  F1,      S1,  F2,      B1,      B2,  E1");
        // Entry 12 is Sock B's "Folded" entry on S1: 20 × 0.3 = 6 units where 7 × 0.3 gave 2. Sock
        // A uses entry 11 and keeps its 4.
        EXPECT_EQ(Rows(shown).substr(0, 49), "S1|Sock A|1|40.00|4|M|1; S1|Sock B|0|30.00|6|M|0;")
            << "20 × 30 % now";
        shelltest::ClickButton(shown, 20985);
    });
}

TEST_F(SetPercentDialog, OkFromTheSummaryWritesTheDetailRowsAlsoTheHiddenOnes)
{
    SetPercent dlg(Cell(HL_FIXTURE, 801));
    testsupport::MessageBoxScript boxes;
    boxes.Expect("You have set 0% for T-Shirt", IDNO).Expect("You have set 0% for T-Shirt", IDNO);
    Run(dlg, [&](SetPercent& shown) {
        CTessGridWnd& grid = *shown.GetGrid();
        // S1 is manual, so this edit raises no mode question, and 40 + 20 stays under 100.
        shelltest::EditCell(grid, 2, 4, "20");
        shelltest::EditCell(grid, 2, 7, "2");
        // Entry 3 is F2. The filter hides the edited row, and the summary then replaces the detail
        // view, so OK has to find the change in neither of the things shown.
        SelectEntry(shown, 3);
        EXPECT_TRUE(grid.IsRowHidden(2)) << "S1's rows are hidden under F2";
        CheckDlgButton(shown.m_hWnd, 20983, BST_UNCHECKED);
        shelltest::ClickButton(shown, 20983);
        shelltest::ClickButton(shown, 20982);
    });
    ASSERT_TRUE(Doc().Save(0));
    // Direction 2 puts the single unit into the depth, and the three facings wide that Sock B had
    // are set back to 1.
    EXPECT_EQ(Stored("round(fill_pct::numeric, 2), facings_deep, max_facings_deep, facings_wide, facings_high", 5002),
              "20.00 1 1 1 1")
        << "direction Z with trunc(7 × 20) / 100 = 1 unit";
    EXPECT_EQ(Stored("fill_pct, q_matrix_id", 5004), "50 21") << "an unchanged row is not written";
}

// A field validation that holds a position at most two facings high refuses every row that
// needs more: a new placement goes again, an existing one keeps what it had, the next row is
// written, and the save stores what was taken.
TEST_F(SetPercentDialog, RefusedFacingsTakeTheNewPlacementAwayAndTheNextRowIsWritten)
{
    const char* const kHigh = "tsyapp.map_fields SET validation = {} WHERE table_no = 20 AND column_name = 'facings_high'";
    // Stores the rule when built and removes it when destroyed, so it also goes when a failed
    // ASSERT leaves the test early. SetUp does not reset tsyapp.map_fields; a rule left behind
    // would apply to the tests that follow.
    struct Validation {
        std::string update;
        explicit Validation(std::string text) : update(std::move(text))
        {
            s_database->Execute("UPDATE " + Replace("'{' || field_id || '} <= 2', validation_error = 'At most two high'"));
        }
        ~Validation() { s_database->Execute("UPDATE " + Replace("NULL, validation_error = NULL")); }
        std::string Replace(const std::string& with) const
        {
            // Replaces the two characters "{}" in a copy, so the same template serves for setting
            // and clearing. The replacement brings the assignment of validation_error along, and
            // the SQL puts the field's own id between braces, giving a rule of the form {id} <= 2.
            std::string text = update;
            return text.replace(text.find("{}"), 2, with);
        }
    } validation(kHigh);
    // The application from SetUp was opened before the rule was stored, so it is opened again with
    // the rule in place. No cell has been fetched yet, so no layout pointer from the closed one is
    // kept.
    CloseApp();
    OpenApp(*s_database, "oxel_setpercent", "ADMIN pw 1 1 dsn u p");

    CDWordArray fixtures, subFixtures;
    SetPercent dlg(7001, Cell(HL_PRODUCT, 5002), HL_SECTION, fixtures, subFixtures, nullptr);
    testsupport::MessageBoxScript boxes;
    // B1's new Sock B, then T-Shirt's three of ten on B1, then B2's new Sock B at all ten.
    boxes.Expect("At most two high", IDOK).Expect("The changes of Sock B could not be written.", IDOK);
    boxes.Expect("At most two high", IDOK).Expect("The changes of T-Shirt could not be written.", IDOK);
    boxes.Expect("At most two high", IDOK).Expect("The changes of Sock B could not be written.", IDOK);
    boxes.Expect("You have set 0% for T-Shirt", IDNO);
    Run(dlg, [&](SetPercent& shown) {
        ASSERT_EQ(shelltest::CellText(*shown.GetGrid(), 7, 1), "B2");
        shelltest::ClickButton(shown, 20982);
    });
    ASSERT_TRUE(Doc().Save(0));
    // The ids of new placements are not known in advance, so they are shown as "new"; ids above
    // 5006 can only be such rows. Products 2 and 4 are Sock B and the T-shirt.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(concat_ws(' ', CASE WHEN lv10loc_id > 5006 THEN 'new' ELSE"
                                     " lv10loc_id::text END, lv9loc_id, round(fill_pct::numeric, 2), facings_high),"
                                     " '; ' ORDER BY lv10loc_id) FROM tsydata.lv10loc"
                                     " WHERE lv10mast_id IN (2, 4)"),
              "5002 903 30.00 1; 5005 901 20.00 1; 5006 904 0.00 1; new 903 30.00 2")
        << "the new placements on B1 (three high) and B2 (ten) are taken away again, T-Shirt on B1 keeps its"
           " 20 %, S1's new one, two high, stays";
}
